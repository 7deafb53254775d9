// Contacts' accounts through the data layer against a demo shop: balances
// to the cent, the balance grid and its colours, the printed statement
// (lines, totals, the balances around its period), counter-entries,
// transfers and every refusal, which changes nothing.  Operators 9001 on
// are made here, so the demo accounts do not count.
#include "bandreport.h"
#include "datamodule.h"
#include "gridrows.h"
#include "opecompte.h"
#include "procanswer.h"
#include "proccall.h"
#include "relcompteprint.h"
#include "rubrique.h"
#include "shop.h"
#include "testsupport.h"
#include "../reports/reptest.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace TestSupport;

namespace {

// Builds one operation for a contact from the contact's defaults. The amount goes into the column
// of its side and the other column gets "0.00", so a side other than "C" or "D" leaves both
// amounts at "0.00". The payment type is always "CHQ".
TOpeCompte ope(const QString &client, const QString &date, const QString &rub, const QString &side,
               const QString &amount, const QString &lib = QString())
{
    // Only the fields set below are overridden. Everything else, including IDOPECPT and BANQUE,
    // keeps what InitOpeCompte put there.
    TOpeCompte o = InitOpeCompte(client);
    o.DATE_OPE = date;
    o.IDRUB = rub;
    o.IDTYPECPT = side;
    o.CREDIT = side == QLatin1String("C") ? amount : QStringLiteral("0.00");
    o.DEBIT = side == QLatin1String("D") ? amount : QStringLiteral("0.00");
    o.IDTYPEPAIE = QStringLiteral("CHQ");
    o.LIBOPECPT = lib;
    return o;
}

// Scans the whole colour list and keeps the last entry for that cell. It returns nullptr when the
// cell has no colour, which the tests read as "shown plainly". The pointer points into g.colours,
// so it is valid only while g lives.
const GridRows::Colour *colourOf(const GridRows &g, int col, int row)
{
    const GridRows::Colour *found = nullptr;
    for (const GridRows::Colour &c : g.colours)
        if (c.row == row && c.col == col)
            found = &c;
    return found;
}

} // namespace

class TstAccounts : public QObject {
    Q_OBJECT
    Workstation ws;
    // Each operatorNamed call takes the next number, and numbers are never reused in a run. Every
    // test therefore gets operators with no operations, whatever the other tests posted.
    int m_next = 9001;
    // Created on the first refusals data row and reused by the following rows. This holds up
    // because each refusal is checked to leave the balance at 0.00.
    QString m_refus;

    // A new operator without operations; its number.
    QString operatorNamed(const QString &nom, const QVariant &dfinact = QVariant())
    {
        // The number is taken even when the insert fails, so a failed insert leaves a gap rather
        // than a reused id.
        const QString id = QString::number(m_next++);
        // An empty return tells the caller the operator could not be made. The tests then fail on
        // their first post or lookup.
        if (!ws.sysExec(QStringLiteral("INSERT INTO TBCLIENT (IDCLIENT, IDTYPCONTACT, NOM, PRENOM, CODESTATUT, DFINACT) "
                                       "VALUES (?, 1, ?, 'Jean', 0, ?)"),
                        {id.toInt(), nom, dfinact}))
            return QString();
        return id;
    }
    QString post(TOpeCompte o)
    {
        // Returns the IDOPECPT the operation carries after the call when the procedure accepts it,
        // and an empty string otherwise. Callers only test it for emptiness or keep it as the
        // operation's id.
        const ProcAnswer a = WriteOpeCompte(*ws.dm, o, QStringLiteral("insert"));
        return a.accepted() ? o.IDOPECPT : QString();
    }
    QString solde(const QString &client, const QString &dfin = QString())
    {
        QString s;
        // A failed lookup returns "error", which never equals a formatted amount, so a comparison
        // fails visibly instead of passing on an empty string.
        return GetSoldeClientById(*ws.dm, client, dfin, true, s) ? s : QStringLiteral("error");
    }
    int opsCount()
    {
        // Counts the operations of every contact. A refused write that still left a row anywhere
        // would change this count.
        return ws.sysRow(QStringLiteral("SELECT COUNT(*) FROM TBOPECPT")).value(0).toInt();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(ws.open());
        isolateFolders();
    }

