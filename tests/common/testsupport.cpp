/*
 * Shared plumbing for the tests. Recorder stands in for message boxes and modal dialogs. Databases
 * are created by running db/create_db.sh through bash, either as embedded copies of one template
 * per process or on the local server. Data modules are connected as a given user and role, and
 * bound() inlines "?" values into an SqlStmt. HeldChange runs on its own thread: it keeps a write
 * uncommitted on one connection until a second connection sees another attachment's statement
 * waiting. Temporary folders sit in a process-wide list, so the files in them outlive the calls
 * that made them.
 */
#include "testsupport.h"
#include "datamodule.h"
#include "platform.h"
#include "sqlstmt.h"

#include <QDeadlineTimer>
#include <QtTest>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <QMetaObject>
#include <cstdio>
#include <memory>
#include <vector>

namespace TestSupport {

bool Recorder::show(Dlg::Kind kind, const QString &text)
{
    // Every message is recorded, questions included, before any answer is chosen.
    shown.append(Shown{kind, text});
    if (echo)
        std::fprintf(stderr, "** message: %s\n", qPrintable(Dlg::toDisplay(text)));
    // Questions take queued answers in order and say yes once the queue is empty: with answers
    // {false}, the first question gets no and later ones get yes.
    if (kind == Dlg::Kind::Question)
        return answers.isEmpty() ? true : answers.takeFirst();
    return true;
}

int Recorder::exec(QDialog *dialog)
{
    // The dialog's class name is recorded; without onExec every dialog counts as rejected.
    openedScreens << QString::fromLatin1(dialog->metaObject()->className());
    if (onExec)
        return onExec(dialog);
    return QDialog::Rejected;
}

QStringList Recorder::texts() const
{
    QStringList l;
    for (const Shown &s : shown)
        l << s.text;
    return l;
}

static std::vector<std::unique_ptr<QTemporaryDir>> &tempDirs()
{
    // The function-local static keeps each QTemporaryDir, and so its folder, alive until the
    // process ends.
    static std::vector<std::unique_ptr<QTemporaryDir>> dirs;
    return dirs;
}

QString dbDir() { return QStringLiteral(TAV_DB_DIR); }

static QString newTempDir()
{
    auto d = std::make_unique<QTemporaryDir>();
    const QString p = d->path();
    tempDirs().push_back(std::move(d));
    return p;
}

bool runCreateDb(const QStringList &args, QString *out, const QString &schemaDir)
{
    QProcess p;
    // Merged channels make out hold the script's errors as well as its normal output.
    p.setProcessChannelMode(QProcess::MergedChannels);
    if (!schemaDir.isEmpty()) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("TAV_SCHEMA_DIR"), schemaDir);
        p.setProcessEnvironment(env);
    }
    // create_db.sh receives the target path first, then the flags such as --demo and --replace.
    p.start(QStringLiteral("bash"), QStringList{dbDir() + QStringLiteral("/create_db.sh")} + args);
    p.waitForFinished(120000);
    if (out)
        *out = QString::fromUtf8(p.readAll());
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

QString freshEmbeddedDb(bool demo)
{
    // One template per test process, copied for each fresh database.
    static QString templ[2];
    // Slot 0 is the blank template and slot 1 the demo one. A failed creation leaves the slot
    // empty, so the next call tries again.
    QString &t = templ[demo ? 1 : 0];
    if (t.isEmpty()) {
        const QString p = newTempDir() + QStringLiteral("/template.fdb");
        QStringList args{p};
        if (demo)
            args << QStringLiteral("--demo");
        QString out;
        if (!runCreateDb(args, &out)) {
            qWarning("database creation failed: %s", qPrintable(out));
            return QString();
        }
        t = p;
    }
    const QString path = newTempDir() + QStringLiteral("/test.fdb");
    if (!QFile::copy(t, path))
        return QString();
    // Each copy gets read and write for the owner and the group only.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup);
    return path;
}

