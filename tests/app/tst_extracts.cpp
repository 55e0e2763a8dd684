// The pupil views: the filter dialog, the views over a filter, a project
// or a class, and who owns what when views close.

#include "app/UEditor.h"
#include "app/UIncSearch.h"
#include "app/UKlassenSelect.h"
#include "app/UMainFormHandler.h"
#include "app/USchFilterDialog.h"
#include "app/main.h"
#include "data/UBasics.h"
#include "data/UProjektData.h"
#include "data/USchuelerData.h"
#include "platform/UGridWidget.h"
#include "tests/app/UAppForms.h"
#include "tests/support/UGridLanding.h"
#include "tests/support/UScriptedUi.h"
#include "tests/support/UTestFiles.h"
#include "tests/support/UTestMain.h"
#include "tests/support/UTextFit.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

// A pupil as the tests need it; zuteil 0 and no choices unless given.
TSchueler* pupil(const QString& name, int jgst, const QString& abt, QList<int> wahl = {}, int zuteil = 0,
                 bool boy = false)
{
    // Builds the pupil with the fields the tests vary, adds it to the global pupil list and
    // returns the same pointer, so a test can compare list entries against it.
    auto* s = new TSchueler;
    s->name = name;
    s->jgst = jgst;
    s->abt = abt;
    s->geschl = boy;
    // Choices are indexed 1 to 5; value(r - 1) gives 0 past the end of the list given, so {2, 1}
    // becomes choices 2, 1, 0, 0, 0.
    for (int r = 1; r <= 5; ++r)
        s->wahl[r] = wahl.value(r - 1);
    s->zuteil = zuteil;
    // Added before returning, so a pupil made after the last UpdateAll is in the data but not yet
    // in the overviews.
    SchuelerData->add(s);
    return s;
}

// Appends n projects numbered 1 to n and named P1 to Pn; a second call numbers from 1 again, so
// projects(2) then projects(1) leaves P1, P2 and a third project also named P1.
void projects(int n)
{
    for (int k = 1; k <= n; ++k) {
        auto* p = new TProjekt(k);
        p->name = QStringLiteral("P%1").arg(k);
        ProjektData->add(p);
    }
}

QStringList names(const TData* list)
{
    // Lists are 1-based: getNr runs from 1 to Anz, in list order, which is the order the expected
    // name lists in the tests follow.
    QStringList result;
    for (int i = 1; i <= list->Anz(); ++i)
        result << list->getNr(i)->getName();
    return result;
}

QStringList names(const std::unique_ptr<TSchuelerData>& list)
{
    // Overload for the lists returned by select, which the caller owns through the unique_ptr.
    return names(list.get());
}

// A double click as the window system delivers it.
void doubleClick(QWidget* w, QPoint pos)
{
    // The single click before the double click and the release after it make up the full press and
    // release sequence around the double-click event.
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, pos);
    QTest::mouseDClick(w, Qt::LeftButton, Qt::NoModifier, pos);
    QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, pos);
}

int countOf(const TSearchFilter& f)
{
    // Only the count written through n is used; the list select returns is dropped at once.
    int n = 0;
    SchuelerData->select(f, true, n);
    return n;
}

}   // namespace

// Each private slot is one test; QtTest calls init before and cleanup after every call, including
// each row of a slot's _data table, so every row starts from freshly started forms.
class TestExtracts : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void dialogAtCreation();
    void memosAtDialogFont();
    void textsShowWhole_data();
    void textsShowWhole();
    void inactiveFilter_data();
    void inactiveFilter();
    void nameCriterion_data();
    void nameCriterion();
    void secondPriorityLines();
    void priorityLines();
    void projectLinesNameTheCurrentProjects();
    void chosenLineFollowsItsProject_data();
    void chosenLineFollowsItsProject();
    void chosenLineOfAListGoneIsDropped_data();
    void chosenLineOfAListGoneIsDropped();
    void projectLineBeyondSet();
    void classChoiceHoldsOnce();
    void classChoiceTakesTheWholeClass_data();
    void classChoiceTakesTheWholeClass();
    void enterPressesNothing();

    void auszugRoad();
    void auszugCancelled();
    void projectRoad_data();
    void projectRoad();
    void projectNumberBeyondSet();
    void classRoad_data();
    void classRoad();
    void classRoadButtons();
    void overviewRowByMouse_data();
    void overviewRowByMouse();
    void overviewDoubleClickBelowTheRows_data();
    void overviewDoubleClickBelowTheRows();
    void overviewKeepsTheProjectThroughTheEditor_data();
    void overviewKeepsTheProjectThroughTheEditor();
    void projectViewFollowsItsNumber_data();
    void projectViewFollowsItsNumber();
    void storedRowShowsInTheViews();

    void emptyViewFreesItsPupil();
    void deletePupilClosesViews();
    void closePupilEditorUnderViews();

private:
    // Ten pupils over grades 0 to 20 with departments in upper and lower case, empty, a digit, a
    // euro sign and two letters, then a refresh so the class overview lists them.
    void fillClasses();
    // Runs the filter dialog modally; act runs once it is up.
    int execDialog(const std::function<void()>& act);
    // Returns the one read-only editor, or null when there is none or more than one; editable
    // editors are skipped.
    TEditor* onlyView() const;
    // Runs command on row of the project editor, the renumbering question
    // answered "&Ja".
    void renumberInProjectEditor(const QString& command, int row);
    // Projects P1..Pn, pupil Sk choosing project k first, a view of all of
    // them (returned), then an extract of the pupils who chose P3 first,
    // chosen in the filter dialog.
    TEditor* chooseThirdProject(int n);
    // Shows the filter dialog again and presses OK: its lines name the
    // projects, the line chosen (-1: none) and the new view's pupils.
    void compareFilterDialog(const QStringList& projects, int chosen, const QStringList& pupils);

    // Made in init before the forms start and reset in cleanup after they stop, so it outlives
    // every window a test opens.
    std::unique_ptr<TScriptedUi> FUi;
    TAppForms FForms;
};

void TestExtracts::init()
{
    // The scripted UI exists before the forms start; a false start fails the test before its body
    // runs.
    FUi = std::make_unique<TScriptedUi>();
    QVERIFY(FForms.start());
}

void TestExtracts::cleanup()
{
    // Forms stop first, so windows still open at the end of a test go away while FUi is still
    // there.
    FForms.stop();
    FUi.reset();
}

int TestExtracts::execDialog(const std::function<void()>& act)
{
    // The zero timer posts act to run inside the modal loop that exec starts; act has to close the
    // dialog with one of its buttons, or exec does not return.
    QTimer::singleShot(0, SchFilterDialog, act);
    return SchFilterDialog->exec();
}

TEditor* TestExtracts::onlyView() const
{
    TEditor* found = nullptr;
    // A second read-only editor ends the search with null instead of picking one of them.
    for (TEditor* e : MainForm->editors())
        if (!e->Editable()) {
            if (found)
                return nullptr;
            found = e;
        }
    return found;
}

void TestExtracts::renumberInProjectEditor(const QString& command, int row)
{
    // The project editor has to be the active editor, because the command acts on the active
    // editor's current row.
    MainForm->ActivateProAct->trigger();
    TEditor* editor = MainForm->activeEditor();
    QVERIFY(editor && editor->Editable() && editor->getDataType() == dtPro);
    // Row r of the project editor is project r: deleting on row 2 removes P2 in the rows of
    // chosenLineFollowsItsProject_data.
    QVERIFY(editor->grid()->setRow(row));
    // The answer is queued before the trigger because the question is asked modally while the
    // command runs.
    FUi->queueAnswer(TModalResult::mrYes);   // the numbers of the projects after it change
    // command is the object name of an action of the main window, such as DeleteAct, InsertHereAct
    // or InsertEndAct.
    MainForm->findChild<QAction*>(command)->trigger();
}

TEditor* TestExtracts::chooseThirdProject(int n)
{
    ::projects(n);
    // Pupil Sk chooses project k first and nothing else, so the first-priority line of any project
    // matches exactly one pupil.
    for (int k = 1; k <= n; ++k)
        pupil(QStringLiteral("S%1").arg(k), 7, QStringLiteral("a"), {k});
    // The overviews and the filter dialog's project lines read the data only after this refresh.
    MainFormHandler->UpdateAll();
    TEditor* all = FForms.openView();
    // "Projekt-Nummer(n) an 1. Priorität gewählt": P3.
    TSchFilterDialog* d = SchFilterDialog;
    QTimer::singleShot(0, d, [d] {
        d->MultiFuncCombo->setCurrentIndex(2);
        d->MultiFuncList->item(3)->setSelected(true);
        d->OKButton->click();
    });
    // The action shows the filter dialog modally; the posted lambda picks the line and accepts,
    // and the new extract becomes the active editor.
    MainForm->AuszugAct->trigger();
    return all;
}

