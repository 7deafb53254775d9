/*
 * Runs a private Firebird 3 server for tests. On its first call, start builds a temporary folder
 * with links to the installed package's files, a copy of the security database and a configuration
 * binding a free local port; it then launches the server and polls that port until it answers.
 * stop kills the process and waits for the port to close, and the destructor calls it.
 * demoDatabase needs a running server: it builds a demo database file and runs the server account
 * scripts through the server. connect opens a data module on a path in the same host/port form.
 */
#include "fbinstance.h"
#include "datamodule.h"
#include "testsupport.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>

namespace TestSupport {

namespace {

const char *const kServer = "/usr/sbin/firebird";
const char *const kSecurity = "/var/lib/firebird/3.0/system/security3.fdb";

// The package's root folder: plugins, messages and character sets.
QString packageRoot()
{
    // The first candidate folder that holds plugins is taken; an empty result makes start give up.
    for (const char *d : {"/usr/lib/x86_64-linux-gnu/firebird/3.0", "/usr/lib/aarch64-linux-gnu/firebird/3.0",
                          "/usr/lib/firebird/3.0", "/opt/firebird"})
        if (QFileInfo::exists(QString::fromLatin1(d) + QStringLiteral("/plugins")))
            return QString::fromLatin1(d);
    return QString();
}

bool accepts(quint16 port)
{
    QTcpSocket s;
    s.connectToHost(QStringLiteral("127.0.0.1"), port);
    // A connection within 300 ms counts as listening, and the socket is dropped at once.
    const bool ok = s.waitForConnected(300);
    s.abort();
    return ok;
}

quint16 freePort()
{
    QTcpServer srv;
    // Port 0 lets the system pick a free port. The listener closes when srv goes out of scope, so
    // the port is only known to be free at that moment.
    return srv.listen(QHostAddress::LocalHost, 0) ? srv.serverPort() : 0;
}

bool writeFile(const QString &path, const QString &text)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(text.toUtf8()) == text.toUtf8().size();
}

// The statements of an SQL script of db/ (comments and COMMIT left out).
QStringList statementsOf(const QString &file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QString text = QString::fromUtf8(f.readAll());
    // Block comments are removed before line comments, so a "--" inside a block comment cannot cut
    // the text. The rest is split at every ';'.
    text.remove(QRegularExpression(QStringLiteral("/\\*.*?\\*/"), QRegularExpression::DotMatchesEverythingOption));
    text.remove(QRegularExpression(QStringLiteral("--[^\n]*")));
    QStringList out;
    for (const QString &s : text.split(QLatin1Char(';'))) {
        const QString t = s.trimmed();
        if (!t.isEmpty() && t.compare(QLatin1String("COMMIT"), Qt::CaseInsensitive) != 0)
            out << t;
    }
    return out;
}

} // namespace

FbInstance::FbInstance() = default;

FbInstance::~FbInstance()
{
    stop();
}

QString FbInstance::dataDir() const
{
    return m_dir ? m_dir->path() + QStringLiteral("/data") : QString();
}

QString FbInstance::databaseName(const QString &path) const
{
    return QStringLiteral("127.0.0.1/%1:%2").arg(m_port).arg(path);
}

bool FbInstance::running() const
{
    return m_proc && m_proc->state() != QProcess::NotRunning;
}

qint64 FbInstance::pid() const
{
    return running() ? m_proc->processId() : 0;
}

