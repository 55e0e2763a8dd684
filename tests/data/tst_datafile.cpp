#include "UDataTestUtil.h"
#include "data/UDataFile.h"
#include "data/UEinteilungBasics.h"
#include "platform/UAnsiText.h"
#include "platform/UStringGrid.h"
#include "tests/support/UScriptedUi.h"
#include "tests/support/UTestFiles.h"

#include <QRandomGenerator>
#include <QtTest>
#include <unistd.h>

namespace {

// These are the count messages for pupil and project lines with a wrong number of fields, expected
// by many rows.
const QString kSchCount = QStringLiteral("Schuelerdatenzeile enthaelt falsche Anzahl Elemente");
const QString kProCount = QStringLiteral("Projektdatenzeile enthaelt falsche Anzahl Elemente");

// Reads path as kind into list; returns the result of Read.
int readFile(TFileType kind, const QString& path, TData& list, bool concat = false)
{
    TDataFile f(kind, path);
    // Returning -2 for a failed open keeps it apart from the -1 that Read returns on a file not
    // open for reading.
    if (!f.OpenRead())
        return -2;
    const int n = f.Read(list, concat);
    f.Close();
    return n;
}

// Writes list as kind to path and returns the count from Write; Close puts the file in place and
// may throw EInOutError, which passes to the caller.
int writeFile(TFileType kind, const QString& path, const TData& list)
{
    TDataFile f(kind, path);
    if (!f.OpenWrite())
        return -2;
    const int n = f.Write(list);
    f.Close();
    return n;
}

// Each pupil becomes the line it would be written as, so two lists compare by file content.
QStringList pupilLines(const TSchuelerData& sd)
{
    QStringList r;
    for (int i = 1; i <= sd.Anz(); ++i)
        r << sd.getNr(i)->ToZeile().AsString();
    return r;
}

} // namespace

// All slots share the one temporary folder FDir; path names a file inside it.
class TestDataFile : public QObject {
    Q_OBJECT
private slots:
    void init();
    void modes();
    void projectFile_data();
    void projectFile();
    void lineEnds_data();
    void lineEnds();
    void commentsAndEmptyLines();
    void blankSlashIsARecord();
    void junkLines_data();
    void junkLines();
    void placesOfProjectLines_data();
    void placesOfProjectLines();
    void storedNumbersAndSkippedLines();
    void severalFilesReadIntoAListOfTheirOwn_data();
    void severalFilesReadIntoAListOfTheirOwn();
    void takenRecordsMoveIntoTheList();
    void badLinesReportedAndSkipped();
    void pupilControlCharactersReadAsBlanks_data();
    void pupilControlCharactersReadAsBlanks();
    void manyBadLinesCapped_data();
    void manyBadLinesCapped();
    void readErrorAfterManyBadLines();
    void atMostMaxProjects_data();
    void atMostMaxProjects();
    void pupilFileAsProjects();
    void pupilFieldCountPerKind_data();
    void pupilFieldCountPerKind();
    void concatReads();
    void withoutConcatEmptiesFirst();
    void roundTrip();
    void everyByteRoundTrips();
    void assignmentFileAsChoicesFile();
    void writesCrLf();
    void writeEmpty();
    void notOpen();
    void missingAndUnopenable();
    void unclosedWriteKeepsOldFile();
    void failedCommitIsReported();
    void nulByteSkipsItsLine_data();
    void nulByteSkipsItsLine();
    void binaryFile();
    void binaryMessageKeepsPercentName();
    void veryLongLine();
    void wrongListKind();
    void readThenCountEint();

private:
    QTemporaryDir FDir;
    QString path(const QString& name) const { return FDir.filePath(name); }
};

// Qt Test calls init before every slot, so a folder that could not be made fails each test at
// once.
void TestDataFile::init()
{
    QVERIFY(FDir.isValid());
}

// The mode follows the calls: closed at first, read or write while open, closed after Close, and
// the same object can be opened again afterwards.
void TestDataFile::modes()
{
    writeBytes(path("m.PRO"), "1; A; 1; 13; 0; 0; -; -; \r\n");
    TDataFile f(ft_proj, path("m.PRO"));
    QCOMPARE(f.getMode(), fm_closed);
    QCOMPARE(f.getType(), ft_proj);
    QVERIFY(f.OpenRead());
    QCOMPARE(f.getMode(), fm_read);
    f.Close();
    QCOMPARE(f.getMode(), fm_closed);
    QVERIFY(f.OpenWrite());
    QCOMPARE(f.getMode(), fm_write);
    f.Close();
    QCOMPARE(f.getMode(), fm_closed);
}

// Each row is the bytes of a project file; the expected names include the lines kept as closed
// projects, which are named after their line.
void TestDataFile::projectFile_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QStringList>("names");   // every project of the list
    QTest::addColumn<int>("read");            // the lines read whole
    QTest::addColumn<QStringList>("messages");

    // Stored numbers 5, 9 and 12 give way to places 1, 2 and 3, and the byte in the last name is
    // read through the code page as ß.
    QTest::newRow("numbers by file order")
        << QByteArray("5; Theater; 5; 10; 8; 20; -; -;   0; \r\n9; Chor; 1; 13; 0; 40; w; -;   0; \r\n"
                      "12; Fu\xdf" "ball; 7; 13; 10; 22; m; X;   0; \r\n")
        << QStringList{"Theater", "Chor", QStringLiteral("Fußball")} << 3 << QStringList{};
    // Both 8 and 9 fields make a project line.
    QTest::newRow("8 and 9 fields")
        << QByteArray("1; A; 1; 13; 0; 0; -; -; \r\n1; B; 1; 13; 0; 0; -; -; 0; \r\n")
        << QStringList{"A", "B"} << 2 << QStringList{};
    // A bad line keeps its place, so the projects behind it keep their
    // numbers; its number is its line in the file, comments counted.
    QTest::newRow("bad line keeps its place")
        << QByteArray("1; A; 1; 13; 0; 0; -; -; \r\n/ Kommentar\r\n\r\n1; B; 0; 13; 0; 0; -; -; \r\n"
                      "1; C; 1; 13; 0; 0; -; -; \r\n")
        << QStringList{"A", "Zeile 4 nicht lesbar", "C"} << 2
        << QStringList{QStringLiteral("Projektdatenzeile: Feld \"Mindest-Jahrgangsstufe\" fehlerhaft ()")};
    // Lines of 7 and 10 fields are refused with the count message, and both stand as closed
    // projects before C.
    QTest::newRow("7 and 10 fields")
        << QByteArray("1; A; 1; 13; 0; 0; -; \r\n1; A; 1; 13; 0; 0; -; -; 0; x; \r\n1; C; 1; 13; 0; 0; -; -; \r\n")
        << QStringList{"Zeile 1 nicht lesbar", "Zeile 2 nicht lesbar", "C"} << 1 << QStringList{kProCount, kProCount};
    // A blank between a number and its ; makes the number field unreadable.
    QTest::newRow("number with blank before ;")
        << QByteArray("1 ; A; 1; 13; 0; 0; -; -; \r\n1; B; 1; 13; 0; 0; -; -; \r\n")
        << QStringList{"Zeile 1 nicht lesbar", "B"} << 1
        << QStringList{QStringLiteral("Projektdatenzeile: Feld \"Nummer\" fehlerhaft ()")};
    // Tab, escape and DEL become blanks without a message; in the second line the blank from the
    // leading tab is trimmed, giving Theater with a trailing blank.
    QTest::newRow("control characters in names read as blanks")
        << QByteArray("1; Chor\t1; 1; 13; 0; 0; -; -; \r\n2; \tTheater\x1b; 1; 13; 0; 0; -; -; \r\n"
                      "3; Film\x7f" "AG\x7f; 1; 13; 0; 0; -; -; \r\n")
        << QStringList{"Chor 1", "Theater ", "Film AG "} << 3 << QStringList{};
    // Undefined code-page bytes become blanks as well, giving Kr ger AG.
    QTest::newRow("undefined bytes in a name read as blanks")
        << QByteArray("1; Kr\x81ger\x9d" "AG; 1; 13; 0; 0; -; -; \r\n") << QStringList{"Kr ger AG"} << 1 << QStringList{};
    // A line of blanks, control characters or the DOS end-of-file byte
    // gives nothing after the last project.
    QTest::newRow("end-of-file byte as the last line")
        << QByteArray("1; A; 1; 13; 0; 0; -; -; \r\n2; B; 1; 13; 0; 0; -; -; \r\n\x1a")
        << QStringList{"A", "B"} << 2 << QStringList{};
    // Before it, such a line keeps its place as a bad line does, without a
    // message; an empty line holds none.
    QTest::newRow("blank and control lines keep their places")
        << QByteArray("1; A; 1; 13; 0; 0; -; -; \r\n   \r\n\t\x1b\r\n\r\n\x7f \x1a\x1f\r\n"
                      "1; B; 0; 13; 0; 0; -; -; \r\n1; C; 1; 13; 0; 0; -; -; \r\n\x1a\r\n")
        << QStringList{"A", "Zeile 2 nicht lesbar", "Zeile 3 nicht lesbar", "Zeile 5 nicht lesbar",
                       "Zeile 6 nicht lesbar", "C"}
        << 2 << QStringList{QStringLiteral("Projektdatenzeile: Feld \"Mindest-Jahrgangsstufe\" fehlerhaft ()")};
    // No number depends on a line after the last project.
    QTest::newRow("bad lines after the last project")
        << QByteArray("1; A; 1; 13; 0; 0; -; -; \r\n1; B; 0; 13; 0; 0; -; -; \r\n/ Ende\r\nkaputt\r\n")
        << QStringList{"A"} << 1
        << QStringList{QStringLiteral("Projektdatenzeile: Feld \"Mindest-Jahrgangsstufe\" fehlerhaft ()"), kProCount};
    // No line is a project line, so the file is refused as a whole with one message and 0 lines
    // read.
    QTest::newRow("pupils read as projects")
        << QByteArray("Anna; w; 7; a; -; 1; 2; 0; 0; 0; 1; \r\nBert; m; 8; b; -; 2; 0; 0; 0; 0; 2; \r\n")
        << QStringList{} << 0
        << QStringList{QStringLiteral("Die Datei p.PRO enthält keine Projektzeile und wurde nicht gelesen.")};
    // With only blank and control lines there is no project, and unlike the row above no message.
    QTest::newRow("only blank and control lines")
        << QByteArray("   \r\n\t\r\n\x1a") << QStringList{} << 0 << QStringList{};
    // A tab after a number spoils that field, so the line stands as a closed project with a
    // message.
    QTest::newRow("control character in a number field")
        << QByteArray("1; A; 1; 13; 0; 0; -; -; \r\n2; B; 1\t; 13; 0; 0; -; -; \r\n3; C; 1; 13; 0; 0; -; -; \r\n")
        << QStringList{"A", "Zeile 2 nicht lesbar", "C"} << 2
        << QStringList{QStringLiteral("Projektdatenzeile: Feld \"Mindest-Jahrgangsstufe\" fehlerhaft ()")};
}

