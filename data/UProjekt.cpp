/*
 * Reads and writes one project record: a line of 8 or 9 text fields becomes a project, and a
 * project becomes a line, a display text, an export row or an export heading. FromFileZeile blanks
 * control characters in the name and then passes the line to FromZeile. FromZeile checks every
 * field into a copy and assigns the copy only when the whole line passed, so any refusal leaves
 * the project unchanged. ToZeile writes the same eight fields plus a ninth, and FromZeile ignores
 * a ninth field on reading.
 */
#include "data/UProjekt.h"

#include "data/UBasics.h"
#include "print/UStrConv.h"
#include "platform/UUi.h"

#include <climits>

namespace {

// Builds the refusal text for one field; fail and readInt both use it, so every field error raises
// EProFromZeile with the same wording.
QString faultMessage(const char* field)
{
    return QStringLiteral("Projektdatenzeile: Feld \"%1\" fehlerhaft ()").arg(QString::fromUtf8(field));
}

[[noreturn]] void fail(const char* field)
{
    throw EProFromZeile(faultMessage(field));
}

// Converts a field into a number within lo..hi, both inclusive. A text that is not a number, or a
// number outside the range, raises through fail with the field's name.
int readInt(const QString& field, int lo, int hi, const char* name)
{
    int v = 0;
    if (!StrToIntRange(field, v, lo, hi))
        fail(name);
    return v;
}

// The first character with a to z folded to upper case; 0 for an empty text.
char16_t foldedFirst(const QString& field)
{
    // An empty field gives 0, which no case of the switches in FromZeile accepts, so an empty
    // gender or closed field is refused.
    if (field.isEmpty())
        return 0;
    return UpperAscii(field.at(0).unicode());
}

} // namespace

TProjekt::TProjekt(int Nr)
    : nr(Nr), jgmin(1), jgmax(13), teilnmin(0), teilnmax(1000), weib(true), maenn(true), gesp(false)
{
}

TProjekt::TProjekt(const TStrings& Zeile)
{
    FromZeile(Zeile);
}

// The default constructor builds project 1 with the defaults of TProjekt(int) and shows a warning.
TProjekt::TProjekt()
    : TProjekt(1)
{
    ShowMessage(QStringLiteral("Warnung: leeres Projekt ohne Nummer erzeugt (Default: 1)"));
}

// The pseudo-project has number 0 and otherwise the defaults of TProjekt(int); the list keeps it
// at position 0.
TProjekt* TProjekt::CreateNull()
{
    auto* p = new TProjekt(0);
    p->name = QStringLiteral("Nicht/ungültig gewählt");
    return p;
}

TProjekt* TProjekt::CreateUnreadable(int lineNo)
{
    auto* p = new TProjekt(0);
    p->name = UnreadableName(QString::number(lineNo));
    p->gesp = true;
    return p;
}

QString TProjekt::UnreadableName(const QString& line)
{
    return QStringLiteral("Zeile %1 nicht lesbar").arg(line);
}

void TProjekt::FromFileZeile(const TStrings& Zeile)
{
    // Only field 1, the name, has its control characters blanked. A line with too few fields is
    // copied unchanged and then refused by the field count check in FromZeile.
    TStrings mended = Zeile;
    if (mended.size() > 1)
        mended[1] = BlankControls(mended.at(1));
    FromZeile(mended);
}

void TProjekt::FromZeile(const TStrings& Zeile)
{
    if (Zeile.size() != 8 && Zeile.size() != 9)
        throw EProFromZeile(QStringLiteral("Projektdatenzeile enthaelt falsche Anzahl Elemente"));

    // Read into a copy: a refused line leaves this project as it was.
    TProjekt p(*this);
    // Ranges: number 1 or more, grades 1..13, participant counts 0..20000. The code does not
    // compare minimum against maximum.
    p.nr = readInt(Zeile.at(0), 1, INT_MAX, "Nummer");
    if (!FitsZeile(Zeile.at(1)))
        throw EProFromZeile(WithUnfitChar(faultMessage("Name"), Zeile.at(1)));
    p.name = LaterField(Zeile.at(1));
    p.jgmin = readInt(Zeile.at(2), 1, 13, "Mindest-Jahrgangsstufe");
    p.jgmax = readInt(Zeile.at(3), 1, 13, "Höchst-Jahrgangsstufe");
    p.teilnmin = readInt(Zeile.at(4), 0, 20000, "Mindesteilnehmerzahl");
    p.teilnmax = readInt(Zeile.at(5), 0, 20000, "Höchstteilnehmerzahl");

    // Only the first character decides, and m and w may be in either case: "w" and "Weiblich" both
    // read as W. "-" admits everyone and "X" admits nobody.
    switch (foldedFirst(Zeile.at(6))) {
    case '-': p.weib = true; p.maenn = true; break;
    case 'M': p.weib = false; p.maenn = true; break;
    case 'W': p.weib = true; p.maenn = false; break;
    case 'X': p.weib = false; p.maenn = false; break;
    default: fail("Sperrung m/w");
    }

    switch (foldedFirst(Zeile.at(7))) {
    case '-': p.gesp = false; break;
    case 'X': p.gesp = true; break;
    default: fail("aufgeloest");
    }
    *this = p;
}

