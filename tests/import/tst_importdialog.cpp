// The import wizard offscreen: its defaults at every showing, the
// convention, separator and positions, the words for the genders, the
// preview and the element assignment, format files and the class filter.

#include "app/UKlassenSelect.h"
#include "data/UFilter.h"
#include "import/UImport.h"
#include "import/UImportDialog.h"
#include "tests/support/UQtDialogs.h"
#include "tests/support/UScriptedUi.h"
#include "tests/support/UTestFiles.h"
#include "tests/support/UTestMain.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTimer>

#include <functional>
#include <memory>

namespace {

// Selects the items of a list whose texts are given, and only those.
void selectItems(QListWidget* list, const QStringList& texts)
{
    // Clears first, so a selection left from the dialog's last showing cannot add to the items
    // given.
    list->clearSelection();
    for (int i = 0; i < list->count(); ++i)
        if (texts.contains(list->item(i)->text()))
            list->item(i)->setSelected(true);
}

// The rows of a list shown as selected.
QList<int> selectedRows(const QListWidget* list)
{
    // Reads the highlight, which the tests check apart from the current row: the cursor may stand
    // on one meaning while another stays selected.
    QList<int> rows;
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->isSelected())
            rows.append(i);
    return rows;
}

// Types text key by key, also characters beyond ASCII.
void typeText(QWidget* w, const QString& text)
{
    // Each character goes out as a key event with Qt::Key_unknown and the character as its text.
    // Letters such as ä or ł pass through the widgets' key handling and validators as typed,
    // although they have no key code of their own.
    for (QChar c : text)
        QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

}   // namespace

// Drives TImportDialog offscreen through a scripted UI that records messages, beeps, input
// prompts, file dialogs and help calls, and answers the queued ones. init gives every test
// function a new dialog and a new scripted UI. Each test works the wizard inside runWizard and
// then reads what the dialog keeps with getImportOptions, getImportElements and getFilter.
class TestImportDialog : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void defaultsAtEveryShowing();
    void captionNamesTheFile();
    void conventionShowsItsControls();
    void separatorItems_data();
    void separatorItems();
    void typedSeparatorTakenWhenLeft();
    void separatorOfBlanks();
    void typedSeparatorTakenWhenFocusMoves();
    void positions_data();
    void positions();
    void positionsCancelled();
    void wordsCutAndRefused();
    void commentJoinedAndCut();
    void foreignCharactersRefused_data();
    void foreignCharactersRefused();
    void enterAndEscapeKeepTheDialogOpen();
    void closeBoxCancels();
    void browsingFieldsChangesNothing();
    void assigningFields();
    void keysBrowseMeaningsUntilChosen_data();
    void keysBrowseMeaningsUntilChosen();
    void ignoringRaisesHighestEl();
    void fieldCountLimitsTheNumber();
    void previewShowsElevenLines();
    void previewOfMissingFile();
    void failedPreviewAfterAnImportIsEmpty();
    void columnHint();
    void formatFileRoundTrip();
    void formatFileSeparatorsLoadUnchanged();
    void formatFileRefused_data();
    void formatFileRefused();
    void formatFileCancelAndMissing();
    void formatFileReplacedOnlyWhenAsked_data();
    void formatFileReplacedOnlyWhenAsked();
    void classFilter();

private:
    // Shows the wizard modally; act runs once it is up, then OK (or Cancel)
    // closes it unless act closed it already.
    int runWizard(const std::function<void()>& act, bool ok = true);
    // Switches the tab directly; the pages' own change handlers still run, as the preview filled
    // on the Elements page shows.
    void showPage(QWidget* page) { FDlg->Pages->setCurrentWidget(page); }
    // Gives the current field the meaning of the list's row, by keyboard.
    void choose(int row);
    // A path in the test's temporary folder, shared by all test functions.
    QString file(const QString& name) const { return FDir.filePath(name); }
    // A pupil list of the given lines, named in the wizard.
    void mockLines(const QStringList& lines);

    // Holds the pupil list and the format files that the tests write.
    QTemporaryDir FDir;
    std::unique_ptr<TScriptedUi> FUi;
    std::unique_ptr<TImportDialog> FDlg;
    // Set only when initTestCase had to create the class selector, so cleanupTestCase removes only
    // its own.
    std::unique_ptr<TKlassenSelect> FKlassen;
};

void TestImportDialog::initTestCase()
{
    // Every file the tests write lies in this folder, so no test can run without it.
    QVERIFY(FDir.isValid());
    // The wizard's class button opens the global KlassenSelect. One is created only if the program
    // has not set one already.
    if (!KlassenSelect) {
        FKlassen = std::make_unique<TKlassenSelect>();
        KlassenSelect = FKlassen.get();
    }
}

void TestImportDialog::cleanupTestCase()
{
    if (FKlassen) {
        // The global is cleared before the object is destroyed, so it never points at a freed
        // selector.
        KlassenSelect = nullptr;
        FKlassen.reset();
    }
}

void TestImportDialog::init()
{
    // A new scripted UI and dialog for every test function, so no messages, beeps or choices carry
    // over. The global ImportDialog points at this dialog.
    FUi = std::make_unique<TScriptedUi>();
    FDlg = std::make_unique<TImportDialog>();
    ImportDialog = FDlg.get();
    // Each test starts from a two-line list. With the default comma separator each of these lines
    // is a single field.
    mockLines({QStringLiteral("Meier;Hans;10a"), QStringLiteral("Berg;Anna;9b")});
}

void TestImportDialog::cleanup()
{
    // The global is cleared before the dialog is destroyed, and the scripted UI goes last, since
    // the dialog may still report through it.
    ImportDialog = nullptr;
    FDlg.reset();
    FUi.reset();
}

int TestImportDialog::runWizard(const std::function<void()>& act, bool ok)
{
    // A zero-time timer runs only once exec's modal loop has started, so act works on a shown
    // wizard. The timer is tied to the dialog, so it is dropped if the dialog goes away first. If
    // act already closed the wizard, no button is clicked.
    QTimer::singleShot(0, FDlg.get(), [this, act, ok] {
        act();
        if (FDlg->isVisible())
            (ok ? FDlg->OkButton : FDlg->CancelButton)->click();
    });
    // Returns exec's result, QDialog::Accepted or Rejected, which some tests compare.
    return FDlg->exec();
}

void TestImportDialog::choose(int row)
{
    // Only moving the cursor chooses nothing; Space on the current row gives the current field
    // that meaning (see keysBrowseMeaningsUntilChosen).
    FDlg->AssignBox->setCurrentRow(row);
    QTest::keyClick(FDlg->AssignBox, Qt::Key_Space);
}

void TestImportDialog::mockLines(const QStringList& lines)
{
    // Every call overwrites the same liste.txt, so a test's own lines replace the ones init wrote.
    writeLines(file(QStringLiteral("liste.txt")), lines);
    FDlg->setMockFileName(file(QStringLiteral("liste.txt")));
}

