// Articles against the real database: the amounts of VARTICLE are the
// screen's to the cent, the labour article and the articles in use keep
// their code, the labour article its stock settings, and the stock is
// the manager's.
#include "article.h"
#include "datamodule.h"
#include "proccall.h"
#include "testsupport.h"

#include <QtTest>

using namespace TestSupport;

namespace {

// Codes and labels, to see that a refusal changed nothing.
QStringList catalogue(Shop &s)
{
    // Each entry is "IDART=LDESART", in code order, so comparing two lists shows any moved,
    // renamed, added or removed article.
    QStringList out;
    for (const QVariantList &r : s.sysRows(QStringLiteral("SELECT IDART, LDESART FROM TBARTICLE ORDER BY IDART")))
        out << r.value(0).toString() + QLatin1Char('=') + r.value(1).toString();
    return out;
}

// A complete article that the database accepts: family 3, stock managed with 4 in stock and an
// alert at 1, tax-inclusive prices of 12 and 18 at 20 %. Cases change one field from here.
TArticle draft(const QString &label)
{
    TArticle a = InitArticle();
    a.IDFAMART = QStringLiteral("3");
    a.LDESART = label;
    a.STK_GEST = QStringLiteral("Y");
    a.QTEUNITE = QStringLiteral("0");
    a.STK_RESTANT = QStringLiteral("4");
    a.STK_ALRT = QStringLiteral("1");
    a.PATTC = QStringLiteral("12.00");
    a.PVTTC = QStringLiteral("18.00");
    a.TTVA = QStringLiteral("20.00");
    return a;
}

} // namespace

// Works on articles through the stored-procedure wrappers and raw SQL; the cases share one
// database, and renumberingAndDeletion leaves its catalogue changed.
class TstStockDb : public QObject {
    Q_OBJECT
    Workstation ws;

private slots:
    void initTestCase()
    {
        QVERIFY(ws.open());
        // the cases move codes and read stocks of a catalogue that no demo
        // order or sheet names (their quantities go back to the stock with them)
        QVERIFY(ws.clearDemoLines());
        // a later table naming articles, as sheet and order lines will
        QVERIFY(ws.sysExec(QStringLiteral("CREATE TABLE TBLIGNETEST (ID INTEGER NOT NULL PRIMARY KEY, IDART INTEGER, "
                                          "CONSTRAINT FK_TBLIGNETEST_ART FOREIGN KEY (IDART) REFERENCES TBARTICLE (IDART))")));
        // Row 1 makes article 5 "in use", through the foreign key to TBARTICLE.
        QVERIFY(ws.sysExec(QStringLiteral("INSERT INTO TBLIGNETEST (ID, IDART) VALUES (1, 5)")));
    }

