#pragma once
// Removal of the client's folder, line by line into a log.
#include <QString>
#include <functional>

using LogLine = std::function<void(const QString &)>;

// The folder the system reaches by `folder`, links and ".." followed;
// empty when there is none.
QString realFolder(const QString &folder);

// Why `folder` must not be deleted (empty when it has the shape of an
// installed client: absolute, not a symbolic link, and once links are
// followed, neither the root, the home nor the documents folder, named
// "gestion" beside "uninst").
QString refusalReason(const QString &folder);

// Deletes `dir` with its content; symbolic links are removed, never followed.
// Files and folders that resist are logged and skipped.
void DeleteFilesInDir(const QString &dir, const LogLine &log);

// Removes `dir` when it exists and is empty.
void Delete_Dir(const QString &dir);
