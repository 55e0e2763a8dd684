// The main window with the real widgets offscreen and the scripted seam:
// start-up, geometry, the open and save roads, the unsaved-data question,
// closing editors and the program, the command states.

#include "app/UAboutBox.h"
#include "app/UEditor.h"
#include "app/UIncSearch.h"
#include "app/UKlassenSelect.h"
#include "app/UMainFormHandler.h"
#include "app/USchFilterDialog.h"
#include "assign/UDebugWin.h"
#include "app/main.h"
#include "data/UFilter.h"
#include "data/UProjekt.h"
#include "data/UProjektData.h"
#include "data/USchueler.h"
#include "data/USchuelerData.h"
#include "platform/UAnsiText.h"
#include "platform/UGridWidget.h"
#include "tests/app/UAppForms.h"
#include "tests/support/UGridLanding.h"
#include "tests/support/UQtDialogs.h"
#include "tests/support/UScriptedUi.h"
#include "tests/support/UTestFiles.h"
#include "tests/support/UTestMain.h"
#include "tests/support/UTextFit.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QMenuBar>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStatusBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>
#include <memory>

// Registers the enum with the meta-type system. storedProjectShowsInTheOverview_data adds a
// Qt::Key column and its test reads it with QFETCH, and both need the type registered.
Q_DECLARE_METATYPE(Qt::Key)

namespace {

// Project i gets number i and the name "Projekt i", so numbers match line positions and the reader
// reports no renumbering. The remaining fields are the same on every line. For n = 3 the lines are
// numbered 1, 2 and 3.
QStringList projectLines(int n)
{
    QStringList lines;
    for (int i = 1; i <= n; ++i)
        lines << QStringLiteral("%1; Projekt %1; 5; 10; 2; 20; -; -; 0; ").arg(i);
    return lines;
}

// Pupil i is "Schüler i" in 7a with choices 1, 2 and 3. Odd i are 'w' and even i are 'm', so four
// pupils include two boys (2 and 4), which writeInto relies on. Only with withProject does each
// line get the extra project field that assignment (.EIN) files carry; choices (.WAH) files are
// written without it.
QStringList pupilLines(int n, bool withProject, int project = 0)
{
    QStringList lines;
    for (int i = 1; i <= n; ++i) {
        QString line = QStringLiteral("Schüler %1; %2; 7; a; -; 1; 2; 3; 0; 0; ").arg(i).arg(i % 2 ? 'w' : 'm');
        if (withProject)
            line += QStringLiteral("%1; ").arg(project);
        lines << line;
    }
    return lines;
}

// These are the commands that need a list or an editor. startUp checks that they are off before
// anything is loaded, and newClosesEverything checks that "&Neu" turns them off again.
QStringList disabledAtStart()
{
    return {"BewegModeAct", "AuszugAct", "HandEintAct", "ExportAct", "SaveAsAct", "SaveAct", "PrintAct",
            "InsertHereAct", "InsertEndAct", "DeleteAct", "SearchAct", "AutoEinteilAct", "DelEintAct",
            "DelHandEintAct", "SchStatAct", "ProStatAct"};
}

}   // namespace

// Drives the real main window through FForms and answers its questions through FUi. Each test
// queues on FUi the file names and answers a command will ask for, triggers the command, then
// compares the messages, file dialogs and help contexts recorded on FUi with the lists, editors
// and overviews.
class TestMainForm : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void startUp();
    void overviewButtonsShowWhole_data();
    void overviewButtonsShowWhole();
    void geometry_data();
    void geometry();
    void editorSizeRules();
    void aboutBox();
    void help();
    void f1ShowsTheNearestHelp_data();
    void f1ShowsTheNearestHelp();
    void f1InAnOpenMenu_data();
    void f1InAnOpenMenu();

    void openRoads_data();
    void openRoads();
    void openFailure_data();
    void openFailure();
    void openReadError_data();
    void openReadError();
    void openReadErrorAfterRecords();
    void openBadLine();
    void openJunkLines_data();
    void openJunkLines();
    void openNoProjectFile_data();
    void openNoProjectFile();
    void openNoTextFile_data();
    void openNoTextFile();
    void openControlCharacters_data();
    void openControlCharacters();
    void openCancelled();
    void openWrongKind();
    void openRefusedKeepsNoName_data();
    void openRefusedKeepsNoName();
    void openManyBadLines();
    void openEintClosesViews();
    void aLineBetweenProjects_data();
    void aLineBetweenProjects();
    void refusedOpenChangesNothing_data();
    void refusedOpenChangesNothing();
    void severalChoicesFiles_data();
    void severalChoicesFiles();

    void saveWithName();
    void saveWithoutName_data();
    void saveWithoutName();
    void saveFailed_data();
    void saveFailed();
    void saveExtractView();
    void replacingAFileIsAsked_data();
    void replacingAFileIsAsked();
    void writingOverTheOtherListsFile_data();
    void writingOverTheOtherListsFile();
    void theSaveQuestionWritesTheOtherListBack_data();
    void theSaveQuestionWritesTheOtherListBack();
    void aListDeclinedIsOfferedAgainWhenItsFileIsReplaced();
    void storedProjectShowsInTheOverview_data();
    void storedProjectShowsInTheOverview();

    void saveUnsaved_data();
    void saveUnsaved();
    void saveUnsavedNothingModified();
    void saveUnsavedFailedSave();

    void closeQueryRefused_data();
    void closeQueryRefused();
    void newClosesEverything();
    void newEmptiesWhatAFailedOpenKept_data();
    void newEmptiesWhatAFailedOpenKept();
    void closingEditableEditors();
    void closingAListRecountsBothOverviews_data();
    void closingAListRecountsBothOverviews();
    void emptyListEditor_data();
    void emptyListEditor();
    void editorPlacement();
    void editorsFitTheArea_data();
    void editorsFitTheArea();
    void editorMovedPastTheEdgeScrolls();
    void projektColumnShowsWithWahl5_data();
    void projektColumnShowsWithWahl5();
    void f6SwitchesBetweenEditorAndOverview_data();
    void f6SwitchesBetweenEditorAndOverview();
    void hidingTheOverviewKeepsTheActiveEditor_data();
    void hidingTheOverviewKeepsTheActiveEditor();
    void activateEditorKeepsActive();
    void overviewAndStatusBarFitTheirTexts();
    void overviewNameColumnFitsTheNames_data();
    void overviewNameColumnFitsTheNames();
    void overviewRebuildKeepsTheSelectedRow_data();
    void overviewRebuildKeepsTheSelectedRow();
    void disabledToolButtonsLookDisabled();
    void commandStates_data();
    void commandStates();
    void closingViewKeepsActiveCommands();

private:
    // Looks a command up by object name. findChild gives nullptr for an unknown name, and only
    // startUp checks for that before using the result.
    QAction* action(const QString& name) const { return MainForm->findChild<QAction*>(name); }
    TEditor* openView() { return FForms.openView(); }
    // A file inside this run's temporary folder, which init makes anew for every test and data
    // row.
    QString path(const QString& name) const { return FDir->filePath(name); }
    // Writes a data file and reads it through the command's open road.
    void openFile(QAction* command, const QString& file, const QStringList& lines);
    // Writes a project file of two projects with a bad line between them
    // and opens it through its command, its read failing after the first
    // chunk; the number of descriptors made to fail.
    int openProjectsFailingAfterRecords(const QString& file);
    // Ctrl+S in editor asks for a name; cancelled, file keeps its bytes.
    void saveAsksForAName(TEditor* editor, const QString& file, const QByteArray& bytes);
    // The widget of the named window that gets the focus for F1.
    QWidget* helpKeyTarget(const QString& window);
    // Everything an open may change: both lists with their records, names
    // and flags, the status bar, both overviews, every editor and view.
    QStringList snapshot() const;
    // Projects from s1.PRO (3) and pupils from mid.EIN (4, boys and girls).
    void openBothLists();
    // Writes the list of writer ("projects", "pupils", "boys" for the boys'
    // extract, "export" for an export of the projects) into target.
    void writeInto(const QString& writer, const QString& target);

    // Made anew in init, so answers queued in one test can never be taken by the next.
    std::unique_ptr<TScriptedUi> FUi;
    // Removed with all its files in cleanup.
    std::unique_ptr<QTemporaryDir> FDir;
    // Starts and stops the windows in init and cleanup. overviewButtonsShowWhole restarts them
    // under another font.
    TAppForms FForms;
};

void TestMainForm::initTestCase()
{
    // The offscreen platform looks for no icon theme; the program's pictures
    // come from the installed one.
    QIcon::setThemeSearchPaths(QIcon::themeSearchPaths() << QStringLiteral("/usr/share/icons"));
}

void TestMainForm::init()
{
    // The seam and the folder come first, then the windows. A failing QVERIFY here fails the test
    // before its body runs.
    FUi = std::make_unique<TScriptedUi>();
    FDir = std::make_unique<QTemporaryDir>();
    QVERIFY(FDir->isValid());
    QVERIFY(FForms.start());
}

void TestMainForm::cleanup()
{
    // Reverses the order of init: the windows go first, then the folder with the files they read
    // and wrote, then the seam.
    FForms.stop();
    FDir.reset();
    FUi.reset();
}

void TestMainForm::openFile(QAction* command, const QString& file, const QStringList& lines)
{
    // The file is written and its name queued before the trigger, so the command's open dialog
    // takes this name.
    writeLines(file, lines);
    FUi->queueFiles({file});
    command->trigger();
}

int TestMainForm::openProjectsFailingAfterRecords(const QString& file)
{
    // The lines are project 1, a line with too few fields, project 1 again, and one comment line
    // of 256 KiB. The long last line makes the file larger than the first chunk, so a later read
    // is left to fail.
    writeLines(file, projectLines(1) << QStringLiteral("kaputt; ") << projectLines(1)
                         << QLatin1Char('/') + QString(256 * 1024, u'x'));
    int replaced = 0;
    // The first message is the bad line's, raised while the first chunk is read. At that moment
    // the file's open descriptors are made to fail, so the next read gets an error. Checking for
    // exactly one message keeps later messages from replacing the descriptors again.
    FUi->onMessage = [&](const TMessage&) {
        if (FUi->messages.size() == 1)
            replaced = failReadsOf(file);
    };
    FUi->queueFiles({file});
    MainForm->OpenProAct->trigger();
    // Cleared so that messages of later steps in the same test trigger nothing.
    FUi->onMessage = nullptr;
    return replaced;
}

void TestMainForm::saveAsksForAName(TEditor* editor, const QString& file, const QByteArray& bytes)
{
    // Old messages and dialogs go first, so the one dialog counted below is this save's.
    FUi->clear();
    FUi->queueFileCancel();
    // Ctrl+S on the grid is "&Speichern". A list without a name must ask for one, and the
    // cancelled dialog must leave the old file's bytes alone.
    QTest::keyClick(editor->grid(), Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(FUi->fileDialogs.size(), 1);
    QVERIFY(FUi->fileDialogs[0].save);
    QCOMPARE(fileBytes(file), bytes);
}

// ---------------------------------------------------------------- start-up

void TestMainForm::startUp()
{
    QCOMPARE(MainForm->objectName(), QStringLiteral("MainForm"));
    QCOMPARE(MainForm->windowTitle(), QStringLiteral("zuv"));
    // There are five status panels: counts of projects, pupils and assigned pupils, then two that
    // stay empty until something sets them.
    QCOMPARE(MainForm->panelText(0), QStringLiteral("0 Projekte"));
    QCOMPARE(MainForm->panelText(1), QStringLiteral("0 Schüler"));
    QCOMPARE(MainForm->panelText(2), QStringLiteral("0 eingeteilt"));
    QCOMPARE(MainForm->panelText(3), QString());
    QCOMPARE(MainForm->panelText(4), QString());
    for (const char* name : {"StatusBar", "ToolBar", "ProjekteTab", "SchuelerTab", "ToolBar2", "ToolBar3"})
        QVERIFY2(MainForm->findChild<QWidget*>(QString::fromLatin1(name)), name);
    for (const char* name : {"ProStatBut", "ProShowBut", "SchStatBut", "SchShowBut"})
        QVERIFY2(MainForm->findChild<QWidget*>(QString::fromLatin1(name)), name);

    // The overview starts on the projects page and is at least 200 pixels wide.
    auto* overview = MainForm->findChild<QTabWidget*>(QStringLiteral("Uebersicht"));
    QVERIFY(overview && overview->isVisible());
    QCOMPARE(overview->currentIndex(), 0);
    QCOMPARE(overview->tabText(0), QStringLiteral("Projekte"));
    QCOMPARE(overview->tabText(1), QStringLiteral("Schüler"));
    QVERIFY(overview->width() >= 200);

    auto* pro = MainForm->findChild<TGridWidget*>(QStringLiteral("ProjekteGrid"));
    auto* sch = MainForm->findChild<TGridWidget*>(QStringLiteral("SchuelerGrid"));
    QVERIFY(pro && sch);
    // Both overview grids start with their caption row only.
    QCOMPARE(pro->rowCount(), 1);
    QCOMPARE(pro->rowTexts(0), QStringList({"Nr", "Name", "Anz", "+/-"}));
    QCOMPARE(sch->rowCount(), 1);
    QCOMPARE(sch->rowTexts(0), QStringList({"Klasse", "Schüler", "Einget.", "Erstw."}));
    // The name column takes what the other columns, as wide as their
    // captions need in this style and font, leave.
    QCOMPARE(pro->colWidth(1), TMainFormHandler::proNameColWidth(pro->width(), pro->gridLineWidth(),
                                                                 pro->colWidth(0) + pro->colWidth(2) + pro->colWidth(3)));
    // The two width formulas pinned at a grid 192 pixels wide with 1-pixel lines. Unlike the live
    // check above, this does not depend on the style or the font.
    QCOMPARE(TMainFormHandler::proNameColWidth(192, 1), 75);
    QCOMPARE(TMainFormHandler::schClassColWidth(192, 1), 45);

    // Every command of disabledAtStart exists and is off. QVERIFY2 names the one that fails.
    for (const QString& name : disabledAtStart()) {
        QAction* a = action(name);
        QVERIFY2(a, qPrintable(name));
        QVERIFY2(!a->isEnabled(), qPrintable(name));
    }
    // Submenus are disabled through their menu actions.
    QVERIFY(!MainForm->mmBInsert->menuAction()->isEnabled());
    QVERIFY(!MainForm->mmBSort->menuAction()->isEnabled());
    // These work without data: creating and opening, quitting, the two editor commands, the
    // overview toggle, help and the about box.
    for (const char* name : {"NewAct", "OpenAct", "OpenProAct", "OpenWahlAct", "OpenEintAct", "QuitAct",
                             "ActivateProAct", "ActivateSchAct", "ShowOverviewAct", "HelpAct", "InfoAct"})
        QVERIFY2(action(QString::fromLatin1(name))->isEnabled(), name);
    // The overview toggle starts checked, to match the visible overview.
    QVERIFY(MainForm->mAShowUebers->isChecked());
    QVERIFY(MainForm->editors().isEmpty());
    QVERIFY(FUi->messages.isEmpty());
}

// Both pages, each with its own tool bar, at the normal font and at a wider one.
void TestMainForm::overviewButtonsShowWhole_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("bar");
    QTest::addColumn<bool>("wider");
    QTest::newRow("Projekte") << 0 << "ToolBar2" << false;
    QTest::newRow("Schüler") << 1 << "ToolBar3" << false;
    QTest::newRow("Projekte, wider font") << 0 << "ToolBar2" << true;
    QTest::newRow("Schüler, wider font") << 1 << "ToolBar3" << true;
}

// At the font in use: both buttons at least 80 by 22, their captions
// whole, side by side in the bar, and the bar as wide as they need.
void TestMainForm::overviewButtonsShowWhole()
{
    QFETCH(int, page);
    QFETCH(QString, bar);
    QFETCH(bool, wider);
    // The windows fit their controls when they are made.
    FForms.stop();
    // The font is set before start() makes the windows again, and it stays in place for the rest
    // of the test.
    const TextFit::TAppFont font(wider);
    QVERIFY(FForms.start());
    auto* overview = MainForm->findChild<QTabWidget*>(QStringLiteral("Uebersicht"));
    overview->setCurrentIndex(page);
    // Events are processed so that the page switch lays out and shows its tool bar.
    QCoreApplication::processEvents();
    auto* toolBar = overview->widget(page)->findChild<QToolBar*>(bar);
    QVERIFY(toolBar && toolBar->isVisible());
    // Only direct children count, so buttons inside other widgets of the bar are left out.
    const QList<QToolButton*> buttons = toolBar->findChildren<QToolButton*>(QString(), Qt::FindDirectChildrenOnly);
    int shown = 0;
    for (QToolButton* button : buttons) {
        if (!button->isVisible())
            continue;   // the bar's extension button, when nothing is hidden
        ++shown;
        QVERIFY(button->width() >= 80);
        // Every visible button must be at least 80 wide and exactly 22 high, with an empty result
        // from captionCut. A non-empty result is printed as the failure text.
        QCOMPARE(button->height(), 22);
        const QString cut = TextFit::captionCut(button);
        QVERIFY2(cut.isEmpty(), qPrintable(cut));
    }
    QCOMPARE(shown, 2);
    // The bar is at least as wide as its size hint asks, and TextFit::overlaps must find nothing
    // in it.
    QVERIFY(toolBar->width() >= toolBar->sizeHint().width());
    const QStringList found = TextFit::overlaps(toolBar);
    QVERIFY2(found.isEmpty(), qPrintable(found.join(QStringLiteral("; "))));
}

void TestMainForm::geometry_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<QRect>("expected");
    // Worked: a 1024x768 screen leaves 50 pixels on each side, so the frame is 1024 − 100 = 924
    // wide and 768 − 100 = 668 high at 50,50.
    QTest::newRow("1024x768") << QSize(1024, 768) << QRect(50, 50, 924, 668);
    QTest::newRow("1280x1024") << QSize(1280, 1024) << QRect(50, 50, 1180, 924);
}

void TestMainForm::geometry()
{
    QFETCH(QSize, screen);
    QFETCH(QRect, expected);
    QCOMPARE(TMainForm::mainGeometry(screen), expected);

    // The real window on the offscreen screen.
    const QSize s = MainForm->screen()->geometry().size();
    // The live window follows the same rule on whatever size the offscreen screen has.
    QCOMPARE(MainForm->frameGeometry().topLeft(), QPoint(50, 50));
    QCOMPARE(MainForm->frameGeometry().size(), s - QSize(100, 100));
}

