/*
 * A modal dialog for picking classes. setKlassen chooses one of two modes and refills the lists,
 * getFilter turns the marks into a new filter, and getString turns them into a caption. In the
 * one-list mode the hidden department list is ignored by both. The dialog ends only through its
 * three buttons: OK and "Alle wählen" accept, and Abbrechen rejects. setKlassen must run before
 * each showing so that the marks from the last choice are cleared.
 */
#include "app/UKlassenSelect.h"

#include "data/UBasics.h"
#include "data/UFilter.h"
#include "platform/UStringGrid.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSet>
#include <QVBoxLayout>

#include <climits>

TKlassenSelect* KlassenSelect = nullptr;

namespace {

// The width is at least 100 pixels or 14 average characters. Keeping the size while hidden lets
// the one-list mode hide ListAbt without the layout closing the gap it leaves.
QListWidget* makeList(QWidget* parent, const char* name)
{
    auto* list = new QListWidget(parent);
    list->setObjectName(QString::fromLatin1(name));
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->setFixedWidth(qMax(100, list->fontMetrics().averageCharWidth() * 14));
    list->setMinimumHeight(119);
    QSizePolicy policy = list->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    list->setSizePolicy(policy);
    return list;
}

// Neither autoDefault nor default is set, so no button is clicked by Enter, whichever one has the
// focus.
QPushButton* makeButton(QWidget* parent, const char* name, const QString& text)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);
    button->setDefault(false);
    button->setMinimumSize(92, 30);
    return button;
}

// The marked items of a list in list order (not in click order).
QStringList markedItems(const QListWidget* list)
{
    QStringList r;
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->isSelected())
            r << list->item(i)->text();
    return r;
}

} // namespace

TKlassenSelect::TKlassenSelect(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("KlassenSelect"));
    setWindowTitle(QStringLiteral("Klassen auswählen"));
    // Together with the fixed size constraint on the layout, the dialog takes its layout's size
    // and cannot be resized.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);

    Bevel1 = new QFrame(this);
    Bevel1->setObjectName(QStringLiteral("Bevel1"));
    Bevel1->setFrameShape(QFrame::Box);
    Bevel1->setFrameShadow(QFrame::Sunken);
    Label1 = new QLabel(QStringLiteral("Markieren Sie Klassen bzw. Jahrgangsstufen und"), Bevel1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2 = new QLabel(QStringLiteral("Abteilungen mit Hilfe der Pfeiltasten, Shift und Strg"), Bevel1);
    Label2->setObjectName(QStringLiteral("Label2"));
    auto* bevelLayout = new QVBoxLayout(Bevel1);
    bevelLayout->setContentsMargins(10, 8, 10, 8);
    bevelLayout->addWidget(Label1);
    bevelLayout->addWidget(Label2);

    ListJgst = makeList(this, "ListJgst");
    ListAbt = makeList(this, "ListAbt");
    OkBtn = makeButton(this, "OkBtn", QStringLiteral("OK"));
    SelectAll = makeButton(this, "SelectAll", QStringLiteral("Alle wählen"));
    CancelBtn = makeButton(this, "CancelBtn", QStringLiteral("Abbrechen"));

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(OkBtn);
    buttons->addWidget(SelectAll);
    buttons->addWidget(CancelBtn);
    buttons->addStretch(1);

    auto* lower = new QHBoxLayout;
    lower->addWidget(ListJgst);
    lower->addWidget(ListAbt);
    lower->addStretch(1);
    lower->addSpacing(20);
    lower->addLayout(buttons);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(10, 10, 10, 10);
    column->addWidget(Bevel1);
    column->addSpacing(10);
    column->addLayout(lower, 1);
    column->setSizeConstraint(QLayout::SetFixedSize);

    // Tab starts at the department list and then moves to the grade list, even though the grade
    // list stands to its left.
    setTabOrder(ListAbt, ListJgst);
    setTabOrder(ListJgst, OkBtn);
    setTabOrder(OkBtn, SelectAll);
    setTabOrder(SelectAll, CancelBtn);

    connect(OkBtn, &QPushButton::clicked, this, &TKlassenSelect::OkBtnClick);
    connect(SelectAll, &QPushButton::clicked, this, &TKlassenSelect::SelectAllClick);
    connect(CancelBtn, &QPushButton::clicked, this, &TKlassenSelect::CancelBtnClick);

    // Until a grid is given, the dialog is in two-list mode with grades and departments.
    setKlassen(nullptr);
}

