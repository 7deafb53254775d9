#pragma once
// Visits of an aircraft and their task items: the records and the data
// operations.  The next due figures of a visit come computed from the view
// VVISITE; the visit order everywhere is hour period, unit, calendar period.
#include <QList>
#include <QString>
#include <QStringList>

class TDataModule1;
class TAdvStringGrid;
struct GridRows;
struct ProcAnswer;

struct TVisite {
    QString IDAIRCRAFT, IDVIS, DESIGNATION, HDVVIS, CALVIS, CALUNIT, LIBCALUNIT;
    QString DDERVIS, HDVCELLDERVIS, HDVCELLDERVISH, HDVCELLDERVISM;
    QString COPECRE, DCRE, COPEMAJ, DMAJ;
    QString STAMP;   // as read (recordstamp.h): an update refused when the visit changed since
    QString CR, MSG;
};
using TTabVisite = QList<TVisite>;

struct TVisiteItem {
    QString IDAIRCRAFT, IDVIS, IDITEMVISITE, LIBITEMVISITE;
    QString CR, MSG;
};

TVisite InitVisite(const QString &idavion);

// A calendar unit: its label and what it means (J days, M months, A years;
// empty when the database does not say).
struct TCalUnit {
    QString lib, unite;
};
QList<TCalUnit> GetListeCalUnitVisite(TDataModule1 &dm, bool newtransaction, bool &trtok);

// The designation built from the periods: "50h00", "12 mois", "50h00 - 1 années".
QString VisiteDesignation(const QString &hdvvis, const QString &calvis, const QString &unitLabel);
// A calendar period of `calvis` units of kind `unite` (J, M, A) longer than
// the RG's period of `rgYears` years, in the visit's unit.  False when the
// unit cannot be told or either figure is not a whole number.
bool CalVisiteDepasseRG(const QString &calvis, const QString &unite, const QString &rgYears);

// idaircraft empty: every aircraft.
TTabVisite ChargeTabVisite(TDataModule1 &dm, const QString &idaircraft, bool newtransaction, bool &trtok);
// "insert" (IDVIS receives the number the insert gave), "update",
// "updateexecution" or "delete"; each in a transaction of its own.
ProcAnswer WriteVisite(TDataModule1 &dm, TVisite &visite, const QString &typeupdate);
// The same answer kept in CR and MSG; true when the statement ran.
bool UpdateTBVISITEById(TDataModule1 &dm, TVisite &visite, const QString &typeupdate);
// "hdv": visits of the same hour period; any other: of the same calendar
// period.  The count of the first duplicated group, 0 when none, -1 when
// the read failed.
int getdoublonvis(TDataModule1 &dm, const QString &typdoublons, const QString &idaircraft, bool newtransaction);
// The destination's visits (with their item links and alerts) replaced by
// copies of the source's, and with items the destination's items replaced
// by the source's for the visits of the same periods: one transaction, all
// or nothing.  False after a warning or an error box.
bool copievisites(TDataModule1 &dm, const QString &idaircraftsource, const QString &idaircraftdest, bool items);
// The destination's items replaced by the source's for the visits of the
// same periods, in one transaction.
bool copieitems(TDataModule1 &dm, const QString &idaircraftsource, const QString &idaircraftdest);
// "updateinsert" one link, "delete" every link of the aircraft; on the open
// transaction unless newtransaction.
bool UpdateVisiteItemById(TDataModule1 &dm, TVisiteItem &item, const QString &typeupdate, bool newtransaction);
// Rewrites every item link of the aircraft in one transaction: no visit
// gives the warning and changes nothing; a failed insert undoes it all.
bool SaveVisiteItems(TDataModule1 &dm, const QString &idaircraft, const QList<TVisiteItem> &links);

// The visit grid (12 columns).
GridRows ListeVisite(const TTabVisite &visites);
// The item matrix: "IDAirCraft", "N°", "Item", then one check box column
// per visit of the aircraft, in the visit order (given in *visites).
// Returns the item rows read.
int ChargeListeVisiteItem(TDataModule1 &dm, const QString &idaircraft, TAdvStringGrid *grid,
                          bool newtransaction, bool &trtok, TTabVisite *visites = nullptr);
// The items of one visit in nbcol columns (work card); returns their number.
int ChargeListeVisiteItemCol(TDataModule1 &dm, const QString &idaircraft, const QString &idvis, int nbcol,
                             TAdvStringGrid *grid, bool newtransaction, bool &trtok);
