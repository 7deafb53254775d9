/*
 * Builds the shop that tests run against. The free helpers open bare QIBASE connections, read rows
 * as text, write param.ini and run alert generation. Shop makes or adopts a database file and
 * drives it through its sys data module, where every write goes through sysExec with values
 * inlined by bound(). Workstation adds isolated folders, a Recorder and a second data module, dm,
 * on the same file. dm is connected after sys, and the Workstation destructor releases it before
 * sys and before the platform hooks are reset.
 */
#include "shop.h"
#include "alertes.h"
#include "datamodule.h"
#include "inifile.h"
#include "platform.h"
#include "sqlstmt.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace TestSupport {

QString benchScript(const QString &name) { return QStringLiteral(TAV_BENCH_DIR "/") + name; }

QSqlDatabase bareConnection(const QString &name, const QString &path, const QString &user, const QString &role)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), name);
    db.setDatabaseName(path);
    db.setUserName(user);
    // embedded: the password is not checked; the test server checks SYSDBA's
    const bool server = path.indexOf(QLatin1Char(':')) > 0 && !path.startsWith(QLatin1Char('/'));
    db.setPassword(server && user.compare(QLatin1String("SYSDBA"), Qt::CaseInsensitive) == 0 ? sysdbaPassword()
                                                                                              : QStringLiteral("x"));
    if (!role.isEmpty())
        db.setConnectOptions(QStringLiteral("ISC_DPB_SQL_ROLE_NAME=") + role);
    // A failed open is only warned about; the unopened handle is still returned, so callers check
    // isOpen().
    if (!db.open())
        qWarning("bare connection failed: %s", qPrintable(db.lastError().text()));
    return db;
}

QList<QStringList> fetchAll(QSqlDatabase &db, const QString &sql, bool *ok)
{
    // When transaction() fails, for instance because one is already open on db, nothing is
    // committed here and the caller's transaction is left as it was.
    const bool own = db.transaction();
    QList<QStringList> rows;
    bool good = false;
    {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        good = q.exec(sql);
        if (!good)
            qWarning("fetch failed: %s", qPrintable(q.lastError().text()));
        // After a failed exec the loop never runs, so the result is empty.
        const int cols = q.record().count();
        while (good && q.next()) {
            QStringList r;
            r.reserve(cols);
            for (int c = 0; c < cols; ++c)
                r << q.value(c).toString();
            rows << r;
        }
    }
    if (own)
        db.commit();
    if (ok)
        *ok = good;
    return rows;
}

bool writeIni(const QString &file, const QString &database, const QString &user, const QString &protocol,
              const QString &server)
{
    // The folder is made first so the save can write into a path that does not exist yet.
    QDir().mkpath(QFileInfo(file).absolutePath());
    IniFile ini(file);
    ini.setValue("SERVER", "PROTOCOL", protocol);
    ini.setValue("SERVER", "NAME_OR_IP", server);
    ini.setValue("DATABASE", "PATH", database);
    ini.setValue("DATABASE", "USER", user);
    return ini.save();
}

int generateAlerts(TDataModule1 &dm)
{
    bool trtok = false;
    const int n = GeneAlertes(dm, true, trtok);
    // -1 keeps a failed transaction apart from a run that made zero alerts.
    return trtok ? n : -1;
}

Shop::Shop() = default;

Shop::~Shop() = default;

bool Shop::create(bool demo, const QString &at)
{
    if (at.isEmpty()) {
        // With no location given, the database is a copy of the per-process template.
        path = freshEmbeddedDb(demo);
    } else {
        QFile::remove(at);
        QStringList args{at};
        if (demo)
            args << QStringLiteral("--demo");
        QString out;
        // On failure path is cleared, so the && below skips attachSys and create returns false.
        path = runCreateDb(args, &out) ? at : QString();
        if (path.isEmpty())
            qWarning("database creation failed: %s", qPrintable(out));
    }
    return !path.isEmpty() && attachSys(path);
}

bool Shop::attachSys(const QString &database)
{
    path = database;
    // Each call replaces sys, which drops any earlier administrator connection.
    sys = std::make_unique<TDataModule1>();
    return !path.isEmpty() && connectEmbedded(*sys, path);
}

bool Shop::grantUsers()
{
    // The second grant runs only if the first one succeeded.
    return sysExec(QStringLiteral("GRANT USERTAVMR TO MECANO")) && sysExec(QStringLiteral("GRANT GESTTAVMR TO GERANT"));
}

bool Shop::fill(const QString &script)
{
    QFile f(script);
    if (!f.open(QIODevice::ReadOnly)) {
        qWarning("cannot read %s", qPrintable(script));
        return false;
    }
    const QString text = QString::fromUtf8(f.readAll());
    // The comment before the block is for a reader of the file, not the engine.
    return sysExec(text.mid(text.indexOf(QLatin1String("EXECUTE BLOCK"))));
}

bool Shop::sysExec(const QString &sql, const QVariantList &values)
{
    // The values become literals in the text through bound(); the statement is not a prepared one.
    return sys->runWrite(bound(sql, values), ErrLayout::C);
}

QList<QVariantList> Shop::sysRows(const QString &sql)
{
    QList<QVariantList> rows;
    bool trtok = true;
    sys->runRead(SqlStmt{sql}, true, trtok, ErrLayout::C, [&](QSqlQuery &q) {
        QVariantList r;
        for (int i = 0; i < q.record().count(); ++i)
            r << q.value(i);
        rows << r;
    });
    return rows;
}

