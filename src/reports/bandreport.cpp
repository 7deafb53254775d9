// One file for the band report: measuring, splitting across pages and
// painting share the private layout state (Report::Data) and read as one pass.
#include "bandreport.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QRegularExpression>
#include <QTextLayout>
#include <QTextOption>

#include <cmath>

#include <vector>

namespace Rpt {

namespace {

// Pages are laid out in units of 1/1200 inch whatever the device: fonts get
// pixel sizes in these units, so text measures the same for a PDF writer, a
// printer or the preview, and only the final painter scale differs.
constexpr double kDpi = 1200.0;
// About 47.24 layout units per millimetre. Every mm position and pen width is multiplied by it
// when placed.
constexpr double kPerMm = kDpi / 25.4;
constexpr double kCellPad = 1.0;     // mm, inside each column
// A text wider than its place is first made smaller, down to this share of
// its size (and never under kMinPt), then wrapped at its size: a printed
// document never loses a character.
constexpr double kMinShrink = 0.7;
// With a 9 pt base, the floor is max(5, 6.3) = 6.3 pt. With a 6 pt base, 4.2 would be lower, so 5
// pt is the floor.
constexpr double kMinPt = 5.0;
// Replaced in footer texts by placeFooter: {page} with the 1-based page number, {pages} with the
// total.
const QString kPageToken = QStringLiteral("{page}");
const QString kPagesToken = QStringLiteral("{pages}");

// One drawing request of a band, in mm from the band's top-left corner; its kind says which fields
// count. A text with a column gets x, y, w and h from the column layout in measure(). A box with a
// column takes the band's final height in place().
struct Item {
    enum Kind : quint8 { Text, Line, Box, Image, Shade };
    Kind kind = Text;
    double x = 0, y = 0, w = 0, h = 0;   // mm; a line goes from (x, y) to (w, h)
    QString text;
    Style style;
    double pen = 0.2;
    QColor color, fill;
    QImage img;
    int column = -1;                     // cell of that column
    double measuredH = 0;                // text height after measuring
    bool fitted = false;                 // the fitting rule has run
};

// A primitive ready to paint, in layout units from the paper corner. It is made by place(), which
// adds the margin and the band's position, and it refers to fonts and images by index into the
// report's caches.
struct Prim {
    enum Kind : quint8 { Text, Line, Rect, Image };
    Kind kind = Text;
    bool tokens = false;                 // page footer text with {page}/{pages}
    bool wraps = false;                  // wrapped at words, a word too long at any letter
    int font = -1;
    int flags = 0;
    int image = -1;
    // Opaque black by default; bg counts only when hasBg is set.
    QRgb fg = 0xff000000;
    QRgb bg = 0;
    bool hasBg = false;
    double pen = 0;                      // units; 0: no outline
    QRectF r;                            // units from the paper corner
    QString text;
};

// A page is its primitives in painting order; later ones paint over earlier ones.
struct Page {
    std::vector<Prim> prims;
};

// Keeps only the horizontal part of the alignment, because vertical placement is done by
// drawWrapped itself. Lines break at spaces, or inside a word that is longer than the line.
QTextOption wrapOption(Qt::Alignment a = Qt::AlignLeft)
{
    QTextOption o(a & Qt::AlignHorizontal_Mask);
    o.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    return o;
}

// Height in layout units of a text wrapped at widthU, as it is painted.
double wrappedHeight(const QFont &font, const QString &text, double widthU)
{
    // A '\n' becomes U+2028, a forced break inside one paragraph; drawWrapped does the same, so
    // the measured and painted heights agree.
    QString t = text;
    t.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout tl(t, font);
    tl.setTextOption(wrapOption());
    double h = 0;
    tl.beginLayout();
    // Each line gets the full width and sits below the previous one; the sum of line heights is
    // the text's height.
    for (QTextLine line = tl.createLine(); line.isValid(); line = tl.createLine()) {
        line.setLineWidth(widthU);
        line.setPosition(QPointF(0, h));
        h += line.height();
    }
    tl.endLayout();
    return h;
}

// CRLF and lone CR become LF, so line counts and splits in measure and fit see one kind of break.
// A string without CR is returned untouched.
QString normalizeBreaks(const QString &s)
{
    if (!s.contains(QLatin1Char('\r')))
        return s;
    QString t = s;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t;
}

} // namespace

// ------------------------------------------------------------------ RowSet

void RowSet::setColumns(const QStringList &names)
{
    // Names are indexed upper-cased, so column() ignores case. With duplicate names, the later
    // index wins.
    m_columns = names;
    m_index.clear();
    for (int i = 0; i < names.size(); ++i)
        m_index.insert(names.at(i).toUpper(), i);
}

int RowSet::column(const QString &name) const
{
    // -1 for a name that is not a column.
    return m_index.value(name.toUpper(), -1);
}

QString RowSet::value(int row, int col) const
{
    // Rows out of range, negative columns and columns past the end of a shorter row all give an
    // empty string.
    if (row < 0 || row >= rows.size() || col < 0)
        return QString();
    const QStringList &r = rows.at(row);
    return col < r.size() ? r.at(col) : QString();
}

// ------------------------------------------------------------------ Report data

struct Band::Data {
    // The report whose print width width() returns.
    Report *owner = nullptr;
    std::vector<Item> items;
    double height = 0;
};

// All settings, bands and layout caches of a report. Most setters clear laidOut so that render()
// lays the pages out again instead of painting the stored ones.
struct Report::Data {
    Orientation orient = Orientation::Portrait;
    // Margins in mm, 10 on each side by default.
    double ml = 10, mt = 10, mr = 10, mb = 10;
    QString family = QStringLiteral("Arial");
    double pt = 9;
    QString docTitle;

    // Fixed bands are made on first request by bandOf. The detail and group bands are refilled for
    // each row during paginate.
    std::unique_ptr<Band> titleBand, headerBand, colHeaderBand, footerBand, summaryBand;
    std::unique_ptr<Band> detailBand, groupHeaderBand, groupFooterBand;
    bool pageNumbers = true;
    bool cellBorders = false;
    QList<Column> columns;
    bool spread = true;
    double colHeaderHeight = 6;
    bool colHeaderBuilt = false;

