#include "datamodule.h"
#include "sqlstmt.h"
#include "testsupport.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

// The read and write disciplines seen from a second workstation.
class TstDiscipline : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void readSeesOtherCommitsOnlyWithNewTransaction();
    void updateParamIsDurableAtOnce();
    void newTransactionReadCommitsOpenWork();
    void failedReadRollsBackAndShowsLayout();
    void failedWriteShowsLayoutAndReturnsFalse();
    void missingKeys();
    void valuesAreBoundNotSpliced();
    void plainUserMayOnlyChangeAlertLeadTimes();
    void navigationShapes();
    void statementWithoutResultColumns();
    void engineFailuresSaidInFrench_data();
    void engineFailuresSaidInFrench();
    void engineTexts_data();
    void engineTexts();

private:
    QString otherValue(const QString &key);
    void otherSet(const QString &key, const QString &value);

    QString m_path;
    TestSupport::Recorder *m_rec = nullptr;
    TDataModule1 *m_dm = nullptr;
};

void TstDiscipline::init()
{
    TestSupport::isolateFolders();
    m_path = TestSupport::freshEmbeddedDb();
    QVERIFY(!m_path.isEmpty());
    m_rec = new TestSupport::Recorder;
    m_dm = new TDataModule1;
    QVERIFY(TestSupport::connectEmbedded(*m_dm, m_path, "GERANT", "GESTTAVMR"));
    QSqlDatabase other = QSqlDatabase::addDatabase("QIBASE", "other");
    other.setDatabaseName(m_path);
    other.setUserName("SYSDBA");
    other.setPassword("x");
    QVERIFY(other.open());
}

void TstDiscipline::cleanup()
{
    delete m_dm;
    m_dm = nullptr;
    delete m_rec;
    m_rec = nullptr;
    QSqlDatabase::database("other").close();
    QSqlDatabase::removeDatabase("other");
}

QString TstDiscipline::otherValue(const QString &key)
{
    QSqlQuery q(QSqlDatabase::database("other"));
    q.prepare("SELECT VPARAM FROM TBPARAM WHERE CPARAM=?");
    q.addBindValue(key);
    if (!q.exec() || !q.next())
        return "<none>";
    return q.value(0).toString();
}

void TstDiscipline::otherSet(const QString &key, const QString &value)
{
    QSqlQuery q(QSqlDatabase::database("other"));
    q.prepare("UPDATE TBPARAM SET VPARAM=? WHERE CPARAM=?");
    q.addBindValue(value);
    q.addBindValue(key);
    QVERIFY(q.exec());
}

void TstDiscipline::readSeesOtherCommitsOnlyWithNewTransaction()
{
    bool trtok = false;
    QCOMPARE(m_dm->GetParam("ALERTEJOUR", false, trtok), QString("30"));
    QVERIFY(trtok);
    QVERIFY(m_dm->inTransaction());
    otherSet("ALERTEJOUR", "45");
    // Same snapshot: the other workstation's commit is not seen yet.
    QCOMPARE(m_dm->GetParam("ALERTEJOUR", false, trtok), QString("30"));
    QCOMPARE(m_dm->GetParam("ALERTEJOUR", true, trtok), QString("45"));
    QVERIFY(!m_dm->inTransaction());
    QVERIFY(m_rec->shown.isEmpty());
}

void TstDiscipline::updateParamIsDurableAtOnce()
{
    QVERIFY(m_dm->UpdateParam("ALERTEHEUR", "25"));
    QVERIFY(!m_dm->inTransaction());
    QCOMPARE(otherValue("ALERTEHEUR"), QString("25"));
    // A later failing statement does not take the setting back.
    bool trtok = true;
    SqlStmt bad{"SELECT NOPE FROM TBPARAM"};
    m_dm->runRead(bad, false, trtok, ErrLayout::A, {});
    QVERIFY(!trtok);
    QCOMPARE(otherValue("ALERTEHEUR"), QString("25"));
    bool ok = false;
    QCOMPARE(m_dm->GetParam("ALERTEHEUR", true, ok), QString("25"));
}

