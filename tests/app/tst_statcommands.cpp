// The main window's commands for placing by hand, the statistics and the
// hidden debug menu, run through their actions and buttons offscreen.

#include "app/UEditor.h"
#include "app/UMainFormHandler.h"
#include "app/main.h"
#include "assign/UDebugWin.h"
#include "assign/UHandDialog.h"
#include "assign/UProStatD.h"
#include "assign/USchStatD.h"
#include "data/UProjektData.h"
#include "data/USchuelerData.h"
#include "data/UZeile.h"
#include "platform/UGridWidget.h"
#include "tests/app/UAppForms.h"
#include "tests/support/UScriptedUi.h"
#include "tests/support/UTestMain.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <memory>

namespace {

// Projects "Projekt k" for grades 5 to 10, 2 to 20 places.
void addProjects(int n)
{
    // Numbers run from 1 to n in list order, so with n = 3 the overview keeps row 1 for project 0
    // and shows projects 1 to 3 in rows 2 to 4, which is why row 3 is project 2 further down.
    for (int k = 1; k <= n; ++k)
        ProjektData->add(
            new TProjekt(TZeile(QStringLiteral("%1; Projekt %1; 5; 10; 2; 20; -; -; 0; ").arg(k))));
}

// Pupil i of class 7a chooses 3, 1, 2 and is assigned to project 2.
void addPupils(int n)
{
    // Odd i gives 'w' and even i gives 'm'. Project 2 is every pupil's third choice, so the "rank
    // 3" row of placeByHand_data expects zuteil 2, and "rank 1" expects project 3.
    for (int i = 1; i <= n; ++i)
        SchuelerData->add(new TSchueler(
            TZeile(QStringLiteral("Schüler %1; %2; 7; a; -; 3; 1; 2; 0; 0; 2; ").arg(i).arg(i % 2 ? 'w' : 'm')),
            true));
}

// Pupils are counted from 1, as addPupils numbers them.
TSchueler* pupil(int i)
{
    return SchuelerData->getNr(i);
}

QAction* action(const char* name)
{
    // A name that no object carries stops the whole run with qFatal, so a renamed action fails
    // loudly here and not as a null pointer later.
    auto* a = MainForm->findChild<QAction*>(QString::fromLatin1(name));
    if (!a)
        qFatal("no action %s", name);
    return a;
}

QToolButton* button(const char* name)
{
    auto* b = MainForm->findChild<QToolButton*>(QString::fromLatin1(name));
    if (!b)
        qFatal("no button %s", name);
    return b;
}

// Runs trigger; whatever modal dialog it opens gets act and is then closed
// (if act leaves it open). Returns the dialog that was shown, or nullptr.
QDialog* runWithDialog(const std::function<void()>& trigger, const std::function<void(QDialog*)>& act)
{
    // Stays nullptr when trigger opens no modal dialog, because the timer below then never fires.
    QDialog* shown = nullptr;
    QObject guard;   // a dialog that never opened leaves no timer behind
    // With a delay of 0 the lambda runs on the first pass of an event loop. That loop is the
    // dialog's own modal loop, started inside trigger(). Capturing by reference is fine because
    // guard cancels the timer once this frame ends.
    QTimer::singleShot(0, &guard, [&] {
        // Only the dialog in exec is the active modal widget, so this is the one that trigger
        // opened.
        shown = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!shown)
            return;
        act(shown);
        // If act left the dialog open, reject ends its exec, so trigger() can return.
        if (shown->isVisible())
            shown->reject();
    });
    // Blocks until any dialog it opened is closed.
    trigger();
    return shown;
}

} // namespace

