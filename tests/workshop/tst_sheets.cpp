// Maintenance sheets against a demo shop: the amounts of VENTRETIEN are
// the screen's to the cent, the lines move the stock and give it back, an
// invoiced sheet stays as it is whoever writes, the activities a sheet
// may charge and link, and a refused save changes nothing.  Demo operator
// 1 runs aircraft 1, operator 3 aircraft 3; article 7 is a managed filter
// counted by the unit, article 2 a managed oil by the litre.
#include "cra.h"
#include "datamodule.h"
#include "entretien.h"
#include "entretienprint.h"
#include "gridrows.h"
#include "procanswer.h"
#include "proccall.h"
#include "shop.h"
#include "testsupport.h"
#include "../reports/reptest.h"

#include <QFile>
#include <QRegularExpression>
#include <QtTest>
#include <functional>

using namespace TestSupport;

namespace {

// Builds a sheet with both labour durations at 0h00 and the rate at 60.00 TTC with 20% VAT. The
// amounts then depend only on what a test sets. A date left out, as the exit date by default,
// stays an empty string.
Tentretien sheet(const QString &client, const QString &aircraft, const QString &dent, const QString &dsor = QString())
{
    Tentretien e = InitEntretien();
    e.IDCLIENT = client;
    e.IDAIRCRAFT = aircraft;
    e.DATE_ENT = dent;
    e.DATE_SOR = dsor;
    e.LIBTITRE = QStringLiteral("Visite 50 h");
    e.HDV_ENTH = QStringLiteral("1200");
    e.HDV_ENTM = QStringLiteral("00");
    e.PUMOTTC = QStringLiteral("60.00");
    e.MOTTVA = QStringLiteral("20.00");
    e.MOVISTOTH = QStringLiteral("0");
    e.MOVISTOTM = QStringLiteral("00");
    e.MOSUPTOTH = QStringLiteral("0");
    e.MOSUPTOTM = QStringLiteral("00");
    return e;
}

// Builds a line at 20% VAT with BFOURNIS "N" by default, so the article counts as the shop's. A
// test passes "Y" for an article the operator supplied. An empty idart makes a free line that
// touches no article's stock.
TENTRETIENLIG line(const QString &sheet, const QString &idart, const QString &qte, const QString &puttc,
                   const QString &tva = QStringLiteral("20.00"), const QString &fournis = QStringLiteral("N"))
{
    TENTRETIENLIG l = InitEntretienLig(sheet);
    l.IDART = idart;
    l.LDESART = QStringLiteral("Article ") + idart;
    l.QQTE = qte;
    l.PUTTC = puttc;
    l.TXTVA = tva;
    l.BFOURNIS = fournis;
    return l;
}

QString stock(Shop &s, int idart)
{
    return s.sysRow(QStringLiteral("SELECT STK_RESTANT FROM TBARTICLE WHERE IDART = %1").arg(idart)).value(0).toString();
}

} // namespace

class TstSheets : public QObject {
    Q_OBJECT
    Workstation ws;

    // The sheet is taken by value so the insert can fill in its IDENTRETIEN. A refused insert
    // yields an empty string, which the callers check before they use the id.
    QString created(Tentretien e)
    {
        const ProcAnswer a = WriteEntretien(*ws.dm, e, QStringLiteral("insert"));
        return a.accepted() ? e.IDENTRETIEN : QString();
    }

private slots:
    // Every slot writes through ws.dm and reads through ws.sysRow, so the workstation must open
    // before the first of them.
    void initTestCase() { QVERIFY(ws.open()); }

