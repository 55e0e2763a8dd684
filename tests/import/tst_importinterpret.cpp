// Reading fields into pupils, and importing and previewing whole files.

#include "import/UImport.h"

#include "data/UDataFile.h"
#include "data/USchueler.h"
#include "data/USchuelerData.h"
#include "data/UZeile.h"
#include "tests/support/UScriptedUi.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// "name=1 kl=2 geschl=3 high=3 gm=m gw=w": the elements named, the others
// 0, the words m and w unless given.
TElements elements(const QString& layout)
{
    TElements e = DefaultElements;
    for (const QString& item : layout.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // Each item is split at its first '=': the key is what comes before it and the value
        // everything after it, so "gw=" yields an empty female word and "gm=a=b" the word "a=b".
        const QString key = item.section(QLatin1Char('='), 0, 0);
        const QString value = item.section(QLatin1Char('='), 1);
        if (key == QLatin1String("gm"))
            e.elGM = value;
        else if (key == QLatin1String("gw"))
            e.elGW = value;
        else {
            // toInt() yields 0 for anything that is not a number, and negative numbers pass
            // through unchanged, which the "negative name field" row relies on.
            const qint32 n = value.toInt();
            if (key == QLatin1String("name")) e.elName = n;
            else if (key == QLatin1String("vname")) e.elVName = n;
            else if (key == QLatin1String("nname")) e.elNName = n;
            else if (key == QLatin1String("bname")) e.elBName = n;
            else if (key == QLatin1String("geschl")) e.elGeschl = n;
            else if (key == QLatin1String("kl")) e.elKl = n;
            else if (key == QLatin1String("jgst")) e.elJgst = n;
            else if (key == QLatin1String("abt")) e.elAbt = n;
            else if (key == QLatin1String("high")) e.highestEl = n;
            else qFatal("unknown element %s", qPrintable(key));
        }
    }
    return e;
}

// Every file-based test below writes ';'-separated lines, so this is the usual option set; with
// ignoreErrors true the import passes over bad lines without asking, as ignoredErrorsAreSilent
// shows.
TImportOptions semicolonTable(bool ignoreErrors = false)
{
    TImportOptions o = DefaultOptions;
    o.imFormat = imConventional;
    o.imSepString = QStringLiteral(";");
    o.imIgnoreErr = ignoreErrors;
    return o;
}

// Name, class, gender.
TElements nameClassGender()
{
    return elements(QStringLiteral("name=1 kl=2 geschl=3 high=3"));
}

// Marks rows of interpret_data that Interpret must accept; interpret() takes the exception path
// for every other value in the code column.
constexpr int kOk = -1;

// A pupil list that releases its pupils when it goes (a list itself never
// does).
class TOwningList : public TSchuelerData {
public:
    // Tests also add bare new TSchueler objects to these lists (importFromFileEmptiesFirst,
    // missingFileRaises), and they rely on this destructor to free them.
    ~TOwningList() override { ClearData(); }
};

} // namespace

// Each slot builds its input, either field lists or bytes written through writeFile, calls
// Interpret, ImportFile, ImportFromFile or ImportPreview, and compares results, questions and
// counts.
class TestImportInterpret : public QObject {
    Q_OBJECT

private slots:
    // Field-level rules: ParseKlasse, Interpret, the state of a new pupil and the round trip
    // through a pupil line.
    void parseKlasse_data();
    void parseKlasse();
    void interpret_data();
    void interpret();
    void newPupilKeepsItsOtherFields();
    void acceptedPupilSurvivesAnAssignmentFile_data();
    void acceptedPupilSurvivesAnAssignmentFile();

    // Whole-file import: physical line numbers in questions, skipped and blank lines, line ends,
    // cancelling, encodings and missing files.
    void foldedNamesAreCounted();
    void badLineAsksWithItsPhysicalNumber();
    void skippedLinesAreListed_data();
    void skippedLinesAreListed();
    void longLineIsQuotedCut();
    void blankLines_data();
    void blankLines();
    void lineEnds_data();
    void lineEnds();
    void ignoredErrorsAreSilent();
    void cancelEmptiesTheList();
    void ignoreKeepsWhatWasRead();
    void emptyFiles_data();
    void emptyFiles();
    void lastLineOfBlanksIsSkipped_data();
    void lastLineOfBlanksIsSkipped();
    void readsWindows1252();
    void importFromFileEmptiesFirst();
    void missingFileRaises();
    void importedFileSurvivesSaveAndOpen();

    // ImportPreview: how many lines it takes, the values of one column, and how long text is cut.
    void previewShowsElevenLines();
    void previewCountsBlankLines();
    void previewValuesDrift();
    void previewOfMissingFileRaises();
    void previewCutsLongLines();

private:
    // Writes bytes as they are, with no conversion, so each test decides the encoding and line
    // ends the importer sees.
    QString writeFile(const QByteArray& bytes);

    // One temporary directory per test object; every file a test writes lives in it and is removed
    // with it.
    QTemporaryDir FDir;
    // Counts the files written so far, so each call gets a fresh name and two calls in one test
    // (emptyFiles) never overwrite each other.
    int FFiles = 0;
};

QString TestImportInterpret::writeFile(const QByteArray& bytes)
{
    // The counter is incremented before use, so the first file is list1.txt.
    const QString path = FDir.filePath(QStringLiteral("list%1.txt").arg(++FFiles));
    QFile f(path);
    // A failed open or a short write aborts the whole run, so no test ever reads a partial file.
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

void TestImportInterpret::parseKlasse_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("grade");
    QTest::addColumn<QString>("department");

    QTest::newRow("10a") << "10a" << true << 10 << "a";
    QTest::newRow(" 7 b ") << " 7 b " << true << 7 << "b";
    QTest::newRow("10 b") << "10 b" << true << 10 << "b";
    QTest::newRow("12") << "12" << true << 12 << "";
    QTest::newRow("12 and blank") << "12 " << true << 12 << "";
    // '$' is read as a hex prefix: $A is 10.
    QTest::newRow("$A") << "$A" << true << 10 << "";
    // The whole "0x10c" is taken as the hex number 0x10C = 268, so nothing is left for a
    // department; the range check is not part of ParseKlasse.
    QTest::newRow("0x10c is a whole number") << "0x10c" << true << 268 << "";
    // A bare 'x' prefix also reads hex digits: x5 gives 5.
    QTest::newRow("x5") << "x5" << true << 5 << "";
    QTest::newRow("+3c") << "+3c" << true << 3 << "c";
    QTest::newRow("case kept") << "10aB c " << true << 10 << "aB c";
    // When no number can be read, the grade is set to 0 and the whole text becomes the department.
    QTest::newRow("abc") << "abc" << false << 0 << "abc";
    // A grade of 0 makes the result false even though the number was read.
    QTest::newRow("0") << "0" << false << 0 << "";
    QTest::newRow("a10") << "a10" << false << 0 << "a10";
    QTest::newRow("0a") << "0a" << false << 0 << "a";
    // The negative grade is still written out even though the result is false.
    QTest::newRow("-5a") << "-5a" << false << -5 << "a";
    // $FFFFFFFF is read as 32 bits and comes out as -1, which is refused.
    QTest::newRow("$FFFFFFFF") << "$FFFFFFFF" << false << -1 << "";
    QTest::newRow("empty") << "" << false << 0 << "";
    QTest::newRow("lone prefix") << "$" << false << 0 << "";
    QTest::newRow("prefix without digits") << "0xz" << false << 0 << "z";
    // ParseKlasse accepts any positive 32-bit grade; the limit of 13 only shows up in Interpret
    // ("14a").
    QTest::newRow("largest") << "2147483647" << true << 2147483647 << "";
    // 2147483648 is one more than the largest 32-bit int: the grade is 0, not a wrapped value.
    QTest::newRow("beyond 32 bits") << "2147483648" << false << 0 << "";
    QTest::newRow("beyond 32 bits, department") << "99999999999a" << false << 0 << "a";
    // 4294967306 is 2^32 + 10; wrapping would give 10, but the expected grade is 0 and the result
    // false.
    QTest::newRow("would wrap to 10") << "4294967306a" << false << 0 << "a";
    // Nine hex digits overflow 32 bits; the letter after the digits is still returned as the
    // department.
    QTest::newRow("nine hex digits") << "$10000000Ag" << false << 0 << "g";
}

