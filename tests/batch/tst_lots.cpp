// Batch printing against a demo shop: which sheets of an operator a period
// and a filter take, the files written (names and contents read back with
// pdftotext), the sheets sent to a printer, and the screen's refusals.
// The sheets made here are of 2020, away from the demo's, on operator 1's
// aircraft 1.
#include "advgrid.h"
#include "datamodule.h"
#include "entretien.h"
#include "lotfiches.h"
#include "lotfichesform.h"
#include "lotrelevesform.h"
#include "client.h"
#include "opecompte.h"
#include "rubrique.h"
#include "lotselection.h"
#include "procanswer.h"
#include "sqlstmt.h"
#include "reporthooks.h"
#include "shop.h"
#include "testsupport.h"
#include "../reports/reptest.h"

#include "platform.h"
#include <QFileInfo>
#include <QSqlQuery>
#include <QLineEdit>
#include <QPrinter>
#include <QProgressDialog>
#include <QTimer>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QtTest>

using namespace TestSupport;

namespace {

// Looks from row 1 down and never at row 0, comparing the trimmed Lot::Num cell with id. The first
// match wins and -1 means none, which callers turn into a failure with QVERIFY(r > 0).
int rowOf(TAdvStringGrid *g, const QString &id)
{
    for (int r = 1; r < g->rowCount(); ++r)
        if (g->Cells(Lot::Num, r).trimmed() == id)
            return r;
    return -1;
}

// A document kept in TAV_SHOTS when asked, to look at.
void keepForShots(const QString &file, const QString &as)
{
    // An unset or empty TAV_SHOTS copies nothing. Otherwise the older copy is removed first, since
    // QFile::copy does not overwrite an existing file.
    if (qEnvironmentVariableIsEmpty("TAV_SHOTS"))
        return;
    QFile::remove(qEnvironmentVariable("TAV_SHOTS") + "/" + as);
    QFile::copy(file, qEnvironmentVariable("TAV_SHOTS") + "/" + as);
}

} // namespace

// One Workstation serves every slot, so operators, sheets and printer hooks left by one test are
// still there for the next. The six ids are filled once by initTestCase and read by selection,
// sheetsAsPdf and stopped.
class TstLots : public QObject {
    Q_OBJECT
    Workstation ws;
    // Sheets of operator 1 around March 2020.
    QString beforeOpen, beforeLeftIn, inLeftAfter, inNoExit, janInvMarch, marInvApril;

    // Invoiced, its debit dated `on`.
    bool invoice(const QString &id, const QString &on)
    {
        // a selectable procedure runs as its row is fetched
        QString cr;
        ws.sys->runWrite(bound("SELECT CR FROM FAC_TBENTRETIEN(?, 'SYSDBA')", {id.toInt()}), ErrLayout::C,
                         [&cr](QSqlQuery &q) { cr = q.value(0).toString(); });
        // Success needs three things in turn: CR "0" from the procedure, BFAC then reading "Y",
        // and the debit's DATE_OPE moved to `on`. That last step is what lets a sheet worked in
        // January count as invoiced in March.
        return cr == "0"
               && ws.sysRow("SELECT BFAC FROM TBENTRETIEN WHERE IDENTRETIEN = " + id).value(0).toString().trimmed() == "Y"
               && ws.sysExec("UPDATE TBOPECPT SET DATE_OPE = ? WHERE IDENTRETIEN = ?", {on, id.toInt()});
    }

    // Inserts a sheet with fixed hours and labour, where only the dates vary; an empty dsor leaves
    // it with no exit. Returns e.IDENTRETIEN after an accepted insert and an empty string
    // otherwise, which initTestCase rejects.
    QString sheet(const QString &dent, const QString &dsor)
    {
        Tentretien e = InitEntretien();
        e.IDCLIENT = "1";
        e.IDAIRCRAFT = "1";
        e.DATE_ENT = dent;
        e.DATE_SOR = dsor;
        e.LIBTITRE = "Visite 100 h";
        e.HDV_ENTH = "1200";
        e.HDV_ENTM = "00";
        e.PUMOTTC = "60.00";
        e.MOTTVA = "20.00";
        e.MOVISTOTH = "2";
        e.MOVISTOTM = "30";
        e.MOSUPTOTH = "0";
        e.MOSUPTOTM = "00";
        const ProcAnswer a = WriteEntretien(*ws.dm, e, "insert");
        return a.accepted() ? e.IDENTRETIEN : QString();
    }

