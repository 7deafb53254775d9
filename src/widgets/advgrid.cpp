// TAdvStringGrid: cell API over the model, sorting, column fitting, search bar.
// Above the usual length on purpose: the model and the view have files of
// their own (advgrid_model.cpp, advgrid_view.cpp); what is left is one class
// working on one private state.
#include "advgrid.h"
#include "advgrid_p.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <array>

using AdvGrid::CellAttr;
using AdvGrid::ColAttr;
using AdvGrid::Row;

namespace {

// Fills in the missing axis: AlignRight alone becomes AlignRight|AlignVCenter, and AlignBottom
// alone becomes AlignBottom|AlignLeft.
Qt::Alignment completeAlignment(Qt::Alignment a)
{
    if (!(a & Qt::AlignVertical_Mask))
        a |= Qt::AlignVCenter;
    if (!(a & Qt::AlignHorizontal_Mask))
        a |= Qt::AlignLeft;
    return a;
}

// Returns col's attributes, growing colAttrs to reach it; col must not be negative, which callers
// ensure through validCol.
ColAttr &colAttr(AdvGrid::Model *m, int col)
{
    if (m->colAttrs.size() <= col)
        m->colAttrs.resize(col + 1);
    return m->colAttrs[col];
}

} // namespace

// Rows are numbered as on screen: row 0 is the header and data row n is model row n-1. Every
// public method and signal converts between the two.
TAdvStringGrid::TAdvStringGrid(QWidget *parent) : QWidget(parent)
{
    m_model = new AdvGrid::Model(this);
    QFont bold = font();
    bold.setBold(true);
    // boldFont is derived from the widget's font here, and again on FontChange in changeEvent.
    m_model->boldFont = bold;
    m_view = new AdvGrid::View(this, m_model);

    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    lay->addWidget(m_view);
    setFocusProxy(m_view);

    // Adding 1 turns a model row into a grid row for every signal emitted.
    connect(m_view, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex &i) { emit rowDoubleClicked(i.row() + 1); });
    connect(m_view->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { emitSelection(); });
    connect(m_view, &QWidget::customContextMenuRequested, this, &TAdvStringGrid::onContextMenu);
    connect(m_view->horizontalHeader(), &QHeaderView::sectionClicked, this, &TAdvStringGrid::onHeaderClicked);
    // A width the user drags is kept in colAttrs so applyColumnWidths restores it after a reset;
    // zero sizes from hidden columns are not stored.
    connect(m_view->horizontalHeader(), &QHeaderView::sectionResized, this, [this](int col, int, int size) {
        if (size > 0 && m_model->validCol(col))
            colAttr(m_model, col).width = size;
    });
    connect(m_model, &AdvGrid::Model::userChecked, this,
            [this](int col, int mrow, bool on) { emit checkBoxClicked(col, mrow + 1, on); });
    connect(m_model, &AdvGrid::Model::userEdited, this,
            [this](int col, int mrow) { emit cellEdited(col, mrow + 1); });
    // New content drops the sort indicator, except during sortByColumn while m_sorting is set;
    // widths and the selection signal are reapplied in both cases.
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        if (!m_sorting) {
            m_model->sortCol = -1;
            m_view->horizontalHeader()->setSortIndicatorShown(false);
        }
        applyColumnWidths();
        emitSelection();
    });
    connect(m_model, &QAbstractItemModel::columnsInserted, this, [this] { applyColumnWidths(); });
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, [this] { emitSelection(); });

    // Ctrl+F opens the search bar while focus is anywhere inside the grid.
    auto *find = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_F), this);
    find->setContext(Qt::WidgetWithChildrenShortcut);
    connect(find, &QShortcut::activated, this, &TAdvStringGrid::showSearchBar);
}

TAdvStringGrid::~TAdvStringGrid() = default;

QTableView *TAdvStringGrid::view() const { return m_view; }

// ------------------------------------------------------------------ shape

int TAdvStringGrid::colCount() const { return m_model->cols; }

void TAdvStringGrid::setColCount(int count) { m_model->setColumns(count); }

// Counts the header row, so an empty grid has rowCount 1; setRowCount(n) keeps n-1 data rows.
int TAdvStringGrid::rowCount() const { return int(m_model->rows.size()) + 1; }

void TAdvStringGrid::setRowCount(int count) { m_model->setDataRows(count - 1); }

int TAdvStringGrid::addRow()
{
    // Appends at the end and returns the new grid row: with 3 data rows it returns 4.
    m_model->insertDataRow(int(m_model->rows.size()));
    return rowCount() - 1;
}