void TestImportInterpret::parseKlasse()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(int, grade);
    QFETCH(QString, department);
    // Both outputs start with values no row expects, so every row shows that ParseKlasse writes
    // the grade and the department even when it fails.
    int g = 99;
    QString d = QStringLiteral("unset");
    QCOMPARE(ParseKlasse(text, g, d), ok);
    QCOMPARE(g, grade);
    QCOMPARE(d, department);
}

void TestImportInterpret::interpret_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<int>("code");        // kOk or the error code
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("jgst");
    QTest::addColumn<QString>("abt");
    QTest::addColumn<bool>("male");

    const QString nkg = QStringLiteral("name=1 kl=2 geschl=3 high=3");
    // Rows Interpret must accept, with the name, grade, department and gender the pupil has to
    // carry.
    auto ok = [](const char* row, const QString& layout, const QStringList& fields, const QString& name, int jgst,
                 const QString& abt, bool male) {
        QTest::newRow(row) << layout << fields << kOk << QString() << name << jgst << abt << male;
    };
    // Rows Interpret must refuse; the pupil columns get fixed values that interpret() never reads,
    // because it returns after checking the exception.
    auto bad = [](const char* row, const QString& layout, const QStringList& fields, int code, const QString& message) {
        QTest::newRow(row) << layout << fields << code << message << QString() << 0 << QString() << false;
    };

    ok("female", nkg, {"Meier Hans", "10a", "w"}, "Meier Hans", 10, "a", false);
    ok("male", nkg, {"Meier Hans", "10a", "M"}, "Meier Hans", 10, "a", true);
    // Fields beyond highestEl are ignored.
    ok("more fields than needed", nkg, {"Meier Hans", "10a", "m", "x", "y"}, "Meier Hans", 10, "a", true);

    // Names
    ok("last, first, further", "nname=1 vname=2 bname=3 kl=4 high=4", {"Berg", "Anna", "von", "7b"}, "Berg Anna, von", 7, "b", false);
    // The layout chooses the columns, so the order in the file does not matter; the name is always
    // built as last name, then first name.
    ok("last and first", "nname=2 vname=1 kl=3 high=3", {"Anna", "Berg", "7b"}, "Berg Anna", 7, "b", false);
    // A full-name element wins over the parts, even when those parts are valid.
    ok("full name wins", "name=3 nname=1 vname=2 kl=4 high=4", {"Berg", "Anna", "A. Berg", "7b"}, "A. Berg", 7, "b", false);
    // A name needs a letter.
    bad("name of blanks", nkg, {"  ", "7b", "w"}, eNoName, "Interpret: Kein Name");
    bad("name of a TAB", nkg, {"\t", "7b", "w"}, eNoName, "Interpret: Kein Name");
    // Digits, blanks and punctuation together still count as no name.
    bad("name of digits and marks", nkg, {"12 - ?", "7b", "w"}, eNoName, "Interpret: Kein Name");
    // A full name is kept with its surrounding blanks, as " x " shows.
    ok("one letter is a name", nkg, {" x ", "7b", "w"}, " x ", 7, "b", false);
    // Parts without their blanks; an empty one leaves no blank or comma.
    const QString parts = QStringLiteral("nname=1 vname=2 kl=3 geschl=4 high=4");
    bad("last and first empty", parts, {"", "", "5a", "w"}, eNoName, "Interpret: Kein Name");
    bad("last and first of blanks", parts, {"  ", " ", "5a", "w"}, eNoName, "Interpret: Kein Name");
    ok("last name empty", parts, {"", "Karl", "5a", "m"}, "Karl", 5, "a", true);
    ok("first name empty", parts, {"Lang", "", "5a", "w"}, "Lang", 5, "a", false);
    ok("first name of blanks", parts, {"Lang", "   ", "5a", "w"}, "Lang", 5, "a", false);
    ok("parts with blanks", parts, {" Lang ", " Karl  ", "5a", "m"}, "Lang Karl", 5, "a", true);
    // Only the ends of a part are trimmed; the two blanks inside "de  la Cruz" stay.
    ok("blanks inside a part stay", parts, {"de  la Cruz", "Ana", "5a", "w"}, "de  la Cruz Ana", 5, "a", false);
    const QString further = QStringLiteral("nname=1 vname=2 bname=3 kl=4 high=4");
    ok("further part empty", further, {"Berg", "Anna", "", "7b"}, "Berg Anna", 7, "b", false);
    ok("further part of blanks", further, {"Berg", "Anna", "  ", "7b"}, "Berg Anna", 7, "b", false);
    // The further part follows a comma even when the first name is empty: "Berg, von".
    ok("first name empty, further part", further, {"Berg", "", "von", "7b"}, "Berg, von", 7, "b", false);
    // Without a last or first name there is no name, whatever the further
    // part holds.
    bad("only the further part", further, {"", "", "von", "7b"}, eNoName, "Interpret: Kein Name");
    bad("last and first of blanks, further part", "nname=1 vname=2 bname=3 kl=4 geschl=5 high=5",
        {"  ", "  ", "von", "6a", "w"}, eNoName, "Interpret: Kein Name");
    bad("last and first without a letter, further part", further, {"12", "-", "von", "7b"}, eNoName,
        "Interpret: Kein Name");
    bad("all parts empty", further, {"", " ", "", "7b"}, eNoName, "Interpret: Kein Name");
    bad("only last name", "nname=1 kl=2 high=2", {"Berg", "7b"}, eNoName, "Interpret: Kein Name");
    bad("only first name", "vname=1 kl=2 high=2", {"Anna", "7b"}, eNoName, "Interpret: Kein Name");
    bad("empty name", nkg, {"", "7b", "w"}, eNoName, "Interpret: Kein Name");
    // A semicolon is refused in a name; the round-trip row near the end of
    // acceptedPupilSurvivesAnAssignmentFile_data leaves ';' out for the same reason.
    bad("name with semicolon", nkg, {"Meier;Hans", "7b", "w"}, eNoName, "Interpret: Name ungültig (Meier;Hans)");
    // A control character shows nothing: the message names its code.
    bad("name with LF", nkg, {"Meier\nHans", "7b", "w"}, eNoName,
        "Interpret: Name ungültig (Meier\nHans): Steuerzeichen U+000A ist nicht erlaubt");
    bad("name with CR", nkg, {"Meier\rHans", "7b", "w"}, eNoName,
        "Interpret: Name ungültig (Meier\rHans): Steuerzeichen U+000D ist nicht erlaubt");
    bad("name with TAB", nkg, {"Meier\tHans", "7b", "w"}, eNoName,
        "Interpret: Name ungültig (Meier\tHans): Steuerzeichen U+0009 ist nicht erlaubt");
    bad("name with ESC", nkg, {"Meier\x1bHans", "7b", "w"}, eNoName,
        "Interpret: Name ungültig (Meier\x1bHans): Steuerzeichen U+001B ist nicht erlaubt");
    bad("name with DEL", nkg, {"Meier\x7fHans", "7b", "w"}, eNoName,
        "Interpret: Name ungültig (Meier\x7fHans): Steuerzeichen U+007F ist nicht erlaubt");
    bad("name with NUL", nkg, {QString("Mei") + QChar(0) + "er", "7b", "w"}, eNoName,
        QString("Interpret: Name ungültig (Mei") + QChar(0) + "er): Steuerzeichen U+0000 ist nicht erlaubt");
    // What the bytes Windows-1252 leaves undefined decode to.
    bad("name with U+0081", nkg, {QString::fromUtf8("Kr\u0081ger"), "7b", "w"}, eNoName,
        QString::fromUtf8("Interpret: Name ungültig (Kr\u0081ger): Steuerzeichen U+0081 ist nicht erlaubt"));
    bad("name with U+0080", nkg, {QString::fromUtf8("\u0080Anna"), "7b", "w"}, eNoName,
        QString::fromUtf8("Interpret: Name ungültig (\u0080Anna): Steuerzeichen U+0080 ist nicht erlaubt"));
    bad("name with U+009F", nkg, {QString::fromUtf8("Anna\u009F"), "7b", "w"}, eNoName,
        QString::fromUtf8("Interpret: Name ungültig (Anna\u009F): Steuerzeichen U+009F ist nicht erlaubt"));
    // For a built name the message quotes the joined name "Kr…ger Anna", not the single field.
    bad("last name with U+008D", parts, {QString::fromUtf8("Kr\u008Dger"), "Anna", "5a", "w"}, eNoName,
        QString::fromUtf8("Interpret: Name ungültig (Kr\u008Dger Anna): Steuerzeichen U+008D ist nicht erlaubt"));
    bad("folded name with a control character", nkg, {QString::fromUtf8("Şahin\u0090"), "7b", "w"}, eNoName,
        QString::fromUtf8("Interpret: Name ungültig (Şahin\u0090): Steuerzeichen U+0090 ist nicht erlaubt"));
    // The no-break space U+00A0 is not in that range and passes.
    ok("U+00A0 is no control character", nkg, {QString::fromUtf8("Anna\u00A0Berg"), "7b", "w"},
       QString::fromUtf8("Anna\u00A0Berg"), 7, "b", false);
    // Letters the data files cannot hold are written as their base letters;
    // a name that still cannot be held names the first character.
    ok("letters folded", nkg, {QString::fromUtf8("Şahin Jülide"), "7b", "w"}, QString::fromUtf8("Sahin Jülide"), 7, "b",
       false);
    ok("parts folded", parts, {QString::fromUtf8("Łukaszewicz"), QString::fromUtf8("Małgorzata"), "5a", "w"},
       "Lukaszewicz Malgorzata", 5, "a", false);
    ok("further part folded", further, {"Berg", "Anna", QString::fromUtf8("Đurić"), "7b"}, "Berg Anna, Duric", 7, "b",
       false);
    bad("name outside Windows-1252", nkg, {QString::fromUtf8("Ωmega"), "7b", "w"}, eNoName,
        QString::fromUtf8("Interpret: Name ungültig (Ωmega): Zeichen Ω (U+03A9) kann nicht gespeichert werden"));
    // Ş folds, so 李 is the first character that cannot be held, and the message names it.
    bad("first character named", nkg, {QString::fromUtf8("Şen 李明"), "7b", "w"}, eNoName,
        QString::fromUtf8("Interpret: Name ungültig (Şen 李明): Zeichen 李 (U+674E) kann nicht gespeichert werden"));
    // A character outside 16 bits is named as one code point, U+1F600, not as two halves.
    bad("character beyond 16 bits", nkg, {QString::fromUtf8("Anna 😀"), "7b", "w"}, eNoName,
        QString::fromUtf8("Interpret: Name ungültig (Anna 😀): Zeichen 😀 (U+1F600) kann nicht gespeichert werden"));
    // A field with no letter at all gives "Kein Name" before any character is checked.
    bad("no letter beyond 16 bits", nkg, {QString::fromUtf8("😀"), "7b", "w"}, eNoName, "Interpret: Kein Name");
    // A slash is refused only as the first character; a later one is kept ("Meier/Schulz").
    bad("name starting with slash", nkg, {"/Meier", "7b", "w"}, eNoName, "Interpret: Name ungültig (/Meier)");
    ok("slash later in a name", nkg, {"Meier/Schulz", "7b", "w"}, "Meier/Schulz", 7, "b", false);
    // € and Œ exist in Windows-1252 and are kept unchanged.
    ok("umlauts and euro", nkg, {QString::fromUtf8("Müller € Œ"), "7b", "w"}, QString::fromUtf8("Müller € Œ"), 7, "b", false);

    // Full class
    ok("10 b", nkg, {"X", "10 b", "w"}, "X", 10, "b", false);
    ok("12", nkg, {"X", "12", "w"}, "X", 12, "", false);
    // 13 is the highest grade accepted; 14a below is refused.
    ok("13H", nkg, {"X", "13H", "w"}, "X", 13, "H", false);
    // After the grade, the rest of the field, blanks included, is the department.
    ok("1h and more", nkg, {"X", "1hx y", "w"}, "X", 1, "hx y", false);
    bad("a10", nkg, {"X", "a10", "w"}, eInvKl, "Interpret: Klasse ungültig (a10)");
    bad("0a", nkg, {"X", "0a", "w"}, eInvKl, "Interpret: Klasse ungültig (0a)");
    bad("14a", nkg, {"X", "14a", "w"}, eInvKl, "Interpret: Klasse ungültig (14a)");
    // ParseKlasse reads 0x10c as 268, which is out of range here.
    bad("0x10c", nkg, {"X", "0x10c", "w"}, eInvKl, "Interpret: Klasse ungültig (0x10c)");
    // The departments "x" and "i" are refused, while "hx y" above passes.
    bad("10x", nkg, {"X", "10x", "w"}, eInvKl, "Interpret: Klasse ungültig (10x)");
    bad("10i", nkg, {"X", "10i", "w"}, eInvKl, "Interpret: Klasse ungültig (10i)");
    bad("10 umlaut", nkg, {"X", QString::fromUtf8("10ä"), "w"}, eInvKl, QString::fromUtf8("Interpret: Klasse ungültig (10ä)"));
    bad("10 with semicolon", nkg, {"X", "10a;b", "w"}, eInvKl, "Interpret: Klasse ungültig (10a;b)");
    bad("department outside Windows-1252", nkg, {"X", QString::fromUtf8("10aΩ"), "w"}, eInvKl,
        QString::fromUtf8("Interpret: Klasse ungültig (10aΩ): Zeichen Ω (U+03A9) kann nicht gespeichert werden"));
    bad("department with U+0081", nkg, {"X", QString::fromUtf8("10a\u0081"), "w"}, eInvKl,
        QString::fromUtf8("Interpret: Klasse ungültig (10a\u0081): Steuerzeichen U+0081 ist nicht erlaubt"));
    bad("-5a", nkg, {"X", "-5a", "w"}, eInvKl, "Interpret: Klasse ungültig (-5a)");
    bad("overflow", nkg, {"X", "99999999999a", "w"}, eInvKl, "Interpret: Klasse ungültig (99999999999a)");
    bad("would wrap to 10", nkg, {"X", "4294967306a", "w"}, eInvKl, "Interpret: Klasse ungültig (4294967306a)");
    // An empty class field is reported as an invalid class, not as a missing one.
    bad("empty class", nkg, {"X", "", "w"}, eInvKl, "Interpret: Klasse ungültig ()");

    // Grade and department apart
    const QString ja = QStringLiteral("name=1 jgst=2 abt=3 high=3");
    ok("10 and a", ja, {"X", "10", "a"}, "X", 10, "a", false);
    // A leading blank before the grade is allowed; a trailing one (see "trailing blank") is not.
    ok("leading blank in grade", ja, {"X", " 7", "c"}, "X", 7, "c", false);
    // A separate grade field also takes the '$' hex prefix: $D is 13.
    ok("hex grade", ja, {"X", "$D", "c"}, "X", 13, "c", false);
    ok("empty department", ja, {"X", "5", ""}, "X", 5, "", false);
    // A separate department keeps its case and trailing blank.
    ok("department kept as it is", ja, {"X", "5", "bX "}, "X", 5, "bX ", false);
    // Stored as a pupil line gives it back: without leading blanks.
    ok("department of a blank", ja, {"X", "5", " "}, "X", 5, "", false);
    ok("department starting with blank", ja, {"X", "5", "  a"}, "X", 5, "a", false);
    // The message quotes "I" without the blank, so the blank is removed before the department is
    // checked.
    bad("blank before I", ja, {"X", "10", " I"}, eInvKl, "Interpret: Klasse ungültig (I)");
    bad("zehn", ja, {"X", "zehn", "a"}, eInvJgst, "Interpret: Jahrgangsstufe ungültig (zehn)");
    bad("trailing blank", ja, {"X", "10 ", "a"}, eInvJgst, "Interpret: Jahrgangsstufe ungültig (10 )");
    bad("empty grade", ja, {"X", "", "a"}, eInvJgst, "Interpret: Jahrgangsstufe ungültig ()");
    bad("grade 0", ja, {"X", "0", "a"}, eInvJgst, "Interpret: Jahrgangsstufe ungültig (0)");
    bad("grade 14", ja, {"X", "14", "a"}, eInvJgst, "Interpret: Jahrgangsstufe ungültig (14)");
    bad("negative grade", ja, {"X", "-3", "a"}, eInvJgst, "Interpret: Jahrgangsstufe ungültig (-3)");
    // A grade beyond 32 bits is refused outright rather than wrapped.
    bad("grade beyond 32 bits", ja, {"X", "4294967306", "a"}, eInvJgst, "Interpret: Jahrgangsstufe ungültig (4294967306)");
    bad("department I", ja, {"X", "10", "I"}, eInvKl, "Interpret: Klasse ungültig (I)");
    bad("department digit", ja, {"X", "10", "1a"}, eInvKl, "Interpret: Klasse ungültig (1a)");
    bad("department slash", ja, {"X", "10", "/a"}, eInvKl, "Interpret: Klasse ungültig (/a)");
    bad("department with semicolon", ja, {"X", "10", "a;b"}, eInvKl, "Interpret: Klasse ungültig (a;b)");
    bad("department with LF", ja, {"X", "10", "a\n"}, eInvKl,
        "Interpret: Klasse ungültig (a\n): Steuerzeichen U+000A ist nicht erlaubt");
    // With a full class element, the separate grade and department fields are ignored even when
    // they are invalid.
    ok("full class wins", "name=1 kl=2 jgst=3 abt=4 high=4", {"X", "9c", "zehn", "I"}, "X", 9, "c", false);

    // No class
    bad("no class element", "name=1 high=1", {"X"}, eNoKl, "Interpret: Keine Klasse");
    // Grade and department each need the other; either one alone counts as no class.
    bad("only the grade", "name=1 jgst=2 high=2", {"X", "10"}, eNoKl, "Interpret: Keine Klasse");
    bad("only the department", "name=1 abt=2 high=2", {"X", "a"}, eNoKl, "Interpret: Keine Klasse");

    // Field count
    bad("fewer than highestEl", "name=1 kl=2 high=4", {"X", "10a", "w"}, eNoData, "Interpret: Zu wenige gültige Elemente");
    bad("no fields", nkg, {}, eNoData, "Interpret: Zu wenige gültige Elemente");
    // A single empty field with highestEl 2 gives eNoData, not eNoName: the field count is checked
    // first.
    bad("field count before name", "name=1 high=2", {""}, eNoData, "Interpret: Zu wenige gültige Elemente");
    // Without high, an element index beyond the line's fields still gives eNoData.
    bad("name field beyond the line", "name=5 kl=1", {"10a", "w"}, eNoData, "Interpret: Zu wenige gültige Elemente");
    bad("negative name field", "name=-1 kl=1", {"10a", "w"}, eNoData, "Interpret: Zu wenige gültige Elemente");
    bad("class field beyond the line", "name=1 kl=3", {"X", "10a"}, eNoData, "Interpret: Zu wenige gültige Elemente");
    bad("gender field beyond the line", "name=1 kl=2 geschl=9", {"X", "10a"}, eNoData, "Interpret: Zu wenige gültige Elemente");

    // Gender
    ok("no gender element", "name=1 kl=2 high=2", {"X", "10a"}, "X", 10, "a", false);
    ok("empty gender is female", nkg, {"X", "10a", ""}, "X", 10, "a", false);
    // With the default words m and w, "weiblich" is too long to match w.
    bad("weiblich against w", nkg, {"X", "10a", "weiblich"}, eInvGeschl, "Interpret: Ungültiges Geschlecht (weiblich)");
    bad("x", nkg, {"X", "10a", "x"}, eInvGeschl, "Interpret: Ungültiges Geschlecht (x)");
    // A trailing blank is not trimmed from the gender field.
    bad("m with blank", nkg, {"X", "10a", "m "}, eInvGeschl, "Interpret: Ungültiges Geschlecht (m )");
    const QString words = QString::fromUtf8("name=1 kl=2 geschl=3 high=3 gm=männlich gw=weiblich");
    ok("w", words, {"X", "10a", "w"}, "X", 10, "a", false);
    // A prefix of the word matches, in any letter case: "weib" and "W" both give female.
    ok("weib", words, {"X", "10a", "weib"}, "X", 10, "a", false);
    ok("W", words, {"X", "10a", "W"}, "X", 10, "a", false);
    ok("WEIBLICH", words, {"X", "10a", "WEIBLICH"}, "X", 10, "a", false);
    ok("m", words, {"X", "10a", "m"}, "X", 10, "a", true);
    ok("Männ", words, {"X", "10a", QString::fromUtf8("Männ")}, "X", 10, "a", true);
    // Letter case counts for no letter, umlauts included.
    ok("MÄNN", words, {"X", "10a", QString::fromUtf8("MÄNN")}, "X", 10, "a", true);
    ok("MÄNNLICH", words, {"X", "10a", QString::fromUtf8("MÄNNLICH")}, "X", 10, "a", true);
    ok("mÄnnlich", words, {"X", "10a", QString::fromUtf8("mÄnnlich")}, "X", 10, "a", true);
    const QString girl = QString::fromUtf8("name=1 kl=2 geschl=3 high=3 gm=Junge gw=Mädchen");
    ok("MÄDCHEN", girl, {"X", "10a", QString::fromUtf8("MÄDCHEN")}, "X", 10, "a", false);
    ok("JUNGE", girl, {"X", "10a", "JUNGE"}, "X", 10, "a", true);
    // "Mädchen" has seven characters, so a longer field cannot match it.
    bad("longer than a word of seven", girl, {"X", "10a", QString::fromUtf8("MÄDCHENS")}, eInvGeschl,
        QString::fromUtf8("Interpret: Ungültiges Geschlecht (MÄDCHENS)"));
    // Ä is not folded to A here, so MANN fails against männlich.
    bad("umlaut against its base letter", words, {"X", "10a", "MANN"}, eInvGeschl,
        "Interpret: Ungültiges Geschlecht (MANN)");
    // "männlich" has eight characters; a field may run past it as long as it starts with all
    // eight.
    ok("MÄNNLICHER: a word of eight may be cut", words, {"X", "10a", QString::fromUtf8("MÄNNLICHER")}, "X", 10, "a",
       true);
    bad("longer than a short word", "name=1 kl=2 geschl=3 high=3 gm=mann gw=frau", {"X", "10a", "manns"}, eInvGeschl,
        "Interpret: Ungültiges Geschlecht (manns)");
    // A word of eight characters may be the cut beginning of a longer one.
    ok("longer than a word of eight", words, {"X", "10a", QString::fromUtf8("männlichx")}, "X", 10, "a", true);
    ok("cut word", "name=1 kl=2 geschl=3 high=3 gm=maennlic gw=weiblich", {"X", "10a", "Maennlich"}, "X", 10, "a",
       true);
    // Only the first eight characters are compared: "maennchen" differs at the sixth and is
    // refused.
    bad("beginning differs from a word of eight", "name=1 kl=2 geschl=3 high=3 gm=maennlic gw=weiblich",
        {"X", "10a", "maennchen"}, eInvGeschl, "Interpret: Ungültiges Geschlecht (maennchen)");
    // "m" matches the start of both "mw" and "m"; the female word is tested first, so the pupil is
    // female.
    ok("female word first", "name=1 kl=2 geschl=3 high=3 gm=mw gw=m", {"X", "10a", "m"}, "X", 10, "a", false);
    ok("empty female word: empty gender", "name=1 kl=2 geschl=3 high=3 gm=m gw=", {"X", "10a", ""}, "X", 10, "a", false);
    // Even with an empty female word, "M" still matches the male word.
    ok("empty female word: m", "name=1 kl=2 geschl=3 high=3 gm=m gw=", {"X", "10a", "M"}, "X", 10, "a", true);

    // A long field is quoted cut; what names a character comes after it.
    const QString longText = QString(100'000, u'x');
    const QString cut = QString(99, u'x') + QChar(0x2026);
    bad("long class", nkg, {"X", longText, "w"}, eInvKl, "Interpret: Klasse ungültig (" + cut + ")");
    bad("long grade", ja, {"X", longText, "a"}, eInvJgst, "Interpret: Jahrgangsstufe ungültig (" + cut + ")");
    bad("long gender", nkg, {"X", "7a", longText}, eInvGeschl, "Interpret: Ungültiges Geschlecht (" + cut + ")");
    // The control character lies past the cut, yet it is still named after the quote.
    bad("long name, control character at its end", nkg, {longText + QChar(0x81), "7a", "w"}, eNoName,
        "Interpret: Name ungültig (" + cut + "): Steuerzeichen U+0081 ist nicht erlaubt");

    // Order of the rules
    bad("name before class", nkg, {"", "a10", "x"}, eNoName, "Interpret: Kein Name");
    bad("class before gender", nkg, {"X", "a10", "x"}, eInvKl, "Interpret: Klasse ungültig (a10)");
    bad("no class before gender", "name=1 geschl=2 high=2", {"X", "x"}, eNoKl, "Interpret: Keine Klasse");
}

