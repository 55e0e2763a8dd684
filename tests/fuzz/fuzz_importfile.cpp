// The file import and its preview against the same steps done by hand
// (line by line: split, interpret); every imported pupil reads back
// unchanged from its record line; the questions and the list of lines
// passed over quote each line cut.
//
// Input: the import options and elements (see UFuzzImport.h), a byte with
// the user's answer to a bad line (bit 0: "Abbrechen", else "&Ignorieren")
// and the field number of the preview, then the file's bytes.

#include "UFuzzImport.h"

#include "data/USchuelerData.h"

namespace {

struct TLine {
    qint64 number;   // physical line, from 1
    QString text;
};

bool emptyChar(QChar c)
{
    return c == QLatin1Char(' ') || c.unicode() < 0x20 || (c.unicode() >= 0x7F && c.unicode() <= 0x9F);
}

// Blank: the line splits into pieces, each a blank or control character
// (U+007F to U+009F too), the convention's separator (none for fixed
// positions), or two double quotes with only such characters between them.
// The ends of pieces are followed from the line's start.
bool blankLine(const QString& line, const TImportOptions& o)
{
    const QString sep = o.imFormat == imDataBase ? QString(o.imSepChar)
                        : o.imFormat == imConventional ? o.imSepString.text()
                                                       : QString();
    QSet<qsizetype> ends{0};
    QList<qsizetype> todo{0};
    while (!todo.isEmpty()) {
        const qsizetype at = todo.takeLast();
        QList<qsizetype> next;
        if (at < line.size() && emptyChar(line[at]))
            next << at + 1;
        if (!sep.isEmpty() && line.mid(at, sep.size()) == sep)
            next << at + sep.size();
        if (at < line.size() && line[at] == QLatin1Char('"')) {
            qsizetype close = at + 1;
            while (close < line.size() && emptyChar(line[close]))
                ++close;
            if (close < line.size() && line[close] == QLatin1Char('"'))
                next << close + 1;
        }
        for (const qsizetype n : next)
            if (!ends.contains(n)) {
                ends.insert(n);
                todo << n;
            }
    }
    return ends.contains(line.size());
}

// The lines that are not blank, with their numbers.
QList<TLine> importLines(const QByteArray& bytes, const TImportOptions& o)
{
    QList<TLine> lines;
    qint64 number = 0;
    for (const QString& text : foreignLines(bytes)) {
        ++number;
        if (!blankLine(text, o))
            lines.append({number, text});
    }
    return lines;
}

// A text as a message quotes it: at most max characters, the last of them
// "…" when cut, a surrogate pair never split.
QString quoted(const QString& text, int max = 100)
{
    if (text.size() <= max)
        return text;
    qsizetype keep = max - 1;
    if (text[keep - 1].isHighSurrogate())
        --keep;
    return text.left(keep) + QChar(0x2026);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static TSchuelerData* list = new TSchuelerData;

    TFuzzInput in(data, size);
    const TImportOptions o = optionsFrom(in);
    const TElements e = elementsFrom(in);
    const std::uint8_t answerByte = in.byte();
    const bool cancel = answerByte & 1;
    const int previewNr = 1 + in.byte() % 8;
    const QByteArray bytes = in.rest();
    const QString path = fuzzPath(QStringLiteral("liste.txt"));
    writeBytes(path, bytes);

    // By hand.
    const QList<TLine> lines = importLines(bytes, o);
    std::vector<std::unique_ptr<TSchueler>> expected;
    QStringList expectedMessages;
    QStringList expectedSkipped;
    bool cancelled = false;
    int bad = 0;
    int folded = 0;
    for (const TLine& line : lines) {
        try {
            bool nameFolded = false;
            expected.push_back(Interpret(SplitLine(line.text, o), e, &nameFolded));
            folded += nameFolded;
        } catch (const EImportError& err) {
            ++bad;
            expectedSkipped.append(QStringLiteral("Zeile %1: ").arg(line.number) + err.message() + QStringLiteral(": ")
                                   + quoted(line.text));
            // Ten questions at most; the further bad lines pass silently.
            if (o.imIgnoreErr || expectedMessages.size() >= kShownBadLines)
                continue;
            expectedMessages.append(QStringLiteral("Lesefehler in Zeile %1: ").arg(line.number) + err.message()
                                    + QStringLiteral("\r\n") + quoted(line.text));
            if (cancel) {
                cancelled = true;
                break;
            }
        }
    }

    TFuzzUi ui;
    ui.answer = cancel ? TModalResult::mrCancel : TModalResult::mrIgnore;
    list->ClearData();
    TSchueler* stale = new TSchueler;
    list->add(stale);   // the import empties the list first
    // No text file: refused before any line.
    const bool binary = foreignBinary(bytes);
    TImportCounts counts;
    int n = 0;
    try {
        n = list->ImportFromFile(path, o, e, &counts);
    } catch (const EInOutError& err) {
        FUZZ_CHECK_MSG(binary && err.message() == Ansi::notTextMessage(path), err.message());
        FUZZ_CHECK(ui.messages.isEmpty() && list->Anz() == 0);
        QStringList previewLines, values;
        bool refused = false;
        try {
            ImportPreview(path, o, previewNr, previewLines, values);
        } catch (const EInOutError&) {
            refused = true;
        }
        FUZZ_CHECK(refused);
        return 0;
    }
    FUZZ_CHECK(!binary);

    FUZZ_CHECK(n == list->Anz() && n == counts.imported);
    FUZZ_CHECK(counts.cancelled == cancelled);
    if (!cancelled) {
        FUZZ_CHECK(counts.passedOver == bad);
        FUZZ_CHECK_MSG(counts.skippedLines == expectedSkipped, counts.skippedLines.join(QStringLiteral(" || "))
                                                                   + QStringLiteral(" /// ")
                                                                   + expectedSkipped.join(QStringLiteral(" || ")));
    }
    QStringList shown;
    for (const TMessage& m : ui.messages) {
        FUZZ_CHECK(m.type == TMsgType::mtWarning && m.buttons == (mbCancel | mbIgnore));
        shown.append(m.text);
    }
    FUZZ_CHECK_MSG(shown == expectedMessages, shown.join(QStringLiteral(" || ")) + QStringLiteral(" /// ")
                                                  + expectedMessages.join(QStringLiteral(" || ")));
    if (cancelled) {
        FUZZ_CHECK(n == 0 && counts.foldedNames.isEmpty());
    } else {
        FUZZ_CHECK(n == int(expected.size()));
        QSet<const TSchueler*> appended;
        for (int i = 1; i <= n; ++i)
            appended.insert(list->getNr(i));
        FUZZ_CHECK(counts.foldedNames.size() == folded && appended.contains(counts.foldedNames));
        for (int i = 1; i <= n; ++i) {
            FUZZ_CHECK_MSG(sameRecord(*list->getNr(i), *expected[i - 1]), describePair(*list->getNr(i), *expected[i - 1]));
            checkSchuelerRoundTrip(*list->getNr(i));
        }
    }
    list->ClearData();

    // The preview: the lines that are not blank among the first eleven
    // taken, the test before each line.
    QStringList previewLines, values;
    const int highest = ImportPreview(path, o, previewNr, previewLines, values);
    QStringList refLines, refValues;
    int refHighest = 0;
    qint64 read = 0;
    for (const TLine& line : lines) {
        if (read > 10)
            break;
        read = line.number;
        refLines.append(quoted(line.text, kPreviewChars));
        const QStringList fields = SplitLine(line.text, o);
        refHighest = qMax(refHighest, int(fields.size()));
        if (fields.size() >= previewNr)
            refValues.append(quoted(fields[previewNr - 1], kPreviewChars));
    }
    FUZZ_CHECK(previewLines == refLines);
    FUZZ_CHECK(values == refValues);
    FUZZ_CHECK(highest == refHighest);
    return 0;
}
