/*
 * Builds the grid rows of the hours and billing statistics. Each operation sets the headers and
 * widths, reads a STAT_* procedure through dm.runRead, and turns minute counts into hour texts and
 * amounts into decimal texts. The detail and per-client tables also append a bold "Total" row
 * whose sums are gathered while reading. A failed read marks the rows failed but keeps any rows
 * already added. The ChargeGrid* wrappers show the rows on a grid. Those whose operation adds a
 * footer return the count of rows without it.
 */
#include "stats.h"
#include "datamodule.h"
#include "gridrows.h"
#include "money.h"
#include "showrows.h"
#include "sqlstmt.h"

#include <QDate>
#include <QSqlQuery>

namespace {

const Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;
const Qt::Alignment kLeft = Qt::AlignLeft | Qt::AlignVCenter;

QString txt(const QSqlQuery &q, int i)
{
    return TDataModule1::ValueText(q.value(i), true).trimmed();
}

QString money(const QSqlQuery &q, int i)
{
    // A null amount stays an empty cell instead of a zero.
    return q.value(i).isNull() ? QString() : Money::complete(q.value(i).toString());
}

// Cents of a 2-decimal text, 0 when it is no number.
__int128 cents(const QString &s)
{
    // The result is the mantissa scaled to two decimals. Mantissa 125 at scale 1 (12.5) becomes
    // 1250; mantissa 12345 at scale 3 (12.345) becomes 1234, because integer division truncates
    // the extra digit.
    Money::Decimal d;
    if (!Money::parse(Money::complete(s), d))
        return 0;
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
    // Text that is not a whole number, such as "Tous", is rejected, and so is any year outside 1
    // to 9998.
    if (!TDataModule1::isWholeNumber(t))
        return false;
    y = t.toInt();
    return y >= 1 && y <= 9998;
}

void headers(GridRows &r, const QList<QPair<QString, int>> &cols)
{
    for (int c = 0; c < cols.size(); ++c) {
        r.headers << cols.at(c).first;
        r.colWidth(c, cols.at(c).second);
    }
    r.headerAlign = Qt::AlignCenter;   // visible columns then fitted to their text
}

// The month [first day, first day of the next month[ of a detail.
bool monthBounds(const QString &annee, const QString &mois, QString &d1, QString &d2)
{
    int y = 0;
    const QString m = mois.trimmed();
    if (!wholeYear(annee, y) || !TDataModule1::isWholeNumber(m) || m.toInt() < 1 || m.toInt() > 12)
        return false;
    // For year 2024 and month "2", d1 is the first of February and d2 the first of March. For
    // December, addMonths carries d2 into January of the next year.
    const QDate first(y, m.toInt(), 1);
    d1 = TDataModule1::FormatDate(first);
    d2 = TDataModule1::FormatDate(first.addMonths(1));
    return true;
}

void firstLast(TDataModule1 &dm, const SqlStmt &s, bool newtransaction, bool &trtok, int &first, int &last)
{
    // Both bounds start at the current year. A failed read leaves them there because f and l are
    // copied only when trtok holds. A successful read that returns null, as on an empty table,
    // keeps the current year for that bound alone.
    first = last = QDate::currentDate().year();
    int f = first, l = last;
    dm.runRead(s, newtransaction, trtok, ErrLayout::G, [&](QSqlQuery &q) {
        if (!q.value(0).isNull())
            f = q.value(0).toInt();
        if (!q.value(1).isNull())
            l = q.value(1).toInt();
    }, false);
    if (trtok) {
        first = f;
        last = l;
    }
}

} // namespace

namespace Stats {

QString monthName(int month)
{
    static const char *const names[] = {"Janvier", "Février", "Mars", "Avril", "Mai", "Juin", "Juillet",
                                        "Août", "Septembre", "Octobre", "Novembre", "Décembre"};
    return month >= 1 && month <= 12 ? QString::fromUtf8(names[month - 1]) : QString();
}

QString duration(long long minutes, const QString &sep)
{
    // The text is the hours part, then sep, then the minutes part, each taken from MintoHeure with
    // its unit letter.
    return TDataModule1::MintoHeure(minutes, QStringLiteral("h")) + sep
         + TDataModule1::MintoHeure(minutes, QStringLiteral("m"));
}

} // namespace Stats