void TestMainForm::editorSizeRules()
{
    auto* toolBar = MainForm->findChild<QToolBar*>(QStringLiteral("ToolBar"));
    // The main tool bar is 29 high, and that 29 is what the height rule subtracts.
    QCOMPARE(toolBar->height(), 29);
    // Worked: the editor height is the window height less the menu bar (the client height), less
    // the tool bar's 29, the status bar and 4 more pixels.
    const int clientHeight = MainForm->height() - MainForm->menuBar()->height();
    QCOMPARE(MainForm->getEditorHeight(), clientHeight - 29 - MainForm->statusBar()->height() - 4);

    // The overview is as wide as its captions need, at least 200.
    const int overview = MainForm->Uebersicht->width();
    QVERIFY(overview >= 200);
    const int withOverview = MainForm->getEditorWidth();
    // The editor width is the window's less 4 and less the overview. Hiding the overview gives
    // exactly its width back, and showing it again takes that width away.
    QCOMPARE(withOverview, MainForm->width() - 4 - overview);
    MainForm->ShowOverviewAct->trigger();
    QVERIFY(!MainForm->mAShowUebers->isChecked());
    QVERIFY(MainForm->Uebersicht->isHidden());
    QCOMPARE(MainForm->getEditorWidth(), withOverview + overview);
    MainForm->ShowOverviewAct->trigger();
    QVERIFY(MainForm->mAShowUebers->isChecked());
    QVERIFY(!MainForm->Uebersicht->isHidden());
    QCOMPARE(MainForm->getEditorWidth(), withOverview);
}

void TestMainForm::aboutBox()
{
    QString shown;
    // The dialog runs modally inside trigger(), so the check is queued first and runs in the
    // dialog's event loop. It reads the version label and then closes with OK.
    QTimer::singleShot(0, [&shown] {
        shown = AboutBox->VersionLabel->text();
        AboutBox->OkBut->click();
    });
    MainForm->InfoAct->trigger();
    // Compared after trigger() has returned. The box changes no editor and no panel.
    QCOMPARE(shown, QStringLiteral("Version 1.1 vom 1 Apr 2011"));
    QCOMPARE(AboutBox->result(), int(QDialog::Accepted));
    QCOMPARE(AboutBox->windowTitle(), QStringLiteral("Über kestrin ..."));
    QVERIFY(MainForm->editors().isEmpty());
    QCOMPARE(MainForm->panelText(0), QStringLiteral("0 Projekte"));
}

void TestMainForm::help()
{
    // The help command passes context 1 to the seam, and F1 is its shortcut.
    MainForm->HelpAct->trigger();
    QCOMPARE(FUi->helpContexts, QList<int>({1}));
    QCOMPARE(MainForm->HelpAct->shortcut(), QKeySequence(Qt::Key_F1));
}

QWidget* TestMainForm::helpKeyTarget(const QString& window)
{
    // Maps each named window to the widget that should hold the focus. An unknown name gives
    // nullptr, which the test's QVERIFY catches. The search window needs a grid, so an extract
    // view is opened and handed to it through SetGrid.
    if (window == QLatin1String("overview"))
        return MainForm->ProjekteGrid;
    if (window == QLatin1String("client area"))
        return MainForm->clientArea();
    if (window == QLatin1String("editor"))
        return openView()->grid();
    if (window == QLatin1String("filter dialog"))
        return SchFilterDialog->ComboMatch;
    if (window == QLatin1String("search window")) {
        IncSearch->SetGrid(openView()->grid());
        return IncSearch->Enter;
    }
    if (window == QLatin1String("about box"))
        return AboutBox->OkBut;
    if (window == QLatin1String("class selection"))
        return KlassenSelect->ListJgst;
    if (window == QLatin1String("debug window"))
        return DebugWin->Watch1;
    return nullptr;
}

void TestMainForm::f1ShowsTheNearestHelp_data()
{
    // An empty list means that F1 shows no help at all in that window.
    QTest::addColumn<QString>("window");
    QTest::addColumn<QList<int>>("shown");
    QTest::newRow("projects overview") << "overview" << QList<int>{133};
    QTest::newRow("main window") << "client area" << QList<int>{1};
    QTest::newRow("editor") << "editor" << QList<int>{110};
    QTest::newRow("filter dialog") << "filter dialog" << QList<int>{115};
    QTest::newRow("search window") << "search window" << QList<int>{116};
    QTest::newRow("about box: none") << "about box" << QList<int>{};
    QTest::newRow("class selection: none") << "class selection" << QList<int>{};
    QTest::newRow("debug window: none") << "debug window" << QList<int>{};
}

void TestMainForm::f1ShowsTheNearestHelp()
{
    QFETCH(QString, window);
    QFETCH(QList<int>, shown);
    // Each target is a widget of its own top-level window.
    QWidget* target = helpKeyTarget(window);
    QVERIFY(target);
    QWidget* top = target->window();
    top->show();
    top->activateWindow();
    // The window must be the active one before the focus is set, or the key would not reach
    // target. QTRY waits for the window system.
    QTRY_COMPARE(QApplication::activeWindow(), top);
    target->setFocus();
    QCOMPARE(QApplication::focusWidget(), target);
    // Comparing the whole list below proves the help was shown exactly once.
    QTest::keyClick(target, Qt::Key_F1);
    // Once: the help command's own F1 does not show it a second time.
    QCOMPARE(FUi->helpContexts, shown);
    // Windows other than the main one are hidden again, so the next row starts with the main
    // window active.
    if (top != MainForm)
        top->hide();
}

void TestMainForm::f1InAnOpenMenu_data()
{
    // The menu opened from the menu bar (or popped up, for the hidden one),
    // the submenu opened from it by the keyboard, and the item highlighted
    // in the last of them; an item may be a submenu's.
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("submenu");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QList<int>>("shown");
    // In the rows below, nothing highlighted in "E&infügen" still shows that submenu's help, and
    // nothing highlighted in "&Datei" shows none. Items of "&Hilfe" and of the hidden debug menu
    // show no help either.
    QTest::newRow("NewAct in &Datei") << "mDatei" << "" << "NewAct" << QList<int>{105};
    QTest::newRow("SaveAsAct in &Datei") << "mDatei" << "" << "SaveAsAct" << QList<int>{103};
    QTest::newRow("the Ö&ffnen item in &Datei") << "mDatei" << "" << "mDOpen" << QList<int>{102};
    QTest::newRow("InsertEndAct in E&infügen") << "mBearbeiten" << "mmBInsert" << "InsertEndAct" << QList<int>{117};
    QTest::newRow("nothing highlighted in E&infügen") << "mBearbeiten" << "mmBInsert" << "" << QList<int>{117};
    QTest::newRow("a sort order") << "mBearbeiten" << "mmBSort" << "mBSortKl" << QList<int>{114};
    QTest::newRow("nothing highlighted in &Datei") << "mDatei" << "" << "" << QList<int>{};
    QTest::newRow("HelpAct in &Hilfe") << "mHilfe" << "" << "HelpAct" << QList<int>{};
    QTest::newRow("InfoAct in &Hilfe") << "mHilfe" << "" << "InfoAct" << QList<int>{};
    QTest::newRow("Verify in the debug menu") << "mmDebug" << "" << "mDVerify" << QList<int>{};
}

void TestMainForm::f1InAnOpenMenu()
{
    QFETCH(QString, menu);
    QFETCH(QString, submenu);
    QFETCH(QString, item);
    QFETCH(QList<int>, shown);
    // As a command chosen there, F1 closes the menus when it shows the help
    // and gives the keys back to the window; without a help the menu stays.
    // The pupil editor enables the commands of "&Bearbeiten".
    MainForm->ActivateSchAct->trigger();
    // The focus before the menu opens, expected back once the help has closed the menus.
    QWidget* focused = QApplication::focusWidget();
    QVERIFY(focused);
    auto* top = MainForm->findChild<QMenu*>(menu);
    QVERIFY(top);
    // A menu in the menu bar opens as the bar's active item. The debug menu is not shown there and
    // is popped up at a fixed point instead.
    if (top->menuAction()->isVisible())
        MainForm->menuBar()->setActiveAction(top->menuAction());
    else
        top->popup(MainForm->mapToGlobal(QPoint(40, 40)));
    // Opening is asynchronous, so QTRY waits until the menu is the active popup.
    QTRY_COMPARE(QApplication::activePopupWidget(), top);
    QMenu* open = top;
    if (!submenu.isEmpty()) {
        auto* sub = MainForm->findChild<QMenu*>(submenu);
        QVERIFY(sub);
        // With the submenu's action highlighted, Right opens the submenu, as the keyboard would.
        top->setActiveAction(sub->menuAction());
        QTest::keyClick(top, Qt::Key_Right);
        QTRY_COMPARE(QApplication::activePopupWidget(), sub);
        open = sub;
    }
    QAction* highlighted = nullptr;
    if (!item.isEmpty()) {
        // An item name may belong to a submenu, such as the Öffnen entry; then its menu action is
        // the one highlighted. Otherwise the named action is.
        auto* sub = MainForm->findChild<QMenu*>(item);
        highlighted = sub ? sub->menuAction() : MainForm->findChild<QAction*>(item);
        QVERIFY(highlighted);
    }
    // For an empty item, nullptr clears the highlight, as the "nothing highlighted" rows need.
    open->setActiveAction(highlighted);
    QCOMPARE(open->activeAction(), highlighted);

    QTest::keyClick(open, Qt::Key_F1);
    QCOMPARE(FUi->helpContexts, shown);
    // Without a help the menu stays open. Every popup is closed here so the next row starts with
    // none.
    if (shown.isEmpty()) {
        QCOMPARE(QApplication::activePopupWidget(), open);
        while (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
        return;
    }
    // With a help, every menu is closed, the menu bar has no active item and the focus has gone
    // back to the widget that had it.
    QCOMPARE(QApplication::activePopupWidget(), nullptr);
    QVERIFY(!top->isVisible() && !open->isVisible());
    QCOMPARE(MainForm->menuBar()->activeAction(), nullptr);
    QTRY_COMPARE(QApplication::focusWidget(), focused);
}

// --------------------------------------------------------------- opening

void TestMainForm::openRoads_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QList<int>>("counts");   // records per file
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<bool>("multi");

    // The choices and assignment roads share one filter of two entries, EIN first and WAH second,
    // each a description and a pattern joined by "|".
    const QString wahlEint = QStringLiteral("Einteilung-Dateien (*.EIN)|*.EIN|Schuelerwahl-Dateien (*.WAH)|*.WAH");
    QTest::newRow("projects") << "OpenProAct" << QList<int>{3} << "3 Projekt-Datensätze gelesen."
                              << "Projekt-Editor [f0.PRO]" << "Projekt-Dateien (*.PRO)|*.PRO" << false;
    QTest::newRow("one choices file") << "OpenWahlAct" << QList<int>{4}
                                      << "4 Schuelerwahl-Datensätze aus 1 Dateien gelesen."
                                      << "Schüler-Editor [f0.WAH]" << wahlEint << true;
    // Worked: 10 + 12 = 22 records from two files. The caption carries no file name, because no
    // single file holds the list.
    QTest::newRow("two choices files") << "OpenWahlAct" << QList<int>{10, 12}
                                       << "22 Schuelerwahl-Datensätze aus 2 Dateien gelesen."
                                       << "Schüler-Editor" << wahlEint << true;
    QTest::newRow("assignment") << "OpenEintAct" << QList<int>{5} << "5 Einteilung-Datensätze gelesen."
                                << "Schüler-Editor [f0.EIN]" << wahlEint << false;
}

void TestMainForm::openRoads()
{
    QFETCH(QString, command);
    QFETCH(QList<int>, counts);
    QFETCH(QString, message);
    QFETCH(QString, caption);
    QFETCH(QString, filter);
    QFETCH(bool, multi);

    // The extension follows the command. Files are named f0, f1 and so on, in the order the dialog
    // returns them.
    const bool projects = command == QLatin1String("OpenProAct");
    const QString ext = projects ? "PRO" : command == QLatin1String("OpenWahlAct") ? "WAH" : "EIN";
    QStringList files;
    int total = 0;
    for (int i = 0; i < counts.size(); ++i) {
        const QString file = path(QStringLiteral("f%1.%2").arg(i).arg(ext));
        // Only assignment files carry the project field.
        writeLines(file, projects ? projectLines(counts[i]) : pupilLines(counts[i], ext == "EIN"));
        files << file;
        total += counts[i];
    }
    // All names are queued for the one dialog, but only the choices road allows several.
    FUi->queueFiles(files);
    action(command)->trigger();

    QCOMPARE(FUi->texts(), QStringList{message});
    QCOMPARE(FUi->messages.first().caption(), QStringLiteral("zuv"));
    QCOMPARE(FUi->fileDialogs.size(), 1);
    QCOMPARE(FUi->fileDialogs.first().filter, filter);
    QCOMPARE(FUi->fileDialogs.first().multiSelect, multi);
    QVERIFY(!FUi->fileDialogs.first().save);
    QVERIFY(FUi->fileDialogs.first().fileName.isEmpty());
    QCOMPARE(FUi->fileDialogs.first().helpContext, 102);
    // The kind's own entry is the one preselected.
    QCOMPARE(FUi->fileDialogs.first().filterIndex, command == QLatin1String("OpenWahlAct") ? 2 : 1);

    TEditor* editor = MainForm->activeEditor();
    QVERIFY(editor);
    QCOMPARE(MainForm->editors().size(), 1);
    QVERIFY(editor->Editable());
    QCOMPARE(editor->windowTitle(), caption);
    QCOMPARE(editor->getDataType(), projects ? dtPro : dtSch);
    // One caption row over the records. Only the project grid has a fixed column, the number.
    QCOMPARE(editor->grid()->rowCount(), total + 1);
    QCOMPARE(editor->grid()->fixedCols(), projects ? 1 : 0);

    // A list read from several files has no name.
    TData* list = projects ? static_cast<TData*>(ProjektData) : static_cast<TData*>(SchuelerData);
    QCOMPARE(list->Anz(), total);
    QVERIFY(!list->getModified());
    QCOMPARE(list->getFilename(), counts.size() == 1 ? files.first() : QString());
    if (projects) {
        QCOMPARE(MainForm->panelText(0), QStringLiteral("%1 Projekte").arg(total));
        // The projects overview holds a row beyond its caption and the projects; project k sits in
        // row k + 1, as openBadLine reads it. The classes overview holds its caption and the one
        // class, 7a.
        QCOMPARE(MainForm->ProjekteGrid->rowCount(), total + 2);
        QVERIFY(MainForm->ProStatAct->isEnabled());
        QVERIFY(!MainForm->SchStatAct->isEnabled());
        QVERIFY(!MainForm->AutoEinteilAct->isEnabled());
    } else {
        QCOMPARE(MainForm->panelText(1), QStringLiteral("%1 Schüler").arg(total));
        QCOMPARE(MainForm->SchuelerGrid->rowCount(), 2);   // one class
        QVERIFY(MainForm->SchStatAct->isEnabled());
        QVERIFY(MainForm->BewegModeAct->isEnabled());
    }
    QVERIFY(MainForm->SaveAct->isEnabled());
    // Panel 3 shows the editor's current line, padded to a fixed width.
    QCOMPARE(MainForm->panelText(3), QStringLiteral("Zeile    1"));
}

void TestMainForm::openFailure_data()
{
    QTest::addColumn<bool>("folder");
    QTest::newRow("missing file") << false;
    QTest::newRow("folder") << true;
}

void TestMainForm::openFailure()
{
    QFETCH(bool, folder);
    // A file of the selection that cannot be opened is named, and the
    // others are still read.
    const QString good = path("good.WAH");
    // A first open gives a list of three, so the second open shows what it replaces them with.
    writeLines(good, pupilLines(3, false));
    FUi->queueFiles({good});
    MainForm->OpenWahlAct->trigger();
    QCOMPARE(SchuelerData->Anz(), 3);
    FUi->clear();

    const QString bad = path(folder ? "dir.WAH" : "missing.WAH");
    // A folder named like a data file opens no better than a missing file.
    if (folder)
        QVERIFY(QDir(FDir->path()).mkdir("dir.WAH"));
    const QString second = path("second.WAH");
    writeLines(second, pupilLines(2, false));
    // The readable file comes first in the selection and the bad one second. The error is shown
    // when the bad file is met, and the summary names it by its file name alone.
    FUi->queueFiles({second, bad});
    MainForm->OpenWahlAct->trigger();

    QCOMPARE(FUi->texts(), (QStringList{QStringLiteral("Fehler beim Öffnen der Datei ") + bad,
                                        QStringLiteral("2 Schuelerwahl-Datensätze aus 1 Dateien gelesen.\r\n"
                                                       "Die Datei %1 wurde nicht gelesen.")
                                            .arg(QFileInfo(bad).fileName())}));
    // The records of the file read are the list, without a name.
    QCOMPARE(SchuelerData->Anz(), 2);
    QVERIFY(SchuelerData->getFilename().isEmpty());
    QCOMPARE(MainForm->editors().size(), 1);
    QCOMPARE(MainForm->activeEditor()->windowTitle(), QStringLiteral("Schüler-Editor"));
    QCOMPARE(MainForm->panelText(1), QStringLiteral("2 Schüler"));

    // Without an editor, a failed project file brings none up.
    FUi->clear();
    FUi->queueFiles({path("missing.PRO")});
    MainForm->OpenProAct->trigger();
    QCOMPARE(FUi->texts(), QStringList{QStringLiteral("Fehler beim Öffnen der Datei ") + path("missing.PRO")});
    QCOMPARE(MainForm->editors().size(), 1);
    QCOMPARE(ProjektData->Anz(), 0);
}

void TestMainForm::openReadError_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("ext");
    // goodFirst is used only for choices, the one road that takes several files.
    QTest::addColumn<bool>("goodFirst");   // a readable file chosen before the failing one

    QTest::newRow("projects") << "OpenProAct" << "PRO" << false;
    QTest::newRow("assignments") << "OpenEintAct" << "EIN" << false;
    QTest::newRow("choices") << "OpenWahlAct" << "WAH" << true;
}

void TestMainForm::openReadError()
{
    // A file that opens but fails at its first read is named and read no
    // further; alone it leaves the list, its name and its rows as they
    // were, beside others the list is what they gave, without a name.
    QFETCH(QString, command);
    QFETCH(QString, ext);
    QFETCH(bool, goodFirst);
    const bool projects = ext == QLatin1String("PRO");
    const QString tag = path("tag." + ext);
    // A first open of four records. Its bytes are kept to prove later that no save wrote over the
    // file.
    writeLines(tag, projects ? projectLines(4) : pupilLines(4, ext == QLatin1String("EIN")));
    const QByteArray tagBytes = fileBytes(tag);
    FUi->queueFiles({tag});
    action(command)->trigger();
    TEditor* editor = MainForm->activeEditor();
    // The caption row plus four records.
    QCOMPARE(editor->grid()->rowCount(), 5);
    FUi->clear();

    // Every read of this file fails, as on a failing disk.
    const QString failing = QStringLiteral("/proc/self/mem");
    QStringList files{failing};
    if (goodFirst) {
        writeLines(path("first.WAH"), pupilLines(2, false));
        // The readable file is put first so it is read before the failing one.
        files.prepend(path("first.WAH"));
    }
    FUi->queueFiles(files);
    action(command)->trigger();

    QStringList shown{QStringLiteral("Fehler beim Lesen der Datei ") + failing};
    // The summary names the failing file by the last part of its path, "mem".
    if (goodFirst)
        shown << QStringLiteral("2 Schuelerwahl-Datensätze aus 1 Dateien gelesen.\r\nDie Datei mem wurde nicht gelesen.");
    QCOMPARE(FUi->texts(), shown);
    TData* list = editor->getData();
    QCOMPARE(MainForm->activeEditor(), editor);
    // Traced: alone, the failing file leaves the four records of tag; after first.WAH the list
    // holds that file's two.
    QCOMPARE(list->Anz(), goodFirst ? 2 : 4);
    QCOMPARE(editor->grid()->rowCount(), list->Anz() + 1);
    // Row 1 still shows the first record's name: column 1 for projects, after the number column,
    // and column 0 for pupils.
    QCOMPARE(editor->grid()->cell(projects ? 1 : 0, 1), projects ? QStringLiteral("Projekt 1") : QStringLiteral("Schüler 1"));
    QCOMPARE(MainForm->panelText(projects ? 0 : 1),
             QStringLiteral("%1 %2").arg(list->Anz()).arg(projects ? QStringLiteral("Projekte") : QStringLiteral("Schüler")));
    if (!goodFirst) {
        QCOMPARE(list->getFilename(), tag);
        QCOMPARE(editor->windowTitle(), (projects ? QStringLiteral("Projekt-Editor [tag.") : QStringLiteral("Schüler-Editor [tag."))
                                            + ext + QLatin1Char(']'));
        return;
    }
    QVERIFY(list->getFilename().isEmpty());
    QCOMPARE(editor->windowTitle(), QStringLiteral("Schüler-Editor"));
    // "&Speichern" asks for a name; the old file stays as it was.
    saveAsksForAName(editor, tag, tagBytes);
}

