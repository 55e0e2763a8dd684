/*
 * Models, in memory, the state the program must hold: the project and pupil lists with their list
 * states, the open editors and views, the filter dialog's choice, and a map of simulated files
 * keyed by file name without folder. Saves turn a list into an MFile entry of that map. read()
 * turns an entry back into an MRead, and openProjects and openPupils use it to replace a list.
 * Editing steps change records and set the modified flags. moveRefs keeps project numbers in
 * pupils, filter lines and views in step with inserts and deletes. Save questions a step raises
 * are appended to questions in the order asked.
 */
#include "tests/app/USeqModel.h"

#include <QFileInfo>

#include <algorithm>

namespace {

QString withoutLeadingBlanks(const QString& text)
{
    // Only spaces count as blanks; a tab stops the scan, so "  7b" gives "7b" but "\t7b" stays as
    // it is.
    qsizetype i = 0;
    while (i < text.size() && text.at(i) == QLatin1Char(' '))
        ++i;
    return text.mid(i);
}

QChar upperAscii(QChar c)
{
    // Only a to z are shifted, by 32 code points; letters outside ASCII come back unchanged.
    return c >= QLatin1Char('a') && c <= QLatin1Char('z') ? QChar(c.unicode() - 32) : c;
}

// The filter dialog's items whose lines are the projects.
bool projectItem(int item)
{
    return item >= 1 && item <= 7;
}

// The "fest" field's meaning: "F" fixed, "-" not, a digit a placement.
QString festField(const MSchueler& s)
{
    // A fixed pupil shows "F" whatever its hand index; otherwise a hand of 0 to 5 shows as its
    // digit and anything else, such as -1, as "-".
    if (s.fest)
        return QStringLiteral("F");
    return s.hand >= 0 && s.hand <= 5 ? QString::number(s.hand) : QStringLiteral("-");
}

}   // namespace

namespace ReadText {

QString openFailed(const QString& path)
{
    return QStringLiteral("Fehler beim Öffnen der Datei ") + path;
}

QString notText(const QString& name)
{
    return QStringLiteral("Die Datei %1 ist keine Textdatei.").arg(name);
}

QString noProjectLine(const QString& name)
{
    return QStringLiteral("Die Datei %1 enthält keine Projektzeile und wurde nicht gelesen.").arg(name);
}

const QString PupilFields = QStringLiteral("Schuelerdatenzeile enthaelt falsche Anzahl Elemente");

QString furtherSkipped(int n)
{
    return QStringLiteral("Weitere %1 fehlerhafte Zeilen wurden übersprungen.").arg(n);
}

}   // namespace ReadText

int MSchueler::wahlAnz() const
{
    // Index 0 of wahl is unused. A nonzero choice counts even when it names no existing project.
    int n = 0;
    for (int r = 1; r <= 5; ++r)
        n += wahl[r] != 0;
    return n;
}

QStringList rowOf(const MProjekt& p, int nr)
{
    // Both genders give "-", only boys "m", only girls "w", neither "X".
    const QString geschl = p.weib && p.maenn ? QStringLiteral("-")
                           : p.maenn         ? QStringLiteral("m")
                           : p.weib          ? QStringLiteral("w")
                                             : QStringLiteral("X");
    return {QString::number(nr), p.name,
            QString::number(p.jgmin), QString::number(p.jgmax),
            QString::number(p.min), QString::number(p.max),
            geschl, p.gesp ? QStringLiteral("X") : QStringLiteral("-")};
}

QStringList rowOf(const MSchueler& s)
{
    // Eleven cells: name, gender, grade, department, the "fest" field, five choices, assignment.
    // storeTyped uses the same column numbers.
    QStringList row = {s.name, s.boy ? QStringLiteral("m") : QStringLiteral("w"), QString::number(s.jgst), s.abt,
                       festField(s)};
    for (int r = 1; r <= 5; ++r)
        row << QString::number(s.wahl[r]);
    return row << QString::number(s.zuteil);
}

QString fileLine(const QStringList& fields)
{
    // Every field, the last included, is followed by "; ", so {"a", "b"} gives "a; b; ".
    QString line;
    for (const QString& f : fields)
        line += f + QStringLiteral("; ");
    return line;
}

