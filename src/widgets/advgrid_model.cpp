// Cell store of TAdvStringGrid and its sorting.
#include "advgrid_p.h"

#include <QCollator>
#include <QDate>
#include <QLocale>
#include <algorithm>
#include <cmath>

namespace AdvGrid {

// Returns the converted copy. Example: "a\r\nb\rc" becomes "a\nb\rc" after the pair replacement,
// then "a\nb\nc". Converting lone CRs first would turn each "\r\n" into two breaks.
QString normaliseBreaks(QString s)
{
    const qsizetype cr = s.indexOf(QLatin1Char('\r'));
    // Strings with no CR come back unchanged.
    if (cr < 0)
        return s;
    // Lone CRs (the usual case) are swapped in one pass.
    if (s.indexOf(QLatin1String("\r\n"), cr) >= 0)
        s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    // This runs after the pair replacement, so it only sees CRs that had no LF after them. The
    // pair search above starts at the first CR, because no pair can begin before it.
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return s;
}

// Returns the existing entry for col, or appends a default one for it. The reference points into
// attrs, so another append to the same row can leave it dangling.
CellAttr &Row::attrRef(int col)
{
    for (CellAttr &a : attrs)
        if (a.col == col)
            return a;
    CellAttr a;
    a.col = col;
    attrs.append(a);
    return attrs.last();
}

// ------------------------------------------------------------------ reading

Qt::Alignment Model::alignmentOf(int col, int mrow) const
{
    // Lookup order is the cell's own alignment, then the column's, then left and vertically
    // centred. An empty alignment means "not set" at each level.
    if (validRow(mrow))
        if (const CellAttr *a = rows[size_t(mrow)].attr(col); a && a->align)
            return a->align;
    if (col >= 0 && col < colAttrs.size() && colAttrs.at(col).align)
        return colAttrs.at(col).align;
    return Qt::AlignLeft | Qt::AlignVCenter;
}

// Lookup order is the cell colour, then the row colour, then fixedColor for fixed columns. An
// invalid QColor means the view's own background is used.
QColor Model::backgroundOf(int col, int mrow) const
{
    if (!validRow(mrow))
        return QColor();
    const Row &r = rows[size_t(mrow)];
    if (const CellAttr *a = r.attr(col); a && a->bg.isValid())
        return a->bg;
    if (r.bg.isValid())
        return r.bg;
    // validCol is checked first because isFixed alone would treat a negative column as fixed.
    if (validCol(col) && isFixed(col))
        return fixedColor;
    return QColor();
}

// If the cell sets no colour, the row's colour is returned even when it is invalid. The caller
// then treats that as "no colour".
QColor Model::foregroundOf(int col, int mrow) const
{
    if (!validRow(mrow))
        return QColor();
    const Row &r = rows[size_t(mrow)];
    if (const CellAttr *a = r.attr(col); a && a->fg.isValid())
        return a->fg;
    return r.fg;
}

bool Model::boldOf(int col, int mrow) const
{
    if (!validRow(mrow))
        return false;
    const Row &r = rows[size_t(mrow)];
    // A cell bold value of -1 defers to the row's flag.
    if (const CellAttr *a = r.attr(col); a && a->bold >= 0)
        return a->bold == 1;
    return r.bold;
}

QVariant Model::data(const QModelIndex &index, int role) const
{
    const int mrow = index.row(), col = index.column();
    if (!validRow(mrow) || !validCol(col))
        return QVariant();
    const Row &r = rows[size_t(mrow)];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
    case Qt::AccessibleTextRole:
        return r.text(col);
    case Qt::BackgroundRole: {
        // A highlight match overrides every other background. The matching foreground case below
        // forces black text on that colour.
        if (!highlight.isEmpty() && matchesHighlight(r.text(col)))
            return highlightColor;
        const QColor c = backgroundOf(col, mrow);
        // Returning an empty QVariant instead of an invalid colour lets the view fall back to its
        // palette.
        return c.isValid() ? QVariant(c) : QVariant();
    }
    case Qt::ForegroundRole: {
        if (!highlight.isEmpty() && matchesHighlight(r.text(col)))
            return QColor(Qt::black);
        const QColor c = foregroundOf(col, mrow);
        return c.isValid() ? QVariant(c) : QVariant();
    }
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(alignmentOf(col, mrow));
    case Qt::FontRole:
        return boldOf(col, mrow) ? QVariant(boldFont) : QVariant();
    case Qt::CheckStateRole:
        // A check state is reported only for cells whose attribute carries a box. check 0 and 1
        // map to Unchecked and Checked.
        if (const CellAttr *a = r.attr(col); a && a->check >= 0)
            return a->check ? Qt::Checked : Qt::Unchecked;
        return QVariant();
    default:
        return QVariant();
    }
}

