// The checks after each step: every record against the model field for
// field, every row of every open editor and view, the status bar and both
// overviews, what was printed, exported and saved, the automatic run's
// result and the dialogs that show the lists.

#include "tests/app/USeqRun.h"

#include "app/UEditor.h"
#include "app/USchFilterDialog.h"
#include "app/main.h"
#include "assign/UHandDialog.h"
#include "assign/UProStatD.h"
#include "assign/USchStatD.h"
#include "data/UDataFile.h"
#include "data/UProjektData.h"
#include "data/USchuelerData.h"
#include "platform/UAnsiText.h"
#include "platform/UGridWidget.h"
#include "platform/URecordingPrinter.h"
#include "tests/support/UTestFiles.h"

#include <QAction>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QComboBox>
#include <QMap>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <memory>
#include <cmath>

namespace {

// The caption of the unassigned pupils: the name in row 0 of the project overview and the heading
// expected over unassigned pupils in output sorted by project.
const QString Unassigned = QStringLiteral("Nicht/ungültig gewählt");

// A program's record as the model writes it down.
MProjekt modelOf(const TProjekt& p)
{
    // The number is not copied; fieldsOf gets it separately, as the program's nr or as the model
    // record's place in the list.
    MProjekt m;
    m.name = p.name;
    m.jgmin = p.jgmin;
    m.jgmax = p.jgmax;
    m.min = p.teilnmin;
    m.max = p.teilnmax;
    m.weib = p.weib;
    m.maenn = p.maenn;
    m.gesp = p.gesp;
    return m;
}

MSchueler modelOf(const TSchueler& s)
{
    // geschl becomes boy, and only ranks 1 to 5 of the choices are copied.
    MSchueler m;
    m.name = s.name;
    m.boy = s.geschl;
    m.jgst = s.jgst;
    m.abt = s.abt;
    m.fest = s.fest;
    m.hand = s.hand;
    for (int r = 1; r <= 5; ++r)
        m.wahl[r] = s.wahl[r];
    m.zuteil = s.zuteil;
    return m;
}

// The fields of a record, named.
QStringList fieldsOf(const MProjekt& p, int nr)
{
    // Each field becomes a "name value" string in one fixed order, so two records compare as lists
    // and differences can name the field that differs.
    return {"nr " + QString::number(nr), "name " + p.name, "jgmin " + QString::number(p.jgmin),
            "jgmax " + QString::number(p.jgmax), "teilnmin " + QString::number(p.min),
            "teilnmax " + QString::number(p.max), "weib " + QString::number(p.weib),
            "maenn " + QString::number(p.maenn), "gesp " + QString::number(p.gesp)};
}

QStringList fieldsOf(const TProjekt& p)
{
    return fieldsOf(modelOf(p), p.nr);
}

QStringList fieldsOf(const MSchueler& s)
{
    // The department is quoted so that blanks in it, or an empty one, show in a failure message.
    QStringList f = {"name " + s.name, "geschl " + QString::number(s.boy), "jgst " + QString::number(s.jgst),
                     "abt \"" + s.abt + '"', "fest " + QString::number(s.fest), "hand " + QString::number(s.hand)};
    for (int r = 1; r <= 5; ++r)
        f << QStringLiteral("wahl%1 %2").arg(r).arg(s.wahl[r]);
    return f << "zuteil " + QString::number(s.zuteil);
}

QStringList fieldsOf(const TSchueler& s)
{
    return fieldsOf(modelOf(s));
}

// The fields that differ: "zuteil 0 (the model: zuteil 4)".
QString differences(const QStringList& program, const QStringList& model)
{
    // Compares position by position up to the longer list; value() gives an empty string past the
    // end, so a field present on one side only is reported against an empty one.
    QStringList d;
    for (qsizetype i = 0; i < std::max(program.size(), model.size()); ++i)
        if (program.value(i) != model.value(i))
            d << QStringLiteral("%1 (the model: %2)").arg(program.value(i), model.value(i));
    return d.join(QStringLiteral(", "));
}

QString editorCaption(TDataType kind, const QString& addition)
{
    // Example: dtSch with "klasse5" gives "Schüler-Editor [klasse5]"; an empty addition gives the
    // bare caption.
    const QString caption = kind == dtSch ? QStringLiteral("Schüler-Editor") : QStringLiteral("Projekt-Editor");
    return addition.isEmpty() ? caption : caption + QStringLiteral(" [") + addition + QLatin1Char(']');
}

// The text of a statistics field, whatever kind of widget shows it.
QString shown(const QWidget* w)
{
    if (const auto* edit = qobject_cast<const QLineEdit*>(w))
        return edit->text();
    if (const auto* label = qobject_cast<const QLabel*>(w))
        return label->text();
    return QStringLiteral("<%1>").arg(w ? w->metaObject()->className() : "none");
}

// A share in percent: rounded to the nearest, an exact half to the even.
QString share(int count, int of)
{
    // No pupils give "0%" instead of a division by zero. std::nearbyint rounds in the current
    // rounding mode, by default to nearest with ties to even: 1 of 8 is 12.5 and shows "12%", 3 of
    // 8 is 37.5 and shows "38%".
    if (of == 0)
        return QStringLiteral("0%");
    return QString::number(std::nearbyint(count * 100.0 / of)) + QLatin1Char('%');
}

// The key the sort criterion orders by, as it is built from its parts:
// the name's first 20 characters; the class, its department folded and
// ended by a character below any a name holds, so that each class keeps
// together; the gender letter; the assigned project in three places.
QString sortKey(const MSchueler& s, int zuteil, TSortCritType crit)
{
    // zuteil comes from the caller as the valid project, 0 for none. It is padded to three places
    // with blanks, so 7 sorts before 12; the default case covers the name criterion and any other.
    const QString N = s.name.left(20);
    const QString K = klassenKey(klasseText(s)) + QChar(1);
    const QString G = s.boy ? QStringLiteral("m") : QStringLiteral("w");
    const QString Z = QString::asprintf("%3d", zuteil);
    switch (crit) {
    case sc_Kl_N: return K + N + G + Z;
    case sc_P_N: return Z + N + K + G;
    case sc_P_Kl: return Z + K + N + G;
    default: return N + K + G + Z;
    }
}

QString fromHtml(QString s)
{
    // "&amp;" is replaced last, so an escaped entity such as "&amp;lt;" becomes "&lt;" and not
    // "<".
    static const QList<QPair<QString, QString>> entities = {
        {"&auml;", "ä"}, {"&ouml;", "ö"}, {"&uuml;", "ü"}, {"&Auml;", "Ä"}, {"&Ouml;", "Ö"}, {"&Uuml;", "Ü"},
        {"&szlig;", "ß"}, {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&amp;", "&"}};
    for (const auto& [entity, text] : entities)
        s.replace(entity, text);
    return s;
}

// The class of an exported class text ("5a", "10"), departments folded:
// the category a pupil belongs to by class.
QString classKey(const QString& klasse)
{
    // Leading digits are the grade and the rest is the department, parted by "|": " 5a " gives
    // "5|" followed by foldedAbt("a"), and a text without digits gives "|" followed by its folded
    // rest.
    const QString t = klasse.trimmed();
    qsizetype digits = 0;
    while (digits < t.size() && t.at(digits).isDigit())
        ++digits;
    return t.left(digits) + QLatin1Char('|') + foldedAbt(t.mid(digits));
}

}   // namespace

// ------------------------------------------------------------ output

QList<TOutLine> readExport(const QString& path, int format)
{
    QList<TOutLine> out;
    // Lines are split at CR LF after the file's bytes are decoded; each kept line becomes one
    // TOutLine, and a heading has its text as its only field.
    const QStringList lines = Ansi::decode(fileBytes(path)).split(QStringLiteral("\r\n"));
    static const QRegularExpression heading(QStringLiteral("^\\*\\*\\* (.*) \\*\\*\\*$"));
    static const QRegularExpression htmlHeading(QStringLiteral("<H3>(.*)</H3>"));
    static const QRegularExpression blanks(QStringLiteral("  +"));
    for (const QString& line : lines) {
        TOutLine l;
        // In HTML only H3 headings and table rows count: a row loses its opening "<TR> <TD>", 9
        // characters, and its last 11 characters, the length of "</TD> </TR>", and is split at the
        // cell borders; all other lines are skipped.
        if (format == exHtml) {
            if (const auto m = htmlHeading.match(line); m.hasMatch()) {
                l.heading = true;
                l.fields << fromHtml(m.captured(1));
            } else if (line.startsWith(QLatin1String("<TR> <TD>"))) {
                QString row = line.mid(9);
                row.chop(QStringLiteral("</TD> </TR>").size());
                for (const QString& f : row.split(QStringLiteral("</TD> <TD>")))
                    l.fields << fromHtml(f).trimmed();
            } else {
                continue;
            }
        } else if (const auto m = heading.match(line); m.hasMatch()) {
            l.heading = true;
            l.fields << m.captured(1);
        } else if (line.isEmpty() || line.startsWith(QLatin1String("**** "))) {
            continue;
        } else {
            // Tab exports split at tabs, the others at runs of two or more blanks, so a single
            // blank inside a name stays: "Anna Berg  5a  3" gives "Anna Berg", "5a" and "3".
            for (const QString& f : format == exTab ? line.split(QLatin1Char('\t')) : line.split(blanks))
                l.fields << f.trimmed();
        }
        out << l;
    }
    return out;
}

QList<TOutLine> readPrint(const TRecordingPrinter& printer)
{
    // Each text comes with its page and with its position, font and string; no texts give no
    // lines.
    const auto texts = printer.allTexts();
    if (texts.isEmpty())
        return {};
    // Headings are in the title's font, records in another.
    const TFontSpec headingFont = texts.first().second.font;
    // The columns are the distinct x positions of all texts of the whole print, sorted; a text's
    // field index is the rank of its x, so fields line up across lines only where texts start
    // alike.
    QList<int> columns;
    for (const auto& [page, t] : texts)
        columns << t.x;
    std::sort(columns.begin(), columns.end());
    columns.erase(std::unique(columns.begin(), columns.end()), columns.end());
    QList<TOutLine> out;
    int lastY = 0;
    qsizetype lastTexts = 0;
    // A run of texts with the same page and the same y forms one printed line.
    for (qsizetype i = 0; i < texts.size();) {
        const int page = texts[i].first;
        const int y = texts[i].second.y;
        const bool heading = texts[i].second.font == headingFont;
        QList<std::pair<qsizetype, QString>> line;
        for (; i < texts.size() && texts[i].first == page && texts[i].second.y == y; ++i)
            line.append({columns.indexOf(texts[i].second.x), texts[i].second.text});
        const qsizetype n = line.size();
        // A text too wide for its column goes on below in that column: a
        // heading at the next line's distance, a record's in a line without
        // its numbers (a pupil's project, a project's own).
        bool numbers = false;
        // A line holds numbers when any of its texts reads as an integer.
        for (const auto& [column, text] : line) {
            bool number = false;
            text.trimmed().toInt(&number);
            numbers = numbers || number;
        }
        // A line goes on the one before only when both are headings or both are records. A heading
        // goes on when it stands alone on the same page, follows a lone text and lies less than
        // two heading-font heights below it; a record line goes on when it holds no number at all.
        const bool goesOn = !out.isEmpty() && out.last().heading == heading
                            && (heading ? out.last().page == page && n == 1 && lastTexts == 1
                                              && y - lastY < 2 * TRecordingPrinter::fontHeight(headingFont)
                                        : !numbers);
        lastY = y;
        lastTexts = n;
        if (goesOn) {
            TOutLine& l = out.last();
            for (const auto& [column, text] : line) {
                // Heading pieces join field 0, record pieces the field of their own column, which
                // is added empty when the line had none there; pieces are joined without a
                // separator.
                const qsizetype at = heading ? 0 : column;
                if (l.fields.size() <= at)
                    l.fields.resize(at + 1);
                l.fields[at] += text;
            }
            continue;
        }
        TOutLine l;
        l.page = page;
        l.heading = heading;
        if (heading) {
            // A heading line keeps only its last text.
            l.fields = QStringList{line.last().second};
        } else {
            for (const auto& [column, text] : line) {
                if (l.fields.size() <= column)
                    l.fields.resize(column + 1);
                l.fields[column] = text;
            }
        }
        out << l;
    }
    // Record fields are trimmed only after all their pieces are joined, so the blanks between
    // wrapped pieces stay inside the field.
    for (TOutLine& l : out)
        if (!l.heading)
            for (QString& f : l.fields)
                f = f.trimmed();
    // The document's title.
    if (!out.isEmpty() && out.first().heading)
        out.removeFirst();
    return out;
}

// ------------------------------------------------------------ the checks

bool TSeqRun::fail(const QString& what)
{
    // Only the first failure is kept as the message; every call marks the run failed and returns
    // false, so a check can return it directly.
    if (FOk)
        FFailure = what;
    FOk = false;
    return false;
}

bool TSeqRun::checkEnabled(const char* action, bool enabled)
{
    // The action is looked up by object name; the message shows its text without the "&" of its
    // shortcut letter.
    const QAction* a = MainForm->findChild<QAction*>(QString::fromLatin1(action));
    if (a->isEnabled() != enabled)
        return fail(QStringLiteral("\"%1\" is %2abled").arg(a->text().remove(QLatin1Char('&')), enabled ? "dis" : "en"));
    return true;
}

void TSeqRun::bindRecords()
{
    // Model entries without an id take the program's record at the same position, unless that
    // record already belongs to another entry; entries beyond either list's end stay unbound.
    QSet<TRecId> known;
    for (const auto& e : FModel.projects)
        known << e.id;
    for (int i = 0; i < FModel.projectCount() && i < ProjektData->Anz(); ++i)
        if (!FModel.projects[i].id && !known.contains(ProjektData->getNr(i + 1)))
            FModel.projects[i].id = ProjektData->getNr(i + 1);
    known.clear();
    for (const auto& e : FModel.pupils)
        known << e.id;
    for (int i = 0; i < FModel.pupilCount() && i < SchuelerData->Anz(); ++i)
        if (!FModel.pupils[i].id && !known.contains(SchuelerData->getNr(i + 1)))
            FModel.pupils[i].id = SchuelerData->getNr(i + 1);

    // New views are the program's views the model does not know yet, in
    // the order they opened.
    QList<TEditor*> programViews;
    // Only read-only editors the model does not know yet are candidates, and they go in order to
    // the model views that have no editor.
    for (TEditor* e : MainForm->editors())
        if (!e->Editable() && !viewOf(e))
            programViews << e;
    for (MView& v : FModel.views) {
        if (!v.editor && !programViews.isEmpty())
            v.editor = programViews.takeFirst();
        // A view with ownEmpty takes the first record of its list as its own id, once the list
        // holds one.
        if (v.ownEmpty && !v.ownId && v.editor) {
            const TData* list = static_cast<const TEditor*>(v.editor)->getData();
            if (list && list->Anz() >= 1)
                v.ownId = list->getNr(1);
        }
    }
}

bool TSeqRun::checkLists()
{
    // The counts are compared first, so the loops below may index the model by the program's
    // positions.
    if (ProjektData->Anz() != FModel.projectCount())
        return fail(QStringLiteral("the project list holds %1 projects, the model %2")
                        .arg(ProjektData->Anz()).arg(FModel.projectCount()));
    for (int i = 1; i <= ProjektData->Anz(); ++i) {
        const TProjekt* p = ProjektData->getNr(i);
        const auto& m = FModel.projects[i - 1];
        // Records are compared by identity before their fields, so a record replaced by an equal
        // copy still fails.
        if (p != m.id)
            return fail(QStringLiteral("project %1 is another record than the model's").arg(i));
        if (fieldsOf(*p) != fieldsOf(m.r, i))
            return fail(QStringLiteral("project %1: %2").arg(i).arg(differences(fieldsOf(*p), fieldsOf(m.r, i))));
    }
    if (SchuelerData->Anz() != FModel.pupilCount())
        return fail(QStringLiteral("the pupil list holds %1 pupils, the model %2")
                        .arg(SchuelerData->Anz()).arg(FModel.pupilCount()));
    for (int i = 1; i <= SchuelerData->Anz(); ++i) {
        const TSchueler* s = SchuelerData->getNr(i);
        const auto& m = FModel.pupils[i - 1];
        if (s != m.id)
            return fail(QStringLiteral("pupil %1 (%2) is another record than the model's (%3)").arg(i).arg(s->name, m.r.name));
        if (fieldsOf(*s) != fieldsOf(m.r))
            return fail(QStringLiteral("pupil %1 (%2): %3").arg(i).arg(m.r.name, differences(fieldsOf(*s), fieldsOf(m.r))));
    }
    for (TDataType kind : {dtPro, dtSch}) {
        const TData& list = kind == dtPro ? static_cast<const TData&>(*ProjektData) : *SchuelerData;
        const MListState& m = FModel.state(kind);
        const char* what = kind == dtPro ? "projects" : "pupils";
        // The message reads "not modified" when the model expects the mark and "marked modified"
        // when it does not.
        if (list.getModified() != m.modified)
            return fail(QStringLiteral("the %1 are %2 modified").arg(what, m.modified ? "not" : "marked"));
        if (list.getFilename() != m.file)
            return fail(QStringLiteral("the %1 have the file name \"%2\", the model \"%3\"").arg(what, list.getFilename(), m.file));
    }
    if (SchuelerData->getSort() != FModel.sortedBy)
        return fail(QStringLiteral("the pupils are sorted by %1, the model says %2").arg(SchuelerData->getSort()).arg(FModel.sortedBy));
    return true;
}

bool TSeqRun::checkEditors()
{
    // Counts the open editors by kind while checking each one against the rows and record ids the
    // model expects for it.
    int pro = 0;
    int sch = 0;
    int views = 0;
    for (TEditor* e : MainForm->editors()) {
        QList<QStringList> rows;
        QList<TRecId> ids;
        QString caption;
        if (e->Editable() && e->getDataType() == dtPro) {
            ++pro;
            // Only the file name, without its directory, goes into the caption.
            caption = editorCaption(dtPro, QFileInfo(FModel.pro.file).fileName());
            for (int i = 0; i < FModel.projectCount(); ++i) {
                rows << rowOf(FModel.projects[i].r, i + 1);
                ids << FModel.projects[i].id;
            }
        } else if (e->Editable()) {
            ++sch;
            caption = editorCaption(dtSch, QFileInfo(FModel.sch.file).fileName());
            for (const auto& p : FModel.pupils) {
                rows << rowOf(p.r);
                ids << p.id;
            }
        } else {
            ++views;
            const MView* v = viewOf(e);
            if (!v)
                return fail(QStringLiteral("the view \"%1\" should not be open").arg(e->windowTitle()));
            caption = editorCaption(dtSch, v->caption);
            for (const MSchueler& s : FModel.viewRecords(*v))
                rows << rowOf(s);
            // A view with ownEmpty shows its own record first, then the view's pupils.
            if (v->ownEmpty)
                ids << v->ownId;
            ids << v->pupils;
            if (static_cast<const TSchuelerData*>(e->getData())->getSort() != v->sortedBy)
                return fail(QStringLiteral("the view \"%1\" is sorted otherwise").arg(caption));
        }
        if (e->windowTitle() != caption)
            return fail(QStringLiteral("an editor is captioned \"%1\" instead of \"%2\"").arg(e->windowTitle(), caption));
        const TData* list = e->getData();
        const TGridWidget* grid = e->grid();
        // The grid has one row more than the list has records, its header row; record i stands in
        // grid row i.
        if (list->Anz() != rows.size() || grid->rowCount() != rows.size() + 1)
            return fail(QStringLiteral("\"%1\" holds %2 records in %3 rows for the model's %4")
                            .arg(caption).arg(list->Anz()).arg(grid->rowCount() - 1).arg(rows.size()));
        for (int i = 1; i <= list->Anz(); ++i) {
            if (list->getNr(i) != ids[i - 1])
                return fail(QStringLiteral("row %1 of \"%2\" shows another record than the model's").arg(i).arg(caption));
            if (grid->rowTexts(i) != rows[i - 1])
                return fail(QStringLiteral("row %1 of \"%2\" shows %3, the model %4")
                                .arg(i).arg(caption, grid->rowTexts(i).join('|'), rows[i - 1].join('|')));
        }
    }
    // proEditor and schEditor are flags, so at most one project editor and one pupil editor may be
    // open.
    if (pro != int(FModel.proEditor) || sch != int(FModel.schEditor) || views != FModel.views.size())
        return fail(QStringLiteral("%1 project editors, %2 pupil editors and %3 views are open, the model %4, %5, %6")
                        .arg(pro).arg(sch).arg(views).arg(int(FModel.proEditor)).arg(int(FModel.schEditor)).arg(FModel.views.size()));
    return true;
}

bool TSeqRun::checkCounts()
{
    // A modified list gets " (*)" after its count; panels 0 to 2 hold projects, pupils and
    // assigned pupils.
    const auto mark = [](const MListState& s) { return s.modified ? QStringLiteral(" (*)") : QString(); };
    const QStringList panels = {QStringLiteral("%1 Projekte").arg(FModel.projectCount()) + mark(FModel.pro),
                                QStringLiteral("%1 Schüler").arg(FModel.pupilCount()) + mark(FModel.sch),
                                QStringLiteral("%1 eingeteilt").arg(FModel.assigned())};
    for (int i = 0; i < 3; ++i)
        if (MainForm->panelText(i) != panels[i])
            return fail(QStringLiteral("status bar panel %1 shows \"%2\", the model \"%3\"").arg(i).arg(MainForm->panelText(i), panels[i]));

    // Projects: number, name, pupils and the fill state against the bounds.
    QList<QStringList> want;
    // No projects give no rows; otherwise row 0 holds the unassigned pupils with no fill state and
    // the following rows the projects. A project with pupils shows "+2" when 12 are on a maximum
    // of 10, "-2" when 3 are on a minimum of 5, and "ok" otherwise; a project without pupils shows
    // nothing.
    for (int k = 0; FModel.projectCount() > 0 && k <= FModel.projectCount(); ++k) {
        const int n = FModel.onProject(k);
        QString state;
        if (k > 0 && n > 0) {
            const MProjekt& p = FModel.projects[k - 1].r;
            state = n > p.max ? QStringLiteral("+%1").arg(n - p.max) : n < p.min ? QStringLiteral("-%1").arg(p.min - n) : QStringLiteral("ok");
        }
        want << QStringList{QString::number(k), k == 0 ? Unassigned : FModel.projects[k - 1].r.name, QString::number(n), state};
    }
    const TGridWidget* pg = MainForm->ProjekteGrid;
    if (pg->rowCount() != want.size() + 1)
        return fail(QStringLiteral("the project overview has %1 rows for %2 projects").arg(pg->rowCount() - 1).arg(FModel.projectCount()));
    for (int r = 1; r < pg->rowCount(); ++r)
        if (pg->rowTexts(r) != want[r - 1])
            return fail(QStringLiteral("project overview row %1 shows %2, the model %3").arg(r).arg(pg->rowTexts(r).join('|'), want[r - 1].join('|')));

    // Classes: one row per class, departments folded; pupils, assigned, on
    // their first choice.
    QMap<QString, QStringList> classes;
    // The map is keyed, and so ordered, by klassenKey. A class row takes its text from the class's
    // first pupil in the model's order, then counts pupils, assigned pupils and pupils on their
    // first choice.
    for (const auto& e : FModel.pupils) {
        const QString text = klasseText(e.r);
        QStringList& row = classes[klassenKey(text)];
        if (row.isEmpty())
            row = {text, "0", "0", "0"};
        row[1] = QString::number(row[1].toInt() + 1);
        row[2] = QString::number(row[2].toInt() + (FModel.valid(e.r.zuteil) != 0));
        row[3] = QString::number(row[3].toInt() + (FModel.priority(e.r) == 1));
    }
    const TGridWidget* sg = MainForm->SchuelerGrid;
    const QList<QStringList> rows = classes.values();
    if (sg->rowCount() != rows.size() + 1)
        return fail(QStringLiteral("the class overview has %1 rows for %2 classes").arg(sg->rowCount() - 1).arg(rows.size()));
    // The text is that of a pupil of the class; which one, the last
    // refresh decides (sorting refreshes only the editors).
    for (int r = 1; r < sg->rowCount(); ++r)
        if (sg->rowTexts(r).mid(1) != rows[r - 1].mid(1) || klassenKey(sg->cell(0, r)) != klassenKey(rows[r - 1][0]))
            return fail(QStringLiteral("class overview row %1 shows %2, the model %3").arg(r).arg(sg->rowTexts(r).join('|'), rows[r - 1].join('|')));
    return true;
}

void TSeqRun::adoptOrder(const TEditor* editor)
{
    // Only pupil lists are sorted, and an unsorted criterion leaves the model's order alone.
    if (!editor || editor->getDataType() != dtSch)
        return;
    MView* v = viewOf(editor);
    const TSortCritType crit = v ? v->sortedBy : FModel.sortedBy;
    if (crit == sc_NotSorted)
        return;
    const TData* list = editor->getData();
    QList<TRecId> order;
    for (int i = 1; i <= list->Anz(); ++i)
        order << list->getNr(i);
    // The pupils before sorting: a view's own list, with its own record first when it has one, or
    // else all the model's pupils.
    QList<TRecId> before = v ? v->pupils : FModel.select([](const MSchueler&) { return true; });
    if (v && v->ownEmpty)
        before.prepend(v->ownId);
    QList<TRecId> a = order;
    QList<TRecId> b = before;
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    // Both id lists are compared sorted, so only membership counts here, not order.
    if (a != b) {
        fail(QStringLiteral("sorting changed which pupils the list holds"));
        return;
    }
    // The program's order becomes the model's: a view's pupils, or the model's whole pupil list
    // rebuilt in that order.
    if (v) {
        if (!v->ownEmpty)
            v->pupils = order;
    } else {
        QList<MEntry<MSchueler>> sorted;
        for (TRecId id : order)
            sorted << MEntry<MSchueler>{id, *FModel.pupil(id)};
        FModel.pupils = sorted;
    }
    // Each key must be no smaller than the one before it; keys use the valid project, so an
    // invalid number sorts as none.
    QString last;
    for (TRecId id : order) {
        const MSchueler s = v && v->ownEmpty ? MSchueler() : *FModel.pupil(id);
        const QString key = sortKey(s, FModel.valid(s.zuteil), crit);
        if (key < last) {
            fail(QStringLiteral("\"%1\" sorts after \"%2\" but stands behind it").arg(last, key));
            return;
        }
        last = key;
    }
}

bool TSeqRun::checkOutput(const TData& data, const QList<TOutLine>& out, bool pageBreaks)
{
    // Every record once, in the list's order.
    QStringList got;
    QStringList want;
    const bool pupils = data.getDataType() == dtSch;
    for (const TOutLine& l : out)
        if (l.heading || l.fields.size() < 3) {
            continue;
        } else if (pupils) {
            got << l.fields.mid(0, 3).join(QLatin1Char('|'));
        } else {
            // Blanks before the number; between blanks an empty name is
            // none, the participants follow at once (a maximum below 100
            // parted from them by its blanks).
            const QStringList f = l.fields.value(0).isEmpty() ? l.fields.mid(1) : l.fields;
            static const QRegularExpression bounds(QStringLiteral("^\\d+--( *\\d+)?$"));
            // Only a positive number starts a project record. When the second field matches "n--"
            // or "n-- m", the name was empty and the bounds moved up, so the name is taken as
            // empty.
            if (f[0].toInt() > 0)
                got << f[0] + QLatin1Char('|') + (bounds.match(f[1]).hasMatch() ? QString() : f[1]);
        }
    for (int i = 1; i <= data.Anz(); ++i) {
        if (pupils) {
            const auto* s = static_cast<const TSchueler*>(data.getNr(i));
            // The class is the grade padded to two places plus the department, trimmed: grade 5
            // with "a" gives "5a".
            const QString klasse = QString::asprintf("%2d", s->jgst) + s->abt;
            want << QStringList{s->name.trimmed(), klasse.trimmed(), QString::number(s->zuteil)}.join(QLatin1Char('|'));
        } else {
            const auto* p = static_cast<const TProjekt*>(data.getNr(i));
            want << QString::number(p->nr) + QLatin1Char('|') + p->name.trimmed();
        }
    }
    if (got != want)
        return fail(QStringLiteral("printed or exported records:\n  %1\nthe list holds:\n  %2")
                        .arg(got.join(QStringLiteral("\n  ")), want.join(QStringLiteral("\n  "))));
    if (!pupils)
        return true;

    // Every pupil under the heading of its category, each category once: a
    // class once whatever the letter case of its departments, under the
    // class text of its first pupil.
    const TSortCritType sort = static_cast<const TSchuelerData&>(data).getSort();
    // Under class sorting the category is the class key of the heading after "Klasse ", otherwise
    // the heading itself. A category seen twice fails, and with page breaks each new category must
    // start on a later page than the last record before it.
    QString heading;
    int lastPage = 0;
    bool first = false;
    QStringList categories;
    for (const TOutLine& l : out) {
        if (l.heading) {
            heading = l.fields.value(0).simplified();
            const QString category = sort == sc_Kl_N ? classKey(heading.mid(7)) : l.fields.value(0);
            if (categories.contains(category))
                return fail(QStringLiteral("the category \"%1\" shows twice").arg(heading));
            if (pageBreaks && !categories.isEmpty() && l.page <= lastPage)
                return fail(QStringLiteral("the category \"%1\" starts on the page of the one before").arg(heading));
            categories << category;
            first = true;
            continue;
        }
        if (l.fields.size() < 3)
            continue;
        // lastPage follows records only, so a heading's page is compared with that of the record
        // that ends the category before.
        lastPage = l.page;
        const QString klasse = l.fields[1];
        const int z = l.fields[2].toInt();
        bool under = false;
        switch (sort) {
        case sc_Kl_N:
            // A pupil must share its heading's class key, and the first pupil after a heading must
            // also match the heading's text exactly.
            under = classKey(klasse) == classKey(heading.mid(7)) && (!first || heading == QStringLiteral("Klasse ") + klasse);
            break;
        case sc_P_N:
        case sc_P_Kl:
            // Under project sorting a pupil on a valid project stands under a heading that begins
            // with that project's number and name, and any other pupil under the unassigned
            // caption.
            under = z >= 1 && z <= ProjektData->Anz()
                        ? heading.startsWith(QStringLiteral("Projekt %1: %2 (").arg(z).arg(ProjektData->getNr(z)->name).simplified())
                        : heading == Unassigned;
            break;
        default:
            // Under name sorting the heading is the first character of the pupil's name.
            under = heading == l.fields[0].left(1);
            break;
        }
        if (!under)
            return fail(QStringLiteral("\"%1\" stands under \"%2\"").arg(l.fields.join('|'), heading));
        first = false;
    }
    return true;
}

bool TSeqRun::checkAssignment(int depth)
{
    // The run's result, before the model takes it: every pupil with an
    // admissible choice within the depth is on one of them, every other
    // pupil on none.
    QList<int> count(FModel.projectCount() + 1);
    for (int i = 1; i <= SchuelerData->Anz(); ++i)
        ++count[FModel.valid(SchuelerData->getNr(i)->zuteil)];
    // The promise below is checked only where every project's minimum is at most its maximum.
    bool ordered = true;
    for (const auto& e : FModel.projects)
        ordered = ordered && e.r.min <= e.r.max;
    for (int i = 1; i <= SchuelerData->Anz(); ++i) {
        const MSchueler& s = FModel.pupils[i - 1].r;
        const int z = SchuelerData->getNr(i)->zuteil;
        const QList<int> ranks = FModel.admissible(s, depth);
        bool onChoice = false;
        for (int r : ranks)
            onChoice = onChoice || s.wahl[r] == z;
        // A pupil without admissible choices must be on 0; any other pupil must be on the project
        // of one of them.
        if (ranks.isEmpty() ? z != 0 : !onChoice) {
            QStringList admissible;
            for (int r : ranks)
                admissible << QString::number(s.wahl[r]);
            return fail(QStringLiteral("pupil %1 (%2) was assigned to project %3, its admissible choices within depth %4 being %5")
                            .arg(i).arg(s.name).arg(z).arg(depth).arg(admissible.join(',')));
        }
    }
    if (!ordered)
        return true;
    // What the passes promise: a project is over its maximum only while
    // none of its pupils has an admissible choice in a project below its
    // minimum, nor one below its maximum unless the last pass took a pupil
    // from there to a better choice of it.
    for (int i = 1; i <= SchuelerData->Anz(); ++i) {
        // Only pupils on a project above its maximum are examined.
        const int p = SchuelerData->getNr(i)->zuteil;
        if (p == 0 || count[p] <= FModel.projects[p - 1].r.max)
            continue;
        const MSchueler& s = FModel.pupils[i - 1].r;
        for (int r : FModel.admissible(s, depth)) {
            const int q = s.wahl[r];
            const MProjekt& Q = FModel.projects[q - 1].r;
            // The pupil's own project, or a choice that is already full, gives no complaint.
            if (q == p || count[q] >= Q.max)
                continue;
            bool improved = false;
            // A target below its minimum always fails; at or above its minimum, the overflow is
            // excused when some pupil is on an admissible choice ranked above q while q was
            // admissible for that pupil too. Example: a project holding 11 of at most 10, with a
            // pupil who could join one holding 4 of a minimum of 5, fails.
            for (int j = 1; j <= SchuelerData->Anz() && !improved && count[q] >= Q.min; ++j) {
                const MSchueler& t = FModel.pupils[j - 1].r;
                const int now = SchuelerData->getNr(j)->zuteil;
                const QList<int> tr = FModel.admissible(t, depth);
                for (int k : tr)
                    for (int l : tr)
                        improved = improved || (k < l && t.wahl[k] == now && now != q && t.wahl[l] == q);
            }
            if (!improved)
                return fail(QStringLiteral("project %1 holds %2 of at most %3, while pupil %4 (%5) could join project %6 (%7 of %8 to %9)")
                                .arg(p).arg(count[p]).arg(FModel.projects[p - 1].r.max).arg(i).arg(s.name).arg(q)
                                .arg(count[q]).arg(Q.min).arg(Q.max));
        }
    }
    return true;
}

bool TSeqRun::checkSaved(const QString& file)
{
    // FModel.files holds, under the file name alone, what each saved file should read back as.
    const MFile& m = FModel.files[QFileInfo(file).fileName()];
    std::unique_ptr<TData> fresh;
    if (m.kind == dtPro)
        fresh = std::make_unique<TProjektData>();
    else
        fresh = std::make_unique<TSchuelerData>();
    // Project files are read as project lists, all others as pupil lists.
    TDataFile f(m.kind == dtPro ? ft_proj : ft_teil, file);
    if (!f.OpenRead())
        return fail(QStringLiteral("the saved file %1 does not open").arg(file));
    f.Read(*fresh, false);
    f.Close();
    QStringList got;
    QStringList want;
    for (int i = 1; i <= fresh->Anz(); ++i)
        got << (m.kind == dtPro ? fieldsOf(*static_cast<const TProjekt*>(fresh->getNr(i)))
                                : fieldsOf(*static_cast<const TSchueler*>(fresh->getNr(i)))).join('|');
    // The model's projects are numbered by their place in the saved list.
    for (int i = 0; i < m.projects.size(); ++i)
        want << fieldsOf(m.projects[i], i + 1).join('|');
    for (const MSchueler& s : m.pupils)
        want << fieldsOf(s).join('|');
    // A project list's pseudo-project goes with it too.
    fresh->ClearData();
    // The records read are deleted and the list emptied before the comparison, so they are freed
    // whether the check passes or not.
    for (int i = 0; i < fresh->count(); ++i)
        delete fresh->items(i);
    fresh->clearList();
    if (got != want)
        return fail(QStringLiteral("the saved file reads back as\n  %1\ninstead of\n  %2")
                        .arg(got.join(QStringLiteral("\n  ")), want.join(QStringLiteral("\n  "))));
    return true;
}

bool TSeqRun::checkHandDialog(int row)
{
    // The pupil is judged without its placement while the dialog shows.
    MSchueler s = FModel.pupils[row - 1].r;
    // hand -1 is no placement, 0 the null placement and 1 to 5 a choice; s is judged as if it were
    // unplaced.
    const int hand = s.hand;
    s.hand = -1;
    if (HandDialog->SchuelerName->text() != s.name)
        return fail(QStringLiteral("the placement dialog names \"%1\"").arg(HandDialog->SchuelerName->text()));
    const QRadioButton* checked = hand == -1 ? HandDialog->OptAufheb : hand == 0 ? HandDialog->OptNull : HandDialog->Opt[hand];
    if (!checked->isChecked())
        return fail(QStringLiteral("the placement dialog does not show the placement %1").arg(hand));
    if (!HandDialog->OptAufheb->isEnabled() || !HandDialog->OptNull->isEnabled())
        return fail(QStringLiteral("the placement dialog cannot lift the placement"));
    for (int r = 1; r <= 5; ++r) {
        const int w = s.wahl[r];
        QString text = QStringLiteral("&%1.: keine Wahl").arg(r);
        bool enabled = false;
        // A choice of 0 reads "keine Wahl", a number naming no valid project "unmöglich", and any
        // other its number and name with "&" doubled so it shows as a character and not as a
        // shortcut; only choices the model admits are enabled.
        if (w != 0 && !FModel.valid(w)) {
            text = QStringLiteral("&%1.: unmöglich").arg(r);
        } else if (w != 0) {
            text = QStringLiteral("&%1.: (%2) ").arg(r).arg(w) + QString(FModel.projects[w - 1].r.name).replace("&", "&&");
            enabled = FModel.admits(s, w);
        }
        const QRadioButton* b = HandDialog->Opt[r];
        if (b->text() != text || b->isEnabled() != enabled)
            return fail(QStringLiteral("the placement dialog offers \"%1\" %2abled, the model \"%3\" %4abled")
                            .arg(b->text(), b->isEnabled() ? "en" : "dis", text, enabled ? "en" : "dis"));
    }
    return true;
}

bool TSeqRun::checkRowPanel(const TEditor* editor, bool moved)
{
    const TGridWidget* grid = editor->grid();
    // The row panel pads the grid row to four places: row 7 shows "Zeile    7".
    const QString row = QString::asprintf("Zeile %4d", grid->row());
    if (MainForm->panelText(3) != row)
        return fail(QStringLiteral("the status bar shows \"%1\" on \"%2\"").arg(MainForm->panelText(3), row));
    // And where the cursor moved, the project a choice under it names; none
    // beside other fields. A number naming none leaves the panel as it was.
    const bool choice = editor->getDataType() == dtSch && grid->col() >= 5;
    const int nr = grid->cell(grid->col(), grid->row()).toInt();
    QString project;
    // Panel 4 is checked only after a move, and not where the cursor is on a choice that names no
    // valid project; on choice 7 it must show " (7=" followed by the name and ")", elsewhere
    // nothing.
    if (!moved || (choice && FModel.valid(nr) == 0))
        return true;
    if (choice)
        project = QStringLiteral(" (%1=%2)").arg(nr).arg(FModel.projects[nr - 1].r.name);
    if (MainForm->panelText(4) != project)
        return fail(QStringLiteral("the status bar shows \"%1\" on \"%2\"").arg(MainForm->panelText(4), project));
    return true;
}

bool TSeqRun::checkFilterDialog()
{
    // At every showing the lines name the current projects, and the lines
    // chosen are those of the projects chosen.
    FModel.showFilter();
    const QListWidget* list = SchFilterDialog->MultiFuncList;
    QStringList lines;
    QList<int> chosen;
    for (int i = 0; i < list->count(); ++i) {
        lines << list->item(i)->text();
        if (list->item(i)->isSelected())
            chosen << i;
    }
    if (SchFilterDialog->MultiFuncCombo->currentIndex() != FModel.filter.item)
        return fail(QStringLiteral("the filter dialog shows the item %1, the model %2")
                        .arg(SchFilterDialog->MultiFuncCombo->currentIndex()).arg(FModel.filter.item));
    if (lines != FModel.filterLines())
        return fail(QStringLiteral("the filter dialog offers\n  %1\nthe model\n  %2")
                        .arg(lines.join(QStringLiteral("\n  ")), FModel.filterLines().join(QStringLiteral("\n  "))));
    // Compared one by one: an empty list may hold no data at all.
    const QList<int> wanted = FModel.filterChosen();
    if (!std::equal(chosen.begin(), chosen.end(), wanted.begin(), wanted.end())) {
        QStringList got, want;
        for (int i : chosen)
            got << QString::number(i);
        for (int i : FModel.filterChosen())
            want << QString::number(i);
        return fail(QStringLiteral("the filter dialog has the lines %1 chosen, the model %2").arg(got.join(','), want.join(',')));
    }
    return true;
}

bool TSeqRun::checkProjectStat(int nr)
{
    // Counts over all pupils: A those who chose the project at any rank, once each; W and UW the
    // choices by rank, all and refused; F1 and UF1 the fixed pupils whose first choice it is; E
    // those on it, F3 those of them fixed and on their first choice, and EW those on it by the
    // rank they got.
    const MProjekt& p = FModel.projects[nr - 1].r;
    int A = 0, F1 = 0, E = 0, F3 = 0, UA = 0, UF1 = 0;
    int W[6] = {};
    int UW[6] = {};
    int EW[6] = {};
    for (const auto& e : FModel.pupils) {
        const MSchueler& s = e.r;
        const bool refused = !FModel.admits(s, nr);
        bool chose = false;
        for (int k = 1; k <= 5; ++k)
            if (s.wahl[k] == nr) {
                chose = true;
                ++W[k];
                UW[k] += refused;
            }
        A += chose;
        UA += chose && refused;
        F1 += chose && s.fest && s.wahl[1] == nr;
        UF1 += chose && s.fest && s.wahl[1] == nr && refused;
        if (FModel.valid(s.zuteil) == nr) {
            ++E;
            const int pr = FModel.priority(s);
            F3 += pr == 1 && s.fest;
            if (pr >= 1)
                ++EW[pr];
        }
    }
    // Open to both genders shows nothing; open to neither is described as open only to fixed
    // pupils.
    const QString admitted = p.weib && p.maenn ? QString()
                             : p.weib          ? QStringLiteral("nur weiblichen Teilnehmern offen")
                             : p.maenn         ? QStringLiteral("nur männlichen Teilnehmern offen")
                                               : QStringLiteral("nur fest eingeteilten Schülern offen");
    // Too little demand shows when fewer pupils chose the project than its minimum, and only when
    // there are pupils.
    const QList<std::pair<const QWidget*, QString>> fields = {
        {ProStatD->Nr, QString::number(nr)},
        {ProStatD->Name, p.name},
        {ProStatD->JgMin, QString::number(p.jgmin)},
        {ProStatD->JgMax, QString::number(p.jgmax)},
        {ProStatD->WeiblMaennl, admitted},
        {ProStatD->Gestrichen, p.gesp ? QStringLiteral("Projekt gestrichen") : QStringLiteral("Projekt offen")},
        {ProStatD->TeilnMin, QString::number(p.min)},
        {ProStatD->TeilnMax, QString::number(p.max)},
        {ProStatD->TeilnAnz, QString::number(E)},
        {ProStatD->ZuWenig, p.min > A && FModel.pupilCount() > 0 ? QStringLiteral("Zu wenig Nachfrage!") : QString()}};
    for (const auto& [w, text] : fields)
        if (shown(w) != text)
            return fail(QStringLiteral("the statistics of project %1 show \"%2\" in %3, the model \"%4\"").arg(nr).arg(shown(w), w->objectName(), text));
    QList<QStringList> grid = {
        {QString(), "Gesamt", "Fest", "1.-Wahl", "2.-Wahl", "3.-Wahl", "4.-Wahl", "5.-Wahl"},
        {"Wahlen", QString::number(A), QString::number(F1)},
        {"Davon ungültig", QString::number(UA), QString::number(UF1)},
        {"Eingeteilt", QString::number(E), QString::number(F3)}};
    for (int k = 1; k <= 5; ++k) {
        grid[1] << QString::number(W[k]);
        grid[2] << QString::number(UW[k]);
        grid[3] << QString::number(EW[k]);
    }
    // Row 0 is the header, and its first cell is not compared.
    for (int r = 0; r < 4; ++r)
        for (int c = r == 0 ? 1 : 0; c < 8; ++c)
            if (ProStatD->Grid->cell(c, r) != grid[r][c])
                return fail(QStringLiteral("the statistics of project %1 show \"%2\" in cell %3,%4, the model \"%5\"")
                                .arg(nr).arg(ProStatD->Grid->cell(c, r)).arg(c).arg(r).arg(grid[r][c]));
    const TTrackBar* bar = ProStatD->TrackBar;
    // The track bar shows the minimum, the maximum and the pupils on the project, each clamped to
    // 0 to 100.
    if (bar->selStart() != std::clamp(p.min, 0, 100) || bar->selEnd() != std::clamp(p.max, 0, 100) || bar->value() != std::clamp(E, 0, 100))
        return fail(QStringLiteral("the track bar of project %1 shows %2 in %3 to %4").arg(nr).arg(bar->value()).arg(bar->selStart()).arg(bar->selEnd()));
    return true;
}

bool TSeqRun::checkPupilStat(const QList<TRecId>& pupils, const QString& heading)
{
    // Only the given pupils are counted; counts[0] holds the fixed pupils apart from their ranks,
    // so a fixed pupil also counts under the rank it is on.
    int boys = 0, girls = 0, none = 0, incomplete = 0, invalid = 0, U = 0;
    int counts[6] = {};   // fixed, then ranks 1..5
    for (TRecId id : pupils) {
        const MSchueler& s = *FModel.pupil(id);
        boys += s.boy;
        girls += !s.boy;
        none += s.wahlAnz() == 0;
        // Incomplete means not fixed, not placed by hand and with one to four choices.
        incomplete += !s.fest && s.hand == -1 && s.wahlAnz() >= 1 && s.wahlAnz() <= 4;
        // Invalid pupils have no admissible choice at all; with no projects no pupil is invalid.
        invalid += FModel.projectCount() > 0 && FModel.admissible(s, 5).isEmpty();
        const int p = FModel.priority(s);
        U += p == 0;
        if (p >= 1)
            ++counts[p];
        counts[0] += s.fest;
    }
    const int n = int(pupils.size());
    // The valid pupils are the base of the shares below.
    const int V = n - invalid;
    const QList<std::pair<const QWidget*, QString>> fields = {
        {SchStatD->Klassennamen, heading},
        {SchStatD->SchAnz, QString::number(n)},
        {SchStatD->Maenn, QString::number(boys)},
        {SchStatD->Weib, QString::number(girls)},
        {SchStatD->NichtGew, QString::number(none)},
        {SchStatD->Unvollst, QString::number(incomplete)},
        {SchStatD->Ungueltig, QString::number(invalid)},
        {SchStatD->Gueltig, QString::number(V)}};
    for (const auto& [w, text] : fields)
        if (shown(w) != text)
            return fail(QStringLiteral("the pupil statistics of \"%1\" show \"%2\" in %3, the model \"%4\"").arg(heading, shown(w), w->objectName(), text));
    // Row 1 starts with the pupils on no project and row 2 with an empty cell; both go on with the
    // fixed pupils and ranks 1 to 5.
    QList<QStringList> grid = {{"Nicht eint.", "Fest", "1.-Wahl", "2.-Wahl", "3.-Wahl", "4.-Wahl", "5.-Wahl"},
                               {QString::number(U)},
                               {QString()}};
    for (int c = 0; c <= 5; ++c) {
        grid[1] << QString::number(counts[c]);
        grid[2] << share(counts[c], V);
    }
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 7; ++c)
            if (SchStatD->Grid->cell(c, r) != grid[r][c])
                return fail(QStringLiteral("the pupil statistics of \"%1\" show \"%2\" in cell %3,%4, the model \"%5\"")
                                .arg(heading, SchStatD->Grid->cell(c, r)).arg(c).arg(r).arg(grid[r][c]));
    return true;
}