MSchueler asStored(MSchueler s)
{
    s.abt = withoutLeadingBlanks(s.abt);
    // A file holds "F" in that field for a fixed pupil, so the hand index cannot come back.
    if (s.fest)
        s.hand = -1;
    return s;
}

QString klasseText(const MSchueler& s)
{
    // The grade is padded to two places: grade 7 with department "b" gives " 7b", grade 12 gives
    // "12b".
    return QString::asprintf("%2d", s.jgst) + s.abt;
}

QString klassenKey(const QString& klasseText)
{
    // The first two characters are taken as the grade, so " 7b" and " 7B" both give the key " 7B".
    return klasseText.left(2) + foldedAbt(klasseText.mid(2));
}

QString foldedAbt(const QString& abt)
{
    // Only the exact single blank means no department; two blanks are folded like any other text.
    if (abt == QLatin1String(" "))
        return QString();
    // Every letter in upper case, one character for one.
    QString folded = abt;
    for (QChar& c : folded)
        c = c.toUpper();
    return folded;
}

// ------------------------------------------------------------------ lists

QString TSeqModel::saveQuestion(TDataType kind)
{
    return kind == dtPro ? QStringLiteral("Die Projektdaten wurden geändert. Sollen sie gespeichert werden?")
                         : QStringLiteral("Die Schülerdaten wurden geändert. Sollen sie gespeichert werden?");
}

const MSchueler* TSeqModel::pupil(TRecId id) const
{
    // Linear search by record address; nullptr when no entry carries that id. The pointer lives
    // only as long as the pupils list is unchanged.
    for (const auto& e : pupils)
        if (e.id == id)
            return &e.r;
    return nullptr;
}

bool TSeqModel::admits(const MSchueler& s, int nr) const
{
    // nr is 1-based and must name an existing project, because at() is used; admissible checks it
    // with valid() first.
    const MProjekt& p = projects.at(nr - 1).r;
    bool ok = s.jgst >= p.jgmin && s.jgst <= p.jgmax && (s.boy ? p.maenn : p.weib);
    // A hand placement replaces the grade and gender check: with hand 2 and wahl[2] = 4, project 4
    // admits the pupil even outside its grade range. A fixed pupil is then bound to its first
    // choice, and a closed project still refuses.
    if (s.hand >= 1 && s.hand <= 5)
        ok = s.wahl[s.hand] == nr;
    if (s.fest)
        ok = s.wahl[1] == nr;
    return ok && !p.gesp;
}

QList<int> TSeqModel::admissible(const MSchueler& s, int depth) const
{
    QList<int> ranks;
    // Ranks come out in ascending order; depth must not exceed 5, the last index of wahl.
    for (int r = 1; r <= depth; ++r)
        if (valid(s.wahl[r]) && admits(s, s.wahl[r]))
            ranks << r;
    return ranks;
}

int TSeqModel::priority(const MSchueler& s) const
{
    // An assignment outside 1..projectCount() counts as unassigned.
    const int z = valid(s.zuteil);
    if (z == 0)
        return 0;
    // Searching from rank 5 down makes the highest rank win: with wahl[1] = wahl[3] = 2 and zuteil
    // = 2 the result is 3.
    for (int r = 5; r >= 1; --r)
        if (s.wahl[r] == z)
            return r;
    return -1;
}

int TSeqModel::assigned() const
{
    int n = 0;
    for (const auto& e : pupils)
        n += valid(e.r.zuteil) != 0;
    return n;
}

int TSeqModel::onProject(int k) const
{
    int n = 0;
    for (const auto& e : pupils)
        n += valid(e.r.zuteil) == k;
    // For k = 0 the count is those with no valid project; when that is every pupil, including an
    // empty list, 0 is returned instead.
    return k == 0 && n == pupilCount() ? 0 : n;
}

// ------------------------------------------------------------------ files