void TestExtracts::compareFilterDialog(const QStringList& projects, int chosen, const QStringList& pupils)
{
    TSchFilterDialog* d = SchFilterDialog;
    // Kept to prove below that OK opened a new view instead of leaving the shown one active.
    const TEditor* shown = MainForm->activeEditor();
    QStringList lines;
    QList<int> selected;
    // Lines and selection are read inside the modal run, before OK closes the dialog and the
    // action opens the view.
    QTimer::singleShot(0, d, [d, &lines, &selected] {
        for (int i = 0; i < d->MultiFuncList->count(); ++i) {
            lines << d->MultiFuncList->item(i)->text();
            if (d->MultiFuncList->item(i)->isSelected())
                selected << i;
        }
        d->OKButton->click();
    });
    MainForm->AuszugAct->trigger();
    QStringList expected{QStringLiteral("0 Nicht/ungültig gewählt")};
    for (int n = 1; n <= projects.size(); ++n)
        expected << QStringLiteral("%1 %2").arg(n).arg(projects[n - 1]);
    QCOMPARE(lines, expected);
    // chosen is a list index, so it matches the project number; -1 stands for no selection at all.
    QCOMPARE(selected, chosen < 0 ? QList<int>{} : QList<int>{chosen});
    TEditor* view = MainForm->activeEditor();
    QVERIFY(view && view != shown);
    QCOMPARE(names(view->getData()), pupils);
}

void TestExtracts::fillClasses()
{
    // A and B are grade 5 with departments "a" and "A", which the class road takes as one class "
    // 5a".
    pupil(QStringLiteral("A"), 5, QStringLiteral("a"));
    pupil(QStringLiteral("B"), 5, QStringLiteral("A"));
    // C (grade 10) and E (grade 6) have no department; they show as "10" and " 6".
    pupil(QStringLiteral("C"), 10, QString());
    // Grade 1 with department "0" shows as " 10", beside C's "10", and the class road tells the
    // two apart.
    pupil(QStringLiteral("D"), 1, QStringLiteral("0"));
    pupil(QStringLiteral("E"), 6, QString());
    // F is grade 20 with department "a"; the class row "20a" still opens an empty view, as
    // classRoad_data shows.
    pupil(QStringLiteral("F"), 20, QStringLiteral("a"));
    pupil(QStringLiteral("G"), 4, QStringLiteral("a"));
    // H's euro department gives the row " 7€", which opens an empty view too.
    pupil(QStringLiteral("H"), 7, QStringLiteral("€"));
    // A two-letter department gives the row "10ab", which opens no view at all.
    pupil(QStringLiteral("I"), 10, QStringLiteral("ab"));
    // J is grade 0, listed as " 0a" and sorted as row 1 of the class overview, as classRoadButtons
    // shows.
    pupil(QStringLiteral("J"), 0, QStringLiteral("a"));
    MainFormHandler->UpdateAll();
}

// ---------------------------------------------------------------- dialog

void TestExtracts::dialogAtCreation()
{
    TSchFilterDialog* d = SchFilterDialog;
    QVERIFY(d);
    QCOMPARE(d->windowTitle(), QStringLiteral("Schülerdaten-Auszug definieren"));
    // The pupil data page opens first; the choices page is the second tab.
    QCOMPARE(d->PageControl1->currentIndex(), 0);
    QCOMPARE(d->PageControl1->tabText(0), QStringLiteral("Schülerdaten ..."));
    QCOMPARE(d->PageControl1->tabText(1), QStringLiteral("Schülerwahlen ..."));
    // All four combos start inactive, so a dialog accepted untouched filters nothing.
    for (QComboBox* c : {d->ComboMatch, d->ComboGeschl, d->ComboFest, d->MultiFuncCombo})
        QCOMPARE(c->currentText(), QStringLiteral("(inaktiv)"));
    QCOMPARE(d->ComboMatch->count(), 4);
    QCOMPARE(d->ComboMatch->itemText(3), QStringLiteral("beginnt mit"));
    QCOMPARE(d->ComboFest->itemText(3), QStringLiteral("manuell eingeteilt"));
    QCOMPARE(d->MultiFuncCombo->count(), 10);
    QCOMPARE(d->MultiFuncCombo->itemText(9), QStringLiteral("wie viele Prioritäten angegeben"));
    // The name field and the list only take input once their combo leaves "(inaktiv)".
    QVERIFY(!d->EditName->isEnabled());
    QVERIFY(!d->MultiFuncList->isEnabled());
    QCOMPARE(d->MultiFuncList->selectionMode(), QAbstractItemView::ExtendedSelection);
    QCOMPARE(d->KlNameString->text(), QStringLiteral("(keine Klassen ausgewählt)"));
    QCOMPARE(d->SelClassButton->text(), QStringLiteral("Klassen wählen ..."));
    QCOMPARE(d->InvertCheck->text(), QStringLiteral("Auswahl negieren"));
    QVERIFY(!d->InvertCheck->isChecked());
    QVERIFY(d->Memo1->toPlainText().startsWith(QStringLiteral("Geben Sie die Kriterien an, die erfüllt sein müssen, damit ein \n")));
    QCOMPARE(d->Memo2->toPlainText().split(QLatin1Char('\n')).size(), 5);
    QVERIFY(d->Memo2->toPlainText().startsWith(QStringLiteral("Geben Sie die Kriterien an, die erfüllt sein müssen, damit ein \n")));
    for (const char* name : {"TabSheet1", "Memo1", "Bevel1", "TabSheet2", "Memo2", "Bevel2"})
        QVERIFY2(d->findChild<QWidget*>(QString::fromLatin1(name)), name);

    // Index 2 is "enthält"; any match other than index 0 enables the name field, and index 0
    // disables it again.
    d->ComboMatch->setCurrentIndex(2);
    QVERIFY(d->EditName->isEnabled());
    d->ComboMatch->setCurrentIndex(0);
    QVERIFY(!d->EditName->isEnabled());
    // Index 9 fills the list with six lines, starting at "0 Alternativen gewählt"; back at index 0
    // the list is emptied, not only disabled.
    d->MultiFuncCombo->setCurrentIndex(9);
    QVERIFY(d->MultiFuncList->isEnabled());
    QCOMPARE(d->MultiFuncList->count(), 6);
    QCOMPARE(d->MultiFuncList->item(0)->text(), QStringLiteral("0 Alternativen gewählt"));
    d->MultiFuncCombo->setCurrentIndex(0);
    QVERIFY(!d->MultiFuncList->isEnabled());
    QCOMPARE(d->MultiFuncList->count(), 0);
}

void TestExtracts::memosAtDialogFont()
{
    // The notes take the dialog's font, whose size is 8 points.
    for (const QPlainTextEdit* memo : {SchFilterDialog->Memo1, SchFilterDialog->Memo2})
        QCOMPARE(memo->font().pointSizeF(), SchFilterDialog->font().pointSizeF());
    QCOMPARE(SchFilterDialog->font().pointSize(), 8);
}

namespace {

// False when the widget or one of its parents up to the window reaches
// beyond its parent and is cut off.
bool insideItsWindow(const QWidget* w)
{
    // Walks from the widget up to its window and fails at the first one whose geometry leaves its
    // parent's rectangle, so a control cut off by its group box is found as well.
    for (; !w->isWindow(); w = w->parentWidget())
        if (!w->parentWidget()->rect().contains(w->geometry()))
            return false;
    return true;
}

}   // namespace

void TestExtracts::textsShowWhole_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("classes");
    QTest::addColumn<bool>("wider");
    // As long as the class selection makes it.
    const QString longClasses = QStringLiteral("Klassen 10 11 12 13 A B C D E F G H I J K");
    // Three rows per font, six in all: each page untouched, and the first page with a long class
    // label.
    for (bool wider : {false, true}) {
        const char* font = wider ? ", wider font" : "";
        QTest::addRow("Schülerdaten ...%s", font) << 0 << QString() << wider;
        QTest::addRow("long class text%s", font) << 0 << longClasses << wider;
        QTest::addRow("Schülerwahlen ...%s", font) << 1 << QString() << wider;
    }
}

