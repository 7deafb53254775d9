// Bad input on the account screens: an operation typed on "Saisie compte"
// (date, amount, label, bank code and reference) and the statement's
// period.  A refusal shows its reason, writes nothing and leaves the screen
// with what was typed; good texts come back exactly as typed.
#include "advgrid.h"
#include "datamodule.h"
#include "opecompte.h"
#include "opedetail.h"
#include "relcompteform.h"
#include "saisiecompteform.h"
#include "testsupport.h"
#include "typedentry.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace TestSupport;

class TstAccountsBadInput : public QObject {
    Q_OBJECT
    Workstation ws;
    const QString m_client = QStringLiteral("9102");

    // A hangar rent of 300.00 by transfer for m_client, `field` then given
    // the case's value, saved.
    void operationCase(QLineEdit *TOpeDetail::*which, const QString &column, const Refusals &m)
    {
        QFETCH(QString, value);
        QFETCH(QString, expect);
        TSaisieCompteScreenForm f(*ws.dm);
        f.ButtonNewClick();
        f.EditIdClient->setText(m_client);
        f.EditIdClientExit();
        QVERIFY(f.Detail->chooseHeading("HANG"));
        QVERIFY(TOpeDetail::selectByKey(f.Detail->ComboTypePaie, "VIR"));
        f.Detail->EditMontant->setText("300");
        QLineEdit *field = (*f.Detail).*which;
        put(field, value);
        const QString shown = held(field);
        expect = expectation(field, expect);
        TableSnapshot before(ws.path, {"TBOPECPT"});
        ws.rec->clear();
        f.ButtonValidClick();
        if (m.contains(expect)) {
            verifyRefused(*ws.rec, m.value(expect), before, f.ButtonValid->isEnabled(), field, shown);
            return;
        }
        QVERIFY2(!f.ButtonValid->isEnabled(), qPrintable(ws.rec->texts().join(" / ")));
        const QVariant got = ws.sysRow("SELECT " + column + " FROM TBOPECPT WHERE IDOPECPT = (SELECT MAX(IDOPECPT) "
                                       "FROM TBOPECPT WHERE IDCLIENT = " + m_client + ")").value(0);
        QCOMPARE(TDataModule1::ValueText(got, true), shown.trimmed());
    }

private slots:
    void initTestCase()
    {
        QVERIFY(ws.open());
        QVERIFY(ws.sysExec("INSERT INTO TBCLIENT (IDCLIENT, IDTYPCONTACT, RAISOC, NOM, CODESTATUT) "
                           "VALUES (?, 1, 'Club Saisie', 'Saisie', 0)", {m_client.toInt()}));
    }
    void init() { ws.rec->clear(); }

    void operationLabel_data() { addTextCases({OpeLimits::Lib, false}); }
    void operationLabel() { operationCase(&TOpeDetail::EditLibelle, "LIBOPECPT", textRefusals()); }
    void operationBank_data() { addTextCases({OpeLimits::Banque, false}); }
    void operationBank() { operationCase(&TOpeDetail::EditBanque, "BANQUE", textRefusals()); }
    void operationBankReference_data() { addTextCases({OpeLimits::RefBanque, false}); }
    void operationBankReference() { operationCase(&TOpeDetail::EditRefBanque, "REF_BANQUE", textRefusals()); }
    void operationDate_data() { addDateCases(false); }
    void operationDate()
    {
        operationCase(&TOpeDetail::EditDate, "DATE_OPE", {{"date", "Date de l'opération incorrecte"}});
    }
    void operationAmount_data()
    {
        addNumberCases({false, true});
        // past what the column holds, though a number of cents
        QTest::newRow("15 digits") << QStringLiteral("999999999999999") << QStringLiteral("number");
    }
    void operationAmount()
    {
        operationCase(&TOpeDetail::EditMontant, "DEBIT", numberRefusals("Montant incorrect", true));
    }

    // The statement's period: a date that is none is said, nothing is read
    // and what was typed stays.
    void statementPeriod_data() { addDateCases(false); }
    void statementPeriod()
    {
        QFETCH(QString, value);
        QFETCH(QString, expect);
        TRelCompteForm f(*ws.dm, m_client);
        for (QLineEdit *e : {f.EditDateDeb, f.EditDateFin}) {
            f.EditDateDeb->setText("01/01/2012");
            f.EditDateFin->setText("31/12/2012");
            put(e, value);
            emit e->textEdited(e->text());   // typed: the period shown goes
            const QString shown = held(e);
            if (expectation(e, expect) == "stored")
                continue;
            TableSnapshot before(ws.path, {"TBOPECPT"});
            ws.rec->clear();
            f.ButtonConsultClick();
            verifyRefused(*ws.rec, e == f.EditDateDeb ? "Date de début incorrecte" : "Date de fin incorrecte", before,
                          true, e, shown);
            QCOMPARE(f.Grid->rowCount(), 1);
        }
    }
};

QTEST_MAIN(TstAccountsBadInput)
#include "tst_accounts_badinput.moc"
