// The project and the pupil statistics offscreen: their counts, texts and
// shares, browsing, and the class choice inside the pupil statistics.

#include "app/UKlassenSelect.h"
#include "assign/UProStatD.h"
#include "assign/USchStatD.h"
#include "data/UFilter.h"
#include "platform/UGridWidget.h"
#include "tests/assign/UEintTestData.h"
#include "tests/data/UDataTestUtil.h"
#include "tests/support/UScriptedUi.h"
#include "tests/support/UTestMain.h"

#include <QtTest>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <functional>

using namespace EintTest;

// Drives the project statistics dialog and the pupil statistics dialog offscreen, checking their
// labels, grid rows, warning texts, rounded shares, browse buttons and class choice against small
// project and pupil lists built in each test. init gives every test slot fresh dialogs, a fresh
// TKlassenSelect and a fresh TScriptedUi, and cleanup deletes them and empties the shared pro and
// sch lists, so no slot sees another slot's data. Each slot fills the lists with addProjekt and
// addSchueler, calls UpdateData, and only then reads the widgets. Where a click opens a modal
// dialog, a zero-delay QTimer is queued first so its handler clicks OK or Cancel inside that
// dialog's event loop. Shown error texts are read back from TScriptedUi.
class TestStatDialogs : public QObject {
    Q_OBJECT

private slots:
    // Creates the scripted UI first, then both statistics dialogs and the class choice dialog, so
    // every slot starts with dialogs that have not been given any data.
    void init()
    {
        ui = std::make_unique<TScriptedUi>();
        pro_ = new TProStatD;
        sch_ = new TSchStatD;
        KlassenSelect = new TKlassenSelect;
    }

    // Deletes all three dialogs and sets KlassenSelect to null so nothing reaches a freed dialog
    // through it, then empties both lists so the next slot starts with no projects or pupils.
    void cleanup()
    {
        delete pro_;
        delete sch_;
        delete KlassenSelect;
        KlassenSelect = nullptr;
        sch.ClearData();
        pro.ClearData();
        ui.reset();
    }

    // ------------------------------------------------ project statistics

    void projectTexts()
    {
        TProjekt* p = addProjekt(pro, 2, 8);
        p->name = QStringLiteral("Rock & Pop");
        p->jgmin = 5;
        p->jgmax = 10;
        pro_->UpdateData(&pro, &sch, 1);
        QCOMPARE(pro_->windowTitle(), QStringLiteral("Projekt-Statistik"));
        QCOMPARE(pro_->Nr->text(), QStringLiteral("1"));
        QCOMPARE(pro_->Name->text(), QStringLiteral("Rock & Pop"));
        QCOMPARE(pro_->JgMin->text(), QStringLiteral("5"));
        QCOMPARE(pro_->JgMax->text(), QStringLiteral("10"));
        QCOMPARE(pro_->Gestrichen->text(), QStringLiteral("Projekt offen"));
        QCOMPARE(pro_->WeiblMaennl->text(), QString());
        // Row 0 is the header: column 1 is the total, column 2 the fixed pupils and columns 3 to 7
        // ranks 1 to 5; Grid->cell takes the column first, so cell(0, 1) is the label of row 1.
        QCOMPARE(pro_->Grid->rowTexts(0),
                 (QStringList{"", "Gesamt", "Fest", "1.-Wahl", "2.-Wahl", "3.-Wahl", "4.-Wahl", "5.-Wahl"}));
        QCOMPARE(pro_->Grid->cell(0, 1), QStringLiteral("Wahlen"));
        QCOMPARE(pro_->Grid->cell(0, 2), QStringLiteral("Davon ungültig"));
        QCOMPARE(pro_->Grid->cell(0, 3), QStringLiteral("Eingeteilt"));
        QCOMPARE(pro_->Grid->rowTexts(2), (QStringList{"Davon ungültig", "0", "0", "0", "0", "0", "0", "0"}));
        // no pupils: no warning
        QCOMPARE(pro_->ZuWenig->text(), QString());
    }