    // Labour from hours and minutes at a rate, lines with VAT, totals: the
    // view, the screen's computation and the fixed values agree.
    void amounts()
    {
        // Each case checks the labour at hours and minutes, plus optional lines, against the view,
        // MontantMO, TotauxEntretien and the grid. Minutes become hundredths of an hour before the
        // rate applies, so 1h20 is 1.33 h, which at 60.00 gives 79.80.
        struct Case {
            const char *what;
            QString h, m, rate, tva;
            QList<QStringList> lines;   // quantity, unit price incl. VAT, VAT rate
            QString visTtc, visHt, linesTtc, linesHt, total, vat;
        };
        // In the fourth case, 2h45 at 78.00 is 214.50, or 178.75 before tax. The lines are 118.80,
        // then 1.5 × 0.33 = 0.495 rounded up to 0.50, then 52.80, which adds to 172.10. Before tax
        // they are 99.00 + 0.42 + 50.05 = 149.47, the last at 5.5%. The total is 386.60, with
        // 58.38 of VAT.
        const QList<Case> cases{
            {"half an hour", "0", "30", "50.00", "20.00", {}, "25.00", "20.83", "0.00", "0.00", "25.00", "4.17"},
            {"1h20 is 1.33 h", "1", "20", "60.00", "20.00", {}, "79.80", "66.50", "0.00", "0.00", "79.80", "13.30"},
            {"one minute is 0.02 h", "0", "01", "100.00", "20.00", {}, "2.00", "1.67", "0.00", "0.00", "2.00", "0.33"},
            {"lines, a half cent away from zero", "2", "45", "78.00", "20.00",
             {{"6", "19.80", "20.00"}, {"1.5", "0.33", "20.00"}, {"1", "52.80", "5.50"}},
             "214.50", "178.75", "172.10", "149.47", "386.60", "58.38"},
            {"no VAT", "10", "15", "62.50", "0.00", {{"3", "12.25", "0.00"}},
             "640.63", "640.63", "36.75", "36.75", "677.38", "0.00"},
        };
        for (const Case &c : cases) {
            Tentretien e = sheet("1", "1", "01/03/2012");
            e.MOVISTOTH = c.h;
            e.MOVISTOTM = c.m;
            e.PUMOTTC = c.rate;
            e.MOTTVA = c.tva;
            QVERIFY2(WriteEntretien(*ws.dm, e, QStringLiteral("insert")).accepted(), c.what);
            // The screen's function must give the same labour amount as the view reads back, so
            // what the sheet showed and what is stored agree.
            QCOMPARE(MontantMO(c.h, c.m, c.rate), c.visTtc);
            for (const QStringList &l : c.lines) {
                TENTRETIENLIG x = line(e.IDENTRETIEN, QString(), l.at(0), l.at(1), l.at(2));
                QVERIFY2(WriteLigEntretien(*ws.dm, x, QStringLiteral("insert")).accepted(), c.what);
            }
            bool ok = true;
            // The sheet is read back by its id after the lines are written, so the P* amounts are
            // those computed from the stored rows, not from the struct that was sent.
            const Tentretien r = GetEntretienById(*ws.dm, e.IDENTRETIEN, 0, true, ok);
            QVERIFY(ok);
            QCOMPARE(r.PMOVISTTC, c.visTtc);
            QCOMPARE(r.PMOVISHTX, c.visHt);
            QCOMPARE(r.PTOTARTTTC, c.linesTtc);
            QCOMPARE(r.PTOTARTHTX, c.linesHt);
            // No extra labour was entered, and it still reads "0.00" rather than an empty string.
            QCOMPARE(r.PMOSUPTTC, QStringLiteral("0.00"));
            const EntretienTotaux t = TotauxEntretien(r);
            QCOMPARE(t.ttc, c.total);
            QCOMPARE(t.tva, c.vat);
            // the grid's line totals add up to the view's
            bool gok = true;
            const GridRows g = ListeLigEntretien(*ws.dm, e.IDENTRETIEN, true, true, gok);
            QVERIFY(gok);
            // Each grid row's total TTC, in column 15, is rounded to whole cents before summing.
            // The comparison with the view's line total is then exact and no float error builds up
            // over the rows.
            __int128 sum = 0;
            for (const QStringList &row : g.rows)
                sum += __int128(qRound64(row.at(15).toDouble() * 100));
            QCOMPARE(qint64(sum), qRound64(c.linesTtc.toDouble() * 100));
        }
        // an empty amount counts 0.00; a negative rate has no amount
        Tentretien empty = InitEntretien();
        empty.PMOVISTTC = QStringLiteral("10.00");
        empty.PMOVISHTX = QStringLiteral("8.33");
        QCOMPARE(TotauxEntretien(empty).ttc, QStringLiteral("10.00"));
        // MontantMO answers an empty string for a negative rate, not a negative amount.
        QCOMPARE(MontantMO(QStringLiteral("1"), QStringLiteral("00"), QStringLiteral("-60.00")), QString());
    }

