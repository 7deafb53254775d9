// A shop's database built by the first shipped scripts, brought up to date
// by create_db.sh --upgrade: it must end up as a database built today, keep
// its data, work with the client, and be upgraded only once.
#include "aircraft.h"
#include "datamodule.h"
#include "sqlstmt.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QtTest>

using namespace TestSupport;

namespace {

const QString kSchemaV1 = QStringLiteral(TAV_SCHEMA_V1);

QString text(const QVariant &v)
{
    if (v.isNull())
        return QStringLiteral("<null>");
    if (v.typeId() == QMetaType::QByteArray)
        return QString::fromUtf8(v.toByteArray()).trimmed();
    return v.toString().trimmed();
}

// Rows of a catalogue query, each as its columns joined, sorted.
QStringList rows(TDataModule1 &dm, const QString &sql)
{
    QStringList r;
    bool trtok = false;
    dm.runRead(SqlStmt{sql}, true, trtok, ErrLayout::C, [&](QSqlQuery &q) {
        QStringList cols;
        for (int i = 0; i < q.record().count(); ++i)
            cols << text(q.value(i));
        r << cols.join(QLatin1Char('|'));
    });
    r.sort();
    return r;
}

// What a database's structure is made of.  Names the engine gives
// (domains of columns and parameters, unnamed constraints) differ from one
// database to another and are left out.
const QList<QPair<const char *, const char *>> kCatalogue = {
    {"procedures", "SELECT RDB$PROCEDURE_NAME, RDB$PROCEDURE_TYPE, RDB$PROCEDURE_SOURCE FROM RDB$PROCEDURES "
                   "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0"},
    {"procedure parameters",
     "SELECT P.RDB$PROCEDURE_NAME, P.RDB$PARAMETER_TYPE, P.RDB$PARAMETER_NUMBER, P.RDB$PARAMETER_NAME, "
     "F.RDB$FIELD_TYPE, F.RDB$FIELD_SUB_TYPE, F.RDB$FIELD_LENGTH, F.RDB$FIELD_SCALE, F.RDB$FIELD_PRECISION, "
     "F.RDB$CHARACTER_SET_ID, P.RDB$NULL_FLAG, P.RDB$PARAMETER_MECHANISM, P.RDB$DEFAULT_SOURCE "
     "FROM RDB$PROCEDURE_PARAMETERS P JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = P.RDB$FIELD_SOURCE "
     "WHERE COALESCE(P.RDB$SYSTEM_FLAG, 0) = 0"},
    {"functions", "SELECT RDB$FUNCTION_NAME, RDB$FUNCTION_SOURCE, RDB$DETERMINISTIC_FLAG FROM RDB$FUNCTIONS "
                  "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0"},
    {"function arguments",
     "SELECT A.RDB$FUNCTION_NAME, A.RDB$ARGUMENT_POSITION, A.RDB$ARGUMENT_NAME, F.RDB$FIELD_TYPE, "
     "F.RDB$FIELD_LENGTH, F.RDB$FIELD_SCALE, F.RDB$CHARACTER_SET_ID "
     "FROM RDB$FUNCTION_ARGUMENTS A JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = A.RDB$FIELD_SOURCE "
     "WHERE COALESCE(A.RDB$SYSTEM_FLAG, 0) = 0"},
    {"triggers", "SELECT IIF(RDB$TRIGGER_NAME STARTING WITH 'CHECK_', '', RDB$TRIGGER_NAME), RDB$RELATION_NAME, "
                 "RDB$TRIGGER_TYPE, RDB$TRIGGER_SEQUENCE, RDB$TRIGGER_INACTIVE, RDB$TRIGGER_SOURCE "
                 "FROM RDB$TRIGGERS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0"},
    {"exceptions", "SELECT RDB$EXCEPTION_NAME, RDB$MESSAGE FROM RDB$EXCEPTIONS "
                   "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0"},
    {"relations", "SELECT RDB$RELATION_NAME, RDB$RELATION_TYPE, RDB$VIEW_SOURCE FROM RDB$RELATIONS "
                  "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0"},
    {"fields", "SELECT R.RDB$RELATION_NAME, R.RDB$FIELD_POSITION, R.RDB$FIELD_NAME, "
               "IIF(R.RDB$FIELD_SOURCE STARTING WITH 'RDB$', '', R.RDB$FIELD_SOURCE), F.RDB$FIELD_TYPE, "
               "F.RDB$FIELD_SUB_TYPE, F.RDB$FIELD_LENGTH, F.RDB$FIELD_SCALE, F.RDB$FIELD_PRECISION, "
               "F.RDB$CHARACTER_SET_ID, R.RDB$NULL_FLAG, R.RDB$DEFAULT_SOURCE, F.RDB$COMPUTED_SOURCE "
               "FROM RDB$RELATION_FIELDS R JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = R.RDB$FIELD_SOURCE "
               "WHERE COALESCE(R.RDB$SYSTEM_FLAG, 0) = 0"},
    {"constraints", "SELECT IIF(RDB$CONSTRAINT_NAME STARTING WITH 'INTEG_', '', RDB$CONSTRAINT_NAME), "
                    "RDB$CONSTRAINT_TYPE, RDB$RELATION_NAME FROM RDB$RELATION_CONSTRAINTS"},
    {"foreign keys", "SELECT IIF(RDB$CONSTRAINT_NAME STARTING WITH 'INTEG_', '', RDB$CONSTRAINT_NAME), "
                     "RDB$UPDATE_RULE, RDB$DELETE_RULE FROM RDB$REF_CONSTRAINTS"},
    {"indices", "SELECT IIF(I.RDB$INDEX_NAME STARTING WITH 'RDB$', '', I.RDB$INDEX_NAME), I.RDB$RELATION_NAME, "
                "I.RDB$UNIQUE_FLAG, I.RDB$INDEX_TYPE, LIST(S.RDB$FIELD_NAME) "
                "FROM RDB$INDICES I LEFT JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = I.RDB$INDEX_NAME "
                "WHERE COALESCE(I.RDB$SYSTEM_FLAG, 0) = 0 GROUP BY 1, 2, 3, 4"},
    {"sequences", "SELECT RDB$GENERATOR_NAME FROM RDB$GENERATORS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0"},
    {"roles", "SELECT RDB$ROLE_NAME FROM RDB$ROLES WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0"},
    // the owner's rights on the engine's domains follow the columns and
    // parameters compared above
    {"grants", "SELECT RDB$USER, RDB$GRANTOR, RDB$PRIVILEGE, RDB$GRANT_OPTION, RDB$RELATION_NAME, "
               "RDB$FIELD_NAME, RDB$USER_TYPE, RDB$OBJECT_TYPE FROM RDB$USER_PRIVILEGES "
               "WHERE NOT (RDB$OBJECT_TYPE = 9 AND RDB$RELATION_NAME STARTING WITH 'RDB$')"},
};

// Rows of every table, the update record aside (its dates differ).
QStringList rowCounts(TDataModule1 &dm)
{
    QStringList counts;
    for (const QString &t : rows(dm, QStringLiteral("SELECT RDB$RELATION_NAME FROM RDB$RELATIONS WHERE "
                                                    "COALESCE(RDB$SYSTEM_FLAG, 0) = 0 AND RDB$VIEW_BLR IS NULL "
                                                    "AND RDB$RELATION_NAME <> 'TBSCHEMA_VERSION'")))
        counts << t + QLatin1Char('|') + rows(dm, QStringLiteral("SELECT COUNT(*) FROM ") + t).value(0);
    return counts;
}

QStringList applied(TDataModule1 &dm)
{
    return rows(dm, QStringLiteral("SELECT NUMERO, NOM FROM TBSCHEMA_VERSION"));
}

// The rows of `a` missing from `b`, for a readable failure.
QString missing(const QStringList &a, const QStringList &b)
{
    QStringList m;
    for (const QString &r : a)
        if (!b.contains(r))
            m << r.left(300);
    return m.join(QLatin1Char('\n'));
}

QString oldShop(const QString &dir)
{
    const QString path = dir + QStringLiteral("/shop.fdb");
    QString out;
    if (!runCreateDb({path, QStringLiteral("--demo")}, &out, kSchemaV1)) {
        qWarning("old database creation failed: %s", qPrintable(out));
        return QString();
    }
    return path;
}

} // namespace