void TestImportDialog::defaultsAtEveryShowing()
{
    // First showing: change everything.
    writeLines(file(QStringLiteral("three.txt")), {QStringLiteral("a,b,c")});
    FDlg->setMockFileName(file(QStringLiteral("three.txt")));
    // The first showing changes something on every page, so the second showing proves that each of
    // them is reset.
    runWizard([this] {
        showPage(FDlg->OptionsPage);
        FDlg->FormatButtons->button(imConventional)->click();
        // EditM starts as "m", so typing gives "mx".
        typeText(FDlg->EditM, QStringLiteral("x"));
        FDlg->CheckIgnoreErr->click();
        showPage(FDlg->ElementsPage);
        FDlg->NrSelect->setValue(2);
        choose(2);
        // Posted before the class button is clicked: the button opens the selector modally, and
        // this timer then runs inside the selector's loop, selects grade 10 and confirms.
        QTimer::singleShot(0, KlassenSelect, [] {
            selectItems(KlassenSelect->ListJgst, {QStringLiteral("10")});
            KlassenSelect->OkBtn->click();
        });
        FDlg->KlSelectBut->click();
        QVERIFY(FDlg->getFilter());
        // The scripted save dialog answers "saved". The label below shows "saved.FMT", so the
        // extension is added to a name without one.
        FUi->queueFiles({file(QStringLiteral("saved"))});
        FDlg->SaveFBut->click();
    });
    QCOMPARE(FDlg->FilenameLab->text(), QStringLiteral("saved.FMT"));
    QVERIFY(FDlg->getImportOptions() != DefaultOptions);
    QCOMPARE(FDlg->getImportElements().elVName, 2);
    // OK closes the wizard, but options, elements and the class filter stay readable for the
    // import that follows.
    QVERIFY(FDlg->getFilter());   // kept for the command after the close

    // Second showing: all back to the defaults; the caption stays.
    runWizard([this] {
        // Every showing opens on the General page, whatever page was current when it closed.
        QCOMPARE(FDlg->Pages->currentWidget(), FDlg->GeneralPage);
        QVERIFY(FDlg->getImportOptions() == DefaultOptions);
        QVERIFY(FDlg->getImportElements() == DefaultElements);
        QVERIFY(!FDlg->getFilter());
        QCOMPARE(FDlg->FilenameLab->text(), QStringLiteral("keine"));
        QCOMPARE(FDlg->KlLabel->text(), QStringLiteral("Alle Klassen"));
        QCOMPARE(FDlg->CommentBox->toPlainText(),
                 QStringLiteral("Geben Sie hier einen Kommentar zu Ihren Format-Einstellungen ein."));
        QVERIFY(FDlg->FormatButtons->button(imDataBase)->isChecked());
        QCOMPARE(FDlg->SepBox->currentText(), QStringLiteral("Komma"));
        QCOMPARE(FDlg->EditM->text(), QStringLiteral("m"));
        QCOMPARE(FDlg->EditW->text(), QStringLiteral("w"));
        QVERIFY(!FDlg->CheckIgnoreErr->isChecked());
        // Unlike the settings, the caption keeps the file name.
        QCOMPARE(FDlg->windowTitle(), QStringLiteral("Schülerkartei importieren aus three.txt"));
    }, false);
}

void TestImportDialog::captionNamesTheFile()
{
    // A dialog of its own, apart from the fixture, whose caption has not yet been given a file
    // name.
    TImportDialog fresh;
    QCOMPARE(fresh.windowTitle(), QStringLiteral("Schülerkartei importieren"));
    fresh.setMockFileName(QStringLiteral("/tmp/dir/Liste.TXT"));
    // Only the file name comes into the caption, not its folder.
    QCOMPARE(fresh.windowTitle(), QStringLiteral("Schülerkartei importieren aus Liste.TXT"));
    // No button is the default one: Enter never closes the wizard.
    for (QPushButton* b : fresh.findChildren<QPushButton*>()) {
        // Neither default nor autoDefault may be set on any push button, or Return in a field
        // could press it.
        QVERIFY2(!b->isDefault() && !b->autoDefault(), qPrintable(b->objectName()));
    }
    const QStringList tabs = {fresh.Pages->tabText(0), fresh.Pages->tabText(1), fresh.Pages->tabText(2)};
    QCOMPARE(tabs, QStringList({QStringLiteral("Allgemein"), QStringLiteral("Optionen"), QStringLiteral("Elemente")}));
    // Nine meanings in the assignment list (row 0 is "(ignorieren)") and five separator items.
    QCOMPARE(fresh.AssignBox->count(), 9);
    QCOMPARE(fresh.SepBox->count(), 5);
}

void TestImportDialog::conventionShowsItsControls()
{
    runWizard([this] {
        showPage(FDlg->OptionsPage);
        // isVisible needs a shown window, so these checks run inside runWizard.
        QVERIFY(FDlg->SepBox->isVisible());
        QVERIFY(!FDlg->FeldPosLabel->isVisible());
        QCOMPARE(FDlg->FeldtrennzLabel->text(), QStringLiteral("Feldtrennzeichen"));
        FDlg->FormatButtons->button(imPositions)->click();
        QVERIFY(!FDlg->SepBox->isVisible());
        QVERIFY(FDlg->FeldPosLabel->isVisible());
        QVERIFY(FDlg->UpdatePosBut->isVisible());
        // The preset positions, always listed as ten numbers with zeros at the end.
        QCOMPARE(FDlg->FeldPosLabel->text(), QStringLiteral("1,26,32,0,0,0,0,0,0,0"));
        QCOMPARE(FDlg->FeldtrennzLabel->text(), QStringLiteral("Feldtrennpositionen"));
        FDlg->FormatButtons->button(imConventional)->click();
        QVERIFY(FDlg->SepBox->isVisible());
        QVERIFY(!FDlg->UpdatePosBut->isVisible());
    });
    QCOMPARE(FDlg->getImportOptions().imFormat, imConventional);
    // Separator and positions stay as they were.
    QCOMPARE(FDlg->getImportOptions().imSepString.text(), QStringLiteral(","));
    QCOMPARE(FDlg->getImportOptions().imPositionArray, DefaultOptions.imPositionArray);
}

void TestImportDialog::separatorItems_data()
{
    // The item's index, and the string and character that choosing it must store.
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("sepString");
    QTest::addColumn<QChar>("sepChar");
    QTest::newRow("Tabstopp") << 0 << QStringLiteral("\t") << QChar(9);
    QTest::newRow("Komma") << 1 << QStringLiteral(",") << QChar(u',');
    QTest::newRow("Semikolon") << 2 << QStringLiteral(";") << QChar(u';');
    QTest::newRow("Strich") << 3 << QStringLiteral("|") << QChar(u'|');
    // The blank item stores two blanks as the string but one blank as the character.
    QTest::newRow("Leerzeichen") << 4 << QStringLiteral("  ") << QChar(u' ');
}