int TAdvStringGrid::addRow(const QStringList &cells)
{
    const int row = addRow();
    Row &r = m_model->rows.back();
    // Cells beyond the column count are dropped, and text holding carriage returns is normalised
    // as in setCell.
    r.cells = cells.mid(0, m_model->cols);
    for (QString &c : r.cells)
        if (c.contains(QLatin1Char('\r')))
            c = AdvGrid::normaliseBreaks(c);
    m_model->rowChanged(row - 1);
    return row;
}

int TAdvStringGrid::insertRow(int row)
{
    // Clamped to 1..rowCount, so row 0 inserts before the first data row and a row past the end
    // appends: with 3 data rows, insertRow(10) gives row 4.
    row = qBound(1, row, rowCount());
    m_model->insertDataRow(row - 1);
    return row;
}

void TAdvStringGrid::removeRow(int row) { m_model->removeDataRow(row - 1); }

void TAdvStringGrid::clearRows() { m_model->replaceRows({}); }

void TAdvStringGrid::setRows(const QList<QStringList> &rows)
{
    // All rows are built first and handed to replaceRows in one go; each is cut to the column
    // count, while shorter rows stay short.
    std::vector<Row> v(size_t(rows.size()));
    const int cols = m_model->cols;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        QList<QString> &cells = v[size_t(i)].cells;
        cells = rows.at(i);
        if (cells.size() > cols)
            cells.resize(cols);
        for (QString &c : cells)
            if (c.contains(QLatin1Char('\r')))
                c = AdvGrid::normaliseBreaks(c);
    }
    m_model->replaceRows(std::move(v));
}

void TAdvStringGrid::beginUpdate() { m_model->beginUpdate(); }

void TAdvStringGrid::endUpdate() { m_model->endUpdate(); }

// ------------------------------------------------------------------ cells

QString TAdvStringGrid::cellText(int col, int row) const
{
    if (!m_model->validCol(col))
        return QString();
    // Row 0 reads the header; a column without a header, or an invalid row, gives an empty string.
    if (row == 0)
        return col < m_model->headers.size() ? m_model->headers.at(col) : QString();
    return m_model->validRow(row - 1) ? m_model->rows[size_t(row - 1)].text(col) : QString();
}

void TAdvStringGrid::setCell(int col, int row, const QString &text)
{
    if (!m_model->validCol(col))
        return;
    // Writing row 0 sets the header, growing the header list to reach col.
    if (row == 0) {
        if (m_model->headers.size() <= col)
            m_model->headers.resize(col + 1);
        m_model->headers[col] = AdvGrid::normaliseBreaks(text);
        m_model->headersChanged(col, col);
        return;
    }
    if (!m_model->validRow(row - 1))
        return;
    Row &r = m_model->rows[size_t(row - 1)];
    // A short row is padded to the full column count before the write.
    if (r.cells.size() <= col)
        r.cells.resize(m_model->cols);
    r.cells[col] = AdvGrid::normaliseBreaks(text);
    m_model->cellsChanged(row - 1, col, col);
}

void TAdvStringGrid::setHeaders(const QStringList &headers)
{
    // More headers than columns widen the grid; fewer headers leave the remaining columns without
    // one.
    if (headers.size() > m_model->cols)
        setColCount(int(headers.size()));
    m_model->headers.clear();
    for (const QString &h : headers)
        m_model->headers << AdvGrid::normaliseBreaks(h);
    m_model->headersChanged(0, m_model->cols - 1);
}

QStringList TAdvStringGrid::headers() const
{
    // Padded with empty strings, or cut, to exactly the column count.
    QStringList h = m_model->headers;
    h.resize(m_model->cols);
    return h;
}

// ------------------------------------------------------------------ columns

int TAdvStringGrid::colWidth(int col) const
{
    if (!m_model->validCol(col))
        return 0;
    // Hidden columns report 0, so to callers a width of 0 and a hidden column mean the same thing.
    if (col < m_view->horizontalHeader()->count())
        return m_view->isColumnHidden(col) ? 0 : m_view->columnWidth(col);
    // Not yet known to the view (inside beginUpdate/endUpdate).
    const int w = col < m_model->colAttrs.size() ? m_model->colAttrs.at(col).width : -1;
    return w >= 0 ? w : m_view->horizontalHeader()->defaultSectionSize();
}

void TAdvStringGrid::setColWidth(int col, int width)
{
    if (!m_model->validCol(col))
        return;
    // Negative widths become 0, which hides the column. The view is updated only once it knows the
    // column; otherwise the columnsInserted handler applies the width later.
    colAttr(m_model, col).width = qMax(0, width);
    if (col < m_view->horizontalHeader()->count())
        applyColumnWidth(col);
}