    // The stock of managed articles follows the lines, an article supplied
    // by the operator moves nothing, and deleting the sheet gives it all
    // back and frees its activities.
    void stockOfLines()
    {
        // Both stock levels are taken after the sheet exists and before any line. Each check below
        // is then a difference from these starting values.
        const QString id = created(sheet("1", "1", "02/03/2012"));
        QVERIFY(!id.isEmpty());
        const QString filtre = stock(ws, 7), huile = stock(ws, 2);
        TENTRETIENLIG f = line(id, "7", "2", "52.80");
        QVERIFY(WriteLigEntretien(*ws.dm, f, QStringLiteral("insert")).accepted());
        TENTRETIENLIG h = line(id, "2", "5.5", "19.80");
        QVERIFY(WriteLigEntretien(*ws.dm, h, QStringLiteral("insert")).accepted());
        // The operator's own filter is written after the shop's lines. The stock checks below show
        // that only 2 filters and 5.5 litres went out.
        TENTRETIENLIG own = line(id, "7", "1", "52.80", "20.00", "Y");
        QVERIFY(WriteLigEntretien(*ws.dm, own, QStringLiteral("insert")).accepted());
        QCOMPARE(stock(ws, 7).toDouble(), filtre.toDouble() - 2);
        QCOMPARE(stock(ws, 2).toDouble(), huile.toDouble() - 5.5);
        // the supplied article costs nothing
        QCOMPARE(ws.sysRow(QStringLiteral("SELECT PUTTC FROM TBENTRETIENLIG WHERE IDLIGENT = ") + own.IDLIGENT)
                     .value(0).toDouble(), 0.0);
        // Raising the quantity from 2 to 3 takes one more filter, so only the difference moves the
        // stock, not a second full withdrawal.
        f.QQTE = QStringLiteral("3");
        QVERIFY(WriteLigEntretien(*ws.dm, f, QStringLiteral("update")).accepted());
        QCOMPARE(stock(ws, 7).toDouble(), filtre.toDouble() - 3);
        // Deleting the oil line must give back exactly the 5.5 litres, so the stock text is
        // compared for equality.
        QVERIFY(WriteLigEntretien(*ws.dm, h, QStringLiteral("delete")).accepted());
        QCOMPARE(stock(ws, 2), huile);
        // an article counted by the unit takes no fraction, the labour no line
        TENTRETIENLIG half = line(id, "7", "1.5", "52.80");
        // Article 7 is counted by the unit, so a quantity of 1.5 is refused.
        QVERIFY(!WriteLigEntretien(*ws.dm, half, QStringLiteral("insert")).accepted());
        // Article 1 is refused as a line. The answer's message must name the labour.
        TENTRETIENLIG mo = line(id, "1", "1", "78.00");
        const ProcAnswer a = WriteLigEntretien(*ws.dm, mo, QStringLiteral("insert"));
        QVERIFY(a.msg.contains(QStringLiteral("main d'oeuvre")));
        // the article in use keeps its code
        QVERIFY(!ws.sysExec(QStringLiteral("DELETE FROM TBARTICLE WHERE IDART = 7")));

        // A sheet to delete needs nothing but its id.
        Tentretien e = InitEntretien();
        e.IDENTRETIEN = id;
        QVERIFY(WriteEntretien(*ws.dm, e, QStringLiteral("delete")).accepted());
        // The filter's stock returns to its first value, which includes the 3 units of the updated
        // line. The operator's own filter never moved it.
        QCOMPARE(stock(ws, 7), filtre);
        QCOMPARE(ws.sysRow(QStringLiteral("SELECT COUNT(*) FROM TBENTRETIENLIG WHERE IDENTRETIEN = ") + id)
                     .value(0).toInt(), 0);
    }

