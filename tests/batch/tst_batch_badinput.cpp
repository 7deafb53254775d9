// Bad input on the batch screens: the shared charges' amount, label and
// date (refused when prepared, nothing generated), and the period of the
// sheets' and statements' batches (a date that is none is said, never
// taken for an open end).  Demo operator 1 is ticked alone.
#include "advgrid.h"
#include "chargesform.h"
#include "datamodule.h"
#include "lotfichesform.h"
#include "lotrelevesform.h"
#include "lotselection.h"
#include "opecompte.h"
#include "reporthooks.h"
#include "testsupport.h"
#include "typedentry.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QtTest>

using namespace TestSupport;

namespace {

// Scans from row 1, since row 0 holds the headers, and compares the trimmed cell in column `col`
// with `id`. It returns the first matching row, or -1 when no row matches, so a caller's `r > 0`
// check rejects both a missing operator and the header row.
int rowOf(const TAdvStringGrid *g, int col, const QString &id)
{
    for (int r = 1; r < g->rowCount(); ++r)
        if (g->Cells(col, r).trimmed() == id)
            return r;
    return -1;
}

} // namespace

class TstBatchBadInput : public QObject {
    Q_OBJECT
    Workstation ws;

    // 100.00 of hangar rent charged to operator 1 alone, `field` then given
    // the case's value; prepared and, when accepted, generated.
    void chargeCase(QLineEdit *TFacMultipleForm::*which, const QString &column, const Refusals &m)
    {
        QFETCH(QString, value);
        QFETCH(QString, expect);
        TFacMultipleForm f(*ws.dm);
        // Clears every tick first, then ticks only the row whose column 4 reads "1". The
        // shared-charge case therefore always runs on a single operator.
        f.ButtonNoneClients->click();
        const int r = rowOf(f.GridClients, 4, "1");
        QVERIFY(r > 0);
        f.GridClients->setChecked(f.ColCheckClient, r, true);
        // Each setting here is a valid value. That way, only the field under test can make
        // preparation fail.
        f.RadioButtonEach->setChecked(true);
        f.ComboBoxRubrique->setCurrentIndex(0);
        f.EditMontant->setText("100.00");
        f.EditLibelle->setText("Location hangar");
        f.EditDateValeur->setText("15/01/2026");
        // The pointer to member picks which of the form's edits receives the case's value, so all
        // three charge tests share this one body.
        QLineEdit *field = f.*which;
        put(field, value);
        // This is the text the field keeps after the value was put. It is compared later with the
        // refusal's field or with the stored column.
        const QString shown = held(field);
        expect = expectation(field, expect);
        // The snapshot of TBOPECPT taken before preparing lets verifyRefused confirm that a
        // refused value wrote nothing.
        TableSnapshot before(ws.path, {"TBOPECPT"});
        ws.rec->clear();
        // A key of `m` marks an expectation that must be refused, and the mapped text is the
        // message expected.
        if (m.contains(expect)) {
            QVERIFY(!f.ButtonPreparerClick());
            verifyRefused(*ws.rec, m.value(expect), before, true, field, shown);
            // Only the header row is left, so nothing was prepared.
            QCOMPARE(f.GridMvts->rowCount(), 1);
            return;
        }
        // If preparation fails, the messages shown are joined into the failure text.
        QVERIFY2(f.ButtonPreparerClick(), qPrintable(ws.rec->texts().join(" / ")));
        // Answers yes to the confirmation question that generation asks before posting.
        ws.rec->answers = {true};
        QCOMPARE(f.ButtonGenererClick(), 1);
        const QString id = f.GridMvts->Cells(MvtCol::IdMvt, 1);
        // Reads back the tested column of the operation whose id the grid shows for the single
        // prepared row.
        const QVariant got = ws.sysRow("SELECT " + column + " FROM TBOPECPT WHERE IDOPECPT = " + QString::number(id.toLongLong())).value(0);
        QCOMPARE(TDataModule1::ValueText(got, true), shown.trimmed());
    }

    // A batch's period with `field` given the case's value.
    template <class Form, class Run>
    void periodCase(Run run)
    {
        QFETCH(QString, value);
        QFETCH(QString, expect);
        Form f(*ws.dm);
        // Each of the two dates is tested in turn. The form is reset every pass, because the
        // previous pass left the other edit holding the bad value.
        for (QLineEdit *e : {f.EditDu, f.EditAu}) {
            f.ButtonNone->click();
            f.GridMembres->setChecked(f.ColCheck, rowOf(f.GridMembres, Lot::Num, "1"), true);
            // A valid March 2020 period, so only the edit being tested is wrong.
            f.EditDu->setText("01/03/2020");
            f.EditAu->setText("31/03/2020");
            put(e, value);
            const QString shown = held(e);
            // A value expected to be stored is a valid date, so there is nothing to refuse for it.
            if (expectation(e, expect) == "stored")
                continue;
            // Both tables a batch could write are snapshotted, so a refused period is shown to
            // post nothing to either.
            TableSnapshot before(ws.path, {"TBOPECPT", "TBENTRETIEN"});
            ws.rec->clear();
            QVERIFY(run(f).isEmpty());
            // The message names the start or the end date, depending on which edit holds the bad
            // value.
            verifyRefused(*ws.rec, e == f.EditDu ? "Date de début incorrecte" : "Date de fin incorrecte", before, true,
                          e, shown);
        }
    }

private slots:
    void initTestCase()
    {
        QVERIFY(ws.open());
        isolateFolders();
        // Printing asks this hook for the printers, so the batches run the same on any machine.
        Rpt::hooks().printers = [] { return Rpt::PrinterState{1, "Atelier", true}; };
    }
    // Each test function starts with no recorded messages or answers.
    void init() { ws.rec->clear(); }

    void chargeAmount_data()
    {
        addNumberCases({false, true});
        // past what an operation's amount holds, though a number of cents
        QTest::newRow("15 digits") << QStringLiteral("999999999999999") << QStringLiteral("number");
    }
    void chargeAmount()
    {
        // Accepted amounts are checked against the DEBIT column of the posted operation.
        chargeCase(&TFacMultipleForm::EditMontant, "DEBIT", numberRefusals("Le montant", true));
    }
    // Label lengths are bounded by OpeLimits::Lib, the label limit of an operation.
    void chargeLabel_data() { addTextCases({OpeLimits::Lib, true}); }
    void chargeLabel()
    {
        chargeCase(&TFacMultipleForm::EditLibelle, "LIBOPECPT", textRefusals("Il faut choisir un libellé"));
    }
    void chargeDate_data() { addDateCases(false); }
    void chargeDate()
    {
        // Only bad dates are refused here, under the key "date".
        chargeCase(&TFacMultipleForm::EditDateValeur, "DATE_OPE", {{"date", "Il faut choisir une date de mouvement"}});
    }

    void sheetsPeriod_data() { addDateCases(false); }
    void sheetsPeriod()
    {
        // The sheets' batch is run through its PDF print button.
        periodCase<TImpMultipleFicEntForm>([](TImpMultipleFicEntForm &f) { return f.ButtonPrintClick(f.ButtonPdf); });
    }
    void statementsPeriod_data() { addDateCases(false); }
    void statementsPeriod()
    {
        // The statements' batch is run through its PDF button.
        periodCase<TImpMultipleReleveForm>([](TImpMultipleReleveForm &f) { return f.ButtonPdfClick(); });
    }
};

QTEST_MAIN(TstBatchBadInput)
#include "tst_batch_badinput.moc"
