#pragma once
// What Install and Removix share: the store in which the installation is
// recorded (the registry on Windows, an INI file elsewhere), its keys, the
// installed layout and the two menu entries.
#include <QString>
#include <QStringList>
#include <memory>

class QSettings;

namespace Setup {

// Sub-folders of the installation folder; Linux paths are case-sensitive,
// so each has one spelling.
inline const QString ClientDir = QStringLiteral("gestion");
inline const QString UninstDir = QStringLiteral("uninst");
inline const QString MediaDir = QStringLiteral("Media");

QString clientProgram();   // the client's file name in "gestion"
QString uninstProgram();   // the uninstaller's file name in "uninst"

// The menu folder and the two entries Install creates in it.
inline const QString MenuDir = QStringLiteral("Tavelmir");
inline const QString ShortcutClient = QStringLiteral("Tavelmir");
inline const QString ShortcutManual = QStringLiteral("Manuel de l'utilisateur");
// The file of a menu entry named `name` in `folder`.
QString shortcutFile(const QString &folder, const QString &name);

// The client's key: the program folder, without trailing separator.
enum class Key { Program, Uninstall };
std::unique_ptr<QSettings> store(Key key);
inline const QString InstallDirValue = QStringLiteral("installdir");
QString recordedProgramFolder();
// Removes both keys; false when the store refused.
bool forgetInstallation();

// A folder's parent, without trailing separator ("/a/b/" gives "/a").
QString GetParentDir(const QString &dir);

} // namespace Setup
