/*
 * Builds the two-page pupil filter dialog and turns its settings into a TSearchFilter, and opens
 * read-only pupil views over the selections that filters make. The dialog's controls feed
 * getFilter: the name, gender and fixed-state combos by their index, and the MultiFuncCombo
 * criterion through the lines of MultiFuncList. Each line carries in Qt::UserRole the value it
 * stands for. fillLines sets those values, MoveProjektRefs shifts them when projects are
 * renumbered, and FormShow lists the projects anew on each showing while keeping the chosen lines.
 * FLinesOf ties the lines to the project list's clear count, so choices from an emptied list are
 * dropped. The free functions below open views for the dialog's filter, for one project or for one
 * class.
 */
#include "app/USchFilterDialog.h"

#include "app/UEditor.h"
#include "app/UKlassenSelect.h"
#include "app/UMainFormHandler.h"
#include "app/main.h"
#include "data/UBasics.h"
#include "data/UProjektData.h"
#include "data/USchueler.h"
#include "data/USchuelerData.h"
#include "platform/UHelpContext.h"
#include "platform/UStringGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetricsF>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QtMath>
#include <QVBoxLayout>

#include <algorithm>

// Set once by CreateForms; OpenAuszugView runs it, and the hub passes project renumbering on to
// it.
TSchFilterDialog* SchFilterDialog = nullptr;

namespace {

// FormShow puts this back on every showing; a cancelled class selection shows a different text.
const char* const NoClasses = "(keine Klassen ausgewählt)";

// The notes at the top of a page: read-only, without border, in the
// dialog's colour and font, and as large as its lines, each line whole.
class TNotesMemo : public QPlainTextEdit {
public:
    explicit TNotesMemo(QWidget* parent)
        : QPlainTextEdit(parent)
    {
        setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    }

    // The width is that of the widest line unwrapped, so a line is never broken at the dialog's
    // own width.
    QSize sizeHint() const override
    {
        const QStringList lines = toPlainText().split(QLatin1Char('\n'));
        const QFontMetrics fm = fontMetrics();
        int width = 0;
        for (const QString& line : lines)
            width = std::max(width, fm.horizontalAdvance(line));
        // The text layout keeps room for the cursor at the end of a line,
        // and its lines are as high as the font, with its leading where
        // that adds to it, rounded up.
        const QFontMetricsF line(font());
        const int lineHeight = qCeil(line.ascent() + line.descent() + std::max(0.0, line.leading()));
        // With, say, three note lines and a line height of 14, the notes ask for 42 pixels of
        // height.
        return QSize(width + cursorWidth(), lineHeight * int(lines.size()));
    }