bool FbInstance::start(QString *why)
{
    auto fail = [why](const QString &w) {
        if (why)
            *why = w;
        return false;
    };
    if (running())
        return true;
    // The folder, links, security copy and configuration are made on the first start only. After
    // stop, m_dir and m_port are kept, and the server restarts on the same port.
    if (!m_dir) {
        const QString root = packageRoot();
        if (root.isEmpty() || !QFileInfo::exists(QString::fromLatin1(kServer)))
            return fail(QStringLiteral("no Firebird 3 server package installed"));
        m_dir = std::make_unique<QTemporaryDir>();
        m_port = freePort();
        const QString d = m_dir->path();
        if (!m_dir->isValid() || m_port == 0)
            return fail(QStringLiteral("no folder or no free port for the server"));
        for (const char *n : {"plugins", "intl", "UDF", "lib", "firebird.msg", "plugins.conf"})
            QFile::link(root + QLatin1Char('/') + QLatin1String(n), d + QLatin1Char('/') + QLatin1String(n));
        QDir().mkpath(d + QStringLiteral("/lock"));
        QDir().mkpath(d + QStringLiteral("/tmp"));
        QDir().mkpath(dataDir());
        const QString security = d + QStringLiteral("/security3.fdb");
        if (!QFile::copy(QString::fromLatin1(kSecurity), security))
            return fail(QStringLiteral("cannot copy the security database %1").arg(QString::fromLatin1(kSecurity)));
        QFile::setPermissions(security, QFile::ReadOwner | QFile::WriteOwner);
        const bool conf = writeFile(d + QStringLiteral("/firebird.conf"),
                                    QStringLiteral("RemoteServicePort = %1\nRemoteBindAddress = 127.0.0.1\n"
                                                   "ServerMode = Super\nSecurityDatabase = %2\nUdfAccess = None\n")
                                        .arg(m_port)
                                        .arg(security))
            && writeFile(d + QStringLiteral("/databases.conf"), QStringLiteral("security.db = %1\n").arg(security));
        if (!conf)
            return fail(QStringLiteral("cannot write the server's configuration"));
    }
    m_proc = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // FIREBIRD points the server at the temporary folder, where the links and firebird.conf are,
    // instead of the package's own root.
    env.insert(QStringLiteral("FIREBIRD"), m_dir->path());
    env.insert(QStringLiteral("FIREBIRD_LOCK"), m_dir->path() + QStringLiteral("/lock"));
    env.insert(QStringLiteral("FIREBIRD_TMP"), m_dir->path() + QStringLiteral("/tmp"));
    m_proc->setProcessEnvironment(env);
    m_proc->setProcessChannelMode(QProcess::MergedChannels);
    m_proc->start(QString::fromLatin1(kServer), {});
    if (!m_proc->waitForStarted(10000))
        return fail(QStringLiteral("the server did not start: ") + m_proc->errorString());
    // The port is polled every 100 ms for up to 20 s, and a server that exits meanwhile ends the
    // wait at once.
    const QDeadlineTimer deadline(20000);
    while (!deadline.hasExpired()) {
        if (accepts(m_port))
            return true;
        if (m_proc->state() == QProcess::NotRunning)
            break;
        QThread::msleep(100);
    }
    const QString out = QString::fromLocal8Bit(m_proc->readAll());
    // The server is stopped before failing so no half-started process is left, and its merged
    // output goes into the reason.
    stop();
    return fail(QStringLiteral("the server does not answer on port %1: %2").arg(m_port).arg(out));
}

void FbInstance::stop()
{
    if (!m_proc)
        return;
    if (m_proc->state() != QProcess::NotRunning) {
        m_proc->kill();
        m_proc->waitForFinished(10000);
    }
    m_proc.reset();
    const QDeadlineTimer deadline(10000);
    // Waits up to 10 s for the port to stop answering, so a restart on the same port does not meet
    // the old listener.
    while (m_port && accepts(m_port) && !deadline.hasExpired())
        QThread::msleep(100);
}

QString FbInstance::demoDatabase(QString *why)
{
    if (!running() && !start(why))
        return QString();
    // freshEmbeddedDb(true) builds the file. The scripts then run through the server as SYSDBA, on
    // a connection named after this object's address.
    const QString path = freshEmbeddedDb(true);
    if (path.isEmpty()) {
        if (why)
            *why = QStringLiteral("the demo database could not be built");
        return QString();
    }
    const QString name = QStringLiteral("fbinstance_%1").arg(quintptr(this));
    bool ok = true;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), name);
        db.setDatabaseName(databaseName(path));
        db.setUserName(QStringLiteral("SYSDBA"));
        db.setPassword(sysdbaPassword());
        ok = db.open();
        QString err = db.lastError().text();
        // The accounts the server's own databases get (db/server).
        for (const char *script : {"/server/010_accounts.sql", "/server/900_demo_users.sql"}) {
            for (const QString &st : statementsOf(dbDir() + QLatin1String(script))) {
                // A failed open skips every statement and its error stays the reason. Otherwise,
                // the first failing statement stops the rest of both scripts.
                if (!ok)
                    break;
                QSqlQuery q(db);
                ok = q.exec(st);
                if (!ok)
                    err = q.lastError().text();
            }
        }
        if (!ok && why)
            *why = err;
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    // The path is returned only when every statement ran.
    return ok ? path : QString();
}

bool FbInstance::connect(TDataModule1 &dm, const QString &path, const QString &user, const QString &password,
                         const QString &role) const
{
    // path is turned into this server's host/port:path form before connectAs.
    return connectAs(dm, databaseName(path), user, password, role);
}

} // namespace TestSupport