// Reads the row's bytes, checks that each project's nr is its place and that each unreadable line
// holds a new project's defaults but closed, then writes the list and reads it back.
void TestDataFile::projectFile()
{
    QFETCH(QByteArray, content);
    QFETCH(QStringList, names);
    QFETCH(int, read);
    QFETCH(QStringList, messages);
    TScriptedUi ui;
    writeBytes(path("p.PRO"), content);
    TOwnedProjektData pd;
    TDataFile f(ft_proj, path("p.PRO"));
    QVERIFY(f.OpenRead());
    // The count returned leaves out the lines kept as closed projects, which only add to the list.
    QCOMPARE(f.Read(pd, false), read);
    f.Close();
    // In these rows a read counts as complete exactly when no message was shown.
    QCOMPARE(f.ReadComplete(), messages.isEmpty());
    QCOMPARE(pd.Anz(), int(names.size()));
    for (int k = 1; k <= pd.Anz(); ++k) {
        const TProjekt* p = pd.getNr(k);
        QCOMPARE(p->nr, k);
        QCOMPARE(p->name, names.at(k - 1));
        if (p->name.endsWith(QLatin1String(" nicht lesbar"))) {
            // a new project's defaults, but closed
            QCOMPARE(p->ToZeile().AsString(), QStringLiteral("%1; %2; 1; 13; 0; 1000; -; X;   0; ").arg(k).arg(p->name));
        }
    }
    QCOMPARE(ui.texts(), messages);
    // Every message is an OK box captioned zuv.
    for (const TMessage& m : std::as_const(ui.messages)) {
        QCOMPARE(m.caption(), QStringLiteral("zuv"));
        QCOMPARE(m.buttons, TMsgButtons(mbOK));
    }

    // Written and read again, the list comes back whole.
    QCOMPARE(writeFile(ft_proj, path("again.PRO"), pd), pd.Anz());
    ui.clear();
    TOwnedProjektData back;
    // The saved closed projects are now ordinary lines, so the whole file reads back without a
    // message.
    QCOMPARE(readFile(ft_proj, path("again.PRO"), back), pd.Anz());
    QVERIFY(ui.messages.isEmpty());
    for (int k = 1; k <= pd.Anz(); ++k)
        QCOMPARE(back.getNr(k)->ToZeile(), pd.getNr(k)->ToZeile());
}

// CR, LF and CR LF all end a line, and a last line without an end is read as well.
void TestDataFile::lineEnds_data()
{
    QTest::addColumn<QByteArray>("eol");
    QTest::addColumn<bool>("finalEol");
    QTest::newRow("CR LF") << QByteArray("\r\n") << true;
    QTest::newRow("CR") << QByteArray("\r") << true;
    QTest::newRow("LF") << QByteArray("\n") << true;
    QTest::newRow("CR LF, last line open") << QByteArray("\r\n") << false;
    QTest::newRow("LF, last line open") << QByteArray("\n") << false;
}

void TestDataFile::lineEnds()
{
    QFETCH(QByteArray, eol);
    QFETCH(bool, finalEol);
    // Three pupil lines stand among a comment and an empty line; the third name holds a code-page
    // byte read as ü.
    const QList<QByteArray> lines{"Anna; w; 7; a; -; 1; 2; 0; 0; 0; 1; ", "/ Kommentar", "",
                                  "Bert; m; 8; b; F; 2; 0; 0; 0; 0; 2; ",
                                  "J\xfcrgen; m; 9; c; 3; 1; 2; 3; 0; 0; 3; "};
    QByteArray content = lines.join(eol);
    if (finalEol)
        content += eol;
    writeBytes(path("e.EIN"), content);
    TScriptedUi ui;
    TOwnedSchuelerData sd;
    // Only the pupil lines count: the comment and the empty line give nothing.
    QCOMPARE(readFile(ft_teil, path("e.EIN"), sd), 3);
    QCOMPARE(ui.messages.size(), 0);
    QCOMPARE(sd.getNr(1)->name, QStringLiteral("Anna"));
    QCOMPARE(sd.getNr(2)->name, QStringLiteral("Bert"));
    QCOMPARE(sd.getNr(3)->name, QStringLiteral("Jürgen"));
    // The last field gives zuteil 3, and the number 3 in the fifth field gives the hand index.
    QCOMPARE(sd.getNr(3)->zuteil, 3);
    QCOMPARE(sd.getNr(3)->hand, 3);
}

// A file of comments and empty lines reads 0 records without a message, and because Read without
// concat empties the list first, the earlier project is gone.
void TestDataFile::commentsAndEmptyLines()
{
    TScriptedUi ui;
    writeBytes(path("c.PRO"), "/ nur Kommentare\r\n\r\n//\r\n\r\n");
    TOwnedProjektData pd;
    pd.add(new TProjekt(1));
    QCOMPARE(readFile(ft_proj, path("c.PRO"), pd), 0);
    QCOMPARE(pd.Anz(), 0);
    // The entry numbered 0 remains after emptying; Anz does not count it.
    QCOMPARE(pd.getNr0()->nr, 0);
    QVERIFY(ui.messages.isEmpty());

    // An empty file reads 0 as well.
    writeBytes(path("c.WAH"), "");
    TOwnedSchuelerData sd;
    QCOMPARE(readFile(ft_wahl, path("c.WAH"), sd), 0);
}

// A / marks a comment only in the first column: with a blank before it, the line is a record with
// the wrong field count.
void TestDataFile::blankSlashIsARecord()
{
    TScriptedUi ui;
    writeBytes(path("b.WAH"), " / kein Kommentar\r\n   \r\n");
    TOwnedSchuelerData sd;
    QCOMPARE(readFile(ft_wahl, path("b.WAH"), sd), 0);
    QCOMPARE(ui.texts(), QStringList{kSchCount});   // the line of blanks is an empty line
}

// Each row pairs a kind with a junk line: the end-of-file byte, blanks, a tab, DEL, mixed control
// bytes or undefined code-page bytes.
void TestDataFile::junkLines_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QByteArray>("junk");
    // The bytes the code page leaves undefined read as control characters.
    const QList<QByteArray> junk{"\x1a", "   ", "\t", "\x7f", " \x1b\x0c\x1a\x7f\x1f ", "\x81\x8d\x8f\x90\x9d",
                                 " \x9d\t\x81 "};
    // Row names take the kind's text from this array by the file type's value.
    const char* const kinds[] = {"WAH", "PRO", "EIN"};
    for (int kind : {int(ft_wahl), int(ft_proj), int(ft_teil)})
        for (const QByteArray& j : junk)
            QTest::addRow("%s, %s", kinds[kind], j.toHex(' ').constData()) << kind << j;
}

void TestDataFile::junkLines()
{
    // A line of nothing but blanks, control characters and the DOS
    // end-of-file byte gives no message, among the records and as the last
    // line without a line end, and the file reads whole. In a pupil file
    // it is an empty line; among projects it keeps its place, as a closed
    // project, so that the projects behind it keep their numbers.
    QFETCH(int, kind);
    QFETCH(QByteArray, junk);
    // This is a line each kind accepts: 9 project fields, 10 for choices, 11 for assignments.
    const QByteArray good = kind == ft_proj   ? QByteArray("1; Theater; 5; 10; 8; 20; -; -;   0; ")
                            : kind == ft_wahl ? QByteArray("Anna; w; 7; a; -; 1; 2; 0; 0; 0; ")
                                              : QByteArray("Anna; w; 7; a; -; 1; 2; 0; 0; 0; 1; ");
    // The junk stands once between the good lines and once as the last line, without a line end.
    writeBytes(path("junk.txt"), good + "\r\n" + junk + "\r\n" + good + "\r\n" + junk);
    TScriptedUi ui;
    TOwnedProjektData pd;
    TOwnedSchuelerData sd;
    // Read takes the TData base, so the list for the kind is picked through it.
    TData& list = kind == ft_proj ? static_cast<TData&>(pd) : sd;
    TDataFile f(TFileType(kind), path("junk.txt"));
    QVERIFY(f.OpenRead());
    QCOMPARE(f.Read(list, false), 2);
    f.Close();
    QVERIFY(ui.messages.isEmpty());
    QVERIFY(f.ReadComplete());
    const bool projects = kind == ft_proj;
    QCOMPARE(list.Anz(), projects ? 3 : 2);
    QCOMPARE(f.StandInLines(), projects ? QList<int>{2} : QList<int>{});
    if (projects) {
        QCOMPARE(pd.getNr(2)->name, QStringLiteral("Zeile 2 nicht lesbar"));
        QVERIFY(pd.getNr(2)->gesp);
        QCOMPARE(pd.getNr(3)->name, QStringLiteral("Theater"));
        QCOMPARE(pd.getNr(3)->nr, 3);
        QCOMPARE(f.SkippedLines().size(), 1);
        QCOMPARE(f.SkippedLines().first().line, 2);
        // The skipped line keeps its text as decoded from the code page.
        QCOMPARE(f.SkippedLines().first().text, Ansi::decode(junk));
    } else {
        QCOMPARE(list.getNr(2)->getName(), QStringLiteral("Anna"));
        QVERIFY(f.SkippedLines().isEmpty());
    }
}

