/*
 * Checks TSchueler with QtTest: reading a pupil line with FromZeileZT or the parsing constructor,
 * refusing bad lines with messages that name the field and its position, writing a line, finding
 * the rank of the assigned project, shifting project numbers when a project is inserted or
 * deleted, and building sort keys. The bool given to the parser tells whether the line comes from
 * an assignment file, whose eleventh field holds the assigned project; from a choices file that
 * field is not taken. Most rows start from kGood and replace one field with withField, so each
 * differs from a valid line in one place. A failing parse must leave the pupil exactly as it was.
 */
#include "UDataTestUtil.h"
#include "data/USchueler.h"

#include <QtTest>

namespace {

// Each message ends with the field's position in parentheses; the five choices share one message
// with position 6.
const QString kCount = QStringLiteral("Schuelerdatenzeile enthaelt falsche Anzahl Elemente");
const QString kName = QStringLiteral("Schuelerdatenzeile: Feld \"Name\" fehlerhaft (1)");
const QString kGeschl = QStringLiteral("Schuelerdatenzeile: Feld \"Geschlecht\" fehlerhaft (2)");
const QString kJgst = QStringLiteral("Schuelerdatenzeile: Feld \"Jahrgangsstufe\" fehlerhaft (3)");
const QString kFest = QStringLiteral("Schuelerdatenzeile: Feld \"fest\" fehlerhaft (5)");
const QString kWahl = QStringLiteral("Schuelerdatenzeile: Felder \"Wahlen\" fehlerhaft (6)");
const QString kZuteil = QStringLiteral("Schuelerdatenzeile: Feld \"zuteil\" fehlerhaft (7)");

// The department message quotes the value as given, including a leading blank as in " I".
QString abtMsg(const QString& value)
{
    return QStringLiteral("Schuelerdatenzeile: Feld \"Abteilung\" enthält ungewöhnlichen Wert \"%1\" (4)").arg(value);
}

QStringList fields(const QString& list)
{
    return list.split(QLatin1Char('|'));
}

// 11 fields; name, gender, grade, department, fest, choices, zuteil
const QString kGood = QStringLiteral("Meier, Anna|w|7|a|-|1|2|3|4|5|2");

// Replaces field pos, counted from 1, in base: withField(2, "M") turns kGood into "Meier,
// Anna|M|7|a|-|1|2|3|4|5|2"; calls can nest to change two fields.
QString withField(int pos, const QString& value, const QString& base = kGood)
{
    QStringList f = fields(base);
    f[pos - 1] = value;
    return f.join(QLatin1Char('|'));
}

} // namespace

class TestSchueler : public QObject {
    Q_OBJECT
private slots:
    void empty();
    void fieldCount_data();
    void fieldCount();
    void read_data();
    void read();
    void reject_data();
    void reject();
    void digitClearsFixedFlag();
    void usedRecordParsesAsNew_data();
    void usedRecordParsesAsNew();
    void choicesFileDropsAssignment();
    void failedLineChangesNothing();
    void constructorFailsCleanly();
    void write_data();
    void write();
    void newPupilRoundTrip();
    void priority_data();
    void priority();
    void wahlAnz();
    void hand();
    void moveProjektRefs_data();
    void moveProjektRefs();
    void movedNumbersKeepTheirMeaning_data();
    void movedNumbersKeepTheirMeaning();
    void sortKey_data();
    void sortKey();
};

void TestSchueler::empty()
{
    TSchueler s;
    QCOMPARE(s.name, QString());
    QCOMPARE(s.jgst, 0);
    // A new pupil's department is a single blank, not an empty string.
    QCOMPARE(s.abt, QStringLiteral(" "));
    QVERIFY(!s.geschl);
    // Choices are indexed 1 to 5.
    for (int r = 1; r <= 5; ++r)
        QCOMPARE(s.wahl[r], 0);
    QCOMPARE(s.zuteil, 0);
    QVERIFY(!s.fest && !s.mark);
    // hand -1 means no placement by hand.
    QCOMPARE(s.hand, -1);
    QVERIFY(s.isSchueler() && !s.isProjekt());
}

// A choices file takes ten or eleven fields, an assignment file only eleven; nine and twelve are
// refused for both.
void TestSchueler::fieldCount_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("zt");
    QTest::addColumn<bool>("ok");
    QTest::newRow("10 choices file") << 10 << false << true;
    QTest::newRow("10 assignment file") << 10 << true << false;
    QTest::newRow("11 choices file") << 11 << false << true;
    QTest::newRow("11 assignment file") << 11 << true << true;
    QTest::newRow("12 choices file") << 12 << false << false;
    QTest::newRow("12 assignment file") << 12 << true << false;
    QTest::newRow("9 choices file") << 9 << false << false;
}

