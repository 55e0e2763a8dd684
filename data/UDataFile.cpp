#include "data/UDataFile.h"

#include "data/UBasics.h"
#include "data/UProjekt.h"
#include "data/UProjektData.h"
#include "data/USchueler.h"
#include "data/USchuelerData.h"
#include "data/UZeile.h"
#include "platform/UExceptions.h"
#include "platform/UUi.h"

#include <QFileInfo>
#include <algorithm>
#include <exception>
#include <memory>
#include <optional>
#include <utility>

TDataFile::TDataFile(TFileType Ftype, const QString& FileName)
    : FType(Ftype), Name(FileName)
{
}

TDataFile::~TDataFile() = default;

bool TDataFile::OpenRead()
{
    // Only a plain file: a device or a pipe might never end.
    if (FMode != fm_closed || !QFileInfo(Name).isFile() || !FReader.open(Name))
        return false;
    FMode = fm_read;
    return true;
}

bool TDataFile::OpenWrite()
{
    if (FMode != fm_closed || !FWriter.open(Name))
        return false;
    FMode = fm_write;
    return true;
}

void TDataFile::Close()
{
    const TFileMode mode = FMode;
    FMode = fm_closed;
    if (mode == fm_read)
        FReader.close();
    else if (mode == fm_write)
        FWriter.commit();
}

int TDataFile::Read(TData& DataBase, bool concat)
{
    if (FMode != fm_read)
        return -1;
    const TDataType wanted = FType == ft_proj ? dtPro : dtSch;
    if (DataBase.getDataType() != wanted)
        throw Exception(QStringLiteral("TDataFile.Read: Datei und Liste passen nicht zusammen"));
    if (!concat)
        DataBase.ClearData();

    int n = 0;
    FRefused = 0;
    FStandInLines.clear();
    FRenumbered = {};
    FSkipped.clear();
    FUnlisted = 0;
    FRefusedWhole = false;
    FDroppedAssignment = false;
    if (FReader.looksBinary()) {
        ++FRefused;
        FRefusedWhole = true;
        ShowMessage(Ansi::notTextMessage(Name));
        return n;
    }
    const bool projects = FType == ft_proj;
    const QString fileName = QFileInfo(Name).fileName();
    // A bad project line is not skipped: it keeps its place, or none.
    const QString fate = projects ? QStringLiteral("nicht gelesen") : QStringLiteral("übersprungen");
    // A file of the wrong kind refuses every line: a few messages, then
    // one that counts the rest. Until a project is read, the bad lines of
    // a project file may be those of another kind of file: their messages
    // wait.
    TLineMessages messages;
    if (projects)
        messages.hold();
    TProjektPlaetze places(DataBase.Anz());
    // The lines of blanks and control characters waiting for a project,
    // which are listed only when it stands for them. No more than MaxAnz
    // can.
    QList<TSkippedLine> blanks;
    const auto skip = [&](const TSkippedLine& skipped) {
        if (FSkipped.size() < kListedLines)
            FSkipped.append(skipped);
        else
            ++FUnlisted;
    };
    int lineNo = 0;
    QString line;
    // A read error ends the lines; those passed over until then are still
    // counted before it goes on.
    std::exception_ptr readError;
    const auto nextLine = [&] {
        try {
            return FReader.readLine(line);
        } catch (const EInOutError&) {
            readError = std::current_exception();
            return false;
        }
    };
    const auto refuse = [&](const QString& message, const QString& reason, bool record) {
        ++FRefused;
        messages.show(message);
        skip({lineNo, reason, QuotedText(line)});
        if (projects && record)
            places.NoProject(lineNo, true);
    };
    while (nextLine()) {
        ++lineNo;
        if (line.contains(QChar(u'\0'))) {
            // A stray NUL in a text file spoils that line only.
            refuse(QStringLiteral("Zeile %1 der Datei %2 enthält ein Nullbyte und wurde %3.")
                       .arg(QString::number(lineNo), fileName, fate),
                   QStringLiteral("enthält ein Nullbyte"), !line.startsWith(QLatin1Char('/')));
            continue;
        }
        if (line.isEmpty() || line.at(0) == QLatin1Char('/'))
            continue;
        // A line of blanks and control characters (the DOS end-of-file
        // byte among them) is an empty line of a pupil file; in a project
        // file it keeps its place like a bad line, or gives nothing after
        // the last project.
        if (IsBlankLine(line)) {
            if (projects) {
                places.NoProject(lineNo, false);
                if (blanks.size() < TProjektData::MaxAnz)
                    blanks.append({lineNo, QStringLiteral("enthält nur Leer- oder Steuerzeichen"), QuotedText(line)});
            }
            continue;
        }
        const TZeile zeile(line);
        try {
            if (projects) {
                auto p = std::make_unique<TProjekt>(0);
                p->FromFileZeile(zeile);
                const TProjektPlaetze::TPlace place = places.Project(lineNo, p->getNr());
                if (place.nr == 0) {
                    ++FRefused;
                    break;
                }
                for (const TSkippedLine& blank : std::as_const(blanks))
                    skip(blank);
                blanks.clear();
                for (const int standIn : place.standIns) {
                    std::unique_ptr<TProjekt> s(TProjekt::CreateUnreadable(standIn));
                    s->CheckAndSetNr(DataBase.Anz() + 1);
                    DataBase.add(s.release());
                }
                p->CheckAndSetNr(place.nr);
                DataBase.add(p.release());
                messages.release();
            } else {
                auto s = std::make_unique<TSchueler>();
                s->FromFileZeileZT(zeile, FType == ft_teil);
                DataBase.add(s.release());
                // A choices line has ten fields; an eleventh, the assigned
                // project, is not kept.
                if (FType == ft_wahl && zeile.size() > 10)
                    FDroppedAssignment = true;
            }
            ++n;
        } catch (const EProFromZeile& e) {
            refuse(e.message(), e.message(), true);
        } catch (const ESchFromZeile& e) {
            refuse(e.message(), e.message(), true);
        }
    }
    FStandInLines = places.StandIns();
    FRenumbered = places.Renumbered();
    // The lines of blanks stand among the bad lines: in file order.
    std::stable_sort(FSkipped.begin(), FSkipped.end(),
                     [](const TSkippedLine& a, const TSkippedLine& b) { return a.line < b.line; });
    FRefusedWhole = projects && places.NoProjectFile() && !readError;
    if (FRefusedWhole) {
        // Not one line was a project: the file is of another kind, and the
        // reasons of its lines tell nothing.
        messages.discard();
        FSkipped.clear();
        FUnlisted = 0;
        ShowMessage(QStringLiteral("Die Datei %1 enthält keine Projektzeile und wurde nicht gelesen.").arg(fileName));
    } else {
        messages.finish(fate);
    }
    if (places.Cut() > 0)
        ShowMessage(TProjektData::MaxAnzText()
                    + QStringLiteral(" Die Zeilen ab Zeile %1 der Datei %2 wurden nicht gelesen.")
                          .arg(QString::number(places.Cut()), fileName));
    if (readError)
        std::rethrow_exception(readError);
    return n;
}

