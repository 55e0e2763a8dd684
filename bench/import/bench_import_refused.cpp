// Registers the import refuses: one line of 50 MB (a file of another
// kind, or an export without line breaks) in each convention, and 100,000
// bad lines. The preview and the import without windows, then the
// wizard's page "Elemente" and the import command with Qt's own message
// boxes, offscreen. Prints the times and how far the process grew for each
// step.
//
// Arguments: the steps (preview, import, wizard, command) and the registers
// (by label) to run, all of either kind when none is named;
// KESTRIN_LONGLINE_MB sets the long line's size.

#include "app/main.h"
#include "bench/UBenchUi.h"
#include "data/USchuelerData.h"
#include "import/UImportDialog.h"
#include "platform/UAnsiText.h"
#include "platform/UApplication.h"
#include "platform/UQtUi.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <malloc.h>

namespace {

struct TLongLine {
    const char* label;
    const char* what;
    QByteArray piece;   // repeated, whole, up to the line's size
    TImportOptions options;
    TElements elements;
    QByteArray tail = {};   // after the pieces
    int lines = 1;          // more: each piece a line of its own
};

// Separated by ";": rows joined without their line ends, so the fourth
// field ("wSchmidt") is no gender. Database: an XML export on one line,
// no separator in it. Fixed positions: the third field runs to the end of
// the line and is no gender.
QList<TLongLine> longLines()
{
    TLongLine conv{"separated", "rows without line ends", "M\xFCller;Anna;10a;wSchmidt;Ben;9b;m", DefaultOptions,
                   DefaultElements};
    conv.options.imFormat = imConventional;
    conv.options.imSepString = QStringLiteral(";");
    conv.elements.elNName = 1;
    conv.elements.elVName = 2;
    conv.elements.elKl = 3;
    conv.elements.elGeschl = 4;
    conv.elements.highestEl = 4;

    TLongLine db{"database", "XML on one line",
                 "<schueler name=\"M\xFCller Anna\" klasse=\"10a\" geschlecht=\"w\"/>", DefaultOptions,
                 DefaultElements};
    db.elements.elName = 1;
    db.elements.elKl = 2;
    db.elements.elGeschl = 3;
    db.elements.highestEl = 3;

    TLongLine pos{"positions", "fixed positions, one field of the whole line", "M\xFCller Anna 10a w ", DefaultOptions,
                  DefaultElements};
    pos.options.imFormat = imPositions;   // 1, 26, 32
    pos.elements.elName = 1;
    pos.elements.elKl = 2;
    pos.elements.elGeschl = 3;
    pos.elements.highestEl = 3;

    // A name of Cyrillic letters, which have no base letters in the code
    // page, in UTF-8.
    TLongLine name{"name", "separated, a Cyrillic name in UTF-8", QStringLiteral("Иванова Анна ").toUtf8(),
                   conv.options, DefaultElements, ";10a;w"};
    name.elements.elName = 1;
    name.elements.elKl = 2;
    name.elements.elGeschl = 3;
    name.elements.highestEl = 3;

    TLongLine many{"many", "100,000 lines, each with a class that is none", "M\xFCller Anna;10x;w", conv.options,
                   name.elements};
    many.lines = 100000;
    return {conv, db, pos, name, many};
}

bool writeLine(const QString& path, const TLongLine& r, qint64 size)
{
    QByteArray line;
    if (r.lines > 1) {
        for (int i = 0; i < r.lines; ++i)
            line += r.piece + "\r\n";
    } else {
        line.reserve(size + r.piece.size());
        while (line.size() + r.piece.size() + r.tail.size() <= size)
            line += r.piece;
        line += r.tail;
    }
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(line) == line.size();
}

// The peak of the process's resident memory since the last reset, in MB.
double peakMb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return -1;
}

void resetPeak()
{
    malloc_trim(0);   // what earlier steps freed goes back to the system
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly))
        refs.write("5");
}

void report(const char* step, qint64 ms, const QString& note = QString())
{
    std::printf("    %-34s %7lld ms  peak %7.0f MB  %s\n", step, static_cast<long long>(ms), peakMb(),
                qPrintable(note));
    std::fflush(stdout);
}

// Qt's own message boxes, each answered once it is shown and laid out:
// "&Ignorieren" for the question, OK for the rest. Files come from the
// bench seam.
class TBoxUi : public TBenchUi {
public:
    TQtUi qt;
    QStringList texts;
    int longestDetails = 0;
    QSize largestBox;

