/*
 * Builds the PDF of an aircraft's visit cycle. PrintVisiteCycle validates the number and reads the
 * aircraft, then fills an Rpt::Document with a query on its visits and two callbacks that the
 * report engine invokes: one supplies the organisation, the other lays out the report. titleBand
 * draws the header band with the aircraft's identity on the left and its hours on the right. The
 * detail callback turns each visit row into four cells. The result is the path of the written
 * file, or an empty string.
 */
#include "visiteprint.h"
#include "aircraft.h"
#include "bandreport.h"
#include "client.h"
#include "datamodule.h"
#include "dialogs.h"
#include "printing.h"

#include <QImage>

namespace {

// Report colours: caption text, heading boxes, the rule under each visit row, and the shading
// passed to setShading.
const QColor kCaption(0x55, 0x5d, 0x66);
const QColor kHeading(0xe9, 0xee, 0xf4);
const QColor kRule(0xc4, 0xcb, 0xd3);
const QColor kShade(0xf6, 0xf8, 0xfa);

// The aircraft at the left, its hours at the right.
void titleBand(Rpt::Band &b, const Rpt::Organisation &org, const QImage &logo, const TAvion &a)
{
    // Everything sits below the organisation header; its returned bottom plus 3 becomes the band's
    // first line.
    const double top = Rpt::OrganisationHeader(b, org, QStringLiteral("Cycle des visites de l'appareil n°") + a.ID, logo) + 3;
    const double row = 5.2;
    const Rpt::Style cap = Rpt::Style().size(8.5).color(kCaption);
    const Rpt::Style val = Rpt::Style().size(9.5);
    // Draws a filled box, 6.2 high, with a bold title for a block of lines.
    auto heading = [&](double x, double w, const QString &t) {
        b.box(x, top, w, 6.2, 0.1, kHeading, kHeading);
        b.text(x + 1.5, top, w - 3, 6.2, t, Rpt::Style().size(10).bold());
    };
    // Lines start 8 below top, clear of the 6.2 heading.
    double y = top + 8;
    const double cw = 30, w = 110;
    heading(0, w, QStringLiteral("Appareil"));
    // Each caption and value pair advances y by one row of 5.2.
    auto line = [&](const QString &c, const QString &v, const Rpt::Style &st) {
        b.text(1.5, y, cw, row, c, cap);
        b.text(1.5 + cw, y, w - cw - 3, row, v, st);
        y += row;
    };
    line(QStringLiteral("Constructeur"), a.CONSTRUCTEUR, val);
    line(QStringLiteral("Modèle"), a.MODELE, val);
    line(QStringLiteral("Sérial Number"), a.SN, val);
    line(QStringLiteral("Part Number"), a.PN, val);
    line(QStringLiteral("Immatriculation"), a.IMMAT, Rpt::Style(val).bold());
    b.text(1.5, y, cw, row, QStringLiteral("Maintenu depuis"), cap);
    b.text(1.5 + cw, y, 22, row, a.DDEBACT, val);
    // without an end date the word alone would read as unfinished
    if (!a.DFINACT.isEmpty()) {
        b.text(1.5 + cw + 23, y, 15, row, QStringLiteral("jusqu'au"), cap);
        b.text(1.5 + cw + 38, y, 25, row, a.DFINACT, val);
    }
    y += row;
    // bottom keeps where the left block ended, because y is reused for the right block.
    const double bottom = y;

    // The hours block spans from x 118 to the band's width, leaving a gap of 8 after the left
    // block, which spans 0 to 110.
    const double x = 118, hw = b.width() - 118, hc = 30;
    heading(x, hw, QStringLiteral("Heures"));
    y = top + 8;
    auto hours = [&](const QString &c, const QString &h, const QString &m) {
        b.text(x + 1.5, y, hc, row, c, cap);
        // Hours and minutes come as separate strings; for example 1234 and 05 print as "1234 H
        // 05".
        b.text(x + 1.5 + hc, y, hw - hc - 3, row, h + QStringLiteral(" H ") + m, val);
        y += row;
    };
    hours(QStringLiteral("Depuis neuf"), a.HDVCELLNEUFH, a.HDVCELLNEUFM);
    hours(QStringLiteral("Depuis RG"), a.HDVCELLDERRGH, a.HDVCELLDERRGM);
    hours(QStringLiteral("Depuis Visite"), a.HDVCELLDERVISH, a.HDVCELLDERVISM);
    // The band is as tall as the longer block plus 4. The left block's six lines end at top+8+31.2
    // and the right block's three at top+8+15.6, so here the left block sets the height.
    b.setHeight(qMax(bottom, y) + 4);
}

} // namespace

