/*
 * Gives Install and Removix the same platform file names, menu-entry file names and installation
 * store. Each store() call returns a new QSettings, so a write is synced before its status is
 * checked.
 */
#include "setupstore.h"

#include <QDir>
#include <QRegularExpression>
#include <QSettings>

namespace Setup {

QString clientProgram()
{
#ifdef Q_OS_WIN
    return QStringLiteral("Tavelmir.exe");
#else
    return QStringLiteral("tavelmir");
#endif
}

QString uninstProgram()
{
#ifdef Q_OS_WIN
    return QStringLiteral("removix.exe");
#else
    return QStringLiteral("removix");
#endif
}

QString shortcutFile(const QString &folder, const QString &name)
{
    // A freedesktop menu entry; its file name stays plain, as menus build
    // desktop ids from it.
    QString id = name;
    // Every character but a letter, digit, underscore or dash becomes a dash: "Manuel de
    // l'utilisateur" gives Manuel-de-l-utilisateur.desktop.
    id.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_-]")), QStringLiteral("-"));
    return folder + QLatin1Char('/') + id + QStringLiteral(".desktop");
}

std::unique_ptr<QSettings> store(Key key)
{
#ifdef Q_OS_WIN
    return std::make_unique<QSettings>(
            key == Key::Program
                    ? QStringLiteral("HKEY_CURRENT_USER\\Software\\Tavelmir")
                    : QStringLiteral("HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\TavelmirClient"),
            QSettings::NativeFormat);
#else
    // One per-user INI file ($XDG_CONFIG_HOME/Tavelmir/installation.ini),
    // a group per key.
    auto s = std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                         QStringLiteral("Tavelmir"), QStringLiteral("installation"));
    // The returned object is already inside its group, so callers read plain names such as
    // installdir, as on Windows.
    s->beginGroup(key == Key::Program ? QStringLiteral("Tavelmir") : QStringLiteral("Uninstall/TavelmirClient"));
    return s;
#endif
}

QString recordedProgramFolder()
{
    return store(Key::Program)->value(InstallDirValue).toString();
}

bool forgetInstallation()
{
    bool ok = true;
    for (Key k : {Key::Program, Key::Uninstall}) {
        auto s = store(k);
        // An empty key removes everything in the current group, or every value of the registry key
        // on Windows; sync writes it so that status() shows a refusal.
        s->remove(QString());
        s->sync();
        ok = ok && s->status() == QSettings::NoError;
    }
    return ok;
}

QString GetParentDir(const QString &dir)
{
    QString d = dir;
    if (d.size() > 1 && d.endsWith(QLatin1Char('/')))
        d.chop(1);
    // Examples: "/a/b/" gives "/a"; "/a" gives "/" (cut is 0); "a" and "/" come back unchanged.
    const qsizetype cut = d.lastIndexOf(QLatin1Char('/'));
    if (d.size() <= 1 || cut < 0)
        return d;
    return cut == 0 ? QStringLiteral("/") : d.left(cut);
}

} // namespace Setup
