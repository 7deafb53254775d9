// The list grid: cell API, bulk fill, hidden columns, lazily fitted row
// heights, sorting, check boxes, colours, column fitting, search bar, signals.
#include "advgrid.h"

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QToolButton>

// The test class for TAdvStringGrid. The static helpers build, show and drive a grid, and each
// private slot is one test that QTEST_MAIN runs in the order declared here. A slot ending in _data
// supplies the table rows that the slot of the same name fetches with QFETCH.
class TstAdvGrid : public QObject {
    Q_OBJECT
private:
    // A shown grid with the given rows (header row first).
    static void fill(TAdvStringGrid &g, const QList<QStringList> &rows)
    {
        // The column count comes from the header row, so any data row longer than the header loses
        // its extra texts (cellsRowsAndHeader shows addRow dropping them). rows must not be empty,
        // because first() is called on it.
        g.setColCount(int(rows.first().size()));
        g.setHeaders(rows.first());
        // The rows are added between beginUpdate and endUpdate so that the model publishes a
        // single reset instead of one signal per row, as bulkFillEmitsOneReset checks.
        g.beginUpdate();
        for (qsizetype i = 1; i < rows.size(); ++i)
            g.addRow(rows.at(i));
        g.endUpdate();
    }
    static void showGrid(TAdvStringGrid &g, QSize size = QSize(700, 400))
    {
        g.resize(size);
        g.show();
        // QVERIFY in a helper returns only from the helper. A window that never gets exposed logs
        // a failure, but the calling test carries on.
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        // Lets queued layout and row fitting run, so that row heights and visual rects are real
        // when the test reads them.
        QCoreApplication::processEvents();
    }
    static QStringList column(const TAdvStringGrid &g, int col)
    {
        QStringList out;
        // Starts at row 1 because grid row 0 holds the headers, which the horizontal header view
        // shows instead of the model.
        for (int r = 1; r < g.rowCount(); ++r)
            out << g.cellText(col, r);
        return out;
    }
    static void clickHeader(TAdvStringGrid &g, int col)
    {
        QHeaderView *h = g.view()->horizontalHeader();
        // Aims at the middle of the section as placed in the header's viewport, so the click still
        // lands on the right section when the header is scrolled.
        const QPoint p(h->sectionViewportPosition(col) + h->sectionSize(col) / 2, h->height() / 2);
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, p);
    }
    static QPoint cellCentre(TAdvStringGrid &g, int col, int row)
    {
        // Grid row r is model row r - 1, because the header row is not a model row. Grid row 1 is
        // therefore model row 0, and the column is the same in both.
        return g.view()->visualRect(g.view()->model()->index(row - 1, col)).center();
    }

private slots:
    void cellsRowsAndHeader();
    void lineBreaksNormalised_data();
    void lineBreaksNormalised();
    void bulkFillEmitsOneReset();
    void hiddenColumns();
    void rowHeightsFitVisibleRowsOnly();
    void sortByHeaderClick_data();
    void sortByHeaderClick();
    void sortKeepsRowAttributesAndSelection();
    void checkBoxes();
    void coloursArePainted();
    void autoSizeColumnsFindsWidestText();
    void searchNextPreviousCaseAndHidden();
    void searchBarControls();
    void signalsForScreens();
    void editing();
};

void TstAdvGrid::cellsRowsAndHeader()
{
    TAdvStringGrid g;
    // A new grid already counts its header row, so rowCount is 1 with no data.
    QCOMPARE(g.rowCount(), 1);
    g.setColCount(3);
    g.setHeaders({"N°", "Immat", "Type"});
    // Cells takes the column first and then the row. Row 0 reads the header text.
    QCOMPARE(g.Cells(1, 0), QString("Immat"));
    QCOMPARE(g.addRow(), 1);
    // Four texts into three columns. The row is returned as 2 and "extra" is not kept.
    QCOMPARE(g.addRow({"2", "F-GBCD", "DR400", "extra"}), 2);
    g.setCell(1, 1, "F-GABC");
    QCOMPARE(g.rowCount(), 3);
    QCOMPARE(g.cellText(1, 1), QString("F-GABC"));
    QCOMPARE(g.cellText(2, 2), QString("DR400"));
    QCOMPARE(g.cellText(3, 2), QString());   // beyond the columns: dropped

    // Out of range: ignored on write, empty on read.
    g.setCell(5, 1, "x");
    g.setCell(0, 9, "x");
    QCOMPARE(g.cellText(0, 9), QString());
    QCOMPARE(g.rowCount(), 3);

    // Inserting at row 1 pushes the old row 1 ("F-GABC") down to row 2.
    QCOMPARE(g.insertRow(1), 1);
    QCOMPARE(g.cellText(1, 2), QString("F-GABC"));
    g.removeRow(1);
    QCOMPARE(g.cellText(1, 1), QString("F-GABC"));

    // The count includes the header row, so 5 means four data rows. The added rows are empty.
    g.setRowCount(5);
    QCOMPARE(g.rowCount(), 5);
    QCOMPARE(g.cellText(1, 4), QString());

    // Shrinking the columns drops their texts for good.
    g.setColCount(2);
    g.setColCount(3);
    QCOMPARE(g.cellText(2, 2), QString());

    // Only the header row survives, with its texts.
    g.clearRows();
    QCOMPARE(g.rowCount(), 1);
    QCOMPARE(g.cellText(1, 0), QString("Immat"));

    // Replaces every data row. The second row has four texts for three columns, so "f" is dropped
    // and row 2 column 2 reads "e".
    g.setRows({{"a", "b"}, {"c", "d", "e", "f"}});
    QCOMPARE(g.rowCount(), 3);
    QCOMPARE(g.cellText(2, 2), QString("e"));
}

