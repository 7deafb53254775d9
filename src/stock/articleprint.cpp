/*
 * Builds the printed article list from one query on VARTICLE ordered by article code. PrintPdf
 * receives the query, an organisation callback that reads NomOrganisme and NAgrement, and a build
 * callback that lays out a portrait report: a title band with the organisation header and logo,
 * then one five-cell detail band per row. The afftva flag travels from PrintArticleList through
 * the build callback into each detail band, where it decides which price lines appear.
 */
#include "articleprint.h"
#include "article.h"
#include "bandreport.h"
#include "client.h"
#include "datamodule.h"
#include "printing.h"

#include <QImage>

namespace {

const QColor kShade(0xf6, 0xf8, 0xfa);

// "caption : value" lines, the empty values left out.
QString lines(const QList<QPair<QString, QString>> &entries)
{
    // Entries whose value is blank are dropped, and an empty caption prints the trimmed value
    // alone. For example {"Fam", "Outils"}, {"Lib", " "}, {"", "Lyon"} gives the two lines "Fam :
    // Outils" and "Lyon".
    QStringList out;
    for (const auto &e : entries)
        if (!e.second.trimmed().isEmpty())
            out << (e.first.isEmpty() ? e.second.trimmed() : e.first + QStringLiteral(" : ") + e.second.trimmed());
    return out.join(QLatin1Char('\n'));
}

QString joined(const QStringList &parts)
{
    // Blank parts are skipped, so a missing first name leaves no double space: {"M.", "", "X"}
    // gives "M. X".
    QStringList out;
    for (const QString &p : parts)
        if (!p.trimmed().isEmpty())
            out << p.trimmed();
    return out.join(QLatin1Char(' '));
}

void detail(const Rpt::Row &row, Rpt::Band &b, bool afftva)
{
    // Fills the five cells in the order of the columns set in build: code, designation, stock,
    // prices and supplier address. Quantities keep decimals unless the unit label is "Entier",
    // which the query gives for QTEUNITE=0.
    auto v = [&row](const char *name) { return row[QLatin1String(name)].trimmed(); };
    const bool decimals = v("QTEUNITELIB") != QLatin1String("Entier");
    const Rpt::Style st = Rpt::Style().size(8).top().wrap();
    b.cell(0, v("IDART"), Rpt::Style(st).bold().right());
    b.cell(1, lines({{QStringLiteral("Fam"), v("LDESFAMART")},
                     {QStringLiteral("Lib"), v("LDESART")},
                     {QStringLiteral("PN"), v("PN")}}), st);
    b.cell(2, lines({{QStringLiteral("Unité"), v("QTEUNITELIB")},
                     {QStringLiteral("Géré"), v("STK_GEST")},
                     {QStringLiteral("Restant"), QuantityText(v("STK_RESTANT"), decimals)},
                     {QStringLiteral("Alerte"), QuantityText(v("STK_ALRT"), decimals)}}), st);
    QList<QPair<QString, QString>> prices{
        {afftva ? QStringLiteral("Achat TTC") : QStringLiteral("Achat"), v("PATTC")},
        {afftva ? QStringLiteral("Vente TTC") : QStringLiteral("Vente"), v("PVTTC")},
        {QStringLiteral("Marge (%)"), v("MARGE")}};
    // With afftva the price cell grows from three to five lines, adding the excluding-VAT purchase
    // price and the rate. Blank values still drop out through lines.
    if (afftva)
        prices << qMakePair(QStringLiteral("Achat HTX"), v("PAHTX")) << qMakePair(QStringLiteral("T. TVA (%)"), v("TTVA"));
    b.cell(3, lines(prices), st);
    b.cell(4, lines({{QString(), v("RAISOC")},
                     {QString(), joined({v("LIBCIV"), v("PRENOM"), v("NOM")})},
                     {QString(), v("ADRESSE1")},
                     {QString(), v("ADRESSE2")},
                     {QString(), v("ADRESSE3")},
                     {QString(), joined({v("CODEPOSTAL"), v("VILLE")})},
                     {QString(), v("PAYS")}}), st);
}

} // namespace

QString PrintArticleList(TDataModule1 &dm, bool afftva)
{
    Rpt::Document doc;
    doc.prefix = QStringLiteral("articles");
    // GetOrganisme is called only when the report asks for the organisation, not when doc is set
    // up.
    doc.organisation = [&dm] {
        const TOrganisme o = GetOrganisme(dm, true);
        return Rpt::Organisation{o.NomOrganisme, o.NAgrement};
    };
    doc.query << QStringLiteral("SELECT") << QStringLiteral("IDFAMART,IDFOURNIS,IDART,")
              << QStringLiteral("LDESFAMART,LDESART,PN,")
              << QStringLiteral("CASE WHEN STK_GEST='Y' Then 'Oui' ELSE 'Non' END AS STK_GEST,")
              << QStringLiteral("STK_RESTANT,")
              << QStringLiteral("STK_ALRT,PAHTX,PVHTX,COALESCE(MARGE,0) AS MARGE,PATTC,PVTTC,TTVA,")
              << QStringLiteral("RAISOC,LIBCIV,PRENOM,NOM,") << QStringLiteral("ADRESSE1,ADRESSE2,ADRESSE3,")
              << QStringLiteral("CODEPOSTAL,VILLE,PAYS,")
              << QStringLiteral("CASE WHEN QTEUNITE=0 THEN 'Entier' Else 'Décimales' END AS QTEUNITELIB ")
              << QStringLiteral("FROM VARTICLE") << QStringLiteral("ORDER BY IDART");
    // The logo is loaded once, outside build, and is captured by reference. This holds because
    // doc, logo and the PrintPdf call all live inside this function.
    const QImage logo = Rpt::LoadLogo(dm);
    doc.build = [&logo, afftva](Rpt::Report &r, const Rpt::Organisation &org, const Rpt::RowSet &rows) {
        r.setOrientation(Rpt::Orientation::Portrait);
        r.setDocumentTitle(QStringLiteral("Articles"));
        Rpt::Band &t = r.title();
        t.setHeight(Rpt::OrganisationHeader(t, org, QStringLiteral("Articles"), logo) + 3);
        r.setColumns({{QStringLiteral("ID"), 12, Qt::AlignRight},
                      {QStringLiteral("Désignation"), 64},
                      {QStringLiteral("Stocks"), 30},
                      {QStringLiteral("Prix Achat/Vente"), 36},
                      {QStringLiteral("Fournisseur"), 48}});
        r.setShading(kShade);
        r.setDetail(rows, [afftva](const Rpt::Row &row, Rpt::Band &b) { detail(row, b, afftva); }, 5);
    };
    QString file;
    const Rpt::Outcome o = Rpt::PrintPdf(dm, doc, &file);
    // Only Done and OpenFailed give back the file name. Every other outcome returns an empty
    // string, which the header describes as nothing printed.
    return (o == Rpt::Outcome::Done || o == Rpt::Outcome::OpenFailed) ? file : QString();
}