    // In order on one catalogue: the labour article at 1, article 5 used
    // by a line.
    void renumberingAndDeletion()
    {
        // `sens` is the move; from the rows, 1 and -1 step once and 2 and -2 go to the last or
        // first place. `msgPart` must appear in the message, and `newId` is the code IDART must
        // hold afterwards, unchecked when empty.
        struct Case {
            const char *what;
            QString action, idart, sens;
            bool accepted;
            QString msgPart, newId;
        };
        // Each row sees the catalogue left by the rows before it. For example, "to the first
        // place" moves 4 by -2 to code 2, because code 1 stays the labour article. "in use shifted
        // by another" is refused because moving 8 to the front would shift the used code 5 that
        // lies between 2 and 8.
        const QList<Case> cases{
            {"labour deleted", "delete", "1", "", false, "main d'oeuvre", ""},
            {"labour moved", "renum", "1", "2", false, "main d'oeuvre", "1"},
            {"already first after the labour", "renum", "2", "-1", false, "déjà le premier", "2"},
            {"in use deleted", "delete", "5", "", false, "utilisé", ""},
            {"in use moved", "renum", "5", "1", false, "utilisé", "5"},
            {"in use shifted by another", "renum", "8", "-2", false, "entre les codes 2 et 8", "8"},
            {"swapped clear of use", "renum", "7", "1", true, "", "8"},
            {"to the last place", "renum", "6", "2", true, "", "43"},
            {"to the first place", "renum", "4", "-2", true, "", "2"},
            {"free deleted", "delete", "43", "", true, "supprimé", ""},
            {"already last", "renum", "42", "2", false, "déjà le dernier", "42"},
        };
        // Gives a renumbering the same shape as a WriteArticle answer: `ran` is what the call
        // returned, and CR and MSG are copied from the article.
        auto renumbered = [this](TArticle &a, const QString &sens) {
            ProcAnswer r;
            r.ran = RenumArticleById(*ws.dm, a, sens);
            r.cr = a.CR;
            r.msg = a.MSG;
            return r;
        };
        for (const Case &c : cases) {
            const QStringList before = catalogue(ws);
            TArticle a = InitArticle();
            a.IDART = c.idart;
            const ProcAnswer ans = c.action == QLatin1String("delete")
                                       ? WriteArticle(*ws.dm, a, c.action)
                                       : renumbered(a, c.sens);
            QVERIFY2(ans.ran, c.what);
            QVERIFY2(ans.accepted() == c.accepted, qPrintable(QString::fromLatin1(c.what) + ": " + ans.msg));
            QVERIFY2(ans.msg.contains(c.msgPart), qPrintable(ans.msg));
            // A refused move must leave IDART as it was, as in "labour moved", which still expects
            // 1.
            if (!c.newId.isEmpty())
                QCOMPARE(a.IDART, c.newId);
            // A refusal must leave every code and label unchanged.
            if (!c.accepted)
                QVERIFY2(catalogue(ws) == before, c.what);
        }
        // the moved articles took their new codes, the others kept their order
        const QStringList now = catalogue(ws);
        // After all the rows, these codes must carry these labels; code 43 is gone and no label
        // contains "Fluid 41".
        QVERIFY(now.contains(QStringLiteral("2=Huile Total Aero DM 15W50 (1 l)")));
        QVERIFY(now.contains(QStringLiteral("5=Huile Shell Aviation 100 (bidon 20 l)")));
        QVERIFY(now.contains(QStringLiteral("6=Filtre à huile Champion CH48108-1")));
        QVERIFY(now.contains(QStringLiteral("7=Filtre à huile Champion CH48110-1")));
        QVERIFY(now.contains(QStringLiteral("42=Disjoncteur Klixon 7277-2-5")));
        QVERIFY(!now.join(QLatin1Char(';')).contains(QStringLiteral("Fluid 41")));
        QVERIFY(!now.join(QLatin1Char(';')).contains(QStringLiteral(";43=")));
        // the line still names its article
        QCOMPARE(ws.sysRow(QStringLiteral("SELECT A.LDESART FROM TBLIGNETEST L JOIN TBARTICLE A ON A.IDART = L.IDART"))
                     .value(0).toString(),
                 QStringLiteral("Huile Shell Aviation 100 (bidon 20 l)"));
    }

