/*
 * Writes a table, whose row 0 is the header, as an .xlsx workbook, a tab-separated text file or an
 * HTML page, and the file replaces the target only once it is complete. Every writer asks the same
 * TableSource for its cells, one row at a time in order, and calls its progress callback as rows
 * are written. A false answer from that callback stops the writing and keeps the old file. The two
 * text formats stream through BufferedOut, which sits on a QSaveFile. The workbook is built in a
 * SiblingFile next to the target and is then renamed over it. WriteTable picks the writer that
 * matches an ExportKind.
 */
#include "tablewriters.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>

#include <cctype>

#include <xlsxwriter.h>

namespace Rpt {

namespace {

// Used to put the path on its own line after the message.
const QChar CR(u'\r');

QString cannotWrite(const QString &path)
{
    return QStringLiteral("Impossible d'écrire le fichier ") + CR + QDir::toNativeSeparators(path);
}

// Every writer accepts a null err, so each message goes through here.
void setErr(QString *err, const QString &text)
{
    if (err)
        *err = text;
}

// Text files go through a QSaveFile: the old file stays until the new one is complete.
class BufferedOut {
public:
    explicit BufferedOut(const QString &path) : m_file(path) {}
    bool open() { return m_file.open(QIODevice::WriteOnly); }
    // Converts the text to UTF-8 and writes the buffer out once it passes 1 MiB (1048576 bytes),
    // which keeps memory bounded on large tables.
    void add(const QString &s)
    {
        m_buf += s.toUtf8();
        if (m_buf.size() > (1 << 20))
            flush();
    }
    // Does not flush, so it is only meant for small data such as the byte-order mark.
    void addRaw(const QByteArray &b) { m_buf += b; }
    // Drops what was written: the target stays as it was.
    void discard()
    {
        // A QSaveFile commit that follows cancelWriting fails on purpose and leaves the target
        // untouched.
        m_buf.clear();
        m_file.cancelWriting();
        m_file.commit();
    }
    // A short write in any earlier flush leaves m_ok false, and then nothing replaces the target,
    // even if the last flush succeeded.
    bool commit()
    {
        flush();
        if (!m_ok) {
            m_file.cancelWriting();
            m_file.commit();
            return false;
        }
        return m_file.commit();
    }

private:
    void flush()
    {
        if (!m_buf.isEmpty() && m_file.write(m_buf) != m_buf.size())
            m_ok = false;
        m_buf.clear();
    }
    QSaveFile m_file;
    QByteArray m_buf;
    // Once false, it stays false.
    bool m_ok = true;
};

// A new file beside the target, created as any new file is (the umask
// decides who may read it; a QTemporaryFile would stay private to its
// owner), removed unless it took the target's place.
class SiblingFile {
public:
    explicit SiblingFile(const QString &target)
    {
        // Makes up to 100 tries with a random suffix of 8 hex digits. NewOnly refuses a name that
        // already exists, so an unrelated file is never taken over. The empty file is closed when
        // f goes out of scope. If every try fails, m_path stays empty, which callers check.
        for (int i = 0; i < 100 && m_path.isEmpty(); ++i) {
            const QString p = target + QStringLiteral(".%1").arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
            QFile f(p);
            if (f.open(QIODevice::WriteOnly | QIODevice::NewOnly))
                m_path = p;
        }
    }
    ~SiblingFile()
    {
        // Cleared by replace, so a file that took the target's place is not deleted.
        if (!m_path.isEmpty())
            QFile::remove(m_path);
    }
    // A copy would remove the same file twice, so copying is disabled.
    SiblingFile(const SiblingFile &) = delete;
    SiblingFile &operator=(const SiblingFile &) = delete;
    const QString &path() const { return m_path; }
    // QFile::rename does not overwrite an existing file, so the caller must remove the target
    // first.
    bool replace(const QString &target)
    {
        if (!QFile::rename(m_path, target))
            return false;
        m_path.clear();
        return true;
    }

private:
    QString m_path;
};

// Quotes a cell only when it holds a tab, line break or double quote, and doubles any inner
// quotes. For example, a"b becomes "a""b", while a plain text is returned as is.
QString textCell(const QString &s)
{
    bool quote = false;
    for (QChar c : s) {
        if (c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QLatin1Char('"')) {
            quote = true;
            break;
        }
    }
    if (!quote)
        return s;
    QString q = s;
    q.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

QString htmlCell(const QString &s)
{
    QString out;
    out.reserve(s.size() + 8);
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s.at(i);
        switch (c.unicode()) {
        case '&': out += QLatin1String("&amp;"); break;
        case '<': out += QLatin1String("&lt;"); break;
        case '>': out += QLatin1String("&gt;"); break;
        case '"': out += QLatin1String("&quot;"); break;
        case '\'': out += QLatin1String("&#39;"); break;
        // A CR LF pair counts as one line break, so a\r\nb gives a<br>b and not two breaks.
        case '\r':
            if (i + 1 < s.size() && s.at(i + 1) == QLatin1Char('\n'))
                ++i;
            out += QLatin1String("<br>");
            break;
        case '\n': out += QLatin1String("<br>"); break;
        default:
            // Control characters have no place in an HTML page.
            if (c.unicode() < 0x20 && c != QLatin1Char('\t'))
                out += QLatin1Char(' ');
            else
                out += c;
        }
    }
    return out;
}

// Spreadsheets read "_xHHHH_" in a text as an escaped character; a text that
// holds one literally gets its underscore escaped so that it reads back as typed.
QString protectXmlEscapes(const QString &s)
{
    // Fast path: without "_x" nothing can match.
    if (!s.contains(QLatin1String("_x")))
        return s;
    QString out;
    out.reserve(s.size() + 8);
    for (qsizetype i = 0; i < s.size(); ++i) {
        // Needs seven characters, _ x H H H H _, so the i + 6 bound keeps the lookahead inside the
        // string.
        if (s.at(i) == QLatin1Char('_') && i + 6 < s.size() && s.at(i + 1) == QLatin1Char('x')
                && s.at(i + 6) == QLatin1Char('_')) {
            bool hex = true;
            for (int k = 2; k < 6; ++k)
                hex = hex && std::isxdigit(static_cast<unsigned char>(s.at(i + k).toLatin1()));
            if (hex) {
                // Only the underscore is replaced, and the loop goes on with the x. For example,
                // _x0041_ is written as _x005F_x0041_.
                out += QLatin1String("_x005F_");
                continue;
            }
        }
        out += s.at(i);
    }
    return out;
}

// A source without a progress callback never stops.
bool goOn(const TableSource &t, int rowsWritten)
{
    return !t.progress || t.progress(rowsWritten);
}

} // namespace

QString writingCancelled()
{
    return QStringLiteral("Extraction annulée : le fichier n'a pas été écrit.");
}

// Adds one to the row count for the header. The column count is the widest of the header and the
// rows, so a short row reads as empty cells past its end. With no header and no rows, the result
// has 1 row and 0 columns.
TableSource tableOf(const QStringList &header, const QList<QStringList> &rows)
{
    TableSource t;
    t.rowCount = int(rows.size()) + 1;
    t.colCount = int(header.size());
    for (const QStringList &r : rows)
        t.colCount = qMax(t.colCount, int(r.size()));
    // The lambda keeps pointers, not copies, which is why the lists must outlive the source.
    const QStringList *h = &header;
    const QList<QStringList> *rs = &rows;
    t.cell = [h, rs](int col, int row) -> QString {
        const QStringList &r = row == 0 ? *h : rs->at(row - 1);
        return col < r.size() ? r.at(col) : QString();
    };
    return t;
}

// Returns an empty string for a value outside the enum.
QString kindExtension(ExportKind kind)
{
    switch (kind) {
    case ExportKind::Excel: return QStringLiteral("xlsx");
    case ExportKind::Texte: return QStringLiteral("txt");
    case ExportKind::Html: return QStringLiteral("html");
    }
    return QString();
}

QString kindFilter(ExportKind kind)
{
    switch (kind) {
    case ExportKind::Excel: return QStringLiteral("Fichiers Excel (*.xlsx)");
    case ExportKind::Texte: return QStringLiteral("Fichiers texte (*.txt)");
    case ExportKind::Html: return QStringLiteral("Pages HTML (*.html)");
    }
    return QString();
}

// Clears err first, so a message from an earlier call never survives a success.
bool WriteXlsx(const QString &path, const TableSource &t, QString *err)
{
    setErr(err, QString());
    const QFileInfo fi(path);
    // Rejects a path that is a directory or whose folder is missing before any file is created.
    if (fi.isDir() || !fi.absoluteDir().exists()) {
        setErr(err, cannotWrite(path));
        return false;
    }
    // The workbook is made beside the target and takes its place when complete.
    SiblingFile tmp(fi.absoluteFilePath());
    if (tmp.path().isEmpty()) {
        setErr(err, cannotWrite(path));
        return false;
    }
    const QByteArray tmpName = QFile::encodeName(tmp.path());

    lxw_workbook_options opt{};
    // In constant-memory mode libxlsxwriter writes each row as it comes, so rows must be written
    // in increasing order. The loop below keeps that order, and a new sheet restarts at row 0.
    opt.constant_memory = LXW_TRUE;
    opt.tmpdir = nullptr;
    // Turns on ZIP64 once the cell count passes 2,000,000.
    opt.use_zip64 = qint64(t.rowCount) * t.colCount > 2000000 ? LXW_TRUE : LXW_FALSE;
    lxw_workbook *wb = workbook_new_opt(tmpName.constData(), &opt);
    if (!wb) {
        setErr(err, cannotWrite(path));
        return false;
    }
    lxw_format *bold = workbook_add_format(wb);
    format_set_bold(bold);

    // Column widths from the header and the first rows.
    QList<int> widths(t.colCount, 8);
    // Samples the header and at most 499 data rows. Each column takes its longest line plus 2,
    // between 8 and 60. For example, "Total" (5) gives 7, which stays 8, and a 100-character line
    // gives 60.
    for (int r = 0; r < qMin(t.rowCount, 500); ++r)
        for (int c = 0; c < t.colCount; ++c) {
            const QString s = t.cell(c, r);
            int longest = 0;
            for (const QString &line : s.split(QLatin1Char('\n')))
                longest = qMax(longest, int(line.size()));
            widths[c] = qMax(widths[c], qMin(60, longest + 2));
        }

    bool cut = false;
    bool ok = true;
    int sheetNo = 0;
    lxw_worksheet *ws = nullptr;
    lxw_row_t sheetRow = 0;
    auto writeRow = [&](int r) {
        // Stops at the first failed write, and the outer loop then ends on ok.
        for (int c = 0; c < t.colCount && ok; ++c) {
            QString s = t.cell(c, r);
            // Empty cells are skipped, so they stay blank in the sheet.
            if (s.isEmpty())
                continue;
            s = protectXmlEscapes(s);
            // The text is cut after escaping, so the limit counts the escaped text.
            if (s.size() > kXlsxMaxCellText) {
                s.truncate(kXlsxMaxCellText);
                cut = true;
            }
            const QByteArray u = s.toUtf8();
            // Only table row 0, the header, is bold, on every sheet.
            if (worksheet_write_string(ws, sheetRow, lxw_col_t(c), u.constData(), r == 0 ? bold : nullptr)
                    != LXW_NO_ERROR)
                ok = false;
        }
        ++sheetRow;
    };
    // Sheets are named Feuil1, Feuil2 and so on. Each one freezes its first row and starts with
    // the header again, so kXlsxMaxRows counts that header.
    auto newSheet = [&] {
        const QByteArray name = QStringLiteral("Feuil%1").arg(++sheetNo).toUtf8();
        ws = workbook_add_worksheet(wb, name.constData());
        if (!ws) {
            ok = false;
            return;
        }
        for (int c = 0; c < t.colCount; ++c)
            worksheet_set_column(ws, lxw_col_t(c), lxw_col_t(c), widths[c], nullptr);
        worksheet_freeze_panes(ws, 1, 0);
        sheetRow = 0;
        if (t.rowCount > 0)
            writeRow(0);
    };
    newSheet();
    bool stopped = false;
    // The check runs before row r is written, with qMin(r, rowCount) rows already done. One last
    // check follows the final row, so progress sees each count from 1 to rowCount. With rowCount 0
    // it is called once, with 0.
    for (int r = 1; ok; ++r) {
        if (!goOn(t, qMin(r, t.rowCount))) {
            stopped = true;
            break;
        }
        if (r >= t.rowCount)
            break;
        // Once the current sheet is full, the next row goes to a new sheet under its own header.
        if (sheetRow >= lxw_row_t(kXlsxMaxRows))
            newSheet();
        writeRow(r);
    }
    // The workbook is closed even when the writing was stopped or failed, and the sibling file is
    // then removed by its destructor.
    if (workbook_close(wb) != LXW_NO_ERROR)
        ok = false;
    if (stopped) {
        setErr(err, writingCancelled());
        return false;
    }
    if (!ok) {
        setErr(err, cannotWrite(path));
        return false;
    }
    // Needed because the rename below does not overwrite.
    if (QFileInfo::exists(path) && !QFile::remove(path)) {
        setErr(err, QStringLiteral("Impossible d'effacer le fichier ") + CR + QDir::toNativeSeparators(path));
        return false;
    }
    if (!tmp.replace(path)) {
        setErr(err, cannotWrite(path));
        return false;
    }
    // Still a success: err carries only a notice.
    if (cut)
        setErr(err, QStringLiteral("Des cellules de plus de 32767 caractères ont été tronquées dans le classeur ")
                    + QDir::toNativeSeparators(path));
    return true;
}

bool WriteText(const QString &path, const TableSource &t, QString *err)
{
    setErr(err, QString());
    BufferedOut out(path);
    if (!out.open()) {
        setErr(err, cannotWrite(path));
        return false;
    }
    out.addRaw(QByteArray("\xEF\xBB\xBF"));   // UTF-8 mark: spreadsheets then read the accents right
    QString line;
    // Each row is joined with tabs and ends with CR LF.
    for (int r = 0; r < t.rowCount; ++r) {
        line.clear();
        for (int c = 0; c < t.colCount; ++c) {
            if (c > 0)
                line += QLatin1Char('\t');
            line += textCell(t.cell(c, r));
        }
        line += QLatin1String("\r\n");
        out.add(line);
        // Told after each row, so r + 1 counts the header.
        if (!goOn(t, r + 1)) {
            out.discard();
            setErr(err, writingCancelled());
            return false;
        }
    }
    if (!out.commit()) {
        setErr(err, cannotWrite(path));
        return false;
    }
    return true;
}

bool WriteHtml(const QString &path, const TableSource &t, QString *err, const QString &title)
{
    setErr(err, QString());
    BufferedOut out(path);
    if (!out.open()) {
        setErr(err, cannotWrite(path));
        return false;
    }
    // The title is escaped like a cell and falls back to "Export" when empty.
    out.add(QStringLiteral(
            "<!DOCTYPE html>\n<html lang=\"fr\">\n<head>\n<meta charset=\"utf-8\">\n<title>%1</title>\n"
            "<style>\ntable { border-collapse: collapse; font-family: Arial, sans-serif; font-size: 10pt; }\n"
            "th, td { border: 1px solid #a0a0a0; padding: 2px 6px; vertical-align: top; }\n"
            "th { background: #e4e8ee; }\n</style>\n</head>\n<body>\n<table>\n")
                    .arg(htmlCell(title.isEmpty() ? QStringLiteral("Export") : title)));
    QString line;
    for (int r = 0; r < t.rowCount; ++r) {
        // The header row closes thead and opens tbody, so every later row lands in the body.
        const bool head = r == 0;
        line = head ? QStringLiteral("<thead>\n<tr>") : QStringLiteral("<tr>");
        for (int c = 0; c < t.colCount; ++c) {
            line += head ? QLatin1String("<th>") : QLatin1String("<td>");
            line += htmlCell(t.cell(c, r));
            line += head ? QLatin1String("</th>") : QLatin1String("</td>");
        }
        line += head ? QStringLiteral("</tr>\n</thead>\n<tbody>\n") : QStringLiteral("</tr>\n");
        out.add(line);
        if (!goOn(t, r + 1)) {
            out.discard();
            setErr(err, writingCancelled());
            return false;
        }
    }
    // Without a header row no tbody was opened, so one is opened here to match the closing tag
    // below.
    if (t.rowCount == 0)
        out.add(QStringLiteral("<tbody>\n"));
    out.add(QStringLiteral("</tbody>\n</table>\n</body>\n</html>\n"));
    if (!out.commit()) {
        setErr(err, cannotWrite(path));
        return false;
    }
    return true;
}

// Returns false, without touching err, for a kind outside the enum.
bool WriteTable(ExportKind kind, const QString &path, const TableSource &t, QString *err, const QString &title)
{
    switch (kind) {
    case ExportKind::Excel: return WriteXlsx(path, t, err);
    case ExportKind::Texte: return WriteText(path, t, err);
    case ExportKind::Html: return WriteHtml(path, t, err, title);
    }
    return false;
}

} // namespace Rpt