    // An operation of `side` ("D" or "C") under the first heading of that side.
    bool op(const QString &client, const QString &date, const QString &side, const QString &amount,
            const QString &label)
    {
        bool trtok = true;
        // The first heading of `side` whose IDRUB is not ENTR is used; when there is no such
        // heading, idrub stays empty.
        const TTabRubrique rubs = GetListeRubrique(*ws.dm, side, true, trtok);
        QString idrub;
        for (const Trubrique &r : rubs)
            if (r.IDRUB != "ENTR" && idrub.isEmpty())
                idrub = r.IDRUB;
        TOpeCompte o = InitOpeCompte(client);
        o.DATE_OPE = date;
        o.IDRUB = idrub;
        o.IDTYPECPT = side;
        o.IDTYPEPAIE = "INT";
        o.LIBOPECPT = label;
        (side == "D" ? o.DEBIT : o.CREDIT) = amount;
        (side == "D" ? o.CREDIT : o.DEBIT) = "0.00";
        return WriteOpeCompte(*ws.dm, o, "insert").accepted();
    }
    // Inserts an operator under `raisoc` and returns its new IDCLIENT only when UpdateClientById
    // succeeds and leaves CR at "0". Calling it twice with one name gives two operators, which
    // statements needs.
    QString operatorNamed(const QString &raisoc)
    {
        Tclient c = InitClient("1");
        c.RAISOC = raisoc;
        c.NOM = "Durand";
        c.CODESTATUT = "0";
        return UpdateClientById(*ws.dm, c, "insert") && c.CR == "0" ? c.IDCLIENT : QString();
    }
    // Unticks everything with ButtonNone, then ticks each id's row. A missing id fails through
    // QVERIFY, which returns from this helper only, so the failure is recorded while the calling
    // slot goes on.
    void tickOnly(TLotForm &f, const QStringList &ids)
    {
        f.ButtonNone->click();
        for (const QString &id : ids) {
            const int r = rowOf(f.GridMembres, id);
            QVERIFY(r > 0);
            f.GridMembres->setChecked(f.ColCheck, r, true);
        }
    }

    // The screen with only operator 1 ticked over March 2020.
    void onlyOperator1(TImpMultipleFicEntForm &f)
    {
        // ButtonNone comes first, so operator 1's row ends up the only one ticked whatever the
        // screen had ticked before.
        f.ButtonNone->click();
        const int r = rowOf(f.GridMembres, "1");
        QVERIFY(r > 0);
        f.GridMembres->setChecked(f.ColCheck, r, true);
        f.EditDu->setText("01/03/2020");
        f.EditAu->setText("31/03/2020");
    }

private slots:
    // Relative to March 2020 the six sheets are: entered before it and still open; entered before
    // and left in it; entered in it and left in April; entered on its last day with no exit;
    // worked in January and invoiced on 15 March; worked in March and invoiced on 2 April. The
    // printer hook is fixed so the printing slots do not depend on the machine's printers.
    void initTestCase()
    {
        QVERIFY(ws.open());
        beforeOpen = sheet("15/02/2020", "");
        beforeLeftIn = sheet("15/02/2020", "10/03/2020");
        inLeftAfter = sheet("05/03/2020", "20/04/2020");
        inNoExit = sheet("31/03/2020", "");
        janInvMarch = sheet("10/01/2020", "20/01/2020");
        marInvApril = sheet("05/03/2020", "10/03/2020");
        for (const QString &s : {beforeOpen, beforeLeftIn, inLeftAfter, inNoExit, janInvMarch, marInvApril})
            QVERIFY(!s.isEmpty());
        // The debit date is bound in ISO form straight into DATE_OPE, not typed in the screens'
        // dd/MM/yyyy form.
        QVERIFY(invoice(janInvMarch, "2020-03-15"));
        QVERIFY(invoice(marInvApril, "2020-04-02"));
        Rpt::hooks().printers = [] { return Rpt::PrinterState{1, "Atelier", true}; };
    }

