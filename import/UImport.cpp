#include "import/UImport.h"

#include "data/UBasics.h"
#include "data/USchueler.h"
#include "data/USchuelerData.h"
#include "data/UZeile.h"
#include "platform/UAnsiText.h"
#include "platform/UUi.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <climits>
#include <limits>
#include <vector>

// ---------------------------------------------------------------------------
// Format records

QString FitShortText(const QString& text, int capacity)
{
    return Ansi::decode(Ansi::encode(text).left(capacity));
}

bool TImportOptions::operator==(const TImportOptions& o) const
{
    return imIgnoreErr == o.imIgnoreErr && imFormat == o.imFormat
        && imPositionArray == o.imPositionArray && imSepString.text() == o.imSepString.text()
        && imSepChar == o.imSepChar && imComment.text() == o.imComment.text();
}

bool TElements::operator==(const TElements& o) const
{
    return elName == o.elName && elVName == o.elVName && elNName == o.elNName
        && elBName == o.elBName && elGeschl == o.elGeschl && elKl == o.elKl
        && elJgst == o.elJgst && elAbt == o.elAbt && elGM.text() == o.elGM.text()
        && elGW.text() == o.elGW.text() && highestEl == o.highestEl;
}

namespace {

TImportOptions makeDefaultOptions()
{
    TImportOptions o;
    o.imIgnoreErr = false;
    o.imFormat = imDataBase;
    o.imPositionArray = {1, 26, 32, 0, 0, 0, 0, 0, 0, 0};
    o.imSepString = QStringLiteral(",");
    o.imSepChar = QLatin1Char(',');
    o.imComment = QStringLiteral("Geben Sie hier einen Kommentar zu Ihren Format-Einstellungen ein.");
    return o;
}

TElements makeDefaultElements()
{
    TElements e;
    e.elGM = QStringLiteral("m");
    e.elGW = QStringLiteral("w");
    return e;
}

} // namespace

const TImportOptions DefaultOptions = makeDefaultOptions();
const TElements DefaultElements = makeDefaultElements();

// ---------------------------------------------------------------------------
// Format definition files

namespace {

// Fixed offsets of the definition file.
constexpr int offIgnoreErr = 0;
constexpr int offFormat = 1;
constexpr int offPositions = 2;
constexpr int offSepString = 42;
constexpr int offSepChar = 51;
constexpr int offComment = 53;
constexpr int offElements = kOptionsBytes;   // the eight field numbers
constexpr int offGM = 341;
constexpr int offGW = 350;
constexpr int offHighestEl = 359;

// Each field ends where the next begins.
static_assert(offPositions + 4 * 10 == offSepString && offSepString + 1 + 8 == offSepChar
              && offSepChar + 2 == offComment && offComment + 1 + 255 == kOptionsBytes);
static_assert(offElements + 4 * 8 == offGM && offGM + 1 + 8 == offGW && offGW + 1 + 8 == offHighestEl
              && offHighestEl + 4 == kFormatFileBytes);

void putInt32(QByteArray& b, int at, qint32 v)
{
    const quint32 u = quint32(v);
    for (int i = 0; i < 4; ++i)
        b[at + i] = char((u >> (8 * i)) & 0xFF);
}

qint32 getInt32(const QByteArray& b, int at)
{
    quint32 u = 0;
    for (int i = 0; i < 4; ++i)
        u |= quint32(quint8(b[at + i])) << (8 * i);
    return qint32(u);
}

// A length byte, then N bytes of text; the bytes after the text stay 0.
template <int N>
void putShort(QByteArray& b, int at, const TShortText<N>& text)
{
    const QByteArray bytes = Ansi::encode(text).left(N);
    b[at] = char(bytes.size());
    for (int i = 0; i < bytes.size(); ++i)
        b[at + 1 + i] = bytes[i];
}

// False for a length byte beyond N.
template <int N>
bool getShort(const QByteArray& b, int at, TShortText<N>& text)
{
    const int len = quint8(b[at]);
    if (len > N)
        return false;
    text = Ansi::decode(b.mid(at + 1, len));
    return true;
}

// The eight field numbers in file order.
std::array<qint32 TElements::*, 8> fieldNumbers()
{
    return {&TElements::elName, &TElements::elVName, &TElements::elNName, &TElements::elBName,
            &TElements::elGeschl, &TElements::elKl, &TElements::elJgst, &TElements::elAbt};
}

} // namespace

