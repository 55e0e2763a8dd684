// The steps of a command sequence, each as a user does it, and what each
// must do to the test's model.

#include "tests/app/USeqRun.h"

#include "app/UEditor.h"
#include "app/UKlassenSelect.h"
#include "app/UMainFormHandler.h"
#include "app/USchFilterDialog.h"
#include "app/main.h"
#include "assign/UEintDialog.h"
#include "assign/UHandDialog.h"
#include "assign/UProStatD.h"
#include "assign/USchStatD.h"
#include "data/UProjektData.h"
#include "data/USchuelerData.h"
#include "import/UImportDialog.h"
#include "platform/UAnsiText.h"
#include "platform/UGridWidget.h"
#include "platform/UPrinterDevice.h"
#include "platform/UQtPrinter.h"
#include "platform/URecordingPrinter.h"
#include "print/UPrintConfDialog.h"
#include "tests/support/UTestFiles.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QStringConverter>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <memory>

namespace {

// ------------------------------------------------------------ the texts
// The messages of the program that the steps expect, in one place.

const QString ReadCount = QStringLiteral("^\\d+ (Projekt|Einteilung|Schuelerwahl)-Datensätze (aus \\d+ Dateien )?gelesen\\.");
// Each of these texts is a regular expression, not a literal: runStep matches it against every
// shown message. A step's policy lists it as allowed (it may show) or required (it must show). The
// ^ and $ anchors decide whether more text may follow, so ReadCount, Renumber and OnlySorted
// accept any continuation.
const QString Written = QStringLiteral("^\\d+ (Projekt|Einteilung)-Datensätze nach .* geschrieben$");
const QString EmptyRecord = QStringLiteral("^Erzeuge leeren Eintrag\\.$");
// The \r inside the pattern matches a carriage return in the message text itself. Only the start
// is anchored, so the rest of the question may read anything.
const QString Renumber = QStringLiteral("^Das Einfügen/Löschen eines Projekts an dieser Stelle ändert\r die Nummern");
const QString DeleteCloses = QStringLiteral("^Das Löschen eines Eintrages schließt alle offenen Schülerauszugs-Editoren\\.$");
// Unanchored, so it matches any message that contains these words anywhere. Edit, delhand and
// deleint steps allow it.
const QString ByHand = QStringLiteral("manuell eingeteilt");
const QString ClearAll = QStringLiteral("^Sollen alle Schüler aus ihren Projekten ausgeteilt werden\\?$");
// The seconds must show exactly one decimal, as in "3 von 40 Schülern in 0.4 Sekunden eingeteilt".
// Only auto steps allow it.
const QString AutoDone = QStringLiteral("^\\d+ von \\d+ Schülern in \\d+\\.\\d Sekunden eingeteilt$");
const QString WithChoices = QStringLiteral("^Schülerwahlen mit angeben\\?$");
const QString PrintSent = QStringLiteral("^Druckauftrag abgesendet\\.$");
const QString Exported = QStringLiteral("^\\d+ Datensätze nach .+ exportiert\\.$");
// Added to a print or export step's allowed list only when the active list is an unsorted pupil
// list; see runStep.
const QString OnlySorted = QStringLiteral("^Es können nur sortierte Schülerdaten (gedruckt|exportiert) werden\\.");

// The messages a data file with bad lines shows, besides its count: one
// for each line that cannot be read.
const QString ProjectFields = QStringLiteral("Projektdatenzeile enthaelt falsche Anzahl Elemente");
const QString ProjectGrade = QStringLiteral("Projektdatenzeile: Feld \"Mindest-Jahrgangsstufe\" fehlerhaft ()");
const QString PupilGender = QStringLiteral("Schuelerdatenzeile: Feld \"Geschlecht\" fehlerhaft (2)");
// The reason a line of blanks and control characters is listed for.
const QString BlankLine = QStringLiteral("enthält nur Leer- oder Steuerzeichen");

// Looks the action up by object name among the main window's children; null when no action has
// that name.
QAction* action(const char* name)
{
    return MainForm->findChild<QAction*>(QString::fromLatin1(name));
}

// Starts a command as the user does: through the event loop, so that an
// error reaches the program's error display. False when it is disabled.
bool command(const char* name)
{
    // A missing action counts as disabled, so checkEnabled and clearAll can treat both cases
    // alike.
    QAction* a = action(name);
    if (!a || !a->isEnabled())
        return false;
    // The trigger is queued and then dispatched at once by sendPostedEvents. It runs from event
    // delivery, as a click's would, yet has finished by the time command returns.
    QMetaObject::invokeMethod(a, &QAction::trigger, Qt::QueuedConnection);
    QCoreApplication::sendPostedEvents(a, QEvent::MetaCall);
    return true;
}

// A tool button under an overview, pressed the same way.
void press(const char* name)
{
    // Same queue-then-dispatch pattern as command, but without the enabled test and without a
    // result.
    auto* button = MainForm->findChild<QToolButton*>(QString::fromLatin1(name));
    QMetaObject::invokeMethod(button, &QAbstractButton::click, Qt::QueuedConnection);
    QCoreApplication::sendPostedEvents(button, QEvent::MetaCall);
}

// Returns the first editable editor of the kind, in the main window's editor order. Views are not
// editable and are passed over; null when no list of that kind is open.
TEditor* editorOf(TDataType kind)
{
    for (TEditor* e : MainForm->editors())
        if (e->Editable() && e->getDataType() == kind)
            return e;
    return nullptr;
}

// Walks the editor list from the end, so the view added most recently is closed first. The i-- > 0
// form also covers an empty list, returning null.
TEditor* lastView()
{
    const QList<TEditor*> all = MainForm->editors();
    for (auto i = all.size(); i-- > 0;)
        if (!all[i]->Editable())
            return all[i];
    return nullptr;
}

// Every word other than "ja" and "abbrechen" means No, including the empty string that
// QStringList::value gives past the end of a step.
TAnswer answerOf(const QString& word)
{
    return word == QLatin1String("ja") ? TAnswer::Yes : word == QLatin1String("abbrechen") ? TAnswer::Cancel : TAnswer::No;
}

// Same mapping as answerOf, plus "ignorieren", which only import steps use to answer bad-line
// questions.
TModalResult resultOf(const QString& word)
{
    return word == QLatin1String("ja")           ? TModalResult::mrYes
           : word == QLatin1String("abbrechen")  ? TModalResult::mrCancel
           : word == QLatin1String("ignorieren") ? TModalResult::mrIgnore
                                                 : TModalResult::mrNo;
}

// Only "pro" selects projects; "ein", "wah", "sch" and "kl" all select the pupil list.
TDataType kindOf(const QString& word)
{
    return word == QLatin1String("pro") ? dtPro : dtSch;
}

// What the steps type into a cell, by column: texts the row takes, and
// texts it refuses.
struct TCellTexts {
    // Texts the cell takes. type and correct decide "stored" only by membership here, so a text in
    // neither list would count as refused.
    QStringList stored;
    // Texts the cell refuses; the leaving key must beep for them.
    QStringList refused;
};

// Indexed by grid column 0 to 9, as nextStep picks it. Example: typing "14" in column 2 must beep
// and leave the record alone, while "10" is stored in the model through storeTyped.
const QList<TCellTexts>& pupilTexts()
{
    static const QList<TCellTexts> texts = {
        {{"Neu, Jörg", "Ärger, Ute", "Weiß, Ben", "MÜLLER-LÜDENSCHEIDT-WÄLDERMÜHLE, MAXIMILIAN-ALEXANDER"}, {"Semi;kolon"}},
        {{"w", "m", "M"}, {"x"}},
        {{"5", "7", "10", "0"}, {"x", "14"}},
        {{"a", "b", "c", "A", "B", "bä", "BÄ"}, {"Z"}},
        {{"-", "F", "f", "2"}, {"x", "6"}},
        {{"0", "1", "3", "8", "12"}, {"x"}},
        {{"0", "2", "5", "7", "255"}, {"300"}},
        {{"0", "4", "6"}, {"-1"}},
        {{"0", "1"}, {"x"}},
        {{"0", "3"}, {"y"}},
    };
    return texts;
}

// Column 0 is empty because nextStep only types project columns 1 to 7, via 1 + pick(7). Indexing
// this table with 0 would give no texts at all.
const QList<TCellTexts>& projectTexts()
{
    static const QList<TCellTexts> texts = {
        {},
        {{"Werken", "Kunst & Form", "WÄLDER-MÜHLE & MÖWEN-WERKSTATT FÜR GROSSE UND KLEINE BAUMEISTER"}, {"Semi;kolon"}},
        {{"5", "8", "13"}, {"0"}},
        {{"6", "10"}, {"14", "x"}},
        {{"0", "3"}, {"x"}},
        {{"4", "25"}, {"-1"}},
        {{"-", "w", "m", "M", "X"}, {"q"}},
        {{"-", "X", "x"}, {"y"}},
    };
    return texts;
}

// A register line and the pupil it must give; none for a bad line.
struct TRegisterLine {
    QString text;
    // A line that is neither good nor blank asks the bad-line question during import, quoting this
    // line's text and reason.
    bool good = false;
    MSchueler pupil;
    bool folded = false;   // the name came with base letters
    bool blank = false;    // an empty spreadsheet row: no pupil, no question
    QString reason;        // why a bad line is passed over
};

}   // namespace

// ------------------------------------------------------------ the seam

TModalResult TSeqUi::messageBox(const TMessage& m)
{
    // Every message is recorded before it is answered, so runStep can compare all of them with the
    // policy afterwards. The text tests come before the button tests, so these three questions get
    // their own answers whatever buttons they carry.
    messages.append(m);
    if (m.buttons == mbOK)
        return TModalResult::mrOk;
    if (m.text.contains(QLatin1String("Sollen sie gespeichert werden?")))
        return policy.save;
    if (m.text.startsWith(QLatin1String("Lesefehler in Zeile ")))
        return policy.badLine;
    if (m.text == QStringLiteral("Schülerwahlen mit angeben?"))
        return policy.voll;
    // Any other question with a Yes button takes yesNo: renumbering, deleting, placing and
    // clearing.
    if (m.buttons & mbYes)
        return policy.yesNo;
    // A question offering OK without Yes follows yesNo too: Yes becomes OK, anything else Cancel.
    if (m.buttons & mbOK)
        return policy.yesNo == TModalResult::mrYes ? TModalResult::mrOk : TModalResult::mrCancel;
    // A question no rule answers is counted, and runStep fails the step for it.
    ++unanswered;
    return TModalResult::mrCancel;
}

TFileDialogResult TSeqUi::fileDialog(const TFileDialogSpec& request)
{
    // Records each request. The save branch does not consume saveAs, so every save dialog of the
    // step gets the same name, and it returns filter index 1 whatever the policy holds.
    fileDialogs.append(request);
    // A data file is saved under the step's name; an export file's name
    // comes as the open dialogs' do.
    if (request.save && !policy.saveAs.isEmpty())
        return {true, {policy.saveAs}, 1};
    // The dialog counts as accepted only when files were given. Clearing them afterwards makes a
    // second open or export dialog in the same step cancel.
    const TFileDialogResult result{!policy.files.isEmpty(), policy.files, policy.filterIndex};
    policy.files.clear();
    return result;
}