void TstDiscipline::newTransactionReadCommitsOpenWork()
{
    QVERIFY(m_dm->StartTransaction());
    SqlStmt upd{"UPDATE TBPARAM SET VPARAM="};
    upd.str("12");
    upd << "WHERE CPARAM='IMPEXPENT'";
    QVERIFY(m_dm->execInTransaction(upd, ErrLayout::C));
    QVERIFY(m_dm->inTransaction());
    bool trtok = false;
    m_dm->GetParam("TTVA", true, trtok);
    QVERIFY(trtok);
    QCOMPARE(otherValue("IMPEXPENT"), QString("12"));
}

void TstDiscipline::failedReadRollsBackAndShowsLayout()
{
    QVERIFY(m_dm->StartTransaction());
    SqlStmt upd{"UPDATE TBPARAM SET VPARAM='99' WHERE CPARAM='IMPEXPREL'"};
    QVERIFY(m_dm->execInTransaction(upd, ErrLayout::C));

    bool trtok = true;
    int rows = 0;
    SqlStmt bad{"SELECT NOPE", "FROM TBPARAM"};
    QVERIFY(!m_dm->runRead(bad, false, trtok, ErrLayout::C, [&](QSqlQuery &) { ++rows; }));
    QVERIFY(!trtok);
    QCOMPARE(rows, 0);
    QVERIFY(!m_dm->inTransaction());
    QCOMPARE(m_rec->shown.size(), 1);
    QCOMPARE(m_rec->shown[0].kind, Dlg::Kind::Information);
    const QString text = m_rec->shown[0].text;
    QVERIFY2(text.startsWith("Erreur\r"), qPrintable(text));
    QVERIFY(text.endsWith("\rdans\rSELECT NOPE\nFROM TBPARAM"));
    QVERIFY(text.contains("NOPE"));
    // What was done in the same transaction is gone with it.
    bool ok = false;
    QCOMPARE(m_dm->GetParam("IMPEXPREL", true, ok), QString("1"));
}

void TstDiscipline::failedWriteShowsLayoutAndReturnsFalse()
{
    SqlStmt s{"UPDATE TBPARAM SET", "VPARAM=NOPE", "WHERE CPARAM='TTVA'"};
    QVERIFY(!m_dm->runWrite(s, ErrLayout::G));
    QVERIFY(!m_dm->inTransaction());
    QCOMPARE(m_rec->shown.size(), 1);
    QVERIFY(m_rec->last().startsWith("Erreur "));
    QVERIFY(m_rec->last().endsWith("\rdans UPDATE TBPARAM SET\nVPARAM=NOPE\nWHERE CPARAM='TTVA'"));
    // A key that is not a whole number is refused before anything is sent.
    SqlStmt k{"SELECT VPARAM FROM TBPARAM WHERE 1="};
    k.integer("1 OR 1=1");
    bool trtok = true;
    QVERIFY(!m_dm->runRead(k, true, trtok, ErrLayout::A, {}));
    QVERIFY(!trtok);
    QCOMPARE(m_rec->last(), QString("Erreur dans SELECT VPARAM FROM TBPARAM WHERE 1=1 OR 1=1"));
}

void TstDiscipline::missingKeys()
{
    bool trtok = false;
    QCOMPARE(m_dm->GetParam("NOSUCHKEY", true, trtok), QString());
    QVERIFY(trtok);
    // nothing stored is not said stored
    QVERIFY(!m_dm->UpdateParam("NOSUCHKEY", "1"));
    QVERIFY(m_rec->last().contains("n'existe pas dans la base de données"));
    QCOMPARE(otherValue("NOSUCHKEY"), QString("<none>"));
    QCOMPARE(m_rec->shown.size(), 1);
}