class TstUpgrade : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void upgradedAsBuiltToday_data();
    void upgradedAsBuiltToday();
    void demoDataKept();
    void clientWorksOnUpgraded();
    void appliedOnce();
    void stopsAtTheFirstFailure();

private:
    Recorder m_rec;
    QTemporaryDir m_dir;
    QString m_upgraded, m_fresh, m_firstRun;
    QStringList m_againRuns;   // a second upgrade of each, then of a new database
    QStringList m_countsBefore;
    TDataModule1 m_old, m_new;
};

void TstUpgrade::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_upgraded = oldShop(m_dir.path());
    QVERIFY(!m_upgraded.isEmpty());
    // its rows before the upgrade (new demo rows of a fresh database aside)
    QVERIFY(connectEmbedded(m_old, m_upgraded));
    m_countsBefore = rowCounts(m_old);
    m_old.disconnect();
    QVERIFY2(runCreateDb({QStringLiteral("--upgrade"), m_upgraded}, &m_firstRun), qPrintable(m_firstRun));
    m_fresh = freshEmbeddedDb(true);
    QVERIFY(!m_fresh.isEmpty());
    // before connecting: the embedded engine holds a database for one process
    for (const QString &db : {m_upgraded, m_fresh}) {
        QString out;
        QVERIFY2(runCreateDb({QStringLiteral("--upgrade"), db}, &out), qPrintable(out));
        m_againRuns << out;
    }
    QVERIFY(connectEmbedded(m_old, m_upgraded));
    QVERIFY(connectEmbedded(m_new, m_fresh));
}