    // Invoiced, a sheet is refused every change, whoever writes; the flag
    // sent by a stale screen is ignored.
    void invoicedSheetRefused()
    {
        // This uses operator 3's own aircraft and gives an exit date, so the saves before
        // invoicing are accepted.
        Tentretien e = sheet("3", "3", "03/03/2012", "05/03/2012");
        QVERIFY(WriteEntretien(*ws.dm, e, QStringLiteral("insert")).accepted());
        TENTRETIENLIG l = line(e.IDENTRETIEN, "7", "1", "52.80");
        QVERIFY(WriteLigEntretien(*ws.dm, l, QStringLiteral("insert")).accepted());
        // a stale screen does not invoice either
        e.BFAC = QStringLiteral("Y");
        QVERIFY(WriteEntretien(*ws.dm, e, QStringLiteral("update")).accepted());
        QCOMPARE(ws.sysRow(QStringLiteral("SELECT BFAC FROM TBENTRETIEN WHERE IDENTRETIEN = ") + e.IDENTRETIEN)
                     .value(0).toString().trimmed(), QStringLiteral("N"));
        // Invoicing is set by a direct statement, and the filter stock is read only afterwards.
        // Any later movement would then show against it.
        QVERIFY(ws.sysExec(QStringLiteral("UPDATE TBENTRETIEN SET BFAC = 'Y' WHERE IDENTRETIEN = ") + e.IDENTRETIEN));
        const QString filtre = stock(ws, 7);

        // The screen now sends BFAC "N" with a new title, and it still cannot undo the invoice.
        // Update, delete and every line operation are refused.
        e.BFAC = QStringLiteral("N");
        e.LIBTITRE = QStringLiteral("Changé");
        QVERIFY(!WriteEntretien(*ws.dm, e, QStringLiteral("update")).accepted());
        QVERIFY(!WriteEntretien(*ws.dm, e, QStringLiteral("delete")).accepted());
        TENTRETIENLIG more = line(e.IDENTRETIEN, "7", "1", "52.80");
        QVERIFY(!WriteLigEntretien(*ws.dm, more, QStringLiteral("insert")).accepted());
        l.QQTE = QStringLiteral("4");
        QVERIFY(!WriteLigEntretien(*ws.dm, l, QStringLiteral("update")).accepted());
        QVERIFY(!WriteLigEntretien(*ws.dm, l, QStringLiteral("delete")).accepted());
        // nor through a plain statement of the administrator
        QVERIFY(!ws.sysExec(QStringLiteral("UPDATE TBENTRETIEN SET LIBTITRE = 'x' WHERE IDENTRETIEN = ") + e.IDENTRETIEN));
        QVERIFY(!ws.sysExec(QStringLiteral("DELETE FROM TBENTRETIENLIG WHERE IDENTRETIEN = ") + e.IDENTRETIEN));
        // A single row checks that the title, the flag and the quantity of the first line are all
        // as they were before invoicing.
        const QVariantList r = ws.sysRow(QStringLiteral("SELECT LIBTITRE, BFAC, (SELECT QQTE FROM TBENTRETIENLIG WHERE IDLIGENT = %1) "
                                                        "FROM TBENTRETIEN WHERE IDENTRETIEN = %2").arg(l.IDLIGENT, e.IDENTRETIEN));
        QCOMPARE(r.value(0).toString(), QStringLiteral("Visite 50 h"));
        QCOMPARE(r.value(1).toString().trimmed(), QStringLiteral("Y"));
        QCOMPARE(r.value(2).toDouble(), 1.0);
        QCOMPARE(stock(ws, 7), filtre);
    }