    // Credits minus debits, at a date inclusive; the contact screen's
    // balance is the same; a contact without operations is at 0.00 and not
    // in the balance grid, one at -20.00 is there in red.
    void balances()
    {
        // Postings: 100.00 + 30.00 − 150.00 = −20.00 in all. At 20/01 the balance is 100.00 +
        // 30.00 = 130.00, because the date is inclusive. At 09/01, before the first posting, it is
        // 0.00.
        const QString a = operatorNamed(QStringLiteral("Soldeur")), none = operatorNamed(QStringLiteral("Sansope"));
        QVERIFY(!post(ope(a, "10/01/2025", "COT", "C", "100.00")).isEmpty());
        QVERIFY(!post(ope(a, "20/01/2025", "COT", "C", "30.00")).isEmpty());
        QVERIFY(!post(ope(a, "31/01/2025", "COT", "D", "150.00")).isEmpty());
        struct Case { const char *what; QString client, dfin, balance; };
        const QList<Case> cases{
            {"every operation", a, "", "-20.00"},
            {"the day itself counts", a, "20/01/2025", "130.00"},
            {"before the first", a, "09/01/2025", "0.00"},
            {"no operation", none, "", "0.00"},
        };
        for (const Case &c : cases)
            QVERIFY2(solde(c.client, c.dfin) == c.balance, c.what);
        // The contact view's SOLDE is compared as a number, so its formatting does not matter,
        // only that it agrees with GetSoldeClientById.
        QCOMPARE(ws.sysRow(QStringLiteral("SELECT SOLDE FROM VCLIENT WHERE IDCLIENT = ") + a).value(0).toDouble(), -20.0);

        bool trtok = false;
        // Every row is checked, not just the first match, so a contact without operations showing
        // up anywhere in the grid fails the test.
        const GridRows g = ListeBalance(*ws.dm, QStringLiteral("1"), QDate(2026, 1, 15), true, trtok);
        QVERIFY(trtok);
        int row = -1;
        for (int i = 0; i < g.size(); ++i) {
            QVERIFY2(g.rows.at(i).at(BalCol::Id) != none, "a contact without operations is listed");
            if (g.rows.at(i).at(BalCol::Id) == a)
                row = i;
        }
        QVERIFY(row >= 0);
        QCOMPARE(g.rows.at(row).at(BalCol::Solde), QStringLiteral("-20.00"));
        // A missing colour gives nullptr, which the && stops on before bg or fg is read.
        const GridRows::Colour *red = colourOf(g, BalCol::Solde, row);
        QVERIFY(red && red->bg == QColor(Qt::red) && red->fg == QColor(Qt::white));
    }

