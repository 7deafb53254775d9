#pragma once
// Aircraft: the record, its reads and writes, the lists, and the flight
// hour additions with their history.
#include <QList>
#include <QString>
#include <QStringList>

class TAdvStringGrid;
class TDataModule1;
struct GridRows;
struct ProcAnswer;

struct TAvion {
    QString ID, DDEBACT, DFINACT, CONSTRUCTEUR, MODELE, SN, PN, IMMAT,
            HDVCELLDERVISH, HDVCELLDERVISM, HDVCELLDERRGH, HDVCELLDERRGM,
            HDVCELLNEUFH, HDVCELLNEUFM,
            DCRE, COPECRE, COPEMAJ, DMAJ, TEXTELIBRE, IDCLIENT,
            CODECIV, LIBCIV, RAISOC, PRENOM, NOM, DFINACTCLIENT,
            ADRESSE1, ADRESSE2, ADRESSE3, CODEPOSTAL, VILLE, PAYS,
            TELDOM, TELBUR, TELPORT, FAX, EMAIL, LIBSTATUT,
            RGPERCAL, RGPERHDV, DATEPRMCDN, DATEDERRG, MTOW, CR, MSG;
    long long HDVCELLDERVISMIN = 0, HDVCELLDERRGMIN = 0, HDVCELLNEUFMIN = 0;
    QString STAMP;   // as read (recordstamp.h): an update refused when the aircraft changed since
};
using TTabAvion = QList<TAvion>;

TAvion InitAvion();
// action: 0 this id, -1 previous, 1 next, -2 first, 2 last.  No row: the
// empty record with trtok still true.
TAvion GetAvionById(TDataModule1 &dm, const QString &id, int action, bool newtransaction, bool &trtok);
// "insert", "update" or "delete" (any case); ID after "insert" holds the
// new number.  An update sends the counters read (the ...MIN fields) with
// the ones typed: those typed as read are not written.  After a write accepted, the ...MIN fields
// are the counters as typed, so that the record may be sent again.
ProcAnswer WriteAvion(TDataModule1 &dm, TAvion &Avion, const QString &typeupdate);
// The same answer kept in the record: CR "1" when nothing was created.
bool UpdateAvionById(TDataModule1 &dm, TAvion &Avion, const QString &typeupdate);
TTabAvion GetListeAvion(TDataModule1 &dm, const QString &idclient, bool newtransaction, bool &trtok);
// The aircraft list (7 columns), struck-off ones in red.
GridRows ListeAircraft(TDataModule1 &dm, const QString &idclient, bool newtransaction, bool &trtok);
int ChargeListeAircraft(TDataModule1 &dm, const QString &idclient, TAdvStringGrid *advstringgrid,
                        bool newtransaction, bool &trtok);
QStringList GetListeModele(TDataModule1 &dm, const QString &constructeur, bool newtransaction, bool &trtok);

// Adds hour/min (the hours may be negative: then the whole amount is) to
// the aircraft and its items, in a transaction of its own.
bool Add_Hour_To_Avion(TDataModule1 &dm, const QString &id, const QString &hour, const QString &min,
                       bool newtransaction);
// An addition typed for the aircraft a: hours (maybe negative) and minutes,
// which its airframe counters as shown still hold once added.
bool HourAdditionFits(const TAvion &a, const QString &hour, const QString &min);
// The hour additions of an aircraft, the last first.
GridRows ListeHistoAddHour(TDataModule1 &dm, const QString &idaircraft, bool newtransaction, bool &trtok);
int ChargeListeHistoAddHoour(TDataModule1 &dm, const QString &idaircraft, TAdvStringGrid *advstringgrid,
                             bool newtransaction, bool &trtok);

// The operator's name as the printed sheets show it (civility, first
// name, name) and the lines of its address (empty lines left out, then
// postcode and town, then country).
QString OperatorName(const TAvion &a);
QStringList OperatorAddress(const TAvion &a);

// The free text as shown: lines broken at blanks, hyphens and tabs so that
// none is longer than width (a longer word stays whole).
QString WrapText(const QString &text, int width);
