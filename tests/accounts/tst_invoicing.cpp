// Invoicing of maintenance sheets against the accounts, in the database:
// one debit of the printed total under "ENTR", dated the day, the balance
// moving by it and back; the refusals that keep it that way.  Demo
// operator 1 runs aircraft 1, operator 3 aircraft 3.
#include "datamodule.h"
#include "entretien.h"
#include "money.h"
#include "procanswer.h"
#include "proccall.h"
#include "shop.h"
#include "testsupport.h"

#include <QDate>
#include <QSemaphore>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <QtTest>

using namespace TestSupport;

namespace {

// Runs an invoicing procedure on one sheet with the sheet id as an integer and the current user
// name, and returns CR, MSG and IDOPECPT. Both FAC_TBENTRETIEN and DEFAC_TBENTRETIEN go through
// it, and the refusal cases also pass other procedure names.
ProcAnswer invoice(TDataModule1 &dm, const QString &proc, const QString &id)
{
    return ProcCall(proc, {QStringLiteral("CR"), QStringLiteral("MSG"), QStringLiteral("IDOPECPT")})
        .integer(id)
        .str(dm.userName())
        .run(dm, ErrLayout::E);
}

// One workstation on the server invoicing a sheet: the call, then its
// transaction held a moment before the commit.
struct Invoicer : QThread {
    // db and sheet are set before start(). cr, msg and error are filled by run() and read only
    // after wait(); error stays empty when everything worked.
    QString db, sheet, cr, msg, error;
    // Shared with the other Invoicer; each thread takes one of the permits the test releases, so
    // neither calls the procedure before both are ready.
    QSemaphore *go = nullptr;
    void run() override
    {
        // A Qt connection may only be used in the thread that made it, so each thread opens its
        // own, named after its object address so the two names differ.
        const QString name = QStringLiteral("poste_%1").arg(quintptr(this));
        {
            // The connection lives inside this block so that it is destroyed before removeDatabase
            // below, which Qt requires for a connection still referenced.
            QSqlDatabase c = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), name);
            c.setDatabaseName(db);
            c.setUserName(QStringLiteral("GERANT"));
            c.setPassword(QStringLiteral("gerant"));
            c.setConnectOptions(QStringLiteral("ISC_DPB_SQL_ROLE_NAME=GESTTAVMR"));
            if (!c.open() || !c.transaction()) {
                error = c.lastError().text();
                // Even on failure the thread takes its permit, so the two permits released by the
                // test are both consumed.
                go->acquire();
            } else {
                // The transaction is already open before the wait, so after the release both calls
                // start in overlapping transactions.
                go->acquire();
                QSqlQuery q(c);
                q.prepare(QStringLiteral("SELECT CR,MSG,IDOPECPT FROM FAC_TBENTRETIEN(?, ?)"));
                q.addBindValue(sheet.toInt());
                q.addBindValue(QStringLiteral("GERANT"));
                if (q.exec() && q.next()) {
                    cr = q.value(0).toString();
                    msg = q.value(1).toString();
                } else {
                    error = q.lastError().text();
                }
                q.finish();
                // The transaction stays open, uncommitted, while the other workstation makes its
                // call, so the second call cannot see a committed invoice. Only the database's
                // handling of the concurrent write can refuse it.
                QThread::msleep(800);
                // A failed commit is appended to any earlier error rather than replacing it.
                if (!c.commit())
                    error += c.lastError().text();
            }
            c.close();
        }
        QSqlDatabase::removeDatabase(name);
    }
};

} // namespace

class TstInvoicing : public QObject {
    Q_OBJECT
    Workstation ws;

