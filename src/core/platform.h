#pragma once
// What the machine gives: folders, the program associated with a file,
// the clock. Tests replace the hooks.
#include <QString>
#include <QDate>
#include <functional>

namespace Platform {

enum class Folder { LocalAppData, Documents, ProgramFiles, StartMenu, Desktop };

struct Hooks {
    // Path of a special folder, without trailing separator.
    std::function<QString(Folder)> specialFolder;
    // Opens a file or a mailto: URL with its associated program; true when it started.
    std::function<bool(const QString &target)> openWithAssociatedProgram;
    std::function<QDate()> today;
};

Hooks &hooks();
void resetHooks();

QString specialFolder(Folder f);
bool openWithAssociatedProgram(const QString &target);
QDate today();

} // namespace Platform