void TestSchueler::fieldCount()
{
    QFETCH(int, count);
    QFETCH(bool, zt);
    QFETCH(bool, ok);
    // The row's count is reached by appending "0" fields to kGood's eleven or dropping the last
    // ones.
    QStringList f = fields(kGood);
    while (f.size() < count)
        f.append(QStringLiteral("0"));
    while (f.size() > count)
        f.removeLast();
    TSchueler s;
    try {
        // Either the line is read or the only failure is the count message.
        s.FromZeileZT(f, zt);
        QVERIFY(ok);
    } catch (const ESchFromZeile& e) {
        QVERIFY(!ok);
        QCOMPARE(e.message(), kCount);
    }
}

void TestSchueler::read_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("geschl");
    QTest::addColumn<int>("jgst");
    QTest::addColumn<QString>("abt");
    QTest::addColumn<bool>("fest");
    QTest::addColumn<int>("hand");
    QTest::addColumn<int>("zuteil");

    // In kGood the gender "w" gives geschl false, "-" in fest gives neither fixed nor hand, and
    // zuteil is 2.
    QTest::newRow("plain") << kGood << false << 7 << "a" << false << -1 << 2;
    // Gender is read without regard to case: "M" is male, "W" female.
    QTest::newRow("capital M") << withField(2, "M") << true << 7 << "a" << false << -1 << 2;
    QTest::newRow("W") << withField(2, "W") << false << 7 << "a" << false << -1 << 2;
    // Grade 0 is accepted, unlike 14; "$D" is hex for 13.
    QTest::newRow("grade 0") << withField(3, "0") << false << 0 << "a" << false << -1 << 2;
    QTest::newRow("grade 13 hex") << withField(3, "$D") << false << 13 << "a" << false << -1 << 2;
    // The department may be empty or any of these letters and words.
    QTest::newRow("empty department") << withField(4, "") << false << 7 << "" << false << -1 << 2;
    QTest::newRow("lower b") << withField(4, "b") << false << 7 << "b" << false << -1 << 2;
    QTest::newRow("Bio") << withField(4, "Bio") << false << 7 << "Bio" << false << -1 << 2;
    QTest::newRow("H") << withField(4, "H") << false << 7 << "H" << false << -1 << 2;
    // Leading blanks go, as a data file would drop them.
    QTest::newRow("blank department") << withField(4, " ") << false << 7 << "" << false << -1 << 2;
    QTest::newRow("blanks before department") << withField(4, "  b x") << false << 7 << "b x" << false << -1 << 2;
    // "F" or "f" marks the pupil fixed with no hand index; a digit 0..5 is the hand index instead
    // and leaves the pupil unfixed.
    QTest::newRow("fixed F") << withField(5, "F") << false << 7 << "a" << true << -1 << 2;
    QTest::newRow("fixed f") << withField(5, "f") << false << 7 << "a" << true << -1 << 2;
    QTest::newRow("hand 3") << withField(5, "3") << false << 7 << "a" << false << 3 << 2;
    QTest::newRow("hand 0") << withField(5, "0") << false << 7 << "a" << false << 0 << 2;
    // 255 is the highest project number zuteil may hold.
    QTest::newRow("zuteil 255") << withField(11, "255") << false << 7 << "a" << false << -1 << 255;
    // Unlike the department, the name keeps its blanks: read compares it with the raw first field.
    QTest::newRow("name with blanks") << withField(1, " Jürgen  ") << false << 7 << "a" << false << -1 << 2;
    // A "/" inside the name is allowed, while one at its start is refused.
    QTest::newRow("slash inside name") << withField(1, "A/B") << false << 7 << "a" << false << -1 << 2;
}

void TestSchueler::read()
{
    QFETCH(QString, line);
    const TSchueler s(fields(line), true);
    QCOMPARE(s.name, fields(line).at(0));
    QTEST(s.geschl, "geschl");
    QTEST(s.jgst, "jgst");
    QTEST(s.abt, "abt");
    QTEST(s.fest, "fest");
    QTEST(s.hand, "hand");
    QTEST(s.zuteil, "zuteil");
    // kGood chooses projects 1 to 5 in order.
    QCOMPARE(s.wahl[1], 1);
    QCOMPARE(s.wahl[5], 5);
}