void TestMainForm::openReadErrorAfterRecords()
{
    // A read that fails after records keeps them: they are the list, in
    // its editor, without the file's name, and the count says what came.
    const QString file = path("p.PRO");
    // One descriptor was open on the file when it was made to fail.
    QCOMPARE(openProjectsFailingAfterRecords(file), 1);
    QCOMPARE(FUi->texts(),
             (QStringList{QStringLiteral("Projektdatenzeile enthaelt falsche Anzahl Elemente"),
                          QStringLiteral("Fehler beim Lesen der Datei ") + file,
                          QStringLiteral("2 Projekt-Datensätze gelesen.\r\n1 Zeile steht als gesperrtes Projekt \"Zeile 2 "
                                         "nicht lesbar\" in der Liste.\r\nDas Projekt in Zeile 3 trägt in der Datei die "
                                         "Nummer 1 und hat jetzt die Nummer 3.")}));
    QCOMPARE(ProjektData->Anz(), 3);
    QVERIFY(ProjektData->getFilename().isEmpty());
    QCOMPARE(MainForm->editors().size(), 1);
    QCOMPARE(MainForm->activeEditor()->windowTitle(), QStringLiteral("Projekt-Editor"));
    QCOMPARE(MainForm->activeEditor()->grid()->rowCount(), 4);
    QCOMPARE(MainForm->panelText(0), QStringLiteral("3 Projekte"));
}

void TestMainForm::openBadLine()
{
    // The bad line keeps its place: every pupil's assignment still names
    // the project it named.
    QStringList lines = {QStringLiteral("/ Projekttag"), QStringLiteral("1; Theater; 5; 10; 2; 20; -; -; 0; "),
                         QStringLiteral("2; Chor; 5; 10; 2; 20; -; -; 0; "),
                         QStringLiteral("3; Kaputt; x; 10; 2; 20; -; -; 0; "),
                         QStringLiteral("4; Chemie-Show; 5; 10; 2; 20; -; -; 0; "),
                         QStringLiteral("5; Töpfern; 5; 10; 2; 20; -; -; 0; "),
                         QStringLiteral("6; Schach; 5; 10; 2; 20; -; -; 0; ")};
    // The comment line takes no record, so the bad line, fourth in the file, stands in as project
    // 3 and Chemie-Show keeps number 4. The list takes no name because the file holds a line it
    // could not read.
    openFile(MainForm->OpenProAct, path("bad.PRO"), lines);
    QCOMPARE(FUi->texts(), QStringList({QStringLiteral("Projektdatenzeile: Feld \"Mindest-Jahrgangsstufe\" fehlerhaft ()"),
                                        QStringLiteral("5 Projekt-Datensätze gelesen.\r\n1 Zeile steht als gesperrtes "
                                                       "Projekt \"Zeile 4 nicht lesbar\" in der Liste.")}));
    QCOMPARE(ProjektData->Anz(), 6);
    QCOMPARE(ProjektData->getFilename(), QString());
    QCOMPARE(MainForm->activeEditor()->windowTitle(), QStringLiteral("Projekt-Editor"));

    QStringList pupils = pupilLines(3, true, 4);
    pupils << pupilLines(1, true, 6) << pupilLines(1, true, 3);
    openFile(MainForm->OpenEintAct, path("a.EIN"), pupils);
    const QStringList rows[] = {{"3", "Zeile 4 nicht lesbar", "1"}, {"4", "Chemie-Show", "3"},
                                {"5", QStringLiteral("Töpfern"), "0"}, {"6", "Schach", "1"}};
    for (const QStringList& row : rows) {
        // Project k is in overview row k + 1.
        const int r = row[0].toInt() + 1;
        QCOMPARE((QStringList{MainForm->ProjekteGrid->cell(0, r), MainForm->ProjekteGrid->cell(1, r),
                              MainForm->ProjekteGrid->cell(2, r)}),
                 row);
    }
    QVERIFY(ProjektData->getNr(3)->gesp);
}

void TestMainForm::openJunkLines_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<int>("records");
    QTest::addColumn<bool>("named");   // the list takes the file's name

    const QString bad = QStringLiteral("3; Kaputt; x; 10; 2; 20; -; -; 0; ");
    const QString badMessage = QStringLiteral("Projektdatenzeile: Feld \"Mindest-Jahrgangsstufe\" fehlerhaft ()");
    // An end-of-file byte after the last project gives no record and no message, and the list
    // keeps the file's name.
    QTest::newRow("end-of-file byte after six projects")
        << "OpenProAct" << (projectLines(6) << QStringLiteral("\x1a")) << QStringList{"6 Projekt-Datensätze gelesen."} << 6
        << true;
    // Before the last project they keep their places, and the list its
    // name: there was nothing in them to lose.
    QTest::newRow("blank and control lines")
        << "OpenProAct" << (projectLines(3) << "   " << "\t\x1b" << QStringLiteral("\x7f") << projectLines(3))
        << QStringList{QStringLiteral("6 Projekt-Datensätze gelesen.\r\n3 Zeilen stehen als gesperrte Projekte "
                                      "\"Zeile … nicht lesbar\" in der Liste.\r\nDas Projekt in Zeile 7 trägt in der "
                                      "Datei die Nummer 1 und hat jetzt die Nummer 7.")}
        << 9 << true;
    // After the last project they give nothing.
    QTest::newRow("blank and control lines after the last project")
        << "OpenProAct" << (projectLines(3) << "\t" << "   " << QStringLiteral("\x01\x1a"))
        << QStringList{"3 Projekt-Datensätze gelesen."} << 3 << true;
    // Unlike blank lines, a bad line after the last project costs the list its name, since the
    // line held text that saving would drop. It takes no place, because no project follows it.
    QTest::newRow("a bad line after the last project")
        << "OpenProAct" << (projectLines(6) << bad << QStringLiteral("\x1a"))
        << QStringList{badMessage, "6 Projekt-Datensätze gelesen."} << 6 << false;
    QTest::newRow("a bad line among projects")
        << "OpenProAct" << (projectLines(3) << bad << projectLines(3))
        << QStringList{badMessage, "6 Projekt-Datensätze gelesen.\r\n1 Zeile steht als gesperrtes Projekt "
                                   "\"Zeile 4 nicht lesbar\" in der Liste.\r\nDas Projekt in Zeile 5 trägt in der "
                                   "Datei die Nummer 1 und hat jetzt die Nummer 5."}
        << 7 << false;
    QTest::newRow("two bad lines among projects")
        << "OpenProAct" << (projectLines(1) << bad << QString() << bad << projectLines(2))
        << QStringList{badMessage, badMessage,
                       QStringLiteral("3 Projekt-Datensätze gelesen.\r\n2 Zeilen stehen als gesperrte Projekte "
                                      "\"Zeile … nicht lesbar\" in der Liste.\r\nDas Projekt in Zeile 5 trägt in "
                                      "der Datei die Nummer 1 und hat jetzt die Nummer 4.")}
        << 5 << false;
    QTest::newRow("300 projects")
        << "OpenProAct" << projectLines(300)
        << QStringList{QStringLiteral("Es sind höchstens 255 Projekte möglich. Die Zeilen ab Zeile 256 der Datei j.PRO "
                                      "wurden nicht gelesen."),
                       "255 Projekt-Datensätze gelesen."}
        << 255 << false;
    // The end-of-file byte and a blank line after the assignments give nothing. The count is 4 and
    // the name is kept.
    QTest::newRow("assignments with an end-of-file byte")
        << "OpenEintAct" << (pupilLines(4, true, 1) << QStringLiteral("\x1a") << "  ")
        << QStringList{"4 Einteilung-Datensätze gelesen."} << 4 << true;
    // What the bytes the code page leaves undefined read as.
    QTest::newRow("assignments with a line of undefined bytes")
        << "OpenEintAct" << (pupilLines(2, true, 1) << QStringLiteral("\u0081\u008d \u008f\u0090\u009d") << pupilLines(2, true, 1))
        << QStringList{"4 Einteilung-Datensätze gelesen."} << 4 << true;
}

void TestMainForm::openJunkLines()
{
    // Empty and junk lines give no record; a bad project line keeps its
    // place only where a project follows, and "Speichern unter" writes
    // what the status bar counts, in the same numbering.
    QFETCH(QString, command);
    QFETCH(QStringList, lines);
    QFETCH(QStringList, messages);
    QFETCH(int, records);
    QFETCH(bool, named);
    const bool projects = command == QLatin1String("OpenProAct");
    const QString ext = projects ? QStringLiteral("PRO") : QStringLiteral("EIN");
    const QString file = path("j." + ext);
    openFile(action(command), file, lines);
    QCOMPARE(FUi->texts(), messages);
    TEditor* editor = MainForm->activeEditor();
    QVERIFY(editor);
    TData* list = editor->getData();
    QCOMPARE(list->Anz(), records);
    QCOMPARE(editor->grid()->rowCount(), records + 1);
    const QString counted = projects ? QStringLiteral("%1 Projekte") : QStringLiteral("%1 Schüler");
    QCOMPARE(MainForm->panelText(projects ? 0 : 1), counted.arg(records));
    QCOMPARE(list->getFilename(), named ? file : QString());
    const QString title = projects ? QStringLiteral("Projekt-Editor") : QStringLiteral("Schüler-Editor");
    QCOMPARE(editor->windowTitle(), named ? title + QStringLiteral(" [j.%1]").arg(ext) : title);
    // Names are collected now, to be compared after the file is read back.
    QStringList names;
    for (int i = 1; i <= records; ++i)
        names << list->getNr(i)->getName();

    FUi->clear();
    // "Speichern unter" writes to a new name, so the file read back is exactly what the program
    // wrote.
    const QString saved = path("saved." + ext);
    FUi->queueFiles({saved});
    MainForm->SaveAsAct->trigger();
    const QString kind = projects ? QStringLiteral("Projekt") : QStringLiteral("Einteilung");
    QCOMPARE(FUi->texts(), QStringList{QStringLiteral("%1 %2-Datensätze nach saved.%3 geschrieben").arg(records).arg(kind, ext)});
    const QByteArray written = fileBytes(saved);
    QCOMPARE(written.count("\r\n"), records);
    QVERIFY(!written.contains('\x1a'));

    // Read again, every record is a whole line, in the same places.
    FUi->clear();
    FUi->queueFiles({saved});
    // Read again through the same command. The list pointer taken before is used again, so the
    // reopen is expected to refill that same list.
    action(command)->trigger();
    QCOMPARE(FUi->texts(), QStringList{QStringLiteral("%1 %2-Datensätze gelesen.").arg(records).arg(kind)});
    for (int i = 1; i <= records; ++i)
        QCOMPARE(list->getNr(i)->getName(), names.at(i - 1));
    QCOMPARE(MainForm->panelText(projects ? 0 : 1), counted.arg(records));
}

void TestMainForm::openNoProjectFile_data()
{
    QTest::addColumn<bool>("editorOpen");   // a project file was open before
    QTest::newRow("no editor") << false;
    QTest::newRow("over a project file") << true;
}

void TestMainForm::openNoProjectFile()
{
    // A pupil file opened as projects is no project file: one message, and
    // nothing else happens. The list keeps its own name, so "&Speichern"
    // cannot write projects over the pupil file.
    QFETCH(bool, editorOpen);
    const QString tag = path("tag.PRO");
    if (editorOpen) {
        openFile(MainForm->OpenProAct, tag, projectLines(4));
        FUi->clear();
    }
    const QString pupils = path("7a.EIN");
    // Four hundred assignment lines and an end-of-file byte, none of them a project line. The
    // whole file is refused with one message, not one per line as in openManyBadLines, where a
    // project line follows the bad ones.
    writeLines(pupils, pupilLines(400, true, 1) << QStringLiteral("\x1a"));
    const QByteArray pupilBytes = fileBytes(pupils);
    FUi->queueFiles({pupils});
    MainForm->OpenProAct->trigger();

    QCOMPARE(FUi->texts(), QStringList{QStringLiteral("Die Datei 7a.EIN enthält keine Projektzeile und wurde nicht gelesen.")});
    // Traced: without an earlier open, the list stays empty and unnamed. Over tag.PRO it keeps
    // that name and its four projects.
    QCOMPARE(ProjektData->getFilename(), editorOpen ? tag : QString());
    QCOMPARE(ProjektData->Anz(), editorOpen ? 4 : 0);
    QVERIFY(!ProjektData->getModified());
    QCOMPARE(MainForm->panelText(0), QStringLiteral("%1 Projekte").arg(ProjektData->Anz()));
    QCOMPARE(MainForm->editors().size(), editorOpen ? 1 : 0);
    if (!editorOpen)
        return;

    TEditor* editor = MainForm->activeEditor();
    QCOMPARE(editor->windowTitle(), QStringLiteral("Projekt-Editor [tag.PRO]"));
    QCOMPARE(editor->grid()->rowCount(), 5);
    FUi->clear();
    // Ctrl+S writes the projects back to tag.PRO, and the pupil file keeps its bytes.
    QTest::keyClick(editor->grid(), Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(FUi->texts(), QStringList{QStringLiteral("4 Projekt-Datensätze nach tag.PRO geschrieben")});
    QCOMPARE(fileBytes(pupils), pupilBytes);
}

void TestMainForm::openNoTextFile_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("before");   // a readable file opened before; none when empty
    QTest::newRow("projects") << "OpenProAct" << "bild.PRO" << "";
    QTest::newRow("projects over a project file") << "OpenProAct" << "bild.PRO" << "tag.PRO";
    QTest::newRow("assignments") << "OpenEintAct" << "bild.EIN" << "";
    QTest::newRow("assignments over an assignment file") << "OpenEintAct" << "bild.EIN" << "tag.EIN";
    QTest::newRow("choices after a good file") << "OpenWahlAct" << "bild.WAH" << "";
}

void TestMainForm::openNoTextFile()
{
    // A file that is no text says so and gives nothing: alone it leaves
    // the list, its name and its editor as they were; beside a readable
    // file it is named in the count, and the list takes no name, so
    // "&Speichern" cannot write over it.
    QFETCH(QString, command);
    QFETCH(QString, file);
    QFETCH(QString, before);
    const bool projects = command == QLatin1String("OpenProAct");
    if (!before.isEmpty()) {
        openFile(action(command), path(before), projects ? projectLines(4) : pupilLines(4, true, 1));
        FUi->clear();
    }
    // The byte count is given because the data hold zero bytes, at which the constructor would
    // otherwise stop. 2000 more bytes follow.
    QByteArray image("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
    image += QByteArray(2000, 'x');
    writeFileBytes(path(file), image);
    QStringList files{path(file)};
    const bool goodFirst = command == QLatin1String("OpenWahlAct");
    if (goodFirst) {
        writeLines(path("good.WAH"), pupilLines(3, false));
        files.prepend(path("good.WAH"));
    }
    FUi->queueFiles(files);
    action(command)->trigger();

    QStringList shown{QStringLiteral("Die Datei %1 ist keine Textdatei.").arg(file)};
    if (goodFirst)
        shown << QStringLiteral("3 Schuelerwahl-Datensätze aus 1 Dateien gelesen.\r\nDie Datei %1 wurde nicht gelesen.").arg(file);
    QCOMPARE(FUi->texts(), shown);
    TData* list = projects ? static_cast<TData*>(ProjektData) : SchuelerData;
    // Traced: beside good.WAH the list holds that file's 3 pupils. Alone, the file leaves the
    // earlier open's 4, or 0 when nothing was opened before.
    QCOMPARE(list->Anz(), goodFirst ? 3 : before.isEmpty() ? 0 : 4);
    QCOMPARE(list->getFilename(), before.isEmpty() ? QString() : path(before));
    QVERIFY(!list->getModified());
    // No editor comes up when nothing was read and none was open before.
    QCOMPARE(MainForm->editors().size(), before.isEmpty() && !goodFirst ? 0 : 1);
    if (before.isEmpty() && !goodFirst)
        return;
    TEditor* editor = MainForm->activeEditor();
    const QString title = projects ? QStringLiteral("Projekt-Editor") : QStringLiteral("Schüler-Editor");
    QCOMPARE(editor->windowTitle(), before.isEmpty() ? title : title + QStringLiteral(" [%1]").arg(before));
    // Only the choices road leaves the list without a name here, so only there does Ctrl+S have to
    // ask.
    if (goodFirst)
        saveAsksForAName(editor, path(file), image);
}

void TestMainForm::openControlCharacters_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("record");   // one whose name held a TAB
    QTest::addColumn<QString>("name");

    QStringList projects = projectLines(6);
    projects[2] = QStringLiteral("3; Chemie\tShow; 5; 10; 2; 20; -; -; 0; ");
    QStringList pupils = pupilLines(40, true, 1);
    pupils[9] = QStringLiteral("Berg\tAnna; w; 7; a; -; 1; 2; 3; 0; 0; 1; ");
    // Each list gets a TAB in one name. pupils[9] is record 10; pupils[29], record 30, also has
    // one in its department.
    pupils[29] = QStringLiteral("Kurz\tOtto; m; 7; \tb; -; 1; 2; 3; 0; 0; 1; ");
    QTest::newRow("projects") << "OpenProAct" << "p.PRO" << projects << "Projekt" << 3 << "Chemie Show";
    QTest::newRow("assignments") << "OpenEintAct" << "a.EIN" << pupils << "Einteilung" << 10 << "Berg Anna";
}