using Stats::duration;

void GetFirstLastYearCra(TDataModule1 &dm, bool newtransaction, bool &trtok, int &first, int &last)
{
    // The upper bound is always the current year, even when the last activity is older.
    firstLast(dm, SqlStmt{QStringLiteral("select extract (year from MIN(dateact)),extract (year from current_timestamp)"),
                          QStringLiteral("from tbcra")},
              newtransaction, trtok, first, last);
}

void GetFirstLastYearFact(TDataModule1 &dm, bool newtransaction, bool &trtok, int &first, int &last)
{
    // Both bounds come from invoiced maintenance exit dates, so the current year is absent when
    // nothing has been invoiced in it yet.
    firstLast(dm, SqlStmt{QStringLiteral("select extract (year from MIN(DATE_SOR)),extract (year from MAX(DATE_SOR))"),
                          QStringLiteral("from VFICHEENTRETIEN WHERE BFAC='Y'")},
              newtransaction, trtok, first, last);
}

int GetMinAnneeRecap(TDataModule1 &dm, bool newtransaction, bool &trtok)
{
    int first = 0, last = 0;
    // The second column is NULL, so last is never read. On a failed read first stays the current
    // year, and only trtok tells the caller.
    firstLast(dm, SqlStmt{QStringLiteral("select EXTRACT(YEAR FROM MIN(DATEACT)), NULL FROM TBCRA")}, newtransaction,
              trtok, first, last);
    return first;
}

GridRows StatHeureFact(TDataModule1 &dm, const QString &annee, bool newtransaction, bool &trtok)
{
    GridRows r;
    headers(r, {{QStringLiteral("Année"), 60}, {QStringLiteral("Mois"), 80},
                {QStringLiteral("Hr non facturables"), 130}, {QStringLiteral("Hr travaillées"), 130},
                {QStringLiteral("Hr facturées"), 130}, {QStringLiteral("Facturées/travaillées"), 150},
                {QStringLiteral("Nummois"), 0}});
    int y1 = 0, y2 = 0;
    // A valid year gives a one-year range. Any other text, such as "Tous", takes the whole range
    // from the activity dates.
    if (wholeYear(annee, y1)) {
        y2 = y1;
    } else {
        GetFirstLastYearCra(dm, newtransaction, trtok, y1, y2);
        if (!trtok) {
            r.failed();
            return r;
        }
        // Only this call's first read is run with the caller's flag; the procedure read below is
        // run with newtransaction false.
        newtransaction = false;
    }
    SqlStmt s{QStringLiteral("SELECT ANNEE, MOIS, HR_NONFACTURABLE, HR_FACTURABLE, HR_FACTUREE")};
    s << QStringLiteral("FROM STAT_HEURE_FACT(");
    s.integer(QString::number(y1)).append(QStringLiteral(","));
    s.integer(QString::number(y2)).append(QStringLiteral(")"));
    s << QStringLiteral("ORDER BY 1, 2");
    dm.runRead(s, newtransaction, trtok, ErrLayout::G, [&](QSqlQuery &q) {
        // Month numbers outside 1 to 12, including a null read as 0, give an empty month name. The
        // raw number is repeated as text in the last, Nummois, column.
        QStringList cells{txt(q, 0), Stats::monthName(q.value(1).toInt())};
        const int row = r.size();
        for (int c = 2; c <= 4; ++c) {
            // A null hour column shows "Non renseignées" aligned left instead of a duration.
            if (q.value(c).isNull()) {
                cells << QStringLiteral("Non renseignées");
                r.cellAlign(c, row, kLeft);
            } else {
                cells << duration(q.value(c).toLongLong(), QStringLiteral(" H "));
            }
        }
        // The worked time is non-billable plus billable minutes, and nulls read as 0. For 90
        // invoiced minutes out of 120 worked, 900000 / 120 = 7500 hundredths, shown as a rate of
        // 75.00 %.
        const long long worked = q.value(2).toLongLong() + q.value(3).toLongLong();
        if (worked > 0) {
            const __int128 hundredths = Money::roundedQuotient(__int128(q.value(4).toLongLong()) * 10000, worked);
            cells << Money::centsText(hundredths) + QStringLiteral(" %");
        } else {
            // With no worked minutes there is no divisor, so the cell shows text and is aligned
            // left.
            cells << QStringLiteral("Non calculable");
            r.cellAlign(5, row, kLeft);
        }
        cells << txt(q, 1);
        r.add(cells);
    });
    for (int c = 2; c <= 5; ++c)
        r.colAlign(c, kRight);
    if (!trtok)
        r.failed();
    return r;
}