void TestSchueler::reject_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("message");

    QTest::newRow("name ;") << withField(1, "A;B") << kName;
    // The message names a character that cannot be seen, or cannot be kept.
    QTest::newRow("name CR") << withField(1, "A\rB") << kName + ": Steuerzeichen U+000D ist nicht erlaubt";
    QTest::newRow("name LF") << withField(1, "A\nB") << kName + ": Steuerzeichen U+000A ist nicht erlaubt";
    QTest::newRow("name C1 control") << withField(1, QStringLiteral("Kr\u0081ger")) << kName + ": Steuerzeichen U+0081 ist nicht erlaubt";
    // U+0080, the first C1 control, is refused like U+0081.
    QTest::newRow("name U+0080") << withField(1, QStringLiteral("\u0080A")) << kName + ": Steuerzeichen U+0080 ist nicht erlaubt";
    QTest::newRow("name outside code page") << withField(1, QStringLiteral("Dvořák"))
                                            << kName + QStringLiteral(": Zeichen ř (U+0159) kann nicht gespeichert werden");
    // A character beyond 16 bits is named as one character, with code point U+1F600.
    QTest::newRow("name beyond 16 bits") << withField(1, QStringLiteral("A\U0001F600"))
                                         << kName + QStringLiteral(": Zeichen \U0001F600 (U+1F600) kann nicht gespeichert werden");
    // A name starting with "/" gets the plain name message, with no character named.
    QTest::newRow("name leading slash") << withField(1, "/Meier") << kName;
    // A trailing blank, an unknown letter, an empty field and two letters are all refused as
    // gender.
    QTest::newRow("gender m blank") << withField(2, "m ") << kGeschl;
    QTest::newRow("gender x") << withField(2, "x") << kGeschl;
    QTest::newRow("gender empty") << withField(2, "") << kGeschl;
    QTest::newRow("gender mw") << withField(2, "mw") << kGeschl;
    // Grades run from 0 to 13; 99999999999 does not fit an int.
    QTest::newRow("grade 14") << withField(3, "14") << kJgst;
    QTest::newRow("grade -1") << withField(3, "-1") << kJgst;
    QTest::newRow("grade overflow") << withField(3, "99999999999") << kJgst;
    // "I" is refused though "H" is accepted; a leading blank does not help, and the message quotes
    // the blank.
    QTest::newRow("department I") << withField(4, "I") << abtMsg("I");
    QTest::newRow("blank before I") << withField(4, " I") << abtMsg(" I");
    // A department starting with a digit or holding ";" is refused.
    QTest::newRow("department digit") << withField(4, "1a") << abtMsg("1a");
    QTest::newRow("department ;") << withField(4, "A;") << abtMsg("A;");
    // For a control character the department message also names the code point.
    QTest::newRow("department LF") << withField(4, "A\n") << abtMsg("A\n") + ": Steuerzeichen U+000A ist nicht erlaubt";
    QTest::newRow("department C1 control") << withField(4, QStringLiteral("A\u009D"))
                                           << abtMsg(QStringLiteral("A\u009D")) + ": Steuerzeichen U+009D ist nicht erlaubt";
    // Ł cannot be stored, as for names; the next row quotes its 100001-character value cut to "I",
    // 98 "x" and an ellipsis, 100 characters in all.
    QTest::newRow("department outside code page")
        << withField(4, QStringLiteral("AŁ")) << abtMsg(QStringLiteral("AŁ")) + QStringLiteral(": Zeichen Ł (U+0141) kann nicht gespeichert werden");
    // A long field is quoted cut, as every message quotes it.
    QTest::newRow("long department") << withField(4, "I" + QString(100'000, u'x'))
                                     << abtMsg("I" + QString(98, u'x') + QChar(0x2026));
    // fest takes "-", "F", "f" or a hand index 0..5; "6", "F1", an empty field and "-1" are
    // refused.
    QTest::newRow("fest 6") << withField(5, "6") << kFest;
    QTest::newRow("fest F1") << withField(5, "F1") << kFest;
    QTest::newRow("fest empty") << withField(5, "") << kFest;
    QTest::newRow("fest -1") << withField(5, "-1") << kFest;
    // Each choice must lie in 0..255; field 10 is the fifth choice and field 8 the third.
    QTest::newRow("wahl1 256") << withField(6, "256") << kWahl;
    QTest::newRow("wahl5 -1") << withField(10, "-1") << kWahl;
    QTest::newRow("wahl3 text") << withField(8, "x") << kWahl;
    // The hex pattern for -1 is refused, as a decimal -1 is.
    QTest::newRow("wahl hex pattern") << withField(7, "$FFFFFFFF") << kWahl;
    // zuteil keeps the same 0..255 range and also refuses a trailing blank.
    QTest::newRow("zuteil 256") << withField(11, "256") << kZuteil;
    QTest::newRow("zuteil blank") << withField(11, "1 ") << kZuteil;
}

void TestSchueler::reject()
{
    // A refused line leaves the pupil as it was, every field.
    QFETCH(QString, line);
    QFETCH(QString, message);
    // The starting pupil is placed by hand at rank 4, not fixed, and differs from kGood in every
    // field, so any field a failed parse touched would show.
    TSchueler s(fields(QStringLiteral("Alt|m|12|c|4|9|8|7|6|0|9")), true);
    const QStringList before = s.ToZeile();
    try {
        s.FromZeileZT(fields(line), true);
        QFAIL("no exception");
    } catch (const ESchFromZeile& e) {
        QCOMPARE(e.message(), message);
    }
    QCOMPARE(QStringList(s.ToZeile()), before);
    // ToZeile writes "F" for a fixed pupil whatever its hand index, so hand and fest are checked
    // apart.
    QCOMPARE(s.hand, 4);
    QVERIFY(!s.fest);
}

void TestSchueler::digitClearsFixedFlag()
{
    // A hand index in "fest" means not fixed, also for a fixed pupil.
    TSchueler s;
    s.fest = true;
    s.FromZeileZT(fields(withField(5, "4")), true);
    QVERIFY(!s.fest);
    QCOMPARE(s.hand, 4);
    // The hand index is written back as the fifth field.
    QCOMPARE(s.ToZeile().at(4), QStringLiteral("4"));
    // "-" clears the hand index to -1 and leaves the pupil unfixed.
    s.FromZeileZT(fields(withField(5, "-")), true);
    QVERIFY(!s.fest);
    QCOMPARE(s.hand, -1);
}

void TestSchueler::usedRecordParsesAsNew_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("zt");
    // Every form of the fifth field is read once from an assignment file and once from a choices
    // file.
    for (const char* fest : {"F", "f", "-", "0", "3", "5"}) {
        QTest::addRow("fest %s", fest) << withField(5, QString::fromLatin1(fest)) << true;
        QTest::addRow("fest %s, no project", fest) << withField(5, QString::fromLatin1(fest)) << false;
    }
    // Leading blanks in the department must go on a used record too.
    QTest::newRow("blank department") << withField(4, "  c") << true;
}

