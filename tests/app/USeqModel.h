#pragma once
// The sequence test's own account of what the program must hold: both
// lists, the open editors and views, and the files the sequence knows, with
// what each step does to them. Small rules of the test's own; the one rule
// it has to restate, who may join a project, stands here once (admits).

#include "data/UData.h"
#include "data/UGlobals.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>

// A record of the program, known by its address only: the model follows
// the program's records through sorting and views by it.
using TRecId = const void*;

struct MProjekt {
    QString name;
    int jgmin = 1;
    int jgmax = 13;
    int min = 0;
    int max = 1000;
    bool weib = true;
    bool maenn = true;
    bool gesp = false;
};

struct MSchueler {
    QString name;
    bool boy = false;
    int jgst = 0;
    QString abt = QStringLiteral(" ");
    bool fest = false;
    int hand = -1;     // -1 none, 0 into project 0, 1..5 on that rank
    int wahl[6] = {};  // ranks 1..5; 0 = no choice
    int zuteil = 0;
    int wahlAnz() const;
};

template <typename R>
struct MEntry {
    TRecId id = nullptr;   // none until the program's new record is met
    R r;
};

struct MListState {
    bool modified = false;
    QString file;   // full path; empty when the list has none
};

// A read-only pupil view: its own list of pupils of the pupil list, or one
// empty pupil of its own when the selection found nobody.
struct MView {
    TRecId editor = nullptr;
    QString caption;
    int projekt = -1;           // a project's view follows its number
    QList<TRecId> pupils;
    bool ownEmpty = false;
    TRecId ownId = nullptr;     // that empty pupil, once met
    TSortCritType sortedBy = sc_NotSorted;
};

// A line of a file that gave no record of its own and is listed in the
// read message's details: why, and the line as it is quoted there.
struct MSkipped {
    int line = 0;
    QString reason;
    QString text;
};

// What reading a file gives: its records as they come back, the messages
// its bad lines show, and whether the list may take the file's name.
struct MFile {
    TDataType kind = dtUnknown;
    QList<MProjekt> projects;
    QList<MSchueler> pupils;
    bool choices = false;     // lines of ten fields: read as choices whole
    bool whole = true;        // every line was read
    bool missing = false;     // there is no such file
    bool foreign = false;     // an export replaced it
    bool binary = false;      // no text
    QStringList messages;     // shown while it is read
    QList<MSkipped> skipped;
    QList<int> standIns;      // lines standing as closed projects
    QList<int> renumbered;    // the first project moved: line, stored and new number
};

// What opening a file as a kind gives: the records, or none and the
// messages that say why.
struct MRead {
    QList<MProjekt> projects;
    QList<MSchueler> pupils;
    bool read = false;        // the file was read, records or none
    bool whole = false;       // the list may take the file's name
    QStringList messages;
    QStringList details;      // its lines in the read message's details
};

// The read message of an open, and its details.
struct MMessage {
    QString text;
    QString details;
};

// The pupil filter dialog's choice criterion, kept from one showing to the
// next: its item and the values of the lines chosen. A project line stands
// for its project's number, which follows the project through inserts and
// deletes; when the project goes, the line is chosen no more.
struct MFilterChoice {
    int item = 0;
    QList<int> chosen;
};

enum class TAnswer { Yes, No, Cancel };

// The cells of a record's editor row; a line of a data file is these
// fields (a project's with "  0" after them), each followed by "; ".
QStringList rowOf(const MProjekt& p, int nr);
QStringList rowOf(const MSchueler& s);
QString fileLine(const QStringList& fields);
// A pupil as a data file gives it back: the department without leading
// blanks, no hand index beside "F".
MSchueler asStored(MSchueler s);
// Class text as the overviews show it: the grade in two places, then the
// department as stored.
QString klasseText(const MSchueler& s);
// The department, a to z in upper case and a single blank as none.
QString foldedAbt(const QString& abt);
// A class text's class: the grade, then the department folded. Two pupils
// are of one class when these agree.
QString klassenKey(const QString& klasseText);

// The messages of reading data files.
namespace ReadText {
QString openFailed(const QString& path);
QString notText(const QString& name);
QString noProjectLine(const QString& name);
extern const QString PupilFields;
// The bad lines of a pupil file past the ten shown one by one.
QString furtherSkipped(int n);
}   // namespace ReadText

class TSeqModel {
public:
    QList<MEntry<MProjekt>> projects;
    QList<MEntry<MSchueler>> pupils;
    MListState pro;
    MListState sch;
    TSortCritType sortedBy = sc_NotSorted;
    bool proEditor = false;   // the editable editors
    bool schEditor = false;
    QList<MView> views;
    QMap<QString, MFile> files;   // by name without folder
    QStringList questions;        // save questions the step must ask, in order
    MFilterChoice filter;         // as the filter dialog keeps it

    // The save question's text for a kind.
    static QString saveQuestion(TDataType kind);

