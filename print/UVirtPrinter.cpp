/*
 * Turns print lines into rows of placed text and draws them page by page on the printer device.
 * PrintLine splits a line at ESC with NextToken: text tokens become cells at the current tab
 * position, and control tokens move that position, change the font or end the row. EndRow lays the
 * row out with LayOut, Wrap and Stack, then holds it in FHeld or hands it, with what is held, to
 * Place, which breaks pages and draws with DrawRow. FParse is the font being read and FDrawn the
 * one the device holds. The constructor begins the document, and Finish must end it or the
 * destructor aborts it.
 */
#include "print/UVirtPrinter.h"

#include "platform/UPrinterDevice.h"
#include "platform/UUi.h"

#include <QTextBoundaryFinder>

#include <algorithm>
#include <cmath>

namespace {

// The control characters of a print line: ESC separates tokens, and TAB, CR and FF, each a
// one-character control token, move to the next stop, end the line and end the page.
const QChar Esc(27);
const QChar Tab(9);
const QChar Cr(13);
const QChar Ff(12);
const QChar Blank(u' ');

// A piece of a "T" token: optional blanks, an optional sign, digits.
bool ReadTabValue(QStringView piece, int& value)
{
    // Parses the pieces of at most two characters that ReadTabs cuts: " 5" gives 5 and "-3" gives
    // -3, while "  ", "+" or "4x" give false and leave value as it was.
    qsizetype i = 0;
    while (i < piece.size() && piece[i] == QLatin1Char(' '))
        ++i;
    bool negative = false;
    if (i < piece.size() && (piece[i] == QLatin1Char('+') || piece[i] == QLatin1Char('-'))) {
        negative = piece[i] == QLatin1Char('-');
        ++i;
    }
    // Only blanks, or a sign with nothing after it, is no value.
    if (i == piece.size())
        return false;
    int v = 0;
    for (; i < piece.size(); ++i) {
        const QChar c = piece[i];
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
        v = v * 10 + (c.unicode() - '0');
    }
    value = negative ? -v : v;
    return true;
}

} // namespace

// Rounds by floor and remainder: 2.5 has floor 2 and rest 0.5 with an even floor, so it stays 2;
// 3.5 has an odd floor and becomes 4; -2.5 has floor -3, which is odd, and becomes -2; 2.6 becomes
// 3 because its rest exceeds 0.5.
int RoundHalfEven(double value)
{
    const double below = std::floor(value);
    const double rest = value - below;
    double r = below;
    if (rest > 0.5 || (rest == 0.5 && std::fmod(below, 2.0) != 0.0))
        r = below + 1.0;
    return int(r);
}

// Every line but the last moves down by step, and the last takes the larger of step and the line
// end's advance. Example: 3 lines with step 40 and advance 30 give 2·40 + 40 = 120; a row of one
// line takes just its advance.
int TVirtPrinter::TRow::height() const
{
    return lines > 1 ? (lines - 1) * step + std::max(step, advance) : advance;
}

// Margins and body come from the page size: a page 2400 wide and 3400 high gives left and top
// margins of 200, a body 2000 wide and a body height of 3400 − 500 = 2900. The device's own font
// is measured here into the fsDevice slot; the other slots are filled only when an "F" token
// selects them.
TVirtPrinter::TVirtPrinter(const TFontSpec* Heading, const TFontSpec* Standard, double Spacing_,
                           bool Footer_)
    : P(&Printer())
{
    // A throw here leaves no object, so the destructor does not run and abortDoc is not called for
    // a document that never began.
    if (!P->beginDoc(QStringLiteral("ZUV Projekt/Schülerlisten")))
        throw EPrinterError(P->errorText());
    const int pageWidth = P->pageWidth();
    LeftMargin = RoundHalfEven(pageWidth / 12.0);
    Width = pageWidth - 2 * LeftMargin;
    TopMargin = RoundHalfEven(pageWidth / 12.0);   // the page width, so both margins agree
    FPageHeight = P->pageHeight();
    Height = RoundHalfEven(FPageHeight - 2.5 * TopMargin);
    // Twenty default stops: 5, 10 and so on up to 95 percent, and 99 for the last.
    Line.Tabs = ReadTabs(u"0510152025303540455055606570758085909599");
    HeadingFont = Heading;
    StandardFont = Standard;
    Spacing = Spacing_;
    Footer = Footer_;
    FDeviceFont = P->font();
    FHeight[fsDevice] = P->fontHeight();
    FAdvance[fsDevice] = RoundHalfEven(FHeight[fsDevice] * Spacing);
    FBlank[fsDevice] = P->textWidth(QString(Blank));
}