void TstAdvGrid::lineBreaksNormalised_data()
{
    QTest::addColumn<QString>("in");
    QTest::addColumn<QString>("out");
    // Each row pairs an input with the expected text: CR and CRLF both become LF. In "mixed",
    // "\r\r" gives two LFs and the trailing "\r\n" gives one.
    QTest::newRow("CR") << "Date : 01/02/2020\rHdv : 12h05" << "Date : 01/02/2020\nHdv : 12h05";
    QTest::newRow("CRLF") << "a\r\nb\r\nc" << "a\nb\nc";
    QTest::newRow("LF") << "a\nb" << "a\nb";
    QTest::newRow("mixed") << "a\r\rb\r\n" << "a\n\nb\n";
}

void TstAdvGrid::lineBreaksNormalised()
{
    QFETCH(QString, in);
    QFETCH(QString, out);
    TAdvStringGrid g;
    g.setColCount(2);
    g.setRowCount(2);
    g.setCell(0, 1, in);
    // setRows then replaces the data rows, so row 1 is the text from setRows, row 2 comes from the
    // second addRow, and row 0 comes from setHeaders. Those three results are what the comparisons
    // below check.
    g.addRow({in, in});
    g.setRows({{in}});
    g.addRow({in});
    g.setHeaders({in});
    QCOMPARE(g.cellText(0, 1), out);
    QCOMPARE(g.cellText(0, 2), out);
    QCOMPARE(g.cellText(0, 0), out);
}

void TstAdvGrid::bulkFillEmitsOneReset()
{
    TAdvStringGrid g;
    g.setColCount(4);
    QAbstractItemModel *m = g.view()->model();
    QSignalSpy changed(m, &QAbstractItemModel::dataChanged);
    QSignalSpy inserted(m, &QAbstractItemModel::rowsInserted);
    QSignalSpy reset(m, &QAbstractItemModel::modelReset);
    g.beginUpdate();
    // Updates nest by count. Only the outermost endUpdate ends the bulk mode, which is why reset
    // is still 0 after the first endUpdate below.
    g.beginUpdate();   // nested
    for (int i = 0; i < 2000; ++i) {
        const int r = g.addRow();
        for (int c = 0; c < 4; ++c)
            g.setCell(c, r, QString::number(i * c));
        g.setRowColor(r, Qt::green);
    }
    g.endUpdate();
    QCOMPARE(reset.count(), 0);
    g.endUpdate();
    // The whole fill publishes no dataChanged and no rowsInserted, only the single modelReset.
    QCOMPARE(changed.count(), 0);
    QCOMPARE(inserted.count(), 0);
    QCOMPARE(reset.count(), 1);
    QCOMPARE(m->rowCount(), 2000);
    // Row 2000 is the row added at i = 1999, so column 3 holds 1999 * 3 = 5997.
    QCOMPARE(g.cellText(3, 2000), QString::number(1999 * 3));
}