    // Each row sets which sexes may join and whether the project is closed; with both sexes
    // allowed the text stays empty, and the closed row clears both sexes so that only the closed
    // text is expected.
    void admission_data()
    {
        QTest::addColumn<bool>("weib");
        QTest::addColumn<bool>("maenn");
        QTest::addColumn<bool>("gesp");
        QTest::addColumn<QString>("text");
        QTest::newRow("both") << true << true << false << "";
        QTest::newRow("girls") << true << false << false << "nur weiblichen Teilnehmern offen";
        QTest::newRow("boys") << false << true << false << "nur männlichen Teilnehmern offen";
        QTest::newRow("neither, closed") << false << false << true << "nur fest eingeteilten Schülern offen";
    }

    void admission()
    {
        QFETCH(bool, weib);
        QFETCH(bool, maenn);
        QFETCH(bool, gesp);
        QFETCH(QString, text);
        TProjekt* p = addProjekt(pro, 0, 5, gesp);
        p->weib = weib;
        p->maenn = maenn;
        pro_->UpdateData(&pro, &sch, 1);
        QCOMPARE(pro_->WeiblMaennl->text(), text);
        // The closed flag alone picks the Gestrichen text, whatever the sexes allowed.
        QCOMPARE(pro_->Gestrichen->text(), gesp ? QStringLiteral("Projekt gestrichen") : QStringLiteral("Projekt offen"));
    }

    void countsByRank()
    {
        addProjekt(pro, 0, 10);
        addProjekt(pro, 5, 10);
        TSchueler* a = addSchueler(sch, {1, 2, 1});      // ranks 1 and 3, sits in it
        a->zuteil = 1;
        TSchueler* b = addSchueler(sch, {1, 2}, -1, true);   // fixed, in its first choice
        b->zuteil = 1;
        addSchueler(sch, {2, 1});                         // rank 2, not assigned
        TSchueler* d = addSchueler(sch, {2, 3});          // in project 1 without choosing it
        d->zuteil = 1;
        // In project 1, Wahlen counts a, b and c once each in Gesamt (3), b under Fest, a and b at
        // rank 1, c at rank 2 and a again at rank 3, so the rank columns sum to 4. Eingeteilt
        // counts a, b and d (3): b under Fest and at rank 1, a at rank 3 only, and d at no rank
        // because it never chose the project.
        pro_->UpdateData(&pro, &sch, 1);
        QCOMPARE(pro_->Grid->rowTexts(1), (QStringList{"Wahlen", "3", "1", "2", "1", "1", "0", "0"}));
        QCOMPARE(pro_->Grid->rowTexts(3), (QStringList{"Eingeteilt", "3", "1", "1", "0", "1", "0", "0"}));
        // The participant count and the slider value both follow the Eingeteilt total of 3.
        QCOMPARE(pro_->TeilnAnz->text(), QStringLiteral("3"));
        QCOMPARE(pro_->TrackBar->value(), 3);
        QCOMPARE(pro_->ZuWenig->text(), QString());

        // project 2: chosen by 3, minimum 5
        pro_->UpdateData(&pro, &sch, 2);
        // The same dialog is updated in place with number 2, and the warning follows the project
        // now shown.
        QCOMPARE(pro_->ZuWenig->text(), QStringLiteral("Zu wenig Nachfrage!"));
    }

    // "Davon ungültig": per column, those of the pupils counted under
    // "Wahlen" whom the eligibility rule does not admit to the project.
    void invalidChoices_data()
    {
        QTest::addColumn<bool>("closed");
        QTest::addColumn<QStringList>("invalid");
        // Open: the boy (rank 2), the grade-4 pupil (ranks 1 and 3) and the pupil placed by hand
        // on rank 2 (at its rank-1 choice) are invalid, 3 pupils with 4 rank entries; the fixed
        // boy and the boy placed by hand on rank 1 are admitted.
        QTest::newRow("open") << false << QStringList{"Davon ungültig", "3", "0", "2", "1", "1", "0", "0"};
        // Closed, the invalid row equals the Wahlen row cell for cell, Fest included.
        QTest::newRow("closed: nobody is admitted")
            << true << QStringList{"Davon ungültig", "6", "1", "5", "1", "1", "0", "0"};
    }