TVirtPrinter::~TVirtPrinter()
{
    // FFinished is set at the start of Finish, so once Finish has been entered, even one that
    // throws, the document is not aborted here.
    if (!FFinished)
        P->abortDoc();
}

void TVirtPrinter::Finish()
{
    // A second call does nothing. Place(nullptr) first prints the held heading rows that no line
    // followed.
    if (FFinished)
        return;
    FFinished = true;
    Place(nullptr);
    // The footer of the last page is drawn here, because Newpage draws it only for the pages it
    // ends.
    if (Footer)
        PrintFooter();
    if (!P->endDoc())
        throw EPrinterError(P->errorText());
    ShowMessage(QStringLiteral("Druckauftrag abgesendet."));
}

int TVirtPrinter::posY() const
{
    // Held rows are not drawn yet, so their heights are added to where drawing stands.
    int y = PosY;
    for (const TRow& row : FHeld)
        y += row.height();
    return y;
}

QStringView TVirtPrinter::NextToken(QStringView& txt)
{
    // Returns the text up to the next ESC and leaves txt just after that ESC; with no ESC left it
    // returns the rest and empties txt. Example: "A", ESC, TAB, ESC, "B" yields "A" and leaves
    // TAB, ESC, "B".
    const qsizetype esc = txt.indexOf(Esc);
    if (esc < 0) {
        const QStringView token = txt;
        txt = QStringView();
        return token;
    }
    const QStringView token = txt.left(esc);
    txt = txt.mid(esc + 1);
    return token;
}

void TVirtPrinter::PrintLine(const QString& line)
{
    // Each pass takes one text token and the control token after it; empty text gives no cell. A
    // line without ESC is a single text, and an empty line is a row with no cells; both end with
    // EndRow.
    QStringView txt(line);
    while (!txt.isEmpty()) {
        const QStringView text = NextToken(txt);
        if (!text.isEmpty())
            AddCell(text);
        ControlSequence(txt);
    }
    EndRow(false);
}

void TVirtPrinter::ControlSequence(QStringView& txt)
{
    // CR and FF end the row first. An "F" token is not a line end, so it changes the font only for
    // the cells after it, and the row later ends with the new font's advance.
    const QStringView token = NextToken(txt);
    if (!Advance(token, Line))
        EndRow(token[0] == Ff);
    if (token.startsWith(QLatin1Char('F')))
        ChangeFont(token.mid(1));
}

bool TVirtPrinter::Advance(QStringView token, TLinePos& pos) const
{
    // Only tokens of exactly one character count as TAB, CR or FF; other tokens that are not "T"
    // tokens leave pos unchanged.
    if (token.size() == 1 && (token[0] == Cr || token[0] == Ff))
        return false;
    // A TAB past the twentieth stop leaves X where it is. The stop's percentage is taken of the
    // body width: stop 25 in a body 2000 wide puts the next text at 500.
    if (token.size() == 1 && token[0] == Tab && pos.TabPos < TabCount) {
        ++pos.TabPos;
        pos.X = RoundHalfEven(double(pos.Tabs[size_t(pos.TabPos - 1)]) * Width / 100.0);
    }
    // New stops replace the old ones, but TabPos and X stay, so the next TAB goes to the stop
    // after TabPos in the new set.
    if (token.startsWith(QLatin1Char('T')))
        pos.Tabs = ReadTabs(token.mid(1));
    return true;
}

TVirtPrinter::TTabs TVirtPrinter::ReadTabs(QStringView txt)
{
    // Stops not given stay 0, and unreadable pieces take no stop: "10x 5" is cut into "10", "x "
    // and "5" and gives the stops 10 and 5.
    TTabs tabs{};
    int count = 0;
    while (!txt.isEmpty()) {
        const QStringView piece = txt.left(2);
        txt = txt.mid(piece.size());
        int value = 0;
        // Values beyond the twentieth have no stop to go to.
        if (ReadTabValue(piece, value) && count < TabCount)
            tabs[size_t(count++)] = value;
    }
    return tabs;
}