void TestDataFile::placesOfProjectLines_data()
{
    // Each line of a project file by what it is: "P<n>" a project line
    // storing the number n, "b" one of blanks and control characters, "x"
    // a line that cannot be read, "-" an empty line or a comment.
    QTest::addColumn<int>("first");          // places taken before
    QTest::addColumn<QString>("lines");
    QTest::addColumn<QList<int>>("numbers");    // of each project line; 0: no place
    QTest::addColumn<QList<int>>("standIns");
    QTest::addColumn<QList<int>>("renumbered");  // line, stored, new; none when empty
    QTest::addColumn<int>("cut");
    QTest::addColumn<bool>("noProjectFile");

    using L = QList<int>;
    QTest::newRow("in order") << 0 << "P1 P2 P3" << L{1, 2, 3} << L{} << L{} << 0 << false;
    // The blank line takes place 2 and stands in, so P3 is third, as stored.
    QTest::newRow("a blank line between") << 0 << "P1 b P3" << L{1, 3} << L{2} << L{} << 0 << false;
    QTest::newRow("an empty line between") << 0 << "P1 - P3 - P4" << L{1, 2, 3} << L{} << L{3, 3, 2} << 0 << false;
    QTest::newRow("bad and blank lines, then after the last") << 0 << "P1 x b P4 b x -" << L{1, 4} << L{2, 3} << L{} << 0
                                                               << false;
    // The comment takes no place but the bad line does, so the first project is number 2.
    QTest::newRow("before the first project") << 0 << "- x P2" << L{2} << L{2} << L{} << 0 << false;
    QTest::newRow("numbers of another list") << 0 << "P5 P9 P12" << L{1, 2, 3} << L{} << L{1, 5, 1} << 0 << false;
    // Blank lines alone give no project and do not mark the file as no project file.
    QTest::newRow("blank lines alone") << 0 << "b - b" << L{} << L{} << L{} << 0 << false;
    // Only bad lines and no project: the file is no project file.
    QTest::newRow("no line a project") << 0 << "x b x" << L{} << L{} << L{} << 0 << true;
    QTest::newRow("nothing") << 0 << "" << L{} << L{} << L{} << 0 << false;
    QTest::newRow("the last place") << 253 << "P254 b P256" << L{254, 0} << L{} << L{} << 3 << false;
    QTest::newRow("the last place, then more") << 253 << "P254 P255 P256 b P258" << L{254, 255, 0, 0} << L{} << L{} << 3
                                               << false;
    // The blank line takes 254, leaving 255 for the last line.
    QTest::newRow("a stand-in on the last place") << 252 << "P253 b P255" << L{253, 255} << L{2} << L{} << 0 << false;
    // With four places taken before, P5 gets 5, and P7 after the empty line gets 6 and is named.
    QTest::newRow("after other projects") << 4 << "P5 - P7" << L{5, 6} << L{} << L{3, 7, 6} << 0 << false;
}

void TestDataFile::placesOfProjectLines()
{
    // Pupils name projects by number: a project's number is its place in
    // the file, and only empty lines and comments hold no place.
    QFETCH(int, first);
    QFETCH(QString, lines);
    QFETCH(QList<int>, numbers);
    QFETCH(QList<int>, standIns);
    QFETCH(QList<int>, renumbered);
    QFETCH(int, cut);
    QFETCH(bool, noProjectFile);
    TProjektPlaetze places(first);
    QList<int> got;
    QList<int> standing;
    int lineNo = 0;
    // lineNo counts every token, - included, because empty lines and comments still count as lines
    // of the file.
    for (const QString& line : lines.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        ++lineNo;
        if (line.startsWith(QLatin1Char('P'))) {
            // Project returns the place and the earlier lines placed ahead of it, which are held
            // back until a project follows.
            const TProjektPlaetze::TPlace place = places.Project(lineNo, line.mid(1).toInt());
            got << place.nr;
            standing += place.standIns;
        } else if (line != QLatin1String("-")) {
            // Only x is passed as unreadable; b is a line of blanks or control characters.
            places.NoProject(lineNo, line == QLatin1String("x"));
        }
    }
    QCOMPARE(got, numbers);
    QCOMPARE(standing, standIns);
    QCOMPARE(places.StandIns(), standIns);
    // Placed counts the projects that got a place; held lines and the 0 entries are not counted.
    QCOMPARE(places.Placed(), int(numbers.size() - numbers.count(0)));
    const TProjektPlaetze::TRenumbered& r = places.Renumbered();
    const QList<int> named = r.line == 0 ? QList<int>() : QList<int>{r.line, r.stored, r.nr};
    QCOMPARE(named, renumbered);
    QCOMPARE(places.Cut(), cut);
    QCOMPARE(places.NoProjectFile(), noProjectFile);
}

void TestDataFile::storedNumbersAndSkippedLines()
{
    // The reader names the first project whose stored number is not its
    // place, and every line that gave no record of its own: reported, or
    // standing as a closed project.
    writeBytes(path("s.PRO"), "1; Theater; 5; 13; 0; 20; -; -;   0; \r\n"
                              "\t\r\n"
                              "3; Chor; 5; 13; 0; 20; -; -;   0; \r\n"
                              "\r\n"
                              "5; Kaputt; x; 13; 0; 20; -; -;   0; \r\n"
                              "6; Film; 5; 13; 0; 20; -; -;   0; \r\n"
                              "7; Malen; 5; 13; 0; 20; -; -;   0; \r\n"
                              "/ Ende\r\n"
                              "   \r\n"
                              "\x1a");
    TScriptedUi ui;
    TOwnedProjektData pd;
    TDataFile f(ft_proj, path("s.PRO"));
    QVERIFY(f.OpenRead());
    // Theater, Chor, Film and Malen are read whole.
    QCOMPARE(f.Read(pd, false), 4);
    f.Close();
    QStringList names;
    for (int k = 1; k <= pd.Anz(); ++k)
        names << pd.getNr(k)->name;
    QCOMPARE(names, (QStringList{"Theater", "Zeile 2 nicht lesbar", "Chor", "Zeile 5 nicht lesbar", "Film", "Malen"}));
    QCOMPARE(f.StandInLines(), (QList<int>{2, 5}));
    QCOMPARE(f.Renumbered().line, 6);
    QCOMPARE(f.Renumbered().stored, 6);
    QCOMPARE(f.Renumbered().nr, 5);
    const QString grade = QStringLiteral("Projektdatenzeile: Feld \"Mindest-Jahrgangsstufe\" fehlerhaft ()");
    QCOMPARE(ui.texts(), QStringList{grade});
    // Both held lines are listed: the blank one with its own reason though it gave no message, and
    // the bad one with the message shown.
    QCOMPARE(f.SkippedLines().size(), 2);
    QCOMPARE(f.SkippedLines()[0].line, 2);
    QCOMPARE(f.SkippedLines()[0].reason, QStringLiteral("enthält nur Leer- oder Steuerzeichen"));
    QCOMPARE(f.SkippedLines()[0].text, QStringLiteral("\t"));
    QCOMPARE(f.SkippedLines()[1].line, 5);
    QCOMPARE(f.SkippedLines()[1].reason, grade);
    QCOMPARE(f.SkippedLines()[1].text, QStringLiteral("5; Kaputt; x; 13; 0; 20; -; -;   0; "));
    // The refused line makes the read incomplete.
    QVERIFY(!f.ReadComplete());

    // Numbers that are the places tell nothing.
    writeBytes(path("ok.PRO"), "1; A; 1; 13; 0; 0; -; -; \r\n\x1a\r\n3; C; 1; 13; 0; 0; -; -; \r\n");
    TDataFile ok(ft_proj, path("ok.PRO"));
    QVERIFY(ok.OpenRead());
    QCOMPARE(ok.Read(pd, false), 2);
    ok.Close();
    QCOMPARE(ok.Renumbered().line, 0);
    QVERIFY(ok.ReadComplete());
}