void TAdvStringGrid::applyColumnWidth(int col)
{
    // -1, or no entry at all, means no width was set, and the view keeps its own width.
    const int w = col < m_model->colAttrs.size() ? m_model->colAttrs.at(col).width : -1;
    if (w < 0)
        return;
    const bool wasHidden = m_view->isColumnHidden(col);
    if (w == 0) {
        m_view->setColumnHidden(col, true);
    } else {
        m_view->setColumnHidden(col, false);
        m_view->setColumnWidth(col, w);
    }
    // refitAll runs only when visibility changed, not on every resize.
    if (wasHidden != m_view->isColumnHidden(col))
        m_view->refitAll();
}

void TAdvStringGrid::applyColumnWidths()
{
    const int n = qMin(m_model->cols, int(m_model->colAttrs.size()));
    for (int c = 0; c < n; ++c)
        applyColumnWidth(c);
}

QList<int> TAdvStringGrid::visibleColumns() const
{
    QList<int> cols;
    const QHeaderView *h = m_view->horizontalHeader();
    for (int v = 0; v < m_model->cols; ++v) {
        // Columns are listed in visual order, so a moved column appears where it is shown; columns
        // of width 0 are left out.
        const int c = v < h->count() ? h->logicalIndex(v) : v;
        if (colWidth(c) > 0)
            cols << c;
    }
    return cols;
}

// Estimates each cell's width from per-character advances (cheap over every
// row), then measures only the widest few exactly with the item delegate.
void TAdvStringGrid::autoSizeColumns(int extraPixels)
{
    const QFontMetrics fm(m_view->font());
    // Advances are cached for codes 32..255 and measured per character otherwise; codes below 32
    // stay 0.
    std::array<int, 256> adv{};
    for (int c = 32; c < 256; ++c)
        adv[size_t(c)] = fm.horizontalAdvance(QChar(c));
    // Extra width for a check box: the indicator width plus 8.
    const int box = m_view->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, m_view) + 8;
    // The eight widest candidates per column are kept for exact measuring.
    constexpr int K = 8;
    struct Cand {
        int est = -1;
        int mrow = -1;
    };
    const QHeaderView *header = m_view->horizontalHeader();
    const QList<int> cols = visibleColumns();
    std::vector<std::array<Cand, K>> top(size_t(cols.size()));
    std::vector<int> minSlot(size_t(cols.size()), 0);

    // Row by row: each row's cells are read once while its line is in cache.
    const int nrows = int(m_model->rows.size());
    for (int mrow = 0; mrow < nrows; ++mrow) {
        const Row &r = m_model->rows[size_t(mrow)];
        for (qsizetype k = 0; k < cols.size(); ++k) {
            const int col = cols.at(k);
            const CellAttr *a = r.attrs.isEmpty() ? nullptr : r.attr(col);
            if (col >= r.cells.size() && !a)
                continue;
            // Takes the width of the longest line of a multi-line cell.
            int est = 0;
            if (col < r.cells.size()) {
                int line = 0;
                for (const QChar ch : r.cells.at(col)) {
                    const char16_t u = ch.unicode();
                    if (u == u'\n') {
                        est = qMax(est, line);
                        line = 0;
                    } else {
                        line += u < 256 ? adv[u] : fm.horizontalAdvance(ch);
                    }
                }
                est = qMax(est, line);
            }
            if (a && a->check >= 0)
                est += box;
            // Bold adds 15%, so an estimate of 200 becomes 230. A cell's own bold setting (1 or 0)
            // overrides the row's.
            if ((a && a->bold == 1) || (r.bold && !(a && a->bold == 0)))
                est = est * 115 / 100;
            std::array<Cand, K> &t = top[size_t(k)];
            int &m = minSlot[size_t(k)];
            // m is the slot with the smallest estimate. Slots start at -1, so the first eight
            // non-empty cells fill them; a later cell replaces the smallest only if it is wider,
            // and m is then searched again.
            if (est == 0 || est <= t[size_t(m)].est)
                continue;
            t[size_t(m)] = {est, mrow};
            for (int i = 0; i < K; ++i)
                if (t[size_t(i)].est < t[size_t(m)].est)
                    m = i;
        }
    }
    for (qsizetype k = 0; k < cols.size(); ++k) {
        const int col = cols.at(k);
        // Starts from the header's own size hint, or the header text plus 16 for a column the view
        // does not have yet; the widest exact measure among the candidates wins.
        int width = col < header->count() ? header->sectionSizeHint(col)
                                           : fm.horizontalAdvance(cellText(col, 0)) + 16;
        for (const Cand &c : top[size_t(k)])
            if (c.mrow >= 0)
                width = qMax(width, m_view->exactCellWidth(c.mrow, col));
        // extraPixels is added once per column, after taking the maximum.
        setColWidth(col, width + extraPixels);
    }
}

