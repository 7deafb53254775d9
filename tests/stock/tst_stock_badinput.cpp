// Bad input on the stock screens (articles, families, purchase orders and
// their lines), typed as a paste would put it and saved with the screen's
// button: a refusal shows its reason, writes nothing and leaves the screen
// editing with what was typed; good texts come back exactly as typed.
#include "advgrid.h"
#include "articleform.h"
#include "badinput.h"
#include "commandeform.h"
#include "datamodule.h"
#include "headerlinesform.h"
#include "screenregistry.h"
#include "simplelistform.h"
#include "stock_screens.h"
#include "testsupport.h"
#include "typedentry.h"

#include <QComboBox>
#include <QPushButton>
#include <QTableView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QtTest>

#include <memory>

using namespace TestSupport;

namespace {

// The order's lines grid as the user types into it.
void typeCell(TAdvStringGrid *g, int col, int row, const QString &text)
{
    // Goes through the view's model with EditRole, as an edit in the grid would, not through the
    // grid's own cell setter; grid row 1 is model row 0.
    QAbstractItemModel *m = g->view()->model();
    m->setData(m->index(row - 1, col), text, Qt::EditRole);
}

// Grid column numbers used by the order-line cases; column 0 is never typed into.
enum OrderCol { ColArt = 1, ColLib = 2, ColPn = 3, ColQte = 4, ColPu = 5 };

} // namespace

// Each data-driven slot pairs a `_data` table of value/expect rows with one case helper. The
// shared Workstation gives the database, the recorder of shown messages (`rec`), the file path for
// snapshots, and direct SQL through `sysRow`/`sysExec`.
class TstStockBadInput : public QObject {
    Q_OBJECT
    Workstation ws;

    // Refused as `m` says for `expect` (checked), or to be accepted (false).
    bool refused(const QString &expect, const Refusals &m, const TableSnapshot &before, QWidget *field,
                 const QString &value, bool editing)
    {
        // An `expect` tag missing from the map means the value must be accepted, and the caller
        // then checks what was stored; otherwise the map's message for the tag drives the refusal
        // check.
        if (!m.contains(expect))
            return false;
        verifyRefused(*ws.rec, m.value(expect), before, editing, field, value);
        return true;
    }
    QString lastArticle(const QString &column)
    {
        // Takes the newest article to be the one with the highest IDART. `column` is pasted into
        // the SQL, so only fixed column names from the slots go through here.
        return ws.sysRow("SELECT " + column + " FROM TBARTICLE WHERE IDART = (SELECT MAX(IDART) FROM TBARTICLE)")
            .value(0).toString();
    }

    // A new article that the database takes, `field` then given `value`.
    void articleCase(QLineEdit *TArticleForm::*field, const QString &column, const Refusals &m)
    {
        // Every other required field gets a valid value first, so a refusal can only come from the
        // field under test.
        QFETCH(QString, value);
        QFETCH(QString, expect);
        TArticleForm f(*ws.dm);
        f.ButtonNewClick();
        f.EditLib->setText("Joint torique");
        f.ComboFamille->setCurrentIndex(0);
        f.EditPAHT->setText("10.00");
        f.EditPATTC->setText("12.00");
        f.EditPVHT->setText("15.00");
        f.EditPVTTC->setText("18.00");
        put(f.*field, value);
        // `shown` is read back from the widget after the paste, so later comparisons use what the
        // field kept rather than the raw `value`.
        const QString shown = held(f.*field);
        // The snapshot is taken and the recorder cleared after the typing and just before the
        // save, so only ButtonValidClick can account for a table change or a message.
        TableSnapshot before(ws.path, {"TBARTICLE"});
        ws.rec->clear();
        f.ButtonValidClick();
        // Inserting() is the editing flag here: after a refusal the form must still be inserting.
        if (refused(expect, m, before, f.*field, value, f.Inserting()))
            return;
        // An accepted article is known by the last message ending in " créé."; on failure every
        // recorded message is joined into the report.
        QVERIFY2(ws.rec->last().endsWith(" créé."), qPrintable(ws.rec->texts().join(" / ")));
        // An empty column name means the stored value is not read back.
        if (column.isEmpty())
            return;
        const QString got = lastArticle(column);
        // "zero" goes to verifyZero. "stored" numbers, that is any field but label and part
        // number, are compared as doubles, so "10" and "10.00" match. Everything else must equal
        // the shown text with its outer blanks dropped.
        if (expect == "zero")
            verifyZero(got);
        else if (expect == "stored" && f.*field != f.EditLib && f.*field != f.EditPN)
            QCOMPARE(got.toDouble(), value.toDouble());
        else
            QCOMPARE(got, shown.trimmed());
    }

