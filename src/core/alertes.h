#pragma once
// Alerts: the record and the data operations behind the main window's list.
#include <QString>

class SqlStmt;
class TDataModule1;
struct GridRows;
struct ProcAnswer;

struct TAlerte {
    QString IDALARME, IDAIRCRAFT, TYPTYPEEQP, IDTYPEEQP, IDEQP, IDSTATUTALERTE;
    QString COPECRE, COPEMAJ, DCRE, DMAJ;
    QString CR, MSG;
};

TAlerte InitAlerte();
// "update" changes the status, "delete" removes the alert (the database checks the status).
ProcAnswer WriteAlerte(TDataModule1 &dm, const TAlerte &Alerte, const QString &typeupdate);
// The same answer kept in the record's CR and MSG; true when the call ran.
bool UpdateAlertebyId(TDataModule1 &dm, TAlerte &Alerte, const QString &typeupdate);
// Asks the database to raise the alerts that fell due; returns how many are new.
int GeneAlertes(TDataModule1 &dm, bool newtransaction, bool &trtok);
// The alert list, the last first, read in a transaction of its own (what
// was open is committed first): 21 columns, the keys (0-5) and the
// aircraft's figures (16-20) hidden; an exceeded remaining figure and an
// unread or read status coloured.  A failing read keeps the rows read.
GridRows ListeAlertes(TDataModule1 &dm);
// Its statement, as sent (no value to bind).
SqlStmt ListeAlertesSql();