void TestSchueler::usedRecordParsesAsNew()
{
    // Parsing into a record that held other values gives what parsing into
    // a new one gives.
    QFETCH(QString, line);
    QFETCH(bool, zt);
    // fresh is the reference: the same line parsed into a new pupil.
    const TSchueler fresh(fields(line), zt);
    // The used record starts fixed, placed by hand at rank 2, or neither, with department " h" and
    // zuteil 9, so a leftover of each kind would show.
    for (const char* before : {"F", "2", "-"}) {
        // The inner withField sets fest to the prior state, the outer one the department to " h".
        TSchueler used(fields(withField(4, " h", withField(5, QString::fromLatin1(before)))), true);
        used.zuteil = 9;
        used.FromZeileZT(fields(line), zt);
        QCOMPARE(used.ToZeile(), fresh.ToZeile());
        QCOMPARE(used.fest, fresh.fest);
        QCOMPARE(used.hand, fresh.hand);
        QCOMPARE(used.abt, fresh.abt);
    }
}

void TestSchueler::choicesFileDropsAssignment()
{
    // From a choices file fest "3" and the eleventh field are not taken: zuteil stays 0, there is
    // no hand index and the pupil is not fixed.
    const TSchueler s(fields(withField(5, "3")), false);
    QCOMPARE(s.zuteil, 0);
    QCOMPARE(s.hand, -1);
    QVERIFY(!s.fest);
    // A ten-field line, without zuteil, is read from a choices file with all five choices.
    QStringList ten = fields(kGood);
    ten.removeLast();
    const TSchueler t(ten, false);
    QCOMPARE(t.zuteil, 0);
    QCOMPARE(t.wahl[5], 5);
}