void TVirtPrinter::AddCell(QStringView text)
{
    // The width is measured in the device's current font; EndRow, DrawRow and ChangeFont each
    // leave that at FParse, the font recorded for the cell.
    TCell& cell = FRow.cells.emplace_back();
    cell.text = text.toString();
    cell.x = Line.X;
    cell.font = FParse;
    cell.width = P->textWidth(cell.text);
}

void TVirtPrinter::EndRow(bool endsPage)
{
    // The row's advance is that of the font active at its end, even where its cells were read in
    // other fonts.
    FRow.advance = FAdvance[FParse];
    FRow.endsPage = endsPage;
    LayOut(FRow);
    // Each row starts again at the left with no stop passed; the tab stops themselves carry over
    // to later lines.
    Line.X = 0;
    Line.TabPos = 0;
    // A row counts as a heading only when it has cells and every one of them is in the heading
    // font. A row ended by FF is never held, so Place prints it at once together with what waits.
    const bool heading = !FRow.cells.empty()
                         && std::all_of(FRow.cells.begin(), FRow.cells.end(),
                                        [](const TCell& cell) { return cell.font == fsHeading; });
    // A heading waits for the line after it, and so do the empty lines
    // between them.
    if (!endsPage && (heading || (!FHeld.empty() && FRow.cells.empty())))
        FHeld.push_back(FRow);
    else
        Place(&FRow);
    // Layout may have switched the device to other fonts; the next cells must be measured in
    // FParse.
    UseFont(FParse);
    FRow.cells.clear();
    FRow.pieces.clear();
}

void TVirtPrinter::LayOut(TRow& row)
{
    // Every layout field is reset because FRow is reused for each row. An empty row keeps one line
    // with step 0 and text height 0.
    row.pieces.clear();
    row.lines = 1;
    row.step = 0;
    row.textHeight = 0;
    for (const TCell& cell : row.cells) {
        row.step = std::max(row.step, FAdvance[cell.font]);
        row.textHeight = std::max(row.textHeight, FHeight[cell.font]);
    }

    // Each text has the room to a blank before the nearest text right of
    // it, or to the end of the body; mostly it fits.
    bool fit = true;
    // Example: a text at 500 that is 400 wide, with the next text at 800 and a blank 20 wide, may
    // end at 780; 280 is too little, so the columns are worked out below.
    for (const TCell& cell : row.cells) {
        int end = Width;
        for (const TCell& other : row.cells)
            if (other.x > cell.x)
                end = std::min(end, other.x - FBlank[cell.font]);
        if (cell.width > end - cell.x) {
            fit = false;
            break;
        }
    }
    if (fit) {
        for (TCell& cell : row.cells) {
            cell.left = cell.x;
            cell.line = 0;
            cell.firstPiece = int(row.pieces.size());
            cell.pieces = 1;
            row.pieces.push_back({0, cell.text.size()});
        }
        return;
    }

    // The columns, left to right; texts that start alike share one.
    FColumns.clear();
    for (const TCell& cell : row.cells) {
        auto column = std::find_if(FColumns.begin(), FColumns.end(), [&](const TColumn& c) { return c.x == cell.x; });
        if (column == FColumns.end()) {
            FColumns.push_back(TColumn{cell.x, cell.x, 0, 0, -1});
            column = FColumns.end() - 1;
        }
        // A column is as wide as its widest text and keeps the widest blank of their fonts as its
        // gap before the next column.
        column->width = std::max(column->width, cell.width);
        column->blank = std::max(column->blank, FBlank[cell.font]);
    }
    std::sort(FColumns.begin(), FColumns.end(), [](const TColumn& a, const TColumn& b) { return a.x < b.x; });
    const size_t m = FColumns.size();
    // The room of column k ends one blank before the left edge of the next column; the last
    // column's room ends at the body's right edge.
    const auto room = [&](size_t k) {
        return (k + 1 < m ? FColumns[k + 1].left - FColumns[k].blank : Width) - FColumns[k].left;
    };
    // A column is too narrow only when even its widest single character does not fit; a text that
    // merely needs wrapping does not count. ColumnNeed measures a column once, and only when
    // asked.
    const auto tooNarrow = [&](size_t k) {
        const int r = room(k);
        return FColumns[k].width > r && ColumnNeed(row, FColumns[k]) > r;
    };
    // A column too narrow for a character of its texts pushes the next one
    // to the right; then, from the right margin back, each column is drawn
    // to the left as far as the one after it needs.
    for (size_t k = 0; k + 1 < m; ++k)
        if (tooNarrow(k))
            FColumns[k + 1].left = FColumns[k].left + FColumns[k].need + FColumns[k].blank;
    // Example: a last column that needs 150, starting at 900 in a body 1000 wide, has a room of
    // only 100 and is moved to start at 850.
    for (size_t k = m; k-- > 0;)
        if (tooNarrow(k))
            FColumns[k].left = (k + 1 < m ? FColumns[k + 1].left - FColumns[k].blank : Width) - FColumns[k].need;
    // If pulling back moved the first column left of 0, or of its own start when a negative stop
    // put it there, the columns cannot stand side by side.
    if (FColumns[0].left < std::min(FColumns[0].x, 0)) {
        Stack(row);
        return;
    }

    // Each cell takes its column's final left edge; only texts wider than the column's room are
    // wrapped, and the row has as many lines as its longest column.
    for (TCell& cell : row.cells) {
        size_t k = 0;
        while (FColumns[k].x != cell.x)
            ++k;
        cell.left = FColumns[k].left;
        cell.line = 0;
        cell.firstPiece = int(row.pieces.size());
        cell.pieces = 0;
        const int r = room(k);
        if (cell.width <= r) {
            cell.pieces = 1;
            row.pieces.push_back({0, cell.text.size()});
        } else {
            Wrap(row, cell, r);
        }
        row.lines = std::max(row.lines, cell.line + cell.pieces);
    }
}