// ------------------------------------------------------------------ look

void TAdvStringGrid::setColAlignment(int col, Qt::Alignment align)
{
    if (!m_model->validCol(col))
        return;
    // The column alignment is stored completed, and only the viewport is repainted.
    colAttr(m_model, col).align = completeAlignment(align);
    m_view->viewport()->update();
}

void TAdvStringGrid::setCellAlignment(int col, int row, Qt::Alignment align)
{
    if (!m_model->validCol(col) || !m_model->validRow(row - 1))
        return;
    m_model->rows[size_t(row - 1)].attrRef(col).align = completeAlignment(align);
    m_model->cellsChanged(row - 1, col, col);
}

Qt::Alignment TAdvStringGrid::cellAlignment(int col, int row) const
{
    // Row 0 reads the header alignment.
    if (row == 0)
        return headerAlignment(col);
    return m_model->alignmentOf(col, row - 1);
}

void TAdvStringGrid::setHeaderAlignment(Qt::Alignment align)
{
    m_model->defaultHeaderAlign = completeAlignment(align);
    // Setting the default also drops every per-column header alignment, so all headers follow it.
    for (ColAttr &a : m_model->colAttrs)
        a.headerAlign = {};
    m_model->headersChanged(0, m_model->cols - 1);
}

void TAdvStringGrid::setHeaderAlignment(int col, Qt::Alignment align)
{
    if (!m_model->validCol(col))
        return;
    colAttr(m_model, col).headerAlign = completeAlignment(align);
    m_model->headersChanged(col, col);
}

Qt::Alignment TAdvStringGrid::headerAlignment(int col) const
{
    // A column's own header alignment wins when one is set (non-zero); otherwise the default
    // applies.
    if (col >= 0 && col < m_model->colAttrs.size() && m_model->colAttrs.at(col).headerAlign)
        return m_model->colAttrs.at(col).headerAlign;
    return m_model->defaultHeaderAlign;
}

void TAdvStringGrid::setHeaderBold(bool bold)
{
    m_model->headerBold = bold;
    m_model->headersChanged(0, m_model->cols - 1);
}

bool TAdvStringGrid::headerBold() const { return m_model->headerBold; }

void TAdvStringGrid::setHeaderHeight(int pixels)
{
    static_cast<AdvGrid::Header *>(m_view->horizontalHeader())->fixedHeight = qMax(0, pixels);
    m_view->horizontalHeader()->updateGeometry();
    m_view->relayoutHeader();
}

// Read back from the header's size hint, not from fixedHeight.
int TAdvStringGrid::headerHeight() const { return m_view->horizontalHeader()->sizeHint().height(); }

void TAdvStringGrid::setRowColor(int row, const QColor &bg, const QColor &fg)
{
    if (!m_model->validRow(row - 1))
        return;
    Row &r = m_model->rows[size_t(row - 1)];
    r.bg = bg;
    r.fg = fg;
    m_model->rowChanged(row - 1);
}

void TAdvStringGrid::setCellColor(int col, int row, const QColor &bg, const QColor &fg)
{
    if (!m_model->validCol(col) || !m_model->validRow(row - 1))
        return;
    CellAttr &a = m_model->rows[size_t(row - 1)].attrRef(col);
    a.bg = bg;
    a.fg = fg;
    m_model->cellsChanged(row - 1, col, col);
}

QColor TAdvStringGrid::cellBackground(int col, int row) const { return m_model->backgroundOf(col, row - 1); }

QColor TAdvStringGrid::cellForeground(int col, int row) const { return m_model->foregroundOf(col, row - 1); }

void TAdvStringGrid::setRowBold(int row, bool bold)
{
    if (!m_model->validRow(row - 1))
        return;
    m_model->rows[size_t(row - 1)].bold = bold;
    m_model->rowChanged(row - 1);
}

void TAdvStringGrid::setCellBold(int col, int row, bool bold)
{
    if (!m_model->validCol(col) || !m_model->validRow(row - 1))
        return;
    m_model->rows[size_t(row - 1)].attrRef(col).bold = bold ? 1 : 0;
    m_model->cellsChanged(row - 1, col, col);
}

bool TAdvStringGrid::cellBold(int col, int row) const
{
    if (row == 0)
        return m_model->headerBold;
    return m_model->boldOf(col, row - 1);
}

