/*
 * Checks the basic parsing and formatting helpers: integer text in decimal and hex forms,
 * range-checked conversion, splitting off a leading number, blank trimming, class labels and their
 * keys, width padding, fixed name tables, the rank-indexed container and quote shortening. Each
 * slot ending in _data adds named rows, and Qt Test runs the slot of the same name once per row,
 * fetching the columns with QFETCH. IsInteger and StrToIntRange are held to one rule by running
 * both over the same rows.
 */
#include "data/UBasics.h"
#include "data/UGlobals.h"

#include <QtTest>
#include <climits>

class TestBasics : public QObject {
    Q_OBJECT
private slots:
    void integerRule_data();
    void integerRule();
    void strToIntRange_data();
    void strToIntRange();
    void nextNumberStr_data();
    void nextNumberStr();
    void splitNumber_data();
    void splitNumber();
    void trimSpaces_data();
    void trimSpaces();
    void isBetween();
    void klasseStr_data();
    void klasseStr();
    void sameClass_data();
    void sameClass();
    void intToStrWidth();
    void firstCharOr();
    void tables();
    void rankedRejectsBadRank();
    void quotedText_data();
    void quotedText();
};

// Accepted: leading blanks, one optional sign, then decimal digits or hex digits after $, x, X, 0x
// or 0X. Refused: trailing or inner blanks, tabs, a second sign, a point, other letters, a bare
// prefix or sign, and empty text. The value column matters only where ok is true.
void TestBasics::integerRule_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("value");

    QTest::newRow("zero") << "0" << true << 0;
    QTest::newRow("leading blanks") << "   13" << true << 13;
    QTest::newRow("plus") << "+5" << true << 5;
    QTest::newRow("minus zero") << "-0" << true << 0;
    QTest::newRow("leading zeros") << "007" << true << 7;
    QTest::newRow("trailing blank") << "13 " << false << 0;
    QTest::newRow("blank after sign") << "- 5" << false << 0;
    QTest::newRow("two signs") << "+-5" << false << 0;
    QTest::newRow("point") << "1.0" << false << 0;
    QTest::newRow("tab before") << "\t5" << false << 0;
    QTest::newRow("empty") << "" << false << 0;
    QTest::newRow("blanks only") << "   " << false << 0;
    QTest::newRow("lone sign") << "-" << false << 0;
    QTest::newRow("lone dollar") << "$" << false << 0;
    QTest::newRow("lone 0x") << "0x" << false << 0;
    QTest::newRow("lone x") << "x" << false << 0;
    QTest::newRow("dollar") << "$d" << true << 13;
    QTest::newRow("x") << "x0D" << true << 13;
    QTest::newRow("X") << "XfF" << true << 255;
    QTest::newRow("0x") << "0x1f" << true << 31;
    QTest::newRow("0X") << "0XA" << true << 10;
    // The sign applies to the hex value: $10 is 16, so -$10 gives -16.
    QTest::newRow("minus hex") << "-$10" << true << -16;
    QTest::newRow("blank plus hex") << "  +$10" << true << 16;
    // Decimal text must fit in int: one past either end is refused, not wrapped.
    QTest::newRow("max") << "2147483647" << true << INT_MAX;
    QTest::newRow("min") << "-2147483648" << true << INT_MIN;
    QTest::newRow("max+1") << "2147483648" << false << 0;
    QTest::newRow("min-1") << "-2147483649" << false << 0;
    QTest::newRow("huge") << "99999999999999999999999" << false << 0;
    QTest::newRow("hex max") << "$7FFFFFFF" << true << INT_MAX;
    // Up to eight hex digits are taken as a 32-bit pattern: $FFFFFFFF reads as -1 and $80000000 as
    // INT_MIN.
    QTest::newRow("hex pattern -1") << "$FFFFFFFF" << true << -1;
    QTest::newRow("hex pattern min") << "$80000000" << true << INT_MIN;
    // The minus sign negates that pattern with wrap-around, so minus INT_MIN stays INT_MIN and
    // minus the pattern for -1 gives 1.
    QTest::newRow("minus hex min wraps") << "-$80000000" << true << INT_MIN;
    QTest::newRow("minus hex -1") << "-$FFFFFFFF" << true << 1;
    // A ninth significant hex digit is refused; leading zeros do not count toward the eight, as
    // the next row shows.
    QTest::newRow("hex nine digits") << "$100000000" << false << 0;
    QTest::newRow("hex leading zeros") << "$000000000001" << true << 1;
    QTest::newRow("hex bad digit") << "$1G" << false << 0;
    QTest::newRow("hex trailing blank") << "$1 " << false << 0;
    QTest::newRow("letters") << "A5" << false << 0;
    QTest::newRow("fullwidth digit") << QString::fromUtf8("\xef\xbc\x95") << false << 0;
}

