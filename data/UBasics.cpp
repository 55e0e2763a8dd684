/*
 * Parses and formats short texts. One scanner, parseInteger, decides both whether a whole text is
 * an integer text and where it stopped, so the number functions all follow the same rule. The
 * remaining functions trim blanks, pad numbers, upper-case letters, build class texts and their
 * comparison keys, and shorten texts for messages.
 */
#include "data/UBasics.h"

#include <cstdint>

namespace {

// When the whole text was taken, fault is n+1. SplitNumber cuts the text at fault-1 to get the
// part before it.
struct TIntParse {
    bool ok = false;
    int value = 0;
    int fault = 1;   // 1-based position of the first character not accepted
};

// Returns 0..15 for a hex digit in either case and -1 for any other character, which ends the hex
// digits.
int hexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}

// Scans in a fixed order: blanks, sign, hex prefix, digits; any character left over fails the
// text. Example "  -$FF": the blanks move to index 2, '-' sets negative, '$' sets hex, FF gives
// pattern 0xFF, and negation gives 0xFFFFFF01, which lies above 0x7FFFFFFF and so maps to -255.
TIntParse parseInteger(QStringView s)
{
    TIntParse r;
    const int n = int(s.size());
    int i = 0;
    while (i < n && s.at(i) == QLatin1Char(' '))
        ++i;
    bool negative = false;
    if (i < n && (s.at(i) == QLatin1Char('+') || s.at(i) == QLatin1Char('-'))) {
        negative = s.at(i) == QLatin1Char('-');
        ++i;
    }
    bool hex = false;
    // The prefix "0x" needs two characters, so a lone "0" stays a decimal zero. A prefix without
    // digits fails at the character after it: "0x" gives fault 3.
    if (i < n && s.at(i) == QLatin1Char('$')) {
        hex = true;
        ++i;
    } else if (i < n && (s.at(i) == QLatin1Char('x') || s.at(i) == QLatin1Char('X'))) {
        hex = true;
        ++i;
    } else if (i + 1 < n && s.at(i) == QLatin1Char('0')
               && (s.at(i + 1) == QLatin1Char('x') || s.at(i + 1) == QLatin1Char('X'))) {
        hex = true;
        i += 2;
    }

    const int digitsStart = i;
    if (hex) {
        std::uint32_t pattern = 0;
        int significant = 0;
        for (; i < n; ++i) {
            const int d = hexDigit(s.at(i));
            if (d < 0)
                break;
            // Leading zeros are not counted, so "$00000000FF" is accepted with pattern 0xFF.
            if (significant > 0 || d != 0) {
                if (significant == 8)
                    break;   // a ninth significant digit is not accepted
                ++significant;
            }
            pattern = (pattern << 4) | std::uint32_t(d);
        }
        if (i == digitsStart || i < n) {
            r.fault = i + 1;
            return r;
        }
        // The 32-bit pattern, negated in two's complement.
        const std::uint32_t bits = negative ? 0u - pattern : pattern;
        // Reads the pattern as a signed value without an out-of-range cast: "$FFFFFFFF" gives -1
        // and "$80000000" gives -2147483648.
        r.value = bits <= 0x7FFFFFFFu ? int(bits) : -int(~bits) - 1;
    } else {
        // A minus allows one more, so "-2147483648" is accepted while "2147483648" stops at its
        // last digit (fault 10). The 64-bit accumulator keeps value*10 from overflowing before the
        // comparison.
        const std::int64_t limit = negative ? 2147483648LL : 2147483647LL;
        std::int64_t value = 0;
        for (; i < n; ++i) {
            const char16_t u = s.at(i).unicode();
            if (u < '0' || u > '9')
                break;
            const std::int64_t next = value * 10 + (u - '0');
            if (next > limit)
                break;   // the digit that leaves the range is not accepted
            value = next;
        }
        // A text without digits, or with a character left behind, fails with fault pointing at
        // that character: "12ab" gives 3 and "" gives 1.
        if (i == digitsStart || i < n) {
            r.fault = i + 1;
            return r;
        }
        r.value = int(negative ? -value : value);
    }
    r.ok = true;
    r.fault = n + 1;
    return r;
}

} // namespace