void TestExtracts::textsShowWhole()
{
    QFETCH(int, page);
    QFETCH(QString, classes);
    QFETCH(bool, wider);
    // The windows lay out their controls at the font they are made with.
    FForms.stop();
    const TextFit::TAppFont font(wider);
    QVERIFY(FForms.start());
    TSchFilterDialog* d = SchFilterDialog;
    d->PageControl1->setCurrentIndex(page);
    d->show();
    QVERIFY(QTest::qWaitForWindowExposed(d));
    // The long class text is set after the dialog is shown, so it is checked against the finished
    // layout.
    if (!classes.isEmpty())
        d->KlNameString->setText(classes);
    QCoreApplication::processEvents();

    // A fixed border, never smaller than designed.
    QCOMPARE(d->minimumSize(), d->maximumSize());
    QVERIFY(d->width() >= 319 && d->height() >= 354);

    QWidget* sheet = d->PageControl1->widget(page);
    // Labels, buttons and combos of the shown page, plus the three controls outside the tabs, are
    // checked for a visible, uncut caption inside their window.
    QList<QWidget*> texts;
    for (QLabel* label : sheet->findChildren<QLabel*>())
        texts << label;
    for (QAbstractButton* button : sheet->findChildren<QAbstractButton*>())
        texts << button;
    for (QComboBox* combo : sheet->findChildren<QComboBox*>())
        texts << combo;
    texts << d->InvertCheck << d->CancelButton << d->OKButton;
    for (QWidget* w : std::as_const(texts)) {
        const QByteArray name = w->objectName().toLatin1();
        QVERIFY2(w->isVisible(), name);
        const QString cut = TextFit::captionCut(w);
        // captionCut is empty when the caption fits; otherwise the cut text is the failure
        // message.
        QVERIFY2(cut.isEmpty(), qPrintable(cut));
        QVERIFY2(insideItsWindow(w), name);
    }

    // Every line of the notes whole, none wrapped, the last one inside.
    auto* memo = sheet->findChild<QPlainTextEdit*>();
    // The frames are named Bevel1 and Bevel2 after their page, so page 0 looks for Bevel1.
    auto* bevel = sheet->findChild<QFrame*>(QStringLiteral("Bevel") + QString::number(page + 1));
    QVERIFY(memo && bevel);
    QVERIFY(insideItsWindow(memo));
    // One layout line per text block means no line of the notes wraps at the memo's width.
    for (QTextBlock b = memo->document()->begin(); b.isValid(); b = b.next())
        QVERIFY2(b.layout()->lineCount() == 1, qPrintable(b.text()));
    QTextCursor end(memo->document());
    end.movePosition(QTextCursor::End);
    // The end of the text lies inside the viewport, so the last line is not scrolled or cut off.
    QVERIFY(memo->cursorRect(end).bottom() <= memo->viewport()->rect().bottom());
    // The frame of the criteria lies below the notes.
    QVERIFY(bevel->geometry().top() > memo->geometry().bottom());
    d->hide();
}

void TestExtracts::inactiveFilter_data()
{
    QTest::addColumn<bool>("negate");
    QTest::addColumn<int>("expected");
    // Three pupils exist, including one with no name, grade or department; an inactive filter
    // takes all three.
    QTest::newRow("all") << false << 3;
    // Negating an inactive filter takes nobody.
    QTest::newRow("negated: none") << true << 0;
}

void TestExtracts::inactiveFilter()
{
    QFETCH(bool, negate);
    QFETCH(int, expected);
    pupil(QStringLiteral("Anna"), 7, QStringLiteral("a"));
    pupil(QStringLiteral("Bernd"), 8, QStringLiteral("b"), {1}, 1, true);
    pupil(QString(), 0, QString());
    SchFilterDialog->InvertCheck->setChecked(negate);
    // A name typed while the match is inactive counts for nothing.
    SchFilterDialog->EditName->setText(QStringLiteral("Zz"));
    const std::unique_ptr<TSearchFilter> f = SchFilterDialog->getFilter();
    // The name typed is dropped from the filter, not kept for a later match, while ComboMatch
    // stays inactive.
    QVERIFY(f->name.isEmpty());
    QCOMPARE(f->negateMatch, negate);
    QCOMPARE(countOf(*f), expected);
}

void TestExtracts::nameCriterion_data()
{
    QTest::addColumn<int>("match");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("expected");
    // 5000 characters, longer than any name, match nobody.
    const QString longText(5000, QLatin1Char('x'));
    // Index 1 "ist" compares case-insensitively: "meier" takes "MEIER" but not "Me".
    QTest::newRow("ist") << 1 << "meier" << QStringList{"MEIER"};
    // "ei" is found in "MEIER" as in "Leiß*", so ASCII letters are folded for containment too.
    QTest::newRow("enthält") << 2 << "ei" << QStringList{"MEIER", "Leiß*"};
    QTest::newRow("beginnt mit") << 3 << "Me" << QStringList{"MEIER", "Me"};
    // "*" and "%" are plain characters: "*" takes only the name containing a star, and "%" takes
    // nobody.
    QTest::newRow("star is a plain character") << 2 << "*" << QStringList{"Leiß*"};
    QTest::newRow("percent too") << 2 << "%" << QStringList{};
    // Umlauts are not folded: "ü" takes "Müller" only, and "Ü" only "ÜBEL".
    QTest::newRow("umlaut not folded") << 2 << "ü" << QStringList{"Müller"};
    QTest::newRow("upper umlaut") << 2 << "Ü" << QStringList{"ÜBEL"};
    QTest::newRow("very long") << 2 << longText << QStringList{};
    // An empty text with an active match sets no criterion, so all five come back in the order
    // they were added.
    QTest::newRow("empty text: no criterion") << 1 << "" << QStringList{"MEIER", "Leiß*", "Müller", "ÜBEL", "Me"};
}

void TestExtracts::nameCriterion()
{
    QFETCH(int, match);
    QFETCH(QString, text);
    QFETCH(QStringList, expected);
    for (const char* n : {"MEIER", "Leiß*", "Müller", "ÜBEL", "Me"})
        pupil(QString::fromUtf8(n), 7, QStringLiteral("a"));
    SchFilterDialog->ComboMatch->setCurrentIndex(match);
    SchFilterDialog->EditName->setText(text);
    const std::unique_ptr<TSearchFilter> f = SchFilterDialog->getFilter();
    int n = 0;
    // With false, select returns the list of matches; n receives their count.
    QCOMPARE(names(SchuelerData->select(*f, false, n)), expected);
}

void TestExtracts::secondPriorityLines()
{
    projects(4);
    pupil(QStringLiteral("one"), 7, QStringLiteral("a"), {2, 1});
    pupil(QStringLiteral("three"), 7, QStringLiteral("a"), {1, 3});
    pupil(QStringLiteral("first only"), 7, QStringLiteral("a"), {1, 2});
    pupil(QStringLiteral("four"), 7, QStringLiteral("a"), {3, 4, 1});
    TSchFilterDialog* d = SchFilterDialog;
    d->MultiFuncCombo->setCurrentIndex(3);
    QCOMPARE(d->MultiFuncList->count(), 5);
    QCOMPARE(d->MultiFuncList->item(0)->text(), QStringLiteral("0 Nicht/ungültig gewählt"));
    QCOMPARE(d->MultiFuncList->item(3)->text(), QStringLiteral("3 P3"));
    d->MultiFuncList->item(1)->setSelected(true);
    d->MultiFuncList->item(3)->setSelected(true);
    const std::unique_ptr<TSearchFilter> f = d->getFilter();
    // Both selected lines go into the set for priority 2; the first-priority set and wahl stay
    // empty.
    QCOMPARE(f->wahli[2].count(), 2);
    QVERIFY(f->wahl.isEmpty() && f->wahli[1].isEmpty());
    int n = 0;
    QCOMPARE(names(SchuelerData->select(*f, false, n)), QStringList({"one", "three"}));
}

void TestExtracts::priorityLines()
{
    projects(3);
    // Both pupils choose 1 then 2: "none" has no placement, "first" is placed in project 1, its
    // first choice, and "elsewhere" in project 3, which it did not choose.
    pupil(QStringLiteral("none"), 7, QStringLiteral("a"), {1, 2});
    pupil(QStringLiteral("first"), 7, QStringLiteral("a"), {1, 2}, 1);
    pupil(QStringLiteral("elsewhere"), 7, QStringLiteral("a"), {1, 2}, 3);
    TSchFilterDialog* d = SchFilterDialog;
    // Index 8 lists placement by priority in six lines, starting at "nicht eingeteilt/ungültig".
    d->MultiFuncCombo->setCurrentIndex(8);
    QCOMPARE(d->MultiFuncList->count(), 6);
    QCOMPARE(d->MultiFuncList->item(0)->text(), QStringLiteral("nicht eingeteilt/ungültig"));
    QCOMPARE(d->MultiFuncList->item(2)->text(), QStringLiteral("in 2. Priorität eingeteilt"));
    d->MultiFuncList->item(0)->setSelected(true);
    int n = 0;
    QCOMPARE(names(SchuelerData->select(*d->getFilter(), false, n)), QStringList({"none"}));
    // A pupil placed outside its choices answers none of the six lines.
    d->MultiFuncList->selectAll();
    QCOMPARE(names(SchuelerData->select(*d->getFilter(), false, n)), QStringList({"none", "first"}));
}