    void invalidChoices()
    {
        QFETCH(bool, closed);
        QFETCH(QStringList, invalid);
        TProjekt* p = addProjekt(pro, 0, 10, closed);
        p->jgmin = 5;
        p->jgmax = 10;
        p->maenn = false;                                   // girls of grades 5 to 10
        addProjekt(pro, 0, 10);
        addSchueler(sch, {1, 2});                           // admitted
        addSchueler(sch, {2, 1})->geschl = true;            // a boy: rank 2
        addSchueler(sch, {1, 0, 1})->jgst = 4;              // grade 4: ranks 1 and 3
        addSchueler(sch, {1}, -1, true)->geschl = true;     // a fixed boy: admitted
        addSchueler(sch, {1, 2}, 2);                        // placed by hand on rank 2: rank 1
        addSchueler(sch, {1}, 1)->geschl = true;            // a boy placed by hand on rank 1: admitted
        addSchueler(sch, {2});                              // chose it not at all
        pro_->UpdateData(&pro, &sch, 1);
        // Rank 1 holds the first, third, fourth, fifth and sixth pupils (5), rank 2 the boy, rank
        // 3 the grade-4 pupil again and Fest the fixed boy; the last pupil is not counted, so
        // Gesamt is 6.
        QCOMPARE(pro_->Grid->rowTexts(1), (QStringList{"Wahlen", "6", "1", "5", "1", "1", "0", "0"}));
        QCOMPARE(pro_->Grid->rowTexts(2), invalid);
    }

    // A pupil who chose the project at ranks 1 and 3 counts once in Gesamt and in both rank
    // columns under Wahlen, but under Eingeteilt only at rank 3.
    void onePupilAtTwoRanks()
    {
        addProjekt(pro, 0, 10);
        TSchueler* a = addSchueler(sch, {1, 0, 1});
        a->zuteil = 1;
        pro_->UpdateData(&pro, &sch, 1);
        QCOMPARE(pro_->Grid->rowTexts(1), (QStringList{"Wahlen", "1", "0", "1", "0", "1", "0", "0"}));
        QCOMPARE(pro_->Grid->rowTexts(3), (QStringList{"Eingeteilt", "1", "0", "0", "0", "1", "0", "0"}));
    }

    void staleCountsAreRecounted()
    {
        addProjekt(pro, 0, 10);
        TSchueler* a = addSchueler(sch, {1});
        a->zuteil = 1;
        addSchueler(sch, {1});
        pro.getNr(1)->eintanz = 7;   // left over from an earlier state
        pro_->UpdateData(&pro, &sch, 1);
        // TeilnAnz must equal the Eingeteilt total in the grid, which counts only the one pupil
        // whose zuteil is 1, not the stored eintanz of 7.
        QCOMPARE(pro_->TeilnAnz->text(), pro_->Grid->cell(1, 3));
        QCOMPARE(pro_->TeilnAnz->text(), QStringLiteral("1"));
    }

    void projectAbove255GivesZeros()
    {
        TProjekt* p = addProjekt(pro, 3, 10);
        p->nr = 300;
        TSchueler* a = addSchueler(sch, {300, 44});
        a->zuteil = 300;
        addSchueler(sch, {44});
        // With project number 300, neither the choices of 300 nor the assignment to 300 are
        // counted, so both rows are all zeros while Nr still shows 300.
        pro_->UpdateData(&pro, &sch, 1);
        QCOMPARE(pro_->Nr->text(), QStringLiteral("300"));
        QCOMPARE(pro_->Grid->rowTexts(1), (QStringList{"Wahlen", "0", "0", "0", "0", "0", "0", "0"}));
        QCOMPARE(pro_->Grid->rowTexts(3), (QStringList{"Eingeteilt", "0", "0", "0", "0", "0", "0", "0"}));
    }