bool IsInteger(const QString& text)
{
    return parseInteger(text).ok;
}

bool StrToIntRange(QStringView text, int& value, int lo, int hi)
{
    const TIntParse p = parseInteger(text);
    if (!p.ok)
        return false;
    value = p.value;
    return IsBetween(p.value, lo, hi);
}

bool IsBetween(int value, int lo, int hi)
{
    return lo <= value && value <= hi;
}

QString TrimSpaces(QStringView text)
{
    qsizetype b = 0;
    qsizetype e = text.size();
    while (b < e && text.at(b) == QLatin1Char(' '))
        ++b;
    while (e > b && text.at(e - 1) == QLatin1Char(' '))
        --e;
    return text.mid(b, e - b).toString();
}

QString NextNumberStr(const QString& text)
{
    const TIntParse p = parseInteger(text);
    if (!p.ok)
        return QStringLiteral("0");
    // Adds in 64 bits, so the largest int gives its successor instead of wrapping.
    return QString::number(qint64(p.value) + 1);
}

bool SplitNumber(const QString& text, int& number, QString& rest)
{
    const QString trimmed = TrimSpaces(text);
    const TIntParse p = parseInteger(trimmed);
    if (p.ok) {
        rest.clear();
        number = p.value;
        return true;
    }
    // The fault position splits the text. "12abc" fails at 3, so rest is "abc" and the prefix "12"
    // is parsed again to give the number. "abc" has fault 1 and an empty prefix, so the result is
    // false with rest "abc". "2147483648" gives 214748364 with rest "8".
    rest = trimmed.mid(p.fault - 1);
    const TIntParse candidate = parseInteger(trimmed.left(p.fault - 1));
    if (!candidate.ok)
        return false;
    number = candidate.value;
    return true;
}

QString KlasseStr(int jgst, const QString& abt)
{
    return IntToStrWidth(jgst, 2) + abt;
}

QString IntToStrWidth(int value, int width)
{
    // The field width right-aligns with blanks. A width below 1 is taken as 1, which pads nothing,
    // so KlasseStr(5, "a") gives " 5a".
    return QStringLiteral("%1").arg(value, width < 1 ? 1 : width);
}

QChar FirstCharOr(const QString& text, QChar def)
{
    return text.isEmpty() ? def : text.at(0);
}

char16_t UpperAscii(char16_t c)
{
    return (c >= 'a' && c <= 'z') ? char16_t(c - 'a' + 'A') : c;
}

QString UpperAscii(const QString& text)
{
    QString r = text;
    for (QChar& c : r)
        c = QChar(UpperAscii(c.unicode()));
    return r;
}

namespace {

// A department as classes are told apart: a single blank is none, and
// every letter is in upper case, umlauts and accented letters too (one
// character for one, so "ß" stays).
QString FoldedAbt(const QString& abt)
{
    // A department of one blank counts as none, so " 5 " and " 5" both give the key " 5".
    if (abt == QLatin1String(" "))
        return QString();
    QString folded = abt;
    for (QChar& c : folded) {
        // A character outside the BMP keeps its two surrogate halves unchanged.
        if (c.isSurrogate())
            continue;
        const char32_t upper = QChar::toUpper(char32_t(c.unicode()));
        // An upper case outside the BMP cannot fit in one QChar, so that letter keeps its form.
        if (upper <= 0xFFFF)
            c = QChar(char16_t(upper));
    }
    return folded;
}

} // namespace

QString KlassenKey(const QString& klasse)
{
    // The first two characters are the grade as KlasseStr pads it, and they are not folded.
    return klasse.left(2) + FoldedAbt(klasse.mid(2));
}

QString KlassenKey(int jgst, const QString& abt)
{
    return KlassenKey(KlasseStr(jgst, abt));
}

QString QuotedText(QStringView text, int max)
{
    if (text.size() <= max)
        return text.toString();
    // With max 100, a longer text keeps 99 characters and the ellipsis makes 100. If the 99th is a
    // high surrogate it is dropped too, leaving 98 plus the ellipsis.
    qsizetype cut = qMax(max - 1, 0);
    if (cut > 0 && text[cut - 1].isHighSurrogate())
        --cut;
    return text.left(cut).toString() + QChar(0x2026);
}
