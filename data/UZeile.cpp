/*
 * Checks and cleans the text fields that go into record lines, and splits and joins those lines.
 * FitsZeile decides whether a field can be stored. WithUnfitChar names the offending character in
 * a message, and BlankControls turns control characters into blanks when older files are read.
 * TZeile splits a line at each ";" and joins fields with "; ".
 */
#include "data/UZeile.h"

#include "platform/UAnsiText.h"

#include <algorithm>

bool IsControlChar(QChar c)
{
    const char16_t u = c.unicode();
    // One range covers DEL (0x7F) and the C1 block up to 0x9F.
    return u < 0x20 || (u >= 0x7f && u <= 0x9f);
}

bool FitsZeile(const QString& text)
{
    for (QChar c : text) {
        const char16_t u = c.unicode();
        // Printable ASCII other than ";" is accepted without the encoding lookup.
        if (u >= 0x20 && u < 0x7f && u != ';')
            continue;
        if (u == ';' || IsControlChar(c) || !Ansi::isEncodable(c))
            return false;
    }
    return true;
}

QString WithUnfitChar(const QString& message, QStringView text)
{
    const auto code = [](char32_t c) {
        // For example, 0x81 gives "0081". A code beyond 16 bits keeps all its digits, as in
        // "1F600".
        return QString::number(uint(c), 16).toUpper().rightJustified(4, QLatin1Char('0'));
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // A control character shows nothing: only its code names it.
        if (IsControlChar(c))
            return message + QStringLiteral(": Steuerzeichen U+%1 ist nicht erlaubt").arg(code(c.unicode()));
        if (Ansi::isEncodable(c))
            continue;
        // A character beyond 16 bits is named whole.
        const bool pair = c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        return message + QStringLiteral(": Zeichen %1 (U+%2) kann nicht gespeichert werden")
            .arg(text.mid(i, pair ? 2 : 1), code(pair ? QChar::surrogateToUcs4(c, text[i + 1]) : c.unicode()));
    }
    return message;
}

QString BlankControls(const QString& text)
{
    QString result = text;   // shared until a control character turns up
    for (qsizetype i = 0; i < result.size(); ++i)
        if (IsControlChar(result.at(i)))
            result[i] = QLatin1Char(' ');
    return result;
}

bool IsBlankLine(const QString& line)
{
    // An empty line also counts as blank.
    return std::all_of(line.begin(), line.end(), [](QChar c) { return c == QLatin1Char(' ') || IsControlChar(c); });
}

QString LaterField(const QString& text)
{
    qsizetype start = 0;
    // Only spaces are dropped; a leading TAB stays part of the field.
    while (start < text.size() && text.at(start) == QLatin1Char(' '))
        ++start;
    return text.mid(start);
}

TZeile::TZeile()
{
    reserve(11);
}

TZeile::TZeile(const QString& st)
{
    reserve(11);
    ReadFromString(st);
}

int TZeile::ReadFromString(const QString& st)
{
    // For example, "a; b;c" on an empty line appends "a" and "b" and returns 1; "c" has no ";"
    // after it and is dropped. The result counts fields already held before the call.
    int result = -1;
    const qsizetype n = st.size();
    qsizetype pos = 0;
    for (;;) {
        const qsizetype sep = st.indexOf(QLatin1Char(';'), pos);
        if (sep < 0)
            break;
        append(st.mid(pos, sep - pos));
        result = int(size()) - 1;
        pos = sep + 1;
        while (pos < n && st.at(pos) == QLatin1Char(' '))
            ++pos;
    }
    return result;
}

QString TZeile::AsString() const
{
    qsizetype length = 0;
    for (const QString& f : *this)
        length += f.size() + 2;
    QString line;
    line.reserve(length);
    for (const QString& f : *this) {
        line += f;
        line += QLatin1String("; ");
    }
    return line;
}

QString TZeile::AsString(TFileType) const
{
    return AsString();
}