void TstAdvGrid::hiddenColumns()
{
    TAdvStringGrid g;
    fill(g, {{"ID", "Immat", "Secret", "Type"}, {"1", "F-GABC", "caché", "DR400"}});
    // A width of 0 hides the column in the view, just as hideColumn does. visibleColumns then
    // lists only columns 1 and 3.
    g.setColWidth(2, 0);
    g.hideColumn(0);
    QCOMPARE(g.colWidth(2), 0);
    QVERIFY(g.view()->isColumnHidden(2));
    QCOMPARE(g.visibleColumns(), (QList<int>{1, 3}));
    // Width 0 keeps the text: screens read hidden ids.
    QCOMPARE(g.cellText(2, 1), QString("caché"));

    // Auto-sizing leaves the hidden columns at width 0 and sizes only the visible ones.
    g.autoSizeColumns();
    QCOMPARE(g.colWidth(0), 0);
    QCOMPARE(g.colWidth(2), 0);
    QVERIFY(g.colWidth(1) > 0);

    // A non-zero width shows the column again and keeps the exact width given.
    g.setColWidth(2, 90);
    QCOMPARE(g.colWidth(2), 90);

    // Columns added and hidden inside a bulk update are hidden once it ends.
    g.beginUpdate();
    g.setColCount(6);
    g.setColWidth(5, 0);
    g.setColWidth(4, 33);
    g.endUpdate();
    QCOMPARE(g.colWidth(5), 0);
    QVERIFY(g.view()->isColumnHidden(5));
    QCOMPARE(g.colWidth(4), 33);
}

void TstAdvGrid::rowHeightsFitVisibleRowsOnly()
{
    TAdvStringGrid g;
    // Grid row 2 has three lines through CR breaks. Grid row 3 has four lines, but only in column
    // 1, which is hidden next.
    fill(g, {{"A", "Hidden"}, {"one", ""}, {"l1\rl2\rl3", ""}, {"single", "h1\nh2\nh3\nh4"}});
    g.setColWidth(1, 0);
    const int many = 3000;
    g.beginUpdate();
    // The 3000 two-line rows become grid rows 4 to 3003.
    for (int i = 0; i < many; ++i)
        g.addRow({"x\ny"});
    g.endUpdate();
    showGrid(g);
    QTableView *v = g.view();
    const int base = v->verticalHeader()->defaultSectionSize();

    // v->rowHeight takes model rows: 0 is grid row 1 ("one"), 1 is the three-line row and 2 is the
    // row whose lines are all in the hidden column.
    QCOMPARE(v->rowHeight(0), base);
    // Three lines need at least two line spacings over the one-line default.
    QVERIFY2(v->rowHeight(1) >= base + 2 * QFontMetrics(v->font()).lineSpacing(), "three lines fit");
    QCOMPARE(v->rowHeight(2), base);   // lines in a hidden column do not count
    // g.rowHeight takes grid rows, so 4 and 5 are the first two "x\ny" rows.
    QCOMPARE(g.rowHeight(4), g.rowHeight(5));
    QVERIFY(g.rowHeight(4) > base);

    // Far rows are not measured until they come on screen...
    QCOMPARE(v->rowHeight(2500), base);
    g.selectRow(2501);
    QCoreApplication::processEvents();
    QVERIFY(v->rowHeight(2500) > base);
    QVERIFY(v->rowHeight(many - 1) == base);
    // ...or are asked for.
    QVERIFY(g.rowHeight(many + 3) > base);

    // Showing the hidden column makes its lines count.
    g.setColWidth(1, 60);
    // Scrolls back to the top so that model row 2, now with its four lines in a shown column, is
    // fitted again.
    g.selectRow(1);
    QCoreApplication::processEvents();
    QVERIFY(v->rowHeight(2) > base + 2 * QFontMetrics(v->font()).lineSpacing());

    // A text change refits its row.
    g.setCell(0, 2, "one line");
    g.setColWidth(1, 0);
    QCoreApplication::processEvents();
    g.view()->viewport()->repaint();
    QCOMPARE(v->rowHeight(1), base);
}

void TstAdvGrid::sortByHeaderClick_data()
{
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QStringList>("ascending");
    // Each row pairs the values with their expected ascending order. Numbers compare by value, a
    // comma decimal counts ("1,25" falls between -0.75 and 3), dd/mm/yyyy dates and times compare
    // in time order, and "h"/"H" durations compare as durations.
    QTest::newRow("integers") << QStringList{"12", "-3", "100", "2"} << QStringList{"-3", "2", "12", "100"};
    QTest::newRow("decimals") << QStringList{"12.50", "3", "-0.75", "1,25", "12.05"}
                              << QStringList{"-0.75", "1,25", "3", "12.05", "12.50"};
    QTest::newRow("percent") << QStringList{"45.00 %", "5.00 %", "100.00 %"}
                             << QStringList{"5.00 %", "45.00 %", "100.00 %"};
    QTest::newRow("dates") << QStringList{"01/02/2024", "31/12/2023", "15/01/2024", "02/01/2023"}
                           << QStringList{"02/01/2023", "31/12/2023", "15/01/2024", "01/02/2024"};
    QTest::newRow("date and time") << QStringList{"01/01/2024 10:00:00", "31/12/2023 23:59:59", "01/01/2024 09:30:00"}
                                   << QStringList{"31/12/2023 23:59:59", "01/01/2024 09:30:00", "01/01/2024 10:00:00"};
    QTest::newRow("durations") << QStringList{"12h05", "2 H 30", "-1h00", "100h00"}
                               << QStringList{"-1h00", "2 H 30", "12h05", "100h00"};
    // The expected order ignores case and places "élan" after "Echo". An empty cell comes first,
    // numbers come before text, and "9" comes before "10".
    QTest::newRow("text, case and accents") << QStringList{"bravo", "Echo", "Alpha", "élan", "charlie"}
                                            << QStringList{"Alpha", "bravo", "charlie", "Echo", "élan"};
    QTest::newRow("empty first, numbers before text") << QStringList{"abc", "", "10", "9"}
                                                      << QStringList{"", "9", "10", "abc"};
}