void TestExtracts::projectLinesNameTheCurrentProjects()
{
    projects(2);
    TSchFilterDialog* d = SchFilterDialog;
    d->MultiFuncCombo->setCurrentIndex(7);
    d->MultiFuncList->item(2)->setSelected(true);
    // A third project named P1 is added and project 2 renamed after the choice; the next showing
    // lists them as they are now.
    projects(1);
    ProjektData->getNr(2)->name = QStringLiteral("Chor");
    QStringList lines;
    execDialog([d, &lines] {
        for (int i = 0; i < d->MultiFuncList->count(); ++i)
            lines << d->MultiFuncList->item(i)->text();
        d->CancelButton->click();
    });
    QCOMPARE(lines, (QStringList{"0 Nicht/ungültig gewählt", "1 P1", "2 Chor", "3 P1"}));
    QCOMPARE(d->MultiFuncList->selectedItems().size(), 1);
    QVERIFY(d->MultiFuncList->item(2)->isSelected());
    // A cancelled showing keeps the combo and the chosen line.
    QCOMPARE(d->MultiFuncCombo->currentIndex(), 7);
    // The other lists are not the projects': they stay as they are.
    d->MultiFuncCombo->setCurrentIndex(9);
    d->MultiFuncList->item(4)->setSelected(true);
    execDialog([d] { d->CancelButton->click(); });
    QCOMPARE(d->MultiFuncList->count(), 6);
    QVERIFY(d->MultiFuncList->item(4)->isSelected());
}

void TestExtracts::chosenLineFollowsItsProject_data()
{
    // The columns give the command run in the project editor on editorRow, the project names then,
    // the line chosen afterwards and the pupils of the new view.
    QTest::addColumn<QString>("command");      // in the project editor on editorRow; "type" renames
    QTest::addColumn<int>("editorRow");
    QTest::addColumn<QStringList>("projects");  // their names then, project 1 first
    QTest::addColumn<int>("chosen");           // the line chosen then; -1 none
    QTest::addColumn<QStringList>("pupils");   // the new view's
    const QStringList all{"S1", "S2", "S3", "S4", "S5", "S6", "S7", "S8"};
    QTest::newRow("one before it deleted") << "DeleteAct" << 2 << QStringList{"P1", "P3", "P4", "P5", "P6", "P7", "P8"}
                                           << 2 << QStringList{"S3"};
    QTest::newRow("the last deleted") << "DeleteAct" << 8 << QStringList{"P1", "P2", "P3", "P4", "P5", "P6", "P7"} << 3
                                      << QStringList{"S3"};
    // Deleting P3 itself leaves no line chosen, so the filter takes all eight pupils.
    QTest::newRow("itself deleted: no line chosen") << "DeleteAct" << 3
                                                    << QStringList{"P1", "P2", "P4", "P5", "P6", "P7", "P8"} << -1 << all;
    // Inserting at row 2 or 3 puts the new empty project before P3, which becomes number 4.
    QTest::newRow("one inserted before it") << "InsertHereAct" << 2
                                            << QStringList{"P1", "", "P2", "P3", "P4", "P5", "P6", "P7", "P8"} << 4
                                            << QStringList{"S3"};
    QTest::newRow("one inserted at its row") << "InsertHereAct" << 3
                                             << QStringList{"P1", "P2", "", "P3", "P4", "P5", "P6", "P7", "P8"} << 4
                                             << QStringList{"S3"};
    // Inserting at row 5 or appending leaves P3 at number 3.
    QTest::newRow("one inserted after it") << "InsertHereAct" << 5
                                           << QStringList{"P1", "P2", "P3", "P4", "", "P5", "P6", "P7", "P8"} << 3
                                           << QStringList{"S3"};
    QTest::newRow("one appended") << "InsertEndAct" << 1
                                  << QStringList{"P1", "P2", "P3", "P4", "P5", "P6", "P7", "P8", ""} << 3
                                  << QStringList{"S3"};
    QTest::newRow("its row typed") << "type" << 3 << QStringList{"P1", "P2", "Chor", "P4", "P5", "P6", "P7", "P8"} << 3
                                   << QStringList{"S3"};
    QTest::newRow("another row typed") << "type" << 2 << QStringList{"P1", "Chor", "P3", "P4", "P5", "P6", "P7", "P8"}
                                       << 3 << QStringList{"S3"};
}

// A project line chosen in the filter dialog names its project whatever
// the project editor does with the numbers, and every showing lists the
// projects as they are. A view opened before keeps its pupils, who show
// their project's new number.
void TestExtracts::chosenLineFollowsItsProject()
{
    QFETCH(QString, command);
    QFETCH(int, editorRow);
    QFETCH(QStringList, projects);
    QFETCH(int, chosen);
    QFETCH(QStringList, pupils);
    // After the call the extract of P3's first choosers is active, and all is the view of every
    // pupil.
    TEditor* all = chooseThirdProject(8);
    TEditor* before = MainForm->activeEditor();
    QVERIFY(before && before != all);
    QCOMPARE(names(before->getData()), QStringList{"S3"});

    if (command == QLatin1String("type")) {
        MainForm->ActivateProAct->trigger();
        TGridWidget* grid = MainForm->activeEditor()->grid();
        // Column 1 of the project row is the name column, as the "Chor" names in the data show.
        QVERIFY(grid->setCurrentCell(1, editorRow));
        grid->beginEdit();
        auto* cell = grid->findChild<QLineEdit*>();
        QVERIFY(cell);
        // Selecting the cell text first makes the typed name replace the old one, and Return
        // commits it.
        cell->selectAll();
        QTest::keyClicks(cell, QStringLiteral("Chor"));
        QTest::keyClick(cell, Qt::Key_Return);
    } else {
        renumberInProjectEditor(command, editorRow);
        // A failed QVERIFY only returns from the helper, so the test stops here itself instead of
        // checking data that was not renumbered.
        if (QTest::currentTestFailed())
            return;
    }
    QCOMPARE(ProjektData->Anz(), projects.size());

    // The view made before keeps its pupil, who follows its project.
    QCOMPARE(names(before->getData()), QStringList{"S3"});
    // Column 5 of row 1 shows S3's number for its project: the project's new number, or 0 once it
    // is deleted.
    QCOMPARE(before->grid()->cell(5, 1), QString::number(chosen < 0 ? 0 : chosen));

    // The view of all pupils is made active again, so compareFilterDialog can tell the new extract
    // from it.
    MainForm->activateEditor(all);
    compareFilterDialog(projects, chosen, pupils);
    // The new view is neither the extract made before nor the view of all pupils.
    QVERIFY(MainForm->activeEditor() != before);
}

void TestExtracts::chosenLineOfAListGoneIsDropped_data()
{
    QTest::addColumn<QStringList>("file");       // the project file opened after the choice
    QTest::addColumn<QStringList>("projects");   // the lines then, after line 0
    QTest::addColumn<int>("chosen");             // the line chosen then; -1 none
    QTest::addColumn<QStringList>("pupils");     // the new view's
    // Four project lines in the file format the tests' file writer takes; their names Q1 to Q4 are
    // the expected dialog lines.
    QStringList other;
    QStringList otherNames;
    for (int k = 1; k <= 4; ++k) {
        other << QStringLiteral("%1; Q%1; 1; 13; 0; 20; -; -;   0; ").arg(k);
        otherNames << QStringLiteral("Q%1").arg(k);
    }
    QTest::newRow("another project file") << other << otherNames << -1 << QStringList{"S1", "S2", "S3", "S4"};
    // A file of no project line changes nothing: the choice holds.
    QTest::newRow("an open that reads nothing") << QStringList{"/ nur ein Kommentar"}
                                                << QStringList{"P1", "P2", "P3", "P4"} << 3 << QStringList{"S3"};
}

// A chosen project line names a project of the list it was chosen from:
// once that list is replaced, the line is chosen no more, instead of naming
// the new list's project of that number.
void TestExtracts::chosenLineOfAListGoneIsDropped()
{
    QFETCH(QStringList, file);
    QFETCH(QStringList, projects);
    QFETCH(int, chosen);
    QFETCH(QStringList, pupils);
    TEditor* all = chooseThirdProject(4);
    QCOMPARE(names(MainForm->activeEditor()->getData()), QStringList{"S3"});

    // The temporary directory and the file in it are removed when the test function returns.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("neu.PRO"));
    writeLines(path, file);
    // The queued path answers the file dialog that the open action shows.
    FUi->queueFiles({path});
    MainForm->OpenProAct->trigger();
    // Four projects either way: the four of the file, or the four kept because the open read none.
    QCOMPARE(ProjektData->Anz(), projects.size());
    MainForm->activateEditor(all);
    compareFilterDialog(projects, chosen, pupils);
}