void TestDataFile::severalFilesReadIntoAListOfTheirOwn_data()
{
    // Each file: "name:content", the content "gone" for a file that does
    // not exist and "bin" for one that is no text; "/proc/self/mem" fails
    // at its first read.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<int>("read");
    QTest::addColumn<int>("filesRead");
    QTest::addColumn<QStringList>("notRead");
    QTest::addColumn<QStringList>("messages");   // "%1" the folder
    QTest::addColumn<QStringList>("details");

    // The records of one file are joined by |, which is written as CR LF between them.
    const QString a = QStringLiteral("a.WAH:Anna; w; 5; a; -; 1; 2; 0; 0; 0; |Ben; m; 5; a; -; 2; 1; 0; 0; 0; ");
    const QString c = QStringLiteral("c.WAH:Carla; w; 7; c; -; 3; 0; 0; 0; 0; ");
    // A 300-character name is quoted in the details as 99 characters and an ellipsis.
    const QString longName(300, u'N');
    const QString gender = QStringLiteral("Schuelerdatenzeile: Feld \"Geschlecht\" fehlerhaft (2)");
    // Anna, Ben, Berta and Carla are read; Bert and the long-named pupil give a message each and a
    // detail line naming file and line.
    QTest::newRow("three class files, bad lines in one")
        << int(ft_wahl)
        << QStringList{a,
                       "b.WAH:Bert; x; 6; b; -; 1; 2; 0; 0; 0; |" + longName + "; q; 6; b; -; 1; 0; 0; 0; 0; "
                           + "|Berta; w; 6; b; -; 1; 0; 0; 0; 0; ",
                       c}
        << 4 << 3 << QStringList{} << QStringList{gender, gender}
        << QStringList{"b.WAH, Zeile 1: " + gender + ": \"Bert; x; 6; b; -; 1; 2; 0; 0; 0; \"",
                       "b.WAH, Zeile 2: " + gender + ": \"" + QString(99, u'N') + QChar(0x2026) + "\""};
    // A missing file is named in NotRead and in an open error with its full path.
    QTest::newRow("one missing") << int(ft_wahl) << QStringList{a, "gone.WAH:gone", c} << 3 << 2
                                 << QStringList{"gone.WAH"}
                                 << QStringList{QStringLiteral("Fehler beim Öffnen der Datei %1/gone.WAH")}
                                 << QStringList{};
    QTest::newRow("one no text") << int(ft_wahl) << QStringList{a, "bin.WAH:bin", c} << 3 << 2 << QStringList{"bin.WAH"}
                                 << QStringList{"Die Datei bin.WAH ist keine Textdatei."} << QStringList{};
    QTest::newRow("one failing at its first read")
        << int(ft_wahl) << QStringList{a, "/proc/self/mem", c} << 3 << 2 << QStringList{"/proc/self/mem"}
        << QStringList{"Fehler beim Lesen der Datei /proc/self/mem"} << QStringList{};
    QTest::newRow("all failing") << int(ft_wahl) << QStringList{"gone.WAH:gone", "bin.WAH:bin"} << 0 << 0
                                 << QStringList{"gone.WAH", "bin.WAH"}
                                 << QStringList{QStringLiteral("Fehler beim Öffnen der Datei %1/gone.WAH"),
                                                "Die Datei bin.WAH ist keine Textdatei."}
                                 << QStringList{};
    // A file of only bad lines counts as read, though it gives no record.
    QTest::newRow("a file of bad lines is read") << int(ft_teil) << QStringList{"x.EIN:1; A; 1; 13; 0; 0; -; -; "} << 0 << 1
                                                 << QStringList{}
                                                 << QStringList{"Schuelerdatenzeile enthaelt falsche Anzahl Elemente"}
                                                 << QStringList{"x.EIN, Zeile 1: Schuelerdatenzeile enthaelt falsche "
                                                                "Anzahl Elemente: \"1; A; 1; 13; 0; 0; -; -; \""};
    // A file without a project line is neither counted as read nor holds records; it is named in
    // NotRead.
    QTest::newRow("pupils as projects") << int(ft_proj) << QStringList{"7a.PRO:Anna; w; 5; a; -; 1; 2; 0; 0; 0; 1; "} << 0
                                        << 0 << QStringList{"7a.PRO"}
                                        << QStringList{"Die Datei 7a.PRO enthält keine Projektzeile und wurde nicht gelesen."}
                                        << QStringList{};
    // The blank line gives no message but a detail line, its control characters shown as blanks.
    QTest::newRow("a blank line among projects")
        << int(ft_proj) << QStringList{"p.PRO:1; A; 1; 13; 0; 0; -; -; |\x01\x1a|2; B; 1; 13; 0; 0; -; -; "} << 2 << 1
        << QStringList{} << QStringList{}
        << QStringList{"p.PRO, Zeile 2: enthält nur Leer- oder Steuerzeichen: \"  \""};
}

void TestDataFile::severalFilesReadIntoAListOfTheirOwn()
{
    // Every file is read or named; those that give nothing leave nothing.
    QFETCH(int, kind);
    QFETCH(QStringList, files);
    QFETCH(int, read);
    QFETCH(int, filesRead);
    QFETCH(QStringList, notRead);
    QFETCH(QStringList, messages);
    QFETCH(QStringList, details);
    TScriptedUi ui;
    // One set gathers the records of all the row's files, read one after another.
    TDataFileSet set{TFileType(kind)};
    QStringList named;
    for (const QString& file : std::as_const(files)) {
        // A path starting with / is read as it stands, with no file written.
        if (file.startsWith(QLatin1Char('/'))) {
            set.Read(file);
            continue;
        }
        const QString name = file.section(QLatin1Char(':'), 0, 0);
        const QString content = file.section(QLatin1Char(':'), 1);
        // The bin content is 16 bytes with NULs among them, which the reader refuses as no text.
        if (content == QLatin1String("bin"))
            writeBytes(path(name), QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
        else if (content != QLatin1String("gone"))
            writeBytes(path(name), Ansi::encode(content.split(QLatin1Char('|')).join(QStringLiteral("\r\n"))) + "\r\n");
        set.Read(path(name));
    }
    QCOMPARE(set.Anz(), read);
    QCOMPARE(set.HoldsRecords(), read > 0);
    QCOMPARE(set.FilesRead(), filesRead);
    QStringList notReadNames;
    for (const QString& file : set.NotRead())
        notReadNames << (file.startsWith(FDir.path()) ? QFileInfo(file).fileName() : file);
    QCOMPARE(notReadNames, notRead);
    QStringList shown;
    for (const QString& m : std::as_const(messages))
        shown << (m.contains(QLatin1String("%1")) ? m.arg(FDir.path()) : m);
    QCOMPARE(ui.texts(), shown);
    QCOMPARE(set.Details(), details.join(QLatin1Char('\n')));
}

void TestDataFile::takenRecordsMoveIntoTheList()
{
    // The list keeps its object (editors are bound to it) and takes the
    // records, and the name of a single file read whole.
    writeBytes(path("t.PRO"), "1; A; 1; 13; 0; 0; -; -; \r\n\t\r\n3; C; 1; 13; 0; 0; -; -; \r\n");
    writeBytes(path("bad.PRO"), "1; A; 1; 13; 0; 0; -; -; \r\nkaputt; \r\n3; C; 1; 13; 0; 0; -; -; \r\n");
    writeBytes(path("a.WAH"), "Anna; w; 5; a; -; 1; 2; 0; 0; 0; \r\n");
    writeBytes(path("b.WAH"), "Bert; m; 5; a; -; 1; 2; 0; 0; 0; \r\n");
    TScriptedUi ui;
    {
        TOwnedProjektData pd;
        // The old project, the saved name and the modified flag must all be replaced by the take.
        pd.add(new TProjekt(1));
        pd.ModSaved(QStringLiteral("alt.PRO"));
        pd.setModified();
        TDataFileSet set(ft_proj);
        set.Read(path("t.PRO"));
        set.TakeInto(pd);
        QCOMPARE(pd.Anz(), 3);
        QCOMPARE(pd.getNr(3)->name, QStringLiteral("C"));
        QCOMPARE(pd.getNr0()->nr, 0);
        QCOMPARE(pd.getFilename(), path("t.PRO"));   // a blank line refuses nothing
        // Taking the records clears the modified flag.
        QVERIFY(!pd.getModified());
        // The set still reports its two lines read, but its records have moved.
        QCOMPARE(set.Anz(), 2);
        QVERIFY(!set.HoldsRecords());

        // In bad.PRO the kaputt line gives a message, so the three entries are taken but the file
        // name is cleared.
        TDataFileSet bad(ft_proj);
        bad.Read(path("bad.PRO"));
        bad.TakeInto(pd);
        QCOMPARE(pd.Anz(), 3);
        QCOMPARE(pd.getFilename(), QString());
    }
    {
        TOwnedSchuelerData sd;
        TDataFileSet one(ft_wahl);
        one.Read(path("a.WAH"));
        one.TakeInto(sd);
        // One file read whole gives its name to the list.
        QCOMPARE(sd.getFilename(), path("a.WAH"));
        // Two files leave the list without a name.
        TDataFileSet two(ft_wahl);
        two.Read(path("a.WAH"));
        two.Read(path("b.WAH"));
        two.TakeInto(sd);
        QCOMPARE(sd.Anz(), 2);
        QCOMPARE(sd.getNr(2)->name, QStringLiteral("Bert"));
        QCOMPARE(sd.getFilename(), QString());
        // A missing file among them also leaves no name, though a.WAH still gives its one pupil.
        TDataFileSet partly(ft_wahl);
        partly.Read(path("a.WAH"));
        partly.Read(path("gone.WAH"));
        partly.TakeInto(sd);
        QCOMPARE(sd.Anz(), 1);
        QCOMPARE(sd.getFilename(), QString());
        // A list taking records from itself throws.
        QVERIFY_THROWS_EXCEPTION(Exception, sd.TakeRecords(sd));
    }
    // Records not taken go with the set.
    TDataFileSet left(ft_proj);
    // No TakeInto follows this read, so the records stay with the set.
    left.Read(path("t.PRO"));
    QVERIFY(left.HoldsRecords());
}

// Each message names the field and, in parentheses, its place in the line: gender 2, grade 3,
// department 4, the fifth field fest, the choices from 6. Only Anna and Gina are kept.
void TestDataFile::badLinesReportedAndSkipped()
{
    TScriptedUi ui;
    writeBytes(path("bad.WAH"),
               "Anna; w; 7; a; -; 1; 2; 0; 0; 0; \r\n"
               "Bert; x; 7; a; -; 1; 2; 0; 0; 0; \r\n"
               "Carl; m; 14; a; -; 1; 2; 0; 0; 0; \r\n"
               "Dora; w; 7; I; -; 1; 2; 0; 0; 0; \r\n"
               "Emil; m; 7; a; 9; 1; 2; 0; 0; 0; \r\n"
               "Fritz; m; 7; a; -; 1; 256; 0; 0; 0; \r\n"
               "Gina; w; 7; a; -; 1; 2; 0; 0; 0; \r\n");
    TOwnedSchuelerData sd;
    QCOMPARE(readFile(ft_wahl, path("bad.WAH"), sd), 2);
    QCOMPARE(sd.getNr(1)->name, QStringLiteral("Anna"));
    QCOMPARE(sd.getNr(2)->name, QStringLiteral("Gina"));
    QCOMPARE(ui.texts(),
             (QStringList{QStringLiteral("Schuelerdatenzeile: Feld \"Geschlecht\" fehlerhaft (2)"),
                          QStringLiteral("Schuelerdatenzeile: Feld \"Jahrgangsstufe\" fehlerhaft (3)"),
                          QStringLiteral("Schuelerdatenzeile: Feld \"Abteilung\" enthält ungewöhnlichen Wert \"I\" (4)"),
                          QStringLiteral("Schuelerdatenzeile: Feld \"fest\" fehlerhaft (5)"),
                          QStringLiteral("Schuelerdatenzeile: Felder \"Wahlen\" fehlerhaft (6)")}));
    // a bad zuteil in an assignment file
    ui.clear();
    writeBytes(path("bad.EIN"), "Anna; w; 7; a; -; 1; 2; 0; 0; 0; 999; \r\n");
    // The file is read with concat, so the refused line leaves the two pupils already in the list.
    QCOMPARE(readFile(ft_teil, path("bad.EIN"), sd, true), 0);
    QCOMPARE(ui.texts(), QStringList{QStringLiteral("Schuelerdatenzeile: Feld \"zuteil\" fehlerhaft (7)")});
    QCOMPARE(sd.Anz(), 2);
}

void TestDataFile::pupilControlCharactersReadAsBlanks_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("name");   // empty: the line is refused
    QTest::addColumn<QString>("abt");
    QTest::newRow("tab in the name") << int(ft_teil) << QByteArray("Berg\tAnna; w; 7; a; -; 1; 2; 0; 0; 0; 1; ")
                                     << "Berg Anna" << "a";
    // The first field keeps a leading blank, so the tab before Anna stays as one.
    QTest::newRow("leading tab, escape") << int(ft_wahl) << QByteArray("\tAnna\x1b" "B; w; 7; a; -; 1; 2; 0; 0; 0; ")
                                         << " Anna B" << "a";
    // In a later field the blank from a leading tab is trimmed, while the one from a trailing
    // control is kept.
    QTest::newRow("controls in the department") << int(ft_teil) << QByteArray("Anna; w; 7; \tb\x1f; -; 1; 2; 0; 0; 0; 1; ")
                                                << "Anna" << "b ";
    QTest::newRow("vertical tab at the department's start") << int(ft_teil) << QByteArray("Anna; w; 7; \x0b" "C; -; 1; 2; 0; 0; 0; 1; ")
                                                            << "Anna" << "C";
    QTest::newRow("DEL in the name and the department") << int(ft_wahl) << QByteArray("Anna\x7f" "Berg; w; 7; \x7f" "a; -; 1; 2; 0; 0; 0; ")
                                                        << "Anna Berg" << "a";
    // Bytes the code page leaves undefined decode to control characters.
    QTest::newRow("undefined bytes in the name and the department")
        << int(ft_teil) << QByteArray("Kr\x81ger\x9d; w; 7; \x8f" "a\x90; -; 1; 2; 0; 0; 0; 1; ") << "Kr ger " << "a ";
    // In the gender field a tab is not accepted, and the line is refused.
    QTest::newRow("tab in the gender") << int(ft_teil) << QByteArray("Anna; w\t; 7; a; -; 1; 2; 0; 0; 0; 1; ")
                                       << "" << "";
}

