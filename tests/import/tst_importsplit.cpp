// Cutting lines into fields by the three conventions.

#include "import/UImport.h"

#include <QtTest>

namespace {

// Starts from DefaultOptions and changes only the format and the separator character, so each
// database row differs from the defaults in just those two settings.
TImportOptions dataBase(QChar sep)
{
    TImportOptions o = DefaultOptions;
    o.imFormat = imDataBase;
    o.imSepChar = sep;
    return o;
}

// Like dataBase, but sets the separator string, which is what the conventional format reads.
TImportOptions conventional(const QString& sep)
{
    TImportOptions o = DefaultOptions;
    o.imFormat = imConventional;
    o.imSepString = sep;
    return o;
}

// Zeroes the whole position array before copying the entries from slot 0 on, so every slot after
// the given entries holds 0. The position rows below show that a non-positive entry ends the list
// of positions.
TImportOptions positions(std::initializer_list<qint32> entries)
{
    TImportOptions o = DefaultOptions;
    o.imFormat = imPositions;
    o.imPositionArray.fill(0);
    int i = 0;
    for (qint32 e : entries)
        o.imPositionArray[i++] = e;
    return o;
}

} // namespace

// Registers TImportOptions with the meta-type system so that firstFieldsAndTheirCount_data can use
// it as a column type.
Q_DECLARE_METATYPE(TImportOptions)

class TestImportSplit : public QObject {
    Q_OBJECT

private slots:
    void dataBaseLines_data();
    void dataBaseLines();
    void dataBaseUsesOnlyTheCharacter();
    void conventionalLines_data();
    void conventionalLines();
    void positionLines_data();
    void positionLines();
    void positionsNeverOverflow_data();
    void positionsNeverOverflow();
    void splitLineChoosesTheConvention();
    void firstFieldsAndTheirCount_data();
    void firstFieldsAndTheirCount();
    void isBlank();
};

void TestImportSplit::dataBaseLines_data()
{
    QTest::addColumn<QChar>("sep");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("fields");

    const QChar comma(',');
    QTest::newRow("plain") << comma << "Meier,Hans,10a" << QStringList{"Meier", "Hans", "10a"};
    // A separator at the end adds no empty last field, while one at the start yields an empty
    // first field.
    QTest::newRow("separator at the end") << comma << "Meier,Hans,10a," << QStringList{"Meier", "Hans", "10a"};
    QTest::newRow("separator inside quotes") << comma << "\"Meier, Hans\",10a" << QStringList{"Meier, Hans", "10a"};
    QTest::newRow("empty quoted field") << comma << "\"Meier\",\"\",\"10a\"" << QStringList{"Meier", "", "10a"};
    QTest::newRow("two separators") << comma << "Meier,,10a" << QStringList{"Meier", "", "10a"};
    QTest::newRow("separator first") << comma << ",Meier" << QStringList{"", "Meier"};
    // Once a quoted field is closed, everything up to the next separator is dropped: from "ab"cd
    // only ab is kept.
    QTest::newRow("text after closing quote dropped") << comma << "\"ab\"cd,e" << QStringList{"ab", "e"};
    // A doubled quote does not stand for a quote. The quote after a closes the field, and "b" is
    // dropped as text after a closing quote.
    QTest::newRow("doubled quote is no escape") << comma << "\"a\"\"b\",c" << QStringList{"a", "c"};
    // A quote counts only at the start of a field; inside a plain field it is an ordinary
    // character.
    QTest::newRow("quote inside plain field") << comma << "ab \"c,d" << QStringList{"ab \"c", "d"};
    // Blanks before a field are skipped and blanks after it are kept: " Meier " becomes "Meier ".
    QTest::newRow("blank before skipped, after kept") << comma << " Meier ,10a" << QStringList{"Meier ", "10a"};
    // The vertical tab counts as a blank like the space, while the tab does not, matching what
    // IsBlank accepts.
    QTest::newRow("vertical tab before skipped") << comma << "\x0bMeier" << QStringList{"Meier"};
    QTest::newRow("tab before kept") << comma << "\tMeier" << QStringList{"\tMeier"};
    // An unclosed quote runs to the end of the line, and a lone quote gives one empty field.
    QTest::newRow("unclosed quote") << comma << "\"Meier" << QStringList{"Meier"};
    QTest::newRow("lone quote") << comma << "\"" << QStringList{""};
    // A line that is empty or holds only blanks gives no field at all, whereas a lone separator
    // gives one empty field.
    QTest::newRow("empty line") << comma << "" << QStringList{};
    QTest::newRow("blanks only") << comma << "   " << QStringList{};
    QTest::newRow("lone separator") << comma << "," << QStringList{""};
    // With the blank as separator, blanks are not skipped before a field. Two blanks give an empty
    // middle field, and a leading blank gives an empty first field.
    QTest::newRow("blank separator") << QChar(' ') << "Meier  10a" << QStringList{"Meier", "", "10a"};
    QTest::newRow("blank separator, leading blank") << QChar(' ') << " Meier" << QStringList{"", "Meier"};
    // When the quote itself is the separator, it separates fields instead of opening a quoted
    // field.
    QTest::newRow("quote as separator") << QChar('"') << "a\"b" << QStringList{"a", "b"};
    QTest::newRow("tab separator") << QChar('\t') << "Meier\tHans\t10a" << QStringList{"Meier", "Hans", "10a"};
}