    // The membership fee is late before 1 December of the previous year,
    // or when none was ever posted; the balance grid shows it so.
    void membershipFee()
    {
        // The threshold is 1 December of the year before today. For today = 14/12/2026 that is
        // 01/12/2025, so a fee paid on that day is on time and one paid on 30/11/2025 is late. For
        // today = 02/01/2027 the threshold moves to 01/12/2026, so the 01/12/2025 fee becomes
        // late. An invalid date stands for "never posted" and is always late.
        struct Case { QDate cot, today; bool late; };
        const QList<Case> cases{
            {QDate(2025, 12, 1), QDate(2026, 12, 14), false},
            {QDate(2025, 11, 30), QDate(2026, 12, 14), true},
            {QDate(2025, 12, 1), QDate(2027, 1, 2), true},
            {QDate(2026, 12, 1), QDate(2027, 1, 2), false},
            {QDate(), QDate(2026, 12, 14), true},
        };
        for (const Case &c : cases)
            QVERIFY2(CotisationEnRetard(c.cot, c.today) == c.late, qPrintable(c.cot.toString()));

        // The grid is read at the real current date, so the posting dates below are derived from
        // today's year rather than fixed.
        const QDate today = QDate::currentDate();
        const QString paid = operatorNamed(QStringLiteral("Ajour")), late = operatorNamed(QStringLiteral("Retard")),
                      never = operatorNamed(QStringLiteral("Jamais"), today.addDays(-1));
        // dec1 falls exactly on the threshold, so it is not late. nov30 is one day before it, so
        // it is late.
        const QString dec1 = TDataModule1::FormatDate(QDate(today.year() - 1, 12, 1));
        const QString nov30 = TDataModule1::FormatDate(QDate(today.year() - 1, 11, 30));
        QVERIFY(!post(ope(paid, dec1, "COT", "D", "120.00")).isEmpty());
        QVERIFY(!post(ope(late, nov30, "COT", "D", "120.00")).isEmpty());
        // This operator only gets a REGL credit, never a COT posting, so its fee date stays empty.
        // Its DFINACT of yesterday is what colours its strike-off date.
        QVERIFY(!post(ope(never, nov30, "REGL", "C", "10.00")).isEmpty());
        bool trtok = false;
        const GridRows g = ListeBalance(*ws.dm, QStringLiteral("1"), today, true, trtok);
        QVERIFY(trtok);
        // Maps each contact id to its grid row, so every operator's row is found in one pass.
        QHash<QString, int> rowOf;
        for (int i = 0; i < g.size(); ++i)
            rowOf.insert(g.rows.at(i).at(BalCol::Id), i);
        QCOMPARE(g.rows.at(rowOf.value(paid)).at(BalCol::DCotisation), dec1);
        QVERIFY(!colourOf(g, BalCol::DCotisation, rowOf.value(paid)));
        QCOMPARE(colourOf(g, BalCol::DCotisation, rowOf.value(late))->bg, QColor(Qt::red));
        QCOMPARE(g.rows.at(rowOf.value(never)).at(BalCol::DCotisation), QString());
        QCOMPARE(colourOf(g, BalCol::DCotisation, rowOf.value(never))->bg, QColor(Qt::red));
        // struck off yesterday: red too
        QCOMPARE(colourOf(g, BalCol::DRadiation, rowOf.value(never))->bg, QColor(Qt::red));
        QVERIFY(!colourOf(g, BalCol::DRadiation, rowOf.value(paid)));
    }