void TestDataFile::pupilControlCharactersReadAsBlanks()
{
    // Older files may hold control characters in names and departments:
    // they come in as blanks, and the line is kept.
    QFETCH(int, kind);
    QFETCH(QByteArray, line);
    QFETCH(QString, name);
    QFETCH(QString, abt);
    QByteArray bytes;
    // Three good lines come first, so a refused tested line leaves n at 3.
    for (int i = 1; i <= 3; ++i)
        bytes += "S" + QByteArray::number(i) + "; m; 8; b; -; 2; 0; 0; 0; 0; 2; \r\n";
    bytes += line + "\r\n";
    writeBytes(path("ctl.txt"), bytes);
    TScriptedUi ui;
    TOwnedSchuelerData sd;
    TDataFile f(TFileType(kind), path("ctl.txt"));
    QVERIFY(f.OpenRead());
    const int n = f.Read(sd, false);
    f.Close();
    if (name.isEmpty()) {
        QCOMPARE(n, 3);
        QCOMPARE(ui.texts(), QStringList{QStringLiteral("Schuelerdatenzeile: Feld \"Geschlecht\" fehlerhaft (2)")});
        return;
    }
    QCOMPARE(n, 4);
    QVERIFY(ui.messages.isEmpty());
    const TSchueler* s = sd.getNr(4);
    QCOMPARE(s->name, name);
    QCOMPARE(s->abt, abt);
    // wahl[2] shows that the fields after the blanked ones are still in place.
    QCOMPARE(s->wahl[2], 2);

    // Saved, the file reads back whole.
    QCOMPARE(writeFile(ft_teil, path("ctl.EIN"), sd), 4);
    TOwnedSchuelerData back;
    QCOMPARE(readFile(ft_teil, path("ctl.EIN"), back), 4);
    QVERIFY(ui.messages.isEmpty());
    QCOMPARE(pupilLines(back), pupilLines(sd));
}

// Each row gives the bad lines written and the messages expected: up to ten line messages plus one
// counting the rest.
void TestDataFile::manyBadLinesCapped_data()
{
    QTest::addColumn<int>("bad");
    QTest::addColumn<int>("shown");
    QTest::newRow("none") << 0 << 0;
    QTest::newRow("ten") << 10 << 10;
    QTest::newRow("eleven") << 11 << 11;
    QTest::newRow("801") << 801 << 11;
    QTest::newRow("10005") << 10005 << 11;
}

void TestDataFile::manyBadLinesCapped()
{
    // Ten line messages, then one that counts the rest; the good lines
    // among and after them are read all the same.
    QFETCH(int, bad);
    QFETCH(int, shown);
    QByteArray bytes;
    for (int i = 0; i < bad; ++i) {
        bytes += "Anna; x; 7; a; -; 1; 2; 0; 0; 0; 0; \r\n";
        // A good Bert follows every hundredth bad line, starting with the first, so good lines lie
        // among bad ones.
        if (i % 100 == 0)
            bytes += "Bert; m; 7; a; -; 1; 2; 0; 0; 0; 0; \r\n";
    }
    bytes += "Carl; m; 7; a; -; 1; 2; 0; 0; 0; 0; \r\n";
    writeBytes(path("many.EIN"), bytes);
    TScriptedUi ui;
    TOwnedSchuelerData sd;
    TDataFile f(ft_teil, path("many.EIN"));
    QVERIFY(f.OpenRead());
    // The good lines are Carl plus one Bert per started hundred: 801 bad lines give Berts at i =
    // 0, 100, ..., 800, that is (801 + 99) / 100 = 9, so 10 good.
    const int good = 1 + (bad + 99) / 100;
    QCOMPARE(f.Read(sd, false), good);
    f.Close();
    // Any refused line makes the read incomplete.
    QCOMPARE(f.ReadComplete(), bad == 0);
    QCOMPARE(int(ui.messages.size()), shown);
    if (bad > 10) {
        QCOMPARE(ui.texts().mid(0, 10), QStringList(QList<QString>(10, QStringLiteral("Schuelerdatenzeile: Feld \"Geschlecht\" fehlerhaft (2)"))));
        // The eleventh message counts the rest: 801 bad lines give 791.
        QCOMPARE(ui.lastText(), QStringLiteral("Weitere %1 fehlerhafte Zeilen wurden übersprungen.").arg(bad - 10));
    }
    // Every bad line is listed for the details, up to a limit; the rest
    // are counted.
    QCOMPARE(int(f.SkippedLines().size()), qMin(bad, kListedLines));
    QCOMPARE(f.UnlistedLines(), qMax(bad - kListedLines, 0));
    if (bad > 0) {
        QCOMPARE(f.SkippedLines().first().line, 1);
        QCOMPARE(f.SkippedLines().last().text, QStringLiteral("Anna; x; 7; a; -; 1; 2; 0; 0; 0; 0; "));
    }
    // The set's details hold one line per listed bad line, plus one counting the unlisted ones.
    TDataFileSet set(ft_teil);
    set.Read(path("many.EIN"));
    const QStringList details = set.Details().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(int(details.size()), bad > kListedLines ? kListedLines + 1 : bad);
    if (bad > kListedLines)
        QCOMPARE(details.last(), QStringLiteral("Weitere %1 Zeilen sind hier nicht aufgeführt.").arg(bad - kListedLines));
    // A file that is no text refuses itself.
    writeBytes(path("bin.EIN"), QByteArray("\0\1\2", 3));
    // The NUL among the first bytes makes the reader refuse the file as no text.
    TDataFile b(ft_teil, path("bin.EIN"));
    QVERIFY(b.OpenRead());
    b.Read(sd, false);
    b.Close();
    QVERIFY(!b.ReadComplete());
}

