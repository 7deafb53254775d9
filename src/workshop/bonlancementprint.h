#pragma once
// The printed work order: "bon_lancement_" + number + ".pdf" in the
// documents folder, opened with its viewer.
#include <QString>

class TDataModule1;

// The file written, empty when none was (a message was shown).
QString PrintBonLancement(TDataModule1 &dm, const QString &idbon);
