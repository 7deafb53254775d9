// The three reference list reads, as a plain user, against a real database.
#include "datamodule.h"
#include "reflists.h"
#include "sqlstmt.h"
#include "testsupport.h"

#include <QtTest>

using namespace TestSupport;

using ListFn = QStringList (*)(TDataModule1 &, bool, bool &);
// Registering the function pointer type lets it be a QTest data column and be read back with
// QFETCH.
Q_DECLARE_METATYPE(ListFn)

class TstRefLists : public QObject {
    Q_OBJECT

    // Runs statements as the administrator on the given database.
    static void admin(const QString &db, const QStringList &statements)
    {
        // The connection is opened without the user and role arguments the tests pass elsewhere.
        TDataModule1 dm;
        QVERIFY(connectEmbedded(dm, db));
        for (const QString &st : statements) {
            // A failed write's message is taken from the current dialog recorder when there is
            // one, otherwise the statement itself is printed.
            const bool ok = dm.runWrite(SqlStmt{st}, ErrLayout::C);
            auto *rec = static_cast<Recorder *>(Dlg::current());
            // A failing QVERIFY here only leaves this helper, so a caller must check
            // QTest::currentTestFailed before going on.
            QVERIFY2(ok, qPrintable(rec ? rec->last() : st));
        }
    }

    // A database whose contacts no longer point at any civility, so that
    // the lists can be emptied.
    static QString looseDb()
    {
        const QString db = freshEmbeddedDb();
        // With no contact pointing at a civility, civility rows can be deleted.
        admin(db, {QStringLiteral("UPDATE TBCLIENT SET CODECIV = NULL")});
        return db;
    }

    // Shared columns for the rows that name a list function, its table, its code column and its
    // label column.
    static void addRows()
    {
        QTest::addColumn<ListFn>("fn");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("label");
    }

private slots:
    // Runs once before all tests.
    void initTestCase() { isolateFolders(); }

    void demoContent_data()
    {
        QTest::addColumn<ListFn>("fn");
        QTest::addColumn<QStringList>("expected");
        // Expected lists are in code order, which is not alphabetical.
        QTest::newRow("civilités") << ListFn(&GetListeCivilite)
                                   << QStringList{"M.", "Mme", "Société", "Association"};
        QTest::newRow("statuts") << ListFn(&GetListeStatut) << QStringList{"Actif", "Radié"};
        QTest::newRow("constructeurs")
                << ListFn(&GetListeConstructeur)
                << QStringList{"Robin", "Cessna", "Piper", "Diamond", "Tecnam", "Socata", "Beechcraft",
                               "Mooney", "Cirrus", "Jodel", "Aquila", "Extra", "Grob"};
    }
    void demoContent()
    {
        QFETCH(ListFn, fn);
        QFETCH(QStringList, expected);
        Recorder rec;
        const QString db = freshEmbeddedDb();
        TDataModule1 dm;
        QVERIFY(connectEmbedded(dm, db, QStringLiteral("MECANO"), QStringLiteral("USERTAVMR")));
        bool trtok = false;
        // The list is read as the plain user; the second argument is passed as true, as in every
        // call here.
        QCOMPARE(fn(dm, true, trtok), expected);
        QVERIFY(trtok);
        // A successful read shows no dialog.
        QVERIFY(rec.shown.isEmpty());
    }

    // Rows come in code order, whatever order they were stored in, and a
    // label added without a code takes the next position.
    void codeOrder_data()
    {
        addRows();
        QTest::newRow("civilités") << ListFn(&GetListeCivilite) << "TBCIVILITE" << "CODECIV" << "LIBCIV";
        QTest::newRow("statuts") << ListFn(&GetListeStatut) << "TBSTATUT" << "CODESTATUT" << "LIBSTATUT";
        QTest::newRow("constructeurs") << ListFn(&GetListeConstructeur) << "TBCONSTRUCTEUR"
                                       << "CODECONSTRUCTEUR" << "LIBCONSTRUCTEUR";
    }
    void codeOrder()
    {
        QFETCH(ListFn, fn);
        QFETCH(QString, table);
        QFETCH(QString, code);
        QFETCH(QString, label);
        Recorder rec;
        const QString db = freshEmbeddedDb();
        TDataModule1 dm;
        QVERIFY(connectEmbedded(dm, db, QStringLiteral("MECANO"), QStringLiteral("USERTAVMR")));
        bool trtok = false;
        const QStringList before = fn(dm, true, trtok);
        QVERIFY(trtok);
        // The demo rows carry codes 0 to n-1, so new codes start at n.
        const int n = before.size();   // codes 0 .. n-1
        const QString ins = QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (%4, '%5')");
        // codes follow each other (civilities and statuses refuse a gap); labels do not
        admin(db, {ins.arg(table, code, label, QString::number(n), QStringLiteral("zC")),
                   ins.arg(table, code, label, QString::number(n + 1), QStringLiteral("zA")),
                   ins.arg(table, code, label, QString::number(n + 2), QStringLiteral("zB")),
                   QStringLiteral("INSERT INTO %1 (%2) VALUES ('zD')").arg(table, label)});
        // Stops here if admin failed, since its QVERIFY only returned from admin.
        if (QTest::currentTestFailed())
            return;
        // For civilities n is 4: zC, zA and zB get codes 4, 5 and 6 and come out in that order,
        // not alphabetically, and zD, inserted without a code, comes last.
        QCOMPARE(fn(dm, true, trtok), before + QStringList({"zC", "zA", "zB", "zD"}));
        QVERIFY(trtok);
    }