    MListState& state(TDataType kind) { return kind == dtPro ? pro : sch; }
    int projectCount() const { return int(projects.size()); }
    int pupilCount() const { return int(pupils.size()); }
    const MSchueler* pupil(TRecId id) const;
    // The number a pupil's number names: itself for a project, else 0.
    int valid(int nr) const { return nr >= 1 && nr <= projectCount() ? nr : 0; }

    // The eligibility rule: grade range and gender; a pupil placed by hand
    // on a rank is bound to that choice, a fixed one to its first; a closed
    // project takes nobody.
    bool admits(const MSchueler& s, int nr) const;
    // Ranks up to depth whose choice names a project that admits the pupil.
    QList<int> admissible(const MSchueler& s, int depth) const;
    // The rank at which the choices name the (valid) assigned project, the
    // highest of several; 0 unassigned, -1 none of the choices.
    int priority(const MSchueler& s) const;
    int assigned() const;   // pupils on a project
    // Pupils on project k (0: those on none; 0 too when nobody is on one).
    int onProject(int k) const;

    // The save questions for the modified lists of kinds, in their order,
    // each answered alike: false when one stopped the road. "Ja" saves the
    // list, under askedName when it has no name of its own or shares it
    // with the other list. A list that a save modifies again is asked
    // about once more, unless it was answered "Nein" and that save did not
    // replace its file.
    bool askToSave(const QList<TDataType>& kinds, TAnswer answer, const QString& askedName);
    bool askToSave(TDataType kind, TAnswer answer, const QString& askedName) { return askToSave(QList<TDataType>{kind}, answer, askedName); }
    // Whether the other list names the same file as the list of kind.
    bool sharesFile(TDataType kind) const;
    // The file a list is saved into without a name chosen: its own, unless
    // it has none or shares it; then asked.
    QString saveTarget(TDataType kind, const QString& asked) const;
    // An export written into path: the lists read from there or saved
    // there count as modified, and the file holds no data now.
    void exported(const QString& path);
    // Writes a list into the file path, which becomes its file; a view's
    // pupils leave the pupil list as it was. A list read from that file
    // no longer holds what the file holds: it counts as modified.
    void saveProjects(const QString& path);
    void savePupils(const QString& path);
    void saveView(const QString& path, const MView& v);
    QList<MSchueler> viewRecords(const MView& v) const;

    // A file read as a kind: a file of no text, of another kind or that
    // cannot be opened gives no record.
    MRead read(const QString& path, TFileType as) const;
    // Reading files into a list, as the open commands do: an open that
    // reads no record changes nothing. The messages it must show are added
    // to shown, the read message, when there is one, goes into message.
    // True when the list was replaced.
    bool openProjects(const QString& path, QStringList& shown, MMessage& message);
    bool openPupils(const QStringList& paths, bool asChoices, QStringList& shown, MMessage& message);
    // An imported register replaces the pupils: in no file yet.
    void replacePupils(const QList<MSchueler>& list);
    // "&Neu": false when a question stopped it.
    bool newData(TAnswer answer, const QString& askedName);

    // A typed cell stored with its row: the field takes the text's meaning.
    // A pupil keeps its project and placement unless gender, grade, the
    // "fest" field or a choice changed.
    void storeTyped(TDataType kind, int row, int col, const QString& text);
    void insertPupil(int pos);
    void deletePupil(int pos);
    void insertProject(int pos);
    void deleteProject(int pos);
    // An editable editor over an empty list shows one new empty record.
    void fillEmptyEditors();
    // Empties the project list, as the program's list is emptied.
    void clearProjects();

    // Placement by hand: -1 lifts it, 0 into project 0, 1..5 on that rank.
    void place(int row, int hand);
    bool clearAssignments();   // true when a pupil was assigned
    bool clearHands();         // true when a pupil was placed by hand

    // The pupils of the list that pass, in its order.
    QList<TRecId> select(const std::function<bool(const MSchueler&)>& pass) const;
    // The filter dialog's lines for its choice criterion, and the lines
    // chosen: line i of a project item is project i.
    QStringList filterLines() const;
    QList<int> filterChosen() const;
    // The dialog shows: it lists the projects as they are, and a chosen
    // number that names none is chosen no more.
    void showFilter();
    // Chooses lines of an item, as the user does in the dialog.
    void chooseFilter(int item, const QList<int>& lines);
    // Whether a pupil passes the choice criterion.
    bool passesFilter(const MSchueler& s) const;
    // A pupil of the class chosen by grades and department letters (none
    // chosen: any); a pupil without department passes every letter.
    static bool inClasses(const MSchueler& s, const QList<int>& grades, const QString& letters);

private:
    void writePupils(const QString& path, const QList<MSchueler>& list);
    // After a list was written into path.
    void overwritten(const QString& path, const MListState* own);
    // The projects from pos on renumbered by delta; every pupil's numbers
    // and the project views follow.
    void moveRefs(int pos, int delta);
};