int ChargeGridStatHeureFact(TDataModule1 &dm, const QString &annee, TAdvStringGrid *advstringgrid,
                            bool newtransaction, bool &trtok)
{
    const GridRows r = StatHeureFact(dm, annee, newtransaction, trtok);
    return ShowRows(advstringgrid, r);
}

GridRows DetailStatHeureFacturable(TDataModule1 &dm, const QString &annee, const QString &mois,
                                   bool newtransaction, bool &trtok)
{
    GridRows r;
    headers(r, {{QStringLiteral("Technicien"), 100}, {QStringLiteral("Date"), 80},
                {QStringLiteral("Hrs travaillées"), 130}, {QStringLiteral("Hrs non facturables"), 130},
                {QStringLiteral("Hrs facturables"), 130}, {QStringLiteral("Exploitant"), 70},
                {QStringLiteral("Nom"), 100}, {QStringLiteral("Raison S."), 100}, {QStringLiteral("Remarques"), 120}});
    QString d1, d2;
    // A bad year or month returns the headers alone, without any read, and trtok is left
    // untouched.
    if (!monthBounds(annee, mois, d1, d2))
        return r;
    SqlStmt s{QStringLiteral("SELECT TECHNICIEN, DATEACT, HR_TRAVAILLEE, HR_NONFACTURABLE, HR_FACTURABLE,"),
              QStringLiteral("IDCLIENT, NOM, RAISOC, REMARKS")};
    s << QStringLiteral("FROM STAT_DETAIL_FACTURABLE(");
    s.date(d1).append(QStringLiteral(","));
    s.date(d2).append(QStringLiteral(")"));
    long long tot[3] = {0, 0, 0};
    dm.runRead(s, newtransaction, trtok, ErrLayout::G, [&](QSqlQuery &q) {
        QStringList cells{txt(q, 0), txt(q, 1)};
        for (int c = 2; c <= 4; ++c) {
            // The totals add up the raw minutes per column, with tot[0] to tot[2] matching columns
            // 2 to 4, and are formatted only in the footer.
            tot[c - 2] += q.value(c).toLongLong();
            cells << duration(q.value(c).toLongLong(), QStringLiteral(" H "));
        }
        // The remarks go through ValueText without the trim applied to the other cells.
        cells << txt(q, 5) << txt(q, 6) << txt(q, 7) << TDataModule1::ValueText(q.value(8));
        r.add(cells);
    });
    if (!trtok) {
        r.failed();
        return r;
    }
    for (int c = 0; c < 9; ++c)
        r.colAlign(c, c >= 2 && c <= 5 ? kRight : kLeft);
    if (r.size() > 0) {
        // The footer is added only when at least one data row exists. Its shorter cell list leaves
        // the columns after the three hour totals empty.
        const int row = r.add({QStringLiteral("Total"), QString(), duration(tot[0], QStringLiteral(" H ")),
                               duration(tot[1], QStringLiteral(" H ")), duration(tot[2], QStringLiteral(" H "))});
        r.rowBold(row);
    }
    return r;
}