    // Together with the Minimum/Fixed size policy, the layout can never squeeze the notes below
    // their full text.
    QSize minimumSizeHint() const override { return sizeHint(); }
};

QPlainTextEdit* makeMemo(QWidget* page, const char* name, const QStringList& lines)
{
    auto* memo = new TNotesMemo(page);
    memo->setObjectName(QString::fromLatin1(name));
    memo->setReadOnly(true);
    memo->setFrameShape(QFrame::NoFrame);
    memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->setFocusPolicy(Qt::NoFocus);
    memo->setTextInteractionFlags(Qt::NoTextInteraction);
    memo->viewport()->setBackgroundRole(QPalette::Window);
    memo->viewport()->setAutoFillBackground(false);
    memo->setBackgroundVisible(false);
    QPalette pal = memo->palette();
    // The text area paints with Base, so it takes the dialog's Window colour and the notes read
    // like a label.
    pal.setColor(QPalette::Base, pal.color(QPalette::Window));
    memo->setPalette(pal);
    // No document margin, so the text fills exactly the size that sizeHint counts.
    memo->document()->setDocumentMargin(0);
    memo->setPlainText(lines.join(QLatin1Char('\n')));
    return memo;
}

QFrame* makeBevel(QWidget* page, const char* name)
{
    auto* bevel = new QFrame(page);
    bevel->setObjectName(QString::fromLatin1(name));
    bevel->setFrameShape(QFrame::Box);
    bevel->setFrameShadow(QFrame::Sunken);
    return bevel;
}

// Page n of the dialog: its notes at the top, the first line the same on
// every page, and below them a frame around the criteria, which are laid
// out in the frame's grid.
QWidget* makePage(QTabWidget* pages, int n, const QString& title, const QStringList& lines,
                  QPlainTextEdit*& memo, QFrame*& bevel, QGridLayout*& criteria)
{
    const QByteArray num = QByteArray::number(n);
    auto* sheet = new QWidget;
    sheet->setObjectName(QStringLiteral("TabSheet") + QString::number(n));
    // This opening sentence is finished by the first of the page's own lines.
    QStringList text{QStringLiteral("Geben Sie die Kriterien an, die erfüllt sein müssen, damit ein ")};
    text += lines;
    memo = makeMemo(sheet, ("Memo" + num).constData(), text);
    bevel = makeBevel(sheet, ("Bevel" + num).constData());
    criteria = new QGridLayout(bevel);
    // Only the control column takes extra width; the label column keeps what its labels need.
    criteria->setColumnStretch(1, 1);

    auto* column = new QVBoxLayout(sheet);
    column->setContentsMargins(8, 6, 8, 6);
    column->addWidget(memo);
    // The frame takes the page's remaining height, and the notes keep their fixed height.
    column->addWidget(bevel, 1);
    pages->addTab(sheet, title);
    return sheet;
}

QLabel* makeLabel(QWidget* parent, const char* name, const QString& text)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

QComboBox* makeCombo(QWidget* parent, const char* name, const QStringList& items)
{
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QString::fromLatin1(name));
    combo->addItems(items);
    return combo;
}

QPushButton* makeButton(QWidget* parent, const char* name, const QString& text)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    // Enter in the name field presses nothing: the dialog has no default.
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

} // namespace