    // Read together, the rows say a sheet falls in a period when its entry or exit date does. An
    // empty filter keeps all such sheets, "NF" keeps those never invoiced, and "F" goes by the
    // debit date instead. So janInvMarch shows only under F March, marInvApril under all March and
    // F April, and beforeOpen, having no exit, under February only.
    void selection_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("ddeb");
        QTest::addColumn<QString>("dfin");
        QTest::addColumn<QStringList>("expected");   // names of the sheets above
        QTest::newRow("NF March") << "NF" << "01/03/2020" << "31/03/2020"
                                  << QStringList{"beforeLeftIn", "inLeftAfter", "inNoExit"};
        QTest::newRow("all March") << "" << "01/03/2020" << "31/03/2020"
                                   << QStringList{"beforeLeftIn", "inLeftAfter", "inNoExit", "marInvApril"};
        QTest::newRow("F March: invoiced then for January") << "F" << "01/03/2020" << "31/03/2020"
                                                            << QStringList{"janInvMarch"};
        QTest::newRow("F April") << "F" << "01/04/2020" << "30/04/2020" << QStringList{"marInvApril"};
        QTest::newRow("F January: worked, not invoiced then") << "F" << "01/01/2020" << "31/01/2020"
                                                              << QStringList{};
        QTest::newRow("NF January: invoiced since") << "NF" << "01/01/2020" << "31/01/2020" << QStringList{};
        QTest::newRow("NF February") << "NF" << "01/02/2020" << "29/02/2020"
                                     << QStringList{"beforeOpen", "beforeLeftIn"};
        QTest::newRow("NF April: left then") << "NF" << "01/04/2020" << "30/04/2020"
                                             << QStringList{"inLeftAfter"};
    }
    void selection()
    {
        QFETCH(QString, filter);
        QFETCH(QString, ddeb);
        QFETCH(QString, dfin);
        QFETCH(QStringList, expected);
        const QMap<QString, QString> byName{{"beforeOpen", beforeOpen}, {"beforeLeftIn", beforeLeftIn},
                                            {"inLeftAfter", inLeftAfter}, {"inNoExit", inNoExit},
                                            {"janInvMarch", janInvMarch}, {"marInvApril", marInvApril}};
        QStringList want;
        for (const QString &n : expected)
            want << byName.value(n);
        // trtok starts false, so QVERIFY(trtok) proves that the call itself reported success.
        bool trtok = false;
        QStringList got = GetListeFicEntClient(*ws.dm, true, "1", ddeb, dfin, filter, trtok);
        QVERIFY(trtok);
        // most recently changed first: the last made first
        QStringList sorted = want;
        // Ids are compared as integers, not text, so 10 sorts above 9. A row naming beforeLeftIn,
        // inLeftAfter, inNoExit, made in that order, expects inNoExit, inLeftAfter, beforeLeftIn.
        std::sort(sorted.begin(), sorted.end(), [](const QString &a, const QString &b) { return a.toInt() > b.toInt(); });
        QCOMPARE(got, sorted);
    }

    void fileLabel_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("slashes");
        QTest::addColumn<QString>("expected");
        // Accented letters stay, and each dot, apostrophe, sign, space, slash or backslash becomes
        // one underscore. So "S.A. Vol" gives S_A__Vol, where the dot and the space after it make
        // two underscores. The last row passes slashes false and still gets / replaced.
        QTest::newRow("apostrophe") << "Hélices de l'Est" << true << "Hélices_de_l_Est";
        QTest::newRow("signs") << "A@B*C+D\"E" << true << "A_B_C_D_E";
        QTest::newRow("dots and slashes") << "S.A. Vol/Air\\Club" << true << "S_A__Vol_Air_Club";
        QTest::newRow("statement keeps no slash either") << "Vol/Air: Club?" << false << "Vol_Air__Club_";
    }
    void fileLabel()
    {
        QFETCH(QString, name);
        QFETCH(bool, slashes);
        QFETCH(QString, expected);
        QCOMPARE(Lot::FileLabel(name, slashes), expected);
    }

    // "NF" over March: one file per sheet, named after its number and the
    // operator, holding that sheet.
    void sheetsAsPdf()
    {
        TImpMultipleFicEntForm f(*ws.dm);
        // The screen's defaults are checked first: the All choice is on and the copies spin is at
        // the shop's ParamImpent.
        QCOMPARE(f.windowTitle(), QString("Impression multiple des fiches d'entretien"));
        QVERIFY(f.RadioButtonAll->isChecked());
        QCOMPARE(f.SpinCopies->value(), ws.dm->ParamImpent);
        onlyOperator1(f);
        f.RadioButtonNF->setChecked(true);
        ws.rec->clear();
        // The NF filter over March selects three sheets, and the paths come back in selection's
        // order, newest id first.
        const QStringList files = f.ButtonPrintClick(f.ButtonPdf);
        QStringList names;
        for (const QString &id : {inNoExit, inLeftAfter, beforeLeftIn})
            names << "FicheEnt_" + id + "_Aéroclub_du_Lac-Vert.pdf";
        QStringList got;
        for (const QString &file : files) {
            QVERIFY(QFileInfo::exists(file));
            got << QFileInfo(file).fileName();
        }
        QCOMPARE(got, names);
        // All the files are announced in one message, whose first line is the header checked here.
        QCOMPARE(ws.rec->shown.size(), 1);
        QVERIFY(ws.rec->last().startsWith("Les fichiers suivants ont été créé :\r"));
        QVERIFY(ws.rec->last().contains(names.first()));
        // files.at(1) is inLeftAfter's sheet, the one whose number and dates 05/03/2020 to
        // 20/04/2020 the text must carry.
        keepForShots(files.at(1), "fiche_lot.pdf");
        const QString text = RepTest::pdfText(files.at(1));
        QVERIFY(text.contains("Relevé de l'intervention n°" + inLeftAfter));
        QVERIFY(text.contains("Aéroclub du Lac-Vert"));
        QVERIFY(text.contains("du 05/03/2020 au 20/04/2020"));
        QVERIFY(ws.opened.isEmpty());   // not opened afterwards
    }

    // "Arrêter" in the progress: the sheets written so far are listed, the
    // others are not written.
    void stopped()
    {
        TImpMultipleFicEntForm f(*ws.dm);
        onlyOperator1(f);
        f.RadioButtonNF->setChecked(true);
        QTimer stopper;
        // The zero-interval timer fires while the print loop keeps events running, and cancels the
        // progress once its value is 1, that is after the first sheet. So only inNoExit, first in
        // the order, is written, and the single message does not list inLeftAfter.
        QObject::connect(&stopper, &QTimer::timeout, [&] {
            for (QProgressDialog *p : f.findChildren<QProgressDialog *>())
                if (p->value() == 1)
                    p->cancel();
        });
        stopper.start(0);
        ws.rec->clear();
        const QStringList files = f.ButtonPrintClick(f.ButtonPdf);
        QCOMPARE(files.size(), 1);
        QCOMPARE(QFileInfo(files.first()).fileName(), "FicheEnt_" + inNoExit + "_Aéroclub_du_Lac-Vert.pdf");
        QCOMPARE(ws.rec->shown.size(), 1);
        QVERIFY(!ws.rec->last().contains(inLeftAfter));
    }

    void sheetsOnPaper()
    {
        int sent = 0;
        int copies = 0;
        // Each job goes to paper.pdf in MesDocDir instead of a printer and counts as one sent. The
        // captured locals live only as long as this slot.
        Rpt::hooks().preparePrinter = [&](QPrinter &p) {
            p.setOutputFormat(QPrinter::PdfFormat);
            p.setOutputFileName(ws.dm->MesDocDir + "paper.pdf");
            ++sent;
            copies = p.copyCount();
        };
        TImpMultipleFicEntForm f(*ws.dm);
        onlyOperator1(f);
        f.SpinCopies->setValue(2);
        ws.rec->clear();
        const QStringList done = f.ButtonPrintClick(f.ButtonImprimer);
        // With the All choice left on, March gives the three NF sheets plus marInvApril: four
        // sheets, four jobs and one count message.
        QCOMPARE(done.size(), 4);
        QCOMPARE(sent, 4);
        QCOMPARE(ws.rec->texts(), QStringList{"4 fiches sont parties en impression"});
        // The hook is put back to a no-op so that later printing does not reach this slot's
        // locals, which are gone once it returns.
        Rpt::hooks().preparePrinter = [](QPrinter &) {};
    }

    void refusals_data()
    {
        QTest::addColumn<int>("copies");
        QTest::addColumn<QString>("du");
        QTest::addColumn<QString>("au");
        QTest::addColumn<bool>("nobody");
        QTest::addColumn<QString>("message");
        // Each row breaks one thing in the otherwise good March selection of operator 1: copies
        // set to 0, an end before the start, nobody ticked, or 2019, when operator 1 has no sheet.
        QTest::newRow("copies") << 0 << "01/03/2020" << "31/03/2020" << false
                                << "Nombre d'exemplaire par exploitant incorrect";
        QTest::newRow("period") << 1 << "01/03/2020" << "28/02/2020" << false << "Période incorrecte";
        QTest::newRow("nobody") << 1 << "01/03/2020" << "31/03/2020" << true << "Aucun exploitant n'est sélectionné";
        QTest::newRow("no sheet") << 1 << "01/03/2019" << "31/03/2019" << false
                                  << "Aucune fiche ne correspond aux critères";
    }
    void refusals()
    {
        QFETCH(int, copies);
        QFETCH(QString, du);
        QFETCH(QString, au);
        QFETCH(bool, nobody);
        QFETCH(QString, message);
        TImpMultipleFicEntForm f(*ws.dm);
        onlyOperator1(f);
        if (nobody)
            f.ButtonNone->click();
        f.SpinCopies->setValue(copies);
        f.EditDu->setText(du);
        f.EditAu->setText(au);
        ws.rec->clear();
        // A refusal returns no file and shows exactly one message, the row's own.
        QVERIFY(f.ButtonPrintClick(f.ButtonPdf).isEmpty());
        QCOMPARE(ws.rec->texts(), QStringList{message});
    }

    // Statements of March 2020: balances checked by hand on one operator;
    // one whose operations are all before March gets no file; two printed
    // alike get their numbers in their files' names.
    void statements()
    {
        // Three new operators: one whose only operation is in January, and two sharing one name,
        // so their files have to be told apart.
        const QString early = operatorNamed("Vol à voile d'Antan"), twinA = operatorNamed("Club Jumeau"),
                      twinB = operatorNamed("Club Jumeau");
        QVERIFY(!early.isEmpty() && !twinA.isEmpty() && !twinB.isEmpty());
        QVERIFY(op(early, "10/01/2020", "D", "30.00", "Cotisation"));
        // For twinA the February debit gives the opening balance, 0 - 100.00. March holds debits
        // of 40.00 and 15.50 and a credit of 60.25, and the April debit falls outside the period.
        QVERIFY(op(twinA, "10/02/2020", "D", "100.00", "Hangar février"));
        QVERIFY(op(twinA, "05/03/2020", "D", "40.00", "Hangar mars"));
        QVERIFY(op(twinA, "12/03/2020", "C", "60.25", "Virement"));
        QVERIFY(op(twinA, "20/03/2020", "D", "15.50", "Essence"));
        QVERIFY(op(twinA, "02/04/2020", "D", "99.00", "Avril"));
        QVERIFY(op(twinB, "31/03/2020", "D", "1.00", "Photocopies"));

        TImpMultipleReleveForm f(*ws.dm);
        QCOMPARE(f.windowTitle(), QString("Impression multiple de relevés de compte des exploitants"));
        QCOMPARE(f.SpinCopies->value(), ws.dm->ParamImpRel);
        QCOMPARE(f.ButtonPdf->text(), QString("Produire un Pdf"));
        tickOnly(f, {early, twinA, twinB});
        f.EditDu->setText("01/03/2020");
        f.EditAu->setText("31/03/2020");
        f.SpinCopies->setValue(0);   // a PDF does not care
        ws.rec->clear();
        // Only twinA and twinB get a file, since early has nothing in March. The two share a name,
        // so each file name carries the operator's id.
        const QStringList files = f.ButtonPdfClick();
        QStringList names;
        for (const QString &file : files)
            names << QFileInfo(file).fileName();
        names.sort();
        QCOMPARE(names, (QStringList{"relcpt_Club_Jumeau_" + twinA + ".pdf", "relcpt_Club_Jumeau_" + twinB + ".pdf"}));
        QCOMPARE(ws.rec->shown.size(), 1);
        QVERIFY(ws.rec->last().startsWith("Les fichiers suivants ont été produits :\r"));
        QVERIFY(!QFileInfo::exists(ws.dm->MesDocDir + "relcpt_Vol_à_voile_d_Antan.pdf"));

        keepForShots(ws.dm->MesDocDir + "relcpt_Club_Jumeau_" + twinA + ".pdf", "releve_lot.pdf");
        // The PDF's text is simplified, so each checked line reads with single spaces between its
        // fields.
        const QString a = RepTest::pdfText(ws.dm->MesDocDir + "relcpt_Club_Jumeau_" + twinA + ".pdf").simplified();
        QVERIFY2(a.contains("du 01/03/2020 au 31/03/2020"), qPrintable(a));
        QVERIFY(a.contains("SOLDE AU 29/02/2020 -100.00"));
        QVERIFY(a.contains("05/03/2020 Hangar mars 40.00"));
        QVERIFY(a.contains("12/03/2020 Virement 60.25"));
        QVERIFY(a.contains("20/03/2020 Essence 15.50"));
        QVERIFY(!a.contains("Avril"));
        // Totals of the period are debits 40.00 + 15.50 = 55.50 and credits 60.25, so the closing
        // balance is -100.00 - 55.50 + 60.25 = -95.25.
        QVERIFY(a.contains("TOTAL 55.50 60.25"));
        QVERIFY(a.contains("SOLDE AU 31/03/2020 -95.25"));

        // an end in the future stays in the period and the closing line
        const QString future = Platform::today().addYears(1).toString(QStringLiteral("dd/MM/yyyy"));
        f.EditAu->setText(future);
        tickOnly(f, {twinB});
        // With twinB ticked alone there is no other operator of that name to tell apart, and the
        // file name carries no id.
        QCOMPARE(f.ButtonPdfClick().size(), 1);
        const QString b = RepTest::pdfText(ws.dm->MesDocDir + "relcpt_Club_Jumeau.pdf").simplified();
        QVERIFY2(b.contains("du 01/03/2020 au " + future), qPrintable(b));
        QVERIFY(b.contains("SOLDE AU " + future + " -1.00"));
        f.EditAu->setText("31/03/2020");
        // The period and the ticks are put back for the paper run below.
        tickOnly(f, {early, twinA, twinB});

        // on paper: copies refused at 0, then one job per statement
        int sent = 0;
        Rpt::hooks().preparePrinter = [&](QPrinter &p) {
            p.setOutputFormat(QPrinter::PdfFormat);
            p.setOutputFileName(ws.dm->MesDocDir + "paper.pdf");
            ++sent;
        };
        ws.rec->clear();
        // Copies at 0 is let through for a PDF but refused on paper.
        QVERIFY(f.ButtonImprimerClick().isEmpty());
        QCOMPARE(ws.rec->texts(), QStringList{"Nombre d'exemplaire par exploitant incorrect"});
        f.SpinCopies->setValue(2);
        ws.rec->clear();
        // The paper run returns the printed operators' ids. Early, with nothing in March, is left
        // out, two jobs go out, and unlike the sheet screen no message is shown.
        QStringList printed = f.ButtonImprimerClick();
        printed.sort();
        QStringList both{twinA, twinB};
        both.sort();
        QCOMPARE(printed, both);
        QCOMPARE(sent, 2);
        QVERIFY(ws.rec->shown.isEmpty());
        // The hook is reset so that later slots do not reach sent, a local of this slot.
        Rpt::hooks().preparePrinter = [](QPrinter &) {};

        // nobody ticked: nothing, silently
        f.ButtonNone->click();
        // Unlike the sheet screen, which refuses with a message, this one returns nothing and says
        // nothing.
        QVERIFY(f.ButtonPdfClick().isEmpty());
        QVERIFY(ws.rec->shown.isEmpty());
    }
};

QTEST_MAIN(TstLots)
#include "tst_lots.moc"
