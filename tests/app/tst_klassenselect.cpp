// The class selection dialog offscreen: both modes, its texts, its filters
// and the ways it closes.

#include "app/UKlassenSelect.h"
#include "data/UFilter.h"
#include "platform/UStringGrid.h"
#include "tests/data/UDataTestUtil.h"
#include "tests/support/UTestMain.h"

#include <QtTest>
#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <functional>
#include <memory>

namespace {

// Marks the rows of list (by row number, in the order given).
void mark(QListWidget* list, std::initializer_list<int> rows)
{
    // Each row is selected in addition to whatever is already selected, because setSelected
    // changes one item only. Every row must lie below the list's count, since item() has no item
    // for any other row.
    for (int r : rows)
        list->item(r)->setSelected(true);
}

// Selects the rows from `from` to `to`, both included, in addition to the current marks.
// twoListStrings calls it only for lastGrade above 0, so the range always holds at least one row.
void markRange(QListWidget* list, int from, int to)
{
    for (int r = from; r <= to; ++r)
        list->item(r)->setSelected(true);
}

// A class overview with the given class texts in column 0 from row 1 on.
TMemoryGrid overview(const QStringList& classes)
{
    // Row 0 holds the caption, so the class at index i goes into row i + 1 of column 0. An empty
    // list gives a grid with only the caption row, which oneListStrings uses for a dialog without
    // classes.
    TMemoryGrid grid(4, int(classes.size()) + 1);
    grid.setCell(0, 0, QStringLiteral("Klasse"));
    for (int i = 0; i < classes.size(); ++i)
        grid.setCell(0, i + 1, classes[i]);
    return grid;
}

// The zero-time timer fires only once exec() runs its event loop, so act works on the open modal
// dialog. act must end the dialog itself, or exec() never returns. The result is exec()'s code,
// which the tests compare with QDialog::Accepted or Rejected.
int execWith(QDialog& dlg, const std::function<void()>& act)
{
    QTimer::singleShot(0, &dlg, act);
    return dlg.exec();
}

// select reports the number of matching pupils through its last argument. Starting at -1 makes a
// count that was never written fail every comparison. Whatever select returns is not used here.
int countSelected(const TSchuelerData& sd, const TSearchFilter& f)
{
    int n = -1;
    sd.select(f, true, n);
    return n;
}

} // namespace

// init and cleanup give each test function, and each data row, a new dialog, so the mode and marks
// of one test never reach the next.
class TestKlassenSelect : public QObject {
    Q_OBJECT

private slots:
    void init() { dlg = new TKlassenSelect; }
    void cleanup()
    {
        delete dlg;
        dlg = nullptr;
    }

    // With no overview given, the dialog starts in two-list mode: grades 1 to 13 and eight
    // departments, the last being H. With nothing marked, the text is just "Klassen".
    void startsWithTwoLists()
    {
        QCOMPARE(dlg->windowTitle(), QStringLiteral("Klassen auswählen"));
        QVERIFY(dlg->twoLists());
        QCOMPARE(dlg->ListJgst->count(), 13);
        QCOMPARE(dlg->ListJgst->item(0)->text(), QStringLiteral("1"));
        QCOMPARE(dlg->ListJgst->item(12)->text(), QStringLiteral("13"));
        QCOMPARE(dlg->ListAbt->count(), 8);
        QCOMPARE(dlg->ListAbt->item(7)->text(), QStringLiteral("H"));
        QCOMPARE(dlg->OkBtn->text(), QStringLiteral("OK"));
        QCOMPARE(dlg->SelectAll->text(), QStringLiteral("Alle wählen"));
        QCOMPARE(dlg->CancelBtn->text(), QStringLiteral("Abbrechen"));
        QCOMPARE(dlg->ListJgst->selectionMode(), QAbstractItemView::ExtendedSelection);
        QCOMPARE(dlg->getString(40), QStringLiteral("Klassen"));
    }