bool TSeqUi::printerSetup()
{
    // The step's answer, so that a print that ends before its dialog
    // leaves nothing for the next one.
    if (policy.pdf.isEmpty()) {
        ++unanswered;
        return false;
    }
    // print clears this PDF file again and restores the recording printer after the command.
    Printer().setPdfFile(policy.pdf);
    return true;
}

// ------------------------------------------------------------ the school

TSeqRun::TSeqRun(const QString& dir, TSeqUi& ui, TRecordingPrinter& printer)
    : FDir(dir), FUi(ui), FPrinter(printer)
{
}

// Every file of the sequence lives in FDir; steps name files relative to it.
QString TSeqRun::path(const QString& name) const
{
    return QDir(FDir).filePath(name);
}

// Writes the starting school: schule.PRO with eight projects, schule.EIN with forty pupils and
// their assignments, and schule.WAH and teil.WAH with their choices alone. Each file's expected
// reading goes into FModel.files under its name, and then writeJunk adds the files with bad lines.
// run calls this before the first step, because the two opening steps read schule.PRO and
// schule.EIN.
void TSeqRun::writeSchool()
{
    struct P {
        const char* name;
        int jgmin, jgmax, min, max;
        const char* geschl;
        bool gesp;
    };
    // Fields in order: name, lowest and highest grade, minimum and maximum number of pupils,
    // gender and the gesp flag. Fußball is the only "m" project, and Schach the only one with gesp
    // set.
    const P school[] = {{"Theater", 5, 10, 3, 8, "-", false},     {"Chor", 5, 7, 2, 6, "-", false},
                        {"Töpfern", 6, 10, 2, 5, "-", false},     {"Fußball", 7, 10, 2, 6, "m", false},
                        {"Schach", 5, 10, 0, 4, "-", true},       {"Gärtnern", 5, 8, 2, 7, "-", false},
                        {"Film & Ton", 8, 10, 2, 6, "-", false},  {"Zirkus", 5, 6, 3, 9, "-", false}};
    MFile projects;
    projects.kind = dtPro;
    QStringList lines;
    for (const P& p : school) {
        MProjekt r;
        r.name = QString::fromUtf8(p.name);
        r.jgmin = p.jgmin;
        r.jgmax = p.jgmax;
        r.min = p.min;
        r.max = p.max;
        // Every project but "m" takes girls; the gender text itself reaches the file only through
        // rowOf.
        r.weib = QLatin1String(p.geschl) != QLatin1String("m");
        r.gesp = p.gesp;
        projects.projects << r;
        // The number handed to rowOf is the project's 1-based place; a "  0" field is added after
        // the row's fields.
        lines << fileLine(rowOf(r, int(projects.projects.size())) << QStringLiteral("  0"));
    }
    writeLines(path(QStringLiteral("schule.PRO")), lines);
    FModel.files[QStringLiteral("schule.PRO")] = projects;

    const QStringList first = {"Anna", "Ben", "Clara", "Dörte", "Emil", "Fiona", "Götz", "Hanna"};
    const QStringList last = {"Müller", "Öztürk", "Weiß", "Bauer", "Schäfer"};
    // A generator of its own with a fixed seed, so the school is the same whatever seed the
    // sequence runs with, and building it draws nothing from FRandom.
    std::mt19937 random(28);
    QList<MSchueler> pupils;
    for (int i = 0; i < 40; ++i) {
        MSchueler s;
        // Example: i = 9 gives last[4] and first[1], "Schäfer, Ben 10". The trailing number keeps
        // all forty names distinct.
        s.name = last[i % 5] + QStringLiteral(", ") + first[i % 8] + QLatin1Char(' ') + QString::number(i + 1);
        // Gender alternates, grades run 5 to 10, departments cycle through a, b and c.
        s.boy = i % 2;
        s.jgst = 5 + i % 6;
        s.abt = QString(QLatin1Char("abc"[i % 3]));
        // Shuffling 1 to 8 and taking the first five gives five distinct choices per pupil.
        std::vector<int> order = {1, 2, 3, 4, 5, 6, 7, 8};
        std::shuffle(order.begin(), order.end(), random);
        for (int r = 1; r <= 5; ++r)
            s.wahl[r] = order[size_t(r - 1)];
        // Pupils 0, 3, 6 and so on start on their first choice; all others start unassigned.
        s.zuteil = i % 3 == 0 ? s.wahl[1] : 0;
        pupils << s;
    }
    pupils[0].fest = true;             // fixed on its first choice
    // Pupil 1 loses every choice and its assignment, including the one the i % 3 rule gave it.
    pupils[1] = [s = pupils[1]]() mutable {   // naming no project
        for (int r = 1; r <= 5; ++r)
            s.wahl[r] = 0;
        s.zuteil = 0;
        return s;
    }();
    // No project bears number 12, since the school has eight.
    pupils[2].zuteil = 12;             // an assignment naming no project
    pupils[3].wahl[1] = 12;            // a choice naming none
    pupils[4].hand = 2;                // placed by hand on its second choice
    pupils[4].zuteil = pupils[4].wahl[2];
    // Sets a fifth choice beyond every project; this pupil is left unassigned by the i % 3 rule.
    pupils[5].wahl[5] = 255;       // the highest number a line holds
    // Pupils 0 and 6 are both in grade 5 with department "a" (6 % 3 is 0), so after this they
    // differ only in the letter's case.
    pupils[6].abt = QStringLiteral("A");   // one class with pupils[0]

    MFile assigned;
    assigned.kind = dtSch;
    // Copied before any pupil is added, so choices and part start as empty pupil files and differ
    // from assigned only by the choices flag.
    MFile choices = assigned;
    choices.choices = true;
    MFile part = choices;
    QStringList einLines;
    QStringList wahLines;
    for (const MSchueler& s : pupils) {
        assigned.pupils << asStored(s);
        einLines << fileLine(rowOf(s));
        MSchueler c = asStored(s);
        // Choice files hold no assignment: zuteil 0 and hand -1, whatever the pupil's line in
        // schule.EIN says.
        c.zuteil = 0;
        c.hand = -1;
        choices.pupils << c;
        // A choice line is the first ten fields of the pupil's row.
        wahLines << fileLine(rowOf(s).mid(0, 10));
        // part matches teil.WAH, which holds the first ten choice lines.
        if (part.pupils.size() < 10)
            part.pupils << c;
    }
    writeLines(path(QStringLiteral("schule.EIN")), einLines);
    writeLines(path(QStringLiteral("schule.WAH")), wahLines);
    writeLines(path(QStringLiteral("teil.WAH")), wahLines.mid(0, 10));
    FModel.files[QStringLiteral("schule.EIN")] = assigned;
    FModel.files[QStringLiteral("schule.WAH")] = choices;
    FModel.files[QStringLiteral("teil.WAH")] = part;
    writeJunk();
}

// Writes the files whose lines or bytes the program must cope with, each next to the model entry
// of what reading it must give. It reads the school's projects from the model, so writeSchool has
// to run first.
void TSeqRun::writeJunk()
{
    const auto projectLine = [](const MProjekt& p, int nr) {
        // Lines are encoded and written as bytes, so control bytes and undefined bytes reach the
        // file unchanged; each line ends in CR LF.
        return Ansi::encode(fileLine(rowOf(p, nr) << QStringLiteral("  0"))) + "\r\n";
    };
    const auto standIn = [](int line) {
        // The project the model expects at the place of a line that cannot be read. Its name
        // quotes the line number; every other field is the same for each such line.
        return MProjekt{QStringLiteral("Zeile %1 nicht lesbar").arg(line), 1, 13, 0, 1000, true, true, true};
    };
    // Projects among comments, empty lines, lines of blanks, control
    // characters and the end-of-file byte, and lines that cannot be read.
    // Before the last project each such line but an empty one stands as a
    // closed project, so that the numbers behind it stay; after it they
    // leave no trace. The last project's stored number is not its place.
    const MProjekt werkstatt{QStringLiteral("Werkstatt"), 5, 10, 2, 6};
    const MProjekt malen{QStringLiteral("Mal en und Basteln"), 5, 10, 1, 8};
    const QByteArray pro = "/ Projekte mit schlechten Zeilen\r\n"
                           + projectLine(werkstatt, 1) +
                           "\r\n"
                           "   \r\n"
                           "\x1A\r\n"
                           "3; Kaputt; x; 10; 0; 5; -; -;   0; \r\n"
                           "4; Mal\x7F" "en\x01und Basteln; 5; 10; 1; 8; -; -;   0; \r\n"
                           "5; Zu viele; Felder; 1; 2; 3; 4; 5; 6; 7; 8; \r\n"
                           " \t\x1A \r\n";
    writeFileBytes(path(QStringLiteral("junk.PRO")), pro);
    MFile junkPro;
    junkPro.kind = dtPro;
    junkPro.projects = {werkstatt, standIn(4), standIn(5), standIn(6), malen};
    junkPro.whole = false;
    junkPro.messages = {ProjectGrade, ProjectFields};
    junkPro.standIns = {4, 5, 6};
    junkPro.renumbered = {7, 4, 5};
    // Each entry gives a line number, the reason, and the line's text as the program must show it.
    junkPro.skipped = {{4, BlankLine, "   "}, {5, BlankLine, " "}, {6, ProjectGrade, "3; Kaputt; x; 10; 0; 5; -; -;   0; "},
                       {8, ProjectFields, "5; Zu viele; Felder; 1; 2; 3; 4; 5; 6; 7; 8; "}};
    FModel.files[QStringLiteral("junk.PRO")] = junkPro;

    // The school's projects with a line of a TAB, of blanks, of the
    // end-of-file byte and a byte the code page leaves undefined in place
    // of three of them and a comment among them: every project keeps its
    // number.
    const MFile& school = FModel.files[QStringLiteral("schule.PRO")];
    const QByteArray gaps = projectLine(school.projects[0], 1) + "\t\r\n" + projectLine(school.projects[2], 3)
                            + "/ Kommentar\r\n" + projectLine(school.projects[3], 4) + "   \r\n"
                            + projectLine(school.projects[5], 6) + "\x1A\x8D\r\n" + projectLine(school.projects[7], 8)
                            + "\x02\x7F\t\r\n\x1A\r\n";
    writeFileBytes(path(QStringLiteral("luecke.PRO")), gaps);
    MFile luecke;
    luecke.kind = dtPro;
    luecke.projects = {school.projects[0], standIn(2), school.projects[2], school.projects[3],
                       standIn(6), school.projects[5], standIn(8), school.projects[7]};
    luecke.standIns = {2, 6, 8};
    luecke.skipped = {{2, BlankLine, " "}, {6, BlankLine, "   "}, {8, BlankLine, "  "}};
    FModel.files[QStringLiteral("luecke.PRO")] = luecke;

    // An empty line where a project was deleted: the projects behind it
    // move up, and the read message says so.
    const QByteArray shifted = projectLine(school.projects[0], 1) + projectLine(school.projects[1], 2) + "\r\n"
                               + projectLine(school.projects[3], 4) + projectLine(school.projects[4], 5)
                               + projectLine(school.projects[5], 6);
    // The empty third line takes no place, so the project stored as 4 is read as third and the one
    // stored as 6 as fifth.
    writeFileBytes(path(QStringLiteral("verschoben.PRO")), shifted);
    MFile verschoben;
    verschoben.kind = dtPro;
    verschoben.projects = {school.projects[0], school.projects[1], school.projects[3], school.projects[4],
                           school.projects[5]};
    verschoben.renumbered = {4, 4, 3};
    FModel.files[QStringLiteral("verschoben.PRO")] = verschoben;

    // A pupil file opened as projects: no line of it is a project line.
    QFile::copy(path(QStringLiteral("schule.EIN")), path(QStringLiteral("leer.PRO")));
    MFile none = FModel.files[QStringLiteral("schule.EIN")];
    FModel.files[QStringLiteral("leer.PRO")] = none;

    // Files of no text, and names of files that do not exist.
    const QByteArray binary = QByteArray(64, '\0') + projectLine(werkstatt, 1);
    for (const char* ext : {"PRO", "EIN", "WAH"}) {
        const QString name = QStringLiteral("bin.") + QLatin1String(ext);
        writeFileBytes(path(name), binary);
        MFile bin;
        // All three files share the kind dtPro, whichever list opens them.
        bin.kind = dtPro;
        bin.binary = true;
        FModel.files[name] = bin;
        MFile missing;
        // Files named fehlt.* are never written; only the model knows them.
        missing.missing = true;
        FModel.files[QStringLiteral("fehlt.") + QLatin1String(ext)] = missing;
    }

    // Pupils the same way; there a line of blanks and an undefined byte
    // is an empty line.
    MSchueler tom;
    tom.name = QStringLiteral("Gr n er, Tom");
    tom.boy = true;
    tom.jgst = 7;
    tom.abt = QStringLiteral("b");
    tom.wahl[1] = 2;
    tom.wahl[2] = 6;
    MSchueler ida;
    ida.name = QStringLiteral("Ida Öz");
    ida.jgst = 9;
    ida.abt = QStringLiteral("c");
    ida.wahl[1] = 7;
    ida.zuteil = 7;
    const QByteArray ein = Ansi::encode(fileLine(rowOf(ida))) + "\r\n"
                           " \x81 \r\n"
                           "Gr\x7Fn\x02" "er, Tom; m; 7; b; -; 2; 6; 0; 0; 0; 0; \r\n"
                           "X; q; 5; a; -; 1; 2; 3; 4; 5; 0; \r\n"
                           "\x1A\r\n"
                           "Zehn Felder; w; 5; a; -; 1; 2; 3; 4; 5; \r\n";
    writeFileBytes(path(QStringLiteral("junk.EIN")), ein);
    MFile junkEin;
    junkEin.kind = dtSch;
    junkEin.pupils = {ida, tom};
    junkEin.whole = false;
    junkEin.messages = {PupilGender, ReadText::PupilFields};
    junkEin.skipped = {{4, PupilGender, "X; q; 5; a; -; 1; 2; 3; 4; 5; 0; "},
                       {6, ReadText::PupilFields, "Zehn Felder; w; 5; a; -; 1; 2; 3; 4; 5; "}};
    FModel.files[QStringLiteral("junk.EIN")] = junkEin;
}

