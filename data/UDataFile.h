#pragma once
// One data file (PRO, WAH or EIN): open, read or write a whole container,
// close. One object per open-use-close sequence.

#include "data/UData.h"
#include "data/UGlobals.h"
#include "platform/UAnsiText.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

// The places of a project file's lines. Pupils name projects by number,
// and a project's number is its place in the file: a line before the last
// project that is no project (it cannot be read, or holds nothing but
// blanks and control characters) keeps its place, as a closed project
// standing in for it; the lines after the last project give nothing.
// Comments and empty lines hold no place. At most TProjektData::MaxAnz
// places: the first project without one ends the file, and the lines
// waiting before it stand for nothing. Fed line by line; reads no file.
class TProjektPlaetze {
public:
    // first: the places taken before the first line.
    explicit TProjektPlaetze(int first = 0) : FPlaces(first) {}

    // A line that is no project; bad: a record line that cannot be read,
    // not one of blanks and control characters.
    void NoProject(int lineNo, bool bad);

    // Where a project line goes: the lines that take the places before it,
    // in order, and its number; number 0 when it finds no place, and then
    // it and every line after it are not read.
    struct TPlace {
        QList<int> standIns;
        int nr = 0;
    };
    // A project line whose first field holds storedNr.
    TPlace Project(int lineNo, int storedNr);

    // The first project whose stored number is not the number it got;
    // line 0 when there is none.
    struct TRenumbered {
        int line = 0;
        int stored = 0;
        int nr = 0;
    };

    int Placed() const { return FPlaced; }                       // projects placed
    const QList<int>& StandIns() const { return FStandIns; }      // lines standing in, in order
    int Cut() const { return FCut; }                              // line of the first project without a place; 0 when none
    const TRenumbered& Renumbered() const { return FRenumbered; }
    // Record lines were given and not one of them was a project: the file
    // is of another kind. Lines of blanks alone make no such file.
    bool NoProjectFile() const { return FPlaced == 0 && FCut == 0 && FBad; }

private:
    int FPlaces;
    int FPlaced = 0;
    int FCut = 0;
    bool FBad = false;
    QList<int> FWaiting;
    QList<int> FStandIns;
    TRenumbered FRenumbered;
};

// A line of a data file that gave no record of its own: its number in the
// file, why, and its text as a message quotes it (QuotedText).
struct TSkippedLine {
    int line = 0;
    QString reason;
    QString text;
};

// How many such lines a read lists; the rest are only counted.
inline constexpr int kListedLines = 10000;

class TDataFile {
public:
    TDataFile(TFileType Ftype, const QString& Name);
    ~TDataFile();   // an unclosed write is dropped: the old file stays

    TDataFile(const TDataFile&) = delete;
    TDataFile& operator=(const TDataFile&) = delete;

    // False when the file cannot be opened or is no plain file (a device,
    // a pipe); nothing is raised.
    bool OpenRead();
    // False when the file cannot be created; nothing is raised. The old
    // file is replaced only by a successful Close.
    bool OpenWrite();
    // After writing: replaces the file; a failed write raises EInOutError
    // with the platform's text and leaves the old file untouched.
    void Close();