QByteArray FormatToBytes(const TImportOptions& Options, const TElements& Elements)
{
    QByteArray b(kFormatFileBytes, '\0');
    b[offIgnoreErr] = Options.imIgnoreErr ? 1 : 0;
    b[offFormat] = char(Options.imFormat);
    for (int i = 0; i < 10; ++i)
        putInt32(b, offPositions + 4 * i, Options.imPositionArray[i]);
    putShort(b, offSepString, Options.imSepString);
    const char16_t sep = Options.imSepChar.unicode();
    b[offSepChar] = char(sep & 0xFF);
    b[offSepChar + 1] = char(sep >> 8);
    putShort(b, offComment, Options.imComment);

    const auto numbers = fieldNumbers();
    for (int i = 0; i < 8; ++i)
        putInt32(b, offElements + 4 * i, Elements.*numbers[i]);
    putShort(b, offGM, Elements.elGM);
    putShort(b, offGW, Elements.elGW);
    putInt32(b, offHighestEl, Elements.highestEl);
    return b;
}

bool FormatFromBytes(const QByteArray& bytes, TImportOptions& Options, TElements& Elements)
{
    if (bytes.size() < kFormatFileBytes)
        return false;
    TImportOptions o;
    TElements e;

    o.imIgnoreErr = bytes[offIgnoreErr] != 0;
    const int format = quint8(bytes[offFormat]);
    if (format > imPositions)
        return false;
    o.imFormat = TImportFormat(format);
    for (int i = 0; i < 10; ++i)
        o.imPositionArray[i] = getInt32(bytes, offPositions + 4 * i);
    if (!getShort(bytes, offSepString, o.imSepString))
        return false;
    o.imSepChar = QChar(char16_t(quint8(bytes[offSepChar]) | (quint8(bytes[offSepChar + 1]) << 8)));
    if (!getShort(bytes, offComment, o.imComment))
        return false;

    e.highestEl = getInt32(bytes, offHighestEl);
    const auto numbers = fieldNumbers();
    for (int i = 0; i < 8; ++i) {
        const qint32 n = getInt32(bytes, offElements + 4 * i);
        if (n < 0 || n > e.highestEl)
            return false;
        e.*numbers[i] = n;
    }
    if (!getShort(bytes, offGM, e.elGM) || !getShort(bytes, offGW, e.elGW))
        return false;

    Options = o;
    Elements = e;
    return true;
}