// ------------------------------------------------------------ the steps

QString TSeqRun::nextStep()
{
    // pick(n) draws from 0 to n - 1. An n of zero or less is treated as 1, so pick on an empty
    // list gives 0 instead of dividing by zero.
    auto pick = [this](int n) { return int(FRandom() % unsigned(std::max(n, 1))); };
    // The list must not be empty, since pick(0) would still give index 0.
    auto one = [&](const QStringList& from) { return from[pick(int(from.size()))]; };
    // The save question gets Cancel one time in six, Yes one time in six, and No otherwise.
    const int answer = pick(6);
    const QString saveAnswer = answer == 0 ? QStringLiteral("abbrechen") : answer == 1 ? QStringLiteral("ja") : QStringLiteral("nein");
    // Yes two times in three.
    const QString yesNo = pick(3) == 0 ? QStringLiteral("nein") : QStringLiteral("ja");
    // "Schülerwahlen mit angeben?" answered, or now and then closed.
    const auto withChoices = [&] {
        // Cancel one time in eight, otherwise Yes or No alike.
        return pick(8) == 0 ? QStringLiteral("abbrechen") : pick(2) ? QStringLiteral("ja") : QStringLiteral("nein");
    };
    // The counts come from the program's data, so rows and buttons are picked within what it holds
    // right now.
    const int pupils = SchuelerData->Anz();
    const int projects = ProjektData->Anz();
    // The files to open, but those an export replaced.
    const auto readable = [this](QStringList from) {
        from.removeIf([this](const QString& files) {
            for (const QString& f : files.split(QLatin1Char(',')))
                if (FModel.files.value(f).foreign)
                    return true;
            return false;
        });
        return from;
    };

    // After a typed row, refused or stored, a cursor move; after a refused
    // one, a correction typed into the cell editor it left open.
    if (!FLog.isEmpty() && FLog.last().startsWith(QLatin1String("type "))) {
        const QStringList t = FLog.last().split(QLatin1Char(' '));
        const TCellTexts& texts = (t[1] == QLatin1String("pro") ? projectTexts() : pupilTexts())[t[3].toInt()];
        const bool refused = texts.refused.contains(t.mid(5).join(QLatin1Char(' ')));
        const int what = pick(3);
        // A refused row is corrected two times in three. Otherwise, and for a stored row with what
        // = 0, the cursor moves. A stored row with what 1 or 2 falls through to the choices below.
        if (refused && what >= 1)
            return QStringLiteral("correct %1 %2 %3 %4 %5").arg(t[1], t[2], t[3], pick(2) ? "tab" : "enter", one(texts.stored));
        if (what == 0)
            return QStringLiteral("move %1 %2").arg(t[1], one({"down", "up", "tab", "right"}));
    }

    // The filter dialog again once the projects changed.
    static const QRegularExpression projectsChanged(QStringLiteral("^(edit pro|type pro|open pro|new) "));
    if (!FLog.isEmpty() && projectsChanged.match(FLog.last()).hasMatch() && pick(2) == 0)
        return QStringLiteral("extract %1 0 -").arg(pick(3));

    // A print-out or an export after the assignments changed, as a school
    // prints its lists once it has placed its pupils.
    static const QRegularExpression placing(QStringLiteral("^(auto|hand|deleint|delhand|edit pro) "));
    if (!FLog.isEmpty() && placing.match(FLog.last()).hasMatch() && pick(3) == 0)
        return pick(2) ? QStringLiteral("print nein") : QStringLiteral("export %1 nein").arg(1 + pick(3));

    // Cases 0 to 27 and 29 to 31 are listed, so only 28 reaches the default. Cases that share a
    // body are picked that much more often; typing, for example, comes three times in 32.
    switch (pick(32)) {
    case 0: {
        QStringList from = QStringList{"schule.PRO"} + FSaved.filter(QStringLiteral(".PRO"));
        from << "junk.PRO" << "luecke.PRO" << "verschoben.PRO" << "leer.PRO" << "bin.PRO" << "fehlt.PRO";
        return QStringLiteral("open pro %1 ").arg(saveAnswer) + one(readable(from));
    }
    case 1: {
        QStringList from = QStringList{"schule.EIN"} + FSaved.filter(QStringLiteral(".EIN"));
        from << "junk.EIN" << "bin.EIN" << "fehlt.EIN";
        return QStringLiteral("open ein %1 ").arg(saveAnswer) + one(readable(from));
    }
    case 2: {
        // Several files at once, one of them missing or of no text.
        const QStringList from = {"schule.WAH", "schule.WAH,teil.WAH", "schule.EIN", "bin.WAH",
                                  "teil.WAH,fehlt.WAH,schule.WAH", "schule.WAH,bin.WAH,teil.WAH", "fehlt.WAH,bin.WAH"};
        return QStringLiteral("open wah %1 ").arg(saveAnswer) + one(readable(from));
    }
    case 3:
    case 4:
    case 5: {
        const bool pro = pick(3) == 0;
        const int rows = pro ? projects : pupils;
        if (rows == 0)
            return QStringLiteral("activate %1").arg(pro ? "pro" : "sch");
        // Project columns 1 to 7 and pupil columns 0 to 9, matching the rows of projectTexts and
        // pupilTexts.
        const int col = pro ? 1 + pick(7) : pick(10);
        const TCellTexts& texts = (pro ? projectTexts() : pupilTexts())[col];
        // A third of them refused.
        const QStringList& from = pick(3) == 0 ? texts.refused : texts.stored;
        return QStringLiteral("type %1 %2 %3 %4 %5")
            .arg(pro ? "pro" : "sch")
            .arg(1 + pick(rows))
            .arg(col)
            .arg(pick(2) ? "tab" : "enter")
            .arg(one(from));
    }
    case 6: {
        const bool pro = pick(2) == 0;
        const int rows = pro ? projects : pupils;
        const QString what = one({"here", "end", "delete"});
        // Deleting needs a row, so on an empty list the step becomes "new" instead.
        if (rows == 0 && what == QLatin1String("delete"))
            return QStringLiteral("new %1").arg(saveAnswer);
        return QStringLiteral("edit %1 %2 %3 %4").arg(pro ? "pro" : "sch", what).arg(1 + pick(rows)).arg(yesNo);
    }
    case 7:
        return pick(4) == 0 ? QStringLiteral("new %1").arg(saveAnswer) : QStringLiteral("activate next");
    case 8:
    case 9:
        return QStringLiteral("sort ") + one({"N", "Kl", "PN", "PKl"});
    case 10:
        return QStringLiteral("auto %1").arg(1 + pick(5));
    case 11:
        // A hand step needs a pupil, so on an empty list it clears the assignments instead.
        return pupils == 0 ? QStringLiteral("deleint %1").arg(yesNo)
                           : QStringLiteral("hand %1 %2").arg(1 + pick(pupils)).arg(one({"weg", "null", "1", "2", "3", "4", "5"}));
    case 12:
        return QStringLiteral("%1 %2").arg(pick(2) ? "deleint" : "delhand", yesNo);
    case 13:
    case 30:
    case 31: {
        // The dialog's choice criterion kept as it is, or chosen anew:
        // mostly project lines.
        const QString item = one({"-", "-", "-", "0", "1", "2", "3", "5", "7", "8"});
        QString lines = QStringLiteral("-");
        if (item.toInt() > 0) {
            // Line numbers are drawn from 0 to projects for items 1 to 7, and from 0 to 5 for item
            // 8. One or two numbers are drawn, and duplicates are removed.
            const int count = item.toInt() <= 7 ? projects + 1 : 6;
            QStringList chosen;
            for (int n = 1 + pick(2); n > 0; --n)
                chosen << QString::number(pick(count));
            chosen.removeDuplicates();
            lines = chosen.join(QLatin1Char(','));
        }
        // The bool pick(4) == 0 is written as a number, so one step in four asks for "1" and
        // inverts the extract.
        return QStringLiteral("extract %1 %2 %3 %4").arg(pick(3)).arg(pick(4) == 0).arg(item, lines);
    }
    case 14:
        return QStringLiteral("closeview");
    case 15: {
        const QString layout = one({"voll", "teile", "zusatz"});
        return QStringLiteral("import %1 %2 %3 %4 %5 %6")
            .arg(one(layout != QLatin1String("voll") ? QStringList{"utf8", "utf8bom", "utf16", "mixed"}
                                                     : QStringList{"ansi", "utf8", "utf8bom", "utf16", "mixed"}))
            .arg(pick(4))
            .arg(pick(3) == 0 ? "abbrechen" : "ignorieren")
            .arg(saveAnswer, layout, one({"-", "-", "5,9", "7", "13"}));
    }
    case 16:
    case 29: {
        // Often into the file the other list was read from (or, for a
        // view, the pupil list behind it).
        const TEditor* active = MainForm->activeEditor();
        // For a project list the other file is the pupil list's. For a pupil list or a view it is
        // either file, and it stays empty when nothing is active.
        const QString other = !active ? QString()
                              : active->getDataType() == dtPro ? FModel.sch.file
                              : pick(2) ? FModel.pro.file : FModel.sch.file;
        if (!other.isEmpty() && pick(2) == 0)
            return QStringLiteral("saveas ") + QFileInfo(other).fileName();
        return pick(2) ? QStringLiteral("save") : QStringLiteral("saveas gesichert%1").arg(pick(3));
    }
    case 17:
        return QStringLiteral("activate ") + one({"pro", "sch"});
    case 18:
    case 19:
    {
        // Now and then into a PDF file, one of its own or one a list was
        // read from.
        QString pdf;
        // A PDF one time in 40, and then half the time into a file a list was read from, if any.
        if (pick(40) == 0) {
            QStringList lists;
            for (const QString& f : {FModel.pro.file, FModel.sch.file})
                if (!f.isEmpty())
                    lists << QFileInfo(f).fileName();
            pdf = QStringLiteral(" pdf");
            if (!lists.isEmpty() && pick(2) == 0)
                pdf += QLatin1Char(' ') + one(lists);
        }
        return QStringLiteral("print %1").arg(withChoices()) + pdf;
    }
    case 20:
    case 21:
    {
        // Now and then into the file a list was read from.
        QStringList lists;
        for (const QString& f : {FModel.pro.file, FModel.sch.file})
            if (!f.isEmpty())
                lists << QFileInfo(f).fileName();
        const QString into = !lists.isEmpty() && pick(4) == 0 ? QLatin1Char(' ') + one(lists) : QString();
        return QStringLiteral("export %1 %2").arg(1 + pick(3)).arg(withChoices()) + into;
    }
    case 22:
    case 23: {
        QString clicks;
        // Zero to three presses of "<" or ">" in the project statistics.
        for (int n = pick(4); n > 0; --n)
            clicks += pick(2) ? QLatin1Char('>') : QLatin1Char('<');
        // Either the menu command, or an overview row from 0 to projects + 1; row 0 and the row
        // past the end test the edge cases.
        return QStringLiteral("stat pro %1 %2").arg(pick(2) ? QStringLiteral("act") : QString::number(pick(projects + 2)), clicks);
    }
    case 24: {
        const QString which = pick(2) ? QStringLiteral("all") : QString::number(pick(10));
        // Either all classes or an overview row 0 to 9, optionally followed by a choice of grades
        // and departments, "grades:letters".
        return QStringLiteral("stat sch ") + which + (pick(2) ? QString() : QLatin1Char(' ') + one({"5,7:", "6:A", ":BC", "10:A"}));
    }
    case 25:
    case 26:
        return QStringLiteral("view %1 %2").arg(pick(2) ? "pro" : "kl").arg(pick(10));
    case 27:
        // A project inserted or deleted where pupils chose the ones after.
        return QStringLiteral("edit pro %1 %2 ja").arg(pick(2) ? "here" : "delete").arg(1 + pick(projects));
    default:
        // Refused while there is something to save; with nothing to save
        // the window would close.
        return FModel.pro.modified || FModel.sch.modified ? QStringLiteral("quit abbrechen") : QStringLiteral("activate next");
    }
}

