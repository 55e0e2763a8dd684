// Whole data files of the three kinds: read, write, read again gives the
// same records without a refused line, and the second write gives the same
// bytes. The records read are exactly those of the lines that parse on
// their own; in a project file a line before the last project that is no
// project (it does not parse, or holds only blanks and control characters,
// those of the bytes the code page leaves undefined among them) keeps its
// place, and the first project whose stored number is not its
// place is named. Read for an open, into a list of its own, the file gives
// the same records, and the list it is taken into holds them.
//
// Input: a byte choosing the kind (WAH, PRO, EIN by its value modulo 3;
// bit 7: a choices file is also read twice into one list), then the file's
// bytes.

#include "UFuzzSupport.h"

#include "data/UDataFile.h"
#include "data/UProjektData.h"
#include "data/USchuelerData.h"

#include <memory>

namespace {

// What reading a file must give.
struct TExpected {
    // The records of the lines that parse on their own, in file order,
    // and in a project file the projects standing in for the lines before
    // a project that are no project; never more than 255 projects, the
    // lines from the first project without a place on not read, nor those
    // waiting before it.
    QList<std::shared_ptr<TSchPro>> records;
    QList<int> standIns;       // the lines standing as projects
    bool refused = false;      // a line was refused, or the 255 cut
    bool badRecord = false;    // a record line that did not parse
    bool project = false;      // a line was a project line
    QList<int> renumbered;     // line, stored and new number of the first shifted project
};

TExpected expectedRecords(const QByteArray& bytes, TFileType kind)
{
    TExpected e;
    if (bytes.left(4096).contains('\0')) {
        e.refused = true;
        return e;   // no text file: nothing is read
    }
    QList<int> pending;   // lines since the last project that are no project
    const auto blank = [](const QString& line) {
        for (QChar c : line)
            if (c != QLatin1Char(' ') && c.unicode() >= 0x20 && (c.unicode() < 0x7f || c.unicode() > 0x9f))
                return false;
        return true;
    };
    int lineNo = 0;
    for (const QByteArray& raw : fileLines(bytes)) {
        ++lineNo;
        const QString line = Ansi::decode(raw);
        if (line.contains(QChar(u'\0'))) {
            e.refused = true;
            if (!line.startsWith(QLatin1Char('/'))) {
                e.badRecord = true;
                pending.append(lineNo);
            }
            continue;
        }
        if (line.isEmpty() || line.startsWith(QLatin1Char('/')))
            continue;
        if (blank(line)) {
            // An empty line of a pupil file; among projects it holds a place.
            if (kind == ft_proj)
                pending.append(lineNo);
            continue;
        }
        try {
            if (kind == ft_proj) {
                auto p = std::make_shared<TProjekt>(0);
                p->FromFileZeile(TZeile(line));
                e.project = true;
                if (e.records.size() + pending.size() >= 255) {
                    e.refused = true;
                    break;
                }
                for (int at : std::as_const(pending)) {
                    auto s = std::shared_ptr<TProjekt>(TProjekt::CreateUnreadable(at));
                    s->CheckAndSetNr(int(e.records.size()) + 1);
                    e.records.append(s);
                    e.standIns.append(at);
                }
                pending.clear();
                const int nr = int(e.records.size()) + 1;
                if (e.renumbered.isEmpty() && p->nr != nr)
                    e.renumbered = {lineNo, p->nr, nr};
                p->CheckAndSetNr(nr);
                e.records.append(p);
            } else {
                auto s = std::make_shared<TSchueler>();
                s->FromFileZeileZT(TZeile(line), kind == ft_teil);
                e.records.append(s);
            }
        } catch (const EProFromZeile&) {
            e.refused = e.badRecord = true;
            pending.append(lineNo);
        } catch (const ESchFromZeile&) {
            e.refused = e.badRecord = true;
        }
    }
    return e;
}

bool sameRecord(const TSchPro* a, const TSchPro* b)
{
    if (a->isProjekt() != b->isProjekt())
        return false;
    if (a->isProjekt())
        return ::sameRecord(*static_cast<const TProjekt*>(a), *static_cast<const TProjekt*>(b));
    return ::sameRecord(*static_cast<const TSchueler*>(a), *static_cast<const TSchueler*>(b));
}

QString describe(const TSchPro* r)
{
    return r->isProjekt() ? ::describe(*static_cast<const TProjekt*>(r))
                          : ::describe(*static_cast<const TSchueler*>(r));
}

int readFile(TFileType kind, const QString& path, TData& into, bool concat = false)
{
    TDataFile f(kind, path);
    FUZZ_CHECK(f.OpenRead());
    const int n = f.Read(into, concat);
    f.Close();
    return n;
}

QByteArray writeFile(TFileType kind, const QString& path, const TData& from)
{
    TDataFile f(kind, path);
    FUZZ_CHECK(f.OpenWrite());
    FUZZ_CHECK(f.Write(from) == from.Anz());
    f.Close();
    return readBytes(path);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static TProjektData* projekte[2] = {new TProjektData, new TProjektData};
    static TSchuelerData* schueler[2] = {new TSchuelerData, new TSchuelerData};

    TFuzzInput in(data, size);
    const std::uint8_t kindByte = in.byte();
    const TFileType kind = TFileType(kindByte % 3);
    const QByteArray bytes = in.rest();
    TData& first = kind == ft_proj ? static_cast<TData&>(*projekte[0]) : *schueler[0];
    TData& second = kind == ft_proj ? static_cast<TData&>(*projekte[1]) : *schueler[1];

    const QString original = fuzzPath(QStringLiteral("original"));
    const QString written = fuzzPath(QStringLiteral("written"));
    writeBytes(original, bytes);

    TFuzzUi ui;
    TDataFile reader(kind, original);
    FUZZ_CHECK(reader.OpenRead());
    const int n = reader.Read(first, false);
    reader.Close();
    const TExpected e = expectedRecords(bytes, kind);
    const QList<std::shared_ptr<TSchPro>>& expected = e.records;
    const int unread = int(e.standIns.size());
    // A file with bad lines and not one project line says so once.
    if (kind == ft_proj && e.badRecord && !e.project)
        FUZZ_CHECK_MSG(ui.messages.size() == 1, QString::number(ui.messages.size()));
    FUZZ_CHECK_MSG(n == expected.size() - unread,
                   QStringLiteral("%1 read, %2 expected").arg(n).arg(expected.size() - unread));
    FUZZ_CHECK(first.Anz() == expected.size());
    for (int i = 1; i <= first.Anz(); ++i)
        FUZZ_CHECK_MSG(sameRecord(first.getNr(i), expected[i - 1].get()),
                       describe(first.getNr(i)) + QStringLiteral("\n  ") + describe(expected[i - 1].get()));
    FUZZ_CHECK(reader.StandInLines() == e.standIns);
    const TProjektPlaetze::TRenumbered& r = reader.Renumbered();
    FUZZ_CHECK((r.line == 0 ? QList<int>() : QList<int>{r.line, r.stored, r.nr}) == e.renumbered);
    if (kind != ft_wahl)
        FUZZ_CHECK(reader.ReadComplete() == !e.refused);
    // Every line that gave no record and was reported or stood in for is
    // named, in file order.
    int previous = 0;
    for (const TSkippedLine& skipped : reader.SkippedLines()) {
        FUZZ_CHECK(skipped.line > previous && !skipped.reason.isEmpty());
        previous = skipped.line;
    }

    // Read for an open, into a list of its own: the same records, taken
    // into the list only when there are any.
    {
        TFuzzUi quiet;
        TDataFileSet set(kind);
        set.Read(original);
        FUZZ_CHECK(set.Anz() == n);
        FUZZ_CHECK(set.HoldsRecords() == (first.Anz() > 0));
        if (set.HoldsRecords()) {
            set.TakeInto(second);
            FUZZ_CHECK(second.Anz() == first.Anz());
            for (int i = 1; i <= first.Anz(); ++i)
                FUZZ_CHECK(sameRecord(first.getNr(i), second.getNr(i)));
            FUZZ_CHECK(second.getFilename().isEmpty() == !(reader.ReadComplete()));
            second.ClearData();
        }
    }

    if (kind == ft_wahl && (kindByte & 0x80)) {
        // Several choices files into one list: the second after the first.
        FUZZ_CHECK(readFile(kind, original, second) == n);
        FUZZ_CHECK(readFile(kind, original, second, true) == n);
        FUZZ_CHECK(second.Anz() == 2 * n);
        for (int i = 1; i <= 2 * n; ++i)
            FUZZ_CHECK(sameRecord(second.getNr(i), expected[(i - 1) % n].get()));
        second.ClearData();
    }

    // Written, every record reads whole, those standing in for a bad line
    // too.
    const int all = first.Anz();
    const QByteArray out = writeFile(kind, written, first);
    FUZZ_CHECK(out.count("\r\n") == all && (all == 0 || out.endsWith("\r\n")));

    ui.messages.clear();
    const int n2 = readFile(kind, written, second);
    FUZZ_CHECK_MSG(ui.messages.isEmpty(), ui.messages.first().text);
    FUZZ_CHECK(n2 == all);
    for (int i = 1; i <= all; ++i)
        FUZZ_CHECK_MSG(sameRecord(first.getNr(i), second.getNr(i)),
                       describe(first.getNr(i)) + QStringLiteral("\n  ") + describe(second.getNr(i)));
    const QByteArray again = writeFile(kind, written, second);
    FUZZ_CHECK(again == out);

    first.ClearData();
    second.ClearData();
    return 0;
}