bool TSeqModel::askToSave(const QList<TDataType>& kinds, TAnswer answer, const QString& askedName)
{
    // Kinds answered "No" are skipped on later passes unless a save replaces their file.
    QList<TDataType> declined;
    // Passes repeat while a save happened, because a save can mark the other list modified through
    // overwritten().
    for (bool saved = true; saved;) {
        saved = false;
        for (TDataType kind : kinds) {
            if (declined.contains(kind) || !state(kind).modified)
                continue;
            // The question is recorded before the answer is looked at, so a Cancel still leaves it
            // in questions.
            questions << saveQuestion(kind);
            if (answer == TAnswer::Cancel)
                return false;
            if (answer == TAnswer::No) {
                declined << kind;
                continue;
            }
            // The extension follows the kind; saveTarget decides between the list's own file and
            // the asked name.
            const QString path = saveTarget(kind, askedName + (kind == dtPro ? ".PRO" : ".EIN"));
            if (kind == dtPro)
                saveProjects(path);
            else
                savePupils(path);
            // A list declined whose file this save replaced is asked
            // about again.
            declined.removeIf([this, &path](TDataType other) { return state(other).file == path; });
            saved = true;
        }
    }
    return true;
}

bool TSeqModel::sharesFile(TDataType kind) const
{
    const QString& file = (kind == dtPro ? pro : sch).file;
    // An empty name is never shared, so two lists without files do not share a file.
    return !file.isEmpty() && file == (kind == dtPro ? sch : pro).file;
}

QString TSeqModel::saveTarget(TDataType kind, const QString& asked) const
{
    const QString& file = (kind == dtPro ? pro : sch).file;
    // Example: both lists name "/d/A.PRO", so each is saved under the asked name with its own
    // extension.
    return file.isEmpty() || sharesFile(kind) ? asked : file;
}

void TSeqModel::exported(const QString& path)
{
    // With no own list, every list naming path becomes modified.
    overwritten(path, nullptr);
    MFile f;
    // The entry's kind stays dtUnknown, so a later read() of this name reports that the file
    // cannot be opened.
    f.foreign = true;
    // The key is the bare file name, so two paths in different folders with the same name share
    // one entry.
    files[QFileInfo(path).fileName()] = f;
}

void TSeqModel::saveProjects(const QString& path)
{
    MFile f;
    f.kind = dtPro;
    for (const auto& e : projects) {
        MProjekt p = e.r;
        // Only the stored copy loses its leading blanks; the list keeps the names as typed.
        p.name = withoutLeadingBlanks(p.name);
        f.projects << p;
    }
    files[QFileInfo(path).fileName()] = f;
    // The list now names path and counts as unmodified; the other list is marked only if it names
    // the same path.
    pro = {false, path};
    overwritten(path, &pro);
}

void TSeqModel::savePupils(const QString& path)
{
    QList<MSchueler> list;
    for (const auto& e : pupils)
        list << e.r;
    writePupils(path, list);
    sch = {false, path};
    overwritten(path, &sch);
}

void TSeqModel::saveView(const QString& path, const MView& v)
{
    // No list takes path as its file, but lists that name it still become modified.
    writePupils(path, viewRecords(v));
    overwritten(path, nullptr);
}

void TSeqModel::overwritten(const QString& path, const MListState* own)
{
    // The list just saved is excluded so it stays unmodified.
    for (MListState* other : {&pro, &sch})
        if (other != own && other->file == path)
            other->modified = true;
}

void TSeqModel::writePupils(const QString& path, const QList<MSchueler>& list)
{
    MFile f;
    f.kind = dtSch;
    for (const MSchueler& s : list)
        f.pupils << asStored(s);
    files[QFileInfo(path).fileName()] = f;
}

QList<MSchueler> TSeqModel::viewRecords(const MView& v) const
{
    QList<MSchueler> list;
    if (v.ownEmpty)
        list << MSchueler();
    for (TRecId id : v.pupils)
        list << *pupil(id);
    return list;
}