    // Reads every record line into DataBase (the project list for
    // ft_proj, a pupil list, normally SchuelerData, for ft_wahl and
    // ft_teil) and returns the number of records read; -1 when not open
    // for reading. Without concat DataBase is emptied first. An empty line
    // and a comment give nothing. In a pupil file a line of nothing but
    // blanks and control characters is an empty line too; in a project
    // file it is placed as TProjektPlaetze says, like a bad line but
    // without a message. A control character in a name or department is
    // read as a blank. A bad line shows its message through the seam and
    // is skipped; after ten such messages the rest are counted into one. A
    // project standing in for a line is a closed project named "Zeile N
    // nicht lesbar", N its line in the file, and is not counted. From the
    // first project without a place on, the lines are reported and not
    // read. A file with record lines of which none is a project is no
    // project file: one message, no per-line messages. A line holding a
    // NUL byte is a bad line; a file holding one in its first 4 KiB is no
    // text file: one message, nothing read. A read error raises
    // EInOutError, once the count of the lines passed over is shown.
    int Read(TData& DataBase, bool concat);
    // The lines of the last Read for which a project stands, in file order.
    const QList<int>& StandInLines() const { return FStandInLines; }
    // The first project of the last Read whose stored number is not the
    // number it got.
    const TProjektPlaetze::TRenumbered& Renumbered() const { return FRenumbered; }
    // The lines of the last Read that gave no record and were reported, or
    // for which a project stands, in file order: the first kListedLines,
    // and how many more there were.
    const QList<TSkippedLine>& SkippedLines() const { return FSkipped; }
    int UnlistedLines() const { return FUnlisted; }
    // Whether the last Read refused the file whole, having said so: no
    // text, or record lines of which not one is a project line.
    bool RefusedWhole() const { return FRefusedWhole; }
    // True when the last Read took every record line of the file whole: no
    // line and not the file itself was refused, and, for choices, no line
    // had more than ten fields. Such a line is an assignment line, and a
    // choices read drops its eleventh field, whatever it holds ("0" too),
    // and the hand index in its fifth. Only such a file may give the list
    // its name.
    bool ReadComplete() const { return FRefused == 0 && !FDroppedAssignment; }
    // One line per record; the number written, -1 when not open for
    // writing.
    int Write(const TData& DataBase);

    TFileMode getMode() const { return FMode; }
    TFileType getType() const { return FType; }
    QString getName() const { return Name; }

private:
    TFileMode FMode = fm_closed;
    int FRefused = 0;
    QList<int> FStandInLines;
    TProjektPlaetze::TRenumbered FRenumbered;
    QList<TSkippedLine> FSkipped;
    int FUnlisted = 0;
    bool FRefusedWhole = false;
    bool FDroppedAssignment = false;
    TFileType FType;
    QString Name;
    TAnsiLineReader FReader;
    TAnsiFileWriter FWriter;
};

// The files of one open, read one after the other into a list of their
// own, so that the program's list changes only once they gave a record.
// Each file's messages go through the seam. A file that cannot be opened,
// is no text, holds no project line or fails before its first record
// gives nothing and is not read; the others are still read.
class TDataFileSet {
public:
    explicit TDataFileSet(TFileType FType);
    ~TDataFileSet();   // releases the records not taken

    TDataFileSet(const TDataFileSet&) = delete;
    TDataFileSet& operator=(const TDataFileSet&) = delete;

    // Reads file after the files read before.
    void Read(const QString& file);

    // The records read, without the projects standing in for lines.
    int Anz() const { return FRecords; }
    // Whether the list holds something to take.
    bool HoldsRecords() const;
    // The files read, and those not read (as named), in the order given.
    int FilesRead() const { return FFilesRead; }
    const QStringList& NotRead() const { return FNotRead; }
    // The read message: how many records from how many files (choices),
    // the files not read, the lines standing as closed projects and the
    // first project whose number is not the one it stores.
    QString Message() const;
    // One line for every line that gave no record of its own and was
    // reported or stood in for, in the order read, as
    //   7a.WAH, Zeile 3: <reason>: "<the line>"
    // the line quoted through QuotedText, control characters as blanks;
    // after kListedLines of them one more counts the rest.
    QString Details() const;

    // Empties Database and moves the records read into it. It takes the
    // name of the file when exactly one was given and read whole (a file
    // that refused a line, or an assignment file read as choices, keeps
    // its bytes: saving under its name would write less than it holds);
    // none otherwise.
    void TakeInto(TData& Database);

private:
    TFileType FType;
    std::unique_ptr<TData> FList;
    int FFiles = 0;
    int FFilesRead = 0;
    int FRecords = 0;
    bool FComplete = true;
    QString FFirstFile;
    QStringList FNotRead;
    QList<int> FStandInLines;
    TProjektPlaetze::TRenumbered FRenumbered;
    QStringList FDetails;
    int FUnlisted = 0;
};
