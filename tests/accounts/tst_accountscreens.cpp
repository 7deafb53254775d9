// The account screens on a demo shop: the statement screen (its period,
// an operation typed, the heading's side, the refusals shown, the invoice
// debit left alone, printing an empty grid), the entry screen (contact by
// number, the heading's label) and the balance (title, red balance).
// With TAV_SHOTS set, the screens are grabbed there.
#include "advgrid.h"
#include "balanceform.h"
#include "datamodule.h"
#include "opecompte.h"
#include "opedetail.h"
#include "procanswer.h"
#include "proccall.h"
#include "relcompteform.h"
#include "saisiecompteform.h"
#include "shop.h"
#include "testsupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace TestSupport;

namespace {

void shot(QWidget *w, const QString &name)
{
    if (qEnvironmentVariableIsEmpty("TAV_SHOTS"))
        return;
    w->resize(1100, 720);
    w->show();
    QCoreApplication::processEvents();
    w->grab().save(qEnvironmentVariable("TAV_SHOTS") + QLatin1Char('/') + name + QStringLiteral(".png"));
}

} // namespace

class TstAccountScreens : public QObject {
    Q_OBJECT
    Workstation ws;
    QString m_client;

    int opsOf(const QString &client)
    {
        return ws.sysRow(QStringLiteral("SELECT COUNT(*) FROM TBOPECPT WHERE IDCLIENT = ") + client).value(0).toInt();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(ws.open());
        isolateFolders();
        m_client = QStringLiteral("9101");
        QVERIFY(ws.sysExec(QStringLiteral("INSERT INTO TBCLIENT (IDCLIENT, IDTYPCONTACT, RAISOC, NOM, CODESTATUT) "
                                          "VALUES (9101, 1, 'Club Ecran', 'Ecran', 0)")));
    }

    // Typing an operation: the heading ticks its side, a missing side is
    // refused before anything is written, the database's refusal is shown
    // and the screen stays editing; a good one is listed.
    void statementEntry()
    {
        TRelCompteForm f(*ws.dm, m_client);
        QCOMPARE(f.Grid->rowCount(), 1);
        QVERIFY(f.ButtonNew->isEnabled());
        f.ButtonNewClick();
        QVERIFY(f.Detail->chooseHeading(QStringLiteral("REGL")));
        QVERIFY(f.Detail->CheckCredit->isChecked());
        QVERIFY(!f.Detail->CheckDebit->isChecked());
        QVERIFY(f.Detail->chooseHeading(QStringLiteral("HANG")));
        QVERIFY(f.Detail->CheckDebit->isChecked());
        QVERIFY(!f.Detail->CheckCredit->isChecked());
        TOpeDetail::selectByKey(f.Detail->ComboTypePaie, QStringLiteral("CHQ"));
        f.Detail->EditMontant->setText(QStringLiteral("45.5"));
        f.Detail->CheckDebit->setChecked(false);
        f.ButtonValidClick();
        QCOMPARE(ws.rec->last(), QStringLiteral("Spécifiez s'il s'agit d'un crédit ou d'un débit"));
        QCOMPARE(opsOf(m_client), 0);
        // the database's refusal: a label longer than its column
        f.Detail->CheckCredit->setChecked(true);
        f.Detail->EditLibelle->setText(QString(129, QLatin1Char('x')));
        f.ButtonValidClick();
        QVERIFY2(ws.rec->last().contains(QStringLiteral("128")), qPrintable(ws.rec->last()));
        QVERIFY(f.ButtonValid->isEnabled());
        QCOMPARE(opsOf(m_client), 0);
        f.Detail->EditLibelle->setText(QStringLiteral("Règlement chèque"));
        f.ButtonValidClick();
        QCOMPARE(opsOf(m_client), 1);
        QCOMPARE(f.Grid->rowCount(), 2);
        QCOMPARE(f.Grid->cellText(OpeCol::Credit, 1), QStringLiteral("45.50"));
        QVERIFY(!f.ButtonValid->isEnabled());
        shot(&f, QStringLiteral("releve_compte"));

        // another period empties the grid until it is consulted
        f.EditDateDeb->setText(QStringLiteral("01/01/2020"));
        emit f.EditDateDeb->textEdited(f.EditDateDeb->text());
        QCOMPARE(f.Grid->rowCount(), 1);
        QVERIFY(!f.ButtonPrint->isEnabled());
        f.ButtonConsultClick();
        QCOMPARE(f.Grid->rowCount(), 2);
    }