void TKlassenSelect::keyPressEvent(QKeyEvent* event)
{
    // Accepting the event and returning keeps it from QDialog::keyPressEvent, which is where Enter
    // would accept the dialog and Esc would reject it.
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        event->accept();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

void TKlassenSelect::setKlassen(const TStringGrid* OverViewGrid)
{
    ListJgst->clearSelection();
    ListAbt->clearSelection();
    if (OverViewGrid) {
        TwoLists = false;
        ListAbt->setVisible(false);
        ListJgst->clear();
        QStringList items;
        QSet<QString> classes;
        const int rows = OverViewGrid->rowCount();
        items.reserve(rows);
        // Row 0 of the overview is its header row.
        for (int r = 1; r < rows; ++r) {
            const QString klasse = OverViewGrid->cell(0, r);
            if (!classes.contains(KlassenKey(klasse))) {
                classes.insert(KlassenKey(klasse));
                items << klasse;
            }
        }
        ListJgst->addItems(items);
    } else {
        TwoLists = true;
        ListAbt->setVisible(true);
        ListJgst->clear();
        // The grade list holds 13 items, and the department list holds 8.
        for (int g = 1; g <= 13; ++g)
            ListJgst->addItem(QString::number(g));
        ListAbt->clear();
        for (char c = 'A'; c <= 'H'; ++c)
            ListAbt->addItem(QString(QLatin1Char(c)));
    }
    // With -1 and NoUpdate no item is current and the cleared selection stays empty, so nothing is
    // marked when the dialog opens.
    ListJgst->setCurrentRow(-1, QItemSelectionModel::NoUpdate);
    ListAbt->setCurrentRow(-1, QItemSelectionModel::NoUpdate);
}

TSearchFilter* TKlassenSelect::getFilter() const
{
    return TwoLists ? getJgstAbtFilter() : getKlassenFilter();
}

TSearchFilter* TKlassenSelect::getKlassenFilter() const
{
    auto* f = new TSearchFilter;
    f->kl = markedItems(ListJgst);
    return f;
}

TSearchFilter* TKlassenSelect::getJgstAbtFilter() const
{
    auto* f = new TSearchFilter;
    for (const QString& item : markedItems(ListJgst)) {
        int n = 0;
        // A value outside the set's range makes the criterion match nobody.
        if (StrToIntRange(item, n, INT_MIN, INT_MAX))
            f->jgst.include(n);
    }
    for (const QString& item : markedItems(ListAbt))
        f->abt.include(FirstCharOr(item, QLatin1Char(' ')).unicode());
    return f;
}

QString TKlassenSelect::getString(int maxlength) const
{
    const QStringList jgst = markedItems(ListJgst);
    const QStringList abt = TwoLists ? markedItems(ListAbt) : QStringList();
    QString s = QStringLiteral("Klassen");
    for (const QString& item : jgst + abt)
        s += QLatin1Char(' ') + item;
    // This also holds when the one list is empty, as with an overview that has only its header
    // row: zero marks equal zero items.
    if (jgst.size() == ListJgst->count() && (!TwoLists || abt.size() == ListAbt->count()))
        s = QStringLiteral("Alle Klassen");
    // Example in two-list mode: with 2 grades and no department marked, g is 2 and a is 8, which
    // gives "16 selektierte Klassen". The product is taken in qint64.
    if (s.size() > maxlength) {
        if (TwoLists) {
            // A list without marks leaves its criterion inactive: all of its
            // items are selected.
            const qint64 g = jgst.isEmpty() ? ListJgst->count() : jgst.size();
            const qint64 a = abt.isEmpty() ? ListAbt->count() : abt.size();
            s = QString::number(g * a) + QStringLiteral(" selektierte Klassen");
        } else {
            s = QString::number(jgst.size()) + QStringLiteral(" selektierte Klassen");
        }
    }
    return s;
}

void TKlassenSelect::OkBtnClick()
{
    accept();
}

void TKlassenSelect::SelectAllClick()
{
    // In one-list mode the hidden ListAbt is marked too, which changes neither the filter nor the
    // caption. The caption then reads "Alle Klassen" unless that is longer than maxlength.
    ListJgst->selectAll();
    ListAbt->selectAll();
    accept();
}

void TKlassenSelect::CancelBtnClick()
{
    reject();
}