    // The activities a sheet may charge, with and without exit date, and
    // what a link takes.
    void activitySelection()
    {
        // Client 13 is created for this test. The activities below are filed under it, and the
        // grid is filtered on it, which leaves out rows from other slots.
        QVERIFY(ws.sysExec(QStringLiteral("INSERT INTO TBCLIENT (IDCLIENT, IDTYPCONTACT, CODESTATUT, NOM) "
                                          "VALUES (13, 3, 0, 'Lemaire')")));
        const QString visite = ws.sysRow(QStringLiteral("SELECT IDPOSTE FROM TBCRAPOSTE WHERE LIBPOSTE = 'Visite'"))
                                   .value(0).toString();
        // The lambda records one hour of activity on the "Visite" post. It returns the new
        // activity's id only when the call succeeds and CR is "0", and an empty string otherwise.
        auto act = [&](const QString &day, const QString &client, const QString &aircraft, const QString &h) {
            TCra c = InitTCra(QStringLiteral("13"));
            c.DATEACT = day;
            c.IDCLIENT = client;
            c.IDAIRCRAFT = aircraft;
            c.NBHEURE = h;
            c.NBHEURESUP = QStringLiteral("0.00");
            c.IDPOSTE = visite;
            return UpdateCraById(*ws.dm, c, QStringLiteral("insert")) && c.CR == QLatin1String("0") ? c.ID : QString();
        };
        // Dates are set around the sheets' entry on 02/02/2011 and the finished sheet's exit on
        // 10/02/2011. One activity falls before, one between and one after. The fourth belongs to
        // operator 3.
        const QString before = act("01/02/2011", "1", "1", "1.50");
        const QString during = act("03/02/2011", "1", "1", "0.25");
        const QString after = act("20/02/2011", "1", "1", "2.00");
        const QString other = act("03/02/2011", "3", "3", "1.00");
        QVERIFY(!before.isEmpty() && !during.isEmpty() && !after.isEmpty() && !other.isEmpty());
        const QString open = created(sheet("1", "1", "02/02/2011"));
        const QString done = created(sheet("1", "1", "02/02/2011", "10/02/2011"));
        QVERIFY(!open.isEmpty() && !done.isEmpty());

        // Each offered activity comes back as its id, marked "*" when column 0 is filled, which
        // means it is linked to the sheet asked for. Only client 13's rows count.
        auto ids = [&](const QString &s, const QString &dsor) {
            bool ok = true;
            const GridRows g = ListeMOAppareil(*ws.dm, s, "1", "1", "02/02/2011", dsor, true, ok);
            QStringList out;
            for (const QStringList &r : g.rows)
                if (r.at(6) == QLatin1String("13"))
                    out << r.at(7) + (r.at(0).isEmpty() ? QString() : QStringLiteral("*"));
            return out;
        };
        // The open sheet offers the activities from its entry onward, so it shows "during" and
        // "after". "before" and the other operator's activity are left out.
        QCOMPARE(ids(open, QString()), (QStringList{during, after}));
        // With an exit date, only "during" falls between entry and exit.
        QCOMPARE(ids(done, "10/02/2011"), (QStringList{during}));

        // as the sheet screen applies its link file
        auto linkCr = [&](const QString &s, const QString &lien, const QString &day, const QString &id) {
            // The procedure takes the sheet, the sheet to link to, the day, client 13 and the
            // activity. An empty link asks to free the activity. "?" marks a call that did not
            // run.
            const ProcAnswer a = ProcCall(QStringLiteral("LINK_TBCRA"), {QStringLiteral("CR"), QStringLiteral("MSG")})
                                     .integer(s)
                                     .integer(lien)
                                     .date(day)
                                     .integer(QStringLiteral("13"))
                                     .integer(id)
                                     .run(*ws.dm, ErrLayout::G);
            return a.ran ? a.cr.trimmed() : QStringLiteral("?");
        };
        // Linking "during" to the finished sheet succeeds with CR "0".
        QCOMPARE(linkCr(done, done, "03/02/2011", during), QStringLiteral("0"));
        // taken by the finished sheet: gone from the other's choice, ticked on its own
        QCOMPARE(ids(open, QString()), (QStringList{after}));
        QCOMPARE(ids(done, "10/02/2011"), (QStringList{during + "*"}));
        // another sheet neither takes nor frees it; another operator's is refused
        QCOMPARE(linkCr(open, open, "03/02/2011", during), QStringLiteral("1"));
        QCOMPARE(linkCr(open, QString(), "03/02/2011", during), QStringLiteral("0"));
        QCOMPARE(ws.sysRow(QStringLiteral("SELECT IDENTRETIEN FROM TBCRA WHERE ID = ") + during).value(0).toString(), done);
        // Another operator's activity cannot be linked, and neither can one given to a sheet id
        // with no row.
        QCOMPARE(linkCr(open, open, "03/02/2011", other), QStringLiteral("1"));
        QCOMPARE(linkCr("999999", "999999", "20/02/2011", after), QStringLiteral("1"));
        // invoiced: its activities stay, no link changes
        QVERIFY(ws.sysExec(QStringLiteral("UPDATE TBENTRETIEN SET BFAC = 'Y' WHERE IDENTRETIEN = ") + done));
        QCOMPARE(linkCr(done, QString(), "03/02/2011", during), QStringLiteral("1"));
        QVERIFY(!ws.sysExec(QStringLiteral("UPDATE TBCRA SET NBHEURE = 1 WHERE ID = ") + during));
        QVERIFY(ids(open, QString()) == QStringList{after});
        // deleting a sheet frees its activities
        QCOMPARE(linkCr(open, open, "20/02/2011", after), QStringLiteral("0"));
        Tentretien e = InitEntretien();
        e.IDENTRETIEN = open;
        QVERIFY(WriteEntretien(*ws.dm, e, QStringLiteral("delete")).accepted());
        QVERIFY(ws.sysRow(QStringLiteral("SELECT IDENTRETIEN FROM TBCRA WHERE ID = ") + after).value(0).isNull());
    }