void TestImportDialog::separatorItems()
{
    QFETCH(int, item);
    QFETCH(QString, sepString);
    QFETCH(QChar, sepChar);
    runWizard([&] {
        showPage(FDlg->OptionsPage);
        // setCurrentIndex emits no activated signal, so the signal is sent by hand, as a user's
        // choice would send it.
        FDlg->SepBox->setCurrentIndex(item);
        emit FDlg->SepBox->activated(item);
        QCOMPARE(FDlg->SepBox->currentIndex(), item);
    });
    QCOMPARE(FDlg->getImportOptions().imSepString.text(), sepString);
    QCOMPARE(FDlg->getImportOptions().imSepChar, sepChar);
}

void TestImportDialog::typedSeparatorTakenWhenLeft()
{
    runWizard([this] {
        showPage(FDlg->OptionsPage);
        // The separator box is editable; its line edit takes a typed separator.
        QLineEdit* edit = FDlg->SepBox->lineEdit();
        edit->clear();
        typeText(edit, QStringLiteral(";x"));
        // Not taken on every key: ";" alone would turn into the item.
        QCOMPARE(FDlg->getImportOptions().imSepString.text(), QStringLiteral(","));
        // Return takes the typed text and leaves the wizard open. Because ";x" begins with the
        // semicolon, the box shows that item while ";x" itself is kept (checked after the close).
        QTest::keyClick(edit, Qt::Key_Return);
        QVERIFY(FDlg->isVisible());
        QCOMPARE(FDlg->SepBox->currentText(), QStringLiteral("Semikolon (;)"));
        // Leaving the box unchanged takes nothing.
        emit edit->editingFinished();
        // A typed text is cut to eight characters.
        edit->clear();
        typeText(edit, QStringLiteral("abcdefghij"));
        emit edit->editingFinished();
        QCOMPARE(FDlg->SepBox->currentText(), QStringLiteral("abcdefgh"));
        // The separator character is the first character of the typed string.
        QCOMPARE(FDlg->getImportOptions().imSepChar, QChar(u'a'));
        edit->clear();
        typeText(edit, QStringLiteral(";x"));
        emit edit->editingFinished();
    });
    QCOMPARE(FDlg->getImportOptions().imSepString.text(), QStringLiteral(";x"));
    QCOMPARE(FDlg->getImportOptions().imSepChar, QChar(u';'));
}

void TestImportDialog::typedSeparatorTakenWhenFocusMoves()
{
    // The preview of the next page splits by the separator just typed.
    runWizard([this] {
        // Focus only moves between widgets of an active window, so the test waits until the wizard
        // is active.
        FDlg->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(FDlg.get()));
        showPage(FDlg->OptionsPage);
        QLineEdit* edit = FDlg->SepBox->lineEdit();
        edit->setFocus();
        QVERIFY(edit->hasFocus());
        edit->selectAll();
        typeText(edit, QStringLiteral(";"));
        showPage(FDlg->ElementsPage);
        // The first showing splits "Meier;Hans;10a" by the typed ";" into three fields, so the new
        // separator was taken when focus left the box.
        QCOMPARE(FDlg->ElAnz->text(), QStringLiteral("3"));
    });
    QCOMPARE(FDlg->getImportOptions().imSepChar, QChar(u';'));

    // Typed, then OK clicked at once: taken as well.
    const int result = runWizard([this] {
        FDlg->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(FDlg.get()));
        showPage(FDlg->OptionsPage);
        QLineEdit* edit = FDlg->SepBox->lineEdit();
        edit->setFocus();
        edit->selectAll();
        typeText(edit, QStringLiteral("|x"));
        // A mouse click on OK straight after typing, with no other focus change before it. The
        // typed text must still be stored before the wizard closes.
        QTest::mouseClick(FDlg->OkButton, Qt::LeftButton);
    });
    QCOMPARE(result, int(QDialog::Accepted));
    QCOMPARE(FDlg->getImportOptions().imSepString.text(), QStringLiteral("|x"));
}

void TestImportDialog::separatorOfBlanks()
{
    // Blanks typed as separator are taken as typed; an empty text gives
    // the character 0 and a separator that never separates.
    runWizard([this] {
        showPage(FDlg->OptionsPage);
        QLineEdit* edit = FDlg->SepBox->lineEdit();
        edit->clear();
        typeText(edit, QStringLiteral("   "));
        emit edit->editingFinished();
        // Blanks are kept as typed, not trimmed; the character is the first of them.
        QCOMPARE(FDlg->getImportOptions().imSepString.text(), QStringLiteral("   "));
        QCOMPARE(FDlg->getImportOptions().imSepChar, QChar(u' '));
        edit->clear();
        // Marked as edited, so the emptied box is taken as a typed separator and not passed over
        // as unchanged.
        edit->setModified(true);
        emit edit->editingFinished();
        showPage(FDlg->ElementsPage);
        // An empty separator never splits, so each line stays one field.
        QCOMPARE(FDlg->ElAnz->text(), QStringLiteral("1"));
    });
    QCOMPARE(FDlg->getImportOptions().imSepString.text(), QString());
    QCOMPARE(FDlg->getImportOptions().imSepChar, QChar(0));
    QVERIFY(FUi->messages.isEmpty());
}

void TestImportDialog::positions_data()
{
    // Whether the text is taken, what is typed into the input box, and what the label and the
    // stored array show afterwards.
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    // A refused entry leaves the preset in place.
    const QString preset = QStringLiteral("1,26,32,0,0,0,0,0,0,0");
    QTest::newRow("blank after comma") << true << QStringLiteral("1, 26") << QStringLiteral("1,26,0,0,0,0,0,0,0,0");
    // Besides decimal, "$1A" and "x20" are read as hexadecimal: 26 and 32.
    QTest::newRow("hex") << true << QStringLiteral("1,$1A,x20") << QStringLiteral("1,26,32,0,0,0,0,0,0,0");
    QTest::newRow("comma at end") << true << QStringLiteral("5,") << QStringLiteral("5,0,0,0,0,0,0,0,0,0");
    // Only the first ten positions are kept.
    QTest::newRow("twelve") << true << QStringLiteral("1,2,3,4,5,6,7,8,9,10,11,12")
                            << QStringLiteral("1,2,3,4,5,6,7,8,9,10");
    // A falling order and a lone zero are taken as typed.
    QTest::newRow("descending") << true << QStringLiteral("5,3") << QStringLiteral("5,3,0,0,0,0,0,0,0,0");
    QTest::newRow("zero") << true << QStringLiteral("0") << QStringLiteral("0,0,0,0,0,0,0,0,0,0");
    // An empty piece, a blank before a comma, a letter, a negative number and values out of range
    // are refused.
    QTest::newRow("empty piece") << false << QStringLiteral("1,,5") << preset;
    QTest::newRow("trailing blank") << false << QStringLiteral("1 ,26") << preset;
    QTest::newRow("letter") << false << QStringLiteral("1,a") << preset;
    QTest::newRow("negative") << false << QStringLiteral("-5") << preset;
    QTest::newRow("int min") << false << QStringLiteral("1,-2147483648") << preset;
    QTest::newRow("hex minus one") << false << QStringLiteral("1,$FFFFFFFF") << preset;
    QTest::newRow("too large") << false << QStringLiteral("99999999999") << preset;
}