    void trackBarRange()
    {
        addProjekt(pro, 120, 150);
        addProjekt(pro, 10, 30);
        pro_->UpdateData(&pro, &sch, 1);
        // Project 1 asks for 120 to 150: the labels show those values, while both ends of the
        // slider selection sit at 100 and the slider is disabled; project 2's 10 to 30 is shown as
        // it is.
        QCOMPARE(pro_->TrackBar->selStart(), 100);
        QCOMPARE(pro_->TrackBar->selEnd(), 100);
        QCOMPARE(pro_->TeilnMin->text(), QStringLiteral("120"));
        QCOMPARE(pro_->TeilnMax->text(), QStringLiteral("150"));
        QVERIFY(!pro_->TrackBar->isEnabled());
        pro_->UpdateData(&pro, &sch, 2);
        QCOMPARE(pro_->TrackBar->selStart(), 10);
        QCOMPARE(pro_->TrackBar->selEnd(), 30);
    }

    void browsing()
    {
        for (int i = 0; i < 3; ++i)
            addProjekt(pro, 0, 5);
        pro_->UpdateData(&pro, &sch, 1);
        // Zurueck on the first project stays at 1; three Vor clicks from 1 stop at 3, the last
        // project, and one Zurueck then goes to 2.
        pro_->Zurueck->click();
        QCOMPARE(pro_->getCurrentNr(), 1);
        QCOMPARE(pro_->Nr->text(), QStringLiteral("1"));
        pro_->Vor->click();
        pro_->Vor->click();
        pro_->Vor->click();
        QCOMPARE(pro_->getCurrentNr(), 3);
        QCOMPARE(pro_->Nr->text(), QStringLiteral("3"));
        pro_->Zurueck->click();
        QCOMPARE(pro_->Nr->text(), QStringLiteral("2"));
    }

    // -------------------------------------------------- pupil statistics

    void sharePercent_data()
    {
        // Expected shares are count*100/V rounded to the nearest integer, with halves going to the
        // even neighbour: 1/8 = 12.5 gives 12, 3/8 = 37.5 gives 38, 5/8 = 62.5 gives 62, 1/200 =
        // 0.5 gives 0, 3/200 = 1.5 gives 2, 9/8 = 112.5 gives 112. V of 0 gives 0, and a count
        // above V is not capped.
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("V");
        QTest::addColumn<int>("share");
        QTest::newRow("1 of 8") << 1 << 8 << 12;
        QTest::newRow("3 of 8") << 3 << 8 << 38;
        QTest::newRow("5 of 8") << 5 << 8 << 62;
        QTest::newRow("1 of 200") << 1 << 200 << 0;
        QTest::newRow("3 of 200") << 3 << 200 << 2;
        QTest::newRow("1 of 3") << 1 << 3 << 33;
        QTest::newRow("2 of 3") << 2 << 3 << 67;
        QTest::newRow("V 0") << 4 << 0 << 0;
        QTest::newRow("more than V, half to even") << 9 << 8 << 112;
        // Two million of two million must still give exactly 100.
        QTest::newRow("large") << 2000000 << 2000000 << 100;
    }

    void sharePercent()
    {
        QFETCH(int, count);
        QFETCH(int, V);
        QFETCH(int, share);
        QCOMPARE(SharePercent(count, V), share);
    }