    // A new order of one valid line from supplier 8, `field` then given `value`.
    std::unique_ptr<TCommandeForm> newOrder()
    {
        auto f = std::make_unique<TCommandeForm>(*ws.dm);
        f->ButtonNewClick();
        f->EditIdFournis->setText("8");
        f->EditIdFournis->setModified(true);
        emit f->EditIdFournis->editingFinished();
        f->addLineClick(0);
        typeCell(f->GridLignes, ColArt, 1, "13");
        typeCell(f->GridLignes, ColQte, 1, "2");
        return f;
    }
    void orderSaved(TCommandeForm &f)
    {
        // An order save is accepted only if the last message is exactly this one and the form has
        // left modify mode.
        QVERIFY2(ws.rec->last() == "Modifications effectuées", qPrintable(ws.rec->texts().join(" / ")));
        QVERIFY(!f.Modifying());
    }
    QString orderValue(const QString &sql, const QString &id)
    {
        // The id text goes through toLongLong before reaching the SQL, so only digits are sent; a
        // non-numeric id becomes 0.
        return ws.sysRow(sql + " = " + QString::number(id.toLongLong())).value(0).toString();
    }

    // `which` picks the widget from the form, so one helper serves every header field.
    // expectation() may turn the tag into the one this kind of widget should get.
    void orderHeaderCase(QWidget *(*which)(TCommandeForm &), const QString &column, const Refusals &m)
    {
        QFETCH(QString, value);
        QFETCH(QString, expect);
        auto f = newOrder();
        QWidget *field = which(*f);
        put(field, value);
        const QString shown = held(field);
        expect = expectation(field, expect);
        TableSnapshot before(ws.path, {"TBCOMMANDE", "TBLIGCOMMANDE", "TBARTICLE"});
        ws.rec->clear();
        f->ButtonValidClick();
        // Unlike the article case, the refusal check gets `shown`, the text the widget held, and
        // the editing flag is Modifying().
        if (refused(expect, m, before, field, shown, f->Modifying()))
            return;
        orderSaved(*f);
        const QString got = orderValue("SELECT " + column + " FROM TBCOMMANDE WHERE IDCDE", f->EditId->text());
        // Columns starting with 'D' (DCDE, DRECEPT) hold dates. The raw value, rendered by
        // ValueText, must equal the shown text untrimmed, so a date must come back exactly as the
        // mask displays it.
        if (column.startsWith('D'))   // a date the mask kept whole
            QCOMPARE(TDataModule1::ValueText(ws.sysRow("SELECT " + column + " FROM TBCOMMANDE WHERE IDCDE = "
                                                       + f->EditId->text()).value(0)), shown);
        else if (expect == "zero")
            verifyZero(got);
        else
            QCOMPARE(got, shown.trimmed());
    }

    void orderLineCase(int col, const QString &column, const Refusals &m)
    {
        QFETCH(QString, value);
        QFETCH(QString, expect);
        auto f = newOrder();
        // A grid cell has no widget, so the refusal check gets nullptr and the typed value. After
        // a refusal the cell must still show what it showed before the save.
        typeCell(f->GridLignes, col, 1, value);
        const QString shown = f->GridLignes->Cells(col, 1);
        TableSnapshot before(ws.path, {"TBCOMMANDE", "TBLIGCOMMANDE", "TBARTICLE"});
        ws.rec->clear();
        f->ButtonValidClick();
        if (refused(expect, m, before, nullptr, value, f->Modifying())) {
            QCOMPARE(f->GridLignes->Cells(col, 1), shown);
            return;
        }
        orderSaved(*f);
        // The new order has a single line, so the first row for its IDCDE is that line.
        const QString got = orderValue("SELECT " + column + " FROM TBLIGCOMMANDE WHERE IDCDE", f->EditId->text());
        if (expect == "zero")
            verifyZero(got);
        else
            QCOMPARE(got, shown.trimmed());
    }

private slots:
    void initTestCase()
    {
        // The screens are registered once, so Screens::create can build "familles" in familyLabel.
        QVERIFY(ws.open());
        RegisterStockScreens();
    }
    // Clears the recorder before each case, so its last message always belongs to the current
    // case.
    void init() { ws.rec->clear(); }

    // ---- articles
    void articleLabel_data() { addTextCases({127, true}); }
    // An empty or blank label is refused with the screen's missing-label message.
    void articleLabel() { articleCase(&TArticleForm::EditLib, "LDESART", textRefusals("Libelle de l'article manquant")); }
    void articlePartNumber_data() { addTextCases({32, false}); }
    void articlePartNumber() { articleCase(&TArticleForm::EditPN, "PN", textRefusals(QString())); }
    void articleStock_data() { addNumberCases({true, false}); }
    void articleStock()
    {
        // Only the "number" tag is refused here; every other tag from addNumberCases must be
        // accepted and stored.
        articleCase(&TArticleForm::EditStock, "STK_RESTANT", {{"number", "Stock actuel incorrect"}});
    }
    void articlePurchasePrice_data() { addNumberCases({false, true}); }
    void articlePurchasePrice()
    {
        const QString bad = "Prix d'achat incorrect";
        // The price is typed into the price-with-tax field, with STK and the other prices left at
        // the valid values set by articleCase.
        articleCase(&TArticleForm::EditPATTC, "PATTC", numberRefusals(bad));
    }
    void articleSalePrice_data() { addNumberCases({false, true}); }
    void articleSalePrice()
    {
        const QString bad = "Prix de vente incorrect";
        articleCase(&TArticleForm::EditPVTTC, "PVTTC", numberRefusals(bad));
    }
    void articleVatRate_data() { addNumberCases({false, true}); }
    void articleVatRate()
    {
        const QString bad = "Taux de TVA incorrect";
        articleCase(&TArticleForm::EditTva, "TTVA", numberRefusals(bad));
    }