int TDataFile::Write(const TData& DataBase)
{
    if (FMode != fm_write)
        return -1;
    const int n = DataBase.Anz();
    for (int i = 1; i <= n; ++i)
        FWriter.writeLine(DataBase.getNr(i)->ToZeile().AsString());
    return n;
}

// ------------------------------------------------------------ placing

void TProjektPlaetze::NoProject(int lineNo, bool bad)
{
    if (FCut > 0)
        return;
    FBad = FBad || bad;
    // Lines beyond the last place can never stand for anything: the next
    // project finds none.
    if (FPlaces + FWaiting.size() < TProjektData::MaxAnz)
        FWaiting.append(lineNo);
}

TProjektPlaetze::TPlace TProjektPlaetze::Project(int lineNo, int storedNr)
{
    TPlace place;
    if (FCut > 0)
        return place;
    // Pupils name projects by numbers up to MaxAnz: from the project
    // without a place on, the lines are not read, and the lines waiting
    // before it stand for nothing.
    if (FPlaces + FWaiting.size() >= TProjektData::MaxAnz) {
        FCut = lineNo;
        FWaiting.clear();
        return place;
    }
    place.standIns = std::exchange(FWaiting, {});
    FStandIns += place.standIns;
    FPlaces += int(place.standIns.size()) + 1;
    ++FPlaced;
    place.nr = FPlaces;
    if (FRenumbered.line == 0 && storedNr != place.nr)
        FRenumbered = {lineNo, storedNr, place.nr};
    return place;
}

// ------------------------------------------------------------ one open