    // (Statuses cannot be emptied: the shop's own contact always has one.)
    void emptyTable_data()
    {
        addRows();
        // The label column is not used by this test.
        QTest::newRow("civilités") << ListFn(&GetListeCivilite) << "TBCIVILITE" << "CODECIV" << "";
        QTest::newRow("constructeurs") << ListFn(&GetListeConstructeur) << "TBCONSTRUCTEUR" << "CODECONSTRUCTEUR"
                                       << "";
    }
    void emptyTable()
    {
        QFETCH(ListFn, fn);
        QFETCH(QString, table);
        QFETCH(QString, code);
        Recorder rec;
        const QString db = looseDb();
        // the last first: only the last civility may go
        admin(db, {QStringLiteral("DELETE FROM %1 ORDER BY %2 DESC").arg(table, code)});
        TDataModule1 dm;
        // Reads here as the manager rather than the plain user.
        QVERIFY(connectEmbedded(dm, db, QStringLiteral("GERANT"), QStringLiteral("GESTTAVMR")));
        bool trtok = false;
        // An empty table gives an empty list with trtok true and no dialog, unlike a failed read.
        QVERIFY(fn(dm, true, trtok).isEmpty());
        QVERIFY(trtok);
        QVERIFY(rec.shown.isEmpty());
    }

    // A read the database refuses: its error box, trtok false, an empty list.
    void failedReadLayout_data()
    {
        QTest::addColumn<ListFn>("fn");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("prefix");   // what comes before the SQL text
        QTest::addColumn<QString>("sql");
        // The error layouts separate their parts with a carriage return.
        const QChar CR(u'\r');
        QTest::newRow("civilités, layout D")
                << ListFn(&GetListeCivilite) << "TBCIVILITE" << QString(QStringLiteral("Erreur") + CR)
                << "SELECT CODECIV,LIBCIV\nFROM TBCIVILITE \nORDER BY CODECIV ASC";
        QTest::newRow("constructeurs, layout D")
                << ListFn(&GetListeConstructeur) << "TBCONSTRUCTEUR" << QString(QStringLiteral("Erreur") + CR)
                << "SELECT CODECONSTRUCTEUR,LIBCONSTRUCTEUR\nFROM TBCONSTRUCTEUR\nORDER BY CODECONSTRUCTEUR ASC";
        QTest::newRow("statuts, layout A")
                << ListFn(&GetListeStatut) << "TBSTATUT" << "Erreur dans "
                << "SELECT CODESTATUT,LIBSTATUT\nFROM TBSTATUT \nORDER BY CODESTATUT ASC";
    }
    void failedReadLayout()
    {
        QFETCH(ListFn, fn);
        QFETCH(QString, table);
        QFETCH(QString, prefix);
        QFETCH(QString, sql);
        Recorder rec;
        const QString db = freshEmbeddedDb();
        // The plain user's role loses read access to the one table this row reads.
        admin(db, {QStringLiteral("REVOKE SELECT ON %1 FROM ROLE USERTAVMR").arg(table)});
        TDataModule1 dm;
        QVERIFY(connectEmbedded(dm, db, QStringLiteral("MECANO"), QStringLiteral("USERTAVMR")));
        // trtok starts true so that its becoming false proves the failed read wrote it.
        bool trtok = true;
        QVERIFY(fn(dm, true, trtok).isEmpty());
        QVERIFY(!trtok);
        // Exactly one dialog, of the Information kind, reports the failure.
        QCOMPARE(rec.shown.size(), 1);
        QCOMPARE(rec.shown.first().kind, Dlg::Kind::Information);
        const QString text = rec.last();
        QVERIFY2(text.startsWith(prefix), qPrintable(text));
        if (prefix == QLatin1String("Erreur dans ")) {
            // Layout A is just "Erreur dans " followed by the SQL text.
            QCOMPARE(text, prefix + sql);   // layout A carries no database text
        } else {
            // "Erreur" CR M "dans" CR S
            QVERIFY2(text.endsWith(QStringLiteral("dans\r") + sql), qPrintable(text));
            // The database text sits between the prefix and "dans" CR plus the SQL; "dans\r" is 5
            // characters, so for a 700-character text with a 7-character prefix and a 60-character
            // statement the middle is 628 characters starting at 7.
            const QString m = text.mid(prefix.size(), text.size() - prefix.size() - sql.size() - 5);
            QVERIFY2(m.contains(QStringLiteral("permission"), Qt::CaseInsensitive), qPrintable(m));
        }
        // The transaction was given back: the next read works.
        const ListFn other = table == QLatin1String("TBCIVILITE") ? &GetListeStatut : &GetListeCivilite;
        // A non-empty second read on the same connection shows the failed read did not leave its
        // transaction open.
        QVERIFY(!other(dm, true, trtok).isEmpty());
        QVERIFY(trtok);
    }
};

QTEST_MAIN(TstRefLists)
#include "tst_reflists.moc"