    // The statement of March: the balance at the end of February, the
    // March operations in date order, their totals and the balance at
    // 31 March; nothing of April.
    void statement()
    {
        // The operations are listed out of date order (31/03 before 01/03), so the statement's
        // date ordering is really tested. The February and April lines check the period bounds.
        const QString c = operatorNamed(QStringLiteral("Releve"));
        const QList<TOpeCompte> ops{
            ope(c, "15/02/2025", "COT", "C", "100.00", "Virement fevrier"),
            ope(c, "28/02/2025", "COT", "D", "30.00", "Cotisation fevrier"),
            ope(c, "31/03/2025", "COT", "D", "12.34", "Dernier jour"),
            ope(c, "01/03/2025", "COT", "D", "150.00", "Premier jour"),
            ope(c, "15/03/2025", "COT", "C", "30.00", "Reglement mars"),
            ope(c, "01/04/2025", "COT", "C", "1000.00", "Avril"),
        };
        for (const TOpeCompte &o : ops)
            QVERIFY(!post(o).isEmpty());
        // End of February: 100.00 − 30.00 = 70.00. End of March: 70.00 − 150.00 + 30.00 − 12.34 =
        // −62.34.
        QCOMPARE(solde(c, "28/02/2025"), QStringLiteral("70.00"));
        QCOMPARE(solde(c, "31/03/2025"), QStringLiteral("-62.34"));

        Rpt::Report r;
        QString error;
        QVERIFY2(BuildReleveCompte(r, *ws.dm, c, QDate(2025, 3, 1), QDate(2025, 3, 31), &error), qPrintable(error));
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("releve.pdf"));
        {
            QFile f(pdf);
            QVERIFY(f.open(QIODevice::WriteOnly));
            QVERIFY(r.writePdf(&f));
        }
        // QFile::copy does not overwrite an existing file, so the old copy is removed first.
        if (!qEnvironmentVariableIsEmpty("TAV_SHOTS")) {
            QFile::remove(qEnvironmentVariable("TAV_SHOTS") + "/releve_compte.pdf");
            QFile::copy(pdf, qEnvironmentVariable("TAV_SHOTS") + "/releve_compte.pdf");
        }
        const QString text = RepTest::pdfText(pdf);
        // The debit total is 150.00 + 12.34 = 162.34 and the credit total is 30.00. Both balances
        // appear in order around the lines.
        const QStringList expected{
            "RELEVE DE COMPTE", "Exploitant", "Jean Releve", "du 01/03/2025 au 31/03/2025",
            "SOLDE AU 28/02/2025", "70.00", "01/03/2025", "Premier jour", "150.00", "15/03/2025", "Reglement mars",
            "30.00", "31/03/2025", "Dernier jour", "12.34", "TOTAL", "162.34", "30.00", "SOLDE AU 31/03/2025",
            "-62.34"};
        // Each search starts after the end of the previous match. This enforces the order and
        // makes a repeated value, such as 30.00, be found again further on.
        int at = 0;
        for (const QString &e : expected) {
            const int i = text.indexOf(e, at);
            QVERIFY2(i >= 0, qPrintable(QStringLiteral("« %1 » missing or out of order in:\n%2").arg(e, text)));
            at = i + int(e.size());
        }
        // The February labels must not show as lines; February counts only through the opening
        // balance of 70.00. April must be absent altogether.
        for (const char *absent : {"Avril", "Virement fevrier", "Cotisation fevrier", "1000.00"})
            QVERIFY2(!text.contains(QLatin1String(absent)), absent);