// Tells the user and returns empty when the id is not a whole number or matches no aircraft. A
// failed read returns empty with no message from this function.
QString PrintVisiteCycle(TDataModule1 &dm, const QString &idaircraft)
{
    const QString id = idaircraft.trimmed();
    if (!TDataModule1::isWholeNumber(id)) {
        Dlg::info(QStringLiteral("Veuillez d'abord choisir un appareil."));
        return QString();
    }
    bool trtok = true;
    const TAvion a = GetAvionById(dm, id, 0, true, trtok);
    if (!trtok)
        return QString();
    if (a.ID.isEmpty()) {
        Dlg::info(id + QStringLiteral(" ne correspond pas à un appareil connu"));
        return QString();
    }

    Rpt::Document doc;
    doc.prefix = QStringLiteral("cycvle_visites");
    doc.key = a.ID;
    // The engine calls this to obtain the organisation; dm is captured by reference and outlives
    // the PrintPdf call below.
    doc.organisation = [&dm] {
        const TOrganisme o = GetOrganisme(dm, true);
        return Rpt::Organisation{o.NomOrganisme, o.NAgrement};
    };
    // The last visit's hours are stored in minutes. DIV by 60 gives the hours, padded to 12
    // characters, and MOD of the absolute value gives two-digit minutes; for example 754 becomes
    // "12h34" after ten spaces.
    doc.query << QStringLiteral("select A.IDAIRCRAFT,A.IDVIS,A.HDVVIS,A.CALVIS, D.LIB AS LIBPERCAL,")
              << QStringLiteral("       A.DESIGNATION,A.DDERVIS,")
              << QStringLiteral("      CASE WHEN A.HDVCELLDERVIS is null then null")
              << QStringLiteral("          ELSE LPAD(CAST(DIV(A.HDVCELLDERVIS,60) AS INTEGER),12,' ')")
              << QStringLiteral("         ||'h' ||  LPAD(CAST(MOD(ABS(A.HDVCELLDERVIS),60) AS INTEGER),2,'0') END AS HDVCELLDERVISS,")
              << QStringLiteral("A.DCRE,A.COPECRE,A.CALUNIT,A.COPEMAJ,A.DMAJ")
              << QStringLiteral("FROM TBVISITE A LEFT JOIN TBCALUNIT D ON A.CALUNIT=D.ID")
              << QStringLiteral("WHERE A.IDAIRCRAFT = ");
    // The id is appended as an integer; it passed isWholeNumber above.
    doc.query.integer(a.ID);
    doc.query << QStringLiteral("ORDER BY A.IDAIRCRAFT,A.HDVVIS,A.CALUNIT,A.CALVIS");

    const QImage logo = Rpt::LoadLogo(dm);
    // Captures a and logo by reference; both stay alive until PrintPdf returns.
    doc.build = [&a, &logo](Rpt::Report &r, const Rpt::Organisation &org, const Rpt::RowSet &rows) {
        r.setOrientation(Rpt::Orientation::Portrait);
        r.setDocumentTitle(QStringLiteral("Cycle des visites de l'appareil n°") + a.ID);
        titleBand(r.title(), org, logo, a);
        r.setColumns({{QStringLiteral("Période\nHoraire"), 22, Qt::AlignRight},
                      {QStringLiteral("Période\nCalendaire"), 28, Qt::AlignRight},
                      {QStringLiteral("Désignation"), 90},
                      {QStringLiteral("Dernière\nexecution"), 40}},
                     10);
        r.setShading(kShade);
        r.setDetail(rows, [](const Rpt::Row &row, Rpt::Band &b) {
            // Each field is trimmed, so padding and blanks count as empty.
            auto v = [&row](const char *name) { return row[QLatin1String(name)].trimmed(); };
            // HDVVIS 100 gives "100 h"; CALVIS 12 with its unit label gives "12" and the label. An
            // empty period leaves its cell blank.
            const QString hdv = v("HDVVIS").isEmpty() ? QString() : v("HDVVIS") + QStringLiteral(" h");
            const QString cal = v("CALVIS").isEmpty() ? QString() : v("CALVIS") + QLatin1Char(' ') + v("LIBPERCAL");
            // The last execution cell shows the date alone, the hours alone, or both joined by " à
            // ".
            QString last = v("DDERVIS");
            if (!v("HDVCELLDERVISS").isEmpty())
                last += (last.isEmpty() ? QString() : QStringLiteral(" à ")) + v("HDVCELLDERVISS");
            b.cell(0, hdv).cell(1, cal).cell(2, v("DESIGNATION")).cell(3, last);
            b.hline(b.height() - 0.05, 0.1, kRule);
        }, 6);
    };

    QString file;
    const Rpt::Outcome o = Rpt::PrintPdf(dm, doc, &file);
    // Done and OpenFailed both return the path; every other outcome returns an empty string.
    return (o == Rpt::Outcome::Done || o == Rpt::Outcome::OpenFailed) ? file : QString();
}