MRead TSeqModel::read(const QString& path, TFileType as) const
{
    MRead r;
    const QString name = QFileInfo(path).fileName();
    // value() gives a default MFile for an unknown name, whose kind dtUnknown leads to the open
    // failure below.
    const MFile f = files.value(name);
    if (f.missing || f.kind == dtUnknown) {
        r.messages << ReadText::openFailed(path);
        return r;
    }
    if (f.binary) {
        r.messages << ReadText::notText(name);
        return r;
    }
    if (as == ft_proj && f.kind == dtSch) {
        r.messages << ReadText::noProjectLine(name);
        return r;
    }
    // From here the file counts as read even if it yields no records.
    r.read = true;
    const auto detail = [&r, &name](const MSkipped& s) {
        // Texts longer than 100 characters become 99 characters plus an ellipsis, 100 in all.
        const QString text = s.text.size() > 100 ? s.text.left(99) + QChar(0x2026) : s.text;
        r.details << QStringLiteral("%1, Zeile %2: %3: \"%4\"").arg(name).arg(s.line).arg(s.reason, text);
    };
    if (as != ft_proj && f.kind == dtPro) {
        // A project line is too short for a pupil.
        const int n = int(f.projects.size());
        // Example: 13 project lines give ten field messages and then "Weitere 3 …".
        for (int i = 0; i < std::min(n, 10); ++i)
            r.messages << ReadText::PupilFields;
        if (n > 10)
            r.messages << ReadText::furtherSkipped(n - 10);
        for (int i = 0; i < n; ++i)
            detail({i + 1, ReadText::PupilFields, fileLine(rowOf(f.projects[i], i + 1) << QStringLiteral("  0"))});
        return r;
    }
    r.messages = f.messages;
    r.projects = f.projects;
    r.whole = f.whole && (as != ft_wahl || f.choices);
    for (MSchueler s : f.pupils) {
        // Read as choices, a pupil keeps only its choices: assignment and hand placement are
        // dropped.
        if (as == ft_wahl) {
            s.zuteil = 0;
            s.hand = -1;
        }
        r.pupils << s;
    }
    for (const MSkipped& s : f.skipped)
        detail(s);
    return r;
}

namespace {

// The read message's lines for the files not read, the lines standing as
// closed projects and the first project moved.
QString notReadNote(const QStringList& names)
{
    if (names.isEmpty())
        return QString();
    if (names.size() == 1)
        return QStringLiteral("\r\nDie Datei %1 wurde nicht gelesen.").arg(names[0]);
    // Three names give "a, b und c": all but the last joined by commas.
    return QStringLiteral("\r\nDie Dateien %1 und %2 wurden nicht gelesen.").arg(names.mid(0, names.size() - 1).join(QStringLiteral(", ")), names.last());
}

QString standInNote(const QList<int>& lines)
{
    if (lines.size() == 1)
        return QStringLiteral("\r\n1 Zeile steht als gesperrtes Projekt \"Zeile %1 nicht lesbar\" in der Liste.").arg(lines[0]);
    if (lines.size() > 1)
        return QStringLiteral("\r\n%1 Zeilen stehen als gesperrte Projekte \"Zeile … nicht lesbar\" in der Liste.").arg(lines.size());
    return QString();
}

QString renumberedNote(const QList<int>& moved)
{
    if (moved.isEmpty())
        return QString();
    // moved holds the line, the stored number and the new number, in that order, so it needs three
    // entries when not empty.
    return QStringLiteral("\r\nDas Projekt in Zeile %1 trägt in der Datei die Nummer %2 und hat jetzt die Nummer %3.")
        .arg(moved[0]).arg(moved[1]).arg(moved[2]);
}

}   // namespace

bool TSeqModel::openProjects(const QString& path, QStringList& shown, MMessage& message)
{
    const MRead r = read(path, ft_proj);
    shown += r.messages;
    if (!r.read)
        return false;
    // The read succeeded, so the entry already exists and operator[] adds none.
    const MFile& f = files[QFileInfo(path).fileName()];
    // Lines standing as closed projects are not counted as records read.
    const int count = int(r.projects.size() - f.standIns.size());
    message = {QStringLiteral("%1 Projekt-Datensätze gelesen.").arg(count) + standInNote(f.standIns) + renumberedNote(f.renumbered),
               r.details.join(QLatin1Char('\n'))};
    // The message is already set, so an open with no records still reports what it read.
    if (r.projects.isEmpty()) {
        if (projectCount() > 0)
            message.text += QStringLiteral("\r\nDie bisherige Liste bleibt erhalten.");
        return false;
    }
    // Besides emptying the list, clearProjects drops the filter's chosen project lines.
    clearProjects();
    for (const MProjekt& p : r.projects)
        projects << MEntry<MProjekt>{nullptr, p};
    // The list takes the path as its file only when every line was read.
    pro = {false, r.whole ? path : QString()};
    proEditor = true;
    return true;
}

