#pragma once
// The printed equipment list of an aircraft: "equippements_" + number + ".pdf"
// in the documents folder, opened with its viewer; for the kind "ABS" the
// list of its repetitive AD/SB, "AD_BS_" + number + ".pdf".
#include <QString>

class TDataModule1;

// Prints the installed equipment of the aircraft; returns the file written,
// empty when nothing was printed (no usable printer, unknown aircraft, failed
// read, no equipment).
QString PrintEquipementList(TDataModule1 &dm, const QString &idaircraft, const QString &kind = QStringLiteral("EQP"));

// Colours of the printed list: a filled remaining figure strictly below the
// lead time is red. The grid and the entry screen colour at the lead time
// already; the paper keeps an item exactly at it black.
bool PrintPotResCalEnAlerte(const QString &potrescal, int alerteJour);
bool PrintPotResHdvEnAlerte(const QString &potreshdvMinutes, int alerteHeure);