bool LoadFormatFile(const QString& FName, TImportOptions& Options, TElements& Elements)
{
    if (QFileInfo(FName).isDir())
        return false;
    QFile file(FName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.read(kFormatFileBytes);
    const bool readOk = file.error() == QFileDevice::NoError;
    file.close();
    if (readOk && FormatFromBytes(bytes, Options, Elements))
        return true;
    ShowMessage(QStringLiteral("Lesefehler"));
    Options = DefaultOptions;
    Elements = DefaultElements;
    return false;
}

bool SaveFormatFile(const QString& FName, const TImportOptions& Options, const TElements& Elements)
{
    if (QFileInfo(FName).isDir())
        return false;
    QSaveFile file(FName);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = FormatToBytes(Options, Elements);
    // commit() does not notice when its own flush of the buffered bytes
    // fails, and would replace the file with a short one: flush first.
    if (file.write(bytes) == bytes.size() && file.flush() && file.commit())
        return true;
    file.cancelWriting();
    ShowMessage(QStringLiteral("Schreibfehler"));
    return false;
}

QString FormatFileName(const QString& chosen)
{
    const qsizetype slash = qMax(chosen.lastIndexOf(QLatin1Char('/')), chosen.lastIndexOf(QLatin1Char('\\')));
    if (chosen.indexOf(QLatin1Char('.'), slash + 1) >= 0)
        return chosen;
    return chosen + QStringLiteral(".FMT");
}

// ---------------------------------------------------------------------------
// Line splitting

namespace {

// The fields of a line as the splitters give them: every one counted, those
// from first up to before last (counted from 0) kept as texts. A line of
// millions of fields costs only what is kept.
class TFields {
public:
    TFields(qsizetype first, qsizetype last) : FFirst(qMax<qsizetype>(first, 0)), FLast(last)
    {
        FList.reserve(qBound(qsizetype(0), FLast - FFirst, qsizetype(16)));
    }

    bool wanted() const { return FCount >= FFirst && FCount < FLast; }
    void add(QStringView text)
    {
        if (wanted())
            FList.append(text.toString());
        ++FCount;
    }
    void addTrimmed(QStringView text)
    {
        if (wanted())
            FList.append(TrimSpaces(text));
        ++FCount;
    }

    QStringList take() { return std::move(FList); }
    qsizetype count() const { return FCount; }

private:
    qsizetype FFirst;
    qsizetype FLast;
    QStringList FList;
    qsizetype FCount = 0;
};

void splitDataBase(QStringView line, const TImportOptions& Options, TFields& fields)
{
    enum TState { BetweenFields, AfterOpeningQuote, InQuotedField, AfterClosingQuote, InPlainField };
    const QChar sep = Options.imSepChar;
    const QChar quote = QLatin1Char('"');

    // The field buffer is always one run of the line: [start, pos).
    qsizetype start = 0;
    TState state = BetweenFields;
    for (qsizetype pos = 0; pos < line.size(); ++pos) {
        const QChar c = line[pos];
        switch (state) {
        case BetweenFields:
            if (c == quote) {
                state = AfterOpeningQuote;
            } else if (c == sep) {
                fields.add({});
            } else if (IsBlank(c)) {
                // skipped
            } else {
                start = pos;
                state = InPlainField;
            }
            break;
        case AfterOpeningQuote:
            if (c == quote) {
                fields.add({});
                state = AfterClosingQuote;
            } else {
                start = pos;
                state = InQuotedField;
            }
            break;
        case InQuotedField:
            if (c == quote) {
                fields.add(line.mid(start, pos - start));
                state = AfterClosingQuote;
            }
            break;
        case AfterClosingQuote:
            if (c == sep)
                state = BetweenFields;
            break;
        case InPlainField:
            if (c == sep) {
                fields.add(line.mid(start, pos - start));
                state = BetweenFields;
            }
            break;
        }
    }
    switch (state) {
    case InPlainField:
    case InQuotedField:
        fields.add(line.mid(start));
        break;
    case AfterOpeningQuote:
        fields.add({});
        break;
    case BetweenFields:
    case AfterClosingQuote:
        break;
    }
}

void splitConventional(QStringView line, const TImportOptions& Options, TFields& fields)
{
    const QString& sep = Options.imSepString;
    if (sep.isEmpty())
        return;

    // The rest of the line is always [pos, end): stripped of blanks at both
    // ends. Stripping its end once is enough, as cutting only moves pos.
    qsizetype pos = 0;
    qsizetype end = line.size();
    while (pos < end && line[pos].unicode() == 32)
        ++pos;
    while (end > pos && line[end - 1].unicode() == 32)
        --end;
    const QStringView rest = line.left(end);

    qsizetype hit = rest.indexOf(sep, pos);
    if (hit < 0)
        return;
    while (hit >= 0) {
        fields.addTrimmed(rest.mid(pos, hit - pos));
        pos = hit + sep.size();
        while (pos < end && rest[pos].unicode() == 32)
            ++pos;
        hit = rest.indexOf(sep, pos);
    }
    if (pos < end)
        fields.add(rest.mid(pos));
}

void splitPositions(QStringView line, const TImportOptions& Options, TFields& fields)
{
    const TPositions& p = Options.imPositionArray;
    const qint64 length = line.size();
    // Columns count from 1; 64-bit arithmetic, so no entry can overflow.
    for (int i = 0; i < 10 && p[i] > 0; ++i) {
        const qint64 start = p[i];
        const qint64 end = (i < 9 && p[i + 1] != 0) ? qint64(p[i + 1]) : length + 1;
        const qint64 last = qMin(end - 1, length);   // last column of the field
        if (start > length || last < start)
            fields.add({});
        else
            fields.addTrimmed(line.mid(start - 1, last - start + 1));
    }
}

using TSplitter = void (*)(QStringView, const TImportOptions&, TFields&);

constexpr qsizetype kAllFields = std::numeric_limits<qsizetype>::max();

QStringList split(TSplitter splitter, QStringView line, const TImportOptions& Options, qsizetype first,
                  qsizetype last, qsizetype* count)
{
    TFields fields(first, last);
    splitter(line, Options, fields);
    if (count)
        *count = fields.count();
    return fields.take();
}

// The fields first up to before last of a line in the convention of
// Options, and how many it has.
QStringList splitLine(QStringView line, const TImportOptions& Options, qsizetype first, qsizetype last,
                      qsizetype* count)
{
    switch (Options.imFormat) {
    case imDataBase: return split(splitDataBase, line, Options, first, last, count);
    case imConventional: return split(splitConventional, line, Options, first, last, count);
    case imPositions: return split(splitPositions, line, Options, first, last, count);
    }
    if (count)
        *count = 0;
    return {};
}

} // namespace

QStringList SplitLine(QStringView line, const TImportOptions& Options)
{
    return splitLine(line, Options, 0, kAllFields, nullptr);
}

QStringList SplitLine(QStringView line, const TImportOptions& Options, qsizetype keep, qsizetype* count)
{
    return splitLine(line, Options, 0, keep, count);
}

QStringList SplitDataBase(QStringView line, const TImportOptions& Options)
{
    return split(splitDataBase, line, Options, 0, kAllFields, nullptr);
}

QStringList SplitConventional(QStringView line, const TImportOptions& Options)
{
    return split(splitConventional, line, Options, 0, kAllFields, nullptr);
}

QStringList SplitPositions(QStringView line, const TImportOptions& Options)
{
    return split(splitPositions, line, Options, 0, kAllFields, nullptr);
}

// ---------------------------------------------------------------------------
// Interpreting lines

namespace {

// Where the integer conversion stops in text: after leading blanks, a sign
// and the digits of a hex or decimal number.
qsizetype integerEnd(const QString& text)
{
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n && text[i].unicode() == 32)
        ++i;
    if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-')))
        ++i;
    bool hex = false;
    if (i < n && (text[i] == QLatin1Char('$') || text[i] == QLatin1Char('x') || text[i] == QLatin1Char('X'))) {
        hex = true;
        ++i;
    } else if (i + 1 < n && text[i] == QLatin1Char('0')
               && (text[i + 1] == QLatin1Char('x') || text[i + 1] == QLatin1Char('X'))) {
        hex = true;
        i += 2;
    }
    auto isDigit = [hex](QChar c) {
        const char16_t u = c.unicode();
        if (u >= '0' && u <= '9')
            return true;
        return hex && ((u >= 'a' && u <= 'f') || (u >= 'A' && u <= 'F'));
    };
    while (i < n && isDigit(text[i]))
        ++i;
    return i;
}

// g is the whole word or a beginning of it, letter case ignored (umlauts
// too). A word that fills its field may have been cut from a longer one: g
// that begins with it matches too.
template <int N>
bool matchesWord(const QString& g, const TShortText<N>& word)
{
    const QString& w = word;
    if (g.size() > w.size() && w.size() < N)
        return false;
    const qsizetype n = qMin(g.size(), w.size());
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t a = g[i].unicode();
        const char16_t b = w[i].unicode();
        if (a == b)
            continue;
        // The words hold no surrogates: one code unit at a time folds as
        // the whole text would.
        if (a < 0x80 && b < 0x80 ? UpperAscii(a) != UpperAscii(b) : g[i].toCaseFolded() != w[i].toCaseFolded())
            return false;
    }
    return true;
}