TSchFilterDialog::TSchFilterDialog(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("SchFilterDialog"));
    setWindowTitle(QStringLiteral("Schülerdaten-Auszug definieren"));
    SetHelpContext(this, 115);
    // The 8-point font reaches every child, and the notes size themselves from it.
    QFont f = font();
    f.setPointSize(8);
    setFont(f);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // Never smaller than designed; larger where the font needs it.
    PageControl1->setMinimumSize(313, 297);

    // Page 1: name, gender and classes.
    QGridLayout* grid = nullptr;
    // grid receives the page's criteria layout; it is reused for page 2 below.
    TabSheet1 = makePage(PageControl1, 1, QStringLiteral("Schülerdaten ..."),
                         {QStringLiteral("Datensatz angezeigt wird. Auf dieser Seite spezifizieren Sie "),
                          QStringLiteral("Name, Geschlecht und Klasse der gesuchten Schüler. "),
                          QStringLiteral("Wählen Sie (inaktiv), um ein Feld unberücksichtigt zu lassen.")},
                         Memo1, Bevel1, grid);
    Label1 = makeLabel(Bevel1, "Label1", QStringLiteral("Name"));
    // getFilter maps index - 1 to TStringMatch, so "ist" gives 0, "enthält" 1 and "beginnt mit" 2;
    // the order here must stay.
    ComboMatch = makeCombo(Bevel1, "ComboMatch",
                           {QStringLiteral("(inaktiv)"), QStringLiteral("ist"), QStringLiteral("enthält"),
                            QStringLiteral("beginnt mit")});
    EditName = new QLineEdit(Bevel1);
    EditName->setObjectName(QStringLiteral("EditName"));
    Label2 = makeLabel(Bevel1, "Label2", QStringLiteral("Geschlecht"));
    // The index itself becomes TGeschlMatch: 0 inactive, 1 weiblich, 2 männlich.
    ComboGeschl = makeCombo(Bevel1, "ComboGeschl",
                            {QStringLiteral("(inaktiv)"), QStringLiteral("weiblich"), QStringLiteral("männlich")});
    Label3 = makeLabel(Bevel1, "Label3", QStringLiteral("Klassen"));
    SelClassButton = makeButton(Bevel1, "SelClassButton", QStringLiteral("Klassen wählen ..."));
    KlNameString = makeLabel(Bevel1, "KlNameString", QString::fromUtf8(NoClasses));
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(ComboMatch, 0, 1);
    grid->addWidget(EditName, 1, 0, 1, 2);
    grid->addWidget(Label2, 2, 0);
    grid->addWidget(ComboGeschl, 2, 1);
    grid->addWidget(Label3, 3, 0);
    grid->addWidget(SelClassButton, 3, 1);
    grid->addWidget(KlNameString, 4, 0, 1, 2);
    grid->setRowStretch(5, 1);

    // Page 2: fixed state and the choice criteria.
    TabSheet2 = makePage(PageControl1, 2, QStringLiteral("Schülerwahlen ..."),
                         {QStringLiteral("Datensatz angezeigt wird. In dem mittleren Feld können Sie "),
                          QStringLiteral("eine Vielzahl von Optionen zur Wahl der Schüler angeben, "),
                          QStringLiteral("und die möglichen Werte darunter mit den Shift- und "),
                          QStringLiteral("Strg-Tasten anwählen.")},
                         Memo2, Bevel2, grid);
    Label5 = makeLabel(Bevel2, "Label5", QStringLiteral("fest?"));
    // The index itself becomes TFestMatch, so the order of these items matters.
    ComboFest = makeCombo(Bevel2, "ComboFest",
                          {QStringLiteral("(inaktiv)"), QStringLiteral("nicht festeingeteilt"),
                           QStringLiteral("festeingeteilt"), QStringLiteral("manuell eingeteilt")});
    // Index 1 means any choice, 2 to 6 the choice at priority 1 to 5, 7 the assignment, 8 the
    // assigned priority and 9 the number of choices; fillLines and getFilter both rely on this
    // order.
    MultiFuncCombo = makeCombo(Bevel2, "MultiFuncCombo",
                               {QStringLiteral("(inaktiv)"), QStringLiteral("Projekt-Nummer(n) gewählt"),
                                QStringLiteral("Projekt-Nummer(n) an 1. Priorität gewählt"),
                                QStringLiteral("Projekt-Nummer(n) an 2. Priorität gewählt"),
                                QStringLiteral("Projekt-Nummer(n) an 3. Priorität gewählt"),
                                QStringLiteral("Projekt-Nummer(n) an 4. Priorität gewählt"),
                                QStringLiteral("Projekt-Nummer(n) an 5. Priorität gewählt"),
                                QStringLiteral("eingeteilt in Projekt-Nummer(n)"),
                                QStringLiteral("eingeteilt in Priorität(en)"),
                                QStringLiteral("wie viele Prioritäten angegeben")});
    MultiFuncList = new QListWidget(Bevel2);
    MultiFuncList->setObjectName(QStringLiteral("MultiFuncList"));
    // Several values can be chosen; getFilter includes each selected line's value in the
    // criterion's set.
    MultiFuncList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // The list takes what the page leaves, but never less than a few lines.
    MultiFuncList->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
    MultiFuncList->setMinimumHeight(89);
    grid->addWidget(Label5, 0, 0);
    grid->addWidget(ComboFest, 0, 1);
    grid->addWidget(MultiFuncCombo, 1, 0, 1, 2);
    grid->addWidget(MultiFuncList, 2, 0, 1, 2);
    grid->setRowStretch(2, 1);
    // The dialog opens on page 1.
    PageControl1->setCurrentIndex(0);

    // Checked, it inverts the whole filter, classes included.
    InvertCheck = new QCheckBox(QStringLiteral("Auswahl negieren"), this);
    InvertCheck->setObjectName(QStringLiteral("InvertCheck"));
    CancelButton = makeButton(this, "CancelButton", QStringLiteral("Abbrechen"));
    OKButton = makeButton(this, "OKButton", QStringLiteral("OK"));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(CancelButton);
    buttons->addWidget(OKButton);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(3, 3, 3, 3);
    column->addWidget(PageControl1, 1);
    column->addWidget(InvertCheck);
    column->addLayout(buttons);
    // A fixed border: the dialog keeps the size its contents need, and grows
    // when a longer class text needs more.
    column->setSizeConstraint(QLayout::SetFixedSize);

    // Sets every combo to "(inaktiv)" and disables the name field and the list.
    FormCreate();

    // Connected only now: filling the combos above emits their signals.
    connect(ComboMatch, &QComboBox::currentIndexChanged, this, &TSchFilterDialog::ComboMatchChange);
    connect(MultiFuncCombo, &QComboBox::currentIndexChanged, this, &TSchFilterDialog::MultiFuncComboChange);
    connect(SelClassButton, &QPushButton::clicked, this, &TSchFilterDialog::SelClassButtonClick);
    connect(OKButton, &QPushButton::clicked, this, &TSchFilterDialog::OKButtonClick);
    connect(CancelButton, &QPushButton::clicked, this, &TSchFilterDialog::CancelButtonClick);
}

