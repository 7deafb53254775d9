#pragma once
// Inner parts of TAdvStringGrid: the cell store (a table model), the view with
// lazily fitted row heights, the check box delegate and the search bar.
// Only advgrid*.cpp include this header.
#include <QAbstractTableModel>
#include <QColor>
#include <QFont>
#include <QHeaderView>
#include <QList>
#include <QStringList>
#include <QStyledItemDelegate>
#include <QTableView>
#include <vector>

class TAdvStringGrid;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace AdvGrid {

struct CellAttr {
    int col = 0;
    QColor bg, fg;
    Qt::Alignment align;   // empty: the column's
    qint8 check = -1;      // -1 no box, 0 unchecked, 1 checked
    qint8 bold = -1;       // -1 the row's, 0 no, 1 yes
};

// One data row; everything that belongs to a row moves with it when sorting.
struct Row {
    QList<QString> cells;
    QColor bg, fg;
    bool bold = false;
    QList<CellAttr> attrs;   // sparse, few per row

    QString text(int col) const { return col < cells.size() ? cells.at(col) : QString(); }
    const CellAttr *attr(int col) const
    {
        for (const CellAttr &a : attrs)
            if (a.col == col)
                return &a;
        return nullptr;
    }
    CellAttr &attrRef(int col);
    bool hasCheck() const
    {
        for (const CellAttr &a : attrs)
            if (a.check >= 0)
                return true;
        return false;
    }
};

struct ColAttr {
    int width = -1;        // -1 never set, 0 hidden
    Qt::Alignment align;
    Qt::Alignment headerAlign;
    bool readOnly = false;
};

// "\r\n" and lone "\r" become "\n".
QString normaliseBreaks(QString s);

// The cell store.  Model rows are the grid's data rows (grid row - 1); the
// header row lives in headerData.
class Model : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit Model(QObject *parent) : QAbstractTableModel(parent) {}

    int rowCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : int(rows.size());
    }
    int columnCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : cols; }
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;

    bool validRow(int mrow) const { return mrow >= 0 && mrow < int(rows.size()); }
    bool validCol(int col) const { return col >= 0 && col < cols; }
    bool isFixed(int col) const { return col < fixedLeft || col >= cols - fixedRight; }
    bool isEditable(int col) const
    {
        return editable && !isFixed(col) && !(col < colAttrs.size() && colAttrs.at(col).readOnly);
    }
    Qt::Alignment alignmentOf(int col, int mrow) const;
    QColor backgroundOf(int col, int mrow) const;
    QColor foregroundOf(int col, int mrow) const;
    bool boldOf(int col, int mrow) const;
    bool matchesHighlight(const QString &text) const
    {
        return !highlight.isEmpty() && text.contains(highlight, highlightCs);
    }

    // Change notifications; silent inside beginUpdate/endUpdate.
    bool updating() const { return updateDepth > 0; }
    void beginUpdate();
    void endUpdate();
    void cellsChanged(int mrow, int firstCol, int lastCol);
    void rowChanged(int mrow) { cellsChanged(mrow, 0, cols - 1); }
    void setColumns(int count);
    void setDataRows(int count);
    void insertDataRow(int mrow);
    void removeDataRow(int mrow);
    void replaceRows(std::vector<Row> &&newRows);
    void headersChanged(int first, int last);
    void allChanged();

    // Stable sort of the data rows; returns the old row index of each new row.
    std::vector<int> sortRows(int col, Qt::SortOrder order);

    std::vector<Row> rows;
    int cols = 0;
    QStringList headers;
    QList<ColAttr> colAttrs;
    Qt::Alignment defaultHeaderAlign = Qt::AlignLeft | Qt::AlignVCenter;
    bool headerBold = false;
    QFont boldFont;
    bool editable = false;
    int fixedLeft = 0, fixedRight = 0;
    QColor fixedColor;
    QString highlight;
    Qt::CaseSensitivity highlightCs = Qt::CaseInsensitive;
    QColor highlightColor{255, 200, 90};
    int sortCol = -1;
    Qt::SortOrder sortOrder = Qt::AscendingOrder;

signals:
    void userChecked(int col, int mrow, bool checked);
    void userEdited(int col, int mrow);

private:
    int updateDepth = 0;
};

// Draws a lone check box centred in its cell and toggles it on click or space.
class Delegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *p, const QStyleOptionViewItem &opt, const QModelIndex &index) const override;

protected:
    bool editorEvent(QEvent *e, QAbstractItemModel *model, const QStyleOptionViewItem &opt,
                     const QModelIndex &index) override;

private:
    static bool loneCheck(const QModelIndex &index);
    static QRect checkRect(const QStyleOptionViewItem &opt, const QWidget *w);
};

// A header whose height can be fixed (the default follows its texts).
class Header : public QHeaderView {
    Q_OBJECT
public:
    using QHeaderView::QHeaderView;
    QSize sizeHint() const override
    {
        QSize s = QHeaderView::sizeHint();
        if (fixedHeight > 0)
            s.setHeight(fixedHeight);
        return s;
    }
    int fixedHeight = 0;
};

class View : public QTableView {
    Q_OBJECT
public:
    View(TAdvStringGrid *grid, Model *model);

    // Row heights: one text line, and the height a row's content needs.
    int oneLineHeight() const { return m_oneLine; }
    int contentHeight(int mrow) const;
    void ensureFitted(int mrow);
    void fitRange(int first, int last);
    void fitAround(int mrow);          // rows that scrolling to mrow can bring on screen
    void fitVisibleRows();
    void refitAll();                   // content or visible columns changed
    int exactCellWidth(int mrow, int col) const;
    void relayoutHeader() { updateGeometries(); }

    bool tabAppendsRow = false;

protected:
    void paintEvent(QPaintEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void changeEvent(QEvent *e) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;

private:
    void updateMetrics();
    void onModelReset();
    void onRowsInserted(const QModelIndex &, int first, int last);
    void onRowsRemoved(const QModelIndex &, int first, int last);
    void onDataChanged(const QModelIndex &tl, const QModelIndex &br);
    void onColumnResized(int col, int oldSize, int newSize);

    TAdvStringGrid *m_grid;
    Model *m_model;
    std::vector<char> m_fitted;   // per model row: height measured for the current content
    int m_oneLine = 20;
    int m_lineStep = 14;
};

class SearchBar : public QWidget {
    Q_OBJECT
public:
    explicit SearchBar(TAdvStringGrid *grid);
    void applyCaptions();
    void focusField();
    Qt::CaseSensitivity caseSensitivity() const;

    QLineEdit *field;
    QPushButton *next, *previous, *showAll;
    QCheckBox *matchCase;
    QToolButton *close;

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
    void hideEvent(QHideEvent *e) override;

private:
    void find(bool forward, bool fromCurrent);
    void markNotFound(bool notFound);
    TAdvStringGrid *m_grid;
    QPalette m_normal;
};

} // namespace AdvGrid
