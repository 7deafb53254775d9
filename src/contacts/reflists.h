#pragma once
// Reads of the small reference lists that fill the contact and aircraft
// drop-downs.  Labels come in code order: the position in the list is the
// code the screens store.
#include <QStringList>
#include "procanswer.h"

class TDataModule1;

QStringList GetListeCivilite(TDataModule1 &dm, bool newtransaction, bool &trtok);
QStringList GetListeConstructeur(TDataModule1 &dm, bool newtransaction, bool &trtok);
QStringList GetListeStatut(TDataModule1 &dm, bool newtransaction, bool &trtok);

// ---- Writes of the lists (typeaction "insert", "update" or "delete") ----
// The answer is the database's: CR "0" done, "1" refused with MSG saying
// why; ran false when the statement failed (its error box was shown).
ProcAnswer UpdateCivilite(TDataModule1 &dm, const QString &typeaction, const QString &codeciv, const QString &libciv);
ProcAnswer UpdateConstructeur(TDataModule1 &dm, const QString &typeaction, const QString &codeConstructeur,
                              const QString &libConstructeur);
ProcAnswer Updatestatut(TDataModule1 &dm, const QString &typeaction, const QString &codestatut,
                        const QString &libstatut);
// The activity posts; facturable "Y" or "N".  A post in use is not deleted.
ProcAnswer UpdatePoste(TDataModule1 &dm, const QString &typeaction, const QString &id, const QString &lib,
                       const QString &facturable);
// The types of tracked items of one kind (typ "EQP": the ATA codes); the
// code is the user's.  typeupdate compared in lower case.
ProcAnswer UpdateTypeEquipById(TDataModule1 &dm, const QString &typ, const QString &oldid, const QString &newid,
                               const QString &newlib, const QString &typeupdate);