void TVirtPrinter::Stack(TRow& row)
{
    // The columns cannot stand side by side: each text goes below the one
    // left of it, across the whole body.
    std::vector<TCell*> order;
    // The pointers stay valid because row.cells is not resized here; the stable sort keeps texts
    // with the same start in the order they were read.
    for (TCell& cell : row.cells)
        order.push_back(&cell);
    std::stable_sort(order.begin(), order.end(), [](const TCell* a, const TCell* b) { return a->x < b->x; });
    row.pieces.clear();
    int line = 0;
    for (TCell* cell : order) {
        cell->left = 0;
        cell->line = line;
        cell->firstPiece = int(row.pieces.size());
        cell->pieces = 0;
        // Each text starts on the line after the previous text's last piece, at the body's left
        // edge, and wraps to the full body width.
        if (cell->width <= Width) {
            cell->pieces = 1;
            row.pieces.push_back({0, cell->text.size()});
        } else {
            Wrap(row, *cell, Width);
        }
        line += cell->pieces;
    }
    // A row without cells still takes one line.
    row.lines = std::max(1, line);
}

int TVirtPrinter::ColumnNeed(TRow& row, TColumn& column)
{
    // A need of -1 marks a column not measured yet; FColumns is rebuilt with -1 for every row that
    // is laid out.
    if (column.need < 0) {
        column.need = 0;
        for (TCell& cell : row.cells)
            if (cell.x == column.x)
                column.need = std::max(column.need, Need(cell));
    }
    return column.need;
}

int TVirtPrinter::Need(TCell& cell)
{
    // The result is cached in the cell. Measuring sets the device font to the cell's font, and
    // EndRow restores FParse afterwards. Example: in " Ab" the first grapheme alone trims to
    // nothing and measures 0, so " A" is measured with its blank next, and "b" alone after that.
    if (cell.need >= 0)
        return cell.need;
    // Its widest character, the blanks in front of the first one with it.
    UseFont(cell.font);
    int need = 0;
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, cell.text);
    qsizetype from = 0;
    bool ink = false;
    for (qsizetype at = graphemes.toNextBoundary(); at > 0; at = graphemes.toNextBoundary()) {
        const int width = WidthOf(cell.text, from, at);   // a blank needs nothing
        need = std::max(need, width);
        if (ink || width > 0) {
            from = at;
            ink = true;
        }
    }
    cell.need = need;
    return need;
}