QVariant Model::headerData(int section, Qt::Orientation o, int role) const
{
    if (o == Qt::Vertical) {
        // Vertical sections are numbered from 1.
        if (role == Qt::DisplayRole)
            return section + 1;
        return QVariant();
    }
    switch (role) {
    case Qt::DisplayRole:
        // headers may hold fewer entries than there are columns. The missing titles show as empty.
        return section < headers.size() ? headers.at(section) : QString();
    case Qt::TextAlignmentRole: {
        if (section >= 0 && section < colAttrs.size() && colAttrs.at(section).headerAlign)
            return QVariant::fromValue(colAttrs.at(section).headerAlign);
        return QVariant::fromValue(defaultHeaderAlign);
    }
    case Qt::FontRole:
        return headerBold ? QVariant(boldFont) : QVariant();
    default:
        return QVariant();
    }
}

Qt::ItemFlags Model::flags(const QModelIndex &index) const
{
    if (!index.isValid() || !validRow(index.row()))
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const CellAttr *a = rows[size_t(index.row())].attr(index.column());
    // The two flags are exclusive: a cell with a check box is never text-editable, even in an
    // editable column.
    if (a && a->check >= 0)
        f |= Qt::ItemIsUserCheckable;
    else if (isEditable(index.column()))
        f |= Qt::ItemIsEditable;
    return f;
}

// Only the view writes through setData: these are the user's own changes.
bool Model::setData(const QModelIndex &index, const QVariant &value, int role)
{
    const int mrow = index.row(), col = index.column();
    if (!validRow(mrow) || !validCol(col))
        return false;
    Row &r = rows[size_t(mrow)];
    if (role == Qt::CheckStateRole) {
        // The search uses attr entries rather than attrRef. This way a check state can only change
        // on a cell that already has a box, and no entry is ever created here.
        CellAttr *a = nullptr;
        for (CellAttr &x : r.attrs)
            if (x.col == col && x.check >= 0)
                a = &x;
        if (!a)
            return false;
        // Only Qt::Checked counts as on, so PartiallyChecked or a non-numeric value stores 0.
        const bool on = value.toInt() == Qt::Checked;
        a->check = on ? 1 : 0;
        // The dataChanged notification goes out before userChecked, so listeners already see the
        // new state through the model.
        cellsChanged(mrow, col, col);
        emit userChecked(col, mrow, on);
        return true;
    }
    if (role == Qt::EditRole && isEditable(col)) {
        // A row's cells list can be shorter than cols, so it is padded before indexing col.
        if (r.cells.size() < cols)
            r.cells.resize(cols);
        r.cells[col] = normaliseBreaks(value.toString());
        cellsChanged(mrow, col, col);
        emit userEdited(col, mrow);
        return true;
    }
    return false;
}

// ------------------------------------------------------------------ changes

void Model::beginUpdate()
{
    // Nested calls are counted, and only the outermost begin starts a reset. Example: begin,
    // begin, end, end gives one beginResetModel and one endResetModel. Between them, every row and
    // column notification is suppressed.
    if (updateDepth++ == 0)
        beginResetModel();
}

void Model::endUpdate()
{
    // Extra endUpdate calls with no matching begin are ignored.
    if (updateDepth > 0 && --updateDepth == 0)
        endResetModel();
}

void Model::cellsChanged(int mrow, int firstCol, int lastCol)
{
    // The column range is clamped to 0..cols-1. For example, rowChanged passes 0..cols-1, and with
    // cols 0 it returns early.
    if (updating() || cols == 0 || !validRow(mrow))
        return;
    emit dataChanged(index(mrow, qMax(0, firstCol)), index(mrow, qMin(cols - 1, lastCol)));
}

void Model::allChanged()
{
    if (updating() || rows.empty() || cols == 0)
        return;
    // Covers every cell in one signal. An empty table sends nothing.
    emit dataChanged(index(0, 0), index(int(rows.size()) - 1, cols - 1));
}

void Model::headersChanged(int first, int last)
{
    if (!updating() && cols > 0)
        emit headerDataChanged(Qt::Horizontal, qMax(0, first), qMin(cols - 1, last));
}

void Model::setColumns(int count)
{
    count = qMax(0, count);
    if (count == cols)
        return;
    const bool quiet = updating();
    // While updating, the begin/end insert and remove calls are skipped. The reset that the
    // outermost endUpdate sends covers the new shape.
    if (count > cols) {
        if (!quiet)
            beginInsertColumns({}, cols, count - 1);
        cols = count;
        if (!quiet)
            endInsertColumns();
    } else {
        if (!quiet)
            beginRemoveColumns({}, count, cols - 1);
        cols = count;
        // Cells beyond the new width are dropped, so growing again shows them empty.
        for (Row &r : rows) {
            // Cell text, attributes and header titles past the new width are discarded. Widening
            // again therefore shows those columns empty.
            if (r.cells.size() > count)
                r.cells.resize(count);
            // Check boxes and styles on dropped columns are removed too, so attr lookups never
            // refer to columns that no longer exist.
            r.attrs.removeIf([count](const CellAttr &a) { return a.col >= count; });
        }
        if (headers.size() > count)
            headers.resize(count);
        if (!quiet)
            endRemoveColumns();
    }
    // colAttrs is only trimmed and never grown here. Lookups elsewhere bound-check against its
    // size.
    if (colAttrs.size() > count)
        colAttrs.resize(count);
}

