/*
 * Checks how TVirtPrinter turns lines with embedded control tokens into placed texts, fonts, pages
 * and page numbers, and how its job starts, ends and reports. Each slot first makes a
 * TRecordingPrinter, which is never passed to the printer yet receives everything it prints;
 * noPrinterRaises shows that without one the printer cannot be made. Lines go in through
 * PrintLine, a heading is held until the line after it or Finish, and Finish ends the job, while a
 * job destroyed without Finish is aborted. Positions are checked in pixels against the recorder's
 * fixed font metrics, with tab stops and line steps rounded half to even.
 */
#include "print/UVirtPrinter.h"

#include "platform/URecordingPrinter.h"
#include "tests/support/UScriptedUi.h"

#include <QtTest>

#include <memory>

namespace {

// Esc opens and closes a control token inside a printed line, so a token is the text between two
// of them; a raw Esc typed into the text is read the same way (splitsTextHoldingEsc).
const QString Esc(QChar(27));
// As a whole token, Tab moves to the next tab stop, Cr ends the line and Ff ends the page; a token
// of two Tabs does nothing.
const QString Tab(QChar(9));
const QString Cr(QChar(13));
const QString Ff(QChar(12));

// Wraps token in Esc on both sides; Ctl(QString()) gives an empty token, which changes neither
// font nor position.
QString Ctl(const QString& token)
{
    return Esc + token + Esc;
}

// "x,y text" for every text of a page, in drawing order.
QStringList Placed(const TRecordingPrinter& rec, int page)
{
    QStringList out;
    // page counts from 1 and pages from 0, so page must name a page the recorder has begun.
    for (const TPrintedText& t : rec.pages.at(page - 1).texts)
        out.append(QStringLiteral("%1,%2 %3").arg(t.x).arg(t.y).arg(t.text));
    return out;
}

} // namespace

// QtTest runs the private slots in the order written, on one object, so heading and standard carry
// over between slots; a slot that changes one of them sets it back.
class TestVirtPrinter : public QObject {
    Q_OBJECT

private:
    // Heading font, 14 points bold: the recorder gives it a line of 117 pixels.
    TFontSpec heading{QStringLiteral("Times New Roman"), 14, true};
    // Standard font, 10 points: a line of 83 pixels, a letter 41.5 and a blank 20.75.
    TFontSpec standard{QStringLiteral("Arial"), 10};