// After the activation command the model records that this kind's editor is open. Its empty
// editors are filled and its records bound, as runStep does at the end of each step. Null when no
// editable list of the kind shows up.
TEditor* TSeqRun::activated(TDataType kind)
{
    command(kind == dtPro ? "ActivateProAct" : "ActivateSchAct");
    (kind == dtPro ? FModel.proEditor : FModel.schEditor) = true;
    FModel.fillEmptyEditors();
    bindRecords();
    return editorOf(kind);
}

// Finds the view by pointer alone. An editable list has no entry, so the result is null for it.
MView* TSeqRun::viewOf(const TEditor* editor)
{
    for (MView& v : FModel.views)
        if (v.editor == editor)
            return &v;
    return nullptr;
}

void TSeqRun::open(const QStringList& a)
{
    // a[3] may list several files separated by commas, all handed to the open dialog at once; WAH
    // files use filter index 2.
    const QStringList files = a.value(3).split(QLatin1Char(','));
    QStringList paths;
    for (const QString& f : files)
        paths << path(f);
    FUi.policy.files = paths;
    FUi.policy.filterIndex = a[1] == QLatin1String("wah") ? 2 : 1;
    const TDataType kind = kindOf(a[1]);
    // The model first decides whether the save question lets the command go on, and records the
    // question it expects. The command runs either way, so that the program asks too.
    const bool goesOn = FModel.askToSave(kind, answerOf(a[2]), path(QStringLiteral("frage")));
    command(kind == dtPro ? "OpenProAct" : a[1] == QLatin1String("ein") ? "OpenEintAct" : "OpenWahlAct");
    if (!goesOn)
        return;
    QStringList shown;
    MMessage read;
    // A project open reads only the first path; pupil opens read all of them, as choices for
    // "wah".
    if (kind == dtPro)
        FModel.openProjects(paths.first(), shown, read);
    else
        FModel.openPupils(paths, a[1] == QLatin1String("wah"), shown, read);
    // Messages the model expects are required as literal text; the read count must match in text
    // and details exactly.
    for (const QString& m : shown)
        FUi.policy.required << QRegularExpression::escape(m);
    if (!read.text.isEmpty())
        FUi.policy.exact << TMessage{TMsgType::mtPlain, read.text, mbOK, 0, read.details};
}

void TSeqRun::type(const QStringList& a)
{
    const TDataType kind = kindOf(a[1]);
    TEditor* editor = activated(kind);
    const int row = a[2].toInt();
    const int col = a[3].toInt();
    // Rows are 1-based, so a row past the last record leaves the step without effect.
    if (!editor || row > editor->getData()->Anz())
        return;
    TGridWidget* grid = editor->grid();
    grid->setFocus(Qt::OtherFocusReason);
    // The row must exist and the column must be reachable; a grid that lands on another column
    // fails the step.
    if (!grid->setCurrentCell(col, row) || grid->col() != col) {
        fail(QStringLiteral("the cell cannot be reached"));
        return;
    }
    QTest::keyClick(grid, Qt::Key_F2);
    auto* cell = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    if (!cell) {
        fail(QStringLiteral("the cell does not open for editing"));
        return;
    }
    // Select all and Backspace empty the cell. The text is then pasted through the clipboard, so
    // it arrives whole, semicolons and umlauts included, instead of key by key.
    cell->selectAll();
    QTest::keyClick(cell, Qt::Key_Backspace);
    const QString text = a.mid(5).join(QLatin1Char(' '));
    QApplication::clipboard()->setText(text);
    if (!text.isEmpty())
        QTest::keyClick(cell, Qt::Key_V, Qt::ControlModifier);
    // Counted after the paste and before the leaving key, since a refused row beeps only when the
    // cell is left.
    const int beeps = FUi.beeps;
    QTest::keyClick(QApplication::focusWidget(), a[4] == QLatin1String("tab") ? Qt::Key_Tab : Qt::Key_Return);
    // Only stored texts change the model. A refused text must beep, a stored one must not, and
    // after Tab the row panel must name the new cell.
    const bool stored = (kind == dtPro ? projectTexts() : pupilTexts())[col].stored.contains(text);
    if (stored)
        FModel.storeTyped(kind, row, col, text);
    if (stored != (FUi.beeps == beeps))
        fail(stored ? QStringLiteral("a row the record takes beeped") : QStringLiteral("a refused row did not beep"));
    checkRowPanel(editor, a[4] == QLatin1String("tab"));
}

void TSeqRun::correct(const QStringList& a)
{
    // Typed as keys into the cell editor as it is: no command may run
    // before, as one would store the open edit.
    const TDataType kind = kindOf(a[1]);
    // editorOf, not activated: activating runs a command, which would store the cell still open.
    TEditor* editor = editorOf(kind);
    const int row = a[2].toInt();
    const int col = a[3].toInt();
    if (!editor || row > editor->getData()->Anz())
        return;
    TGridWidget* grid = editor->grid();
    QWidget* focus = QApplication::focusWidget();
    // The cell the refusal left open must still hold the focus, on the very row and column typed
    // before.
    if (!focus || (focus != grid && !grid->isAncestorOf(focus)) || grid->row() != row || grid->col() != col) {
        fail(QStringLiteral("the refused cell lost the focus"));
        return;
    }
    // Each key goes where the focus is: a key into the grid opens the cell
    // editor, and the rest go into it.
    const QString text = a.mid(5).join(QLatin1Char(' '));
    for (QChar c : text)
        QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key(c.toUpper().unicode()), QString(c), Qt::NoModifier);
    const int beeps = FUi.beeps;
    QTest::keyClick(QApplication::focusWidget(), a[4] == QLatin1String("tab") ? Qt::Key_Tab : Qt::Key_Return);
    const bool stored = (kind == dtPro ? projectTexts() : pupilTexts())[col].stored.contains(text);
    if (stored)
        FModel.storeTyped(kind, row, col, text);
    if (stored != (FUi.beeps == beeps))
        fail(stored ? QStringLiteral("a correction the record takes beeped") : QStringLiteral("a refused correction did not beep"));
    checkRowPanel(editor, a[4] == QLatin1String("tab"));
}

