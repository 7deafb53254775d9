#pragma once
// Tracked items of an aircraft (equipment "EQP" and repetitive AD/SB "ABS"):
// the record, the type lists and the data operations.  The limits and the
// remaining potentials come computed from the view VEQUIPEMENT.
#include "powerplant.h"

#include <QList>
#include <QString>
#include <QStringList>

class TDataModule1;
class TAdvStringGrid;
struct GridRows;
struct ProcAnswer;

struct TEquipement {
    QString IDAIRCRAFT, TYPTYPEEQP, IDTYPEEQP, LIBTYPEEQP, IDEQP;
    QString DESIGNATION, SN, PN;
    QString IDTYPESUIVI, LIBTYPESUIVI;
    QString DATEPRPOSE, HDVAVPOSEH, HDVAVPOSEM, HTAVPOSEH, HTAVPOSEM;
    QString DATEPOSE, HDVPOSEH, HDVPOSEM;
    QString POTCAL, POTCALUNIT, LIBCALUNIT;
    QString POTHDVH, POTHDVM;
    QString BUTDATE, BUTHDVH, BUTHDVM;
    QString IDTYPEACTION, LIBACTION, LIBCOURTACTION;
    QString POTRESCAL, POTRESCALUNIT, POTRESHDVH, POTRESHDVM;
    QString SB_REF;
    QString NEWIDTYPEEQP;
    QString STAMP;   // as read (recordstamp.h): an update refused when the item changed since
    QString CR, MSG;
    long long HDVAVPOSEMIN = 0, HTAVPOSEMIN = 0, HDVPOSEMIN = 0;
};

struct TTYPEEQP {
    QString id, lib, typ, combolib;
};
using TTABTYPEEQP = QList<TTYPEEQP>;

TEquipement InitEquipement();


// Colour rules of the remaining figures: a filled figure within the lead
// time (at most, like the alert generation).
bool PotResCalEnAlerte(const QString &potrescal, int alerteJour);
bool PotResHdvEnAlerte(const QString &potreshdvMinutes, int alerteHeure);

TTABTYPEEQP GetListeTypeEquipe(TDataModule1 &dm, const QString &typeqp, bool newtransaction, bool &trtok);
QStringList GetListeTypeSuivi(TDataModule1 &dm, bool newtransaction, bool &trtok);
QStringList GetListeCalUnit(TDataModule1 &dm, bool newtransaction, bool &trtok);
QStringList GetListeTypeAction(TDataModule1 &dm, bool newtransaction, bool &trtok);
int GetAta(int itemindex, const TTABTYPEEQP &tab);
int FindTYPEEQPIndex(const QString &id, const TTABTYPEEQP &tab);

TEquipement GetEquipById(TDataModule1 &dm, const QString &idaircraft, const QString &typeeqp,
                         const QString &idtype, const QString &idequip, int action, bool newtransaction,
                         bool &trtok);
// "update", "insert" or "delete"; IDEQP on insert is the new number.
ProcAnswer WriteEquipement(TDataModule1 &dm, TEquipement &Equipement, const QString &typeupdate);
// The same answer kept in the record's CR and MSG; true when the call ran.
bool UpdateEquipementById(TDataModule1 &dm, TEquipement &Equipement, const QString &typeupdate);
// sens "-2" first, "-1" up, "1" down, "2" last; the new number comes back in IDEQP.
ProcAnswer RenumEquipement(TDataModule1 &dm, TEquipement &Equipement, const QString &sens);
bool RenumEquipementById(TDataModule1 &dm, TEquipement &Equipement, const QString &sens);
int GetNbeGroupMotoPropulseur(TDataModule1 &dm, const QString &idaircraft, const QString &typtypeeqp,
                              const QString &idtypeeqp, const QString &ideqpexcept, bool newtransaction,
                              bool &trtok);
// Replaces the items of a kind of the aircraft idaircraftdest by copies of
// those of idaircraftsource.
ProcAnswer CopyEquipements(TDataModule1 &dm, const QString &typtypeeqp, const QString &idaircraftsource,
                           const QString &idaircraftdest);
// True when accepted; msg is the database's reason either way.
bool copy_tbequipement(TDataModule1 &dm, const QString &typtypeeqp, const QString &idaircraftsource,
                       const QString &idaircraftdest, QString &msg);

// The equipment list (14 columns), limit and remaining figures red within
// the lead time; shown in a grid, returns the number of rows.
GridRows ListeEquip(TDataModule1 &dm, const QString &idaircraft, const QString &typtypeeqp, bool newtransaction,
                    bool &trtok);
int ChargeListeEquip(TDataModule1 &dm, const QString &idaircraft, const QString &typtypeeqp,
                     TAdvStringGrid *advstringgrid, bool newtransaction, bool &trtok);
// The chooser list of every item of a kind (16 columns); shown, -1 when the read failed.
GridRows ListeChoixEquip(TDataModule1 &dm, const QString &typtypeeqp, bool newtransaction, bool &trtok);
int ChargeListeChoixEquip(TDataModule1 &dm, const QString &typtypeeqp, TAdvStringGrid *advstringgrid,
                          bool newtransaction, bool &trtok);
