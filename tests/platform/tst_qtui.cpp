/*
 * Drives the Qt front end's message boxes and its file, input, font and print dialogs from inside
 * their own modal event loops. Before a test calls a blocking method, it arms whenModal, or builds
 * a TBoxAnswers for the nested question boxes Qt itself opens. Those poll for the modal widget and
 * act on it once it is shown. The test then compares what the helper saw with what the method
 * returned. buttonTexts, buttonWithText and listedFiles read a dialog's widgets by text or Qt
 * object name. cleanup clears the global UI after each test, and the printer tests clear the
 * printer hook and printer themselves at their end.
 */
#include "platform/UQtPrinter.h"
#include "platform/UQtUi.h"
#include "tests/support/UQtDialogs.h"
#include "tests/support/UTestMain.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFontDialog>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPointer>
#include <QPrintDialog>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTimer>
#include <QTreeView>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

// Runs action on the next modal dialog of class T once it is shown. Should
// that dialog not appear within 20 s, whatever modal window is up is
// rejected, so the test fails instead of hanging.
template <class T = QDialog>
void whenModal(std::function<void(QWidget*)> action)
{
    // The timer has no parent and outlives this function, which returns at once. It only fires
    // once an event loop runs, and that is the loop of the dialog opened by the call the test
    // makes next. It deletes itself with deleteLater when it finds the dialog or gives up.
    auto* timer = new QTimer;
    timer->setInterval(10);
    // The lambda is not mutable, so its count of ticks lives in shared storage. At 10 ms per tick,
    // 2000 ticks make the 20 s limit.
    auto ticks = std::make_shared<int>(0);
    // With the timer as the connection's context object, the lambda can't be called after the
    // timer is deleted.
    QObject::connect(timer, &QTimer::timeout, timer, [timer, action, ticks] {
        QWidget* modal = QApplication::activeModalWidget();
        // The limit is checked before the dialog is looked at, so after 20 s the helper stops even
        // if some other modal widget is up.
        if (++*ticks > 2000) {
            timer->stop();
            timer->deleteLater();
            qWarning("whenModal: the expected dialog did not appear");
            // Only a QDialog can be rejected here. Any other modal widget, or none, is left as it
            // is.
            if (auto* dialog = qobject_cast<QDialog*>(modal))
                dialog->reject();
            return;
        }
        // Both the class and the visibility must hold, so the action only ever gets a dialog that
        // is already shown.
        if (!qobject_cast<T*>(modal) || !modal->isVisible())
            return;
        // The timer is stopped before the action runs. Actions call qWait or qWaitForWindowActive,
        // which process events, and a running timer would then find the same dialog again and run
        // the action a second time.
        timer->stop();
        timer->deleteLater();
        action(modal);
        // A dialog the action did not close is rejected after 20 s.
        QTimer::singleShot(20000, modal, [modal] {
            if (modal->isVisible()) {
                qWarning("whenModal: the dialog stayed open");
                if (auto* dialog = qobject_cast<QDialog*>(modal))
                    dialog->reject();
            }
        });
    });
    timer->start();
}

// The texts are sorted, so the expected lists don't depend on the order in which the box lays out
// its buttons. For example, OK, Cancel and Help come out as "&Hilfe", "Abbrechen", "OK", because
// '&' sorts before letters.
QStringList buttonTexts(const QMessageBox* box)
{
    QStringList texts;
    for (const QAbstractButton* b : box->buttons())
        texts.append(b->text());
    texts.sort();
    return texts;
}

// The match is exact, mnemonic ampersand included, so a caller must write "&Ja", not "Ja". It
// gives nullptr when no button has that text.
QAbstractButton* buttonWithText(const QMessageBox* box, const QString& text)
{
    for (QAbstractButton* b : box->buttons())
        if (b->text() == text)
            return b;
    return nullptr;
}

// Records help requests instead of opening anything.
class TRecordingQtUi : public TQtUi {
public:
    QList<int> helps;
    void showHelp(int context) override { helps.append(context); }
};

// Types the keys one after the other, without a pause, where the keyboard
// focus is at each of them (nowhere once the box is gone).
void typeKeys(std::initializer_list<Qt::Key> keys)
{
    // The focus widget is looked up again for each key, because an earlier key may close the box.
    // For N then Return in a yes/no box, N answers No, and Return goes to whatever holds the focus
    // afterwards, or is dropped if nothing does.
    for (Qt::Key key : keys)
        if (QWidget* w = QApplication::focusWidget())
            QTest::keyClick(w, key);
}

// The file names the dialog lists in its folder, and whether each is enabled.
QStringList listedFiles(QFileDialog* dialog)
{
    // "listView" is the object name of the list inside Qt's widget-based file dialog. Without it,
    // a one-item marker list comes back, so a comparison fails with a readable value instead of
    // using a null view.
    auto* view = dialog->findChild<QListView*>(QStringLiteral("listView"));
    if (!view)
        return {QStringLiteral("<no list>")};
    QAbstractItemModel* model = view->model();
    // The root index is the folder the view shows, so only that folder's entries are counted.
    const QModelIndex root = view->rootIndex();
    QStringList names;
    for (int r = 0; r < model->rowCount(root); ++r) {
        const QModelIndex i = model->index(r, 0, root);
        // A row the dialog shows but disables is left out, and so is one it hides. For example,
        // d.txt under a *.pro filter does not appear.
        if (model->flags(i) & Qt::ItemIsEnabled)
            names.append(i.data().toString());
    }
    // The folder is read in the background, so rows may arrive in any order; sorting makes the
    // list comparable.
    names.sort();
    return names;
}

// While it lives, answers each message box that comes up with the answers
// in turn, by the role of their buttons ("no" once they are used up), and
// records the boxes' texts.
class TBoxAnswers {
public:
    // Polling starts in the constructor, so the object must exist before the blocking call. It
    // lives on the test's stack, and its timer stops when the object is destroyed.
    explicit TBoxAnswers(QList<QMessageBox::ButtonRole> answers = {})
        : FAnswers(answers)
    {
        // FTimer is a member, so the connection ends with the object, and the captured this is
        // never called after destruction.
        QObject::connect(&FTimer, &QTimer::timeout, [this] { look(); });
        FTimer.start(10);
    }

    // One entry per distinct box, in the order the boxes came up.
    QStringList texts;

private:
    void look()
    {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // FLast skips a box that was already answered but is still closing. Because it is a
        // QPointer, it becomes null when that box is deleted, so a later box created at the same
        // address is not taken for the old one.
        if (!box || !box->isVisible() || box == FLast)
            return;
        FLast = box;
        texts.append(box->text());
        // The answers are used front first. With {NoRole, YesRole}, the first box gets No, the
        // second Yes, and any further box gets No.
        const QMessageBox::ButtonRole role = FAnswers.isEmpty() ? QMessageBox::NoRole : FAnswers.takeFirst();
        // The first button with the wanted role is clicked. If the box has no such button, it is
        // rejected as Escape would.
        for (QAbstractButton* b : box->buttons())
            if (box->buttonRole(b) == role) {
                b->click();
                return;
            }
        box->reject();
    }

    // The roles still to be given, consumed by takeFirst.
    QList<QMessageBox::ButtonRole> FAnswers;
    QPointer<QMessageBox> FLast;
    // The timer polls every 10 ms for as long as the object lives.
    QTimer FTimer;
};