void TestSchueler::failedLineChangesNothing()
{
    // Refused at a later field, also in a line without the assigned
    // project: the fields before it, the assignment and the placement by
    // hand all stay.
    TSchueler s;
    s.wahl[2] = 77;
    s.zuteil = 5;
    s.setHand(2);
    // Field 7 holds 300, beyond the 0..255 range of a choice, while field 6 is a valid first
    // choice that must not be stored either.
    QVERIFY_THROWS_EXCEPTION(ESchFromZeile, s.FromZeileZT(fields("Neu|m|9|B|-|11|300|13|14|15"), false));
    QCOMPARE(s.name, QString());
    QVERIFY(!s.geschl);
    QCOMPARE(s.jgst, 0);
    QCOMPARE(s.abt, QStringLiteral(" "));
    QCOMPARE(s.wahl[1], 0);
    QCOMPARE(s.wahl[2], 77);
    QCOMPARE(s.zuteil, 5);
    QCOMPARE(s.hand, 2);

    TSchueler t;
    t.fest = true;
    // Refused at the department "I"; the fest field "3" would clear the fixed flag, but since the
    // line fails, fest stays true.
    QVERIFY_THROWS_EXCEPTION(ESchFromZeile, t.FromZeileZT(fields("Neu|m|9|I|3|11|3|13|14|15|1"), true));
    QCOMPARE(t.jgst, 0);
    QCOMPARE(t.abt, QStringLiteral(" "));
    QVERIFY(t.fest);
}

void TestSchueler::constructorFailsCleanly()
{
    // The parsing constructor throws on this line with zt set, so the pupil is never completed.
    QVERIFY_THROWS_EXCEPTION(ESchFromZeile, TSchueler(TZeile(QStringLiteral("A; m; 7; a; -; 1; 2; 3; 4; 5; ")), true));
}

// fest wins over hand: a fixed pupil writes "F" even with a hand index; otherwise the hand index
// or "-" is written.
void TestSchueler::write_data()
{
    QTest::addColumn<bool>("fest");
    QTest::addColumn<int>("hand");
    QTest::addColumn<QString>("field5");
    QTest::newRow("neither") << false << -1 << "-";
    QTest::newRow("fixed") << true << -1 << "F";
    QTest::newRow("fixed with hand") << true << 2 << "F";
    QTest::newRow("hand 0") << false << 0 << "0";
    QTest::newRow("hand 5") << false << 5 << "5";
}

void TestSchueler::write()
{
    QFETCH(bool, fest);
    QFETCH(int, hand);
    TSchueler s;
    s.name = QStringLiteral("Özil, Mesut");
    s.geschl = true;
    s.jgst = 12;
    s.abt = QStringLiteral("c");
    s.fest = fest;
    s.hand = hand;
    s.wahl[1] = 9;
    s.wahl[3] = 255;
    s.zuteil = 9;
    const TZeile z = s.ToZeile();
    QCOMPARE(z.size(), 11);
    QTEST(z.at(4), "field5");
    // Fields are joined by "; " with a trailing one; unset choices are written as 0 and the male
    // gender as "m".
    QCOMPARE(z.AsString(), QStringLiteral("Özil, Mesut; m; 12; c; %1; 9; 0; 255; 0; 0; 9; ").arg(z.at(4)));
}

void TestSchueler::newPupilRoundTrip()
{
    TSchueler s;
    const TZeile z = s.ToZeile();
    // A new pupil writes an empty name, "w" for geschl false, grade 0, the single-blank
    // department, "-" for neither fixed nor hand, and zeros for choices and zuteil.
    QCOMPARE(QStringList(z), (QStringList{"", "w", "0", " ", "-", "0", "0", "0", "0", "0", "0"}));
    const TSchueler back(TZeile(z.AsString()), true);
    QCOMPARE(back.abt, QString());   // the single blank becomes an empty field
    QCOMPARE(back.name, QString());
    QCOMPARE(back.jgst, 0);
    QCOMPARE(back.hand, -1);
    QVERIFY(!back.geschl && !back.fest);
}

void TestSchueler::priority_data()
{
    // getPriority gives the rank 1..5 where zuteil was chosen, 0 when zuteil is 0, and -1 when no
    // choice holds it.
    QTest::addColumn<int>("zuteil");
    QTest::addColumn<QList<int>>("choices");
    QTest::addColumn<int>("priority");
    QTest::addColumn<int>("inEight");   // the priority beside projects 1..8
    QTest::newRow("unassigned") << 0 << QList<int>{1, 2, 3, 4, 5} << 0 << 0;
    // Project 9 is chosen at ranks 1 and 3, and the later rank 3 is returned; beside eight
    // projects 9 is not in the list, so the priority there is 0.
    QTest::newRow("highest rank counts") << 9 << QList<int>{9, 4, 9, 0, 0} << 3 << 0;
    // Same rule: 7 at ranks 1 and 4 gives 4.
    QTest::newRow("ranks 1 and 4") << 7 << QList<int>{7, 1, 2, 7, 3} << 4 << 4;
    QTest::newRow("first") << 7 << QList<int>{7, 1, 2, 3, 4} << 1 << 1;
    QTest::newRow("none of the choices") << 5 << QList<int>{1, 2, 3, 4, 0} << -1 << -1;
}

