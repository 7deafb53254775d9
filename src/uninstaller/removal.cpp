#include "removal.h"
#include "setupstore.h"

#include "platform.h"

#include <QDir>
#include <QFileInfo>

QString refusalReason(const QString &folder)
{
    const QString clean = QDir::cleanPath(folder);
    const QFileInfo info(folder);
    const auto same = [&](Platform::Folder f) { return clean == QDir::cleanPath(Platform::specialFolder(f)); };
    if (folder.isEmpty() || !QDir::isAbsolutePath(folder))
        return QStringLiteral("ce n'est pas un chemin absolu");
    if (clean == QDir::cleanPath(QDir::homePath()) || same(Platform::Folder::Documents) || clean == QLatin1String("/"))
        return QStringLiteral("c'est le dossier personnel ou celui des documents");
    if (info.fileName() != Setup::ClientDir)
        return QStringLiteral("son nom n'est pas \"") + Setup::ClientDir + QLatin1Char('"');
    if (info.isSymLink())
        return QStringLiteral("c'est un lien symbolique");
    const QFileInfo uninst(Setup::GetParentDir(clean) + QLatin1Char('/') + Setup::UninstDir);
    if (!uninst.isDir() || uninst.isSymLink())
        return QStringLiteral("le dossier \"") + Setup::UninstDir + QStringLiteral("\" n'est pas à côté");
    return QString();
}

void DeleteFilesInDir(const QString &dir, const LogLine &log)
{
    log(QStringLiteral("DeleteFilesInDir entre dans ") + dir);
    const QFileInfo info(dir);
    if (!info.isDir() || info.isSymLink()) {
        log(QStringLiteral("Le dossier ") + dir + QStringLiteral(" n'existe pas"));
        return;
    }
    const QDir d(dir);
    if (!d.isReadable()) {
        log(QStringLiteral("DeleteFilesInDir : ") + dir + QStringLiteral(" ne contient aucun fichier ni répertoire"));
    } else {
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
    if (!QDir().rmdir(dir))
        log(QStringLiteral("DeleteFilesInDir : ne peut pas supprimer le dossier ") + dir);
}

void Delete_Dir(const QString &dir)
{
    const QFileInfo info(dir);
    if (info.isDir() && !info.isSymLink() && QDir(dir).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System))
        QDir().rmdir(dir);
}
