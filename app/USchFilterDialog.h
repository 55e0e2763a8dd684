#pragma once
// The pupil filter dialog: names, gender, classes, fixed state and one of
// the choice criteria; getFilter turns its settings into a pupil filter.

#include "data/UFilter.h"

#include <QDialog>

#include <memory>

class QCheckBox;
class TEditor;
class TStringGrid;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QWidget;

class TSchFilterDialog : public QDialog {
    Q_OBJECT

public:
    explicit TSchFilterDialog(QWidget* parent = nullptr);
    ~TSchFilterDialog() override;

    // The filter the controls describe; the caller owns it.
    std::unique_ptr<TSearchFilter> getFilter() const;
    // The projects from pos on were renumbered by delta (+1: one was
    // inserted at pos; -1: project pos goes): a chosen project line follows
    // its project, and the line of the project that goes is chosen no more.
    // Every showing then lists the projects as they are.
    void MoveProjektRefs(int pos, int delta);

    // Event handlers.
    void ComboMatchChange();
    void MultiFuncComboChange();
    void SelClassButtonClick();
    void OKButtonClick();
    void CancelButtonClick();

    QTabWidget* PageControl1 = nullptr;
    QWidget* TabSheet1 = nullptr;
    QWidget* TabSheet2 = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QPlainTextEdit* Memo2 = nullptr;
    QFrame* Bevel1 = nullptr;
    QFrame* Bevel2 = nullptr;
    QLabel* Label1 = nullptr;
    QComboBox* ComboMatch = nullptr;
    QLineEdit* EditName = nullptr;
    QLabel* Label2 = nullptr;
    QComboBox* ComboGeschl = nullptr;
    QLabel* Label3 = nullptr;
    QPushButton* SelClassButton = nullptr;
    QLabel* KlNameString = nullptr;
    QLabel* Label5 = nullptr;
    QComboBox* ComboFest = nullptr;
    QComboBox* MultiFuncCombo = nullptr;
    QListWidget* MultiFuncList = nullptr;
    QCheckBox* InvertCheck = nullptr;
    QPushButton* CancelButton = nullptr;
    QPushButton* OKButton = nullptr;

    // True when the filter starts from the class selection's filter.
    bool KlassenButPressed = false;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormCreate();
    void FormShow();
    // Fills MultiFuncList for the criterion the combo shows; each line
    // carries the value it stands for. The lines of the values in chosen are
    // selected, and the line of currentValue is the current one.
    void fillLines(const QList<int>& chosen, int currentValue);

    // The project list's clear count when the lines were filled: a chosen
    // project line of an emptied list names none of the projects now.
    int FLinesOf = 0;
};

// Created once at start-up.
extern TSchFilterDialog* SchFilterDialog;

// The read-only views over a selection of SchuelerData; each returns the
// new view, or nullptr when none opens.
// The pupils the filter dialog describes (nullptr when it is cancelled).
TEditor* OpenAuszugView();
// The pupils assigned to the project in row `row` of the projects overview
// (row 1 the pseudo-project 0); none opens for a project without pupils.
TEditor* OpenProjektView(int row);
// The pupils of the class in row `row` of the class overview.
TEditor* OpenKlassenView(const TStringGrid& overview, int row);
// The filter for the class text of an overview row: a whole number is the
// class text itself; otherwise the grade before the last character and the
// department letter. A grade outside 0..15 or a department character above
// 255 gives a filter that matches nobody. nullptr: the text names no class.
std::unique_ptr<TSearchFilter> KlassenFilter(const QString& klasse);
