/*
 * Sends a described document out of the program as a PDF file, on paper or in a print preview.
 * Each sequence first runs prepare (record loaded, optional printer check, record re-read), then
 * fill (detail query into a RowSet, then the document's build callback into a Report), then its
 * own output step. OpenReportQuery runs the detail query, with transaction handling set by the
 * discipline, and FieldText turns each value into display text. The printer, file and preview
 * helpers show their own warnings and return failure, so callers only need to check the Outcome or
 * the bool.
 */
#include "printing.h"
#include "bandreport.h"
#include "datamodule.h"
#include "dialogs.h"
#include "platform.h"
#include "reporthooks.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QSaveFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlField>
#include <QSqlRecord>
#include <QTime>

namespace Rpt {

namespace {

// Line break placed between the parts of the message box texts below.
const QChar CR(u'\r');

QString dbErrorText(const QSqlError &e)
{
    // Uses the driver's text when there is one, otherwise Qt's text.
    return e.databaseText().isEmpty() ? e.text() : e.databaseText();
}

// Steps shared by the three sequences, up to the report being built.
// Returns Done with the report filled, or the reason it stopped.
Outcome prepare(const Document &doc, bool checkPrinter)
{
    // The order matters: a missing record is reported before the printer, and the record is
    // re-read last, only after the earlier checks pass. A false result from reread returns Stopped
    // without any message here.
    if (!doc.recordLoaded) {
        Dlg::info(doc.missingRecord);
        return Outcome::NoRecord;
    }
    if (checkPrinter) {
        const QString msg = Printer_Installed();
        if (!msg.isEmpty()) {
            Dlg::info(msg);
            return Outcome::NoPrinter;
        }
    }
    if (doc.reread && !doc.reread())
        return Outcome::Stopped;
    return Outcome::Done;
}

Outcome fill(TDataModule1 &dm, const Document &doc, Report &report, RowSet &rows, QueryDiscipline how)
{
    // The organisation is read before the query runs; without a callback it is empty.
    const Organisation org = doc.organisation ? doc.organisation() : Organisation();
    // A query without lines is skipped and build receives an empty RowSet. A query that returns no
    // rows stops with NoData, and build is not called.
    if (!doc.query.lines().isEmpty()) {
        if (!OpenReportQuery(dm, doc.query, rows, how))
            return Outcome::QueryFailed;
        if (rows.isEmpty()) {
            Dlg::info(QStringLiteral("Aucune donnée à imprimer"));
            return Outcome::NoData;
        }
    }
    if (doc.build)
        doc.build(report, org, rows);
    return Outcome::Done;
}

void warnWrite(const QString &path)
{
    Dlg::warning(QStringLiteral("Impossible d'écrire le fichier ") + CR + QDir::toNativeSeparators(path) + CR
                 + QStringLiteral("Vérifiez que le dossier existe et que vous avez le droit d'y écrire."));
}

} // namespace

QString FieldText(const QVariant &v, int decimals)
{
    // Null database values print as empty text, whatever their type.
    if (v.isNull())
        return QString();
    switch (v.typeId()) {
    case QMetaType::QDate:
    case QMetaType::QDateTime:
        return TDataModule1::ValueText(v);
    case QMetaType::QTime:
        return v.toTime().toString(QStringLiteral("HH:mm:ss"));
    case QMetaType::Double:
    case QMetaType::Float:
        // With a known scale the number is fixed to it, so 12.5 with 2 decimals gives "12.50".
        // Otherwise it uses up to 15 significant digits without trailing zeros, so 12.5 gives
        // "12.5".
        return decimals > 0 ? QString::number(v.toDouble(), 'f', decimals)
                            : QString::number(v.toDouble(), 'g', 15);
    case QMetaType::QByteArray:
        return QString::fromUtf8(v.toByteArray());
    default:
        return v.toString();
    }
}

QList<int> FieldDecimals(const QSqlRecord &rec)
{
    QList<int> d;
    for (int i = 0; i < rec.count(); ++i) {
        const QSqlField f = rec.field(i);
        // NUMERIC/DECIMAL columns come as doubles; their scale is the precision.
        d << (f.metaType().id() == QMetaType::Double && f.precision() > 0 ? f.precision() : -1);
    }
    return d;
}

bool OpenReportQuery(TDataModule1 &dm, const SqlStmt &s, RowSet &rows, QueryDiscipline how)
{
    // Rows are cleared first, so any failure returns an empty set.
    rows = RowSet();
    bool started = false;
    // Fresh commits whatever transaction is open and starts its own. Join starts a transaction
    // only when none is open, and started records whether it did.
    if (how == QueryDiscipline::Fresh) {
        if (dm.inTransaction())
            dm.CommitTransaction();
        started = dm.StartTransaction();
    } else if (!dm.inTransaction()) {
        started = dm.StartTransaction();
    }
    const ErrLayout layout = how == QueryDiscipline::Fresh ? ErrLayout::C : ErrLayout::I;
    const bool errorKind = how == QueryDiscipline::Fresh;

    QString err;
    // If no transaction could be started, the error text comes from the connection's last error. A
    // bind error recorded by the statement also stops the query before it runs.
    bool ok = dm.inTransaction();
    if (!ok)
        err = dbErrorText(QSqlDatabase::database(dm.connectionName(), false).lastError());
    if (ok && !s.bindError().isEmpty()) {
        err = s.bindError();
        ok = false;
    }
    if (ok) {
        QSqlQuery q(QSqlDatabase::database(dm.connectionName(), false));
        // The rows are read once, in order, so a forward-only query is enough.
        q.setForwardOnly(true);
        ok = q.prepare(s.text());
        if (ok) {
            const QVariantList &vals = s.values();
            for (int i = 0; i < vals.size(); ++i)
                q.bindValue(i, vals.at(i));
            ok = q.exec();
        }
        if (ok) {
            const QSqlRecord rec = q.record();
            QStringList names;
            const QList<int> decimals = FieldDecimals(rec);
            for (int i = 0; i < rec.count(); ++i)
                names << rec.fieldName(i);
            rows.setColumns(names);
            const int n = rec.count();
            while (q.next()) {
                QStringList r;
                r.reserve(n);
                for (int i = 0; i < n; ++i)
                    r << FieldText(q.value(i), decimals.at(i));
                rows.append(r);
            }
            // A fetch error that ends the loop early counts as a failure, not as a short result.
            if (q.lastError().isValid())
                ok = false;
        }
        if (!ok) {
            err = dbErrorText(q.lastError());
            rows = RowSet();
        }
        // The result set is released before any commit or rollback below.
        q.finish();
    }
    if (!ok) {
        dm.showError(layout, s.shownText(), err, errorKind);
        // Join leaves alone a transaction it found open and rolls back only one it started.
        if (how == QueryDiscipline::Fresh || started)
            dm.RollBackTransaction();
        return false;
    }
    if (how == QueryDiscipline::Fresh && dm.inTransaction())
        dm.CommitTransaction();
    return true;
}

QString Printer_Installed()
{
    const PrinterState s = hooks().printers();
    // No installed printer and an unusable default printer give different messages; an empty
    // result means paper printing may go on.
    if (s.installed <= 0)
        return QStringLiteral("Aucune imprimante installée");
    if (s.defaultName.isEmpty() || !s.defaultUsable)
        return QStringLiteral("Votre imprimante est indisponible");
    return QString();
}

QString SafeFileNamePart(const QString &text)
{
    static const QString forbidden = QStringLiteral("<>:\"/\\|?*");
    QString s = text;
    for (QChar &c : s) {
        // Control characters, DEL and the characters Windows forbids in file names become "_".
        if (c.unicode() < 0x20 || c.unicode() == 0x7f || forbidden.contains(c))
            c = QLatin1Char('_');
    }
    // Windows drops trailing dots and blanks from names; keep them visible.
    for (qsizetype i = s.size() - 1; i >= 0 && (s.at(i) == QLatin1Char('.') || s.at(i) == QLatin1Char(' ')); --i)
        s[i] = QLatin1Char('_');
    // Example: "A/B. " becomes "A_B. " in the first loop and "A_B__" in the second; an empty text
    // stays empty.
    return s;
}

QString PdfFileName(const TDataModule1 &dm, const QString &prefix, const QString &key)
{
    QString dir = dm.MesDocDir;
    // A missing separator is added. Both prefix and key are cleaned, so key "12/3" gives prefix +
    // "12_3.pdf".
    if (!dir.endsWith(QLatin1Char('/')) && !dir.endsWith(QLatin1Char('\\')))
        dir += QLatin1Char('/');
    return dir + SafeFileNamePart(prefix) + SafeFileNamePart(key) + QLatin1String(".pdf");
}

QImage LoadLogo(const TDataModule1 &dm)
{
    QImage img;
    // Returns a null image when no logo is set, the file is gone or it cannot be loaded.
    if (dm.LogoFilename.isEmpty() || !QFileInfo::exists(dm.LogoFilename))
        return img;
    const QFileInfo fi(dm.LogoFilename);
    if (!TDataModule1::LoadJPEGPictureFile(img, fi.absolutePath(), fi.fileName()))
        return QImage();
    return img;
}

QString PrintedAt()
{
    // Today's date from the platform, formatted by the data module, followed by the current time
    // to the minute.
    return TDataModule1::FormatDate(Platform::today()) + QStringLiteral(" à ")
            + QTime::currentTime().toString(QStringLiteral("HH:mm"));
}

double OrganisationHeader(Band &band, const Organisation &org, const QString &title, const QImage &logo)
{
    // Coordinates are in mm from the band's top left corner.
    const double w = band.width();
    // A taller band keeps its height; a shorter one grows to 26 mm, the space the header uses.
    band.setHeight(qMax(band.height(), 26.0));
    // The logo is at most 120 x 80 px: a 30 x 20 mm area, left empty without it.
    band.image(0, 0, 30, 20, logo);
    band.text(33, 0, w * 0.55, 6, org.name, Style().size(11).bold());
    // The approval line is left out when there is no approval number.
    if (!org.approval.isEmpty())
        band.text(33, 6, w * 0.55, 5, QStringLiteral("N° d'agrément : ") + org.approval, Style().size(8.5));
    band.text(w - 60, 0, 60, 5, QStringLiteral("Imprimé le ") + PrintedAt(), Style().size(8).right());
    band.text(0, 13, w, 9, title, Style().size(15).bold().center());
    // The rule at 24 mm leaves 2 mm of space above the returned y of 26.
    band.hline(24, 0.4);
    return 26;
}

bool RemoveOldPdf(const QString &path)
{
    const QFileInfo fi(path);
    // A directory at that path cannot be replaced by the PDF, so the function refuses before
    // writing anything.
    if (fi.isDir()) {
        Dlg::warning(QStringLiteral("Impossible d'écrire le fichier ") + CR + QDir::toNativeSeparators(path) + CR
                     + QStringLiteral("Un dossier porte déjà ce nom."));
        return false;
    }
    // A symbolic link is removed even when its target is missing, a case exists() alone would not
    // report.
    if ((fi.exists() || fi.isSymLink()) && !QFile::remove(path)) {
        Dlg::warning(QStringLiteral("Impossible d'effacer le fichier ") + CR + QDir::toNativeSeparators(path) + CR
                     + QStringLiteral("Fermez-le s'il est ouvert dans un autre programme, puis recommencez."));
        return false;
    }
    return true;
}

bool SaveReportPdf(Report &report, const QString &path)
{
    QSaveFile out(path);
    // QSaveFile writes to a separate file and replaces the target only on commit. Any failed step
    // cancels the write, so no partial PDF is left at path.
    if (!out.open(QIODevice::WriteOnly) || !report.writePdf(&out) || !out.commit()) {
        out.cancelWriting();
        warnWrite(path);
        return false;
    }
    return true;
}

Outcome PrintPdf(TDataModule1 &dm, const Document &doc, QString *file)
{
    Report report;
    RowSet rows;
    // A PDF needs no printer, so the printer check is skipped.
    Outcome o = prepare(doc, false);
    if (o != Outcome::Done)
        return o;

    const QString path = PdfFileName(dm, doc.prefix, doc.key);
    // The path is handed back before anything can fail, so the caller knows it even on failure.
    if (file)
        *file = path;
    // The old file is removed before the rows are read, so a NoData or QueryFailed result leaves
    // no file at path.
    if (!RemoveOldPdf(path))
        return Outcome::WriteFailed;

    o = fill(dm, doc, report, rows, QueryDiscipline::Fresh);
    if (o != Outcome::Done)
        return o;

    if (!SaveReportPdf(report, path))
        return Outcome::WriteFailed;
    // A non-empty message means the viewer could not be started; the file itself stays written.
    const QString msg = dm.OpenMyFile(path);
    if (!msg.isEmpty()) {
        Dlg::warning(msg);
        return Outcome::OpenFailed;
    }
    return Outcome::Done;
}

// Paper and preview: the printer must be there before the rows are read.
static Outcome prepareAndFill(TDataModule1 &dm, const Document &doc, Report &report, RowSet &rows,
                              QueryDiscipline how)
{
    const Outcome o = prepare(doc, true);
    return o != Outcome::Done ? o : fill(dm, doc, report, rows, how);
}

static void useDefaultPrinter(QPrinter &printer)
{
    const PrinterState ps = hooks().printers();
    if (!ps.defaultName.isEmpty())
        printer.setPrinterName(ps.defaultName);
}

bool SendReportToPrinter(Report &report, int copies)
{
    QPrinter printer(QPrinter::HighResolution);
    useDefaultPrinter(printer);
    // The hook gets the last word, after the default printer has been set.
    hooks().preparePrinter(printer);
    const int n = qMax(1, copies);
    int ourCopies = n;
    // When the driver handles copies, it prints n copies from one rendering; otherwise the report
    // is rendered n times. A copies value of 0 prints one copy.
    if (printer.supportsMultipleCopies()) {
        printer.setCopyCount(n);
        ourCopies = 1;
    }
    // An invalid printer and a failed render both give the same warning.
    if (!printer.isValid() || !report.render(&printer, ourCopies)) {
        Dlg::warning(QStringLiteral("Votre imprimante est indisponible"));
        return false;
    }
    return true;
}

Outcome PrintPaper(TDataModule1 &dm, const Document &doc, int copies)
{
    Report report;
    RowSet rows;
    const Outcome o = prepareAndFill(dm, doc, report, rows, QueryDiscipline::Fresh);
    if (o != Outcome::Done)
        return o;
    // A printing failure is reported as WriteFailed.
    return SendReportToPrinter(report, copies) ? Outcome::Done : Outcome::WriteFailed;
}

Outcome PrintPreview(TDataModule1 &dm, const Document &doc, int copies)
{
    Report report;
    RowSet rows;
    // The pages are laid out by the program: reading them on screen needs no
    // printer, only printing from the preview does; the title says so.
    Outcome o = prepare(doc, false);
    if (o == Outcome::Done)
        o = fill(dm, doc, report, rows, QueryDiscipline::Join);
    if (o != Outcome::Done)
        return o;
    // Checked after the rows are read, and used only to word the window title.
    const QString noPrinter = Printer_Installed();

    QPrinter printer(QPrinter::HighResolution);
    useDefaultPrinter(printer);
    printer.setCopyCount(qMax(1, copies));
    QPrintPreviewDialog dlg(&printer);
    dlg.setWindowTitle(noPrinter.isEmpty()
                           ? QStringLiteral("Aperçu avant impression")
                           : QStringLiteral("Aperçu avant impression (") + noPrinter
                                     + QStringLiteral(" : impression impossible depuis ce poste)"));
    // The dialog repaints from the report each time it asks, and the report lives until Dlg::exec
    // returns.
    QObject::connect(&dlg, &QPrintPreviewDialog::paintRequested, &dlg,
                     [&report](QPrinter *p) { report.render(p, 1); });
    Dlg::exec(&dlg);
    // Returns Done however the preview is closed.
    return Outcome::Done;
}

} // namespace Rpt