int TAdvStringGrid::rowHeight(int row) const
{
    // Row 0 gives the header height, and an invalid row gives 0.
    if (row == 0)
        return headerHeight();
    if (!m_model->validRow(row - 1))
        return 0;
    // Heights come from the content alone, so a row need not be on screen
    // (or touched in the view) to know its height.
    return m_view->contentHeight(row - 1);
}

void TAdvStringGrid::setSelectionColors(const QColor &bg, const QColor &fg)
{
    QPalette p = m_view->palette();
    // Both the active and inactive groups are set, so the selection keeps its colours when the
    // grid loses focus.
    for (auto g : {QPalette::Active, QPalette::Inactive}) {
        p.setColor(g, QPalette::Highlight, bg);
        p.setColor(g, QPalette::HighlightedText, fg);
    }
    m_view->setPalette(p);
}

void TAdvStringGrid::changeEvent(QEvent *e)
{
    QWidget::changeEvent(e);
    if (e->type() == QEvent::FontChange) {
        QFont bold = font();
        bold.setBold(true);
        m_model->boldFont = bold;
        m_model->headersChanged(0, m_model->cols - 1);
        m_view->viewport()->update();
    }
}

// The cell view is what has the focus: it carries the grid's name for
// assistive technology.
void TAdvStringGrid::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    if (m_view->accessibleName().isEmpty() && !accessibleName().isEmpty())
        m_view->setAccessibleName(accessibleName());
    if (m_view->accessibleDescription().isEmpty() && !toolTip().isEmpty())
        m_view->setAccessibleDescription(toolTip());
}

// ------------------------------------------------------------------ check boxes

void TAdvStringGrid::addCheckBox(int col, int row, bool checked)
{
    if (!m_model->validCol(col) || !m_model->validRow(row - 1))
        return;
    // check holds 1 for ticked, 0 for unticked and -1 for no box; addCheckBox creates the box,
    // while setChecked only changes an existing one.
    m_model->rows[size_t(row - 1)].attrRef(col).check = checked ? 1 : 0;
    m_model->cellsChanged(row - 1, col, col);
}

void TAdvStringGrid::removeCheckBox(int col, int row)
{
    if (!hasCheckBox(col, row))
        return;
    // Sets -1 rather than removing the attribute.
    m_model->rows[size_t(row - 1)].attrRef(col).check = -1;
    m_model->cellsChanged(row - 1, col, col);
}

bool TAdvStringGrid::hasCheckBox(int col, int row) const
{
    if (!m_model->validRow(row - 1))
        return false;
    const CellAttr *a = m_model->rows[size_t(row - 1)].attr(col);
    return a && a->check >= 0;
}

bool TAdvStringGrid::isChecked(int col, int row) const
{
    if (!m_model->validRow(row - 1))
        return false;
    const CellAttr *a = m_model->rows[size_t(row - 1)].attr(col);
    return a && a->check == 1;
}

void TAdvStringGrid::setChecked(int col, int row, bool checked)
{
    if (!hasCheckBox(col, row))
        return;
    m_model->rows[size_t(row - 1)].attrRef(col).check = checked ? 1 : 0;
    m_model->cellsChanged(row - 1, col, col);
}

// ------------------------------------------------------------------ selection

int TAdvStringGrid::selectedRow() const
{
    const QItemSelection sel = m_view->selectionModel()->selection();
    if (sel.isEmpty())
        return -1;
    // Only the first selection range counts; a model row outside the data gives -1.
    const int mrow = sel.first().top();
    return m_model->validRow(mrow) ? mrow + 1 : -1;
}

void TAdvStringGrid::selectRow(int row)
{
    // An invalid row, including 0 or -1, or a grid without columns, clears the selection.
    if (!m_model->validRow(row - 1) || m_model->cols == 0) {
        m_view->selectionModel()->clear();
        return;
    }
    const int mrow = row - 1;
    // Keeps the current column; a hidden or unset one is replaced by the first visible column, or
    // 0 when none is visible.
    int col = m_view->currentIndex().column();
    if (col < 0 || m_view->isColumnHidden(col)) {
        const QList<int> cols = visibleColumns();
        col = cols.isEmpty() ? 0 : cols.first();
    }
    selectIndex(mrow, col);
}