bool TSeqModel::openPupils(const QStringList& paths, bool asChoices, QStringList& shown, MMessage& message)
{
    QList<MSchueler> list;
    QStringList notRead;
    QStringList details;
    int filesRead = 0;
    // Several files never give the list a file name, even when all were read whole.
    bool whole = paths.size() == 1;
    for (const QString& path : paths) {
        const MRead r = read(path, asChoices ? ft_wahl : ft_teil);
        shown += r.messages;
        details += r.details;
        if (!r.read)
            notRead << QFileInfo(path).fileName();
        filesRead += r.read;
        whole = whole && r.whole;
        list += r.pupils;
    }
    // With no file read, message is left untouched.
    if (filesRead == 0)
        return false;
    message.text = asChoices ? QStringLiteral("%1 Schuelerwahl-Datensätze aus %2 Dateien gelesen.").arg(list.size()).arg(filesRead)
                             : QStringLiteral("%1 Einteilung-Datensätze gelesen.").arg(list.size());
    message.text += notReadNote(notRead);
    message.details = details.join(QLatin1Char('\n'));
    if (list.isEmpty()) {
        if (pupilCount() > 0)
            message.text += QStringLiteral("\r\nDie bisherige Liste bleibt erhalten.");
        return false;
    }
    // Views hold pupil ids of the old list, so they go with it.
    views.clear();
    pupils.clear();
    for (const MSchueler& s : list)
        pupils << MEntry<MSchueler>{nullptr, s};
    sch = {false, whole ? paths.first() : QString()};
    sortedBy = sc_NotSorted;
    schEditor = true;
    return true;
}

void TSeqModel::replacePupils(const QList<MSchueler>& list)
{
    views.clear();
    pupils.clear();
    for (const MSchueler& s : list)
        pupils << MEntry<MSchueler>{nullptr, s};
    // Modified with no file: the imported pupils exist in no file yet.
    sch = {true, QString()};
    sortedBy = sc_NotSorted;
    schEditor = true;
}

bool TSeqModel::newData(TAnswer answer, const QString& askedName)
{
    // Views are cleared before any question, so a Cancel still leaves them gone.
    views.clear();
    // Pupils are handled first; a Cancel here leaves the projects untouched.
    if (schEditor || !pupils.isEmpty()) {
        if (!askToSave(dtSch, answer, askedName))
            return false;
        pupils.clear();
        sch = {};
        sortedBy = sc_NotSorted;
        schEditor = false;
    }
    if (proEditor || !projects.isEmpty()) {
        if (!askToSave(dtPro, answer, askedName))
            return false;
        clearProjects();
        pro = {};
        proEditor = false;
    }
    return true;
}

// ---------------------------------------------------------------- editing

void TSeqModel::storeTyped(TDataType kind, int row, int col, const QString& text)
{
    if (kind == dtPro) {
        // Rows are 1-based. Column 0, the number, is derived and stores nothing.
        MProjekt& p = projects[row - 1].r;
        const QChar first = text.isEmpty() ? QChar() : upperAscii(text.at(0));
        switch (col) {
        case 1: p.name = withoutLeadingBlanks(text); break;
        case 2: p.jgmin = text.toInt(); break;
        case 3: p.jgmax = text.toInt(); break;
        case 4: p.min = text.toInt(); break;
        case 5: p.max = text.toInt(); break;
        case 6:
            // "-" admits both genders, "W" only girls, "M" only boys; anything else admits
            // neither.
            p.weib = first == QLatin1Char('-') || first == QLatin1Char('W');
            p.maenn = first == QLatin1Char('-') || first == QLatin1Char('M');
            break;
        case 7: p.gesp = first == QLatin1Char('X'); break;
        default: break;
        }
        pro.modified = true;
        return;
    }
    MSchueler& s = pupils[row - 1].r;
    const MSchueler before = s;
    bool festChanged = false;
    switch (col) {
    case 0: s.name = text; break;
    case 1: s.boy = text.compare(QLatin1String("m"), Qt::CaseInsensitive) == 0; break;
    case 2: s.jgst = text.toInt(); break;
    case 3: s.abt = text; break;
    case 4: {
        // Typing "3" where the field already shows "3" counts as no change. A different digit
        // clears fixed and hand; the digit is not kept as a placement.
        const QString field = text == QLatin1String("f") ? QStringLiteral("F") : text;
        festChanged = field != festField(s);
        if (festChanged) {
            s.fest = field == QLatin1String("F");
            s.hand = -1;   // a row cannot place by hand
        }
        break;
    }
    // Columns 5 to 9 store choices on ranks 1 to 5.
    default: s.wahl[col - 4] = text.toInt(); break;
    }
    // The department as a line gives it back.
    s.abt = withoutLeadingBlanks(s.abt);
    // Changes of name or department keep assignment and placement; any other change resets both.
    bool same = s.boy == before.boy && s.jgst == before.jgst && !festChanged;
    for (int r = 1; r <= 5; ++r)
        same = same && s.wahl[r] == before.wahl[r];
    if (!same) {
        s.zuteil = 0;
        s.hand = -1;
    }
    sch.modified = true;
}