    // Worked lengths: "Klassen" has 7 characters. Grades 1 to 9 add 2 each (25), 10 and 11 add 3
    // each (31), and A and B add 2 each, so the full text is exactly 35 and still fits at 35. Past
    // the limit the text becomes a count of grades times departments, an unmarked list counting
    // all its items: 11 × 2 = 22, 11 × 8 = 88, 13 × 3 = 39 and 13 × 8 = 104. "Klassen" alone fits
    // at 7 but not at 6.
    void twoListStrings_data()
    {
        QTest::addColumn<int>("lastGrade");     // grades 1..lastGrade marked, 0 none
        QTest::addColumn<QString>("departments");
        QTest::addColumn<int>("maxlength");
        QTest::addColumn<QString>("text");
        QTest::newRow("11 grades A B at 35") << 11 << "AB" << 35
                                           << "Klassen 1 2 3 4 5 6 7 8 9 10 11 A B";
        QTest::newRow("11 grades A B at 30") << 11 << "AB" << 30 << "22 selektierte Klassen";
        // an unmarked list counts as all of its items
        QTest::newRow("11 grades only at 20") << 11 << "" << 20 << "88 selektierte Klassen";
        QTest::newRow("departments only at 10") << 0 << "ABC" << 10 << "39 selektierte Klassen";
        QTest::newRow("nothing") << 0 << "" << 7 << "Klassen";
        QTest::newRow("nothing at 6") << 0 << "" << 6 << "104 selektierte Klassen";
    }

    void twoListStrings()
    {
        QFETCH(int, lastGrade);
        QFETCH(QString, departments);
        QFETCH(int, maxlength);
        QFETCH(QString, text);
        dlg->setKlassen(nullptr);
        if (lastGrade > 0)
            markRange(dlg->ListJgst, 0, lastGrade - 1);
        // The department rows run in letter order from A, so a letter's row is its offset from
        // 'A'.
        for (QChar c : departments)
            mark(dlg->ListAbt, {c.unicode() - 'A'});
        QCOMPARE(dlg->getString(maxlength), text);
    }

    void oneListStrings()
    {
        const QStringList nine{QStringLiteral(" 5a"), QStringLiteral(" 5b"), QStringLiteral(" 6a"),
                               QStringLiteral(" 6b"), QStringLiteral(" 7a"), QStringLiteral(" 7b"),
                               QStringLiteral(" 8a"), QStringLiteral(" 8b"), QStringLiteral(" 9a"),
                               QStringLiteral(" 9b")};
        TMemoryGrid grid = overview(nine);
        // Handing over an overview switches to one-list mode. Its classes become the items of
        // ListJgst, in grid order and with their leading blank, and ListAbt is hidden.
        dlg->setKlassen(&grid);
        QVERIFY(!dlg->twoLists());
        QVERIFY(dlg->ListAbt->isHidden());
        QCOMPARE(dlg->ListJgst->count(), 10);
        QCOMPARE(dlg->ListJgst->item(0)->text(), QStringLiteral(" 5a"));
        markRange(dlg->ListJgst, 0, 7);
        // Each marked class adds a blank plus its three-character text, so eight classes give 7 +
        // 8 × 4 = 39 characters, within 40. A ninth class would make 43, so the text turns into a
        // count.
        QCOMPARE(dlg->getString(40), QStringLiteral("Klassen  5a  5b  6a  6b  7a  7b  8a  8b"));
        QCOMPARE(dlg->getString(40).size(), 39);
        mark(dlg->ListJgst, {8});
        QCOMPARE(dlg->getString(40), QStringLiteral("9 selektierte Klassen"));
        mark(dlg->ListJgst, {9});
        // With every item marked, the text is "Alle Klassen" whatever the limit.
        QCOMPARE(dlg->getString(40), QStringLiteral("Alle Klassen"));

        // the filter names the marked classes, and a new mode clears the marks
        std::unique_ptr<TSearchFilter> f(dlg->getFilter());
        QCOMPARE(f->kl, nine);
        QVERIFY(f->jgst.isEmpty() && f->abt.isEmpty());

        // An overview with only its caption row gives no items. Unlike two-list mode with nothing
        // marked, the text is then "Alle Klassen", and the filter names no class.
        TMemoryGrid empty = overview({});
        dlg->setKlassen(&empty);
        QCOMPARE(dlg->ListJgst->count(), 0);
        QCOMPARE(dlg->getString(40), QStringLiteral("Alle Klassen"));
        std::unique_ptr<TSearchFilter> none(dlg->getFilter());
        QVERIFY(none->kl.isEmpty());

        // Back in two-list mode, the grade list is rebuilt with its 13 items, ListAbt shows again
        // and the marks of the class list are gone.
        dlg->setKlassen(nullptr);
        QVERIFY(dlg->twoLists());
        QVERIFY(!dlg->ListAbt->isHidden());
        QCOMPARE(dlg->ListJgst->count(), 13);
        QVERIFY(dlg->ListJgst->selectedItems().isEmpty());
    }