void TestImportDialog::positions()
{
    QFETCH(bool, accepted);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    runWizard([&] {
        showPage(FDlg->OptionsPage);
        FDlg->FormatButtons->button(imPositions)->click();
        // The scripted input box answers OK with the typed text.
        FUi->queueInput(true, typed);
        FDlg->UpdatePosBut->click();
        QCOMPARE(FDlg->FeldPosLabel->text(), shown);
    });
    QCOMPARE(FUi->inputPrompts, QStringList{QStringLiteral("Positionen, gezählt ab 1, Komma-getrennt:")});
    QStringList stored;
    // The stored array must show the same ten numbers as the label.
    for (qint32 p : FDlg->getImportOptions().imPositionArray)
        stored << QString::number(p);
    QCOMPARE(stored.join(QLatin1Char(',')), shown);
    if (accepted) {
        QVERIFY(FUi->messages.isEmpty());
    } else {
        // A refused entry gives exactly this one message, with CR line breaks.
        QCOMPARE(FUi->texts(), QStringList{QStringLiteral(
            "Die Eingabe war ungültig, bitte wiederholen Sie den Vorgang.\r"
            "Geben Sie eine komma-getrennte Liste von positiven, aufsteigenden\r"
            "Ganzzahlen ein, oder Null für \"Ignorieren\".")});
    }
}

void TestImportDialog::positionsCancelled()
{
    runWizard([&] {
        showPage(FDlg->OptionsPage);
        FDlg->FormatButtons->button(imPositions)->click();
        FUi->queueInput(true, QStringLiteral("4,9"));
        FDlg->UpdatePosBut->click();
        // The second input box is cancelled: nothing changes and no message comes.
        FUi->queueInput(false);
        FDlg->UpdatePosBut->click();
        QCOMPARE(FDlg->FeldPosLabel->text(), QStringLiteral("4,9,0,0,0,0,0,0,0,0"));
    });
    QCOMPARE(FUi->inputPrompts.size(), 2);
    QVERIFY(FUi->messages.isEmpty());
    QCOMPARE(FDlg->getImportOptions().imPositionArray, (TPositions{4, 9, 0, 0, 0, 0, 0, 0, 0, 0}));
}

void TestImportDialog::wordsCutAndRefused()
{
    runWizard([this] {
        showPage(FDlg->OptionsPage);
        FDlg->EditM->clear();
        // Eight characters at most: "männlich12" keeps "männlich".
        typeText(FDlg->EditM, QStringLiteral("männlich12"));
        FDlg->EditW->clear();
        typeText(FDlg->EditW, QStringLiteral("weiblich"));
        // A field shows what it keeps.
        QCOMPARE(FDlg->EditM->text(), QStringLiteral("männlich"));
        QCOMPARE(FDlg->EditW->text(), QStringLiteral("weiblich"));
    });
    QCOMPARE(FDlg->getImportElements().elGM.text(), QStringLiteral("männlich"));
    QCOMPARE(FDlg->getImportElements().elGW.text(), QStringLiteral("weiblich"));
    // Cutting to length does not beep; only refused characters do (see foreignCharactersRefused).
    QCOMPARE(FUi->beeps, 0);
}

void TestImportDialog::commentJoinedAndCut()
{
    runWizard([this] {
        // Runs on the General page, which every showing opens on.
        FDlg->CommentBox->setPlainText(QStringLiteral("Zeile 1\nZeile 2"));
    });
    // The line break is stored as CR LF.
    QCOMPARE(FDlg->getImportOptions().imComment.text(), QStringLiteral("Zeile 1\r\nZeile 2"));
    runWizard([this] {
        FDlg->CommentBox->setPlainText(QString(300, QLatin1Char('k')));
    });
    // 300 characters are cut to 255.
    QCOMPARE(FDlg->getImportOptions().imComment.text(), QString(255, QLatin1Char('k')));
}

void TestImportDialog::foreignCharactersRefused_data()
{
    // The object name of the control that gets the foreign character.
    QTest::addColumn<QString>("control");
    QTest::newRow("EditM") << QStringLiteral("EditM");
    QTest::newRow("EditW") << QStringLiteral("EditW");
    QTest::newRow("SepBox") << QStringLiteral("SepBox");
    QTest::newRow("CommentBox") << QStringLiteral("CommentBox");
}

void TestImportDialog::foreignCharactersRefused()
{
    // A character without a Windows-1252 byte would be stored as "?".
    QFETCH(QString, control);
    // One character with no byte in Windows-1252.
    const QString foreign = QStringLiteral("\u0142");   // l with stroke
    runWizard([&] {
        showPage(FDlg->OptionsPage);
        if (control == QLatin1String("EditM")) {
            typeText(FDlg->EditM, QStringLiteral("a") + foreign);
            // The valid "a" is kept after the preset "m"; only the foreign character is dropped.
            QCOMPARE(FDlg->EditM->text(), QStringLiteral("ma"));
        } else if (control == QLatin1String("EditW")) {
            typeText(FDlg->EditW, foreign);
            QCOMPARE(FDlg->EditW->text(), QStringLiteral("w"));
        } else if (control == QLatin1String("SepBox")) {
            QLineEdit* edit = FDlg->SepBox->lineEdit();
            edit->clear();
            typeText(edit, foreign);
            emit edit->editingFinished();
            // A refused typed separator leaves the box on its item.
            QCOMPARE(FDlg->SepBox->currentText(), QStringLiteral("Komma"));
        } else {
            showPage(FDlg->GeneralPage);
            // The comment box is on the General page; the insert is refused as a whole.
            FDlg->CommentBox->insertPlainText(foreign);
            QCOMPARE(FDlg->CommentBox->toPlainText(), DefaultOptions.imComment.text());
        }
    });
    // Each refused character beeps exactly once.
    QCOMPARE(FUi->beeps, 1);
    TElements expected = DefaultElements;
    // Only EditM's accepted "a" changes anything stored.
    if (control == QLatin1String("EditM"))
        expected.elGM = QStringLiteral("ma");
    QVERIFY(FDlg->getImportElements() == expected);
    QVERIFY(FDlg->getImportOptions() == DefaultOptions);
}

