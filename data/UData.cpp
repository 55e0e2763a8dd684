/*
 * Keeps a container's record list with checked positions and runs its exports. Positions out of
 * range raise Exception through badPosition instead of reaching QList. An export goes through
 * Exporting: a start call creates the printer or the file writer and sets State, ExportLine sends
 * each line where State points, and an end call finishes or commits and returns to toNIL.
 * CancelExport drops whatever is running, and ExportData drives this order and cancels on any
 * exception.
 */
#include "data/UData.h"

#include "data/USchuelerData.h"
#include "platform/UExceptions.h"
#include "platform/UAnsiText.h"
#include "platform/UPrinterDevice.h"
#include "print/UVirtPrinter.h"

#include <utility>

namespace {

// The bad position goes into the message; the function never returns, so callers need no value
// after it.
[[noreturn]] void badPosition(int pos)
{
    throw Exception(QStringLiteral("TData: ungueltige Listenposition: %1").arg(pos));
}

} // namespace

TData::TData()
{
    // Starts with no file name and not modified.
    ModSaved(QString());
}

TData::~TData() = default;

void TData::TakeRecords(TData& Source)
{
    // Taking from itself would have ClearData release the very records it is about to move. A list
    // of the other kind would mix projects and pupils.
    if (&Source == this || Source.getDataType() != getDataType())
        throw Exception(QStringLiteral("TData.TakeRecords: Listen passen nicht zusammen"));
    // Releases this list's own records before the pointers are replaced.
    ClearData();
    // std::exchange leaves Source empty, so TDataFileSet's destructor, which deletes what its list
    // still holds, deletes none of the moved records.
    FItems = std::exchange(Source.FItems, {});
}

TSchPro* TData::items(int pos) const
{
    if (pos < 0 || pos >= count())
        badPosition(pos);
    return FItems.at(pos);
}

int TData::add(TSchPro* record)
{
    FItems.append(record);
    return count() - 1;
}

void TData::insert(int pos, TSchPro* record)
{
    if (pos < 0 || pos > count())
        badPosition(pos);
    FItems.insert(pos, record);
}

void TData::removeAt(int pos)
{
    if (pos < 0 || pos >= count())
        badPosition(pos);
    FItems.removeAt(pos);
}

TSchPro* TData::last() const
{
    // An empty list reports position 0.
    if (FItems.isEmpty())
        badPosition(0);
    return FItems.last();
}

void TData::clearList()
{
    FItems.clear();
}

void TData::ModSaved(const QString& fn)
{
    filename = fn;
    datamodified = false;
}

// Export

namespace {

const QString TextHeader = QStringLiteral("**** zuv Projekttags-Schülereinteilung ****");

const QString HtmlHeader = QStringLiteral(
    "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">\r\n"
    "<HTML>\r\n"
    "  <HEAD>\r\n"
    "    <META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=windows-1252\">\r\n"
    "    <TITLE>Automatische Projekttags-Sch&uuml;lereinteilung mit zuv</TITLE>\r\n"
    "  </HEAD>\r\n"
    "<BODY>\r\n"
    "<CENTER><H1>Projekttags-Sch&uuml;lereinteilung</H1></CENTER>\r\n"
    "<CENTER><H4>generiert mit <A HREF=\"https://kestrin.example.org/\">kestrin</A></H4></CENTER>\r\n"
    "<HR>");

const QString HtmlFooter = QStringLiteral("</TABLE>\r\n\r\n</BODY>\r\n</HTML>");

// The stops of the project headings, measured at the starting fonts on A4
// in the widest of the usual faces: each heading at 15 points bold whole,
// with a blank to the next. The values take stops of their own (the
// column heading line sets them).
const QString PrintHeaderPro = QStringLiteral("\x1B" "FH\x1Bzuv Projekte\x1BT0640607585\x1B");
// The class column holds a department of letters ("13BIO"), the project
// column its highest number.
const QString PrintHeaderSch = QStringLiteral("\x1B" "FH\x1Bzuv Schülereinteilung\x1BT404752586470768290\x1B");

} // namespace

void TData::SetPrintFonts(const TFontSpec* Heading, const TFontSpec* Standard, double Spacing, bool Footer)
{
    HeadingFont = Heading;
    StandardFont = Standard;
    FontSpacing = Spacing;
    FontFooter = Footer;
}

