#pragma once
// The aircraft sheet: "appareil_" + number + ".pdf" in the documents folder,
// opened with its viewer.
#include <QString>

class TDataModule1;

// Writes and opens the sheet of aircraft id; returns the file written
// (empty when none was).
QString PrintAircraftSheet(TDataModule1 &dm, const QString &id);
