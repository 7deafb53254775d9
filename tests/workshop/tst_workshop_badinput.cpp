// Bad input on the workshop screens (work order, maintenance sheet header
// and article lines), put into a field as a paste would and saved with the
// screen's button: a refusal shows its reason, writes nothing and leaves
// the screen editing with what was typed; good texts come back as typed.
// Demo operator 1 runs aircraft 1; work order 1 is F-GKQA's.
#include "bonlancementform.h"
#include "datamodule.h"
#include "entretienform.h"
#include "platform.h"
#include "testsupport.h"
#include "typedentry.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QPlainTextEdit>
#include <QtTest>

#include <memory>

using namespace TestSupport;

// One Workstation is opened in initTestCase and shared by every test, and each case builds its own
// form on it. The helpers read the running data row's value and expect with QFETCH, so they must
// be called from the test slot of that row.
class TstWorkshopBadInput : public QObject {
    Q_OBJECT
    Workstation ws;

    QString stored(const QString &sql, const QString &id)
    {
        // Going through toLongLong turns a number field holding anything else into 0 instead of
        // putting its text into the statement.
        return TDataModule1::ValueText(ws.sysRow(sql + QString::number(id.toLongLong())).value(0), true);
    }

    // ---- work order: a new one for aircraft 1, `field` given the case's value
    void workOrderCase(QWidget *(*which)(TBonLancementForm &), const QString &column, const Refusals &m)
    {
        QFETCH(QString, value);
        QFETCH(QString, expect);
        TBonLancementForm f(*ws.dm);
        f.NewForAircraft("1");
        QVERIFY(f.Inserting());
        QWidget *field = which(f);
        // held() reads what the field really keeps after its own limits, and that, not the raw
        // value, is compared after saving.
        put(field, value);
        const QString shown = held(field);
        expect = expectation(field, expect);
        // Both tables are read before the save so that verifyRefused can show that a refusal wrote
        // nothing.
        TableSnapshot before(ws.path, {"TBBONLANC", "TBBONLANCEQP"});
        ws.rec->clear();
        f.ButtonValidClick();
        // Expectations named in the refusal map must be refused with that map's message, with the
        // form still editing and the field keeping what was shown.
        if (m.contains(expect)) {
            verifyRefused(*ws.rec, m.value(expect), before, f.Modifying(), field, shown);
            return;
        }
        QCOMPARE(ws.rec->texts(), QStringList{"Modifications effectuées"});
        // Work-order texts are stored trimmed of surrounding blanks.
        QCOMPARE(stored("SELECT " + column + " FROM TBBONLANC WHERE IDBON = ", f.EditIdBon->text()), shown.trimmed());
    }

    // ---- maintenance sheet: a new one for operator 1 / aircraft 1
    static void typeNewSheet(TEntretienForm &f)
    {
        // Fills every field the header needs, so only the field under test can cause a refusal.
        f.ButtonNewClick();
        f.EditIdClient->setText("1");
        f.EditIdAirCraft->setText("1");
        f.EditDateEnt->setText("01/03/2012");
        f.EditLibTitre->setText("Visite 50 h");
        f.EditPuMoTtc->setText("60.00");
        f.EditMoTva->setText("20.00");
    }
    void sheetCase(QWidget *(*which)(TEntretienForm &), const QString &column, const Refusals &m)
    {
        QFETCH(QString, value);
        QFETCH(QString, expect);
        TEntretienForm f(*ws.dm);
        typeNewSheet(f);
        QWidget *field = which(f);
        put(field, value);
        const QString shown = held(field);
        expect = expectation(field, expect);
        TableSnapshot before(ws.path, {"TBENTRETIEN", "TBENTRETIENLIG"});
        ws.rec->clear();
        f.ButtonValidClick();
        if (m.contains(expect)) {
            verifyRefused(*ws.rec, m.value(expect), before, f.Modifying(), field, shown);
            return;
        }
        // On failure the shown messages are printed with the failure.
        QVERIFY2(!f.Modifying(), qPrintable(ws.rec->texts().join(" / ")));
        const QString got = stored("SELECT " + column + " FROM TBENTRETIEN WHERE IDENTRETIEN = ", f.record().IDENTRETIEN);
        // A "zero" expectation means the field is stored as zero instead of as its text.
        if (expect == "zero")
            verifyZero(got);
        else if (qobject_cast<QPlainTextEdit *>(field))   // the sheet's texts are kept as typed
            QCOMPARE(got, shown);
        else
            QCOMPARE(got, shown.trimmed());
    }