namespace {

// The closing line of a project file's read message for the lines that
// stand in the list as closed projects; empty when none does.
QString standInNote(const QList<int>& lines)
{
    if (lines.isEmpty())
        return QString();
    if (lines.size() == 1)
        return QStringLiteral("\r\n1 Zeile steht als gesperrtes Projekt \"%1\" in der Liste.")
            .arg(TProjekt::UnreadableName(QString::number(lines.first())));
    return QStringLiteral("\r\n%1 Zeilen stehen als gesperrte Projekte \"%2\" in der Liste.")
        .arg(QString::number(lines.size()), TProjekt::UnreadableName(QStringLiteral("…")));
}

// The closing line of a project file's read message for the first project
// whose stored number is not its number now; empty when there is none.
QString renumberedNote(const TProjektPlaetze::TRenumbered& first)
{
    if (first.line == 0)
        return QString();
    return QStringLiteral("\r\nDas Projekt in Zeile %1 trägt in der Datei die Nummer %2 und hat jetzt die Nummer %3.")
        .arg(QString::number(first.line), QString::number(first.stored), QString::number(first.nr));
}

// The closing line of a read message for the files named and not read;
// empty when every file was read.
QString notReadNote(const QStringList& files)
{
    if (files.isEmpty())
        return QString();
    QStringList names;
    for (const QString& file : files)
        names << QFileInfo(file).fileName();
    if (names.size() == 1)
        return QStringLiteral("\r\nDie Datei %1 wurde nicht gelesen.").arg(names.first());
    const QString last = names.takeLast();
    return QStringLiteral("\r\nDie Dateien %1 und %2 wurden nicht gelesen.").arg(names.join(QStringLiteral(", ")), last);
}

} // namespace

TDataFileSet::TDataFileSet(TFileType FType)
    : FType(FType)
{
    if (FType == ft_proj)
        FList = std::make_unique<TProjektData>();
    else
        FList = std::make_unique<TSchuelerData>();
}

TDataFileSet::~TDataFileSet()
{
    // Every record left, the project list's pseudo-project too.
    for (int pos = 0; pos < FList->count(); ++pos)
        delete FList->items(pos);
    FList->clearList();
}

void TDataFileSet::Read(const QString& file)
{
    if (++FFiles == 1)
        FFirstFile = file;
    const auto notRead = [&] {
        FComplete = false;
        FNotRead << file;
    };
    TDataFile dataFile(FType, file);
    if (!dataFile.OpenRead()) {
        ShowMessage(QStringLiteral("Fehler beim Öffnen der Datei ") + file);
        notRead();
        return;
    }
    const int before = FList->count();
    std::optional<QString> readError;
    try {
        dataFile.Read(*FList, true);
    } catch (const EInOutError& e) {
        // Reported once the exception is gone: the box runs an event loop.
        readError = e.message();
    }
    dataFile.Close();
    const QString fileName = QFileInfo(file).fileName();
    for (const TSkippedLine& skipped : dataFile.SkippedLines()) {
        if (FDetails.size() < kListedLines)
            FDetails << QStringLiteral("%1, Zeile %2: %3: \"%4\"")
                            .arg(fileName, QString::number(skipped.line), skipped.reason, BlankControls(skipped.text));
        else
            ++FUnlisted;
    }
    FUnlisted += dataFile.UnlistedLines();
    if (readError)
        ShowMessage(*readError);
    if (dataFile.RefusedWhole() || (readError && FList->count() == before)) {
        notRead();
        return;
    }
    ++FFilesRead;
    FComplete = FComplete && !readError && dataFile.ReadComplete();
    FStandInLines += dataFile.StandInLines();
    FRecords += FList->count() - before - int(dataFile.StandInLines().size());
    if (FRenumbered.line == 0)
        FRenumbered = dataFile.Renumbered();
}

bool TDataFileSet::HoldsRecords() const
{
    return FList->Anz() > 0;
}

QString TDataFileSet::Message() const
{
    const QString kindName = QString::fromLatin1(FileTypeName[FType]);
    const QString text = FType == ft_wahl
        ? QStringLiteral("%1 %2-Datensätze aus %3 Dateien gelesen.")
              .arg(QString::number(FRecords), kindName, QString::number(FFilesRead))
        : QStringLiteral("%1 %2-Datensätze gelesen.").arg(QString::number(FRecords), kindName);
    return text + notReadNote(FNotRead) + standInNote(FStandInLines) + renumberedNote(FRenumbered);
}

QString TDataFileSet::Details() const
{
    QString details = FDetails.join(QLatin1Char('\n'));
    if (FUnlisted > 0)
        details += QStringLiteral("\nWeitere %1 Zeilen sind hier nicht aufgeführt.").arg(FUnlisted);
    return details;
}

void TDataFileSet::TakeInto(TData& Database)
{
    Database.TakeRecords(*FList);
    Database.ModSaved(FFiles == 1 && FComplete ? FFirstFile : QString());
}