void TestImportDialog::enterAndEscapeKeepTheDialogOpen()
{
    bool open = false;
    const int result = runWizard([&] {
        FDlg->CommentBox->setFocus();
        // Return in every kind of control, and Escape both on the wizard and in a field, must
        // leave the wizard open.
        QTest::keyClick(FDlg->CommentBox, Qt::Key_Return);
        showPage(FDlg->OptionsPage);
        for (QWidget* w : {static_cast<QWidget*>(FDlg->EditM), static_cast<QWidget*>(FDlg->EditW),
                           static_cast<QWidget*>(FDlg->SepBox->lineEdit()),
                           static_cast<QWidget*>(FDlg->CheckIgnoreErr)}) {
            QTest::keyClick(w, Qt::Key_Return);
            QTest::keyClick(w, Qt::Key_Enter);
        }
        showPage(FDlg->ElementsPage);
        QTest::keyClick(FDlg->NrSelect, Qt::Key_Return);
        QTest::keyClick(FDlg->AssignEdit, Qt::Key_Return);
        QTest::keyClick(FDlg.get(), Qt::Key_Escape);
        QTest::keyClick(FDlg->EditM, Qt::Key_Escape);
        // F1 opens help context 101 through the scripted UI, without closing the wizard.
        QTest::keyClick(FDlg.get(), Qt::Key_F1);
        open = FDlg->isVisible();
    }, false);
    QVERIFY(open);
    QCOMPARE(FUi->helpContexts, QList<int>{101});
    // The wizard was still open, so runWizard's Cancel gives Rejected.
    QCOMPARE(result, int(QDialog::Rejected));
}

void TestImportDialog::closeBoxCancels()
{
    // Closing the window counts as Cancel.
    const int result = runWizard([this] { FDlg->close(); });
    QCOMPARE(result, int(QDialog::Rejected));
}

void TestImportDialog::browsingFieldsChangesNothing()
{
    mockLines({QStringLiteral("a,b,c,d,e"), QStringLiteral("f,g,h,i,j")});
    runWizard([this] {
        showPage(FDlg->ElementsPage);
        // Five comma fields per line.
        QCOMPARE(FDlg->ElAnz->text(), QStringLiteral("5"));
        for (int nr = 1; nr <= 5; ++nr) {
            FDlg->NrSelect->setValue(nr);
            // The example box shows field nr of each line, one line each: for nr 2 that is "b" and
            // "g".
            QCOMPARE(FDlg->ExampleBox->toPlainText(),
                     QString(QChar(u'a' + nr - 1)) + QLatin1Char('\n') + QChar(u'f' + nr - 1));
            // Moving between fields leaves every field on row 0, "(ignorieren)".
            QCOMPARE(FDlg->AssignBox->currentRow(), 0);
        }
        showPage(FDlg->OptionsPage);
        showPage(FDlg->ElementsPage);
        // Leaving the page and coming back resets the field number to 1.
        QCOMPARE(FDlg->NrSelect->value(), 1);
    });
    // Browsing without choosing raises no element, so highestEl stays 0.
    QCOMPARE(FDlg->getImportElements().highestEl, 0);
    QVERIFY(FDlg->getImportElements() == DefaultElements);
}

void TestImportDialog::assigningFields()
{
    mockLines({QStringLiteral("Meier,Hans,10a,m")});
    runWizard([this] {
        showPage(FDlg->ElementsPage);
        FDlg->NrSelect->setValue(3);
        choose(2);   // Vorname
        // One field can hold several meanings: field 3 becomes both first and last name.
        choose(3);   // Nachname
        // The field keeps both; the list shows the first.
        QCOMPARE(FDlg->AssignBox->currentRow(), 2);
        QCOMPARE(FDlg->AssignEdit->text(), QStringLiteral("Vorname"));
        FDlg->NrSelect->setValue(1);
        QCOMPARE(FDlg->AssignBox->currentRow(), 0);
        choose(1);   // voller Name
        FDlg->NrSelect->setValue(3);
        // Field 3 still shows its first meaning, Vorname, on row 2.
        QCOMPARE(FDlg->AssignBox->currentRow(), 2);
        // A typed meaning changes no element but counts as a choice.
        FDlg->NrSelect->setValue(4);
        // Field 4 gets no element but reaches highestEl, which becomes 4.
        typeText(FDlg->AssignEdit, QStringLiteral("x"));
    });
    const TElements e = FDlg->getImportElements();
    QCOMPARE(e.elVName, 3);
    QCOMPARE(e.elNName, 3);
    QCOMPARE(e.elName, 1);
    QCOMPARE(e.highestEl, 4);
    QCOMPARE(e.elGeschl, 0);
}

void TestImportDialog::keysBrowseMeaningsUntilChosen_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Space") << "Space";
    QTest::newRow("Return") << "Return";
    QTest::newRow("Enter") << "Enter";
    QTest::newRow("click") << "click";
}

void TestImportDialog::keysBrowseMeaningsUntilChosen()
{
    // Moving through the meanings chooses none and leaves the highlight on
    // the field's meaning; the row the cursor is on is chosen by Space,
    // Enter or a click, and the highlight goes with it.
    QFETCH(QString, how);
    // Four comma fields per line; field 3 holds the class.
    mockLines({QStringLiteral("Meier,Hans,5a,m"), QStringLiteral("Berg,Anna,6b,w")});
    runWizard([&] {
        showPage(FDlg->ElementsPage);
        FDlg->NrSelect->setValue(3);
        QListWidget* box = FDlg->AssignBox;
        box->setFocus();
        // Down six times moves the cursor from row 0 to row 6, while the highlight stays on row 0
        // and no element changes.
        for (int i = 1; i <= 6; ++i) {
            QTest::keyClick(box, Qt::Key_Down);
            QCOMPARE(box->currentRow(), i);
            QCOMPARE(selectedRows(box), QList<int>{0});
            QVERIFY(FDlg->getImportElements() == DefaultElements);
        }
        QCOMPARE(box->currentItem()->text(), QStringLiteral("volle Klasse"));
        QTest::keyClick(box, Qt::Key_Up);
        QTest::keyClick(box, Qt::Key_Down);
        QVERIFY(FDlg->getImportElements() == DefaultElements);

        if (how == QLatin1String("Space"))
            QTest::keyClick(box, Qt::Key_Space);
        else if (how == QLatin1String("Return"))
            QTest::keyClick(box, Qt::Key_Return);
        else if (how == QLatin1String("Enter"))
            QTest::keyClick(box, Qt::Key_Enter, Qt::KeypadModifier);
        else
            QTest::mouseClick(box->viewport(), Qt::LeftButton, Qt::NoModifier,
                              box->visualItemRect(box->item(6)).center());
        // Return and Enter choose a meaning here and do not close the wizard.
        QVERIFY(FDlg->isVisible());
        QCOMPARE(FDlg->getImportElements().elKl, 3);
        QCOMPARE(box->currentRow(), 6);
        QCOMPARE(selectedRows(box), QList<int>{6});
        QCOMPARE(FDlg->AssignEdit->text(), QStringLiteral("volle Klasse"));

        // A later meaning added to the field: the highlight and the cursor
        // go back to the first meaning, which the edit shows.
        QTest::keyClick(box, Qt::Key_Down);
        QTest::keyClick(box, Qt::Key_Space);
        QCOMPARE(FDlg->getImportElements().elJgst, 3);
        QCOMPARE(box->currentRow(), 6);
        QCOMPARE(selectedRows(box), QList<int>{6});
        // Another field shows its own meaning.
        FDlg->NrSelect->setValue(2);
        // Field 2 has no meaning, so row 0 is highlighted, and the cursor moving on does not
        // change that.
        QCOMPARE(selectedRows(box), QList<int>{0});
        QTest::keyClick(box, Qt::Key_Down);
        QCOMPARE(selectedRows(box), QList<int>{0});

        // Saved as "klasse"; the extension is added, as the loading below shows.
        FUi->queueFiles({file(QStringLiteral("klasse"))});
        FDlg->SaveFBut->click();
    });
    TElements expected = DefaultElements;
    expected.elKl = 3;
    expected.elJgst = 3;
    // The highest field with a meaning is 3.
    expected.highestEl = 3;
    QVERIFY(FDlg->getImportElements() == expected);
    TImportOptions options;
    TElements saved;
    // The saved file loads back to the same elements.
    QVERIFY(LoadFormatFile(file(QStringLiteral("klasse.FMT")), options, saved));
    QVERIFY(saved == expected);
    QVERIFY(FUi->messages.isEmpty());
}

