#pragma once
// Band reports drawn with QPainter.
//
// A report is described by its bands (title on the first page, page header,
// column header on every page, one detail band per row filled by a callback,
// optional group header/footer and summary, page footer) with positions in
// millimetres from each band's top-left corner, inside the page margins.
// It is laid out on A4 and painted the same way on a PDF writer, a printer
// or the print preview. Painting lays out and paints one page at a time (a
// first pass counts the pages when the footer shows their number), so the
// fill callbacks may be called more than once for a row: they must depend on
// the row only.
//
//   Rpt::Report r(Rpt::Orientation::Landscape);
//   r.title(25).text(0, 0, r.pageWidth(), 10, "Equipement de F-GABC",
//                    Rpt::Style().size(14).bold().center());
//   r.setColumns({{"Type", 30}, {"Désignation", 80}, {"Restant", 25, Qt::AlignRight}});
//   r.setDetail(rows, [](const Rpt::Row &row, Rpt::Band &b) {
//       b.cell(0, row["LIBTYPEEQP"]).cell(1, row["DESIGNATION"])
//        .cell(2, row["POTRESHDV"], Rpt::Style().color(Qt::red));
//   });
//   r.writePdf(&file);            // or r.render(&printer, copies)
//
// Texts of the page footer may hold "{page}" and "{pages}"; by default the
// footer shows "Page n / N" at its right.
//
// No text is ever cut: one wider than its place is made smaller (down to
// 70 % of its size, 5 pt at least); when that is not enough it wraps at its
// size, a word longer than the line broken where it must, and its band
// grows to hold it.
#include <QColor>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QImage;
class QIODevice;
class QPagedPaintDevice;

namespace Rpt {

enum class Orientation { Portrait, Landscape };

// Text style. Fluent: Style().size(12).bold().center().wrap()
struct Style {
    double pt = 0;              // 0: the report's font size
    bool isBold = false;
    bool isItalic = false;
    bool isUnderline = false;
    bool wraps = false;         // word wrap; the band grows to hold the text
    Qt::Alignment align;        // unset parts: left (or the column's), centred vertically
    QColor fg = Qt::black;
    QColor bg;                  // invalid: no background
    QString family;             // empty: the report's font

    Style &size(double p) { pt = p; return *this; }
    Style &bold(bool on = true) { isBold = on; return *this; }
    Style &italic(bool on = true) { isItalic = on; return *this; }
    Style &underline(bool on = true) { isUnderline = on; return *this; }
    Style &wrap(bool on = true) { wraps = on; return *this; }
    Style &left() { return hAlign(Qt::AlignLeft); }
    Style &center() { return hAlign(Qt::AlignHCenter); }
    Style &right() { return hAlign(Qt::AlignRight); }
    Style &top() { return vAlign(Qt::AlignTop); }
    Style &bottom() { return vAlign(Qt::AlignBottom); }
    Style &hAlign(Qt::Alignment a) { align = (align & Qt::AlignVertical_Mask) | (a & Qt::AlignHorizontal_Mask); return *this; }
    Style &vAlign(Qt::Alignment a) { align = (align & Qt::AlignHorizontal_Mask) | (a & Qt::AlignVertical_Mask); return *this; }
    Style &color(const QColor &c) { fg = c; return *this; }
    Style &fill(const QColor &c) { bg = c; return *this; }
    Style &font(const QString &f) { family = f; return *this; }
};

// A column of a tabular report: its caption in the column header and the
// horizontal place of Band::cell().
struct Column {
    QString caption;
    double width = 20;          // mm
    Qt::Alignment align = Qt::AlignLeft;
};

// Rows of a query (or built by hand from records), every value as text.
class RowSet {
public:
    void setColumns(const QStringList &names);
    const QStringList &columns() const { return m_columns; }
    int column(const QString &name) const;   // -1 when missing; case-insensitive
    void append(const QStringList &values) { rows.append(values); }
    int count() const { return int(rows.size()); }
    bool isEmpty() const { return rows.isEmpty(); }
    QString value(int row, int col) const;
    QString value(int row, const QString &name) const { return value(row, column(name)); }

    QList<QStringList> rows;

private:
    QStringList m_columns;
    QHash<QString, int> m_index;
};

// One row of a RowSet, as the detail callback sees it.
class Row {
public:
    Row(const RowSet &set, int index) : m_set(set), m_index(index) {}
    QString operator[](const QString &name) const { return m_set.value(m_index, name); }
    QString operator[](int col) const { return m_set.value(m_index, col); }
    int index() const { return m_index; }
    const RowSet &set() const { return m_set; }

private:
    const RowSet &m_set;
    int m_index;
};

class Report;

// A band: elements placed in mm from its top-left corner. Its height grows
// when a wrapped or multi-line text needs more room.
class Band {
public:
    ~Band();
    Band(const Band &) = delete;
    Band &operator=(const Band &) = delete;