void TstDiscipline::valuesAreBoundNotSpliced()
{
    const QString nasty = "x', VPARAM='hacked";
    QVERIFY(m_dm->UpdateParam("NAGREMENT", nasty));
    QCOMPARE(otherValue("NAGREMENT"), nasty);
    QCOMPARE(otherValue("TTVA"), QString("20.00"));
    bool trtok = false;
    QCOMPARE(m_dm->GetParam("NAGREMENT' OR ''='", true, trtok), QString());
    QVERIFY(trtok);
    // The stamp is the connected user.
    QSqlQuery q(QSqlDatabase::database("other"));
    QVERIFY(q.exec("SELECT COPEMAJ, DMAJ FROM TBPARAM WHERE CPARAM='NAGREMENT'") && q.next());
    QCOMPARE(q.value(0).toString(), QString("GERANT"));
    QVERIFY(!q.value(1).isNull());
}

void TstDiscipline::plainUserMayOnlyChangeAlertLeadTimes()
{
    TDataModule1 user;
    QVERIFY(TestSupport::connectEmbedded(user, m_path, "MECANO", "USERTAVMR"));
    QCOMPARE(user.currentRole(), QString("USERTAVMR"));
    QVERIFY(user.UpdateParam("ALERTEJOUR", "15"));
    QCOMPARE(otherValue("ALERTEJOUR"), QString("15"));
    QVERIFY(!user.UpdateParam("TTVA", "5.5"));
    QCOMPARE(otherValue("TTVA"), QString("20.00"));
    QVERIFY(m_rec->last().startsWith("Erreur dans UPDATE TBPARAM SET"));
}

void TstDiscipline::navigationShapes()
{
    // The shapes of a record navigation over a key column, on the parameter rows.
    auto nav = [&](int action, const QString &id) {
        SqlStmt s{"SELECT CPARAM FROM TBPARAM"};
        switch (action) {
        case 0: s << "WHERE CPARAM = "; s.str(id); break;
        case -1: s << "WHERE    CPARAM < "; s.str(id); s << "ORDER BY CPARAM DESC"; break;
        case 1: s << "WHERE    CPARAM > "; s.str(id); s << "ORDER BY CPARAM ASC"; break;
        case -2: s << "ORDER BY CPARAM ASC"; break;
        default: s << "ORDER BY CPARAM DESC"; break;
        }
        QString key;
        bool trtok = false;
        m_dm->runRead(s, true, trtok, ErrLayout::A, [&](QSqlQuery &q) { key = q.value(0).toString(); }, false);
        return key;
    };
    QCOMPARE(nav(-2, "ignored"), QString("AFFTVA"));
    QCOMPARE(nav(2, "ignored"), QString("VERSIONMIN"));
    QCOMPARE(nav(1, "AFFTVA"), QString("ALERTEHEUR"));
    QCOMPARE(nav(-1, "ALERTEHEUR"), QString("AFFTVA"));
    QCOMPARE(nav(1, "VERSIONMIN"), QString());
    QCOMPARE(nav(0, "TTVA"), QString("TTVA"));
}

void TstDiscipline::statementWithoutResultColumns()
{
    // Nothing to fetch: the write runs and commits.
    SqlStmt s{"EXECUTE BLOCK AS BEGIN UPDATE TBPARAM SET VPARAM='7' WHERE CPARAM='IMPEXPENT'; END"};
    bool rows = false;
    QVERIFY(m_dm->runWrite(s, ErrLayout::C, [&](QSqlQuery &) { rows = true; }));
    QVERIFY(!rows);
    QCOMPARE(otherValue("IMPEXPENT"), QString("7"));
    bool trtok = false;
    QVERIFY(m_dm->runRead(s, true, trtok, ErrLayout::C, {}));
    QVERIFY(trtok);
}

QTEST_MAIN(TstDiscipline)
void TstDiscipline::engineFailuresSaidInFrench_data()
{
    QTest::addColumn<QString>("cause");
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("kind");
    QTest::newRow("changed by another workstation") << "conflict" << "Cet enregistrement est en cours de modification"
                                                    << int(Dlg::Kind::Warning);
    // a lost connection asks whether to reconnect
    QTest::newRow("connection cut") << "lost" << "La connexion à la base de données est perdue" << int(Dlg::Kind::Question);
}