int TVirtPrinter::WidthOf(const QString& text, qsizetype start, qsizetype end) const
{
    // Only trailing spaces are dropped; tabs and leading blanks count. An empty or all-blank range
    // measures 0 without asking the device.
    while (end > start && text[end - 1] == Blank)
        --end;
    return end > start ? P->textWidth(text.mid(start, end - start)) : 0;
}

void TVirtPrinter::Wrap(TRow& row, TCell& cell, int room)
{
    UseFont(cell.font);
    const QString& t = cell.text;
    const qsizetype n = t.size();
    // A line may end after the blanks that follow a word.
    FBreaks.clear();
    // Example: "ab  cd e", 8 characters, gets the breaks 4 and 7, then 8 as its end. Blanks before
    // the first visible character give no break.
    bool ink = false;
    for (qsizetype i = 0; i < n; ++i) {
        if (t[i] != Blank)
            ink = true;
        else if (ink && (i + 1 == n || t[i + 1] != Blank))
            FBreaks.push_back(i + 1);
    }
    // The text's end is always the last break, so the search for the next break always finds one.
    if (FBreaks.empty() || FBreaks.back() != n)
        FBreaks.push_back(n);
    const auto fits = [&](qsizetype from, qsizetype to) { return WidthOf(t, from, to) <= room; };

    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, t);
    std::vector<qsizetype> inside;
    qsizetype pos = 0;
    size_t next = 0;   // the first break after pos
    while (pos < n) {
        // FBreaks ends with n and pos is below n, so next stays inside FBreaks.
        while (FBreaks[next] <= pos)
            ++next;
        qsizetype end = FBreaks[next];
        if (fits(pos, end)) {
            // As many words as fit.
            size_t lo = next;
            size_t hi = FBreaks.size() - 1;
            while (lo < hi) {
                const size_t mid = (lo + hi + 1) / 2;
                if (fits(pos, FBreaks[mid]))
                    lo = mid;
                else
                    hi = mid - 1;
            }
            end = FBreaks[lo];
        } else {
            // A word wider than the room alone: as much of it as fits,
            // after its last hyphen there, at least one character.
            inside.clear();
            // Only the grapheme boundaries strictly between pos and the word's break are
            // collected, so a piece never splits a grapheme.
            graphemes.setPosition(pos);
            for (qsizetype at = graphemes.toNextBoundary(); at > 0 && at < end; at = graphemes.toNextBoundary())
                inside.push_back(at);
            // A word of a single grapheme has no inner boundaries and stays whole, even where it
            // is wider than the room.
            if (!inside.empty()) {
                size_t lo = 0;
                size_t hi = inside.size();   // inside[lo - 1] fits
                while (lo < hi) {
                    const size_t mid = (lo + hi) / 2;
                    if (fits(pos, inside[mid]))
                        lo = mid + 1;
                    else
                        hi = mid;
                }
                // lo is the number of boundaries that fit. When none fits, the first boundary is
                // taken, so each piece holds at least one grapheme and the loop always advances.
                end = inside[lo > 0 ? lo - 1 : 0];
                qsizetype first = pos;
                while (first < end && t[first] == Blank)
                    ++first;
                // The hyphen is searched for before end − 1, so a hyphen already ending the piece
                // changes nothing, and it must lie after the piece's leading blanks. Example: if
                // "Schul-projektwoche" fits only up to "Schul-proj", the piece ends after
                // "Schul-".
                const qsizetype hyphen = QStringView(t).left(end - 1).lastIndexOf(u'-');
                if (hyphen > first)
                    end = hyphen + 1;
            }
        }
        row.pieces.push_back({pos, end - pos});
        ++cell.pieces;
        pos = end;
    }
}

void TVirtPrinter::Place(const TRow* last)
{
    // The held rows and then last form one sequence that row(i) indexes.
    const size_t n = FHeld.size() + (last ? 1 : 0);
    const auto row = [&](size_t i) -> const TRow& { return i < FHeld.size() ? FHeld[i] : *last; };
    if (n == 0)
        return;
    // From the top of the first row to the top of the last line of all.
    int extent = row(n - 1).extent();
    for (size_t i = 0; i + 1 < n; ++i)
        extent += row(i).height();
    // What does not fit begins a page; what is taller than a page goes on
    // over the pages from there.
    if (!Fits(PosY + extent, row(n - 1).textHeight) && FPageInk)
        Newpage();
    for (size_t i = 0; i < n; ++i)
        DrawRow(row(i));
    // Held rows are printed only once, and clearing them lets posY report PosY alone.
    FHeld.clear();
}