    void amounts_data()
    {
        // The prices without tax are the tax-inclusive ones divided by 1 + rate/100, rounded to
        // the cent, for example 150 / 1.1 = 136.3636 gives 136.36. The margin is (PVTTC − PATTC) /
        // PATTC × 100, for example (15.83 − 10.55) / 10.55 = 50.047 gives 50.05. It is empty when
        // PATTC is 0.
        QTest::addColumn<QString>("pattc");
        QTest::addColumn<QString>("pvttc");
        QTest::addColumn<QString>("ttva");
        QTest::addColumn<QString>("pahtx");
        QTest::addColumn<QString>("pvhtx");
        QTest::addColumn<QString>("marge");
        QTest::newRow("20 %") << "120.00" << "180.00" << "20.00" << "100.00" << "150.00" << "50.00";
        QTest::newRow("10 %, repeating") << "120.00" << "150.00" << "10.00" << "109.09" << "136.36" << "25.00";
        QTest::newRow("5.5 %") << "10.55" << "15.83" << "5.50" << "10.00" << "15.00" << "50.05";
        // exact half cents go away from zero
        QTest::newRow("half cent at 100 %") << "0.03" << "0.01" << "100.00" << "0.02" << "0.01" << "-66.67";
        // 0.04 / 1.6 = 0.025 gives 0.03, and 0.12 / 1.6 = 0.075 gives 0.08.
        QTest::newRow("half cent at 60 %") << "0.04" << "0.12" << "60.00" << "0.03" << "0.08" << "200.00";
        // 0.01 / 40 × 100 = 0.025 % gives 0.03; in the next row −0.025 gives −0.03.
        QTest::newRow("margin half up") << "40.00" << "40.01" << "20.00" << "33.33" << "33.34" << "0.03";
        QTest::newRow("margin half down") << "40.00" << "39.99" << "20.00" << "33.33" << "33.33" << "-0.03";
        QTest::newRow("no purchase price") << "0.00" << "25.00" << "20.00" << "0.00" << "20.83" << "";
        QTest::newRow("no VAT") << "7.77" << "9.99" << "0.00" << "7.77" << "9.99" << "28.57";
    }
    void amounts()
    {
        QFETCH(QString, pattc);
        QFETCH(QString, pvttc);
        QFETCH(QString, ttva);
        QFETCH(QString, pahtx);
        QFETCH(QString, pvhtx);
        QFETCH(QString, marge);
        // The data tag goes into the label, so each row inserts its own article.
        TArticle a = draft(QStringLiteral("Cas ") + QString::fromLatin1(QTest::currentDataTag()));
        a.PATTC = pattc;
        a.PVTTC = pvttc;
        a.TTVA = ttva;
        QVERIFY(WriteArticle(*ws.dm, a, QStringLiteral("insert")).accepted());
        bool trtok = false;
        // `trtok` is the read's success flag; the view computes PAHTX, PVHTX and MARGE.
        const TArticle back = GetArticleById(*ws.dm, a.IDART, 0, true, trtok);
        QVERIFY(trtok);
        // the database's view
        QCOMPARE(back.PAHTX, pahtx);
        QCOMPARE(back.PVHTX, pvhtx);
        QCOMPARE(back.MARGE, marge);
        // the screen's computation of the same
        QCOMPARE(TDataModule1::TTCTvaToHt(pattc, ttva), pahtx);
        QCOMPARE(TDataModule1::TTCTvaToHt(pvttc, ttva), pvhtx);
        QCOMPARE(TDataModule1::TTCHtToTva(pvttc, pattc), marge);
    }

    // Whoever writes: isql, another program.
    void labourArticleKeptByTheTable()
    {
        // Raw SQL must fail to renumber, delete, or switch on stock management for article 1, and
        // the row must still be there.
        QVERIFY(!ws.sysExec(QStringLiteral("UPDATE TBARTICLE SET IDART = 999 WHERE IDART = 1")));
        QVERIFY(!ws.sysExec(QStringLiteral("DELETE FROM TBARTICLE WHERE IDART = 1")));
        QVERIFY(!ws.sysExec(QStringLiteral("UPDATE TBARTICLE SET STK_GEST = 'Y' WHERE IDART = 1")));
        QCOMPARE(ws.sysRow(QStringLiteral("SELECT COUNT(*) FROM TBARTICLE WHERE IDART = 1")).value(0).toInt(), 1);
    }

    void labourArticleKeepsItsStockSettings()
    {
        bool trtok = false;
        // Through WriteArticle the update is accepted, but the stock settings and supplier are not
        // kept: STK_GEST reads N and the stock and supplier read null, while the label and price
        // are taken. A PVHTX of 70 is 84 divided by 1.2.
        TArticle a = GetArticleById(*ws.dm, kLabourArticle, 0, true, trtok);
        QVERIFY(trtok);
        a.LDESART = QStringLiteral("Main d'oeuvre atelier");
        a.PVTTC = QStringLiteral("84.00");
        a.STK_GEST = QStringLiteral("Y");
        a.STK_RESTANT = QStringLiteral("5.00");
        a.IDFOURNIS = QStringLiteral("7");
        QVERIFY(WriteArticle(*ws.dm, a, QStringLiteral("update")).accepted());
        const QVariantList r = ws.sysRow(
            QStringLiteral("SELECT LDESART, PVHTX, STK_GEST, STK_RESTANT, IDFOURNIS FROM VARTICLE WHERE IDART = 1"));
        QCOMPARE(r.value(0).toString(), QStringLiteral("Main d'oeuvre atelier"));
        QCOMPARE(r.value(1).toDouble(), 70.0);
        QCOMPARE(r.value(2).toString(), QStringLiteral("N"));
        QVERIFY(r.value(3).isNull());
        QVERIFY(r.value(4).isNull());
    }

