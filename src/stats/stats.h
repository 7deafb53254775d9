#pragma once
// The statistics' data operations: each reads one STAT_* procedure of the
// database (values bound) and lays its rows out for the grid; the Charge…
// forms show them and return the number of data rows.  Durations arrive in
// minutes, amounts with two decimals.
#include <QString>
#include <QStringList>

class TAdvStringGrid;
class TDataModule1;
struct GridRows;

namespace Stats {

// "Janvier" .. "Décembre"; empty outside 1..12.
QString monthName(int month);
// Minutes as "12 H 05" (sep " H ") or "12h05" (sep "h").
QString duration(long long minutes, const QString &sep);

} // namespace Stats

// Years of the selectors; both default to the current year.
void GetFirstLastYearCra(TDataModule1 &dm, bool newtransaction, bool &trtok, int &first, int &last);
void GetFirstLastYearFact(TDataModule1 &dm, bool newtransaction, bool &trtok, int &first, int &last);
int GetMinAnneeRecap(TDataModule1 &dm, bool newtransaction, bool &trtok);

// Hours billed against hours worked; annee a year or "Tous".
GridRows StatHeureFact(TDataModule1 &dm, const QString &annee, bool newtransaction, bool &trtok);
int ChargeGridStatHeureFact(TDataModule1 &dm, const QString &annee, TAdvStringGrid *advstringgrid,
                            bool newtransaction, bool &trtok);
// Their detail for one month.
GridRows DetailStatHeureFacturable(TDataModule1 &dm, const QString &annee, const QString &mois,
                                   bool newtransaction, bool &trtok);
int ChargeGridDetailStatHeureFacturable(TDataModule1 &dm, const QString &annee, const QString &mois,
                                        TAdvStringGrid *advstringgrid, bool newtransaction, bool &trtok);
GridRows DetailStatHeureFacturees(TDataModule1 &dm, const QString &annee, const QString &mois,
                                  bool newtransaction, bool &trtok);
int ChargeGridDetailStatHeureFacturees(TDataModule1 &dm, const QString &annee, const QString &mois,
                                       TAdvStringGrid *advstringgrid, bool newtransaction, bool &trtok);
// Billed hours per operator and month of a year.
GridRows StatHeureClientFact(TDataModule1 &dm, const QString &annee, bool newtransaction, bool &trtok);
int ChargeGridStatHeureClientFact(TDataModule1 &dm, const QString &annee, TAdvStringGrid *advstringgrid,
                                  bool newtransaction, bool &trtok);
// Monthly summary per technician; annee a year or "Tous".
GridRows RecapTech(TDataModule1 &dm, const QString &annee, bool newtransaction, bool &trtok);
int ChargeRecapTech(TDataModule1 &dm, const QString &annee, TAdvStringGrid *advstringgrid, bool newtransaction,
                    bool &trtok);
// Labour per flight hour and availability over a period (dd/mm/yyyy).
GridRows StatHdvMO(TDataModule1 &dm, const QString &ddeb, const QString &dfin, bool newtransaction, bool &trtok);
int ChargeGridStatHdvMO(TDataModule1 &dm, const QString &ddeb, const QString &dfin, TAdvStringGrid *advstringgrid,
                        bool newtransaction, bool &trtok);
