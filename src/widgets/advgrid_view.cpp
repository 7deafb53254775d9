// View of TAdvStringGrid: row heights fitted lazily, keyboard additions, and
// the check box delegate.
#include "advgrid.h"
#include "advgrid_p.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

namespace AdvGrid {

// ------------------------------------------------------------------ delegate

bool Delegate::loneCheck(const QModelIndex &index)
{
    // Only cells with a box and no text get the centred-box drawing and handling. Cells that have
    // text use the base delegate.
    return index.data(Qt::CheckStateRole).isValid() && index.data(Qt::DisplayRole).toString().isEmpty();
}

QRect Delegate::checkRect(const QStyleOptionViewItem &opt, const QWidget *w)
{
    const QStyle *st = w ? w->style() : QApplication::style();
    const QSize box(st->pixelMetric(QStyle::PM_IndicatorWidth, &opt, w),
                    st->pixelMetric(QStyle::PM_IndicatorHeight, &opt, w));
    // The box uses the style's indicator size, centred in the cell rect and following the layout
    // direction.
    return QStyle::alignedRect(opt.direction, Qt::AlignCenter, box, opt.rect);
}

void Delegate::paint(QPainter *p, const QStyleOptionViewItem &opt, const QModelIndex &index) const
{
    if (!loneCheck(index)) {
        QStyledItemDelegate::paint(p, opt, index);
        return;
    }
    QStyleOptionViewItem o(opt);
    initStyleOption(&o, index);
    const QWidget *w = o.widget;
    QStyle *st = w ? w->style() : QApplication::style();
    const bool on = o.checkState == Qt::Checked;
    // The indicator and the text are removed, so this draw only paints the cell's background and
    // selection. The box is then drawn by itself in the centre.
    o.features &= ~QStyleOptionViewItem::HasCheckIndicator;
    o.text.clear();
    st->drawControl(QStyle::CE_ItemViewItem, &o, p, w);
    QStyleOptionViewItem c(o);
    c.rect = checkRect(o, w);
    // Focus is cleared on the box so only the cell shows a focus frame.
    c.state &= ~QStyle::State_HasFocus;
    c.state |= on ? QStyle::State_On : QStyle::State_Off;
    st->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &c, p, w);
}

bool Delegate::editorEvent(QEvent *e, QAbstractItemModel *model, const QStyleOptionViewItem &opt,
                           const QModelIndex &index)
{
    if (!loneCheck(index))
        return QStyledItemDelegate::editorEvent(e, model, opt, index);
    const Qt::ItemFlags f = model->flags(index);
    // A disabled or non-checkable cell swallows nothing and toggles nothing.
    if (!(f & Qt::ItemIsUserCheckable) || !(f & Qt::ItemIsEnabled) || !(opt.state & QStyle::State_Enabled))
        return false;
    switch (e->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick: {
        auto *me = static_cast<QMouseEvent *>(e);
        if (me->button() != Qt::LeftButton)
            return false;
        // A slightly larger target than the box itself.
        if (!checkRect(opt, opt.widget).adjusted(-3, -3, 3, 3).contains(me->position().toPoint()))
            return false;
        // Press and double-click are swallowed inside the target, so only the release toggles.
        if (e->type() != QEvent::MouseButtonRelease)
            return true;
        break;
    }
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent *>(e)->key();
        // Space and Select toggle the box. Other keys fall through to the view.
        if (key != Qt::Key_Space && key != Qt::Key_Select)
            return false;
        break;
    }
    default:
        return false;
    }
    const bool on = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
    // The toggle goes through Model::setData, which notifies the view and emits userChecked.
    return model->setData(index, on ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
}

// ------------------------------------------------------------------ view