    // A refused save answers why, keeps what was typed and changes nothing.
    void refusedSaveKeepsTyped()
    {
        // The stored sheet keeps "Visite 50 h". Each refused update below must leave that title in
        // the database.
        Tentretien e = sheet("1", "1", "04/03/2012");
        QVERIFY(WriteEntretien(*ws.dm, e, QStringLiteral("insert")).accepted());
        struct Case {
            const char *what;
            std::function<void(Tentretien &)> change;
            QString msgPart;
        };
        // Each case breaks one rule and gives a piece of the message expected with the refusal.
        // The year 2100 is used as an exit date that is surely after today.
        const QList<Case> cases{
            {"exit before entry", [](Tentretien &x) { x.DATE_SOR = QStringLiteral("01/03/2012"); }, "antérieure"},
            {"exit after today", [](Tentretien &x) { x.DATE_SOR = QStringLiteral("01/01/2100"); }, "aujourd'hui"},
            {"negative rate", [](Tentretien &x) { x.PUMOTTC = QStringLiteral("-60.00"); }, "Tarif horaire"},
            {"no operator", [](Tentretien &x) { x.IDCLIENT.clear(); }, "Exploitant obligatoire"},
            {"aircraft of another operator", [](Tentretien &x) { x.IDAIRCRAFT = QStringLiteral("3"); }, "n'est pas exploité"},
        };
        for (const Case &c : cases) {
            // Each case starts from a fresh copy of the stored sheet, with a new title as if still
            // being typed, so the refusals do not add up.
            Tentretien typed = e;
            typed.LIBTITRE = QStringLiteral("Saisie en cours");
            c.change(typed);
            // The copy taken before the save shows that a refused WriteEntretien alters none of
            // the fields the user typed.
            const Tentretien kept = typed;
            const ProcAnswer a = WriteEntretien(*ws.dm, typed, QStringLiteral("update"));
            QVERIFY2(!a.accepted(), c.what);
            QVERIFY2(a.msg.contains(c.msgPart), qPrintable(a.msg));
            QCOMPARE(typed.LIBTITRE, kept.LIBTITRE);
            QCOMPARE(typed.DATE_SOR, kept.DATE_SOR);
            QCOMPARE(typed.PUMOTTC, kept.PUMOTTC);
            QCOMPARE(ws.sysRow(QStringLiteral("SELECT LIBTITRE FROM TBENTRETIEN WHERE IDENTRETIEN = ") + e.IDENTRETIEN)
                         .value(0).toString(), QStringLiteral("Visite 50 h"));
        }
    }