void TestMainForm::openControlCharacters()
{
    // Older files may hold control characters in names: each is read as a
    // blank, the line is kept, and the list takes the file's name.
    QFETCH(QString, command);
    QFETCH(QString, file);
    QFETCH(QStringList, lines);
    QFETCH(QString, kind);
    QFETCH(int, record);
    QFETCH(QString, name);
    // Every line counts, including those with control characters.
    const int n = int(lines.size());
    openFile(action(command), path(file), lines);
    QCOMPARE(FUi->texts(), QStringList{QStringLiteral("%1 %2-Datensätze gelesen.").arg(n).arg(kind)});
    TData* list = MainForm->activeEditor()->getData();
    QCOMPARE(list->Anz(), n);
    QCOMPARE(list->getNr(record)->getName(), name);
    QCOMPARE(list->getFilename(), path(file));

    // Saved, the file holds every record, without a control character,
    // and reads back whole.
    FUi->clear();
    // The list is marked changed, and then "&Speichern" writes it under its file's name without a
    // dialog.
    list->setModified();
    MainForm->SaveAct->trigger();
    QCOMPARE(FUi->texts(), QStringList{QStringLiteral("%1 %2-Datensätze nach %3 geschrieben").arg(n).arg(kind, file)});
    const QByteArray written = fileBytes(path(file));
    // n CRLF pairs for n records and no TAB left in the bytes: each control character went out as
    // the blank it was read as.
    QCOMPARE(written.count("\r\n"), n);
    QVERIFY(!written.contains('\t'));
    FUi->clear();
    FUi->queueFiles({path(file)});
    action(command)->trigger();
    QCOMPARE(FUi->texts(), QStringList{QStringLiteral("%1 %2-Datensätze gelesen.").arg(n).arg(kind)});
    QCOMPARE(MainForm->activeEditor()->getData()->getNr(record)->getName(), name);
}

void TestMainForm::openCancelled()
{
    const QString file = path("p.PRO");
    openFile(MainForm->OpenProAct, file, projectLines(3));
    FUi->clear();

    // A cancelled open dialog shows no message and keeps the list, its name and the editor
    // caption.
    FUi->queueFileCancel();
    MainForm->OpenProAct->trigger();
    QVERIFY(FUi->messages.isEmpty());
    QCOMPARE(ProjektData->Anz(), 3);
    QCOMPARE(ProjektData->getFilename(), file);
    QCOMPARE(MainForm->activeEditor()->windowTitle(), QStringLiteral("Projekt-Editor [p.PRO]"));
}

void TestMainForm::openWrongKind()
{
    // A project file read as an assignment file: every line is reported,
    // nothing is read, and nothing else happens: no editor comes up.
    openFile(MainForm->OpenEintAct, path("p.PRO"), projectLines(2));
    // Each project line has the wrong field count for a pupil. The details give the file, the line
    // number and the line's text for every one.
    const QString count = QStringLiteral("Schuelerdatenzeile enthaelt falsche Anzahl Elemente");
    QCOMPARE(FUi->texts(), QStringList({count, count, "0 Einteilung-Datensätze gelesen."}));
    QCOMPARE(FUi->messages.last().details,
             QStringLiteral("p.PRO, Zeile 1: %1: \"1; Projekt 1; 5; 10; 2; 20; -; -; 0; \"\n"
                            "p.PRO, Zeile 2: %1: \"2; Projekt 2; 5; 10; 2; 20; -; -; 0; \"")
                 .arg(count));
    QCOMPARE(SchuelerData->Anz(), 0);
    QVERIFY(!SchuelerData->getModified());
    QVERIFY(MainForm->editors().isEmpty());
    QCOMPARE(SchuelerData->getFilename(), QString());

    // Over a list, it says that the list stays.
    openFile(MainForm->OpenEintAct, path("a.EIN"), pupilLines(3, true, 1));
    // Over an existing list, the summary adds that the list stays. The records, the name and the
    // caption remain those of a.EIN.
    FUi->clear();
    FUi->queueFiles({path("p.PRO")});
    MainForm->OpenEintAct->trigger();
    QCOMPARE(FUi->texts(),
             QStringList({count, count, "0 Einteilung-Datensätze gelesen.\r\nDie bisherige Liste bleibt erhalten."}));
    QCOMPARE(SchuelerData->Anz(), 3);
    QCOMPARE(SchuelerData->getFilename(), path("a.EIN"));
    QCOMPARE(MainForm->activeEditor()->windowTitle(), QStringLiteral("Schüler-Editor [a.EIN]"));
}

void TestMainForm::openRefusedKeepsNoName_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("records");

    // Read as choices every line is taken, without its assigned project.
    QByteArray sixtyAssigned;
    // Assignment lines are encoded with Ansi::encode, which the umlaut in "Schüler" needs, and
    // each ends in CRLF.
    for (const QString& line : pupilLines(60, true, 2))
        sixtyAssigned += Ansi::encode(line) + "\r\n";
    // Three good project lines and a bad fourth. toLatin1 is enough, as the project lines are
    // plain ASCII.
    QByteArray oneBad = projectLines(3).join(QStringLiteral("\r\n")).toLatin1() + "\r\n";
    oneBad += "4; Kaputt; x; 10; 2; 20; -; -; 0; \r\n";

    // the bad line is the last: no project keeps its place
    QTest::newRow("one bad project line") << "OpenProAct" << "p.PRO" << oneBad << "Projekt-Editor" << 3;
    // Read as choices, the four project lines are refused and only Anna's line becomes a record.
    QTest::newRow("project file as choices, beside a pupil") << "OpenWahlAct" << "p.WAH"
                                                             << oneBad + "Anna; w; 7; a; -; 1; 2; 0; 0; 0; \r\n"
                                                             << "Schüler-Editor" << 1;
    QTest::newRow("assignment file as choices") << "OpenWahlAct" << "tag.EIN" << sixtyAssigned << "Schüler-Editor" << 60;
}

void TestMainForm::openRefusedKeepsNoName()
{
    // A file the reader refused, wholly or in part, or read without the
    // assigned projects it holds, keeps its bytes: the list does not take
    // its name, and "&Speichern" asks for one.
    QFETCH(QString, command);
    QFETCH(QString, file);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, title);
    QFETCH(int, records);
    writeFileBytes(path(file), bytes);
    FUi->queueFiles({path(file)});
    action(command)->trigger();
    TEditor* editor = MainForm->activeEditor();
    QVERIFY(editor);
    QCOMPARE(editor->windowTitle(), title);
    QCOMPARE(editor->getData()->getFilename(), QString());
    if (records > 0)
        QCOMPARE(editor->getData()->Anz(), records);

    saveAsksForAName(editor, path(file), bytes);
}

void TestMainForm::openManyBadLines()
{
    // Ten line messages, then one that counts the rest; the reading goes
    // on behind them.
    QStringList lines = pupilLines(25, true, 1);
    // Twenty-five pupil lines read as projects, then one project line.
    lines.append(projectLines(1));
    openFile(MainForm->OpenProAct, path("result.EIN"), lines);
    const QString count = QStringLiteral("Projektdatenzeile enthaelt falsche Anzahl Elemente");
    QStringList expected;
    for (int i = 0; i < 10; ++i)
        expected << count;
    expected << QStringLiteral("Weitere 15 fehlerhafte Zeilen wurden nicht gelesen.")
             << QStringLiteral("1 Projekt-Datensätze gelesen.\r\n25 Zeilen stehen als gesperrte Projekte "
                               "\"Zeile … nicht lesbar\" in der Liste.\r\nDas Projekt in Zeile 26 trägt in der "
                               "Datei die Nummer 1 und hat jetzt die Nummer 26.");
    QCOMPARE(FUi->texts(), expected);
    QCOMPARE(ProjektData->Anz(), 26);   // each bad line keeps its place
}

void TestMainForm::openEintClosesViews()
{
    const QString file = path("a.EIN");
    openFile(MainForm->OpenEintAct, file, pupilLines(4, true));
    // Two extract views over the pupil list. A QPointer turns null once its view is destroyed.
    QPointer<TEditor> view1 = openView();
    QPointer<TEditor> view2 = openView();
    QCOMPARE(MainFormHandler->GetViewSchEditors(), 2);

    FUi->queueFiles({file});
    // Opening the assignment file again closes both views and leaves the one editor.
    MainForm->OpenEintAct->trigger();
    QVERIFY(view1.isNull());
    QVERIFY(view2.isNull());
    QCOMPARE(MainForm->editors().size(), 1);
    QCOMPARE(SchuelerData->Anz(), 4);
}

void TestMainForm::aLineBetweenProjects_data()
{
    QTest::addColumn<QByteArray>("between");
    QTest::addColumn<int>("chor");   // Chor's number
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("details");

    const QString standIn = QStringLiteral("2 Projekt-Datensätze gelesen.\r\n1 Zeile steht als gesperrtes Projekt "
                                           "\"Zeile 2 nicht lesbar\" in der Liste.");
    const QString why = QStringLiteral("p.PRO, Zeile 2: enthält nur Leer- oder Steuerzeichen: ");
    // The details print the middle line with each TAB, end-of-file, control or undefined byte as
    // one blank. The quoted text therefore has as many blanks as the line had bytes: three for
    // three control bytes, two for the two undefined ones.
    QTest::newRow("a TAB") << QByteArray("\t") << 3 << standIn << why + "\" \"";
    QTest::newRow("blanks") << QByteArray("   ") << 3 << standIn << why + "\"   \"";
    QTest::newRow("the end-of-file byte") << QByteArray("\x1a") << 3 << standIn << why + "\" \"";
    QTest::newRow("control characters") << QByteArray("\x01\x1b\x7f") << 3 << standIn << why + "\"   \"";
    QTest::newRow("undefined bytes") << QByteArray("\x81\x9d") << 3 << standIn << why + "\"  \"";
    // An empty line holds no place, as the format says: the shift is named.
    QTest::newRow("an empty line") << QByteArray() << 2
                                   << QStringLiteral("2 Projekt-Datensätze gelesen.\r\nDas Projekt in Zeile 3 trägt "
                                                     "in der Datei die Nummer 3 und hat jetzt die Nummer 2.")
                                   << QString();
}

void TestMainForm::aLineBetweenProjects()
{
    // Pupils name projects by number: a line between two projects that is
    // no project keeps its place, so Chor stays 3, its pupils count on it
    // and "&Speichern" writes it as 3.
    QFETCH(QByteArray, between);
    QFETCH(int, chor);
    QFETCH(QString, message);
    QFETCH(QString, details);
    const QString file = path("p.PRO");
    // The fields are laid out the way the program writes them, so the bytes saved at the end can
    // be compared whole.
    writeFileBytes(file, "1; Theater; 5; 13; 0; 20; -; -;   0; \r\n" + between + "\r\n"
                         "3; Chor; 5; 13; 0; 20; -; -;   0; \r\n");
    FUi->queueFiles({file});
    MainForm->OpenProAct->trigger();
    QCOMPARE(FUi->texts(), QStringList{message});
    QCOMPARE(FUi->messages.first().details, details);
    QCOMPARE(ProjektData->Anz(), chor);
    QCOMPARE(ProjektData->getNr(chor)->name, QStringLiteral("Chor"));
    QCOMPARE(ProjektData->getFilename(), file);   // nothing in the file is lost by saving
    TEditor* projects = MainForm->activeEditor();
    QCOMPARE(projects->windowTitle(), QStringLiteral("Projekt-Editor [p.PRO]"));
    if (chor == 3) {
        QCOMPARE(ProjektData->getNr(2)->name, QStringLiteral("Zeile 2 nicht lesbar"));
        QVERIFY(ProjektData->getNr(2)->gesp);
        QCOMPARE(projects->grid()->cell(1, 2), QStringLiteral("Zeile 2 nicht lesbar"));
    }

    // Pupils who chose 3 and stand on it.
    openFile(MainForm->OpenEintAct, path("s.EIN"), pupilLines(4, true, 3));
    // One overview row per project, plus two.
    QCOMPARE(MainForm->ProjekteGrid->rowCount(), chor + 2);
    if (chor != 3)
        return;   // the message has warned: 3 names no project now
    // All four pupils stand on Chor. Overview row 1 counts none of them, and Chor's row 4 counts
    // all four.
    QCOMPARE(MainForm->panelText(2), QStringLiteral("4 eingeteilt"));
    QCOMPARE(MainForm->ProjekteGrid->cell(2, 1), QStringLiteral("0"));
    QCOMPARE((QStringList{MainForm->ProjekteGrid->cell(0, 4), MainForm->ProjekteGrid->cell(1, 4),
                          MainForm->ProjekteGrid->cell(2, 4)}),
             (QStringList{"3", "Chor", "4"}));

    FUi->clear();
    // The project editor is made active so that "&Speichern" writes the project list, since the
    // pupil editor was opened last.
    MainForm->ActivateProAct->trigger();
    MainForm->SaveAct->trigger();
    QCOMPARE(FUi->texts(), QStringList{QStringLiteral("3 Projekt-Datensätze nach p.PRO geschrieben")});
    QCOMPARE(fileBytes(file), QByteArray("1; Theater; 5; 13; 0; 20; -; -;   0; \r\n"
                                         "2; Zeile 2 nicht lesbar; 1; 13; 0; 1000; -; X;   0; \r\n"
                                         "3; Chor; 5; 13; 0; 20; -; -;   0; \r\n"));
}

QStringList TestMainForm::snapshot() const
{
    QStringList s;
    // Each grid adds its size and current cell, then every cell, row by row.
    const auto grid = [&](const QString& what, const TGridWidget* g) {
        s << QStringLiteral("%1: %2 x %3 at %4,%5").arg(what).arg(g->colCount()).arg(g->rowCount()).arg(g->col()).arg(g->row());
        for (int r = 0; r < g->rowCount(); ++r)
            for (int c = 0; c < g->colCount(); ++c)
                s << g->cell(c, r);
    };
    // Only the three count panels, not the line and text panels.
    for (int i = 0; i < 3; ++i)
        s << MainForm->panelText(i);
    grid(QStringLiteral("projects overview"), MainForm->ProjekteGrid);
    grid(QStringLiteral("classes overview"), MainForm->SchuelerGrid);
    // Each list adds its name, modified flag and count, then every record as its address and its
    // written line. The address shows a record that was replaced, even by an equal copy.
    for (const TData* list : {static_cast<const TData*>(ProjektData), static_cast<const TData*>(SchuelerData)}) {
        s << QStringLiteral("list %1 %2 %3").arg(list->getFilename()).arg(list->getModified()).arg(list->Anz());
        for (int i = 1; i <= list->Anz(); ++i)
            s << QString::asprintf("%p ", static_cast<const void*>(list->getNr(i))) + list->getNr(i)->ToZeile().AsString();
    }
    // Pupil counts per project, from project 0 to the last.
    for (int k = 0; k <= ProjektData->Anz(); ++k)
        s << QStringLiteral("count %1").arg(k == 0 ? ProjektData->getNr0()->Anz() : ProjektData->getNr(k)->Anz());
    // Each editor adds its address, its caption and whether it is active, followed by its grid.
    for (TEditor* e : MainForm->editors()) {
        s << QString::asprintf("editor %p ", static_cast<const void*>(e)) + e->windowTitle()
                 + (e == MainForm->activeEditor() ? QStringLiteral(" active") : QString());
        grid(QStringLiteral("editor"), e->grid());
    }
    return s;
}

void TestMainForm::refusedOpenChangesNothing_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QStringList>("files");   // "bin": no text; "gone": missing
    QTest::addColumn<QStringList>("messages");

    // Both lists are modified in the test, so every road starts with the save question for its
    // kind, which is answered "No".
    const QString pro = QStringLiteral("Die Projektdaten wurden geändert. Sollen sie gespeichert werden?");
    const QString sch = QStringLiteral("Die Schülerdaten wurden geändert. Sollen sie gespeichert werden?");
    const QString notOpened = QStringLiteral("Fehler beim Öffnen der Datei %1");
    // Paths in the messages are filled in by the test, except /proc/self/mem, which stays as it
    // is.
    const QString failed = QStringLiteral("Fehler beim Lesen der Datei /proc/self/mem");
    const QString count = QStringLiteral("Schuelerdatenzeile enthaelt falsche Anzahl Elemente");
    QTest::newRow("projects: no file") << "OpenProAct" << QStringList{"gone.PRO"} << QStringList{pro, notOpened.arg("gone.PRO")};
    QTest::newRow("projects: no text") << "OpenProAct" << QStringList{"bin.PRO"}
                                       << QStringList{pro, "Die Datei bin.PRO ist keine Textdatei."};
    QTest::newRow("projects: a pupil file") << "OpenProAct" << QStringList{"s1.EIN"}
                                            << QStringList{pro, "Die Datei s1.EIN enthält keine Projektzeile und wurde nicht gelesen."};
    QTest::newRow("projects: read error") << "OpenProAct" << QStringList{"/proc/self/mem"} << QStringList{pro, failed};
    QTest::newRow("projects: nothing but comments and blanks")
        << "OpenProAct" << QStringList{"leer.PRO"}
        << QStringList{pro, "0 Projekt-Datensätze gelesen.\r\nDie bisherige Liste bleibt erhalten."};
    QTest::newRow("assignments: no file") << "OpenEintAct" << QStringList{"gone.EIN"} << QStringList{sch, notOpened.arg("gone.EIN")};
    QTest::newRow("assignments: no text") << "OpenEintAct" << QStringList{"bin.EIN"}
                                          << QStringList{sch, "Die Datei bin.EIN ist keine Textdatei."};
    QTest::newRow("assignments: read error") << "OpenEintAct" << QStringList{"/proc/self/mem"} << QStringList{sch, failed};
    QTest::newRow("assignments: a project file")
        << "OpenEintAct" << QStringList{"tag2.PRO"}
        << QStringList{sch, count, count, "0 Einteilung-Datensätze gelesen.\r\nDie bisherige Liste bleibt erhalten."};
    // A choices selection in which every file fails reads no record either.
    QTest::newRow("choices: every file failing")
        << "OpenWahlAct" << QStringList{"gone.WAH", "bin.WAH", "/proc/self/mem"}
        << QStringList{sch, notOpened.arg("gone.WAH"), "Die Datei bin.WAH ist keine Textdatei.", failed};
}