void TestImportSplit::dataBaseLines()
{
    QFETCH(QChar, sep);
    QFETCH(QString, line);
    QFETCH(QStringList, fields);
    QCOMPARE(SplitDataBase(line, dataBase(sep)), fields);
}

// The database format reads only imSepChar, so the comma in imSepString is ignored and a,b stays
// one field.
void TestImportSplit::dataBaseUsesOnlyTheCharacter()
{
    TImportOptions o = dataBase(QChar(';'));
    o.imSepString = QStringLiteral(",");
    QCOMPARE(SplitDataBase(u"a,b;c", o), (QStringList{"a,b", "c"}));
}

void TestImportSplit::conventionalLines_data()
{
    QTest::addColumn<QString>("sep");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("fields");

    // Blanks around each field are removed, but tabs are not, as the tab row shows.
    QTest::newRow("blanks around fields") << ";" << "Meier ; Hans;10a" << QStringList{"Meier", "Hans", "10a"};
    QTest::newRow("two separators") << ";" << "Meier;;10a" << QStringList{"Meier", "", "10a"};
    QTest::newRow("blanks between separators") << ";" << "Meier;   ;10a" << QStringList{"Meier", "", "10a"};
    // An empty or blank remainder after the last separator makes no field, and a line without any
    // separator gives no fields. A non-blank remainder is still a field, as the inner-blanks row
    // shows.
    QTest::newRow("separator at the end") << ";" << "Meier;Hans;" << QStringList{"Meier", "Hans"};
    QTest::newRow("separator and blanks at the end") << ";" << "Meier;Hans;   " << QStringList{"Meier", "Hans"};
    QTest::newRow("no separator") << ";" << "Meier" << QStringList{};
    QTest::newRow("separator first") << ";" << ";Meier" << QStringList{"", "Meier"};
    QTest::newRow("lone separator") << ";" << ";" << QStringList{""};
    QTest::newRow("two blanks") << "  " << "Hans Meier   10a" << QStringList{"Hans Meier", "10a"};
    // The three blanks left after the first two-blank separator are not read as another separator.
    // The five blanks therefore separate a and b once, without an empty field.
    QTest::newRow("two blanks, one per run") << "  " << "a     b  c" << QStringList{"a", "b", "c"};
    // Trailing blanks do not count, so the two blanks at the end are no separator and the line has
    // none.
    QTest::newRow("two blanks at the end do not count") << "  " << "a b   " << QStringList{};
    // An empty separator matches nowhere and yields no fields.
    QTest::newRow("empty separator") << "" << "Meier;Hans" << QStringList{};
    QTest::newRow("case matters") << "X" << "axbXc" << QStringList{"axb", "c"};
    QTest::newRow("long separator") << "<->" << "a<->b <-> c" << QStringList{"a", "b", "c"};
    QTest::newRow("separator longer than line") << "12345678" << "1234" << QStringList{};
    QTest::newRow("last field keeps inner blanks") << ";" << " a ; b  c " << QStringList{"a", "b  c"};
    QTest::newRow("tab stays") << ";" << "\ta;b\t" << QStringList{"\ta", "b\t"};
    // A separator that starts with a blank is found inside a run of blanks. Here " x" matches the
    // second blank and x, leaving "a " to be trimmed to a.
    QTest::newRow("separator beginning with blank") << " x" << "a  x b" << QStringList{"a", "b"};
}

