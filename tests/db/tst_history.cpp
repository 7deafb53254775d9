// The history kept by the database: an entry per changed column of the
// records followed, with the values before and after, who and when, in the
// writer's transaction; nobody but the owner removes one, nobody rewrites
// one; the plain user reads the airworthiness entries only.  On the Firebird
// server, with the demo users' own logins and roles.
#include "advgrid.h"
#include "datamodule.h"
#include "historique.h"
#include "historyform.h"
#include "testsupport.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

using namespace TestSupport;

namespace {

// One login. A null password means the owner's password from sysdbaPassword(); a null role means
// no role option is set.
struct Login {
    const char *user, *password, *role;
};
// The owner, with no role: the only login allowed to remove entries.
const Login kSys{"SYSDBA", nullptr, nullptr};
const Login kManager{"GERANT", "gerant", "GESTTAVMR"};
const Login kPlain{"MECANO", "mecano", "USERTAVMR"};

} // namespace

// Each test opens its own named connections to a database made fresh in initTestCase and reads the
// entries through the owner between a mark taken before and the new highest id. Test functions and
// rows run in declaration order and depend on it: the equipment is created before it is deleted,
// sheet 26000003 is finished, invoiced, then un-invoiced, and the screen test expects those
// changes.
class TstHistory : public QObject {
    Q_OBJECT

    QString m_path, m_db;
    // Numbers the connection names "histo-N", so addDatabase never reuses the name of a connection
    // still open.
    int m_conn = 0;

    // Uses the QIBASE driver and passes the role as a connect option. On failure it only warns and
    // returns the closed handle, so the caller's first query is where the failure shows.
    QSqlDatabase open(const Login &l)
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"),
                                                    QStringLiteral("histo-%1").arg(++m_conn));
        db.setDatabaseName(m_db);
        db.setUserName(QString::fromLatin1(l.user));
        db.setPassword(l.password ? QString::fromLatin1(l.password) : sysdbaPassword());
        if (l.role)
            db.setConnectOptions(QStringLiteral("ISC_DPB_SQL_ROLE_NAME=") + QString::fromLatin1(l.role));
        if (!db.open())
            qWarning("connection failed: %s", qPrintable(db.lastError().text()));
        return db;
    }
    // The handle is reset before removeDatabase because Qt warns when a connection is removed
    // while a handle to it still exists.
    void close(QSqlDatabase &db)
    {
        const QString name = db.connectionName();
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(name);
    }
    // Runs sql in a transaction of its own, committed; the engine's error otherwise.
    static QString exec(QSqlDatabase &db, const QString &sql, const QVariantList &values = {})
    {
        // Explicit transaction so that the commit or rollback below decides the outcome, not
        // autocommit.
        db.transaction();
        QSqlQuery q(db);
        q.prepare(sql);
        for (const QVariant &v : values)
            q.addBindValue(v);
        if (!q.exec()) {
            const QString e = q.lastError().text();
            db.rollback();
            // An empty error text is replaced, so callers comparing the result with QString()
            // still see a failure.
            return e.isEmpty() ? QStringLiteral("failed") : e;
        }
        // A selectable procedure does its work as its rows are fetched, so all rows are read
        // before the commit.
        if (sql.startsWith(QLatin1String("SELECT")))
            while (q.next()) {
            }
        q.finish();
        return db.commit() ? QString() : db.lastError().text();
    }
    // The entries written after entry `after`, as OBJET|CLE|OPERATION|CHAMP|AVANT|APRES.
    QStringList entriesAfter(qlonglong after, QString *who = nullptr)
    {
        // A separate owner connection sees only committed entries, which is what the tests require
        // of the writer's transaction.
        QSqlDatabase db = open(kSys);
        QStringList r;
        db.transaction();
        QSqlQuery q(db);
        q.prepare(QStringLiteral("SELECT OBJET, CLE, OPERATION, CHAMP, COALESCE(AVANT, '<null>'), "
                                 "COALESCE(APRES, '<null>'), UTILISATEUR, ROLE FROM TBHISTO "
                                 "WHERE IDHISTO > ? ORDER BY IDHISTO"));
        q.addBindValue(after);
        if (q.exec()) {
            while (q.next()) {
                QStringList c;
                // Only the first six columns form the entry; COALESCE turns NULL into '<null>' so
                // it differs from an empty value.
                for (int i = 0; i < 6; ++i)
                    c << q.value(i).toString().trimmed();
                r << c.join(QLatin1Char('|'));
                // who keeps the user/role of the last entry read, since each row overwrites it.
                if (who)
                    *who = q.value(6).toString().trimmed() + QLatin1Char('/') + q.value(7).toString().trimmed();
            }
        }
        q.finish();
        db.commit();
        close(db);
        return r;
    }
    // Highest entry id, or 0 on an empty table. If the query fails it is -1, and entriesAfter then
    // returns every entry with a non-negative id.
    qlonglong lastEntry()
    {
        QSqlDatabase db = open(kSys);
        db.transaction();
        QSqlQuery q(db);
        q.exec(QStringLiteral("SELECT COALESCE(MAX(IDHISTO), 0) FROM TBHISTO"));
        const qlonglong n = q.next() ? q.value(0).toLongLong() : -1;
        q.finish();
        db.commit();
        close(db);
        return n;
    }