    // ---- families
    void familyLabel_data() { addTextCases({35, true}); }
    // Builds the family screen through the registry, as the application does. QVERIFY(f) fails the
    // case if "familles" does not give a TSimpleListForm.
    void familyLabel()
    {
        QFETCH(QString, value);
        QFETCH(QString, expect);
        std::unique_ptr<QDialog> d(Screens::create("familles", *ws.dm, nullptr));
        auto *f = qobject_cast<TSimpleListForm *>(d.get());
        QVERIFY(f);
        f->ButtonNewClick();
        f->EditLib->setText(value);
        TableSnapshot before(ws.path, {"TBFAMILLEART"});
        ws.rec->clear();
        f->ButtonValidClick();
        // Here the editing flag is whether the save button is still enabled, and the stored label
        // must equal the typed value trimmed.
        if (refused(expect, textRefusals("Veuillez renseigner au moins un libellé"), before, f->EditLib, value,
                    f->ButtonValid->isEnabled()))
            return;
        QCOMPARE(ws.rec->last(), QString("Insertion effectuée"));
        QCOMPARE(ws.sysRow("SELECT LDESFAMART FROM TBFAMILLEART WHERE IDFAMART = (SELECT MAX(IDFAMART) FROM "
                           "TBFAMILLEART)").value(0).toString(),
                 value.trimmed());
    }

    // ---- purchase orders: header
    void orderDate_data() { addDateCases(false); }
    void orderDate()
    {
        // Only a "date" tag is refused, with the message for the order date.
        orderHeaderCase([](TCommandeForm &f) -> QWidget * { return f.EditDCde; }, "DCDE",
                        {{"date", "Date de commande"}});
    }
    void orderReceiptDate_data() { addDateCases(false); }
    void orderReceiptDate()
    {
        orderHeaderCase([](TCommandeForm &f) -> QWidget * { return f.EditDRecept; }, "DRECEPT",
                        {{"date", "Date de réception incorrecte"}});
    }
    void orderVatRate_data() { addNumberCases({false, true}); }
    void orderVatRate()
    {
        orderHeaderCase([](TCommandeForm &f) -> QWidget * { return f.EditTTva; }, "TTVA",
                        numberRefusals("TVA incorrecte"));
    }
    void orderAddress_data() { addTextCases({8000, true, false}); }
    void orderAddress()
    {
        // The address is a multi-line editor, so put and held work on a QPlainTextEdit rather than
        // a QLineEdit.
        orderHeaderCase([](TCommandeForm &f) -> QWidget * { return f.MemoAdrFournis; }, "ADRFOURNIS",
                        textRefusals("Il manque l'adresse du fournisseur"));
    }
    void orderSupplier_data() { addNumberCases({false, false}); }
    void orderSupplier()
    {
        orderHeaderCase([](TCommandeForm &f) -> QWidget * { return f.EditIdFournis; }, "IDFOURNIS",
                        numberRefusals("fournisseur", true));
    }

    // ---- purchase orders: lines
    void orderLineArticle_data()
    {
        // Every row must be refused as "article": letters, a decimal comma, a text carrying SQL
        // after a number, a number of eleven digits and an exponent form. The snapshot of
        // TBARTICLE shows that none of them changed the table.
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("expect");
        for (const char *v : {"abc", "12,5", "13); DELETE FROM TBARTICLE; --", "99999999999", "1e3"})
            QTest::addRow("%s", v) << QString::fromUtf8(v) << QStringLiteral("article");
    }
    void orderLineArticle() { orderLineCase(ColArt, "IDART", {{"article", "N° d'article incorrect"}}); }
    void orderLineLabel_data() { addTextCases({127, false}); }
    void orderLineLabel() { orderLineCase(ColLib, "LIBELLE", textRefusals(QString())); }
    void orderLinePartNumber_data() { addTextCases({32, false}); }
    void orderLinePartNumber() { orderLineCase(ColPn, "PN", textRefusals(QString())); }
    void orderLineQuantity_data() { addNumberCases({false, true}); }
    void orderLineQuantity()
    {
        orderLineCase(ColQte, "QTE", numberRefusals("Quantité incorrecte"));
    }
    void orderLinePrice_data() { addNumberCases({false, true}); }
    void orderLinePrice()
    {
        const QString bad = "Prix unitaire incorrect";
        orderLineCase(ColPu, "PAHTX", numberRefusals(bad));
    }
};

// The test class is declared in this .cpp file, so its moc output is included right below
// QTEST_MAIN.
QTEST_MAIN(TstStockBadInput)
#include "tst_stock_badinput.moc"