    double height() const;
    void setHeight(double mm);
    double width() const;       // the printable width of the page

    Band &text(double x, double y, double w, double h, const QString &text, const Style &st = Style());
    // A text in a column of Report::setColumns, over the band's height (with a
    // small inner padding); the column's alignment applies unless st sets one.
    // Several lines (or a wrapped text) make the band taller.
    Band &cell(int column, const QString &text, const Style &st = Style());
    Band &line(double x1, double y1, double x2, double y2, double penMm = 0.2,
               const QColor &color = Qt::black);
    Band &hline(double y, double penMm = 0.2, const QColor &color = Qt::black);   // full width
    Band &box(double x, double y, double w, double h, double penMm = 0.2,
              const QColor &fill = QColor(), const QColor &color = Qt::black);
    // Drawn inside the rectangle keeping its proportions; a null image leaves the area empty.
    Band &image(double x, double y, double w, double h, const QImage &img);
    // Background of the whole band (alternate row shading, totals).
    Band &shade(const QColor &fill);
    void clear();

private:
    friend class Report;
    struct Data;
    explicit Band(Report *owner);
    std::unique_ptr<Data> d;
};

class Report {
public:
    explicit Report(Orientation o = Orientation::Portrait);
    ~Report();
    Report(const Report &) = delete;
    Report &operator=(const Report &) = delete;

    void setOrientation(Orientation o);
    Orientation orientation() const;
    void setMargins(double left, double top, double right, double bottom);   // mm, default 10
    void setFont(const QString &family, double pt);                          // default Arial 9
    void setDocumentTitle(const QString &title);                              // PDF metadata
    double pageWidth() const;    // printable width, mm
    double pageHeight() const;   // printable height, mm
    // The height in mm of a text wrapped at widthMm, as a wrapped text of
    // a band measures: forms place their blocks under each other with it.
    double textHeight(const QString &text, double widthMm, const Style &st = Style());

    Band &title(double heightMm = 0);          // first page, below the page header
    Band &pageHeader(double heightMm = 0);     // top of every page
    Band &columnHeader(double heightMm = 0);   // every page, below the header (and title)
    Band &pageFooter(double heightMm = 0);     // bottom of every page
    Band &summary(double heightMm = 0);        // after the last row
    void setPageNumbers(bool on);              // "Page n / N" in the footer (default on)

    // Builds the column header (captions, bold, framed) and places Band::cell().
    // With `spread`, widths are scaled to fill the page; otherwise they are
    // kept, and only scaled down when wider than the page.
    void setColumns(const QList<Column> &columns, double headerHeight = 6, bool spread = true);
    void setCellBorders(bool on);             // a frame around each detail cell (default off)
    double columnX(int column) const;
    double columnWidth(int column) const;

    // Detail: one band per row, `fill` puts its elements (the band comes
    // empty, heightMm high). The RowSet must outlive the report.
    using DetailFn = std::function<void(int row, Band &band)>;
    void setDetail(int rowCount, DetailFn fill, double heightMm = 5);
    void setDetail(const RowSet &rows, std::function<void(const Row &, Band &)> fill, double heightMm = 5);
    void setShading(const QColor &oddRows);   // light background on every other detail row

    // Consecutive rows with the same key form a group.
    void setGroup(std::function<QString(int row)> key,
                  std::function<void(int firstRow, Band &)> header, double headerHeight,
                  std::function<void(int firstRow, int lastRow, Band &)> footer = {},
                  double footerHeight = 0);

    // Lays every page out and keeps them (render() then paints those); returns their number.
    int layout();
    int pageCount() const;        // after layout() or render()
    // Paints every page (copies times, collated) on a PDF writer or a printer;
    // without layout() beforehand, one page at a time.
    bool render(QPagedPaintDevice *device, int copies = 1);
    // Told of each page painted (pages: the count to paint, 0 while unknown);
    // answering false stops render(), which then aborts a printer's job and
    // returns false.
    void setPageProgress(std::function<bool(int page, int pages)> onPage);
    // Writes the document as PDF into the device.
    bool writePdf(QIODevice *device);

    struct Data;

private:
    friend class Band;
    std::unique_ptr<Data> d;
};

} // namespace Rpt
