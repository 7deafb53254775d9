/*
 * Queries the statistics procedures and turns their rows into GridRows for the grids, or into
 * amounts for the chart. Amounts travel as completed money texts and are added up as __int128
 * cents, so totals have no floating-point rounding. Each loader passes newtransaction and trtok to
 * TDataModule1::runRead. On a failed read, it marks the rows as failed instead of adding totals.
 * Grid loaders append a bold total row only when rows exist, and the yearly chart takes that row
 * from the grid.
 */
#include "recettes.h"
#include "datamodule.h"
#include "gridrows.h"
#include "money.h"
#include "showrows.h"
#include "sqlstmt.h"
#include "stats.h"

#include <QDate>
#include <array>
#include <QMap>
#include <QSqlQuery>

namespace {

const Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;
const Qt::Alignment kLeft = Qt::AlignLeft | Qt::AlignVCenter;

QString money(const QSqlQuery &q, int i)
{
    // A null amount reads as "0.00", so sums and cells never see an empty value.
    return q.value(i).isNull() ? QStringLiteral("0.00") : Money::complete(q.value(i).toString());
}

// Cents of an amount text, 0 when it is no number.
__int128 cents(const QString &s)
{
    Money::Decimal d;
    const QString c = Money::complete(s);
    if (c.isEmpty() || !Money::parse(c, d))
        return 0;
    // Brings the mantissa to exactly two decimals. "12.5" (125, scale 1) gives 1250, and a scale
    // of 3 such as 12345 drops the last digit and gives 1234.
    __int128 m = d.mant;
    for (int k = d.scale; k < 2; ++k)
        m *= 10;
    for (int k = 2; k < d.scale; ++k)
        m /= 10;
    return m;
}

bool wholeYear(const QString &annee, int &y)
{
    const QString t = annee.trimmed();
    if (!TDataModule1::isWholeNumber(t))
        return false;
    y = t.toInt();
    // Only years from 1 to 9998 pass.
    return y >= 1 && y <= 9998;
}

} // namespace

int GetMinAnneeOpeCptEntr(TDataModule1 &dm, bool newtransaction, bool &trtok)
{
    // Returns the current year when the procedure gives no row or a null, and 0 when the read
    // failed.
    int y = QDate::currentDate().year();
    dm.runRead(SqlStmt{QStringLiteral("SELECT PREMIERE FROM STAT_ANNEE_ENTR")}, newtransaction, trtok, ErrLayout::G,
               [&](QSqlQuery &q) {
                   if (!q.value(0).isNull())
                       y = q.value(0).toInt();
               }, false);
    return trtok ? y : 0;
}

GridRows AnaRubrique(TDataModule1 &dm, const QString &ddeb, const QString &dfin, bool newtransaction, bool &trtok)
{
    GridRows r;
    r.headers = {QStringLiteral("Code"), QStringLiteral("Libellé"), QStringLiteral("Crédit"), QStringLiteral("Débit"),
                 QStringLiteral("Solde")};
    const int widths[] = {70, 160, 140, 140, 140};
    for (int c = 0; c < 5; ++c)
        r.colWidth(c, widths[c]);
    SqlStmt s{QStringLiteral("SELECT IDRUB, LIBRUB, CREDIT, DEBIT, SOLDE")};
    s << QStringLiteral("FROM STAT_ANA_RUBRIQUE(");
    s.date(ddeb).append(QStringLiteral(","));
    s.date(dfin).append(QStringLiteral(")"));
    s << QStringLiteral("ORDER BY LIBRUB, IDRUB");
    __int128 sums[3] = {0, 0, 0};
    dm.runRead(s, newtransaction, trtok, ErrLayout::G, [&](QSqlQuery &q) {
        QStringList cells{TDataModule1::ValueText(q.value(0)).trimmed(), TDataModule1::ValueText(q.value(1)).trimmed()};
        for (int c = 2; c <= 4; ++c) {
            const QString m = money(q, c);
            sums[c - 2] += cents(m);
            cells << m;
        }
        r.add(cells);
    });
    if (!trtok) {
        r.failed();
        return r;
    }
    for (int c = 2; c <= 4; ++c)
        r.colAlign(c, kRight);
    // Adds the total row only under data, so an empty period shows just the headers.
    if (r.size() > 0)
        r.rowBold(r.add({QString(), QStringLiteral("Total"), Money::centsText(sums[0]), Money::centsText(sums[1]),
                         Money::centsText(sums[2])}));
    return r;
}

