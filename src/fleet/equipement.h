#pragma once
// Tracked items of an aircraft (equipment "EQP" and repetitive AD/SB "ABS"):
// the record, the type lists and the data operations.  The limits and the
// remaining potentials come computed from the view VEQUIPEMENT.
#include <QList>
#include <QString>
#include <QStringList>

class TDataModule1;
class TAdvStringGrid;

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
    QString CR, MSG;
    long long HDVAVPOSEMIN = 0, HTAVPOSEMIN = 0, HDVPOSEMIN = 0;
};

struct TTYPEEQP {
    QString id, lib, typ, combolib;
};
using TTABTYPEEQP = QList<TTYPEEQP>;

TEquipement InitEquipement();

// The power-plant types (engines, propellers, ignition): they carry an "HGV"
// figure of their own and a second one on an aircraft is confirmed.
bool IsGroupMotoPropulseur(const QString &idtypeeqp);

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
// "update", "insert" or "delete"; CR and MSG (and IDEQP on insert) come back in the record.
bool UpdateEquipementById(TDataModule1 &dm, TEquipement &Equipement, const QString &typeupdate);
// sens "-2" first, "-1" up, "1" down, "2" last; the new number comes back in IDEQP.
bool RenumEquipementById(TDataModule1 &dm, TEquipement &Equipement, const QString &sens);
int GetNbeGroupMotoPropulseur(TDataModule1 &dm, const QString &idaircraft, const QString &typtypeeqp,
                              const QString &idtypeeqp, const QString &ideqpexcept, bool newtransaction,
                              bool &trtok);
bool copy_tbequipement(TDataModule1 &dm, const QString &typtypeeqp, const QString &idaircraftsource,
                       const QString &idaircraftdest, QString &msg);

// The equipment list grid (14 columns); returns the number of rows.
int ChargeListeEquip(TDataModule1 &dm, const QString &idaircraft, const QString &typtypeeqp,
                     TAdvStringGrid *advstringgrid, bool newtransaction, bool &trtok);
// The chooser list of every item of a kind (16 columns).
int ChargeListeChoixEquip(TDataModule1 &dm, const QString &typtypeeqp, TAdvStringGrid *advstringgrid,
                          bool newtransaction, bool &trtok);