// Where IsInteger refuses the text, StrToIntRange over the full int range must leave the sentinel
// 4711 alone; where it accepts, the parsed value replaces it.
void TestBasics::integerRule()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(int, value);
    QCOMPARE(IsInteger(text), ok);
    int v = 4711;
    StrToIntRange(text, v, INT_MIN, INT_MAX);
    QCOMPARE(v, ok ? value : 4711);
}

// The result is true only for parsed text within lo..hi, both ends included. Unparseable text
// leaves the variable at -99, but parsed text outside the range is still stored while false is
// returned.
void TestBasics::strToIntRange_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("lo");
    QTest::addColumn<int>("hi");
    QTest::addColumn<bool>("result");
    QTest::addColumn<int>("value");   // -99: left unchanged

    QTest::newRow("blank 13") << " 13" << 1 << 13 << true << 13;
    QTest::newRow("13 blank") << "13 " << 1 << 13 << false << -99;
    QTest::newRow("14 out of range sets value") << "14" << 1 << 13 << false << 14;
    QTest::newRow("x0D") << "x0D" << 1 << 13 << true << 13;
    QTest::newRow("$d") << "$d" << 1 << 13 << true << 13;
    QTest::newRow("1.0") << "1.0" << 1 << 13 << false << -99;
    // Beyond int, this text does not parse, so unlike 14 above the variable keeps -99.
    QTest::newRow("2147483648 unchanged") << "2147483648" << 0 << INT_MAX << false << -99;
    QTest::newRow("int min") << "-2147483648" << INT_MIN << 0 << true << INT_MIN;
    QTest::newRow("lower edge") << "1" << 1 << 13 << true << 1;
    QTest::newRow("below") << "0" << 1 << 13 << false << 0;
    // With lo above hi nothing is in range, yet the parsed 3 is stored.
    QTest::newRow("inverted bounds") << "3" << 5 << 1 << false << 3;
}

void TestBasics::strToIntRange()
{
    QFETCH(QString, text);
    QFETCH(int, lo);
    QFETCH(int, hi);
    QFETCH(bool, result);
    QFETCH(int, value);
    int v = -99;
    QCOMPARE(StrToIntRange(text, v, lo, hi), result);
    QCOMPARE(v, value);
}

// The successor is the parsed value plus one, written in decimal: $A is 10, giving 11. Empty or
// unparseable text yields 0.
void TestBasics::nextNumberStr_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("next");
    QTest::newRow("empty") << "" << "0";
    QTest::newRow("0") << "0" << "1";
    QTest::newRow("007") << "007" << "8";
    QTest::newRow("$A") << "$A" << "11";
    QTest::newRow("-1") << "-1" << "0";
    // INT_MAX plus one is written as 2147483648, not wrapped.
    QTest::newRow("max does not overflow") << "2147483647" << "2147483648";
    QTest::newRow("hex -1") << "$FFFFFFFF" << "0";
    QTest::newRow("garbage") << "abc" << "0";
}

void TestBasics::nextNumberStr()
{
    QFETCH(QString, text);
    QFETCH(QString, next);
    QCOMPARE(NextNumberStr(text), next);
}

// Leading blanks are skipped, the integer is read as far as it goes and the rest is handed back.
// Without a leading number false is returned and the number keeps -99, but the rest is still set.
void TestBasics::splitNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("result");
    QTest::addColumn<int>("number");   // -99: left unchanged
    QTest::addColumn<QString>("rest");

    QTest::newRow("7a") << " 7a" << true << 7 << "a";
    // Blanks after the number stay in the rest.
    QTest::newRow("12 b") << "12 b" << true << 12 << " b";
    QTest::newRow("0x1G") << "0x1G" << true << 1 << "G";
    QTest::newRow("A5") << "A5" << false << -99 << "A5";
    QTest::newRow("lone minus") << "-" << false << -99 << "";
    QTest::newRow("whole number") << "  42  " << true << 42 << "";
    QTest::newRow("empty") << "" << false << -99 << "";
    // Digits stop before the value would leave int: 214748364 is kept and the final 8 becomes the
    // rest.
    QTest::newRow("number beyond range") << "2147483648" << true << 214748364 << "8";
    // Hex reading stops after eight digits; the ninth goes to the rest.
    QTest::newRow("ninth hex digit") << "$123456789" << true << 0x12345678 << "9";
    QTest::newRow("10b") << "10b" << true << 10 << "b";
}