void TestMainForm::refusedOpenChangesNothing()
{
    // An open that reads no record leaves both lists, their names, flags,
    // editors, views and every assignment as they were: after the save
    // question its messages are all that happens.
    QFETCH(QString, command);
    QFETCH(QStringList, files);
    QFETCH(QStringList, messages);
    openFile(MainForm->OpenProAct, path("tag.PRO"), projectLines(4));
    // Traced: three pupils on project 1, two on 4 and one on 0, so five are assigned.
    openFile(MainForm->OpenEintAct, path("tag.EIN"), pupilLines(3, true, 1) << pupilLines(2, true, 4) << pupilLines(1, true, 0));
    QPointer<TEditor> view = openView();
    // Both lists hold changes not yet saved.
    ProjektData->setModified();
    SchuelerData->setModified();
    MainFormHandler->UpdateStatusBar();
    QCOMPARE(MainForm->panelText(0), QStringLiteral("4 Projekte (*)"));
    QCOMPARE(MainForm->panelText(2), QStringLiteral("5 eingeteilt"));

    // Three files of non-text bytes, one per extension. The 16 is the byte count, since the data
    // hold zero bytes.
    writeFileBytes(path("bin.PRO"), QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
    writeFileBytes(path("bin.EIN"), QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
    writeFileBytes(path("bin.WAH"), QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
    writeLines(path("s1.EIN"), pupilLines(20, true, 1));
    // A comment line, a TAB, an empty line and an end-of-file byte: no record.
    writeLines(path("leer.PRO"), {"/ noch nichts", "\t", "", QStringLiteral("\x1a")});
    writeLines(path("tag2.PRO"), projectLines(2));
    // Taken after every file is written and before the trigger, so only the open can make it
    // differ.
    const QStringList before = snapshot();
    FUi->clear();

    QStringList chosen;
    // Absolute names stay as they are; the others are placed in the temporary folder.
    for (const QString& f : std::as_const(files))
        chosen << (f.startsWith(QLatin1Char('/')) ? f : path(f));
    // "No" declines saving and lets the open go on.
    FUi->queueAnswer(TModalResult::mrNo);
    FUi->queueFiles(chosen);
    action(command)->trigger();

    QStringList shown;
    // Open errors name the full path; the short name in the data is the message's last word.
    for (const QString& m : std::as_const(messages))
        shown << (m.startsWith(QStringLiteral("Fehler beim Öffnen")) ? QStringLiteral("Fehler beim Öffnen der Datei ")
                                                                           + path(m.section(QLatin1Char(' '), -1))
                                                                     : m);
    QCOMPARE(FUi->texts(), shown);
    // Every queued answer was taken.
    QCOMPARE(FUi->unanswered, 0);
    // The view still exists.
    QVERIFY(!view.isNull());
    QCOMPARE(snapshot(), before);
}

void TestMainForm::severalChoicesFiles_data()
{
    QTest::addColumn<QStringList>("files");   // "bin": no text; "gone": missing; else pupils
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<int>("pupils");
    QTest::addColumn<QString>("details");

    const QString gone = QStringLiteral("Fehler beim Öffnen der Datei %1");
    // Traced: two readable files of 30 pupils give 60 from 2 files, and the summary names the one
    // that was not read.
    QTest::newRow("one missing") << QStringList{"k5a.WAH", "gone.WAH", "k7c.WAH"}
                                 << QStringList{gone, "60 Schuelerwahl-Datensätze aus 2 Dateien gelesen.\r\n"
                                                      "Die Datei gone.WAH wurde nicht gelesen."}
                                 << 60 << QString();
    QTest::newRow("one no text") << QStringList{"k5a.WAH", "bin.WAH", "k7c.WAH"}
                                 << QStringList{"Die Datei bin.WAH ist keine Textdatei.",
                                                "60 Schuelerwahl-Datensätze aus 2 Dateien gelesen.\r\n"
                                                "Die Datei bin.WAH wurde nicht gelesen."}
                                 << 60 << QString();
    QTest::newRow("two not read") << QStringList{"gone.WAH", "k5a.WAH", "bin.WAH", "k7c.WAH"}
                                  << QStringList{gone, "Die Datei bin.WAH ist keine Textdatei.",
                                                 "60 Schuelerwahl-Datensätze aus 2 Dateien gelesen.\r\n"
                                                 "Die Dateien gone.WAH und bin.WAH wurden nicht gelesen."}
                                  << 60 << QString();
    // A bad line is named in the details with its file and line.
    const QString gender = QStringLiteral("Schuelerdatenzeile: Feld \"Geschlecht\" fehlerhaft (2)");
    // Traced: 30 + 29 + 30 = 89. The pupil with the bad gender field is not read, and the details
    // name its file and line.
    QTest::newRow("three class files, a bad line in one")
        << QStringList{"k5a.WAH", "k6b.WAH", "k7c.WAH"}
        << QStringList{gender, "89 Schuelerwahl-Datensätze aus 3 Dateien gelesen."} << 89
        << QStringLiteral("k6b.WAH, Zeile 7: %1: \"Schüler 7; x; 7; a; -; 1; 2; 3; 0; 0; \"").arg(gender);
    // Nothing is read, so the four pupils of tag.EIN stay, and no summary follows the two errors.
    QTest::newRow("every file failing") << QStringList{"gone.WAH", "bin.WAH"}
                                        << QStringList{gone, "Die Datei bin.WAH ist keine Textdatei."} << 4 << QString();
}

void TestMainForm::severalChoicesFiles()
{
    // Every file named is read or named in a message; the count says how
    // many records came from how many files, and which were not read.
    QFETCH(QStringList, files);
    QFETCH(QStringList, messages);
    QFETCH(int, pupils);
    QFETCH(QString, details);
    const QString tag = path("tag.EIN");
    // tag.EIN, with four assigned pupils, is the list the choices replace or leave in place.
    openFile(MainForm->OpenEintAct, tag, pupilLines(4, true, 0));
    QStringList chosen;
    for (const QString& f : std::as_const(files)) {
        if (f == QLatin1String("bin.WAH")) {
            writeFileBytes(path(f), QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
        } else if (f == QLatin1String("k6b.WAH")) {
            QStringList lines = pupilLines(30, false);
            // lines[6] is pupil 7, who is odd and so 'w'; the gender becomes 'x'.
            lines[6].replace(QStringLiteral("; w; "), QStringLiteral("; x; "));
            writeLines(path(f), lines);
        } else if (f != QLatin1String("gone.WAH")) {
            writeLines(path(f), pupilLines(30, false));
        }
        chosen << path(f);
    }
    FUi->clear();
    FUi->queueFiles(chosen);
    MainForm->OpenWahlAct->trigger();

    QStringList shown = messages;
    // The missing-file message holds %1, which is filled with the full path of gone.WAH.
    if (shown.first().contains(QLatin1String("%1")))
        shown.first() = shown.first().arg(path("gone.WAH"));
    QCOMPARE(FUi->texts(), shown);
    QCOMPARE(FUi->messages.last().details, details);
    QCOMPARE(SchuelerData->Anz(), pupils);
    // Only the "every file failing" row leaves 4 pupils: the old list, with its name.
    const bool kept = pupils == 4;
    QCOMPARE(SchuelerData->getFilename(), kept ? tag : QString());
    QCOMPARE(MainForm->panelText(1), QStringLiteral("%1 Schüler").arg(pupils));
    QCOMPARE(MainForm->editors().size(), 1);
    TEditor* editor = MainForm->activeEditor();
    QCOMPARE(editor->windowTitle(), kept ? QStringLiteral("Schüler-Editor [tag.EIN]") : QStringLiteral("Schüler-Editor"));
    QCOMPARE(editor->grid()->rowCount(), pupils + 1);

    // Then "&Neu" closes the editor and empties the list.
    FUi->clear();
    MainForm->NewAct->trigger();
    QVERIFY(MainForm->editors().isEmpty());
    QCOMPARE(SchuelerData->Anz(), 0);
}

// ---------------------------------------------------------------- saving

void TestMainForm::saveWithName()
{
    const QString file = path("p.PRO");
    openFile(MainForm->OpenProAct, file, projectLines(3));
    // The panel shows "(*)" for a modified list once UpdateStatusBar has run.
    ProjektData->setModified();
    MainFormHandler->UpdateStatusBar();
    QCOMPARE(MainForm->panelText(0), QStringLiteral("3 Projekte (*)"));
    FUi->clear();

    // A named list is saved without a dialog, and its flag is cleared.
    MainForm->SaveAct->trigger();
    QVERIFY(FUi->fileDialogs.isEmpty());
    QCOMPARE(FUi->texts(), QStringList{QStringLiteral("3 Projekt-Datensätze nach p.PRO geschrieben")});
    QVERIFY(!ProjektData->getModified());
    QCOMPARE(MainForm->panelText(0), QStringLiteral("3 Projekte"));

    // "Speichern unter" always asks.
    FUi->clear();
    // "q" has no extension, so ".PRO" is added. The list and the caption take the new name.
    FUi->queueFiles({path("q")});
    MainForm->SaveAsAct->trigger();
    QCOMPARE(FUi->fileDialogs.size(), 1);
    QVERIFY(FUi->fileDialogs.first().save);
    QCOMPARE(FUi->fileDialogs.first().filter, QStringLiteral("Projekt-Dateien (*.PRO)|*.PRO"));
    QCOMPARE(FUi->fileDialogs.first().helpContext, 103);
    QCOMPARE(FUi->texts(), QStringList{QStringLiteral("3 Projekt-Datensätze nach q.PRO geschrieben")});
    QCOMPARE(ProjektData->getFilename(), path("q.PRO"));
    QCOMPARE(MainForm->activeEditor()->windowTitle(), QStringLiteral("Projekt-Editor [q.PRO]"));

    // What was written reads back.
    QFile written(path("q.PRO"));
    QVERIFY(written.open(QIODevice::ReadOnly));
    // One CRLF per project.
    QCOMPARE(written.readAll().count("\r\n"), 3);
}

void TestMainForm::storedProjectShowsInTheOverview_data()
{
    QTest::addColumn<Qt::Key>("key");   // ends the typing
    QTest::newRow("Tab") << Qt::Key_Tab;
    QTest::newRow("Enter") << Qt::Key_Return;
}

// A project appended and named in the editor shows its name in the overview
// once the row is stored, and still after the list is saved.
void TestMainForm::storedProjectShowsInTheOverview()
{
    QFETCH(Qt::Key, key);
    openFile(MainForm->OpenProAct, path("p.PRO"), projectLines(3));
    TEditor* editor = MainForm->activeEditor();
    QVERIFY(editor && editor->getDataType() == dtPro);
    TGridWidget* grid = editor->grid();
    grid->setFocus(Qt::OtherFocusReason);
    FUi->clear();
    // Ctrl+Insert appends an empty project 4, and the overview gets its row 5 at once, still
    // without a name.
    QTest::keyClick(grid, Qt::Key_Insert, Qt::ControlModifier);
    QCOMPARE(ProjektData->Anz(), 4);
    TGridWidget* overview = MainForm->ProjekteGrid;
    QCOMPARE(overview->rowCount(), 6);
    QCOMPARE(overview->cell(1, 5), QString());

    // Grid row 4 is the new project, and column 1 is its name.
    QLineEdit* cell = typeOverCell(grid, 1, 4, QStringLiteral("Zirkus"));
    QVERIFY(cell);
    // The key ends the edit and stores the row, so the name reaches both the list and the
    // overview.
    QTest::keyClick(cell, key);
    QCOMPARE(ProjektData->getNr(4)->name, QStringLiteral("Zirkus"));
    QCOMPARE(overview->cell(0, 5), QStringLiteral("4"));
    QCOMPARE(overview->cell(1, 5), QStringLiteral("Zirkus"));

    MainForm->SaveAct->trigger();
    QCOMPARE(FUi->texts(), QStringList{QStringLiteral("4 Projekt-Datensätze nach p.PRO geschrieben")});
    QCOMPARE(overview->cell(1, 5), QStringLiteral("Zirkus"));
}

void TestMainForm::saveWithoutName_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("shown");
    // Traced: a name without an extension gets .EIN, and one with its own extension keeps it. A
    // trailing point counts as an extension. A point in the folder name does not, so "a.b/tag"
    // becomes "a.b/tag.EIN". The message and the caption show only the file name.
    QTest::newRow("no extension") << "tag" << "tag.EIN" << "tag.EIN";
    QTest::newRow("own extension") << "tag.txt" << "tag.txt" << "tag.txt";
    QTest::newRow("ends with a point") << "tag." << "tag." << "tag.";
    QTest::newRow("point in the folder") << "a.b/tag" << "a.b/tag.EIN" << "tag.EIN";
}

void TestMainForm::saveWithoutName()
{
    QFETCH(QString, typed);
    QFETCH(QString, written);
    QFETCH(QString, shown);
    // The folder for the last row.
    QVERIFY(QDir(FDir->path()).mkdir("a.b"));

    // Two choices files leave the list without a name.
    writeLines(path("1.WAH"), pupilLines(2, false));
    writeLines(path("2.WAH"), pupilLines(3, false));
    FUi->queueFiles({path("1.WAH"), path("2.WAH")});
    MainForm->OpenWahlAct->trigger();
    FUi->clear();

    FUi->queueFiles({path(typed)});
    MainForm->SaveAct->trigger();
    QCOMPARE(FUi->fileDialogs.size(), 1);
    // The save dialog offers only the assignment kind, not the two kinds of the open road.
    QCOMPARE(FUi->fileDialogs.first().filter, QStringLiteral("Einteilung-Dateien (*.EIN)|*.EIN"));
    QCOMPARE(FUi->fileDialogs.first().helpContext, 103);
    QCOMPARE(FUi->texts(), QStringList{QStringLiteral("5 Einteilung-Datensätze nach %1 geschrieben").arg(shown)});
    QVERIFY(QFile::exists(path(written)));
    QCOMPARE(SchuelerData->getFilename(), path(written));
    QCOMPARE(MainForm->activeEditor()->windowTitle(), QStringLiteral("Schüler-Editor [%1]").arg(shown));
}

void TestMainForm::saveFailed_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<int>("sizeLimit");   // bytes a file may grow to, 0 for no limit
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("namesTarget");   // the message goes on with the target's full name and the reason
    // Used by the first two rows. In the full-disk row, a 16-byte limit stops the two projects
    // from being written, and the message names the full path and the reason for EFBIG.
    const QString cannotCreate = QStringLiteral("Fehler beim Anlegen der Datei.");
    QTest::newRow("missing folder") << "nofolder/x.PRO" << 0 << cannotCreate << false;
    QTest::newRow("folder as file") << "dir.PRO" << 0 << cannotCreate << false;
    // Over the list's own file: the old one stays whole.
    QTest::newRow("full disk") << "p.PRO" << 16 << QStringLiteral("Fehler beim Schreiben der Datei ") << true;
}

void TestMainForm::saveFailed()
{
    QFETCH(QString, target);
    QFETCH(int, sizeLimit);
    QFETCH(QString, message);
    QFETCH(bool, namesTarget);
    // A folder named dir.PRO, for the "folder as file" row.
    QVERIFY(QDir(FDir->path()).mkdir("dir.PRO"));
    const QString file = path("p.PRO");
    openFile(MainForm->OpenProAct, file, projectLines(2));
    // Kept to prove that the failed save leaves the old file as it was.
    const QByteArray oldBytes = fileBytes(file);
    ProjektData->setModified();
    FUi->clear();

    FUi->queueFiles({path(target)});
    // The limit holds only while the save runs.
    if (sizeLimit)
        withFileSizeLimit(sizeLimit, [] { MainForm->SaveAsAct->trigger(); });
    else
        MainForm->SaveAsAct->trigger();
    QCOMPARE(FUi->texts(), QStringList{namesTarget ? message + path(target) + becauseOf(EFBIG) : message});
    // After any of these failures, the old file, the list's name, its modified flag and the
    // caption are as they were.
    QCOMPARE(fileBytes(file), oldBytes);
    QCOMPARE(ProjektData->getFilename(), file);
    QVERIFY(ProjektData->getModified());
    QCOMPARE(MainForm->activeEditor()->windowTitle(), QStringLiteral("Projekt-Editor [p.PRO]"));
}

void TestMainForm::saveExtractView()
{
    openFile(MainForm->OpenEintAct, path("a.EIN"), pupilLines(4, true));
    TEditor* view = openView();
    // The view opened last is the active one, and it is read-only both in its flag and in its
    // grid.
    QCOMPARE(MainForm->activeEditor(), view);
    QCOMPARE(view->windowTitle(), QStringLiteral("Schüler-Editor [Auszug]"));
    QVERIFY(!view->Editable());
    QVERIFY(!view->grid()->editingAllowed());
    QCOMPARE(view->grid()->rowCount(), 5);
    FUi->clear();

    // An extract view always asks, and keeps its caption.
    FUi->queueFiles({path("auszug")});
    // The view has no file, so "&Speichern" asks, and "auszug" gets .EIN added.
    MainForm->SaveAct->trigger();
    QCOMPARE(FUi->fileDialogs.size(), 1);
    QCOMPARE(FUi->texts(), QStringList{QStringLiteral("4 Einteilung-Datensätze nach auszug.EIN geschrieben")});
    // The view's own data take the name, while the pupil list keeps a.EIN.
    QCOMPARE(view->getData()->getFilename(), path("auszug.EIN"));
    QCOMPARE(SchuelerData->getFilename(), path("a.EIN"));
    QCOMPARE(view->windowTitle(), QStringLiteral("Schüler-Editor [Auszug]"));
}

void TestMainForm::replacingAFileIsAsked_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("file");   // what the typed name stands for
    QTest::addColumn<bool>("replace");   // the answer to Qt's question
    QTest::addColumn<QString>("written");
    // A typed name without an extension stands for the file with the extension the program adds,
    // and typing the extension asks the same single question. When the answer declines, nothing is
    // written and no message follows.
    QTest::newRow("save as, replaced") << "SaveAsAct" << "alt" << "alt.PRO" << true
                                       << "3 Projekt-Datensätze nach alt.PRO geschrieben";
    QTest::newRow("save as, kept") << "SaveAsAct" << "alt" << "alt.PRO" << false << "";
    QTest::newRow("save as, with its extension") << "SaveAsAct" << "alt.PRO" << "alt.PRO" << false << "";
    QTest::newRow("export, replaced") << "ExportAct" << "alt" << "alt.HTML" << true
                                      << "3 Datensätze nach alt.HTML exportiert.";
    QTest::newRow("export, kept") << "ExportAct" << "alt" << "alt.HTML" << false << "";
}

// A name typed in Qt's save dialog: Qt asks once before the file is
// replaced, about the name with the extension the program gives it.
void TestMainForm::replacingAFileIsAsked()
{
    QFETCH(QString, command);
    QFETCH(QString, typed);
    QFETCH(QString, file);
    QFETCH(bool, replace);
    QFETCH(QString, written);
    openFile(MainForm->OpenProAct, path("s1.PRO"), projectLines(3));
    // The file that may be replaced holds the one line "alt".
    writeLines(path(file), {QStringLiteral("alt")});
    // Real file dialogs are used here instead of queued names; ui records the messages.
    TRealFileDialogsUi ui;
    QStringList asked;
    {
        // TTypedSave types the name and gives the answer to the replace question. Its block ends
        // before the checks.
        TTypedSave save(path(typed), replace);
        action(command)->trigger();
        asked = save.asked;
    }
    // Exactly one question, naming the file with its extension.
    QCOMPARE(asked, QStringList{ReplaceQuestion(file)});
    QCOMPARE(ui.texts(), written.isEmpty() ? QStringList() : QStringList{written});
    // The file holds "alt" with its CRLF exactly when the answer declined.
    QCOMPARE(fileBytes(path(file)) == QByteArray("alt\r\n"), !replace);
}

void TestMainForm::openBothLists()
{
    openFile(MainForm->OpenProAct, path("s1.PRO"), projectLines(3));
    openFile(MainForm->OpenEintAct, path("mid.EIN"), pupilLines(4, true, 1));
    QCOMPARE(MainForm->panelText(0), QStringLiteral("3 Projekte"));
    QCOMPARE(MainForm->panelText(1), QStringLiteral("4 Schüler"));
}

void TestMainForm::writeInto(const QString& writer, const QString& target)
{
    // The name answers the one save dialog the road shows.
    FUi->queueFiles({path(target)}, 1);
    if (writer == QLatin1String("boys")) {
        TSearchFilter boys;
        boys.geschl = stMaennl;
        int n = 0;
        // An extract editor of the boys, pupils 2 and 4. Having no name, it asks when "&Speichern"
        // saves it.
        new TEditor(MainForm, MainFormHandler, SchuelerData->select(boys, false, n), QStringLiteral("Auszug"));
        QCOMPARE(n, 2);
        MainForm->SaveAct->trigger();
    } else if (writer == QLatin1String("export")) {
        // The export works on the active project editor.
        MainForm->ActivateEditor(dtPro);
        MainForm->ExportAct->trigger();
    } else {
        MainForm->ActivateEditor(writer == QLatin1String("projects") ? dtPro : dtSch);
        MainForm->SaveAsAct->trigger();
    }
    // Every road shows exactly one dialog.
    QCOMPARE(FUi->fileDialogs.size(), 1);
}

void TestMainForm::writingOverTheOtherListsFile_data()
{
    QTest::addColumn<QString>("writer");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("overwritten");   // the list whose file it was, or none
    QTest::newRow("projects over the pupils' file") << "projects" << "mid.EIN" << "pupils";
    // A link and a path through "sub/.." reach the same file as mid.EIN, so the check goes by the
    // file reached, not by the name typed.
    QTest::newRow("projects through a link") << "projects" << "link.EIN" << "pupils";
    QTest::newRow("projects through another path") << "projects" << "sub/../mid.EIN" << "pupils";
    QTest::newRow("projects over their own file") << "projects" << "s1.PRO" << "";
    QTest::newRow("projects into another file") << "projects" << "neu.PRO" << "";
    QTest::newRow("pupils over the projects' file") << "pupils" << "s1.PRO" << "projects";
    QTest::newRow("pupils through a link") << "pupils" << "link.PRO" << "projects";
    QTest::newRow("extract over the pupils' file") << "boys" << "mid.EIN" << "pupils";
    QTest::newRow("extract over the projects' file") << "boys" << "s1.PRO" << "projects";
    QTest::newRow("export over the pupils' file") << "export" << "mid.EIN" << "pupils";
    QTest::newRow("export over the list's own file") << "export" << "s1.PRO" << "projects";
    QTest::newRow("export into another file") << "export" << "neu.TXT" << "";
}

// A list whose file another list or an export replaced counts as modified
// and keeps its name: quitting offers to save it.
void TestMainForm::writingOverTheOtherListsFile()
{
    QFETCH(QString, writer);
    QFETCH(QString, target);
    QFETCH(QString, overwritten);
    QVERIFY(QDir(FDir->path()).mkdir("sub"));
    // The links are made before openBothLists writes their targets; QFile::link does not need the
    // target to exist.
    QVERIFY(QFile::link(path("mid.EIN"), path("link.EIN")));
    QVERIFY(QFile::link(path("s1.PRO"), path("link.PRO")));
    openBothLists();
    FUi->clear();

    writeInto(writer, target);
    const bool projects = overwritten == QLatin1String("projects");
    const bool pupils = overwritten == QLatin1String("pupils");
    // Only the list whose file was replaced is modified and marked "(*)" in its panel.
    QCOMPARE(ProjektData->getModified(), projects);
    QCOMPARE(SchuelerData->getModified(), pupils);
    QCOMPARE(MainForm->panelText(0), projects ? QStringLiteral("3 Projekte (*)") : QStringLiteral("3 Projekte"));
    QCOMPARE(MainForm->panelText(1), pupils ? QStringLiteral("4 Schüler (*)") : QStringLiteral("4 Schüler"));
    // Each list keeps its name, except that the list saved by "Speichern unter" takes the target's
    // name.
    QCOMPARE(SchuelerData->getFilename(), writer == QLatin1String("pupils") ? path(target) : path("mid.EIN"));
    QCOMPARE(ProjektData->getFilename(), writer == QLatin1String("projects") ? path(target) : path("s1.PRO"));

    FUi->clear();
    // "Abbrechen" on the one question keeps the program open. Without a question, quitting goes
    // through and the window hides.
    FUi->queueAnswer(TModalResult::mrCancel);
    MainForm->QuitAct->trigger();
    QStringList asked;
    if (projects)
        asked << QStringLiteral("Die Projektdaten wurden geändert. Sollen sie gespeichert werden?");
    if (pupils)
        asked << QStringLiteral("Die Schülerdaten wurden geändert. Sollen sie gespeichert werden?");
    QCOMPARE(FUi->texts(), asked);
    QCOMPARE(MainForm->isVisible(), !asked.isEmpty());
    if (asked.isEmpty())
        return;

    // Opening a file of its kind asks too.
    FUi->clear();
    // Opening a file of that kind asks first, and when cancelled, no open dialog comes.
    FUi->queueAnswer(TModalResult::mrCancel);
    (projects ? MainForm->OpenProAct : MainForm->OpenEintAct)->trigger();
    QCOMPARE(FUi->texts(), asked);
    QVERIFY(FUi->fileDialogs.isEmpty());
}

void TestMainForm::theSaveQuestionWritesTheOtherListBack_data()
{
    QTest::addColumn<QString>("writer");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QStringList>("named");     // the names each save dialog offered
    QTest::addColumn<QStringList>("chosen");    // and what was chosen in it
    const QString pupilsAsked = QStringLiteral("Die Schülerdaten wurden geändert. Sollen sie gespeichert werden?");
    const QString projectsAsked = QStringLiteral("Die Projektdaten wurden geändert. Sollen sie gespeichert werden?");
    // The pupils' file: the pupil list goes back into it without a dialog.
    QTest::newRow("boys' extract")
        << "boys" << QStringList{pupilsAsked, "4 Einteilung-Datensätze nach mid.EIN geschrieben"} << QStringList{}
        << QStringList{};
    // The project list names the pupils' file now: each list is written
    // only under a name chosen in the dialog, which offers the list's own,
    // and a list whose file the other one took is offered again.
    QTest::newRow("project list")
        << "projects"
        << QStringList{pupilsAsked, "4 Einteilung-Datensätze nach mid.EIN geschrieben", projectsAsked,
                       "3 Projekt-Datensätze nach s1.PRO geschrieben"}
        << QStringList{"mid.EIN", "mid.EIN"} << QStringList{"mid.EIN", "s1"};
}

void TestMainForm::theSaveQuestionWritesTheOtherListBack()
{
    QFETCH(QString, writer);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, named);
    QFETCH(QStringList, chosen);
    openBothLists();
    // Both files as the program writes them.
    for (TDataType kind : {dtPro, dtSch}) {
        MainForm->ActivateEditor(kind);
        MainForm->SaveAct->trigger();
    }
    const QByteArray pupilBytes = fileBytes(path("mid.EIN"));
    const QByteArray projectBytes = fileBytes(path("s1.PRO"));
    FUi->clear();
    writeInto(writer, "mid.EIN");
    // The writer really changed mid.EIN.
    QVERIFY(fileBytes(path("mid.EIN")) != pupilBytes);

    FUi->clear();
    // "Ja" to the first question, then each chosen name is queued with a further "Ja" behind it.
    FUi->queueAnswer(TModalResult::mrYes);
    for (const QString& name : chosen) {
        FUi->queueFiles({path(name)});
        FUi->queueAnswer(TModalResult::mrYes);
    }
    MainForm->QuitAct->trigger();
    QCOMPARE(FUi->texts(), shown);
    QStringList offered;
    for (const TFileDialogSpec& dialog : FUi->fileDialogs)
        offered << dialog.fileName;
    QStringList expected;
    for (const QString& name : named)
        expected << path(name);
    // The dialogs offered the listed names, in order.
    QCOMPARE(offered, expected);
    QVERIFY(!MainForm->isVisible());
    // After quitting, both files hold their saved bytes again.
    QCOMPARE(fileBytes(path("mid.EIN")), pupilBytes);
    QCOMPARE(fileBytes(path("s1.PRO")), projectBytes);
}