void TestExtracts::projectLineBeyondSet()
{
    // Line 300 stands for a project the sets cannot hold: it selects nobody,
    // never everybody.
    projects(300);
    pupil(QStringLiteral("in 300"), 7, QStringLiteral("a"), {300}, 300);
    pupil(QStringLiteral("in 44"), 7, QStringLiteral("a"), {44}, 44);
    TSchFilterDialog* d = SchFilterDialog;
    d->MultiFuncCombo->setCurrentIndex(7);
    QCOMPARE(d->MultiFuncList->count(), 301);
    d->MultiFuncList->item(300)->setSelected(true);
    QCOMPARE(countOf(*d->getFilter()), 0);
    d->MultiFuncList->item(44)->setSelected(true);
    int n = 0;
    QCOMPARE(names(SchuelerData->select(*d->getFilter(), false, n)), QStringList({"in 44"}));
}

void TestExtracts::classChoiceHoldsOnce()
{
    fillClasses();
    TSchFilterDialog* d = SchFilterDialog;
    // The class selection runs modally inside the filter dialog's modal loop, so its answer is
    // posted just before the button click that opens it.
    const int result = execDialog([d] {
        QTimer::singleShot(0, KlassenSelect, [] {
            QListWidget* list = KlassenSelect->ListJgst;
            for (int i = 0; i < list->count(); ++i)
                list->item(i)->setSelected(list->item(i)->text() == QStringLiteral(" 5a"));
            KlassenSelect->OkBtn->click();
        });
        d->SelClassButton->click();
        QVERIFY(d->KlassenButPressed);
        // The label joins "Klassen" and the class name, hence the two spaces before 5a.
        QCOMPARE(d->KlNameString->text(), QStringLiteral("Klassen  5a"));
        d->OKButton->click();
    });
    QCOMPARE(result, int(QDialog::Accepted));
    int n = 0;
    // The class takes A and B, whose departments differ only in case.
    QCOMPARE(names(SchuelerData->select(*d->getFilter(), false, n)), QStringList({"A", "B"}));

    // The next showing forgets the choice.
    execDialog([d] {
        QCOMPARE(d->KlNameString->text(), QStringLiteral("(keine Klassen ausgewählt)"));
        QVERIFY(!d->KlassenButPressed);
        d->OKButton->click();
    });
    QVERIFY(d->getFilter()->kl.isEmpty());

    // Cancelling the class selection says so.
    execDialog([d] {
        // A cancelled class selection writes "(keine Klassen gewählt)", not the initial "(keine
        // Klassen ausgewählt)", and leaves KlassenButPressed false.
        QTimer::singleShot(0, KlassenSelect, [] { KlassenSelect->CancelBtn->click(); });
        d->SelClassButton->click();
        QCOMPARE(d->KlNameString->text(), QStringLiteral("(keine Klassen gewählt)"));
        QVERIFY(!d->KlassenButPressed);
        d->CancelButton->click();
    });
}

void TestExtracts::classChoiceTakesTheWholeClass_data()
{
    QTest::addColumn<QStringList>("departments");   // of grade 5, one class
    // Each row is one class of grade 5: departments differing in case, umlauts in both cases, or a
    // blank and an empty department.
    QTest::newRow("5a, 5A") << QStringList{"a", "A"};
    QTest::newRow("B\u00e4, B\u00c4, b\u00e4") << QStringList{"B\u00e4", "B\u00c4", "b\u00e4"};
    QTest::newRow("blank, none") << QStringList{" ", ""};
}

// The class overview, the class selection and the view over the chosen
// class take a class whole, however its department is written.
void TestExtracts::classChoiceTakesTheWholeClass()
{
    QFETCH(QStringList, departments);
    QStringList inClass;
    for (int i = 0; i < departments.size(); ++i) {
        inClass << QStringLiteral("K%1").arg(i);
        pupil(inClass.last(), 5, departments[i]);
    }
    // Beside it, classes it must not take in.
    pupil(QStringLiteral("other department"), 5, QStringLiteral("H"));
    pupil(QStringLiteral("other grade"), 6, departments[0]);
    MainFormHandler->UpdateAll();
    const TGridWidget* overview = MainForm->SchuelerGrid;
    // Four rows: the heading and three classes.
    QCOMPARE(overview->rowCount(), 4);
    // Row 1 names the class by its first pupil's department, counts every pupil of it, and shows 0
    // in the last two columns.
    QCOMPARE(overview->rowTexts(1), (QStringList{KlasseStr(5, departments[0]), QString::number(departments.size()), "0", "0"}));

    FForms.openView();
    QStringList offered;
    TSchFilterDialog* d = SchFilterDialog;
    QTimer::singleShot(0, d, [d, &offered] {
        // Posted from inside the filter dialog's loop so that it runs in the class selection's own
        // modal loop, opened by the click below.
        QTimer::singleShot(0, KlassenSelect, [&offered] {
            QListWidget* list = KlassenSelect->ListJgst;
            for (int i = 0; i < list->count(); ++i)
                offered << list->item(i)->text();
            list->item(0)->setSelected(true);
            KlassenSelect->OkBtn->click();
        });
        d->SelClassButton->click();
        d->OKButton->click();
    });
    MainForm->AuszugAct->trigger();
    // The selection offers three classes; the variants of the department appear once, as the first
    // pupil's spelling.
    QCOMPARE(offered, (QStringList{KlasseStr(5, departments[0]), " 5H", KlasseStr(6, departments[0])}));
    TEditor* view = MainForm->activeEditor();
    QVERIFY(view && !view->Editable());
    // Every pupil of the class, in the order added, and neither neighbour.
    QCOMPARE(names(view->getData()), inClass);
}

void TestExtracts::enterPressesNothing()
{
    TSchFilterDialog* d = SchFilterDialog;
    bool stillOpen = false;
    int classDialogs = 0;
    // Counts clicks on the class button, to prove Enter does not act as a default button.
    QMetaObject::Connection c = connect(d->SelClassButton, &QPushButton::clicked, [&] { ++classDialogs; });
    const int result = execDialog([&] {
        d->ComboMatch->setCurrentIndex(1);
        d->EditName->setFocus();
        // Return and Enter are both sent to the name field while the match is active; the dialog
        // stays open after both.
        QTest::keyClick(d->EditName, Qt::Key_Return);
        QTest::keyClick(d->EditName, Qt::Key_Enter);
        stillOpen = d->isVisible();
        d->CancelButton->click();
    });
    // The counting lambda refers to locals of this function, so its connection is cut before they
    // go.
    disconnect(c);
    // The dialog keeps its settings between showings; the match goes back to inactive.
    d->ComboMatch->setCurrentIndex(0);
    QVERIFY(stillOpen);
    QCOMPARE(classDialogs, 0);
    QCOMPARE(result, int(QDialog::Rejected));
}

// ----------------------------------------------------------------- roads

void TestExtracts::auszugRoad()
{
    pupil(QStringLiteral("Anna"), 7, QStringLiteral("a"));
    pupil(QStringLiteral("Bernd"), 8, QStringLiteral("b"), {}, 0, true);
    FForms.openView();
    QVERIFY(MainForm->AuszugAct->isEnabled());
    TSchFilterDialog* d = SchFilterDialog;
    QTimer::singleShot(0, d, [d] {
        // Index 2 of the sex combo takes Bernd, the only pupil created with boy true.
        d->ComboGeschl->setCurrentIndex(2);
        d->OKButton->click();
    });
    MainForm->AuszugAct->trigger();
    // Reset before the next showing, so the second extract is not also filtered by sex.
    d->ComboGeschl->setCurrentIndex(0);
    TEditor* view = MainForm->activeEditor();
    QVERIFY(view && !view->Editable());
    QCOMPARE(view->windowTitle(), QStringLiteral("Schüler-Editor [Auszug]"));
    QCOMPARE(names(view->getData()), QStringList({"Bernd"}));
    // The entries are the pupils themselves.
    QCOMPARE(view->getData()->getNr(1), SchuelerData->getNr(2));

    // Nobody matches: the view opens all the same, with its own empty pupil.
    QTimer::singleShot(0, d, [d] {
        // With every criterion inactive, negation selects nobody.
        d->InvertCheck->setChecked(true);
        d->OKButton->click();
    });
    MainForm->AuszugAct->trigger();
    d->InvertCheck->setChecked(false);
    view = MainForm->activeEditor();
    // The empty view gets a blank entry of its own, announced by the message; the main list keeps
    // its two pupils.
    QCOMPARE(FUi->lastText(), QStringLiteral("Erzeuge leeren Eintrag."));
    QCOMPARE(view->getData()->Anz(), 1);
    QCOMPARE(SchuelerData->Anz(), 2);
}

