/*
 * Prints the yearly billing as a PDF. PrintBilanAnnuel renders the on-screen chart view into an
 * image. It then describes an Rpt::Document: a query on STAT_BILAN_EXPLOITANT for the year, a
 * filename prefix and key, and a build callback. Rpt::PrintPdf runs that callback, which goes into
 * BuildBilanAnnuel with the fetched rows. BuildBilanAnnuel lays out a landscape title band with
 * the organisation header, the year and the chart image, then one detail line per operator with
 * the months rounded to whole euros and their total.
 */
#include "bilanprint.h"
#include "bandreport.h"
#include "client.h"
#include "datamodule.h"
#include "money.h"
#include "printing.h"

#include <QChartView>
#include <QImage>
#include <QPainter>

namespace {

// Whole euros, a half away from zero.
__int128 euros(const QString &amount)
{
    Money::Decimal d;
    // An amount that cannot be parsed counts as 0.
    if (!Money::parse(Money::complete(amount), d))
        return 0;
    // Divides the mantissa by 10 to the power of the scale. For example, "1234.50" has mantissa
    // 123450 and scale 2, so it is divided by 100 and gives 1235.
    __int128 den = 1;
    for (int k = 0; k < d.scale; ++k)
        den *= 10;
    return Money::roundedQuotient(d.mant, den);
}

QString text(__int128 v)
{
    return QString::number(qlonglong(v));
}

} // namespace

void BuildBilanAnnuel(Rpt::Report &r, const Rpt::Organisation &org, const QImage &logo, const QString &annee,
                      const QImage &chart, const Rpt::RowSet &rows)
{
    r.setOrientation(Rpt::Orientation::Landscape);
    r.setDocumentTitle(QStringLiteral("Bilan annuel ") + annee);
    Rpt::Band &t = r.title();
    // The header returns the height it used, and the bands below start from there.
    double y = Rpt::OrganisationHeader(t, org, QStringLiteral("Bilan annuel "), logo);
    t.text(0, y, r.pageWidth(), 8, QStringLiteral("Année : ") + annee, Rpt::Style().size(12).bold().center());
    y += 10;
    const double h = 95;
    t.image(0, y, r.pageWidth(), h, chart);
    // The band ends 4 units below the picture.
    t.setHeight(y + h + 4);

    // A name column of 46 and thirteen right-aligned columns of 17: twelve months and a total.
    QList<Rpt::Column> cols{{QStringLiteral("Raison Soc."), 46}};
    for (const char *m : {"Janv", "Févri", "Mars", "Avril", "Mai", "Juin", "Juillet", "Août", "Sept", "Oct", "Nov",
                          "Déc", "Total"})
        cols << Rpt::Column{QString::fromUtf8(m), 17, Qt::AlignRight};
    r.setColumns(cols);
    r.setShading(QColor(240, 240, 240));
    r.setDetail(rows, [](const Rpt::Row &row, Rpt::Band &b) {
        b.cell(0, row[QStringLiteral("NOM")]);
        __int128 total = 0;
        for (int m = 1; m <= 12; ++m) {
            // Builds the field names M01 to M12 with two digits, matching the query.
            const __int128 e = euros(row[QStringLiteral("M%1").arg(m, 2, 10, QLatin1Char('0'))]);
            // Adds up the rounded months, so the total can differ from the rounded yearly sum. For
            // example, two months of 0.50 print as 1 each and total 2.
            total += e;
            b.cell(m, text(e));
        }
        b.cell(13, text(total), Rpt::Style().bold());
    });
}

QString PrintBilanAnnuel(TDataModule1 &dm, const QString &annee, QChartView *chart)
{
    // the chart as drawn, at twice the screen's resolution
    QImage picture(chart->viewport()->size() * 2, QImage::Format_ARGB32);
    picture.fill(Qt::white);
    {
        QPainter p(&picture);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        chart->render(&p, QRectF(picture.rect()), chart->viewport()->rect());
    }
    Rpt::Document doc;
    doc.organisation = [&dm] {
        const TOrganisme o = GetOrganisme(dm, true);
        return Rpt::Organisation{o.NomOrganisme, o.NAgrement};
    };
    doc.prefix = QStringLiteral("bilan_");
    doc.key = annee;
    doc.query << QStringLiteral("SELECT NOM, M01, M02, M03, M04, M05, M06, M07, M08, M09, M10, M11, M12")
              << QStringLiteral("FROM STAT_BILAN_EXPLOITANT(");
    doc.query.integer(annee).append(QStringLiteral(")"));
    const QImage logo = Rpt::LoadLogo(dm);
    // Captures logo, picture and annee by reference. That works only because PrintPdf calls build
    // before this function returns.
    doc.build = [&](Rpt::Report &r, const Rpt::Organisation &org, const Rpt::RowSet &rows) {
        BuildBilanAnnuel(r, org, logo, annee, picture, rows);
    };
    QString file;
    // Any outcome other than Done returns an empty name.
    if (Rpt::PrintPdf(dm, doc, &file) != Rpt::Outcome::Done)
        return QString();
    return file;
}