// The name parts a and b with sep between them when both are there.
QString joinParts(QStringView a, QStringView sep, QStringView b)
{
    if (a.isEmpty() || b.isEmpty())
        return (a.isEmpty() ? b : a).toString();
    QString joined;
    joined.reserve(a.size() + sep.size() + b.size());
    joined.append(a).append(sep).append(b);
    return joined;
}

// A field without its leading and trailing blanks.
QStringView withoutBlanks(QStringView field)
{
    qsizetype b = 0;
    qsizetype e = field.size();
    while (b < e && field[b] == QLatin1Char(' '))
        ++b;
    while (e > b && field[e - 1] == QLatin1Char(' '))
        --e;
    return field.mid(b, e - b);
}

bool hasLetter(QStringView text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text[i].unicode();
        if (c < 0x80) {
            if ((c | 0x20) >= 'a' && (c | 0x20) <= 'z')
                return true;
            continue;
        }
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            c = QChar::surrogateToUcs4(char16_t(c), text[++i].unicode());
        if (QChar::isLetter(c))
            return true;
    }
    return false;
}

constexpr int kMaxGrade = 13;

[[noreturn]] void fail(const QString& message, TImportErrorCode code)
{
    throw EImportError(message, code);
}

// A field in a message: cut when long.
QString inParens(const char* text, const QString& field)
{
    return QString::fromUtf8(text) + QuotedText(field) + QLatin1Char(')');
}

} // namespace