    int rowCount = 0;
    DetailFn detail;
    double detailHeight = 5;
    QColor shading;

    std::function<QString(int)> groupKey;
    std::function<void(int, Band &)> groupHeader;
    std::function<void(int, int, Band &)> groupFooter;
    double groupHeaderHeight = 0, groupFooterHeight = 0;

    // Layout result: every page with layout(), none while streaming.
    bool laidOut = false;
    std::vector<Page> pages;
    int pageTotal = 0;
    bool placing = true;          // false while a pass only counts pages
    // Set by setPageProgress: it gets the pages painted so far and the expected total, and
    // returning false stops rendering.
    std::function<bool(int, int)> onPage;
    // fonts and metrics are parallel, indexed by fontFor; images is indexed by imageFor. Prims
    // store these indices, so the caches must outlive the pages.
    std::vector<QFont> fonts;
    std::vector<QFontMetricsF> metrics;
    std::vector<QImage> images;

    // A4 in mm, with the sides swapped for landscape.
    double paperW() const { return orient == Orientation::Portrait ? 210.0 : 297.0; }
    double paperH() const { return orient == Orientation::Portrait ? 297.0 : 210.0; }
    double printW() const { return paperW() - ml - mr; }
    double printH() const { return paperH() - mt - mb; }

    std::vector<double> colX, colW;
    void computeColumns();
    static Band &bandOf(std::unique_ptr<Band> &slot, Report *owner, double h);
    int fontFor(const Style &st);
    int imageFor(const QImage &img);
    void ensureColumnHeader(Report *owner);
    void fit(Item &it);
    void measure(Band &band);
    void split(Band &band, double cut, Band &rest);
    void place(Page &page, const Band &band, double y, const std::function<QString(const QString &)> &subst = {});
    std::unique_ptr<Band> footer(Report *owner);
    static bool needsTotal(const Band &footer);
    void placeFooter(Page &page, const Band &footer, int index, int total);
    int paginate(Report *owner, const std::function<void(Page &&)> &done);
    void paint(QPainter &p, const Page &page) const;
};

// Scales the declared widths to fill the print width. Columns of 30 and 60 with 190 mm of print
// width give k = 190/90, about 2.11, so 63.3 and 126.7 mm. Without spread, k is capped at 1, so
// columns can only shrink: 30 and 60 stay as they are. Negative widths count as 0, and all-zero
// widths give k = 0.
void Report::Data::computeColumns()
{
    colX.clear();
    colW.clear();
    double sum = 0;
    for (const Column &c : columns)
        sum += qMax(0.0, c.width);
    double k = sum > 0 ? printW() / sum : 0;
    if (!spread)
        k = qMin(1.0, k);
    // Columns lie edge to edge from x = 0; the left margin is added by place().
    double x = 0;
    for (const Column &c : columns) {
        const double w = qMax(0.0, c.width) * k;
        colX.push_back(x);
        colW.push_back(w);
        x += w;
    }
}

// Returns a cached font that matches the style's size, weight, slant, underline and family, and
// adds one with its metrics when none matches. Sizes become pixel sizes in layout units: 9 pt is 9
// × 1200 / 72 = 150 px. A size of 0 or less takes the report's default, and the result is at least
// 1 px.
int Report::Data::fontFor(const Style &st)
{
    const QString fam = st.family.isEmpty() ? family : st.family;
    const int px = qMax(1, qRound((st.pt > 0 ? st.pt : pt) * kDpi / 72.0));
    for (size_t i = 0; i < fonts.size(); ++i) {
        const QFont &f = fonts[i];
        if (f.pixelSize() == px && f.bold() == st.isBold && f.italic() == st.isItalic
                && f.underline() == st.isUnderline && f.family() == fam)
            return int(i);
    }
    QFont f(fam);
    f.setPixelSize(px);
    f.setBold(st.isBold);
    f.setItalic(st.isItalic);
    f.setUnderline(st.isUnderline);
    // No hinting, so glyph advances do not snap to a device's pixel grid and measuring matches
    // painting at any final scale.
    f.setHintingPreference(QFont::PreferNoHinting);
    // QFont may normalise the family name; keep the asked one for the lookup.
    f.setFamily(fam);
    fonts.push_back(f);
    // The new font's metrics go at the same index as the font.
    metrics.emplace_back(f);
    return int(fonts.size() - 1);
}

// Images are matched by cacheKey, so one QImage or its implicit copies, placed on many rows, is
// stored once. Another image with equal pixels gets its own entry.
int Report::Data::imageFor(const QImage &img)
{
    for (size_t i = 0; i < images.size(); ++i)
        if (images[i].cacheKey() == img.cacheKey())
            return int(i);
    images.push_back(img);
    return int(images.size() - 1);
}

// Builds the column header once from the captions: a grey filled box per column, tagged with its
// column so its height follows the band, and a bold centred caption inside the padding. It needs
// colX and colW to be computed first, as paginate does. setColumns resets colHeaderBuilt so the
// captions are built again.
void Report::Data::ensureColumnHeader(Report *owner)
{
    if (columns.isEmpty() || colHeaderBuilt)
        return;
    colHeaderBuilt = true;
    Band &b = owner->columnHeader(colHeaderHeight);
    const Style capStyle = Style().bold().center();
    for (int i = 0; i < columns.size(); ++i) {
        b.box(colX[i], 0, colW[i], colHeaderHeight, 0.2, QColor(0xE4, 0xE8, 0xEE));
        b.d->items.back().column = i;   // follows the band when a caption has several lines
        b.text(colX[i] + kCellPad, 0, colW[i] - 2 * kCellPad, colHeaderHeight, columns.at(i).caption,
               capStyle);
    }
}

// The one rule of every document: a text wider than its place shrinks, a
// little, to fit; when that is not enough it wraps at its size (at a word,
// or inside a word longer than the line) and the band grows to hold it.
// A wrapped text's longest word is fitted the same way.
void Report::Data::fit(Item &it)
{
    // fitted makes this run once per item, so a later measure of the same item keeps its result.
    // Empty texts and those without width are left as they are.
    if (it.fitted || it.w <= 0 || it.text.isEmpty())
        return;
    it.fitted = true;
    // room in layout units: a 30 mm cell gives about 1417.
    const double room = it.w * kPerMm;
    auto widest = [&](const Style &st) {
        const QFontMetricsF &fm = metrics[fontFor(st)];
        double w = 0;
        // When wrapping, only the longest word must fit, so the parts between whitespace are
        // measured; otherwise each line between '\n' must fit.
        const QStringList parts = it.style.wraps
                ? it.text.split(QRegularExpression(QStringLiteral("[\\s]")), Qt::SkipEmptyParts)
                : it.text.split(QLatin1Char('\n'));
        for (const QString &part : parts)
            w = qMax(w, fm.horizontalAdvance(part));
        return w;
    };
    const double need = widest(it.style);
    if (need <= room + 1e-6)
        return;
    const double base = it.style.pt > 0 ? it.style.pt : pt;
    const double floorPt = qMax(kMinPt, base * kMinShrink);
    // First try: the size that would scale the widest part just into room, rounded down to 0.1 pt.
    // A 9 pt text needing 1600 units in 1417 tries floor(9 × 1417 / 1600 × 10) / 10 = 7.9 pt, and
    // never goes under the floor.
    double tryPt = qMax(floorPt, std::floor(base * room / need * 10) / 10);
    // pixel sizes are whole units: step down until it really fits
    for (; tryPt >= floorPt - 1e-9; tryPt -= 0.1) {
        Style st = it.style;
        st.pt = tryPt;
        if (widest(st) <= room + 1e-6) {
            it.style.pt = tryPt;
            return;
        }
        if (tryPt - 0.1 < floorPt - 1e-9)
            break;
    }
    // Even the floor size is too wide, so the text keeps its own size and wraps, and measure()
    // makes the band taller. A wrapping text whose longest word is too wide then breaks inside
    // that word.
    it.style.wraps = true;
}

// Resolves cell geometry and text heights; the band grows to hold its texts.
void Report::Data::measure(Band &band)
{
    double bandH = band.d->height;
    // declared keeps the band's own height: cell texts span it even after an earlier text has
    // grown bandH.
    const double declared = bandH;
    for (Item &it : band.d->items) {
        if (it.kind != Item::Text)
            continue;
        if (it.column >= 0) {
            // A cell for a column the report does not have gets zero width, so fit() and the wrap
            // height skip it.
            if (it.column < int(colX.size())) {
                it.x = colX[it.column] + kCellPad;
                it.w = colW[it.column] - 2 * kCellPad;
            } else {
                it.w = 0;
            }
            it.y = 0;
            it.h = declared;
            // A cell without a horizontal alignment of its own takes its column's alignment.
            if (!(it.style.align & Qt::AlignHorizontal_Mask) && it.column < columns.size())
                it.style.align |= columns.at(it.column).align & Qt::AlignHorizontal_Mask;
        }
        it.text = normalizeBreaks(it.text);
        // measuredH starts at the declared height and only grows, so a band is never made shorter
        // than its set height.
        it.measuredH = it.h;
        fit(it);
        const bool multi = it.text.contains(QLatin1Char('\n'));
        // Only wrapping or multi-line texts can need more height; a single line keeps its declared
        // height after fit().
        if ((it.style.wraps || multi) && it.w > 0 && !it.text.isEmpty()) {
            const QFontMetricsF &fm = metrics[fontFor(it.style)];
            double needU;
            if (it.style.wraps)
                needU = wrappedHeight(fonts[fontFor(it.style)], it.text, it.w * kPerMm);
            else
                needU = fm.lineSpacing() * (it.text.count(QLatin1Char('\n')) + 1);
            // A line of padding under the text for cells, so rows do not touch.
            const double need = needU / kPerMm + (it.column >= 0 ? 2 * 0.6 : 0);
            if (need > it.measuredH)
                it.measuredH = need;
            // The band reaches the item's top plus its new height, so an item lower in the band
            // grows it more.
            bandH = qMax(bandH, it.y + it.measuredH);
        }
    }
    band.d->height = bandH;
}

// Cuts a measured band at `cut` mm from its top: `band` keeps what lies above,
// `rest` gets the remainder moved up. A text across the cut is cut between two
// of its lines; a box is cut in two; an image or line across it moves down.
void Report::Data::split(Band &band, double cut, Band &rest)
{
    std::vector<Item> keep;
    std::vector<Item> &moved = rest.d->items;
    moved.clear();
    double restH = 0;
    // Coordinates of rest start at the cut, so every item moved down has cut subtracted from its
    // y.
    for (Item &it : band.d->items) {
        switch (it.kind) {
        // The row shading goes to both parts, because place() paints it over the whole band height
        // whatever its fields.
        case Item::Shade:
            keep.push_back(it);
            moved.push_back(it);
            break;
        case Item::Line:
            // A line goes whole to the part where its higher end lies, so one that starts above
            // the cut stays above it.
            if (qMin(it.y, it.h) < cut) {
                keep.push_back(it);
            } else {
                it.y -= cut;
                it.h -= cut;
                restH = qMax(restH, qMax(it.y, it.h));
                moved.push_back(it);
            }
            break;
        case Item::Box:
            if (it.column >= 0) {           // cell frames follow each part's height
                keep.push_back(it);
                moved.push_back(it);
            } else if (it.y + it.h <= cut + 1e-6) {
                keep.push_back(it);
            } else if (it.y >= cut) {
                it.y -= cut;
                restH = qMax(restH, it.y + it.h);
                moved.push_back(it);
            } else {
                // Example: a box from 40 to 70 mm cut at 50 gives h 10 above and, below, y 0 and h
                // 20.
                Item a = it, b = it;
                a.h = cut - it.y;
                b.y = 0;
                b.h = it.y + it.h - cut;
                restH = qMax(restH, b.h);
                keep.push_back(a);
                moved.push_back(b);
            }
            break;
        case Item::Image:
            // An image is never divided: one that crosses the cut moves down whole to the top of
            // rest.
            if (it.y + it.h <= cut + 1e-6) {
                keep.push_back(it);
            } else {
                const double h = it.h;
                it.y = qMax(0.0, it.y - cut);
                restH = qMax(restH, it.y + h);
                moved.push_back(it);
            }
            break;
        case Item::Text: {
            // The text's extent uses measuredH, its height after growing.
            const double bottom = it.y + it.measuredH;
            if (bottom <= cut + 1e-6) {
                keep.push_back(it);
                break;
            }
            if (it.y >= cut) {
                it.y -= cut;
                restH = qMax(restH, it.y + it.measuredH);
                moved.push_back(it);
                break;
            }
            // Lay the text out as painted and find the last line above the cut.
            const double pad = it.measuredH > it.h + 1e-6 && it.column >= 0 ? 0.6 : 0;
            QString text = it.text;
            text.replace(QLatin1Char('\n'), QChar::LineSeparator);
            QTextLayout tl(text, fonts[fontFor(it.style)]);
            QTextOption opt;
            opt.setWrapMode(it.style.wraps ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
            tl.setTextOption(opt);
            // room runs from where the text is painted, 0.6 mm lower for a grown cell as in
            // place(), down to the cut. A cell text at y 0 cut at 20 mm has 19.4 mm, about 916
            // units.
            const double room = (cut - it.y - pad) * kPerMm;
            double yy = 0;
            int splitAt = -1;
            tl.beginLayout();
            // Lines are laid out at the item's width, wrapping only if the item wraps; splitAt
            // ends up after the last line whose bottom is still within room.
            for (QTextLine line = tl.createLine(); line.isValid(); line = tl.createLine()) {
                line.setLineWidth(it.w * kPerMm);
                line.setPosition(QPointF(0, yy));
                yy += line.height();
                if (yy <= room + 1e-6)
                    splitAt = line.textStart() + line.textLength();
            }
            tl.endLayout();
            if (splitAt <= 0 || splitAt >= text.size()) {   // no line fits above: all of it goes down
                it.y = 0;
                restH = qMax(restH, it.measuredH);
                moved.push_back(it);
                break;
            }
            Item a = it, b = it;
            a.text = it.text.left(splitAt);
            // Trailing spaces are dropped from the upper part, since a line's text runs up to and
            // including the spaces where it breaks.
            while (!a.text.isEmpty() && a.text.back().isSpace())
                a.text.chop(1);
            b.text = it.text.mid(splitAt);
            // The upper part reaches down to the cut and the lower part takes the rest of the
            // grown height. Each h is capped at its part's height.
            a.measuredH = cut - it.y;
            a.h = qMin(it.h, a.measuredH);
            b.y = 0;
            b.measuredH = bottom - cut;
            b.h = qMin(it.h, b.measuredH);
            restH = qMax(restH, b.measuredH);
            keep.push_back(std::move(a));
            moved.push_back(std::move(b));
            break;
        }
        }
    }
    // band keeps exactly cut mm. rest is measured again, so its cell texts get y 0 and its new
    // height as their declared height, and rest grows to hold its wrapped text.
    band.d->items = std::move(keep);
    band.d->height = cut;
    rest.d->height = restH;
    measure(rest);
}

// Turns a band's items into primitives with the band's top at y mm from the paper top, adding the
// left margin to x. It does nothing in a counting pass. subst rewrites texts and is used for
// footer page numbers.
void Report::Data::place(Page &page, const Band &band, double y,
                         const std::function<QString(const QString &)> &subst)
{
    if (!placing)
        return;
    const double x0 = ml;
    const double bandH = band.d->height;
    auto rect = [&](double x, double yy, double w, double h) {
        return QRectF((x0 + x) * kPerMm, (y + yy) * kPerMm, w * kPerMm, h * kPerMm);
    };
    for (const Item &it : band.d->items) {
        switch (it.kind) {
        case Item::Shade: {
            Prim p;
            p.kind = Prim::Rect;
            // A shade covers the full print width and the band's final height.
            p.r = rect(0, 0, printW(), bandH);
            p.bg = it.fill.rgba();
            p.hasBg = true;
            page.prims.push_back(std::move(p));
            break;
        }
        case Item::Text: {
            // An empty text is dropped unless it has a background to fill.
            if (it.text.isEmpty() && !it.style.bg.isValid())
                break;
            Prim p;
            p.kind = Prim::Text;
            p.font = fontFor(it.style);
            Qt::Alignment a = it.style.align;
            // Defaults: left aligned, centred vertically.
            if (!(a & Qt::AlignHorizontal_Mask))
                a |= Qt::AlignLeft;
            if (!(a & Qt::AlignVertical_Mask))
                a |= Qt::AlignVCenter;
            const bool grown = it.measuredH > it.h + 1e-6;
            if (grown)   // a text that made the band grow starts at its top
                a = (a & Qt::AlignHorizontal_Mask) | Qt::AlignTop;
            // fitted beforehand: nothing is ever clipped away
            p.flags = int(a) | int(Qt::TextDontClip);
            p.wraps = it.style.wraps;
            double top = it.y, h = it.measuredH;
            // A grown cell text starts 0.6 mm lower and is 0.6 mm shorter, matching the padding
            // measure() added.
            if (grown && it.column >= 0) {
                top += 0.6;
                h -= 0.6;
            }
            p.r = rect(it.x, top, it.w, h);
            p.fg = it.style.fg.rgba();
            if (it.style.bg.isValid()) {
                p.hasBg = true;
                p.bg = it.style.bg.rgba();
            }
            p.text = subst ? subst(it.text) : it.text;
            p.tokens = false;
            page.prims.push_back(std::move(p));
            break;
        }
        case Item::Line: {
            Prim p;
            p.kind = Prim::Line;
            // The two points are stored as a QRectF without normalizing, so paint()'s topLeft()
            // and bottomRight() give the start and end even for a line drawn upward or leftward.
            p.r = QRectF(QPointF((x0 + it.x) * kPerMm, (y + it.y) * kPerMm),
                         QPointF((x0 + it.w) * kPerMm, (y + it.h) * kPerMm));
            // Pen widths become layout units: 0.2 mm is about 9.4 units.
            p.pen = it.pen * kPerMm;
            p.fg = it.color.rgba();
            page.prims.push_back(std::move(p));
            break;
        }
        case Item::Box: {
            Prim p;
            p.kind = Prim::Rect;
            // A box drawn over a whole cell column follows the band's final height.
            const double h = it.column >= 0 ? bandH : it.h;
            p.r = rect(it.x, it.y, it.w, h);
            p.pen = it.pen * kPerMm;
            p.fg = it.color.rgba();
            if (it.fill.isValid()) {
                p.hasBg = true;
                p.bg = it.fill.rgba();
            }
            page.prims.push_back(std::move(p));
            break;
        }
        case Item::Image: {
            if (it.img.isNull() || it.w <= 0 || it.h <= 0)
                break;
            // The picture is fitted into w × h, keeping its aspect ratio, and anchored top-left: a
            // 400 × 200 image in a 30 × 30 mm place becomes 30 × 15 mm.
            QSizeF s = QSizeF(it.img.size()).scaled(QSizeF(it.w, it.h), Qt::KeepAspectRatio);
            Prim p;
            p.kind = Prim::Image;
            p.image = imageFor(it.img);
            p.r = rect(it.x, it.y, s.width(), s.height());
            page.prims.push_back(std::move(p));
            break;
        }
        }
    }
}

// ------------------------------------------------------------------ Band

Band::Band(Report *owner) : d(new Data) { d->owner = owner; }
Band::~Band() = default;

double Band::height() const { return d->height; }
// A negative height becomes 0.
void Band::setHeight(double mm) { d->height = qMax(0.0, mm); }
// The report's print width, so band x runs from the left margin to the right one.
double Band::width() const { return d->owner->pageWidth(); }

// Removes the items but keeps the height.
void Band::clear() { d->items.clear(); }

Band &Band::text(double x, double y, double w, double h, const QString &text, const Style &st)
{
    Item it;
    it.kind = Item::Text;
    it.x = x; it.y = y; it.w = w; it.h = h;
    it.text = text;
    it.style = st;
    d->items.push_back(std::move(it));
    return *this;
}

// A cell has no geometry yet: measure() gives it the column's x and width inside kCellPad, and the
// band's full height.
Band &Band::cell(int column, const QString &text, const Style &st)
{
    Item it;
    it.kind = Item::Text;
    it.column = column;
    it.text = text;
    it.style = st;
    d->items.push_back(std::move(it));
    return *this;
}

Band &Band::line(double x1, double y1, double x2, double y2, double penMm, const QColor &color)
{
    Item it;
    it.kind = Item::Line;
    // For a line, w and h hold the end point, not a size.
    it.x = x1; it.y = y1; it.w = x2; it.h = y2;
    it.pen = penMm;
    it.color = color;
    d->items.push_back(std::move(it));
    return *this;
}

Band &Band::hline(double y, double penMm, const QColor &color)
{
    // A horizontal line across the full print width.
    return line(0, y, width(), y, penMm, color);
}

Band &Band::box(double x, double y, double w, double h, double penMm, const QColor &fill, const QColor &color)
{
    Item it;
    it.kind = Item::Box;
    it.x = x; it.y = y; it.w = w; it.h = h;
    it.pen = penMm;
    it.fill = fill;
    it.color = color;
    d->items.push_back(std::move(it));
    return *this;
}

Band &Band::image(double x, double y, double w, double h, const QImage &img)
{
    Item it;
    it.kind = Item::Image;
    it.x = x; it.y = y; it.w = w; it.h = h;
    it.img = img;
    d->items.push_back(std::move(it));
    return *this;
}

Band &Band::shade(const QColor &fill)
{
    Item it;
    it.kind = Item::Shade;
    it.fill = fill;
    d->items.insert(d->items.begin(), std::move(it));   // under everything else
    return *this;
}

// ------------------------------------------------------------------ Report

Report::Report(Orientation o) : d(new Data) { d->orient = o; }
Report::~Report() = default;

void Report::setOrientation(Orientation o) { d->orient = o; d->laidOut = false; }
Orientation Report::orientation() const { return d->orient; }

void Report::setMargins(double left, double top, double right, double bottom)
{
    d->ml = left; d->mt = top; d->mr = right; d->mb = bottom;
    d->laidOut = false;
}

void Report::setFont(const QString &family, double pt)
{
    d->family = family;
    d->pt = pt;
}

void Report::setDocumentTitle(const QString &title) { d->docTitle = title; }
double Report::pageWidth() const { return d->printW(); }
double Report::pageHeight() const { return d->printH(); }

// Height in mm of the text wrapped at widthMm in the given style, measured as measure() measures
// it, so callers can size a band before adding the text. An empty text or no width gives 0.
double Report::textHeight(const QString &text, double widthMm, const Style &st)
{
    const QString t = normalizeBreaks(text);
    if (t.isEmpty() || widthMm <= 0)
        return 0;
    return wrappedHeight(d->fonts[d->fontFor(st)], t, widthMm * kPerMm) / kPerMm;
}

// Creates the band on first use. A height of 0 or less keeps the current one, so calling title()
// again only to add items leaves its height as it is.
Band &Report::Data::bandOf(std::unique_ptr<Band> &slot, Report *owner, double h)
{
    if (!slot)
        slot.reset(new Band(owner));
    if (h > 0)
        slot->setHeight(h);
    return *slot;
}

// Each accessor clears laidOut, since the caller may be about to change the band.
Band &Report::title(double h) { d->laidOut = false; return Data::bandOf(d->titleBand, this, h); }
Band &Report::pageHeader(double h) { d->laidOut = false; return Data::bandOf(d->headerBand, this, h); }
Band &Report::columnHeader(double h) { d->laidOut = false; return Data::bandOf(d->colHeaderBand, this, h); }
Band &Report::pageFooter(double h) { d->laidOut = false; return Data::bandOf(d->footerBand, this, h); }
Band &Report::summary(double h) { d->laidOut = false; return Data::bandOf(d->summaryBand, this, h); }
void Report::setPageNumbers(bool on) { d->pageNumbers = on; d->laidOut = false; }

// colHeaderBuilt is reset so that the next pass adds the captions again.
void Report::setColumns(const QList<Column> &columns, double headerHeight, bool spread)
{
    d->columns = columns;
    d->spread = spread;
    d->colHeaderHeight = headerHeight;
    d->colHeaderBuilt = false;
    d->computeColumns();
    d->laidOut = false;
}

void Report::setCellBorders(bool on) { d->cellBorders = on; }

// Recomputes the columns first, so the answer follows the current margins and orientation; an
// unknown column gives 0.
double Report::columnX(int column) const
{
    d->computeColumns();
    return column >= 0 && column < int(d->colX.size()) ? d->colX[column] : 0;
}

double Report::columnWidth(int column) const
{
    d->computeColumns();
    return column >= 0 && column < int(d->colW.size()) ? d->colW[column] : 0;
}

void Report::setDetail(int rowCount, DetailFn fill, double heightMm)
{
    // A negative count gives no rows.
    d->rowCount = qMax(0, rowCount);
    d->detail = std::move(fill);
    d->detailHeight = heightMm;
    d->laidOut = false;
}

void Report::setDetail(const RowSet &rows, std::function<void(const Row &, Band &)> fill, double heightMm)
{
    // The lambda keeps a pointer to rows, not a copy, so rows must outlive every layout() and
    // render() of this report.
    const RowSet *set = &rows;
    setDetail(rows.count(), [set, fill = std::move(fill)](int i, Band &b) { fill(Row(*set, i), b); },
              heightMm);
}

void Report::setShading(const QColor &oddRows) { d->shading = oddRows; }

void Report::setGroup(std::function<QString(int)> key, std::function<void(int, Band &)> header,
                      double headerHeight, std::function<void(int, int, Band &)> footer, double footerHeight)
{
    d->groupKey = std::move(key);
    d->groupHeader = std::move(header);
    d->groupHeaderHeight = headerHeight;
    d->groupFooter = std::move(footer);
    d->groupFooterHeight = footerHeight;
    d->laidOut = false;
}

// Pages of the last layout() or render() pass; 0 before either.
int Report::pageCount() const { return d->pageTotal; }

// Lays out every page in memory, then adds the footer to each with the total now known. Later
// render() calls paint these pages until a setter clears laidOut.
int Report::layout()
{
    Data &D = *d;
    D.pages.clear();
    const std::unique_ptr<Band> footer = D.footer(this);
    const int n = D.paginate(this, [&](Page &&page) { D.pages.push_back(std::move(page)); });
    for (int p = 0; p < n; ++p)
        D.placeFooter(D.pages[size_t(p)], *footer, p, n);
    D.pageTotal = n;
    D.laidOut = true;
    return n;
}

std::unique_ptr<Band> Report::Data::footer(Report *owner)
{
    // The footer: the report's own items and the page numbers.
    std::unique_ptr<Band> made(new Band(owner));
    Band &footer = *made;
    // The report's own footer band is copied, so adding the page numbers leaves it unchanged.
    if (footerBand) {
        footer.d->items = footerBand->d->items;
        footer.d->height = footerBand->d->height;
    }
    if (pageNumbers) {
        // Page numbers need at least 7 mm: a rule at 1 mm, then the right-aligned 8 pt text from
        // 1.5 mm to the bottom.
        footer.setHeight(qMax(footer.height(), 7.0));
        const double h = footer.height();
        footer.hline(1, 0.15, QColor(0x80, 0x80, 0x80));
        footer.text(0, 1.5, footer.width(), h - 1.5, QStringLiteral("Page {page} / {pages}"),
                    Style().size(8).right());
    }
    measure(footer);
    return made;
}

// True when a footer text uses {pages}; only then does render() run a counting pass first.
bool Report::Data::needsTotal(const Band &footer)
{
    for (const Item &it : footer.d->items)
        if (it.kind == Item::Text && it.text.contains(kPagesToken))
            return true;
    return false;
}

// Places the footer flush with the bottom margin; page index 0 of 12 shows "Page 1 / 12".
void Report::Data::placeFooter(Page &page, const Band &footer, int index, int total)
{
    const QString num = QString::number(index + 1), all = QString::number(total);
    place(page, footer, mt + printH() - footer.height(), [&](const QString &t) {
        // A text without a brace passes unchanged and skips both replacements.
        if (!t.contains(QLatin1Char('{')))
            return t;
        QString s = t;
        s.replace(kPageToken, num);
        s.replace(kPagesToken, all);
        return s;
    });
}

// Lays the body out from the first row to the summary and hands each page,
// without its footer, to `done` as soon as the next one starts: only one
// page is held at a time. Without `done` nothing is placed and only the
// pages are counted. The fixed bands are measured on copies, so that every
// pass starts from the same state.
int Report::Data::paginate(Report *owner, const std::function<void(Page &&)> &done)
{
    Data &D = *this;
    // In a counting pass, place() does nothing; placing is set back to true on return.
    D.placing = bool(done);
    D.computeColumns();
    // ensureColumnHeader needs colX and colW, so computeColumns runs first.
    D.ensureColumnHeader(owner);

    auto copyOf = [owner](const std::unique_ptr<Band> &b) -> std::unique_ptr<Band> {
        if (!b)
            return nullptr;
        std::unique_ptr<Band> c(new Band(owner));
        c->d->items = b->d->items;
        c->d->height = b->d->height;
        return c;
    };
    const std::unique_ptr<Band> titleB = copyOf(D.titleBand), headerB = copyOf(D.headerBand),
                                colHeaderB = copyOf(D.colHeaderBand), summaryB = copyOf(D.summaryBand);
    for (Band *b : {titleB.get(), headerB.get(), colHeaderB.get(), summaryB.get()})
        if (b)
            D.measure(*b);

    // The body ends above the footer: with 10 mm margins on portrait A4 and the 7 mm numbered
    // footer, bodyBottom = 10 + 277 − 7 = 280 mm.
    const double footerH = footer(owner)->height();
    const double bodyBottom = D.mt + D.printH() - footerH;

    Page cur;
    int count = 0;
    double y = 0;
    bool bodyEmpty = true;
    bool inTitle = false;
    // Hands the previous page to done (none before the first), then starts at the top margin with
    // the page header, and with the column header unless the title page is being started. count is
    // the number of pages begun.
    auto newPage = [&] {
        if (count > 0 && done) {
            done(std::move(cur));
            cur = Page();
        }
        ++count;
        y = D.mt;
        if (headerB) {
            D.place(cur, *headerB, y);
            y += headerB->height();
        }
        if (colHeaderB && !inTitle) {
            D.place(cur, *colHeaderB, y);
            y += colHeaderB->height();
        }
        bodyEmpty = true;
    };
    // Places a body band, on a new page when it does not fit; a band taller
    // than an empty page is cut between its text lines over several pages.
    const double bodyTop = D.mt + (headerB ? headerB->height() : 0) + (colHeaderB ? colHeaderB->height() : 0);
    // keepWith is extra height that must fit below the band too, so a group header moves to the
    // next page together with its first row.
    auto put = [&](const Band &b, double keepWith = 0) {
        // A band that no page can hold starts where it is, when there is some room.
        const bool cutAnyway = b.height() > bodyBottom - bodyTop + 1e-6 && bodyBottom - y >= 20;
        // A band starts a new page when it and keepWith do not fit, unless the body is still empty
        // or the band is to be cut anyway.
        if (!bodyEmpty && !cutAnyway && y + b.height() + keepWith > bodyBottom + 1e-6)
            newPage();
        if (y + b.height() <= bodyBottom + 1e-6) {
            D.place(cur, b, y);
            y += b.height();
            bodyEmpty = false;
            return;
        }
        // The band is cut on a copy, so the caller's band stays whole.
        Band part(owner);
        part.d->items = b.d->items;
        part.d->height = b.d->height;
        for (;;) {
            const double room = bodyBottom - y;
            // Stops when the rest fits or less than 2 mm is left; the remainder is then placed at
            // y as it is.
            if (part.height() <= room + 1e-6 || room < 2)
                break;
            Band rest(owner);
            const double before = part.height();
            D.split(part, room, rest);
            D.place(cur, part, y);
            bodyEmpty = false;
            if (rest.d->items.empty()) {
                y += part.height();
                return;
            }
            newPage();
            // The rest becomes the part for the next page; the old part's data moves into rest and
            // is dropped at the end of the iteration.
            std::swap(part.d, rest.d);
            if (part.height() >= before - 1e-6)
                break;   // nothing could be cut (an image taller than a page): it is clipped
        }
        D.place(cur, part, y);
        y += part.height();
        bodyEmpty = false;
    };

    // The title goes on the first page under the page header, before the column header.
    inTitle = true;
    newPage();
    if (titleB)
        put(*titleB);
    inTitle = false;
    if (colHeaderB) {
        // The column header never ends a page alone.
        if (!bodyEmpty && y + colHeaderB->height() + D.detailHeight > bodyBottom + 1e-6) {
            newPage();
        } else {
            D.place(cur, *colHeaderB, y);
            y += colHeaderB->height();
        }
    }
    bodyEmpty = true;

    // The detail and group bands are made once and reused for every row.
    if (!D.detailBand)
        D.detailBand.reset(new Band(owner));
    if (D.groupKey && !D.groupHeaderBand) {
        D.groupHeaderBand.reset(new Band(owner));
        D.groupFooterBand.reset(new Band(owner));
    }
    Band &det = *D.detailBand;
    QString prevKey;
    int groupStart = 0;
    // Builds the group footer for rows groupStart to last through the callback, then places it.
    // Nothing happens without a footer callback.
    auto closeGroup = [&](int last) {
        if (!D.groupFooter)
            return;
        Band &gf = *D.groupFooterBand;
        gf.clear();
        gf.setHeight(D.groupFooterHeight);
        D.groupFooter(groupStart, last, gf);
        D.measure(gf);
        put(gf);
    };
    for (int i = 0; i < D.rowCount; ++i) {
        det.clear();
        det.setHeight(D.detailHeight);
        // Odd rows (the 2nd, the 4th and so on) get the shading under their items.
        if (D.shading.isValid() && (i % 2) == 1)
            det.shade(D.shading);
        if (D.detail)
            D.detail(i, det);
        // Cell borders are boxes tagged with their column and given height 0: place() draws them
        // at the band's final height, so they grow with the row.
        if (D.cellBorders) {
            for (int c = 0; c < int(D.colX.size()); ++c) {
                det.box(D.colX[c], 0, D.colW[c], 0, 0.15);
                det.d->items.back().column = c;
            }
        }
        // Measured before the group check, so the header's keepWith is the row's real height.
        D.measure(det);
        if (D.groupKey) {
            const QString key = D.groupKey(i);
            // A group starts at row 0 and at each key change, after the previous one is closed
            // with its footer; equal keys that are not adjacent make separate groups.
            if (i == 0 || key != prevKey) {
                if (i > 0)
                    closeGroup(i - 1);
                groupStart = i;
                prevKey = key;
                if (D.groupHeader) {
                    Band &gh = *D.groupHeaderBand;
                    gh.clear();
                    gh.setHeight(D.groupHeaderHeight);
                    D.groupHeader(i, gh);
                    D.measure(gh);
                    put(gh, det.height());   // never alone at the bottom of a page
                }
            }
        }
        put(det);
    }
    // The last group is closed after the final row; with no rows there is no group footer.
    if (D.groupKey && D.rowCount > 0)
        closeGroup(D.rowCount - 1);
    if (summaryB)
        put(*summaryB);
    // The last page is handed over here, since newPage only hands over the page before it.
    if (done)
        done(std::move(cur));
    D.placing = true;
    return count;
}

// A wrapped text laid out line by line as it was measured (wrappedHeight),
// placed in its rectangle by its vertical alignment.
static void drawWrapped(QPainter &p, const Prim &pr)
{
    QString t = pr.text;
    t.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout tl(t, p.font());
    // wrapOption drops the vertical flags; they place the whole block below.
    tl.setTextOption(wrapOption(Qt::Alignment(pr.flags)));
    double h = 0;
    tl.beginLayout();
    for (QTextLine line = tl.createLine(); line.isValid(); line = tl.createLine()) {
        line.setLineWidth(pr.r.width());
        line.setPosition(QPointF(0, h));
        h += line.height();
    }
    tl.endLayout();
    double top = pr.r.top();
    // Centred: a 30 mm rectangle with 20 mm of lines starts the block 5 mm lower.
    if (pr.flags & Qt::AlignVCenter)
        top += (pr.r.height() - h) / 2;
    else if (pr.flags & Qt::AlignBottom)
        top += pr.r.height() - h;
    tl.draw(&p, QPointF(pr.r.left(), top));
}

// Paints one laid-out page on the painter (scaled to layout units).
void Report::Data::paint(QPainter &p, const Page &page) const
{
    // Font and pen change only when they differ from the last text's. Lines and outlined
    // rectangles set their own pen, so they reset penSet.
    int curFont = -1;
    QRgb curFg = 0;
    bool penSet = false;
    for (const Prim &pr : page.prims) {
        switch (pr.kind) {
        case Prim::Text:
            if (pr.hasBg)
                p.fillRect(pr.r, QColor::fromRgba(pr.bg));
            if (pr.font != curFont) {
                p.setFont(fonts[pr.font]);
                curFont = pr.font;
            }
            if (!penSet || pr.fg != curFg) {
                p.setPen(QColor::fromRgba(pr.fg));
                curFg = pr.fg;
                penSet = true;
            }
            if (pr.wraps)
                drawWrapped(p, pr);
            else
                p.drawText(pr.r, pr.flags, pr.text);
            break;
        case Prim::Line:
            p.setPen(QPen(QColor::fromRgba(pr.fg), pr.pen));
            penSet = false;
            p.drawLine(pr.r.topLeft(), pr.r.bottomRight());
            break;
        case Prim::Rect:
            if (pr.hasBg)
                p.fillRect(pr.r, QColor::fromRgba(pr.bg));
            if (pr.pen > 0) {
                p.setPen(QPen(QColor::fromRgba(pr.fg), pr.pen));
                // No brush, since the fill came from fillRect; drawRect only draws the outline.
                p.setBrush(Qt::NoBrush);
                p.drawRect(pr.r);
                penSet = false;
            }
            break;
        case Prim::Image:
            // image indexes the cache filled by imageFor during place().
            p.drawImage(pr.r, images[pr.image]);
            break;
        }
    }
}

// Paints the report on a paged device: the pages from layout() when there are any, otherwise pages
// laid out and painted one at a time. Copies below 1 count as 1. Returns false when the painter
// cannot start, a new page fails or the progress callback stops it.
bool Report::render(QPagedPaintDevice *device, int copies)
{
    if (auto *printer = dynamic_cast<QPrinter *>(device))
        printer->setFullPage(true);   // our margins, whatever the printer's
    device->setPageSize(QPageSize(QPageSize::A4));
    device->setPageOrientation(d->orient == Orientation::Portrait ? QPageLayout::Portrait
                                                                 : QPageLayout::Landscape);
    // No device margins: the report's own mm margins are in the layout.
    device->setPageMargins(QMarginsF(0, 0, 0, 0));

    QPainter p;
    if (!p.begin(device))
        return false;
    // Layout units to device: on a 1200 dpi PDF writer the scale is 1, on a 96 dpi device 0.08.
    p.scale(device->logicalDpiX() / kDpi, device->logicalDpiY() / kDpi);
    bool first = true;
    bool ok = true;
    bool stopped = false;
    int painted = 0, toPaint = 0;
    auto paintPage = [&](const Page &page) {
        if (!ok)
            return;
        // Every page but the first, copies included, starts with newPage.
        if (!first && !device->newPage()) {
            ok = false;
            return;
        }
        first = false;
        d->paint(p, page);
        // A false from onPage stops painting; stopped marks it for the printer abort below.
        if (d->onPage && !d->onPage(++painted, toPaint))
            ok = !(stopped = true);
    };
    if (d->laidOut) {
        // Pages laid out beforehand (layout()) are painted as they are.
        toPaint = int(d->pages.size()) * qMax(1, copies);
        for (int c = 0; c < qMax(1, copies) && ok; ++c)
            for (const Page &page : d->pages)
                paintPage(page);
    } else {
        // Laid out and painted one page at a time: memory does not grow with
        // the page count. "Page n / N" needs N first: a pass that only counts.
        const std::unique_ptr<Band> footer = d->footer(this);
        // Without {pages} in the footer, no counting pass runs: total stays 0, and so does the
        // progress total.
        const int total = Data::needsTotal(*footer) ? d->paginate(this, {}) : 0;
        toPaint = total * qMax(1, copies);
        for (int c = 0; c < qMax(1, copies) && ok; ++c) {
            int index = 0;
            // Each copy lays out again; index restarts at 0, so numbering restarts for each copy.
            d->pageTotal = d->paginate(this, [&](Page &&page) {
                d->placeFooter(page, *footer, index++, total);
                paintPage(page);
            });
        }
    }
    if (!ok) {
        // Only a stop from the progress callback aborts a printer job; a failed newPage only ends
        // the painter.
        if (auto *printer = dynamic_cast<QPrinter *>(device); printer && stopped)
            printer->abort();
        p.end();
        return false;
    }
    return p.end();
}

void Report::setPageProgress(std::function<bool(int, int)> onPage) { d->onPage = std::move(onPage); }

// The writer's 1200 dpi makes the painter scale in render exactly 1, so layout units are the PDF's
// device units.
bool Report::writePdf(QIODevice *device)
{
    QPdfWriter w(device);
    w.setResolution(int(kDpi));
    w.setCreator(QStringLiteral("Tavelmir"));
    w.setTitle(d->docTitle);
    return render(&w, 1);
}

} // namespace Rpt