void TestImportInterpret::interpret()
{
    QFETCH(QString, layout);
    QFETCH(QStringList, fields);
    QFETCH(int, code);
    QFETCH(QString, message);
    QFETCH(QString, name);
    QFETCH(int, jgst);
    QFETCH(QString, abt);
    QFETCH(bool, male);

    const TElements e = elements(layout);
    // Error rows: Interpret must throw EImportError with exactly the expected code and message.
    if (code != kOk) {
        try {
            Interpret(fields, e);
            // A return without an exception fails the row.
            QFAIL("no EImportError");
        } catch (const EImportError& err) {
            QCOMPARE(int(err.code()), code);
            QCOMPARE(err.message(), message);
        }
        return;
    }
    // Accepted rows: an exception is turned into a failure that shows its message.
    std::unique_ptr<TSchueler> p;
    try {
        p = Interpret(fields, e);
    } catch (const EImportError& err) {
        QFAIL(qPrintable(QStringLiteral("refused: ") + err.message()));
    }
    QVERIFY(p);
    QCOMPARE(p->name, name);
    QCOMPARE(p->jgst, jgst);
    QCOMPARE(p->abt, abt);
    // geschl true means male.
    QCOMPARE(p->geschl, male);
}

void TestImportInterpret::newPupilKeepsItsOtherFields()
{
    const std::unique_ptr<TSchueler> p = Interpret({"Meier", "10a", "m"}, nameClassGender());
    // Choices are indexed from 1 to 5.
    for (int r = 1; r <= 5; ++r)
        QCOMPARE(p->wahl[r], 0);
    QCOMPARE(p->zuteil, 0);
    QCOMPARE(p->fest, false);
    QCOMPARE(p->mark, false);
    // A new pupil's hand is -1, not 0.
    QCOMPARE(p->hand, -1);
}