    // A class is one item however its department's letters are written,
    // and its item selects every pupil of the class.
    void eachClassOnce()
    {
        TMemoryGrid grid = overview({QStringLiteral(" 5a"), QStringLiteral(" 5A"), QStringLiteral(" 5B\u00e4"),
                                     QStringLiteral(" 5B"), QStringLiteral(" 5B\u00c4"), QStringLiteral(" 5 "),
                                     QStringLiteral(" 5")});
        dlg->setKlassen(&grid);
        QStringList items;
        for (int i = 0; i < dlg->ListJgst->count(); ++i)
            items << dlg->ListJgst->item(i)->text();
        QCOMPARE(items, (QStringList{" 5a", " 5B\u00e4", " 5B", " 5 "}));

        TOwnedSchuelerData sd;
        // Every pupil is in grade 5, with one of the departments written in another letter case or
        // as an empty or blank text. The byte strings are UTF-8 and are read with fromUtf8.
        for (const char* abt : {"a", "A", "B\xc3\xa4", "b\xc3\x84", "B", "", " "})
            sd.add(pupil(QStringLiteral("P; w; 5; %1; -; 0; 0; 0; 0; 0; 0; ").arg(QString::fromUtf8(abt))));
        const QList<int> counts{2, 2, 1, 2};
        for (int i = 0; i < items.size(); ++i) {
            // Clearing first makes each filter name a single class.
            dlg->ListJgst->clearSelection();
            mark(dlg->ListJgst, {i});
            std::unique_ptr<TSearchFilter> f(dlg->getFilter());
            QCOMPARE(countSelected(sd, *f), counts[i]);
        }
    }