void TAdvStringGrid::selectIndex(int mrow, int col)
{
    const QModelIndex idx = m_model->index(mrow, col);
    m_view->fitAround(mrow);
    QItemSelectionModel::SelectionFlags f = QItemSelectionModel::ClearAndSelect;
    // The Rows flag is added for whole-row selection so the entire row is highlighted.
    if (m_view->selectionBehavior() == QAbstractItemView::SelectRows)
        f |= QItemSelectionModel::Rows;
    m_view->selectionModel()->setCurrentIndex(idx, f);
    m_view->scrollTo(idx);
}

void TAdvStringGrid::setRowSelect(bool wholeRow)
{
    m_view->setSelectionBehavior(wholeRow ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
}

void TAdvStringGrid::emitSelection()
{
    // Silent during a sort, since sortByColumn emits once afterwards; otherwise only a change of
    // row is emitted.
    if (m_sorting)
        return;
    const int r = selectedRow();
    if (r != m_lastSelected) {
        m_lastSelected = r;
        emit selectionChanged(r);
    }
}

void TAdvStringGrid::onContextMenu(const QPoint &pos)
{
    // A right-click on a cell selects it first; outside any cell, row is -1 and the selection
    // stays as it was.
    const QModelIndex idx = m_view->indexAt(pos);
    int row = -1;
    if (idx.isValid()) {
        row = idx.row() + 1;
        selectIndex(idx.row(), idx.column());
    }
    emit contextMenuRequested(row, m_view->viewport()->mapToGlobal(pos));
}

// ------------------------------------------------------------------ sorting

void TAdvStringGrid::setSortable(bool on) { m_sortable = on; }

bool TAdvStringGrid::isSortable() const { return m_sortable; }

int TAdvStringGrid::sortColumn() const { return m_model->sortCol; }

void TAdvStringGrid::onHeaderClicked(int section)
{
    if (!m_sortable)
        return;
    // Clicking the ascending sort column again sorts descending; any other click sorts ascending,
    // so a descending column goes back to ascending.
    const bool again = m_model->sortCol == section && m_model->sortOrder == Qt::AscendingOrder;
    sortByColumn(section, again ? Qt::DescendingOrder : Qt::AscendingOrder);
}

void TAdvStringGrid::sortByColumn(int col, Qt::SortOrder order)
{
    if (!m_model->validCol(col))
        return;
    // The selection's model row before sorting, or -1 when there is none.
    const int selected = selectedRow() - 1;
    const int curCol = m_view->currentIndex().column();
    // m_sorting keeps the modelReset handler from clearing the sort column, and emitSelection from
    // firing, while rows move.
    m_sorting = true;
    const std::vector<int> perm = m_model->sortRows(col, order);
    m_sorting = false;
    m_view->horizontalHeader()->setSortIndicatorShown(true);
    m_view->horizontalHeader()->setSortIndicator(col, order);
    if (selected >= 0) {
        // perm[i] is the old model row now at position i, so the old selection is found again at
        // its new place: with perm {2,0,1} and model row 0 selected, row 1 is selected.
        for (size_t i = 0; i < perm.size(); ++i) {
            if (perm[i] == selected) {
                selectIndex(int(i), curCol >= 0 ? curCol : col);
                break;
            }
        }
    }
    emitSelection();
    emit sorted(col, order);
}

// ------------------------------------------------------------------ editing

void TAdvStringGrid::setEditable(bool on)
{
    m_model->editable = on;
    applyEditTriggers();
}

void TAdvStringGrid::setAlwaysEdit(bool on)
{
    m_alwaysEdit = on;
    applyEditTriggers();
}

void TAdvStringGrid::applyEditTriggers()
{
    QAbstractItemView::EditTriggers t = QAbstractItemView::NoEditTriggers;
    if (m_model->editable) {
        // Editors open on double click, the platform edit key, any key, or a click on a selected
        // cell; alwaysEdit also opens one whenever the current cell changes.
        t = QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
            | QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked;
        if (m_alwaysEdit)
            t |= QAbstractItemView::CurrentChanged;
    }
    m_view->setEditTriggers(t);
    // Tab moves between cells only when the grid is editable; otherwise it moves focus out of the
    // grid.
    m_view->setTabKeyNavigation(m_model->editable);
    m_view->viewport()->update();
}

void TAdvStringGrid::setColReadOnly(int col, bool readOnly)
{
    if (m_model->validCol(col))
        colAttr(m_model, col).readOnly = readOnly;
}

void TAdvStringGrid::setFixedCols(int left, int right)
{
    m_model->fixedLeft = qMax(0, left);
    m_model->fixedRight = qMax(0, right);
    // The first call picks the palette's button colour; a colour set earlier is kept.
    if (!m_model->fixedColor.isValid())
        m_model->fixedColor = palette().color(QPalette::Button);
    m_view->viewport()->update();
}

void TAdvStringGrid::setFixedColor(const QColor &bg)
{
    m_model->fixedColor = bg;
    m_view->viewport()->update();
}

void TAdvStringGrid::setTabAppendsRow(bool on) { m_view->tabAppendsRow = on; }

// ------------------------------------------------------------------ search

AdvGrid::SearchBar *TAdvStringGrid::searchBar()
{
    // Created on first use, hidden, and added below the view in the grid's layout.
    if (!m_search) {
        m_search = new AdvGrid::SearchBar(this);
        m_search->hide();
        layout()->addWidget(m_search);
    }
    return m_search;
}

void TAdvStringGrid::prepareSearchFooter()
{
    AdvGrid::SearchBar *bar = searchBar();
    bar->applyCaptions();
    // The footer shows every control of the bar.
    for (QWidget *w : std::initializer_list<QWidget *>{bar->next, bar->previous, bar->showAll,
                                                        bar->matchCase, bar->close})
        w->show();
    bar->show();
}

void TAdvStringGrid::showSearchBar()
{
    AdvGrid::SearchBar *bar = searchBar();
    bar->show();
    bar->focusField();
}

void TAdvStringGrid::hideSearchBar()
{
    if (!m_search)
        return;
    // Focus goes back to the cells only if it was inside the bar, so hiding the bar does not move
    // focus that was elsewhere.
    const bool hadFocus = m_search->isAncestorOf(QApplication::focusWidget());
    m_search->hide();
    if (hadFocus)
        m_view->setFocus();
}

bool TAdvStringGrid::isSearchBarVisible() const { return m_search && !m_search->isHidden(); }

bool TAdvStringGrid::findText(const QString &text, bool forward, Qt::CaseSensitivity cs, bool fromCurrent)
{
    const QList<int> cols = visibleColumns();
    // Cells are numbered p = model row × visible column count + the column's position among them;
    // qint64 keeps that product from overflowing on large grids.
    const qint64 nc = cols.size(), total = nc * qint64(m_model->rows.size());
    if (text.isEmpty() || total == 0)
        return false;
    const QModelIndex cur = m_view->currentIndex();
    qint64 start = forward ? 0 : total - 1;
    bool inclusive = true;
    // Without a selection the search starts at the top (or the bottom).
    if (cur.isValid() && m_model->validRow(cur.row()) && selectedRow() > 0) {
        const qsizetype ci = cols.indexOf(cur.column());
        start = cur.row() * nc + (ci < 0 ? 0 : ci);
        inclusive = fromCurrent;
    }
    for (qint64 k = 0; k < total; ++k) {
        const qint64 off = inclusive ? k : k + 1;
        // Wraps in both directions: with 2 columns and 3 rows (total 6), going backward from 0
        // with offset 1 gives ((-1)%6+6)%6 = 5, the last row's second column.
        const qint64 p = ((start + (forward ? off : -off)) % total + total) % total;
        const int mrow = int(p / nc), col = cols.at(p % nc);
        // Substring match on the cell's text; the first hit is selected and ends the search.
        if (m_model->rows[size_t(mrow)].text(col).contains(text, cs)) {
            selectIndex(mrow, col);
            return true;
        }
    }
    return false;
}

int TAdvStringGrid::highlightAll(const QString &text, Qt::CaseSensitivity cs)
{
    // Stored even when empty, which clears the highlight; the view paints from these fields.
    m_model->highlight = text;
    m_model->highlightCs = cs;
    m_view->viewport()->update();
    if (text.isEmpty())
        return 0;
    // Counts matching cells, not occurrences, over the visible columns only.
    int n = 0;
    const QList<int> cols = visibleColumns();
    for (const Row &r : m_model->rows)
        for (int c : cols)
            if (r.text(c).contains(text, cs))
                ++n;
    return n;
}

// A null grid is ignored.
void PreparesearchFooter(TAdvStringGrid *grid)
{
    if (grid)
        grid->prepareSearchFooter();
}

// ------------------------------------------------------------------ search bar

namespace AdvGrid {

SearchBar::SearchBar(TAdvStringGrid *grid) : QWidget(grid), m_grid(grid)
{
    close = new QToolButton(this);
    close->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton, nullptr, this));
    close->setAutoRaise(true);
    field = new QLineEdit(this);
    field->setClearButtonEnabled(true);
    field->setMinimumWidth(180);
    next = new QPushButton(this);
    previous = new QPushButton(this);
    showAll = new QPushButton(this);
    for (QPushButton *b : {next, previous, showAll})
        b->setAutoDefault(false);
    matchCase = new QCheckBox(this);
    applyCaptions();
    // m_normal keeps the field's palette so markNotFound can restore it.
    m_normal = field->palette();

    auto *lay = new QHBoxLayout(this);
    lay->setContentsMargins(2, 2, 2, 2);
    lay->addWidget(close);
    lay->addWidget(field);
    lay->addWidget(next);
    lay->addWidget(previous);
    lay->addWidget(showAll);
    lay->addWidget(matchCase);
    lay->addStretch(1);

    field->installEventFilter(this);
    // Typing clears any Montrer highlight, then searches forward from the current cell, keeping
    // that cell when it still matches.
    connect(field, &QLineEdit::textEdited, this, [this] {
        m_grid->highlightAll(QString(), Qt::CaseInsensitive);
        find(true, true);
    });
    // Next and previous skip the current cell.
    connect(next, &QPushButton::clicked, this, [this] { find(true, false); });
    connect(previous, &QPushButton::clicked, this, [this] { find(false, false); });
    connect(showAll, &QPushButton::clicked, this, [this] {
        const QString t = field->text();
        // Highlights every match and turns the field red when there is none.
        const int n = m_grid->highlightAll(t, caseSensitivity());
        markNotFound(!t.isEmpty() && n == 0);
    });
    // Changing case sensitivity clears the highlight, which was counted with the old setting.
    connect(matchCase, &QCheckBox::toggled, this,
            [this] { m_grid->highlightAll(QString(), Qt::CaseInsensitive); });
    connect(close, &QToolButton::clicked, m_grid, &TAdvStringGrid::hideSearchBar);
}

