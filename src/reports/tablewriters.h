#pragma once
// Writers of a table (row 0 is the header) as an .xlsx workbook, a text file
// with tab separators or an HTML page. Every cell is written as text.
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace Rpt {

struct TableSource {
    int rowCount = 0;    // header row included
    int colCount = 0;
    std::function<QString(int col, int row)> cell;
    // Told of each row written (header included); answering false stops the
    // writing: the file is then not written and an existing one is kept.
    std::function<bool(int rowsWritten)> progress;
};

// The message of a writing stopped by the user.
QString writingCancelled();

// A source over a header and rows, which must outlive it.
TableSource tableOf(const QStringList &header, const QList<QStringList> &rows);

enum class ExportKind { Excel, Texte, Html };

QString kindExtension(ExportKind kind);       // "xlsx", "txt", "html"
QString kindFilter(ExportKind kind);          // for the save dialog

// Each writes the whole table into `path`, replacing an existing file only
// once the new one is complete. On failure: false, *err the French message
// to show, and an existing file is left as it was. On success *err may still
// hold a notice to show (cells too long for a workbook were cut).
bool WriteXlsx(const QString &path, const TableSource &t, QString *err = nullptr);
bool WriteText(const QString &path, const TableSource &t, QString *err = nullptr);
bool WriteHtml(const QString &path, const TableSource &t, QString *err = nullptr,
               const QString &title = QString());
bool WriteTable(ExportKind kind, const QString &path, const TableSource &t, QString *err = nullptr,
                const QString &title = QString());

// The longest text an .xlsx cell holds; longer cells are cut and reported.
constexpr int kXlsxMaxCellText = 32767;
// Rows of one .xlsx sheet; beyond, the table goes on in the next sheet under
// its header again.
constexpr int kXlsxMaxRows = 1048576;

} // namespace Rpt
