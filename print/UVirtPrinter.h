#pragma once
// The page printer: prints one job of print lines on the system printer.
//
// A print line is text and control tokens in turn, separated by ESC; the
// first token is text. Controls: TAB (next tab stop), CR (new line), FF (new
// page), "F"+rest ("FH" heading font, anything else the standard font) and
// "T"+digits (new tab stops, two digits per stop in percent of the body
// width). There is no escaping. Pages break by themselves; page numbers go
// to the foot of each page when asked for.
//
// Nothing printed is cut. A text's column reaches to a blank before the next
// text of its line, or to the right margin, as wide as the left one; a text
// wider than that goes on in its column on the lines below, broken at
// blanks, inside a word only where the word alone is wider. The line then
// takes the height of its tallest column. A column too narrow for a single
// character of its text pushes the texts after it to the right (as little
// as it must, drawing them back from the right margin where needed); where
// even that leaves no room, the texts of the line go one below the other,
// each across the whole body. A line is kept on one page where it fits on
// one, and a heading (a line printed wholly in the heading font) is kept
// with the line after it; what is taller than a page begins a page and goes
// on over the pages. A line of text stands on a page where its top is
// within the body and its text ends above the page number, which stands a
// margin above the foot of the sheet, or higher when its font is too large
// to end half a margin above it.

#include "platform/UFontSpec.h"

#include <QString>
#include <QStringView>

#include <array>
#include <vector>

class IPrinterDevice;

// Nearest integer, an exact half to the even neighbour.
int RoundHalfEven(double value);

class TVirtPrinter {
public:
    static constexpr int TabCount = 20;

    // Begins the job on Printer(); raises EPrinterError when it cannot be
    // begun. The fonts stay the caller's and must outlive the job; a missing
    // one prints in the default font.
    TVirtPrinter(const TFontSpec* Heading, const TFontSpec* Standard, double Spacing, bool Footer);
    // A job not finished is aborted: nothing of it is printed.
    ~TVirtPrinter();
    TVirtPrinter(const TVirtPrinter&) = delete;
    TVirtPrinter& operator=(const TVirtPrinter&) = delete;

    // Prints one print line and ends it with a new line. Heading lines wait
    // for the line after them, so that both go on one page.
    void PrintLine(const QString& txt);

    // Prints what waits, the last page number when wanted, ends the document
    // and tells the user "Druckauftrag abgesendet."; raises EPrinterError
    // when the document could not be ended (then nothing is reported as
    // printed).
    void Finish();

    // The layout, for those who check it.
    int leftMargin() const { return LeftMargin; }
    int topMargin() const { return TopMargin; }
    int width() const { return Width; }
    int height() const { return Height; }
    int tab(int i) const { return Line.Tabs[size_t(i - 1)]; }   // 1..20
    // Where the next line begins, the lines that wait printed before it.
    int posY() const;

private:
    using TTabs = std::array<int, TabCount>;
    // Where a line stands: its tab stops, how many it has passed, and the
    // position of its next text (body pixels).
    struct TLinePos {
        TTabs Tabs{};
        int TabPos = 0;
        int X = 0;
    };
    // The font a text is drawn in: the printer's own until the first "F".
    enum TFontSel { fsDevice, fsHeading, fsStandard, fsCount };
    struct TPiece {
        qsizetype start = 0;
        qsizetype length = 0;
    };
    // One text of a row and the pieces it is printed in.
    struct TCell {
        QString text;
        int x = 0;            // where its tab stop puts it (body pixels)
        int left = 0;         // where it is drawn
        int width = 0;        // of the whole text
        int need = -1;        // its widest character; -1 until measured
        int line = 0;         // the line of the row its first piece is on
        int firstPiece = 0;   // into TRow::pieces
        int pieces = 0;
        TFontSel font = fsDevice;
    };
    // What stands between two line ends (CR, FF or the end of a print line).
    struct TRow {
        std::vector<TCell> cells;   // the texts that are not empty
        std::vector<TPiece> pieces;
        int lines = 1;              // lines its columns take
        int step = 0;               // from one of them to the next
        int advance = 0;            // its line end, in the font active there
        int textHeight = 0;         // of its largest font
        bool endsPage = false;      // ended by FF
        // How far the next row begins below it.
        int height() const;
        // From its top to the top of its last line.
        int extent() const { return (lines - 1) * step; }
    };
    // Texts that share a start in a row.
    struct TColumn {
        int x = 0;
        int left = 0;
        int width = 0;
        int blank = 0;
        int need = -1;
    };

    static TTabs ReadTabs(QStringView txt);
    // Moves pos over a control token: TAB to the next stop, "T" to new
    // stops. False for CR and FF, which end the line.
    bool Advance(QStringView token, TLinePos& pos) const;
    void AddCell(QStringView text);
    void EndRow(bool endsPage);
    // Where each text of row goes, in how many pieces.
    void LayOut(TRow& row);
    void Stack(TRow& row);
    int Need(TCell& cell);
    int ColumnNeed(TRow& row, TColumn& column);
    // Breaks cell into pieces of at most room pixels, blanks at the end of a
    // piece not counted.
    void Wrap(TRow& row, TCell& cell, int room);
    int WidthOf(const QString& text, qsizetype start, qsizetype end) const;
    // Prints the rows that wait and then last (if any), each on one page
    // where it fits, a heading with what follows it.
    void Place(const TRow* last);
    void DrawRow(const TRow& row);
    void UseFont(TFontSel font);
    TFontSpec FontOf(TFontSel font) const;
    // Whether a line of text textHeight high may stand at top (body pixels).
    bool Fits(int top, int textHeight) const;
    int FooterTop(int fontHeight) const;
    void Newpage();
    void PrintFooter();
    void ChangeFont(QStringView txt);
    void ControlSequence(QStringView& txt);
    static QStringView NextToken(QStringView& txt);

    TLinePos Line;
    int PosY = 0;
    IPrinterDevice* P = nullptr;
    double Spacing = 1.0;
    bool Footer = false;
    int LeftMargin = 0;
    int TopMargin = 0;
    int Width = 0;
    int Height = 0;
    const TFontSpec* StandardFont = nullptr;
    const TFontSpec* HeadingFont = nullptr;
    bool FFinished = false;

    int FPageHeight = 0;                    // device pixels
    TFontSpec FDeviceFont;                  // the printer's own, before any "F"
    TFontSel FParse = fsDevice;             // the font of the print line read so far
    TFontSel FDrawn = fsDevice;             // the printer's drawing font
    std::array<int, fsCount> FHeight{};     // each font's height
    std::array<int, fsCount> FAdvance{};    // a line in each font, spacing included
    std::array<int, fsCount> FBlank{};      // a blank in each font
    bool FPageInk = false;                  // a text is on the page
    TRow FRow;                              // the row being read
    std::vector<TRow> FHeld;                // heading rows waiting for what follows
    std::vector<TColumn> FColumns;
    std::vector<qsizetype> FBreaks;
};