View::View(TAdvStringGrid *grid, Model *model) : QTableView(grid), m_grid(grid), m_model(model)
{
    // The custom header is installed before setModel, so the model is attached to it.
    setHorizontalHeader(new Header(Qt::Horizontal, this));
    setModel(model);
    setItemDelegate(new Delegate(this));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
    setTabKeyNavigation(false);
    setCornerButtonEnabled(false);
    verticalHeader()->hide();
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    horizontalHeader()->setMinimumSectionSize(8);
    horizontalHeader()->setDefaultSectionSize(64);
    setContextMenuPolicy(Qt::CustomContextMenu);
    // This must run after setModel, because it sizes m_fitted from the model's current row count.
    updateMetrics();

    // These handlers keep m_fitted index-aligned with the model's rows.
    connect(model, &QAbstractItemModel::modelReset, this, &View::onModelReset);
    connect(model, &QAbstractItemModel::rowsInserted, this, &View::onRowsInserted);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &View::onRowsRemoved);
    connect(model, &QAbstractItemModel::dataChanged, this, &View::onDataChanged);
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, &View::onColumnResized);
}

void View::updateMetrics()
{
    const QFontMetrics fm(font());
    const int box = style()->pixelMetric(QStyle::PM_IndicatorHeight, nullptr, this);
    m_lineStep = fm.lineSpacing();
    // Example: font height 16 and indicator 13 give max(24, 19) = 24.
    m_oneLine = qMax(fm.height() + 8, box + 6);
    verticalHeader()->setMinimumSectionSize(qMin(m_oneLine, fm.height()));
    verticalHeader()->setDefaultSectionSize(m_oneLine);
    // Every flag is cleared because the line metrics used for the heights have changed.
    m_fitted.assign(size_t(m_model->rowCount()), 0);
    viewport()->update();
}

int View::contentHeight(int mrow) const
{
    if (!m_model->validRow(mrow))
        return m_oneLine;
    const Row &r = m_model->rows[size_t(mrow)];
    // Cells past the column count are ignored.
    const int n = int(qMin(r.cells.size(), qsizetype(m_model->cols)));
    qsizetype lines = 1;
    for (int c = 0; c < n; ++c) {
        const QString &t = r.cells.at(c);
        // Empty cells and hidden columns don't count. Example: "a\nb\nc" has 3 lines, so with a
        // one-line height of 24 and a line step of 14 the row needs 24 + 2*14 = 52.
        if (!t.isEmpty() && !isColumnHidden(c))
            lines = qMax(lines, 1 + t.count(QLatin1Char('\n')));
    }
    return m_oneLine + int(lines - 1) * m_lineStep;
}

void View::ensureFitted(int mrow)
{
    // Out-of-range rows and rows already fitted are skipped. Content changes are what clear the
    // flag.
    if (mrow < 0 || size_t(mrow) >= m_fitted.size() || m_fitted[size_t(mrow)])
        return;
    const int h = contentHeight(mrow);
    // The height is only set when it differs, which avoids a needless relayout.
    if (rowHeight(mrow) != h)
        setRowHeight(mrow, h);
    m_fitted[size_t(mrow)] = 1;
}

void View::fitRange(int first, int last)
{
    first = qMax(0, first);
    last = qMin(last, int(m_fitted.size()) - 1);
    for (int r = first; r <= last; ++r)
        ensureFitted(r);
}

void View::fitAround(int mrow)
{
    // page is how many one-line rows fit in the viewport, plus one. Example: a 200-pixel viewport
    // with 24-pixel rows gives 9, so row 50 fits rows 41 to 59.
    const int page = viewport()->height() / qMax(1, m_oneLine) + 1;
    fitRange(mrow - page, mrow + page);
}

void View::fitVisibleRows()
{
    const int n = int(m_fitted.size());
    // rowAt(0) is -1 when no row is at the top, for example when the table is empty.
    int r = rowAt(0);
    if (r < 0)
        return;
    const int h = viewport()->height();
    for (; r < n; ++r) {
        ensureFitted(r);
        // The position is checked after fitting, because fitting can change this row's height. The
        // loop stops at the first row that reaches the bottom edge.
        if (rowViewportPosition(r) + rowHeight(r) >= h)
            break;
    }
}

void View::refitAll()
{
    // Only the flags are cleared. The heights are measured again on the next paint, one visible
    // row at a time.
    std::fill(m_fitted.begin(), m_fitted.end(), 0);
    viewport()->update();
}

int View::exactCellWidth(int mrow, int col) const
{
    return sizeHintForIndex(m_model->index(mrow, col)).width();
}

