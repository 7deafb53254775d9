/*
 * Builds the work order's PDF. PrintBonLancement gives Rpt::PrintPdf three callbacks: reread loads
 * the work order with its lines, organisation reads the organisation's name and approval, and
 * build turns the loaded record into the report. BuildBonLancement makes formBand the title band
 * and footerBand the footer of each page, and prints the situation lines as a seven-column table.
 * In formBand, every row of boxes is as tall as its tallest wrapped text, so the columns side by
 * side stay aligned.
 */
#include "bonlancementprint.h"
#include "bandreport.h"
#include "bonlancement.h"
#include "client.h"
#include "datamodule.h"
#include "dialogs.h"
#include "printing.h"

#include <QImage>

#include <memory>
#include <vector>

namespace {

// Fill colour of the heading boxes and the document control cells.
const QColor kHeading(0xe4, 0xe8, 0xee);
const double kPad = 1.5;    // mm inside a box
const double kLine = 0.25;  // frames

// Few fonts: each size and weight is a font of its own in the PDF, with its
// glyphs loaded and measured again.
// The form above the situation: the title, the aircraft and the date, the
// nature of work with its visas, the additional and deferred work.
void formBand(Rpt::Report &r, Rpt::Band &b, const Rpt::Organisation &org, const QImage &logo,
              const TBonLancement &bl)
{
    const double w = b.width();
    // y moves down the band, starting under the organisation header.
    double y = Rpt::OrganisationHeader(b, org, QStringLiteral("BON DE LANCEMENT ET D'EXECUTION"), logo);
    b.text(w - 40, 13, 40, 9, QStringLiteral("N° ") + bl.IDBON, Rpt::Style().size(15).bold().right());
    y += 1;
    b.text(0, y, 120, 7, QStringLiteral("IMMATRICULATION : ") + bl.IMMAT.toUpper(), Rpt::Style().size(11).bold());
    b.text(w - 60, y, 60, 7, QStringLiteral("DATE : ") + bl.DBON, Rpt::Style().size(11).bold().right());
    y += 7;
    // Parts are joined with spaces and simplified, so missing parts leave no extra blanks: ("",
    // "A", "B") gives "A B".
    const QString owner = QStringList{bl.RAISOCCLIENT, bl.PRENOMCLIENT, bl.NOMCLIENT}.join(QLatin1Char(' ')).simplified();
    b.text(0, y, w, 5, QStringLiteral("%1 %2   N° de série : %3      Exploitant : %4")
                               .arg(bl.CONSTRUCTEUR, bl.MODELE, bl.SN, owner),
           Rpt::Style().size(8.5));
    y += 7;

    // Three columns: the nature of work from 0 to 110, then the launch visa from 110 and the
    // execution visa from 150, each 40 wide.
    const double xN = 0, wN = 110, xL = 110, wV = 40, xE = 150;
    const Rpt::Style head = Rpt::Style().bold().center();
    const Rpt::Style sub = Rpt::Style().size(8).center();
    const Rpt::Style caption = Rpt::Style().size(8).bold();
    const Rpt::Style body = Rpt::Style().size(9).wrap().top();
    auto box = [&](double x, double top, double bw, double h, const QColor &fill = QColor()) {
        b.box(x, top, bw, h, kLine, fill);
    };
    // A wrapped text in a box of width bw; its height, at least `least`.
    auto height = [&](const QString &t, double bw, double least) {
        // The wrapped height at the inner width plus padding above and below, never less than
        // `least`. Text measuring 10 in a 40-wide box gives 13, and an empty text with a least of
        // 8 gives 8.
        return qMax(least, r.textHeight(t, bw - 2 * kPad, body) + 2 * kPad);
    };
    auto put = [&](double x, double top, double bw, const QString &t) {
        // Draws inside the padding, with the measured height plus 0.5 so the last wrapped line is
        // not cut.
        b.text(x + kPad, top + kPad, bw - 2 * kPad, r.textHeight(t, bw - 2 * kPad, body) + 0.5, t, body);
    };

    // Headings
    box(xN, y, wN, 12, kHeading);
    b.text(xN, y, wN, 12, QStringLiteral("NATURE DES TRAVAUX"), head);
    box(xL, y, 2 * wV, 6, kHeading);
    b.text(xL, y, 2 * wV, 6, QStringLiteral("VISAS RE/RN"), head);
    box(xL, y + 6, wV, 6, kHeading);
    b.text(xL, y + 6, wV, 6, QStringLiteral("Lancement"), sub);
    box(xE, y + 6, wV, 6, kHeading);
    b.text(xE, y + 6, wV, 6, QStringLiteral("Exécution"), sub);
    y += 12;

    // Visit and programme, with the first visas
    {
        // Each nature part adds 4 for its caption line above the text, which starts 3.5 down. The
        // row is as tall as both parts stacked or the taller visa, whichever is greater.
        const double hVis = height(bl.LNATTRVVIS, wN, 8) + 4;
        const double hPgm = height(bl.LNATTRVPGM, wN, 8) + 4;
        const double h = qMax(hVis + hPgm, qMax(height(bl.LVISALANC, wV, 0), height(bl.LVISAEXEC, wV, 0)));
        box(xN, y, wN, h);
        b.text(xN + kPad, y + 0.5, 40, 4, QStringLiteral("Visite"), caption);
        put(xN, y + 3.5, wN, bl.LNATTRVVIS);
        // A thin grey line separates the visit from the programme.
        b.line(xN, y + hVis, xN + wN, y + hVis, 0.1, Qt::gray);
        b.text(xN + kPad, y + hVis + 0.5, 40, 4, QStringLiteral("Selon programme"), caption);
        put(xN, y + hVis + 3.5, wN, bl.LNATTRVPGM);
        box(xL, y, wV, h);
        put(xL, y, wV, bl.LVISALANC);
        box(xE, y, wV, h);
        put(xE, y, wV, bl.LVISAEXEC);
        y += h;
    }
    // CN and SB references, the CN then SB visas as the screen shows them
    {
        // The same merge as the screen's, so old SB visas print under the CN ones.
        auto both = [](const QString &a, const QString &c) {
            return a.isEmpty() ? c : c.isEmpty() ? a : a + QLatin1Char('\n') + c;
        };
        const QString lanc = both(bl.LVISACNLANC, bl.LVISASBLANC);
        const QString exec = both(bl.LVISACNEXEC, bl.LVISASBEXEC);
        const double hCn = height(bl.LLIBCN, wN - 12, 6);
        const double hSb = height(bl.LLIBSB, wN - 12, 6);
        // CN and SB references are stacked, and the row matches the taller of the stack and the
        // two visas.
        const double h = qMax(hCn + hSb, qMax(height(lanc, wV, 0), height(exec, wV, 0)));
        box(xN, y, wN, h);
        b.text(xN + kPad, y + kPad, 10, 4, QStringLiteral("CN :"), caption);
        put(xN + 10, y, wN - 10, bl.LLIBCN);
        b.text(xN + kPad, y + hCn + kPad, 10, 4, QStringLiteral("SB :"), caption);
        put(xN + 10, y + hCn, wN - 10, bl.LLIBSB);
        box(xL, y, wV, h);
        put(xL, y, wV, lanc);
        box(xE, y, wV, h);
        put(xE, y, wV, exec);
        y += h;
    }
    // Additional work
    {
        box(0, y, w, 6, kHeading);
        b.text(0, y, w, 6, QStringLiteral("TRAVAUX SUPPLEMENTAIRES"), head);
        y += 6;
        // An empty text prints the template lines, as the screen shows them.
        const QString sup = bl.LTRVSUP1.isEmpty() ? TrvSupModele() : bl.LTRVSUP1;
        const double h = qMax(height(sup, wN, 26), qMax(height(bl.LTRVSUPLANC, wV, 0), height(bl.LTRVSUPEXEC, wV, 0)));
        box(xN, y, wN, h);
        put(xN, y, wN, sup);
        box(xL, y, wV, h);
        put(xL, y, wV, bl.LTRVSUPLANC);
        box(xE, y, wV, h);
        put(xE, y, wV, bl.LTRVSUPEXEC);
        y += h;
    }
    // Deferred work
    {
        box(0, y, w, 6, kHeading);
        b.text(0, y, w, 6, QStringLiteral("TRAVAUX REPORTES"), head);
        y += 6;
        // The deferred work spans the full width, at least 14 high.
        const double h = height(bl.LTRVREPORT, w, 14);
        box(0, y, w, h);
        put(0, y, w, bl.LTRVREPORT);
        y += h;
    }
    b.text(0, y + 1, w, 5, QStringLiteral("NOTA : L'utilisation de cet imprimé est limité à 2 exécutants"),
           Rpt::Style().size(8));
    y += 8;
    b.text(0, y, w, 6, QStringLiteral("Situation de l'appareil à l'issu des travaux"), Rpt::Style().size(11).bold());
    y += 7;
    // The band ends where the drawing ends, so the situation table follows directly.
    b.setHeight(y);
}

// Document control and the operator's visa, at the bottom of every page.
void footerBand(Rpt::Band &f, const TBonLancement &bl)
{
    const double w = f.width();
    // A 20-high box, left blank under its caption, followed by four equal cells for page, edition,
    // amendment and date.
    f.setHeight(34);
    f.box(0, 2, w, 20, kLine);
    f.text(kPad, 2.5, w - 2 * kPad, 5,
           QStringLiteral("Visa de l’exploitant/pilote/propriétaire ou référence de l’ordre de commande de travaux :"),
           Rpt::Style().size(8).bold());
    const QStringList caps{QStringLiteral("Page"), QStringLiteral("Edition"), QStringLiteral("Amendement"),
                           QStringLiteral("Date")};
    const QStringList vals{bl.LAMENDPAGE.trimmed(), bl.LAMENDEDIT.trimmed(), bl.LAMENDNUM.trimmed(),
                           bl.LAMENDDATE.trimmed()};
    const double cw = w / 4;
    for (int i = 0; i < 4; ++i) {
        f.box(i * cw, 25, cw, 7, kLine, kHeading);
        f.text(i * cw + kPad, 25, 22, 7, caps.at(i), Rpt::Style().size(8).bold());
        // The caption takes the first 22 of a cell, and the value starts at 24.
        f.text(i * cw + 24, 25, cw - 25, 7, vals.at(i), Rpt::Style().size(8.5));
    }
}

} // namespace