void TestImportDialog::ignoringRaisesHighestEl()
{
    mockLines({QStringLiteral("a,b,c,d,e")});
    runWizard([this] {
        showPage(FDlg->ElementsPage);
        FDlg->NrSelect->setValue(5);
        choose(6);   // volle Klasse
        // "(ignorieren)" on a field that already has a meaning removes nothing; the field keeps
        // volle Klasse.
        choose(0);   // (ignorieren) takes nothing away
        QCOMPARE(FDlg->AssignBox->currentRow(), 6);
        FDlg->NrSelect->setValue(4);
        // Field 4's choice is below field 5, so highestEl stays 5.
        choose(0);
    });
    QCOMPARE(FDlg->getImportElements().elKl, 5);
    QCOMPARE(FDlg->getImportElements().highestEl, 5);
}

void TestImportDialog::fieldCountLimitsTheNumber()
{
    mockLines({QStringLiteral("a,b,c"), QStringLiteral("d,e")});
    runWizard([this] {
        showPage(FDlg->ElementsPage);
        // The line with the most fields sets the count: 3.
        QCOMPARE(FDlg->ElAnz->text(), QStringLiteral("3"));
        QVERIFY(FDlg->NrSelect->isEnabled());
        QCOMPARE(FDlg->NrSelect->minimum(), 1);
        QCOMPARE(FDlg->NrSelect->maximum(), 3);
        FDlg->NrSelect->setValue(9);
        // The spin box is bounded by the count, so 9 becomes 3.
        QCOMPARE(FDlg->NrSelect->value(), 3);
        // Values stand beside their lines only while every line has the field.
        QCOMPARE(FDlg->ExampleBox->toPlainText(), QStringLiteral("c"));
    });
    mockLines({QStringLiteral("einFeld")});
    runWizard([this] {
        showPage(FDlg->ElementsPage);
        QCOMPARE(FDlg->ElAnz->text(), QStringLiteral("1"));
        // With a single field there is nothing to choose, so the number is disabled.
        QVERIFY(!FDlg->NrSelect->isEnabled());
        QCOMPARE(FDlg->NrSelect->maximum(), 1);
    });
}

void TestImportDialog::previewShowsElevenLines()
{
    QStringList lines;
    for (int i = 1; i <= 20; ++i)
        lines << QStringLiteral("Zeile%1,x").arg(i);
    mockLines(lines);
    runWizard([this] {
        showPage(FDlg->ElementsPage);
        QCOMPARE(FDlg->LineBox->document()->blockCount(), 11);
        QCOMPARE(FDlg->LineBox->document()->lastBlock().text(), QStringLiteral("Zeile11,x"));
        // Field 1 of the last line shown.
        QCOMPARE(FDlg->ExampleBox->document()->lastBlock().text(), QStringLiteral("Zeile11"));
    });
}

void TestImportDialog::previewOfMissingFile()
{
    FDlg->setMockFileName(file(QStringLiteral("fehlt.txt")));
    bool open = false;
    runWizard([&] {
        showPage(FDlg->ElementsPage);
        open = FDlg->isVisible();
    });
    QVERIFY(open);
    // A file that is not there gives one message, naming it, and the wizard stays open.
    QCOMPARE(FUi->messages.size(), 1);
    QVERIFY(FUi->lastText().contains(QStringLiteral("fehlt.txt")));
    // A folder is no pupil list either.
    FUi->clear();
    // Pointing at the temporary folder itself gives one message as well.
    FDlg->setMockFileName(FDir.path());
    runWizard([this] { showPage(FDlg->ElementsPage); });
    QCOMPARE(FUi->messages.size(), 1);
}

void TestImportDialog::failedPreviewAfterAnImportIsEmpty()
{
    // The next showing with a file that is not there shows none of the
    // last file's lines, no field count and no meaning.
    mockLines({QStringLiteral("Meier,Hans,5a,m"), QStringLiteral("Berg,Anna,6b,w")});
    runWizard([this] {
        showPage(FDlg->ElementsPage);
        // "Meier,Hans,5a,m" gives four fields; field 3 gets volle Klasse.
        QCOMPARE(FDlg->ElAnz->text(), QStringLiteral("4"));
        FDlg->NrSelect->setValue(3);
        choose(6);
    });
    QVERIFY(FUi->messages.isEmpty());

    FDlg->setMockFileName(file(QStringLiteral("fehlt.txt")));
    // None of the last showing's lines, field count, number or meaning may be left on the page.
    const auto pageIsEmpty = [this] {
        QCOMPARE(FDlg->LineBox->toPlainText(), QString());
        QCOMPARE(FDlg->ExampleBox->toPlainText(), QString());
        QCOMPARE(FDlg->ElAnz->text(), QStringLiteral("0"));
        QCOMPARE(FDlg->NrSelect->value(), 1);
        QVERIFY(!FDlg->NrSelect->isEnabled());
        // No current row and no highlight, not even "(ignorieren)".
        QCOMPARE(FDlg->AssignBox->currentRow(), -1);
        QVERIFY(FDlg->AssignBox->selectedItems().isEmpty());
        QCOMPARE(FDlg->AssignEdit->text(), QString());
    };
    runWizard([&] {
        pageIsEmpty();
        showPage(FDlg->ElementsPage);
        // The page must be empty before and after the failed preview, which shows one message.
        QCOMPARE(FUi->messages.size(), 1);
        pageIsEmpty();
    }, false);
    // The meaning chosen in the earlier showing does not carry over.
    QVERIFY(FDlg->getImportElements() == DefaultElements);
}