void View::onModelReset()
{
    // Rows may have moved: back to the default height until they are seen again.
    m_fitted.assign(size_t(m_model->rowCount()), 0);
    // The default section size is reset so rows not yet seen again use the one-line height.
    verticalHeader()->setDefaultSectionSize(m_oneLine);
}

void View::onRowsInserted(const QModelIndex &, int first, int last)
{
    // New rows start unfitted, at the same positions as in the model.
    m_fitted.insert(m_fitted.begin() + first, size_t(last - first + 1), 0);
}

void View::onRowsRemoved(const QModelIndex &, int first, int last)
{
    m_fitted.erase(m_fitted.begin() + first, m_fitted.begin() + last + 1);
}

void View::onDataChanged(const QModelIndex &tl, const QModelIndex &br)
{
    // Changed rows are marked for another measurement. The clamp covers ranges reported past the
    // rows that are tracked.
    const int last = qMin(br.row(), int(m_fitted.size()) - 1);
    for (int r = qMax(0, tl.row()); r <= last; ++r)
        m_fitted[size_t(r)] = 0;
}

void View::onColumnResized(int, int oldSize, int newSize)
{
    // A column shown or hidden changes which texts count for the heights.
    if ((oldSize == 0) != (newSize == 0))
        refitAll();
}

void View::paintEvent(QPaintEvent *e)
{
    // Fitting before the base paint lets visible rows show their measured heights in the same
    // pass.
    fitVisibleRows();
    QTableView::paintEvent(e);
}

void View::changeEvent(QEvent *e)
{
    QTableView::changeEvent(e);
    // Font and style changes alter the line and box sizes, so every row is marked unfitted again.
    if (e->type() == QEvent::FontChange || e->type() == QEvent::StyleChange)
        updateMetrics();
}

void View::keyPressEvent(QKeyEvent *e)
{
    const QModelIndex cur = currentIndex();
    // The keypad modifier is ignored, so keypad Enter counts as a plain key.
    const bool plain = !(e->modifiers() & ~Qt::KeypadModifier);
    if (plain && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && state() != EditingState
        && cur.isValid()) {
        // Grid rows count the header row, so the model row plus one is passed.
        emit m_grid->rowDoubleClicked(cur.row() + 1);
        e->accept();
        return;
    }
    // Space on a whole-row selection ticks the row's box even when the
    // current cell is another one.
    if (plain && e->key() == Qt::Key_Space && cur.isValid() && state() != EditingState
        && !(m_model->flags(cur) & Qt::ItemIsUserCheckable)
        && selectionBehavior() == QAbstractItemView::SelectRows) {
        // The first visible column with a box is toggled. If the row has none, Space goes to the
        // base view.
        const Row &r = m_model->rows[size_t(cur.row())];
        for (int c = 0; c < m_model->cols; ++c) {
            const CellAttr *a = r.attr(c);
            if (a && a->check >= 0 && !isColumnHidden(c)) {
                m_model->setData(m_model->index(cur.row(), c), a->check ? Qt::Unchecked : Qt::Checked,
                                 Qt::CheckStateRole);
                e->accept();
                return;
            }
        }
    }
    QTableView::keyPressEvent(e);
}

QModelIndex View::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    const QModelIndex cur = currentIndex();
    // This only applies to MoveNext (Tab) on the last model row, and only when tabAppendsRow is
    // set.
    if (tabAppendsRow && action == MoveNext && cur.isValid() && cur.row() == m_model->rowCount() - 1) {
        int first = -1, last = -1;
        for (int c = 0; c < m_model->cols; ++c) {
            if (!isColumnHidden(c) && m_model->isEditable(c)) {
                if (first < 0)
                    first = c;
                last = c;
            }
        }
        // A row is added only when the cursor is on or past the last visible editable column. With
        // no such column, Tab moves normally.
        if (first >= 0 && cur.column() >= last) {
            const int row = m_grid->addRow();
            // addRow returns a grid row, so one is subtracted to get the model row. The cursor
            // lands in its first visible editable column.
            return m_model->index(row - 1, first);
        }
    }
    return QTableView::moveCursor(action, modifiers);
}

} // namespace AdvGrid