void TSeqModel::insertPupil(int pos)
{
    // No project number changes, so no references move.
    pupils.insert(pos - 1, MEntry<MSchueler>());
    sortedBy = sc_NotSorted;
    sch.modified = true;
}

void TSeqModel::deletePupil(int pos)
{
    // Views are cleared because their ids may name the removed pupil.
    views.clear();
    pupils.removeAt(pos - 1);
    sch.modified = true;
}

void TSeqModel::insertProject(int pos)
{
    // Appending renumbers nothing.
    if (pos <= projectCount())
        moveRefs(pos, +1);
    projects.insert(pos - 1, MEntry<MProjekt>());
    pro.modified = true;
}

void TSeqModel::deleteProject(int pos)
{
    // References move before the removal, so the deleted project's number is still known as pos.
    moveRefs(pos, -1);
    projects.removeAt(pos - 1);
    pro.modified = true;
}

void TSeqModel::moveRefs(int pos, int delta)
{
    // A number follows its project; the deleted project's becomes 0, and so
    // does one that would pass the highest number a line holds.
    const auto moved = [pos, delta](int n) {
        // Example, pos 3 and delta -1: 2 stays 2, 3 becomes 0, 5 becomes 4. With delta +1, 3
        // becomes 4 and 255 becomes 0.
        if (n < pos)
            return n;
        if (delta < 0 && n == pos)
            return 0;
        return n + delta > 255 ? 0 : n + delta;
    };
    for (auto& e : pupils) {
        MSchueler& s = e.r;
        const MSchueler before = s;
        // A placement or fixed state bound to the deleted project is lifted before the numbers
        // move.
        if (delta < 0 && s.hand >= 1 && s.hand <= 5 && s.wahl[s.hand] == pos)
            s.hand = -1;
        if (delta < 0 && s.fest && s.wahl[1] == pos)
            s.fest = false;
        for (int r = 1; r <= 5; ++r)
            s.wahl[r] = moved(s.wahl[r]);
        s.zuteil = moved(s.zuteil);
        // Rows cover the "fest" field, choices and assignment; hand is compared on its own because
        // a fixed pupil's row hides it.
        if (rowOf(s) != rowOf(before) || s.hand != before.hand)
            sch.modified = true;
    }
    // The filter dialog's chosen project lines the same way; one that
    // comes to name no project is chosen no more.
    if (projectItem(filter.item)) {
        QList<int> chosen;
        for (int n : filter.chosen)
            if (n < pos || moved(n) > 0)
                chosen << moved(n);
        filter.chosen = chosen;
    }
    for (MView& v : views)
        if (v.projekt >= 0) {
            // A view of the deleted project comes to show project 0.
            v.projekt = moved(v.projekt);
            v.caption = QStringLiteral("Projekt %1").arg(v.projekt);
        }
}

void TSeqModel::clearProjects()
{
    projects.clear();
    // A chosen project line of the filter dialog names a project of the
    // list emptied: it is chosen no more. Line 0 names none.
    if (projectItem(filter.item))
        filter.chosen.removeIf([](int line) { return line != 0; });
}