void TestImportInterpret::acceptedPupilSurvivesAnAssignmentFile_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QStringList>("fields");
    const QString nkg = QStringLiteral("name=1 kl=2 geschl=3 high=3");
    const QString ja = QStringLiteral("name=1 jgst=2 abt=3 geschl=4 high=4");
    QTest::newRow("plain") << nkg << QStringList{"Meier Hans", "10a", "w"};
    QTest::newRow("grade 13") << nkg << QStringList{"Meier", "13H", "m"};
    QTest::newRow("grade 1, long department") << nkg << QStringList{"Meier", "1hallo welt", "m"};
    QTest::newRow("trailing blanks in name") << nkg << QStringList{"Meier  ", "5", "m"};
    QTest::newRow("apart") << ja << QStringList{"Meier", "13", "Gx ", "m"};
    QTest::newRow("apart, empty department") << ja << QStringList{"Meier", "$C", "", "w"};
    // Every printable Windows-1252 character except ';', built from the bytes 0x20 to 0xFF through
    // Ansi::decodeByte, so the name covers all characters the round trip has to keep.
    QTest::newRow("every Windows-1252 character but the controls") << nkg << QStringList{[] {
        QString s;
        for (int b = 0x20; b < 256; ++b)
            if (b != ';' && !IsControlChar(Ansi::decodeByte(uchar(b))))
                s += Ansi::decodeByte(uchar(b));
        return s;
    }(), "7b", "w"};
}