void TestSchueler::priority()
{
    QFETCH(int, zuteil);
    QFETCH(QList<int>, choices);
    TSchueler s;
    for (int r = 1; r <= 5; ++r)
        s.wahl[r] = choices.at(r - 1);
    s.zuteil = zuteil;
    QTEST(s.getPriority(), "priority");
    TOwnedProjektData eight;
    // eight holds projects numbered 1 to 8.
    for (int k = 1; k <= 8; ++k)
        eight.add(new TProjekt(k));
    QTEST(s.getPriority(eight), "inEight");
    // getZuteil with the list gives zuteil only when it names one of the eight projects, else 0,
    // and neither call changes zuteil itself.
    QCOMPARE(s.getZuteil(eight), zuteil <= 8 ? zuteil : 0);
    QCOMPARE(s.zuteil, zuteil);
}

void TestSchueler::moveProjektRefs_data()
{
    // pos is the project number where a project is inserted (delta 1) or deleted (delta -1).
    QTest::addColumn<int>("pos");
    QTest::addColumn<int>("delta");
    QTest::addColumn<QList<int>>("before");   // choices 1..5, zuteil, hand
    QTest::addColumn<QList<int>>("after");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<bool>("fixed");       // a fixed pupil stays fixed
    // Inserting at 3 raises every number from 3 up by one: choices 3 and 4 become 4 and 5, 1, 2
    // and 0 stay, zuteil 3 becomes 4, and the hand rank 1 is unchanged.
    QTest::newRow("insert at 3") << 3 << 1 << QList<int>{3, 1, 2, 4, 0, 3, 1} << QList<int>{4, 1, 2, 5, 0, 4, 1}
                                 << true << true;
    QTest::newRow("insert at 1") << 1 << 1 << QList<int>{1, 0, 0, 0, 0, 0, -1} << QList<int>{2, 0, 0, 0, 0, 0, -1}
                                 << true << true;
    // Inserting at 6 touches no number here, as all are below 6, so the call reports no change.
    QTest::newRow("insert after all") << 6 << 1 << QList<int>{3, 1, 2, 5, 0, 5, 4}
                                      << QList<int>{3, 1, 2, 5, 0, 5, 4} << false << true;
    // the deleted project's references become 0, its placement goes, and
    // a pupil fixed to it is fixed no more
    QTest::newRow("delete 3") << 3 << -1 << QList<int>{3, 1, 4, 2, 0, 3, 1} << QList<int>{0, 1, 3, 2, 0, 0, -1}
                              << true << false;
    // Deleting 3 lowers 4 to 3 in the choices and in zuteil while the hand rank 2 stays, and the
    // row expects the fixed flag cleared.
    QTest::newRow("delete 3, placed on another rank") << 3 << -1 << QList<int>{3, 4, 0, 0, 0, 4, 2}
                                                      << QList<int>{0, 3, 0, 0, 0, 3, 2} << true << false;
    // A hand index of 0 stays, while the first choice becomes 0 and zuteil stays 0.
    QTest::newRow("delete 3, placed into 0") << 3 << -1 << QList<int>{3, 0, 0, 0, 0, 0, 0}
                                             << QList<int>{0, 0, 0, 0, 0, 0, 0} << true << false;
    // Deleting a project the pupil only chose, not the one assigned, zeroes that choice and keeps
    // the pupil fixed.
    QTest::newRow("delete 3, chosen second") << 3 << -1 << QList<int>{1, 3, 0, 0, 0, 1, -1}
                                             << QList<int>{1, 0, 0, 0, 0, 1, -1} << true << true;
    // Deleting 6 zeroes both the choice and zuteil 6 and leaves no hand placement.
    QTest::newRow("delete the last") << 6 << -1 << QList<int>{6, 1, 0, 0, 0, 6, -1}
                                     << QList<int>{0, 1, 0, 0, 0, 0, -1} << true << false;
    // No number is 6 or above, so nothing changes and false is returned.
    QTest::newRow("delete before nothing") << 6 << -1 << QList<int>{1, 2, 0, 0, 0, 2, 2}
                                           << QList<int>{1, 2, 0, 0, 0, 2, 2} << false << true;
    // a number beyond the list stays beyond it
    QTest::newRow("beyond, insert") << 2 << 1 << QList<int>{9, 0, 0, 0, 0, 9, -1}
                                    << QList<int>{10, 0, 0, 0, 0, 10, -1} << true << true;
    // 9 lies beyond the list and shifts like any number at or above pos: 9 becomes 10 on insert
    // and 8 on delete.
    QTest::newRow("beyond, delete") << 2 << -1 << QList<int>{9, 0, 0, 0, 0, 9, -1}
                                    << QList<int>{8, 0, 0, 0, 0, 8, -1} << true << true;
    // the highest number names no project before an insert, and none after
    QTest::newRow("highest number, insert") << 2 << 1 << QList<int>{255, 2, 0, 0, 0, 255, -1}
                                            << QList<int>{0, 3, 0, 0, 0, 0, -1} << true << true;
    // Inserting at 254 moves 254 to 255 and turns the old 255 into 0, while 253 below pos stays.
    QTest::newRow("highest number, insert before the last") << 254 << 1 << QList<int>{255, 254, 253, 0, 0, 254, -1}
                                                            << QList<int>{0, 255, 253, 0, 0, 255, -1} << true << true;
    // The hand rank 1 stays though the choice at that rank becomes 0.
    QTest::newRow("highest number placed by hand, insert") << 2 << 1 << QList<int>{255, 0, 0, 0, 0, 0, 1}
                                                           << QList<int>{0, 0, 0, 0, 0, 0, 1} << true << true;
    // Deleting 255 zeroes it and its hand placement; 254 is below pos and stays.
    QTest::newRow("highest number, delete it") << 255 << -1 << QList<int>{255, 254, 0, 0, 0, 255, 1}
                                               << QList<int>{0, 254, 0, 0, 0, 0, -1} << true << false;
    // Deleting 1 lowers every other number: 2 to 1 and 255 to 254.
    QTest::newRow("delete the first") << 1 << -1 << QList<int>{1, 2, 255, 0, 0, 2, 2}
                                      << QList<int>{0, 1, 254, 0, 0, 1, 2} << true << false;
    // The 7 beyond the deleted 6 becomes 6, the 6 becomes 0, and 5 stays.
    QTest::newRow("delete the last, beyond it") << 6 << -1 << QList<int>{7, 6, 5, 0, 0, 7, -1}
                                                << QList<int>{6, 0, 5, 0, 0, 6, -1} << true << true;
    // On delete 255 is lowered to 254 like any other number, unlike on insert.
    QTest::newRow("highest number, delete") << 2 << -1 << QList<int>{255, 0, 0, 0, 0, 255, -1}
                                            << QList<int>{254, 0, 0, 0, 0, 254, -1} << true << true;
}

