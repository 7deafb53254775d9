// Picture of the equipment list grid of a demo aircraft (the red lines are
// the items within the lead times): shot_equip OUT.png [AIRCRAFT].
#include "advgrid.h"
#include "datamodule.h"
#include "equipement.h"
#include "shop.h"

#include <QApplication>
#include <QTest>
#include <cstdio>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // Without an output path there is nothing to save; exit code 2 marks a usage error, apart from
    // code 1 for a shop that could not be built.
    if (argc < 2)
        return 2;
    TestSupport::Shop shop;
    if (!shop.create(true))
        return 1;
    TDataModule1 &dm = *shop.sys;
    dm.ParamAlterteJour = 30;
    dm.ParamAlterteHeure = 10;
    TAdvStringGrid grid;
    bool trtok = true;
    // The second argument is the aircraft id, "1" when absent; the returned count n decides the
    // exit code at the end.
    const int n = ChargeListeEquip(dm, argc > 2 ? argv[2] : "1", "EQP", &grid, true, trtok);
    // Width 0 hides the first four columns in the picture.
    for (int c = 0; c < 4; ++c)
        grid.setColWidth(c, 0);
    grid.autoSizeColumns();
    grid.resize(1250, 700);
    grid.show();
    (void)QTest::qWaitForWindowExposed(&grid);
    // Lets pending paint events run so the grab shows drawn cells.
    QApplication::processEvents();
    grid.grab().save(QString::fromLocal8Bit(argv[1]));
    // Row 0 is skipped; each data row prints the first line of column 5, columns 10 and 11 with
    // breaks flattened, and whether column 11 is red.
    for (int r = 1; r < grid.rowCount(); ++r)
        std::printf("%s | %s | %s | %s\n", qPrintable(grid.cellText(5, r).section('\n', 0, 0)),
                    qPrintable(grid.cellText(10, r).replace('\n', ' ')),
                    qPrintable(grid.cellText(11, r).replace('\n', ' ')),
                    grid.cellForeground(11, r) == QColor(Qt::red) ? "ROUGE" : "noir");
    // Succeeds only when at least one item was loaded.
    return n > 0 ? 0 : 1;
}
