#pragma once
// A Firebird server of the test's own: its own folder (configuration,
// lock files, a copy of the machine's security database), on a free port
// of 127.0.0.1, so that a test can kill it and start it again without
// touching the server the other tests share.
#include <QString>
#include <memory>

class QProcess;
class QTemporaryDir;
class TDataModule1;

namespace TestSupport {

class FbInstance {
public:
    FbInstance();
    ~FbInstance();   // stops the server and removes its folder
    FbInstance(const FbInstance &) = delete;
    FbInstance &operator=(const FbInstance &) = delete;

    // Starts the server (on the same port as before after a stop) and
    // waits until it accepts connections; *why says what failed.
    bool start(QString *why = nullptr);
    // Kills the server as a crash would and waits until it is gone.
    void stop();
    bool running() const;
    quint16 port() const { return m_port; }
    // The server's process id (0 when it does not run).
    qint64 pid() const;
    // A folder the server can create and open databases in.
    QString dataDir() const;
    // "127.0.0.1/port:path", the name a client opens `path` by.
    QString databaseName(const QString &path) const;

    // A fresh demo database served by this instance (copied from the
    // embedded template, which the test process never opens itself), its
    // demo users (GERANT, MECANO) created in the instance's security
    // database; empty with *why on failure.
    QString demoDatabase(QString *why = nullptr);
    // Connects dm to `path` on this instance.
    bool connect(TDataModule1 &dm, const QString &path, const QString &user, const QString &password,
                 const QString &role = QString()) const;

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<QProcess> m_proc;
    quint16 m_port = 0;
};

} // namespace TestSupport
