/*
 * Builds and prints the kardex of one aircraft as a landscape PDF. PrepareSQLImpCardex selects the
 * aircraft's tracked equipment lines. BuildKardex lays out a page header from the aircraft record
 * and one three-line band for each line. PrintKardex wires both into an Rpt::Document whose
 * callbacks read the aircraft again, load the organisation and build the report. Remaining
 * calendar and hour potentials are compared against the alert lead times, and lines below those
 * times print their stop values and remaining values in red.
 */
#include "kardexprint.h"
#include "aircraft.h"
#include "bandreport.h"
#include "client.h"
#include "datamodule.h"
#include "printing.h"
#include "sqlstmt.h"

#include <QImage>

namespace {

const QColor kCaption(0x55, 0x5d, 0x66);
const QColor kRule(0xc4, 0xcb, 0xd3);
const QColor kShade(0xf6, 0xf8, 0xfa);

// Engines, propellers and ignition keep their hours since overhaul.
bool powerPlant(const QString &type)
{
    const QString t = type.trimmed();
    return t == QLatin1String("72") || t == QLatin1String("60") || t == QLatin1String("74");
}

} // namespace

SqlStmt PrepareSQLImpCardex(const QString &idaircraft)
{
    SqlStmt s;
    // The inner joins leave out any equipment line that has no matching type, follow-up kind or
    // action.
    s << QStringLiteral("select A.IDAIRCRAFT,A.TYPTYPEEQP,A.IDTYPEEQP,A.IDEQP,B.LIB AS LIBTYPEEQP,")
      << QStringLiteral("A.DESIGNATION,A.SN,A.PN,A.IDTYPESUIVI,C.LIB AS LIBTYPESUIVI,")
      << QStringLiteral("A.DATEPRPOSE,A.HDVAVPOSES,A.HTAVPOSES,A.DATEPOSE,A.HDVPOSES,")
      << QStringLiteral("A.POTCAL,A.POTCALUNIT,D.LIB AS LIBCALUNIT,")
      << QStringLiteral("A.POTHDVS,A.BUTDATE,A.BUTHDVS,")
      << QStringLiteral("A.POTRESCAL,A.POTRESCALUNIT,A.POTRESHDV,")
      << QStringLiteral("A.POTRESHDVS,")
      << QStringLiteral("CASE WHEN A.POTRESCAL IS NULL THEN NULL ELSE 'jours' END AS LIBPOTRESCALUNIT,")
      << QStringLiteral("A.IDTYPEACTION, AC.LIBCOURT, AC.LIB AS LIBACTION,")
      << QStringLiteral("CASE WHEN A.TYPTYPEEQP='EQP' THEN A.IDTYPEEQP ELSE NULL END AS LIBTYPEEQPATA")
      << QStringLiteral("FROM VEQUIPEMENT A")
      << QStringLiteral("INNER JOIN TBTYPEEQUIP B ON A.TYPTYPEEQP=B.TYP AND A.IDTYPEEQP=B.ID")
      << QStringLiteral("INNER JOIN TBTYPESUIVI C ON A.IDTYPESUIVI=C.ID")
      << QStringLiteral("INNER JOIN TBTYPEACTION AC ON A.IDTYPEACTION=AC.ID")
      << QStringLiteral("LEFT JOIN TBCALUNIT   D ON A.POTCALUNIT=D.ID")
      << QStringLiteral("WHERE A.IDAIRCRAFT = ");
    // PrintKardex calls this only with a trimmed whole number.
    s.integer(idaircraft);
    // Only equipment lines are selected, so the CASE that produces LIBTYPEEQPATA always yields
    // IDTYPEEQP.
    s << QStringLiteral("AND   A.TYPTYPEEQP = 'EQP'")
      << QStringLiteral("ORDER BY A.IDAIRCRAFT,A.TYPTYPEEQP,A.IDTYPEEQP,A.IDEQP");
    return s;
}

bool KardexCalAlert(const QString &potrescal, int alertDays)
{
    bool ok = false;
    // Text that cannot be parsed is never an alert. With a 30-day lead time, 29 days remaining is
    // an alert and 30 is not.
    const qlonglong days = potrescal.trimmed().toLongLong(&ok);
    return ok && days < alertDays;
}

bool KardexHourAlert(const QString &potreshdvMinutes, int alertHours)
{
    bool ok = false;
    const qlonglong minutes = potreshdvMinutes.trimmed().toLongLong(&ok);
    // Remaining hours arrive as minutes, and the hour lead time is widened to 64 bits before
    // multiplying. With 10 hours, 599 minutes is an alert and 600 is not.
    return ok && minutes < qlonglong(alertHours) * 60;
}