// Column order matters: BuildBonLancement reads these rows by index 0 to 6, with the label first.
Rpt::RowSet LignesBonLancement(const TBonLancement &bl)
{
    Rpt::RowSet rows;
    rows.setColumns({QStringLiteral("LIGLIBTYPE"), QStringLiteral("LLIGMARQUE"), QStringLiteral("LLIGTYPE"),
                     QStringLiteral("LLIGSN"), QStringLiteral("LLIGHT"), QStringLiteral("LLIGHR"),
                     QStringLiteral("LLIGHGV")});
    for (const TBonLancementEqp &l : bl.Lig)
        rows.append({l.LIBTYPE, l.LMARQUE, l.LTYPE, l.LSN, l.LHT, l.LHR, l.LHGV});
    return rows;
}

void BuildBonLancement(Rpt::Report &r, const Rpt::Organisation &org, const QImage &logo, const TBonLancement &bl,
                       const Rpt::RowSet &rows)
{
    r.setDocumentTitle(QStringLiteral("Bon de lancement n°") + bl.IDBON);
    r.setPageNumbers(false);
    formBand(r, r.title(), org, logo, bl);
    footerBand(r.pageFooter(), bl);
    r.setColumns({{QString(), 24},
                  {QStringLiteral("MARQUE"), 30},
                  {QStringLiteral("TYPE"), 52},
                  {QStringLiteral("N° DE SERIE"), 32},
                  {QStringLiteral("H.T"), 18, Qt::AlignRight},
                  {QStringLiteral("H.R"), 16, Qt::AlignRight},
                  {QStringLiteral("H.G.V"), 18, Qt::AlignRight}});
    r.setCellBorders(true);
    // a work order without lines gives one row with empty line columns
    auto lines = std::make_shared<std::vector<int>>();
    // Only rows with a non-blank label are printed. Their indices are kept so the detail count and
    // the rows agree.
    for (int i = 0; i < rows.count(); ++i)
        if (!rows.value(i, 0).trimmed().isEmpty())
            lines->push_back(i);
    // The row set is held by pointer, so it must outlive the report: PrintBonLancement keeps it in
    // a local until PrintPdf returns.
    const Rpt::RowSet *set = &rows;
    r.setDetail(int(lines->size()), [set, lines](int i, Rpt::Band &band) {
        const int row = (*lines)[size_t(i)];
        // The label is printed bold and the other six columns plain.
        band.cell(0, set->value(row, 0), Rpt::Style().bold());
        for (int c = 1; c < 7; ++c)
            band.cell(c, set->value(row, c));
    }, 6.5);
}

