// The reference lists and the settings keep their rules whoever writes:
// position-coded lists without gaps, reserved and used ATA codes, settings
// within bounds and rights.  A refusal says why and changes nothing.
#include "datamodule.h"
#include "sqlstmt.h"
#include "testsupport.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>

using namespace TestSupport;

namespace {

// Everything the rows below may touch, to see that a refusal changed nothing.
QStringList snapshot(Workstation &ws)
{
    // Each row becomes one string of its columns joined by '|'; every query has an ORDER BY, so
    // two snapshots of an unchanged database compare equal entry by entry.
    QStringList all;
    // Equipment is counted per type id rather than listed, so changing the type of any item would
    // still shift these counts and show up in the comparison.
    for (const char *sql : {"SELECT CODECIV, LIBCIV FROM TBCIVILITE ORDER BY 1",
                            "SELECT CODESTATUT, LIBSTATUT FROM TBSTATUT ORDER BY 1",
                            "SELECT CODECONSTRUCTEUR, LIBCONSTRUCTEUR FROM TBCONSTRUCTEUR ORDER BY 1",
                            "SELECT TYP, ID, LIB FROM TBTYPEEQUIP ORDER BY 1, 2",
                            "SELECT IDTYPEEQP, COUNT(*) FROM TBEQUIPEMENT GROUP BY 1 ORDER BY 1",
                            "SELECT CPARAM, VPARAM FROM TBPARAM ORDER BY 1"}) {
        bool trtok = true;
        // Reads go through ws.sys, not the ws.dm whose write is under test; trtok is passed in but
        // its value is not checked.
        ws.sys->runRead(SqlStmt{QString::fromLatin1(sql)}, true, trtok, ErrLayout::C, [&](QSqlQuery &q) {
            QStringList cols;
            // The column count is taken from each row's record, so the same lambda serves the two-
            // and three-column queries.
            for (int i = 0; i < q.record().count(); ++i)
                cols << q.value(i).toString();
            all << cols.join(QLatin1Char('|'));
        });
    }
    return all;
}

} // namespace

// Data-driven Qt tests: each row of a *_data slot runs its test slot once, with a Workstation
// opened afresh for that row.
class TstListsDb : public QObject {
    Q_OBJECT
private slots:
    // Rows call either a procedure that answers with CR and MSG, or a plain statement that only
    // the database's own rules can refuse.
    void writes_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariantList>("values");
        QTest::addColumn<QString>("refusal");   // empty: accepted
        QTest::addColumn<QString>("check");     // accepted: a query ...
        QTest::addColumn<QString>("expected");  // ... and its first value
        QTest::addColumn<QString>("prepare");   // run first by the administrator