// The view opened by the test, for TAppForms-free access.
void TestExtracts::auszugCancelled()
{
    pupil(QStringLiteral("Anna"), 7, QStringLiteral("a"));
    FForms.openView();
    // Counted before the action so that a cancelled dialog can be shown to open nothing.
    const int before = int(MainForm->editors().size());
    QTimer::singleShot(0, SchFilterDialog, [] { SchFilterDialog->CancelButton->click(); });
    MainForm->AuszugAct->trigger();
    QCOMPARE(int(MainForm->editors().size()), before);
}

void TestExtracts::projectRoad_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QStringList>("expected");
    // Row 1 is project 0, the unplaced pupils; row r is project r - 1 after the heading.
    QTest::newRow("project 0: the unassigned") << 1 << "Projekt 0" << QStringList{"free", "other free"};
    QTest::newRow("project 2") << 3 << "Projekt 2" << QStringList{"in two"};
    // Project 1 has no pupil placed: its row opens no view and shows no message.
    QTest::newRow("project 1 has nobody") << 2 << QString() << QStringList();
}

void TestExtracts::projectRoad()
{
    QFETCH(int, row);
    QFETCH(QString, caption);
    QFETCH(QStringList, expected);
    projects(2);
    pupil(QStringLiteral("free"), 7, QStringLiteral("a"));
    pupil(QStringLiteral("in two"), 7, QStringLiteral("a"), {2}, 2);
    pupil(QStringLiteral("other free"), 7, QStringLiteral("a"));
    MainFormHandler->UpdateAll();
    // Four rows: the heading and projects 0 to 2.
    QCOMPARE(MainForm->ProjekteGrid->rowCount(), 4);
    MainForm->ProjekteGrid->setRow(row);
    // The grid's own double click, as the user gives it.
    MainForm->ProjekteGrid->onDblClick();
    TEditor* view = onlyView();
    if (caption.isEmpty()) {
        QVERIFY(MainForm->editors().isEmpty());
        QVERIFY(FUi->messages.isEmpty());
        return;
    }
    QVERIFY(view);
    QCOMPARE(view->windowTitle(), QStringLiteral("Schüler-Editor [%1]").arg(caption));
    QCOMPARE(names(view->getData()), expected);

    // The button does the same.
    auto* button = MainForm->findChild<QAbstractButton*>(QStringLiteral("ProShowBut"));
    QVERIFY(button && button->isEnabled());
    button->click();
    // The show button opens a second view, beside the first, for the same row.
    QCOMPARE(MainForm->editors().size(), 2);
}

void TestExtracts::projectNumberBeyondSet()
{
    // 300 projects: row 301 is project 300, which a set of 0..255 cannot hold.
    projects(300);
    pupil(QStringLiteral("in 300"), 7, QStringLiteral("a"), {300}, 300);
    pupil(QStringLiteral("in 44"), 7, QStringLiteral("a"), {44}, 44);
    pupil(QStringLiteral("free"), 7, QStringLiteral("a"));
    // Row 0 is the heading, 301 holds project 300, and 1000 lies past the rows; none opens a view.
    QVERIFY(!OpenProjektView(0));
    QVERIFY(!OpenProjektView(301));
    QVERIFY(!OpenProjektView(1000));
    QVERIFY(MainForm->editors().isEmpty());
    // Row 45 is project 44, whose view holds its one pupil.
    TEditor* view = OpenProjektView(45);
    QVERIFY(view);
    QCOMPARE(names(view->getData()), QStringList({"in 44"}));
}

void TestExtracts::classRoad_data()
{
    // klasse is the text of the class row, as the overview's column 0 shows it.
    QTest::addColumn<QString>("klasse");
    QTest::addColumn<bool>("opens");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow(" 5a") << " 5a" << true << QStringList{"A", "B"};
    QTest::newRow("10 without department") << "10" << true << QStringList{"C"};
    QTest::newRow(" 6 without department") << " 6" << true << QStringList{"E"};
    QTest::newRow("grade 1 department 0") << " 10" << true << QStringList{"D"};
    QTest::newRow("grade 0") << " 0a" << true << QStringList{"J"};
    // Rows 20a and " 7€" exist and open a view, but with nobody of the pupils in it.
    QTest::newRow("grade 20: nobody") << "20a" << true << QStringList{};
    QTest::newRow("euro department: nobody") << " 7€" << true << QStringList{};
    // "10ab" is found in the overview yet opens no view.
    QTest::newRow("two letters: no class") << "10ab" << false << QStringList{};
}

void TestExtracts::classRoad()
{
    QFETCH(QString, klasse);
    QFETCH(bool, opens);
    QFETCH(QStringList, expected);
    fillClasses();
    TGridWidget* grid = MainForm->SchuelerGrid;
    int row = -1;
    // The class has to be listed: row stays -1 when no row's text equals klasse.
    for (int r = 1; r < grid->rowCount(); ++r)
        if (grid->cell(0, r) == klasse)
            row = r;
    QVERIFY2(row > 0, qPrintable(klasse));
    grid->setRow(row);
    grid->onDblClick();
    TEditor* view = onlyView();
    if (!opens) {
        QVERIFY(!view);
        return;
    }
    QVERIFY(view);
    QCOMPARE(view->windowTitle(), QStringLiteral("Schüler-Editor [Klasse %1]").arg(klasse));
    // An empty class view holds only its own blank entry, and the main list keeps its ten pupils.
    if (expected.isEmpty()) {
        // An empty view: only its own empty pupil.
        QCOMPARE(FUi->lastText(), QStringLiteral("Erzeuge leeren Eintrag."));
        QCOMPARE(view->getData()->Anz(), 1);
        QCOMPARE(view->getData()->getNr(1)->getName(), QString());
        QCOMPARE(SchuelerData->Anz(), 10);
    } else {
        QCOMPARE(names(view->getData()), expected);
    }
}

void TestExtracts::classRoadButtons()
{
    // Nothing at all: no pupils, or the heading row.
    auto* button = MainForm->findChild<QAbstractButton*>(QStringLiteral("SchShowBut"));
    QVERIFY(button && button->isEnabled());
    button->click();
    QVERIFY(MainForm->editors().isEmpty());
    fillClasses();
    // Row 1 is the first class, grade 0.
    MainForm->SchuelerGrid->setRow(1);
    button->click();
    TEditor* view = onlyView();
    QVERIFY(view);
    QCOMPARE(view->windowTitle(), QStringLiteral("Schüler-Editor [Klasse  0a]"));
    // Row 0 is the heading and opens no view.
    QVERIFY(!OpenKlassenView(*MainForm->SchuelerGrid, 0));
}

void TestExtracts::overviewRowByMouse_data()
{
    // selected is the row first clicked, row is the one double-clicked (-1: the show button is
    // clicked instead), and col is the column hit.
    QTest::addColumn<int>("page");        // 0 projects, 1 classes
    QTest::addColumn<int>("selected");    // the row first clicked, in its second column
    QTest::addColumn<bool>("viaEditor");  // the pupil editor has the focus in between
    QTest::addColumn<int>("row");         // the row double-clicked, -1: the button instead
    QTest::addColumn<int>("col");
    QTest::addColumn<QString>("caption");
    // Class rows: row 3 is " 7a", row 5 " 9a", row 6 "10a", by the grades 5 + k % 8 given below.
    QTest::newRow("class text of the selected row after the editor") << 1 << 3 << true << 3 << 0 << "Klasse  7a";
    QTest::newRow("another class text, grid focused") << 1 << 3 << false << 5 << 0 << "Klasse  9a";
    QTest::newRow("another row's count, grid focused") << 1 << 3 << false << 6 << 2 << "Klasse 10a";
    QTest::newRow("class button after the editor") << 1 << 3 << true << -1 << 0 << "Klasse  7a";
    // Project rows are number + 1: row 4 is project 3, row 41 project 40.
    QTest::newRow("project number of the selected row after the editor") << 0 << 4 << true << 4 << 0 << "Projekt 3";
    QTest::newRow("another project number, grid focused") << 0 << 4 << false << 7 << 0 << "Projekt 6";
    QTest::newRow("project button after the editor") << 0 << 4 << true << -1 << 0 << "Projekt 3";
    QTest::newRow("last project, scrolled down, after the editor") << 0 << 41 << true << 41 << 0 << "Projekt 40";
    QTest::newRow("project above, scrolled down, grid focused") << 0 << 41 << false << 39 << 0 << "Projekt 38";
    QTest::newRow("last project after the editor, the selected one scrolled away") << 0 << 4 << true << 41 << 0 << "Projekt 40";
}