void TSeqRun::move(const QStringList& a)
{
    // The row typed last, refused or stored, is not changed by moving on.
    TEditor* editor = activated(kindOf(a[1]));
    if (!editor)
        return;
    static const QMap<QString, Qt::Key> keys = {
        {"down", Qt::Key_Down}, {"up", Qt::Key_Up}, {"tab", Qt::Key_Tab}, {"right", Qt::Key_Right}};
    // The row panel is checked as moved only when the key changed the cell; Up on the first row,
    // for example, leaves it in place.
    const QPoint before(editor->grid()->col(), editor->grid()->row());
    QTest::keyClick(editor->grid(), keys.value(a[2], Qt::Key_Down));
    checkRowPanel(editor, before != QPoint(editor->grid()->col(), editor->grid()->row()));
}

void TSeqRun::insertOrDelete(const QStringList& a)
{
    const TDataType kind = kindOf(a[1]);
    TEditor* editor = activated(kind);
    if (!editor)
        return;
    TGridWidget* grid = editor->grid();
    grid->setFocus(Qt::OtherFocusReason);
    // The row is clamped to the grid's last row. pos is read back from the grid, so the model
    // works on the row the command acts on.
    grid->setRow(std::min(a[3].toInt(), grid->rowCount() - 1));
    const int pos = grid->row();
    // Read before the command, since an insert at the end goes behind the last record as it was.
    const int count = editor->getData()->Anz();
    const bool yes = a[4] == QLatin1String("ja");
    // Taken before the command because deleting a pupil may close the open views.
    const bool viewsOpen = !FModel.views.isEmpty();
    const QString what = a[2];
    command(what == QLatin1String("here") ? "InsertHereAct" : what == QLatin1String("end") ? "InsertEndAct" : "DeleteAct");
    if (kind == dtSch) {
        if (what == QLatin1String("here"))
            FModel.insertPupil(pos);
        else if (what == QLatin1String("end"))
            FModel.insertPupil(count + 1);
        else if (yes || !viewsOpen)
            FModel.deletePupil(pos);
    } else if (what == QLatin1String("end")) {
        // A project added at the end renumbers nothing and is inserted without a question;
        // inserting or deleting anywhere else asks and needs a Yes.
        FModel.insertProject(count + 1);
    } else if (yes) {
        if (what == QLatin1String("here"))
            FModel.insertProject(pos);
        else
            FModel.deleteProject(pos);
    }
}

void TSeqRun::newData(const QStringList& a)
{
    // As with open, the model decides from the save answer whether the list is replaced, before
    // the command runs.
    FModel.newData(answerOf(a.value(1)), path(QStringLiteral("frage")));
    command("NewAct");
}

void TSeqRun::sort(const QString& by)
{
    // A pupil view is also of kind dtSch, so a sort with a view in front sorts that view; any
    // other active window brings the pupil list to the front first.
    TEditor* active = MainForm->activeEditor();
    if (!active || active->getDataType() != dtSch)
        activated(dtSch);
    active = MainForm->activeEditor();
    const TSortCritType crit = by == QLatin1String("N") ? sc_N : by == QLatin1String("Kl") ? sc_Kl_N : by == QLatin1String("PN") ? sc_P_N : sc_P_Kl;
    command(crit == sc_N ? "mBSortN" : crit == sc_Kl_N ? "mBSortKl" : crit == sc_P_N ? "mbSortPN" : "mBSortPKl");
    // The criterion is recorded on the sorted view, or on the main pupil list when no view is
    // sorted.
    if (MView* v = viewOf(active))
        v->sortedBy = crit;
    else
        FModel.sortedBy = crit;
    adoptOrder(active);
}

void TSeqRun::automatic(int depth)
{
    const bool enabled = FModel.projectCount() > 0 && FModel.pupilCount() > 0;
    // The command must be enabled exactly when there are projects and pupils; if it is not as
    // expected, the step ends here.
    if (!checkEnabled("AutoEinteilAct", enabled))
        return;
    // The timer fires inside the dialog's own event loop once it shows, picks depth 1 to 5 as
    // index 0 to 4, and starts the run. The visibility test leaves a timer alone that fires when
    // the dialog is not open.
    QTimer::singleShot(0, EintDialog, [depth] {
        if (!EintDialog->isVisible())
            return;
        EintDialog->findChild<QComboBox*>(QStringLiteral("TiefeSelect"))->setCurrentIndex(depth - 1);
        EintDialog->findChild<QPushButton*>(QStringLiteral("Start"))->click();
    });
    command("AutoEinteilAct");
    // The model takes the result only after the run reports its count and the assignment passes
    // checkAssignment.
    if (!enabled || !FUi.lastText().endsWith(QLatin1String(" eingeteilt")) || !checkAssignment(depth))
        return;
    // The model takes the run's result.
    for (int i = 1; i <= SchuelerData->Anz(); ++i) {
        // The model is 0-based and the program's data 1-based. Any changed assignment marks the
        // pupil list modified.
        MSchueler& s = FModel.pupils[i - 1].r;
        if (s.zuteil != SchuelerData->getNr(i)->zuteil)
            FModel.sch.modified = true;
        s.zuteil = SchuelerData->getNr(i)->zuteil;
    }
}

void TSeqRun::hand(int row, const QString& option)
{
    TEditor* editor = activated(dtSch);
    if (!editor)
        return;
    editor->grid()->setFocus(Qt::OtherFocusReason);
    // The row is clamped to the last pupil, and at is read back from the grid.
    editor->grid()->setRow(std::min(row, editor->getData()->Anz()));
    const int at = editor->grid()->row();
    // "weg" becomes -1 and selects OptAufheb, "null" becomes 0 and selects OptNull, and 1 to 5
    // select Opt[value].
    const int value = option == QLatin1String("weg") ? -1 : option == QLatin1String("null") ? 0 : option.toInt();
    // Shared with the timer, which runs inside the dialog while command is waiting, and read once
    // command returns.
    const auto placed = std::make_shared<bool>(false);
    QTimer::singleShot(0, HandDialog, [this, value, placed, at] {
        if (!HandDialog->isVisible())
            return;
        checkHandDialog(at);
        QRadioButton* b = value == -1 ? HandDialog->OptAufheb : value == 0 ? HandDialog->OptNull : HandDialog->Opt[value];
        *placed = b->isEnabled();
        if (*placed) {
            b->click();
            HandDialog->OKButton->click();
        } else {
            HandDialog->CancelButton->click();
        }
    });
    command("HandEintAct");
    if (*placed)
        FModel.place(at, value);
}

void TSeqRun::clearAll(bool hands)
{
    const char* name = hands ? "DelHandEintAct" : "DelEintAct";
    // Both commands need projects and pupils. A disabled command ends the step before anything is
    // asked.
    if (!checkEnabled(name, FModel.projectCount() > 0 && FModel.pupilCount() > 0) || !command(name))
        return;
    // The clearing question is answered with yesNo; only a Yes changes the model.
    if (FUi.policy.yesNo != TModalResult::mrYes)
        return;
    if (hands)
        FModel.clearHands();
    else
        FModel.clearAssignments();
}

void TSeqRun::extract(const QStringList& a)
{
    // Gender and "Auswahl negieren" for this extract alone; the choice
    // criterion as the dialog keeps it ("-"), or an item and its lines.
    const int geschl = a[1].toInt();
    const bool invert = a[2] == QLatin1String("1");
    const QString item = a.value(3, QStringLiteral("-"));
    QList<int> lines;
    // "-" stands for no lines, and empty parts are skipped, so "-" and "" both leave the list
    // empty.
    for (const QString& l : a.value(4).split(QLatin1Char(','), Qt::SkipEmptyParts))
        if (l != QLatin1String("-"))
            lines << l.toInt();
    // The extract command needs the pupil list; when it is disabled, the list is brought to the
    // front first.
    if (!MainForm->AuszugAct->isEnabled())
        activated(dtSch);
    QTimer::singleShot(0, SchFilterDialog, [this, geschl, invert, item, lines] {
        if (!SchFilterDialog->isVisible())
            return;
        checkFilterDialog();
        SchFilterDialog->ComboGeschl->setCurrentIndex(geschl);
        SchFilterDialog->InvertCheck->setChecked(invert);
        if (item != QLatin1String("-")) {
            // Choosing the item refills the dialog's list. The model picks the lines it expects,
            // and the list's selection is set to them, skipping rows the list does not have.
            SchFilterDialog->MultiFuncCombo->setCurrentIndex(item.toInt());
            FModel.chooseFilter(item.toInt(), lines);
            QListWidget* list = SchFilterDialog->MultiFuncList;
            list->clearSelection();
            for (int l : FModel.filterChosen())
                if (l < list->count())
                    list->item(l)->setSelected(true);
        }
        SchFilterDialog->OKButton->click();
    });
    const int before = int(MainForm->editors().size());
    command("AuszugAct");
    // Reset after the command, so the next extract's dialog shows these defaults again while
    // keeping the choice criterion.
    SchFilterDialog->ComboGeschl->setCurrentIndex(0);
    SchFilterDialog->InvertCheck->setChecked(false);
    // No new editor means the dialog was cancelled or gave nothing to show, and the model expects
    // no view.
    if (MainForm->editors().size() == before)
        return;
    MView v;
    v.caption = QStringLiteral("Auszug");
    v.pupils = FModel.select([&](const MSchueler& s) {
        // Gender 0 takes all, 1 girls, 2 boys. invert flips the whole match. Example: gender 1,
        // inverted, gives the boys plus the girls who fail the filter.
        const bool match = (geschl == 0 || (geschl == 1 ? !s.boy : s.boy)) && FModel.passesFilter(s);
        return match != invert;
    });
    v.ownEmpty = v.pupils.isEmpty();
    FModel.views << v;
}

void TSeqRun::overviewView(const QStringList& a)
{
    const bool pro = a[1] == QLatin1String("pro");
    TGridWidget* grid = pro ? MainForm->ProjekteGrid : MainForm->SchuelerGrid;
    grid->setRow(std::min(a[2].toInt(), grid->rowCount() - 1));
    const int row = grid->row();
    // The class text is read before the button is pressed.
    const QString text = grid->cell(0, row);
    press(pro ? "ProShowBut" : "SchShowBut");
    MView v;
    if (pro) {
        // Row k + 1 is project k; project 0 holds the pupils on none.
        if (FModel.projectCount() == 0 || row < 1)
            return;
        v.projekt = row - 1;
        v.caption = QStringLiteral("Projekt %1").arg(v.projekt);
        v.pupils = FModel.select([&](const MSchueler& s) { return FModel.valid(s.zuteil) == v.projekt; });
        // A project without pupils opens no view.
        if (v.pupils.isEmpty())
            return;
    } else {
        if (FModel.pupilCount() == 0 || row < 1)
            return;
        // A class without department letter is its class text; else its
        // grade and its last letter.
        static const QRegularExpression whole(QStringLiteral("^ *[+-]?\\d+$"));
        v.caption = QStringLiteral("Klasse ") + text;
        // Else the text before the last character must be a grade.
        if (!whole.match(text).hasMatch() && !whole.match(text.chopped(1)).hasMatch())
            return;
        if (whole.match(text).hasMatch())
            v.pupils = FModel.select([&](const MSchueler& s) { return klassenKey(klasseText(s)) == klassenKey(text); });
        else
            v.pupils = FModel.select([&](const MSchueler& s) {
                return TSeqModel::inClasses(s, {text.chopped(1).toInt()}, text.right(1).toUpper());
            });
        // An empty class still opens a view, marked ownEmpty.
        v.ownEmpty = v.pupils.isEmpty();
    }
    FModel.views << v;
}