int ChargeGridDetailStatHeureFacturable(TDataModule1 &dm, const QString &annee, const QString &mois,
                                        TAdvStringGrid *advstringgrid, bool newtransaction, bool &trtok)
{
    const GridRows r = DetailStatHeureFacturable(dm, annee, mois, newtransaction, trtok);
    ShowRows(advstringgrid, r);
    // Three data rows plus the footer give 3; an empty result gives 0.
    return r.size() > 0 ? r.size() - 1 : 0;
}

GridRows DetailStatHeureFacturees(TDataModule1 &dm, const QString &annee, const QString &mois,
                                  bool newtransaction, bool &trtok)
{
    GridRows r;
    headers(r, {{QStringLiteral("Date entrée"), 80}, {QStringLiteral("Date sortie"), 80},
                {QStringLiteral("Id entretien"), 80}, {QStringLiteral("Hrs facturées"), 100},
                {QStringLiteral("Exploitant"), 80}, {QStringLiteral("Nom"), 120}, {QStringLiteral("Raison S."), 120},
                {QStringLiteral("Appareil"), 80}, {QStringLiteral("Immat"), 80}, {QStringLiteral("Titre"), 180}});
    QString d1, d2;
    if (!monthBounds(annee, mois, d1, d2))
        return r;
    SqlStmt s{QStringLiteral("SELECT DATE_ENT, DATE_SOR, IDENTRETIEN, HR_FACTUREE, IDCLIENT, NOM, RAISOC,"),
              QStringLiteral("IDAIRCRAFT, IMMAT, LIBTITRE")};
    s << QStringLiteral("FROM STAT_DETAIL_FACTUREE(");
    s.date(d1).append(QStringLiteral(","));
    s.date(d2).append(QStringLiteral(")"));
    __int128 total = 0;
    dm.runRead(s, newtransaction, trtok, ErrLayout::G, [&](QSqlQuery &q) {
        QString h = money(q, 3);
        // A null amount counts as "0.00", so it is still shown and summed. The total is kept in
        // whole cents rather than in floating point.
        if (h.isEmpty())
            h = QStringLiteral("0.00");
        total += cents(h);
        r.add({txt(q, 0), txt(q, 1), txt(q, 2), h, txt(q, 4), txt(q, 5), txt(q, 6), txt(q, 7), txt(q, 8),
               txt(q, 9)});
    });
    if (!trtok) {
        r.failed();
        return r;
    }
    for (int c : {3, 4, 7})
        r.colAlign(c, kRight);
    if (r.size() > 0) {
        // The total sits under "Hrs facturées", the fourth cell.
        const int row = r.add({QStringLiteral("Total"), QString(), QString(), Money::centsText(total)});
        r.rowBold(row);
    }
    return r;
}

int ChargeGridDetailStatHeureFacturees(TDataModule1 &dm, const QString &annee, const QString &mois,
                                       TAdvStringGrid *advstringgrid, bool newtransaction, bool &trtok)
{
    const GridRows r = DetailStatHeureFacturees(dm, annee, mois, newtransaction, trtok);
    ShowRows(advstringgrid, r);
    return r.size() > 0 ? r.size() - 1 : 0;
}