    QString balance(const QString &client)
    {
        return ws.sysRow(QStringLiteral("SELECT SOLDE FROM VCLIENT WHERE IDCLIENT = ") + client).value(0).toString();
    }
    // The balance in whole cents: "386.60" gives 38660, and qRound64 absorbs the double's error so
    // comparisons are exact integers.
    qint64 cents(const QString &client) { return qRound64(balance(client).toDouble() * 100); }
    // The column order fixes the indices read in invoiceAndUndo and refusals: 0 client, 1 date, 2
    // heading, 3 account type, 4 debit, 5 credit, 6 payment type, 7 operation id.
    QList<QVariantList> opsOf(const QString &sheet)
    {
        return ws.sysRows(QStringLiteral("SELECT IDCLIENT, DATE_OPE, IDRUB, IDTYPECPT, DEBIT, CREDIT, IDTYPEPAIE, "
                                         "IDOPECPT FROM TBOPECPT WHERE IDENTRETIEN = ") + sheet);
    }
    // A finished sheet with `h`:`m` of visit at `rate` and lines (quantity,
    // unit price incl. VAT, VAT rate); its number.
    QString finished(const QString &client, const QString &h, const QString &m, const QString &rate,
                     const QList<QStringList> &lines, const QString &dsor = QStringLiteral("05/03/2012"))
    {
        // Returns an empty string as soon as the sheet or any line is refused, so every caller
        // checks isEmpty(). The aircraft number is set to the client number, as in the demo data.
        Tentretien e = InitEntretien();
        e.IDCLIENT = client;
        e.IDAIRCRAFT = client;
        e.DATE_ENT = QStringLiteral("01/03/2012");
        // Passing an empty dsor leaves the sheet without an exit date, which refusals uses to
        // build a sheet that cannot be invoiced.
        e.DATE_SOR = dsor;
        e.LIBTITRE = QStringLiteral("Visite 50 h");
        e.PUMOTTC = rate;
        e.MOTTVA = QStringLiteral("20.00");
        e.MOVISTOTH = h;
        e.MOVISTOTM = m;
        e.MOSUPTOTH = QStringLiteral("0");
        e.MOSUPTOTM = QStringLiteral("00");
        if (!WriteEntretien(*ws.dm, e, QStringLiteral("insert")).accepted())
            return QString();
        for (const QStringList &l : lines) {
            TENTRETIENLIG x = InitEntretienLig(e.IDENTRETIEN);
            x.LDESART = QStringLiteral("Pièce");
            x.QQTE = l.at(0);
            x.PUTTC = l.at(1);
            x.TXTVA = l.at(2);
            x.BFOURNIS = QStringLiteral("N");
            if (!WriteLigEntretien(*ws.dm, x, QStringLiteral("insert")).accepted())
                return QString();
        }
        return e.IDENTRETIEN;
    }

private slots:
    void initTestCase() { QVERIFY(ws.open()); }