void TSeqRun::closeView()
{
    TEditor* v = lastView();
    if (!v)
        return;
    v->close();
    // Delivering the deferred deletion removes the editor at once, so the checks that follow see
    // it gone. The model entry is dropped by pointer comparison, which never touches the deleted
    // editor.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    FModel.views.removeIf([v](const MView& m) { return m.editor == v; });
}

void TSeqRun::projectStat(const QStringList& a)
{
    struct TShow {
        int nr = 1;
        bool shown = false;
    };
    // Shared with the timer, which runs inside the statistics dialog while command or press is
    // waiting.
    const auto show = std::make_shared<TShow>();
    const int count = FModel.projectCount();
    QTimer::singleShot(0, ProStatD, [this, show, count, clicks = a.value(3)] {
        if (!ProStatD->isVisible())
            return;
        show->shown = true;
        checkProjectStat(show->nr);
        // "<<" and ">>" stop at the first and the last project.
        for (QChar c : clicks) {
            (c == QLatin1Char('<') ? ProStatD->Zurueck : ProStatD->Vor)->click();
            // The model clamps the shown number to 1 to count, as the dialog's own buttons are
            // expected to.
            show->nr = std::clamp(show->nr + (c == QLatin1Char('<') ? -1 : 1), 1, count);
            checkProjectStat(show->nr);
        }
        ProStatD->OkBtn->click();
    });
    // The menu command is expected enabled exactly when there is a project.
    bool expected = count > 0;
    if (a[2] == QLatin1String("act")) {
        checkEnabled("ProStatAct", expected);
        command("ProStatAct");
    } else {
        // Row k + 1 of the overview is project k; project 0 has none.
        TGridWidget* grid = MainForm->ProjekteGrid;
        grid->setRow(std::min(a[2].toInt(), grid->rowCount() - 1));
        // Row k + 1 gives project k, so rows 0 and 1 give numbers below 1 and no statistics.
        show->nr = grid->row() - 1;
        expected = expected && show->nr >= 1;
        press("ProStatBut");
    }
    if (show->shown != expected)
        fail(expected ? QStringLiteral("the project statistics did not show") : QStringLiteral("the project statistics showed"));
}

void TSeqRun::pupilStat(const QStringList& a)
{
    struct TShow {
        QList<TRecId> pupils;
        QString heading;
        bool shown = false;
    };
    const auto show = std::make_shared<TShow>();
    // The checks run inside the dialog: first the whole choice, then, if the step gives one, the
    // classes chosen through KlassenSelect.
    QTimer::singleShot(0, SchStatD, [this, show, choice = a.value(3)] {
        if (!SchStatD->isVisible())
            return;
        show->shown = true;
        checkPupilStat(show->pupils, show->heading);
        if (!choice.isEmpty()) {
            // Grades and departments chosen inside: "5,7:A".
            QList<int> grades;
            // Example: "5,7:A" gives grades 5 and 7 and the letters "A", and the expected heading
            // "Klassen 5 7 A". ":BC" gives no grade and the letters B and C.
            for (const QString& g : choice.section(QLatin1Char(':'), 0, 0).split(QLatin1Char(','), Qt::SkipEmptyParts))
                grades << g.toInt();
            std::sort(grades.begin(), grades.end());
            const QString letters = choice.section(QLatin1Char(':'), 1);
            // Queued before Waehle is clicked, so it fires inside the class dialog Waehle opens
            // and chooses grades and departments there.
            QTimer::singleShot(0, KlassenSelect, [grades, letters] {
                for (int i = 0; i < KlassenSelect->ListJgst->count(); ++i)
                    KlassenSelect->ListJgst->item(i)->setSelected(grades.contains(KlassenSelect->ListJgst->item(i)->text().toInt()));
                for (int i = 0; i < KlassenSelect->ListAbt->count(); ++i)
                    KlassenSelect->ListAbt->item(i)->setSelected(letters.contains(KlassenSelect->ListAbt->item(i)->text()));
                KlassenSelect->OkBtn->click();
            });
            SchStatD->Waehle->click();
            QString heading = QStringLiteral("Klassen");
            for (int g : grades)
                heading += QLatin1Char(' ') + QString::number(g);
            for (QChar l : letters)
                heading += QLatin1Char(' ') + l;
            checkPupilStat(FModel.select([&](const MSchueler& s) { return TSeqModel::inClasses(s, grades, letters); }), heading);
        }
        SchStatD->OkBtn->click();
    });
    // The statistics are expected only when there are pupils.
    bool expected = FModel.pupilCount() > 0;
    if (a[2] == QLatin1String("all")) {
        show->pupils = FModel.select([](const MSchueler&) { return true; });
        show->heading = QStringLiteral("Alle Klassen");
        checkEnabled("SchStatAct", expected);
        command("SchStatAct");
    } else {
        // The class of the overview row: its grade, and its department's
        // first letter or no department.
        TGridWidget* grid = MainForm->SchuelerGrid;
        grid->setRow(std::min(a[2].toInt(), grid->rowCount() - 1));
        const int row = grid->row();
        const QString text = grid->cell(0, row).trimmed();
        static const QRegularExpression number(QStringLiteral("^(\\d+)(.*)$"));
        // Example: a row reading "7b" gives grade 7, rest "b", heading "Klassen 7 b" and
        // department "B". A row reading "7" gives the letter " ", which stands for no department.
        const auto m = number.match(text);
        // A header row, or a class text that does not start with a number, must show no
        // statistics.
        expected = expected && row >= 1 && m.hasMatch();
        const int grade = m.captured(1).toInt();
        const QString rest = m.captured(2);
        show->heading = QStringLiteral("Klassen %1 ").arg(grade) + rest;
        const QString letter = rest.isEmpty() ? QStringLiteral(" ") : rest.left(1).toUpper();
        show->pupils = FModel.select([&](const MSchueler& s) { return TSeqModel::inClasses(s, {grade}, letter); });
        press("SchStatBut");
    }
    if (show->shown != expected)
        fail(expected ? QStringLiteral("the pupil statistics did not show") : QStringLiteral("the pupil statistics showed"));
}

namespace {

// The lines of a register and the pupils they must give, in a layout:
// "voll" full names; "teile" last and first name apart, some empty, some
// with letters beyond Windows-1252, which come as their base letters;
// "zusatz" a further name part after them, which no name consists of
// alone. Bad lines among them, one of them longer than a message quotes,
// and empty spreadsheet rows, which give nothing.
QList<TRegisterLine> registerLines(const QString& layout, int bad)
{
    // Good lines come first, one per name. A blank row follows the first line, and the bad line of
    // each number i up to bad follows the i-th good line. Two blank rows close the register.
    // Example: "teile" with bad 2 gives Şahin, a blank, a nameless line, Łukaszewicz, the
    // control-character line, then the six other names.
    QList<TRegisterLine> lines;
    // Last name, first name, further part, the name they give, folded.
    static const QList<QStringList> parts = {
        {"Şahin", "Ayşe", "", "Sahin Ayse", "f"},          {"Łukaszewicz", "Małgorzata", "", "Lukaszewicz Malgorzata", "f"},
        {"", "Karl", "", "Karl", ""},                     {"Lang", "", "", "Lang", ""},
        {"Popović", "Đorđe", "", "Popovic Dorde", "f"},    {"Yılmaz", "Emre", "", "Yilmaz Emre", "f"},
        {"Weiß", "Jürgen", "", "Weiß Jürgen", ""},        {"Öztürk", "Ümit", "", "Öztürk Ümit", ""}};
    // In "zusatz" the further part joins the name after a comma. "Lang" and the Şahin line have
    // none.
    static const QList<QStringList> further = {
        {"Berg", "Anna", "von", "Berg Anna, von", ""},    {"Lang", "", "", "Lang", ""},
        {"", "Karl", "zu", "Karl, zu", ""},               {"Şahin", "Ayşe", "", "Sahin Ayse", "f"},
        {"Weiß", "Jürgen", "van der", "Weiß Jürgen, van der", ""}};
    const bool voll = layout == QLatin1String("voll");
    const bool zusatz = layout == QLatin1String("zusatz");
    const QList<QStringList>& names = zusatz ? further : parts;
    // "voll" always has twelve lines; the other layouts have one line per name.
    const int count = voll ? 12 : int(names.size());
    const auto blank = [](const QString& text) {
        TRegisterLine l;
        l.text = text;
        l.blank = true;
        return l;
    };
    for (int i = 1; i <= count; ++i) {
        TRegisterLine l;
        l.good = true;
        l.pupil.boy = i % 2;
        l.pupil.jgst = 5 + i % 6;
        l.pupil.abt = QString(QLatin1Char("abc"[i % 3]));
        // Example: i = 1 gives grade 6, department "b", a boy, so the class field reads "6b,m".
        const QString klasse = QString::number(l.pupil.jgst) + l.pupil.abt + QLatin1Char(',') + QLatin1Char(l.pupil.boy ? 'm' : 'w');
        if (voll) {
            l.pupil.name = QStringLiteral("Jürgen Weiß %1").arg(i);
            l.text = l.pupil.name + QLatin1Char(',') + klasse;
        } else {
            const QStringList& n = names[i - 1];
            l.pupil.name = n[3];
            l.folded = !n[4].isEmpty();
            // Example: "teile", i = 1 writes "Şahin,Ayşe,6b,m" and expects the folded name "Sahin
            // Ayse".
            l.text = n[0] + QLatin1Char(',') + n[1] + QLatin1Char(',') + (zusatz ? n[2] + QLatin1Char(',') : QString()) + klasse;
        }
        lines << l;
        if (i == 1)
            lines << blank(QStringLiteral(",,,"));
        // bad is at most 3, so each kind of bad line appears at most once.
        if (i > bad)
            continue;
        // A line without a name, or too few fields; a name holding a
        // control character; a line too long to be quoted whole.
        const QString gap = zusatz ? QStringLiteral(",,") : QStringLiteral(",");
        TRegisterLine b;
        switch ((i - 1) % 3) {
        case 0:
            b.text = voll ? QStringLiteral("Schlecht %1;7a;m").arg(i) : zusatz ? QStringLiteral("  ,  ,von,6a,w") : QStringLiteral(",,6b,w");
            b.reason = voll ? QStringLiteral("Interpret: Zu wenige gültige Elemente") : QStringLiteral("Interpret: Kein Name");
            break;
        case 1: {
            const QString name = QStringLiteral("Kr\u0081ger Max");
            b.text = (voll ? name : QStringLiteral("Kr\u0081ger,Max") + gap.mid(1)) + QStringLiteral(",6a,m");
            b.reason = QStringLiteral("Interpret: Name ungültig (%1): Steuerzeichen U+0081 ist nicht erlaubt").arg(name);
            break;
        }
        default:
            // "Lang" with 120 e's makes the line longer than 100 characters, so import expects it
            // quoted as its first 99 characters and an ellipsis.
            b.text = QStringLiteral("Lang") + QString(120, QLatin1Char('e')) + QStringLiteral(",Anna") + gap + QStringLiteral("14z,w");
            b.reason = voll ? QStringLiteral("Interpret: Klasse ungültig (Anna)") : QStringLiteral("Interpret: Klasse ungültig (14z)");
            break;
        }
        lines << b;
    }
    lines << blank(QStringLiteral(" , , ")) << blank(QStringLiteral("\"\",\"\",\"  \""));
    return lines;
}

QByteArray encodeRegister(const QList<TRegisterLine>& lines, const QString& encoding)
{
    // The whole text, used for every encoding but "mixed".
    QString text;
    QByteArray mixed;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString line = lines[i].text + QStringLiteral("\r\n");
        text += line;
        // Line by line: UTF-8 and Windows-1252 by turns, as far as the
        // code page holds the line.
        mixed += i % 2 == 0 && Ansi::isEncodable(line) ? Ansi::encode(line) : line.toUtf8();
    }
    if (encoding == QLatin1String("ansi"))
        return Ansi::encode(text);
    if (encoding == QLatin1String("utf16"))
        return QStringEncoder(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom)(text);
    if (encoding == QLatin1String("mixed"))
        return mixed;
    // "utf8" and any unknown name give plain UTF-8; "utf8bom" adds the UTF-8 byte-order mark.
    return (encoding == QLatin1String("utf8bom") ? QByteArray("\xEF\xBB\xBF") : QByteArray()) + text.toUtf8();
}

}   // namespace

