#pragma once
// How documents leave the program: the PDF sequence (a file in the documents
// folder, opened with its viewer), paper, preview; the printer check, the
// logo and the organisation header shared by every document.
//
//   Rpt::Document doc;
//   doc.missingRecord = "Veuillez d'abord choisir un appareil.";
//   doc.recordLoaded = !EditId->text().isEmpty();
//   doc.reread = [&] { ...GetAvionById(dm, id, 0, true, trtok)...; return trtok && !a.ID.isEmpty(); };
//   doc.organisation = [&] { return Rpt::Organisation{org.NOM, org.NAGREMENT}; };
//   doc.prefix = "equippements_"; doc.key = id;
//   doc.query << "select ..." << "WHERE A.IDAIRCRAFT = "; doc.query.integer(id);
//   doc.build = [&](Rpt::Report &r, const Rpt::Organisation &o, const Rpt::RowSet &rows) { ... };
//   Rpt::PrintPdf(dm, doc);
#include "sqlstmt.h"

#include <QString>
#include <functional>

class QImage;
class QSqlRecord;
class QVariant;
class TDataModule1;

namespace Rpt {

class Band;
class Report;
class RowSet;

// The shop printed on documents (GetOrganisme).
struct Organisation {
    QString name;
    QString approval;   // approval number
};

// One printed document, as its screen describes it.
struct Document {
    bool recordLoaded = true;          // false: missingRecord is shown, nothing else
    QString missingRecord;
    // Reads the record again from the database (action 0, new transaction);
    // false stops quietly.
    std::function<bool()> reread;
    std::function<Organisation()> organisation;
    // The PDF file: MesDocDir + prefix + SafeFileNamePart(key) + ".pdf".
    QString prefix;
    QString key;
    // Detail rows; a document without query lines is made from records only.
    SqlStmt query;
    // Fills the report from the record, the organisation and the rows (which
    // outlive the report).
    std::function<void(Report &, const Organisation &, const RowSet &)> build;
};

enum class Outcome {
    Done,          // written and opened, printed, or previewed
    NoRecord,      // no record loaded
    NoPrinter,     // printer check refused
    Stopped,       // the record could not be read again
    QueryFailed,   // error box shown
    NoData,        // "Aucune donnée à imprimer"
    WriteFailed,   // warning shown, nothing opened
    OpenFailed,    // written; the viewer could not be started (warning shown)
};

// Writes the document as a PDF file in the documents folder and opens it.
// Needs no printer. `file` receives the path written.
Outcome PrintPdf(TDataModule1 &dm, const Document &doc, QString *file = nullptr);
// Sends the document to the default printer; copies < 1 prints one.
Outcome PrintPaper(TDataModule1 &dm, const Document &doc, int copies);
// Shows the document in the modal print preview, also without a printer (the
// title then says printing is not possible); copies < 1 prints one.
Outcome PrintPreview(TDataModule1 &dm, const Document &doc, int copies);

// The steps of the sequences for a document built elsewhere (a batch):
// an older file at path deleted, the report written there, the report sent
// to the default printer; false when it failed, the warning shown.
bool RemoveOldPdf(const QString &path);
bool SaveReportPdf(Report &report, const QString &path);
bool SendReportToPrinter(Report &report, int copies);

// Empty when paper printing may go on, else the message to show.
QString Printer_Installed();
// A piece of file name made from database text: every character that a file
// name cannot hold ("/" and "\" included) becomes "_".
QString SafeFileNamePart(const QString &text);
QString PdfFileName(const TDataModule1 &dm, const QString &prefix, const QString &key);
// The logo of LogoFilename; a null image when there is none or it is gone.
QImage LoadLogo(const TDataModule1 &dm);
// Title band of the shop's documents: logo, organisation and its approval
// number, the title centred, the date and time of print at the right.
// Sets the band to at least 26 mm; returns the y under the header.
double OrganisationHeader(Band &band, const Organisation &org, const QString &title, const QImage &logo);

// The date and time of print, "dd/mm/yyyy à hh:mm".
QString PrintedAt();

// Detail query of a report. Fresh: the shared transaction is committed,
// started again, and committed after the fetch; a failure shows layout C as
// an error box and rolls back. Join: joins the open transaction or starts
// one; a failure shows layout I as an information box and rolls back only a
// transaction it started.
enum class QueryDiscipline { Fresh, Join };
bool OpenReportQuery(TDataModule1 &dm, const SqlStmt &s, RowSet &rows, QueryDiscipline how);
// A database value as reports and grids show it: dates dd/mm/yyyy, numbers
// with "." and, for NUMERIC columns, their scale (FieldDecimals).
QString FieldText(const QVariant &v, int decimals = -1);
QList<int> FieldDecimals(const QSqlRecord &rec);

} // namespace Rpt