void TestDataFile::readErrorAfterManyBadLines()
{
    // The lines passed over silently are counted also when a read error
    // ends the file; the records read before it stay.
    const QString file = path("fails.PRO");
    // One good project is followed by twelve lines too short to be projects.
    QByteArray bytes = "1; A; 1; 13; 0; 0; -; -; \r\n";
    for (int i = 0; i < 12; ++i)
        bytes += "kaputt; \r\n";
    // More than the reader takes at once, so that it reads again.
    bytes += "/" + QByteArray(256 * 1024, 'x') + "\r\n";
    writeBytes(file, bytes);
    TScriptedUi ui;
    int replaced = 0;
    // At the tenth message the reads of the file are made to fail; replaced records what
    // failReadsOf returned and must be 1.
    ui.onMessage = [&](const TMessage&) {
        if (ui.messages.size() == 10)
            replaced = failReadsOf(file);
    };
    TOwnedProjektData pd;
    TDataFile f(ft_proj, file);
    QVERIFY(f.OpenRead());
    QString error;
    try {
        // Read throws EInOutError; catching it keeps the checks below running.
        f.Read(pd, false);
    } catch (const EInOutError& e) {
        error = e.message();
    }
    f.Close();
    QCOMPARE(replaced, 1);
    QCOMPARE(error, QStringLiteral("Fehler beim Lesen der Datei ") + file);
    // Ten line messages come first, then one for the 2 bad lines passed over before the error,
    // worded as not read.
    QCOMPARE(ui.texts(), QList<QString>(10, kProCount) << QStringLiteral("Weitere 2 fehlerhafte Zeilen wurden nicht gelesen."));
    QCOMPARE(pd.Anz(), 1);   // no project read follows the bad lines: they keep no place
    QCOMPARE(pd.getNr(1)->name, QStringLiteral("A"));
}

void TestDataFile::atMostMaxProjects_data()
{
    QTest::addColumn<int>("before");   // readable project lines
    QTest::addColumn<int>("bad");      // then unreadable ones
    QTest::addColumn<int>("after");    // then readable ones again
    QTest::addColumn<int>("read");
    QTest::addColumn<int>("anz");            // projects in the list, stand-ins counted
    QTest::addColumn<int>("firstNotRead");   // 0: every line read
    QTest::newRow("255") << 255 << 0 << 0 << 255 << 255 << 0;
    // With 256 project lines, the 256th finds no place and its line is the first not read.
    QTest::newRow("256") << 256 << 0 << 0 << 255 << 255 << 256;
    QTest::newRow("300") << 300 << 0 << 0 << 255 << 255 << 256;
    QTest::newRow("255, then bad lines") << 255 << 3 << 0 << 255 << 255 << 0;
    // The bad line stands in at 254 and the last project gets 255, so everything fits.
    QTest::newRow("253, a bad line, one more") << 253 << 1 << 1 << 254 << 255 << 0;
    QTest::newRow("250, 4 bad lines, more") << 250 << 4 << 40 << 251 << 255 << 256;
    // A bad line keeps a place only for a project behind it: where that
    // project has none, the bad lines stand for nothing, and the project's
    // line is the first not read.
    QTest::newRow("254, a bad line, one more") << 254 << 1 << 1 << 254 << 254 << 256;
    QTest::newRow("250, 12 bad lines, more") << 250 << 12 << 40 << 250 << 250 << 263;
    QTest::newRow("300 bad lines, then a project") << 0 << 300 << 1 << 0 << 0 << 301;
}

void TestDataFile::atMostMaxProjects()
{
    // Pupils name projects by numbers up to 255: no file gives more, and
    // the lines after the 255th project are reported, not read.
    QFETCH(int, before);
    QFETCH(int, bad);
    QFETCH(int, after);
    QFETCH(int, read);
    QFETCH(int, anz);
    QFETCH(int, firstNotRead);
    QByteArray bytes;
    for (int i = 1; i <= before; ++i)
        bytes += QByteArray::number(i) + "; P" + QByteArray::number(i) + "; 1; 13; 0; 10; -; -;   0; \r\n";
    for (int i = 0; i < bad; ++i)
        bytes += "kaputt; \r\n";
    for (int i = 1; i <= after; ++i)
        bytes += "1; Q" + QByteArray::number(i) + "; 1; 13; 0; 10; -; -;   0; \r\n";
    writeBytes(path("many.PRO"), bytes);
    TScriptedUi ui;
    TOwnedProjektData pd;
    TDataFile f(ft_proj, path("many.PRO"));
    QVERIFY(f.OpenRead());
    QCOMPARE(f.Read(pd, false), read);
    f.Close();
    QCOMPARE(pd.Anz(), anz);
    // The lines kept as closed projects are exactly the entries beyond the lines read.
    QCOMPARE(f.StandInLines().size(), anz - read);
    // The read is complete only when there is no bad line and no cut.
    QCOMPARE(f.ReadComplete(), firstNotRead == 0 && bad == 0);
    QStringList expected = QList<QString>(qMin(bad, 10), kProCount);
    if (bad > 10)
        expected << QStringLiteral("Weitere %1 fehlerhafte Zeilen wurden nicht gelesen.").arg(bad - 10);
    if (firstNotRead)
        expected << QStringLiteral("Es sind höchstens 255 Projekte möglich. Die Zeilen ab Zeile %1 der Datei "
                                   "many.PRO wurden nicht gelesen.").arg(firstNotRead);
    QCOMPARE(ui.texts(), expected);
    if (anz > read) {
        // Closed projects from bad lines are named after their line, which is their place here
        // because no line is empty or a comment.
        QCOMPARE(pd.getNr(before + 1)->name, QStringLiteral("Zeile %1 nicht lesbar").arg(before + 1));
        QCOMPARE(pd.getNr(before + bad + 1)->name, QStringLiteral("Q1"));
    }
}

void TestDataFile::pupilFileAsProjects()
{
    // A file of which no line is a project line is no project file: one
    // message naming it, however many lines it has, and no project.
    QByteArray bytes = "/ Klasse 7a\r\n";
    // There are 400 pupil lines of an assignment file, after a comment and before the end-of-file
    // byte.
    for (int i = 1; i <= 400; ++i)
        bytes += "Sch\xfcler " + QByteArray::number(i) + "; w; 7; a; -; 1; 2; 0; 0; 0; 1; \r\n";
    bytes += "\x1a";
    writeBytes(path("7a.EIN"), bytes);
    TScriptedUi ui;
    TOwnedProjektData pd;
    // The old project goes, though the file gives none.
    pd.add(new TProjekt(1));
    TDataFile f(ft_proj, path("7a.EIN"));
    QVERIFY(f.OpenRead());
    QCOMPARE(f.Read(pd, false), 0);
    f.Close();
    QCOMPARE(pd.Anz(), 0);
    QVERIFY(!f.ReadComplete());
    QCOMPARE(ui.texts(), QStringList{QStringLiteral("Die Datei 7a.EIN enthält keine Projektzeile und wurde nicht gelesen.")});
}

void TestDataFile::pupilFieldCountPerKind_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<bool>("read");
    QTest::addColumn<bool>("complete");   // the line read whole
    // A choices file takes 10 or 11 fields but is complete only with 10; an assignment file takes
    // 11 only; neither takes 12.
    const QByteArray ten = "Anna; w; 7; a; 2; 1; 2; 0; 0; 0; ";
    const QByteArray eleven = "Anna; w; 7; a; 2; 1; 2; 0; 0; 0; 2; ";
    const QByteArray elevenUnassigned = "Anna; w; 7; a; -; 1; 2; 0; 0; 0; 0; ";
    const QByteArray twelve = "Anna; w; 7; a; 2; 1; 2; 0; 0; 0; 2; 0; ";
    QTest::newRow("WAH 10") << int(ft_wahl) << ten << true << true;
    QTest::newRow("WAH 11") << int(ft_wahl) << eleven << true << false;
    QTest::newRow("WAH 11 unassigned") << int(ft_wahl) << elevenUnassigned << true << false;
    QTest::newRow("WAH 12") << int(ft_wahl) << twelve << false << false;
    QTest::newRow("EIN 10") << int(ft_teil) << ten << false << false;
    QTest::newRow("EIN 11") << int(ft_teil) << eleven << true << true;
    QTest::newRow("EIN 12") << int(ft_teil) << twelve << false << false;
}

void TestDataFile::pupilFieldCountPerKind()
{
    QFETCH(int, kind);
    QFETCH(QByteArray, line);
    QFETCH(bool, read);
    QFETCH(bool, complete);
    TScriptedUi ui;
    writeBytes(path("k.txt"), line + "\r\n");
    TOwnedSchuelerData sd;
    TDataFile f(TFileType(kind), path("k.txt"));
    QVERIFY(f.OpenRead());
    QCOMPARE(f.Read(sd, false), read ? 1 : 0);
    f.Close();
    QCOMPARE(f.ReadComplete(), complete);
    QCOMPARE(ui.texts(), read ? QStringList{} : QStringList{kSchCount});
    if (read) {
        const TSchueler* s = sd.getNr(1);
        // Only an assignment file reads zuteil and hand, 2 each from the last and the fifth field;
        // a choices file leaves 0 and -1.
        QCOMPARE(s->zuteil, kind == ft_teil ? 2 : 0);
        QCOMPARE(s->hand, kind == ft_teil ? 2 : -1);
    }
}