QVariantList Shop::sysRow(const QString &sql)
{
    // value(0) gives an empty list when the read returned no row.
    return sysRows(sql).value(0);
}

int Shop::aircraft(int cell, const QVariant &cn, const QVariant &dfinact)
{
    // Ids count up per Shop from 1, and the registration letter is 'A' plus the id: the first
    // aircraft is id 1, "F-TSTB", "SN1".
    ++lastAircraft;
    // Values fill ID, IMMAT, SN, HDVCELLNEUF (cell), DATEPRMCDN (cn) and DFINACT in that order;
    // the id is returned whatever the insert's outcome.
    sysExec(QStringLiteral("INSERT INTO TBAVION (ID, IMMAT, CONSTRUCTEUR, MODELE, SN, PN, HDVCELLNEUF, "
                           "DATEPRMCDN, DFINACT) VALUES (?, ?, 'Robin', 'DR400-140B', ?, 'DR400/140B', ?, ?, ?)"),
            {lastAircraft, QStringLiteral("F-TST%1").arg(QChar(u'A' + lastAircraft)),
             QStringLiteral("SN%1").arg(lastAircraft), cell, cn, dfinact});
    return lastAircraft;
}

bool Shop::item(int idaircraft, const Item &it)
{
    // There are thirteen "?" for thirteen values; hdvavpose fills both HDVAVPOSE and HTAVPOSE. An
    // unset QVariant becomes SQL null.
    return sysExec(QStringLiteral("INSERT INTO TBEQUIPEMENT (IDAIRCRAFT, TYPTYPEEQP, IDTYPEEQP, IDEQP, "
                                  "DESIGNATION, SN, PN, IDTYPESUIVI, DATEPRPOSE, HDVAVPOSE, HTAVPOSE, DATEPOSE, "
                                  "HDVPOSE, POTCAL, POTCALUNIT, POTHDV, IDTYPEACTION) "
                                  "VALUES (?, ?, ?, ?, 'Moteur Lycoming O-320-E2A', 'L-1234-27A', 'O-320-E2A', "
                                  "?, ?, ?, ?, ?, ?, ?, ?, ?, 1)"),
                   {idaircraft, it.typ, it.idtype, it.ideqp, it.suivi, it.dateprpose, it.hdvavpose,
                    it.hdvavpose, it.datepose, it.hdvpose, it.potcal, it.potcalunit, it.pothdv});
}

int Shop::dueAircraft()
{
    // 1000 * 60 minutes is 1000 h of airframe time. The engine fitted at 0 minutes with 60000
    // minutes of potential has exactly used it up.
    const int id = aircraft(1000 * 60);
    Item it;
    it.suivi = 1;
    it.hdvpose = 0;
    it.pothdv = 1000 * 60;
    return item(id, it) ? id : 0;
}

bool Shop::visit(int idaircraft, int idvis, const QVariant &hdvvis, const QVariant &calvis, const QVariant &calunit,
                 const QVariant &ddervis, const QVariant &hdvcellder)
{
    return sysExec(QStringLiteral("INSERT INTO TBVISITE (IDAIRCRAFT, IDVIS, DESIGNATION, HDVVIS, CALVIS, "
                                  "CALUNIT, DDERVIS, HDVCELLDERVIS) VALUES (?, ?, 'Visite test', ?, ?, ?, ?, ?)"),
                   {idaircraft, idvis, hdvvis, calvis, calunit, ddervis, hdvcellder});
}

Workstation::Workstation() = default;

Workstation::~Workstation()
{
    // dm and sys are released before the hooks are reset, and the hooks are reset last.
    dm.reset();
    sys.reset();
    rec.reset();
    Platform::resetHooks();
}

bool Workstation::open(const QString &user, const QString &role)
{
    return attach(freshEmbeddedDb(), user, role);
}

bool Workstation::attach(const QString &database, const QString &user, const QString &role)
{
    // The special folders are redirected before any connection, so nothing the data modules write
    // reaches the real user folders.
    isolateFolders();
    opened.clear();
    // The hook captures this; the destructor resets the hooks so it does not outlive the
    // Workstation.
    Platform::hooks().openWithAssociatedProgram = [this](const QString &t) {
        opened << t;
        return true;
    };
    // The hooks are already installed here, so even a failed attach leaves them to the destructor.
    if (database.isEmpty())
        return false;
    rec = std::make_unique<Recorder>();
    // The administrator connects first; dm then opens the same file as the user under the role.
    if (!attachSys(database))
        return false;
    dm = std::make_unique<TDataModule1>();
    return connectEmbedded(*dm, path, user, role);
}

bool Shop::clearDemoLines()
{
    // The statements are chained with &&, so the first failure stops the rest: order lines are
    // deleted only after every invoiced sheet has been un-invoiced.
    return sysExec(QStringLiteral("EXECUTE BLOCK AS DECLARE F INTEGER; DECLARE CR INTEGER; BEGIN "
                                  "FOR SELECT IDENTRETIEN FROM TBENTRETIEN WHERE BFAC = 'Y' INTO :F DO "
                                  "SELECT CR FROM DEFAC_TBENTRETIEN(:F, 'SYSDBA') INTO :CR; END"))
           && sysExec(QStringLiteral("DELETE FROM TBLIGCOMMANDE")) && sysExec(QStringLiteral("DELETE FROM TBENTRETIENLIG"));
}

} // namespace TestSupport