void TestBasics::splitNumber()
{
    QFETCH(QString, text);
    QFETCH(bool, result);
    QFETCH(int, number);
    QFETCH(QString, rest);
    int n = -99;
    // The marker text shows that the rest is written in every row, failures included.
    QString r = QStringLiteral("unset");
    QCOMPARE(SplitNumber(text, n, r), result);
    QCOMPARE(n, number);
    QCOMPARE(r, rest);
}

// Only the ASCII blank is trimmed, at both ends; tabs, the vertical tab and the no-break space
// stay.
void TestBasics::trimSpaces_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("trimmed");
    QTest::newRow("empty") << "" << "";
    QTest::newRow("three blanks") << "   " << "";
    QTest::newRow("inner blank stays") << " a b " << "a b";
    QTest::newRow("tabs stay") << "\ta\t" << "\ta\t";
    // The literal is split so that the a is not read as one more hex digit of the escape.
    QTest::newRow("vertical tab stays") << "\x0b" "a " << "\x0b" "a";
    QTest::newRow("no-break space stays") << QString(QChar(0xA0)) + "a" << QString(QChar(0xA0)) + "a";
}

void TestBasics::trimSpaces()
{
    QFETCH(QString, text);
    QFETCH(QString, trimmed);
    QCOMPARE(TrimSpaces(text), trimmed);
}

// Both bounds count as inside; with the lower bound above the upper, nothing is.
void TestBasics::isBetween()
{
    QVERIFY(IsBetween(5, 1, 5));
    QVERIFY(!IsBetween(0, 1, 5));
    QVERIFY(!IsBetween(3, 5, 1));
    QVERIFY(IsBetween(INT_MIN, INT_MIN, INT_MAX));
}

// The grade is padded to two places and the department appended as given, case and blanks kept;
// three digits are not cut.
void TestBasics::klasseStr_data()
{
    QTest::addColumn<int>("jgst");
    QTest::addColumn<QString>("abt");
    QTest::addColumn<QString>("klasse");
    QTest::newRow("7a") << 7 << "a" << " 7a";
    QTest::newRow("12B") << 12 << "B" << "12B";
    QTest::newRow("0 empty") << 0 << "" << " 0";
    QTest::newRow("5 blank") << 5 << " " << " 5 ";
    QTest::newRow("100 not cut") << 100 << "c" << "100c";
    QTest::newRow("case kept") << 9 << "bio" << " 9bio";
}

void TestBasics::klasseStr()
{
    QFETCH(int, jgst);
    QFETCH(QString, abt);
    QFETCH(QString, klasse);
    QCOMPARE(KlasseStr(jgst, abt), klasse);
}

// Departments match without regard to case, umlauts and accented letters included, but letter by
// letter: ß is not SS and ä is not a. One blank counts as no department, two do not.
void TestBasics::sameClass_data()
{
    QTest::addColumn<int>("jgst1");
    QTest::addColumn<QString>("abt1");
    QTest::addColumn<int>("jgst2");
    QTest::addColumn<QString>("abt2");
    QTest::addColumn<bool>("same");
    QTest::newRow("a and A") << 5 << "a" << 5 << "A" << true;
    QTest::newRow("umlaut in either case") << 5 << "B\u00e4" << 5 << "B\u00c4" << true;
    QTest::newRow("accented letters") << 12 << "\u00e9co" << 12 << "\u00c9CO" << true;
    QTest::newRow("a single blank is none") << 5 << " " << 5 << "" << true;
    QTest::newRow("two blanks are not none") << 5 << "  " << 5 << "" << false;
    QTest::newRow("another grade") << 5 << "a" << 6 << "a" << false;
    QTest::newRow("a longer department") << 5 << "a" << 5 << "ab" << false;
    QTest::newRow("none and A") << 5 << "" << 5 << "A" << false;
    QTest::newRow("sharp s is no SS") << 5 << "B\u00df" << 5 << "BSS" << false;
    QTest::newRow("umlaut is no base letter") << 5 << "B\u00e4" << 5 << "BA" << false;
    // Grade 1 with department 0 must differ from grade 10 without one.
    QTest::newRow("grade 1 with 0 is not grade 10") << 1 << "0" << 10 << "" << false;
}

// Two pupils are in the same class exactly when their class keys are
// equal, and so are their class texts' keys.
void TestBasics::sameClass()
{
    QFETCH(int, jgst1);
    QFETCH(QString, abt1);
    QFETCH(int, jgst2);
    QFETCH(QString, abt2);
    QFETCH(bool, same);
    QCOMPARE(KlassenKey(jgst1, abt1) == KlassenKey(jgst2, abt2), same);
    QCOMPARE(KlassenKey(KlasseStr(jgst1, abt1)) == KlassenKey(KlasseStr(jgst2, abt2)), same);
    // The key built from grade and department equals the key parsed back from the printed class
    // text.
    QCOMPARE(KlassenKey(jgst1, abt1), KlassenKey(KlasseStr(jgst1, abt1)));
}