    void pupilCounts()
    {
        addProjekt(pro, 0, 10);
        addProjekt(pro, 0, 10, true);   // closed
        // nine pupils with valid choices, one of them in its first choice
        TSchueler* first = addSchueler(sch, {1, 2});
        first->zuteil = 1;
        for (int i = 0; i < 7; ++i)
            addSchueler(sch, {1, 2, 1, 1, 1});
        TSchueler* boy = addSchueler(sch, {2});      // only a closed choice: invalid
        boy->geschl = true;
        addSchueler(sch, {0, 1});                    // first empty, second made
        sch.getNr(10)->geschl = true;
        addSchueler(sch, {0, 0, 0, 0, 0});           // no choice: invalid
        const TSearchFilter all;
        sch_->UpdateData(&sch, &pro, all, QStringLiteral("Alle Klassen"));
        QCOMPARE(sch_->Klassennamen->text(), QStringLiteral("Alle Klassen"));
        // SchAnz is 11, and the boys 9 and 10 give Maenn 2. NichtGew counts only pupil 11, who
        // made no choice; Unvollst counts pupils 1, 9 and 10, who left choices empty, but not
        // pupil 11; Ungueltig counts pupil 9, whose only choice is the closed project, and pupil
        // 11, so Gueltig is 11 - 2 = 9.
        QCOMPARE(sch_->SchAnz->text(), QStringLiteral("11"));
        QCOMPARE(sch_->Maenn->text(), QStringLiteral("2"));
        QCOMPARE(sch_->Weib->text(), QStringLiteral("9"));
        QCOMPARE(sch_->NichtGew->text(), QStringLiteral("1"));
        QCOMPARE(sch_->Unvollst->text(), QStringLiteral("3"));
        QCOMPARE(sch_->Ungueltig->text(), QStringLiteral("2"));
        QCOMPARE(sch_->Gueltig->text(), QStringLiteral("9"));
        QCOMPARE(sch_->Grid->rowTexts(0), (QStringList{"Nicht eint.", "Fest", "1.-Wahl", "2.-Wahl", "3.-Wahl",
                                                       "4.-Wahl", "5.-Wahl"}));
        // Ten pupils are unassigned, the two invalid ones included, and pupil 1 sits at rank 1.
        QCOMPARE(sch_->Grid->rowTexts(1), (QStringList{"10", "0", "1", "0", "0", "0", "0"}));
    }

    void sharesOfEightValid()
    {
        addProjekt(pro, 0, 10);
        for (int i = 0; i < 8; ++i)
            addSchueler(sch, {1});
        addSchueler(sch, {});   // invalid, not part of V
        sch.getNr(1)->zuteil = 1;
        const TSearchFilter all;
        sch_->UpdateData(&sch, &pro, all, QStringLiteral("Alle Klassen"));
        QCOMPARE(sch_->Gueltig->text(), QStringLiteral("8"));
        // V is the 8 valid pupils, so one pupil at rank 1 gives 1*100/8 = 12.5, shown as 12%; the
        // Nicht eint. column has no share.
        QCOMPARE(sch_->Grid->rowTexts(2), (QStringList{"", "0%", "12%", "0%", "0%", "0%", "0%"}));
        sch.getNr(2)->zuteil = 1;
        sch.getNr(3)->zuteil = 1;
        sch.getNr(3)->fest = true;
        sch_->UpdateData(&sch, &pro, all, QStringLiteral("Alle Klassen"));
        // Pupil 3 is fixed and counts both under Fest and at rank 1, so rank 1 holds pupils 1 to
        // 3; Nicht eint. is 6, pupils 4 to 8 plus the invalid ninth. Fest gives 1/8 = 12%, rank 1
        // gives 3/8 = 37.5, shown as 38%.
        QCOMPARE(sch_->Grid->rowTexts(1), (QStringList{"6", "1", "3", "0", "0", "0", "0"}));
        QCOMPARE(sch_->Grid->rowTexts(2), (QStringList{"", "12%", "38%", "0%", "0%", "0%", "0%"}));
    }