TSchFilterDialog::~TSchFilterDialog() = default;

void TSchFilterDialog::FormCreate()
{
    // Index 0 is "(inaktiv)" in all four combos.
    for (QComboBox* combo : {ComboMatch, ComboGeschl, ComboFest, MultiFuncCombo})
        combo->setCurrentIndex(0);
    EditName->setEnabled(false);
    MultiFuncList->setEnabled(false);
}

void TSchFilterDialog::showEvent(QShowEvent* event)
{
    // Only showings the program asks for, such as exec, refresh the dialog; a showing from the
    // window system leaves it as it is.
    if (!event->spontaneous())
        FormShow();
    QDialog::showEvent(event);
}

void TSchFilterDialog::FormShow()
{
    // A class choice holds for one use of the dialog.
    KlassenButPressed = false;
    KlNameString->setText(QString::fromUtf8(NoClasses));
    // The project lines name the projects as they are now; a chosen line
    // keeps the project it followed, and none of a list emptied since.
    const int index = MultiFuncCombo->currentIndex();
    // Only these criteria list projects; the lines of 8 and 9 never change.
    if (index >= 1 && index <= 7) {
        // The same clear count as at the last filling means the project list was not emptied in
        // between.
        const bool sameList = FLinesOf == ProjektData->getClearCount();
        QList<int> chosen;
        for (const QListWidgetItem* item : MultiFuncList->selectedItems()) {
            const int nr = item->data(Qt::UserRole).toInt();
            if (sameList || nr == 0)
                chosen << nr;
        }
        const QListWidgetItem* current = MultiFuncList->currentItem();
        // For example, lines holding 2 and 4 come back selected as the lines of projects 2 and 4
        // under their present names; -1 sets no current line.
        fillLines(chosen, current && sameList ? current->data(Qt::UserRole).toInt() : -1);
    }
}

void TSchFilterDialog::MoveProjektRefs(int pos, int delta)
{
    const int index = MultiFuncCombo->currentIndex();
    // The other criteria name no projects, so their lines have nothing to follow.
    if (index < 1 || index > 7)
        return;
    for (int i = 0; i < MultiFuncList->count(); ++i) {
        QListWidgetItem* item = MultiFuncList->item(i);
        const int nr = item->data(Qt::UserRole).toInt();
        // Line 0 and the lines of projects gone before stay as they are.
        if (nr < pos)
            continue;
        // As the pupils' choices move; 0 here: its project is gone, and the
        // line names none and is chosen no more.
        const int moved = TSchueler::MovedNr(nr, pos, delta);
        // No line has the value -1 when fillLines runs, and getFilter skips it, so the gone
        // project's line cannot be chosen again.
        item->setData(Qt::UserRole, moved > 0 ? moved : -1);
        if (moved == 0)
            item->setSelected(false);
    }
}

void TSchFilterDialog::ComboMatchChange()
{
    // A name is asked for only while a match kind is chosen.
    EditName->setEnabled(ComboMatch->currentIndex() > 0);
}

void TSchFilterDialog::MultiFuncComboChange()
{
    // A new criterion starts with nothing chosen and no current line.
    fillLines({}, -1);
}