// Quitting: the projects' changes are declined, then the pupils, which have
// no file yet, are saved into the projects' file. That file no longer holds
// the projects: they are offered once more, and "Abbrechen" keeps the
// program open with them.
void TestMainForm::aListDeclinedIsOfferedAgainWhenItsFileIsReplaced()
{
    openBothLists();
    // Drops the pupils' name, so saving them needs a dialog.
    SchuelerData->ModSaved(QString());
    SchuelerData->setModified();
    ProjektData->setModified();
    FUi->clear();
    const QString projectsAsked = QStringLiteral("Die Projektdaten wurden geändert. Sollen sie gespeichert werden?");
    const QString pupilsAsked = QStringLiteral("Die Schülerdaten wurden geändert. Sollen sie gespeichert werden?");
    // The answers in order: "Nein" to the projects, "Ja" to the pupils with s1.PRO as their file,
    // and "Abbrechen" when the projects are offered again.
    FUi->queueAnswer(TModalResult::mrNo);
    FUi->queueAnswer(TModalResult::mrYes);
    FUi->queueFiles({path("s1.PRO")});
    FUi->queueAnswer(TModalResult::mrCancel);
    MainForm->QuitAct->trigger();
    QCOMPARE(FUi->texts(), (QStringList{projectsAsked, pupilsAsked, "4 Einteilung-Datensätze nach s1.PRO geschrieben",
                                        projectsAsked}));
    QVERIFY(MainForm->isVisible());
    // The projects stay in memory and are still modified.
    QCOMPARE(ProjektData->Anz(), 3);
    QVERIFY(ProjektData->getModified());
}

// ----------------------------------------------------- the unsaved question

void TestMainForm::saveUnsaved_data()
{
    QTest::addColumn<bool>("projects");
    QTest::addColumn<bool>("named");
    QTest::addColumn<int>("answer");           // TModalResult
    QTest::addColumn<bool>("saveDialogOk");    // the save dialog, when asked, is answered
    QTest::addColumn<bool>("agrees");
    QTest::addColumn<bool>("fileWritten");

    using R = TModalResult;
    // Traced per row: "Ja" on a named list writes it. Without a name, the dialog must be answered,
    // and cancelling it returns false with nothing written. "Nein" returns true without writing,
    // and "Abbrechen" returns false.
    QTest::newRow("projects yes, named") << true << true << int(R::mrYes) << true << true << true;
    QTest::newRow("projects yes, no name") << true << false << int(R::mrYes) << true << true << true;
    QTest::newRow("projects yes, dialog cancelled") << true << false << int(R::mrYes) << false << false << false;
    QTest::newRow("projects no") << true << true << int(R::mrNo) << true << true << false;
    QTest::newRow("projects cancel") << true << true << int(R::mrCancel) << true << false << false;
    QTest::newRow("pupils yes, named") << false << true << int(R::mrYes) << true << true << true;
    QTest::newRow("pupils no") << false << true << int(R::mrNo) << true << true << false;
    QTest::newRow("pupils cancel") << false << true << int(R::mrCancel) << true << false << false;
}

void TestMainForm::saveUnsaved()
{
    QFETCH(bool, projects);
    QFETCH(bool, named);
    QFETCH(int, answer);
    QFETCH(bool, saveDialogOk);
    QFETCH(bool, agrees);
    QFETCH(bool, fileWritten);

    TData* list = projects ? static_cast<TData*>(ProjektData) : static_cast<TData*>(SchuelerData);
    const QString file = path(projects ? "p.PRO" : "s.EIN");
    writeLines(file, projects ? projectLines(3) : pupilLines(3, true));
    FUi->queueFiles({file});
    (projects ? MainForm->OpenProAct : MainForm->OpenEintAct)->trigger();
    // Dropping the name sends "Ja" through the save dialog.
    if (!named)
        list->ModSaved(QString());
    list->setModified();
    // Removed so that QFile::exists shows whether a save wrote the file.
    QFile::remove(file);
    FUi->clear();

    FUi->queueAnswer(TModalResult(answer));
    // The dialog is answered only for an unnamed list, with "neu" or with a cancel.
    if (!named)
        saveDialogOk ? FUi->queueFiles({path("neu")}) : FUi->queueFileCancel();
    // Returns whether the caller may go on.
    const bool result = MainForm->SaveUnsaved({projects ? dtPro : dtSch});

    QCOMPARE(result, agrees);
    QCOMPARE(FUi->messages.first().text,
             projects ? QStringLiteral("Die Projektdaten wurden geändert. Sollen sie gespeichert werden?")
                      : QStringLiteral("Die Schülerdaten wurden geändert. Sollen sie gespeichert werden?"));
    // The question has the caption "Informationen" and three buttons.
    QCOMPARE(FUi->messages.first().caption(), QStringLiteral("Informationen"));
    QCOMPARE(FUi->messages.first().buttons, TMsgButtons(mbYes | mbNo | mbCancel));
    QCOMPARE(FUi->fileDialogs.size(), answer == int(TModalResult::mrYes) && !named ? 1 : 0);
    // A named list saves to its own file, an unnamed one to "neu" with its kind's extension.
    const QString target = named ? file : path(projects ? "neu.PRO" : "neu.EIN");
    QCOMPARE(QFile::exists(target), fileWritten);
    QCOMPARE(list->getModified(), !fileWritten);
    // Only a written file gives the caption its name.
    if (fileWritten)
        QCOMPARE(MainForm->activeEditor()->windowTitle(),
                 (projects ? QStringLiteral("Projekt-Editor [%1]") : QStringLiteral("Schüler-Editor [%1]"))
                     .arg(QFileInfo(target).fileName()));

    // The other kind is not asked about.
    FUi->clear();
    QVERIFY(MainForm->SaveUnsaved({projects ? dtSch : dtPro}));
    QVERIFY(FUi->messages.isEmpty());
}

void TestMainForm::saveUnsavedNothingModified()
{
    openFile(MainForm->OpenProAct, path("p.PRO"), projectLines(3));
    FUi->clear();
    // With nothing modified, no question is asked and the result is true.
    QVERIFY(MainForm->SaveUnsaved({dtPro, dtSch}));
    QVERIFY(FUi->messages.isEmpty());

    // Projects are asked about first.
    ProjektData->setModified();
    SchuelerData->setModified();
    // Two "Nein" answers for the two questions, projects first.
    FUi->queueAnswer(TModalResult::mrNo);
    FUi->queueAnswer(TModalResult::mrNo);
    QVERIFY(MainForm->SaveUnsaved({dtPro, dtSch}));
    QCOMPARE(FUi->texts(), QStringList({"Die Projektdaten wurden geändert. Sollen sie gespeichert werden?",
                                        "Die Schülerdaten wurden geändert. Sollen sie gespeichert werden?"}));
    SchuelerData->ModSaved(QString());
}

void TestMainForm::saveUnsavedFailedSave()
{
    // "&Ja" whose save cannot create the file answers False: the project
    // list and the editor stay, and the open road does not go on.
    openFile(MainForm->OpenProAct, path("p.PRO"), projectLines(3));
    // A name inside a folder that does not exist, so the save fails when it creates the file.
    ProjektData->ModSaved(path("nofolder/p.PRO"));
    ProjektData->setModified();
    FUi->clear();

    FUi->queueAnswer(TModalResult::mrYes);
    // "&Neu" asks first. The failed save answers false, so no dialog comes and nothing is emptied.
    MainForm->NewAct->trigger();
    QCOMPARE(FUi->texts(), QStringList({"Die Projektdaten wurden geändert. Sollen sie gespeichert werden?",
                                        "Fehler beim Anlegen der Datei."}));
    QVERIFY(FUi->fileDialogs.isEmpty());
    QCOMPARE(MainForm->editors().size(), 1);
    QCOMPARE(ProjektData->Anz(), 3);
    QVERIFY(ProjektData->getModified());
}

// ------------------------------------------------------------- closing

void TestMainForm::closeQueryRefused_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("closes");
    QTest::newRow("cancel") << int(TModalResult::mrCancel) << false;
    QTest::newRow("no") << int(TModalResult::mrNo) << true;
}

void TestMainForm::closeQueryRefused()
{
    QFETCH(int, answer);
    QFETCH(bool, closes);
    // Three editors, for projects, pupils and an extract view; only the pupils are marked changed.
    openFile(MainForm->OpenProAct, path("p.PRO"), projectLines(3));
    openFile(MainForm->OpenEintAct, path("s.EIN"), pupilLines(3, true, 1));
    openView();
    SchuelerData->setModified();
    FUi->clear();

    FUi->queueAnswer(TModalResult(answer));
    MainForm->QuitAct->trigger();
    // Only the pupils are asked about, since the projects are unmodified.
    QCOMPARE(FUi->texts(), QStringList{"Die Schülerdaten wurden geändert. Sollen sie gespeichert werden?"});
    // "Nein" closes the window; "Abbrechen" keeps it open.
    QCOMPARE(MainForm->isVisible(), !closes);
    // Shutting down empties nothing, whatever the answer.
    QCOMPARE(MainForm->editors().size(), 3);
    QCOMPARE(SchuelerData->Anz(), 3);
    QCOMPARE(SchuelerData->getEintAnz(), 3);
    QCOMPARE(ProjektData->Anz(), 3);
}

void TestMainForm::newClosesEverything()
{
    MainForm->NewAct->trigger();   // nothing open: nothing happens
    QVERIFY(FUi->messages.isEmpty());

    openFile(MainForm->OpenProAct, path("p.PRO"), projectLines(3));
    openFile(MainForm->OpenEintAct, path("s.EIN"), pupilLines(3, true, 2));
    // Guarded pointers to all three editors, so each deletion shows as null.
    QList<QPointer<TEditor>> all;
    for (TEditor* e : MainForm->editors())
        all << e;
    all << openView();
    QCOMPARE(MainForm->panelText(2), QStringLiteral("3 eingeteilt"));

    MainForm->NewAct->trigger();
    for (const QPointer<TEditor>& e : all)
        QVERIFY(e.isNull());   // destroyed before the command returned
    QVERIFY(MainForm->editors().isEmpty());
    QCOMPARE(ProjektData->Anz(), 0);
    QCOMPARE(SchuelerData->Anz(), 0);
    QVERIFY(ProjektData->getFilename().isEmpty());
    // The panels, the overviews and the commands return to their start state.
    QCOMPARE(MainForm->panelText(0), QStringLiteral("0 Projekte"));
    QCOMPARE(MainForm->panelText(1), QStringLiteral("0 Schüler"));
    QCOMPARE(MainForm->panelText(2), QStringLiteral("0 eingeteilt"));
    QCOMPARE(MainForm->ProjekteGrid->rowCount(), 1);
    QCOMPARE(MainForm->SchuelerGrid->rowCount(), 1);
    // Every command of disabledAtStart is off again.
    for (const QString& name : disabledAtStart())
        QVERIFY2(!action(name)->isEnabled(), qPrintable(name));
}