void BuildKardex(Rpt::Report &r, const Rpt::Organisation &org, const QImage &logo, const TAvion &a,
                 const Rpt::RowSet &rows, int days, int hours, const QString &hoursSinceNew)
{
    r.setOrientation(Rpt::Orientation::Landscape);
    r.setMargins(8, 8, 8, 8);
    r.setFont(QStringLiteral("Arial"), 8);
    const QString title = QStringLiteral("KARDEX de l'appareil ") + a.IMMAT;
    r.setDocumentTitle(title);
    Rpt::Band &t = r.pageHeader();
    double y = Rpt::OrganisationHeader(t, org, title, logo) + 1;
    const Rpt::Style cap = Rpt::Style().size(8).color(kCaption);
    const Rpt::Style val = Rpt::Style().size(9.5);
    // Keeps only the date part of the print time, which is its first ten characters.
    const QString today = Rpt::PrintedAt().left(10);
    const double w = t.width();
    t.text(0, y, 40, 5, a.CONSTRUCTEUR, val);
    // the model runs to the situation: its 50 letters on one line
    t.text(42, y, w * 0.40 - 44, 5, a.MODELE, val);
    t.text(w * 0.40, y, 38, 5, QStringLiteral("Situation aéronef au :"), cap);
    t.text(w * 0.40 + 38, y, 30, 5, today, val);
    t.text(w * 0.68, y, 25, 5, QStringLiteral("Depuis neuf :"), cap);
    // A null hoursSinceNew prints the hours read with the aircraft, so "1234" and "05" give
    // 1234H05. An empty but non-null text prints as empty.
    t.text(w * 0.68 + 25, y, 40, 5,
           hoursSinceNew.isNull() ? a.HDVCELLNEUFH + QLatin1Char('H') + a.HDVCELLNEUFM : hoursSinceNew.trimmed(),
           Rpt::Style(val).bold());
    y += 5.5;
    t.text(0, y, 40, 5, a.IMMAT, Rpt::Style(val).bold().size(11));
    t.text(42, y, 8, 5, QStringLiteral("SN"), cap);
    t.text(50, y, 50, 5, a.SN, val);
    t.text(w * 0.40, y, 12, 5, QStringLiteral("P/N"), cap);
    t.text(w * 0.40 + 12, y, 60, 5, a.PN, val);
    t.setHeight(y + 7);

    // two-level header: groups over their column
    const QList<Rpt::Column> cols = {
        {QStringLiteral("DESIGNATION"), 40}, {QStringLiteral("P/N - S/N"), 32}, {QStringLiteral("Suivi"), 24},
        {QStringLiteral("Equipement\nAvant montage"), 29}, {QStringLiteral("Aéronef\nAu montage"), 29},
        {QStringLiteral("Potentiel\nConstructeur"), 25}, {QStringLiteral("Butée"), 29},
        {QStringLiteral("Potentiel\nRestant"), 27}, {QStringLiteral("Action"), 25},
        {QStringLiteral("Type\n  - ATA"), 28}};
    r.setColumns(cols, 10);
    r.setCellBorders(true);
    r.setShading(kShade);
    // The detail callback runs once per row. It captures days and hours by value, and the report
    // by reference so it can read column positions.
    r.setDetail(rows, [&r, days, hours](const Rpt::Row &row, Rpt::Band &b) {
        auto v = [&row](const char *name) { return row[QLatin1String(name)].trimmed(); };
        // An empty remaining potential can never raise an alert. Each flag colours both the stop
        // value and the remaining value of its kind.
        const bool calAlert = !v("POTRESCAL").isEmpty() && KardexCalAlert(v("POTRESCAL"), days);
        const bool hourAlert = !v("POTRESHDV").isEmpty() && KardexHourAlert(v("POTRESHDV"), hours);
        const QColor red(0xc0, 0, 0);
        const Rpt::Style capSt = Rpt::Style().size(6.5).color(kCaption).top();
        const Rpt::Style valSt = Rpt::Style().size(8).top();
        const double rh = 4.2;
        // a caption over its value in a column; an empty value hides its caption
        auto pair = [&](int col, int line, const QString &caption, const QString &value, bool alert,
                        bool showEmptyCaption = false, bool hidden = false) {
            const double x = r.columnX(col) + 1, cw = r.columnWidth(col) - 2;
            const double yy = 1 + line * rh;
            if (hidden)
                return;
            // An alert colours the caption only when there is a value; the value itself is red
            // whenever the alert holds.
            if (!value.isEmpty() || showEmptyCaption)
                b.text(x, yy, 7, rh, caption, Rpt::Style(capSt).color(alert && !value.isEmpty() ? red : kCaption));
            b.text(x + 7, yy, cw - 7, rh, value, Rpt::Style(valSt).color(alert ? red : Qt::black));
        };
        b.text(r.columnX(0) + 1, 1, r.columnWidth(0) - 2, 2 * rh, v("DESIGNATION"), Rpt::Style(valSt).bold().wrap());
        pair(1, 0, QStringLiteral("PN:"), v("PN"), false, true);
        pair(1, 1, QStringLiteral("SN:"), v("SN"), false, true);
        b.text(r.columnX(2) + 1, 1, r.columnWidth(2) - 2, 3 * rh, v("LIBTYPESUIVI"), Rpt::Style(valSt).wrap());
        pair(3, 0, QStringLiteral("Date"), v("DATEPRPOSE"), false, true);
        pair(3, 1, QStringLiteral("HT"), v("HTAVPOSES"), false, true);
        // The hours line before fitting is drawn only for the types that powerPlant accepts; for
        // all others that line stays blank.
        pair(3, 2, QStringLiteral("HGV"), v("HDVAVPOSES"), false, true, !powerPlant(v("IDTYPEEQP")));
        pair(4, 0, QStringLiteral("Date"), v("DATEPOSE"), false, true);
        pair(4, 1, QStringLiteral("Hrs"), v("HDVPOSES"), false, true);
        // The calendar potential is joined to its unit label. An empty potential gives an empty
        // value, but showEmptyCaption still prints the caption.
        const QString cal = v("POTCAL").isEmpty() ? QString() : v("POTCAL") + QLatin1Char(' ') + v("LIBCALUNIT");
        pair(5, 0, QStringLiteral("Cal"), cal, false, true);
        pair(5, 1, QStringLiteral("Hrs"), v("POTHDVS"), false);
        pair(6, 0, QStringLiteral("Date"), v("BUTDATE"), calAlert);
        pair(6, 1, QStringLiteral("Hrs"), v("BUTHDVS"), hourAlert);
        // The unit comes from the query, which returns 'jours' whenever POTRESCAL is present.
        const QString rescal = v("POTRESCAL").isEmpty() ? QString() : v("POTRESCAL") + QLatin1Char(' ') + v("LIBPOTRESCALUNIT");
        pair(7, 0, QStringLiteral("Cal"), rescal, calAlert);
        pair(7, 1, QStringLiteral("Hrs"), v("POTRESHDVS"), hourAlert);
        b.text(r.columnX(8) + 1, 1, r.columnWidth(8) - 2, 2 * rh, v("LIBACTION"), Rpt::Style(valSt).wrap());
        b.text(r.columnX(9) + 1, 1, r.columnWidth(9) - 2, 2 * rh, v("LIBTYPEEQP"), Rpt::Style(valSt).wrap());
        // A second line under the type label; because only equipment lines are selected, it shows
        // the type identifier.
        b.text(r.columnX(9) + 1, 1 + 2 * rh, r.columnWidth(9) - 2, rh, QStringLiteral("  - ") + v("LIBTYPEEQPATA"), valSt);
        // Every band is at least three lines plus its margins: 3 × 4.2 + 2 = 14.6, which matches
        // the minimum passed below.
        b.setHeight(qMax(b.height(), 3 * rh + 2));
    }, 3 * 4.2 + 2);
}

