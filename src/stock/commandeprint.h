#pragma once
// The printed purchase order: "commande_" + number + ".pdf" in the
// documents folder, opened with its viewer.
#include <QString>

class TDataModule1;

// The file written, empty when nothing was printed (unknown order, no
// line: "Aucune donnée à imprimer").
QString PrintCommande(TDataModule1 &dm, const QString &idcde);
