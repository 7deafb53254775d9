#pragma once
// TAdvStringGrid: the list grid of every list screen.
//
// Row 0 is the header row, data rows are 1 .. rowCount()-1, columns
// 0 .. colCount()-1.
// Cells hold plain text; "\r", "\r\n" and "\n" all break lines and are kept
// as "\n".  Out-of-range reads give an empty text, out-of-range writes are
// ignored.
//
//   grid->setColCount(3); grid->setHeaders({"N°", "Immat", "Type"});
//   grid->setColWidth(0, 0);                 // width 0 hides a column
//   grid->beginUpdate();                     // bulk fill: no per-cell signals
//   const int r = grid->addRow();            // returns the new row index
//   grid->setCell(1, r, "F-GABC");
//   grid->endUpdate();
//   grid->autoSizeColumns();                 // visible columns fitted to content
//
// Row heights follow their content, measured only for rows that come on
// screen (rowHeight(row) measures any row on demand).  Clicking a header sorts
// the rows themselves (numbers, dd/mm/yyyy dates, "12h05" durations by value,
// other texts alphabetically): Cells(col,row) always reads what is shown at
// that row, and colours, boldness and check boxes move with their rows.
// Ctrl+F inside the grid shows the search bar under it (a screen that wants
// Ctrl+F from its other fields calls showSearchBar() from its key handler: a
// second Ctrl+F shortcut in the window would be ambiguous).  Enter on a row counts
// as a double click.  The grid's accessible name and hint (tool tip) are the
// cell view's too.  Whatever is shown can be read back for printing and
// export: headers(), visibleColumns(), cellText(), cellBackground(),
// cellForeground(), cellAlignment(), cellBold(), isChecked(), colWidth(),
// rowHeight(), in the row order shown.
#include <QWidget>
#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

class QTableView;
class QPoint;

namespace AdvGrid {
class Model;
class View;
class SearchBar;
}

class TAdvStringGrid : public QWidget {
    Q_OBJECT
public:
    explicit TAdvStringGrid(QWidget *parent = nullptr);
    ~TAdvStringGrid() override;

    // ---- Shape ----
    int colCount() const;
    void setColCount(int count);
    int rowCount() const;                    // header row included
    void setRowCount(int count);             // 1 = header only
    int addRow();                            // appends an empty row, returns its index
    int addRow(const QStringList &cells);
    int insertRow(int row);                  // inserts before row (>= 1), returns its index
    void removeRow(int row);
    void clearRows();                        // header row only
    // Replaces every data row at once (header kept).
    void setRows(const QList<QStringList> &rows);
    // Bulk changes: nested calls allowed; views refresh once at the outer end.
    void beginUpdate();
    void endUpdate();

    // ---- Cells ----
    QString Cells(int col, int row) const { return cellText(col, row); }
    QString cellText(int col, int row) const;   // row 0 gives the header
    void setCell(int col, int row, const QString &text);
    void setHeaders(const QStringList &headers);   // adds columns when given more
    QStringList headers() const;

    // ---- Columns ----
    int colWidth(int col) const;             // 0 when hidden
    void setColWidth(int col, int width);    // 0 hides, > 0 shows at that width
    void hideColumn(int col) { setColWidth(col, 0); }
    bool isColumnVisible(int col) const { return colWidth(col) > 0; }
    // Visible columns in the order they are shown.
    QList<int> visibleColumns() const;
    // Fits every visible column to its content and header; hidden ones stay hidden.
    void autoSizeColumns(int extraPixels = 4);