QString PrintKardex(TDataModule1 &dm, const QString &idaircraft, const QString &hoursSinceNew)
{
    const QString id = idaircraft.trimmed();
    // A number that is not whole prints nothing and returns empty before any read.
    if (!TDataModule1::isWholeNumber(id))
        return QString();
    TAvion a;
    Rpt::Document doc;
    // The aircraft is read in this callback into a, which the build callback then uses. An empty
    // ID counts as a failed read.
    doc.reread = [&] {
        bool trtok = true;
        a = GetAvionById(dm, id, 0, true, trtok);
        return trtok && !a.ID.isEmpty();
    };
    doc.organisation = [&dm] {
        const TOrganisme o = GetOrganisme(dm, true);
        return Rpt::Organisation{o.NomOrganisme, o.NAgrement};
    };
    doc.prefix = QStringLiteral("kardex_");
    doc.key = id;
    doc.query = PrepareSQLImpCardex(id);

    const QImage logo = Rpt::LoadLogo(dm);
    // The alert lead times are read once here and captured by value by the build callback.
    const int days = dm.ParamAlterteJour, hours = dm.ParamAlterteHeure;
    doc.build = [&](Rpt::Report &r, const Rpt::Organisation &org, const Rpt::RowSet &rows) {
        BuildKardex(r, org, logo, a, rows, days, hours, hoursSinceNew);
    };

    QString file;
    const Rpt::Outcome o = Rpt::PrintPdf(dm, doc, &file);
    // A file that was written but could not be opened still counts as printed, so its path is
    // returned.
    return (o == Rpt::Outcome::Done || o == Rpt::Outcome::OpenFailed) ? file : QString();
}