void TestImportInterpret::acceptedPupilSurvivesAnAssignmentFile()
{
    QFETCH(QString, layout);
    QFETCH(QStringList, fields);
    const std::unique_ptr<TSchueler> p = Interpret(fields, elements(layout));
    // The line as written to a file and split again.
    const TZeile line(p->ToZeile().AsString());
    TSchueler back(line, true);
    QCOMPARE(back.name, p->name);
    QCOMPARE(back.jgst, p->jgst);
    QCOMPARE(back.abt, p->abt);
    QCOMPARE(back.geschl, p->geschl);
}

void TestImportInterpret::foldedNamesAreCounted()
{
    const QString path = writeFile(QStringLiteral("Şahin Jülide;10a;w\r\nMeier;10a;w\r\nYılmaz Ayşe;7b;m\r\n"
                                                  "李明;5a;m\r\nMüller;6c;m\r\n").toUtf8());
    TScriptedUi ui;
    TOwningList list;
    TImportCounts counts;
    // Five lines, one passed over, four pupils; only the names changed by folding (pupils 1 and 3)
    // are in foldedNames, and Müller is not.
    QCOMPARE(ImportFile(path, list, semicolonTable(true), nameClassGender(), &counts), 4);
    QCOMPARE(list.getNr(1)->name, QStringLiteral("Sahin Jülide"));
    QCOMPARE(list.getNr(3)->name, QStringLiteral("Yilmaz Ayse"));
    QCOMPARE(counts.passedOver, 1);
    QCOMPARE(counts.foldedNames, (QSet<const TSchueler*>{list.getNr(1), list.getNr(3)}));
}

