// The page printer over print lines of any shape, with fonts of 1 to 100
// points, against the properties of a print-out: the job ends; every
// character of the text tokens is drawn once (nothing cut, nothing lost,
// nothing twice); no text reaches past the right margin, and each stands
// on the sheet with its top within the body.
//
// Input: the heading and the standard font's size, the spacing (an item of
// the print settings), page numbers or not; then print lines, one a line,
// one byte per character in Windows-1252 (ESC, TAB, CR and FF as bytes).
// Ending the job reports to the program's silent seam.

#include "UFuzzSupport.h"

#include "platform/URecordingPrinter.h"
#include "print/UVirtPrinter.h"

#include <algorithm>

namespace {

QString sorted(QString s)
{
    std::sort(s.begin(), s.end());
    return s;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    TFuzzInput in(data, size);
    TFontSpec heading{QStringLiteral("Arial"), 1 + in.byte() % 100, true};
    TFontSpec standard{QStringLiteral("Arial"), 1 + in.byte() % 100};
    const double spacings[] = {0.8, 1.0, 1.2, 1.5, 1.7, 2.0};
    const double spacing = spacings[in.byte() % 6];
    const bool footer = in.byte() % 2;
    const QList<QByteArray> lines = in.rest().split('\n');
    if (lines.size() > 200)
        return 0;

    TRecordingPrinter rec;
    QString texts;
    {
        TVirtPrinter p(&heading, &standard, spacing, footer);
        for (const QByteArray& bytes : lines) {
            const QString line = Ansi::decode(bytes);
            const QStringList tokens = line.split(QChar(27));
            for (qsizetype i = 0; i < tokens.size(); i += 2)
                texts += tokens[i];
            p.PrintLine(line);
        }
        p.Finish();
    }

    const int margin = 413;
    const int bodyBottom = margin + 5984;
    const int rightMargin = TRecordingPrinter::PageWidthPx - margin;
    QString drawn;
    for (int page = 0; page < rec.pages.size(); ++page) {
        const QList<TPrintedText>& placed = rec.pages[page].texts;
        // The page number is the last text of its page.
        for (qsizetype i = 0; i < placed.size() - (footer ? 1 : 0); ++i) {
            const TPrintedText& t = placed[i];
            drawn += t.text;
            QString ink = t.text;
            while (ink.endsWith(u' '))
                ink.chop(1);
            const int right = t.x + TRecordingPrinter::textWidth(ink, t.font);
            FUZZ_CHECK_MSG(right <= rightMargin, QStringLiteral("\"%1\" ends at %2").arg(t.text).arg(right));
            FUZZ_CHECK_MSG(t.x >= margin - 372, QStringLiteral("\"%1\" begins at %2").arg(t.text).arg(t.x));
            FUZZ_CHECK_MSG(t.y >= margin && t.y <= bodyBottom, QStringLiteral("\"%1\" at %2").arg(t.text).arg(t.y));
        }
        if (footer) {
            FUZZ_CHECK(!placed.isEmpty());
            const TPrintedText& n = placed.last();
            FUZZ_CHECK_MSG(n.text == QStringLiteral("- %1 -").arg(page + 1), n.text);
            FUZZ_CHECK(n.y + TRecordingPrinter::fontHeight(n.font) <= TRecordingPrinter::PageHeightPx);
        }
    }
    FUZZ_CHECK_MSG(sorted(drawn) == sorted(texts), QStringLiteral("drawn \"%1\"").arg(drawn.left(200)));
    return 0;
}