void TstUpgrade::upgradedAsBuiltToday_data()
{
    QTest::addColumn<QString>("sql");
    for (const auto &c : kCatalogue)
        QTest::newRow(c.first) << QString::fromLatin1(c.second);
}

void TstUpgrade::upgradedAsBuiltToday()
{
    QFETCH(QString, sql);
    const QStringList upgraded = rows(m_old, sql), fresh = rows(m_new, sql);
    QVERIFY(!fresh.isEmpty());
    QVERIFY2(upgraded == fresh, qPrintable(QStringLiteral("only in the upgraded database:\n%1\nonly in a new one:\n%2")
                                               .arg(missing(upgraded, fresh), missing(fresh, upgraded))));
}

// The shop's own rows are all there; a table new to it holds only what an
// update brings to every shop (the demo rows are a new database's).
void TstUpgrade::demoDataKept()
{
    // every table the shop had keeps its rows; tables the upgrade brings are the catalogue's
    QStringList counts;
    for (const QString &c : rowCounts(m_old)) {
        const QString table = c.section(QLatin1Char('|'), 0, 0) + QLatin1Char('|');
        for (const QString &b : std::as_const(m_countsBefore))
            if (b.startsWith(table))
                counts << c;
    }
    QVERIFY(counts.contains(QStringLiteral("TBAVION|6")));
    QCOMPARE(counts, m_countsBefore);
    QVERIFY(rowCounts(m_old).contains(QStringLiteral("TBARTICLE|1")));   // the labour article
}

// The new procedures' contracts through the client's own operations.
void TstUpgrade::clientWorksOnUpgraded()
{
    Workstation ws;
    QVERIFY(ws.attach(m_upgraded));
    bool trtok = false;
    TAvion a = GetAvionById(*ws.dm, QStringLiteral("1"), 0, true, trtok);
    QVERIFY(trtok);
    QCOMPARE(a.IMMAT, QStringLiteral("F-GKQA"));

    // counters as read sent along: the change is written, stamped by the
    // connected user
    a.TEXTELIBRE = QStringLiteral("Révision après mise à jour");
    a.HDVCELLDERVISH = QStringLiteral("12");
    a.HDVCELLDERVISM = QStringLiteral("0");
    QVERIFY(UpdateAvionById(*ws.dm, a, QStringLiteral("update")));
    QCOMPARE(a.CR, QStringLiteral("0"));
    const TAvion b = GetAvionById(*ws.dm, QStringLiteral("1"), 0, true, trtok);
    QCOMPARE(b.HDVCELLDERVISMIN, 12LL * 60);
    QCOMPARE(b.COPEMAJ, QStringLiteral("GERANT"));

    // hours added from elsewhere meanwhile (the aircraft's stamp stays as
    // this workstation last saw it): a stale counter is refused
    a.STAMP = b.STAMP;
    QVERIFY(ws.sysExec(QStringLiteral("SELECT NAIRCRAFT FROM ADD_AVION_HOUR(1, 90, NULL)")));
    a.HDVCELLDERVISH = QStringLiteral("20");
    QVERIFY(UpdateAvionById(*ws.dm, a, QStringLiteral("update")));
    QCOMPARE(a.CR, QStringLiteral("2"));
    QVERIFY2(a.MSG.contains(QStringLiteral("modifiées depuis un autre poste")), qPrintable(a.MSG));
    QCOMPARE(GetAvionById(*ws.dm, QStringLiteral("1"), 0, true, trtok).HDVCELLDERVISMIN, 12LL * 60 + 90);

    // a setting out of its bounds is refused and kept as it was
    const QString before = ws.dm->GetParam(QStringLiteral("ALERTEJOUR"), true, trtok);
    ws.rec->clear();
    QVERIFY(!ws.dm->UpdateParam(QStringLiteral("ALERTEJOUR"), QStringLiteral("3651")));
    QVERIFY2(ws.rec->last().contains(QStringLiteral("Délai des alertes calendaires incorrect : « 3651 »")),
             qPrintable(ws.rec->last()));
    QCOMPARE(ws.dm->GetParam(QStringLiteral("ALERTEJOUR"), true, trtok), before);
}