QString PrintBonLancement(TDataModule1 &dm, const QString &idbon)
{
    const QString id = idbon.trimmed();
    TBonLancement bl;
    Rpt::Document doc;
    // The document counts as loaded only when the trimmed number is a whole number.
    doc.recordLoaded = TDataModule1::isWholeNumber(id);
    doc.missingRecord = QStringLiteral("Veuillez d'abord choisir un bon de lancement.");
    // One read gives the work order and its lines: the document is made
    // from it, with no second query of the same rows.
    doc.reread = [&] {
        bool trtok = true;
        bl = GetBLancementById(dm, id, 0, true, trtok);
        if (trtok && bl.IDBON.isEmpty())
            Dlg::info(QStringLiteral("Aucune donnée à imprimer"));
        // true only when the read worked and found the work order. A read that worked but found
        // nothing also shows "Aucune donnée à imprimer".
        return trtok && !bl.IDBON.isEmpty();
    };
    doc.organisation = [&dm] {
        const TOrganisme o = GetOrganisme(dm, true);
        return Rpt::Organisation{o.NomOrganisme, o.NAgrement};
    };
    doc.prefix = QStringLiteral("bon_lancement_");
    doc.key = id;
    const QImage logo = Rpt::LoadLogo(dm);
    Rpt::RowSet rows;
    // The row set passed in is not used: the lines come from the work order that reread loaded
    // into bl.
    doc.build = [&](Rpt::Report &r, const Rpt::Organisation &org, const Rpt::RowSet &) {
        rows = LignesBonLancement(bl);
        BuildBonLancement(r, org, logo, bl, rows);
    };
    QString file;
    const Rpt::Outcome o = Rpt::PrintPdf(dm, doc, &file);
    // The file name is returned for these two outcomes only, and an empty text for any other.
    return (o == Rpt::Outcome::Done || o == Rpt::Outcome::OpenFailed) ? file : QString();
}