void TSeqRun::import(const QStringList& a)
{
    const int bad = a[2].toInt();
    const QString layout = a.value(5);
    const QList<TRegisterLine> lines = registerLines(layout, bad);
    const QString file = path(QStringLiteral("kartei.txt"));
    // The same file is rewritten at each import step.
    writeFileBytes(file, encodeRegister(lines, a[1]));
    FUi.policy.files = {file};
    QList<int> grades;
    for (const QString& g : a.value(6).split(QLatin1Char(','), Qt::SkipEmptyParts))
        if (g != QLatin1String("-"))
            grades << g.toInt();
    // Runs inside the import dialog. It assigns each field number its meaning on the elements
    // page, then chooses the grades through KlassenSelect and confirms.
    QTimer::singleShot(0, ImportDialog, [layout, grades] {
        if (!ImportDialog->isVisible())
            return;
        ImportDialog->Pages->setCurrentWidget(ImportDialog->ElementsPage);
        // Fields to meanings: full name, or last name, first name and a
        // further part; class, gender.
        const QList<std::pair<int, int>> meanings =
            layout == QLatin1String("teile")    ? QList<std::pair<int, int>>{{1, 3}, {2, 2}, {3, 6}, {4, 5}}
            : layout == QLatin1String("zusatz") ? QList<std::pair<int, int>>{{1, 3}, {2, 2}, {3, 4}, {4, 6}, {5, 5}}
                                                : QList<std::pair<int, int>>{{1, 1}, {2, 6}, {3, 5}};
        for (auto [nr, row] : meanings) {
            ImportDialog->NrSelect->setValue(nr);
            ImportDialog->AssignBox->setCurrentRow(row);
            // Space on the selected meaning assigns it to the field number set just before, so
            // each number is set before its row is chosen.
            QTest::keyClick(ImportDialog->AssignBox, Qt::Key_Space);
        }
        if (!grades.isEmpty()) {
            QTimer::singleShot(0, KlassenSelect, [grades] {
                for (int i = 0; i < KlassenSelect->ListJgst->count(); ++i)
                    KlassenSelect->ListJgst->item(i)->setSelected(grades.contains(KlassenSelect->ListJgst->item(i)->text().toInt()));
                KlassenSelect->OkBtn->click();
            });
            ImportDialog->KlSelectBut->click();
        }
        ImportDialog->OkButton->click();
    });
    // As with open, the model decides from the save answer whether the import goes on at all.
    const bool goesOn = FModel.askToSave(dtSch, answerOf(a[4]), path(QStringLiteral("frage")));
    command("ImportAct");
    if (!goesOn)
        return;
    // Each bad line asks, quoting the line cut; "Abbrechen" at the first
    // leaves the old list. An empty spreadsheet row asks nothing.
    const bool cancel = a[3] == QLatin1String("abbrechen");
    // Lines over 100 characters are quoted as their first 99 and an ellipsis.
    const auto quoted = [](const QString& line) { return line.size() > 100 ? line.left(99) + QChar(0x2026) : line; };
    QList<MSchueler> read;
    QStringList skipped;
    int folded = 0;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const TRegisterLine& l = lines[i];
        // Folded names are counted only among good lines within the chosen grades, matching the
        // closing message's count.
        if (l.good && TSeqModel::inClasses(l.pupil, grades, QString()))
            folded += l.folded;
        if (l.good)
            read << l.pupil;
        if (l.good || l.blank)
            continue;
        TMessage question;
        // Line numbers are 1-based and count blank rows too, as the file does.
        question.text = QStringLiteral("Lesefehler in Zeile %1: %2\r\n%3").arg(i + 1).arg(l.reason, quoted(l.text));
        FUi.policy.exact << question;
        // Cancel at the first bad line expects no closing message and leaves the model's pupils
        // unchanged.
        if (cancel)
            return;
        skipped << QStringLiteral("Zeile %1: %2: %3").arg(i + 1).arg(l.reason, quoted(l.text));
    }
    QList<MSchueler> kept;
    for (const MSchueler& s : read)
        if (TSeqModel::inClasses(s, grades, QString()))
            kept << s;
    TMessage closing;
    // Example: five good lines of which three lie in the chosen grades give "3 von 5
    // Schülerdatensätzen importiert."; none kept leaves the old list.
    closing.text = kept.isEmpty() ? QStringLiteral("Es wurde kein Schüler importiert; die bisherige Liste bleibt erhalten.")
                                  : QStringLiteral("%1 von %2 Schülerdatensätzen importiert.").arg(kept.size()).arg(read.size());
    if (skipped.size() == 1)
        closing.text += QStringLiteral("\r\n1 Zeile wurde übersprungen.");
    else if (skipped.size() > 1)
        closing.text += QStringLiteral("\r\n%1 Zeilen wurden übersprungen.").arg(skipped.size());
    if (folded == 1)
        closing.text += QStringLiteral("\r\n1 Name enthielt Buchstaben, die eine Datendatei nicht speichern kann; "
                                       "er wurde ohne Akzente geschrieben (z. B. Ş als S).");
    else if (folded > 1)
        closing.text += QStringLiteral("\r\n%1 Namen enthielten Buchstaben, die eine Datendatei nicht speichern kann; "
                                       "sie wurden ohne Akzente geschrieben (z. B. Ş als S).").arg(folded);
    // The details list every skipped line, one per line.
    closing.details = skipped.join(QLatin1Char('\n'));
    FUi.policy.exact << closing;
    // The model's pupil list is replaced only when something was imported.
    if (!kept.isEmpty())
        FModel.replacePupils(kept);
}

void TSeqRun::save(bool newName, const QString& name)
{
    TEditor* editor = MainForm->activeEditor();
    if (!editor)
        return;
    const bool pupils = editor->getDataType() == dtSch;
    // A name typed with its extension is taken as it is.
    const QString asked = path(name) + (name.contains(QLatin1Char('.')) ? "" : pupils ? ".EIN" : ".PRO");
    // The dialog is answered without extension; the program adds it.
    FUi.policy.saveAs = path(name);
    FUi.policy.required << Written;
    command(newName ? "SaveAsAct" : "SaveAct");
    QString written = asked;
    // A view is saved through its model view, under the asked name.
    if (!editor->Editable()) {
        FModel.saveView(asked, *viewOf(editor));
    } else if (!newName) {
        // A list that shares its file with the other one is saved under a
        // name chosen again.
        written = FModel.saveTarget(editor->getDataType(), asked);
    }
    if (editor->Editable()) {
        if (pupils)
            FModel.savePupils(written);
        else
            FModel.saveProjects(written);
    }
    // Recorded by file name, so nextStep can offer the file to later open steps.
    FSaved << QFileInfo(written).fileName();
    FSaved.removeDuplicates();
    checkSaved(written);
}

void TSeqRun::print(bool pdf, const QString& name)
{
    TEditor* editor = MainForm->activeEditor();
    if (!editor)
        return;
    TData* data = editor->getData();
    // A print counts as sent to the recording printer only when this count grows.
    const int begun = FPrinter.documentsBegun;
    IPrinterDevice* recording = nullptr;
    // A PDF file of its own, or a file a list was read from.
    const QString file = path(name.isEmpty() ? QStringLiteral("druck.pdf") : name);
    if (pdf) {
        // Removed first, so a header left by an earlier print cannot pass for this one.
        if (name.isEmpty())
            QFile::remove(file);
        // The Qt printer takes over for the PDF; the device SetPrinter returns is put back
        // afterwards.
        recording = SetPrinter(&QtPrinter());
        FUi.policy.pdf = file;
    }
    // Runs inside the print dialog. For a PDF, the setup button calls the seam's printerSetup,
    // which sets the file; the footer is switched off before OK.
    QTimer::singleShot(0, PrintConfDialog, [pdf] {
        if (!PrintConfDialog->isVisible())
            return;
        if (pdf)
            PrintConfDialog->SetupButton->click();
        PrintConfDialog->CheckFooter->setChecked(false);
        PrintConfDialog->OKButton->click();
    });
    command("PrintAct");
    // Closing the question about the choices ends the command.
    const bool closed = FUi.policy.voll == TModalResult::mrCancel && FUi.texts().contains(QStringLiteral("Schülerwahlen mit angeben?"));
    if (closed && (FPrinter.documentsBegun != begun || FUi.texts().contains(QStringLiteral("Druckauftrag abgesendet.")))) {
        fail(QStringLiteral("the list was printed after the question about the choices was closed"));
        return;
    }
    if (pdf) {
        QtPrinter().setPdfFile(QString());
        SetPrinter(recording);
        if (FUi.texts().contains(QStringLiteral("Druckauftrag abgesendet."))) {
            // A sent PDF must start with the PDF header. The model then notes the file as
            // exported, which may replace a list's file.
            if (!fileBytes(file).startsWith("%PDF"))
                fail(QStringLiteral("the PDF file was not written"));
            FModel.exported(file);
        }
    } else if (FPrinter.documentsBegun != begun) {
        // Compared with page breaks, unlike an export.
        checkOutput(*data, readPrint(FPrinter), true);
    }
    if (FUi.texts().contains(QStringLiteral("Druckauftrag abgesendet.")))
        adoptOrder(editor);
}

