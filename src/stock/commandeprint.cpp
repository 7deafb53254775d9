/*
 * Prints one purchase order to a PDF through the band report helper. A Rpt::Document is filled
 * with callbacks and a line query, then Rpt::PrintPdf drives them. reread loads the header into
 * the local TCommande, and build later reads that same object by reference, so the header printed
 * is the one just read. build lays out a title band (organisation header, dates, comments and
 * supplier boxes), a six-column detail of the lines and a summary with the three totals. The
 * result is the PDF's path on Done or OpenFailed, and an empty string for any other outcome.
 */
#include "commandeprint.h"
#include "bandreport.h"
#include "client.h"
#include "commande.h"
#include "datamodule.h"
#include "printing.h"

#include <QImage>

namespace {

// Background handed to setShading for the detail rows.
const QColor kShade(0xf3, 0xf5, 0xf8);

// Formats a total as its trimmed text followed by the euro sign; a blank value gives an empty
// string, so a missing total prints nothing rather than a lone symbol.
QString euros(const QString &v)
{
    return v.trimmed().isEmpty() ? QString() : v.trimmed() + QStringLiteral(" €");
}

} // namespace

QString PrintCommande(TDataModule1 &dm, const QString &idcde)
{
    TCommande k;
    Rpt::Document doc;
    doc.missingRecord = QStringLiteral("Veuillez d'abord choisir une commande.");
    // An all-blank number marks the record as not loaded; missingRecord holds the message for that
    // case.
    doc.recordLoaded = !idcde.trimmed().isEmpty();
    // Reads the header into k, captured by reference so build sees it; false when the read fails
    // (trtok) or returns no order number.
    doc.reread = [&] {
        bool trtok = true;
        k = GetCommandeById(dm, idcde, 0, true, trtok);
        return trtok && !k.IDCDE.isEmpty();
    };
    doc.organisation = [&dm] {
        const TOrganisme o = GetOrganisme(dm, true);
        return Rpt::Organisation{o.NomOrganisme, o.NAgrement};
    };
    doc.prefix = QStringLiteral("commande_");
    doc.key = idcde.trimmed();
    doc.query << QStringLiteral("select IDCDE,IDLIGCDE,IDART, LIBELLE, PN, QTE, PAHTX,  ROUND(QTE* PAHTX,2) AS PA")
              << QStringLiteral("FROM TBLIGCOMMANDE") << QStringLiteral("WHERE IDCDE = ");
    // The trimmed order number goes into the WHERE clause through integer(), not by concatenating
    // text.
    doc.query.integer(idcde.trimmed());
    doc.query << QStringLiteral("ORDER BY IDCDE,IDLIGCDE");
    const QImage logo = Rpt::LoadLogo(dm);
    // k and logo are locals of PrintCommande captured by reference; they stay alive because
    // PrintPdf runs build before this function returns.
    doc.build = [&k, &logo](Rpt::Report &r, const Rpt::Organisation &org, const Rpt::RowSet &rows) {
        r.setOrientation(Rpt::Orientation::Portrait);
        r.setFont(QStringLiteral("Arial"), 9);
        r.setDocumentTitle(QStringLiteral("Commande n° ") + k.IDCDE);
        Rpt::Band &t = r.title();
        // The body starts 3 units below the height OrganisationHeader reports as used.
        double y = Rpt::OrganisationHeader(t, org, QStringLiteral("Commande n° ") + k.IDCDE, logo) + 3;
        const double w = t.width();
        const Rpt::Style label = Rpt::Style().bold().top();
        const Rpt::Style body = Rpt::Style().top().wrap();
        t.text(0, y, 30, 5, QStringLiteral("Emise le"), label);
        t.text(30, y, 40, 5, k.DCDE, Rpt::Style().top());
        // The reception pair appears only on an order that has a reception date.
        if (!k.DRECEPT.isEmpty()) {
            t.text(75, y, 30, 5, QStringLiteral("Reçue le"), label);
            t.text(105, y, 40, 5, k.DRECEPT, Rpt::Style().top());
        }
        y += 8;
        // the supplier on the right, where a window envelope shows him
        const double half = w / 2 - 3;
        // Each box is at least 18 high plus 10 for caption and margins, and both take the taller
        // need: an address needing 12 and comments needing 30 give hAdr 28 and hTxt 40, so both
        // boxes are 40 high.
        const double hAdr = std::max(r.textHeight(k.ADRFOURNIS, half - 6, body), 18.0) + 10;
        const double hTxt = std::max(r.textHeight(k.TEXTELIBRE, half - 6, body), 18.0) + 10;
        const double h = std::max(hAdr, hTxt);
        // Comments go in the left box; the supplier box mirrors it at w - half, leaving a 6-unit
        // gap in the middle because half is w/2 - 3.
        t.box(0, y, half, h, 0.2);
        t.text(3, y + 1.5, half - 6, 5, QStringLiteral("Commentaires"), label);
        t.text(3, y + 7, half - 6, h - 8, k.TEXTELIBRE, body);
        t.box(w - half, y, half, h, 0.3);
        t.text(w - half + 3, y + 1.5, half - 6, 5, QStringLiteral("Fournisseur"), label);
        t.text(w - half + 3, y + 7, half - 6, h - 8, k.ADRFOURNIS, Rpt::Style(body).size(10));
        y += h + 5;
        t.text(0, y, w, 6, QStringLiteral("Détail"), Rpt::Style().bold().size(11));
        // The title band ends just under the "Détail" heading.
        t.setHeight(y + 8);

        // Six columns, one per cell filled in the row callback below; IDCDE and IDLIGCDE from the
        // query are not printed.
        r.setColumns({{QStringLiteral("Article"), 16, Qt::AlignRight},
                      {QStringLiteral("Désignation"), 70},
                      {QStringLiteral("Part N"), 36},
                      {QStringLiteral("P.U"), 22, Qt::AlignRight},
                      {QStringLiteral("Qte"), 18, Qt::AlignRight},
                      {QStringLiteral("P Htx"), 26, Qt::AlignRight}});
        r.setShading(kShade);
        r.setDetail(rows, [](const Rpt::Row &row, Rpt::Band &b) {
            const Rpt::Style st = Rpt::Style().wrap();
            b.cell(0, row[QStringLiteral("IDART")], st);
            b.cell(1, row[QStringLiteral("LIBELLE")], st);
            b.cell(2, row[QStringLiteral("PN")], st);
            // PA is the query's ROUND(QTE*PAHTX,2); unit price, quantity and line amount all go
            // through CompleteCurrency.
            b.cell(3, TDataModule1::CompleteCurrency(row[QStringLiteral("PAHTX")]), st);
            b.cell(4, TDataModule1::CompleteCurrency(row[QStringLiteral("QTE")]), st);
            b.cell(5, TDataModule1::CompleteCurrency(row[QStringLiteral("PA")]), st);
        }, 6);

        Rpt::Band &s = r.summary();
        // The totals block is 80 wide against the right edge: 45 for the caption and 35 for the
        // amount.
        const double x = w - 80;
        s.hline(1, 0.3);
        const QList<QPair<QString, QString>> totals{{QStringLiteral("Total HTX"), euros(k.PTHTX)},
                                                    {QStringLiteral("Total TVA (") + k.TTVA + QStringLiteral(" %)"),
                                                     euros(k.PTTVA)},
                                                    {QStringLiteral("Total TTC"), euros(k.PTTTC)}};
        // Each total takes 6: with three lines ys ends at 21 and the band is 23 high. Only the
        // last line, TTC, is bold and larger.
        double ys = 3;
        for (int i = 0; i < totals.size(); ++i) {
            const bool last = i == totals.size() - 1;
            Rpt::Style st = Rpt::Style().right().bold(last).size(last ? 10.5 : 9);
            s.text(x, ys, 45, 6, totals.at(i).first, st);
            s.text(x + 45, ys, 35, 6, totals.at(i).second, st);
            ys += 6;
        }
        s.setHeight(ys + 2);
    };
    QString file;
    const Rpt::Outcome o = Rpt::PrintPdf(dm, doc, &file);
    // OpenFailed yields the path just like Done; every other outcome yields an empty string.
    return (o == Rpt::Outcome::Done || o == Rpt::Outcome::OpenFailed) ? file : QString();
}