void TestExtracts::overviewRowByMouse()
{
    QFETCH(int, page);
    QFETCH(int, selected);
    QFETCH(bool, viaEditor);
    QFETCH(int, row);
    QFETCH(int, col);
    QFETCH(QString, caption);
    // 40 projects with a pupil each, in the classes  5a to 12a.
    projects(40);
    for (int k = 1; k <= 40; ++k)
        pupil(QStringLiteral("S%1").arg(k), 5 + k % 8, QStringLiteral("a"), {k}, k);
    MainFormHandler->UpdateAll();
    MainForm->Uebersicht->setCurrentIndex(page);
    TGridWidget* grid = page == 0 ? MainForm->ProjekteGrid : MainForm->SchuelerGrid;
    QTRY_VERIFY(grid->isVisible());
    // Rows among the last three of the grid are scrolled into view before the click: selected 41
    // of the project grid's 42 rows scrolls to the bottom.
    if (selected >= grid->rowCount() - 3)
        grid->scrollToBottom();
    QCoreApplication::processEvents();

    // landing gives the widget under cell (column 1, selected row) and the point to click there.
    auto [first, firstPos] = landing(grid, 1, selected);
    QVERIFY(first);
    QTest::mouseClick(first, Qt::LeftButton, Qt::NoModifier, firstPos);
    QCOMPARE(grid->row(), selected);
    if (viaEditor) {
        // The pupil editor takes the focus in between, and the overview has to answer for its own
        // selected row afterwards.
        MainForm->ActivateSchActExecute();
        TEditor* editor = MainForm->activeEditor();
        QVERIFY(editor && editor->Editable());
        TGridWidget* editorGrid = editor->grid();
        QTest::mouseClick(editorGrid->viewport(), Qt::LeftButton, Qt::NoModifier,
                          editorGrid->visualRect(editorGrid->model()->index(0, 1)).center());
        QTRY_VERIFY(editorGrid->isAncestorOf(QApplication::focusWidget()) || editorGrid->hasFocus());
    }
    const int before = int(MainForm->editors().size());
    if (row < 0) {
        // The grid is focused before the show button is clicked, the way the tab order reaches the
        // button.
        grid->setFocus(Qt::TabFocusReason);
        QVERIFY(grid->hasFocus());
        auto* button = MainForm->findChild<QAbstractButton*>(page == 0 ? QStringLiteral("ProShowBut")
                                                                       : QStringLiteral("SchShowBut"));
        QTest::mouseClick(button, Qt::LeftButton);
    } else {
        // The user scrolls the row into view, as far as it is not.
        grid->scrollTo(grid->model()->index(row - grid->fixedRows(), col));
        auto [target, pos] = landing(grid, col, row);
        QVERIFY(target && grid->isAncestorOf(target));
        // The fixed column is the overlay's, not the grid's viewport.
        QCOMPARE(target == grid->viewport(), col > 0);
        doubleClick(target, pos);
    }
    // Exactly one new editor, read-only, named after the row double-clicked or, for the button,
    // the selected row.
    QCOMPARE(int(MainForm->editors().size()), before + 1);
    TEditor* view = MainForm->activeEditor();
    QVERIFY(view && !view->Editable());
    QCOMPARE(view->windowTitle(), QStringLiteral("Schüler-Editor [%1]").arg(caption));
}

void TestExtracts::overviewDoubleClickBelowTheRows_data()
{
    QTest::addColumn<int>("page");   // 0 projects, 1 classes
    QTest::addColumn<int>("col");
    QTest::newRow("below the class texts") << 1 << 0;
    QTest::newRow("below the class counts") << 1 << 1;
    QTest::newRow("below the project numbers") << 0 << 0;
    QTest::newRow("below the project names") << 0 << 1;
}

void TestExtracts::overviewDoubleClickBelowTheRows()
{
    // With no row under the pointer a double click opens nothing.
    QFETCH(int, page);
    QFETCH(int, col);
    projects(4);
    for (int k = 1; k <= 4; ++k)
        pupil(QStringLiteral("S%1").arg(k), 4 + k, QStringLiteral("a"), {k}, k);
    MainFormHandler->UpdateAll();
    MainForm->Uebersicht->setCurrentIndex(page);
    TGridWidget* grid = page == 0 ? MainForm->ProjekteGrid : MainForm->SchuelerGrid;
    QTRY_VERIFY(grid->isVisible());
    // Row 3 is selected first, so any row taken below the rows would show as a change of
    // selection.
    auto [first, firstPos] = landing(grid, 1, 3);
    QVERIFY(first);
    QTest::mouseClick(first, Qt::LeftButton, Qt::NoModifier, firstPos);
    QCOMPARE(grid->row(), 3);

    // The point is 30 pixels below the last row, in the empty area of the grid.
    auto [below, pos] = landing(grid, col, grid->rowCount() - 1, QPoint(0, 30));
    QVERIFY(below && grid->isAncestorOf(below));
    const int before = int(MainForm->editors().size());
    doubleClick(below, pos);
    QCOMPARE(int(MainForm->editors().size()), before);
    // The selection stays on row 3 after the double click.
    QCOMPARE(grid->row(), 3);
}

void TestExtracts::overviewKeepsTheProjectThroughTheEditor_data()
{
    QTest::addColumn<QString>("command");   // run in the project editor on its row
    QTest::addColumn<int>("editorRow");
    QTest::addColumn<int>("row");           // where P4 (or what took its row) stands then
    QTest::addColumn<QString>("caption");
    // P4 stands in row 5 at first; deleting P1 moves it to row 4 as project 3.
    QTest::newRow("first project deleted") << "DeleteAct" << 1 << 4 << "Projekt 3";
    // Inserting before P4 moves it to row 6 as project 5; inserting after it leaves it at row 5.
    QTest::newRow("project inserted before it") << "InsertHereAct" << 2 << 6 << "Projekt 5";
    QTest::newRow("project inserted after it") << "InsertHereAct" << 5 << 5 << "Projekt 4";
    // Deleting P4 itself leaves the selection on row 5, now project 4, held by P5.
    QTest::newRow("the project itself deleted") << "DeleteAct" << 4 << 5 << "Projekt 4";
}

void TestExtracts::overviewKeepsTheProjectThroughTheEditor()
{
    // The overview keeps its selection on the project chosen, whatever
    // number the project editor gives it.
    QFETCH(QString, command);
    QFETCH(int, editorRow);
    QFETCH(int, row);
    QFETCH(QString, caption);
    projects(5);
    for (int k = 1; k <= 5; ++k)
        pupil(QStringLiteral("S%1").arg(k), 7, QStringLiteral("a"), {k}, k);
    MainFormHandler->UpdateAll();
    TGridWidget* grid = MainForm->ProjekteGrid;
    QTRY_VERIFY(grid->isVisible());
    auto [p4, p4Pos] = landing(grid, 1, 5);
    QVERIFY(p4);
    QTest::mouseClick(p4, Qt::LeftButton, Qt::NoModifier, p4Pos);
    // The clicked row holds P4.
    QCOMPARE(grid->cell(1, grid->row()), QStringLiteral("P4"));

    renumberInProjectEditor(command, editorRow);
    if (QTest::currentTestFailed())
        return;
    // Exactly one message is recorded over the edit.
    QCOMPARE(FUi->messages.size(), 1);

    QCOMPARE(grid->row(), row);
    // The selection model counts rows without the heading, so fixedRows is taken off.
    QVERIFY(grid->selectionModel()->isRowSelected(row - grid->fixedRows()));
    QTest::mouseClick(MainForm->findChild<QAbstractButton*>(QStringLiteral("ProShowBut")), Qt::LeftButton);
    TEditor* view = MainForm->activeEditor();
    QVERIFY(view && !view->Editable());
    QCOMPARE(view->windowTitle(), QStringLiteral("Schüler-Editor [%1]").arg(caption));
}

void TestExtracts::projectViewFollowsItsNumber_data()
{
    // The view shows project shown, and number is the number that project has after the command.
    QTest::addColumn<int>("shown");          // the project the view shows
    QTest::addColumn<QString>("command");    // run in the project editor on its row
    QTest::addColumn<int>("editorRow");
    QTest::addColumn<int>("number");         // the project's number then
    // Inserting at row 2 or 3 puts a project before project 3, which becomes 4; inserting at row 4
    // or appending leaves it at 3.
    QTest::newRow("inserted before it") << 3 << "InsertHereAct" << 2 << 4;
    QTest::newRow("inserted at its row") << 3 << "InsertHereAct" << 3 << 4;
    QTest::newRow("inserted after it") << 3 << "InsertHereAct" << 4 << 3;
    QTest::newRow("appended") << 3 << "InsertEndAct" << 1 << 3;
    // Deleting project 1 makes it 2; deleting project 5 leaves it at 3; deleting it makes its
    // pupils unplaced, so the view shows 0.
    QTest::newRow("deleted before it") << 3 << "DeleteAct" << 1 << 2;
    QTest::newRow("deleted after it") << 3 << "DeleteAct" << 5 << 3;
    QTest::newRow("itself deleted: its pupils are unassigned") << 3 << "DeleteAct" << 3 << 0;
    // The view of the unplaced keeps 0 when project 1 is deleted, and keeps listing S0 alone
    // although S1 becomes unplaced.
    QTest::newRow("the unassigned") << 0 << "DeleteAct" << 1 << 0;
}