    // Two workstations invoice the same sheet at once on the server: one
    // posts the debit, the other is refused, one operation in all.
    void twoWorkstationsOnTheServer()
    {
        QString why;
        const QString path = freshServerDb(QStringLiteral("tav_test_invoicing"), &why);
        // The test is skipped, not failed, when no server database can be created; why carries the
        // reason.
        if (path.isEmpty())
            QSKIP(qPrintable(QStringLiteral("no Firebird server on 127.0.0.1: ") + why));
        const QString db = QStringLiteral("127.0.0.1:") + path;
        QString sheet;
        {
            QSqlDatabase sys = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), QStringLiteral("sys_server"));
            sys.setDatabaseName(db);
            sys.setUserName(QStringLiteral("SYSDBA"));
            sys.setPassword(sysdbaPassword());
            QVERIFY2(sys.open(), qPrintable(sys.lastError().text()));
            // The server copy is a separate database, so its first uninvoiced sheet is looked up
            // there.
            sheet = fetchAll(sys, QStringLiteral("SELECT MIN(IDENTRETIEN) FROM TBENTRETIEN WHERE BFAC = 'N'"))
                        .value(0).value(0);
            QVERIFY(!sheet.isEmpty());
            sys.transaction();
            // Gives the sheet an exit date, so the only reason left to refuse one of the two calls
            // is that the other already invoiced it.
            QSqlQuery(sys).exec(QStringLiteral("UPDATE TBENTRETIEN SET DATE_SOR = DATE_ENT WHERE IDENTRETIEN = ") + sheet);
            sys.commit();
        }
        QSemaphore go;
        Invoicer a, b;
        for (Invoicer *w : {&a, &b}) {
            w->db = db;
            w->sheet = sheet;
            w->go = &go;
            w->start();
        }
        // Both threads are started before the release, and each thread takes one permit.
        go.release(2);
        QVERIFY(a.wait(60000) && b.wait(60000));
        QVERIFY2(a.error.isEmpty() && b.error.isEmpty(), qPrintable(a.error + b.error));
        // Exactly one CR is "0": the inequality fails if both succeeded or both were refused.
        QVERIFY2((a.cr == QLatin1String("0")) != (b.cr == QLatin1String("0")), qPrintable(a.msg + " | " + b.msg));
        const Invoicer &refused = a.cr == QLatin1String("0") ? b : a;
        QCOMPARE(refused.cr, QStringLiteral("1"));
        QVERIFY2(refused.msg.contains(QStringLiteral("facturée")), qPrintable(refused.msg));
        {
            QSqlDatabase sys = QSqlDatabase::database(QStringLiteral("sys_server"));
            const QList<QStringList> ops = fetchAll(
                sys, QStringLiteral("SELECT COUNT(*), MAX(IDRUB) FROM TBOPECPT WHERE IDENTRETIEN = ") + sheet);
            // Whatever the timing, one debit in all for the sheet.
            QCOMPARE(ops.value(0).value(0), QStringLiteral("1"));
            sys.close();
        }
        // The connection was closed in the block above; removing it afterwards avoids the in-use
        // warning, and only then is the file dropped.
        QSqlDatabase::removeDatabase(QStringLiteral("sys_server"));
        dropServerDb(path);
    }

    // Invoicing posts one debit of the total the sheet prints, dated the
    // day under "ENTR", and the balance drops by it; undoing it removes
    // the debit and the balance comes back to the cent.  Twice over.
    void invoiceAndUndo_data()
    {
        QTest::addColumn<QString>("client");
        QTest::addColumn<QString>("h");
        QTest::addColumn<QString>("m");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<QList<QStringList>>("lines");
        QTest::addColumn<QString>("total");
        // 1 h 20 is 1.33 h, and 1.33 × 60.00 = 79.80.
        QTest::newRow("labour only, 1h20 is 1.33 h") << "1" << "1" << "20" << "60.00" << QList<QStringList>{}
                                                     << "79.80";
        // 2 h 45 = 2.75 h × 78.00 = 214.50; 6 × 19.80 = 118.80; 1.5 × 0.33 = 0.495, which rounds
        // half away from zero to 0.50; plus 52.80. The total is 386.60.
        QTest::newRow("lines, half cents away from zero")
            << "3" << "2" << "45" << "78.00"
            << QList<QStringList>{{"6", "19.80", "20.00"}, {"1.5", "0.33", "20.00"}, {"1", "52.80", "5.50"}}
            << "386.60";
        // A sheet with nothing to pay is still invoiced, with a 0.00 debit.
        QTest::newRow("nothing to pay") << "1" << "0" << "00" << "60.00" << QList<QStringList>{} << "0.00";
    }
    void invoiceAndUndo()
    {
        QFETCH(QString, client);
        QFETCH(QString, h);
        QFETCH(QString, m);
        QFETCH(QString, rate);
        QFETCH(QList<QStringList>, lines);
        QFETCH(QString, total);
        const QString id = finished(client, h, m, rate, lines);
        QVERIFY(!id.isEmpty());
        bool ok = true;
        // The printed total of the sheet is checked first, so that the debit checked below is
        // compared with what the customer sees.
        QCOMPARE(TotauxEntretien(GetEntretienById(*ws.dm, id, 0, true, ok)).ttc, total);
        // Taken once, before both rounds: an undo that left even one cent behind makes the second
        // round fail.
        const qint64 before = cents(client);
        for (int round = 0; round < 2; ++round) {
            const ProcAnswer f = invoice(*ws.dm, QStringLiteral("FAC_TBENTRETIEN"), id);
            QVERIFY2(f.accepted(), qPrintable(f.msg));
            const QList<QVariantList> ops = opsOf(id);
            QCOMPARE(ops.size(), 1);
            const QVariantList &o = ops.first();
            QCOMPARE(o.at(0).toString(), client);
            // The debit is dated on the day it is invoiced, not on the sheet's dates.
            QCOMPARE(o.at(1).toDate(), QDate::currentDate());
            QCOMPARE(o.at(2).toString().trimmed(), QStringLiteral("ENTR"));
            QCOMPARE(o.at(3).toString().trimmed(), QStringLiteral("D"));
            QCOMPARE(Money::complete(o.at(4).toString()), total);
            QCOMPARE(Money::complete(o.at(5).toString()), QStringLiteral("0.00"));
            QCOMPARE(o.at(6).toString().trimmed(), QStringLiteral("INT"));
            // The id the procedure returns is the operation actually written.
            QCOMPARE(f.text(QStringLiteral("IDOPECPT")), o.at(7).toString());
            // Invoicing lowers the balance by exactly the total: for 79.80 the balance drops by
            // 7980 cents.
            QCOMPARE(cents(client), before - qRound64(total.toDouble() * 100));
            QCOMPARE(ws.sysRow(QStringLiteral("SELECT BFAC FROM TBENTRETIEN WHERE IDENTRETIEN = ") + id).value(0)
                         .toString().trimmed(), QStringLiteral("Y"));

            // Undoing deletes the debit outright (no operation is left for the sheet) and turns
            // BFAC back to N.
            const ProcAnswer d = invoice(*ws.dm, QStringLiteral("DEFAC_TBENTRETIEN"), id);
            QVERIFY2(d.accepted(), qPrintable(d.msg));
            QVERIFY(opsOf(id).isEmpty());
            QCOMPARE(cents(client), before);
            QCOMPARE(ws.sysRow(QStringLiteral("SELECT BFAC FROM TBENTRETIEN WHERE IDENTRETIEN = ") + id).value(0)
                         .toString().trimmed(), QStringLiteral("N"));
        }
    }

    // What invoicing refuses leaves the sheet and the accounts as they were.
    void refusals()
    {
        const QString open = finished(QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("00"),
                                      QStringLiteral("60.00"), {}, QString());
        const QString done = finished(QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("00"),
                                      QStringLiteral("60.00"), {});
        QVERIFY(!open.isEmpty() && !done.isEmpty());
        QVERIFY(invoice(*ws.dm, QStringLiteral("FAC_TBENTRETIEN"), done).accepted());
        // Id of the debit posted for the done sheet, used below to try to change it directly.
        const QString debit = opsOf(done).value(0).value(7).toString();

        struct Case { const char *what; QString proc, id, msg; };
        const QList<Case> cases{
            {"no exit date", "FAC_TBENTRETIEN", open, "Date de sortie non renseignée"},
            {"invoiced twice", "FAC_TBENTRETIEN", done, "déjà facturée"},
            {"undo a sheet not invoiced", "DEFAC_TBENTRETIEN", open, "n'est pas facturée"},
            {"no such sheet", "FAC_TBENTRETIEN", "999999", "n'existe plus"},
        };
        for (const Case &c : cases) {
            const qint64 before = cents(QStringLiteral("1"));
            const ProcAnswer a = invoice(*ws.dm, c.proc, c.id);
            // ran separates a refusal answered by the procedure (CR "1") from a call that failed
            // to run.
            QVERIFY2(a.ran && a.cr == QLatin1String("1"), c.what);
            QVERIFY2(a.msg.contains(c.msg), qPrintable(a.msg));
            // Each refusal leaves client 1's balance to the cent.
            QCOMPARE(cents(QStringLiteral("1")), before);
        }
        QCOMPARE(opsOf(done).size(), 1);
        QVERIFY(opsOf(open).isEmpty());

        // the invoice's debit changes only through the sheet
        const auto call = [&](const QString &proc, const QStringList &out) {
            // The same argument shape as invoice(), but aimed at the debit's own id.
            return ProcCall(proc, out).integer(debit).str(ws.dm->userName()).run(*ws.dm, ErrLayout::E);
        };
        const ProcAnswer del = call(QStringLiteral("DELETE_TBOPECPT"), {QStringLiteral("CR"), QStringLiteral("MSG")});
        QVERIFY(!del.accepted());
        // The refusal message points the user to un-invoicing the sheet instead.
        QVERIFY2(del.msg.contains(QStringLiteral("Dé-Facturer")), qPrintable(del.msg));
        const ProcAnswer ann = call(QStringLiteral("ANNULE_TBOPECPT"),
                                    {QStringLiteral("CR"), QStringLiteral("MSG"), QStringLiteral("ID")});
        QVERIFY(!ann.accepted());
        QCOMPARE(opsOf(done).size(), 1);

        // once transferred, the sheet stays invoiced
        const ProcAnswer t = ProcCall(QStringLiteral("TRANSFERT_TBOPECPT"),
                                      {QStringLiteral("CR"), QStringLiteral("MSG"), QStringLiteral("NUM_TRANS")})
                                 .date(TDataModule1::FormatDate(QDate::currentDate()))
                                 .str(ws.dm->userName())
                                 .run(*ws.dm, ErrLayout::E);
        QVERIFY2(t.accepted(), qPrintable(t.msg));
        const ProcAnswer d = invoice(*ws.dm, QStringLiteral("DEFAC_TBENTRETIEN"), done);
        QVERIFY(!d.accepted());
        // Un-invoicing is refused with a message about validation, and the debit and BFAC = Y both
        // stay.
        QVERIFY2(d.msg.contains(QStringLiteral("validée")), qPrintable(d.msg));
        QCOMPARE(opsOf(done).size(), 1);
        QCOMPARE(ws.sysRow(QStringLiteral("SELECT BFAC FROM TBENTRETIEN WHERE IDENTRETIEN = ") + done).value(0)
                     .toString().trimmed(), QStringLiteral("Y"));
    }
};

QTEST_MAIN(TstInvoicing)
#include "tst_invoicing.moc"