    // Builds a job from the addresses of the two fixture fonts; spacing scales the line step and
    // footer adds a "- n -" number to each page. The recorder must already exist when this is
    // called.
    std::unique_ptr<TVirtPrinter> job(double spacing = 1.0, bool footer = false)
    {
        return std::make_unique<TVirtPrinter>(&heading, &standard, spacing, footer);
    }

private slots:
    // Ties go to the even neighbour in both signs: 124.5 gives 124, 5983.5 gives 5984, -0.5 gives
    // 0 and -1.5 gives -2; values off the half, as 2.49 or -2.6, go to the nearest integer.
    void roundsHalfToEven_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("rounded");
        QTest::newRow("124.5") << 124.5 << 124;
        QTest::newRow("5983.5") << 5983.5 << 5984;
        QTest::newRow("0.5") << 0.5 << 0;
        QTest::newRow("1.5") << 1.5 << 2;
        QTest::newRow("2.5") << 2.5 << 2;
        QTest::newRow("-0.5") << -0.5 << 0;
        QTest::newRow("-1.5") << -1.5 << -2;
        QTest::newRow("-2.6") << -2.6 << -3;
        QTest::newRow("2.49") << 2.49 << 2;
        QTest::newRow("2.51") << 2.51 << 3;
        QTest::newRow("7") << 7.0 << 7;
    }
    void roundsHalfToEven()
    {
        QFETCH(double, value);
        QFETCH(int, rounded);
        QCOMPARE(RoundHalfEven(value), rounded);
    }

    void laysOutTheA4Page()
    {
        TRecordingPrinter rec;
        auto p = job();
        // The job title is on the recorder as soon as the printer is made, before any line.
        QCOMPARE(rec.title, QStringLiteral("ZUV Projekt/Schülerlisten"));
        QCOMPARE(p->leftMargin(), 413);
        QCOMPARE(p->topMargin(), 413);
        // Tab stops and the rooms of texts are measured as percentages of this body width.
        QCOMPARE(p->width(), 4134);
        QCOMPARE(p->height(), 5984);   // 7016 - 1032.5, the half to even
        // Default stops step by 5 percent, the twentieth at 99 rather than 100.
        const int defaults[] = {5, 10, 15, 20, 25, 30, 35, 40, 45, 50,
                                55, 60, 65, 70, 75, 80, 85, 90, 95, 99};
        for (int i = 1; i <= 20; ++i)
            QCOMPARE(p->tab(i), defaults[i - 1]);
        QVERIFY(rec.fontChanges.isEmpty());   // no font until the first "F"
    }

    // The empty line places no text but still takes its step, so the texts stand at 413, 579 and
    // 662 and the empty line holds 496.
    void printsPlainAndEmptyLines()
    {
        TRecordingPrinter rec;
        auto p = job();
        p->PrintLine(QStringLiteral("Anna Müller"));
        p->PrintLine(QString());
        p->PrintLine(QStringLiteral("x") + Esc);   // ends with an empty control token
        p->PrintLine(QStringLiteral("y"));
        QCOMPARE(Placed(rec, 1), (QStringList{QStringLiteral("413,413 Anna Müller"),
                                              QStringLiteral("413,579 x"),
                                              QStringLiteral("413,662 y")}));
        // posY counts from the top margin: four lines of 83 make 332.
        QCOMPARE(p->posY(), 4 * 83);
    }

    void advancesBySpacingRounded()
    {
        TRecordingPrinter rec;
        // A step is 83 × 1.5 = 124.5, rounded half to even to 124; the second line lands at 248,
        // not at 249, the rounding of 2 × 124.5, so the rounded step is added line by line.
        auto p = job(1.5);
        p->PrintLine(QStringLiteral("a"));
        QCOMPARE(p->posY(), 124);   // 83 * 1.5 = 124.5
        p->PrintLine(QStringLiteral("b"));
        QCOMPARE(p->posY(), 248);
    }

    void selectsFonts_data()
    {
        // Only the exact token "FH" picks the heading; "Fh", "F", "FHx" and "FS" fall back to the
        // standard font. The face column names Arial for every standard choice, which the slot
        // maps onto the renamed standard.
        QTest::addColumn<QString>("token");
        QTest::addColumn<QString>("face");
        QTest::newRow("FH") << "FH" << "Times New Roman";
        QTest::newRow("Fh") << "Fh" << "Arial";
        QTest::newRow("F") << "F" << "Arial";
        QTest::newRow("FS") << "FS" << "Arial";
        QTest::newRow("FHx") << "FHx" << "Arial";
    }
    void selectsFonts()
    {
        QFETCH(QString, token);
        QFETCH(QString, face);
        // Renaming the standard before the job shows that the face comes from the spec given to
        // the printer, not from a fixed name.
        standard.name = QStringLiteral("Courier New");
        TRecordingPrinter rec;
        auto p = job();
        // The line opens in the heading font; token then decides the font of "t".
        p->PrintLine(Ctl(QStringLiteral("FH")) + Ctl(token) + QStringLiteral("t"));
        p->Finish();   // a heading waits for the line after it
        QCOMPARE(rec.pages[0].texts.size(), 1);
        // An Arial row expects the renamed standard face, any other row the heading's face.
        const QString expected = face == QLatin1String("Arial") ? QStringLiteral("Courier New") : face;
        QCOMPARE(rec.pages[0].texts[0].font.name, expected);
        // Set back for the slots after this one, since standard is a shared fixture member.
        standard.name = QStringLiteral("Arial");
    }

    void ignoresUnknownControls()
    {
        TRecordingPrinter rec;
        auto p = job();
        // "H" is no known control, the two-Tab token is no tab and the empty token is none: all
        // four texts stay at the start of the first line and no font is chosen.
        p->PrintLine(QStringLiteral("a") + Ctl(QStringLiteral("H")) + QStringLiteral("b")
                     + Ctl(Tab + Tab) + QStringLiteral("c") + Ctl(QString()) + QStringLiteral("d"));
        QVERIFY(rec.fontChanges.isEmpty());
        QCOMPARE(Placed(rec, 1), (QStringList{QStringLiteral("413,413 a"), QStringLiteral("413,413 b"),
                                              QStringLiteral("413,413 c"), QStringLiteral("413,413 d")}));
    }

    void movesToTabStops()
    {
        TRecordingPrinter rec;
        auto p = job();
        // Sets stops from two-digit pieces, 10, 40, 50, 60, 70, 80 and 90, and clears stops 8 to
        // 20 to 0. The "T" before the token is printed as text, which mid(1) below skips.
        p->PrintLine(QStringLiteral("T") + Ctl(QStringLiteral("T10405060708090")));
        QString line = QStringLiteral("0");
        for (int i = 1; i <= 8; ++i)
            line += Ctl(Tab) + QString::number(i);
        // 10 % of 4134 is 413.4, so the first stop is 413 + 413 = 826; 40 % is 1653.6, giving
        // 2067.
        p->PrintLine(line);
        // 413 + percent of 4134, rounded; the eighth tab finds the stop 0.
        QCOMPARE(Placed(rec, 1).mid(1),
                 (QStringList{"413,496 0", "826,496 1", "2067,496 2", "2480,496 3", "2893,496 4",
                              "3307,496 5", "3720,496 6", "4134,496 7", "413,496 8"}));
        // The stops hold on the next line; a new line starts at the margin.
        p->PrintLine(QStringLiteral("a") + Ctl(Tab) + QStringLiteral("b"));
        // mid(10) skips the "T" text and the nine texts of the tab line.
        QCOMPARE(Placed(rec, 1).mid(10), (QStringList{"413,579 a", "826,579 b"}));
    }

    void roundsTabStopsHalfToEven()
    {
        // On the body of 4134 pixels 25 % is 1033.5 and 75 % is 3100.5.
        TRecordingPrinter rec;
        auto p = job();
        QString line = QStringLiteral("0");
        for (int i = 1; i <= 15; ++i)
            line += Ctl(Tab) + QString::number(i);
        p->PrintLine(line);
        const auto texts = rec.pages[0].texts;
        // texts[5] follows the fifth tab, the default stop at 25 %; 1033.5 rounds to the even
        // 1034.
        QCOMPARE(texts[5].x, 413 + 1034);
        // texts[15] stands at the 75 % stop; 3100.5 rounds to the even 3100.
        QCOMPARE(texts[15].x, 413 + 3100);
    }

    void skipsTabPiecesThatAreNoNumber()
    {
        TRecordingPrinter rec;
        auto p = job();
        // Values are read two characters at a time: "5a" is no number and is skipped without using
        // a stop, so "50" becomes the first stop and every later stop is cleared to 0.
        p->PrintLine(Ctl(QStringLiteral("T5a50")));
        QCOMPARE(p->tab(1), 50);
        for (int i = 2; i <= 20; ++i)
            QCOMPARE(p->tab(i), 0);
        p->PrintLine(Ctl(QStringLiteral("T123")));   // "12" and the last piece "3"
        QCOMPARE(p->tab(1), 12);
        QCOMPARE(p->tab(2), 3);
    }

    void ignoresTabValuesBeyondTwenty()
    {
        TRecordingPrinter rec;
        auto p = job();
        QString values;
        for (int i = 1; i <= 25; ++i)
            values += QStringLiteral("%1").arg(i * 3, 2, 10, QLatin1Char('0'));
        p->PrintLine(Ctl(QStringLiteral("T") + values));
        for (int i = 1; i <= 20; ++i)
            QCOMPARE(p->tab(i), i * 3);
        // The 21st tab of a line stays where the 20th went.
        QString line = QStringLiteral("s");
        for (int i = 1; i <= 21; ++i)
            line += Ctl(Tab) + QString::number(i);
        p->PrintLine(line);
        const auto texts = rec.pages[0].texts;
        // 22 texts: "s" and one for each tab, none dropped.
        QCOMPARE(texts.size(), 22);
        // The twentieth stop is 60 %: 2480.4, rounded to 2480, then moved right by the margin.
        QCOMPARE(texts[20].x, 413 + RoundHalfEven(60 * 4134 / 100.0));
        QCOMPARE(texts[21].x, texts[20].x);
    }

    // The recording printer's widths at 10 points: a letter 41.5 pixels, a
    // blank or a hyphen 20.75, rounded up for the whole text; a line 83.
    void wrapsTextsThatDoNotFitTheirRoom_data()
    {
        QTest::addColumn<QString>("tabs");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QStringList>("placed");   // "x,y text" from the body's top left, in drawing order
        // 130 letters; 99 of them take 99 × 41.5 = 4108.5, rounded up to 4109, within the
        // 4134-pixel body, while 100 would take 4150.
        const QString letters = QStringLiteral("abcdefghijklmnopqrstuvwxyz").repeated(5);
        // With a stop at 10 % the first column's room is 413 pixels: nine letters take 373.5,
        // rounded up to 374, while a tenth would need 415.
        QTest::newRow("fits before the next column") << "10" << "abcdefghi" + Ctl(Tab) + "x"
                                                     << QStringList{"0,0 abcdefghi", "413,0 x"};
        QTest::newRow("a word wider than its room is broken where the room ends")
            << "10" << "abcdefghijklmnop" + Ctl(Tab) + "x" << QStringList{"0,0 abcdefghi", "413,0 x", "0,83 jklmnop"};
        // "abcdefgh " takes 8 × 41.5 + 20.75 = 352.75, so it fits with its blank and "ijkl" goes
        // below.
        QTest::newRow("broken at a blank, which stays at the end of its line")
            << "10" << "abcdefgh ijkl" + Ctl(Tab) + "x" << QStringList{"0,0 abcdefgh ", "413,0 x", "0,83 ijkl"};
        QTest::newRow("a word that fits goes whole to the next line")
            << "10" << "abc defghijklmnopq" + Ctl(Tab) + "x"
            << QStringList{"0,0 abc ", "413,0 x", "0,83 defghijkl", "0,166 mnopq"};
        QTest::newRow("a word broken after its hyphen")
            << "10" << "abcd-efghijklmnop" + Ctl(Tab) + "x"
            << QStringList{"0,0 abcd-", "413,0 x", "0,83 efghijklm", "0,166 nop"};
        // Two blanks and eight letters take 41.5 + 332 = 373.5, within 413; a ninth letter would
        // pass it.
        QTest::newRow("leading blanks stay") << "10" << "  abcdefghijklmnop" + Ctl(Tab) + "x"
                                             << QStringList{"0,0   abcdefgh", "413,0 x", "0,83 ijklmnop"};
        // The body ends 4134 pixels right of the left margin, as far from
        // the right edge of the page as the left margin is from the left.
        QTest::newRow("the last text goes on below at the end of the body")
            << "" << letters << QStringList{"0,0 " + letters.left(99), "0,83 " + letters.mid(99)};
        // The last stop, 90 %, is 3720.6, rounded to 3721; its room to the body's end is 413
        // pixels, nine letters again.
        QTest::newRow("a text at the last stop goes on below at the end of the body")
            << "90" << "x" + Ctl(Tab) + "abcdefghijklmnop"
            << QStringList{"0,0 x", "3721,0 abcdefghi", "3721,83 jklmnop"};
        // The lines of a row are as far apart as the largest font of its
        // texts needs: 14 points, 117 pixels.
        QTest::newRow("the next text after a font change")
            << "10" << "abcdefghijklmnop" + Ctl(Tab) + Ctl("FH") + "x"
            << QStringList{"0,0 abcdefghi", "413,0 x", "0,117 jklmnop"};
        // With stops at 10 and 20 %, the empty text at 10 % adds no column, so the first text's
        // room runs to 827 (826.8 rounded) and its 664 pixels fit.
        QTest::newRow("empty texts between do not count") << "1020" << "abcdefghijklmnop" + Ctl(Tab) + Ctl(Tab) + "x"
                                                          << QStringList{"0,0 abcdefghijklmnop", "827,0 x"};
        // Before the Cr the first text is the last of its line and has room to the body's end; the
        // tab then starts the next line at 413,83.
        QTest::newRow("a line end ends the room") << "10" << "abcdefghijklmnop" + Ctl(Cr) + Ctl(Tab) + "x"
                                                  << QStringList{"0,0 abcdefghijklmnop", "413,83 x"};
        // 1 % is 41 pixels, less than a letter and a blank: the next column
        // moves right by as much as the letter needs.
        QTest::newRow("a column too narrow for a letter pushes the next one")
            << "0001" << "abc" + Ctl(Tab) + Ctl(Tab) + "x" << QStringList{"0,0 a", "63,0 x", "0,83 b", "0,166 c"};
        // With stops at 0, 1 and 2 % the second column is pushed to 63, and the third, whose stop
        // is 83, goes on to 126, another 63 to the right.
        QTest::newRow("the push goes on to the columns after it")
            << "000102" << "ab" + Ctl(Tab) + Ctl(Tab) + "cd" + Ctl(Tab) + "x"
            << QStringList{"0,0 a", "63,0 c", "126,0 x", "0,83 b", "63,83 d"};
        // 99 % leaves 41 pixels before the right margin.
        QTest::newRow("a column at the right margin moves back left")
            << "99" << "x" + Ctl(Tab) + "abc" << QStringList{"0,0 x", "4092,0 a", "4092,83 b", "4092,166 c"};
    }
    void wrapsTextsThatDoNotFitTheirRoom()
    {
        QFETCH(QString, tabs);
        QFETCH(QString, line);
        QFETCH(QStringList, placed);
        TRecordingPrinter rec;
        auto p = job();
        // An empty tabs keeps the default stops; FS selects the standard font for the row.
        p->PrintLine((tabs.isEmpty() ? QString() : Ctl("T" + tabs)) + Ctl(QStringLiteral("FS")));
        // top is the height of the setup line, so each expected row starts at 0,0.
        const int top = p->posY();
        p->PrintLine(line);
        QStringList got;
        for (const TPrintedText& t : rec.pages.at(0).texts)
            got.append(QStringLiteral("%1,%2 %3")
                           .arg(t.x - p->leftMargin())
                           .arg(t.y - p->topMargin() - top)
                           .arg(t.text));
        QCOMPARE(got, placed);
    }

    // A row of three lines in the name column, then the next line: the lines
    // of the row and the line after it stand one spacing apart.
    void aWrappedRowTakesTheHeightItNeeds_data()
    {
        // The step is 83 × spacing, rounded half to even: 0.8 gives 66.4, so 66, and 1.5 gives
        // 124.5, so 124.
        QTest::addColumn<double>("spacing");
        QTest::addColumn<int>("line");   // 83 pixels times the spacing, rounded
        QTest::newRow("0.8") << 0.8 << 66;
        QTest::newRow("1.0") << 1.0 << 83;
        QTest::newRow("1.5") << 1.5 << 124;
        QTest::newRow("2.0") << 2.0 << 166;
    }
    void aWrappedRowTakesTheHeightItNeeds()
    {
        QFETCH(double, spacing);
        QFETCH(int, line);
        TRecordingPrinter rec;
        auto p = job(spacing);
        p->PrintLine(Ctl(QStringLiteral("T10")) + Ctl(QStringLiteral("FS")));
        // Nine letters fit the 10 % column per line, so 26 letters take three lines of 9, 9 and 8,
        // with the "x" on the first.
        p->PrintLine(QStringLiteral("abcdefghijklmnopqrstuvwxyz") + Ctl(Tab) + QStringLiteral("x"));
        p->PrintLine(QStringLiteral("danach"));
        QCOMPARE(Placed(rec, 1), (QStringList{QStringLiteral("413,%1 abcdefghi").arg(413 + line),
                                              QStringLiteral("826,%1 x").arg(413 + line),
                                              QStringLiteral("413,%1 jklmnopqr").arg(413 + 2 * line),
                                              QStringLiteral("413,%1 stuvwxyz").arg(413 + 3 * line),
                                              QStringLiteral("413,%1 danach").arg(413 + 4 * line)}));
        // Five steps: the setup line, the row's three lines and "danach".
        QCOMPARE(p->posY(), 5 * line);
    }

    // 71 lines fill the page down to 5893 of its 5984 pixels: a row of two
    // lines still begins there, one of three goes to the next page whole.
    void keepsARowOnOnePage_data()
    {
        // At nine letters a line in the 10 % column, 18 letters make two lines and 26 make three.
        QTest::addColumn<int>("letters");
        QTest::addColumn<QList<int>>("pages");   // of the row's lines
        QTest::newRow("two lines stay") << 18 << QList<int>{1, 1};
        QTest::newRow("three lines go on together") << 26 << QList<int>{2, 2, 2};
    }
    void keepsARowOnOnePage()
    {
        QFETCH(int, letters);
        QFETCH(QList<int>, pages);
        TRecordingPrinter rec;
        auto p = job(1.0, true);
        // The setup line and the 70 "z" lines make 71 steps: 71 × 83 = 5893.
        p->PrintLine(Ctl(QStringLiteral("T10")));
        for (int i = 2; i <= 71; ++i)
            p->PrintLine(QStringLiteral("z"));
        QCOMPARE(p->posY(), 5893);
        const QString text = QStringLiteral("abcdefghijklmnopqrstuvwxyz").left(letters);
        // A second line starts at 5976, still within 5984; a third would start at 6059, so a
        // three-line row moves whole to page 2.
        p->PrintLine(text + Ctl(Tab) + QStringLiteral("x"));
        p->PrintLine(QStringLiteral("danach"));
        p->Finish();
        QList<int> found;
        QString joined;
        for (const auto& [page, t] : rec.allTexts())
            if (t.x == p->leftMargin() && t.text != QLatin1String("z") && t.text != QLatin1String("danach")) {
                found << page;
                joined += t.text;
            }
        QCOMPARE(found, pages);
        QCOMPARE(joined, text);
        // Page 1 still ends in its number when the row has left it.
        QCOMPARE(rec.pageTexts(1).last(), QStringLiteral("- 1 -"));
        if (pages.first() == 2)
            QCOMPARE(rec.pageTexts(2).first(), QStringLiteral("abcdefghi"));
    }

    // A column of one letter a line (2 % of the body) and a text of 100
    // letters: more lines than a page holds, so they go on over the pages.
    void aRowTallerThanAPageGoesOnOverThePages()
    {
        TRecordingPrinter rec;
        auto p = job(1.0, true);
        // Stops at 0 and 2 %: the text is followed by an empty column at the margin, so its room
        // ends at the 2 % stop, 83 pixels on.
        p->PrintLine(Ctl(QStringLiteral("T0002")));
        const QString text = QStringLiteral("abcdefghijklmnopqrstuvwxy").repeated(4);
        p->PrintLine(text + Ctl(Tab) + Ctl(Tab) + QStringLiteral("y"));
        p->PrintLine(QStringLiteral("danach"));
        p->Finish();
        QCOMPARE(rec.pages.size(), 2);
        QString joined;
        QList<int> perPage{0, 0};
        for (const auto& [page, t] : rec.allTexts())
            if (t.x == p->leftMargin() && t.text.size() == 1) {
                joined += t.text;
                ++perPage[page - 1];
            }
        QCOMPARE(joined, text);
        // From 83 down to 5976 on the first page, 72 lines; 28 on the next.
        QCOMPARE(perPage, (QList<int>{72, 28}));
        // The row starts below the setup line, at 496; "y" stands at the 2 % stop, 413 + 83.
        QCOMPARE(Placed(rec, 1).mid(0, 2), (QStringList{"413,496 a", "496,496 y"}));
        // 72 letters fill page 1, up to the third repeat's 22nd letter, so page 2 opens with the
        // 23rd, "w", at the top margin.
        QCOMPARE(Placed(rec, 2).first(), QStringLiteral("413,413 w"));
        QVERIFY(rec.pageTexts(2).contains(QStringLiteral("danach")));
        // "danach" follows the 28 letters of page 2, 28 steps down.
        QCOMPARE(Placed(rec, 2).at(28), QStringLiteral("413,%1 danach").arg(413 + 28 * 83));
    }

    // A heading (14 points, 117 pixels, then an empty line of 83) near the
    // foot of a page goes to the next page with the row after it.
    void keepsAHeadingWithTheRowAfterIt_data()
    {
        QTest::addColumn<int>("linesBefore");
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("first");   // the row's first text
        QTest::addColumn<int>("page");        // of the heading and the row
        // At nine letters a line, 26 letters and the "x" make a row of three lines.
        const QString threeLines = QStringLiteral("abcdefghijklmnopqrstuvwxyz") + Ctl(Tab) + QStringLiteral("x");
        // At 60 lines there is room for both. At 71 the row would start at 5893 + 117 + 83 = 6093,
        // past 5984. At 68 it starts at 5644 + 200 = 5844, room for one line but not for three,
        // whose last would start at 6010.
        QTest::newRow("room for both") << 60 << "r" << "r" << 1;
        QTest::newRow("no room for the row") << 71 << "r" << "r" << 2;
        QTest::newRow("room for a row of one line") << 68 << "r" << "r" << 1;
        QTest::newRow("no room for a row of three lines") << 68 << threeLines << "abcdefghi" << 2;
    }
    void keepsAHeadingWithTheRowAfterIt()
    {
        QFETCH(int, linesBefore);
        QFETCH(QString, row);
        QFETCH(QString, first);
        QFETCH(int, page);
        TRecordingPrinter rec;
        auto p = job(1.0, true);
        p->PrintLine(Ctl(QStringLiteral("T10")));
        for (int i = 2; i <= linesBefore; ++i)
            p->PrintLine(QStringLiteral("z"));
        // Heading, its line end, then FS: the row's first text lands 117 + 83 below the heading.
        p->PrintLine(Ctl(QStringLiteral("FH")) + QStringLiteral("Titel") + Ctl(Cr) + Ctl(QStringLiteral("FS")));
        p->PrintLine(row);
        p->Finish();
        QCOMPARE(rec.pages.size(), page);
        // When the heading moves it opens the new page, so its offset from the top margin is 0.
        const int top = page == 1 ? linesBefore * 83 : 0;
        const QStringList texts = Placed(rec, page);
        QVERIFY2(texts.contains(QStringLiteral("413,%1 Titel").arg(413 + top)), qPrintable(texts.join(u'|')));
        QVERIFY(texts.contains(QStringLiteral("413,%1 %2").arg(413 + top + 117 + 83).arg(first)));
        // The heading in its font, the page number in the font of the text.
        for (const TPrintedText& t : rec.pages[page - 1].texts)
            QCOMPARE(t.font.name, t.text == QLatin1String("Titel") ? heading.name : standard.name);
    }

    void aHeadingAtTheEndIsPrintedAndAPageFeedEndsItsPage()
    {
        TRecordingPrinter rec;
        auto p = job();
        p->PrintLine(QStringLiteral("a"));
        p->PrintLine(Ctl(QStringLiteral("FH")) + QStringLiteral("vor dem Seitenvorschub"));
        // The Ff token ends page 1 with the held heading on it; the text after it starts page 2.
        p->PrintLine(Ctl(Ff) + Ctl(QStringLiteral("FS")) + QStringLiteral("b"));
        p->PrintLine(Ctl(QStringLiteral("FH")) + QStringLiteral("am Ende"));
        // Page 2 exists before Finish because the feed began it.
        QCOMPARE(rec.pages.size(), 2);
        // Finish prints the heading that was held at the end of the job.
        p->Finish();
        QCOMPARE(rec.pageTexts(1), (QStringList{"a", "vor dem Seitenvorschub"}));
        QCOMPARE(rec.pageTexts(2), (QStringList{"b", "am Ende"}));
        // The last heading stands one standard step of 83 below "b".
        QCOMPARE(Placed(rec, 2), (QStringList{"413,413 b", "413,496 am Ende"}));
    }

    // At 200 points a letter is 834 pixels wide and a blank 417: four
    // columns of two letters cannot stand side by side on 4134 pixels, so
    // their texts go one below the other, each at the left margin. A line
    // of 1667 pixels must end above the page number, raised to end half a
    // margin above the foot of the sheet: two lines a page.
    void linesUpTextsWhoseColumnsCannotStandSideBySide()
    {
        standard.size = 200;
        TRecordingPrinter rec;
        auto p = job(1.0, true);
        p->PrintLine(Ctl(QStringLiteral("FS")) + QStringLiteral("ab") + Ctl(Tab) + QStringLiteral("cd") + Ctl(Tab)
                     + QStringLiteral("ef") + Ctl(Tab) + QStringLiteral("gh"));
        p->PrintLine(QStringLiteral("x"));
        p->Finish();
        // Set back before the checks, so a failing comparison cannot leave the later slots with
        // the large font.
        standard.size = 10;
        QCOMPARE(rec.pages.size(), 3);
        // "cd" is one line of 1667 below "ab": 413 + 1667 = 2080. The page number stands at 5143,
        // above the 6603 it takes at 10 points.
        QCOMPARE(Placed(rec, 1), (QStringList{"413,413 ab", "413,2080 cd", "2480,5143 - 1 -"}));
        QCOMPARE(Placed(rec, 2), (QStringList{"413,413 ef", "413,2080 gh", "2480,5143 - 2 -"}));
        QCOMPARE(Placed(rec, 3), (QStringList{"413,413 x", "2480,5143 - 3 -"}));
    }

    void splitsTextHoldingEsc()
    {
        TRecordingPrinter rec;
        auto p = job();
        // The raw Esc characters make the same "FH" token as Ctl would, so "Moritz" is a second
        // text in the heading font.
        p->PrintLine(QStringLiteral("Max") + Esc + QStringLiteral("FH") + Esc + QStringLiteral("Moritz"));
        QCOMPARE(rec.pages[0].texts.size(), 2);
        QCOMPARE(rec.pages[0].texts[1].text, QStringLiteral("Moritz"));
        QCOMPARE(rec.pages[0].texts[1].font.name, QStringLiteral("Times New Roman"));
    }

    void measuresLineEndInActiveFont()
    {
        TRecordingPrinter rec;
        auto p = job();
        // Heading 14 pt = 117 px, standard 10 pt = 83 px at 600 dpi.
        p->PrintLine(Ctl(QStringLiteral("FH")) + QStringLiteral("Titel") + Ctl(Cr)
                     + Ctl(QStringLiteral("FS")));
        // The Cr ends the heading's line at its 117 pixels, and the line's own end, after FS, adds
        // a standard 83.
        QCOMPARE(p->posY(), 117 + 83);
    }

    void breaksPages()
    {
        TRecordingPrinter rec;
        auto p = job(1.0, true);
        // 83 px a line: lines at 0 .. 72*83 = 5976 fit in 5984; the 73rd
        // line end goes past the body and breaks the page.
        for (int i = 1; i <= 80; ++i)
            p->PrintLine(QStringLiteral("Zeile %1").arg(i));
        p->Finish();
        QCOMPARE(rec.pages.size(), 2);
        const QStringList first = Placed(rec, 1);
        // 73 lines and the page number.
        QCOMPARE(first.size(), 73 + 1);
        QCOMPARE(first[72], QStringLiteral("413,6389 Zeile 73"));
        QCOMPARE(first.last(), QStringLiteral("2480,6603 - 1 -"));
        QCOMPARE(Placed(rec, 2).first(), QStringLiteral("413,413 Zeile 74"));
        QCOMPARE(Placed(rec, 2).last(), QStringLiteral("2480,6603 - 2 -"));
    }

    void numbersPages_data()
    {
        QTest::addColumn<int>("feeds");
        QTest::addColumn<bool>("footer");
        QTest::addColumn<QStringList>("numbers");
        QTest::newRow("one page") << 0 << true << QStringList{"- 1 -"};
        QTest::newRow("three pages") << 2 << true << QStringList{"- 1 -", "- 2 -", "- 3 -"};
        QTest::newRow("no numbers") << 2 << false << QStringList{};
    }
    void numbersPages()
    {
        QFETCH(int, feeds);
        QFETCH(bool, footer);
        QFETCH(QStringList, numbers);
        TRecordingPrinter rec;
        auto p = job(1.0, footer);
        // Each line ends with a feed, so feeds feeds give feeds + 1 pages; numbers appear only
        // with footer.
        for (int i = 0; i < feeds; ++i)
            p->PrintLine(QStringLiteral("Seite") + Ctl(Ff));
        p->Finish();
        QCOMPARE(rec.pages.size(), feeds + 1);
        QStringList found;
        for (const auto& [page, t] : rec.allTexts())
            if (t.text.startsWith(QLatin1String("- ")))
                found.append(t.text);
        QCOMPARE(found, numbers);
    }

    void feedAfterBreakLeavesPageWithNumberOnly()
    {
        TRecordingPrinter rec;
        auto p = job(1.0, true);
        // The 73rd line end begins page 2 before any feed.
        for (int i = 1; i <= 73; ++i)
            p->PrintLine(QStringLiteral("z"));
        QCOMPARE(rec.pages.size(), 2);   // the 73rd line end broke the page
        p->PrintLine(Ctl(Ff) + QStringLiteral("neu"));
        p->Finish();
        QCOMPARE(rec.pages.size(), 3);
        // The feed does not reuse the page the break began; it ends that page with only its
        // number.
        QCOMPARE(rec.pageTexts(2), QStringList{QStringLiteral("- 2 -")});
        QCOMPARE(rec.pageTexts(3), (QStringList{QStringLiteral("neu"), QStringLiteral("- 3 -")}));
    }

    void reportsTheJobAfterEnding()
    {
        TScriptedUi ui;
        TRecordingPrinter rec;
        {
            // The job lives in a block so that it is destroyed before the checks; the report is
            // looked for after both Finish and destruction.
            auto p = job();
            p->PrintLine(QStringLiteral("a"));
            // Nothing is reported while the job is still printing.
            QVERIFY(ui.messages.isEmpty());
            p->Finish();
        }
        QCOMPARE(ui.texts(), QStringList{QStringLiteral("Druckauftrag abgesendet.")});
        QCOMPARE(ui.messages[0].caption(), QStringLiteral("zuv"));
        QCOMPARE(rec.documentsEnded, 1);
        QCOMPARE(rec.documentsAborted, 0);
    }

    void refusedJobRaisesAndReportsNothing()
    {
        TScriptedUi ui;
        TRecordingPrinter rec;
        rec.refuseBegin = true;
        // When the recorder refuses to begin, the constructor throws EPrinterError, no document is
        // begun and no message is shown.
        QVERIFY_THROWS_EXCEPTION(EPrinterError, job());
        QVERIFY(ui.messages.isEmpty());
        QCOMPARE(rec.documentsBegun, 0);
        QVERIFY(!rec.printing());
    }

    void noPrinterRaises()
    {
        TScriptedUi ui;
        // No recorder is made in this slot, so the constructor throws.
        try {
            job();
            QFAIL("no error");
        } catch (const EPrinterError& e) {
            QCOMPARE(e.message(), QStringLiteral("Es ist kein Drucker installiert."));
        }
        QVERIFY(ui.messages.isEmpty());
    }

    void failedEndIsNotReportedAsPrinted()
    {
        TScriptedUi ui;
        TRecordingPrinter rec;
        rec.failEnd = true;
        auto p = job();
        p->PrintLine(QStringLiteral("a"));
        // A failing end throws from Finish; after the job is destroyed no document counts as
        // ended, none is printing and nothing is reported.
        QVERIFY_THROWS_EXCEPTION(EPrinterError, p->Finish());
        p.reset();
        QVERIFY(ui.messages.isEmpty());
        QCOMPARE(rec.documentsEnded, 0);
        QVERIFY(!rec.printing());
    }

    void unfinishedJobIsAborted()
    {
        TScriptedUi ui;
        TRecordingPrinter rec;
        // The temporary job is destroyed at the end of this statement without Finish, which aborts
        // its document once.
        job()->PrintLine(QStringLiteral("a"));
        QCOMPARE(rec.documentsAborted, 1);
        QCOMPARE(rec.documentsEnded, 0);
        QVERIFY(ui.messages.isEmpty());
    }

    void missingFontsPrintInTheDefaultFont()
    {
        TRecordingPrinter rec;
        // With null font specs the first "FH" records one font change, to a default-made
        // TFontSpec.
        TVirtPrinter p(nullptr, nullptr, 1.0, false);
        p.PrintLine(Ctl(QStringLiteral("FH")) + QStringLiteral("a"));
        TFontSpec unknown{QStringLiteral("Keine Schrift"), 0, true};
        QCOMPARE(rec.fontChanges.size(), 1);
        QCOMPARE(rec.fontChanges[0], TFontSpec());
        p.Finish();

        // An unknown face with size 0 prints in the default face and size but keeps the spec's
        // bold flag.
        TVirtPrinter q(&unknown, &unknown, 1.0, false);
        q.PrintLine(Ctl(QStringLiteral("FH")) + QStringLiteral("b"));
        q.Finish();
        QCOMPARE(rec.pages[0].texts[0].font.name, TFontSpec().name);
        QCOMPARE(rec.pages[0].texts[0].font.size, TFontSpec().size);
        QVERIFY(rec.pages[0].texts[0].font.bold);
    }
};

// QTEST_GUILESS_MAIN runs the slots under a QCoreApplication, without a GUI application.
QTEST_GUILESS_MAIN(TestVirtPrinter)
#include "tst_virtprinter.moc"