    void fixedAndHandAreNotIncomplete()
    {
        addSchueler(sch, {1, 2}, -1, true);
        addSchueler(sch, {1, 2}, 2);
        addSchueler(sch, {1, 2});
        const TSearchFilter all;
        sch_->UpdateData(&sch, &pro, all, QStringLiteral("x"));
        // All three pupils left choices 3 to 5 empty, yet only the plain pupil counts as
        // incomplete; the fixed pupil and the one placed by hand on rank 2 do not.
        QCOMPARE(sch_->Unvollst->text(), QStringLiteral("1"));
        // without projects nobody is invalid
        QCOMPARE(sch_->Ungueltig->text(), QStringLiteral("0"));
        QCOMPARE(sch_->Gueltig->text(), QStringLiteral("3"));
        // Column 1 is Fest, which holds the fixed pupil alone, and 1 of 3 valid pupils gives 33%.
        QCOMPARE(sch_->Grid->cell(1, 1), QStringLiteral("1"));
        QCOMPARE(sch_->Grid->cell(1, 2), QStringLiteral("33%"));
    }

    void emptySelection()
    {
        addProjekt(pro, 0, 10);
        addSchueler(sch, {1});
        // A filter on grade 20 matches no pupil, so V is 0 and every count and share must read 0.
        TSearchFilter grade20;
        grade20.jgst.include(20);
        sch_->UpdateData(&sch, &pro, grade20, QStringLiteral("Klassen 20 "));
        for (QLineEdit* e : {sch_->SchAnz, sch_->Maenn, sch_->Weib, sch_->NichtGew, sch_->Unvollst,
                             sch_->Ungueltig, sch_->Gueltig})
            QCOMPARE(e->text(), QStringLiteral("0"));
        QCOMPARE(sch_->Grid->rowTexts(1), (QStringList{"0", "0", "0", "0", "0", "0", "0"}));
        QCOMPARE(sch_->Grid->rowTexts(2), (QStringList{"", "0%", "0%", "0%", "0%", "0%", "0%"}));
    }

