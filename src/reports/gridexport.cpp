/*
 * Turns a TAdvStringGrid into a Rpt::TableSource and writes it as an .xlsx workbook after a file
 * dialog. The export builds the table from the grid and ties its progress callback to a
 * ProgressWindow's task. When the user cancels, it ends without any message.
 */
#include "gridexport.h"
#include "progresstask.h"
#include "advgrid.h"
#include "datamodule.h"
#include "dialogs.h"
#include "reporthooks.h"

#include <QFileInfo>

namespace Rpt {

TableSource gridTable(const TAdvStringGrid &grid)
{
    TableSource t;
    t.rowCount = grid.rowCount();
    t.colCount = grid.colCount();
    const TAdvStringGrid *g = &grid;
    // The cell reader keeps a pointer to the grid, so the grid must outlive the TableSource; the
    // cells are read only when the writer asks for them.
    t.cell = [g](int col, int row) { return g->cellText(col, row); };
    return t;
}

} // namespace Rpt

bool ExportGridExcel(TDataModule1 &dm, const TAdvStringGrid &grid, bool needsDataRow)
{
    if (needsDataRow && grid.rowCount() < 2)
        return false;
    QString file = Rpt::hooks().saveFileName(QStringLiteral("Export Excel"), dm.MesDocDir,
                                             Rpt::kindFilter(Rpt::ExportKind::Excel),
                                             Rpt::kindExtension(Rpt::ExportKind::Excel));
    if (file.isEmpty())
        return false;
    // Only a name without a suffix gets ".xlsx": "bilan" becomes "bilan.xlsx", while "bilan.v2" is
    // kept as it is.
    if (QFileInfo(file).suffix().isEmpty())
        file += QStringLiteral(".xlsx");
    if (QFileInfo::exists(file) && !Dlg::question(QStringLiteral("Le fichier existe déjà, voulez-vous l'écraser ?")))
        return false;
    QString msg;
    ProgressWindow progress(grid.window(), QStringLiteral("Export Excel"));
    Rpt::TableSource table = Rpt::gridTable(grid);
    table.progress = [&progress](int rows) { return progress.task().step(rows); };
    progress.task().start(QStringLiteral("%1 / %2 lignes écrites"), table.rowCount);
    const bool written = Rpt::WriteXlsx(file, table, &msg);
    progress.task().finish();
    if (!written && progress.task().cancelled())
        return false;   // stopped by the user: no file, nothing to tell
    if (!written) {
        Dlg::warning(msg);
        return false;
    }
    if (!msg.isEmpty())
        Dlg::info(msg);
    return true;
}