void SearchBar::applyCaptions()
{
    next->setText(QStringLiteral("Suivant"));
    next->setToolTip(QStringLiteral("Occurence suivante"));
    previous->setText(QStringLiteral("Précédent"));
    previous->setToolTip(QStringLiteral("Occurence précédente"));
    showAll->setText(QStringLiteral("Montrer"));
    showAll->setToolTip(QStringLiteral("Afficher les occurences"));
    matchCase->setText(QStringLiteral("Respecter casse"));
    close->setText(QStringLiteral("Fermer"));
    close->setAccessibleName(QStringLiteral("Fermer"));
    close->setToolTip(QStringLiteral("Fermer, utilisez CTRL+F pour réafficher la barre de recherche"));
    field->setAccessibleName(QStringLiteral("Rechercher"));
    field->setPlaceholderText(QStringLiteral("Rechercher"));
}

void SearchBar::focusField()
{
    field->setFocus(Qt::ShortcutFocusReason);
    field->selectAll();
}

Qt::CaseSensitivity SearchBar::caseSensitivity() const
{
    return matchCase->isChecked() ? Qt::CaseSensitive : Qt::CaseInsensitive;
}

void SearchBar::find(bool forward, bool fromCurrent)
{
    const QString t = field->text();
    // Empty text never turns the field red.
    markNotFound(!t.isEmpty() && !m_grid->findText(t, forward, caseSensitivity(), fromCurrent));
}