private slots:
    void initTestCase()
    {
        QString why;
        // A fresh database each run; with no server the whole case is skipped, not failed.
        m_path = freshServerDb(QStringLiteral("tav_test_history"), &why);
        if (m_path.isEmpty())
            QSKIP(qPrintable(QStringLiteral("no Firebird server on 127.0.0.1: ") + why));
        // host:path form, as the QIBASE driver takes it.
        m_db = QStringLiteral("127.0.0.1:") + m_path;
    }

    void cleanupTestCase()
    {
        if (!m_path.isEmpty())
            dropServerDb(m_path);
    }

    // Each kind of change, written as the program writes it, gives its
    // entries with the values before and after; the stamps are not entries.
    void entryForEachChange_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariantList>("values");
        QTest::addColumn<QStringList>("expected");   // among the entries written ("*": beginning with)
        QTest::addColumn<QStringList>("absent");     // fields that gave no entry

        // 90 is added to HDVCELLNEUF: 507155 + 90 = 507245. The update stamps DMAJ and COPEMAJ
        // must give no entry.
        QTest::newRow("hour addition")
            << "SELECT NAIRCRAFT FROM ADD_AVION_HOUR(?, ?, ?)" << QVariantList{1, 90, QStringLiteral("GERANT")}
            << QStringList{"TBAVION|1|U|HDVCELLNEUF|507155|507245"} << QStringList{"DMAJ", "COPEMAJ"};
        QTest::newRow("aircraft follow-up date")
            << "UPDATE TBAVION SET DATEDERRG = ? WHERE ID = 2" << QVariantList{QDate(2026, 3, 5)}
            << QStringList{"TBAVION|2|U|DATEDERRG|<null>|2026-03-05"} << QStringList{};
        // The composite key is written joined by '/': aircraft 3, 'EQP', 72, 99. The computed and
        // creation columns give no entry.
        QTest::newRow("equipment created")
            << "INSERT INTO TBEQUIPEMENT (IDAIRCRAFT, TYPTYPEEQP, IDTYPEEQP, IDEQP, DESIGNATION, IDTYPESUIVI, "
               "IDTYPEACTION, POTHDV) VALUES (3, 'EQP', 72, 99, 'Moteur d''essai', 1, 0, 120000)"
            << QVariantList{}
            << QStringList{"TBEQUIPEMENT|3/EQP/72/99|I|DESIGNATION|<null>|Moteur d'essai",
                           "TBEQUIPEMENT|3/EQP/72/99|I|POTHDV|<null>|120000"}
            << QStringList{"POTCAL", "DCRE", "COPECRE"};
        // Deletes the equipment the previous row created, so that row must run first.
        QTest::newRow("equipment deleted")
            << "DELETE FROM TBEQUIPEMENT WHERE IDAIRCRAFT = 3 AND TYPTYPEEQP = 'EQP' AND IDTYPEEQP = 72 AND IDEQP = 99"
            << QVariantList{} << QStringList{"TBEQUIPEMENT|3/EQP/72/99|D|DESIGNATION|Moteur d'essai|<null>"}
            << QStringList{};
        QTest::newRow("visit item deleted")
            << "DELETE FROM TBITEMVISITE WHERE IDAIRCRAFT = 1 AND IDVIS = 1 AND IDITEMVISITE = 1" << QVariantList{}
            << QStringList{"TBITEMVISITE|1/1/1|D|IDITEMVISITE|1|<null>"} << QStringList{};
        QTest::newRow("alert status")
            << "SELECT CR, MSG FROM UPDATE_ALARME(1, (SELECT IDAIRCRAFT FROM TBALARME WHERE IDALARME = 1), "
               "(SELECT TYPTYPEEQP FROM TBALARME WHERE IDALARME = 1), (SELECT IDTYPEEQP FROM TBALARME WHERE IDALARME = 1), "
               "(SELECT IDEQP FROM TBALARME WHERE IDALARME = 1), 1, 'GERANT')"
            << QVariantList{} << QStringList{"TBALARME|1|U|IDSTATUTALERTE|0|1"} << QStringList{"DMAJ"};
        // The trailing '*' makes this a prefix match, since only the start of the long before
        // value is known.
        QTest::newRow("sheet text (a long text)")
            << "UPDATE TBENTRETIEN SET TEXTE1 = ? WHERE IDENTRETIEN = 26000004" << QVariantList{QStringLiteral("Vidange faite")}
            << QStringList{"TBENTRETIEN|26000004|U|TEXTE1|Vidange moteur, remplacement du filtre*"} << QStringList{};
        // DATE_SOR goes from NULL to the entry date, whatever that is, hence the prefix.
        QTest::newRow("sheet finished")
            << "UPDATE TBENTRETIEN SET DATE_SOR = DATE_ENT WHERE IDENTRETIEN = 26000003" << QVariantList{}
            << QStringList{"TBENTRETIEN|26000003|U|DATE_SOR|<null>|*"} << QStringList{};
        // Invoices the sheet finished by the previous row; BFAC goes from N to Y.
        QTest::newRow("invoicing")
            << "SELECT CR, MSG, IDOPECPT FROM FAC_TBENTRETIEN(26000003, 'GERANT')" << QVariantList{}
            << QStringList{"TBENTRETIEN|26000003|U|BFAC|N|Y"} << QStringList{};
        QTest::newRow("article price")
            << "UPDATE TBARTICLE SET PVTTC = 21.30 WHERE IDART = 2" << QVariantList{}
            << QStringList{"TBARTICLE|2|U|PVTTC|19.80|21.30"} << QStringList{};
        // DMAJ also changes, but only VPARAM may give an entry.
        QTest::newRow("setting")
            << "UPDATE TBPARAM SET VPARAM = '45', DMAJ = 'NOW' WHERE CPARAM = 'ALERTEJOUR'" << QVariantList{}
            << QStringList{"TBPARAM|ALERTEJOUR|U|VPARAM|30|45"} << QStringList{"DMAJ"};
        // The rights change is recorded under the object DROITS with the login uppercased:
        // 'mecano' gives MECANO.
        QTest::newRow("rights")
            << "EXECUTE PROCEDURE HISTO_DROIT('mecano', 'USERTAVMR', 'N')" << QVariantList{}
            << QStringList{"DROITS|MECANO|D|USERTAVMR|accordé|<null>"} << QStringList{};
    }
    // Marks the last entry, runs the change through the owner, then checks each expected entry
    // (exact, or a prefix when it ends with '*'). No entry may name an absent field in its fourth
    // column (CHAMP), and the author must be SYSDBA.
    void entryForEachChange()
    {
        QFETCH(QString, sql);
        QFETCH(QVariantList, values);
        QFETCH(QStringList, expected);
        QFETCH(QStringList, absent);
        const qlonglong before = lastEntry();
        QSqlDatabase db = open(kSys);
        QCOMPARE(exec(db, sql, values), QString());
        close(db);
        QString who;
        const QStringList got = entriesAfter(before, &who);
        for (const QString &e : expected) {
            const bool prefix = e.endsWith(QLatin1Char('*'));
            const QString want = prefix ? e.chopped(1) : e;
            const bool found = std::any_of(got.begin(), got.end(), [&](const QString &g) {
                return prefix ? g.startsWith(want) : g == want;
            });
            QVERIFY2(found, qPrintable(e + QStringLiteral(" not in:\n") + got.join(QLatin1Char('\n'))));
        }
        for (const QString &field : absent)
            for (const QString &e : got)
                QVERIFY2(e.split(QLatin1Char('|')).value(3) != field, qPrintable(e));
        // Only the user part is compared, since the owner connects with no role.
        QCOMPARE(who.section(QLatin1Char('/'), 0, 0), QStringLiteral("SYSDBA"));
    }

    // The account operation of the invoicing is an entry of its own, and
    // un-invoicing (its cancel) another, under the manager's name and role.
    void invoicingByTheManager()
    {
        // Un-invoices sheet 26000003, which the "invoicing" row invoiced; it expects BFAC back
        // from Y to N and an account-operation entry, under the manager's login and role.
        const qlonglong before = lastEntry();
        QSqlDatabase db = open(kManager);
        QCOMPARE(exec(db, QStringLiteral("SELECT CR, MSG FROM DEFAC_TBENTRETIEN(26000003, 'GERANT')")), QString());
        close(db);
        QString who;
        const QStringList got = entriesAfter(before, &who);
        QVERIFY2(got.contains(QStringLiteral("TBENTRETIEN|26000003|U|BFAC|Y|N")), qPrintable(got.join('\n')));
        QVERIFY2(std::any_of(got.begin(), got.end(), [](const QString &e) { return e.startsWith("TBOPECPT|"); }),
                 qPrintable(got.join('\n')));
        QCOMPARE(who, QStringLiteral("GERANT/GESTTAVMR"));
    }

    // A long text: its first 1000 characters where the lists read, the
    // whole text beside.
    void longTextKeptWhole()
    {
        // 1500 'x' plus " fin" is 1504 characters, so the short column must stop at 1000 while the
        // full text keeps the ending.
        const QString text = QString(1500, QLatin1Char('x')) + QStringLiteral(" fin");
        const qlonglong before = lastEntry();
        QSqlDatabase db = open(kSys);
        QCOMPARE(exec(db, QStringLiteral("UPDATE TBAVION SET TEXTELIBRE = ? WHERE ID = 3"), {text}), QString());
        // The full text is cast to VARCHAR(8000) so it reads back as a plain string that can be
        // compared with the text written.
        const QList<QStringList> rows = fetchAll(
            db, QStringLiteral("SELECT CHAR_LENGTH(APRES), CAST(APRES_TEXTE AS VARCHAR(8000)), AVANT_TEXTE FROM TBHISTO "
                               "WHERE IDHISTO > %1 AND CHAMP = 'TEXTELIBRE'").arg(before));
        close(db);
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0][0], QStringLiteral("1000"));
        QCOMPARE(rows[0][1], text);
        QCOMPARE(rows[0][2], QString());
    }

    // A change rolled back, or refused by the database, leaves no entry.
    void refusedChangeLeavesNone_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("refused");
        // The first row succeeds and is then rolled back; the other two are refused by the engine:
        // a negative price, and an aircraft other rows refer to.
        QTest::newRow("rolled back") << "UPDATE TBAVION SET MTOW = 999 WHERE ID = 1" << false;
        QTest::newRow("check refused") << "UPDATE TBARTICLE SET PVTTC = -5 WHERE IDART = 3" << true;
        QTest::newRow("key refused") << "DELETE FROM TBAVION WHERE ID = 1" << true;
    }
    void refusedChangeLeavesNone()
    {
        QFETCH(QString, sql);
        QFETCH(bool, refused);
        const qlonglong before = lastEntry();
        QSqlDatabase db = open(kSys);
        // Each row ends in a rollback, so only entries written by a committed transaction could
        // show up.
        QVERIFY(db.transaction());
        {
            // The scope destroys the query before the rollback.
            QSqlQuery q(db);
            QCOMPARE(q.exec(sql), !refused);
        }
        QVERIFY(db.rollback());
        close(db);
        QCOMPARE(entriesAfter(before), QStringList());
    }

    // No role alters, removes or adds an entry by hand; the owner archives.
    void entriesCannotBeAltered_data()
    {
        // who indexes the logins in entriesCannotBeAltered: 0 the plain user, 1 the manager, 2 the
        // owner.
        QTest::addColumn<int>("who");
        QTest::addColumn<QString>("sql");
        QTest::newRow("plain user updates") << 0 << "UPDATE TBHISTO SET APRES = 'x'";
        QTest::newRow("plain user deletes") << 0 << "DELETE FROM TBHISTO";
        QTest::newRow("plain user adds") << 0 << "INSERT INTO TBHISTO (IDHISTO, DATEHEURE, UTILISATEUR, OBJET, CLE, "
                                                 "OPERATION, CHAMP, DOMAINE) VALUES (-1, 'NOW', 'X', 'TBAVION', '1', 'U', 'MTOW', 'N')";
        QTest::newRow("plain user through the view") << 0 << "DELETE FROM VHISTORIQUE";
        QTest::newRow("manager updates") << 1 << "UPDATE TBHISTO SET APRES = 'x'";
        QTest::newRow("manager deletes") << 1 << "DELETE FROM TBHISTO";
        // Even the owner cannot rewrite an entry; only deleting, as in ownerArchives, is left to
        // it.
        QTest::newRow("owner rewrites") << 2 << "UPDATE TBHISTO SET APRES = 'x'";
    }
    void entriesCannotBeAltered()
    {
        QFETCH(int, who);
        QFETCH(QString, sql);
        const Login logins[] = {kPlain, kManager, kSys};
        // The owner connection stays open across the attempt, reading the count and highest id
        // before and after.
        QSqlDatabase sys = open(kSys);
        const QList<QStringList> before = fetchAll(sys, QStringLiteral("SELECT COUNT(*), MAX(IDHISTO) FROM TBHISTO"));
        QSqlDatabase db = open(logins[who]);
        // Any refusal passes; only a non-empty error is required, whatever its text.
        QVERIFY(!exec(db, sql).isEmpty());
        close(db);
        QCOMPARE(fetchAll(sys, QStringLiteral("SELECT COUNT(*), MAX(IDHISTO) FROM TBHISTO")), before);
        QCOMPARE(fetchAll(sys, QStringLiteral("SELECT COUNT(*) FROM TBHISTO WHERE APRES = 'x'")).value(0).value(0),
                 QStringLiteral("0"));
        close(sys);
    }

    void ownerArchives()
    {
        QSqlDatabase sys = open(kSys);
        // The owner may add an entry by hand; id -7 dated 2000 is then removed by archiving
        // everything older than 2001.
        QCOMPARE(exec(sys, QStringLiteral("INSERT INTO TBHISTO (IDHISTO, DATEHEURE, UTILISATEUR, OBJET, CLE, OPERATION, "
                                          "CHAMP, DOMAINE) VALUES (-7, '2000-01-01', 'X', 'TBAVION', '1', 'U', 'MTOW', 'N')")),
                 QString());
        QCOMPARE(exec(sys, QStringLiteral("DELETE FROM TBHISTO WHERE DATEHEURE < '2001-01-01'")), QString());
        QCOMPARE(fetchAll(sys, QStringLiteral("SELECT COUNT(*) FROM TBHISTO WHERE IDHISTO = -7")).value(0).value(0),
                 QStringLiteral("0"));
        close(sys);
    }

    // The plain user reads the airworthiness entries, not the money's nor
    // the settings'; the manager reads them all.
    void plainUserReadsAirworthinessOnly()
    {
        // Through the view the plain user sees only domain N. Reading TBHISTO directly must fail,
        // giving an empty result with ok false.
        QSqlDatabase plain = open(kPlain);
        bool ok = false;
        const QList<QStringList> kinds =
            fetchAll(plain, QStringLiteral("SELECT DISTINCT TRIM(DOMAINE) FROM VHISTORIQUE"), &ok);
        QVERIFY(ok);
        QCOMPARE(kinds, QList<QStringList>{{QStringLiteral("N")}});
        QVERIFY(fetchAll(plain, QStringLiteral("SELECT COUNT(*) FROM TBHISTO"), &ok).isEmpty() && !ok);
        close(plain);
        QSqlDatabase manager = open(kManager);
        const QList<QStringList> all =
            fetchAll(manager, QStringLiteral("SELECT DISTINCT TRIM(DOMAINE) FROM VHISTORIQUE ORDER BY 1"), &ok);
        QVERIFY(ok);
        // The manager sees the three domains G, N and P through the same view.
        QCOMPARE(all, (QList<QStringList>{{"G"}, {"N"}, {"P"}}));
        close(manager);
    }

    // One record's history as the record screens show it: newest first,
    // its lines' entries with it, values as the screens write them.
    void recordHistoryScreen()
    {
        // Goes through the program's own data module and history form as the manager, not a bare
        // connection.
        TDataModule1 dm;
        QVERIFY(connectAs(dm, m_db, QStringLiteral("GERANT"), QStringLiteral("gerant"), QStringLiteral("GESTTAVMR")));
        THistoriqueForm f(dm);
        f.setRecord(QStringLiteral("TBAVION"), QStringLiteral("2"), QString(), QStringLiteral("Appareil n° 2"));
        QVERIFY(f.refresh());
        QVERIFY(f.Grid->rowCount() > 1);
        // Row 1 is the newest entry for aircraft 2, the DATEDERRG set by entryForEachChange, with
        // its date shown as 05/03/2026.
        QCOMPARE(f.Grid->cellText(HistoCol::Field, 1), QStringLiteral("DATEDERRG"));
        QCOMPARE(f.Grid->cellText(HistoCol::After, 1), QStringLiteral("05/03/2026"));
        QCOMPARE(f.Grid->cellText(HistoCol::Kind, 1), QStringLiteral("Appareils"));
        for (int row = 1; row < f.Grid->rowCount(); ++row)
            QCOMPARE(f.Grid->cellText(HistoCol::Key, row), QStringLiteral("2"));

        // linesObjet brings the sheet's line entries in with the sheet's own; the first row is
        // BFAC because the un-invoicing in invoicingByTheManager is the latest change to sheet
        // 26000003.
        HistoFilter sheet;
        sheet.objet = QStringLiteral("TBENTRETIEN");
        sheet.cle = QStringLiteral("26000003");
        sheet.linesObjet = QStringLiteral("TBENTRETIENLIG");
        bool trtok = false;
        const GridRows r = ListeHistorique(dm, sheet, true, trtok);
        QVERIFY(trtok);
        QSet<QString> kinds;
        for (const QStringList &row : r.rows)
            kinds << row[HistoCol::Kind];
        QCOMPARE(kinds, (QSet<QString>{QStringLiteral("Fiches d'entretien"), QStringLiteral("Lignes des fiches d'entretien")}));
        QCOMPARE(r.rows.first()[HistoCol::Field], QStringLiteral("BFAC"));   // the un-invoicing, last
    }
};

QTEST_MAIN(TstHistory)
#include "tst_history.moc"
