/*
 * Sends folder lookups, opening a target with its program, and today's date through one
 * replaceable set of hooks. The hooks are built on first use from Qt's standard locations and
 * desktop services, and resetHooks restores those defaults after a test has swapped them.
 */
#include "platform.h"

#include <QDesktopServices>
#include <QDir>
#include <QStandardPaths>
#include <QUrl>

namespace Platform {
namespace {

QString defaultFolder(Folder f)
{
    switch (f) {
    case Folder::LocalAppData:
        return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    case Folder::Documents:
        return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    case Folder::ProgramFiles:
        // The program folder is a fixed path, not a Qt standard location.
        return QStringLiteral("/opt");
    case Folder::StartMenu:
        return QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation);
    case Folder::Desktop:
        return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    }
    return QString();
}

bool defaultOpen(const QString &target)
{
    // mailto: targets are passed as URLs; any other target is treated as a local file path.
    if (target.startsWith(QLatin1String("mailto:"), Qt::CaseInsensitive))
        return QDesktopServices::openUrl(QUrl(target));
    return QDesktopServices::openUrl(QUrl::fromLocalFile(target));
}

Hooks makeDefaults()
{
    Hooks h;
    h.specialFolder = defaultFolder;
    h.openWithAssociatedProgram = defaultOpen;
    h.today = [] { return QDate::currentDate(); };
    return h;
}

} // namespace

Hooks &hooks()
{
    // A function-local static, built on the first call and shared by every caller, who may replace
    // its members.
    static Hooks h = makeDefaults();
    return h;
}

void resetHooks() { hooks() = makeDefaults(); }

// The path is cleaned even when a test hook returns it, so "/home/u/Docs/" becomes "/home/u/Docs".
QString specialFolder(Folder f) { return QDir::cleanPath(hooks().specialFolder(f)); }
bool openWithAssociatedProgram(const QString &target) { return hooks().openWithAssociatedProgram(target); }
QDate today() { return hooks().today(); }

} // namespace Platform