GridRows StatHeureClientFact(TDataModule1 &dm, const QString &annee, bool newtransaction, bool &trtok)
{
    GridRows r;
    // Beyond the two client columns come twelve month columns and a yearly total, fifteen in all.
    QList<QPair<QString, int>> cols{{QStringLiteral("IdClient"), 0}, {QStringLiteral("Exploitant"), 100}};
    for (const char *m : {"Jan", "Fév", "Mars", "Avril", "Mai", "Juin", "Juillet", "Août", "Sept", "Oct", "Nov",
                          "Déc", "Total"})
        cols << qMakePair(QString::fromUtf8(m), 60);
    headers(r, cols);
    int y = 0;
    if (!wholeYear(annee, y))
        return r;
    SqlStmt s{QStringLiteral("SELECT IDCLIENT, NOM, M01, M02, M03, M04, M05, M06, M07, M08, M09, M10, M11, M12, TOTAL")};
    s << QStringLiteral("FROM STAT_HEURE_CLIENT(");
    s.integer(QString::number(y)).append(QStringLiteral(")"));
    // Entries 0 to 11 sum the months and entry 12 sums the TOTAL column; they match query columns
    // 2 to 14.
    long long sums[13] = {};
    dm.runRead(s, newtransaction, trtok, ErrLayout::G, [&](QSqlQuery &q) {
        QStringList cells{txt(q, 0), txt(q, 1)};
        for (int c = 2; c <= 14; ++c) {
            const long long m = q.value(c).toLongLong();
            sums[c - 2] += m;
            // A zero duration leaves the cell blank rather than showing zero hours.
            cells << (m != 0 ? duration(m, QStringLiteral("h")) : QString());
        }
        r.add(cells);
    });
    if (!trtok) {
        r.failed();
        return r;
    }
    for (int c = 2; c <= 14; ++c)
        r.colAlign(c, kRight);
    if (r.size() > 0) {
        QStringList cells{QString(), QStringLiteral("Total")};
        for (long long m : sums)
            cells << (m != 0 ? duration(m, QStringLiteral("h")) : QString());
        r.rowBold(r.add(cells));
    }
    return r;
}

int ChargeGridStatHeureClientFact(TDataModule1 &dm, const QString &annee, TAdvStringGrid *advstringgrid,
                                  bool newtransaction, bool &trtok)
{
    const GridRows r = StatHeureClientFact(dm, annee, newtransaction, trtok);
    ShowRows(advstringgrid, r);
    return r.size() > 0 ? r.size() - 1 : 0;
}

GridRows RecapTech(TDataModule1 &dm, const QString &annee, bool newtransaction, bool &trtok)
{
    GridRows r;
    // The Année column gets width 0 when annee is blank; "Tous" still gets 60.
    headers(r, {{QStringLiteral("Année"), annee.trimmed().isEmpty() ? 0 : 60}, {QStringLiteral("Mois"), 60},
                {QStringLiteral("Num"), 0}, {QStringLiteral("Matricule"), 0}, {QStringLiteral("Prénom - Nom"), 130},
                {QStringLiteral("D. der saisi"), 90}, {QStringLiteral("Facturables"), 100},
                {QStringLiteral("Non Facturables"), 100}, {QStringLiteral("Total Hrs"), 100},
                {QStringLiteral("Total Hrs Sup"), 100}, {QStringLiteral("Total Présence"), 100},
                {QStringLiteral("Total Facturés"), 140}});
    int y = 0;
    const bool one = wholeYear(annee, y);
    SqlStmt s{QStringLiteral("SELECT AN, MOIS, NUM, IDTECH, NOM, DDER, FACTURABLE, NONFACTURABLE, HRS, HRSSUP,"),
              QStringLiteral("PRESENCE, FACTURE")};
    s << QStringLiteral("FROM STAT_RECAP_TECH(");
    // Any text that is not a valid year passes an empty text to s.integer in place of a year.
    s.integer(one ? QString::number(y) : QString()).append(QStringLiteral(")"));
    s << QStringLiteral("ORDER BY 1, 2, 3, 4");
    dm.runRead(s, newtransaction, trtok, ErrLayout::G, [&](QSqlQuery &q) {
        const int mois = q.value(1).toInt();
        // A month value of 13 is shown as "Total", and other values become month names.
        QStringList cells{txt(q, 0), mois == 13 ? QStringLiteral("Total") : Stats::monthName(mois), txt(q, 2),
                          txt(q, 3), txt(q, 4), txt(q, 5)};
        for (int c = 6; c <= 11; ++c)
            cells << duration(q.value(c).toLongLong(), QStringLiteral(" H "));
        const int row = r.add(cells);
        // Rows whose NUM value is above 1 are drawn in bold.
        if (q.value(2).toInt() > 1)
            r.rowBold(row);
    });
    for (int c = 0; c < 12; ++c)
        r.colAlign(c, c == 4 || c == 5 ? kLeft : kRight);
    if (!trtok)
        r.failed();
    return r;
}