class TestStatCommands : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        // The scripted UI is made before the forms start, and cleanup drops it only after they
        // stop, so it outlives every form.
        FUi = std::make_unique<TScriptedUi>();
        QVERIFY(FForms.start());
    }

    void cleanup()
    {
        FForms.stop();
        FUi.reset();
    }

    void windowsExist()
    {
        // The four dialogs exist from the start, and both statistics buttons are enabled even with
        // empty lists.
        QVERIFY(HandDialog && ProStatD && SchStatD && DebugWin);
        QVERIFY(button("ProStatBut")->isEnabled());
        QVERIFY(button("SchStatBut")->isEnabled());
        QCOMPARE(MainForm->findChild<QMenu*>(QStringLiteral("mmDebug")), MainForm->mmDebug);
        // The debug menu exists as an object but its menu action is hidden.
        QVERIFY(!MainForm->mmDebug->menuAction()->isVisible());
    }

    // ---------------------------------------------------- placing by hand

    void placeByHand_data()
    {
        // option names the radio button to click, and ok chooses between OK and Esc. hand and
        // zuteil are pupil 2's expected fields afterwards, where -1 in hand means not placed by
        // hand.
        QTest::addColumn<QString>("option");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("hand");
        QTest::addColumn<int>("zuteil");
        QTest::addColumn<bool>("modified");
        QTest::newRow("project 0") << "OptNull" << true << 0 << 0 << true;
        QTest::newRow("rank 1") << "Opt1" << true << 1 << 3 << true;
        QTest::newRow("rank 3, where it sits") << "Opt3" << true << 3 << 2 << true;
        // OptAufheb on a pupil not placed by hand leaves hand at -1 and zuteil at 2, and marks
        // nothing modified.
        QTest::newRow("unchanged") << "OptAufheb" << true << -1 << 2 << false;
        QTest::newRow("Esc") << "OptNull" << false << -1 << 2 << false;
    }

    void placeByHand()
    {
        QFETCH(QString, option);
        QFETCH(bool, ok);
        QFETCH(int, hand);
        QFETCH(int, zuteil);
        QFETCH(bool, modified);
        addProjects(3);
        addPupils(4);
        // The views show only what UpdateAll has drawn, so the lists added above appear only after
        // it.
        MainFormHandler->UpdateAll();
        MainForm->ActivateEditor(dtSch);
        TEditor* editor = MainForm->activeEditor();
        // Column 0 of row 2 selects pupil 2 as the one to place.
        QVERIFY(editor->grid()->setCurrentCell(0, 2));
        QVERIFY(action("HandEintAct")->isEnabled());

        // The value 99 can't come from the pupil, so seeing -1 below proves that act ran.
        int handWhileOpen = 99;
        QDialog* shown = runWithDialog([] { action("HandEintAct")->trigger(); }, [&](QDialog* d) {
            // The pupil is read while the dialog is still open, to show the dialog changes nothing
            // before OK.
            handWhileOpen = pupil(2)->hand;
            d->findChild<QRadioButton*>(option)->click();
            if (ok)
                d->findChild<QPushButton*>(QStringLiteral("OKButton"))->click();
            else
                QTest::keyClick(d, Qt::Key_Escape);
        });
        QCOMPARE(shown, HandDialog);
        QCOMPARE(handWhileOpen, -1);
        QCOMPARE(pupil(2)->hand, hand);
        QCOMPARE(pupil(2)->zuteil, zuteil);
        QCOMPARE(SchuelerData->getModified(), modified);
        // The dialog lets go of its pupil once it is closed, whichever button closed it.
        QCOMPARE(HandDialog->pupil(), nullptr);
        // the views follow
        QCOMPARE(editor->grid()->cell(10, 2), QString::number(zuteil));
        QCOMPARE(MainForm->panelText(1), modified ? QStringLiteral("4 Schüler (*)") : QStringLiteral("4 Schüler"));
        // Project 0 counts as not assigned, so placing a pupil there leaves 3 of 4 assigned.
        QCOMPARE(MainForm->panelText(2), QStringLiteral("%1 eingeteilt").arg(zuteil ? 4 : 3));
        // Column 2 of row 3 counts project 2. It stays at 4 only when pupil 2 remains there and
        // drops to 3 when the pupil moves to project 0 or 3.
        QCOMPARE(MainForm->ProjekteGrid->cell(2, 3), QString::number(zuteil == 2 ? 4 : 3));
    }

    void placeByHandInAView()
    {
        addProjects(3);
        addPupils(2);
        MainFormHandler->UpdateAll();
        // The view's row 1 stands for pupil 1 of the list itself, so placing through the view
        // changes the list.
        TEditor* view = FForms.openView();
        MainForm->activateEditor(view);
        QVERIFY(view->grid()->setCurrentCell(0, 1));
        runWithDialog([] { action("HandEintAct")->trigger(); }, [](QDialog* d) {
            d->findChild<QRadioButton*>(QStringLiteral("Opt2"))->click();
            d->findChild<QPushButton*>(QStringLiteral("OKButton"))->click();
        });
        // Opt2 takes the second choice, which is project 1, giving hand 2 and zuteil 1.
        QCOMPARE(pupil(1)->hand, 2);
        QCOMPARE(pupil(1)->zuteil, 1);
        QVERIFY(SchuelerData->getModified());
    }

    void placeByHandOnAnEmptyView()
    {
        addProjects(1);
        addPupils(1);
        MainFormHandler->UpdateAll();
        // a view of nobody shows an empty pupil of its own, none of the list's
        TEditor* view = new TEditor(MainForm, MainFormHandler, std::make_unique<TSchuelerData>(),
                                    QStringLiteral("Auszug"));
        MainForm->activateEditor(view);
        // The empty view still has one row, a pupil of its own that is not in the list.
        QCOMPARE(view->getData()->Anz(), 1);
        QVERIFY(view->grid()->setCurrentCell(0, 1));
        QDialog* shown = runWithDialog([] { action("HandEintAct")->trigger(); }, [](QDialog* d) {
            d->findChild<QRadioButton*>(QStringLiteral("OptNull"))->click();
            d->findChild<QPushButton*>(QStringLiteral("OKButton"))->click();
        });
        // No dialog opens for a pupil that is not in the list, and the list stays unmodified.
        QCOMPARE(shown, nullptr);
        QVERIFY(!SchuelerData->getModified());
        QCOMPARE(pupil(1)->hand, -1);
    }

    void placeByHandWithoutAPupil()
    {
        addProjects(1);
        addPupils(1);
        MainFormHandler->UpdateAll();
        MainForm->ActivateEditor(dtSch);
        TEditor* editor = MainForm->activeEditor();
        QVERIFY(editor && editor->grid()->row() == 1);
        // the list lost its pupil behind the editor's back: row 1 is no pupil
        SchuelerData->DeleteEntry(1);
        QDialog* shown = runWithDialog([] { action("HandEintAct")->trigger(); }, [](QDialog*) {});
        QCOMPARE(shown, nullptr);
        // The command opens nothing and shows no message.
        QVERIFY(FUi->messages.isEmpty());
        // Brings the views back in line with the list before cleanup.
        MainFormHandler->UpdateAll();
    }

    void releaseAll_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("released");
        QTest::newRow("OK") << int(TModalResult::mrOk) << true;
        QTest::newRow("Abbrechen") << int(TModalResult::mrCancel) << false;
    }

    void releaseAll()
    {
        QFETCH(int, answer);
        QFETCH(bool, released);
        addProjects(3);
        addPupils(5);
        // Pupils 2 and 4 count as placed by hand, which gives the "2 der 5" in the question below.
        pupil(2)->setHand(0);
        pupil(2)->zuteil = 0;
        pupil(4)->setHand(3);
        MainFormHandler->UpdateAll();
        // The answer has to be queued before the trigger, because the confirmation is asked inside
        // it.
        FUi->queueAnswer(TModalResult(answer));
        action("DelHandEintAct")->trigger();
        QCOMPARE(FUi->messages.size(), 1);
        const TMessage& m = FUi->messages.first();
        QCOMPARE(m.text, QStringLiteral("2 der 5 Schüler sind derzeit manuell eingeteilt. \rDiese Schüler für die "
                                        "automatische Einteilung freigeben?"));
        QCOMPARE(m.type, TMsgType::mtConfirmation);
        QCOMPARE(m.caption(), QStringLiteral("Bestätigen"));
        QCOMPARE(m.buttons, TMsgButtons(mbOK | mbCancel | mbHelp));
        QCOMPARE(m.helpContext, 123);
        // Releasing sets only hand back to -1, and on Abbrechen both hand values stay.
        QCOMPARE(pupil(2)->hand, released ? -1 : 0);
        QCOMPARE(pupil(4)->hand, released ? -1 : 3);
        // zuteil is the same either way, so releasing never moves a pupil out of a project.
        QCOMPARE(pupil(2)->zuteil, 0);
        QCOMPARE(pupil(4)->zuteil, 2);
        QCOMPARE(SchuelerData->getModified(), released);
    }

    void releaseWhenNonePlaced()
    {
        addProjects(1);
        // With no pupil placed by hand, the command just shows a plain message and asks nothing.
        // 57 is the count in that message.
        addPupils(57);
        MainFormHandler->UpdateAll();
        action("DelHandEintAct")->trigger();
        QCOMPARE(FUi->texts(), QStringList{"Keiner der 57 Schülern ist derzeit manuell eingeteilt."});
        QCOMPARE(FUi->messages.first().type, TMsgType::mtPlain);
        QVERIFY(!SchuelerData->getModified());
    }

    // --------------------------------------------------- project statistics

    void projectStatistics()
    {
        addProjects(3);
        addPupils(4);
        MainFormHandler->UpdateAll();
        // Opened from the menu, the dialog starts at project 1.
        QDialog* shown = runWithDialog([] { action("ProStatAct")->trigger(); }, [](QDialog*) {});
        QCOMPARE(shown, ProStatD);
        QCOMPARE(ProStatD->Nr->text(), QStringLiteral("1"));

        // the overview row of project 0 shows nothing, row 3 project 2
        MainForm->Uebersicht->setCurrentIndex(0);
        // Row 1 is project 0, for which the button opens no dialog.
        QVERIFY(MainForm->ProjekteGrid->setRow(1));
        QCOMPARE(runWithDialog([] { button("ProStatBut")->click(); }, [](QDialog*) {}), nullptr);
        QVERIFY(MainForm->ProjekteGrid->setRow(3));
        // Row 3 is project 2, which holds all four pupils.
        QCOMPARE(runWithDialog([] { button("ProStatBut")->click(); }, [](QDialog*) {}), ProStatD);
        QCOMPARE(ProStatD->Nr->text(), QStringLiteral("2"));
        QCOMPARE(ProStatD->TeilnAnz->text(), QStringLiteral("4"));
        // the selected overview row stays
        QCOMPARE(MainForm->ProjekteGrid->row(), 3);
    }

    void projectStatisticsRowBeyondTheList()
    {
        // Two projects fill overview rows 1 to 3.
        addProjects(2);
        MainFormHandler->UpdateAll();
        // the overview still shows a project that is gone
        QVERIFY(MainForm->ProjekteGrid->setRow(3));
        // Project 2 is deleted after UpdateAll, so row 3 still shows it, and the button must open
        // nothing.
        ProjektData->DeleteEntry(2);
        QCOMPARE(runWithDialog([] { button("ProStatBut")->click(); }, [](QDialog*) {}), nullptr);
    }

    void storedRowThenStatistics()
    {
        addProjects(3);
        addPupils(4);
        MainFormHandler->UpdateAll();
        MainForm->ActivateEditor(dtSch);
        TEditor* editor = MainForm->activeEditor();
        TGridWidget* grid = editor->grid();
        grid->setFocus(Qt::OtherFocusReason);
        // Column 5 is the first choice, so row 2 edits pupil 2's first choice.
        QVERIFY(grid->setCurrentCell(5, 2));
        // F2 opens the cell editor, which takes the focus and is fetched just below.
        QTest::keyClick(grid, Qt::Key_F2);
        auto* cell = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(cell);
        cell->selectAll();
        // Typing "1" turns pupil 2's choices 3, 1, 2 into 1, 1, 2, and the editor is still open
        // when the button is clicked.
        QTest::keyClicks(cell, QStringLiteral("1"));
        // the statistics store the open cell first; the stored row changes a
        // choice and loses its assignment, and the counts follow
        MainForm->Uebersicht->setCurrentIndex(0);
        QVERIFY(MainForm->ProjekteGrid->setRow(3));
        runWithDialog([] { button("ProStatBut")->click(); }, [](QDialog*) {});
        QCOMPARE(pupil(2)->wahl[1], 1);
        QCOMPARE(pupil(2)->zuteil, 0);
        QCOMPARE(ProStatD->Grid->cell(1, 3), QStringLiteral("3"));
        // Project 2 lost pupil 2 and keeps 3 of its 4 participants.
        QCOMPARE(ProStatD->TeilnAnz->text(), QStringLiteral("3"));

        // deleting a pupil: the same
        QVERIFY(grid->setCurrentCell(0, 1));
        // Deleting pupil 1, who was also in project 2, leaves 3 pupils.
        action("DeleteAct")->trigger();
        QCOMPARE(SchuelerData->Anz(), 3);
        runWithDialog([] { action("ProStatAct")->trigger(); }, [](QDialog* d) {
            // The menu opens at project 1, and Vor moves on to project 2, which is left with
            // pupils 3 and 4.
            d->findChild<QPushButton*>(QStringLiteral("Vor"))->click();
        });
        QCOMPARE(ProStatD->Nr->text(), QStringLiteral("2"));
        QCOMPARE(ProStatD->TeilnAnz->text(), QStringLiteral("2"));
        QCOMPARE(ProStatD->Grid->cell(1, 3), QStringLiteral("2"));
    }

    // A pupil whose typed grade the projects do not admit counts under
    // "Davon ungültig" of each project it chose, in the rank it chose it at.
    void invalidChoicesAfterATypedGrade()
    {
        addProjects(3);
        addPupils(4);
        MainFormHandler->UpdateAll();
        MainForm->ActivateEditor(dtSch);
        TGridWidget* grid = MainForm->activeEditor()->grid();
        grid->setFocus(Qt::OtherFocusReason);
        // Column 2 of row 2 is pupil 2's grade. Typing starts an edit, and Return stores 4, which
        // is below every project's range of 5 to 10.
        QVERIFY(grid->setCurrentCell(2, 2));
        QTest::keyClick(grid, Qt::Key_4);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(pupil(2)->jgst, 4);
        QList<QStringList> invalid;
        runWithDialog([] { action("ProStatAct")->trigger(); }, [&invalid](QDialog*) {
            // Reads row 2 of each of projects 1, 2 and 3 in turn, with Vor moving to the next one.
            for (int k = 1; k <= 3; ++k) {
                invalid << ProStatD->Grid->rowTexts(2);
                ProStatD->Vor->click();
            }
        });
        // Columns 3 to 5 are ranks 1 to 3, and column 1 is the total. Pupil 2 chose project 3
        // first, project 1 second and project 2 third, so the 1 sits in column 4, then column 5,
        // then column 3.
        QCOMPARE(invalid, (QList<QStringList>{{"Davon ungültig", "1", "0", "0", "1", "0", "0", "0"},
                                              {"Davon ungültig", "1", "0", "0", "0", "1", "0", "0"},
                                              {"Davon ungültig", "1", "0", "1", "0", "0", "0", "0"}}));
    }

    // ----------------------------------------------------- pupil statistics

    void pupilStatistics()
    {
        addProjects(3);
        addPupils(4);
        MainFormHandler->UpdateAll();
        QCOMPARE(runWithDialog([] { action("SchStatAct")->trigger(); }, [](QDialog*) {}), SchStatD);
        // Opened from the menu, the dialog covers all classes and all four pupils.
        QCOMPARE(SchStatD->Klassennamen->text(), QStringLiteral("Alle Klassen"));
        QCOMPARE(SchStatD->SchAnz->text(), QStringLiteral("4"));
    }

    void classButton_data()
    {
        // jgst and abt form the extra class added to the list, and the button is clicked on that
        // class's overview row. heading and count are what the dialog then shows.
        QTest::addColumn<int>("jgst");
        QTest::addColumn<QString>("abt");
        QTest::addColumn<QString>("heading");
        QTest::addColumn<int>("count");
        // 5a twice, 5A and 5 without department
        QTest::newRow("5a") << 5 << "a" << "Klassen 5 a" << 4;
        // not the pupils of 7a
        QTest::newRow("7 without department") << 7 << "" << "Klassen 7 " << 2;
        QTest::newRow("grade 20") << 20 << "b" << "Klassen 20 b" << 0;
        QTest::newRow("department euro") << 9 << "€" << "Klassen 9 €" << 0;
    }

    void classButton()
    {
        QFETCH(int, jgst);
        QFETCH(QString, abt);
        QFETCH(QString, heading);
        QFETCH(int, count);
        addProjects(2);
        addPupils(4);
        // as an import may leave them
        const QList<QPair<int, QString>> classes{{5, "a"}, {5, "A"}, {5, ""}, {7, ""}, {jgst, abt}};
        for (int i = 0; i < classes.size(); ++i) {
            // The grade and department are set after parsing, so values such as 20, an empty
            // department or "€" reach the list unchanged.
            auto* s = new TSchueler(TZeile(QStringLiteral("K%1; w; 7; ; -; 1; 0; 0; 0; 0; 0; ").arg(i)), true);
            s->jgst = classes[i].first;
            s->abt = classes[i].second;
            SchuelerData->add(s);
        }
        MainFormHandler->UpdateAll();
        int row = -1;
        TGridWidget* grid = MainForm->SchuelerGrid;
        // The grade is right-aligned to width 2, so 7 with an empty department gives " 7" and 20
        // with "b" gives "20b", matching the overview's " 7a" style.
        const QString wanted = QStringLiteral("%1").arg(jgst, 2) + abt;
        // Keeps the last matching row, and -1 if none matches.
        for (int r = 1; r < grid->rowCount(); ++r)
            if (grid->cell(0, r) == wanted)
                row = r;
        QVERIFY2(row > 0, qPrintable(wanted));
        // Index 1 of the overview is the pupils page, which the button reads its row from.
        MainForm->Uebersicht->setCurrentIndex(1);
        QVERIFY(grid->setRow(row));
        QCOMPARE(runWithDialog([] { button("SchStatBut")->click(); }, [](QDialog*) {}), SchStatD);
        QCOMPARE(SchStatD->Klassennamen->text(), heading);
        QCOMPARE(SchStatD->SchAnz->text(), QString::number(count));
    }

    void classButtonUnsplittable()
    {
        addPupils(2);
        MainFormHandler->UpdateAll();
        TGridWidget* grid = MainForm->SchuelerGrid;
        // "abc" splits into no grade and department, so the button opens nothing.
        grid->setCell(0, 1, QStringLiteral("abc"));
        QVERIFY(grid->setRow(1));
        QCOMPARE(runWithDialog([] { button("SchStatBut")->click(); }, [](QDialog*) {}), nullptr);
    }

    void statisticsWithoutData()
    {
        // Every statistics entry point opens nothing while both lists are empty.
        QCOMPARE(runWithDialog([] { button("ProStatBut")->click(); }, [](QDialog*) {}), nullptr);
        QCOMPARE(runWithDialog([] { button("SchStatBut")->click(); }, [](QDialog*) {}), nullptr);
        QCOMPARE(runWithDialog([] { action("ProStatAct")->trigger(); }, [](QDialog*) {}), nullptr);
        QCOMPARE(runWithDialog([] { action("SchStatAct")->trigger(); }, [](QDialog*) {}), nullptr);
    }

    // ------------------------------------------------------------ debug menu

    // Pupils whose assigned project the list does not hold (a pupil file
    // beside another project file) count as not assigned everywhere.
    void staleProjectNumbers()
    {
        addProjects(2);
        // Anna sits in project 2, her first choice. Ben's project 3 and Dana's project 5 are not
        // in the list.
        const QStringList lines{"Anna; w; 7; a; -; 2; 1; 0; 0; 0; 2; ",   // first choice
                                "Ben; m; 7; a; -; 3; 1; 2; 0; 0; 3; ",    // stale first choice
                                "Cem; m; 7; a; -; 3; 1; 2; 0; 0; 0; ",
                                "Dana; w; 7; a; -; 1; 0; 5; 0; 0; 5; "};  // stale third choice
        for (const QString& line : lines)
            SchuelerData->add(new TSchueler(TZeile(line), true));
        MainFormHandler->UpdateAll();
        // Only Anna counts as assigned.
        QCOMPARE(MainForm->panelText(2), QStringLiteral("1 eingeteilt"));
        // Ben, Cem and Dana all count under project 0.
        QCOMPARE(MainForm->ProjekteGrid->cell(2, 1), QStringLiteral("3"));
        // The class row holds 4 pupils, and its last two counts are both 1, both coming from Anna.
        QCOMPARE(MainForm->SchuelerGrid->rowTexts(1), (QStringList{" 7a", "4", "1", "1"}));

        runWithDialog([] { action("SchStatAct")->trigger(); }, [](QDialog*) {});
        QCOMPARE(SchStatD->Grid->rowTexts(1), (QStringList{"3", "0", "1", "0", "0", "0", "0"}));

        // The consistency check passes them over like the unassigned.
        action("mDVerify")->trigger();
        // After the consistency check, no line about an inconsistency follows "VERIFY".
        QCOMPARE(DebugWin->Outputs->toPlainText().split(QLatin1Char('\n')).last(), QStringLiteral("VERIFY"));

        // Project 0's pupils in a view of their own.
        QVERIFY(MainForm->ProjekteGrid->setRow(1));
        // Double-clicking project 0 opens a view of the three pupils counted there.
        MainForm->ProjekteGrid->onDblClick();
        QCOMPARE(MainForm->editors().size(), 1);
        QCOMPARE(MainForm->editors().first()->getData()->Anz(), 3);
        // Opening the view keeps the stale numbers exactly as they were.
        QCOMPARE(pupil(2)->zuteil, 3);
        QCOMPARE(pupil(4)->zuteil, 5);
    }

    void debugMenu()
    {
        addProjects(2);
        addPupils(2);
        // The fields are changed directly, without UpdateAll, which leaves pupil 1 in project 2.
        pupil(1)->wahl[1] = 1;
        pupil(1)->wahl[2] = 2;
        pupil(1)->wahl[3] = 0;
        pupil(1)->zuteil = 2;
        pupil(2)->zuteil = 0;
        action("mDMessageWin")->trigger();
        // After two triggers the window is still visible.
        action("mDMessageWin")->trigger();
        QVERIFY(DebugWin->isVisible());
        action("mDMemory")->trigger();
        action("mDVerify")->trigger();
        QStringList lines = DebugWin->Outputs->toPlainText().split(QLatin1Char('\n'));
        // The 20 lines already shown are followed by 3 from mDMemory and 2 from mDVerify.
        QCOMPARE(lines.size(), 20 + 5);
        QCOMPARE(lines.mid(20, 2), (QStringList{"Derzeit unbenutzt", "Derzeit unbenutzt"}));
        QVERIFY2(QRegularExpression(QStringLiteral("^TotalAllocated = \\d+; TotalFree=\\d+$"))
                     .match(lines[22])
                     .hasMatch(),
                 qPrintable(lines[22]));
        QCOMPARE(lines.mid(23), (QStringList{"VERIFY", "Inkonsistenz bei Schüler 1 Wahl 1"}));
        // No debug command marks the pupil list modified.
        QVERIFY(!SchuelerData->getModified());
    }

private:
    std::unique_ptr<TScriptedUi> FUi;
    TAppForms FForms;
};

KESTRIN_TEST_MAIN(TestStatCommands)
#include "tst_statcommands.moc"