void TestImportDialog::columnHint()
{
    // One line, so the cursor position equals the column in the line.
    mockLines({QStringLiteral("Meier     10a")});
    runWizard([this] {
        showPage(FDlg->ElementsPage);
        QTextCursor c = FDlg->LineBox->textCursor();
        // Position 10 stands before the eleventh character: the hint counts columns from 1.
        c.setPosition(10);
        FDlg->LineBox->setTextCursor(c);
        QCOMPARE(FDlg->LineBox->toolTip(), QStringLiteral("Cursor steht vor Spalte 11"));
        c.setPosition(0);
        FDlg->LineBox->setTextCursor(c);
        // A mouse move over the text also refreshes the hint.
        QTest::mouseMove(FDlg->LineBox->viewport(), QPoint(5, 5));
        QCOMPARE(FDlg->LineBox->toolTip(), QStringLiteral("Cursor steht vor Spalte 1"));
    });
}

void TestImportDialog::formatFileRoundTrip()
{
    mockLines({QStringLiteral("Meier;Hans;10a;m")});
    TImportOptions savedOptions;
    TElements savedElements;
    runWizard([&] {
        showPage(FDlg->OptionsPage);
        FDlg->FormatButtons->button(imConventional)->click();
        // Item 2 is the semicolon, as the separator data rows list.
        FDlg->SepBox->setCurrentIndex(2);
        emit FDlg->SepBox->activated(2);
        FDlg->CheckIgnoreErr->click();
        showPage(FDlg->ElementsPage);
        FDlg->NrSelect->setValue(4);
        // Field 4 gets the meaning of row 5.
        choose(5);
        showPage(FDlg->GeneralPage);
        FDlg->CommentBox->setPlainText(QStringLiteral("Sekretariat\nStand 2026"));
        // The name given has its own extension, so none is added.
        FUi->queueFiles({file(QStringLiteral("format.dat"))});
        FDlg->SaveFBut->click();
        QCOMPARE(FDlg->FilenameLab->text(), QStringLiteral("format.dat"));
        savedOptions = FDlg->getImportOptions();
        savedElements = FDlg->getImportElements();
    });
    QCOMPARE(FUi->fileDialogs.last().title, QStringLiteral("Formatdefinition speichern"));
    // The save dialog uses this filter string, and no help context.
    QCOMPARE(FUi->fileDialogs.last().filter, QStringLiteral("zuv Formatdefinitionen (*.FMT)|*.FMT"));
    QCOMPARE(FUi->fileDialogs.last().helpContext, 0);
    // A format file always has the same byte size, whatever it holds.
    QCOMPARE(QFileInfo(file(QStringLiteral("format.dat"))).size(), qint64(kFormatFileBytes));

    // A new showing starts from the defaults; opening the file must bring back the saved state.
    runWizard([&] {
        FUi->queueFiles({file(QStringLiteral("format.dat"))});
        FDlg->OpenFBut->click();
        QCOMPARE(FDlg->FilenameLab->text(), QStringLiteral("format.dat"));
        QVERIFY(FDlg->getImportOptions() == savedOptions);
        QVERIFY(FDlg->getImportElements() == savedElements);
        QVERIFY(FDlg->FormatButtons->button(imConventional)->isChecked());
        QCOMPARE(FDlg->SepBox->currentText(), QStringLiteral("Semikolon (;)"));
        QVERIFY(FDlg->CheckIgnoreErr->isChecked());
        // The stored CR LF shows again as a plain line break.
        QCOMPARE(FDlg->CommentBox->toPlainText(), QStringLiteral("Sekretariat\nStand 2026"));
    });
    QCOMPARE(FUi->fileDialogs.last().title, QStringLiteral("Formatdefinition öffnen"));
    // The open dialog's filter string differs from the save dialog's.
    QCOMPARE(FUi->fileDialogs.last().filter, QStringLiteral("zuv Formatdefinitionen|*.FMT"));
    QCOMPARE(FUi->fileDialogs.last().helpContext, 0);
    QVERIFY(FUi->messages.isEmpty());
}

void TestImportDialog::formatFileSeparatorsLoadUnchanged()
{
    // A separator character that no item has, and the two-blank string:
    // shown as "mehrere Leerzeichen", kept as they are.
    TImportOptions o = DefaultOptions;
    o.imFormat = imConventional;
    o.imSepChar = QLatin1Char('x');
    o.imSepString = QStringLiteral("  ");
    TElements e = DefaultElements;
    QFile f(file(QStringLiteral("x.FMT")));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(FormatToBytes(o, e));
    f.close();
    runWizard([&] {
        FUi->queueFiles({f.fileName()});
        FDlg->OpenFBut->click();
        // The box shows a text for this separator, but only as a display.
        QCOMPARE(FDlg->SepBox->currentText(), QStringLiteral("mehrere Leerzeichen"));
        showPage(FDlg->OptionsPage);
        // Leaving the box unchanged must not replace the loaded separator with that display text.
        emit FDlg->SepBox->lineEdit()->editingFinished();
    });
    QVERIFY(FDlg->getImportOptions() == o);

    // ";x" is kept while "Semikolon (;)" shows.
    o.imSepChar = QLatin1Char(';');
    o.imSepString = QStringLiteral(";x");
    // Reopening in WriteOnly truncates the file, so the new bytes replace the old ones.
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(FormatToBytes(o, e));
    f.close();
    runWizard([&] {
        FUi->queueFiles({f.fileName()});
        FDlg->OpenFBut->click();
        QCOMPARE(FDlg->SepBox->currentText(), QStringLiteral("Semikolon (;)"));
    });
    // The loaded ";x" and ";" come back unchanged.
    QVERIFY(FDlg->getImportOptions() == o);
}

void TestImportDialog::formatFileRefused_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // Each row is a file the loader must refuse: empty, cut short, valid but for one changed byte,
    // or filled with a fixed pattern.
    const QByteArray good = FormatToBytes(DefaultOptions, DefaultElements);
    QByteArray badFormat = good;
    badFormat[1] = 3;
    QByteArray longText = good;
    longText[42] = 9;
    QByteArray random(363, '\0');
    // The pattern is computed, so every run loads the same bytes.
    for (int i = 0; i < random.size(); ++i)
        random[i] = char((i * 37 + 11) & 0xFF);
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("10 bytes") << good.left(10);
    QTest::newRow("362 bytes") << good.left(362);
    QTest::newRow("convention 3") << badFormat;
    QTest::newRow("text too long") << longText;
    QTest::newRow("random") << random;
}

