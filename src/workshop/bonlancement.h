#pragma once
// Work orders ("bons de lancement"): the record with its lines (the
// aircraft's situation at the end of the work), the reads and writes, the
// search list, and the situation built from an aircraft's engines and
// propellers.
#include <QList>
#include <QString>
#include <QStringList>

class TAdvStringGrid;
class TDataModule1;
struct GridRows;
struct ProcAnswer;
struct TAvion;

struct TBonLancementEqp {
    QString IDBON, IDTYPE, LIBTYPE, ID, LMARQUE, LTYPE, LSN, LHT, LHR, LHGV,
            COPECRE, COPEMAJ, DCRE, DMAJ;
};

struct TBonLancement {
    QString IDBON, IDAIRCRAFT, IMMAT, CONSTRUCTEUR, MODELE, SN, PN, HDVCELLNEUFH, HDVCELLNEUFM, DATEPRMCDN,
            IDCLIENT, DFINACTCLIENT, RAISOCCLIENT, LIBCIVCLIENT, PRENOMCLIENT, NOMCLIENT, DBON,
            LNATTRVVIS, LNATTRVPGM, LVISALANC, LVISAEXEC, LLIBCN, LLIBSB, LVISACNLANC, LVISACNEXEC,
            LVISASBLANC, LVISASBEXEC, LTRVSUP1, LTRVSUPLANC, LTRVSUPEXEC, LTRVREPORT,
            LAMENDPAGE, LAMENDEDIT, LAMENDNUM, LAMENDDATE, COPECRE, DCRE, COPEMAJ, DMAJ, CR, MSG;
    QString STAMP;   // as read (recordstamp.h): an update refused when the work order changed since
    QList<TBonLancementEqp> Lig;
};

// The lengths the database takes (characters).
namespace BlLimits {
constexpr int Visa = 4096;        // nature of work, first and CN/SB visas
constexpr int Ref = 128;          // CN and SB references
constexpr int TrvSup = 1024;      // additional work
constexpr int Long = 8192;        // visas of the additional work, deferred work
constexpr int Marque = 32, Type = 63, Sn = 32, Heures = 16;
}

// The line labels, by line type ("-1", "0", "1").
QString LibTypeLigne(const QString &idtype);
// The additional work's six template lines, shown and printed while empty.
QString TrvSupModele();

TBonLancement InitBonLancement(const QString &idbonlanc);
// action: 0 this number, -1 previous, 1 next, -2 first, 2 last.  Nothing
// found: the empty record (IDBON empty) with trtok true.
TBonLancement GetBLancementById(TDataModule1 &dm, const QString &idbonlanc, int action, bool newtransaction,
                                bool &trtok);
// "insert", "update" or "delete" (any case).  The header and its lines in
// one transaction: a header refused, a line refused or an error writes
// nothing at all, and the answer says why (CR, MSG).  On update, the stored
// lines become exactly those of the record.  After an insert, IDBON and the
// lines' IDBON hold the new number.
ProcAnswer WriteBonLancement(TDataModule1 &dm, TBonLancement &BL, const QString &typeupdate);
// The same answer kept in the record's CR and MSG; true when written.
bool UpdateBLById(TDataModule1 &dm, TBonLancement &BL, const QString &typeupdate);

// The search list: work orders of an aircraft and from a date when given
// (each filter optional), the latest first.
GridRows ListeBonLancement(TDataModule1 &dm, const QString &idaircraft, const QString &datebl, bool newtransaction,
                           bool &trtok);
int ChargeGridBonLancement(TDataModule1 &dm, const QString &idaircraft, const QString &datebl,
                           TAdvStringGrid *advstringgrid, bool newtransaction, bool &trtok);

// The situation of an aircraft as a work order starts it: the airframe
// (unless maker, model, serial and hours are all empty), then its engines,
// then its propellers, numbered 1, 2, ...  trtok false when a read failed.
QList<TBonLancementEqp> SituationAppareil(TDataModule1 &dm, const TAvion &a, bool &trtok);
// Minutes as a situation shows them: 700h30.
QString HeuresBL(long long minutes);
// An hour cell of the situation: empty, or hours "h" minutes 0-59 (blanks
// around each part allowed).
bool HeureBLValide(const QString &cell);