bool ParseKlasse(const QString& text, int& grade, QString& department)
{
    const qsizetype k = integerEnd(text);
    grade = 0;
    // Stays 0 when the text before k is no integer text: no digits, or a
    // number beyond the 32-bit range.
    StrToIntRange(QStringView(text).left(k), grade, INT_MIN, INT_MAX);
    department = TrimSpaces(QStringView(text).mid(k));
    return grade > 0;
}

std::unique_ptr<TSchueler> Interpret(const QStringList& Fields, const TElements& Elements, bool* nameFolded)
{
    const QString tooFew = QStringLiteral("Interpret: Zu wenige gültige Elemente");
    if (Fields.size() < Elements.highestEl)
        fail(tooFew, eNoData);
    // Field numbers beyond the line (only from a record that breaks the
    // highestEl rule) count as too few fields.
    auto field = [&](qint32 n) -> const QString& {
        if (n < 1 || n > Fields.size())
            fail(tooFew, eNoData);
        return Fields[n - 1];
    };

    QString name;
    if (Elements.elName != 0) {
        name = field(Elements.elName);
    } else if (Elements.elNName != 0 && Elements.elVName != 0) {
        name = joinParts(withoutBlanks(field(Elements.elNName)), u" ", withoutBlanks(field(Elements.elVName)));
        const QStringView further = Elements.elBName != 0 ? withoutBlanks(field(Elements.elBName)) : QStringView();
        // Without a last or first name there is no name, whatever the
        // further part holds.
        if (hasLetter(name) && !further.isEmpty())
            name = joinParts(name, u", ", further);
    }
    if (!hasLetter(name))
        fail(QStringLiteral("Interpret: Kein Name"), eNoName);
    // A name that a data file holds as it stands needs no folding. A name
    // beginning with "/" would turn its line of a data file into a comment.
    QString folded = name;
    if (!TSchueler::IsValidName(name)) {
        folded = Ansi::foldLetters(name);
        if (!TSchueler::IsValidName(folded))
            fail(WithUnfitChar(inParens("Interpret: Name ungültig (", name), folded), eNoName);
    }
    if (nameFolded)
        *nameFolded = folded != name;

    int grade = 0;
    QString abt;
    if (Elements.elKl != 0) {
        const QString& kl = field(Elements.elKl);
        if (!ParseKlasse(kl, grade, abt) || grade > kMaxGrade || !TSchueler::IsValidAbt(abt))
            fail(WithUnfitChar(inParens("Interpret: Klasse ungültig (", kl), abt), eInvKl);
    } else if (Elements.elJgst != 0 && Elements.elAbt != 0) {
        const QString& jg = field(Elements.elJgst);
        if (!StrToIntRange(jg, grade, 1, kMaxGrade))
            fail(inParens("Interpret: Jahrgangsstufe ungültig (", jg), eInvJgst);
        // Stored as a pupil line gives it back.
        abt = LaterField(field(Elements.elAbt));
        if (!TSchueler::IsValidAbt(abt))
            fail(WithUnfitChar(inParens("Interpret: Klasse ungültig (", abt), abt), eInvKl);
    }
    if (grade == 0)
        fail(QStringLiteral("Interpret: Keine Klasse"), eNoKl);

    bool male = false;
    if (Elements.elGeschl != 0) {
        const QString& g = field(Elements.elGeschl);
        if (matchesWord(g, Elements.elGW))
            male = false;
        else if (matchesWord(g, Elements.elGM))
            male = true;
        else
            fail(inParens("Interpret: Ungültiges Geschlecht (", g), eInvGeschl);
    }

    auto pupil = std::make_unique<TSchueler>();
    pupil->name = folded;
    pupil->geschl = male;
    pupil->jgst = grade;
    pupil->abt = abt;
    return pupil;
}