void TestImportDialog::formatFileRefused()
{
    QFETCH(QByteArray, bytes);
    QFile f(file(QStringLiteral("bad.FMT")));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    f.close();
    runWizard([&] {
        showPage(FDlg->OptionsPage);
        // Changes are made before the load, to show what a refused file does to them.
        FDlg->FormatButtons->button(imPositions)->click();
        typeText(FDlg->EditW, QStringLiteral("eiblich"));
        FUi->queueFiles({f.fileName()});
        FDlg->OpenFBut->click();
        // A refused file resets the wizard to the defaults; the edits made before are gone as
        // well.
        QCOMPARE(FDlg->FilenameLab->text(), QStringLiteral("keine"));
        QVERIFY(FDlg->FormatButtons->button(imDataBase)->isChecked());
        QCOMPARE(FDlg->EditW->text(), QStringLiteral("w"));
        QVERIFY(FDlg->SepBox->isVisible());
    });
    // One message, "Lesefehler", and nothing else.
    QCOMPARE(FUi->texts(), QStringList{QStringLiteral("Lesefehler")});
    QVERIFY(FDlg->getImportOptions() == DefaultOptions);
    QVERIFY(FDlg->getImportElements() == DefaultElements);
}

void TestImportDialog::formatFileCancelAndMissing()
{
    runWizard([&] {
        // EditW becomes "wx".
        typeText(FDlg->EditW, QStringLiteral("x"));
        // Cancelling the open dialog changes nothing.
        FUi->queueFileCancel();
        FDlg->OpenFBut->click();
        QCOMPARE(FDlg->FilenameLab->text(), QStringLiteral("keine"));
        FUi->queueFiles({file(QStringLiteral("nichtda.FMT"))});
        // A file that is not there is passed over silently: no message, and the edits stay.
        FDlg->OpenFBut->click();
        QCOMPARE(FDlg->FilenameLab->text(), QStringLiteral("keine"));
        QCOMPARE(FDlg->EditW->text(), QStringLiteral("wx"));
        FUi->queueFiles({file(QStringLiteral("ok"))});
        FDlg->SaveFBut->click();
        QCOMPARE(FDlg->FilenameLab->text(), QStringLiteral("ok.FMT"));
        // Saving into a folder that is not there leaves no file name shown, also without a
        // message.
        FUi->queueFiles({file(QStringLiteral("nordner/x.FMT"))});
        FDlg->SaveFBut->click();
        QCOMPARE(FDlg->FilenameLab->text(), QStringLiteral("keine"));
        // Cancelling the save dialog also leaves "keine".
        FUi->queueFileCancel();
        FDlg->SaveFBut->click();
        QCOMPARE(FDlg->FilenameLab->text(), QStringLiteral("keine"));
    });
    QVERIFY(FUi->messages.isEmpty());
    QCOMPARE(FDlg->getImportElements().elGW.text(), QStringLiteral("wx"));
}

void TestImportDialog::formatFileReplacedOnlyWhenAsked_data()
{
    QTest::addColumn<QString>("typed");
    // What the user types as the name, and whether the replace question is answered Yes.
    QTest::addColumn<bool>("replace");   // the answer to Qt's question
    QTest::newRow("without extension, kept") << "alt" << false;
    QTest::newRow("without extension, replaced") << "alt" << true;
    QTest::newRow("with its extension, kept") << "alt.FMT" << false;
}

// A format definition saved over one that is there: Qt asks once, about the
// file with the extension it gets, and only "Yes" replaces it.
void TestImportDialog::formatFileReplacedOnlyWhenAsked()
{
    QFETCH(QString, typed);
    QFETCH(bool, replace);
    const QString old = file(QStringLiteral("alt.FMT"));
    writeLines(old, {QStringLiteral("alt")});
    const QByteArray before = fileBytes(old);
    // Real Qt file dialogs replace the scripted ones for this test.
    TRealFileDialogsUi ui;
    QStringList asked;
    runWizard([&] {
        // Types the name into the save dialog, answers the replace question with replace, and
        // records each question asked.
        TTypedSave save(file(typed), replace);
        FDlg->SaveFBut->click();
        asked = save.asked;
    });
    // Even when "alt" is typed without an extension, the one question names alt.FMT.
    QCOMPARE(asked, QStringList{ReplaceQuestion(QStringLiteral("alt.FMT"))});
    // The old file's bytes change only after a Yes.
    QCOMPARE(fileBytes(old) == before, !replace);
    // Only a replaced file becomes the shown format file.
    QCOMPARE(FDlg->FilenameLab->text(), replace ? QStringLiteral("alt.FMT") : QStringLiteral("keine"));
}

void TestImportDialog::classFilter()
{
    runWizard([this] {
        // Cancelled: no filter.
        QTimer::singleShot(0, KlassenSelect, [] {
            selectItems(KlassenSelect->ListJgst, {QStringLiteral("5")});
            // Cancel drops the selection made.
            KlassenSelect->CancelBtn->click();
        });
        FDlg->KlSelectBut->click();
        QVERIFY(!FDlg->getFilter());
        QCOMPARE(FDlg->KlLabel->text(), QStringLiteral("Alle Klassen"));

        QTimer::singleShot(0, KlassenSelect, [] {
            QVERIFY(KlassenSelect->ListAbt->isVisibleTo(KlassenSelect));
            // The earlier cancelled selection does not show on the next opening.
            QCOMPARE(KlassenSelect->ListJgst->selectedItems().size(), 0);
            selectItems(KlassenSelect->ListJgst, {QStringLiteral("5"), QStringLiteral("6")});
            selectItems(KlassenSelect->ListAbt, {QStringLiteral("A")});
            KlassenSelect->OkBtn->click();
        });
        FDlg->KlSelectBut->click();
        QVERIFY(FDlg->getFilter());
        QVERIFY(FDlg->getFilter()->jgst.contains(5));
        QVERIFY(FDlg->getFilter()->jgst.contains(6));
        QVERIFY(!FDlg->getFilter()->jgst.contains(7));
        // Grades, then departments, follow "Klassen" with blanks between them.
        QCOMPARE(FDlg->KlLabel->text(), QStringLiteral("Klassen 5 6 A"));

        // Cancelled again: the earlier choice stays.
        const TSearchFilter* before = FDlg->getFilter();
        QTimer::singleShot(0, KlassenSelect, [] { KlassenSelect->CancelBtn->click(); });
        FDlg->KlSelectBut->click();
        QCOMPARE(FDlg->getFilter(), before);
        QCOMPARE(FDlg->KlLabel->text(), QStringLiteral("Klassen 5 6 A"));

        // Too long for 35 characters: the count.
        QTimer::singleShot(0, KlassenSelect, [] {
            QStringList grades;
            for (int g = 1; g <= 11; ++g)
                grades << QString::number(g);
            // Eleven grades times three departments give the 33 classes named.
            selectItems(KlassenSelect->ListJgst, grades);
            selectItems(KlassenSelect->ListAbt, {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
            KlassenSelect->OkBtn->click();
        });
        FDlg->KlSelectBut->click();
        QCOMPARE(FDlg->KlLabel->text(), QStringLiteral("33 selektierte Klassen"));
    });
    // The filter stays after OK for the import that follows.
    QVERIFY(FDlg->getFilter());
}

KESTRIN_TEST_MAIN(TestImportDialog)
#include "tst_importdialog.moc"