    // The debit of an invoiced sheet is shown with its sheet and is
    // neither edited, deleted nor countered from the account.
    void invoiceDebitLeftAlone()
    {
        const QString sheet = ws.sysRow(QStringLiteral("SELECT MIN(IDENTRETIEN) FROM TBENTRETIEN WHERE DATE_SOR IS NOT "
                                                       "NULL")).value(0).toString();
        QVERIFY(!sheet.isEmpty());
        // the demo invoices its finished sheets
        if (ws.sysRow(QStringLiteral("SELECT BFAC FROM TBENTRETIEN WHERE IDENTRETIEN = ") + sheet).value(0).toString()
                .trimmed() == QLatin1String("N")) {
            const ProcAnswer fac = ProcCall(QStringLiteral("FAC_TBENTRETIEN"),
                                            {QStringLiteral("CR"), QStringLiteral("MSG"), QStringLiteral("IDOPECPT")})
                                       .integer(sheet).str(ws.dm->userName()).run(*ws.dm, ErrLayout::E);
            QVERIFY2(fac.accepted(), qPrintable(fac.msg));
        }
        const QString client = ws.sysRow(QStringLiteral("SELECT IDCLIENT FROM TBENTRETIEN WHERE IDENTRETIEN = ") + sheet)
                                   .value(0).toString();
        const int before = opsOf(client);
        TRelCompteForm f(*ws.dm, client);
        int row = -1;
        for (int r = 1; r < f.Grid->rowCount(); ++r)
            if (f.Grid->cellText(OpeCol::IdEntretien, r) == sheet)
                row = r;
        QVERIFY(row > 0);
        f.rowClicked(row);
        QCOMPARE(f.Detail->EditReference->text(), QStringLiteral("Fiche d'entretien n°") + sheet);
        ws.rec->answers = {true, true};
        for (auto click : {&TRelCompteForm::ButtonModifClick, &TRelCompteForm::ButtonDeleteClick,
                           &TRelCompteForm::ButtonAnnuleClick}) {
            (f.*click)();
            QVERIFY2(ws.rec->last().contains(QStringLiteral("Dé-Facturer")), qPrintable(ws.rec->last()));
            QVERIFY(!f.ButtonValid->isEnabled());
        }
        QCOMPARE(opsOf(client), before);
    }

    // Printing asks for operations first.
    void printNeedsLines()
    {
        TRelCompteForm f(*ws.dm, QStringLiteral("0"));
        f.ButtonPrintClick();
        QCOMPARE(ws.rec->last(), QStringLiteral("Aucune données à imprimer"));
    }

    // The entry screen: a number that is no operator is refused and
    // emptied; choosing a heading fills an empty label.
    void entryScreen()
    {
        TSaisieCompteScreenForm f(*ws.dm);
        f.ButtonNewClick();
        f.EditIdClient->setText(QStringLiteral("424242"));
        f.EditIdClientExit();
        QCOMPARE(ws.rec->last(), QStringLiteral("N° de contact 424242 inconnu"));
        QVERIFY(f.EditIdClient->text().isEmpty());
        f.EditIdClient->setText(m_client);
        f.EditIdClientExit();
        QCOMPARE(f.EditRaisoc->text(), QStringLiteral("Club Ecran"));
        QVERIFY(f.Detail->chooseHeading(QStringLiteral("HANG")));
        QCOMPARE(f.Detail->EditLibelle->text(), QStringLiteral("Location hangar"));
        TOpeDetail::selectByKey(f.Detail->ComboTypePaie, QStringLiteral("VIR"));
        f.Detail->EditMontant->setText(QStringLiteral("300"));
        const int before = opsOf(m_client);
        f.ButtonValidClick();
        QCOMPARE(opsOf(m_client), before + 1);
        QVERIFY(f.ComboVisu->isEnabled());
        bool listed = false;
        for (int r = 1; r < f.Grid->rowCount(); ++r)
            listed = listed || (f.Grid->cellText(OpeCol::IdClient, r) == m_client
                                && f.Grid->cellText(OpeCol::Debit, r) == QLatin1String("300.00"));
        QVERIFY(listed);
        shot(&f, QStringLiteral("saisie_compte"));
    }

    // The operators' balance: its title and a negative balance in red.
    void balanceScreen()
    {
        TBalanceForm f(*ws.dm, QStringLiteral("1"));
        QCOMPARE(f.windowTitle(), QStringLiteral("Balance des comptes des exploitants"));
        int row = -1;
        for (int r = 1; r < f.Grid->rowCount(); ++r)
            if (f.Grid->cellText(BalCol::Id, r) == m_client)
                row = r;
        QVERIFY(row > 0);
        // 45.50 paid, 300.00 of hangar
        QCOMPARE(f.Grid->cellText(BalCol::Solde, row), QStringLiteral("-254.50"));
        QCOMPARE(f.Grid->cellBackground(BalCol::Solde, row), QColor(Qt::red));
        QCOMPARE(TBalanceForm(*ws.dm, QStringLiteral("2")).windowTitle(), QStringLiteral("Balance des comptes"));
        shot(&f, QStringLiteral("balance"));
    }
};

QTEST_MAIN(TstAccountScreens)
#include "tst_accountscreens.moc"