int ChargeRecapTech(TDataModule1 &dm, const QString &annee, TAdvStringGrid *advstringgrid, bool newtransaction,
                    bool &trtok)
{
    return ShowRows(advstringgrid, RecapTech(dm, annee, newtransaction, trtok));
}

GridRows StatHdvMO(TDataModule1 &dm, const QString &ddeb, const QString &dfin, bool newtransaction, bool &trtok)
{
    GridRows r;
    headers(r, {{QStringLiteral("Idclient"), 0}, {QStringLiteral("Exploitant"), 90}, {QStringLiteral("Id Appareil"), 0},
                {QStringLiteral("Immat"), 55}, {QStringLiteral("Date 1er Entretien"), 65},
                {QStringLiteral("Date der Entretien"), 65}, {QStringLiteral("Hdv Cellule 1er Entretien"), 80},
                {QStringLiteral("Hdv Cellule der Entretien"), 80}, {QStringLiteral("Hdv effectuées"), 70},
                {QStringLiteral("Hrs MO"), 65}, {QStringLiteral("Montant MO+Articles (Non fournis)"), 100},
                {QStringLiteral("Hrs MO/Hdv"), 80}, {QStringLiteral("Montant MO+Art (Non fournis)/Hdv"), 100},
                {QStringLiteral("Dispo (%)"), 70}});
    SqlStmt s{QStringLiteral("SELECT IDCLIENT,"),
              QStringLiteral("COALESCE(NULLIF(TRIM(RAISOCCLIENT),''),TRIM(COALESCE(PRENOMCLIENT,'') || ' ' || COALESCE(NOMCLIENT,''))),"),
              QStringLiteral("IDAIRCRAFT, IMMAT, DDEBENT, DFINENT, HDVCELLDEB, HDVCELLFIN, SHDV, SHMO, SMMO,"),
              QStringLiteral("RHMOHDV, RMMOHDV, RDISPO")};
    s << QStringLiteral("FROM STAT_MO_HDV(");
    s.date(ddeb).append(QStringLiteral(","));
    s.date(dfin).append(QStringLiteral(")"));
    s << QStringLiteral("ORDER BY 2, 4, 3");
    // A null duration stays blank rather than being read as 0 minutes.
    auto hours = [](const QSqlQuery &q, int i) {
        return q.value(i).isNull() ? QString() : duration(q.value(i).toLongLong(), QStringLiteral("h"));
    };
    dm.runRead(s, newtransaction, trtok, ErrLayout::G, [&](QSqlQuery &q) {
        const QString dispo = money(q, 13);
        // The availability gets a " %" suffix only when it is not null.
        r.add({txt(q, 0), txt(q, 1), txt(q, 2), txt(q, 3), txt(q, 4), txt(q, 5), hours(q, 6), hours(q, 7),
               hours(q, 8), hours(q, 9), money(q, 10), hours(q, 11), money(q, 12),
               dispo.isEmpty() ? QString() : dispo + QStringLiteral(" %")});
    });
    // Only the name, aircraft id and registration columns are aligned left.
    for (int c = 0; c < 14; ++c)
        r.colAlign(c, c >= 1 && c <= 3 ? kLeft : kRight);
    if (!trtok)
        r.failed();
    return r;
}

int ChargeGridStatHdvMO(TDataModule1 &dm, const QString &ddeb, const QString &dfin, TAdvStringGrid *advstringgrid,
                        bool newtransaction, bool &trtok)
{
    return ShowRows(advstringgrid, StatHdvMO(dm, ddeb, dfin, newtransaction, trtok));
}