        // demo: civilities 0-3 and statuses 0-1 in use, "Robin" flown
        QTest::newRow("civility added after the last")
                << "MECANO" << "SELECT CR, MSG, CODECIV FROM INSERT_CIV(?)" << QVariantList{"L'Hôpital"} << ""
                << "SELECT CODECIV FROM TBCIVILITE WHERE LIBCIV = 'L''Hôpital'" << "4" << "";
        QTest::newRow("civility without label")
                << "MECANO" << "SELECT CR, MSG FROM INSERT_CIV(?)" << QVariantList{"   "} << "Libellé obligatoire"
                << "" << "" << "";
        QTest::newRow("civility in use") << "MECANO" << "SELECT CR, MSG FROM DELETE_CIV(?)" << QVariantList{0}
                                         << "Cette civilité est celle de" << "" << "" << "";
        // The prepare step moves clients off civility 3 so it is unused; deleting it leaves codes
        // 0 to 2, hence the expected count of 3.
        QTest::newRow("last civility, unused")
                << "MECANO" << "SELECT CR, MSG FROM DELETE_CIV(?)" << QVariantList{3} << ""
                << "SELECT COUNT(*) FROM TBCIVILITE" << "3" << "UPDATE TBCLIENT SET CODECIV = 0 WHERE CODECIV = 3";
        // Code 9 was never created in the demo, so the procedure's answer is that the civility no
        // longer exists.
        QTest::newRow("civility gone") << "MECANO" << "SELECT CR, MSG FROM DELETE_CIV(?)" << QVariantList{9}
                                       << "Cette civilité n'existe plus" << "" << "" << "";
        QTest::newRow("civility renamed") << "MECANO" << "UPDATE TBCIVILITE SET LIBCIV = ? WHERE CODECIV = ?"
                                          << QVariantList{"Maître", 3} << ""
                                          << "SELECT LIBCIV FROM TBCIVILITE WHERE CODECIV = 3" << "Maître" << "";
        // SYSDBA rows bypass the procedures and write straight to the table, to show its rules
        // hold for the administrator as well.
        QTest::newRow("civility renumbered") << "SYSDBA" << "UPDATE TBCIVILITE SET CODECIV = ? WHERE CODECIV = ?"
                                             << QVariantList{7, 3} << "Le code d'une civilité ne change pas" << ""
                                             << "" << "";
        QTest::newRow("civility not last, straight delete")
                << "SYSDBA" << "DELETE FROM TBCIVILITE WHERE CODECIV = ?" << QVariantList{0}
                << "Seule la dernière civilité" << "" << "" << "";
        // With civilities 0 to 3 in use, the only code an insert may take is 4; 6 would leave a
        // gap, and the refusal names 4.
        QTest::newRow("civility leaving a gap")
                << "SYSDBA" << "INSERT INTO TBCIVILITE (CODECIV, LIBCIV) VALUES (?, ?)" << QVariantList{6, "Dr"}
                << "prend le code suivant le dernier (4)" << "" << "" << "";
        // The second argument is not what gets stored: the check expects the creator stamp to be
        // the connected MECANO, and code 2 follows statuses 0 and 1.
        QTest::newRow("status added, stamped")
                << "MECANO" << "SELECT CR, MSG, CODESTATUT FROM INSERT_STATUT(?, ?)"
                << QVariantList{"Suspendu", "quelqu'un"} << ""
                << "SELECT CODESTATUT || ' ' || COPECRE FROM TBSTATUT WHERE LIBSTATUT = 'Suspendu'" << "2 MECANO" << "";
        // Likewise "x" is ignored; COPEMAJ must read MECANO after the rename.
        QTest::newRow("status renamed, stamped")
                << "MECANO" << "SELECT CR, MSG FROM UPDATE_STATUT(?, ?, ?)" << QVariantList{1, "Radié d'office", "x"}
                << "" << "SELECT LIBSTATUT || ' ' || COPEMAJ FROM TBSTATUT WHERE CODESTATUT = 1"
                << "Radié d'office MECANO" << "";
        QTest::newRow("status renamed to nothing")
                << "MECANO" << "SELECT CR, MSG FROM UPDATE_STATUT(?, ?, ?)" << QVariantList{1, "", "x"}
                << "Libellé obligatoire" << "" << "" << "";
        QTest::newRow("status in use") << "MECANO" << "SELECT CR, MSG FROM DELETE_STATUT(?)" << QVariantList{1}
                                       << "Ce statut est celui de" << "" << "" << "";
        QTest::newRow("manufacturer flown") << "MECANO" << "SELECT CR, MSG FROM DELETE_CONSTRUCTEUR(?)"
                                            << QVariantList{0} << "Le constructeur Robin est celui de" << "" << "" << "";
        QTest::newRow("manufacturer added")
                << "MECANO" << "SELECT CR, MSG, CODECONSTRUCTEUR FROM INSERT_CONSTRUCTEUR(?)"
                << QVariantList{"Van's Aircraft"} << ""
                << "SELECT COUNT(*) FROM TBCONSTRUCTEUR WHERE LIBCONSTRUCTEUR = 'Van''s Aircraft'" << "1" << "";
        // ATA 72 and 74 are reserved codes; they can be neither renumbered nor deleted, while
        // their label may change, as the last row shows.
        QTest::newRow("ATA 72 renumbered") << "MECANO" << "UPDATE TBTYPEEQUIP SET ID = ? WHERE TYP = 'EQP' AND ID = ?"
                                           << QVariantList{99, 72} << "Le code ATA 72 est réservé aux moteurs" << ""
                                           << "" << "";
        QTest::newRow("ATA 74 deleted") << "MECANO" << "DELETE FROM TBTYPEEQUIP WHERE TYP = 'EQP' AND ID = ?"
                                        << QVariantList{74} << "réservé aux organes d'allumage" << "" << "" << "";
        QTest::newRow("ATA in use renumbered")
                << "MECANO" << "UPDATE TBTYPEEQUIP SET ID = ? WHERE TYP = 'EQP' AND ID = ?" << QVariantList{99, 31}
                << "Cet enregistrement est utilisé ailleurs" << "" << "" << "";
        QTest::newRow("ATA label changed")
                << "MECANO" << "UPDATE TBTYPEEQUIP SET LIB = ? WHERE TYP = 'EQP' AND ID = ?"
                << QVariantList{"Moteur à pistons", 72} << ""
                << "SELECT LIB FROM TBTYPEEQUIP WHERE TYP = 'EQP' AND ID = 72" << "Moteur à pistons" << "";
    }
    void writes()
    {
        QFETCH(QString, user);
        QFETCH(QString, sql);
        QFETCH(QVariantList, values);
        QFETCH(QString, refusal);
        QFETCH(QString, check);
        QFETCH(QString, expected);
        QFETCH(QString, prepare);
        Workstation ws;
        // SYSDBA opens with an empty role; every other user opens with the USERTAVMR role.
        QVERIFY(ws.open(user, user == QLatin1String("SYSDBA") ? QString() : QStringLiteral("USERTAVMR")));
        // The prepare statement runs before the snapshot, so its change is part of the baseline a
        // refusal is compared with.
        if (!prepare.isEmpty())
            QVERIFY(ws.sysExec(prepare));
        const QStringList before = snapshot(ws);
        QString cr, msg;
        // Plain statements have no CR or MSG columns, so reading them by name leaves cr and msg
        // empty.
        const bool ran = ws.dm->runWrite(bound(sql, values), ErrLayout::C, [&](QSqlQuery &q) {
            cr = q.value(QStringLiteral("CR")).toString();
            msg = q.value(QStringLiteral("MSG")).toString();
        });
        if (refusal.isEmpty()) {
            // Acceptance means the write ran and CR is either empty (plain statement) or "0"
            // (procedure); on failure the message and every recorded text are shown.
            QVERIFY2(ran && (cr.isEmpty() || cr == QLatin1String("0")), qPrintable(msg + ws.rec->texts().join('\n')));
            // check and expected are only read on accepted rows.
            QCOMPARE(ws.sysRow(check).value(0).toString(), expected);
            return;
        }
        // A refusal arrives in one of two ways: a procedure that runs and answers CR "1" with its
        // MSG, or a statement that fails, whose error text is the last one recorded.
        const QString said = ran ? msg : ws.rec->last();
        QVERIFY2(!ran || cr == QLatin1String("1"), qPrintable(cr));
        QVERIFY2(said.contains(refusal), qPrintable(said));
        // The after-snapshot must equal the one taken before the write, so a refusal may not leave
        // any partial change behind.
        QCOMPARE(snapshot(ws), before);
    }

    // A plain user changes the settings his menus show him; the others,
    // the bounds and the numbering choices are the database's to refuse.
    void settings_data()
    {
        QTest::addColumn<QString>("role");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("refusal");   // empty: stored
        // One text shared by the three settings a plain user is denied.
        const QString rights = QStringLiteral("Vous n'avez pas les droits nécessaires");
        QTest::newRow("plain: contact numbering") << "USERTAVMR" << "NCLIENT" << "AAMM" << "";
        QTest::newRow("plain: no copy of a sheet") << "USERTAVMR" << "IMPEXPENT" << "0" << "";
        QTest::newRow("plain: work-order kind") << "USERTAVMR" << "TYPEBL" << "WORD" << "";
        QTest::newRow("plain: VAT") << "USERTAVMR" << "TTVA" << "5.5" << rights;
        QTest::newRow("plain: tax references") << "USERTAVMR" << "AFFTVA" << "N" << rights;
        QTest::newRow("plain: sheet numbering") << "USERTAVMR" << "NENTRETIEN" << "AAAA" << rights;
        QTest::newRow("manager: sheet numbering") << "GESTTAVMR" << "NENTRETIEN" << "AAAA" << "";
        // "AAM" is not among the offered numbering choices, so the refusal quotes it back.
        QTest::newRow("manager: unknown prefix")
                << "GESTTAVMR" << "NAIRCRAFT" << "AAM"
                << "Numérotation incorrecte : « AAM » n'est pas l'un des choix proposés.";
        // Copy counts are bounded from 0 to 99, so 100 is one past the top.
        QTest::newRow("manager: 100 copies")
                << "GESTTAVMR" << "IMPEXPREL" << "100"
                << "n'est pas un nombre entier de 0 à 99 exemplaires";
    }
    void settings()
    {
        QFETCH(QString, role);
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QString, refusal);
        Workstation ws;
        // The manager role is opened by the GERANT account, and the plain role by MECANO.
        QVERIFY(ws.open(role == QLatin1String("GESTTAVMR") ? QStringLiteral("GERANT") : QStringLiteral("MECANO"),
                        role));
        bool trtok = false;
        // The stored value is read first so that a refused row can be checked against it.
        const QString before = ws.dm->GetParam(key, true, trtok);
        // UpdateParam must return true exactly when the row expects the value to be stored.
        QCOMPARE(ws.dm->UpdateParam(key, value), refusal.isEmpty());
        // The transaction is committed before the value is read back through sysRow.
        ws.dm->CommitTransaction();
        // The key is placed straight into the SQL text; it only ever comes from the rows of
        // settings_data.
        const QString now = ws.sysRow(QStringLiteral("SELECT VPARAM FROM TBPARAM WHERE CPARAM = '%1'").arg(key))
                                    .value(0).toString();
        // Stored rows must hold the new value; refused rows must still hold the value read before.
        QCOMPARE(now, refusal.isEmpty() ? value : before);
        if (!refusal.isEmpty())
            QVERIFY2(ws.rec->last().contains(refusal), qPrintable(ws.rec->last()));
    }
};

// QTEST_MAIN runs every private slot in turn, feeding each test the rows of its *_data slot.
QTEST_MAIN(TstListsDb)
#include "tst_lists_db.moc"