void Model::setDataRows(int count)
{
    count = qMax(0, count);
    const int old = int(rows.size());
    if (count == old)
        return;
    const bool quiet = updating();
    if (count > old) {
        if (!quiet)
            beginInsertRows({}, old, count - 1);
        // New rows are default-constructed: no cells, no colours, not bold.
        rows.resize(size_t(count));
        if (!quiet)
            endInsertRows();
    } else {
        if (!quiet)
            beginRemoveRows({}, count, old - 1);
        rows.resize(size_t(count));
        if (!quiet)
            endRemoveRows();
    }
}

void Model::insertDataRow(int mrow)
{
    // Out-of-range positions are clamped. With 3 rows, -5 inserts at 0 and 100 appends at 3.
    mrow = qBound(0, mrow, int(rows.size()));
    const bool quiet = updating();
    if (!quiet)
        beginInsertRows({}, mrow, mrow);
    rows.insert(rows.begin() + mrow, Row());
    if (!quiet)
        endInsertRows();
}

void Model::removeDataRow(int mrow)
{
    // Invalid rows are ignored without any notification.
    if (!validRow(mrow))
        return;
    const bool quiet = updating();
    if (!quiet)
        beginRemoveRows({}, mrow, mrow);
    rows.erase(rows.begin() + mrow);
    if (!quiet)
        endRemoveRows();
}

void Model::replaceRows(std::vector<Row> &&newRows)
{
    const bool quiet = updating();
    // A reset is used because every row may have moved. The view's reset handler then clears all
    // fitted row heights.
    if (!quiet)
        beginResetModel();
    rows = std::move(newRows);
    if (!quiet)
        endResetModel();
}

// ------------------------------------------------------------------ sorting