void TSeqModel::fillEmptyEditors()
{
    // Only an editable editor gets the empty record.
    if (proEditor && projects.isEmpty())
        projects << MEntry<MProjekt>();
    if (schEditor && pupils.isEmpty()) {
        pupils << MEntry<MSchueler>();
        sortedBy = sc_NotSorted;
    }
}

// ------------------------------------------------------------ assignments

void TSeqModel::place(int row, int hand)
{
    MSchueler& s = pupils[row - 1].r;
    const MSchueler before = s;
    s.hand = hand;
    // Hand -1 lifts the placement but leaves the assignment as it was.
    if (hand == 0)
        s.zuteil = 0;
    else if (hand >= 1)
        s.zuteil = s.wahl[hand];
    if (s.hand != before.hand || s.zuteil != before.zuteil)
        sch.modified = true;
}

bool TSeqModel::clearAssignments()
{
    bool any = false;
    for (auto& e : pupils) {
        // The assignment is still cleared after any becomes true; only the test short-circuits.
        any = any || e.r.zuteil != 0;
        e.r.zuteil = 0;
    }
    if (any)
        sch.modified = true;
    return any;
}

bool TSeqModel::clearHands()
{
    bool any = false;
    for (auto& e : pupils) {
        any = any || e.r.hand != -1;
        e.r.hand = -1;
    }
    if (any)
        sch.modified = true;
    return any;
}

QList<TRecId> TSeqModel::select(const std::function<bool(const MSchueler&)>& pass) const
{
    QList<TRecId> ids;
    for (const auto& e : pupils)
        if (pass(e.r))
            ids << e.id;
    return ids;
}

bool TSeqModel::inClasses(const MSchueler& s, const QList<int>& grades, const QString& letters)
{
    // Only the department's first character counts, raised to upper case for a to z, so letters
    // must be given in upper case; an empty department passes.
    return (grades.isEmpty() || grades.contains(s.jgst))
           && (letters.isEmpty() || s.abt.isEmpty() || letters.contains(upperAscii(s.abt.at(0))));
}

// ------------------------------------------------------ the filter dialog

QStringList TSeqModel::filterLines() const
{
    QStringList lines;
    if (projectItem(filter.item)) {
        lines << QStringLiteral("0 Nicht/ungültig gewählt");
        for (int i = 1; i <= projectCount(); ++i)
            lines << QString::number(i) + QLatin1Char(' ') + projects[i - 1].r.name;
    } else if (filter.item == 8) {
        lines << QStringLiteral("nicht eingeteilt/ungültig");
        for (int k = 1; k <= 5; ++k)
            lines << QStringLiteral("in %1. Priorität eingeteilt").arg(k);
    } else if (filter.item == 9) {
        for (int k = 0; k <= 5; ++k)
            lines << QStringLiteral("%1 Alternativen gewählt").arg(k);
    }
    return lines;
}

QList<int> TSeqModel::filterChosen() const
{
    return filter.chosen;
}

void TSeqModel::showFilter()
{
    const int count = int(filterLines().size());
    // Example: with three projects there are four lines, so a chosen 5 is dropped; the rest is
    // sorted.
    filter.chosen.removeIf([count](int line) { return line >= count; });
    std::sort(filter.chosen.begin(), filter.chosen.end());
}

void TSeqModel::chooseFilter(int item, const QList<int>& lines)
{
    filter = {item, lines};
    showFilter();
}

bool TSeqModel::passesFilter(const MSchueler& s) const
{
    const QList<int> chosen = filterChosen();
    // Nothing chosen lets every pupil pass.
    if (chosen.isEmpty())
        return true;
    switch (filter.item) {
    case 1:
        for (int r = 1; r <= 5; ++r)
            if (chosen.contains(valid(s.wahl[r])))
                return true;
        return false;
    case 2:
    case 3:
    case 4:
    case 5:
    case 6:
        // Items 2 to 6 test the single choice on rank item - 1.
        return chosen.contains(valid(s.wahl[filter.item - 1]));
    case 7:
        return chosen.contains(valid(s.zuteil));
    case 8:
        // A priority of -1 matches no line, so such a pupil never passes.
        return chosen.contains(priority(s));
    case 9:
        // Nonzero choices count even when they name no project.
        return chosen.contains(s.wahlAnz());
    default:
        return true;
    }
}
