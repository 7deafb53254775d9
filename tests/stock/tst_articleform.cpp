// The article screens on a demo shop, driven as the manager does: typed
// prices, checks and messages, the labour article, the positions, the
// printed list and its export, the families' list, the extraction.
#include "advgrid.h"
#include "articleform.h"
#include "datamodule.h"
#include "formexport.h"
#include "gridpickform.h"
#include "reporthooks.h"
#include "screenregistry.h"
#include "screens.h"
#include "simplelistform.h"
#include "stock_screens.h"
#include "testsupport.h"
#include "../reports/reptest.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace TestSupport;

namespace {

// Typing replaces the field's text, key by key, as the user does.
void type(QLineEdit *e, const QString &text)
{
    // Key clicks, unlike setText, emit textEdited, so whatever the form does on a user's edit runs
    // after each key; focus and select-all first make Delete clear the old text, so the keys
    // replace it instead of appending.
    e->setFocus();
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Delete);
    QTest::keyClicks(e, text);
}

// Scans from row 1 because row 0 of the grid holds the headers (withoutVat reads them with
// cellText at row 0). Returns the first row whose cell matches exactly, or -1, which callers test
// with > 0 or == -1.
int rowOfLabel(TAdvStringGrid *g, int col, const QString &label)
{
    for (int r = 1; r < g->rowCount(); ++r)
        if (g->cellText(col, r) == label)
            return r;
    return -1;
}

} // namespace

class TstArticleForm : public QObject {
    Q_OBJECT
    Workstation ws;

private slots:
    void initTestCase()
    {
        QVERIFY(ws.open());
        // the cases move codes and read stocks of a catalogue that no demo
        // order or sheet names (their quantities go back to the stock with them)
        QVERIFY(ws.clearDemoLines());
        // Registers the screen names that Screens::create looks up later, such as "familles",
        // "recherche_articles" and "extraction".
        RegisterScreens();
    }
    // Clearing the recorder before each case means ws.rec->last() and texts() only ever see that
    // case's messages.
    void init() { ws.rec->clear(); }