    // The printed sheet carries the view's amounts and the totals computed
    // from them: the invoice equals what the screen showed.
    void printedSheet()
    {
        // The extra labour of 1h20 is 1.33 h at 78.00, or 103.74. The visit's 214.50 and the
        // lines' 172.10 bring the total to 490.34.
        Tentretien e = sheet("1", "1", "05/03/2012", "08/03/2012");
        e.MOVISTOTH = QStringLiteral("2");
        e.MOVISTOTM = QStringLiteral("45");
        e.PUMOTTC = QStringLiteral("78.00");
        e.MOSUPTOTH = QStringLiteral("1");
        e.MOSUPTOTM = QStringLiteral("20");
        // This detail holds a double CRLF break, which the print makes single. The four tasks then
        // fill two columns of two.
        e.TEXTE1 = QStringLiteral("Vidange moteur\r\n\r\nRemplacement du filtre à huile\nContrôle des bougies\n"
                                  "Essais moteur au sol");
        e.TEXTE2 = QStringLiteral("Remplacement d'une chambre à air");
        QVERIFY(WriteEntretien(*ws.dm, e, QStringLiteral("insert")).accepted());
        // The free line has no article, and the oil and filter lines move stock as in
        // stockOfLines.
        for (const QStringList &l : QList<QStringList>{{"2", "6", "19.80"}, {"", "1.5", "0.33"}, {"7", "1", "52.80"}}) {
            TENTRETIENLIG x = line(e.IDENTRETIEN, l.at(0), l.at(1), l.at(2));
            QVERIFY(WriteLigEntretien(*ws.dm, x, QStringLiteral("insert")).accepted());
        }
        bool ok = true;
        const Tentretien r = GetEntretienById(*ws.dm, e.IDENTRETIEN, 0, true, ok);
        const EntretienTotaux t = TotauxEntretien(r);
        QCOMPARE(r.PMOSUPTTC, QStringLiteral("103.74"));   // 1.33 h at 78.00
        QCOMPARE(t.ttc, QStringLiteral("490.34"));
        // The recorder is emptied before printing, so a failed print shows only its own messages.
        ws.rec->clear();
        const QString file = PrintEntretienPdf(*ws.dm, e.IDENTRETIEN);
        QVERIFY2(!file.isEmpty(), qPrintable(ws.rec->texts().join(" | ")));
        const QString op = ws.sysRow(QStringLiteral("SELECT RAISOC FROM TBCLIENT WHERE IDCLIENT = 1")).value(0).toString();
        // The file lies in MesDocDir under the name built from the operator's company name and the
        // sheet's id.
        QCOMPARE(file, ws.dm->MesDocDir + EntretienPdfName(op, e.IDENTRETIEN));
        // When TAV_SHOTS names a folder, the printed sheet is copied there. Any earlier copy is
        // removed first, so the copy does not fail on an existing file.
        if (!qEnvironmentVariableIsEmpty("TAV_SHOTS")) {
            QFile::remove(qEnvironmentVariable("TAV_SHOTS") + "/fiche_entretien.pdf");
            QFile::copy(file, qEnvironmentVariable("TAV_SHOTS") + "/fiche_entretien.pdf");
        }
        if (!qEnvironmentVariableIsEmpty("TAV_SHOTS")) {
            // a demo sheet as the shop would send it
            bool dok = true;
            // An empty id with -2 makes GetEntretienById choose the sheet. Only its IDENTRETIEN is
            // used here, to print that sheet.
            const QString demo = PrintEntretienPdf(*ws.dm, GetEntretienById(*ws.dm, QString(), -2, true, dok).IDENTRETIEN);
            QFile::remove(qEnvironmentVariable("TAV_SHOTS") + "/fiche_entretien_demo.pdf");
            QFile::copy(demo, qEnvironmentVariable("TAV_SHOTS") + "/fiche_entretien_demo.pdf");
        }
        const QString text = RepTest::pdfText(file);
        for (const QString &s : {QStringLiteral("Relevé de l'intervention n°") + e.IDENTRETIEN, QStringLiteral("F-GKQA"), op,
                                 QStringLiteral("du 05/03/2012 au 08/03/2012"), QStringLiteral("Travaux supplémentaires")})
            QVERIFY2(text.contains(s), qPrintable(s));
        // Each label must be followed by the amount taken from the view or the totals. The labour
        // lines also carry their duration and rate, and the two article lines carry quantity and
        // unit price.
        const QList<QPair<QString, QString>> amounts{
            {QStringLiteral("Sous-total Main d'Oeuvre\\s+2h45\\s+78.00 TTC/h\\s+"), r.PMOVISTTC},
            {QStringLiteral("Sous-total Main d'Oeuvre\\s+1h20\\s+78.00 TTC/h\\s+"), r.PMOSUPTTC},
            {QStringLiteral("6.00\\s+19.80\\s+"), QStringLiteral("118.80")},
            {QStringLiteral("1.50\\s+0.33\\s+"), QStringLiteral("0.50")},
            {QStringLiteral("Sous-total fournitures\\s+"), r.PTOTARTTTC},
            {QStringLiteral("TOTAL\\s+"), t.ttc},
            {QStringLiteral("dont TVA\\s+"), t.tva},
        };
        // The amount is escaped, so its dot is literal. It must end at a blank, the end of the
        // text or " €", so "0.50" cannot match the start of a longer number.
        for (const auto &a : amounts)
            QVERIFY2(text.contains(QRegularExpression(a.first + QRegularExpression::escape(a.second) + QStringLiteral("(\\s|$| €)"))),
                     qPrintable(a.first + a.second + QStringLiteral("\n") + text));
        // the visit's work in two columns, side by side, the labour line's headings under them
        for (const char *row : {"Vidange moteur +Contrôle des bougies", "Remplacement du filtre à huile +Essais moteur au sol",
                                "Qte +P.U TTC +P.T TTC"})
            QVERIFY2(text.normalized(QString::NormalizationForm_KC)   // "ﬁ" read as its letters
                             .contains(QRegularExpression(QString::fromUtf8(row).replace(".", "\\."))),
                     qPrintable(QString::fromUtf8(row) + "\n" + text));
    }

