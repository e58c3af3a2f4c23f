/*
 * Checks FyllListe, VelgId, ValgtId and VelgRad, which link integer keys to the items a user picks
 * from. The combo box tests fill the box through the shared fyll helper. The grid test builds a
 * QStandardItemModel whose first column holds each key as text. Every test starts from an existing
 * selection, so it can show whether a call replaces or clears that selection.
 */
#include "shell/ui/listerutiner.h"

#include <QComboBox>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QtTest>

// Keys shown by name: a combo box keeps each item's key, a grid the key in
// its first column.
class TestListerutiner : public QObject
{
    Q_OBJECT

    static void fyll(QComboBox &boks)
    {
        // The negative key -1 and the repeated key 4 let the rows test that a negative key is an
        // ordinary item and which of two equal keys wins.
        FyllListe(&boks, Valgposter{{-1, QStringLiteral("Alle")}, {4, QStringLiteral("Øst")}, {9, QStringLiteral("Vest")},
                                    {4, QStringLiteral("Øst igjen")}});
    }

private slots:
    void fyllListeReplacesItemsAndSelectsNothing()
    {
        QComboBox boks;
        boks.addItems({QStringLiteral("gammel"), QStringLiteral("gammel 2")});
        // Old items and a selection are set up first, to show that FyllListe removes both.
        boks.setCurrentIndex(1);
        fyll(boks);
        QCOMPARE(boks.count(), 4);
        QCOMPARE(boks.itemText(0), QStringLiteral("Alle"));
        QCOMPARE(boks.itemData(2).toInt(), 9);
        QCOMPARE(boks.currentIndex(), -1);
        // With nothing selected, ValgtId gives -1, the same value as the "Alle" item; only
        // currentIndex tells the two apart.
        QCOMPARE(ValgtId(&boks), -1);
    }

    void velgIdOgValgtId_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<int>("indeks");
        QTest::addColumn<int>("valgt");
        QTest::newRow("negative key") << -1 << 0 << -1;
        // Of the two items with key 4, VelgId picks the first, at index 1.
        QTest::newRow("first of two equal keys") << 4 << 1 << 4;
        QTest::newRow("last") << 9 << 2 << 9;
        // An unknown key clears the selection rather than leaving index 2 selected.
        QTest::newRow("unknown key selects nothing") << 5 << -1 << -1;
    }
    void velgIdOgValgtId()
    {
        QFETCH(int, id);
        QFETCH(int, indeks);
        QFETCH(int, valgt);
        QComboBox boks;
        fyll(boks);
        boks.setCurrentIndex(2);
        VelgId(&boks, id);
        QCOMPARE(boks.currentIndex(), indeks);
        QCOMPARE(ValgtId(&boks), valgt);
    }

    void otherControlsHaveNoKey()
    {
        QLineEdit felt(QStringLiteral("4"));
        QCOMPARE(ValgtId(&felt), -1);
        // A control with no keys gives -1 from ValgtId, and VelgId leaves its text unchanged.
        VelgId(&felt, 4);
        QCOMPARE(felt.text(), QStringLiteral("4"));
        QComboBox utenNokler;
        utenNokler.addItem(QStringLiteral("tekst uten nøkkel"));
        utenNokler.setCurrentIndex(0);
        // An item added without data has no key, so ValgtId gives -1 even though the item is
        // selected.
        QCOMPARE(ValgtId(&utenNokler), -1);
    }

    void velgRad_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<bool>("funnet");
        QTest::addColumn<int>("rad");
        // The keys are 3, 7, 7 and 12, so 7 matches row 1 first and 12 matches the last row.
        QTest::newRow("first match") << 7 << true << 1;
        QTest::newRow("last row") << 12 << true << 3;
        QTest::newRow("no match clears") << 8 << false << -1;
        // Zero and a negative key match no row; VelgRad returns false and clears the selection.
        QTest::newRow("zero only clears") << 0 << false << -1;
        QTest::newRow("negative only clears") << -3 << false << -1;
    }
    void velgRad()
    {
        QFETCH(int, id);
        QFETCH(bool, funnet);
        QFETCH(int, rad);
        QStandardItemModel modell;
        const QList<std::pair<int, QString>> rader {{3, "a"}, {7, "b"}, {7, "c"}, {12, "d"}};
        for (const auto &[nokkel, navn] : rader)
            modell.appendRow({new QStandardItem(QString::number(nokkel)), new QStandardItem(navn)});
        QTableView grid;
        grid.setSelectionBehavior(QAbstractItemView::SelectRows);
        grid.setModel(&modell);
        // Row 0 is selected first so that a cleared selection can be seen.
        grid.selectRow(0);
        QVERIFY(grid.selectionModel()->isRowSelected(0, {}));

        QCOMPARE(VelgRad(&grid, id), funnet);
        const QModelIndexList valgte = grid.selectionModel()->selectedRows();
        if (!funnet) {
            QVERIFY(valgte.isEmpty());
            return;
        }
        QCOMPARE(valgte.size(), 1);
        QCOMPARE(valgte.first().row(), rad);
        // The current index moves to the same row as the selection.
        QCOMPARE(grid.currentIndex().row(), rad);
    }
};

QTEST_MAIN(TestListerutiner)
#include "tst_listerutiner.moc"
