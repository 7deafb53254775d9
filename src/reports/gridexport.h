#pragma once
// "Export Excel" of the list and statistics grids.
#include "tablewriters.h"

class TAdvStringGrid;
class TDataModule1;

namespace Rpt {

// The whole grid as a table: every column, row 0 the header.
TableSource gridTable(const TAdvStringGrid &grid);

} // namespace Rpt

// Asks for the file (starting in the documents folder), asks before
// replacing one, and writes the whole grid as an .xlsx workbook. With
// needsDataRow, a grid with only its header exports nothing. The file is not
// opened. Returns true when a file was written.
bool ExportGridExcel(TDataModule1 &dm, const TAdvStringGrid &grid, bool needsDataRow = false);