// Padded with leading blanks to the width; a longer text, sign counted, comes back whole, INT_MIN
// included.
void TestBasics::intToStrWidth()
{
    QCOMPARE(IntToStrWidth(7, 2), QStringLiteral(" 7"));
    QCOMPARE(IntToStrWidth(123, 2), QStringLiteral("123"));
    QCOMPARE(IntToStrWidth(-5, 2), QStringLiteral("-5"));
    QCOMPARE(IntToStrWidth(0, 3), QStringLiteral("  0"));
    QCOMPARE(IntToStrWidth(INT_MIN, 1), QStringLiteral("-2147483648"));
}

void TestBasics::firstCharOr()
{
    QCOMPARE(FirstCharOr(QString(), QLatin1Char('-')), QLatin1Char('-'));
    QCOMPARE(FirstCharOr(QStringLiteral("xyz"), QLatin1Char('-')), QLatin1Char('x'));
}

// Pins the names and extensions by file and export kind, the gender letters and two enumerator
// values; both text exports use TXT.
void TestBasics::tables()
{
    QCOMPARE(QString::fromLatin1(FileTypeName[ft_wahl]), QStringLiteral("Schuelerwahl"));
    QCOMPARE(QString::fromLatin1(FileTypeName[ft_proj]), QStringLiteral("Projekt"));
    QCOMPARE(QString::fromLatin1(FileTypeName[ft_teil]), QStringLiteral("Einteilung"));
    QCOMPARE(QString::fromLatin1(FileTypeExt[ft_wahl]), QStringLiteral("WAH"));
    QCOMPARE(QString::fromLatin1(FileTypeExt[ft_proj]), QStringLiteral("PRO"));
    QCOMPARE(QString::fromLatin1(FileTypeExt[ft_teil]), QStringLiteral("EIN"));
    QCOMPARE(QString::fromLatin1(ExportExt[exSpace]), QStringLiteral("TXT"));
    QCOMPARE(QString::fromLatin1(ExportExt[exTab]), QStringLiteral("TXT"));
    QCOMPARE(QString::fromLatin1(ExportExt[exHtml]), QStringLiteral("HTML"));
    QCOMPARE(GeschlChar[0], 'w');
    QCOMPARE(GeschlChar[1], 'm');
    QCOMPARE(int(sc_P_Kl), 4);
    QCOMPARE(int(exPrint), 3);
}

// Ranks 1 and 5 are stored and read back; ranks 0 and 6 throw Exception.
void TestBasics::rankedRejectsBadRank()
{
    TRanked<int> r;
    r[1] = 3;
    r[5] = 9;
    QCOMPARE(r[1], 3);
    QCOMPARE(r[5], 9);
    QVERIFY_THROWS_EXCEPTION(Exception, r[0]);
    QVERIFY_THROWS_EXCEPTION(Exception, r[6]);
}

// Text up to max characters comes back unchanged; longer text keeps max minus one characters and
// gets an ellipsis, so 100 x and a y give 99 x and the ellipsis.
void TestBasics::quotedText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("max");
    QTest::addColumn<QString>("quoted");
    const QString hundred(100, u'x');
    QTest::newRow("empty") << "" << 100 << "";
    QTest::newRow("short") << "Kr\u00fcger" << 100 << "Kr\u00fcger";
    QTest::newRow("exactly max") << hundred << 100 << hundred;
    QTest::newRow("one more") << hundred + "y" << 100 << QString(99, u'x') + u'\u2026';
    QTest::newRow("very long") << QString(60'000, u'z') << 100 << QString(99, u'z') + u'\u2026';
    // The cut would fall between the two halves of a surrogate pair.
    QTest::newRow("surrogate kept whole") << QString(98, u'a') + QString::fromUtf8("\xF0\x9F\x98\x80") + "bc" << 100
                                          << QString(98, u'a') + u'\u2026';
    QTest::newRow("max one") << "ab" << 1 << "\u2026";
}

void TestBasics::quotedText()
{
    QFETCH(QString, text);
    QFETCH(int, max);
    QFETCH(QString, quoted);
    const QString result = QuotedText(text, max);
    QCOMPARE(result, quoted);
    // size counts UTF-16 units; in the surrogate row a cut after 99 units would split the pair, so
    // only the 98 a stay before the ellipsis.
    QVERIFY(result.size() <= max);
}

QTEST_GUILESS_MAIN(TestBasics)
#include "tst_basics.moc"