void TestImportSplit::conventionalLines()
{
    QFETCH(QString, sep);
    QFETCH(QString, line);
    QFETCH(QStringList, fields);
    QCOMPARE(SplitConventional(line, conventional(sep)), fields);
}

// Each entry is a 1-based start column. A field runs up to the column before the next entry, and
// the last one runs to the line end. Blanks are trimmed from both ends of a field but kept inside
// it.
void TestImportSplit::positionLines_data()
{
    QTest::addColumn<QList<qint32>>("entries");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("fields");

    // 35 characters: 25, 6 and 4.
    const QString line35 = QStringLiteral("Meier, Hans              ") + QStringLiteral("10a   ") + QStringLiteral("w  x");
    // The columns 26 and 32 only line up with fields of 25, 6 and 4 characters if the line has
    // exactly 35.
    QCOMPARE(line35.size(), 35);
    QTest::newRow("1,26,32 on 35") << QList<qint32>{1, 26, 32} << line35 << QStringList{"Meier, Hans", "10a", "w  x"};
    // Start columns past the line end still give fields, empty ones, so the number of fields
    // follows the entries, not the line.
    QTest::newRow("1,26,32 on 20") << QList<qint32>{1, 26, 32} << "Meier, Hans  10a    " << QStringList{"Meier, Hans  10a", "", ""};
    // Zero ends the list, so the entry 32 after it is ignored and the first field runs to the line
    // end.
    QTest::newRow("1,0,32") << QList<qint32>{1, 0, 32} << "  Meier   10a " << QStringList{"Meier   10a"};
    // A field whose next entry lies before its start is empty. From 5 to before 3 gives nothing,
    // and the field from 3 runs to the end.
    QTest::newRow("5,3") << QList<qint32>{5, 3} << "abcdefgh" << QStringList{"", "cdefgh"};
    QTest::newRow("equal entries") << QList<qint32>{2, 2} << "abc" << QStringList{"", "bc"};
    // A negative entry also ends the list. Unlike 0, it acts as the end of the field before it,
    // which leaves that field empty.
    QTest::newRow("negative after a field") << QList<qint32>{1, -4, 3} << "abcdef" << QStringList{""};
    QTest::newRow("first not positive") << QList<qint32>{0, 5} << "abcdef" << QStringList{};
    // A tab is one column and is not trimmed.
    QTest::newRow("tab counts as one") << QList<qint32>{1, 3} << "a\tb c" << QStringList{"a\t", "b c"};
    QTest::newRow("empty line") << QList<qint32>{1, 26, 32} << "" << QStringList{"", "", ""};
    QTest::newRow("ten entries") << QList<qint32>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10} << "abcdefghijklm"
                                 << QStringList{"a", "b", "c", "d", "e", "f", "g", "h", "i", "jklm"};
}

// Starts from an all-zero array and copies the entries, so the slot after the last entry is 0 and
// ends the list.
void TestImportSplit::positionLines()
{
    QFETCH(QList<qint32>, entries);
    QFETCH(QString, line);
    QFETCH(QStringList, fields);
    TImportOptions o = positions({});
    for (int i = 0; i < entries.size(); ++i)
        o.imPositionArray[i] = entries[i];
    QCOMPARE(SplitPositions(line, o), fields);
}

