#pragma once
// The revenue statistics' data operations, over the account operations
// (read through STAT_* procedures): income and expenses per heading,
// maintenance income per month and kind, the yearly billing per operator
// and its chart series.
#include <QList>
#include <QString>
#include <QStringList>

class TAdvStringGrid;
class TDataModule1;
struct GridRows;

// The first year of the account operations under heading "ENTR" (the
// current year when none); 0 when the read failed.
int GetMinAnneeOpeCptEntr(TDataModule1 &dm, bool newtransaction, bool &trtok);

// Income and expenses per heading over a period (dd/mm/yyyy; both empty:
// every operation).
GridRows AnaRubrique(TDataModule1 &dm, const QString &ddeb, const QString &dfin, bool newtransaction, bool &trtok);
int ChargeGridAnaRubrique(TDataModule1 &dm, const QString &ddeb, const QString &dfin, TAdvStringGrid *advstringgrid,
                          bool newtransaction, bool &trtok);

// Maintenance income per month and kind; annee a year or "Tous".
GridRows RecapRecette(TDataModule1 &dm, const QString &annee, bool newtransaction, bool &trtok);
int ChargeRecapRecette(TDataModule1 &dm, const QString &annee, TAdvStringGrid *advstringgrid, bool newtransaction,
                       bool &trtok);

// The yearly billing per operator: a row per operator, the footer "Total".
GridRows BilanAnnuelExploitant(TDataModule1 &dm, const QString &annee, bool newtransaction, bool &trtok);
int ChargeBilanAnnuelExploitant(TDataModule1 &dm, const QString &annee, TAdvStringGrid *advstringgrid,
                                bool newtransaction, bool &trtok);
// The twelve monthly amounts of a year's maintenance invoices ("0.00" when none).
QStringList ChargeBilanAnnuel(TDataModule1 &dm, const QString &annee, bool newtransaction, bool &trtok);

// One line of the chart: "Année " + year, its twelve values in thousands
// of euros with one decimal.
struct BilanSeries {
    int year = 0;
    QString title;
    QList<double> values;
};
// The series from the first year shown (Y-2 from the third item of the
// list on, Y-1 for the second, Y for the first) to Y; Y takes its twelve
// amounts from `selected` (the grid's footer), the earlier years from
// ChargeBilanAnnuel.
QList<BilanSeries> BilanChartSeries(TDataModule1 &dm, int year, int itemIndex, const QStringList &selected,
                                    bool &trtok);
// round(amount / 100) / 10: an amount in thousands with one decimal (0 when
// no number).
double Kilo(const QString &amount);