void TSchFilterDialog::fillLines(const QList<int>& chosen, int currentValue)
{
    // It is enabled first and disabled again at the end when no criterion is active, which leaves
    // it empty.
    MultiFuncList->setEnabled(true);
    MultiFuncList->clear();
    const int index = MultiFuncCombo->currentIndex();
    QStringList lines;
    if (index >= 1 && index <= 7) {
        // Line i stands for project number i.
        lines.append(QStringLiteral("0 ") + ProjektData->getNr0()->getName());
        // Line n names project n, so a line's value starts equal to its row.
        for (int n = 1; n <= ProjektData->Anz(); ++n)
            lines.append(QString::number(n) + QLatin1Char(' ') + ProjektData->getNr(n)->getName());
    } else if (index == 8) {
        lines.append(QStringLiteral("nicht eingeteilt/ungültig"));
        for (int k = 1; k <= 5; ++k)
            lines.append(QStringLiteral("in %1. Priorität eingeteilt").arg(k));
    } else if (index == 9) {
        for (int k = 0; k <= 5; ++k)
            lines.append(QStringLiteral("%1 Alternativen gewählt").arg(k));
    }
    MultiFuncList->addItems(lines);
    // FormShow compares this with the clear count then to decide whether the chosen project lines
    // still hold.
    FLinesOf = ProjektData->getClearCount();
    for (int i = 0; i < MultiFuncList->count(); ++i) {
        QListWidgetItem* item = MultiFuncList->item(i);
        // MoveProjektRefs may later change this value while the row stays the same.
        item->setData(Qt::UserRole, i);
        if (chosen.contains(i))
            item->setSelected(true);
        if (i == currentValue)
            MultiFuncList->setCurrentItem(item, QItemSelectionModel::NoUpdate);
    }
    // This covers index 0 ("(inaktiv)") and -1 (no item).
    if (index <= 0)
        MultiFuncList->setEnabled(false);
}

void TSchFilterDialog::SelClassButtonClick()
{
    // The classes that exist, from an overview that is never shown.
    TMemoryGrid grid(4, 1);
    // The classes offered come from the pupils' overview as it is at this moment.
    SchuelerData->toOverview(grid, *ProjektData);
    KlassenSelect->setKlassen(&grid);
    if (KlassenSelect->exec() == QDialog::Accepted) {
        // getFilter then starts from the class selection's filter.
        KlassenButPressed = true;
        KlNameString->setText(KlassenSelect->getString(40));
    } else {
        KlassenButPressed = false;
        // The earlier class choice is forgotten, and getFilter starts from a fresh filter.
        KlNameString->setText(QStringLiteral("(keine Klassen gewählt)"));
    }
}

void TSchFilterDialog::OKButtonClick()
{
    accept();
}

void TSchFilterDialog::CancelButtonClick()
{
    reject();
}

std::unique_ptr<TSearchFilter> TSchFilterDialog::getFilter() const
{
    // The caller owns the result; the class selection hands over a filter of its own.
    std::unique_ptr<TSearchFilter> f(KlassenButPressed ? KlassenSelect->getFilter() : new TSearchFilter);
    // An empty name leaves the name criterion out even when a match kind is chosen.
    if (ComboMatch->currentIndex() > 0 && !EditName->text().isEmpty()) {
        // For example, "beginnt mit" at index 3 gives TStringMatch(2).
        f->NameMatch = TStringMatch(ComboMatch->currentIndex() - 1);
        f->name = EditName->text();
    }
    // max turns the index -1 of a combo without a current item into 0, the inactive value.
    f->geschl = TGeschlMatch(std::max(0, ComboGeschl->currentIndex()));
    f->fest = TFestMatch(std::max(0, ComboFest->currentIndex()));
    // Every choice set starts empty, whatever the base filter held, so only the list below fills
    // them.
    f->wahl.clear();
    for (int r = 1; r <= 5; ++r)
        f->wahli[r].clear();
    f->wahlanz.clear();
    f->priority.clear();
    f->zuteil.clear();
    // The filter resolves project numbers against the global project list.
    f->Projekte = ProjektData;

    const int index = MultiFuncCombo->currentIndex();
    for (int line = 0; line < MultiFuncList->count(); ++line) {
        const QListWidgetItem* item = MultiFuncList->item(line);
        if (!item->isSelected())
            continue;
        // The value the line stands for: its project's number, which follows
        // the project until the next showing lists it anew. A line beyond a
        // set's range adds nothing.
        const int i = item->data(Qt::UserRole).toInt();
        if (i < 0)
            continue;
        // For example, index 3 (2nd priority) fills wahli[2].
        if (index == 1)
            f->wahl.include(i);
        else if (index >= 2 && index <= 6)
            f->wahli[index - 1].include(i);
        else if (index == 7)
            f->zuteil.include(i);
        else if (index == 8)
            f->priority.include(i);
        else if (index == 9)
            f->wahlanz.include(i);
    }
    // The inversion applies to everything set above.
    if (InvertCheck->isChecked())
        f->negateMatch = true;
    return f;
}

