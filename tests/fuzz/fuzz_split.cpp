// The three line splitters against plain implementations of their rules,
// written step by step as the rules read; and the properties of the
// fields each one gives.
//
// Input: the import options (see UFuzzImport.h), then the line, one byte
// per character in Windows-1252.

#include "UFuzzImport.h"

#include "data/UBasics.h"

namespace {

// Reference for the database convention: a state machine over the characters. Blanks before a
// field are skipped. A quoted field runs to the next quote, with no escaped quote. A plain field
// keeps everything up to the separator, blanks included. A separator met between fields adds an
// empty field, so "x",,y gives x, an empty field, y.
QStringList refDataBase(const QString& line, QChar sep)
{
    enum { Between, AfterOpening, InQuoted, AfterClosing, InPlain } state = Between;
    const QChar quote = QLatin1Char('"');
    QStringList fields;
    QString buffer;
    for (QChar c : line) {
        switch (state) {
        case Between:
            if (c == quote) {
                state = AfterOpening;
            } else if (c == sep) {
                fields.append(QString());
            } else if (IsBlank(c)) {
            } else {
                buffer = c;
                state = InPlain;
            }
            break;
        case AfterOpening:
            if (c == quote) {
                // Two quotes in a row give an empty field, so a quote can never stand inside a
                // quoted field.
                fields.append(QString());
                state = AfterClosing;
            } else {
                buffer += c;
                state = InQuoted;
            }
            break;
        case InQuoted:
            if (c == quote) {
                fields.append(buffer);
                buffer.clear();
                state = AfterClosing;
            } else {
                buffer += c;
            }
            break;
        case AfterClosing:
            // Whatever follows a closing quote before the next separator is dropped: "ab"cd,e
            // gives ab and e.
            if (c == sep)
                state = Between;
            break;
        case InPlain:
            if (c == sep) {
                fields.append(buffer);
                buffer.clear();
                state = Between;
            } else {
                buffer += c;
            }
            break;
        }
    }
    // A field still open at the end is kept, even the empty one after a lone opening quote. Ending
    // Between or AfterClosing adds nothing, so a,b, gives only a and b.
    if (state == InPlain || state == AfterOpening || state == InQuoted)
        fields.append(buffer);
    return fields;
}

// Only U+0020 is trimmed here; tabs and control characters stay in the field.
QString trimBlanks(const QString& s)
{
    qsizetype b = 0, e = s.size();
    while (b < e && s[b] == QLatin1Char(' '))
        ++b;
    while (e > b && s[e - 1] == QLatin1Char(' '))
        --e;
    return s.mid(b, e - b);
}

// Reference for the table convention: the line is trimmed, then cut at each separator, and every
// piece is trimmed. A line without the separator, or an empty separator, gives no field at all.
// With "," the line " a, b ,c" gives a, b, c. The line a, gives only a, since an empty rest is
// dropped, while ,a keeps its leading empty field.
QStringList refConventional(const QString& line, const QString& sep)
{
    QStringList fields;
    QString S = trimBlanks(line);
    if (sep.isEmpty() || !S.contains(sep))
        return fields;
    for (;;) {
        const qsizetype at = S.indexOf(sep);
        fields.append(trimBlanks(S.left(at)));
        S = trimBlanks(S.mid(at + sep.size()));
        if (S.contains(sep))
            continue;
        if (!S.isEmpty())
            fields.append(S);
        break;
    }
    return fields;
}

// Reference for fixed positions: 1-based start columns, read up to the first one that is not
// positive. Field i runs from its start to just before the next start, or to the line's end when
// the next is 0 or i is 10. With 1,26,32 and a 40-character line the fields are columns 1-25,
// 26-31 and 32-40, each trimmed. A start past the end, or a next start below this one, gives an
// empty field.
QStringList refPositions(const QString& line, const TPositions& p)
{
    QStringList fields;
    for (int i = 1; i <= 10 && p[i - 1] > 0; ++i) {
        const qint64 start = p[i - 1];
        const qint64 end = (i < 10 && p[i] != 0) ? qint64(p[i]) : qint64(line.size()) + 1;
        QString field;
        for (qint64 col = start; col < end && col <= line.size(); ++col)
            field += line[col - 1];
        fields.append(trimBlanks(field));
    }
    return fields;
}

// Shows a field list as [a|b|c] in the failure messages.
QString show(const QStringList& list)
{
    return QLatin1Char('[') + list.join(QStringLiteral("|")) + QLatin1Char(']');
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    TFuzzInput in(data, size);
    const TImportOptions o = optionsFrom(in);
    const QString line = Ansi::decode(in.rest());

    // All three splitters run on every input, whatever imFormat names, so each one meets its
    // reference.
    const QStringList db = SplitDataBase(line, o);
    const QStringList conv = SplitConventional(line, o);
    const QStringList pos = SplitPositions(line, o);

    const QStringList refDb = refDataBase(line, o.imSepChar);
    FUZZ_CHECK_MSG(db == refDb, show(db) + QStringLiteral(" / ") + show(refDb));
    const QStringList refConv = refConventional(line, o.imSepString);
    FUZZ_CHECK_MSG(conv == refConv, show(conv) + QStringLiteral(" / ") + show(refConv));
    const QStringList refPos = refPositions(line, o.imPositionArray);
    FUZZ_CHECK_MSG(pos == refPos, show(pos) + QStringLiteral(" / ") + show(refPos));

    const QStringList chosen = SplitLine(line, o);
    // SplitLine must give exactly the list of the splitter that imFormat selects.
    FUZZ_CHECK(chosen == (o.imFormat == imDataBase ? db : o.imFormat == imConventional ? conv : pos));
    // Only the first fields kept: those of the whole line, and the count of
    // all.
    for (const qsizetype keep : {qsizetype(0), qsizetype(1), qsizetype(3), chosen.size()}) {
        // Starting at -1 makes an out-parameter that is never written fail the check below.
        qsizetype count = -1;
        FUZZ_CHECK(SplitLine(line, o, keep, &count) == chosen.mid(0, keep));
        FUZZ_CHECK(count == chosen.size());
    }

    // A field of the table conventions never begins or ends with a blank;
    // a separated field never holds the separator.
    for (const QString& f : conv) {
        FUZZ_CHECK(TrimSpaces(f) == f);
        FUZZ_CHECK(!f.contains(o.imSepString.text()));
    }
    for (const QString& f : pos)
        FUZZ_CHECK(TrimSpaces(f) == f);
    // The positional splitter gives one field per leading positive position: 1,26,0,5 gives two
    // fields, since the 0 ends the list.
    int positive = 0;
    while (positive < 10 && o.imPositionArray[positive] > 0)
        ++positive;
    FUZZ_CHECK(pos.size() == positive);
    return 0;
}