        // a period without operations: balances only
        Rpt::Report empty;
        // The PDF goes to a memory buffer because only a successful write matters here, not the
        // text.
        QVERIFY(BuildReleveCompte(empty, *ws.dm, c, QDate(2025, 5, 1), QDate(2025, 5, 31), &error));
        QBuffer buf;
        buf.open(QIODevice::WriteOnly);
        QVERIFY(empty.writePdf(&buf));
        // an unknown contact is an error, not an empty statement
        Rpt::Report unknown;
        // The end date is left invalid; the unknown contact alone has to make the build fail, with
        // a message naming it unknown.
        QVERIFY(!BuildReleveCompte(unknown, *ws.dm, QStringLiteral("8888"), QDate(2025, 5, 1), QDate(), &error));
        QVERIFY(error.contains(QStringLiteral("inconnu")));
    }

    // A period ending after today ends today; a start that is no date
    // starts in 1900.
    void statementPeriod()
    {
        // An end date after today, or an invalid end date, is clamped to today. An invalid start
        // becomes 01/01/1900, which opens the period from the beginning.
        const QDate today(2026, 12, 14);
        QCOMPARE(ReleveEnd(QDate(2027, 1, 1), today), today);
        QCOMPARE(ReleveEnd(QDate(2026, 3, 31), today), QDate(2026, 3, 31));
        QCOMPARE(ReleveEnd(QDate(), today), today);
        QCOMPARE(ReleveStart(QDate()), QDate(1900, 1, 1));
        QCOMPARE(ReleveStart(QDate(2026, 3, 1)), QDate(2026, 3, 1));
    }

    // What the account procedures refuse, each with its message, leaves
    // the accounts as they were.
    void refusals_data()
    {
        // Each row names one field of an otherwise valid operation, the bad value put into it, and
        // a fragment the refusal message must contain.
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("msg");
        QTest::newRow("unknown contact") << "IDCLIENT" << "777777" << "inconnu";
        QTest::newRow("no date") << "DATE_OPE" << "" << "Date de l'opération incorrecte";
        QTest::newRow("no payment type") << "IDTYPEPAIE" << "ZZ" << "Type de réglement manquant";
        QTest::newRow("unknown heading") << "IDRUB" << "ZZZ" << "Rubrique manquante";
        QTest::newRow("invoices' heading") << "IDRUB" << "ENTR" << "réservée aux fiches";
        QTest::newRow("no side") << "IDTYPECPT" << "X" << "crédit ou d'un débit";
        QTest::newRow("zero") << "CREDIT" << "0.00" << "Montant incorrect";
        QTest::newRow("negative") << "CREDIT" << "-5.00" << "Montant incorrect";
        // 129 characters, one past the 128 the message names.
        QTest::newRow("label too long") << "LIBOPECPT" << QString(129, QLatin1Char('x')) << "128";
        QTest::newRow("bank code too long") << "BANQUE" << "ABCD" << "3 caractères";
        QTest::newRow("sheet number typed") << "IDENTRETIEN" << "26000001" << "fiche d'entretien";
    }
    void refusals()
    {
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(QString, msg);
        if (m_refus.isEmpty())
            m_refus = operatorNamed(QStringLiteral("Refus"));
        const QString client = m_refus;
        // The base operation is valid; a refusal can only come from the single field the row
        // spoils.
        TOpeCompte o = ope(client, "05/05/2025", "COT", "C", "10.00");
        // Maps each column name to the member it sets, so one data row changes exactly one field.
        const QHash<QString, QString *> fields{{"IDCLIENT", &o.IDCLIENT},   {"DATE_OPE", &o.DATE_OPE},
                                               {"IDTYPEPAIE", &o.IDTYPEPAIE}, {"IDRUB", &o.IDRUB},
                                               {"IDTYPECPT", &o.IDTYPECPT}, {"CREDIT", &o.CREDIT},
                                               {"LIBOPECPT", &o.LIBOPECPT}, {"BANQUE", &o.BANQUE},
                                               {"IDENTRETIEN", &o.IDENTRETIEN}};
        *fields.value(field) = value;
        // The procedure must run, refuse, and leave the number of operations and the balance as
        // they were.
        const int before = opsCount();
        const ProcAnswer a = WriteOpeCompte(*ws.dm, o, QStringLiteral("insert"));
        QVERIFY(a.ran);
        QVERIFY(!a.accepted());
        QVERIFY2(a.msg.contains(msg), qPrintable(a.msg));
        QCOMPARE(opsCount(), before);
        QCOMPARE(solde(client), QStringLiteral("0.00"));
    }

    // A counter-entry: the other side, dated today; the pair then stays as
    // it is, and deleting the counter-entry brings the operation back.  A
    // transferred operation is only countered.
    void counterEntryAndTransfer()
    {
        const QString c = operatorNamed(QStringLiteral("Annule"));
        // A credit of 50.00 is posted and then countered. The counter-entry is a new operation
        // with another id, a debit of 50.00 and today's date, which brings the balance to 0.00.
        TOpeCompte o = ope(c, "02/02/2025", "COT", "C", "50.00", "Cheque");
        o.IDOPECPT = post(o);
        QVERIFY(!o.IDOPECPT.isEmpty());
        const QString first = o.IDOPECPT;
        TOpeCompte x = o;
        QVERIFY(UpdateOpeCompteById(*ws.dm, x, QStringLiteral("annule")));
        // CR "0" means the procedure accepted; otherwise MSG gives the reason and is shown on
        // failure.
        QVERIFY2(x.CR == QLatin1String("0"), qPrintable(x.MSG));
        QVERIFY(x.IDOPECPT != first);
        bool trtok = false;
        const TOpeCompte counter = GetOpeCompteById(*ws.dm, x.IDOPECPT, true, trtok);
        QCOMPARE(counter.IDTYPECPT, QStringLiteral("D"));
        QCOMPARE(counter.DEBIT, QStringLiteral("50.00"));
        QCOMPARE(counter.CREDIT, QStringLiteral("0.00"));
        QCOMPARE(counter.DATE_OPE, TDataModule1::FormatDate(QDate::currentDate()));
        QCOMPARE(solde(c), QStringLiteral("0.00"));

        // Once the pair exists, the countered operation cannot be countered again, edited or
        // deleted, and the counter-entry cannot be edited or countered. Each case must leave the
        // count and the 0.00 balance unchanged.
        struct Case { const char *what; QString id, action, msg; };
        const QList<Case> refused{
            {"countered twice", first, "annule", "annulée par"},
            {"countered edited", first, "update", "annulée par"},
            {"countered deleted", first, "delete", "annulée par"},
            {"counter-entry edited", counter.IDOPECPT, "update", "l'annulation"},
            {"counter-entry countered", counter.IDOPECPT, "annule", "l'annulation"},
        };
        for (const Case &k : refused) {
            TOpeCompte t = GetOpeCompteById(*ws.dm, k.id, true, trtok);
            const int before = opsCount();
            const ProcAnswer a = WriteOpeCompte(*ws.dm, t, k.action);
            QVERIFY2(a.ran && !a.accepted(), k.what);
            QVERIFY2(a.msg.contains(k.msg), qPrintable(a.msg));
            QCOMPARE(opsCount(), before);
            QCOMPARE(solde(c), QStringLiteral("0.00"));
        }
        // Deleting the counter-entry is the one change allowed, and it restores the 50.00 credit.
        TOpeCompte del = counter;
        QVERIFY(WriteOpeCompte(*ws.dm, del, QStringLiteral("delete")).accepted());
        QCOMPARE(solde(c), QStringLiteral("50.00"));

        // transferred: neither edited nor deleted, countered
        const ProcAnswer t = ProcCall(QStringLiteral("TRANSFERT_TBOPECPT"),
                                      {QStringLiteral("CR"), QStringLiteral("MSG"), QStringLiteral("NUM_TRANS")})
                                 .date(QStringLiteral("02/02/2025"))
                                 .str(ws.dm->userName())
                                 .run(*ws.dm, ErrLayout::C);
        // The transfer is dated 02/02/2025, the date of the remaining original operation; on
        // success it marks that operation transferred with the number the procedure returns.
        QVERIFY2(t.accepted(), qPrintable(t.msg));
        TOpeCompte v = GetOpeCompteById(*ws.dm, first, true, trtok);
        QCOMPARE(v.TRANSFERT, QStringLiteral("Y"));
        QCOMPARE(v.NUM_TRANS, t.text(QStringLiteral("NUM_TRANS")));
        // Once transferred, the operation cannot be updated or deleted; both refusals mention
        // "validée". The balance stays at 50.00 until the operation is countered.
        v.CREDIT = QStringLiteral("60.00");
        ProcAnswer a = WriteOpeCompte(*ws.dm, v, QStringLiteral("update"));
        QVERIFY(!a.accepted() && a.msg.contains(QStringLiteral("validée")));
        a = WriteOpeCompte(*ws.dm, v, QStringLiteral("delete"));
        QVERIFY(!a.accepted() && a.msg.contains(QStringLiteral("validée")));
        QCOMPARE(solde(c), QStringLiteral("50.00"));
        QVERIFY(WriteOpeCompte(*ws.dm, v, QStringLiteral("annule")).accepted());
        QCOMPARE(solde(c), QStringLiteral("0.00"));
        // the list of what is not transferred leaves it out
        const GridRows open = ListeReleveCompte(*ws.dm, c, QString(), QString(), false, true, trtok);
        QCOMPARE(open.size(), 1);
        QCOMPARE(ListeReleveCompte(*ws.dm, c, QString(), QString(), true, true, trtok).size(), 2);
    }

    // An edit changes what was typed; the stamps are the connection's.
    void editAndList()
    {
        const QString c = operatorNamed(QStringLiteral("Modif"));
        TOpeCompte o = ope(c, "03/03/2025", "COT", "D", "80.00", "Cotisation 2025");
        o.IDOPECPT = post(o);
        QVERIFY(!o.IDOPECPT.isEmpty());
        // The operation changes side from a debit of 80.00 to a credit of 80.10, so both amount
        // columns must follow.
        o.IDTYPECPT = QStringLiteral("C");
        o.CREDIT = QStringLiteral("80.10");
        o.DEBIT = QStringLiteral("0.00");
        o.BANQUE = QStringLiteral("CA");
        o.REF_BANQUE = QStringLiteral("CHQ 1234567");
        const ProcAnswer up = WriteOpeCompte(*ws.dm, o, QStringLiteral("update"));
        QVERIFY2(up.accepted(), qPrintable(up.msg));
        bool trtok = false;
        const TOpeCompte r = GetOpeCompteById(*ws.dm, o.IDOPECPT, true, trtok);
        QCOMPARE(r.CREDIT, QStringLiteral("80.10"));
        QCOMPARE(r.DEBIT, QStringLiteral("0.00"));
        QCOMPARE(r.BANQUE, QStringLiteral("CA"));
        // COPEMAJ is the connection's user, not a field typed on the operation.
        QCOMPARE(r.COPEMAJ, QStringLiteral("GERANT"));
        QCOMPARE(r.NOMCLIENT, QStringLiteral("Modif"));
        const GridRows g = ListeReleveCompte(*ws.dm, c, QStringLiteral("01/03/2025"), QStringLiteral("31/03/2025"),
                                             true, true, trtok);
        QVERIFY2(trtok, qPrintable(ws.rec->last()));
        QCOMPARE(g.size(), 1);
        const QStringList &row = g.rows.first();
        QCOMPARE(row.at(OpeCol::Credit), QStringLiteral("80.10"));
        QCOMPARE(row.at(OpeCol::Debit), QStringLiteral("0.00"));
        QCOMPARE(row.at(OpeCol::Libelle), QStringLiteral("Cotisation 2025"));
        // The creation column reads as the user followed by " le " and a stamp, so only its start
        // is compared.
        QVERIFY(row.at(OpeCol::Cree).startsWith(QStringLiteral("GERANT le ")));
        // The operation is dated 2025, so the earliest COT year can be no later than 2025.
        QCOMPARE(GetMinAnneeOpeCpt(*ws.dm, QStringLiteral("COT"), true, trtok) <= 2025, true);
    }

    // A heading under which operations are posted stays, with a message.
    void headingInUse()
    {
        Trubrique h;
        h.IDRUB = QStringLiteral("LOC");
        h.LIBRUB = QStringLiteral("Location hangar");
        h.IDTYPECPT = QStringLiteral("D");
        h.BANQUE_CHEQUE = QStringLiteral("N");
        h.RONLY = QStringLiteral("N");
        // The heading is inserted first so that one operation can be posted under it.
        QVERIFY(WriteRubrique(*ws.dm, h, QStringLiteral("insert")).accepted());
        const QString c = operatorNamed(QStringLiteral("Hangar"));
        QVERIFY(!post(ope(c, "04/04/2025", "LOC", "D", "200.00")).isEmpty());
        // With one operation posted under it, the delete is refused with a message giving the
        // count, and the heading can still be read back.
        const ProcAnswer a = WriteRubrique(*ws.dm, h, QStringLiteral("delete"));
        QVERIFY(a.ran && !a.accepted());
        QVERIFY2(a.msg.contains(QStringLiteral("utilisée par 1 opération")), qPrintable(a.msg));
        bool trtok = false;
        QCOMPARE(GetRubriqueById(*ws.dm, QStringLiteral("LOC"), true, trtok).IDRUB, QStringLiteral("LOC"));
    }
};

// Runs the test slots in the order they are declared. They share one workstation and database, and
// the operator numbers keep counting up from 9001 across them.
QTEST_MAIN(TstAccounts)
#include "tst_accounts.moc"