void TestImportInterpret::badLineAsksWithItsPhysicalNumber()
{
    const QString path = writeFile("Meier;10a;w\r\n\r\nKaputt\r\nSchulz;7b;m\r\n");
    TScriptedUi ui;
    ui.queueAnswer(TModalResult::mrIgnore);
    TOwningList list;
    QCOMPARE(ImportFile(path, list, semicolonTable(), nameClassGender()), 2);
    QCOMPARE(ui.messages.size(), 1);
    const TMessage& m = ui.messages[0];
    // The question puts the reason and the raw line together, separated by CR LF.
    QCOMPARE(m.text, QStringLiteral("Lesefehler in Zeile 3: Interpret: Zu wenige gültige Elemente\r\nKaputt"));
    QCOMPARE(m.caption(), QStringLiteral("Warnung"));
    QCOMPARE(m.buttons, TMsgButtons(mbCancel | mbIgnore));
    QCOMPARE(m.helpContext, 0);
    QCOMPARE(list.Anz(), 2);
    QCOMPARE(list.getNr(1)->name, QStringLiteral("Meier"));
    QCOMPARE(list.getNr(2)->name, QStringLiteral("Schulz"));
    QCOMPARE(list.getNr(2)->geschl, true);
    // An import does not mark the list as modified.
    QCOMPARE(list.getModified(), false);
}

void TestImportInterpret::skippedLinesAreListed_data()
{
    QTest::addColumn<bool>("ignoreErrors");
    QTest::addColumn<int>("questions");
    QTest::newRow("skipped silently") << true << 0;
    // 13 bad lines but only 10 questions: after ten answers of Ignore, the rest are passed over
    // without asking.
    QTest::newRow("\"&Ignorieren\" at every question, then passed over") << false << 10;
}

// Every line passed over is listed with its number, the reason and the
// line, however it was passed over.
void TestImportInterpret::skippedLinesAreListed()
{
    QFETCH(bool, ignoreErrors);
    QFETCH(int, questions);
    QByteArray bytes = "Meier;10a;w\r\n\r\n";
    QStringList expected;
    for (int i = 1; i <= 12; ++i) {
        bytes += "Kaputt " + QByteArray::number(i) + ";" + QByteArray::number(i) + "x;w\r\n";
        expected << QStringLiteral("Zeile %1: Interpret: Klasse ungültig (%2x): Kaputt %2;%2x;w").arg(i + 2).arg(i);
    }
    bytes += "Schulz;7b;m\r\nSchmidt\r\n";
    expected << QStringLiteral("Zeile 16: Interpret: Zu wenige gültige Elemente: Schmidt");
    TScriptedUi ui;
    for (int i = 0; i < questions; ++i)
        ui.queueAnswer(TModalResult::mrIgnore);
    TOwningList list;
    TImportCounts counts;
    QCOMPARE(ImportFile(writeFile(bytes), list, semicolonTable(ignoreErrors), nameClassGender(), &counts), 2);
    QCOMPARE(ui.messages.size(), questions);
    // No queued answer is left over, so exactly as many questions were asked as answers queued.
    QCOMPARE(ui.unanswered, 0);
    QCOMPARE(counts.passedOver, 13);
    QCOMPARE(counts.skippedLines, expected);
}

// A long line and a long field are quoted cut, in the question and in the
// list of skipped lines.
void TestImportInterpret::longLineIsQuotedCut()
{
    // The class has 500,001 characters; the line is written with toLatin1.
    const QString klasse = QStringLiteral("7") + QString(500'000, u'z');
    const QString line = QStringLiteral("Meier;") + klasse + QStringLiteral(";w");
    TScriptedUi ui;
    ui.queueAnswer(TModalResult::mrIgnore);
    TOwningList list;
    TImportCounts counts;
    QCOMPARE(ImportFile(writeFile("Schulz;7b;m\r\n" + line.toLatin1() + "\r\n"), list, semicolonTable(),
                        nameClassGender(), &counts),
             1);
    // The reason quotes "7" plus 98 z plus '…', 100 characters.
    const QString reason = QStringLiteral("Interpret: Klasse ungültig (7") + QString(98, u'z') + QStringLiteral("…)");
    // The line is also cut to 100 characters: "Meier;7" is 7, plus 92 z, plus '…'.
    const QString quotedLine = QStringLiteral("Meier;7") + QString(92, u'z') + QStringLiteral("…");
    // The question joins reason and line with CR LF; the skipped-lines list uses ": ".
    QCOMPARE(ui.texts(), QStringList{QStringLiteral("Lesefehler in Zeile 2: ") + reason + QStringLiteral("\r\n") + quotedLine});
    QCOMPARE(counts.skippedLines, QStringList{QStringLiteral("Zeile 2: ") + reason + QStringLiteral(": ") + quotedLine});
}

void TestImportInterpret::blankLines_data()
{
    QTest::addColumn<int>("format");
    // For imPositions the column is empty, and blankLines then falls back to ',' as the separator
    // character.
    QTest::addColumn<QString>("separator");   // the character, or the text
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("blank");
    const auto row = [](const char* name, TImportFormat format, const QString& sep, const QString& line, bool blank) {
        QTest::newRow(name) << int(format) << sep << line << blank;
    };
    // An empty spreadsheet row as CSV, in each convention that has a
    // separator.
    for (const TImportFormat f : {imDataBase, imConventional}) {
        const QByteArray c = f == imDataBase ? "database: " : "separated: ";
        row(c + "separators", f, ";", ";;;", true);
        row(c + "separators and blanks", f, ";", " ; ; ", true);
        row(c + "empty quotes", f, ";", "\"\";\"\"", true);
        row(c + "quoted blanks", f, ";", "\" \" ; \"  \"", true);
        row(c + "quotes only", f, ";", "\"\"", true);
        row(c + "separators and controls", f, ";", QStringLiteral(";\t;\u0081;\x1a"), true);
        // A quoted separator is content, so the line is not blank.
        row(c + "quoted separator", f, ";", "\";\"", false);
        row(c + "a lone quote", f, ";", ";\";", false);
        row(c + "a quote left open", f, ";", "\"  ;", false);
        // A comma is not the separator here, so it counts as content.
        row(c + "another separator", f, ";", ",,,", false);
        row(c + "a digit", f, ";", ";;1;", false);
    }
    // With the two-character separator "|;", "|;|;  |;" holds only separators and blanks.
    row("separated: a text of two", imConventional, "|;", "|;|;  |;", true);
    // A lone '|' left over from "|;|" counts as content.
    row("separated: half of it", imConventional, "|;", "|;|", false);
    row("separated: several blanks", imConventional, "  ", "      ", true);
    // Fixed positions have no separator.
    row("positions: blanks and quotes", imPositions, "", "   \"\"  \" \"", true);
    row("positions: separators", imPositions, "", ";;;", false);
    row("positions: commas", imPositions, "", ",,,", false);
}

// A line of only separators, blanks, control characters and quotes around
// nothing asks nothing and counts nowhere, in the preview as in the import;
// any other line without a name is asked about.
void TestImportInterpret::blankLines()
{
    QFETCH(int, format);
    QFETCH(QString, separator);
    QFETCH(QString, line);
    QFETCH(bool, blank);
    TImportOptions o = DefaultOptions;
    o.imFormat = TImportFormat(format);
    // imSepChar takes the first character and imSepString the whole text, so either convention
    // finds its separator.
    o.imSepChar = separator.isEmpty() ? QChar(u',') : separator.at(0);
    o.imSepString = separator;
    const QString path = writeFile(line.toUtf8() + "\r\n");
    TScriptedUi ui;
    ui.queueAnswer(TModalResult::mrIgnore);
    TOwningList list;
    TImportCounts counts;
    // No line can be a full name, class and gender, so zero pupils come back in every case; only
    // the number of questions tells blank from not blank.
    QCOMPARE(ImportFile(path, list, o, nameClassGender(), &counts), 0);
    QCOMPARE(ui.messages.size(), blank ? 0 : 1);
    QCOMPARE(counts.passedOver, blank ? 0 : 1);
    QStringList lines, values;
    // The preview has to drop exactly the lines the import skips silently.
    ImportPreview(path, o, 1, lines, values);
    QCOMPARE(lines, blank ? QStringList() : QStringList{line});
}

void TestImportInterpret::lineEnds_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");
    QTest::newRow("CR LF") << QByteArray("A;1a;w\r\n\r\nB;1a;w\r\nC;x;w\r\n")
                           << "Lesefehler in Zeile 4: Interpret: Klasse ungültig (x)\r\nC;x;w";
    QTest::newRow("CR") << QByteArray("A;1a;w\r\rB;1a;w\rC;x;w") << "Lesefehler in Zeile 4: Interpret: Klasse ungültig (x)\r\nC;x;w";
    QTest::newRow("LF") << QByteArray("A;1a;w\n   \nB;1a;w\nC;x;w\n")
                        << "Lesefehler in Zeile 4: Interpret: Klasse ungültig (x)\r\nC;x;w";
    QTest::newRow("mixed") << QByteArray("A;1a;w\n\r\n\rB;1a;w\r\nC;x;w")
                           << "Lesefehler in Zeile 5: Interpret: Klasse ungültig (x)\r\nC;x;w";
}