    // ---- a sheet's article line: a free line (no article) of 1 at 10.00
    void sheetLineCase(QLineEdit *TEntretienForm::*which, const QString &column, const Refusals &m)
    {
        QFETCH(QString, value);
        QFETCH(QString, expect);
        TEntretienForm f(*ws.dm);
        typeNewSheet(f);
        // The sheet is saved first because an article line is added to a saved sheet.
        f.ButtonValidClick();
        QVERIFY(!f.Modifying());
        f.ButtonLigNewClick();
        QVERIFY(f.lineEditing());
        f.EditLDesArt->setText("Joint de cache culbuteurs");
        f.EditQte->setText("1");
        f.EditPuTtc->setText("10.00");
        // The pointer to member picks which of the line's fields gets the case's value.
        QLineEdit *field = f.*which;
        put(field, value);
        const QString shown = held(field);
        // TBARTICLE is watched too, since a free line must not create an article when it is
        // refused.
        TableSnapshot before(ws.path, {"TBENTRETIEN", "TBENTRETIENLIG", "TBARTICLE"});
        ws.rec->clear();
        f.ButtonLigValidClick();
        if (m.contains(expect)) {
            verifyRefused(*ws.rec, m.value(expect), before, f.lineEditing(), field, shown);
            return;
        }
        QVERIFY2(!f.lineEditing(), qPrintable(ws.rec->texts().join(" / ")));
        const QString got = stored("SELECT " + column + " FROM TBENTRETIENLIG WHERE IDENTRETIEN = ", f.record().IDENTRETIEN);
        if (expect == "zero")
            verifyZero(got);
        else
            QCOMPARE(got, shown.trimmed());
    }

private slots:
    void initTestCase()
    {
        QVERIFY(ws.open());
    }
    void init() { ws.rec->clear(); }

    void workOrderReference_data() { addTextCases({128, false}); }
    void workOrderReference()
    {
        workOrderCase([](TBonLancementForm &f) -> QWidget * { return f.EditLibCN; }, "LLIBCN", textRefusals());
    }
    void workOrderVisa_data() { addTextCases({4096, false, false}); }
    void workOrderVisa()
    {
        workOrderCase([](TBonLancementForm &f) -> QWidget * { return f.MemoVisaLanc; }, "LVISALANC", textRefusals());
    }
    void workOrderDate_data() { addDateCases(false); }
    void workOrderDate()
    {
        workOrderCase([](TBonLancementForm &f) -> QWidget * { return f.EditDBon; }, "DBON",
                      {{"date", "date obligatoire"}});
    }

    void sheetTitle_data() { addTextCases({32, false}); }
    void sheetTitle()
    {
        sheetCase([](TEntretienForm &f) -> QWidget * { return f.EditLibTitre; }, "LIBTITRE", textRefusals());
    }
    void sheetWork_data() { addTextCases({8190, false, false}); }
    void sheetWork()
    {
        sheetCase([](TEntretienForm &f) -> QWidget * { return f.MemoTexte1; }, "TEXTE1", textRefusals());
    }
    void sheetEntryDate_data() { addDateCases(false); }
    void sheetEntryDate()
    {
        sheetCase([](TEntretienForm &f) -> QWidget * { return f.EditDateEnt; }, "DATE_ENT",
                  {{"date", "date d'entrée obligatoire"}});
    }
    void sheetLabourRate_data() { addNumberCases({false, true}); }
    void sheetLabourRate()
    {
        sheetCase([](TEntretienForm &f) -> QWidget * { return f.EditPuMoTtc; }, "PUMOTTC",
                  numberRefusals("Tarif horaire de MO incorrect"));
    }

    void sheetLineLabel_data() { addTextCases({127, true}); }
    void sheetLineLabel()
    {
        sheetLineCase(&TEntretienForm::EditLDesArt, "LDESART", textRefusals("Libellé d'article obligatoire"));
    }
    void sheetLineQuantity_data() { addNumberCases({false, true}); }
    void sheetLineQuantity()
    {
        sheetLineCase(&TEntretienForm::EditQte, "QQTE", numberRefusals("Quantité incorrect", true));
    }
    void sheetLinePrice_data() { addNumberCases({false, true}); }
    void sheetLinePrice()
    {
        sheetLineCase(&TEntretienForm::EditPuTtc, "PUTTC", numberRefusals("Prix unitaire TTC incorrect"));
    }
};

QTEST_MAIN(TstWorkshopBadInput)
#include "tst_workshop_badinput.moc"