int ChargeGridAnaRubrique(TDataModule1 &dm, const QString &ddeb, const QString &dfin, TAdvStringGrid *advstringgrid,
                          bool newtransaction, bool &trtok)
{
    const GridRows r = AnaRubrique(dm, ddeb, dfin, newtransaction, trtok);
    ShowRows(advstringgrid, r);
    // Leaves out the total row from the count.
    return r.size() > 0 ? r.size() - 1 : 0;
}

GridRows RecapRecette(TDataModule1 &dm, const QString &annee, bool newtransaction, bool &trtok)
{
    GridRows r;
    r.headers = {QStringLiteral("Année"), QStringLiteral("Type")};
    r.colWidth(0, 55);
    for (int m = 1; m <= 12; ++m) {
        r.headers << Stats::monthName(m);
        r.colWidth(m + 1, 75);
    }
    int y = 0;
    const bool one = wholeYear(annee, y);
    SqlStmt s{QStringLiteral("SELECT AN, MOIS, MOVIS, MOSUP, ART")};
    s << QStringLiteral("FROM STAT_RECAP_RECETTE(");
    // A text that is not a whole year passes an empty parameter instead of a number.
    s.integer(one ? QString::number(y) : QString()).append(QStringLiteral(")"));
    s << QStringLiteral("ORDER BY 1, 2");
    // year -> month (1..12) -> visit, extra work, articles in cents
    QMap<int, std::array<std::array<__int128, 3>, 13>> data;
    dm.runRead(s, newtransaction, trtok, ErrLayout::G, [&](QSqlQuery &q) {
        const int an = q.value(0).toInt(), mois = q.value(1).toInt();
        // Rows with a month outside 1 to 12 are dropped. Index 0 of each year's array stays
        // unused.
        if (mois < 1 || mois > 12)
            return;
        auto &year = data[an];   // zeros when new
        for (int k = 0; k < 3; ++k)
            year[mois][k] += cents(money(q, 2 + k));
    });
    if (!trtok) {
        r.failed();
        return r;
    }
    if (data.isEmpty())
        return r;
    static const char *const kinds[] = {"Visite", "Trv Supp.", "Articles", "Total"};
    // Walks every year from the first to the last, so a year with no data in between still gets
    // rows of zeros.
    for (int an = data.firstKey(); an <= data.lastKey(); ++an) {
        std::array<std::array<__int128, 3>, 13> year{};
        if (data.contains(an))
            year = data.value(an);
        // Each year gets eight rows: visit, extra work, articles and their sum, each followed by
        // its running "Cumul". For example, 10.00 in January and 5.00 in February give 10.00, 5.00
        // on the month row and 10.00, 15.00 on the cumul row.
        for (int k = 0; k < 4; ++k) {
            QStringList month{QString::number(an), QString::fromUtf8(kinds[k])};
            QStringList cumul{QString::number(an), QStringLiteral("Cumul")};
            __int128 run = 0;
            for (int m = 1; m <= 12; ++m) {
                const __int128 v = k < 3 ? year[m][k] : year[m][0] + year[m][1] + year[m][2];
                run += v;
                month << Money::centsText(v);
                cumul << Money::centsText(run);
            }
            const int r1 = r.add(month), r2 = r.add(cumul);
            for (int row : {r1, r2}) {
                r.cellBold(0, row);
                r.cellBold(1, row);
                r.cellAlign(1, row, kLeft);
                if (k == 3)
                    r.rowBold(row);
            }
        }
    }
    r.colAlign(0, kRight);
    for (int c = 2; c < 14; ++c)
        r.colAlign(c, kRight);
    return r;
}

int ChargeRecapRecette(TDataModule1 &dm, const QString &annee, TAdvStringGrid *advstringgrid, bool newtransaction,
                       bool &trtok)
{
    return ShowRows(advstringgrid, RecapRecette(dm, annee, newtransaction, trtok));
}

