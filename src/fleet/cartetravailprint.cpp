/*
 * Builds the PDF work card for one visit of an aircraft. PrintCarteTravail fills an Rpt::Document
 * and hands it to Rpt::PrintPdf. The reread callback loads the shop client and the aircraft into
 * locals, and organisation turns them into the card's heading. The query lists the visit's task
 * items, and build lays out a header with the aircraft's identity and hours, then the items in
 * three columns, each beside an empty sign-off box. The callbacks capture those locals by
 * reference, so they can only be run while this call is still active.
 */
#include "cartetravailprint.h"
#include "aircraft.h"
#include "bandreport.h"
#include "client.h"
#include "datamodule.h"
#include "printing.h"
#include "sqlstmt.h"
#include "visite.h"

#include <QImage>

namespace {

const QColor kCaption(0x55, 0x5d, 0x66);
const QColor kHeading(0xe9, 0xee, 0xf4);
// Three pairs of columns (item label, then sign-off box); the detail band reaches the pair of
// column c as columns 2*c and 2*c+1.
constexpr int kColumns = 3;
constexpr double kItemHeight = 11;   // mm: a label on up to three lines and room to sign

// The heading name is the company name, else the status label, else civility, first name and name
// joined by spaces. Each field is trimmed before it is tested, so a field holding only blanks
// falls through to the next choice.
QString organisationName(const Tclient &c)
{
    if (!c.RAISOC.trimmed().isEmpty())
        return c.RAISOC.trimmed();
    if (!c.LIBSTATUT.trimmed().isEmpty())
        return c.LIBSTATUT.trimmed();
    return (c.LIBCIV + QLatin1Char(' ') + c.PRENOM + QLatin1Char(' ') + c.NOM).trimmed();
}

} // namespace

