#pragma once
// The printed cycle of visits of an aircraft: "cycvle_visites" + number +
// ".pdf" in the documents folder, opened with its viewer.
#include <QString>

class TDataModule1;

// Returns the file written, empty when nothing was printed (unknown
// aircraft, failed read, no visit).
QString PrintVisiteCycle(TDataModule1 &dm, const QString &idaircraft);