void TestSchueler::moveProjektRefs()
{
    QFETCH(int, pos);
    QFETCH(int, delta);
    QFETCH(QList<int>, before);
    QFETCH(QList<int>, after);
    TSchueler s;
    for (int r = 1; r <= 5; ++r)
        s.wahl[r] = before.at(r - 1);
    s.zuteil = before.at(5);
    // setHand is used so that its range rule applies to the row's hand value.
    s.setHand(before.at(6));
    // Every pupil starts fixed, so the fixed column shows whether the move cleared it.
    s.fest = true;
    // MoveProjektRefs reports whether it changed any of the numbers.
    QTEST(s.MoveProjektRefs(pos, delta), "changed");
    QList<int> got;
    for (int r = 1; r <= 5; ++r)
        got << s.wahl[r];
    got << s.zuteil << s.getHand();
    QCOMPARE(got, after);
    QTEST(s.fest, "fixed");
}

void TestSchueler::movedNumbersKeepTheirMeaning_data()
{
    QTest::addColumn<int>("delta");
    QTest::addColumn<int>("anz");   // projects before the insert or delete
    // Up to 254 projects for an insert and 255 for a delete, so the count after the move is at
    // most 255.
    for (const int anz : {1, 2, 100, 253, 254})
        QTest::addRow("insert into %d", anz) << 1 << anz;
    for (const int anz : {1, 2, 100, 254, 255})
        QTest::addRow("delete from %d", anz) << -1 << anz;
}

