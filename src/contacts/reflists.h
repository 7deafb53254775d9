#pragma once
// Reads of the small reference lists that fill the contact and aircraft
// drop-downs.  Labels come in code order: the position in the list is the
// code the screens store.
#include <QStringList>

class TDataModule1;

QStringList GetListeCivilite(TDataModule1 &dm, bool newtransaction, bool &trtok);
QStringList GetListeConstructeur(TDataModule1 &dm, bool newtransaction, bool &trtok);
QStringList GetListeStatut(TDataModule1 &dm, bool newtransaction, bool &trtok);