void TstAdvGrid::sortByHeaderClick()
{
    QFETCH(QStringList, values);
    QFETCH(QStringList, ascending);
    TAdvStringGrid g;
    g.setColCount(2);
    g.setHeaders({"Rang", "Valeur"});
    // Column 0 holds the original index of each value, so every row stays identifiable after a
    // sort.
    for (int i = 0; i < values.size(); ++i)
        g.addRow({QString::number(i), values.at(i)});
    showGrid(g);
    QSignalSpy sorted(&g, &TAdvStringGrid::sorted);

    // The first click on a section sorts it ascending and the second sorts it descending. Each
    // click emits sorted, whose second argument is the sort order.
    clickHeader(g, 1);
    QCOMPARE(column(g, 1), ascending);
    QCOMPARE(g.sortColumn(), 1);
    clickHeader(g, 1);
    QStringList descending(ascending.rbegin(), ascending.rend());
    QCOMPARE(column(g, 1), descending);
    QCOMPARE(sorted.count(), 2);
    QCOMPARE(sorted.last().at(1).value<Qt::SortOrder>(), Qt::DescendingOrder);

    // Not sortable: header clicks leave the order.
    g.setSortable(false);
    clickHeader(g, 1);
    QCOMPARE(column(g, 1), descending);

    // A refill forgets the sort.
    g.clearRows();
    // clearRows resets the sort column to -1, which sortByHeaderClick reads back.
    QCOMPARE(g.sortColumn(), -1);
}