void TestMainForm::newEmptiesWhatAFailedOpenKept_data()
{
    QTest::addColumn<bool>("projects");
    QTest::newRow("pupils of a choice selection that failed at its second file") << false;
    QTest::newRow("projects read before a read error") << true;
}

void TestMainForm::newEmptiesWhatAFailedOpenKept()
{
    // An open that failed after records keeps them in their editor, so no
    // list is left that no editor shows, and "&Neu" empties both.
    QFETCH(bool, projects);
    // Projects: a read that fails after records keeps them.
    if (projects) {
        const QString file = path("p.PRO");
        QCOMPARE(openProjectsFailingAfterRecords(file), 1);
        QCOMPARE(FUi->texts().value(1), QStringLiteral("Fehler beim Lesen der Datei ") + file);
        QCOMPARE(ProjektData->Anz(), 3);   // the bad line keeps its place
    } else {
        // Pupils: a project list, then a choices selection whose second file is missing. The first
        // file's two pupils stay.
        openFile(MainForm->OpenProAct, path("p.PRO"), projectLines(3));
        writeLines(path("a.WAH"), pupilLines(2, false));
        FUi->queueFiles({path("a.WAH"), path("missing.WAH")});
        MainForm->OpenWahlAct->trigger();
        QCOMPARE(SchuelerData->Anz(), 2);
    }
    // The editor of the kind shows the list, beside the project editor in
    // the pupils' case.
    QCOMPARE(MainForm->editors().size(), projects ? 1 : 2);
    QCOMPARE(MainForm->activeEditor()->getDataType(), projects ? dtPro : dtSch);
    QVERIFY(MainForm->activeEditor()->Editable());
    QCOMPARE(MainForm->panelText(projects ? 0 : 1), projects ? QStringLiteral("3 Projekte") : QStringLiteral("2 Schüler"));
    FUi->clear();

    MainForm->NewAct->trigger();
    // Emptying needs no answer here: nothing was queued, and no message appears.
    QVERIFY(FUi->messages.isEmpty());
    QVERIFY(MainForm->editors().isEmpty());
    QCOMPARE(ProjektData->Anz(), 0);
    QCOMPARE(SchuelerData->Anz(), 0);
    QCOMPARE(MainForm->panelText(0), QStringLiteral("0 Projekte"));
    QCOMPARE(MainForm->panelText(1), QStringLiteral("0 Schüler"));
    QCOMPARE(MainForm->ProjekteGrid->rowCount(), 1);
    QCOMPARE(MainForm->SchuelerGrid->rowCount(), 1);
    QVERIFY(!MainForm->ProStatAct->isEnabled());
    QVERIFY(!MainForm->SchStatAct->isEnabled());
}

void TestMainForm::closingEditableEditors()
{
    openFile(MainForm->OpenProAct, path("p.PRO"), projectLines(3));
    openFile(MainForm->OpenEintAct, path("s.EIN"), pupilLines(3, true, 2));
    TEditor* pro = nullptr;
    // The project editor, found by its data type.
    for (TEditor* e : MainForm->editors())
        if (e->getDataType() == dtPro)
            pro = e;
    QVERIFY(pro);

    // The project editor: every assignment goes, the pupils stay.
    QPointer<TEditor> proGuard = pro;
    // Closing the project editor takes every assignment with the projects: the pupils stay, but
    // none of them is assigned.
    MainFormHandler->UpdateCloseProEditor();
    QVERIFY(proGuard.isNull());
    QCOMPARE(ProjektData->Anz(), 0);
    QCOMPARE(SchuelerData->Anz(), 3);
    QCOMPARE(SchuelerData->getEintAnz(), 0);
    QCOMPARE(MainForm->panelText(2), QStringLiteral("0 eingeteilt"));

    // The pupil editor closes the views first; a view empties nothing.
    QPointer<TEditor> view = openView();
    QPointer<TEditor> other = openView();
    // A closed view is deleted later; delivering the deferred deletes makes the QPointer null
    // right away.
    other->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(other.isNull());
    // Closing the view left the pupils in place.
    QCOMPARE(SchuelerData->Anz(), 3);
    // Closing the main pupil editor closes the remaining view first and then empties the pupil
    // list.
    MainFormHandler->UpdateCloseMainSchEditor();
    QVERIFY(view.isNull());
    QVERIFY(MainForm->editors().isEmpty());
    QCOMPARE(SchuelerData->Anz(), 0);
    QCOMPARE(MainForm->panelText(1), QStringLiteral("0 Schüler"));
}

void TestMainForm::closingAListRecountsBothOverviews_data()
{
    QTest::addColumn<int>("closed");
    QTest::newRow("pupil editor: the projects count nobody") << int(dtSch);
    QTest::newRow("project editor: the classes count nobody assigned") << int(dtPro);
}

void TestMainForm::closingAListRecountsBothOverviews()
{
    // Three pupils of 7a in project 2.
    QFETCH(int, closed);
    openFile(MainForm->OpenProAct, path("p.PRO"), projectLines(3));
    openFile(MainForm->OpenEintAct, path("s.EIN"), pupilLines(3, true, 2));
    // Project 2 is overview row 3, and class 7a has three pupils, all three assigned.
    QCOMPARE(MainForm->ProjekteGrid->rowTexts(3).mid(0, 3), QStringList({"2", "Projekt 2", "3"}));
    QCOMPARE(MainForm->SchuelerGrid->rowTexts(1).mid(0, 3), QStringList({" 7a", "3", "3"}));
    // The editor of the chosen kind is closed through close(), as a user would close it.
    for (TEditor* e : MainForm->editors())
        if (e->getDataType() == TDataType(closed))
            e->close();
    QCOMPARE(FUi->unanswered, 0);
    // Traced: with the pupils closed, project 2 counts 0 and the classes overview keeps only its
    // caption row. With the projects closed, the projects overview keeps only its caption row, and
    // 7a counts 0 assigned.
    if (closed == dtSch) {
        QCOMPARE(MainForm->ProjekteGrid->rowTexts(3).mid(0, 3), QStringList({"2", "Projekt 2", "0"}));
        QCOMPARE(MainForm->SchuelerGrid->rowCount(), 1);
    } else {
        QCOMPARE(MainForm->ProjekteGrid->rowCount(), 1);
        QCOMPARE(MainForm->SchuelerGrid->rowTexts(1).mid(0, 3), QStringList({" 7a", "3", "0"}));
    }
}

void TestMainForm::emptyListEditor_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QStringList>("row");
    // The values of an empty record as the grid shows them.
    QTest::newRow("projects") << "ActivateProAct" << "Projekt-Editor"
                              << QStringList{"1", "", "1", "13", "0", "1000", "-", "-"};
    QTest::newRow("pupils") << "ActivateSchAct" << "Schüler-Editor"
                            << QStringList{"", "w", "0", " ", "-", "0", "0", "0", "0", "0", "0"};
}

void TestMainForm::emptyListEditor()
{
    QFETCH(QString, command);
    QFETCH(QString, caption);
    QFETCH(QStringList, row);
    // Activating with no list makes one empty record, says so and leaves the list unmodified.
    action(command)->trigger();
    QCOMPARE(FUi->texts(), QStringList{"Erzeuge leeren Eintrag."});
    TEditor* editor = MainForm->activeEditor();
    QVERIFY(editor);
    QCOMPARE(editor->windowTitle(), caption);
    QCOMPARE(editor->grid()->rowCount(), 2);
    QCOMPARE(editor->grid()->rowTexts(1), row);
    QCOMPARE(editor->getData()->Anz(), 1);
    QVERIFY(!editor->getData()->getModified());
    QVERIFY(!MainForm->panelText(0).contains("(*)"));
    QVERIFY(!MainForm->panelText(1).contains("(*)"));
    // One column per field, with captions matching the list's.
    QCOMPARE(editor->grid()->colCount(), editor->getData()->getRecCount());
    QCOMPARE(editor->grid()->rowTexts(0), editor->getData()->getRecCaptions());
    // The icon is entry 4 of the image list for projects and entry 3 for pupils. Equal cache keys
    // show the same pixmap data.
    QCOMPARE(editor->windowIcon().cacheKey(), MainForm->getImageList().value(command == "ActivateProAct" ? 4 : 3).cacheKey());
}

void TestMainForm::editorPlacement()
{
    MainForm->ActivateProAct->trigger();
    MainForm->ActivateSchAct->trigger();
    const QList<TEditor*> list = MainForm->editors();
    QCOMPARE(list.size(), 2);
    const QRect first = list[0]->geometry();
    const QRect second = list[1]->geometry();
    // The caption height is the frame's height less its widget's height and 4 pixels of border.
    const int caption = list[0]->height() - list[0]->widget()->height() - 4;
    QVERIFY(caption > 0);
    // Traced: the first editor fills the editor area from 0,0. The second starts one caption lower
    // and is that much shorter, so both end at the area's bottom.
    QCOMPARE(first.topLeft(), QPoint(0, 0));
    QCOMPARE(first.size(), QSize(MainForm->getEditorWidth(), MainForm->getEditorHeight()));
    QCOMPARE(second.topLeft(), QPoint(0, caption));
    QCOMPARE(second.width(), MainForm->getEditorWidth());
    QCOMPARE(second.height(), MainForm->getEditorHeight() - caption);
}

// Whatever changes the room beside the overview, the open editors fit it:
// their frames whole, no scroll bar of the window area, no strip left bare.
void TestMainForm::editorsFitTheArea_data()
{
    QTest::addColumn<QString>("change");
    QTest::newRow("names widen the overview") << "names";
    QTest::newRow("overview hidden") << "hide";
    QTest::newRow("editors opened while hidden, overview shown") << "show";
    QTest::newRow("window narrower") << "narrower";
    QTest::newRow("window wider") << "wider";
}

void TestMainForm::editorsFitTheArea()
{
    QFETCH(QString, change);
    // Three rounds, so that layout changes posted by the first round are handled too.
    const auto settle = [] {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    };
    // A school laptop's 1024x768 less the window's margins.
    MainForm->resize(924, 640);
    // The "show" row hides the overview before the editors open, so they open wide, and shows it
    // again below.
    if (change == "show")
        MainForm->ShowOverviewAct->trigger();
    settle();
    MainForm->ActivateProAct->trigger();
    MainForm->ActivateSchAct->trigger();
    settle();
    QCOMPARE(MainForm->editors().size(), 2);
    const int overview = MainForm->Uebersicht->width();

    // A long project name widens the overview's name column and so the overview itself.
    if (change == "names") {
        openFile(MainForm->OpenProAct, path(QStringLiteral("tag.PRO")),
                 {"1; Schülerzeitung „Pausenhof“ mit Fotografie und Layout für Fortgeschrittene; 5; 10; 2; 30; -; -;   0; ",
                  "2; Chor; 5; 10; 2; 30; -; -;   0; "});
        settle();
        QVERIFY(MainForm->Uebersicht->width() > overview);
    } else if (change == "hide" || change == "show") {
        MainForm->ShowOverviewAct->trigger();
        QCOMPARE(MainForm->Uebersicht->isHidden(), change == "hide");
    } else {
        MainForm->resize(change == "narrower" ? QSize(760, 520) : QSize(1100, 740));
    }
    settle();

    QMdiArea* area = MainForm->clientArea();
    const QRect viewport = area->viewport()->rect();
    QVERIFY(!area->horizontalScrollBar()->isVisible());
    QVERIFY(!area->verticalScrollBar()->isVisible());
    for (TEditor* e : MainForm->editors()) {
        const QRect r = e->geometry();
        const QString where = QStringLiteral("%1: %2,%3 %4x%5 in %6x%7")
                                  .arg(e->windowTitle()).arg(r.left()).arg(r.top()).arg(r.width()).arg(r.height())
                                  .arg(viewport.width()).arg(viewport.height());
        // The editor lies wholly inside the viewport. The two checks below allow a gap of up to 4
        // pixels at the right and lower edges.
        QVERIFY2(viewport.contains(r), qPrintable(where));
        // Both reach the area's right and lower edge as when they opened.
        QVERIFY2(r.right() + 1 >= viewport.width() - 4, qPrintable(where));
        QVERIFY2(r.bottom() + 1 >= viewport.height() - 4, qPrintable(where));
    }
}

// An editor moved past the area's edge by hand can be scrolled to; "Anordnen"
// then tiles the editors over the whole area again, and the scroll bars go.
void TestMainForm::editorMovedPastTheEdgeScrolls()
{
    QMdiArea* area = MainForm->clientArea();
    MainForm->ActivateProAct->trigger();
    MainForm->ActivateSchAct->trigger();
    QCoreApplication::processEvents();
    TEditor* sch = MainForm->activeEditor();
    QVERIFY(sch);
    // Moved right by half the area, so the editor reaches past the right edge.
    sch->move(area->viewport()->width() / 2, sch->y());
    QCoreApplication::processEvents();
    QScrollBar* h = area->horizontalScrollBar();
    QVERIFY(h->isVisible());
    QVERIFY(h->maximum() > 0);

    // At the scroll bar's end, the editor's right edge is back in view.
    h->setValue(h->maximum());
    QCoreApplication::processEvents();
    QVERIFY(sch->geometry().right() < area->viewport()->width());

    // "Anordnen" tiles the editors: both full width, the second directly below the first and
    // ending at the area's bottom.
    MainForm->ArrangeAct->trigger();
    QCoreApplication::processEvents();
    QVERIFY(!h->isVisible());
    QVERIFY(!area->verticalScrollBar()->isVisible());
    const QRect viewport = area->viewport()->rect();
    const QList<TEditor*> list = MainForm->editors();
    QCOMPARE(list.size(), 2);
    QCOMPARE(list[0]->geometry().topLeft(), QPoint(0, 0));
    QCOMPARE(list[1]->geometry().left(), 0);
    for (TEditor* e : list)
        QCOMPARE(e->geometry().width(), viewport.width());
    QCOMPARE(list[1]->geometry().top(), list[0]->geometry().bottom() + 1);
    QCOMPARE(list[1]->geometry().bottom(), viewport.bottom());
}

void TestMainForm::projektColumnShowsWithWahl5_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Right from Wahl4") << int(Qt::Key_Right);
    QTest::newRow("End") << int(Qt::Key_End);
}

// In a pupil editor narrower than its columns, the cursor stops at "Wahl5"
// and "Projekt", which it never enters, comes into view with it.
void TestMainForm::projektColumnShowsWithWahl5()
{
    QFETCH(int, key);
    MainForm->resize(700, 500);
    QCoreApplication::processEvents();
    MainForm->ActivateSchAct->trigger();
    TEditor* sch = MainForm->activeEditor();
    QVERIFY(sch);
    TGridWidget* grid = sch->grid();
    // The last column is "Projekt".
    const int projekt = grid->colCount() - 1;
    QCOMPARE(grid->cell(projekt, 0), QStringLiteral("Projekt"));
    // At 90 pixels per column, the columns are wider than the viewport, so "Projekt" starts out of
    // sight.
    for (int c = 0; c < grid->colCount(); ++c)
        grid->setColWidth(c, 90);
    QCoreApplication::processEvents();
    QVERIFY(grid->viewport()->width() < 90 * grid->colCount());
    grid->setFocus(Qt::OtherFocusReason);
    // The cursor starts in data row 1 at Wahl4, two columns before "Projekt".
    QVERIFY(grid->setCurrentCell(projekt - 2, 1));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
    // Right and End both stop at Wahl5, one column before "Projekt".
    QCOMPARE(grid->col(), projekt - 1);
    QCoreApplication::processEvents();
    // Model row 0 is grid row 1, the cursor's row. The "Projekt" cell must lie wholly in view.
    const QRect cell = grid->visualRect(grid->model()->index(0, projekt));
    QVERIFY2(grid->viewport()->rect().contains(cell),
             qPrintable(QStringLiteral("at %1 of %2").arg(cell.right()).arg(grid->viewport()->width())));
}

void TestMainForm::f6SwitchesBetweenEditorAndOverview_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<bool>("editing");
    QTest::addColumn<QStringList>("tabStops");
    const QStringList pro{"ProjekteGrid", "ProStatBut", "ProShowBut"};
    const QStringList sch{"SchuelerGrid", "SchStatBut", "SchShowBut"};
    QTest::newRow("Projekte") << 0 << false << pro;
    QTest::newRow("Schüler") << 1 << false << sch;
    // In this row a cell is being edited when F6 is pressed.
    QTest::newRow("Projekte, a cell being edited") << 0 << true << pro;
}

// F6 takes the focus from the editor to the overview's page tabs, Tab goes
// on to the page's grid and buttons, and F6 brings it back to the editor.
void TestMainForm::f6SwitchesBetweenEditorAndOverview()
{
    QFETCH(int, page);
    QFETCH(bool, editing);
    QFETCH(QStringList, tabStops);
    // The pupil editor opens first, then the project editor, which stays active.
    MainForm->Uebersicht->setCurrentIndex(page);
    MainForm->ActivateSchAct->trigger();
    MainForm->ActivateProAct->trigger();
    TEditor* pro = MainForm->activeEditor();
    QVERIFY(pro && pro->getDataType() == dtPro);
    pro->grid()->setFocus(Qt::OtherFocusReason);
    QCoreApplication::processEvents();
    if (editing) {
        // F2 opens the cell editor.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
        QVERIFY(pro->grid()->isEditing());
    }
    const auto focusName = [] {
        const QWidget* w = QApplication::focusWidget();
        return w ? w->objectName() + QStringLiteral(" (") + QString::fromLatin1(w->metaObject()->className())
                       + QLatin1Char(')')
                 : QStringLiteral("none");
    };

    // F6 puts the focus on the overview's page tabs and ends the edit.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6);
    QWidget* tabs = QApplication::focusWidget();
    QVERIFY2(tabs && MainForm->Uebersicht->isAncestorOf(tabs), qPrintable(focusName()));
    QVERIFY(!pro->grid()->isEditing());
    // The page tabs switch the page by key.
    QTest::keyClick(tabs, page == 0 ? Qt::Key_Right : Qt::Key_Left);
    QCOMPARE(MainForm->Uebersicht->currentIndex(), 1 - page);
    QTest::keyClick(tabs, page == 0 ? Qt::Key_Left : Qt::Key_Right);
    QCOMPARE(MainForm->Uebersicht->currentIndex(), page);
    // Tab then goes to the page's grid and its two buttons, in that order.
    for (const QString& stop : tabStops) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY2(QApplication::focusWidget() && QApplication::focusWidget()->objectName() == stop,
                 qPrintable(stop + QStringLiteral(" expected, focus on ") + focusName()));
    }

    // F6 goes back to the editor's grid, and the editor is still active.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6);
    QCOMPARE(QApplication::focusWidget(), pro->grid());
    QCOMPARE(MainForm->activeEditor(), pro);
}

void TestMainForm::hidingTheOverviewKeepsTheActiveEditor_data()
{
    QTest::addColumn<bool>("pupilsLast");   // the pupil editor opened last
    QTest::newRow("pupil editor active") << true;
    QTest::newRow("project editor active") << false;
}

