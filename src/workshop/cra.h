#pragma once
// Technicians' activity ("compte rendu d'activité"): one activity is the
// hours a technician worked on a day, by post, for an operator (the shop
// itself, number 0, for internal work) and optionally one of its aircraft.
// Hours are decimal hours in quarters ("2.75" is 2h45).
#include <QList>
#include <QString>

class TAdvStringGrid;
class TDataModule1;
struct GridRows;
struct ProcAnswer;

struct TCra {
    QString IDTECH, IDCLIENT, NOMCLIENT, RAISOCCLIENT, IDAIRCRAFT, IMMAT, DATEACT, ID, NBHEURE, NBHEURESUP,
            IDPOSTE, LIBPOSTE, REMARKS, COPECRE, COPEMAJ, DCRE, DMAJ, CR, MSG;
};

struct TCraPoste {
    QString IDPOSTE, LIBPOSTE, FACTURABLE;
};
using TTabCraPoste = QList<TCraPoste>;

namespace CraLimits {
constexpr int Remarks = 8000;
constexpr int DayHours = 24;   // one activity, normal and extra hours together
}

TCra InitTCra(const QString &idtech);
TTabCraPoste GetListeCraPoste(TDataModule1 &dm, bool newtransaction, bool &trtok);
// action 0: the activity (idtech, ddeb, id); 1: the first of idtech between
// ddeb and dfin.  Nothing found: the empty record with trtok true.
TCra GetCraById(TDataModule1 &dm, const QString &idtech, const QString &ddeb, const QString &dfin,
                const QString &id, int action, bool newtransaction, bool &trtok);
// "insert", "update" or "delete".  An update or delete that finds no row
// (deleted meanwhile) is refused; after an insert ID holds the new number.
ProcAnswer WriteCra(TDataModule1 &dm, TCra &cra, const QString &typeupdate);
// The same answer kept in the record's CR and MSG; true when it ran.
bool UpdateCraById(TDataModule1 &dm, TCra &cra, const QString &typeupdate);

// The activity grid of a technician over a period (14 columns).
GridRows ListeCra(TDataModule1 &dm, const QString &idtech, const QString &ddeb, const QString &dfin,
                  bool newtransaction, bool &trtok);
int ChargeGridCra(TDataModule1 &dm, const QString &idtech, const QString &ddeb, const QString &dfin,
                  TAdvStringGrid *advstringgrid, bool newtransaction, bool &trtok);

// Applies a link file written by a maintenance sheet (first line a header,
// then "sheet;dd/mm/yyyy;technician;activity", the sheet "automatique" or
// empty) for the sheet identretien: ticked activities are attached to it,
// unticked ones detached from it, and an activity of another sheet is never
// taken.  A missing file gives true; the file is deleted once every line
// went through; a refused or failed line is shown and the result is false.
bool UpdateCraentretien(TDataModule1 &dm, const QString &identretien, const QString &TempCraFic,
                        bool newtransaction);

// ---- Hours of an activity: whole hours and a quarter (0 "H 00" to 3 "H 45").
// The stored decimal of h hours and a quarter ("2.75"); empty when h is not
// a whole number of hours.
QString CraDecimal(const QString &h, int quarter);
// A stored decimal as hours and quarter (the fraction times 4, truncated);
// a text that is no number gives "0" and 0.
void CraSplit(const QString &stored, QString &h, int &quarter);
// As the grid shows it: hours " h " minutes (truncated to the minute).
QString CraHeureText(const QString &stored);
// The refusal of the hours typed (caption names them), empty when they are
// a whole number of hours from 0 with a quarter that fits an activity.
QString CraHoursProblem(const QString &h, int quarter, const QString &caption);
