#pragma once
// What a list read gives: headers, rows of cell texts and how they look
// (colours, alignments, column widths).  A grid shows them (ShowRows in
// the widgets), printed lists and exports can take them as they are.
// Rows are numbered from 0 here; a grid shows row i at its row i + 1.
#include <QColor>
#include <QList>
#include <QStringList>

struct GridRows {
    struct Colour {
        int col = -1;   // -1: the whole row
        int row = 0;
        QColor bg, fg;  // invalid: the default
    };
    struct Align {
        int col = 0, row = 0;
        Qt::Alignment align;
    };
    struct Bold {
        int col = -1;   // -1: the whole row
        int row = 0;
    };

    QStringList headers;            // one a column
    QList<QStringList> rows;
    QList<Colour> colours;          // in order: a cell's colour wins over its row's
    QList<Align> alignments;
    QList<Bold> bolds;              // totals rows and cells
    QList<QPair<int, Qt::Alignment>> colAlignments;   // a whole column, before the cells'
    QList<QPair<int, int>> widths;  // column, width (0 hides it) before fitting
    Qt::Alignment headerAlign = Qt::AlignCenter;
    bool headerBold = false;
    bool fit = true;                // visible columns fitted to their content
    bool ok = true;                 // the read succeeded

    // One blank column and no row, as a list shows before anything is read.
    static GridRows blank()
    {
        GridRows r;
        r.headers = QStringList{QString()};
        r.headerAlign = {};
        r.fit = false;
        return r;
    }

    int size() const { return int(rows.size()); }
    int add(const QStringList &cells)
    {
        rows << cells;
        return int(rows.size()) - 1;
    }
    void rowColour(int row, const QColor &bg, const QColor &fg) { colours << Colour{-1, row, bg, fg}; }
    void cellColour(int col, int row, const QColor &bg, const QColor &fg) { colours << Colour{col, row, bg, fg}; }
    void cellAlign(int col, int row, Qt::Alignment a) { alignments << Align{col, row, a}; }
    void rowBold(int row) { bolds << Bold{-1, row}; }
    void cellBold(int col, int row) { bolds << Bold{col, row}; }
    void colWidth(int col, int width) { widths << qMakePair(col, width); }
    void colAlign(int col, Qt::Alignment a) { colAlignments << qMakePair(col, a); }
    // A failed read shows no rows.
    void failed()
    {
        ok = false;
        rows.clear();
        colours.clear();
        alignments.clear();
        bolds.clear();
    }
};