void TestDataFile::concatReads()
{
    writeBytes(path("a.WAH"), "A1; w; 7; a; -; 1; 0; 0; 0; 0; \r\nA2; w; 7; a; -; 1; 0; 0; 0; 0; \r\n");
    writeBytes(path("b.WAH"), "B1; w; 7; a; -; 1; 0; 0; 0; 0; \r\nB2; w; 7; a; -; 1; 0; 0; 0; 0; \r\n");
    TOwnedSchuelerData sd;
    sd.ModSaved(QStringLiteral("alt"));
    QCOMPARE(readFile(ft_wahl, path("a.WAH"), sd, false), 2);
    // The second read appends, so the pupils follow in file order.
    QCOMPARE(readFile(ft_wahl, path("b.WAH"), sd, true), 2);
    QCOMPARE(sd.Anz(), 4);
    QStringList names;
    for (int i = 1; i <= 4; ++i)
        names << sd.getNr(i)->name;
    QCOMPARE(names, (QStringList{"A1", "A2", "B1", "B2"}));
}

void TestDataFile::withoutConcatEmptiesFirst()
{
    writeBytes(path("one.PRO"), "1; Neu; 1; 13; 0; 0; -; -; \r\n");
    TOwnedProjektData pd;
    pd.add(new TProjekt(1));
    pd.add(new TProjekt(2));
    pd.ModSaved(QStringLiteral("alt.PRO"));
    pd.setModified();
    // Without concat the two old projects go and the list is no longer modified.
    QCOMPARE(readFile(ft_proj, path("one.PRO"), pd), 1);
    QCOMPARE(pd.Anz(), 1);
    QCOMPARE(pd.getNr(1)->name, QStringLiteral("Neu"));
    QVERIFY(!pd.getModified());
    // with concat a project list keeps number = position
    QCOMPARE(readFile(ft_proj, path("one.PRO"), pd, true), 1);
    // The appended Neu takes number 2, its place, not the stored 1.
    QCOMPARE(pd.getNr(2)->nr, 2);
}

// Writes four pupils to an assignment file and reads them back, then writes the read list again
// and compares the lines.
void TestDataFile::roundTrip()
{
    TOwnedSchuelerData sd;
    auto* a = new TSchueler;
    // The name holds commas, umlauts, the euro sign and a trailing blank, all written through the
    // code page.
    a->name = QStringLiteral("Müller-Lüdenscheidt, Ä€ ");
    a->geschl = true;
    a->jgst = 13;
    a->abt = QStringLiteral("h");
    a->wahl[1] = 255;
    a->wahl[3] = 17;
    a->zuteil = 17;
    a->hand = 3;
    sd.add(a);
    auto* b = new TSchueler;   // a fixed pupil: its hand index is not written
    b->name = QStringLiteral(" Anna");
    b->abt = QStringLiteral("  Bio");
    b->fest = true;
    b->hand = 2;
    b->wahl[1] = 1;
    sd.add(b);
    auto* c = new TSchueler;   // new: department a single blank
    sd.add(c);
    auto* d = new TSchueler;
    d->name = QStringLiteral("Zoë");
    d->jgst = 0;
    d->abt = QString();
    d->hand = 0;
    sd.add(d);

    QCOMPARE(writeFile(ft_teil, path("r.EIN"), sd), 4);
    TOwnedSchuelerData back;
    TScriptedUi ui;
    QCOMPARE(readFile(ft_teil, path("r.EIN"), back), 4);
    QVERIFY(ui.messages.isEmpty());

    const TSchueler* a2 = back.getNr(1);
    QCOMPARE(a2->name, a->name);
    QCOMPARE(a2->geschl, true);
    QCOMPARE(a2->jgst, 13);
    QCOMPARE(a2->abt, QStringLiteral("h"));
    // All five choices come back, the ones left unset included.
    for (int r = 1; r <= 5; ++r)
        QCOMPARE(a2->wahl[r], a->wahl[r]);
    QCOMPARE(a2->zuteil, 17);
    QCOMPARE(a2->hand, 3);
    QVERIFY(!a2->fest);

    const TSchueler* b2 = back.getNr(2);
    QCOMPARE(b2->name, QStringLiteral(" Anna"));   // the first field keeps its blanks
    QCOMPARE(b2->abt, QStringLiteral("Bio"));      // a later one loses them
    QVERIFY(b2->fest);
    // The hand index of a fixed pupil was not written, so it reads back as -1.
    QCOMPARE(b2->hand, -1);

    // The single-blank department reads back empty.
    QCOMPARE(back.getNr(3)->abt, QString());
    QCOMPARE(back.getNr(4)->name, QStringLiteral("Zoë"));
    // A hand index of 0 survives the round trip.
    QCOMPARE(back.getNr(4)->hand, 0);

    // written again, the file is the same
    QCOMPARE(writeFile(ft_teil, path("r2.EIN"), back), 4);
    TOwnedSchuelerData again;
    readFile(ft_teil, path("r2.EIN"), again);
    QCOMPARE(pupilLines(again), pupilLines(back));
}

void TestDataFile::everyByteRoundTrips()
{
    // every byte a name can carry: all but ";" and the control characters,
    // DEL and the bytes the code page leaves undefined among them
    QByteArray bytes("N");
    // The bytes run from the blank up, leaving out ; and every byte that decodes to a control
    // character.
    for (int b = 0x20; b < 256; ++b)
        if (b != ';' && !IsControlChar(Ansi::decodeByte(uchar(b))))
            bytes.append(char(b));
    TOwnedSchuelerData sd;
    auto* s = new TSchueler;
    s->name = Ansi::decode(bytes);
    s->abt = QStringLiteral("A") + Ansi::decode(bytes);
    sd.add(s);
    QVERIFY(FitsZeile(s->name));
    QCOMPARE(writeFile(ft_teil, path("bytes.EIN"), sd), 1);
    // The file holds the bytes unchanged, so every byte encodes back to itself; w and 0 are the
    // gender and grade of a new pupil.
    QVERIFY(readBytes(path("bytes.EIN")).startsWith(bytes + "; w; 0; A" + bytes + "; "));
    TOwnedSchuelerData back;
    QCOMPARE(readFile(ft_teil, path("bytes.EIN"), back), 1);
    QCOMPARE(back.getNr(1)->name, s->name);
    QCOMPARE(back.getNr(1)->abt, s->abt);
}

void TestDataFile::assignmentFileAsChoicesFile()
{
    writeBytes(path("x.EIN"), "Anna; w; 7; a; 3; 1; 2; 4; 0; 0; 4; \r\nBert; m; 8; b; F; 2; 0; 0; 0; 0; 2; \r\n");
    TOwnedSchuelerData sd;
    // Read as choices, the assignment lines lose zuteil and the hand index but keep F as fixed and
    // keep the choices.
    QCOMPARE(readFile(ft_wahl, path("x.EIN"), sd), 2);
    for (int i = 1; i <= 2; ++i) {
        QCOMPARE(sd.getNr(i)->zuteil, 0);
        QCOMPARE(sd.getNr(i)->hand, -1);
    }
    QVERIFY(sd.getNr(2)->fest);
    QCOMPARE(sd.getNr(1)->wahl[3], 4);
}

void TestDataFile::writesCrLf()
{
    TOwnedProjektData pd;
    auto* p = new TProjekt(1);
    p->name = QStringLiteral("Töpfern €");
    pd.add(p);
    pd.add(new TProjekt(2));
    QCOMPARE(writeFile(ft_proj, path("w.PRO"), pd), 2);
    // Each project has nine fields, the name goes through the code page and each line ends with CR
    // LF; project 2 shows a new project's defaults.
    QCOMPARE(readBytes(path("w.PRO")),
             QByteArray("1; T\xf6pfern \x80; 1; 13; 0; 1000; -; -;   0; \r\n2; ; 1; 13; 0; 1000; -; -;   0; \r\n"));
}

void TestDataFile::writeEmpty()
{
    TOwnedSchuelerData sd;
    // An empty list still leaves an empty file after Close.
    QCOMPARE(writeFile(ft_teil, path("empty.EIN"), sd), 0);
    QVERIFY(QFile::exists(path("empty.EIN")));
    QCOMPARE(readBytes(path("empty.EIN")), QByteArray());
}

void TestDataFile::notOpen()
{
    writeBytes(path("n.PRO"), "1; A; 1; 13; 0; 0; -; -; \r\n");
    TOwnedProjektData pd;
    pd.add(new TProjekt(1));
    TDataFile f(ft_proj, path("n.PRO"));
    // Without an open file, Read and Write return -1 and the list stays as it was.
    QCOMPARE(f.Read(pd, false), -1);
    QCOMPARE(pd.Anz(), 1);
    QCOMPARE(f.Write(pd), -1);
    QVERIFY(f.OpenRead());
    // Open for reading, the file still refuses Write.
    QCOMPARE(f.Write(pd), -1);
    f.Close();
}

void TestDataFile::missingAndUnopenable()
{
    TDataFile missing(ft_proj, path("nichtda.PRO"));
    QVERIFY(!missing.OpenRead());
    QCOMPARE(missing.getMode(), fm_closed);

    // A folder cannot be opened either way.
    TDataFile dir(ft_proj, FDir.path());
    QVERIFY(!dir.OpenRead());
    QVERIFY(!dir.OpenWrite());

    TDataFile device(ft_wahl, QStringLiteral("/dev/zero"));   // would never end
    QVERIFY(!device.OpenRead());

    // Writing into a folder that does not exist fails and leaves the file closed.
    TDataFile noDir(ft_teil, path("gibtsnicht/x.EIN"));
    QVERIFY(!noDir.OpenWrite());
    QCOMPARE(noDir.getMode(), fm_closed);

    writeBytes(path("locked.PRO"), "1; A; 1; 13; 0; 0; -; -; \r\n");
    // With every permission removed, the file cannot be read.
    QFile::setPermissions(path("locked.PRO"), QFileDevice::Permissions());
    if (::geteuid() != 0) {   // root reads every file
        TDataFile locked(ft_proj, path("locked.PRO"));
        QVERIFY(!locked.OpenRead());
    }
}