// At every position: a number that named a project names it after the
// insert or delete (none when it goes), a number that named none names
// none, two numbers never become one project, and every number fits a line.
void TestSchueler::movedNumbersKeepTheirMeaning()
{
    QFETCH(int, delta);
    QFETCH(int, anz);
    // after is the project count once the move is done, e.g. 254 plus one insert is 255.
    const int after = anz + delta;
    for (int pos = 1; pos <= anz; ++pos) {
        // named[m] records which old number now names project m; -1 marks a project not yet
        // reached, so a second old number landing on it fails.
        QList<int> named(after + 1, -1);   // project after -> the number before
        // Every number a field can hold, 0 through MaxNr, is moved, not only those naming
        // projects.
        for (int nr = 0; nr <= TSchueler::MaxNr; ++nr) {
            const int m = TSchueler::MovedNr(nr, pos, delta);
            const QByteArray where = QByteArray::number(nr) + " at " + QByteArray::number(pos);
            QVERIFY2(m >= 0 && m <= TSchueler::MaxNr, where.constData());
            // A number named a project if it lay in 1..anz and was not the one deleted at pos.
            const bool namedBefore = nr >= 1 && nr <= anz && !(delta < 0 && nr == pos);
            if (namedBefore)
                QVERIFY2(m == (nr < pos ? nr : nr + delta), where.constData());
            else
                QVERIFY2(m == 0 || m > after, where.constData());
            // Only numbers that name a project after the move enter the map; example: with anz 2
            // and a delete at 1, nr 2 moves to 1, while nr 1 must move to 0 or beyond 1.
            if (m >= 1 && m <= after) {
                QVERIFY2(named[m] == -1, where.constData());
                named[m] = nr;
            }
        }
    }
}

void TestSchueler::wahlAnz()
{
    TSchueler s;
    // getWahlAnz counts the choices that are not 0, here ranks 2 and 4.
    QCOMPARE(s.getWahlAnz(), 0);
    s.wahl[2] = 4;
    s.wahl[4] = 7;
    QCOMPARE(s.getWahlAnz(), 2);
}

void TestSchueler::hand()
{
    TSchueler s;
    s.setHand(3);
    QCOMPARE(s.getHand(), 3);
    // setHand takes ranks 0..5; 6 or a negative value leaves -1, even over an earlier valid rank,
    // as -5 after 2 shows.
    s.setHand(6);
    QCOMPARE(s.getHand(), -1);
    s.setHand(2);
    s.setHand(-5);
    QCOMPARE(s.getHand(), -1);
    QVERIFY(!s.isHand());
    // Rank 0 counts as placed by hand for isHand.
    s.setHand(0);
    QCOMPARE(s.getHand(), 0);
    QVERIFY(s.isHand());
    s.clearHand();
    QVERIFY(!s.isHand());
}

void TestSchueler::sortKey_data()
{
    QTest::addColumn<int>("krit");
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("projects");   // in the program's project list
    // name "Abcdefghijklmnopqrstuvwxyz", grade 7, department "bio", boy,
    // project 12; the class ends in the character 1
    QTest::newRow("N") << int(sc_N) << "Abcdefghijklmnopqrst 7BIO\x01" "m 12" << 12;
    // Without sorting the key is the same as by name.
    QTest::newRow("not sorted") << int(sc_NotSorted) << "Abcdefghijklmnopqrst 7BIO\x01" "m 12" << 12;
    // The literal is split after \x01 because the escape would otherwise take the following A, a
    // hex digit, into the character code.
    QTest::newRow("Kl_N") << int(sc_Kl_N) << " 7BIO\x01" "Abcdefghijklmnopqrstm 12" << 12;
    // Project keys put the three-character project number first.
    QTest::newRow("P_N") << int(sc_P_N) << " 12Abcdefghijklmnopqrst 7BIO\x01" "m" << 12;
    QTest::newRow("P_Kl") << int(sc_P_Kl) << " 12 7BIO\x01" "Abcdefghijklmnopqrstm" << 12;
    // a project the list does not hold sorts as none
    QTest::newRow("P_N, no project 12") << int(sc_P_N) << "  0Abcdefghijklmnopqrst 7BIO\x01" "m" << 11;
}

void TestSchueler::sortKey()
{
    QFETCH(int, krit);
    QFETCH(int, projects);
    // global gives the program's project list the row's size while the key is built.
    const TGlobalProjects global(projects);
    TSchueler s;
    s.name = QStringLiteral("Abcdefghijklmnopqrstuvwxyz");
    s.jgst = 7;
    s.abt = QStringLiteral("bio");
    s.geschl = true;
    s.zuteil = 12;
    // The int from the row is cast back to the sort criterion enum.
    QTEST(s.ToSortZeil(TSortCritType(krit)), "key");
}

// Generates a main that runs every slot without a GUI application; the moc include below supplies
// the code for Q_OBJECT.
QTEST_GUILESS_MAIN(TestSchueler)
#include "tst_schueler.moc"