void TestImportInterpret::lineEnds()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    TScriptedUi ui;
    ui.queueAnswer(TModalResult::mrIgnore);
    TOwningList list;
    QCOMPARE(ImportFile(writeFile(bytes), list, semicolonTable(), nameClassGender()), 2);
    QCOMPARE(ui.texts(), QStringList{message});
}

void TestImportInterpret::ignoredErrorsAreSilent()
{
    QByteArray bytes;
    for (int i = 1; i <= 10; ++i)
        bytes += (i % 5 == 0 || i == 3 || i == 7) ? QByteArray("Kaputt;;w\r\n")
                                                   : QByteArray("Name") + QByteArray::number(i) + ";5c;m\r\n";
    TScriptedUi ui;
    TOwningList list;
    QCOMPARE(ImportFile(writeFile(bytes), list, semicolonTable(true), nameClassGender()), 6);
    QVERIFY(ui.messages.isEmpty());
    QCOMPARE(list.Anz(), 6);
    QCOMPARE(list.getNr(6)->name, QStringLiteral("Name9"));
}

void TestImportInterpret::cancelEmptiesTheList()
{
    const QString path = writeFile("A;1a;w\r\nB;x;w\r\nC;2a;w\r\nD;y;w\r\nE;3a;w\r\n");
    TScriptedUi ui;
    ui.queueAnswer(TModalResult::mrIgnore);
    ui.queueAnswer(TModalResult::mrCancel);
    TOwningList list;
    // Cancel returns 0 and also removes A and C, which were already read.
    QCOMPARE(ImportFile(path, list, semicolonTable(), nameClassGender()), 0);
    QCOMPARE(list.Anz(), 0);
    QCOMPARE(ui.messages.size(), 2);
    QVERIFY(ui.messages[1].text.startsWith(QStringLiteral("Lesefehler in Zeile 4: ")));
}

void TestImportInterpret::ignoreKeepsWhatWasRead()
{
    // Any answer but "Abbrechen" goes on.
    const QString path = writeFile("A;1a;w\r\nB;x;w\r\nC;2a;w\r\n");
    TScriptedUi ui;
    ui.queueAnswer(TModalResult::mrOk);
    TOwningList list;
    QCOMPARE(ImportFile(path, list, semicolonTable(), nameClassGender()), 2);
    QCOMPARE(list.Anz(), 2);
}

void TestImportInterpret::emptyFiles_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("empty") << QByteArray();
    // These line ends hold no text and lead to no pupil and no question.
    QTest::newRow("empty lines") << QByteArray("\r\n\r\n\n\r");
    QTest::newRow("blank lines") << QByteArray("   \r\n \r\n  ");
}

void TestImportInterpret::emptyFiles()
{
    QFETCH(QByteArray, bytes);
    TScriptedUi ui;
    TOwningList list;
    QCOMPARE(ImportFile(writeFile(bytes), list, semicolonTable(), nameClassGender()), 0);
    QVERIFY(ui.messages.isEmpty());
    QStringList lines, values;
    // The preview of an empty file returns 0 fields and no lines.
    QCOMPARE(ImportPreview(writeFile(bytes), semicolonTable(), 1, lines, values), 0);
    QVERIFY(lines.isEmpty());
}

void TestImportInterpret::lastLineOfBlanksIsSkipped_data()
{
    // Lines of blanks and control characters: no pupil, no question.
    QTest::addColumn<QByteArray>("tail");
    QTest::newRow("blanks") << QByteArray("   ");
    // 0x1A is the end-of-file byte, treated like a blank line.
    QTest::newRow("end-of-file byte") << QByteArray("\x1a");
    QTest::newRow("TABs of an empty row, then the end-of-file byte") << QByteArray("\t\t\t\r\n\x1a");
    QTest::newRow("blank and a form feed") << QByteArray(" \x0c \r\n");
}

void TestImportInterpret::lastLineOfBlanksIsSkipped()
{
    QFETCH(QByteArray, tail);
    const QString path = writeFile("A;1a;w\r\nB;2a;w\r\n" + tail);
    TScriptedUi ui;
    TOwningList list;
    QCOMPARE(ImportFile(path, list, semicolonTable(), nameClassGender()), 2);
    QVERIFY(ui.messages.isEmpty());
    QStringList lines, values;
    ImportPreview(path, semicolonTable(), 1, lines, values);
    QCOMPARE(lines, (QStringList{"A;1a;w", "B;2a;w"}));
}

void TestImportInterpret::readsWindows1252()
{
    // Single bytes in Windows-1252: 0xFC is ü, 0x80 is € and 0xDF is ß.
    const QString path = writeFile("M\xfcller \x80;10a;w\r\n\"Gro\xdf\", Anna;7b;m\r\n");
    TOwningList list;
    QCOMPARE(ImportFile(path, list, semicolonTable(), nameClassGender()), 2);
    QCOMPARE(list.getNr(1)->name, QString::fromUtf8("Müller €"));
    // In this format, quote characters stay part of the name.
    QCOMPARE(list.getNr(2)->name, QString::fromUtf8("\"Groß\", Anna"));
}

void TestImportInterpret::importFromFileEmptiesFirst()
{
    TOwningList list;
    list.add(new TSchueler());
    list.add(new TSchueler());
    // The list starts with a file name and a sort order, both of which the import clears.
    list.ModSaved(QStringLiteral("old.EIN"));
    list.Sort(sc_N);
    const QString path = writeFile("A;1a;w\r\nB;2a;w\r\n");
    QCOMPARE(list.ImportFromFile(path, semicolonTable(), nameClassGender()), 2);
    QCOMPARE(list.Anz(), 2);
    QCOMPARE(list.getNr(1)->name, QStringLiteral("A"));
    // After an import the list has no file name and is unsorted.
    QCOMPARE(list.getFilename(), QString());
    QCOMPARE(list.getSort(), sc_NotSorted);
}

