#pragma once
// The aircraft sheet: "appareil_" + number + ".pdf" in the documents folder,
// opened with its viewer.
#include <QString>

class TDataModule1;

#include <QDate>

// Writes and opens the sheet of aircraft id; returns the file written
// (empty when none was).  withHistory: the sheet ends with the changes of
// its hours and follow-up (the aircraft's and its visits') from `from` to
// `to` (an invalid date: that end open).
QString PrintAircraftSheet(TDataModule1 &dm, const QString &id, bool withHistory = false, const QDate &from = {},
                           const QDate &to = {});
