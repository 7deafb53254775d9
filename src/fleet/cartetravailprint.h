#pragma once
// The work card of a visit: its task items, each with an empty sign-off
// box, in three columns; "carte_travail_" + aircraft + ".pdf" in the
// documents folder, opened with its viewer.
#include <QString>

class TDataModule1;
struct TVisite;

// The file written, empty when nothing was printed.
QString PrintCarteTravail(TDataModule1 &dm, const QString &idaircraft, const TVisite &visite);