QString sysdbaPassword()
{
    // ISC_PASSWORD in the environment wins over the file.
    const QByteArray env = qgetenv("ISC_PASSWORD");
    if (!env.isEmpty())
        return QString::fromUtf8(env);
    QFile f(QStringLiteral("/etc/firebird/3.0/SYSDBA.password"));
    if (f.open(QIODevice::ReadOnly)) {
        QTextStream ts(&f);
        while (!ts.atEnd()) {
            QString line = ts.readLine().trimmed();
            if (line.startsWith(QLatin1String("ISC_PASSWORD="))) {
                // 13 is the length of "ISC_PASSWORD=", and surrounding quotes are stripped, so the
                // line ISC_PASSWORD="abc" gives abc.
                line = line.mid(13);
                if (line.startsWith(QLatin1Char('"')) && line.endsWith(QLatin1Char('"')))
                    line = line.mid(1, line.size() - 2);
                return line;
            }
        }
    }
    // An empty string means neither source had a password.
    return QString();
}

QString freshServerDb(const QString &name, QString *why)
{
    // One database per test process: a file left by an earlier run (possibly
    // owned by someone the server cannot open as) never gets in the way.
    const QString path = QStringLiteral("/var/lib/firebird/3.0/data/") + name + QLatin1Char('_')
        + QString::number(QCoreApplication::applicationPid()) + QStringLiteral(".fdb");
    QFile::remove(path);
    const QString target = QStringLiteral("127.0.0.1:") + path;
    QString out;
    if (!runCreateDb(QStringList{target, QStringLiteral("--demo"), QStringLiteral("--replace")}, &out)) {
        if (why)
            *why = out;
        return QString();
    }
    return path;
}

void dropServerDb(const QString &path)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // isql-fb takes SYSDBA's credentials from the environment.
    env.insert(QStringLiteral("ISC_USER"), QStringLiteral("SYSDBA"));
    env.insert(QStringLiteral("ISC_PASSWORD"), sysdbaPassword());
    p.setProcessEnvironment(env);
    p.start(QStringLiteral("isql-fb"), QStringList{QStringLiteral("-q"), QStringLiteral("127.0.0.1:") + path});
    p.write("DROP DATABASE;\n");
    p.closeWriteChannel();
    p.waitForFinished(30000);
    // The file is removed even when the drop did not succeed.
    QFile::remove(path);
}

bool connectEmbedded(TDataModule1 &dm, const QString &path, const QString &user, const QString &role)
{
    return connectAs(dm, path, user, QStringLiteral("x"), role);
}

bool connectAs(TDataModule1 &dm, const QString &database, const QString &user, const QString &password,
               const QString &role)
{
    dm.setDatabaseName(database);
    // Clearing first stops an earlier user's password or role from carrying over.
    dm.clearParams();
    dm.setParam(QStringLiteral("user_name"), user);
    dm.setParam(QStringLiteral("password"), password);
    if (!role.isEmpty())
        dm.setParam(QStringLiteral("sql_role_name"), role);
    // SQLROLECHOISI is set even when role is empty.
    dm.SQLROLECHOISI = role;
    return dm.connect();
}

bool storeSettingUnchecked(TDataModule1 &admin, const QString &key, const QString &value)
{
    const QStringList checks = {QStringLiteral("TBPARAM_BORNES"), QStringLiteral("TBPARAM_NUMEROTATION")};
    bool off = true, on = true;
    for (const QString &t : checks)
        off = admin.runWrite(SqlStmt{QStringLiteral("ALTER TRIGGER ") + t + QStringLiteral(" INACTIVE")}, ErrLayout::C) && off;
    const bool stored = off && admin.runWrite(bound(QStringLiteral("UPDATE TBPARAM SET VPARAM = ? WHERE CPARAM = ?"),
                                                    {value, key}), ErrLayout::C);
    // The triggers are re-enabled even when the update failed, and the result is true only if
    // every statement succeeded.
    for (const QString &t : checks)
        on = admin.runWrite(SqlStmt{QStringLiteral("ALTER TRIGGER ") + t + QStringLiteral(" ACTIVE")}, ErrLayout::C) && on;
    return stored && on;
}

void addTextLimitCases(const QString &wide)
{
    QTest::addColumn<QString>("unit");
    QTest::addColumn<int>("over");
    QTest::newRow("ASCII at the limit") << QStringLiteral("A") << 0;
    QTest::newRow("ASCII one over") << QStringLiteral("A") << 1;
    QTest::newRow("wide at the limit") << wide << 0;
    QTest::newRow("wide one over") << wide << 1;
    // over -1 marks the row that tests a fixed 10,000-character text rather than the limit.
    QTest::newRow("10,000 characters") << QStringLiteral("x") << -1;
}

