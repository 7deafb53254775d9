// Stored documents against a real database: versions, local copies and the
// writes that must not claim success when nothing changed.
#include "bindoc.h"
#include "datamodule.h"
#include "sqlstmt.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

using namespace TestSupport;

class TstBinDoc : public QObject {
    Q_OBJECT

    QString m_db;
    QTemporaryDir m_src;

    // A local file holding `content`, to be stored.
    QString sourceFile(const QString &name, const QByteArray &content)
    {
        const QString p = m_src.filePath(name);
        QFile f(p);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(content);
        return p;
    }

    static QByteArray readAll(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    static int rowCount(TDataModule1 &dm, const QString &id)
    {
        int n = -1;
        bool trtok = true;
        SqlStmt s{QStringLiteral("SELECT COUNT(*) FROM TBBINDOC WHERE ID=")};
        s.str(id);
        dm.runRead(s, true, trtok, ErrLayout::A, [&](QSqlQuery &q) { n = q.value(0).toInt(); });
        return n;
    }

    // Each test starts from a fresh database and an empty documents folder.
    void openFresh(TDataModule1 &dm, const QString &user = QStringLiteral("MECANO"),
                   const QString &role = QStringLiteral("USERTAVMR"))
    {
        m_db = freshEmbeddedDb();
        QVERIFY(!m_db.isEmpty());
        QVERIFY(connectEmbedded(dm, m_db, user, role));
        // without the demo shop's work-order template: versions from 1
        TDataModule1 admin;
        QVERIFY(connectEmbedded(admin, m_db));
        QVERIFY(admin.runWrite(SqlStmt{QStringLiteral("DELETE FROM TBBINDOC WHERE ID='BL'")}, ErrLayout::A));
        QDir(dm.MesDocDir).removeRecursively();
        QVERIFY(QDir().mkpath(dm.MesDocDir));
    }

private slots:
    void initTestCase() { isolateFolders(); }

    void insertReturnsNextVersion()
    {
        Recorder rec;
        TDataModule1 dm;
        openFresh(dm);
        for (int v = 1; v <= 3; ++v) {
            TBinDoc d = InitBinDoc(QStringLiteral("BL"));
            d.EXTFILE = QStringLiteral("doc");
            d.FILENAME = sourceFile(QStringLiteral("bl.doc"), "modele " + QByteArray::number(v));
            QVERIFY(UpdateBinDocById(dm, d, QStringLiteral("insert")));
            QCOMPARE(d.VERSION, QString::number(v));
            QCOMPARE(d.CR, QStringLiteral("0"));
            QCOMPARE(d.MSG, QStringLiteral("Insertion effectuée"));
        }
        QVERIFY(rec.shown.isEmpty());
        // The type is kept in upper case.
        bool trtok = false;
        const TBinDoc back = GetBinDocById(dm, QStringLiteral("BL"), QStringLiteral("2"), 0, true, trtok);
        QCOMPARE(back.EXTFILE, QStringLiteral("DOC"));
    }

    void navigation_data()
    {
        QTest::addColumn<int>("action");
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("expected");   // empty: no document
        QTest::newRow("0 this one") << 0 << "2" << "2";
        QTest::newRow("-1 previous") << -1 << "2" << "1";
        QTest::newRow("1 next") << 1 << "2" << "3";
        QTest::newRow("-2 first") << -2 << "" << "1";
        QTest::newRow("2 last") << 2 << "" << "3";
        QTest::newRow("next after last") << 1 << "3" << "";
        QTest::newRow("previous before first") << -1 << "1" << "";
        QTest::newRow("unknown version") << 0 << "9" << "";
    }
    void navigation()
    {
        QFETCH(int, action);
        QFETCH(QString, version);
        QFETCH(QString, expected);
        Recorder rec;
        TDataModule1 dm;
        openFresh(dm);
        for (int v = 1; v <= 3; ++v) {
            TBinDoc d = InitBinDoc(QStringLiteral("BL"));
            d.EXTFILE = QStringLiteral("DOC");
            d.FILENAME = sourceFile(QStringLiteral("bl.doc"), "modele " + QByteArray::number(v));
            QVERIFY(UpdateBinDocById(dm, d, QStringLiteral("insert")));
        }
        QDir(dm.MesDocDir).removeRecursively();
        QVERIFY(QDir().mkpath(dm.MesDocDir));

        bool trtok = false;
        const TBinDoc d = GetBinDocById(dm, QStringLiteral("BL"), version, action, true, trtok);
        QVERIFY(trtok);
        QVERIFY(rec.shown.isEmpty());
        QCOMPARE(d.VERSION, expected);
        if (expected.isEmpty()) {
            QVERIFY(d.ID.isEmpty());
            QVERIFY(d.FILENAME.isEmpty());
            return;
        }
        QCOMPARE(d.ID, QStringLiteral("BL"));
        QCOMPARE(d.FILENAME, dm.MesDocDir + QStringLiteral("BL0_") + expected + QStringLiteral(".DOC"));
        QCOMPARE(readAll(d.FILENAME), "modele " + expected.toUtf8());
    }

    // The seed logo row of a new database has no content yet.
    void nullContentGivesNoFile()
    {
        Recorder rec;
        TDataModule1 dm;
        openFresh(dm);
        bool trtok = false;
        const TBinDoc d = GetBinDocById(dm, QStringLiteral("LG"), QStringLiteral("1"), 0, true, trtok);
        QVERIFY(trtok);
        QCOMPARE(d.ID, QStringLiteral("LG"));
        QCOMPARE(d.VERSION, QStringLiteral("1"));
        QCOMPARE(d.EXTFILE, QStringLiteral("JPG"));
        QVERIFY(d.FILENAME.isEmpty());
        QVERIFY(QDir(dm.MesDocDir).entryList(QDir::Files).isEmpty());
    }

    // Storing the logo with "update" works on a new database; reading it
    // again while its copy cannot be replaced takes the next free name.
    // The copy is made unreplaceable by putting a non-empty folder at its
    // path: that holds even for root, whom read-only folders do not stop.
    void freeNameWhenCopyCannotBeReplaced()
    {
        Recorder rec;
        TDataModule1 dm;
        openFresh(dm);
        TBinDoc logo = InitBinDoc(QStringLiteral("LG"));
        logo.VERSION = QStringLiteral("1");
        logo.EXTFILE = QStringLiteral("JPG");
        logo.FILENAME = sourceFile(QStringLiteral("logo.jpg"), "JPEG-1");
        QVERIFY(UpdateBinDocById(dm, logo, QStringLiteral("update")));
        QCOMPARE(logo.CR, QStringLiteral("0"));
        QCOMPARE(logo.MSG, QStringLiteral("Modification effectuée"));

        const QString name0 = dm.MesDocDir + QStringLiteral("LG0_1.JPG");
        const QString name1 = dm.MesDocDir + QStringLiteral("LG1_1.JPG");
        const QString name2 = dm.MesDocDir + QStringLiteral("LG2_1.JPG");
        bool trtok = false;
        TBinDoc d = GetBinDocById(dm, QStringLiteral("LG"), QStringLiteral("1"), 0, true, trtok);
        QVERIFY(trtok);
        QCOMPARE(d.FILENAME, name0);
        QCOMPARE(readAll(name0), QByteArray("JPEG-1"));

        // A deletable copy is simply replaced.
        logo.FILENAME = sourceFile(QStringLiteral("logo.jpg"), "JPEG-2");
        QVERIFY(UpdateBinDocById(dm, logo, QStringLiteral("update")));
        d = GetBinDocById(dm, QStringLiteral("LG"), QStringLiteral("1"), 0, true, trtok);
        QCOMPARE(d.FILENAME, name0);
        QCOMPARE(readAll(name0), QByteArray("JPEG-2"));

        // Held copies: the 0 becomes 1, then 2.
        for (const QString &held : {name0, name1}) {
            QFile::remove(held);
            QVERIFY(QDir().mkpath(held));
            QFile keep(held + QStringLiteral("/keep"));
            QVERIFY(keep.open(QIODevice::WriteOnly));
        }
        d = GetBinDocById(dm, QStringLiteral("LG"), QStringLiteral("1"), 0, true, trtok);
        QVERIFY(trtok);
        QCOMPARE(d.FILENAME, name2);
        QCOMPARE(readAll(name2), QByteArray("JPEG-2"));
        QVERIFY(QFileInfo(name0).isDir());
        QVERIFY(rec.shown.isEmpty());
    }

    void writesThatChangeNothingAreNotSuccess_data()
    {
        QTest::addColumn<QString>("typeupdate");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("version");
        QTest::newRow("update of a missing version") << "update" << "LG" << "7";
        QTest::newRow("update of a missing key") << "update" << "ZZ" << "1";
        QTest::newRow("delete of a missing version") << "delete" << "LG" << "7";
    }
    void writesThatChangeNothingAreNotSuccess()
    {
        QFETCH(QString, typeupdate);
        QFETCH(QString, id);
        QFETCH(QString, version);
        Recorder rec;
        TDataModule1 dm;
        openFresh(dm, QStringLiteral("GERANT"), QStringLiteral("GESTTAVMR"));
        TBinDoc d = InitBinDoc(id);
        d.VERSION = version;
        d.EXTFILE = QStringLiteral("JPG");
        d.FILENAME = sourceFile(QStringLiteral("logo.jpg"), "JPEG");
        QVERIFY(!UpdateBinDocById(dm, d, typeupdate));
        QCOMPARE(d.CR, QStringLiteral("1"));
        QCOMPARE(d.MSG, QStringLiteral("Document introuvable : aucune modification"));
        QCOMPARE(rec.texts(), QStringList{d.MSG});
        QCOMPARE(rowCount(dm, QStringLiteral("LG")), 1);
        QCOMPARE(rowCount(dm, QStringLiteral("ZZ")), 0);
    }

    void deleteRemovesTheVersion()
    {
        Recorder rec;
        TDataModule1 dm;
        openFresh(dm, QStringLiteral("GERANT"), QStringLiteral("GESTTAVMR"));
        TBinDoc d = InitBinDoc(QStringLiteral("LG"));
        d.VERSION = QStringLiteral("1");
        QVERIFY(UpdateBinDocById(dm, d, QStringLiteral("delete")));
        QCOMPARE(d.CR, QStringLiteral("0"));
        QCOMPARE(d.MSG, QStringLiteral("Modification effectuée"));
        QCOMPARE(rowCount(dm, QStringLiteral("LG")), 0);
    }

    // Nothing is sent when the file to store is missing.
    void missingFileIsRefusedBeforeSending_data()
    {
        QTest::addColumn<QString>("typeupdate");
        QTest::newRow("insert") << "insert";
        QTest::newRow("update") << "update";
    }
    void missingFileIsRefusedBeforeSending()
    {
        QFETCH(QString, typeupdate);
        Recorder rec;
        TDataModule1 dm;
        openFresh(dm);
        TBinDoc d = InitBinDoc(QStringLiteral("LG"));
        d.VERSION = QStringLiteral("1");
        d.EXTFILE = QStringLiteral("JPG");
        d.FILENAME = m_src.filePath(QStringLiteral("absent.jpg"));
        QVERIFY(!UpdateBinDocById(dm, d, typeupdate));
        QCOMPARE(d.CR, QStringLiteral("1"));
        QCOMPARE(rec.shown.size(), 1);
        QCOMPARE(rec.shown.first().kind, Dlg::Kind::Warning);
        QCOMPARE(rec.last(), QStringLiteral("Le fichier « %1 » est introuvable : aucun document enregistré.")
                 .arg(d.FILENAME));
        QCOMPARE(rowCount(dm, QStringLiteral("LG")), 1);
        bool trtok = false;
        QVERIFY(GetBinDocById(dm, QStringLiteral("LG"), QStringLiteral("1"), 0, true, trtok).FILENAME.isEmpty());
    }

    void failedReadShowsLayoutB()
    {
        Recorder rec;
        TDataModule1 dm;
        openFresh(dm);
        // A user without any role may not read the table.
        dm.disconnect();
        QVERIFY(connectEmbedded(dm, m_db, QStringLiteral("MECANO"), QString()));
        bool trtok = true;
        const TBinDoc d = GetBinDocById(dm, QStringLiteral("LG"), QStringLiteral("1"), 0, true, trtok);
        QVERIFY(!trtok);
        QVERIFY(d.ID.isEmpty());
        QCOMPARE(rec.shown.size(), 1);
        const QString sql = QStringLiteral("select ID,EXTFILE,VERSION,DOC FROM TBBINDOC\nWHERE  ID='LG'\n"
                                           "AND   version     = 1\nORDER BY version ASC");
        QVERIFY2(rec.last().startsWith(QStringLiteral("Erreur dans ") + sql + QLatin1Char('\r')),
                 qPrintable(rec.last()));
        QVERIFY(rec.last().contains(QStringLiteral("TBBINDOC"), Qt::CaseInsensitive));
    }
};

QTEST_MAIN(TstBinDoc)
#include "tst_bindoc.moc"