void TSeqRun::exportTo(int filter, const QString& name)
{
    TEditor* editor = MainForm->activeEditor();
    if (!editor)
        return;
    // Into a file of its own, or a name typed with its extension.
    const QString file = name.isEmpty() ? path(QStringLiteral("export%1").arg(++FExports)) : path(name);
    // The program adds .HTML for filter 3 and .TXT otherwise; a typed name keeps its extension.
    const QString written = name.isEmpty() ? file + (filter == 3 ? ".HTML" : ".TXT") : file;
    // Known beforehand, so a file created after the question was cancelled can be told from one
    // that was already there.
    const bool existed = QFileInfo::exists(written);
    FUi.policy.files = {file};
    FUi.policy.filterIndex = filter;
    command("ExportAct");
    const bool done = !FUi.texts().filter(QStringLiteral(" exportiert.")).isEmpty();
    const bool closed = FUi.policy.voll == TModalResult::mrCancel && FUi.texts().contains(QStringLiteral("Schülerwahlen mit angeben?"));
    if (closed && (done || (!existed && QFileInfo::exists(written)))) {
        fail(QStringLiteral("the list was exported after the question about the choices was closed"));
        return;
    }
    if (!done)
        return;
    FModel.exported(written);
    adoptOrder(editor);
    // Read back in format filter - 1, 0 to 2, and compared without page breaks.
    checkOutput(*editor->getData(), readExport(written, filter - 1), false);
}

void TSeqRun::quit(const QStringList& a)
{
    const TAnswer answer = answerOf(a.value(1));
    // The model expects the save questions for both lists; with a Cancel, or a save that does not
    // go on, the window must stay open.
    const bool closes = FModel.askToSave({dtPro, dtSch}, answer, path(QStringLiteral("frage")));
    // Closed the same way command starts an action, so the close runs from event delivery.
    QMetaObject::invokeMethod(MainForm, &QWidget::close, Qt::QueuedConnection);
    QCoreApplication::sendPostedEvents(MainForm, QEvent::MetaCall);
    if (MainForm->isVisible() == closes)
        fail(closes ? QStringLiteral("the main window stayed open") : QStringLiteral("the main window closed"));
    // A closed window ends the run's loop.
    FQuit = closes;
}

// ------------------------------------------------------------ the runs

bool TSeqRun::runStep(const QString& step)
{
    // Logged first, so a failing step is the last entry, and nextStep reads the step that went
    // before.
    FLog << step;
    const QStringList a = step.split(QLatin1Char(' '));
    const QString verb = a[0];
    // A fresh policy for each step; only EmptyRecord is allowed for every step.
    TPolicy policy;
    policy.allowed << EmptyRecord;
    QString saveAnswer;
    // The save answer sits at a[2] for open, a[1] for new and quit, and a[4] for import.
    if (verb == QLatin1String("open") || verb == QLatin1String("new") || verb == QLatin1String("quit"))
        saveAnswer = a.value(verb == QLatin1String("open") ? 2 : 1);
    if (verb == QLatin1String("import"))
        saveAnswer = a.value(4);
    if (!saveAnswer.isEmpty()) {
        policy.save = resultOf(saveAnswer);
        // A save that the question asks for is answered with the file "frage", the same path the
        // model's askToSave receives.
        policy.saveAs = path(QStringLiteral("frage"));
        policy.allowed << QRegularExpression::escape(TSeqModel::saveQuestion(dtPro))
                       << QRegularExpression::escape(TSeqModel::saveQuestion(dtSch)) << Written << ReadCount;
    }
    if (verb == QLatin1String("edit") || verb == QLatin1String("delhand") || verb == QLatin1String("deleint")) {
        // The answer sits at a[4] for edit and at a[1] for delhand and deleint.
        policy.yesNo = resultOf(a.value(verb == QLatin1String("edit") ? 4 : 1));
        policy.allowed << Renumber << DeleteCloses << ByHand << ClearAll;
    }
    if (verb == QLatin1String("auto"))
        policy.allowed << AutoDone;
    if (verb == QLatin1String("import"))
        policy.badLine = resultOf(a[3]);
    if (verb.startsWith(QLatin1String("save")))
        policy.allowed << Written;
    if (verb == QLatin1String("print") || verb == QLatin1String("export")) {
        // The answer about the choices sits at a[1] for print and a[2] for export.
        policy.voll = resultOf(a[verb == QLatin1String("print") ? 1 : 2]);
        policy.allowed << WithChoices << PrintSent << Exported;
        // Only sorted pupils are printed or exported.
        const TEditor* e = MainForm->activeEditor();
        if (e && e->getDataType() == dtSch && static_cast<const TSchuelerData*>(e->getData())->getSort() == sc_NotSorted)
            policy.allowed << OnlySorted;
    }
    // The main window is the active one again once a dialog has closed.
    QApplication::setActiveWindow(MainForm);
    FUi.policy = policy;
    // The seam's record and the model's expected questions start empty, so the checks below see
    // this step alone.
    FUi.clear();
    FModel.questions.clear();

    if (verb == QLatin1String("open"))
        open(a);
    else if (verb == QLatin1String("type"))
        type(a);
    else if (verb == QLatin1String("move"))
        move(a);
    else if (verb == QLatin1String("edit"))
        insertOrDelete(a);
    else if (verb == QLatin1String("new"))
        newData(a);
    else if (verb == QLatin1String("activate") && a[1] == QLatin1String("next"))
        command("NextWinAct");
    else if (verb == QLatin1String("activate"))
        activated(kindOf(a[1]));
    else if (verb == QLatin1String("sort"))
        sort(a[1]);
    else if (verb == QLatin1String("auto"))
        automatic(a[1].toInt());
    else if (verb == QLatin1String("hand"))
        hand(a[1].toInt(), a[2]);
    else if (verb == QLatin1String("deleint") || verb == QLatin1String("delhand"))
        clearAll(verb == QLatin1String("delhand"));
    else if (verb == QLatin1String("extract"))
        extract(a);
    else if (verb == QLatin1String("correct"))
        correct(a);
    else if (verb == QLatin1String("closeview"))
        closeView();
    else if (verb == QLatin1String("view"))
        overviewView(a);
    else if (verb == QLatin1String("stat") && a[1] == QLatin1String("pro"))
        projectStat(a);
    else if (verb == QLatin1String("stat"))
        pupilStat(a);
    else if (verb == QLatin1String("import"))
        import(a);
    else if (verb == QLatin1String("save"))
        save(false, QStringLiteral("gesichert"));
    else if (verb == QLatin1String("saveas"))
        save(true, a[1]);
    else if (verb == QLatin1String("print"))
        print(a.value(2) == QLatin1String("pdf"), a.value(3));
    else if (verb == QLatin1String("export"))
        exportTo(a[1].toInt(), a.value(3));
    else if (verb == QLatin1String("quit"))
        quit(a);
    else
        return fail(QStringLiteral("unknown step"));
    // Runs what is still queued before the messages are judged.
    QCoreApplication::processEvents();
    if (!FOk)
        return false;

    // Each shown message must match an allowed or required pattern, or equal an exact text.
    for (const TMessage& m : FUi.messages) {
        bool ok = false;
        for (const QString& pattern : FUi.policy.allowed + FUi.policy.required)
            ok = ok || QRegularExpression(pattern).match(m.text).hasMatch();
        for (const TMessage& e : FUi.policy.exact)
            ok = ok || e.text == m.text;
        if (!ok)
            return fail(QStringLiteral("the message \"%1\" showed").arg(m.text));
    }
    // Each required pattern must match at least one shown message.
    for (const QString& pattern : FUi.policy.required)
        if (FUi.texts().filter(QRegularExpression(pattern)).isEmpty())
            return fail(QStringLiteral("no message matched \"%1\"").arg(pattern));
    for (const TMessage& m : FUi.policy.exact) {
        // An exact message must show, and its details must be equal too.
        const auto shown = std::find_if(FUi.messages.begin(), FUi.messages.end(), [&m](const TMessage& s) { return s.text == m.text; });
        if (shown == FUi.messages.end())
            return fail(QStringLiteral("the message \"%1\" did not show").arg(m.text));
        if (shown->details != m.details)
            return fail(QStringLiteral("the message \"%1\" shows the details\n  %2\ninstead of\n  %3")
                            .arg(m.text, QString(shown->details).replace('\n', "\n  "), QString(m.details).replace('\n', "\n  ")));
    }
    if (FUi.unanswered)
        return fail(QStringLiteral("a question found no answer"));
    if (QWidget* modal = QApplication::activeModalWidget())
        return fail(QStringLiteral("the dialog %1 stayed open").arg(modal->objectName()));
    // The save questions must come in the order and number the model expects.
    const QStringList asked = FUi.texts().filter(QStringLiteral("Sollen sie gespeichert werden?"));
    if (asked != FModel.questions)
        return fail(QStringLiteral("the step asked\n  %1\ninstead of\n  %2")
                        .arg(asked.join(QStringLiteral("\n  ")), FModel.questions.join(QStringLiteral("\n  "))));
    FModel.fillEmptyEditors();
    bindRecords();
    // Checked in order; the first check that fails ends the step.
    return checkLists() && checkEditors() && checkCounts();
}

bool TSeqRun::run(const QStringList& fixed, int seed, int steps)
{
    // Seeding first makes the step count and every random step follow from the seed alone.
    FRandom.seed(unsigned(seed));
    writeSchool();
    const bool random = fixed.isEmpty();
    // Example: 40 steps give 20 to 40 random steps.
    const int total = random ? steps / 2 + int(FRandom() % unsigned(steps / 2 + 1)) : int(fixed.size());
    const QStringList start = {QStringLiteral("open pro nein schule.PRO"), QStringLiteral("open ein nein schule.EIN")};
    // A random run adds three steps: the two opening ones and a closing quit. Example: total 20
    // runs opens at i = 0 and 1, random steps at 2 to 21, and the quit at 22. A window closed
    // earlier ends the loop.
    for (int i = 0; i < total + (random ? 3 : 0) && !FQuit; ++i) {
        QString step;
        if (!random)
            step = fixed[i];
        else if (i < 2)
            step = start[i];
        else if (i == total + 2)
            step = QStringLiteral("quit ") + QStringList{"ja", "nein", "abbrechen"}[int(FRandom() % 3)];
        else
            step = nextStep();
        if (!runStep(step))
            return false;
    }
    return true;
}