    void clickOrderGivesRowOrder()
    {
        TMemoryGrid grid = overview({QStringLiteral(" 5a"), QStringLiteral(" 6a"), QStringLiteral(" 7a")});
        dlg->setKlassen(&grid);
        // The dialog has to be shown and exposed, so that visualItemRect gives real positions and
        // the clicks reach the viewport.
        dlg->show();
        QVERIFY(QTest::qWaitForWindowExposed(dlg));
        QListWidget* list = dlg->ListJgst;
        // A plain click selects row 2 alone, and the Ctrl click adds row 0 under
        // ExtendedSelection. The text and the filter still list the classes in row order, not in
        // click order.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                          list->visualItemRect(list->item(2)).center());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier,
                          list->visualItemRect(list->item(0)).center());
        QCOMPARE(list->selectedItems().size(), 2);
        QCOMPARE(dlg->getString(40), QStringLiteral("Klassen  5a  7a"));
        std::unique_ptr<TSearchFilter> f(dlg->getFilter());
        QCOMPARE(f->kl, (QStringList{QStringLiteral(" 5a"), QStringLiteral(" 7a")}));
    }

    void enterAndEscKeepItOpen()
    {
        dlg->setKlassen(nullptr);
        // The lambda runs inside exec(). stillOpen is a member because the lambda has to hand its
        // finding out of the dialog's event loop.
        const int result = execWith(*dlg, [this] {
            QTest::keyClick(dlg->ListJgst, Qt::Key_Return);
            QTest::keyClick(dlg->ListJgst, Qt::Key_Escape);
            QTest::keyClick(dlg, Qt::Key_Enter);
            QTest::keyClick(dlg, Qt::Key_Escape);
            dlg->OkBtn->setFocus();
            QTest::keyClick(dlg->OkBtn, Qt::Key_Return);
            // This is read before Cancel, which hides the dialog. True means that no Return, Enter
            // or Escape, whether in the list, on the dialog or on the focused OK button, closed
            // it. The Rejected result shows that none of them accepted it either.
            stillOpen = dlg->isVisible();
            dlg->CancelBtn->click();
        });
        QVERIFY(stillOpen);
        QCOMPARE(result, int(QDialog::Rejected));
    }

    void closeBoxMeansCancelAndKeepsMarks()
    {
        dlg->setKlassen(nullptr);
        const int result = execWith(*dlg, [this] {
            // Row 4 is grade 5. Closing through close() counts as Rejected, yet the mark stays for
            // the next exec(), and OK keeps it as well.
            mark(dlg->ListJgst, {4});
            dlg->close();
        });
        QCOMPARE(result, int(QDialog::Rejected));
        QCOMPARE(dlg->getString(40), QStringLiteral("Klassen 5"));
        QCOMPARE(execWith(*dlg, [this] { dlg->OkBtn->click(); }), int(QDialog::Accepted));
        QCOMPARE(dlg->getString(40), QStringLiteral("Klassen 5"));
    }

    void selectAllTwoLists()
    {
        dlg->setKlassen(nullptr);
        // SelectAll marks everything and ends the dialog with Accepted. "Alle Klassen" has exactly
        // 12 characters, so it fits at 12.
        QCOMPARE(execWith(*dlg, [this] { dlg->SelectAll->click(); }), int(QDialog::Accepted));
        QCOMPARE(dlg->getString(12), QStringLiteral("Alle Klassen"));

        TOwnedSchuelerData sd;
        sd.add(pupil(QStringLiteral("Null; w; 0; a; -; 0; 0; 0; 0; 0; 0; ")));
        sd.add(pupil(QStringLiteral("Klein; w; 7; c; -; 0; 0; 0; 0; 0; 0; ")));
        sd.add(pupil(QStringLiteral("Ohne; m; 13; ; -; 0; 0; 0; 0; 0; 0; ")));
        sd.add(pupil(QStringLiteral("Jot; m; 9; A; -; 0; 0; 0; 0; 0; 0; ")));
        // getNr counts from 1, so record 4 is "Jot". Its department is set after adding, giving a
        // letter past H that no item covers. Record 5, "Gross", gets grade 14 the same way.
        sd.getNr(4)->abt = QStringLiteral("J");
        sd.add(pupil(QStringLiteral("Gross; m; 13; A; -; 0; 0; 0; 0; 0; 0; ")));
        sd.getNr(5)->jgst = 14;
        // Traced: "Null" (grade 0), "Jot" (J) and "Gross" (14) fall out. "Klein" in 7c and "Ohne"
        // in 13 with an empty department are the two selected, so an empty department passes when
        // all departments are marked.
        std::unique_ptr<TSearchFilter> f(dlg->getFilter());
        QVERIFY(f->kl.isEmpty());
        QCOMPARE(f->jgst.count(), 13);
        QCOMPARE(f->abt.count(), 8);
        // grade 0 and 14 and department J are not selected
        QCOMPARE(countSelected(sd, *f), 2);
    }

    void selectAllOneList()
    {
        TMemoryGrid grid = overview({QStringLiteral(" 5a"), QStringLiteral("12Bio")});
        dlg->setKlassen(&grid);
        QCOMPARE(execWith(*dlg, [this] { dlg->SelectAll->click(); }), int(QDialog::Accepted));
        QCOMPARE(dlg->getString(12), QStringLiteral("Alle Klassen"));
        QCOMPARE(dlg->ListAbt->selectedItems().size(), 8);   // hidden, marked all the same
    }

    void twoListFilter()
    {
        dlg->setKlassen(nullptr);
        mark(dlg->ListJgst, {4});      // 5
        mark(dlg->ListAbt, {0, 2});    // A, C
        // The filter holds grade 5 and departments A and C. "a" passes under A and "Chem" under C,
        // while "b" and the grade 6 pupil do not, giving 2.
        std::unique_ptr<TSearchFilter> f(dlg->getFilter());
        QVERIFY(f->jgst.contains(5));
        QCOMPARE(f->jgst.count(), 1);
        QVERIFY(f->abt.contains('A') && f->abt.contains('C'));
        QCOMPARE(f->abt.count(), 2);

        TOwnedSchuelerData sd;
        sd.add(pupil(QStringLiteral("A1; w; 5; a; -; 0; 0; 0; 0; 0; 0; ")));
        sd.add(pupil(QStringLiteral("B1; w; 5; b; -; 0; 0; 0; 0; 0; 0; ")));
        sd.add(pupil(QStringLiteral("C1; w; 5; Chem; -; 0; 0; 0; 0; 0; 0; ")));
        sd.add(pupil(QStringLiteral("A6; w; 6; a; -; 0; 0; 0; 0; 0; 0; ")));
        QCOMPARE(countSelected(sd, *f), 2);

        // Switching mode again clears the marks, and a filter with nothing marked selects all four
        // pupils.
        dlg->setKlassen(nullptr);
        std::unique_ptr<TSearchFilter> all(dlg->getFilter());
        QCOMPARE(countSelected(sd, *all), 4);
    }

private:
    // Created in init and deleted in cleanup for every test.
    TKlassenSelect* dlg = nullptr;
    // Written inside execWith's lambda and read after exec() has returned.
    bool stillOpen = false;
};

KESTRIN_TEST_MAIN(TestKlassenSelect)
#include "tst_klassenselect.moc"