void TstDiscipline::engineFailuresSaidInFrench()
{
    QFETCH(QString, cause);
    QFETCH(QString, start);
    QFETCH(int, kind);
    m_rec->answers << false;
    const SqlStmt write = TestSupport::bound("UPDATE TBPARAM SET VPARAM = ? WHERE CPARAM = 'VERSIONMIN'", {"1.0"});
    if (cause == "conflict") {
        QVERIFY(m_dm->StartTransaction());
        otherSet("VERSIONMIN", "1.0");
        QVERIFY(!m_dm->execInTransaction(write, ErrLayout::C));
    } else {
        QSqlQuery q(QSqlDatabase::database("other"));
        QVERIFY(q.exec("DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID <> CURRENT_CONNECTION"));
        QVERIFY(!m_dm->runWrite(write, ErrLayout::C));
    }
    QCOMPARE(m_rec->shown.size(), 1);
    QCOMPARE(int(m_rec->shown.first().kind), kind);
    QVERIFY2(m_rec->last().startsWith(start), qPrintable(m_rec->last()));
    QVERIFY(!m_rec->last().contains("UPDATE"));
    QVERIFY(!m_dm->inTransaction());
}

void TstDiscipline::engineTexts_data()
{
    QTest::addColumn<QString>("engine");
    QTest::addColumn<QString>("start");
    const QString lost = "La connexion à la base de données est perdue";
    QTest::newRow("network") << "Unable to complete network request to host \"srv\".\nError reading data from the connection." << lost;
    QTest::newRow("shutdown") << "connection shutdown" << lost;
    QTest::newRow("read-only") << "attempted update on read-only database" << "La base de données est en lecture seule";
    QTest::newRow("deadlock") << "deadlock\nupdate conflicts with concurrent update\nconcurrent transaction number is 12" << "Cet enregistrement est en cours de modification";
    QTest::newRow("lock") << "lock conflict on no wait transaction" << "Cet enregistrement est en cours de modification";
    QTest::newRow("record in use") << "violation of FOREIGN KEY constraint \"FK_TBENTRETIEN_CLIENT\" on table \"TBENTRETIEN\"\nForeign key references are present for the record\nProblematic key value is (\"IDCLIENT\" = 1)" << "Cet enregistrement est utilisé ailleurs";
    QTest::newRow("record gone") << "violation of FOREIGN KEY constraint \"FK_TBENTRETIENLIG_FICHE\" on table \"TBENTRETIENLIG\"\nForeign key reference target does not exist\nProblematic key value is (\"IDENTRETIEN\" = 9)" << "Cet enregistrement désigne un enregistrement qui n'existe pas ou plus";
    QTest::newRow("integer overflow") << "Integer overflow.  The result of an integer operation caused the most significant bit of the result to carry." << "Une valeur saisie, ou un montant qui en découle, est trop grande";
    QTest::newRow("numeric overflow") << "arithmetic exception, numeric overflow, or string truncation\nnumeric value is out of range" << "Une valeur saisie, ou un montant qui en découle, est trop grande";
    QTest::newRow("truncation") << "arithmetic exception, numeric overflow, or string truncation\nstring right truncation\nexpected length 32, actual 40" << "Un texte saisi est plus long";
    QTest::newRow("conversion") << "conversion error from string \"abc\"" << "Une valeur saisie n'a pas la forme attendue";
    QTest::newRow("other errors keep their text") << "Column unknown\nFOO" << "";
}

void TstDiscipline::engineTexts()
{
    QFETCH(QString, engine);
    QFETCH(QString, start);
    const QString fr = TDataModule1::engineMessage(engine);
    QVERIFY2(start.isEmpty() ? fr.isEmpty() : fr.startsWith(start), qPrintable(fr));
    for (const char *english : {"violation", "overflow", "truncation", "conversion"})
        QVERIFY2(!fr.contains(QLatin1String(english)), qPrintable(fr));
}

#include "tst_discipline.moc"
