// Imports a synthetic pupil register of 100,000 lines in each of the three
// line conventions into a pupil list and prints the times. Arguments, when
// given, choose the registers by their labels.

#include "import/UImport.h"

#include "data/USchuelerData.h"
#include "platform/UAnsiText.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// The number of lines per register; writeRegister reserves about 40 bytes for each.
constexpr int kLines = 100000;
// Each register is imported this many times, and the shortest time is reported.
constexpr int kRuns = 3;

// Several names carry umlauts, so every register holds non-ASCII letters that pass through
// Ansi::encode.
const char* const kLast[] = {"Müller", "Schmidt", "Schneider", "Fischer", "Weber", "Meyer", "Wagner",
                             "Becker", "Schulz", "Hoffmann", "Schäfer", "Koch", "Bauer", "Richter",
                             "Klein", "Wolf", "Schröder", "Neumann", "Schwarz", "Zimmermann"};
const char* const kFirst[] = {"Anna", "Ben", "Clara", "David", "Emma", "Felix", "Greta", "Hannes",
                              "Ida", "Jonas", "Käthe", "Lukas", "Mia", "Noah", "Öztürk", "Paul"};

// One register variant: its label, used for the arguments and the output, the options and element
// positions handed to the import, and the function that formats one pupil as a line.
struct TRegister {
    const char* label;
    TImportOptions options;
    TElements elements;
    QString (*line)(const QString& last, const QString& first, int grade, char dept, bool male);
};

// Writes the name quoted, then the class, then m or w: Müller, Anna, grade 10, class a, male gives
// "Müller, Anna",10a,m.
QString dataBaseLine(const QString& last, const QString& first, int grade, char dept, bool male)
{
    return QStringLiteral("\"%1, %2\",%3%4,%5").arg(last, first).arg(grade).arg(QLatin1Char(dept))
        .arg(male ? QLatin1Char('m') : QLatin1Char('w'));
}

// Writes the fields joined by " ; ": Koch ; Ben ; 9 ; c ; männlich.
QString conventionalLine(const QString& last, const QString& first, int grade, char dept, bool male)
{
    return QStringLiteral("%1 ; %2 ; %3 ; %4 ; %5").arg(last, first).arg(grade).arg(QLatin1Char(dept))
        .arg(male ? QStringLiteral("männlich") : QStringLiteral("weiblich"));
}

// The name is padded to 25 characters and the grade (right-aligned in 2) with the class to 6, so
// the fields start at 1, 26 and 32. The longest name here, "Zimmermann, Hannes", has 18
// characters, so it never pushes the later fields out of place.
QString positionsLine(const QString& last, const QString& first, int grade, char dept, bool male)
{
    return (last + QStringLiteral(", ") + first).leftJustified(25, QLatin1Char(' '))
        + QStringLiteral("%1%2").arg(grade, 2).arg(QLatin1Char(dept)).leftJustified(6, QLatin1Char(' '))
        + (male ? QStringLiteral("m") : QStringLiteral("w"));
}

// Each variant starts from the defaults and sets only what its line format needs; highestEl is the
// number of fields in each line.
QList<TRegister> registers()
{
    TRegister db{"database", DefaultOptions, DefaultElements, dataBaseLine};
    db.elements.elName = 1;
    db.elements.elKl = 2;
    db.elements.elGeschl = 3;
    db.elements.highestEl = 3;

    TRegister conv{"separated", DefaultOptions, DefaultElements, conventionalLine};
    conv.options.imFormat = imConventional;
    conv.options.imSepString = QStringLiteral(";");
    conv.elements.elNName = 1;
    conv.elements.elVName = 2;
    conv.elements.elJgst = 3;
    conv.elements.elAbt = 4;
    conv.elements.elGeschl = 5;
    conv.elements.elGM = QStringLiteral("männlich");
    conv.elements.elGW = QStringLiteral("weiblich");
    conv.elements.highestEl = 5;

    TRegister pos{"fixed positions", DefaultOptions, DefaultElements, positionsLine};
    pos.options.imFormat = imPositions;   // 1, 26, 32
    pos.elements.elName = 1;
    pos.elements.elKl = 2;
    pos.elements.elGeschl = 3;
    pos.elements.highestEl = 3;
    // Every line refused (grade 14 and more), the errors ignored.
    TRegister bad{"refused, ignored", DefaultOptions, db.elements, [](const QString& last, const QString& first,
                                                                      int grade, char dept, bool male) {
                      return dataBaseLine(last, first, grade + 9, dept, male);
                  }};
    bad.options.imIgnoreErr = true;
    return {db, conv, pos, bad};
}

bool writeRegister(const QString& path, const TRegister& r)
{
    // The fixed seed 7 gives every register and every call the same sequence of pupils, so the
    // variants differ only in their line format.
    QRandomGenerator random(7);
    QByteArray bytes;
    bytes.reserve(kLines * 40);
    for (int i = 0; i < kLines; ++i) {
        const QString last = QString::fromUtf8(kLast[random.bounded(int(std::size(kLast)))]);
        const QString first = QString::fromUtf8(kFirst[random.bounded(int(std::size(kFirst)))]);
        // bounded(n) returns 0..n-1, so grades run 5..13 and classes a..e.
        const int grade = 5 + random.bounded(9);
        const char dept = char('a' + random.bounded(5));
        bytes += Ansi::encode(r.line(last, first, grade, dept, random.bounded(2) == 1));
        // CRLF ends every line, including the last.
        bytes += "\r\n";
    }
    QFile f(path);
    // Returns false when the file cannot be opened or the write comes up short.
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    std::printf("import of a pupil register, %d lines, best of %d runs\n", kLines, kRuns);
    int status = 0;
    // Arguments, when given, choose registers by label.
    const QStringList chosen = app.arguments().mid(1);
    for (const TRegister& r : registers()) {
        if (!chosen.isEmpty() && !chosen.contains(QString::fromLatin1(r.label)))
            continue;
        const QString path = dir.filePath(QString::fromLatin1(r.label) + QStringLiteral(".txt"));
        if (!writeRegister(path, r)) {
            std::printf("cannot write %s\n", qPrintable(path));
            return 1;
        }
        // -1 means no run has finished yet, and the fastest run is kept. pupils keeps the count
        // from the last run.
        qint64 best = -1;
        int pupils = 0;
        for (int run = 0; run < kRuns; ++run) {
            TSchuelerData list;
            QElapsedTimer timer;
            timer.start();
            pupils = list.ImportFromFile(path, r.options, r.elements);
            // The time is taken before ClearData, so freeing the list is not measured.
            const qint64 ms = timer.elapsed();
            list.ClearData();
            if (best < 0 || ms < best)
                best = ms;
        }
        std::printf("  %-16s %7d pupils  %5lld ms  (%.1f MB)\n", r.label, pupils, static_cast<long long>(best),
                    QFileInfo(path).size() / 1e6);
        // The refused register must import nothing and every other register must import every
        // line. Any mismatch sets the exit status to 1, but the remaining registers still run.
        const int expected = r.options.imIgnoreErr ? 0 : kLines;
        if (pupils != expected)
            status = 1;
    }
    return status;
}