// Opening with WriteOnly creates an empty file, or empties an existing one. If the open fails, the
// test is marked failed with the path as the message, and the macro returns from this helper only.
void touch(const QString& path)
{
    QFile f(path);
    QVERIFY2(f.open(QIODevice::WriteOnly), qPrintable(path));
}

} // namespace

// Each private slot is one test. A slot ending in _data supplies the rows for the slot of the same
// name, and QFETCH reads the current row's columns.
class TestQtUi : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // This runs once, before any test creates a dialog, so no test uses the user's own
        // locations.
        QStandardPaths::setTestModeEnabled(true);   // the dialogs' remembered state stays apart
    }

    void cleanup()
    {
        // cleanup runs after every test, failed ones included. The f1 tests install a UI object
        // that lives on their stack, and this clears the global pointer before that object is
        // gone.
        SetUi(nullptr);
    }

    // Each row maps the "name|pattern|name|pattern" form to Qt name filters. The name is kept as
    // written, parenthesis and all, and its patterns are added in parentheses. So "Textdateien
    // (*.TXT)|*.txt" becomes "Textdateien (*.TXT) (*.txt)", and "*.*" becomes "*".
    void nameFilters_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("one") << "Projektdateien (*.PRO)|*.pro" << QStringList{"Projektdateien (*.PRO) (*.pro)"};
        QTest::newRow("two pairs")
            << "Textdateien (*.TXT)|*.txt|Alle Dateien (*.*)|*.*"
            << QStringList{"Textdateien (*.TXT) (*.txt)", "Alle Dateien (*.*) (*)"};
        // A semicolon between patterns becomes a blank inside the parentheses.
        QTest::newRow("several patterns") << "Schüler|*.wah;*.ein" << QStringList{"Schüler (*.wah *.ein)"};
        // Blanks around each pattern are trimmed, so " *.a ; *.b " becomes "(*.a *.b)".
        QTest::newRow("blanks around patterns") << "A| *.a ; *.b |B|*.c" << QStringList{"A (*.a *.b)", "B (*.c)"};
        // A trailing name with no pattern after it gives no filter at all.
        QTest::newRow("name without pattern") << "A|*.a|B" << QStringList{"A (*.a)"};
        // An empty pattern stands for all files, shown as "(*)".
        QTest::newRow("empty pattern") << "A|" << QStringList{"A (*)"};
        // An empty filter string gives an empty list.
        QTest::newRow("empty") << "" << QStringList{};
    }

    void nameFilters()
    {
        QFETCH(QString, filter);
        QFETCH(QStringList, expected);
        // nameFilters is static, so no UI object is built for this test.
        QCOMPARE(TQtUi::nameFilters(filter), expected);
    }

    // The columns are the message type, the button bit set, and the caption, icon and sorted
    // button texts the box must show. Then come the button to click and the result expected.
    void messageBoxButtons_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<unsigned>("buttons");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("icon");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QString>("click");
        QTest::addColumn<int>("result");
        // Q is a short alias that keeps the confirmation row readable.
        const auto Q = QMessageBox::Question;
        // A plain message shows no icon and only OK, and clicking OK gives mrOk.
        QTest::newRow("plain") << int(TMsgType::mtPlain) << unsigned(mbOK) << "zuv" << int(QMessageBox::NoIcon)
                               << QStringList{"OK"} << "OK" << int(TModalResult::mrOk);
        QTest::newRow("yes no cancel: yes")
            << int(TMsgType::mtInformation) << unsigned(mbYes | mbNo | mbCancel) << "Informationen"
            << int(QMessageBox::Information) << QStringList{"&Ja", "&Nein", "Abbrechen"} << "&Ja"
            << int(TModalResult::mrYes);
        QTest::newRow("yes no cancel: no")
            << int(TMsgType::mtInformation) << unsigned(mbYes | mbNo | mbCancel) << "Informationen"
            << int(QMessageBox::Information) << QStringList{"&Ja", "&Nein", "Abbrechen"} << "&Nein"
            << int(TModalResult::mrNo);
        QTest::newRow("yes no cancel: cancel")
            << int(TMsgType::mtInformation) << unsigned(mbYes | mbNo | mbCancel) << "Informationen"
            << int(QMessageBox::Information) << QStringList{"&Ja", "&Nein", "Abbrechen"} << "Abbrechen"
            << int(TModalResult::mrCancel);
        // mbHelp adds the "&Hilfe" button, and a confirmation shows the Question icon.
        QTest::newRow("ok cancel help: ok")
            << int(TMsgType::mtConfirmation) << unsigned(mbOK | mbCancel | mbHelp) << "Bestätigen" << int(Q)
            << QStringList{"&Hilfe", "Abbrechen", "OK"} << "OK" << int(TModalResult::mrOk);
        QTest::newRow("warning ignore")
            << int(TMsgType::mtWarning) << unsigned(mbOK | mbIgnore) << "Warnung" << int(QMessageBox::Warning)
            << QStringList{"&Ignorieren", "OK"} << "&Ignorieren" << int(TModalResult::mrIgnore);
        // "<Esc>" is not a button text but a marker, and the helper presses Escape for it. In an
        // OK/Cancel box that answers mrCancel.
        QTest::newRow("escape cancels") << int(TMsgType::mtInformation) << unsigned(mbOK | mbCancel)
                                        << "Informationen" << int(QMessageBox::Information)
                                        << QStringList{"Abbrechen", "OK"} << "<Esc>" << int(TModalResult::mrCancel);
    }

    void messageBoxButtons()
    {
        QFETCH(int, type);
        QFETCH(unsigned, buttons);
        QFETCH(QString, caption);
        QFETCH(int, icon);
        QFETCH(QStringList, texts);
        QFETCH(QString, click);
        QFETCH(int, result);

        // The object is used directly and not installed with SetUi.
        TQtUi ui;
        QString seenCaption;
        QString seenText;
        // The start value is -1, and no QMessageBox icon has that value, so a box that never came
        // up cannot match a row.
        int seenIcon = -1;
        QStringList seenButtons;
        // The helper is armed here because messageBox blocks until the box is closed, and only the
        // timer can act while it is open.
        whenModal<QMessageBox>([&](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            seenCaption = box->windowTitle();
            seenText = box->text();
            seenIcon = box->icon();
            seenButtons = buttonTexts(box);
            if (click == QLatin1String("<Esc>"))
                QTest::keyClick(box, Qt::Key_Escape);
            else if (QAbstractButton* b = buttonWithText(box, click))
                b->click();
            else
                box->reject();
        });
        const TModalResult answer = ui.messageBox(TMessage{TMsgType(type), QStringLiteral("Frage?"), buttons, 7});
        QCOMPARE(seenCaption, caption);
        QCOMPARE(seenText, QStringLiteral("Frage?"));
        QCOMPARE(seenIcon, icon);
        QCOMPARE(seenButtons, texts);
        QCOMPARE(int(answer), result);
    }

    // A line with no place to wrap must be cut to the label's width and end with an ellipsis.
    // Lines with blanks wrap, and short ones are kept whole. The third row is 400 characters
    // outside the basic plane, each stored as a surrogate pair, so that 800 UTF-16 units.
    void longLineEndsWithEllipsis_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("elided");
        QString letters;
        for (int i = 0; i < 400; ++i)
            letters += i % 2 ? QStringLiteral("ä") : QStringLiteral("W");
        QTest::newRow("no place to wrap") << letters << true;
        QTest::newRow("combining marks") << QStringLiteral("u\u0308").repeated(400) << true;
        QTest::newRow("outside the basic plane") << QStringLiteral("\U0001D400").repeated(400) << true;
        QTest::newRow("words") << QStringLiteral("Becker Björn 7d maennlich ").repeated(40) << false;
        QTest::newRow("short") << QStringLiteral("Becker;Björn;7d;maennlich") << false;
    }

    void longLineEndsWithEllipsis()
    {
        QFETCH(QString, line);
        QFETCH(bool, elided);
        // The first line is short and must come through whole. Only the line after "\r\n" is
        // measured.
        const QString first = QStringLiteral("Lesefehler in Zeile 3: Interpret: Ungültiges Geschlecht (x)");
        TQtUi ui;
        QString seen;
        int room = 0;
        int width = 0;
        whenModal<QMessageBox>([&](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            seen = box->text();
            // "qt_msgbox_label" is the object name of the QMessageBox text label. Its contents
            // rect is the room the line has.
            const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
            room = label->contentsRect().width();
            // section(sep, 1) takes everything from the second line on, that is, the shown form of
            // the long line.
            width = label->fontMetrics().horizontalAdvance(seen.section(QStringLiteral("\r\n"), 1));
            buttonWithText(box, QStringLiteral("&Ignorieren"))->click();
        });
        QCOMPARE(ui.messageBox(TMessage{TMsgType::mtWarning, first + QStringLiteral("\r\n") + line, mbCancel | mbIgnore, 0}),
                 TModalResult::mrIgnore);
        // section(sep, 0, 0) is the first line alone.
        QCOMPARE(seen.section(QStringLiteral("\r\n"), 0, 0), first);
        const QString shown = seen.section(QStringLiteral("\r\n"), 1);
        if (!elided) {
            QCOMPARE(shown, line);
            return;
        }
        // Whole characters that fit, then the ellipsis.
        QVERIFY2(shown.endsWith(QStringLiteral("…")), qPrintable(shown));
        // The ellipsis is a single UTF-16 unit, so chopped(1) leaves the part of the line that was
        // kept.
        const QString kept = shown.chopped(1);
        QVERIFY(!kept.isEmpty());
        QVERIFY(line.startsWith(kept));
        // A kept part ending in a high surrogate would mean a pair was split.
        QVERIFY(!kept.back().isHighSurrogate());
        QVERIFY(line.at(kept.size()).isLetter() || line.at(kept.size()).isHighSurrogate());
        // The shown line, ellipsis included, must not be wider than the label's room.
        QVERIFY2(width <= room, qPrintable(QStringLiteral("%1 > %2").arg(width).arg(room)));
    }

    // In a yes/no box the first button, Yes, is the default, so Return answers mrYes.
    void defaultButtonIsTheFirst()
    {
        TQtUi ui;
        QString seenDefault;
        whenModal<QMessageBox>([&](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            // If the box has no default button, an empty string is recorded, and the comparison
            // then fails with it.
            seenDefault = box->defaultButton() ? box->defaultButton()->text() : QString();
            QTest::keyClick(box, Qt::Key_Return);
        });
        QCOMPARE(ui.messageBox(TMessage{TMsgType::mtInformation, QStringLiteral("?"), mbYes | mbNo, 0}),
                 TModalResult::mrYes);
        QCOMPARE(seenDefault, QStringLiteral("&Ja"));
    }

    // escapeCancels makes Esc and the close button give mrCancel even with no Cancel button.
    // Without it, they give whatever the escape button gives: No in a yes/no box, Cancel when
    // there is one, OK in a box with only OK.
    void escapeAndCloseButton_data()
    {
        QTest::addColumn<unsigned>("buttons");
        QTest::addColumn<bool>("escapeCancels");
        QTest::addColumn<QString>("action");   // "Esc", "close" or a button's text
        QTest::addColumn<int>("result");
        const unsigned yesNo = mbYes | mbNo;
        using R = TModalResult;
        QTest::newRow("yes/no: Esc is no") << yesNo << false << "Esc" << int(R::mrNo);
        QTest::newRow("yes/no: close is no") << yesNo << false << "close" << int(R::mrNo);
        QTest::newRow("yes/no/cancel: Esc is cancel") << (yesNo | mbCancel) << false << "Esc" << int(R::mrCancel);
        QTest::newRow("ok: Esc is ok") << unsigned(mbOK) << false << "Esc" << int(R::mrOk);
        QTest::newRow("no answer: Esc") << yesNo << true << "Esc" << int(R::mrCancel);
        QTest::newRow("no answer: close") << yesNo << true << "close" << int(R::mrCancel);
        QTest::newRow("no answer: no") << yesNo << true << "&Nein" << int(R::mrNo);
        QTest::newRow("no answer: yes") << yesNo << true << "&Ja" << int(R::mrYes);
        // A single-character action is typed as a key. N still picks No when escapeCancels is set.
        QTest::newRow("no answer: letter n") << yesNo << true << "n" << int(R::mrNo);
    }

    // Esc and the close button answer as the escape button does, unless
    // the question has no answer for them.
    void escapeAndCloseButton()
    {
        QFETCH(unsigned, buttons);
        QFETCH(bool, escapeCancels);
        QFETCH(QString, action);
        QFETCH(int, result);
        TQtUi ui;
        QStringList shown;
        whenModal<QMessageBox>([&](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            shown = buttonTexts(box);
            if (action == QLatin1String("Esc"))
                QTest::keyClick(box, Qt::Key_Escape);
            else if (action == QLatin1String("close"))
                box->close();
            else if (action.size() == 1)
                QTest::keyClick(box, action[0].toLatin1());
            else
                buttonWithText(box, action)->click();
        });
        TMessage message{TMsgType::mtInformation, QStringLiteral("Schülerwahlen mit angeben?"), buttons};
        // Fields not given in the braces keep their defaults, and escapeCancels is set here for
        // this row.
        message.escapeCancels = escapeCancels;
        QCOMPARE(int(ui.messageBox(message)), result);
        // escapeCancels adds no visible button. "Abbrechen" shows only when mbCancel is asked for.
        QCOMPARE(shown.contains(QStringLiteral("Abbrechen")), bool(buttons & mbCancel));
    }

    // Details go into the box's details area, not into its text, and the
    // box still ends with its own button.
    void detailsGoIntoTheDetailsArea_data()
    {
        QTest::addColumn<QString>("details");
        // A null QString must leave detailedText empty, so no details button or area appears.
        QTest::newRow("none") << QString();
        QTest::newRow("lines") << QStringLiteral("k5a.WAH, Zeile 3: Feld \"Geschlecht\" fehlerhaft\nk7c.WAH, Zeile 9: Kein Name");
    }

    void detailsGoIntoTheDetailsArea()
    {
        QFETCH(QString, details);
        TQtUi ui;
        QString text;
        QString shownDetails;
        whenModal<QMessageBox>([&](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            text = box->text();
            shownDetails = box->detailedText();
            // Return presses the default button. It must still be OK, not the details toggle Qt
            // adds when there are details.
            QTest::keyClick(box, Qt::Key_Return);
        });
        TMessage message{TMsgType::mtPlain, QStringLiteral("20 Schuelerwahl-Datensätze gelesen."), mbOK, 0};
        message.details = details;
        QCOMPARE(ui.messageBox(message), TModalResult::mrOk);
        // The text is exactly the message text, with the details not added to it.
        QCOMPARE(text, message.text);
        QCOMPARE(shownDetails, details);
    }

    // The lines an import passed over, shown: each of 80 characters on one
    // line of the area and a dozen of them at a time, as far as the screen
    // has the room (Qt's area holds five short lines).
    void manyDetailsAreReadable()
    {
        TQtUi ui;
        int shownLines = 0;
        int lineWidth = 0;
        int roomWidth = 0;
        QSize screen;
        whenModal<QMessageBox>([&](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            // When detailedText is set, QMessageBox adds a details toggle with ActionRole.
            // Clicking it makes the text area visible to measure.
            for (QAbstractButton* b : box->buttons())
                if (box->buttonRole(b) == QMessageBox::ActionRole)
                    b->click();
            auto* area = box->findChild<QTextEdit*>();
            QVERIFY(area && area->isVisible());
            const QFontMetrics metrics(area->font());
            // The number of lines in view is the viewport height divided by the line spacing,
            // rounded down.
            shownLines = area->viewport()->height() / metrics.lineSpacing();
            // Eighty 'x' characters serve as the width an 80-character line needs in the area's
            // font.
            lineWidth = metrics.horizontalAdvance(QString(80, QLatin1Char('x')));
            // The document margin is taken off on both sides, because text cannot use it.
            roomWidth = area->viewport()->width() - 2 * int(area->document()->documentMargin());
            screen = box->screen()->availableSize();
            QTest::keyClick(box, Qt::Key_Return);
        });
        QStringList lines;
        for (int i = 1; i <= 40; ++i)
            lines << QStringLiteral("Zeile %1: Interpret: Kein Name: ;;von;6a;w").arg(i);
        TMessage message{TMsgType::mtInformation, QStringLiteral("0 von 0 Schülerdatensätzen importiert."), mbOK};
        message.details = lines.join(QLatin1Char('\n'));
        QCOMPARE(ui.messageBox(message), TModalResult::mrOk);
        // The width asked for is capped at half the screen. For example, on a 1280-pixel-wide
        // screen the area needs at most 640 pixels, even if 80 characters need more.
        QVERIFY2(roomWidth >= qMin(lineWidth, screen.width() / 2), qPrintable(QString::number(roomWidth)));
        // The line count asked for is capped at a third of the screen height. For example, 1080 /
        // 3 = 360 pixels, and 360 / 18-pixel spacing = 20 lines, so min(12, 20) = 12 lines are
        // required.
        QVERIFY2(shownLines >= qMin(12, screen.height() / 3 / QFontMetrics(QApplication::font()).lineSpacing()),
                 qPrintable(QString::number(shownLines)));
    }

    void helpKeepsTheBoxOpen()
    {
        TRecordingQtUi ui;
        bool stillOpen = false;
        whenModal<QMessageBox>([&](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            // Help records the box's context and must not close the box.
            buttonWithText(box, QStringLiteral("&Hilfe"))->click();
            // The check runs 20 ms later, when a close caused by the click would already have been
            // processed. With the box as context, the callback is dropped if the box is gone.
            QTimer::singleShot(20, box, [&, box] {
                stillOpen = box->isVisible();
                // Cancel then ends the box, which gives the answer checked below.
                buttonWithText(box, QStringLiteral("Abbrechen"))->click();
            });
        });
        const TModalResult answer =
            ui.messageBox(TMessage{TMsgType::mtConfirmation, QStringLiteral("Alle?"), mbOK | mbCancel | mbHelp, 123});
        QVERIFY(stillOpen);
        // The recorded context is the fourth TMessage field, here 123.
        QCOMPARE(ui.helps, QList<int>{123});
        QCOMPARE(answer, TModalResult::mrCancel);
    }

    void typedLetterClicksAtOnce_data()
    {
        QTest::addColumn<unsigned>("buttons");
        QTest::addColumn<int>("letter");
        QTest::addColumn<int>("result");
        QTest::addColumn<QList<int>>("helps");
        QTest::newRow("n in a yes/no box") << unsigned(mbYes | mbNo) << int(Qt::Key_N) << int(TModalResult::mrNo)
                                           << QList<int>{};
        QTest::newRow("i in a warning") << unsigned(mbOK | mbIgnore) << int(Qt::Key_I) << int(TModalResult::mrIgnore)
                                        << QList<int>{};
        // Help keeps the box open: Enter then takes the default button.
        QTest::newRow("h in a confirmation") << unsigned(mbOK | mbCancel | mbHelp) << int(Qt::Key_H)
                                             << int(TModalResult::mrOk) << QList<int>{123};
    }

    void typedLetterClicksAtOnce()
    {
        // The letter and then Enter, typed without a pause: the letter's
        // button holds.
        QFETCH(unsigned, buttons);
        QFETCH(int, letter);
        QFETCH(int, result);
        QFETCH(QList<int>, helps);
        TRecordingQtUi ui;
        bool active = false;
        whenModal<QMessageBox>([&](QWidget* w) {
            // Keys only reach the box once its window is active, and the outcome is kept so a
            // failure to activate is reported.
            active = QTest::qWaitForWindowActive(w);
            // There is no pause between the letter and Return. With N in a yes/no box, N answers
            // No at once, and Return must not change that.
            typeKeys({Qt::Key(letter), Qt::Key_Return});
            // If the letter left the box open, as Help does, Escape closes it so the test doesn't
            // wait 20 s. In the Help row, Return has already taken the default OK.
            if (w->isVisible())
                QTest::keyClick(w, Qt::Key_Escape);
        });
        const TModalResult answer =
            ui.messageBox(TMessage{TMsgType::mtConfirmation, QStringLiteral("Alle?"), buttons, 123});
        QVERIFY(active);
        QCOMPARE(int(answer), result);
        QCOMPARE(ui.helps, helps);
    }

    void f1InABoxShowsItsHelp_data()
    {
        QTest::addColumn<unsigned>("buttons");
        QTest::addColumn<int>("context");
        QTest::newRow("with a help button") << unsigned(mbOK | mbCancel | mbHelp) << 123;
        QTest::newRow("without a help button") << unsigned(mbYes | mbNo) << 7;
        QTest::newRow("without a context") << unsigned(mbOK) << 0;
    }

    void f1InABoxShowsItsHelp()
    {
        QFETCH(unsigned, buttons);
        QFETCH(int, context);
        TRecordingQtUi ui;
        // The UI is installed globally because F1 is handled through it, and cleanup removes it
        // again.
        SetUi(&ui);
        bool stillOpen = false;
        whenModal<QMessageBox>([&](QWidget* w) {
            // F1 is only typed once the box is active. Otherwise stillOpen is still recorded, and
            // the help list stays empty.
            if (QTest::qWaitForWindowActive(w))
                typeKeys({Qt::Key_F1});
            stillOpen = w->isVisible();
            QTest::keyClick(w, Qt::Key_Escape);
        });
        ui.messageBox(TMessage{TMsgType::mtConfirmation, QStringLiteral("Alle?"), buttons, context});
        QVERIFY(stillOpen);
        // Context 0 means no help is asked for. Any other context is recorded once, even in a box
        // without a Help button.
        QCOMPARE(ui.helps, context ? QList<int>{context} : QList<int>{});
    }

    void f1InAFileDialogShowsItsHelp_data()
    {
        QTest::addColumn<bool>("save");
        QTest::addColumn<int>("context");
        QTest::newRow("open") << false << 102;
        QTest::newRow("save") << true << 103;
        QTest::newRow("without a context") << false << 0;
    }

    void f1InAFileDialogShowsItsHelp()
    {
        QFETCH(bool, save);
        QFETCH(int, context);
        QTemporaryDir dir;
        TRecordingQtUi ui;
        SetUi(&ui);
        bool stillOpen = false;
        QString focused;
        whenModal<QFileDialog>([&](QWidget* w) {
            if (QTest::qWaitForWindowActive(w)) {
                // The name field must hold the focus when the dialog opens, so F1 is typed there.
                focused = QApplication::focusWidget()->objectName();
                typeKeys({Qt::Key_F1});
            }
            stillOpen = w->isVisible();
            // The dialog is rejected, so fileDialog reports not accepted and the help check stands
            // alone.
            qobject_cast<QDialog*>(w)->reject();
        });
        TFileDialogSpec request;
        request.save = save;
        request.filter = QStringLiteral("A|*.a");
        request.initialDir = dir.path();
        request.helpContext = context;
        QVERIFY(!ui.fileDialog(request).accepted);
        QCOMPARE(focused, QStringLiteral("fileNameEdit"));
        QVERIFY(stillOpen);
        QCOMPARE(ui.helps, context ? QList<int>{context} : QList<int>{});
    }

    void helpWithoutAHelpFile()
    {
        QTemporaryDir dir;
        TQtUi ui;
        ui.helpDir = dir.path();
        // In an empty help folder there is no help file, so showHelp falls back to a message box.
        QCOMPARE(ui.helpFile(), QString());
        QString seen;
        QString seenCaption;
        whenModal<QMessageBox>([&](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            seen = box->text();
            seenCaption = box->windowTitle();
            box->accept();
        });
        ui.showHelp(1);
        QCOMPARE(seen, QStringLiteral("Es ist keine Hilfedatei installiert."));
        QCOMPARE(seenCaption, QStringLiteral("zuv"));

        // Once an empty HTML file of this name exists, helpFile returns its absolute path.
        QFile html(dir.filePath(QStringLiteral("zuvhelp.html")));
        QVERIFY(html.open(QIODevice::WriteOnly));
        html.close();
        QCOMPARE(ui.helpFile(), QFileInfo(html).absoluteFilePath());
    }

    void openDialogMatchesWithoutCase()
    {
        QTemporaryDir dir;
        // Matching ignores case, so *.pro must list A.PRO, b.pro and c.Pro, and not d.txt.
        for (const char* name : {"A.PRO", "b.pro", "c.Pro", "d.txt"}) {
            QFile f(dir.filePath(QString::fromLatin1(name)));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        TQtUi ui;
        QStringList listed;
        QString title;
        whenModal<QFileDialog>([&](QWidget* w) {
            auto* dialog = qobject_cast<QFileDialog*>(w);
            title = dialog->windowTitle();
            // The folder is read in the background.
            for (int i = 0; i < 200 && listedFiles(dialog).size() < 3; ++i)
                QTest::qWait(10);
            listed = listedFiles(dialog);
            // As typed: selectFile() leaves a focused name field alone.
            dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(QStringLiteral("A.PRO"));
            static_cast<QDialog*>(dialog)->accept();
        });
        TFileDialogSpec request;
        request.title = QStringLiteral("Projektdatei öffnen");
        request.filter = QStringLiteral("Projektdateien (*.PRO)|*.pro|Alle Dateien (*.*)|*.*");
        request.initialDir = dir.path();
        const TFileDialogResult r = ui.fileDialog(request);
        QCOMPARE(title, request.title);
        QCOMPARE(listed, (QStringList{"A.PRO", "b.pro", "c.Pro"}));
        QVERIFY(r.accepted);
        QCOMPARE(r.files, QStringList{dir.filePath(QStringLiteral("A.PRO"))});
        // The filter index counts from 1, and the first filter was in effect.
        QCOMPARE(r.filterIndex, 1);
    }

    void openDialogAcceptsMissingFiles_data()
    {
        QTest::addColumn<bool>("multi");
        QTest::newRow("one file") << false;
        QTest::newRow("several files") << true;
    }

    void openDialogAcceptsMissingFiles()
    {
        QFETCH(bool, multi);
        QTemporaryDir dir;
        TQtUi ui;
        bool enabled = false;
        whenModal<QFileDialog>([&](QWidget* w) {
            // Typed, then the open button clicked, as a user does.
            auto* edit = w->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            // The name is typed key by key, and the file does not exist.
            QTest::keyClicks(edit, QStringLiteral("fehlt.wah"));
            // The 50 ms wait lets the folder be read and the Open button's state be updated.
            QTest::qWait(50);   // the folder is read meanwhile
            QPushButton* open = w->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Open);
            // The Open button must stay enabled for a name with no file behind it, in single and
            // in multiple selection.
            enabled = open->isEnabled();
            open->click();
            // If the dialog refused the name and stayed open, it is rejected after 50 ms, so the
            // asserts fail at once instead of after 20 s.
            QTimer::singleShot(50, w, [w] {
                if (w->isVisible())
                    static_cast<QDialog*>(w)->reject();
            });
        });
        TFileDialogSpec request;
        request.multiSelect = multi;
        request.filter = QStringLiteral("Wahldateien|*.wah");
        request.initialDir = dir.path();
        const TFileDialogResult r = ui.fileDialog(request);
        QVERIFY(enabled);
        QVERIFY(r.accepted);
        QCOMPARE(r.files, QStringList{dir.filePath(QStringLiteral("fehlt.wah"))});
    }


    void openSeveralFiles()
    {
        QTemporaryDir dir;
        for (const char* name : {"a.wah", "b.wah"}) {
            QFile f(dir.filePath(QString::fromLatin1(name)));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        TQtUi ui;
        QFileDialog::FileMode mode = QFileDialog::AnyFile;
        whenModal<QFileDialog>([&](QWidget* w) {
            auto* dialog = qobject_cast<QFileDialog*>(w);
            // With multiSelect, the dialog must be in ExistingFiles mode.
            mode = dialog->fileMode();
            // Several names go into the field, each in quotes and separated by a blank.
            dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(QStringLiteral("\"a.wah\" \"b.wah\""));
            static_cast<QDialog*>(dialog)->accept();
        });
        TFileDialogSpec request;
        request.multiSelect = true;
        request.filter = QStringLiteral("Wahldateien|*.wah");
        request.initialDir = dir.path();
        const TFileDialogResult r = ui.fileDialog(request);
        QCOMPARE(mode, QFileDialog::ExistingFiles);
        QVERIFY(r.accepted);
        QStringList files = r.files;
        // The order the dialog gives is not checked here, so it is sorted first.
        files.sort();
        QCOMPARE(files, (QStringList{dir.filePath("a.wah"), dir.filePath("b.wah")}));
    }

    // Several names typed into the name field: each is handed on, in its
    // order, whether a file of that name is there or not.
    void openDialogHandsOnEveryTypedName_data()
    {
        // If the typed names include a folder, the dialog goes into that folder instead of
        // accepting, and empties the name field.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("files");   // in the dialog's folder; none: not accepted
        QTest::addColumn<QString>("folder");      // the folder the dialog shows then
        QTest::newRow("one missing among others")
            << "\"k5a.WAH\" \"gone.WAH\" \"k7c.WAH\"" << QStringList{"k5a.WAH", "gone.WAH", "k7c.WAH"} << "";
        QTest::newRow("missing first") << "\"gone.WAH\" \"k5a.WAH\"" << QStringList{"gone.WAH", "k5a.WAH"} << "";
        QTest::newRow("all missing") << "\"x.WAH\" \"y.WAH\"" << QStringList{"x.WAH", "y.WAH"} << "";
        QTest::newRow("names with blanks")
            << "\"mein Kurs.WAH\" \"kein Kurs.WAH\"" << QStringList{"mein Kurs.WAH", "kein Kurs.WAH"} << "";
        QTest::newRow("a name outside quotes") << "k5a.WAH \"gone.WAH\"" << QStringList{"k5a.WAH", "gone.WAH"} << "";
        // A name typed twice is handed on once, at its first place.
        QTest::newRow("a name twice") << "\"k5a.WAH\" \"gone.WAH\" \"k5a.WAH\"" << QStringList{"k5a.WAH", "gone.WAH"}
                                      << "";
        // A name with a subfolder part resolves against the dialog's folder.
        QTest::newRow("in a folder") << "\"sub/k9.WAH\" \"gone.WAH\"" << QStringList{"sub/k9.WAH", "gone.WAH"} << "";
        QTest::newRow("one name") << "k5a.WAH" << QStringList{"k5a.WAH"} << "";
        QTest::newRow("one missing name with a blank") << "kein Kurs.WAH" << QStringList{"kein Kurs.WAH"} << "";
        QTest::newRow("one name quoted") << "\"gone.WAH\"" << QStringList{"gone.WAH"} << "";
        QTest::newRow("a folder among them") << "\"k5a.WAH\" \"sub\"" << QStringList{} << "sub";
        QTest::newRow("a folder alone") << "sub" << QStringList{} << "sub";
    }

    void openDialogHandsOnEveryTypedName()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, files);
        QFETCH(QString, folder);
        QTemporaryDir dir;
        // The folder is made first, because the list below creates a file inside it.
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("sub")));
        for (const char* name : {"k5a.WAH", "k7c.WAH", "mein Kurs.WAH", "sub/k9.WAH"})
            touch(dir.filePath(QString::fromUtf8(name)));
        TQtUi ui;
        QString shownFolder;
        QString nameLeft;
        whenModal<QFileDialog>([&](QWidget* w) {
            auto* dialog = qobject_cast<QFileDialog*>(w);
            // It waits up to 2 s for the folder's files to be listed before typing.
            for (int i = 0; i < 200 && listedFiles(dialog).size() < 3; ++i)
                QTest::qWait(10);
            // As typed, into the focused field: Qt writes the names of
            // the files it selects into a field without the focus.
            // (Typing key by key would let the completer take part.)
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            dialog->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(dialog));
            name->setFocus();
            QVERIFY(name->hasFocus());
            name->setText(typed);
            // Open is clicked as a user would, with the focused field already holding the names.
            dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Open)->click();
            // If the dialog is still visible, it did not accept. The folder it moved to and the
            // text left in the field are recorded before rejecting.
            if (dialog->isVisible()) {
                shownFolder = dialog->directory().absolutePath();
                nameLeft = name->text();
                dialog->reject();
            }
        });
        TFileDialogSpec request;
        request.multiSelect = true;
        request.filter = QStringLiteral("Schuelerwahl-Dateien (*.WAH)|*.WAH");
        request.initialDir = dir.path();
        const TFileDialogResult r = ui.fileDialog(request);
        QStringList expected;
        for (const QString& file : files)
            expected << dir.filePath(file);
        // The dialog counts as accepted exactly when the row expects files, and the files must
        // come back in the order typed.
        QCOMPARE(r.accepted, !files.isEmpty());
        QCOMPARE(r.files, expected);
        if (!folder.isEmpty()) {
            QCOMPARE(shownFolder, QDir(dir.filePath(folder)).absolutePath());
            QCOMPARE(nameLeft, QString());
        }
    }

    void saveDialogAsksBeforeReplacing_data()
    {
        QTest::addColumn<QString>("typed");
        // Filter indexes count from 1 here, and the dialog moves down from the first entry to
        // reach one.
        QTest::addColumn<int>("filter");                  // chosen in the dialog, from 1
        QTest::addColumn<QList<QMessageBox::ButtonRole>>("answers");
        QTest::addColumn<QStringList>("asked");           // the files the questions name
        QTest::addColumn<QString>("chosen");              // the file handed on; none: cancelled
        const auto yes = QMessageBox::YesRole;
        const auto no = QMessageBox::NoRole;
        using Roles = QList<QMessageBox::ButtonRole>;
        QTest::newRow("a file that is there") << "alt.TXT" << 1 << Roles{yes} << QStringList{"alt.TXT"} << "alt.TXT";
        // The first Save asks and gets No, so the dialog stays. The second Save asks again, gets
        // Yes, and returns alt.TXT.
        QTest::newRow("refused, then taken") << "alt.TXT" << 1 << Roles{no, yes} << QStringList{"alt.TXT", "alt.TXT"}
                                             << "alt.TXT";
        QTest::newRow("refused") << "alt.TXT" << 1 << Roles{no} << QStringList{"alt.TXT"} << "";
        // "alt" has no extension, so the first filter's extension TXT is added. That makes
        // alt.TXT, which exists, so the dialog asks.
        QTest::newRow("the extension makes it one") << "alt" << 1 << Roles{yes} << QStringList{"alt.TXT"} << "alt.TXT";
        QTest::newRow("the extension of the filter chosen") << "bild" << 3 << Roles{yes} << QStringList{"bild.HTML"}
                                                            << "bild.HTML";
        // With filter 3 the added extension is HTML. There is no alt.HTML, so no question is
        // asked.
        QTest::newRow("that extension makes a new one") << "alt" << 3 << Roles{} << QStringList{} << "alt.HTML";
        QTest::newRow("a new name") << "neu" << 1 << Roles{} << QStringList{} << "neu.TXT";
        // A name ending with a point gets no extension added and is kept as typed.
        QTest::newRow("ends with a point") << "alt." << 1 << Roles{} << QStringList{} << "alt.";
        // A name that already has an extension keeps it, whatever the filter.
        QTest::newRow("another extension") << "alt.csv" << 2 << Roles{} << QStringList{} << "alt.csv";
    }

    // A save dialog asks with Qt's own question before it replaces a file,
    // about the name with the extension the program gives it, once.
    void saveDialogAsksBeforeReplacing()
    {
        QFETCH(QString, typed);
        QFETCH(int, filter);
        QFETCH(QList<QMessageBox::ButtonRole>, answers);
        QFETCH(QStringList, asked);
        QFETCH(QString, chosen);
        QTemporaryDir dir;
        touch(dir.filePath(QStringLiteral("alt.TXT")));
        touch(dir.filePath(QStringLiteral("bild.HTML")));
        TQtUi ui;
        TBoxAnswers boxes(answers);
        whenModal<QFileDialog>([&](QWidget* w) {
            auto* dialog = qobject_cast<QFileDialog*>(w);
            // The filter chosen as a user chooses it.
            auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
            // Down is pressed filter − 1 times, so filter 3 takes two presses from the first
            // entry.
            for (int i = 1; i < filter; ++i)
                QTest::keyClick(types, Qt::Key_Down);
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            dialog->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(dialog));
            name->setFocus();
            name->setText(typed);
            auto* save = dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Save);
            // Save is clicked once for each answer, and at least once, while the dialog stays
            // open. Each click after a refusal asks again.
            for (int i = 0; i < std::max(1, int(answers.size())) && dialog->isVisible(); ++i)
                save->click();
            // A dialog still open after the last refusal is cancelled, which gives a result that
            // was not accepted.
            if (dialog->isVisible())
                dialog->reject();
        });
        TFileDialogSpec request;
        request.save = true;
        request.filter = QStringLiteral("A|*.txt|B|*.txt|C|*.html");
        // There is one extension per filter, in the same order as the filter pairs.
        request.extensions = {QStringLiteral("TXT"), QStringLiteral("TXT"), QStringLiteral("HTML")};
        request.initialDir = dir.path();
        const TFileDialogResult r = ui.fileDialog(request);
        QStringList questions;
        for (const QString& file : asked)
            questions << ReplaceQuestion(file);
        QCOMPARE(boxes.texts, questions);
        QCOMPARE(r.accepted, !chosen.isEmpty());
        QCOMPARE(r.files, chosen.isEmpty() ? QStringList() : QStringList{dir.filePath(chosen)});
        if (r.accepted)
            QCOMPARE(r.filterIndex, filter);
    }

    void saveDialogStartsWithTheFilterAsked()
    {
        QTemporaryDir dir;
        TQtUi ui;
        bool save = false;
        QString selectedFilter;
        whenModal<QFileDialog>([&](QWidget* w) {
            auto* dialog = qobject_cast<QFileDialog*>(w);
            save = dialog->acceptMode() == QFileDialog::AcceptSave;
            selectedFilter = dialog->selectedNameFilter();
            // Filters A and B have the same pattern, so the index handed back can only come from
            // the filter's position. Selecting B must give 2, not 1.
            dialog->selectNameFilter(TQtUi::nameFilters(QStringLiteral("A|*.txt|B|*.txt|C|*.html")).at(1));
            dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(QStringLiteral("neu.txt"));
            static_cast<QDialog*>(dialog)->accept();
        });
        TFileDialogSpec request;
        request.save = true;
        request.filter = QStringLiteral("A|*.txt|B|*.txt|C|*.html");
        // Index 3 picks the third filter at the start, checked through the selected filter's name
        // starting with "C".
        request.filterIndex = 3;
        request.initialDir = dir.path();
        const TFileDialogResult r = ui.fileDialog(request);
        QVERIFY(save);
        QVERIFY(selectedFilter.startsWith(QStringLiteral("C")));
        QVERIFY(r.accepted);
        QCOMPARE(r.files, QStringList{dir.filePath(QStringLiteral("neu.txt"))});
        QCOMPARE(r.filterIndex, 2);
    }

    void dialogsStartInTheLastFolder()
    {
        // Each dialog without a folder of its own starts where the last
        // file was chosen; a cancelled one changes nothing.
        QTemporaryDir first;
        QTemporaryDir second;
        TQtUi ui;
        QStringList started;
        auto choose = [&](const QString& name) {
            // The name is captured by value because the action runs after choose has returned.
            // started is captured by reference, because it lives for the whole test.
            whenModal<QFileDialog>([&started, name](QWidget* w) {
                auto* dialog = qobject_cast<QFileDialog*>(w);
                started.append(dialog->directory().absolutePath());
                // An empty name stands for cancelling the dialog.
                if (name.isEmpty()) {
                    dialog->reject();
                    return;
                }
                dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(name);
                static_cast<QDialog*>(dialog)->accept();
            });
        };
        TFileDialogSpec request;
        request.save = true;
        request.filter = QStringLiteral("A|*.a");
        // A full path is typed into the name field, so the file lands in first regardless of the
        // start folder.
        choose(first.filePath(QStringLiteral("x.a")));
        QVERIFY(ui.fileDialog(request).accepted);

        request.save = false;
        choose(QString());
        QVERIFY(!ui.fileDialog(request).accepted);
        // The cancelled open dialog started where the save had chosen its file.
        QCOMPARE(started.last(), QDir(first.path()).absolutePath());

        choose(second.filePath(QStringLiteral("y.a")));
        QVERIFY(ui.fileDialog(request).accepted);
        // This dialog started in first, while the file it chose is in second.
        QCOMPARE(started.last(), QDir(first.path()).absolutePath());

        choose(QString());
        ui.fileDialog(request);
        // After the choice in second, the next dialog starts there.
        QCOMPARE(started.last(), QDir(second.path()).absolutePath());

        // A request that names a folder starts there.
        request.initialDir = first.path();
        choose(QString());
        ui.fileDialog(request);
        // An initialDir in the request overrides the last folder for this dialog only. Being
        // cancelled, the dialog leaves lastFolder at second.
        QCOMPARE(started.last(), QDir(first.path()).absolutePath());
        QCOMPARE(ui.lastFolder, QDir(second.path()).absolutePath());
    }

    void cancelledDialogKeepsTheFilterIndex()
    {
        TQtUi ui;
        // With the default class QDialog, the first modal dialog of any kind is rejected.
        whenModal([](QWidget* w) { qobject_cast<QDialog*>(w)->reject(); });
        TFileDialogSpec request;
        request.filter = QStringLiteral("A|*.a|B|*.b");
        request.filterIndex = 2;
        const TFileDialogResult r = ui.fileDialog(request);
        QVERIFY(!r.accepted);
        QVERIFY(r.files.isEmpty());
        // A cancelled dialog reports the request's own filter index back.
        QCOMPARE(r.filterIndex, 2);
    }

    void inputQuery()
    {
        TQtUi ui;
        QString prompt;
        whenModal<QInputDialog>([&](QWidget* w) {
            auto* dialog = qobject_cast<QInputDialog*>(w);
            prompt = dialog->labelText();
            // The field must start with the value passed in.
            QCOMPARE(dialog->textValue(), QStringLiteral("alt"));
            dialog->setTextValue(QStringLiteral("neu"));
            static_cast<QDialog*>(dialog)->accept();
        });
        QString value = QStringLiteral("alt");
        QVERIFY(ui.inputQuery(QStringLiteral("Suche"), QStringLiteral("Name:"), value));
        QCOMPARE(value, QStringLiteral("neu"));
        QCOMPARE(prompt, QStringLiteral("Name:"));

        whenModal([](QWidget* w) { qobject_cast<QDialog*>(w)->reject(); });
        // A rejected query returns false and leaves value as it was.
        QVERIFY(!ui.inputQuery(QStringLiteral("Suche"), QStringLiteral("Name:"), value));
        QCOMPARE(value, QStringLiteral("neu"));
    }

    void fontDialogKeepsAnUnchangedFont_data()
    {
        QTest::addColumn<bool>("bold");
        QTest::addColumn<bool>("italic");
        QTest::newRow("regular") << false << false;
        QTest::newRow("bold") << true << false;
        QTest::newRow("italic") << false << true;
        QTest::newRow("bold italic") << true << true;
    }

    void fontDialogKeepsAnUnchangedFont()
    {
        QFETCH(bool, bold);
        QFETCH(bool, italic);
        TQtUi ui;
        whenModal([](QWidget* w) { static_cast<QDialog*>(w)->accept(); });
        TFontSpec font;
        // An installed family is used, so the dialog has no reason to replace it.
        font.name = QFontInfo(QApplication::font()).family();   // one that is installed
        font.size = 11;
        font.bold = bold;
        font.italic = italic;
        font.underline = true;
        font.color = 0x112233;
        const TFontSpec before = font;
        // Accepting without a change must give back every field, underline and color included,
        // exactly as before.
        QVERIFY(ui.fontDialog(font));
        QCOMPARE(font, before);
    }

    void fontDialogTakesTheChoice()
    {
        TQtUi ui;
        TFontSpec chosen;
        chosen.name = QFontInfo(QApplication::font()).family();
        chosen.size = 14;
        chosen.bold = true;
        whenModal<QFontDialog>([&](QWidget* w) {
            // The choice is set through toQFont, the same conversion the UI uses to fill the
            // dialog.
            qobject_cast<QFontDialog*>(w)->setCurrentFont(TQtUi::toQFont(chosen));
            static_cast<QDialog*>(w)->accept();
        });
        TFontSpec font;
        font.name = chosen.name;
        font.color = 0x112233;
        QVERIFY(ui.fontDialog(font));
        QVERIFY(font.bold);
        QVERIFY(!font.italic);
        QCOMPARE(font.size, 14);
        // The dialog changes neither size nor color on its own, and the color field must come back
        // as it was passed.
        QCOMPARE(font.color, quint32(0x112233));

        whenModal([](QWidget* w) { qobject_cast<QDialog*>(w)->reject(); });
        const TFontSpec before = font;
        // Rejecting returns false and leaves the spec untouched.
        QVERIFY(!ui.fontDialog(font));
        QCOMPARE(font, before);
    }

    void printerSetupGoesThroughTheHook()
    {
        TQtUi ui;
        // The hook is static and outlives any one UI object. With no hook, printerSetup returns
        // false.
        TQtUi::printerSetupHook = nullptr;
        QVERIFY(!ui.printerSetup());
        int calls = 0;
        // The hook's own result is what printerSetup returns, and it is called once per setup.
        TQtUi::printerSetupHook = [&] { ++calls; return true; };
        QVERIFY(ui.printerSetup());
        QCOMPARE(calls, 1);
        // The hook is reset so later tests see none.
        TQtUi::printerSetupHook = nullptr;
    }
    void fileDialogShowsItsColumnsUncut()
    {
        QTemporaryDir dir;
        QFile f(dir.filePath(QStringLiteral("Projekttag.PRO")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("1; Theater; 5; 10; 8; 20; -; F; \r\n");   // a text file: a long type text
        f.close();
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("Ordner")));
        // Without the widths a former dialog left behind.
        QSettings(QSettings::UserScope, QStringLiteral("QtProject")).remove(QStringLiteral("FileDialog"));
        TQtUi ui;
        QStringList cut;
        int rows = 0;
        whenModal<QFileDialog>([&](QWidget* w) {
            auto* dialog = qobject_cast<QFileDialog*>(w);
            auto* details = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
            // Detail view shows the name, size, type and date columns being measured.
            dialog->setViewMode(QFileDialog::Detail);
            QAbstractItemModel* model = details->model();
            // It waits up to 2 s for both the file and the folder to be listed.
            for (int i = 0; i < 200 && model->rowCount(details->rootIndex()) < 2; ++i)
                QTest::qWait(10);
            // The extra 20 ms lets the columns take their widths after the rows have arrived.
            QTest::qWait(20);
            rows = model->rowCount(details->rootIndex());
            for (int r = 0; r < rows; ++r)
                for (int c = 0; c < model->columnCount(details->rootIndex()); ++c) {
                    const QModelIndex i = model->index(r, c, details->rootIndex());
                    // A cell narrower than its size hint shows cut-off text, and its text is
                    // recorded.
                    if (details->visualRect(i).width() < details->sizeHintForIndex(i).width())
                        cut.append(i.data().toString());
                }
            static_cast<QDialog*>(dialog)->reject();
        });
        TFileDialogSpec request;
        request.initialDir = dir.path();
        ui.fileDialog(request);
        QCOMPARE(rows, 2);
        QCOMPARE(cut, QStringList());
    }

    void installedPrinterSetupIsThePrintDialog()
    {
        // The program's printer setup: Qt's print dialog over the window
        // that asks.
        QWidget window;
        // The window is shown and activated so the print dialog can take it as its parent.
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // Installing the Qt printer sets the static printer setup hook, which this test clears
        // again at its end.
        InstallQtPrinter();
        TQtUi ui;
        QString title;
        QString okText;
        QWidget* parent = nullptr;
        whenModal<QPrintDialog>([&](QWidget* w) {
            title = w->windowTitle();
            parent = w->parentWidget();
            if (auto* buttons = w->findChild<QDialogButtonBox*>())
                okText = buttons->button(QDialogButtonBox::Ok)->text();
            // The dialog is rejected, so printerSetup must return false.
            qobject_cast<QDialog*>(w)->reject();
        });
        QVERIFY(!ui.printerSetup());
        QCOMPARE(title, QStringLiteral("Druckereinrichtung"));
        QCOMPARE(okText, QStringLiteral("OK"));   // it prints nothing
        // The dialog's parent must be the active window that asked.
        QCOMPARE(parent, &window);
        TQtUi::printerSetupHook = nullptr;
        SetPrinter(nullptr);
    }

    // The PDF file the printer setup chooses: Qt's print dialog asks before
    // it takes a file that is there, once (its file dialog does not ask).
    void printerSetupAsksBeforeTakingAPdfThatIsThere()
    {
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("liste.pdf"));
        touch(pdf);
        InstallQtPrinter();
        // The PDF file is set to one that already exists, which makes the print dialog ask on OK.
        QtPrinter().setPdfFile(pdf);
        TQtUi ui;
        // The single answer No refuses the overwrite question.
        TBoxAnswers boxes({QMessageBox::NoRole});
        bool stillOpen = false;
        whenModal<QPrintDialog>([&](QWidget* w) {
            // The OK click is deferred to a later turn of the print dialog's event loop. The
            // question box it opens is answered by the TBoxAnswers timer.
            QTimer::singleShot(0, w, [&, w] {
                w->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
                // After No is answered, the print dialog must still be open.
                stillOpen = w->isVisible();
                qobject_cast<QDialog*>(w)->reject();
            });
        });
        QVERIFY(!ui.printerSetup());
        // The expected text is Qt's own translated question, filled with the path.
        QCOMPARE(boxes.texts, QStringList{QCoreApplication::translate("QPrintDialog", "%1 already exists.\nDo you want to overwrite it?").arg(pdf)});
        QVERIFY(stillOpen);
        // The PDF file, the hook and the printer are reset, so later tests start without them.
        QtPrinter().setPdfFile(QString());
        TQtUi::printerSetupHook = nullptr;
        SetPrinter(nullptr);
    }
};

KESTRIN_TEST_MAIN(TestQtUi)
#include "tst_qtui.moc"