void SearchBar::markNotFound(bool notFound)
{
    if (!notFound) {
        field->setPalette(m_normal);
        return;
    }
    QPalette p = m_normal;
    // A light red base marks no match; any other call restores the saved palette.
    p.setColor(QPalette::Base, QColor(255, 205, 205));
    field->setPalette(p);
}

// Enter and Escape belong to the find field, not to the dialog around the grid.
bool SearchBar::eventFilter(QObject *o, QEvent *e)
{
    if (o == field && (e->type() == QEvent::KeyPress || e->type() == QEvent::ShortcutOverride)) {
        auto *ke = static_cast<QKeyEvent *>(e);
        const int key = ke->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) {
            // Accepting ShortcutOverride keeps the dialog's default button and Escape shortcut
            // from taking these keys; the KeyPress that follows is handled here.
            if (e->type() == QEvent::ShortcutOverride) {
                e->accept();
                return true;
            }
            // Escape closes the bar; Enter finds forward and Shift+Enter backward, both skipping
            // the current cell.
            if (key == Qt::Key_Escape)
                m_grid->hideSearchBar();
            else
                find(!(ke->modifiers() & Qt::ShiftModifier), false);
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}

void SearchBar::hideEvent(QHideEvent *e)
{
    QWidget::hideEvent(e);
    // isHidden is true only after an explicit hide; in that case the highlight and the red field
    // are cleared.
    if (!isHidden())
        return;   // hidden with its window, not closed
    m_grid->highlightAll(QString(), Qt::CaseInsensitive);
    markNotFound(false);
}

} // namespace AdvGrid
