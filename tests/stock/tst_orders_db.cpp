// Purchase orders against the real database, as the manager: numbering,
// the refusals that change nothing, the totals to the cent, the stock on
// reception and after, deletion, and the search by supplier.
#include "article.h"
#include "commande.h"
#include "commandeprint.h"
#include "datamodule.h"
#include "gridrows.h"
#include "testsupport.h"
#include "../reports/reptest.h"

#include <QDate>
#include <QtTest>

using namespace TestSupport;

namespace {

// Gives the remaining stock as the database's text, so a comparison of two readings catches any
// change at all; the steps that expect a move compare it as a number instead.
QString stock(Shop &s, int idart)
{
    return s.sysRow(QStringLiteral("SELECT STK_RESTANT FROM TBARTICLE WHERE IDART = %1").arg(idart)).value(0).toString();
}

// Every order and line, to see that a refusal changed nothing.
QStringList orders(Shop &s)
{
    // Makes a snapshot of every order and line, one text row each, with cells joined by '|'.
    QStringList out;
    // The LEFT JOIN keeps an order with no lines as a row with empty line cells. Sorting by order
    // then line number makes two snapshots of unchanged data equal.
    for (const QVariantList &r : s.sysRows(QStringLiteral(
             "SELECT C.IDCDE, C.DCDE, C.DRECEPT, C.TTVA, C.PTHTX, C.PTTTC, L.IDLIGCDE, L.IDART, L.QTE, L.PAHTX "
             "FROM TBCOMMANDE C LEFT JOIN TBLIGCOMMANDE L ON L.IDCDE = C.IDCDE ORDER BY 1, 7"))) {
        QStringList cells;
        for (const QVariant &v : r)
            cells << v.toString();
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

// Builds a valid header for supplier 7 at a 20 rate. IDCDE is left as InitCommande sets it, and
// newOrder reads back the number the insert gives.
TCommande header(const QString &adr)
{
    TCommande k = InitCommande();
    k.DCDE = QStringLiteral("01/12/2026");
    k.IDFOURNIS = QStringLiteral("7");
    k.ADRFOURNIS = adr;
    k.TTVA = QStringLiteral("20");
    return k;
}

// Builds a valid line. IDLIGCDE is left empty so an insert can fill it in, and addLine passes that
// value back.
TLigCommande line(const QString &idcde, const QString &idart, const QString &qte, const QString &pu)
{
    TLigCommande l;
    l.IDCDE = idcde;
    l.IDART = idart;
    l.LIBELLE = QStringLiteral("Pièce");
    l.QTE = qte;
    l.PAHT = pu;
    return l;
}

} // namespace

// Every slot works on the one Workstation opened in initTestCase, and nothing in this class puts
// the database back between slots, so later slots see the orders, settings and stock left by
// earlier ones.
class TstOrdersDb : public QObject {
    Q_OBJECT
    Workstation ws;

    // Returns an empty string when the insert is refused, so callers check isEmpty before they use
    // the number.
    QString newOrder(const QString &adr = QStringLiteral("Aéro Pièces Services\nToulouse"))
    {
        TCommande k = header(adr);
        const ProcAnswer a = WriteCommande(*ws.dm, k, QStringLiteral("insert"));
        return a.accepted() ? k.IDCDE : QString();
    }
    bool addLine(const QString &idcde, const QString &idart, const QString &qte, const QString &pu,
                 QString *idlig = nullptr)
    {
        TLigCommande l = line(idcde, idart, qte, pu);
        const bool ok = WriteLigCommande(*ws.dm, l, QStringLiteral("insert")).accepted();
        if (idlig)
            *idlig = l.IDLIGCDE;
        return ok;
    }
    // Reloads the stored order so that only DRECEPT differs from what is saved. An empty date
    // takes the reception back off, which receptionAndStock uses to undo stock moves.
    ProcAnswer receive(const QString &idcde, const QString &date)
    {
        bool trtok = true;
        TCommande k = GetCommandeById(*ws.dm, idcde, 0, true, trtok);
        k.DRECEPT = date;
        return WriteCommande(*ws.dm, k, QStringLiteral("update"));
    }

private slots:
    void initTestCase() { QVERIFY(ws.open()); }

    // The "NCOMMANDE" setting: the year's numbers after the demo's, then a
    // running number once the setting is emptied.
    void numbering()
    {
        // The two-digit year picks the band of numbers: for 26 that is 26000001 to 26999999.
        const int yy = QDate::currentDate().year() % 100;
        // The highest number already in this year's band, or 0. If the band already holds
        // 26000002, the next is 26000003; if the band is empty, qMax gives 26000000 and the next
        // is 26000001.
        const qint64 last = ws.sysRow(QStringLiteral("SELECT COALESCE(MAX(IDCDE), 0) FROM TBCOMMANDE WHERE IDCDE > %1 AND IDCDE < %2")
                                          .arg(qint64(yy) * 1000000).arg(qint64(yy + 1) * 1000000))
                                .value(0).toLongLong();
        const QString first = newOrder();
        QCOMPARE(first, QString::number(qMax(last, qint64(yy) * 1000000) + 1));
        QVERIFY(ws.sysExec(QStringLiteral("UPDATE TBPARAM SET VPARAM = '' WHERE CPARAM = 'NCOMMANDE'")));
        const QString running = newOrder();
        // The setting is put back before running is checked, so a failing check cannot leave it
        // empty for the later slots.
        QVERIFY(ws.sysExec(QStringLiteral("UPDATE TBPARAM SET VPARAM = 'AA' WHERE CPARAM = 'NCOMMANDE'")));
        // With the setting empty, the number falls outside every year band, below 1000000.
        QVERIFY2(!running.isEmpty() && running.toLongLong() < 1000000, qPrintable(running));
        bool trtok = true;
        const TCommande k = GetCommandeById(*ws.dm, first, 0, true, trtok);
        QCOMPARE(k.DCDE, QStringLiteral("01/12/2026"));
        QCOMPARE(k.ADRFOURNIS, QStringLiteral("Aéro Pièces Services\nToulouse"));
        // Stored figures come back with two decimals, so "20" reads back as "20.00".
        QCOMPARE(k.TTVA, QStringLiteral("20.00"));
        QCOMPARE(k.PTHTX, QStringLiteral("0.00"));
        QCOMPARE(k.COPECRE, QStringLiteral("GERANT"));
    }

    // Each row breaks a single field of an otherwise valid header or line; msgPart is a piece of
    // the refusal message, not the whole of it.
    void refusals_data()
    {
        QTest::addColumn<QString>("what");   // "header" or "line"
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("msgPart");
        QTest::newRow("no order date") << "header" << "DCDE" << "" << "Date de commande obligatoire";
        QTest::newRow("no address") << "header" << "ADRFOURNIS" << "  " << "adresse du fournisseur";
        QTest::newRow("VAT of 100") << "header" << "TTVA" << "100" << "TVA incorrecte";
        QTest::newRow("negative VAT") << "header" << "TTVA" << "-1" << "TVA incorrecte";
        QTest::newRow("an operator as supplier") << "header" << "IDFOURNIS" << "1" << "fournisseur 1 inconnu";
        QTest::newRow("labour article") << "line" << "IDART" << "1" << "main d'oeuvre";
        QTest::newRow("unknown article") << "line" << "IDART" << "999" << "Article 999 inconnu";
        QTest::newRow("fraction of a whole-number article") << "line" << "QTE" << "2.5" << "unités entières";
        QTest::newRow("negative quantity") << "line" << "QTE" << "-1" << "Quantité incorrecte";
        QTest::newRow("negative price") << "line" << "PAHT" << "-0.01" << "Prix unitaire incorrect";
        QTest::newRow("neither label nor part number") << "line" << "LIBELLE" << "" << "libellé ou un part number";
    }
    void refusals()
    {
        QFETCH(QString, what);
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(QString, msgPart);
        // Uses the demo's pending order number, so the update path also has an existing order to
        // point at.
        const QString idcde = QStringLiteral("26000002");
        const QStringList before = orders(ws);
        ProcAnswer a;
        if (what == QLatin1String("header")) {
            TCommande k = header(QStringLiteral("Hélices et Moteurs de l'Est"));
            k.IDCDE = idcde;
            if (field == QLatin1String("DCDE")) k.DCDE = value;
            if (field == QLatin1String("ADRFOURNIS")) k.ADRFOURNIS = value;
            if (field == QLatin1String("TTVA")) k.TTVA = value;
            if (field == QLatin1String("IDFOURNIS")) k.IDFOURNIS = value;
            // Each refusal must hold for both insert and update, each with its message.
            for (const char *t : {"insert", "update"}) {
                a = WriteCommande(*ws.dm, k, QLatin1String(t));
                QVERIFY2(a.ran && !a.accepted() && a.msg.contains(msgPart), qPrintable(t + (": " + a.msg)));
            }
        } else {
            // Apart from the one field the row changes, this is a valid line: article 7, 2 at
            // 32.00.
            TLigCommande l = line(idcde, QStringLiteral("7"), QStringLiteral("2"), QStringLiteral("32.00"));
            l.IDLIGCDE = QStringLiteral("1");
            if (field == QLatin1String("IDART")) l.IDART = value;
            if (field == QLatin1String("QTE")) l.QTE = value;
            if (field == QLatin1String("PAHT")) l.PAHT = value;
            if (field == QLatin1String("LIBELLE")) l.LIBELLE = value;
            for (const char *t : {"insert", "update"}) {
                a = WriteLigCommande(*ws.dm, l, QLatin1String(t));
                QVERIFY2(a.ran && !a.accepted() && a.msg.contains(msgPart), qPrintable(t + (": " + a.msg)));
            }
        }
        // Compares every order and line with the snapshot, so no refused write may leave a partial
        // change anywhere.
        QCOMPARE(orders(ws), before);
    }

    // 3 at 10.00 at 20 %: 30.00 and 36.00; a decimal article takes 2.5;
    // the rate changed on the header carries to the totals.
    void linesAndTotals()
    {
        const QString id = newOrder();
        QVERIFY(addLine(id, QStringLiteral("7"), QStringLiteral("3"), QStringLiteral("10.00")));
        QVERIFY(addLine(id, QStringLiteral("2"), QStringLiteral("2.5"), QStringLiteral("12.35")));
        bool trtok = true;
        const GridRows g = ListeLigCommande(*ws.dm, id, true, trtok);
        QVERIFY(trtok);
        QCOMPARE(g.rows.size(), 2);
        QCOMPARE(g.rows.at(0).mid(1), (QStringList{"1", "7", "Pièce", "", "3.00", "10.00", "30.00", "20.00", "36.00"}));
        // 2.5 x 12.35 = 30.875 -> 30.88; 12.35 x 1.2 = 14.82, x 2.5 = 37.05
        QCOMPARE(g.rows.at(1).mid(5), (QStringList{"2.50", "12.35", "30.88", "20.00", "37.05"}));
        TCommande k = GetCommandeById(*ws.dm, id, 0, true, trtok);
        // 30.00 + 30.88 = 60.88 and 36.00 + 37.05 = 73.05. The expected VAT, 12.17, equals 73.05 -
        // 60.88, not 60.88 x 0.20 = 12.176 rounded to 12.18.
        QCOMPARE((QStringList{k.PTHTX, k.PTTVA, k.PTTTC}), (QStringList{"60.88", "12.17", "73.05"}));
        k.TTVA = QStringLiteral("5.5");
        QVERIFY(WriteCommande(*ws.dm, k, QStringLiteral("update")).accepted());
        k = GetCommandeById(*ws.dm, id, 0, true, trtok);
        // 10.55 x 3 = 31.65; 13.03 x 2.5 = 32.575 -> 32.58
        QCOMPARE((QStringList{k.PTHTX, k.PTTTC}), (QStringList{"60.88", "64.23"}));
        TLigCommande l = line(id, QStringLiteral("7"), QStringLiteral("4"), QStringLiteral("10.00"));
        l.IDLIGCDE = QStringLiteral("1");
        QVERIFY(WriteLigCommande(*ws.dm, l, QStringLiteral("update")).accepted());
        l.IDLIGCDE = QStringLiteral("2");
        QVERIFY(WriteLigCommande(*ws.dm, l, QStringLiteral("delete")).accepted());
        k = GetCommandeById(*ws.dm, id, 0, true, trtok);
        QCOMPARE(k.PTHTX, QStringLiteral("40.00"));
    }

    // Stock moves once on reception, by the difference on a received line,
    // back when the date goes; unmanaged articles never move; a received
    // order is not deleted, a pending one goes with its lines.
    void receptionAndStock()
    {
        // Article 26 no longer has its stock managed, so its line must never move stock; the
        // setting is not put back afterwards.
        QVERIFY(ws.sysExec(QStringLiteral("UPDATE TBARTICLE SET STK_GEST = 'N' WHERE IDART = 26")));
        const QString s7 = stock(ws, 7), s2 = stock(ws, 2), s26 = stock(ws, 26);
        const QString id = newOrder();
        QString lig7;
        QVERIFY(addLine(id, QStringLiteral("7"), QStringLiteral("3"), QStringLiteral("32.00"), &lig7));
        QVERIFY(addLine(id, QStringLiteral("2"), QStringLiteral("1.5"), QStringLiteral("12.00")));
        QVERIFY(addLine(id, QStringLiteral("26"), QStringLiteral("50"), QStringLiteral("0.45")));
        // Lines added to an order not yet received leave stock as it was.
        QCOMPARE(stock(ws, 7), s7);

        // d7 and d2 are totals since the start, not the change made by one step.
        struct Step {
            const char *what;
            std::function<ProcAnswer()> act;
            double d7, d2;   // stock against the start
        };
        const QList<Step> steps{
            {"received", [&] { return receive(id, QStringLiteral("05/12/2026")); }, 3, 1.5},
            {"date changed", [&] { return receive(id, QStringLiteral("06/12/2026")); }, 3, 1.5},
            {"received line changed", [&] {
                 TLigCommande l = line(id, QStringLiteral("7"), QStringLiteral("5"), QStringLiteral("32.00"));
                 l.IDLIGCDE = lig7;
                 return WriteLigCommande(*ws.dm, l, QStringLiteral("update"));
             }, 5, 1.5},
            {"line added once received", [&] {
                 TLigCommande l = line(id, QStringLiteral("2"), QStringLiteral("2"), QStringLiteral("12.00"));
                 return WriteLigCommande(*ws.dm, l, QStringLiteral("insert"));
             }, 5, 3.5},
            {"line moved to another article", [&] {
                 TLigCommande l = line(id, QStringLiteral("2"), QStringLiteral("5"), QStringLiteral("12.00"));
                 l.IDLIGCDE = lig7;
                 return WriteLigCommande(*ws.dm, l, QStringLiteral("update"));
             }, 0, 8.5},
            {"reception removed", [&] { return receive(id, QString()); }, 0, 0},
        };
        for (const Step &st : steps) {
            const ProcAnswer a = st.act();
            QVERIFY2(a.accepted(), qPrintable(QLatin1String(st.what) + ": " + a.msg));
            QCOMPARE(stock(ws, 7).toDouble(), s7.toDouble() + st.d7);
            QCOMPARE(stock(ws, 2).toDouble(), s2.toDouble() + st.d2);
            // Compared as text: an unmanaged article must not change at all.
            QCOMPARE(stock(ws, 26), s26);
        }

        // The order is received again so that deleting it can be refused.
        QVERIFY(receive(id, QStringLiteral("07/12/2026")).accepted());
        // Only IDCDE is filled in: the delete needs no other field.
        TCommande k;
        k.IDCDE = id;
        const QStringList before = orders(ws);
        ProcAnswer a = WriteCommande(*ws.dm, k, QStringLiteral("delete"));
        QVERIFY2(a.ran && !a.accepted() && a.msg.contains(QStringLiteral("reçue")), qPrintable(a.msg));
        QCOMPARE(orders(ws), before);
        // Taking the reception back off undoes the stock moves, which the last checks confirm, and
        // lets the delete go through.
        QVERIFY(receive(id, QString()).accepted());
        QVERIFY(WriteCommande(*ws.dm, k, QStringLiteral("delete")).accepted());
        // Deleting the order takes its lines with it.
        QVERIFY(ws.sysRows(QStringLiteral("SELECT 1 FROM TBLIGCOMMANDE WHERE IDCDE = ") + id).isEmpty());
        QCOMPARE(stock(ws, 7), s7);
        QCOMPARE(stock(ws, 2), s2);
    }

    // An article on an order keeps its code.
    void articleOnOrder()
    {
        // Deleting an article that a pending order uses is refused with a message about its use.
        TArticle a = InitArticle();
        a.IDART = QStringLiteral("13");   // on the demo's pending order
        const ProcAnswer ans = WriteArticle(*ws.dm, a, QStringLiteral("delete"));
        QVERIFY2(ans.ran && !ans.accepted() && ans.msg.contains(QStringLiteral("utilisé")), qPrintable(ans.msg));
    }

    // The text is bound: accents and apostrophes as typed, any case.
    void search_data()
    {
        // From the rows: 0 lists every order whatever the text, 1 matches the start of the
        // address, 2 matches text anywhere in it.
        QTest::addColumn<int>("critere");
        QTest::addColumn<QString>("texte");
        QTest::addColumn<bool>("found");
        QTest::newRow("containing, apostrophe") << 2 << "l'aéro-club" << true;
        QTest::newRow("starting, accent") << 1 << "ÉCOLE DE L'AIR" << true;
        // "aéro-club" is in the middle of the address, so searching for text at the start must not
        // find the order.
        QTest::newRow("starting, middle word") << 1 << "aéro-club" << false;
        QTest::newRow("every order") << 0 << "personne" << true;
    }
    void search()
    {
        QFETCH(int, critere);
        QFETCH(QString, texte);
        QFETCH(bool, found);
        // Static, so the order is made on the first row and shared by the others instead of making
        // one order for each row.
        static QString id;
        if (id.isEmpty())
            id = newOrder(QStringLiteral("École de l'Air, L'Aéro-Club\nSalon-de-Provence"));
        QVERIFY(!id.isEmpty());
        bool trtok = true;
        const GridRows g = RechercheCommande(*ws.dm, critere, texte, trtok);
        QVERIFY(trtok);
        QStringList ids;
        for (const QStringList &r : g.rows)
            ids << r.at(0);
        QCOMPARE(ids.contains(id), found);
        // Listing every order must also show the demo's 26000001, which has no "personne" in it.
        if (critere == 0)
            QVERIFY(ids.contains(QStringLiteral("26000001")));
    }

    // Every column the printed order shows, at the longest value the
    // database takes (the free texts a few lines long), prints whole.
    void longestValuesPrintWhole_data()
    {
        QTest::addColumn<QString>("field");
        for (const char *f : {"ADRFOURNIS", "TEXTELIBRE", "LIBELLE", "PN", "PAHTX", "PA", "PTHTX", "PTTTC"})
            QTest::newRow(f) << QString(f);
    }
    void longestValuesPrintWhole()
    {
        QFETCH(QString, field);
        // Static, so the order and its PDF are built once on the first row; each later row only
        // looks for its own value in the same PDF.
        static QMap<QString, QString> values;
        static QString pdf;
        if (values.isEmpty()) {
            values["ADRFOURNIS"] = RepTest::longest("Aéro Pièces Services Wittenheim\n", 400).trimmed();
            values["TEXTELIBRE"] = RepTest::longest("Livraison urgente au hangar W-12 avant midi", 400);
            values["LIBELLE"] = RepTest::longest("Démarreur Sky-Tec 149-12LS révision générale", 127);
            values["PN"] = RepTest::longest("PN-149-12LS-WM", 32);
            const QString id = newOrder(values["ADRFOURNIS"]);
            QVERIFY(!id.isEmpty());
            // Quantity 1, so the line total shows the same figure as the unit price.
            QVERIFY(addLine(id, QStringLiteral("7"), QStringLiteral("1"), QStringLiteral("9999999.99")));
            // Label and part number go straight into the table as bound parameters, so accents and
            // apostrophes are stored as typed.
            QVERIFY(ws.sysExec(QStringLiteral("UPDATE TBLIGCOMMANDE SET LIBELLE = ?, PN = ? WHERE IDCDE = ?"),
                               {values["LIBELLE"], values["PN"], id.toInt()}));
            QVERIFY(ws.sysExec(QStringLiteral("UPDATE TBCOMMANDE SET TEXTELIBRE = ? WHERE IDCDE = ?"),
                               {values["TEXTELIBRE"], id.toInt()}));
            bool trtok = true;
            const TCommande k = GetCommandeById(*ws.dm, id, 0, true, trtok);
            // The price is formatted by the same CompleteCurrency helper the program uses. PA is
            // the same text because the quantity is 1.
            values["PAHTX"] = TDataModule1::CompleteCurrency(QStringLiteral("9999999.99"));
            values["PA"] = values["PAHTX"];
            // The totals are taken from the stored order as it reads back, with the currency sign
            // the print adds.
            values["PTHTX"] = k.PTHTX.trimmed() + QStringLiteral(" €");
            values["PTTTC"] = k.PTTTC.trimmed() + QStringLiteral(" €");
            pdf = PrintCommande(*ws.dm, id);
            QVERIFY(!pdf.isEmpty());
        }
        // pdfMissing is empty when the value is in the PDF whole; otherwise it holds what was
        // missing, which is shown on failure.
        const QString missing = RepTest::pdfMissing(pdf, values.value(field));
        QVERIFY2(missing.isEmpty(), qPrintable(missing));
    }
};

QTEST_MAIN(TstOrdersDb)
#include "tst_orders_db.moc"
