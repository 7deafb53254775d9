#pragma once
// Shows the rows of a list read in a grid: the headers, the rows, their
// colours and alignments, the column widths, then fitted.
class TAdvStringGrid;
struct GridRows;

// Returns the number of rows shown.
int ShowRows(TAdvStringGrid *grid, const GridRows &rows);