TZeile TProjekt::ToZeile() const
{
    TZeile z;
    z.append(QString::number(nr));
    z.append(name);
    z.append(QString::number(jgmin));
    z.append(QString::number(jgmax));
    z.append(QString::number(teilnmin));
    z.append(QString::number(teilnmax));
    // Gender is written in lower case ("m" or "w"); FromZeile folds it back, so a written line
    // reads back to the same values.
    if (weib && maenn)
        z.append(QStringLiteral("-"));
    else if (maenn)
        z.append(QStringLiteral("m"));
    else if (weib)
        z.append(QStringLiteral("w"));
    else
        z.append(QStringLiteral("X"));
    z.append(gesp ? QStringLiteral("X") : QStringLiteral("-"));
    // The ninth field is always "  0"; FromZeile reads only the first eight fields, so reading
    // ignores it.
    z.append(QStringLiteral("  0"));
    return z;
}

QString TProjekt::ToString() const
{
    if (nr == 0)
        return name;
    // One arg() call: a "%1" in the name stays as it is.
    return QStringLiteral("Projekt %1: %2 (%3-%4 Teiln., Kl %5-%6)")
        .arg(QString::number(nr), name, QString::number(teilnmin), QString::number(teilnmax),
             QString::number(jgmin), QString::number(jgmax));
}

// Export

QString TProjekt::ToExportZeil(TSortCritType, TExpFormat ext, bool) const
{
    const QString S = ExportSeparator(ext);
    QString t = IntToStrWidth(nr, 3) + S + (ext == exHtml ? HtmlEscape(name) : name) + S
                + IntToStrWidth(teilnmin, 3) + QLatin1String("--") + IntToStrWidth(teilnmax, 3) + S
                + IntToStrWidth(jgmin, 3) + QLatin1String("--") + IntToStrWidth(jgmax, 3) + S;
    // A project closed to both genders exports as "nur fest"; one open to both leaves the column
    // empty.
    if (weib && !maenn)
        t += QLatin1String("nur weibl") + S;
    else if (maenn && !weib)
        t += QLatin1String("nur maennl") + S;
    else if (!weib && !maenn)
        t += QLatin1String("nur fest") + S;
    else
        t += S;
    // A closed project's row ends with "gesperrt"; an open project's row ends with the separator
    // instead.
    t += gesp ? QStringLiteral("gesperrt") : S;
    if (ext == exHtml)
        return QLatin1String("<TR> <TD>") + DosUmlautsToHtml(t) + QLatin1String("</TD> </TR>");
    return t;
}

QString TProjekt::ExportCatHeading(TSortCritType, TExpFormat ext, bool) const
{
    switch (ext) {
    case exSpace:
    case exTab:
        return QStringLiteral("Nr/Name/Teilnehmer/Klassen/mw/gesperrt");
    case exHtml:
        return QStringLiteral("\r\n<TABLE BORDER WIDTH=\"100%\">\r\n"
                              "<TR><TD>Nr</TD><TD>Projekt</TD><TD>Teilnehmer</TD><TD>Klassen</TD>"
                              "<TD>mw</TD><TD>gesperrt</TD></TR>\r\n");
    // exPrint leaves the switch and falls through to the print heading below.
    case exPrint: break;
    }
    // The values' stops follow the headings' but give the name the room
    // that "Teilnehmer" needs only in its heading, and "gesperrt" the room
    // after "nur maennl": each value starts under its heading, and at 10
    // points every value and most names of 30 characters stand on one line
    // (a wider name goes on below it in its column).
    return QStringLiteral("\x1B" "FH\x1BNr\x1B\t\x1BName\x1B\t\x1BTeilnehmer\x1B\t\x1BKlassen\x1B\t\x1B"
                          "mw\x1B\t\x1Bgesperrt\x1B\r\x1B\x1B" "FS\x1B\x1B" "T0643607588\x1B");
}