// ---------------------------------------------------------------------------
// Reading files

namespace {

// A register line that gives nothing: made up of blanks, control
// characters, the convention's separator and double quotes around nothing
// but blanks and control characters, as an empty spreadsheet row is saved
// (";;;", " ; ; ", "";"", TABs), or the end-of-file byte 0x1A of older
// programs. Such a line can never be a pupil, whose name needs a letter.
bool isBlankRegisterLine(QStringView line, QStringView sep)
{
    const auto empty = [](QChar c) { return c == QLatin1Char(' ') || IsControlChar(c); };
    const QChar quote = QLatin1Char('"');
    const qsizetype n = line.size();
    // Most lines soon hold a character that no piece does.
    for (const QChar c : line)
        if (!empty(c) && c != quote && !sep.contains(c))
            return false;
    // made[i]: line[0, i) is made up of such pieces. A piece of quotes
    // scans the run of blanks after its opening quote, which no other
    // piece does: linear in the line.
    std::vector<bool> made(std::size_t(n) + 1);
    made[0] = true;
    qsizetype furthest = 0;
    const auto reach = [&](qsizetype i) {
        made[std::size_t(i)] = true;
        furthest = qMax(furthest, i);
    };
    for (qsizetype i = 0; i < n && i <= furthest; ++i) {
        if (!made[std::size_t(i)])
            continue;
        if (empty(line[i]))
            reach(i + 1);
        if (!sep.isEmpty() && line.mid(i).startsWith(sep))
            reach(i + sep.size());
        if (line[i] == quote) {
            qsizetype close = i + 1;
            while (close < n && empty(line[close]))
                ++close;
            if (close < n && line[close] == quote)
                reach(close + 1);
        }
    }
    return made[std::size_t(n)];
}

// The lines of a pupil-list file that are not blank, with the number of
// the physical line, counted from 1. The file is decoded as another program
// may have written it; one that is no text file is refused.
class TImportLines {
public:
    TImportLines(const QString& FName, const TImportOptions& Options)
    {
        // The separator of the convention; fixed positions have none.
        if (Options.imFormat == imDataBase)
            FSep = Options.imSepChar;
        else if (Options.imFormat == imConventional)
            FSep = Options.imSepString;
        if (!FReader.openForeign(FName))
            throw EInOutError(QStringLiteral("Fehler beim Öffnen der Datei ") + FName);
        if (FReader.foreignBinary())
            throw EInOutError(Ansi::notTextMessage(FName));
    }