GridRows BilanAnnuelExploitant(TDataModule1 &dm, const QString &annee, bool newtransaction, bool &trtok)
{
    GridRows r;
    r.headers = {QStringLiteral("Exploitant")};
    for (const char *m : {"Janvier", "Février", "Mars", "Avril", "Mai", "Juin", "Juillet", "Août", "Sepembre",
                          "Octobre", "Novembre", "Décembre"})
        r.headers << QString::fromUtf8(m);
    // Fifteen columns: the name, twelve months, the total, then IDCLIENT, which width 0 hides.
    r.headers << QStringLiteral("Total") << QStringLiteral("IDCLIENT");
    r.colWidth(0, 50);
    for (int c = 1; c <= 13; ++c)
        r.colWidth(c, 80);
    r.colWidth(14, 0);
    int y = 0;
    // An invalid year returns the headers only, with no query.
    if (!wholeYear(annee, y))
        return r;
    SqlStmt s{QStringLiteral("SELECT IDCLIENT, NOM, M01, M02, M03, M04, M05, M06, M07, M08, M09, M10, M11, M12")};
    s << QStringLiteral("FROM STAT_BILAN_EXPLOITANT(");
    s.integer(QString::number(y)).append(QStringLiteral(")"));
    __int128 sums[12] = {};
    dm.runRead(s, newtransaction, trtok, ErrLayout::G, [&](QSqlQuery &q) {
        QStringList cells{TDataModule1::ValueText(q.value(1)).trimmed()};
        __int128 total = 0;
        for (int m = 0; m < 12; ++m) {
            const QString v = money(q, 2 + m);
            total += cents(v);
            sums[m] += cents(v);
            cells << v;
        }
        cells << Money::centsText(total) << TDataModule1::ValueText(q.value(0));
        const int row = r.add(cells);
        r.cellBold(0, row);
        r.cellBold(13, row);
    });
    if (!trtok) {
        r.failed();
        return r;
    }
    for (int c = 1; c <= 13; ++c)
        r.colAlign(c, kRight);
    // The total row has no IDCLIENT cell and is always the last row, which drawChart reads as the
    // selected year's months.
    if (r.size() > 0) {
        QStringList cells{QStringLiteral("Total")};
        __int128 total = 0;
        for (__int128 m : sums) {
            total += m;
            cells << Money::centsText(m);
        }
        cells << Money::centsText(total);
        r.rowBold(r.add(cells));
    }
    return r;
}

int ChargeBilanAnnuelExploitant(TDataModule1 &dm, const QString &annee, TAdvStringGrid *advstringgrid,
                                bool newtransaction, bool &trtok)
{
    const GridRows r = BilanAnnuelExploitant(dm, annee, newtransaction, trtok);
    ShowRows(advstringgrid, r);
    return r.size() > 0 ? r.size() - 1 : 0;
}

QStringList ChargeBilanAnnuel(TDataModule1 &dm, const QString &annee, bool newtransaction, bool &trtok)
{
    // Months the procedure does not return stay "0.00", and so does every month for an invalid
    // year.
    QStringList months(12, QStringLiteral("0.00"));
    int y = 0;
    if (!wholeYear(annee, y))
        return months;
    SqlStmt s{QStringLiteral("SELECT MOIS, SOLDE FROM STAT_BILAN_MOIS(")};
    s.integer(QString::number(y)).append(QStringLiteral(")"));
    dm.runRead(s, newtransaction, trtok, ErrLayout::G, [&](QSqlQuery &q) {
        const int m = q.value(0).toInt();
        if (m >= 1 && m <= 12)
            months[m - 1] = money(q, 1);
    });
    return months;
}

// For example, "12345.67" is 1234567 cents. Divided by 10000 that is 123.4567, rounded to 123,
// which gives 12.3 thousand.
double Kilo(const QString &amount)
{
    // round(cents / 10000) half away from zero, then tenths of thousands
    const __int128 tenths = Money::roundedQuotient(cents(amount), 10000);
    return double(tenths) / 10.0;
}

QList<BilanSeries> BilanChartSeries(TDataModule1 &dm, int year, int itemIndex, const QStringList &selected,
                                    bool &trtok)
{
    QList<BilanSeries> out;
    // Draws up to two years before the chosen one, but no more than the index allows. Index 0
    // gives one series, and index 1 gives the year before plus the chosen one.
    const int first = year - qBound(0, itemIndex, 2);
    for (int y = first; y <= year; ++y) {
        BilanSeries s;
        s.year = y;
        s.title = QStringLiteral("Année ") + QString::number(y);
        // The chosen year reuses the amounts already shown in the grid, while earlier years are
        // read from STAT_BILAN_MOIS. A missing entry reads as empty and counts as 0.
        const QStringList amounts = y == year ? selected : ChargeBilanAnnuel(dm, QString::number(y), true, trtok);
        for (int m = 0; m < 12; ++m)
            s.values << Kilo(amounts.value(m));
        out << s;
    }
    return out;
}