void TstUpgrade::appliedOnce()
{
    QDir updates(dbDir() + QStringLiteral("/update"));
    const QStringList scripts = updates.entryList({QStringLiteral("[0-9]*.sql")}, QDir::Files, QDir::Name);
    QVERIFY(!scripts.isEmpty());
    for (const QString &s : scripts)
        QVERIFY2(m_firstRun.contains(QStringLiteral("applied ") + s), qPrintable(m_firstRun));

    // the upgraded database and a new one: nothing more to apply
    for (const QString &out : m_againRuns)
        QVERIFY2(!out.contains(QStringLiteral("applied")) && out.contains(QStringLiteral("up to date")),
                 qPrintable(out));
    QCOMPARE(applied(m_old).size(), scripts.size());
    QCOMPARE(applied(m_old), applied(m_new));
}

// A failing script stops the run: it and those after it are not recorded,
// and the next run takes them up from there.
void TstUpgrade::stopsAtTheFirstFailure()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString db = oldShop(dir.path());
    QVERIFY(!db.isEmpty());
    const QString scripts = dir.path() + QStringLiteral("/schema");
    QVERIFY(QDir().mkpath(scripts + QStringLiteral("/update")));
    const QString first = QDir(dbDir() + QStringLiteral("/update")).entryList({QStringLiteral("0001_*.sql")}).value(0);
    QVERIFY(QFile::copy(dbDir() + QStringLiteral("/update/") + first, scripts + QStringLiteral("/update/") + first));
    // the creation scripts that update scripts include
    for (const QString &f : QDir(dbDir()).entryList({QStringLiteral("[0-9]*.sql")}, QDir::Files))
        QVERIFY(QFile::copy(dbDir() + QLatin1Char('/') + f, scripts + QLatin1Char('/') + f));
    auto write = [&](const QString &name, const QByteArray &sql) {
        QFile f(scripts + QStringLiteral("/update/") + name);
        return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(sql) == sql.size();
    };
    QVERIFY(write(QStringLiteral("0002_sequence.sql"), "CREATE SEQUENCE GEN_ESSAI;\nCOMMIT;\n"
                                                       "SELECT * FROM TABLE_ABSENTE;\n"));
    QVERIFY(write(QStringLiteral("0003_table.sql"), "CREATE TABLE TBESSAI (ID INTEGER);\nCOMMIT;\n"));

    QString out;
    QVERIFY(!runCreateDb({QStringLiteral("--upgrade"), db}, &out, scripts));
    QVERIFY2(out.contains(QStringLiteral("applied ") + first), qPrintable(out));
    QVERIFY2(out.contains(QStringLiteral("update 0002_sequence.sql failed")) && out.contains(QStringLiteral("TABLE_ABSENTE")),
             qPrintable(out));
    TDataModule1 dm;
    QVERIFY(connectEmbedded(dm, db));
    QCOMPARE(applied(dm), QStringList{QStringLiteral("1|") + first});
    QVERIFY(rows(dm, QStringLiteral("SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'TBESSAI'")).isEmpty());
    dm.disconnect();

    QVERIFY(write(QStringLiteral("0002_sequence.sql"), "RECREATE SEQUENCE GEN_ESSAI;\nCOMMIT;\n"));
    QVERIFY2(runCreateDb({QStringLiteral("--upgrade"), db}, &out, scripts), qPrintable(out));
    QVERIFY2(!out.contains(QStringLiteral("applied ") + first) && out.contains(QStringLiteral("applied 0002_sequence.sql"))
                 && out.contains(QStringLiteral("applied 0003_table.sql")),
             qPrintable(out));
    QVERIFY(connectEmbedded(dm, db));
    QCOMPARE(applied(dm).size(), 3);
}

QTEST_GUILESS_MAIN(TstUpgrade)
#include "tst_upgrade.moc"