// ------------------------------------------------------------------ views

namespace {

TEditor* openView(const TSearchFilter& filter, const QString& caption)
{
    // Unlike OpenProjektView, a view opens even when the filter selects no pupil.
    int count = 0;
    std::unique_ptr<TSchuelerData> list = SchuelerData->select(filter, false, count);
    return new TEditor(MainForm, MainFormHandler, std::move(list), caption);
}

// Matches no pupil at all.
std::unique_ptr<TSearchFilter> nobody()
{
    auto f = std::make_unique<TSearchFilter>();
    f->negateMatch = true;
    return f;
}

} // namespace

TEditor* OpenAuszugView()
{
    if (SchFilterDialog->exec() != QDialog::Accepted)
        return nullptr;
    // The filter is released on return; the view keeps only the pupils selected.
    const std::unique_ptr<TSearchFilter> filter = SchFilterDialog->getFilter();
    return openView(*filter, QStringLiteral("Auszug"));
}

TEditor* OpenProjektView(int row)
{
    // A row below 1 is the heading row.
    if (ProjektData->Anz() == 0 || row < 1)
        return nullptr;
    // Row 1 holds project 0, so row 4 shows project 3.
    const int p = row - 1;
    // A project number the set cannot hold has no pupils to show.
    if (!TIntSet<256>::inRange(p))
        return nullptr;
    TSearchFilter filter;
    filter.zuteil.include(p);
    filter.Projekte = ProjektData;
    int count = 0;
    std::unique_ptr<TSchuelerData> list = SchuelerData->select(filter, false, count);
    // No view opens for a project without pupils.
    if (count == 0)
        return nullptr;
    auto* view = new TEditor(MainForm, MainFormHandler, std::move(list), QString());
    view->setProjektView(p);
    return view;
}

std::unique_ptr<TSearchFilter> KlassenFilter(const QString& klasse)
{
    if (klasse.isEmpty())
        return nullptr;
    auto f = std::make_unique<TSearchFilter>();
    // A grade without a department: the class text itself names the class.
    if (IsInteger(klasse)) {
        f->kl.append(klasse);
        return f;
    }
    // For "10b" the grade text is "10" and the department is the final 'b'.
    const QString grade = klasse.left(klasse.size() - 1);
    // For "ab" the grade text "a" is no whole number, so the text names no class.
    if (!IsInteger(grade))
        return nullptr;
    int jgst = 0;
    StrToIntRange(grade, jgst, 0, 15);
    const char16_t abt = UpperAscii(klasse.back().unicode());
    // Such a class cannot be put into the sets: it matches nobody rather
    // than leaving the criterion out.
    if (!TIntSet<16>::inRange(jgst) || !TIntSet<256>::inRange(abt))
        return nobody();
    // The class matches when both its grade and its department match.
    f->jgst.include(jgst);
    f->abt.include(abt);
    return f;
}

TEditor* OpenKlassenView(const TStringGrid& overview, int row)
{
    // Row 0 is the heading; a row past the grid's end names no class.
    if (SchuelerData->Anz() == 0 || row < 1 || row >= overview.rowCount())
        return nullptr;
    // Column 0 holds the class text.
    const QString klasse = overview.cell(0, row);
    const std::unique_ptr<TSearchFilter> filter = KlassenFilter(klasse);
    if (!filter)
        return nullptr;
    return openView(*filter, QStringLiteral("Klasse ") + klasse);
}