    // Each row seeds three fields, types into one, and compares all six texts. The field typed
    // into keeps its raw text ("100", not "100.00"), because the two decimals only come when the
    // field is left.
    void prices_data()
    {
        QTest::addColumn<QString>("start");   // PATTC;PVTTC;TTVA set by the program
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expected");   // PAHT;PATTC;PVHT;PVTTC;TVA;MARGE
        // Start PVTTC 180 at 20 % gives PVHT 150.00; typing PAHT 100 gives PATTC 120.00 and a
        // margin of (150 - 100) / 100 = 50.00.
        QTest::newRow("purchase excluding VAT") << "0.00;180.00;20" << "PAHT" << "100"
                                                << "100;120.00;150.00;180.00;20;50.00";
        // PATTC 120 gives PAHT 100.00; a 25 % margin gives PVHT 125.00, and with VAT added PVTTC
        // 150.00.
        QTest::newRow("margin") << "120.00;0.00;20" << "MARGE" << "25" << "100.00;120.00;125.00;150.00;20;25";
        // With a zero purchase price the margin cannot be derived and is left empty.
        QTest::newRow("no purchase price") << "10.00;150.00;20" << "PATTC" << "0" << "0.00;0;125.00;150.00;20;";
        // At 10 %, PAHT becomes 120 / 1.10 = 109.09; the 25 % margin is kept, so PVHT is 109.09 x
        // 1.25 = 136.36 and PVTTC stays 150.00.
        QTest::newRow("rate change keeps the margin") << "120.00;150.00;20" << "TVA" << "10"
                                                      << "109.09;120.00;136.36;150.00;10;25.00";
        QTest::newRow("sale including VAT") << "120.00;0.00;20" << "PVTTC" << "180"
                                            << "100.00;120.00;150.00;180;20;50.00";
        // as the database's view: a half cent away from zero
        QTest::newRow("half cent") << "0.00;0.00;60" << "PATTC" << "0.04" << "0.03;0.04;0.00;0.00;60;-100.00";
    }
    void prices()
    {
        QFETCH(QString, start);
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, expected);
        TArticleForm f(*ws.dm);
        f.ButtonNewClick();
        const QStringList s = start.split(';');
        f.EditPATTC->setText(s.at(0));
        f.EditPVTTC->setText(s.at(1));
        f.EditTva->setText(s.at(2));
        // The excluding-VAT prices and the margin are derived with the data module's own helpers,
        // so the six fields agree before the typing; for "120.00;150.00;20" that is PAHT 100.00,
        // PVHT 125.00 and margin 25.00.
        f.EditPAHT->setText(TDataModule1::TTCTvaToHt(s.at(0), s.at(2)));
        f.EditPVHT->setText(TDataModule1::TTCTvaToHt(s.at(1), s.at(2)));
        f.EditMarge->setText(TDataModule1::TTCHtToTva(s.at(1), s.at(0)));
        // An unknown field name would give a null pointer here, so the data column may only use
        // these six keys.
        const QHash<QString, QLineEdit *> fields{{"PAHT", f.EditPAHT}, {"PATTC", f.EditPATTC}, {"PVHT", f.EditPVHT},
                                                 {"PVTTC", f.EditPVTTC}, {"TVA", f.EditTva}, {"MARGE", f.EditMarge}};
        type(fields.value(field), typed);
        const QStringList got{f.EditPAHT->text(), f.EditPATTC->text(), f.EditPVHT->text(),
                              f.EditPVTTC->text(), f.EditTva->text(), f.EditMarge->text()};
        QCOMPARE(got.join(';'), expected);
        // leaving the field writes it with two decimals
        emit fields.value(field)->editingFinished();
        QCOMPARE(fields.value(field)->text(), TDataModule1::CompleteCurrency(typed));
    }

    // Index 1 holds decimal quantities and index 0 whole ones. activated is emitted by hand
    // because setCurrentIndex alone does not emit it. 3.75 becomes 3 and 1.5 becomes 1, so the
    // fraction is cut off, not rounded; going back pads "3" to "3.00".
    void quantityKind()
    {
        TArticleForm f(*ws.dm);
        f.ButtonNewClick();
        f.ComboQte->setCurrentIndex(1);
        f.EditStock->setText("3.75");
        f.EditAlerte->setText("1.5");
        f.ComboQte->setCurrentIndex(0);
        emit f.ComboQte->activated(0);
        QCOMPARE(f.EditStock->text(), QString("3"));
        QCOMPARE(f.EditAlerte->text(), QString("1"));
        f.ComboQte->setCurrentIndex(1);
        emit f.ComboQte->activated(1);
        QCOMPARE(f.EditStock->text(), QString("3.00"));
    }

    // A new article: the checks in order, then written, listed, coloured.
    void newArticle()
    {
        // Before New the data panel is locked. New shows "Automatique" as the code, 20.00 as the
        // rate and a ticked stock box, and locks the grid while the article is being entered.
        TArticleForm f(*ws.dm);
        QVERIFY(!f.PanelData->isEnabled());
        f.ButtonNewClick();
        QCOMPARE(f.EditIdArt->text(), QString("Automatique"));
        QCOMPARE(f.EditTva->text(), QString("20.00"));
        QVERIFY(f.CheckStock->isChecked());
        QVERIFY(!f.Grid->isEnabled());

        // Each click stops at the first failing check, in the order label, family, stock, purchase
        // price. After a refusal the button stays enabled and the typed text stays.
        f.ButtonValidClick();
        QCOMPARE(ws.rec->last(), QString("Libelle de l'article manquant"));
        type(f.EditLib, "Filtre huile Lycoming LW-13387");
        f.ButtonValidClick();
        QCOMPARE(ws.rec->last(), QString("Famille de l'article absente"));
        f.ComboFamille->setCurrentIndex(f.ComboFamille->findText("Filtres"));
        type(f.EditStock, "2.5");
        f.ButtonValidClick();
        QCOMPARE(ws.rec->last(), QString("Stock actuel incorrect"));
        QVERIFY(f.ButtonValid->isEnabled());
        QCOMPARE(f.EditLib->text(), QString("Filtre huile Lycoming LW-13387"));
        type(f.EditStock, "2");
        type(f.EditAlerte, "2");
        type(f.EditPAHT, "abc");
        f.ButtonValidClick();
        QCOMPARE(ws.rec->last(), QString("Prix d'achat incorrect"));
        type(f.EditPAHT, "30");
        type(f.EditMarge, "40");
        type(f.EditPN, "LW-13387");
        // Leaving the supplier number fills both name fields from supplier 7.
        type(f.EditFournis, "7");
        emit f.EditFournis->editingFinished();
        QCOMPARE(f.EditFournis1->text(), QString("Aéro Pièces Services"));
        QCOMPARE(f.EditFournis2->text(), QString("M. Perrin Luc"));

        // The grid must gain exactly one row, and the new article must be findable under code 44.
        const int before = f.Grid->rowCount();
        ws.rec->clear();
        f.ButtonValidClick();
        QCOMPARE(ws.rec->texts(), QStringList{"Article 44 créé."});
        QVERIFY(f.Grid->isEnabled());
        QVERIFY(!f.PanelData->isEnabled());
        QCOMPARE(f.Grid->rowCount(), before + 1);
        const int r = f.FindRow("44");
        QVERIFY(r > 0);
        QCOMPARE(f.Grid->cellText(5, r), QString("Filtre huile Lycoming LW-13387"));
        // PAHT 30 at 20 % gives 36.00 including VAT. A 40 % margin gives PVHT 42.00, and 42 x 1.20
        // = 50.40.
        QCOMPARE(f.Grid->cellText(14, r), QString("36.00"));   // purchase incl. VAT
        QCOMPARE(f.Grid->cellText(15, r), QString("40.00"));
        QCOMPARE(f.Grid->cellText(16, r), QString("50.40"));
        QCOMPARE(f.Grid->cellText(11, r), QString("30.00"));   // as the view gives it back
        QCOMPARE(f.Grid->cellText(17, r), QString("Aéro Pièces Services"));
        // at its alert level: red stock cells, the label black
        QCOMPARE(f.Grid->cellForeground(9, r), QColor(Qt::red));
        QVERIFY(f.Grid->cellForeground(5, r) != QColor(Qt::red));
        const int unmanaged = rowOfLabel(f.Grid, 5, "Peinture apprêt époxy (0,5 l)");
        QVERIFY(f.Grid->cellForeground(9, unmanaged) != QColor(Qt::red));
    }

    // The database says no: its reason as a warning, still editing, nothing lost.
    void refusedByTheDatabase()
    {
        // Supplier 1 passes the form's own checks but the write is refused. The case checks that
        // the refusal comes as a warning with its reason, and that the form stays inserting with
        // its fields and the grid's row count unchanged.
        TArticleForm f(*ws.dm);
        const int rows = f.Grid->rowCount();
        f.ButtonNewClick();
        type(f.EditLib, "Joint d'huile de carter");
        f.ComboFamille->setCurrentIndex(f.ComboFamille->findText("Quincaillerie"));
        type(f.EditPATTC, "2.40");
        type(f.EditFournis, "1");   // an operator, not a supplier
        f.ButtonValidClick();
        QCOMPARE(ws.rec->shown.last().kind, Dlg::Kind::Warning);
        QCOMPARE(ws.rec->last(), QString("N° de fournisseur 1 inconnu : aucune modification."));
        QVERIFY(f.ButtonValid->isEnabled());
        QVERIFY(f.Inserting());
        QCOMPARE(f.EditLib->text(), QString("Joint d'huile de carter"));
        QCOMPARE(f.EditPATTC->text(), QString("2.40"));
        QCOMPARE(f.Grid->rowCount(), rows);
        // corrected, accepted: the apostrophe stored as typed
        type(f.EditFournis, "8");
        f.ButtonValidClick();
        QVERIFY(ws.rec->last().endsWith(" créé."));
        QCOMPARE(ws.sysRow("SELECT LDESART, IDFOURNIS FROM TBARTICLE WHERE IDART = (SELECT MAX(IDART) FROM TBARTICLE)"),
                 QVariantList({QString("Joint d'huile de carter"), 8}));
    }

    // An unknown supplier number is reported as soon as the field is left. Both name fields stay
    // empty and the number typed stays in place.
    void unknownSupplier()
    {
        TArticleForm f(*ws.dm);
        f.ButtonNewClick();
        type(f.EditFournis, "999");
        emit f.EditFournis->editingFinished();
        QCOMPARE(ws.rec->last(), QString("N° de fournisseur 999 inconnu"));
        QVERIFY(f.EditFournis1->text().isEmpty());
        QCOMPARE(f.EditFournis->text(), QString("999"));
    }

    // Modify without a selection is refused. Selecting code 1 loads it. Modifying it enables only
    // its label and sale price, and leaves the stock, alert and supplier controls disabled.
    void labourArticle()
    {
        TArticleForm f(*ws.dm);
        f.ButtonModifClick();
        QCOMPARE(ws.rec->last(), QString("Veuillez d'abord choisir un article dans le tableau."));
        f.Grid->selectRow(f.FindRow("1"));
        QCOMPARE(f.EditLib->text(), QString("Main d'oeuvre"));
        f.ButtonModifClick();
        QVERIFY(f.EditLib->isEnabled());
        QVERIFY(f.EditPVTTC->isEnabled());
        for (QWidget *w : std::initializer_list<QWidget *>{f.CheckStock, f.EditStock, f.EditAlerte, f.EditFournis,
                                                           f.ButtonFournis})
            QVERIFY(!w->isEnabled());
        f.ButtonCancelClick();
        // neither moved nor deleted
        f.Grid->selectRow(f.FindRow("1"));
        // Renum is refused with a message saying the article keeps its code. A confirmed delete
        // still ends in a warning, and row 1 stays.
        f.Renum("1");
        QVERIFY(ws.rec->last().contains("garde son code"));
        QCOMPARE(f.EditIdArt->text(), QString("1"));
        ws.rec->answers = {true};
        f.Grid->selectRow(f.FindRow("1"));
        f.ButtonDeleteClick();
        QCOMPARE(ws.rec->shown.last().kind, Dlg::Kind::Warning);
        QVERIFY(f.FindRow("1") > 0);
    }

    // Renum moves by an offset from the current code. Article 3 with +1 lands on 4, then 4 with -2
    // lands on 2. The label and the grid selection follow it each time.
    void positions()
    {
        TArticleForm f(*ws.dm);
        f.Renum("1");
        QCOMPARE(ws.rec->last(), QString("Veuillez d'abord choisir un article."));
        const QString label = f.Grid->cellText(5, f.FindRow("3"));
        f.Grid->selectRow(f.FindRow("3"));
        f.Renum("1");
        QCOMPARE(f.EditIdArt->text(), QString("4"));
        QCOMPARE(f.EditLib->text(), label);
        QCOMPARE(f.Grid->selectedRow(), f.FindRow("4"));
        QCOMPARE(f.Grid->cellText(5, f.FindRow("4")), label);
        f.Renum("-2");
        QCOMPARE(f.EditIdArt->text(), QString("2"));
        QCOMPARE(f.Grid->cellText(5, f.FindRow("2")), label);
    }

    // A "no" to the question leaves article 43. A "yes" removes its row and empties the code
    // field.
    void deletion()
    {
        TArticleForm f(*ws.dm);
        f.Grid->selectRow(f.FindRow("43"));
        ws.rec->answers = {false};
        f.ButtonDeleteClick();
        QCOMPARE(ws.rec->last(), QString("Supprimer cet article ?"));
        QVERIFY(f.FindRow("43") > 0);
        ws.rec->answers = {true};
        f.ButtonDeleteClick();
        QCOMPARE(ws.rec->last(), QString("Article 43 supprimé."));
        QCOMPARE(f.FindRow("43"), -1);
        QVERIFY(f.EditIdArt->text().isEmpty());
    }

    // ws.opened must list exactly the one PDF that was opened. The expected texts fit one another:
    // purchase 12.00 at 20 % is 14.40 including VAT, and sale 19.80 is 16.50 excluding VAT, so the
    // margin is (16.50 - 12) / 12 = 37.50 %.
    void printAndExport()
    {
        TArticleForm f(*ws.dm);
        f.ButtonPrintClick();
        QVERIFY(QFile::exists(f.lastPdf()));
        QVERIFY(f.lastPdf().endsWith("/articles.pdf"));
        QCOMPARE(ws.opened, QStringList{f.lastPdf()});
        const QString t = RepTest::pdfText(f.lastPdf());
        for (const char *s : {"Articles", "Désignation", "Prix Achat/Vente", "Fournisseur",
                              "Lib : Huile Aeroshell W100", "PN : AS-W100P-1L", "Achat TTC : 14.40",
                              "Vente TTC : 19.80", "Marge (%) : 37.50", "Achat HTX : 12.00", "T. TVA (%) : 20.00",
                              "Hélices et Moteurs de l'Est", "Restant : 36.00", "Restant : 24"})
            QVERIFY2(t.contains(QString::fromUtf8(s)), s);

        QTemporaryDir dir;
        const QString path = dir.filePath("articles.xlsx");
        // The hook returns the temporary path instead of asking for a file name. resetHooks puts
        // the default back so later cases are unaffected.
        Rpt::hooks().saveFileName = [&](const QString &, const QString &, const QString &, const QString &) {
            return path;
        };
        f.ButtonExportClick();
        Rpt::resetHooks();
        const QList<QStringList> back = RepTest::xlsxRows(path);
        // The export has one header line plus one line per data row, so line r of the file matches
        // grid row r.
        QCOMPARE(back.size(), f.Grid->rowCount());
        QCOMPARE(back.at(0), f.Grid->headers());
        const int r = f.FindRow("2");
        QStringList row;
        for (int c = 0; c < f.Grid->colCount(); ++c)
            row << f.Grid->cellText(c, r);
        QCOMPARE(back.at(r), row);
    }

    // Without "AFFTVA": the prices as paid, no rate nor excluding-VAT price.
    void withoutVat()
    {
        // Switching AFFTVA to 'N' before building the form changes the grid headers, hides columns
        // 11 to 13, and drops the rate from the panel and the print.
        QVERIFY(ws.sysExec("UPDATE TBPARAM SET VPARAM = 'N' WHERE CPARAM = 'AFFTVA'"));
        TArticleForm f(*ws.dm);
        QVERIFY(!f.AffTva);
        QCOMPARE(f.Grid->cellText(14, 0), QString("P.Achat"));
        QCOMPARE(f.Grid->cellText(16, 0), QString("P.Vente"));
        for (int c : {11, 12, 13})
            QVERIFY(!f.Grid->isColumnVisible(c));
        QCOMPARE(f.LabelPATTC->text(), QString("Prix d'achat"));
        QVERIFY(f.EditTva->isHidden());
        // no holes where the hidden fields were: the prices start at the
        // captions' edge and the margin sits on their row
        f.resize(1366, 728);
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        // The layout checks compare positions only after the window is exposed, since geometry is
        // not settled before that.
        QVERIFY(f.LabelPATTC->x() < f.EditPN->x());
        QCOMPARE(f.EditPATTC->x(), f.EditPN->x());
        QCOMPARE(f.EditPVTTC->y(), f.EditPATTC->y());
        QCOMPARE(f.EditMarge->y(), f.EditPATTC->y());
        f.ButtonPrintClick();
        const QString t = RepTest::pdfText(f.lastPdf());
        QVERIFY(t.contains("Achat : 14.40"));
        QVERIFY(!t.contains("Achat TTC"));
        QVERIFY(!t.contains("T. TVA"));
        QVERIFY(!t.contains("Achat HTX"));
        // Puts the parameter back so the cases declared after this one build their forms with VAT
        // shown.
        QVERIFY(ws.sysExec("UPDATE TBPARAM SET VPARAM = 'Y' WHERE CPARAM = 'AFFTVA'"));
    }

    void familiesList()
    {
        std::unique_ptr<QDialog> d(Screens::create("familles", *ws.dm, nullptr));
        auto *f = qobject_cast<TSimpleListForm *>(d.get());
        QVERIFY(f);
        QCOMPARE(f->windowTitle(), QString("Familles d'article"));
        QVERIFY(rowOfLabel(f->Grid, 1, "Huiles") > 0);
        f->ButtonNewClick();
        // A label of blanks only counts as no label and is refused.
        f->EditLib->setText("  ");
        f->ButtonValidClick();
        QCOMPARE(ws.rec->last(), QString("Veuillez renseigner au moins un libellé"));
        f->EditLib->setText("Produits d'entretien");
        f->ButtonValidClick();
        QCOMPARE(ws.rec->last(), QString("Insertion effectuée"));
        const int r = rowOfLabel(f->Grid, 1, "Produits d'entretien");
        QVERIFY(r > 0);
        // Column 2 of the new family's row must read GERANT.
        QCOMPARE(f->Grid->cellText(2, r), QString("GERANT"));
        f->rowClicked(r);
        f->ButtonModifClick();
        f->EditLib->setText("Produits d'entretien et d'hivernage");
        f->ButtonValidClick();
        QCOMPARE(ws.rec->last(), QString("Modification effectuée"));
        QCOMPARE(ws.sysRow("SELECT LDESFAMART FROM TBFAMILLEART WHERE LDESFAMART LIKE 'Produits%'").value(0).toString(),
                 QString("Produits d'entretien et d'hivernage"));
        // in use: refused with the reason
        f->rowClicked(rowOfLabel(f->Grid, 1, "Huiles"));
        // The second to last message is the confirmation question. The last one is the warning,
        // which names what still uses the family.
        ws.rec->answers = {true};
        f->ButtonDeleteClick();
        QCOMPARE(ws.rec->shown.at(ws.rec->shown.size() - 2).text, QString("Supprimer la famille d'article Huiles ?"));
        QCOMPARE(ws.rec->shown.last().kind, Dlg::Kind::Warning);
        QVERIFY(ws.rec->last().startsWith("Cette famille est celle de "));
        // unused: gone
        f->rowClicked(rowOfLabel(f->Grid, 1, "Produits d'entretien et d'hivernage"));
        ws.rec->answers = {true};
        f->ButtonDeleteClick();
        QCOMPARE(ws.rec->last(), QString("Suppression effectuée"));
        QCOMPARE(rowOfLabel(f->Grid, 1, "Produits d'entretien et d'hivernage"), -1);
    }

    // The article search of the sheets and orders: the code and the family chosen.
    void searchScreen()
    {
        // The code set beforehand must be cleared when the screen opens. A double-click on the row
        // of code 13 then writes both that code and its family back to the data module and accepts
        // the dialog.
        ws.dm->idartsearch = "7";
        std::unique_ptr<QDialog> d(Screens::create("recherche_articles", *ws.dm, nullptr));
        auto *f = qobject_cast<TGridPickForm *>(d.get());
        QVERIFY(f);
        QVERIFY(ws.dm->idartsearch.isEmpty());
        QVERIFY(f->windowTitle().startsWith("Recherche d'un article."));
        QVERIFY(f->windowTitle().endsWith("CTRL+F pour réafficher le panneau de recherche."));
        const int r = rowOfLabel(f->AdvStringGrid1, 3, "13");
        QCOMPARE(f->AdvStringGrid1->cellText(5, r), QString("Bougie Champion REM38E"));
        f->AdvStringGrid1DblClick(r);
        QCOMPARE(ws.dm->idartsearch, QString("13"));
        QCOMPARE(ws.dm->idfamartsearch, QString("4"));
        QCOMPARE(f->result(), int(QDialog::Accepted));
    }

    // The "Articles" menu's "Extraire" opens the extraction on the view.
    void extractionPreselected()
    {
        ScreenArgs a;
        // The preselect argument picks the view in the table combo when the extraction screen
        // opens.
        a.preselect = "VARTICLE";
        std::unique_ptr<QDialog> d(Screens::create("extraction", *ws.dm, nullptr, a));
        auto *f = qobject_cast<TFormExport *>(d.get());
        QVERIFY(f);
        QCOMPARE(f->ComboTable->currentText(), QString("VARTICLE"));
    }
};

// Creates the application and runs the private slots in declaration order, so the cases see the
// database as the earlier ones left it; the moc include is needed because the Q_OBJECT class is
// declared in this .cpp file.
QTEST_MAIN(TstArticleForm)
#include "tst_articleform.moc"