void TVirtPrinter::DrawRow(const TRow& row)
{
    // PosY moves by step between the lines of a row. Before each line, a page that has text is
    // ended when that line does not fit, so a row taller than a page goes on from the top of the
    // next page.
    for (int line = 0; line < row.lines; ++line) {
        if (line > 0)
            PosY += row.step;
        if (FPageInk && !Fits(PosY, row.textHeight))
            Newpage();
        for (const TCell& cell : row.cells) {
            const int k = line - cell.line;
            // Each cell prints only the piece, if any, that falls on this line.
            if (k < 0 || k >= cell.pieces)
                continue;
            const TPiece& piece = row.pieces[size_t(cell.firstPiece + k)];
            UseFont(cell.font);
            // A single piece prints the cell's text itself; otherwise its slice is printed.
            P->textOut(LeftMargin + cell.left, TopMargin + PosY,
                       piece.length == cell.text.size() ? cell.text : cell.text.mid(piece.start, piece.length));
            FPageInk = true;
        }
    }
    UseFont(FParse);
    // After FF the next row starts on the next page at once, and the rest of this row's height is
    // not added.
    if (row.endsPage) {
        Newpage();
        return;
    }
    // PosY already stands at the last line's top, so adding height minus extent completes the
    // row's full height; passing the body's bottom starts a new page.
    PosY += row.height() - row.extent();
    if (PosY > Height)
        Newpage();
}

TFontSpec TVirtPrinter::FontOf(TFontSel font) const
{
    // A missing heading or standard font gives a default TFontSpec.
    if (font == fsDevice)
        return FDeviceFont;
    const TFontSpec* chosen = font == fsHeading ? HeadingFont : StandardFont;
    return chosen ? *chosen : TFontSpec();
}

void TVirtPrinter::UseFont(TFontSel font)
{
    // UseFont and ChangeFont both keep FDrawn equal to the font last set, so a repeated request
    // makes no setFont call.
    if (FDrawn == font)
        return;
    P->setFont(FontOf(font));
    FDrawn = font;
}

void TVirtPrinter::ChangeFont(QStringView txt)
{
    // Exactly "H" selects the heading font; any other rest, the empty one included, selects the
    // standard font. The metrics are measured again at each selection and stored per font for
    // layout.
    const TFontSel font = txt == u"H" ? fsHeading : fsStandard;
    P->setFont(FontOf(font));
    FParse = FDrawn = font;
    FHeight[font] = P->fontHeight();
    FAdvance[font] = RoundHalfEven(FHeight[font] * Spacing);
    FBlank[font] = P->textWidth(QString(Blank));
}

void TVirtPrinter::Newpage()
{
    UseFont(FParse);   // the page number in the font of the text read
    // The page number goes on the page being ended, before newPage.
    if (Footer)
        PrintFooter();
    P->newPage();
    // The new page starts at the top of the body with no text on it, so Place and DrawRow do not
    // end it again before drawing.
    PosY = 0;
    FPageInk = false;
}

// The page number's height is taken from FParse, the font in which Newpage draws it.
bool TVirtPrinter::Fits(int top, int textHeight) const
{
    // Within the body, and its text ends above the page number.
    return top <= Height && TopMargin + top + textHeight <= FooterTop(FHeight[FParse]);
}

// Example: a sheet 3400 high with a top margin of 200 and a font 50 high puts the page number's
// top at min(3200, 3250) = 3200; a font 120 high puts it at 3180.
int TVirtPrinter::FooterTop(int fontHeight) const
{
    // A margin above the foot of the sheet; a number too large for it goes
    // up so that it ends half a margin above the foot.
    return std::min(FPageHeight - TopMargin, FPageHeight - TopMargin / 2 - fontHeight);
}

void TVirtPrinter::PrintFooter()
{
    // The number, as "- n -", begins at half the page width in the device's current font, at the
    // top computed from that font's height.
    P->textOut(P->pageWidth() / 2, FooterTop(P->fontHeight()), QStringLiteral("- %1 -").arg(P->pageNumber()));
}
