#pragma once
// The update list the installer leaves beside the program: one script per
// line, relative to the program folder.
#include <QStringList>

// The scripts to run, in order, as paths relative to the program folder
// ("/" separators); blank lines, absolute paths and any path that climbs
// out of the folder are left out.
QStringList updateListScripts(const QString &text);