// Entries at the ends of the qint32 range, applied to the line abc. Starts beyond the line give
// empty fields, and an end at the maximum is clipped to the line end: 2, max gives bc and then an
// empty field. The minimum acts like any negative entry.
void TestImportSplit::positionsNeverOverflow_data()
{
    QTest::addColumn<QList<qint32>>("entries");
    QTest::addColumn<QStringList>("fields");
    const qint32 max = std::numeric_limits<qint32>::max();
    const qint32 min = std::numeric_limits<qint32>::min();
    QTest::newRow("max start") << QList<qint32>{max} << QStringList{""};
    QTest::newRow("max end") << QList<qint32>{2, max} << QStringList{"bc", ""};
    QTest::newRow("min end") << QList<qint32>{1, min} << QStringList{""};
    QTest::newRow("max, max") << QList<qint32>{max, max, max} << QStringList{"", "", ""};
    QTest::newRow("max then 1") << QList<qint32>{max, 1} << QStringList{"", "abc"};
}

void TestImportSplit::positionsNeverOverflow()
{
    QFETCH(QList<qint32>, entries);
    QFETCH(QStringList, fields);
    TImportOptions o = positions({});
    for (int i = 0; i < entries.size(); ++i)
        o.imPositionArray[i] = entries[i];
    QCOMPARE(SplitPositions(u"abc", o), fields);
}

// Keeps one options object and one line and changes only imFormat, so each result shows which
// setting SplitLine reads. The database format uses the comma, the conventional format the
// semicolon. The default positions 1, 26, 32 put the five-character line in the first field and
// leave two empty fields past its end.
void TestImportSplit::splitLineChoosesTheConvention()
{
    TImportOptions o = DefaultOptions;   // sep char ",", sep string ",", positions 1,26,32
    o.imSepString = QStringLiteral(";");
    const QString line = QStringLiteral("a,b;c");
    o.imFormat = imDataBase;
    QCOMPARE(SplitLine(line, o), (QStringList{"a", "b;c"}));
    o.imFormat = imConventional;
    QCOMPARE(SplitLine(line, o), (QStringList{"a,b", "c"}));
    o.imFormat = imPositions;
    QCOMPARE(SplitLine(line, o), (QStringList{"a,b;c", "", ""}));
}

void TestImportSplit::firstFieldsAndTheirCount_data()
{
    QTest::addColumn<TImportOptions>("options");
    QTest::addColumn<QString>("line");
    QTest::newRow("database") << dataBase(u',') << "\"Meier, Hans\",,10a, \"w\" x,, last";
    QTest::newRow("separated") << conventional(QStringLiteral(";")) << " a ; b;;c ;d; ";
    // Traced: 1 to before 4 gives abc, 4 to before 2 is empty, 2 to before 9 gives bcdefgh, and 9
    // runs to the end.
    QTest::newRow("positions") << positions({1, 4, 2, 9}) << "abcdefghijklmnop";
    // This line has no separator and so no fields: keep -1, 0 and 1 all expect an empty list and a
    // count of 0.
    QTest::newRow("no field") << conventional(QStringLiteral(";")) << "kein Trennzeichen";
}

// The first fields are those of the whole line; the count is that of all.
void TestImportSplit::firstFieldsAndTheirCount()
{
    QFETCH(TImportOptions, options);
    QFETCH(QString, line);
    // The full split from the two-argument form is the reference for every limit below.
    const QStringList all = SplitLine(line, options);
    // keep runs from -1 to one past the field count, covering negative, zero, partial, exact and
    // too large limits. qMax turns a negative keep into 0, and mid clamps a too large one to the
    // whole list.
    for (qsizetype keep = -1; keep <= all.size() + 1; ++keep) {
        // Preset to -1 so that a call that leaves count unwritten fails the next comparison.
        qsizetype count = -1;
        QCOMPARE(SplitLine(line, options, keep, &count), all.mid(0, qMax<qsizetype>(keep, 0)));
        QCOMPARE(count, all.size());
    }
}

void TestImportSplit::isBlank()
{
    // Walks all 65536 UTF-16 code units; only the space and the vertical tab that the database
    // rows skip may count as blank.
    for (int c = 0; c <= 0xFFFF; ++c)
        QCOMPARE(IsBlank(QChar(char16_t(c))), c == 32 || c == 11);
}

QTEST_GUILESS_MAIN(TestImportSplit)
#include "tst_importsplit.moc"
