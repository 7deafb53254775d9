#pragma once
// Alerts: the record and the data operations behind the main window's list.
#include <QString>

class TDataModule1;

struct TAlerte {
    QString IDALARME, IDAIRCRAFT, TYPTYPEEQP, IDTYPEEQP, IDEQP, IDSTATUTALERTE;
    QString COPECRE, COPEMAJ, DCRE, DMAJ;
    QString CR, MSG;
};

TAlerte InitAlerte();
// "update" changes the status, "delete" removes the alert (the database checks the status).
bool UpdateAlertebyId(TDataModule1 &dm, TAlerte &Alerte, const QString &typeupdate);
// Asks the database to raise the alerts that fell due; returns how many are new.
int GeneAlertes(TDataModule1 &dm, bool newtransaction, bool &trtok);