namespace {

// The enum values set the ascending order of groups: empty cells, then numbers and durations, then
// dates, then text.
enum Kind : int { Empty = 0, Number = 1, Date = 2, Text = 3 };

struct Key {
    int kind = Empty;
    double value = 0;
    // Only Text keys use this field. The others compare by value.
    int text = -1;   // index into the collation keys
};

bool allDigits(QStringView s)
{
    // An empty view is rejected, so required fields such as "12h" with nothing after the h fail to
    // parse.
    if (s.isEmpty())
        return false;
    for (QChar c : s)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

// dd/mm/yyyy, optionally followed by hh:mm or hh:mm:ss.
bool parseDate(QStringView s, double *out)
{
    // The day, month and year sit at fixed positions, so single-digit days or months must be
    // zero-padded.
    if (s.size() < 10 || s[2] != QLatin1Char('/') || s[5] != QLatin1Char('/'))
        return false;
    if (!allDigits(s.mid(0, 2)) || !allDigits(s.mid(3, 2)) || !allDigits(s.mid(6, 4)))
        return false;
    // QDate rejects impossible days, such as day 31 in a 30-day month.
    const QDate d(s.mid(6, 4).toInt(), s.mid(3, 2).toInt(), s.mid(0, 2).toInt());
    if (!d.isValid())
        return false;
    int secs = 0;
    const QStringView rest = s.mid(10).trimmed();
    if (!rest.isEmpty()) {
        const auto parts = rest.split(QLatin1Char(':'));
        // Only hh:mm or hh:mm:ss is accepted after the date.
        if (parts.size() < 2 || parts.size() > 3)
            return false;
        // Each field is worth 3600, 60, then 1 second. Example: a trailing "14:30" adds 14*3600 +
        // 30*60 = 52200 seconds to the day's start.
        int mult = 3600;
        for (QStringView p : parts) {
            if (!allDigits(p) || p.size() > 2)
                return false;
            secs += p.toInt() * mult;
            mult /= 60;
        }
    }
    *out = double(d.toJulianDay()) * 86400.0 + secs;
    return true;
}

// "12h05", "12 H 05", "-3h00": minutes.
bool parseDuration(QStringView s, double *out)
{
    const qsizetype h = s.indexOf(QLatin1Char('h'), 0, Qt::CaseInsensitive);
    // Returns false if there is no 'h' or the text starts with one, so the hours part is never
    // empty.
    if (h <= 0)
        return false;
    QStringView hours = s.left(h).trimmed(), mins = s.mid(h + 1).trimmed();
    bool neg = false;
    if (hours.startsWith(QLatin1Char('-'))) {
        neg = true;
        hours = hours.mid(1);
    }
    // Example: "12h05" gives 12*60 + 5 = 725 minutes, and "-3h00" gives -180. Minutes are limited
    // to one or two digits and are not capped at 59.
    if (!allDigits(hours) || !allDigits(mins) || mins.size() > 2)
        return false;
    const double v = hours.toDouble() * 60 + mins.toInt();
    *out = neg ? -v : v;
    return true;
}

// "12", "-3", "12.50", "1,5", "45.00 %", "12.50 €".
bool parseNumber(QStringView s, double *out)
{
    // Only one trailing % or euro sign is stripped. The space before it is trimmed.
    if (s.endsWith(QLatin1Char('%')) || s.endsWith(QChar(0x20AC)))
        s = s.chopped(1).trimmed();
    if (s.isEmpty())
        return false;
    int i = 0;
    // One leading sign is allowed.
    if (s[0] == QLatin1Char('-') || s[0] == QLatin1Char('+'))
        ++i;
    int digits = 0, seps = 0;
    // At most one '.' or ',' may appear anywhere after the sign. Any other character, or a second
    // separator, rejects the text. So "1.234,5" is not a number.
    for (; i < s.size(); ++i) {
        const QChar c = s[i];
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            ++digits;
        else if ((c == QLatin1Char('.') || c == QLatin1Char(',')) && ++seps == 1)
            continue;
        else
            return false;
    }
    if (digits == 0)
        return false;
    QString t = s.toString();
    // A comma is read as the decimal point. Example: "1,5" becomes "1.5", which gives 1.5 under
    // the C locale.
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    *out = QLocale::c().toDouble(t, &ok);
    // Very long digit strings can overflow to infinity, and those are rejected as numbers.
    return ok && std::isfinite(*out);
}

} // namespace

std::vector<int> Model::sortRows(int col, Qt::SortOrder order)
{
    const int n = int(rows.size());
    std::vector<int> perm(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        perm[size_t(i)] = i;
    // For an invalid column or an empty table, the identity permutation is returned and the rows
    // are left untouched.
    if (!validCol(col) || n == 0)
        return perm;

    // Collation is case-insensitive with numeric mode on, so "a2" sorts before "a10".
    QCollator coll{QLocale(QLocale::French, QLocale::France)};
    coll.setCaseSensitivity(Qt::CaseInsensitive);
    coll.setNumericMode(true);
    std::vector<Key> keys(static_cast<size_t>(n));
    std::vector<QCollatorSortKey> texts;
    for (int i = 0; i < n; ++i) {
        const QString t = rows[size_t(i)].text(col);
        const QStringView s = QStringView(t).trimmed();
        Key &k = keys[size_t(i)];
        // The checks run in order, so text that parses as a number or duration never becomes a
        // date or text. Only whitespace-trimmed text is classified.
        if (s.isEmpty())
            k.kind = Empty;
        else if (parseNumber(s, &k.value) || parseDuration(s, &k.value))
            k.kind = Number;
        else if (parseDate(s, &k.value))
            k.kind = Date;
        else {
            k.kind = Text;
            k.text = int(texts.size());
            // Each sort key is built once per text cell and then reused by index, so comparisons
            // don't collate again. The untrimmed text is what gets collated.
            texts.push_back(coll.sortKey(t));
        }
    }
    auto less = [&keys, &texts](int a, int b) {
        const Key &x = keys[size_t(a)], &y = keys[size_t(b)];
        // Different kinds compare by kind alone. Numbers and durations share a kind, so a cell
        // holding 90 and one holding "1h30" compare as equal values.
        if (x.kind != y.kind)
            return x.kind < y.kind;
        if (x.kind == Text)
            return texts[size_t(x.text)].compare(texts[size_t(y.text)]) < 0;
        return x.value < y.value;
    };
    // Descending order swaps the arguments instead of reversing the result. Equal keys keep their
    // original order in both directions, and empty cells end up last.
    if (order == Qt::AscendingOrder)
        std::stable_sort(perm.begin(), perm.end(), less);
    else
        std::stable_sort(perm.begin(), perm.end(), [&less](int a, int b) { return less(b, a); });

    std::vector<Row> sortedRows;
    sortedRows.reserve(size_t(n));
    // Each whole Row is moved, so its attributes, colours and check boxes travel with its text.
    for (int i : perm)
        sortedRows.push_back(std::move(rows[size_t(i)]));
    replaceRows(std::move(sortedRows));
    sortCol = col;
    sortOrder = order;
    // perm[i] is the old index of new row i. Example: texts "b", "", "3" sort ascending as Empty,
    // Number, Text, so perm is [1, 2, 0].
    return perm;
}

} // namespace AdvGrid