    // The lines of a work detail: 45 characters at most, cut at a blank, a
    // tab or after a hyphen; one double line break made single.
    void workLines_data()
    {
        QTest::addColumn<QString>("detail");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("short") << "Vidange" << QStringList{"Vidange"};
        // A double break, CRLF or not, becomes one. Three breaks leave a single empty line between
        // "b" and "c".
        QTest::newRow("double break") << "a\r\n\r\nb\n\n\nc" << QStringList{"a", "b", "", "c"};
        // Adding " cylindres" would reach 51 characters, so the cut falls at the blank after
        // "quatre", at 41.
        QTest::newRow("at a blank")
            << "Contrôle du jeu aux culbuteurs des quatre cylindres et réglage"
            << QStringList{"Contrôle du jeu aux culbuteurs des quatre", "cylindres et réglage"};
        // "gauche-" would end at 47, past 45, so no cut fits after the hyphen. The line breaks at
        // the blank before it, and the hyphenated word stays whole.
        QTest::newRow("after a hyphen")
            << "Remplacement des durites carburant côté gauche-droite"
            << QStringList{"Remplacement des durites carburant côté", "gauche-droite"};
        // Here the hyphen ends at 41, so the cut falls right after it and the hyphen stays on the
        // first line.
        QTest::newRow("hyphen at the end") << QString("x").repeated(40) + "-abcdefghij"
                                           << QStringList{QString("x").repeated(40) + "-", "abcdefghij"};
        // A word with no blank or hyphen is cut every 45 characters: 100 gives 45, 45 and 10.
        QTest::newRow("one long word") << QString("W").repeated(100)
                                       << QStringList{QString("W").repeated(45), QString("W").repeated(45), QString("W").repeated(10)};
        // A detail made only of blanks gives no line at all, not one empty line.
        QTest::newRow("empty") << "  " << QStringList{};
    }
    void workLines()
    {
        QFETCH(QString, detail);
        QFETCH(QStringList, lines);
        QCOMPARE(WorkLines(detail), lines);
    }

    void pdfName()
    {
        // Each apostrophe, blank and dot becomes one underscore, and runs are not merged. Then "_"
        // and the id follow. "S.A." thus ends in "A_" before "_12".
        QCOMPARE(EntretienPdfName(QStringLiteral("D'Aviation S.A."), QStringLiteral("12")),
                 QStringLiteral("ENT_D_Aviation_S_A__12.pdf"));
        // The slash, colon, blank and both quotes each give one underscore, so ": \"" becomes
        // three in a row.
        QCOMPARE(EntretienPdfName(QStringLiteral("Air/Sud: \"Ciel\""), QStringLiteral("7")),
                 QStringLiteral("ENT_Air_Sud___Ciel__7.pdf"));
    }
};

QTEST_MAIN(TstSheets)
#include "tst_sheets.moc"