    // ---- Look ----
    void setColAlignment(int col, Qt::Alignment align);
    void setCellAlignment(int col, int row, Qt::Alignment align);
    Qt::Alignment cellAlignment(int col, int row) const;
    void setHeaderAlignment(Qt::Alignment align);          // every header
    void setHeaderAlignment(int col, Qt::Alignment align);
    Qt::Alignment headerAlignment(int col) const;
    void setHeaderBold(bool bold);
    bool headerBold() const;
    void setHeaderHeight(int pixels);        // 0: fitted to the header texts
    int headerHeight() const;
    // An invalid colour removes that colour.  A cell's colour wins over its row's.
    void setRowColor(int row, const QColor &bg, const QColor &fg = QColor());
    void setCellColor(int col, int row, const QColor &bg, const QColor &fg = QColor());
    QColor cellBackground(int col, int row) const;   // as stored; invalid = default
    QColor cellForeground(int col, int row) const;
    void setRowBold(int row, bool bold);
    void setCellBold(int col, int row, bool bold);
    bool cellBold(int col, int row) const;
    int rowHeight(int row) const;            // row 0: the header height
    void setSelectionColors(const QColor &bg, const QColor &fg);

    // ---- Check boxes ----
    void addCheckBox(int col, int row, bool checked);
    void removeCheckBox(int col, int row);
    bool hasCheckBox(int col, int row) const;
    bool isChecked(int col, int row) const;
    void setChecked(int col, int row, bool checked);   // only where a box exists

    // ---- Selection ----
    int selectedRow() const;                 // -1 when none
    void selectRow(int row);                 // scrolls to it; < 1 clears the selection
    void setRowSelect(bool wholeRow);        // default: whole rows

    // ---- Sorting ----
    void setSortable(bool on);               // header clicks sort (default on)
    bool isSortable() const;
    void sortByColumn(int col, Qt::SortOrder order = Qt::AscendingOrder);
    int sortColumn() const;                  // -1 until sorted; reset by clearRows

    // ---- Editing (off by default) ----
    void setEditable(bool on);
    void setColReadOnly(int col, bool readOnly);
    // Fixed columns are read-only and drawn in the button colour (or fixedColor).
    void setFixedCols(int left, int right = 0);
    void setFixedColor(const QColor &bg);
    void setAlwaysEdit(bool on);             // editor opens on the current cell
    void setTabAppendsRow(bool on);          // Tab past the last cell appends a row

    // ---- Search bar ----
    void prepareSearchFooter();              // captions, hints, every control, shown
    void showSearchBar();                    // shows it and focuses the find field
    void hideSearchBar();
    bool isSearchBarVisible() const;
    // Searches visible cells from the current cell (excluded unless fromCurrent),
    // wrapping around; selects and shows the row found.
    bool findText(const QString &text, bool forward, Qt::CaseSensitivity cs, bool fromCurrent = false);
    // Marks every visible cell containing text; an empty text clears the marks.
    int highlightAll(const QString &text, Qt::CaseSensitivity cs);

    QTableView *view() const;

signals:
    void rowDoubleClicked(int row);
    void selectionChanged(int row);           // -1 when nothing is selected
    void contextMenuRequested(int row, const QPoint &globalPos);   // row -1: no row there
    void checkBoxClicked(int col, int row, bool checked);          // user toggles only
    void cellEdited(int col, int row);        // user edits only
    void sorted(int col, Qt::SortOrder order);

protected:
    void changeEvent(QEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    friend class AdvGrid::View;
    AdvGrid::SearchBar *searchBar();
    void onHeaderClicked(int section);
    void onContextMenu(const QPoint &pos);
    void selectIndex(int mrow, int col);
    void emitSelection();
    void applyColumnWidth(int col);
    void applyColumnWidths();
    void applyEditTriggers();

    AdvGrid::Model *m_model = nullptr;
    AdvGrid::View *m_view = nullptr;
    AdvGrid::SearchBar *m_search = nullptr;
    bool m_sortable = true;
    bool m_sorting = false;
    bool m_alwaysEdit = false;
    int m_lastSelected = -2;
};

// Sets up the grid's search bar as every list and search screen wants it.
void PreparesearchFooter(TAdvStringGrid *grid);
