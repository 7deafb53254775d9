/*
 * Fills a grid from a GridRows inside a single update: it clears the rows, sets the headers and
 * widths, loads the rows, then applies colours, alignments and bold, and fits the columns only
 * after the update has ended.
 */
#include "showrows.h"
#include "advgrid.h"
#include "gridrows.h"

int ShowRows(TAdvStringGrid *g, const GridRows &r)
{
    g->beginUpdate();
    g->clearRows();
    g->setColCount(int(r.headers.size()));
    g->setHeaders(r.headers);
    if (r.headerAlign != Qt::Alignment())
        g->setHeaderAlignment(r.headerAlign);
    if (r.headerBold)
        g->setHeaderBold(true);
    for (const auto &w : r.widths)
        g->setColWidth(w.first, w.second);
    g->setRows(r.rows);
    for (const GridRows::Colour &c : r.colours) {
        // GridRows counts data rows from 0 and the grid's row 0 holds the headers, hence row + 1;
        // a negative column means the whole row, for bold as well.
        if (c.col < 0)
            g->setRowColor(c.row + 1, c.bg, c.fg);
        else
            g->setCellColor(c.col, c.row + 1, c.bg, c.fg);
    }
    for (const auto &a : r.colAlignments)
        g->setColAlignment(a.first, a.second);
    for (const GridRows::Align &a : r.alignments)
        g->setCellAlignment(a.col, a.row + 1, a.align);
    for (const GridRows::Bold &b : r.bolds) {
        if (b.col < 0)
            g->setRowBold(b.row + 1, true);
        else
            g->setCellBold(b.col, b.row + 1, true);
    }
    g->endUpdate();
    if (r.fit)
        g->autoSizeColumns();
    return r.size();
}