void isolateFolders()
{
    const QString base = newTempDir();
    QDir().mkpath(base + QStringLiteral("/data"));
    QDir().mkpath(base + QStringLiteral("/docs"));
    Platform::hooks().specialFolder = [base](Platform::Folder f) {
        switch (f) {
        case Platform::Folder::LocalAppData: return base + QStringLiteral("/data");
        case Platform::Folder::Documents: return base + QStringLiteral("/docs");
        // Folders other than these two map to base/other, which is never created here.
        default: return base + QStringLiteral("/other");
        }
    };
}


SqlStmt bound(const QString &sql, const QVariantList &values)
{
    // Every '?' splits the text, even one inside a quoted literal. For "A = ? AND B = ?" with {1,
    // null} the result is "A = 1 AND B = null". A value that is missing becomes null.
    const QStringList parts = sql.split(QLatin1Char('?'));
    SqlStmt s;
    s << parts.first();
    for (int i = 1; i < parts.size(); ++i) {
        const QVariant v = values.value(i - 1);
        s.raw(v, v.isNull() ? QStringLiteral("null") : v.toString());
        s.append(parts.at(i));
    }
    return s;
}

HeldChange::HeldChange(QString path, QString sql, QVariantList values, QString waiter)
    : m_path(std::move(path)), m_sql(std::move(sql)), m_waiter(std::move(waiter)), m_values(std::move(values))
{
}

HeldChange::~HeldChange()
{
    // Waiting for run() means its connections are closed before the object goes.
    wait();
}

bool HeldChange::held()
{
    // Blocks for up to a minute until run() has tried the write, then reports whether it
    // succeeded.
    if (!m_held.tryAcquire(1, 60000))
        return false;
    return m_ok;
}

void HeldChange::run()
{
    // The object's address makes both connection names unique between concurrent HeldChange
    // objects.
    const QString holder = QStringLiteral("held_%1").arg(quintptr(this));
    const QString watcher = holder + QStringLiteral("_watch");
    {
        QSqlDatabase h = bareConnection(holder, m_path), w = bareConnection(watcher, m_path);
        if (!h.isOpen() || !w.isOpen() || !h.transaction()) {
            error = h.lastError().text() + w.lastError().text();
            // The semaphore is released on failure too, so held() does not wait out its minute.
            m_held.release();
        } else {
            QSqlQuery q(h);
            q.prepare(m_sql);
            for (int i = 0; i < m_values.size(); ++i)
                q.bindValue(i, m_values.at(i));
            // The write is executed but not committed, so its locks stay held while the watcher
            // polls.
            m_ok = q.exec();
            if (!m_ok)
                error = q.lastError().text();
            q.finish();
            // The release comes after the write, so the test starts the statement meant to block
            // only once the lock exists.
            m_held.release();
            // The monitoring tables are a snapshot per transaction: one per look.
            const QDeadlineTimer deadline(30000);
            // Polls every 20 ms, for at most 30 s, for an active statement (MON$STATE 1) of
            // another attachment whose text contains m_waiter.
            while (m_ok && !sawWaiter && !deadline.hasExpired()) {
                w.transaction();
                QSqlQuery m(w);
                m.prepare(QStringLiteral("SELECT COUNT(*) FROM MON$STATEMENTS WHERE MON$STATE = 1 "
                                         "AND MON$ATTACHMENT_ID <> CURRENT_CONNECTION AND MON$SQL_TEXT CONTAINING ?"));
                m.addBindValue(m_waiter);
                if (m.exec() && m.next() && m.value(0).toInt() > 0)
                    sawWaiter = true;
                m.finish();
                w.commit();
                if (!sawWaiter)
                    QThread::msleep(20);
            }
            // The commit comes after the waiter was seen or the deadline passed, and it lets the
            // waiting statement proceed.
            if (m_ok && !h.commit())
                error = h.lastError().text();
            if (!m_ok)
                h.rollback();
        }
        // The handles are closed and go out of scope before removeDatabase, which needs every copy
        // of a connection gone.
        h.close();
        w.close();
    }
    QSqlDatabase::removeDatabase(holder);
    QSqlDatabase::removeDatabase(watcher);
}

} // namespace TestSupport