    TModalResult messageBox(const TMessage& m) override
    {
        texts << m.text;
        longestDetails = qMax(longestDetails, int(m.details.size()));
        if (m.buttons & mbNo)
            return TModalResult::mrNo;   // no save question of ours
        QTimer::singleShot(0, [this] { answer(); });
        return qt.messageBox(m);
    }

private:
    void answer()
    {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            QTimer::singleShot(10, [this] { answer(); });
            return;
        }
        // The details shown, as a user who wants them clicks.
        for (QAbstractButton* b : box->buttons())
            if (box->buttonRole(b) == QMessageBox::ActionRole)
                b->click();
        box->grab();   // laid out and painted as shown
        largestBox = largestBox.expandedTo(box->size());
        for (QAbstractButton* b : box->buttons()) {
            if (b->text() == QLatin1String("&Ignorieren") || b->text() == QLatin1String("OK")) {
                b->click();
                return;
            }
        }
    }
};

}   // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    TApplication app(argc, argv);
    const QStringList allSteps = {QStringLiteral("preview"), QStringLiteral("import"), QStringLiteral("wizard"),
                                  QStringLiteral("command")};
    QStringList steps;
    QStringList labels;
    for (const QString& a : app.arguments().mid(1))
        (allSteps.contains(a) ? steps : labels) << a;
    if (steps.isEmpty())
        steps = allSteps;
    const qint64 mb = qEnvironmentVariableIsSet("KESTRIN_LONGLINE_MB") ? qEnvironmentVariableIntValue("KESTRIN_LONGLINE_MB") : 50;
    const qint64 size = mb * 1000 * 1000;

    QTemporaryDir dir;
    TBoxUi ui;
    SetUi(&ui);
    CreateForms();
    MainForm->show();
    QApplication::processEvents();

    std::printf("registers refused: one line of %lld bytes, many bad lines\n", static_cast<long long>(size));
    for (const TLongLine& r : longLines()) {
        if (!labels.isEmpty() && !labels.contains(QString::fromLatin1(r.label)))
            continue;
        const QString path = dir.filePath(QString::fromLatin1(r.label) + QStringLiteral(".txt"));
        if (!writeLine(path, r, size)) {
            std::printf("cannot write %s\n", qPrintable(path));
            return 1;
        }
        std::printf("  %s (%s, %.1f MB)\n", r.label, r.what, double(QFileInfo(path).size()) / 1e6);
        QElapsedTimer clock;

        if (steps.contains(QLatin1String("preview"))) {
            resetPeak();
            clock.start();
            QStringList lines, values;
            const int fields = ImportPreview(path, r.options, 1, lines, values);
            report("preview", clock.elapsed(),
                   QStringLiteral("%1 fields, line shown as %2 characters").arg(fields).arg(lines.value(0).size()));
        }

        if (steps.contains(QLatin1String("import"))) {
            for (const bool ignore : {true, false}) {
                TSchuelerData list;
                TImportOptions options = r.options;
                options.imIgnoreErr = ignore;
                TBenchUi quiet;
                quiet.answer = [](const TMessage&) { return TModalResult::mrIgnore; };
                SetUi(&quiet);
                resetPeak();
                clock.start();
                TImportCounts counts;
                list.ImportFromFile(path, options, r.elements, &counts);
                const qint64 ms = clock.elapsed();
                SetUi(&ui);
                report(ignore ? "import, bad lines ignored" : "import, asked, \"&Ignorieren\"", ms,
                       QStringLiteral("%1 pupils, %2 passed over, question of %3 characters")
                           .arg(counts.imported)
                           .arg(counts.passedOver)
                           .arg(quiet.shown.value(0).size()));
            }
        }

        // The wizard takes the layout from a format definition file, as a
        // user who has one does.
        const QString format = dir.filePath(QString::fromLatin1(r.label) + QStringLiteral(".FMT"));
        QFile fmt(format);
        if (!fmt.open(QIODevice::WriteOnly) || fmt.write(FormatToBytes(r.options, r.elements)) != kFormatFileBytes) {
            std::printf("cannot write %s\n", qPrintable(format));
            return 1;
        }
        fmt.close();
        const auto openFormat = [&] {
            ui.file = format;
            ImportDialog->OpenFBut->click();
            ui.file = path;
        };

        if (steps.contains(QLatin1String("wizard"))) {
            resetPeak();
            clock.start();
            qint64 shownMs = 0;
            QTimer::singleShot(0, ImportDialog, [&] {
                openFormat();
                ImportDialog->Pages->setCurrentWidget(ImportDialog->ElementsPage);
                ImportDialog->grab();   // laid out and painted
                shownMs = clock.elapsed();
                ImportDialog->CancelButton->click();
            });
            ImportDialog->setMockFileName(path);
            ImportDialog->exec();
            report("wizard, page \"Elemente\" shown", shownMs,
                   QStringLiteral("line shown as %1 characters")
                       .arg(ImportDialog->LineBox->document()->firstBlock().length() - 1));
        }

        if (steps.contains(QLatin1String("command"))) {
            ui.file = path;
            ui.texts.clear();
            resetPeak();
            clock.start();
            QTimer::singleShot(0, ImportDialog, [&] {
                openFormat();
                ImportDialog->OkButton->click();
            });
            MainForm->ImportAct->trigger();
            QApplication::processEvents();
            QString last = ui.texts.value(ui.texts.size() - 1);
            report("import command, Qt's boxes", clock.elapsed(),
                   QStringLiteral("%1 boxes, largest %2x%3, details %4 characters, last: %5")
                       .arg(ui.texts.size())
                       .arg(ui.largestBox.width())
                       .arg(ui.largestBox.height())
                       .arg(ui.longestDetails)
                       .arg(last.replace(QLatin1String("\r\n"), QLatin1String(" / "))));
        }
    }
    DestroyForms();
    SchuelerData->ClearData();
    SetUi(nullptr);
    return 0;
}