    bool next(QString& line)
    {
        while (FReader.readLine(line)) {
            ++FNumber;
            if (!isBlankRegisterLine(line, FSep))
                return true;
        }
        return false;
    }

    // Physical lines read so far; the number of the line next() gave.
    qint64 number() const { return FNumber; }

private:
    QString FSep;
    TAnsiLineReader FReader;
    qint64 FNumber = 0;
};

// How many fields of a line Interpret reads: up to the highest field
// number the elements name.
qsizetype fieldsRead(const TElements& Elements)
{
    qint32 n = Elements.highestEl;
    for (const qint32 field : {Elements.elName, Elements.elVName, Elements.elNName, Elements.elBName,
                               Elements.elGeschl, Elements.elKl, Elements.elJgst, Elements.elAbt})
        n = qMax(n, field);
    return qMax(n, 0);
}

} // namespace

int ImportFile(const QString& FName, TSchuelerData& List, const TImportOptions& Options,
               const TElements& Elements, TImportCounts* Counts)
{
    TImportCounts counts;
    TImportLines lines(FName, Options);
    const qsizetype keep = fieldsRead(Elements);
    int asked = 0;
    QString line;
    while (lines.next(line)) {
        try {
            bool folded = false;
            std::unique_ptr<TSchueler> pupil = Interpret(SplitLine(line, Options, keep, nullptr), Elements, &folded);
            List.add(pupil.get());
            if (folded)
                counts.foldedNames.insert(pupil.get());
            pupil.release();
            ++counts.imported;
        } catch (const EImportError& e) {
            ++counts.passedOver;
            const QString number = QString::number(lines.number());
            const QString quoted = QuotedText(line);
            counts.skippedLines.append(QStringLiteral("Zeile ") + number + QStringLiteral(": ") + e.message()
                                       + QStringLiteral(": ") + quoted);
            // A file of another layout would ask for every line.
            if (Options.imIgnoreErr || asked >= kShownBadLines)
                continue;
            ++asked;
            const QString text = QStringLiteral("Lesefehler in Zeile ") + number + QStringLiteral(": ") + e.message()
                + QStringLiteral("\r\n") + quoted;
            if (MessageDlg(text, TMsgType::mtWarning, mbCancel | mbIgnore) == TModalResult::mrCancel) {
                List.ClearData();
                counts.imported = 0;
                counts.foldedNames.clear();
                counts.skippedLines.clear();
                counts.cancelled = true;
                break;
            }
        }
    }
    if (Counts)
        *Counts = counts;
    return counts.imported;
}

int ImportPreview(const QString& FName, const TImportOptions& Options, int Nr,
                  QStringList& Lines, QStringList& Values)
{
    TImportLines lines(FName, Options);
    Values.clear();
    Lines.clear();
    qsizetype highest = 0;
    QString line;
    // The test comes before each line is taken: up to eleven lines.
    while (lines.number() <= 10 && lines.next(line)) {
        Lines.append(QuotedText(line, kPreviewChars));
        // Only field Nr is kept, whichever it is.
        qsizetype count = 0;
        const QStringList field = splitLine(line, Options, qsizetype(Nr) - 1, Nr, &count);
        highest = qMax(highest, count);
        if (Nr >= 1 && Nr <= count)
            Values.append(QuotedText(field.first(), kPreviewChars));
    }
    return int(qMin<qsizetype>(highest, INT_MAX));
}

int TSchuelerData::ImportFromFile(const QString& FName, const TImportOptions& Options,
                                  const TElements& Elements, TImportCounts* Counts)
{
    ClearData();
    return ImportFile(FName, *this, Options, Elements, Counts);
}