int TData::ExportData(const QString& Name, TExpFormat ext, bool voll)
{
    const auto* pupils = dynamic_cast<const TSchuelerData*>(this);
    // Only a pupil list has a sort. A project list counts as unsorted, so only its first record
    // opens a heading.
    const TSortCritType krit = pupils ? pupils->getSort() : sc_NotSorted;

    if (ext == exPrint)
        StartPrintExport();
    else
        StartFileExport(Name);
    // Taken once, n serves both as the bound of numbers 1..n and as the result.
    const int n = Anz();
    // The start calls stay outside the try: a start that fails has already left State at toNIL, so
    // nothing remains to cancel.
    try {
        if (ext == exPrint)
            ExportLine(getDataType() == dtSch ? PrintHeaderSch : PrintHeaderPro);
        else
            ExportLine(ext == exHtml ? HtmlHeader : TextHeader);

        // Every record is compared with the one that opened its category.
        const TSchPro* opener = nullptr;
        for (int i = 1; i <= n; ++i) {
            const TSchPro* record = getNr(i);
            // The first record always opens a category, and the third argument of ExportCatHeading
            // is true only for it.
            bool opens = opener == nullptr;
            if (!opens && krit != sc_NotSorted) {
                const auto* s = dynamic_cast<const TSchueler*>(record);
                const auto* o = dynamic_cast<const TSchueler*>(opener);
                // If either record is not a pupil, no new category opens.
                opens = s && o && s->ExportCatDiffers(krit, *o);
            }
            if (opens) {
                ExportLine(record->ExportCatHeading(krit, ext, opener == nullptr));
                opener = record;
            }
            ExportLine(record->ToExportZeil(krit, ext, voll));
        }
        // Only HTML has a footer; text and print end with the last record line.
        if (ext == exHtml)
            ExportLine(HtmlFooter);

        if (ext == exPrint)
            EndPrintExport();
        else
            EndFileExport();
    } catch (...) {
        // Nothing partial is kept: the file stays as it was, the job is dropped.
        CancelExport();
        // After the export is dropped, the same exception goes on to the caller.
        throw;
    }
    return n;
}

void TData::StartPrintExport()
{
    // Drops any export still running before a new one takes over Exporting.
    CancelExport();
    // The fonts are those given to SetPrintFonts, and they are null if it was never called.
    Exporting.EPrinter = std::make_unique<TVirtPrinter>(HeadingFont, StandardFont, FontSpacing, FontFooter);
    Exporting.State = toPrinter;
}

void TData::StartFileExport(const QString& Name)
{
    CancelExport();
    auto file = std::make_unique<TAnsiFileWriter>();
    QString reason;
    // A file that cannot be opened raises with the reason, and State stays toNIL.
    if (!file->open(Name, &reason))
        throw EInOutError(FileCreateError(Name, reason));
    Exporting.EFile = std::move(file);
    Exporting.State = toFile;
}

void TData::ExportLine(const QString& s)
{
    switch (Exporting.State) {
    case toFile: Exporting.EFile->writeLine(s); break;
    case toPrinter: Exporting.EPrinter->PrintLine(s); break;
    // With no export running, the line is dropped.
    case toNIL: break;
    }
}

void TData::EndPrintExport()
{
    if (Exporting.State != toPrinter)
        return;
    // State becomes toNIL only after Finish returns. If Finish raises, ExportData's catch calls
    // CancelExport, which releases the printer and so aborts the job.
    Exporting.EPrinter->Finish();
    Exporting.EPrinter.reset();
    Exporting.State = toNIL;
}

void TData::EndFileExport()
{
    if (Exporting.State != toFile)
        return;
    // A commit that raises leaves the writer in place for CancelExport to cancel.
    Exporting.EFile->commit();
    Exporting.EFile.reset();
    Exporting.State = toNIL;
}

void TData::CancelExport()
{
    Exporting.EPrinter.reset();   // aborts a job not finished
    // Either pointer may be empty here, because CancelExport also runs before every start.
    if (Exporting.EFile)
        Exporting.EFile->cancel();
    Exporting.EFile.reset();
    Exporting.State = toNIL;
}