// Hidden while it holds the focus, the overview gives it back to the active
// editor, which stays active.
void TestMainForm::hidingTheOverviewKeepsTheActiveEditor()
{
    QFETCH(bool, pupilsLast);
    // The pupil editor is active when it opened last; otherwise the project editor is activated
    // again.
    MainForm->ActivateProAct->trigger();
    MainForm->ActivateSchAct->trigger();
    if (!pupilsLast)
        MainForm->ActivateProAct->trigger();
    TEditor* active = MainForm->activeEditor();
    QVERIFY(active && active->getDataType() == (pupilsLast ? dtSch : dtPro));
    active->grid()->setFocus(Qt::OtherFocusReason);
    QCoreApplication::processEvents();
    // F6 moves the focus into the overview.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6);
    QVERIFY(MainForm->Uebersicht->isAncestorOf(QApplication::focusWidget()));

    // Hiding the overview while it holds the focus hands the focus to the active editor's grid.
    MainForm->ShowOverviewAct->trigger();
    QCoreApplication::processEvents();
    QVERIFY(MainForm->Uebersicht->isHidden());
    QCOMPARE(MainForm->activeEditor(), active);
    QCOMPARE(QApplication::focusWidget(), active->grid());
}

void TestMainForm::activateEditorKeepsActive()
{
    // The first activation with no list makes an empty record and says so. The second finds the
    // editor open and makes no new one and shows no message.
    MainForm->ActivateProAct->trigger();
    TEditor* pro = MainForm->activeEditor();
    FUi->clear();
    MainForm->ActivateProAct->trigger();
    QCOMPARE(MainForm->editors().size(), 1);
    QCOMPARE(MainForm->activeEditor(), pro);
    QVERIFY(FUi->messages.isEmpty());

    // Passing over views on the way to a new editor.
    MainForm->ActivateSchAct->trigger();
    TEditor* sch = MainForm->activeEditor();
    // A view over the pupils, now active. Activating the pupils returns to their editor, not to
    // the view.
    openView();
    MainForm->ActivateSchAct->trigger();
    QCOMPARE(MainForm->activeEditor(), sch);
    QCOMPARE(MainForm->editors().size(), 3);
    MainForm->ActivateProAct->trigger();
    QCOMPARE(MainForm->activeEditor(), pro);
}

void TestMainForm::commandStates_data()
{
    QTest::addColumn<int>("kind");   // 0 none, 1 pupil editor, 2 project editor, 3 view
    QTest::addColumn<bool>("pupils");
    QTest::addColumn<bool>("any");
    QTest::addColumn<bool>("editable");
    // The extract view counts as a pupil window but is not editable.
    QTest::newRow("project editor") << 2 << false << true << true;
    QTest::newRow("pupil editor") << 1 << true << true << true;
    QTest::newRow("extract view") << 3 << true << true << false;
}

void TestMainForm::overviewAndStatusBarFitTheirTexts()
{
    // A large school: counts of five digits, fill states of six characters.
    auto* big = new TProjekt(1);
    // Project 1 allows 5 pupils, and project 2 needs 20000.
    big->name = QStringLiteral("Theater");
    big->teilnmax = 5;
    ProjektData->add(big);
    auto* small = new TProjekt(2);
    small->name = QStringLiteral("Chor");
    small->teilnmin = 20000;
    ProjektData->add(small);
    // Traced: grades 5 to 13 and departments a to h give 9 × 8 = 72 classes. The first 12000
    // pupils are on project 1.
    for (int i = 0; i < 20000; ++i) {
        auto* p = new TSchueler;
        p->name = QStringLiteral("Schüler %1").arg(i);
        p->jgst = 5 + i % 9;
        p->abt = QString(QLatin1Char(char('a' + i % 8)));
        p->wahl[1] = 1;
        p->zuteil = i < 12000 ? 1 : 0;
        SchuelerData->add(p);
    }
    SchuelerData->setModified();
    MainFormHandler->UpdateAll();
    QCOMPARE(MainForm->panelText(1), QStringLiteral("20000 Schüler (*)"));
    // Project 1 is overview row 2, and its column 3 shows 12000 − 5 = +11995.
    QCOMPARE(MainForm->ProjekteGrid->cell(3, 2), QStringLiteral("+11995"));
    auto* overview = MainForm->findChild<QTabWidget*>(QStringLiteral("Uebersicht"));
    for (int page = 0; page < 2; ++page) {
        overview->setCurrentIndex(page);
        QCoreApplication::processEvents();
        TGridWidget* grid = page == 0 ? MainForm->ProjekteGrid : MainForm->SchuelerGrid;
        const QFontMetrics caption = grid->horizontalHeader()->fontMetrics();
        for (int c = 0; c < grid->colCount(); ++c) {
            if (page == 0 && c == 1)
                continue;   // project names may be cut
            // Captions are measured in the header font and cells with the grid's own text width;
            // both must be narrower than their column.
            QVERIFY2(caption.horizontalAdvance(grid->cell(c, 0)) < grid->colWidth(c), qPrintable(grid->cell(c, 0)));
            for (int r = 1; r < grid->rowCount(); ++r)
                QVERIFY2(grid->textWidth(grid->cell(c, r)) < grid->colWidth(c), qPrintable(grid->cell(c, r)));
            QVERIFY(grid->colWidth(c) >= (page == 0 ? 30 : 40));
        }
        // The name and class columns keep at least their standard width,
        // and the panel fits the grid: no column is pushed out of sight.
        QVERIFY(grid->colWidth(page == 0 ? 1 : 0) >= (page == 0 ? 75 : 45));
        // The columns together must fit the grid's viewport.
        int total = 0;
        for (int c = 0; c < grid->colCount(); ++c)
            total += grid->colWidth(c);
        QVERIFY2(total <= grid->viewport()->width(), qPrintable(QStringLiteral("%1 > %2").arg(total).arg(grid->viewport()->width())));
    }
    QVERIFY(overview->width() >= 200);
    // The least widths of the five status panels. Panels 3 and 4 get long texts before each
    // panel's text is measured against its contents.
    static const int least[5] = {100, 100, 100, 100, 200};
    MainForm->setPanelText(3, QStringLiteral("Zeile 20000"));
    MainForm->setPanelText(4, QStringLiteral(" (1=Theater und Musik für alle Jahrgänge)"));
    for (int i = 0; i < 5; ++i) {
        auto* panel = MainForm->findChild<QLabel*>(QStringLiteral("Panel%1").arg(i));
        QVERIFY(panel->width() >= least[i]);
        QVERIFY2(panel->fontMetrics().horizontalAdvance(panel->text()) <= panel->contentsRect().width(),
                 qPrintable(panel->text()));
    }
}

void TestMainForm::overviewNameColumnFitsTheNames_data()
{
    QTest::addColumn<bool>("tooLong");
    QTest::newRow("names of a project day") << false;
    QTest::newRow("a name wider than the window") << true;
}

void TestMainForm::overviewNameColumnFitsTheNames()
{
    QFETCH(bool, tooLong);
    const QStringList names{"Theater", "Schülerzeitung „Pausenhof“", "Töpfern für Anfänger", "Chor"};
    // Four projects whose names differ in width.
    for (int k = 1; k <= names.size(); ++k) {
        auto* p = new TProjekt(k);
        p->name = names[k - 1];
        ProjektData->add(p);
    }
    TGridWidget* grid = MainForm->ProjekteGrid;
    MainFormHandler->UpdateProStat();
    // A window wide enough for every column of the widest name.
    int row = 0;
    // The summed fit widths of all columns, plus 200, times three: wide enough that the overview,
    // held to a third of the window, fits every column.
    for (int c = 0; c < grid->colCount(); ++c)
        row += grid->fitWidth(c);
    MainForm->resize(3 * (row + 200), MainForm->height());
    QString longName;
    if (tooLong) {
        // A phrase is repeated until the name is wider than the whole window.
        while (grid->textWidth(longName) <= MainForm->width())
            longName += QStringLiteral("Arbeitsgemeinschaft Naturwissenschaften ");
        ProjektData->getNr(2)->name = longName;
    }
    MainFormHandler->UpdateProStat();
    QCoreApplication::processEvents();

    // The overview takes at most a third of the window, even with the long name, and its columns
    // still fit its viewport.
    QVERIFY2(MainForm->Uebersicht->width() <= MainForm->width() / 3,
             qPrintable(QStringLiteral("%1 of %2").arg(MainForm->Uebersicht->width()).arg(MainForm->width())));
    int total = 0;
    for (int c = 0; c < grid->colCount(); ++c)
        total += grid->colWidth(c);
    QVERIFY(total <= grid->viewport()->width());
    // Names that fit get a name column as wide as they need.
    if (!tooLong)
        QVERIFY(grid->colWidth(1) >= grid->fitWidth(1));

    // A name that fits has no tool tip; one cut shows whole in it.
    QToolTip::hideText();
    // Any tip left from before must be gone first, so a visible tip below comes from this event.
    QTRY_VERIFY(!QToolTip::isVisible());
    // Sends a tool-tip help event to the centre of grid row r's name cell, model row r − 1 being
    // grid row r. Returns the tip's text, or an empty string when no tip shows.
    auto tipAt = [grid](int r) {
        const QPoint at = grid->visualRect(grid->model()->index(r - 1, 1)).center();
        QHelpEvent help(QEvent::ToolTip, at, grid->viewport()->mapToGlobal(at));
        QCoreApplication::sendEvent(grid->viewport(), &help);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    QCOMPARE(tipAt(5), QString());   // "Chor"
    // Project 2, in row 3, shows the whole long name as its tip, and no tip when the name fits.
    QCOMPARE(tipAt(3), tooLong ? longName : QString());
}

void TestMainForm::overviewRebuildKeepsTheSelectedRow_data()
{
    // Entries: class texts (a pupil each) or project names; the rows of
    // the overview before and after the data changed.
    QTest::addColumn<int>("page");
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<int>("selected");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("entry");
    // Each row gives the selected row before the change and the row expected after it. A new 8a
    // moves 9a from row 2 to row 3, and a 9a now written 9A is still found.
    QTest::newRow("class moved down by a new one") << 1 << QStringList{"7a", "9a"} << QStringList{"7a", "8a", "9a"} << 2 << 3 << " 9a";
    QTest::newRow("class shown in another case") << 1 << QStringList{"7a", "9a"} << QStringList{"7a", "8b", "9A"} << 2 << 3 << " 9A";
    // With the last class gone, the selection falls back to the new last row; with the middle
    // class gone, it stays on row 2, now 9a.
    QTest::newRow("last class gone") << 1 << QStringList{"7a", "8a", "9a"} << QStringList{"7a", "8a"} << 3 << 2 << " 8a";
    QTest::newRow("middle class gone") << 1 << QStringList{"7a", "8a", "9a"} << QStringList{"7a", "9a"} << 2 << 2 << " 9a";
    // Far below the rows in view: the view follows it.
    QStringList many;
    // Worked: 26 classes each for grades 5 and 6, then 12a, then 26 for grade 13.
    for (const QString grade : {"5", "6", "12", "13"})
        for (char letter = 'a'; letter <= 'z'; ++letter)
            if (grade != QLatin1String("12") || letter == 'a')
                many << grade + QLatin1Char(letter);
    // 12a is entry 53 and so row 53, far below the rows first in view. A two-digit grade has no
    // leading blank.
    QTest::newRow("class moved far down") << 1 << QStringList{"5a", "12a"} << many << 2 << 53 << "12a";
    // Traced: B stays row 3 as project 2. With D and E gone, the selection of E falls to the last
    // row, project 3 in row 4. When A becomes project 2, its row moves to 3. Of two "Sport"
    // entries, the second stays selected.
    QTest::newRow("project kept") << 0 << QStringList{"A", "B", "C"} << QStringList{"A", "B", "C", "D"} << 3 << 3 << "2";
    QTest::newRow("project gone") << 0 << QStringList{"A", "B", "C", "D", "E"} << QStringList{"A", "B", "C"} << 6 << 4 << "3";
    // A project is known by its name, also in a list read anew.
    QTest::newRow("project moved") << 0 << QStringList{"A", "B", "C"} << QStringList{"B", "A", "C"} << 2 << 3 << "2";
    QTest::newRow("project of a repeated name") << 0 << QStringList{"Sport", "Kunst", "Sport"}
                                                << QStringList{"Sport", "Kunst", "Sport"} << 4 << 4 << "3";
}

void TestMainForm::overviewRebuildKeepsTheSelectedRow()
{
    QFETCH(int, page);
    QFETCH(QStringList, before);
    QFETCH(QStringList, after);
    QFETCH(int, selected);
    QFETCH(int, row);
    QFETCH(QString, entry);
    // fill empties both lists before adding the entries and then rebuilds one overview. A class
    // text such as "9a" gives grade 9 and department "a".
    auto fill = [page](const QStringList& entries) {
        SchuelerData->ClearData();
        ProjektData->ClearData();
        for (int i = 0; i < entries.size(); ++i) {
            if (page == 0) {
                auto* p = new TProjekt(i + 1);
                p->name = entries[i];
                ProjektData->add(p);
            } else {
                auto* s = new TSchueler;
                s->name = QStringLiteral("S%1").arg(i);
                s->jgst = entries[i].chopped(1).toInt();
                s->abt = entries[i].right(1);
                SchuelerData->add(s);
            }
        }
        if (page == 0)
            MainFormHandler->UpdateProStat();
        else
            MainFormHandler->UpdateSchStat();
    };
    TGridWidget* grid = page == 0 ? MainForm->ProjekteGrid : MainForm->SchuelerGrid;
    MainForm->Uebersicht->setCurrentIndex(page);
    QTRY_VERIFY(grid->isVisible());
    fill(before);
    // The row is selected before the data change.
    QVERIFY(grid->setRow(selected));
    // The top row before the change, to judge how far the view scrolls.
    const int top = grid->topRow();
    fill(after);
    QCOMPARE(grid->row(), row);
    QCOMPARE(grid->cell(0, row), entry);
    QVERIFY(grid->selectionModel()->isRowSelected(row - 1));
    // The row is in sight; the view moved no further than that needs.
    const QRect view = grid->viewport()->rect();
    QVERIFY(view.contains(grid->visualRect(grid->currentIndex())));
    if (grid->topRow() != top)
        QVERIFY(grid->topRow() == row || !view.contains(grid->visualRect(grid->model()->index(row, 0))));
}

void TestMainForm::disabledToolButtonsLookDisabled()
{
    // Every picture of the tool bar, grey ones too, is faded when its
    // command is off.
    auto alphaSum = [](const QImage& image) {
        // Sums the alpha of every pixel, that is, how opaque a picture is overall.
        qint64 sum = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                sum += qAlpha(image.pixel(x, y));
        return sum;
    };
    // Actions without a picture are skipped below.
    int pictures = 0;
    for (QAction* a : MainForm->ToolBar->actions()) {
        if (a->icon().isNull())
            continue;
        ++pictures;
        const QSize size = MainForm->ToolBar->iconSize();
        const QImage normal = a->icon().pixmap(size, QIcon::Normal).toImage();
        const QImage disabled = a->icon().pixmap(size, QIcon::Disabled).toImage();
        QVERIFY2(alphaSum(normal) > 0, qPrintable(a->objectName()));
        // The disabled picture must carry less than half the normal picture's opacity.
        QVERIFY2(alphaSum(disabled) * 2 < alphaSum(normal), qPrintable(a->objectName()));
    }
    // At least ten pictures must have been checked, so an empty bar cannot pass.
    QVERIFY2(pictures >= 10, qPrintable(QString::number(pictures)));
    // The two assignment buttons among them, off at the start.
    for (QAction* a : {MainForm->AutoEinteilAct, MainForm->HandEintAct}) {
        // Their tool buttons are disabled along with the commands.
        QVERIFY(!a->isEnabled());
        QWidget* button = MainForm->ToolBar->widgetForAction(a);
        QVERIFY(button && !button->isEnabled());
    }
}

void TestMainForm::commandStates()
{
    QFETCH(int, kind);
    QFETCH(bool, pupils);
    QFETCH(bool, any);
    QFETCH(bool, editable);
    // Kind 2 opens the project editor and the others the pupil editor. Kind 3 then adds a view,
    // which becomes active.
    if (kind == 2)
        MainForm->ActivateProAct->trigger();
    else
        MainForm->ActivateSchAct->trigger();
    if (kind == 3)
        openView();

    // The pupil commands follow pupils, the saving and printing commands follow any, and the
    // editing commands follow editable, being on only in an editable editor.
    for (QAction* a : {MainForm->BewegModeAct, MainForm->AuszugAct, MainForm->mmBSort->menuAction(), MainForm->HandEintAct})
        QVERIFY2(a->isEnabled() == pupils, qPrintable(a->objectName() + a->text()));
    for (QAction* a : {MainForm->ExportAct, MainForm->SaveAsAct, MainForm->SaveAct, MainForm->PrintAct})
        QVERIFY2(a->isEnabled() == any, qPrintable(a->objectName()));
    for (QAction* a : {MainForm->mmBInsert->menuAction(), MainForm->InsertHereAct, MainForm->InsertEndAct,
                       MainForm->DeleteAct, MainForm->SearchAct})
        QVERIFY2(a->isEnabled() == editable, qPrintable(a->objectName() + a->text()));
    // Only projects or only pupils: the assignment commands stay off.
    QVERIFY(!MainForm->AutoEinteilAct->isEnabled());
}

void TestMainForm::closingViewKeepsActiveCommands()
{
    MainForm->ActivateProAct->trigger();
    MainForm->ActivateSchAct->trigger();
    // With both lists loaded, the automatic assignment is on.
    QVERIFY(MainForm->AutoEinteilAct->isEnabled());
    TEditor* sch = MainForm->activeEditor();
    openView();
    openView();
    // The pupil editor is made active again after the two views were opened.
    MainForm->activateEditor(sch);
    QCOMPARE(MainForm->activeEditor(), sch);

    // Views closing behind the active pupil editor leave its commands on.
    MainFormHandler->UpdateCloseViewSchEditors();
    // Closing the views leaves the pupil and project editors, and the pupil editor stays active
    // with its commands.
    QCOMPARE(MainForm->editors().size(), 2);
    QCOMPARE(MainForm->activeEditor(), sch);
    QVERIFY(MainForm->SaveAct->isEnabled());
    QVERIFY(MainForm->DeleteAct->isEnabled());
    QVERIFY(MainForm->BewegModeAct->isEnabled());

    // The active editor closing hands over to the next one.
    MainFormHandler->UpdateCloseMainSchEditor();
    // With the pupil editor closed, the project editor becomes active. Saving and deleting stay
    // on, and the pupil command goes off.
    TEditor* pro = MainForm->activeEditor();
    QVERIFY(pro && pro->getDataType() == dtPro);
    QVERIFY(MainForm->SaveAct->isEnabled());
    QVERIFY(MainForm->DeleteAct->isEnabled());
    QVERIFY(!MainForm->BewegModeAct->isEnabled());

    // With no editor left, saving and deleting are off.
    MainFormHandler->UpdateCloseProEditor();
    QVERIFY(!MainForm->SaveAct->isEnabled());
    QVERIFY(!MainForm->DeleteAct->isEnabled());
}

KESTRIN_TEST_MAIN(TestMainForm)
#include "tst_mainform.moc"
