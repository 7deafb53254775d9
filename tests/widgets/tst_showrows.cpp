// Rows of a list read shown in the grid: texts, colours (a cell's over its
// row's), alignments, widths, and a second showing replacing the first.
#include "advgrid.h"
#include "gridrows.h"
#include "showrows.h"

#include <QTest>

// Each slot builds its own grid, so nothing carries over from one slot to the next except what
// ShowRows itself keeps on a grid.
class TstShowRows : public QObject {
    Q_OBJECT
private slots:
    void rowsWithTheirLook();
    void showingAgainReplaces();
};

namespace {

GridRows sample()
{
    GridRows r;
    r.headers = {"N°", "Immat", "Clé"};
    r.headerBold = true;
    r.colWidth(2, 0);
    const int a = r.add({"1", "F-GABC\rsecond line", "k1"});
    const int b = r.add({"2", "F-HBXC", "k2"});
    r.rowColour(a, QColor(), Qt::red);
    r.cellColour(1, a, Qt::yellow, Qt::black);
    r.cellAlign(0, b, Qt::AlignRight | Qt::AlignVCenter);
    return r;
}

} // namespace

void TstShowRows::rowsWithTheirLook()
{
    TAdvStringGrid g;
    // ShowRows returns the number of data rows (2 here). The grid adds the header row, so rowCount
    // is 3 and cellText takes (column, row), with data starting at row 1.
    QCOMPARE(ShowRows(&g, sample()), 2);
    QCOMPARE(g.headers(), QStringList({"N°", "Immat", "Clé"}));
    QCOMPARE(g.rowCount(), 3);
    // The carriage return stored in the row comes back as a line feed in the cell.
    QCOMPARE(g.cellText(1, 1), QString("F-GABC\nsecond line"));
    QCOMPARE(g.cellText(2, 2), QString("k2"));
    QVERIFY(g.headerBold());
    // The sample sets no header alignment, yet headers come out horizontally centred; only the
    // horizontal bits are compared.
    QCOMPARE(g.headerAlignment(0) & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    // the row's colour, and the cell's over it
    QCOMPARE(g.cellForeground(0, 1), QColor(Qt::red));
    QCOMPARE(g.cellForeground(1, 1), QColor(Qt::black));
    QCOMPARE(g.cellBackground(1, 1), QColor(Qt::yellow));
    // Row b was given no colour, so its cells keep an invalid foreground rather than inheriting
    // row a's red.
    QVERIFY(!g.cellForeground(0, 2).isValid());
    QCOMPARE(g.cellAlignment(0, 2), Qt::AlignRight | Qt::AlignVCenter);
    // fitted, the hidden column staying hidden
    QVERIFY(g.colWidth(1) > 0);
    QVERIFY(!g.isColumnVisible(2));
}

void TstShowRows::showingAgainReplaces()
{
    TAdvStringGrid g;
    ShowRows(&g, sample());
    g.sortByColumn(0, Qt::DescendingOrder);
    GridRows r;
    r.headers = {"Nom", "Ville"};
    r.add({"Dupont", "Paris"});
    QCOMPARE(ShowRows(&g, r), 1);
    QCOMPARE(g.colCount(), 2);
    QCOMPARE(g.rowCount(), 2);
    QCOMPARE(g.cellText(0, 1), QString("Dupont"));
    // Row 1 now holds the new data, and neither row a's red foreground nor its yellow cell
    // background is left on it.
    QVERIFY(!g.cellForeground(0, 1).isValid());
    QVERIFY(!g.cellBackground(1, 1).isValid());
    QCOMPARE(g.sortColumn(), -1);

    // Showing a blank list still leaves one column and one empty header row, not an empty grid.
    ShowRows(&g, GridRows::blank());
    QCOMPARE(g.colCount(), 1);
    QCOMPARE(g.rowCount(), 1);
    QCOMPARE(g.cellText(0, 0), QString());
}

QTEST_MAIN(TstShowRows)
#include "tst_showrows.moc"