QString PrintCarteTravail(TDataModule1 &dm, const QString &idaircraft, const TVisite &visite)
{
    const QString id = idaircraft.trimmed();
    // An id that is not a whole number prints nothing and returns an empty path.
    if (!TDataModule1::isWholeNumber(id))
        return QString();
    TAvion a;
    Tclient shop;
    Rpt::Document doc;
    // Fills shop and a for organisation and build. It returns false when either read fails or
    // finds no record; the client is the one read with the keys "0" and "0".
    doc.reread = [&] {
        bool trtok = true;
        shop = GetClientById(dm, QStringLiteral("0"), QStringLiteral("0"), 0, true, trtok);
        if (!trtok || shop.IDCLIENT.isEmpty())
            return false;
        a = GetAvionById(dm, id, 0, true, trtok);
        return trtok && !a.ID.isEmpty();
    };
    doc.organisation = [&] {
        const TOrganisme o = GetOrganisme(dm, true);
        return Rpt::Organisation{organisationName(shop), o.NAgrement};
    };
    doc.prefix = QStringLiteral("carte_travail_");
    doc.key = id;
    // The items of this aircraft and this visit, both bound as integers, ordered by their item
    // number.
    doc.query << QStringLiteral("SELECT LIBITEMVISITE FROM TBITEMVISITE") << QStringLiteral("WHERE IDAIRCRAFT = ");
    doc.query.integer(id);
    doc.query << QStringLiteral("AND   IDVIS = ");
    doc.query.integer(visite.IDVIS);
    doc.query << QStringLiteral("ORDER BY IDAIRCRAFT,IDVIS,IDITEMVISITE,LIBITEMVISITE");

    const QImage logo = Rpt::LoadLogo(dm);
    // Copied so that build holds its own copy of the visit's designation.
    const QString designation = visite.DESIGNATION;
    doc.build = [&, designation](Rpt::Report &r, const Rpt::Organisation &org, const Rpt::RowSet &rows) {
        r.setOrientation(Rpt::Orientation::Portrait);
        r.setDocumentTitle(QStringLiteral("Carte de travail"));
        Rpt::Band &t = r.pageHeader();
        double y = Rpt::OrganisationHeader(t, org, QStringLiteral("Carte de travail"), logo) + 2;
        const Rpt::Style cap = Rpt::Style().size(8.5).color(kCaption);
        const Rpt::Style val = Rpt::Style().size(9.5);
        const double row = 5;
        auto heading = [&](double x, double w, const QString &text) {
            t.box(x, y, w, 6, 0.1, kHeading, kHeading);
            t.text(x + 1.5, y, w - 3, 6, text, Rpt::Style().size(10).bold());
        };
        heading(0, 110, QStringLiteral("Appareil"));
        heading(118, t.width() - 118, QStringLiteral("Heures"));
        y += 7;
        // The identity block starts here; the hours block resets y to top so the two run side by
        // side. The band ends 3 mm below the taller left block, which has six 5 mm lines against
        // three.
        const double top = y;
        auto line = [&](const QString &c, const QString &v, const Rpt::Style &st) {
            t.text(1.5, y, 30, row, c, cap);
            t.text(31.5, y, 77, row, v, st);
            y += row;
        };
        line(QStringLiteral("Constructeur"), a.CONSTRUCTEUR, val);
        line(QStringLiteral("Modèle"), a.MODELE, val);
        line(QStringLiteral("Sérial Number"), a.SN, val);
        line(QStringLiteral("Part Number"), a.PN, val);
        line(QStringLiteral("Immatriculation"), a.IMMAT, Rpt::Style(val).bold());
        line(QStringLiteral("Visite"), designation, Rpt::Style(val).bold());
        const double bottom = y;
        y = top;
        auto hours = [&](const QString &c, const QString &h, const QString &m) {
            t.text(119.5, y, 30, row, c, cap);
            t.text(149.5, y, t.width() - 151, row, h + QStringLiteral(" H ") + m, val);
            y += row;
        };
        hours(QStringLiteral("Depuis neuf"), a.HDVCELLNEUFH, a.HDVCELLNEUFM);
        hours(QStringLiteral("Depuis RG"), a.HDVCELLDERRGH, a.HDVCELLDERRGM);
        hours(QStringLiteral("Depuis Visite"), a.HDVCELLDERVISH, a.HDVCELLDERVISM);
        t.setHeight(bottom + 3);

        QList<Rpt::Column> cols;
        for (int c = 0; c < kColumns; ++c)
            cols << Rpt::Column{QStringLiteral("ITEMS"), 40} << Rpt::Column{QStringLiteral("Emargement"), 23, Qt::AlignHCenter};
        r.setColumns(cols, 6);
        r.pageFooter(6);

        // items run down a column to the foot of the page, then the next column
        const double room = r.pageHeight() - t.height() - 6 - 6 - 2;
        // Items fill a column from top to bottom, then the next column, then the next page.
        // Example with room 220 mm: perColumn is 20 and perPage is 60. For 130 items, pages is 3
        // and lines is 2*20 + min(10, 20) = 50.
        const int perColumn = qMax(1, int(room / kItemHeight));
        const int perPage = perColumn * kColumns;
        const int n = rows.count();
        const int pages = (n + perPage - 1) / perPage;
        // Only the last page can have short columns, so it adds as many lines as its fullest
        // column, which holds its remaining items capped at perColumn. Zero items give zero lines.
        const int lines = pages <= 1 ? qMin(n, perColumn) : (pages - 1) * perColumn + qMin(n - (pages - 1) * perPage, perColumn);
        r.setDetail(lines, [&r, &rows, perColumn, perPage, n](int line, Rpt::Band &b) {
            const int page = line / perColumn, i = line % perColumn;
            const Rpt::Style label = Rpt::Style().size(8).wrap().top();
            for (int c = 0; c < kColumns; ++c) {
                const int k = page * perPage + c * perColumn + i;
                if (k >= n)
                    break;
                // The even column of the pair is the 40 mm label cell and the odd column is the 23
                // mm box where the task is signed.
                const double x = r.columnX(2 * c), w = r.columnWidth(2 * c), sw = r.columnWidth(2 * c + 1);
                b.box(x, 0, w, kItemHeight, 0.25);
                b.box(x + w, 0, sw, kItemHeight, 0.25);
                b.text(x + 1, 0.8, w - 2, kItemHeight - 1.6, rows.value(k, 0).trimmed(), label);
            }
            b.setHeight(kItemHeight);
        }, kItemHeight);
    };

    QString file;
    const Rpt::Outcome o = Rpt::PrintPdf(dm, doc, &file);
    // The path is also returned when the file was written but could not be opened. Any other
    // outcome returns an empty string.
    return (o == Rpt::Outcome::Done || o == Rpt::Outcome::OpenFailed) ? file : QString();
}