// A view over a project's pupils is named after the project's number and
// follows it through the project editor, as its pupils do.
void TestExtracts::projectViewFollowsItsNumber()
{
    QFETCH(int, shown);
    QFETCH(QString, command);
    QFETCH(int, editorRow);
    QFETCH(int, number);
    projects(5);
    // S0 is unplaced, with choice 0; Sk for k from 1 is placed in its first choice k.
    for (int k = 0; k <= 5; ++k)
        pupil(QStringLiteral("S%1").arg(k), 7, QStringLiteral("a"), {k}, k);
    MainFormHandler->UpdateAll();
    // Row shown + 1 is the project's row after the heading.
    MainForm->ProjekteGrid->setRow(shown + 1);
    MainForm->ProjekteGrid->onDblClick();
    TEditor* view = onlyView();
    QVERIFY(view);
    QCOMPARE(view->windowTitle(), QStringLiteral("Schüler-Editor [Projekt %1]").arg(shown));

    renumberInProjectEditor(command, editorRow);
    if (QTest::currentTestFailed())
        return;
    // The renumbering keeps the same view open, and opens none besides it.
    QCOMPARE(onlyView(), view);

    QCOMPARE(view->windowTitle(), QStringLiteral("Schüler-Editor [Projekt %1]").arg(number));
    // Its pupils are those of that number.
    QCOMPARE(names(view->getData()), QStringList{QStringLiteral("S%1").arg(shown)});
    // Column 10 shows the view's pupil's placement, the project's new number.
    QCOMPARE(view->grid()->cell(10, 1), QString::number(number));
}

// A row stored in the pupil editor shows at once in an open view and in
// both overviews.
void TestExtracts::storedRowShowsInTheViews()
{
    projects(2);
    pupil(QStringLiteral("Anna"), 7, QStringLiteral("a"), {2}, 2);
    pupil(QStringLiteral("Bert"), 7, QStringLiteral("a"), {2}, 2);
    MainFormHandler->UpdateAll();
    // Row 3 is project 2, where both pupils are placed; column 2 counts them.
    MainForm->ProjekteGrid->setRow(3);
    MainForm->ProjekteGrid->onDblClick();
    TEditor* view = onlyView();
    QVERIFY(view);
    QCOMPARE(view->grid()->cell(0, 1), QStringLiteral("Anna"));
    QCOMPARE(MainForm->ProjekteGrid->cell(2, 3), QStringLiteral("2"));

    MainForm->ActivateSchActExecute();
    TEditor* editor = MainForm->activeEditor();
    QVERIFY(editor && editor->Editable());
    TGridWidget* grid = editor->grid();
    QLineEdit* cell = typeOverCell(grid, 0, 1, QStringLiteral("Anne"));
    QVERIFY(cell);
    // Tab stores the row: the name is in the data before the views are checked.
    QTest::keyClick(cell, Qt::Key_Tab);
    QCOMPARE(SchuelerData->getNr(1)->name, QStringLiteral("Anne"));

    QCOMPARE(view->grid()->cell(0, 1), QStringLiteral("Anne"));
    // A corrected name keeps the assignment: the counts stay.
    QCOMPARE(view->grid()->cell(10, 1), QStringLiteral("2"));
    QCOMPARE(MainForm->ProjekteGrid->cell(2, 3), QStringLiteral("2"));
    QCOMPARE(MainForm->SchuelerGrid->cell(2, 1), QStringLiteral("2"));

    // Column 5 is the first choice; typing 1 over choice 2 drops the placement to 0.
    cell = typeOverCell(grid, 5, 1, QStringLiteral("1"));
    QVERIFY(cell);
    QTest::keyClick(cell, Qt::Key_Tab);
    QCOMPARE(view->grid()->cell(5, 1), QStringLiteral("1"));
    QCOMPARE(view->grid()->cell(10, 1), QStringLiteral("0"));
    // A changed choice loses it: project 2 and the class count one.
    QCOMPARE(MainForm->ProjekteGrid->cell(2, 3), QStringLiteral("1"));
    QCOMPARE(MainForm->SchuelerGrid->cell(0, 1), QStringLiteral(" 7a"));
    QCOMPARE(MainForm->SchuelerGrid->cell(2, 1), QStringLiteral("1"));
    // The editor keeps its cursor.
    QCOMPARE(MainForm->activeEditor(), editor);
    // Tab moved the editor's cursor to column 6 of the same row.
    QCOMPARE(grid->col(), 6);
    QCOMPARE(grid->row(), 1);
}

// ------------------------------------------------------------- ownership

void TestExtracts::emptyViewFreesItsPupil()
{
    fillClasses();
    // The pupils' pointers, kept to check after closing that the main list is unchanged entry for
    // entry.
    QList<TSchPro*> before;
    for (int i = 1; i <= SchuelerData->Anz(); ++i)
        before << SchuelerData->getNr(i);
    std::unique_ptr<TSearchFilter> nobody = KlassenFilter(QStringLiteral("20a"));
    // Class 20a takes nobody, so the last class row of the overview opens an empty view.
    QCOMPARE(countOf(*nobody), 0);
    QPointer<TEditor> view = OpenKlassenView(*MainForm->SchuelerGrid, MainForm->SchuelerGrid->rowCount() - 1);
    QVERIFY(view);
    QCOMPARE(view->getData()->Anz(), 1);
    TSchPro* phantom = view->getData()->getNr(1);
    // The blank entry is the view's own and was never in the main list.
    QVERIFY(!before.contains(phantom));
    view->close();
    // The list goes at once, not with the window.
    QVERIFY(view->isClosed());
    QVERIFY(!view->getData());
    QCOMPARE(SchuelerData->Anz(), before.size());
    for (int i = 1; i <= SchuelerData->Anz(); ++i)
        QCOMPARE(SchuelerData->getNr(i), before[i - 1]);
    // The QPointer turns null once the window object is deleted.
    QTRY_VERIFY(!view);
}

void TestExtracts::deletePupilClosesViews()
{
    fillClasses();
    MainForm->ActivateSchActExecute();
    TEditor* editor = MainForm->activeEditor();
    QVERIFY(editor && editor->Editable());
    QPointer<TEditor> all = FForms.openView();
    // Row 1 of the class overview is the first class, grade 0.
    QPointer<TEditor> klasse = OpenKlassenView(*MainForm->SchuelerGrid, 1);
    QVERIFY(all && klasse);
    MainForm->activateEditor(editor);
    editor->grid()->setRow(1);
    // Confirms the deletion question the delete action asks.
    FUi->queueAnswer(TModalResult::mrOk);
    MainForm->DeleteAct->trigger();
    // Both views are closed or already deleted once a pupil they may show is gone from the data.
    QVERIFY(!all || all->isClosed());
    QVERIFY(!klasse || klasse->isClosed());
    // One of the ten pupils is deleted.
    QCOMPARE(SchuelerData->Anz(), 9);
    QCOMPARE(MainFormHandler->GetViewSchEditors(), 0);
}

void TestExtracts::closePupilEditorUnderViews()
{
    fillClasses();
    MainForm->ActivateSchActExecute();
    QPointer<TEditor> editor = MainForm->activeEditor();
    QPointer<TEditor> view = OpenKlassenView(*MainForm->SchuelerGrid, 2);
    QVERIFY(view);
    // The search runs in the view.
    MainForm->SearchAct->trigger();
    // The search does not open over the active read-only view; the test attaches it to the view's
    // grid by hand.
    QVERIFY(!IncSearch->isVisible());   // not for a read-only view
    IncSearch->SetGrid(view->grid());
    IncSearch->show();
    QVERIFY(IncSearch->isVisible());
    // Closing the pupil editor also closes the view over its data, and hides the search.
    editor->close();
    QVERIFY(!view || view->isClosed());
    QVERIFY(!IncSearch->isVisible());
    // Typing into the hidden search does not show it again.
    IncSearch->Enter->setText(QStringLiteral("A"));
    QVERIFY(!IncSearch->isVisible());
    // After the editor closes the main list is empty.
    QCOMPARE(SchuelerData->Anz(), 0);
    // Both windows are deleted after their close, which the pointers show by turning null.
    QTRY_VERIFY(!view && !editor);
}

KESTRIN_TEST_MAIN(TestExtracts)
#include "tst_extracts.moc"