void TstAdvGrid::sortKeepsRowAttributesAndSelection()
{
    TAdvStringGrid g;
    g.setColCount(3);
    g.setHeaders({"Nom", "Montant", "Choix"});
    g.addRow({"c", "30"});
    g.addRow({"a", "10"});
    g.addRow({"b", "20\nsecond line"});
    // The attributes are set by grid row before sorting: row 1 is "c", row 2 is "a" and row 3 is
    // "b". After the sort they move to "a" = 1, "b" = 2, "c" = 3.
    g.setRowColor(1, Qt::yellow, Qt::black);       // "c"
    g.setCellColor(1, 2, Qt::red, Qt::white);      // "a"
    g.setRowBold(3, true);                         // "b"
    g.addCheckBox(2, 1, true);
    g.addCheckBox(2, 2, false);
    g.addCheckBox(2, 3, true);
    g.setCellAlignment(1, 1, Qt::AlignRight);
    showGrid(g);
    g.selectRow(1);   // "c"
    QSignalSpy selection(&g, &TAdvStringGrid::selectionChanged);

    g.sortByColumn(0);
    QCOMPARE(column(g, 0), (QStringList{"a", "b", "c"}));
    // The red cell set on "a" at (1, 2) is now read at (1, 1). It covers only that cell, so column
    // 0 of the same row has no background.
    QCOMPARE(g.cellBackground(1, 1), QColor(Qt::red));
    QCOMPARE(g.cellForeground(1, 1), QColor(Qt::white));
    QVERIFY(!g.cellBackground(0, 1).isValid());
    QVERIFY(g.cellBold(0, 2));
    // The yellow row colour followed "c" to row 3, and so did its right alignment from (1, 1).
    QCOMPARE(g.cellBackground(0, 3), QColor(Qt::yellow));
    QCOMPARE(g.cellAlignment(1, 3) & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    // The boxes were true, false, true for c, a, b. In the new order a, b, c they read false,
    // true, true.
    QCOMPARE((QList<bool>{g.isChecked(2, 1), g.isChecked(2, 2), g.isChecked(2, 3)}), (QList<bool>{false, true, true}));
    QVERIFY(g.hasCheckBox(2, 3));
    // The selection follows its row and screens hear of its new index.
    QCOMPARE(g.selectedRow(), 3);
    QCOMPARE(g.cellText(0, g.selectedRow()), QString("c"));
    QCOMPARE(selection.count(), 1);
    QCOMPARE(selection.first().at(0).toInt(), 3);
    // The two-line row now at row 2 gets its height on screen.
    g.view()->viewport()->repaint();
    // The two-line "b" row is now model row 1 and is taller. Model row 2 ("c") is back to the
    // one-line height of model row 0.
    QVERIFY(g.view()->rowHeight(1) > g.view()->rowHeight(0));
    QCOMPARE(g.view()->rowHeight(2), g.view()->rowHeight(0));
}

void TstAdvGrid::checkBoxes()
{
    TAdvStringGrid g;
    // Column 0 is left empty for the boxes. Grid rows 1 and 2 get boxes and row 3 has none.
    fill(g, {{"", "Nom", "Coef"}, {"", "Dupont", "1"}, {"", "Martin", "2"}, {"", "Sans case", "3"}});
    g.addCheckBox(0, 1, true);
    g.addCheckBox(0, 2, false);
    showGrid(g);
    QSignalSpy clicked(&g, &TAdvStringGrid::checkBoxClicked);

    QVERIFY(g.isChecked(0, 1));
    QVERIFY(!g.isChecked(0, 2));
    QVERIFY(!g.hasCheckBox(0, 3));
    g.setChecked(0, 3, true);   // no box there: nothing appears
    QVERIFY(!g.hasCheckBox(0, 3) && !g.isChecked(0, 3));
    g.setChecked(0, 2, true);
    QVERIFY(g.isChecked(0, 2));
    QCOMPARE(clicked.count(), 0);   // program changes are not clicks

    // A click on the box toggles it.
    QTest::mouseClick(g.view()->viewport(), Qt::LeftButton, {}, cellCentre(g, 0, 1));
    QVERIFY(!g.isChecked(0, 1));
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(clicked.last(), (QList<QVariant>{0, 1, false}));

    // Space toggles the row's box even when another cell is current.
    g.view()->setFocus();
    g.view()->setCurrentIndex(g.view()->model()->index(1, 1));
    // The current cell is model (1, 1), which is grid row 2 column 1. Space toggles that row's box
    // in column 0 from the checked state set above to unchecked.
    QTest::keyClick(g.view(), Qt::Key_Space);
    QVERIFY(!g.isChecked(0, 2));
    QCOMPARE(clicked.last(), (QList<QVariant>{0, 2, false}));
    // A row without a box: space does nothing.
    g.view()->setCurrentIndex(g.view()->model()->index(2, 1));
    QTest::keyClick(g.view(), Qt::Key_Space);
    QCOMPARE(clicked.count(), 2);

    g.removeCheckBox(0, 1);
    QVERIFY(!g.hasCheckBox(0, 1));
}

void TstAdvGrid::coloursArePainted()
{
    TAdvStringGrid g;
    fill(g, {{"A", "B", "C"}, {"", "", ""}, {"", "", ""}, {"", "", ""}});
    g.setRowColor(1, Qt::yellow, Qt::black);
    // A cell colour takes precedence over its row colour, so (1, 1) paints red inside the yellow
    // row.
    g.setCellColor(1, 1, Qt::red, Qt::white);   // wins over its row's
    g.setCellColor(2, 2, QColor(0, 0, 255));
    // An invalid QColor removes the cell colour, so (2, 2) paints with the palette's Base colour.
    g.setCellColor(2, 2, QColor());               // removed again
    showGrid(g);
    // Keep the focused cell out of the rows looked at.
    g.view()->selectionModel()->setCurrentIndex(g.view()->model()->index(2, 0), QItemSelectionModel::Clear);
    const QImage img = g.view()->viewport()->grab().toImage();
    auto pixel = [&](int col, int row) {
        // Samples the centre pixel of an empty cell. There only the background is painted, so the
        // pixel shows the cell's fill colour.
        return QColor(img.pixel(g.view()->visualRect(g.view()->model()->index(row - 1, col)).center()));
    };
    QCOMPARE(pixel(0, 1), QColor(Qt::yellow));
    QCOMPARE(pixel(1, 1), QColor(Qt::red));
    QCOMPARE(pixel(2, 1), QColor(Qt::yellow));
    QCOMPARE(pixel(2, 2), g.view()->palette().color(QPalette::Base));
    QVERIFY(!g.cellBackground(2, 2).isValid());
}

void TstAdvGrid::autoSizeColumnsFindsWidestText()
{
    TAdvStringGrid g;
    g.setColCount(3);
    // The header of column 1 is far wider than its "x" cells, so that column's width must come
    // from the header.
    g.setHeaders({"N°", "Un en-tête plus large que ses cellules", "Désignation"});
    g.beginUpdate();
    for (int i = 0; i < 5000; ++i)
        g.addRow({QString::number(i), "x", "court"});
    const QString widest = "WWWWWWWWWWWWWWWWWWWWWWWWWW";
    // The widest text sits deep in the data (row 4321) and the multi-line cell is on the last row,
    // so the sizing must scan every row and not only the rows on screen.
    g.setCell(0, 4321, widest);
    g.setCell(2, 5000, "première\nune deuxième ligne nettement plus longue que tout");
    g.endUpdate();
    g.autoSizeColumns(0);
    const QFontMetrics fm(g.view()->font());
    QVERIFY(g.colWidth(0) >= fm.horizontalAdvance(widest));
    // The width covers the widest text plus a margin of at most 40 pixels.
    QVERIFY(g.colWidth(0) <= fm.horizontalAdvance(widest) + 40);
    QVERIFY(g.colWidth(1) >= fm.horizontalAdvance(g.cellText(1, 0)));
    QVERIFY(g.colWidth(2) >= fm.horizontalAdvance("une deuxième ligne nettement plus longue que tout"));
    // A multi-line cell counts by its longest line. The width fits that line but stays below the
    // two lines put end to end.
    QVERIFY(g.colWidth(2) < fm.horizontalAdvance("première une deuxième ligne nettement plus longue que tout"));
}

void TstAdvGrid::searchNextPreviousCaseAndHidden()
{
    TAdvStringGrid g;
    // Column 1 is hidden next. Matches for "alpha", ignoring case, are at row 1 col 0, row 2 col 2
    // and row 3 col 1, the last one in the hidden column.
    fill(g, {{"A", "Caché", "B"},
             {"Alpha", "secret", "x"},
             {"beta", "", "ALPHA"},
             {"gamma", "alpha", ""},
             {"delta", "", "y"}});
    g.setColWidth(1, 0);
    showGrid(g);

    // Each search starts after the current cell and selects the row of the match it finds.
    QVERIFY(g.findText("alpha", true, Qt::CaseInsensitive));
    QCOMPARE(g.selectedRow(), 1);
    QVERIFY(g.findText("alpha", true, Qt::CaseInsensitive));
    QCOMPARE(g.selectedRow(), 2);
    QCOMPARE(g.view()->currentIndex().column(), 2);
    QVERIFY(g.findText("alpha", true, Qt::CaseInsensitive));   // hidden cell of row 3 skipped, wraps
    QCOMPARE(g.selectedRow(), 1);
    QVERIFY(g.findText("alpha", false, Qt::CaseInsensitive));   // previous wraps back
    QCOMPARE(g.selectedRow(), 2);
    // The only lower-case "alpha" is in the hidden column, so the search fails.
    QVERIFY(!g.findText("alpha", true, Qt::CaseSensitive));
    QCOMPARE(g.selectedRow(), 2);   // a failed search keeps the selection
    QVERIFY(g.findText("ALPHA", true, Qt::CaseSensitive));
    QCOMPARE(g.selectedRow(), 2);
    // "secret" appears only in the hidden column, so it is never found.
    QVERIFY(!g.findText("secret", true, Qt::CaseInsensitive));

    // The visible cells containing "a", ignoring case, are Alpha, beta, ALPHA, gamma and delta,
    // which makes 5. The highlight shows through BackgroundRole.
    QCOMPARE(g.highlightAll("a", Qt::CaseInsensitive), 5);
    const QModelIndex beta = g.view()->model()->index(1, 0);
    const QModelIndex y = g.view()->model()->index(3, 2);
    QVERIFY(beta.data(Qt::BackgroundRole).isValid());
    QVERIFY(!y.data(Qt::BackgroundRole).isValid());
    // An empty text finds nothing, returns 0 and clears the marks left by the earlier call.
    QCOMPARE(g.highlightAll(QString(), Qt::CaseInsensitive), 0);
    QVERIFY(!beta.data(Qt::BackgroundRole).isValid());
}

void TstAdvGrid::searchBarControls()
{
    QWidget window;
    // The grid is a child of window so that the bar's buttons live under the grid and the shown
    // window can receive Ctrl+F.
    auto *g = new TAdvStringGrid(&window);
    fill(*g, {{"Immat", "Type"}, {"F-GABC", "DR400"}, {"F-HXYZ", "PA28"}, {"F-GDEF", "dr400 club"}});
    g->setGeometry(0, 0, 600, 300);
    QVERIFY(!g->isSearchBarVisible());
    // PreparesearchFooter adds the search bar to the grid and makes it visible.
    PreparesearchFooter(g);
    QVERIFY(g->isSearchBarVisible());
    window.resize(600, 300);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // Finds a bar button by its label, or returns null when no button has that label.
    auto button = [g](const QString &text) {
        for (QPushButton *b : g->findChildren<QPushButton *>())
            if (b->text() == text)
                return b;
        return static_cast<QPushButton *>(nullptr);
    };
    QPushButton *next = button("Suivant"), *previous = button("Précédent"), *show = button("Montrer");
    QVERIFY(next && previous && show);
    QCOMPARE(next->toolTip(), QString("Occurence suivante"));
    QCOMPARE(previous->toolTip(), QString("Occurence précédente"));
    QCheckBox *matchCase = g->findChild<QCheckBox *>();
    QVERIFY(matchCase);
    QCOMPARE(matchCase->text(), QString("Respecter casse"));
    QToolButton *close = nullptr;
    for (QToolButton *b : g->findChildren<QToolButton *>())
        if (b->toolTip() == "Fermer, utilisez CTRL+F pour réafficher la barre de recherche")
            close = b;
    QVERIFY(close);
    for (QWidget *w : std::initializer_list<QWidget *>{next, previous, show, matchCase, close})
        QVERIFY(w->isVisible());
    QLineEdit *field = g->findChild<QLineEdit *>();
    QVERIFY(field);
    QVERIFY(!field->accessibleName().isEmpty());

    // Typing searches at once; Enter and "Suivant" go on, "Précédent" back.
    field->setFocus();
    // Typing searches at every keystroke, so after "dr4" the first match, "DR400" in row 1, is
    // selected. Row 2 ("PA28") never matches.
    QTest::keyClicks(field, "dr4");
    QCOMPARE(g->selectedRow(), 1);
    QTest::keyClick(field, Qt::Key_Return);
    // Enter goes on to the next match, "dr400 club" in row 3. "Suivant" then wraps to row 1, and
    // "Précédent" goes back to row 3.
    QCOMPARE(g->selectedRow(), 3);
    next->click();
    QCOMPARE(g->selectedRow(), 1);
    previous->click();
    QCOMPARE(g->selectedRow(), 3);
    QVERIFY(field->hasFocus());

    matchCase->setChecked(true);
    next->click();
    QCOMPARE(g->selectedRow(), 3);   // "dr400 club" is the only lower-case match
    QTest::keyClicks(field, "x");    // "dr4x": nothing, the field says so
    QVERIFY(field->palette().color(QPalette::Base) != g->view()->palette().color(QPalette::Base));
    QCOMPARE(g->selectedRow(), 3);

    matchCase->setChecked(false);
    // "f-g" matches grid rows 1 and 3. After "Montrer" the marks are on model row 0 but not on
    // model row 1 ("F-HXYZ").
    field->setText("f-g");
    show->click();
    QVERIFY(g->view()->model()->index(0, 0).data(Qt::BackgroundRole).isValid());
    QVERIFY(!g->view()->model()->index(1, 0).data(Qt::BackgroundRole).isValid());

    // Escape closes the bar (and its marks); Ctrl+F brings it back with the focus.
    QTest::keyClick(field, Qt::Key_Escape);
    QVERIFY(!g->isSearchBarVisible());
    QVERIFY(window.isVisible());
    QVERIFY(!g->view()->model()->index(0, 0).data(Qt::BackgroundRole).isValid());
    // Ctrl+F is only delivered to an active window, so the test activates the window and waits for
    // it first.
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    g->view()->setFocus();
    QTest::keyClick(g->view(), Qt::Key_F, Qt::ControlModifier);
    QVERIFY(g->isSearchBarVisible());
    // QTRY_VERIFY waits, because the focus may reach the field only after further events are
    // processed.
    QTRY_VERIFY(field->hasFocus());
    close->click();
    QVERIFY(!g->isSearchBarVisible());
}

void TstAdvGrid::signalsForScreens()
{
    TAdvStringGrid g;
    fill(g, {{"N°", "Immat"}, {"1", "F-GABC"}, {"2", "F-GDEF"}});
    g.setAccessibleName("Appareils");
    showGrid(g);
    // The name set on the grid is copied to its view, the part that receives focus.
    QCOMPARE(g.view()->accessibleName(), QString("Appareils"));   // the focused part is named
    QSignalSpy dbl(&g, &TAdvStringGrid::rowDoubleClicked);
    QSignalSpy sel(&g, &TAdvStringGrid::selectionChanged);
    QSignalSpy menu(&g, &TAdvStringGrid::contextMenuRequested);
    QWidget *vp = g.view()->viewport();

    // Nothing is selected until a click, so selectedRow starts at -1.
    QCOMPARE(g.selectedRow(), -1);
    QTest::mouseClick(vp, Qt::LeftButton, {}, cellCentre(g, 1, 2));
    QCOMPARE(g.selectedRow(), 2);
    QCOMPARE(sel.last().at(0).toInt(), 2);

    QTest::mouseClick(vp, Qt::LeftButton, {}, cellCentre(g, 0, 1));
    // Only the double click emits rowDoubleClicked, with grid row 1. The single click before it
    // does not.
    QTest::mouseDClick(vp, Qt::LeftButton, {}, cellCentre(g, 0, 1));
    QCOMPARE(dbl.count(), 1);
    QCOMPARE(dbl.last().at(0).toInt(), 1);

    g.view()->setFocus();
    g.selectRow(2);
    // Return on the selected row emits rowDoubleClicked with that row, here 2.
    QTest::keyClick(g.view(), Qt::Key_Return);
    QCOMPARE(dbl.last().at(0).toInt(), 2);

    // Right click: the row under the mouse is selected and named.
    const QPoint p = cellCentre(g, 1, 1);
    QContextMenuEvent ev(QContextMenuEvent::Mouse, p, vp->mapToGlobal(p));
    QCoreApplication::sendEvent(vp, &ev);
    QCOMPARE(menu.count(), 1);
    QCOMPARE(menu.last().at(0).toInt(), 1);
    QCOMPARE(g.selectedRow(), 1);
    // A point three pixels above the bottom of the viewport lies below the two rows, so the
    // request is sent with row -1.
    QContextMenuEvent below(QContextMenuEvent::Mouse, QPoint(5, vp->height() - 3), vp->mapToGlobal(QPoint(5, vp->height() - 3)));
    QCoreApplication::sendEvent(vp, &below);
    QCOMPARE(menu.last().at(0).toInt(), -1);

    // Clearing the rows drops the selection and emits selectionChanged with -1.
    g.clearRows();
    QCOMPARE(g.selectedRow(), -1);
    QCOMPARE(sel.last().at(0).toInt(), -1);
}

void TstAdvGrid::editing()
{
    TAdvStringGrid g;
    fill(g, {{"Libellé", "Heures", "Minutes"}, {"Vol 1", "1", "30"}});
    // A grid is not editable by default.
    QVERIFY(!(g.view()->model()->flags(g.view()->model()->index(0, 1)) & Qt::ItemIsEditable));
    g.setEditable(true);
    g.setRowSelect(false);
    // The fixed first column stays uneditable and gets a background colour of its own, as the
    // checks below show.
    g.setFixedCols(1);
    g.setTabAppendsRow(true);
    showGrid(g);
    QSignalSpy edited(&g, &TAdvStringGrid::cellEdited);
    QAbstractItemModel *m = g.view()->model();
    QVERIFY(!(m->flags(m->index(0, 0)) & Qt::ItemIsEditable));
    QVERIFY(m->flags(m->index(0, 1)) & Qt::ItemIsEditable);
    QVERIFY(g.cellBackground(0, 1).isValid());   // fixed columns look fixed

    g.view()->setFocus();
    g.view()->setCurrentIndex(m->index(0, 1));
    QTest::keyClick(g.view(), Qt::Key_F2);
    QWidget *editor = QApplication::focusWidget();
    QVERIFY(qobject_cast<QLineEdit *>(editor));
    // F2 opens a QLineEdit that takes focus. Selecting everything makes the typed "2" replace the
    // "1".
    static_cast<QLineEdit *>(editor)->selectAll();
    QTest::keyClicks(editor, "2");
    QTest::keyClick(editor, Qt::Key_Return);
    // QTRY_COMPARE waits for the editor's commit to reach the cell.
    QTRY_COMPARE(g.cellText(1, 1), QString("2"));
    QCOMPARE(edited.count(), 1);
    QCOMPARE(edited.last(), (QList<QVariant>{1, 1}));

    g.view()->setCurrentIndex(m->index(0, 2));
    // Tab on the last column of the last row appends a row and moves to model (1, 1), the first
    // editable cell of the new row.
    QTest::keyClick(g.view(), Qt::Key_Tab);
    QCOMPARE(g.rowCount(), 3);
    QCOMPARE(g.view()->currentIndex(), m->index(1, 1));
}

// QTEST_MAIN creates the application and runs the slots. The moc include is needed because the
// class with Q_OBJECT is declared in this .cpp.
QTEST_MAIN(TstAdvGrid)
#include "tst_advgrid.moc"
