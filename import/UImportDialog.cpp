/*
 * A modal three-page dialog lets the user say how a foreign pupil file is cut into fields and what
 * each field means, load or save that definition as a .FMT file, and pick a class filter. The
 * records Options and Elements are the working state: every control handler writes into them, and
 * ShowSettings, ShowFormat, ShowSeparator and ShowAssignment push them back into the controls
 * under signal blockers so the writes do not loop back into the handlers. Each show from code
 * resets both records to the defaults. The page "Elemente" is filled only when entered, by
 * ImportPreview on the file given to setMockFileName. Text that a definition file cannot hold is
 * refused by restoring the last accepted text (FLastM, FLastW, FLastComment).
 */
#include "import/UImportDialog.h"

#include "app/UKlassenSelect.h"
#include "data/UBasics.h"
#include "data/UFilter.h"
#include "platform/UAnsiText.h"
#include "platform/UApplication.h"
#include "platform/UHelpContext.h"
#include "platform/UUi.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QShowEvent>
#include <QSpinBox>
#include <QTabWidget>
#include <QTextBlock>
#include <QVBoxLayout>

#include <climits>

TImportDialog* ImportDialog = nullptr;

namespace {

// Handed to SetHelpContext in the constructor.
const int ImportHelpContext = 101;

// Shown in FilenameLab whenever no definition file was loaded or saved successfully.
const QString kKeine = QStringLiteral("keine");
// Shown in KlLabel while Filter is empty; FormShow resets the two together.
const QString kAlleKlassen = QStringLiteral("Alle Klassen");

// A read-only text in the dialog's colour, wrapped as one paragraph.
QLabel* makeMemo(const char* name, const QStringList& lines)
{
    // The pieces carry their own trailing blanks, so joining them with nothing gives one paragraph
    // that word wrap then breaks to the label's width.
    auto* memo = new QLabel(lines.join(QString()));
    memo->setObjectName(QString::fromLatin1(name));
    memo->setWordWrap(true);
    memo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return memo;
}

// No wrapping keeps each line of the file on one text line, so the cursor column in LineBox
// matches the column the fixed positions count.
QPlainTextEdit* makeListMemo(const char* name)
{
    auto* memo = new QPlainTextEdit;
    memo->setObjectName(QString::fromLatin1(name));
    memo->setReadOnly(true);
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    return memo;
}

QPushButton* makeButton(const char* name, const QString& text)
{
    auto* button = new QPushButton(text);
    button->setObjectName(QString::fromLatin1(name));
    // Enter in a text field must never press a button: OK replaces the
    // pupils.
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

// The meanings list: keys and mouse move only its cursor; the highlight
// shows the meaning the field has, and the dialog sets it.
class TMeaningList : public QListWidget {
protected:
    // Qt asks with a null event when the selection is changed from code and with the key or mouse
    // event otherwise. Returning NoUpdate for every user event lets the current row move while
    // only setCurrentRow from ShowAssignment changes the highlight.
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event) const override
    {
        if (event)
            return QItemSelectionModel::NoUpdate;
        return QListWidget::selectionCommand(index, event);
    }
};

// The comment as the memo shows it: one line break per line.
QString commentToMemo(const QString& comment)
{
    // CR LF pairs are replaced before lone CRs, so "a\r\nb" becomes "a\nb" with one break, not
    // two.
    QString text = comment;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

}   // namespace

// The order is fixed: SepBoxChange maps indexes 0 to 4 to tab, comma, semicolon, bar and two
// blanks, and ShowSeparator maps those separators back to the same indexes.
const QStringList& TImportDialog::SepItems()
{
    static const QStringList items = {QStringLiteral("Tabstopp"), QStringLiteral("Komma"),
                                      QStringLiteral("Semikolon (;)"), QStringLiteral("senkrechter Strich (|)"),
                                      QStringLiteral("mehrere Leerzeichen")};
    return items;
}

// Row 0 stands for no meaning; rows 1 to 8 must stay in the order of assignedFields.
const QStringList& TImportDialog::AssignItems()
{
    static const QStringList items = {
        QStringLiteral("(ignorieren)"), QStringLiteral("voller Name"), QStringLiteral("Vorname"),
        QStringLiteral("Nachname"), QStringLiteral("Namensbestandsteile"), QStringLiteral("Geschlecht"),
        QStringLiteral("volle Klasse"), QStringLiteral("Klasse nur Jahrgangsstufe"),
        QStringLiteral("Klasse nur Abteilung")};
    return items;
}

namespace {

// The elements behind the items 1 to 8 of the assignment list.
const std::array<qint32 TElements::*, 8>& assignedFields()
{
    // Member pointers let ShowAssignment and AssignBoxChange reach an element by list row: row r
    // uses fields[r - 1].
    static const std::array<qint32 TElements::*, 8> fields = {
        &TElements::elName, &TElements::elVName, &TElements::elNName, &TElements::elBName,
        &TElements::elGeschl, &TElements::elKl, &TElements::elJgst, &TElements::elAbt};
    return fields;
}

}   // namespace

TImportDialog::TImportDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                          | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
    , Options(DefaultOptions)
    , Elements(DefaultElements)
{
    setObjectName(QStringLiteral("ImportDialog"));
    setWindowTitle(QStringLiteral("Schülerkartei importieren"));
    setModal(true);
    SetHelpContext(this, ImportHelpContext);

    Pages = new QTabWidget;
    Pages->setObjectName(QStringLiteral("Pages"));
    // The pages must exist before they are added as tabs below.
    buildGeneralPage();
    buildOptionsPage();
    buildElementsPage();
    Pages->addTab(GeneralPage, QStringLiteral("Allgemein"));
    Pages->addTab(OptionsPage, QStringLiteral("Optionen"));
    Pages->addTab(ElementsPage, QStringLiteral("Elemente"));
    // Connected after the tabs are added, so the currentChanged that adding the first tab emits
    // does not reach PagesChange.
    connect(Pages, &QTabWidget::currentChanged, this, &TImportDialog::PagesChange);

    CancelButton = makeButton("CancelButton", QStringLiteral("Abbrechen"));
    OkButton = makeButton("OkButton", QStringLiteral("OK"));
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(OkButton, &QPushButton::clicked, this, &QDialog::accept);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(CancelButton);
    buttons->addWidget(OkButton);
    auto* column = new QVBoxLayout(this);
    column->addWidget(Pages, 1);
    column->addLayout(buttons);

    // The controls show the default records before the size hint is taken, with the position
    // controls already hidden.
    ShowSettings();
    const QSize hint = sizeHint();
    // The window never gets smaller than 413 by 418 and cannot be resized.
    setFixedSize(qMax(hint.width(), 413), qMax(hint.height(), 418));
}

TImportDialog::~TImportDialog() = default;

void TImportDialog::buildGeneralPage()
{
    GeneralPage = new QWidget;
    GeneralPage->setObjectName(QStringLiteral("GeneralPage"));
    Memo1 = makeMemo("Memo1", {QStringLiteral("Um eine Schülerkartei importieren zu können, müssen Sie festlegen, in welchem "),
                               QStringLiteral("Format sie vorliegt. Öffnen Sie dazu eine bereits existierende "),
                               QStringLiteral("Format-Definitions-Datei (*.FMT), oder erstellen Sie eine neu mit Hilfe der "),
                               QStringLiteral("Registerseiten Optionen und Elemente.")});

    FormatGroup = new QGroupBox(QStringLiteral("Formatdefinition spezifizieren"));
    FormatGroup->setObjectName(QStringLiteral("FormatGroup"));
    auto* fileLabel = new QLabel(QStringLiteral("FMT-Datei:"));
    FilenameLab = new QLabel(kKeine);
    FilenameLab->setObjectName(QStringLiteral("FilenameLab"));
    CommentBox = new QPlainTextEdit;
    CommentBox->setObjectName(QStringLiteral("CommentBox"));
    // Tab moves the focus instead of putting a TAB into the comment.
    CommentBox->setTabChangesFocus(true);
    OpenFBut = makeButton("OpenFBut", QStringLiteral("Öffnen"));
    SaveFBut = makeButton("SaveFBut", QStringLiteral("Speichern"));
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(fileLabel);
    fileRow->addWidget(FilenameLab, 1);
    auto* fileButtons = new QVBoxLayout;
    fileButtons->addWidget(OpenFBut);
    fileButtons->addWidget(SaveFBut);
    fileButtons->addStretch(1);
    auto* commentRow = new QHBoxLayout;
    commentRow->addWidget(CommentBox, 1);
    commentRow->addLayout(fileButtons);
    auto* formatColumn = new QVBoxLayout(FormatGroup);
    formatColumn->addLayout(fileRow);
    formatColumn->addLayout(commentRow, 1);

    FilterGroup = new QGroupBox(QStringLiteral("Klassen-Filter"));
    FilterGroup->setObjectName(QStringLiteral("FilterGroup"));
    auto* klLabel = new QLabel(QStringLiteral("Klassen:"));
    KlLabel = new QLabel(kAlleKlassen);
    KlLabel->setObjectName(QStringLiteral("KlLabel"));
    KlSelectBut = makeButton("KlSelectBut", QStringLiteral("Wählen ..."));
    auto* filterRow = new QHBoxLayout(FilterGroup);
    filterRow->addWidget(klLabel);
    filterRow->addWidget(KlLabel, 1);
    filterRow->addWidget(KlSelectBut);

    auto* page = new QVBoxLayout(GeneralPage);
    page->addWidget(Memo1);
    page->addWidget(FormatGroup, 1);
    page->addWidget(FilterGroup);

    connect(CommentBox, &QPlainTextEdit::textChanged, this, &TImportDialog::CommentBoxChange);
    connect(OpenFBut, &QPushButton::clicked, this, &TImportDialog::OpenFButClick);
    connect(SaveFBut, &QPushButton::clicked, this, &TImportDialog::SaveFButClick);
    connect(KlSelectBut, &QPushButton::clicked, this, &TImportDialog::KlSelectButClick);
}

void TImportDialog::buildOptionsPage()
{
    OptionsPage = new QWidget;
    OptionsPage->setObjectName(QStringLiteral("OptionsPage"));
    Memo3 = makeMemo("Memo3", {QStringLiteral("Geben Sie an, wie die einzelnen Zeilen der zu importierenden Datei in Felder "),
                               QStringLiteral("aufzuteilen sind. Ordnen Sie danach auf der Registerseite Elemente jedem dieser "),
                               QStringLiteral("Felder eine Interpretation zu.")});

    FormatBox = new QGroupBox(QStringLiteral("Format-Konvention"));
    FormatBox->setObjectName(QStringLiteral("FormatBox"));
    // The button ids 0 to 2 equal the values of TImportFormat; FormatBoxClick and ShowFormat rely
    // on that.
    FormatButtons = new QButtonGroup(this);
    auto* formats = new QVBoxLayout(FormatBox);
    const QStringList formatItems = {QStringLiteral("Datenbankformat"), QStringLiteral("Tabellenformat mit Trennzeichen"),
                                     QStringLiteral("Tabellenformat mit festen Positionen")};
    for (int i = 0; i < formatItems.size(); ++i) {
        auto* radio = new QRadioButton(formatItems[i]);
        radio->setObjectName(QStringLiteral("FormatBox%1").arg(i));
        FormatButtons->addButton(radio, i);
        formats->addWidget(radio);
    }

    FeldtrennzLabel = new QLabel(QStringLiteral("Feldtrennzeichen"));
    FeldtrennzLabel->setObjectName(QStringLiteral("FeldtrennzLabel"));
    SepBox = new QComboBox;
    SepBox->setObjectName(QStringLiteral("SepBox"));
    SepBox->setEditable(true);
    // A typed separator is not added as an item, so SepItems().indexOf keeps mapping only the five
    // fixed items.
    SepBox->setInsertPolicy(QComboBox::NoInsert);
    SepBox->setCompleter(nullptr);   // a typed ";x" stays as typed
    SepBox->addItems(SepItems());
    FeldPosLabel = new QLabel;
    FeldPosLabel->setObjectName(QStringLiteral("FeldPosLabel"));
    UpdatePosBut = makeButton("UpdatePosBut", QStringLiteral("Ändern ..."));
    auto* sepRow = new QHBoxLayout;
    sepRow->addWidget(FeldtrennzLabel);
    sepRow->addWidget(SepBox, 1);
    sepRow->addWidget(FeldPosLabel, 1);
    sepRow->addWidget(UpdatePosBut);

    auto* wordsGroup = new QGroupBox(QStringLiteral("Abkürzungen"));
    wordsGroup->setObjectName(QStringLiteral("AbkGroup"));
    // As many characters as a definition file keeps of a word.
    EditM = new QLineEdit;
    EditM->setObjectName(QStringLiteral("EditM"));
    EditM->setMaxLength(decltype(TElements::elGM)::Capacity);
    EditW = new QLineEdit;
    EditW->setObjectName(QStringLiteral("EditW"));
    EditW->setMaxLength(decltype(TElements::elGW)::Capacity);
    auto* words = new QHBoxLayout(wordsGroup);
    words->addWidget(new QLabel(QStringLiteral("männlich")));
    words->addWidget(EditM, 1);
    words->addSpacing(12);
    words->addWidget(new QLabel(QStringLiteral("weiblich")));
    words->addWidget(EditW, 1);

    CheckIgnoreErr = new QCheckBox(QStringLiteral("fehlerhafte Zeilen ignorieren"));
    CheckIgnoreErr->setObjectName(QStringLiteral("CheckIgnoreErr"));

    auto* page = new QVBoxLayout(OptionsPage);
    page->addWidget(Memo3);
    page->addWidget(FormatBox);
    page->addLayout(sepRow);
    page->addWidget(wordsGroup);
    page->addWidget(CheckIgnoreErr);
    page->addStretch(1);

    // idClicked comes only from the user, so setChecked in ShowFormat does not call FormatBoxClick
    // again.
    connect(FormatButtons, &QButtonGroup::idClicked, this, &TImportDialog::FormatBoxClick);
    // activated covers a choice from the list; editingFinished with the modified flag covers typed
    // text. ShowSeparator clears the flag, so a second editingFinished, as after Enter followed by
    // a focus change, does nothing.
    connect(SepBox, &QComboBox::activated, this, &TImportDialog::SepBoxChange);
    connect(SepBox->lineEdit(), &QLineEdit::editingFinished, this, [this] {
        if (SepBox->lineEdit()->isModified())
            SepBoxChange();
    });
    connect(UpdatePosBut, &QPushButton::clicked, this, &TImportDialog::UpdatePosButClick);
    connect(EditM, &QLineEdit::textEdited, this, &TImportDialog::EditMChange);
    connect(EditW, &QLineEdit::textEdited, this, &TImportDialog::EditWChange);
    connect(CheckIgnoreErr, &QCheckBox::clicked, this, &TImportDialog::CheckIgnoreErrClick);
}

void TImportDialog::buildElementsPage()
{
    ElementsPage = new QWidget;
    ElementsPage->setObjectName(QStringLiteral("ElementsPage"));
    Memo2 = makeMemo("Memo2", {QStringLiteral("Wählen Sie mit Hilfe des Feldes \"Element Nummer\" nacheinander alle Felder der "),
                               QStringLiteral("Datensätze an und ordnen Sie ihnen eine Interpretation zu. Wenn die "),
                               QStringLiteral("Segmentierung der Datenzeilen oder die Anzahl der Elemente fehlerhaft ist, "),
                               QStringLiteral("ändern Sie die Einstellungen auf der Registerseite Optionen.")});

    NrSelect = new QSpinBox;
    NrSelect->setObjectName(QStringLiteral("NrSelect"));
    // One field until a preview reports how many the lines have.
    NrSelect->setRange(1, 1);
    ElAnz = new QLabel(QStringLiteral("0"));
    ElAnz->setObjectName(QStringLiteral("ElAnz"));
    ElAnz->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ElAnz->setMinimumWidth(30);
    auto* nrRow = new QHBoxLayout;
    nrRow->addWidget(new QLabel(QStringLiteral("Element Nummer:")));
    nrRow->addWidget(NrSelect);
    nrRow->addStretch(1);
    nrRow->addWidget(ElAnz);
    nrRow->addWidget(new QLabel(QStringLiteral("Elemente gefunden")));

    ExampleBox = makeListMemo("ExampleBox");
    ExampleBox->setToolTip(QStringLiteral("Zeigt für die ersten zehn Zeilen der Datei die Elemente des Feldes mit "
                                          "dem Index \"Element Nummer\" als Beispiel an."));
    AssignEdit = new QLineEdit;
    AssignEdit->setObjectName(QStringLiteral("AssignEdit"));
    AssignBox = new TMeaningList;
    AssignBox->setObjectName(QStringLiteral("AssignBox"));
    AssignBox->addItems(AssignItems());
    auto* assign = new QVBoxLayout;
    assign->setSpacing(0);
    assign->addWidget(AssignEdit);
    assign->addWidget(AssignBox, 1);
    auto* middle = new QHBoxLayout;
    middle->addWidget(ExampleBox, 1);
    middle->addLayout(assign, 1);

    LineBox = makeListMemo("LineBox");
    // Fixed columns line up in a fixed-pitch font.
    LineBox->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // Without tracking, move events would reach eventFilter only while a mouse button is held.
    LineBox->viewport()->setMouseTracking(true);
    LineBox->viewport()->installEventFilter(this);

    auto* page = new QVBoxLayout(ElementsPage);
    page->addWidget(Memo2);
    page->addLayout(nrRow);
    page->addLayout(middle, 3);
    page->addWidget(LineBox, 2);

    // Blocked wherever the dialog sets the value itself, so only the user's changes reload the
    // preview.
    connect(NrSelect, &QSpinBox::valueChanged, this, &TImportDialog::NrSelectChange);
    // Moving through the list chooses nothing: a click, Space or Enter
    // chooses the meaning under the cursor.
    connect(AssignBox, &QListWidget::itemClicked, this, &TImportDialog::AssignBoxChange);
    AssignBox->installEventFilter(this);
    // The typed text matches no row: the row is cleared quietly, and AssignBoxChange with row -1
    // assigns no meaning and leaves the typed text in place, though it can still raise highestEl.
    connect(AssignEdit, &QLineEdit::textEdited, this, [this] {
        {
            const QSignalBlocker block(AssignBox);
            AssignBox->setCurrentRow(-1);
        }
        AssignBoxChange();
    });
    // Keyboard moves of the text cursor update the column tooltip as well as mouse moves.
    connect(LineBox, &QPlainTextEdit::cursorPositionChanged, this, &TImportDialog::LineBoxMouseMove);
}

// ---------------------------------------------------------------- public

void TImportDialog::setMockFileName(const QString& FName)
{
    // ImportPreview reads this file whenever the page "Elemente" is shown.
    mockfilename = FName;
    setWindowTitle(QStringLiteral("Schülerkartei importieren aus ") + QFileInfo(FName).fileName());
}

// --------------------------------------------------------------- showing

void TImportDialog::showEvent(QShowEvent* event)
{
    // A spontaneous show comes from the window system, as when the window is restored; only a show
    // from code resets the settings.
    if (!event->spontaneous())
        FormShow();
    QDialog::showEvent(event);
}

void TImportDialog::FormShow()
{
    {
        // The page "Elemente" is filled when the user enters it.
        const QSignalBlocker block(Pages);
        Pages->setCurrentWidget(GeneralPage);
    }
    // The class filter is dropped together with the reset of KlLabel below.
    Filter.reset();
    Options = DefaultOptions;
    Elements = DefaultElements;
    FilenameLab->setText(kKeine);
    KlLabel->setText(kAlleKlassen);
    ShowSettings();
    // The page "Elemente" is emptied and NrSelect disabled until PagesChange fills it again.
    ClearElements();
}

void TImportDialog::ClearElements()
{
    LineBox->clear();
    ExampleBox->clear();
    ElAnz->setText(QStringLiteral("0"));
    {
        const QSignalBlocker block(NrSelect);
        NrSelect->setRange(1, 1);
        NrSelect->setValue(1);
        NrSelect->setEnabled(false);
    }
    // The blockers keep the handlers connected to the list and the edit from running while they
    // are emptied.
    const QSignalBlocker blockList(AssignBox);
    const QSignalBlocker blockEdit(AssignEdit);
    AssignBox->setCurrentRow(-1);
    AssignBox->clearSelection();
    AssignEdit->clear();
}

void TImportDialog::keyPressEvent(QKeyEvent* event)
{
    // Esc does nothing; the close box cancels.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TImportDialog::ShowSettings()
{
    {
        // Without the blocker, setPlainText would reach CommentBoxChange and rewrite
        // Options.imComment from the memo text.
        const QSignalBlocker block(CommentBox);
        FLastComment = commentToMemo(Options.imComment);
        CommentBox->setPlainText(FLastComment);
    }
    ShowFormat();
    ShowSeparator();
    // The last accepted words start as those of the record; setText does not emit textEdited, so
    // no handler runs here.
    FLastM = Elements.elGM;
    FLastW = Elements.elGW;
    EditM->setText(FLastM);
    EditW->setText(FLastW);
    CheckIgnoreErr->setChecked(Options.imIgnoreErr);
}

void TImportDialog::ShowFormat()
{
    const int format = int(Options.imFormat);
    // QButtonGroup::button gives null for an id without a button, so a format outside the three
    // leaves the controls as they are.
    if (format < imDataBase || format > imPositions)
        return;
    FormatButtons->button(format)->setChecked(true);
    const bool positions = format == imPositions;
    SepBox->setVisible(!positions);
    FeldPosLabel->setVisible(positions);
    UpdatePosBut->setVisible(positions);
    if (positions)
        FeldPosLabel->setText(PositionsToStr());
    FeldtrennzLabel->setText(positions ? QStringLiteral("Feldtrennpositionen") : QStringLiteral("Feldtrennzeichen"));
}

void TImportDialog::ShowSeparator()
{
    const QSignalBlocker block(SepBox);
    int item = -1;
    // The separator character picks items 0 to 3. Otherwise only the text of exactly two blanks
    // picks item 4; a single blank or any other text gives index -1 and shows imSepString as
    // typed.
    switch (Options.imSepChar.unicode()) {
    case 9: item = 0; break;
    case ',': item = 1; break;
    case ';': item = 2; break;
    case '|': item = 3; break;
    default:
        if (Options.imSepString.text() == QLatin1String("  "))
            item = 4;
        break;
    }
    SepBox->setCurrentIndex(item);
    if (item < 0)
        SepBox->setEditText(Options.imSepString);
    // A later editingFinished must not apply the shown text again.
    SepBox->lineEdit()->setModified(false);
}

// -------------------------------------------------------------- options

void TImportDialog::FormatBoxClick(int index)
{
    // Ids outside the three formats are ignored and the record keeps its format.
    if (index < imDataBase || index > imPositions)
        return;
    Options.imFormat = TImportFormat(index);
    ShowFormat();
}

void TImportDialog::SepBoxChange()
{
    const QString text = SepBox->currentText();
    // A typed text equal to an item's name counts as that item.
    const int item = int(SepItems().indexOf(text));
    switch (item) {
    case 0:
        Options.imSepString = QStringLiteral("\t");
        Options.imSepChar = QChar(9);
        break;
    case 1:
    case 2:
    case 3: {
        // Item 1 gives ',', item 2 ';' and item 3 '|'.
        const QChar c = QLatin1Char(",;|"[item - 1]);
        Options.imSepString = QString(c);
        Options.imSepChar = c;
        break;
    }
    case 4:
        // "mehrere Leerzeichen" keeps two blanks as the separator text and one blank as the
        // character.
        Options.imSepString = QStringLiteral("  ");
        Options.imSepChar = QLatin1Char(' ');
        break;
    default:
        // A definition file holds the separator in 8-bit text: a character
        // without a byte would silently become "?".
        if (!Ansi::isEncodable(text)) {
            Ui().beep();
            // Options stay as they were; ShowSeparator below puts the previous separator back into
            // the box.
            break;
        }
        Options.imSepString = text;
        // An empty text gives an empty separator text and the character 0.
        Options.imSepChar = text.isEmpty() ? QChar(0) : text.at(0);
        break;
    }
    // Also shows a typed tab, comma, semicolon or bar as its list item.
    ShowSeparator();
}

// Always ten numbers: {1, 12, 30, 0, ...} gives "1,12,30,0,0,0,0,0,0,0".
QString TImportDialog::PositionsToStr() const
{
    QStringList parts;
    for (qint32 p : Options.imPositionArray)
        parts.append(QString::number(p));
    return parts.join(QLatin1Char(','));
}

// Cuts the text at commas into at most ten entries, ignores anything after the tenth, and leaves
// the missing ones 0: "1,12" gives {1, 12, 0, ...}, and an empty text gives all zeros and true.
// Positions change only when every piece is accepted.
bool TImportDialog::StrToPositions(const QString& text, TPositions& positions) const
{
    TPositions result{};
    QString rest = text;
    int i = 0;
    while (!rest.isEmpty() && i < int(result.size())) {
        const qsizetype comma = rest.indexOf(QLatin1Char(','));
        const QString piece = comma >= 0 ? rest.left(comma) : rest;
        rest = comma >= 0 ? rest.mid(comma + 1) : QString();
        // A column is counted from 1; 0 ends the fields. A negative entry
        // would make the splitter's lengths meaningless.
        int value = 0;
        // One rejected piece leaves positions untouched and gives false.
        if (!StrToIntRange(piece, value, 0, INT_MAX))
            return false;
        result[std::size_t(i++)] = value;
    }
    positions = result;
    return true;
}

void TImportDialog::EditPositions()
{
    const QString preset = PositionsToStr();
    QString text = preset;
    if (!Ui().inputQuery(QStringLiteral("Spaltenpositionen der Felder eingeben"),
                         QStringLiteral("Positionen, gezählt ab 1, Komma-getrennt:"), text))
        text = preset;
    // Invalid input leaves the array as it was; the label below is refreshed either way.
    if (!StrToPositions(text, Options.imPositionArray))
        ShowMessage(QStringLiteral("Die Eingabe war ungültig, bitte wiederholen Sie den Vorgang.\r"
                                   "Geben Sie eine komma-getrennte Liste von positiven, aufsteigenden\r"
                                   "Ganzzahlen ein, oder Null für \"Ignorieren\"."));
    FeldPosLabel->setText(PositionsToStr());
}

void TImportDialog::UpdatePosButClick()
{
    EditPositions();
}

// Keeps the last text with a Windows-1252 byte for every character. A refused edit puts lastGood
// back and moves the cursor back by the growth: lastGood "ab", one character without a byte typed
// between a and b, cursor 2, growth 1, cursor 1. qMax keeps the position from going below 0.
bool TImportDialog::acceptText(QLineEdit* edit, QString& lastGood)
{
    const QString text = edit->text();
    if (Ansi::isEncodable(text)) {
        lastGood = text;
        return true;
    }
    Ui().beep();
    const int cursor = edit->cursorPosition();
    edit->setText(lastGood);
    edit->setCursorPosition(qMax(0, cursor - int(text.size() - lastGood.size())));
    return false;
}

void TImportDialog::EditMChange()
{
    // Only accepted text reaches the record; TShortText keeps at most its capacity.
    if (acceptText(EditM, FLastM))
        Elements.elGM = FLastM;
}

void TImportDialog::EditWChange()
{
    if (acceptText(EditW, FLastW))
        Elements.elGW = FLastW;
}

void TImportDialog::CommentBoxChange()
{
    const QString text = CommentBox->toPlainText();
    if (!Ansi::isEncodable(text)) {
        Ui().beep();
        const QSignalBlocker block(CommentBox);
        // The blocker keeps the restore from calling this method again; the cursor goes to the end
        // because its old place is lost with the text.
        CommentBox->setPlainText(FLastComment);
        CommentBox->moveCursor(QTextCursor::End);
        return;
    }
    FLastComment = text;
    QString comment = text;
    // The record keeps CR LF line ends while the memo uses single breaks; commentToMemo turns them
    // back.
    comment.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    Options.imComment = comment;
}

void TImportDialog::CheckIgnoreErrClick()
{
    Options.imIgnoreErr = CheckIgnoreErr->isChecked();
}

// ------------------------------------------------------------- elements

void TImportDialog::PagesChange(int index)
{
    // Only entering the page "Elemente" reloads the preview; the other pages need nothing.
    if (Pages->widget(index) != ElementsPage)
        return;
    {
        const QSignalBlocker block(NrSelect);
        // Back to field 1 with a range of one; ShowElement then widens the range to the field
        // count.
        NrSelect->setRange(1, 1);
        NrSelect->setValue(1);
        NrSelect->setEnabled(true);
    }
    ShowElement(1);
}

void TImportDialog::NrSelectChange()
{
    ShowElement(NrSelect->value());
}

void TImportDialog::ShowElement(int Nr)
{
    QStringList lines;
    QStringList values;
    int n = 0;
    try {
        // Any exception, EInOutError among them, leaves the page empty below.
        n = ImportPreview(mockfilename, Options, Nr, lines, values);
    } catch (...) {
        // Shown as every other error; the page shows no lines then.
        ShowMessage(TApplication::currentExceptionMessage());
        ClearElements();
        return;
    }
    LineBox->setPlainText(lines.join(QLatin1Char('\n')));
    ExampleBox->setPlainText(values.join(QLatin1Char('\n')));
    ElAnz->setText(QString::number(n));
    {
        const QSignalBlocker block(NrSelect);
        // With fewer than two fields there is nothing to choose. The maximum stays at least 1 so
        // the range stays valid with no lines; the blocker keeps a value clamped by setMaximum
        // from calling ShowElement again.
        NrSelect->setEnabled(n >= 2);
        NrSelect->setMaximum(qMax(n, 1));
    }
    ShowAssignment(Nr);
}

void TImportDialog::ShowAssignment(int Nr)
{
    // The first of the eight elements, in list order, that names field Nr gives the row; none
    // gives row 0. With elVName = 2 and elBName = 2, field 2 shows "Vorname".
    int row = 0;
    const auto& fields = assignedFields();
    for (int i = 0; i < int(fields.size()); ++i)
        if (Elements.*fields[std::size_t(i)] == Nr) {
            row = i + 1;
            break;
        }
    const QSignalBlocker blockList(AssignBox);
    const QSignalBlocker blockEdit(AssignEdit);
    AssignBox->setCurrentRow(row);
    AssignEdit->setText(AssignBox->item(row)->text());
}

void TImportDialog::AssignBoxChange()
{
    // Field Nr gets the chosen meaning, and the element stops naming whatever field it named
    // before. Row 0 and row -1 assign nothing and do not take an earlier meaning from the field.
    const int Nr = NrSelect->value();
    const int row = AssignBox->currentRow();
    if (row >= 1 && row <= 8)
        Elements.*assignedFields()[std::size_t(row - 1)] = Nr;
    // highestEl only grows here: it rises to every field number given a choice and is never
    // lowered.
    if (Elements.highestEl < Nr)
        Elements.highestEl = Nr;
    // The first meaning of the field, which may be an earlier one.
    if (row >= 0)
        ShowAssignment(Nr);
}

void TImportDialog::LineBoxMouseMove()
{
    // The column comes from the text cursor, not from the mouse point; positionInBlock counts from
    // 0, so the cursor before the fifth character gives "Spalte 5", as the positions count.
    const int column = LineBox->textCursor().positionInBlock() + 1;
    LineBox->setToolTip(QStringLiteral("Cursor steht vor Spalte ") + QString::number(column));
}

bool TImportDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == LineBox->viewport() && event->type() == QEvent::MouseMove)
        LineBoxMouseMove();
    if (watched == AssignBox && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // The keypad flag is dropped so that Enter on the keypad counts as Enter.
        const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
        if (mods == Qt::NoModifier
            && (key->key() == Qt::Key_Space || key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            if (AssignBox->currentRow() >= 0)
                AssignBoxChange();
            // Space and Enter are always eaten here, with or without a current row, so the list
            // itself never acts on them.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// ---------------------------------------------------------- format files

bool TImportDialog::LoadFormat(const QString& FName)
{
    // LoadFormatFile leaves the records alone when the file cannot be opened, but puts in the
    // defaults when the file is short or foreign; comparing with the old records tells these
    // apart, so the controls show the defaults then.
    const TImportOptions oldOptions = Options;
    const TElements oldElements = Elements;
    const bool ok = LoadFormatFile(FName, Options, Elements);
    // A file that cannot be opened leaves records and controls alone.
    if (ok || Options != oldOptions || Elements != oldElements)
        ShowSettings();
    return ok;
}

bool TImportDialog::SaveFormat(const QString& FName)
{
    return SaveFormatFile(FName, Options, Elements);
}

void TImportDialog::OpenFButClick()
{
    TFileDialogSpec dialog;
    dialog.title = QStringLiteral("Formatdefinition öffnen");
    dialog.filter = QStringLiteral("zuv Formatdefinitionen|*.FMT");
    const TFileDialogResult chosen = Ui().fileDialog(dialog);
    if (!chosen.accepted || chosen.files.isEmpty())
        return;
    const QString name = chosen.files.first();
    // The label names the file only after a successful load; otherwise it shows "keine", even when
    // the defaults were put in.
    FilenameLab->setText(LoadFormat(name) ? QFileInfo(name).fileName() : kKeine);
}

void TImportDialog::SaveFButClick()
{
    TFileDialogSpec dialog;
    dialog.save = true;
    dialog.title = QStringLiteral("Formatdefinition speichern");
    dialog.filter = QStringLiteral("zuv Formatdefinitionen (*.FMT)|*.FMT");
    // The question before a file is replaced names the file written.
    dialog.extensions = {QStringLiteral("FMT")};
    const TFileDialogResult chosen = Ui().fileDialog(dialog);
    if (!chosen.accepted || chosen.files.isEmpty())
        return;
    // A chosen name without a "." in its last component is saved with ".FMT" appended.
    const QString name = FormatFileName(chosen.files.first());
    FilenameLab->setText(SaveFormat(name) ? QFileInfo(name).fileName() : kKeine);
}

// ---------------------------------------------------------- class filter

void TImportDialog::KlSelectButClick()
{
    // Without a class selection dialog the button does nothing.
    if (!KlassenSelect)
        return;
    KlassenSelect->setKlassen(nullptr);
    if (KlassenSelect->exec() != QDialog::Accepted)
        return;
    // Filter and label change only when the selection is accepted; cancelling keeps the previous
    // filter and its label.
    Filter.reset(KlassenSelect->getFilter());
    KlLabel->setText(KlassenSelect->getString(35));
}