void TestDataFile::unclosedWriteKeepsOldFile()
{
    // The old content is no project file; it must survive a write that is never closed.
    writeBytes(path("keep.PRO"), "alt\r\n");
    TOwnedProjektData pd;
    pd.add(new TProjekt(1));
    {
        TDataFile f(ft_proj, path("keep.PRO"));
        QVERIFY(f.OpenWrite());
        QCOMPARE(f.Write(pd), 1);
        QCOMPARE(readBytes(path("keep.PRO")), QByteArray("alt\r\n"));   // nothing replaced before Close
    }
    // Leaving the scope without Close drops the write, and the old bytes stay.
    QCOMPARE(readBytes(path("keep.PRO")), QByteArray("alt\r\n"));
    QCOMPARE(writeFile(ft_proj, path("keep.PRO"), pd), 1);
    QVERIFY(readBytes(path("keep.PRO")).startsWith("1; ; 1; 13"));
}

void TestDataFile::failedCommitIsReported()
{
    // A folder of its own, so removing it leaves FDir alone.
    QTemporaryDir sub;
    const QString target = sub.filePath(QStringLiteral("gone.EIN"));
    TOwnedSchuelerData sd;
    sd.add(pupil(QStringLiteral("A; m; 7; a; -; 1; 0; 0; 0; 0; 0; ")));
    TDataFile f(ft_teil, target);
    QVERIFY(f.OpenWrite());
    QCOMPARE(f.Write(sd), 1);
    QVERIFY(QDir(sub.path()).removeRecursively());   // the file cannot be put in place
    try {
        f.Close();
        QFAIL("no error raised");
    } catch (const EInOutError& e) {
        // The message names the target and the reason that becauseOf gives for ENOENT.
        QCOMPARE(e.message(), QStringLiteral("Fehler beim Schreiben der Datei ") + target + becauseOf(ENOENT));
    }
    // After the failure the file is closed and no target file exists.
    QCOMPARE(f.getMode(), fm_closed);
    QVERIFY(!QFile::exists(target));
}

void TestDataFile::nulByteSkipsItsLine_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QByteArray>("bad");   // the line with the NUL
    QTest::addColumn<int>("standIns");     // projects standing in for it
    QTest::addColumn<bool>("last");        // the line ends the file
    const QByteArray pupil("Anna; w; 7; a; -; 1; 0; 0; 0; 0; 0; ");
    const QByteArray project("1; Theater; 5; 10; 8; 20; -; -;   0; ");
    const auto withNul = [](QByteArray line) {
        // A NUL replaces byte 4 of the line, inside its first field.
        line[4] = '\0';
        return line;
    };
    QTest::newRow("pupils") << int(ft_teil) << pupil << withNul(pupil) << 0 << false;
    QTest::newRow("projects") << int(ft_proj) << project << withNul(project) << 1 << false;
    // a comment was no project: nothing keeps its place
    QTest::newRow("a comment among projects") << int(ft_proj) << project << withNul("/ Kommentar") << 0 << false;
    // no project follows: no number depends on the line
    QTest::newRow("the last project line") << int(ft_proj) << project << withNul(project) << 0 << true;
}

void TestDataFile::nulByteSkipsItsLine()
{
    QFETCH(int, kind);
    QFETCH(QByteArray, line);
    QFETCH(QByteArray, bad);
    QFETCH(int, standIns);
    QFETCH(bool, last);
    TScriptedUi ui;
    // The NUL lies beyond the first 4 KiB, so the file still counts as text.
    QByteArray bytes;
    // 120 good lines put the line with the NUL beyond the first 4 KiB.
    for (int i = 0; i < 120; ++i)
        bytes += line + "\r\n";
    bytes += bad + "\r\n";
    if (!last)
        bytes += line + "\r\n";
    QVERIFY(bytes.indexOf('\0') > 4096);
    writeBytes(path("nul.txt"), bytes);
    TOwnedProjektData pd;
    TOwnedSchuelerData sd;
    TData& list = kind == ft_proj ? static_cast<TData&>(pd) : sd;
    // Every good line is read; the last row has one good line fewer because nothing follows the
    // bad one.
    const int read = last ? 120 : 121;
    QCOMPARE(readFile(TFileType(kind), path("nul.txt"), list), read);
    // A project line is not skipped: it keeps its place, or no place.
    const QString fate = kind == ft_proj ? QStringLiteral("nicht gelesen") : QStringLiteral("übersprungen");
    QCOMPARE(ui.texts(),
             QStringList{QStringLiteral("Zeile 121 der Datei nul.txt enthält ein Nullbyte und wurde %1.").arg(fate)});
    // The list holds the lines read plus the closed project kept for the NUL line, if any.
    QCOMPARE(list.Anz(), read + standIns);
    if (standIns > 0) {
        // the project line keeps its place
        QCOMPARE(pd.getNr(121)->name, QStringLiteral("Zeile 121 nicht lesbar"));
        QVERIFY(pd.getNr(121)->gesp);
        QCOMPARE(pd.getNr(122)->nr, 122);
    }
}

void TestDataFile::binaryFile()
{
    // A fixed seed gives the same bytes on each run, and the NUL at 100 puts one near the start
    // whatever they are.
    QRandomGenerator rng(42);
    QByteArray junk;
    for (int i = 0; i < 300000; ++i)
        junk.append(char(rng.bounded(256)));
    junk[100] = '\0';
    writeBytes(path("junk.PRO"), junk);
    TScriptedUi ui;
    TOwnedProjektData pd;
    const int n = readFile(ft_proj, path("junk.PRO"), pd);
    QCOMPARE(n, 0);
    QCOMPARE(pd.Anz(), 0);
    QCOMPARE(ui.texts(), QStringList{QStringLiteral("Die Datei junk.PRO ist keine Textdatei.")});
}

void TestDataFile::binaryMessageKeepsPercentName()
{
    // A %2 in the name must reach the message as it is, not be filled in as a placeholder.
    const QString file = path(QStringLiteral("Klasse%2.EIN"));
    // The length is given so that the NUL after Be is kept.
    writeBytes(file, QByteArray("Be\0rt; m; 7; a; -; 1; 0; 0; 0; 0; 0; \r\n", 39));
    TScriptedUi ui;
    TOwnedSchuelerData sd;
    QCOMPARE(readFile(ft_teil, file, sd), 0);
    QCOMPARE(ui.texts(), QStringList{QStringLiteral("Die Datei Klasse%2.EIN ist keine Textdatei.")});
}

void TestDataFile::veryLongLine()
{
    TScriptedUi ui;
    // A 4 MiB line with a single field is refused by its field count, and Anna after it is still
    // read.
    QByteArray line(4 * 1024 * 1024, 'x');
    line += "; ";
    writeBytes(path("long.WAH"), line + "\r\nAnna; w; 7; a; -; 1; 0; 0; 0; 0; \r\n");
    TOwnedSchuelerData sd;
    QCOMPARE(readFile(ft_wahl, path("long.WAH"), sd), 1);
    QCOMPARE(ui.texts(), QStringList{kSchCount});

    // a long name is kept whole
    QByteArray name(100000, 'n');
    writeBytes(path("longname.WAH"), name + "; w; 7; a; -; 1; 0; 0; 0; 0; \r\n");
    // This read is without concat, so the list holds only this pupil, with the name whole.
    QCOMPARE(readFile(ft_wahl, path("longname.WAH"), sd), 1);
    QCOMPARE(sd.getNr(1)->name.size(), 100000);
}

void TestDataFile::wrongListKind()
{
    writeBytes(path("k.PRO"), "1; A; 1; 13; 0; 0; -; -; \r\n");
    TOwnedSchuelerData sd;
    TDataFile f(ft_proj, path("k.PRO"));
    QVERIFY(f.OpenRead());
    // A project file read into a pupil list throws.
    QVERIFY_THROWS_EXCEPTION(Exception, f.Read(sd, false));
    f.Close();
}

void TestDataFile::readThenCountEint()
{
    writeBytes(path("c.PRO"), "1; A; 1; 13; 0; 1; -; -; \r\n2; B; 1; 13; 0; 1; -; -; \r\n");
    writeBytes(path("c.EIN"), "S1; w; 7; a; -; 1; 0; 0; 0; 0; 2; \r\nS2; w; 7; a; -; 1; 0; 0; 0; 0; 2; \r\n"
                              "S3; w; 7; a; -; 1; 0; 0; 0; 0; 0; \r\n");
    TOwnedProjektData pd;
    TOwnedSchuelerData sd;
    QCOMPARE(readFile(ft_proj, path("c.PRO"), pd), 2);
    QCOMPARE(readFile(ft_teil, path("c.EIN"), sd), 3);
    // CountEint counts the pupils per assigned project: S1 and S2 go to project 2, and S3 with
    // zuteil 0 to the entry numbered 0.
    CountEint(sd, pd);
    QCOMPARE(pd.getNr0()->Anz(), 1);
    QCOMPARE(pd.getNr(1)->Anz(), 0);
    QCOMPARE(pd.getNr(2)->Anz(), 2);
    TMemoryGrid grid(4, 1);
    pd.toOverview(grid);
    QCOMPARE(grid.cell(3, 3), QStringLiteral("+1"));
    // an emptied choices file: counts go to 0
    writeBytes(path("leer.WAH"), "");
    QCOMPARE(readFile(ft_wahl, path("leer.WAH"), sd), 0);
    // Counting again starts from zero, so with no pupils project 2 drops to 0.
    CountEint(sd, pd);
    QCOMPARE(pd.getNr(2)->Anz(), 0);
}

QTEST_GUILESS_MAIN(TestDataFile)
#include "tst_datafile.moc"
