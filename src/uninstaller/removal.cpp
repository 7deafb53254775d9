/*
 * Guards and deletion helpers for the client folder. refusalReason runs the folder through an
 * ordered chain of tests on its resolved path. DeleteFilesInDir deletes recursively and reports
 * each problem through a LogLine callback. Delete_Dir removes a folder only when it is empty.
 * Symbolic links are removed as entries and never entered.
 */
#include "removal.h"
#include "setupstore.h"

#include "platform.h"

#include <QDir>
#include <QFileInfo>

QString realFolder(const QString &folder)
{
    // canonicalFilePath resolves links and ".." and is empty for a path that does not exist;
    // anything that is not a folder also gives an empty string.
    const QFileInfo info(folder);
    return info.isDir() ? info.canonicalFilePath() : QString();
}

// A folder compared as the system reaches it.
static QString reached(const QString &folder)
{
    // Falls back to the cleaned text when the folder does not exist, so the comparison below still
    // has a path to compare against.
    const QString real = realFolder(folder);
    return real.isEmpty() ? QDir::cleanPath(folder) : real;
}

QString refusalReason(const QString &folder)
{
    // Checked in order, and the first failing test gives the reason: absolute, not itself a link,
    // existing, not the root, home or documents folder, named ClientDir, with a real UninstDir
    // beside it.
    if (folder.isEmpty() || !QDir::isAbsolutePath(folder))
        return QStringLiteral("ce n'est pas un chemin absolu");
    if (QFileInfo(folder).isSymLink())
        return QStringLiteral("c'est un lien symbolique");
    // Every guard looks at the folder the deletion would reach: a link
    // earlier in the path ("…/lien/../gestion") leads elsewhere than its text.
    const QString real = realFolder(folder);
    if (real.isEmpty())
        return QStringLiteral("il n'existe pas");
    if (real == QLatin1String("/") || real == reached(QDir::homePath())
        || real == reached(Platform::specialFolder(Platform::Folder::Documents)))
        return QStringLiteral("c'est le dossier personnel ou celui des documents");
    // The name comes from the resolved path, not from the text passed in.
    if (QFileInfo(real).fileName() != Setup::ClientDir)
        return QStringLiteral("son nom n'est pas \"") + Setup::ClientDir + QLatin1Char('"');
    // The sibling must be a real folder; a symbolic link with that name does not count.
    const QFileInfo uninst(Setup::GetParentDir(real) + QLatin1Char('/') + Setup::UninstDir);
    if (!uninst.isDir() || uninst.isSymLink())
        return QStringLiteral("le dossier \"") + Setup::UninstDir + QStringLiteral("\" n'est pas à côté");
    return QString();
}

void DeleteFilesInDir(const QString &dir, const LogLine &log)
{
    // This entry line is the one the choice screen's log() does not count as a failure.
    log(QStringLiteral("DeleteFilesInDir entre dans ") + dir);
    const QFileInfo info(dir);
    // A link to a folder is refused here in the same way as a missing folder.
    if (!info.isDir() || info.isSymLink()) {
        log(QStringLiteral("Le dossier ") + dir + QStringLiteral(" n'existe pas"));
        return;
    }
    const QDir d(dir);
    if (!d.isReadable()) {
        log(QStringLiteral("DeleteFilesInDir : ") + dir + QStringLiteral(" ne contient aucun fichier ni répertoire"));
    } else {
        // Hidden and system entries are included so the folder can end up empty for rmdir.
        const auto entries = d.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
        for (const QFileInfo &e : entries) {
            const QString path = dir + QLatin1Char('/') + e.fileName();
            // A link goes as a file: what it points to stays.
            if (e.isDir() && !e.isSymLink())
                DeleteFilesInDir(path, log);
            else if (!QFile::remove(path))
                log(QStringLiteral("Impossible de supprimer ") + path);
        }
    }
    // rmdir fails when anything inside resisted; that failure is logged as well.
    if (!QDir().rmdir(dir))
        log(QStringLiteral("DeleteFilesInDir : ne peut pas supprimer le dossier ") + dir);
}

void Delete_Dir(const QString &dir)
{
    const QFileInfo info(dir);
    // Only a real, empty folder is removed, and a failure is silent.
    if (info.isDir() && !info.isSymLink() && QDir(dir).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System))
        QDir().rmdir(dir);
}