    void countsReadLikeProjectData_data()
    {
        QTest::addColumn<QString>("name");
        // One row per count field of the pupil dialog, found by object name, so a renamed field
        // fails at QVERIFY(count).
        for (const char* name : {"SchAnz", "Maenn", "Weib", "Gueltig", "Unvollst", "Ungueltig", "NichtGew"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }

    void countsReadLikeProjectData()
    {
        // The counts show as the project statistics show the grade range:
        // enabled text that cannot be changed and takes no focus.
        QFETCH(QString, name);
        const auto* count = sch_->findChild<QLineEdit*>(name);
        QVERIFY(count);
        const QLineEdit* grade = pro_->JgMin;
        QVERIFY(grade->isEnabled() && grade->isReadOnly());
        QCOMPARE(count->isEnabled(), grade->isEnabled());
        QCOMPARE(count->isReadOnly(), grade->isReadOnly());
        QCOMPARE(count->focusPolicy(), grade->focusPolicy());
    }

    void chooseBeforeAnyUpdate()
    {
        // Queued before the click so it fires inside the class choice dialog's event loop and
        // confirms with nothing chosen; sch_ has no data yet, so the error text below is expected.
        QTimer::singleShot(0, KlassenSelect, [] { KlassenSelect->OkBtn->click(); });
        sch_->Waehle->click();
        QCOMPARE(ui->texts(), QStringList{"Fehler in TSchStatD.WaehleClick. Anzeige nicht moeglich."});
    }

    void chooseClasses()
    {
        addProjekt(pro, 0, 10);
        addSchueler(sch, {1});
        addSchueler(sch, {1});
        sch.getNr(2)->jgst = 9;
        const TSearchFilter all;
        sch_->UpdateData(&sch, &pro, all, QStringLiteral("Alle Klassen"));

        // Cancel leaves the dialog as it was
        QTimer::singleShot(0, KlassenSelect, [] {
            // Item 8 of the grade list is grade 9, as the OK case below shows with the heading
            // Klassen 9.
            KlassenSelect->ListJgst->item(8)->setSelected(true);
            KlassenSelect->CancelBtn->click();
        });
        sch_->Waehle->click();
        QCOMPARE(sch_->Klassennamen->text(), QStringLiteral("Alle Klassen"));
        QCOMPARE(sch_->SchAnz->text(), QStringLiteral("2"));

        // the selection starts empty again; grade 9 chosen
        QTimer::singleShot(0, KlassenSelect, [] {
            QVERIFY(KlassenSelect->ListJgst->selectedItems().isEmpty());
            KlassenSelect->ListJgst->item(8)->setSelected(true);
            KlassenSelect->OkBtn->click();
        });
        sch_->Waehle->click();
        QCOMPARE(sch_->Klassennamen->text(), QStringLiteral("Klassen 9"));
        // Only the second pupil is in grade 9.
        QCOMPARE(sch_->SchAnz->text(), QStringLiteral("1"));

        // nothing chosen: every pupil, heading "Klassen"
        QTimer::singleShot(0, KlassenSelect, [] { KlassenSelect->OkBtn->click(); });
        sch_->Waehle->click();
        QCOMPARE(sch_->Klassennamen->text(), QStringLiteral("Klassen"));
        QCOMPARE(sch_->SchAnz->text(), QStringLiteral("2"));
        // None of the three choices produced a message.
        QVERIFY(ui->messages.isEmpty());
    }

    void closedDialogsKeepNoLists()
    {
        // The lists may go once the dialogs have closed.
        auto P = std::make_unique<TOwnedProjektData>();
        auto S = std::make_unique<TOwnedSchuelerData>();
        addProjekt(*P, 0, 5);
        addProjekt(*P, 0, 5);
        addSchueler(*S, {1});
        pro_->UpdateData(P.get(), S.get(), 1);
        // The OK click is queued on pro_ so that exec() returns Accepted instead of waiting for
        // input.
        QTimer::singleShot(0, pro_, [this] { pro_->OkBtn->click(); });
        QCOMPARE(pro_->exec(), int(QDialog::Accepted));
        const TSearchFilter all;
        sch_->UpdateData(S.get(), P.get(), all, QStringLiteral("Alle Klassen"));
        QTimer::singleShot(0, sch_, [this] { sch_->OkBtn->click(); });
        QCOMPARE(sch_->exec(), int(QDialog::Accepted));
        // Both lists are freed after the dialogs have closed; the clicks below run with no data
        // behind either dialog.
        P.reset();
        S.reset();

        pro_->Vor->click();
        pro_->Zurueck->click();
        // Starting from project 1, Vor then Zurueck must end at 1.
        QCOMPARE(pro_->getCurrentNr(), 1);
        QTimer::singleShot(0, KlassenSelect, [] { KlassenSelect->OkBtn->click(); });
        sch_->Waehle->click();
        // Waehle reports the same error as before any update, and the count of 1 from the last
        // update stays shown.
        QCOMPARE(ui->texts(), QStringList{"Fehler in TSchStatD.WaehleClick. Anzeige nicht moeglich."});
        QCOMPARE(sch_->SchAnz->text(), QStringLiteral("1"));
    }

private:
    // Created in init before the dialogs; slots read the shown messages from it through texts()
    // and messages.
    std::unique_ptr<TScriptedUi> ui;
    // Raw pointers created in init and deleted in cleanup, so each slot gets its own pair of
    // dialogs.
    TProStatD* pro_ = nullptr;
    TSchStatD* sch_ = nullptr;
    // Shared by every slot and emptied in cleanup; tests pass their addresses to UpdateData.
    TOwnedProjektData pro;
    TOwnedSchuelerData sch;
};

// The generated moc file is included after this line because TestStatDialogs is declared with
// Q_OBJECT inside this source file.
KESTRIN_TEST_MAIN(TestStatDialogs)
#include "tst_statdialogs.moc"