void TestImportInterpret::missingFileRaises()
{
    TScriptedUi ui;
    TOwningList list;
    list.add(new TSchueler());
    const QString path = FDir.filePath(QStringLiteral("missing.txt"));
    // ImportFromFile empties the list before it fails to open the file.
    QVERIFY_THROWS_EXCEPTION(EInOutError, list.ImportFromFile(path, semicolonTable(), nameClassGender()));
    QCOMPARE(list.Anz(), 0);
    // A directory cannot be opened as a file either.
    QVERIFY_THROWS_EXCEPTION(EInOutError, ImportFile(FDir.path(), list, semicolonTable(), nameClassGender()));
    try {
        ImportFile(path, list, semicolonTable(), nameClassGender());
    } catch (const EInOutError& e) {
        // The message is the fixed text followed by the full path.
        QCOMPARE(e.message(), QStringLiteral("Fehler beim Öffnen der Datei ") + path);
    }
    QVERIFY(ui.messages.isEmpty());
}

void TestImportInterpret::importedFileSurvivesSaveAndOpen()
{
    // Lines the pupil line would refuse are refused at import already; what
    // is imported comes back from an assignment file unchanged.
    const QString source = writeFile(
        "\"Meier, Hans\",10a,m\r\n"
        "\"Gro\xdf \",13H,w\r\n"
        "Neu,14a,w\r\n"
        "/Kommentar,7b,w\r\n"
        "\"Semi;kolon\",7b,w\r\n"
        "Klein,1Bc,w\r\n"
        "Ende,10x,m\r\n");
    // Under the database convention a quoted field may contain the separator ',' ("Meier, Hans").
    TImportOptions o = DefaultOptions;   // database convention with ","
    o.imIgnoreErr = true;
    TOwningList list;
    // Neu (14a), /Kommentar, "Semi;kolon" and Ende (10x) are refused, leaving Meier, "Groß " and
    // Klein.
    QCOMPARE(list.ImportFromFile(source, o, nameClassGender()), 3);

    const QString saved = FDir.filePath(QStringLiteral("saved.EIN"));
    {
        // The file is written in its own scope, so it is closed before it is read again.
        TDataFile out(ft_teil, saved);
        QVERIFY(out.OpenWrite());
        QCOMPARE(out.Write(list), 3);
        out.Close();
    }
    TScriptedUi ui;
    TOwningList back;
    TDataFile in(ft_teil, saved);
    QVERIFY(in.OpenRead());
    QCOMPARE(in.Read(back, false), 3);
    in.Close();
    QVERIFY(ui.messages.isEmpty());
    for (int i = 1; i <= 3; ++i) {
        QCOMPARE(back.getNr(i)->name, list.getNr(i)->name);
        QCOMPARE(back.getNr(i)->jgst, list.getNr(i)->jgst);
        QCOMPARE(back.getNr(i)->abt, list.getNr(i)->abt);
        QCOMPARE(back.getNr(i)->geschl, list.getNr(i)->geschl);
    }
    // The trailing blank inside quotes survives both the import and the file.
    QCOMPARE(back.getNr(2)->name, QString::fromUtf8("Groß "));
    // "1Bc" gives grade 1 and department "Bc".
    QCOMPARE(back.getNr(3)->abt, QStringLiteral("Bc"));
}

void TestImportInterpret::previewShowsElevenLines()
{
    QByteArray bytes;
    for (int i = 1; i <= 20; ++i)
        bytes += "Name" + QByteArray::number(i) + ";" + QByteArray::number(i % 13 + 1) + "a;w\r\n";
    const QString path = writeFile(bytes);
    QStringList lines{"old"}, values{"old"};
    // Value column 2 is counted from 1. The return is 3, the field count of these lines, and both
    // lists are replaced, not appended to.
    QCOMPARE(ImportPreview(path, semicolonTable(), 2, lines, values), 3);
    // Only 11 of the 20 lines are taken.
    QCOMPARE(lines.size(), 11);
    QCOMPARE(lines.first(), QStringLiteral("Name1;2a;w"));
    QCOMPARE(lines.last(), QStringLiteral("Name11;12a;w"));
    QCOMPARE(values.size(), 11);
    QCOMPARE(values.first(), QStringLiteral("2a"));
}

void TestImportInterpret::previewCountsBlankLines()
{
    // Physical lines 3 and 5 are blank: the lines taken while no more than
    // ten physical lines have been read are 1, 2, 4, 6 to 11.
    QByteArray bytes;
    for (int i = 1; i <= 20; ++i)
        bytes += (i == 3 || i == 5) ? QByteArray("  \r\n") : "L" + QByteArray::number(i) + "\r\n";
    QStringList lines, values;
    // DefaultOptions separate by ',' and these lines have none, so field 1 is the whole line and
    // values equal lines.
    QCOMPARE(ImportPreview(writeFile(bytes), DefaultOptions, 1, lines, values), 1);
    QCOMPARE(lines, (QStringList{"L1", "L2", "L4", "L6", "L7", "L8", "L9", "L10", "L11"}));
    QCOMPARE(values, lines);
}

void TestImportInterpret::previewValuesDrift()
{
    const QString path = writeFile("a;b;c\r\nshort;x\r\nno separator\r\nd;e;f;g\r\n");
    QStringList lines, values;
    // "a;b;c" and "d;e;f;g" have a third field, the other two lines do not, so values has two
    // entries against four lines and no longer lines up with them; the return is 4, the longest
    // line's field count.
    QCOMPARE(ImportPreview(path, semicolonTable(), 3, lines, values), 4);
    QCOMPARE(lines.size(), 4);
    QCOMPARE(values, (QStringList{"c", "f"}));
    // Column 0 gives no values at all.
    QCOMPARE(ImportPreview(path, semicolonTable(), 0, lines, values), 4);
    QVERIFY(values.isEmpty());
}

void TestImportInterpret::previewOfMissingFileRaises()
{
    QStringList lines{"kept"}, values;
    QVERIFY_THROWS_EXCEPTION(EInOutError,
                             ImportPreview(FDir.filePath(QStringLiteral("none")), DefaultOptions, 1, lines, values));
}

// The preview shows a long line and a long field cut, and counts every
// field of a line.
void TestImportInterpret::previewCutsLongLines()
{
    QByteArray fields;
    for (int i = 1; i <= 40'000; ++i)
        fields += "Feld" + QByteArray::number(i) + ";";
    const QString path = writeFile("Meier;" + QByteArray(300'000, 'q') + ";w\r\n" + fields + "\r\nKurz;7a;m\r\n");
    QStringList lines, values;
    QCOMPARE(ImportPreview(path, semicolonTable(), 2, lines, values), 40'000);
    QCOMPARE(lines.size(), 3);
    // A shown line is cut to kPreviewChars characters: 6 for "Meier;", kPreviewChars - 7 q, and
    // '…'.
    QCOMPARE(lines[0], QStringLiteral("Meier;") + QString(kPreviewChars - 7, u'q') + QStringLiteral("…"));
    QCOMPARE(lines[1].size(), kPreviewChars);
    QVERIFY(lines[1].startsWith(QStringLiteral("Feld1;Feld2;")));
    QVERIFY(lines[1].endsWith(QStringLiteral("…")));
    QCOMPARE(lines[2], QStringLiteral("Kurz;7a;m"));
    // A value is cut to kPreviewChars as well, and "Feld2" is taken from the full line even though
    // the shown line is cut.
    QCOMPARE(values, (QStringList{QString(kPreviewChars - 1, u'q') + QStringLiteral("…"), "Feld2", "7a"}));
}

// Runs the tests without a GUI; the questions go to TScriptedUi, not to dialogs.
QTEST_GUILESS_MAIN(TestImportInterpret)
#include "tst_importinterpret.moc"