    void refusedWritesChangeNothing_data()
    {
        // Each row breaks one field of an otherwise valid draft, for example a fractional stock of
        // 2.5 or a rate of 120. An existing code that is not a supplier is refused like an unknown
        // one.
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("msgPart");
        QTest::newRow("an operator as supplier") << "IDFOURNIS" << "1" << "N° de fournisseur 1 inconnu";
        QTest::newRow("unknown supplier") << "IDFOURNIS" << "999" << "N° de fournisseur 999 inconnu";
        QTest::newRow("half a filter") << "STK_RESTANT" << "2.5" << "Stock actuel incorrect";
        QTest::newRow("unknown family") << "IDFAMART" << "999" << "Famille de l'article absente";
        QTest::newRow("negative price") << "PVTTC" << "-1" << "Prix de vente incorrect";
        QTest::newRow("rate above 100") << "TTVA" << "120" << "Taux de TVA incorrect";
    }
    void refusedWritesChangeNothing()
    {
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(QString, msgPart);
        const QStringList before = catalogue(ws);
        TArticle a = draft(QStringLiteral("Refusé"));
        // Any field not named above is taken to be TTVA.
        if (field == QLatin1String("IDFOURNIS"))
            a.IDFOURNIS = value;
        else if (field == QLatin1String("STK_RESTANT"))
            a.STK_RESTANT = value;
        else if (field == QLatin1String("IDFAMART"))
            a.IDFAMART = value;
        else if (field == QLatin1String("PVTTC"))
            a.PVTTC = value;
        else
            a.TTVA = value;
        const ProcAnswer ans = WriteArticle(*ws.dm, a, QStringLiteral("insert"));
        QVERIFY(ans.ran);
        QVERIFY(!ans.accepted());
        QVERIFY2(ans.msg.contains(msgPart), qPrintable(ans.msg));
        // The insert ran but was refused, so the catalogue must be exactly as before.
        QCOMPARE(catalogue(ws), before);
    }

    void familiesInUseStay()
    {
        // Family 2 still has articles, so its deletion runs but is refused with a message naming
        // them.
        const ProcAnswer a = UpdateFamilleArt(*ws.dm, QStringLiteral("delete"), QStringLiteral("2"), QString());
        QVERIFY(a.ran && !a.accepted());
        QVERIFY2(a.msg.startsWith(QStringLiteral("Cette famille est celle de ")), qPrintable(a.msg));
    }

    // A usual supplier deleted by the manager: his articles stay, without him.
    void supplierGone()
    {
        // Deletes client 9 through the procedure, with CR and MSG as outputs. COUNT(IDFOURNIS)
        // counts only non-null suppliers, so {2, 0} means both matching articles remain with no
        // supplier.
        const ProcAnswer a = ProcCall(QStringLiteral("DELETE_CLIENT"), {QStringLiteral("CR"), QStringLiteral("MSG")})
                                 .integer(QStringLiteral("9"))
                                 .run(*ws.dm, ErrLayout::C);
        QVERIFY2(a.accepted(), qPrintable(a.msg));
        QCOMPARE(ws.sysRow(QStringLiteral("SELECT COUNT(*), COUNT(IDFOURNIS) FROM VARTICLE WHERE LDESART LIKE '%Whelen%' "
                                          "OR LDESART LIKE '%Klixon%'")),
                 QVariantList({2, 0}));
    }

    // The stock is the manager's: the plain role is refused by the database.
    void plainUserRefused()
    {
        // A second connection in the MECANO role. Its insert does not run at all, and the
        // recorder's last message names INSERT_TBARTICLE.
        TDataModule1 mecano;
        QVERIFY(connectEmbedded(mecano, ws.path, QStringLiteral("MECANO"), QStringLiteral("USERTAVMR")));
        TArticle a = draft(QStringLiteral("Par le mécanicien"));
        ws.rec->clear();
        QVERIFY(!WriteArticle(mecano, a, QStringLiteral("insert")).ran);
        QVERIFY(ws.rec->last().contains(QStringLiteral("INSERT_TBARTICLE")));
        // `trtok` starts true, so only the failed read can turn it false.
        bool trtok = true;
        GetArticleById(mecano, QStringLiteral("2"), 0, true, trtok);
        QVERIFY(!trtok);
    }
};

QTEST_MAIN(TstStockDb)
#include "tst_stock_db.moc"
