// The order screen on a demo shop, driven as the manager does: a new
// order with the shop's delivery address, the supplier's address, lines
// filled from the articles, refusals shown with the typing kept, the
// reception and its stock, the deletion refused once received, and the
// printed order.
#include "advgrid.h"
#include "commandeform.h"
#include "commandesearchform.h"
#include "datamodule.h"
#include "platform.h"
#include "screenregistry.h"
#include "screens.h"
#include "testsupport.h"
#include "../reports/reptest.h"

#include <QAbstractItemModel>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QtTest>

using namespace TestSupport;

namespace {

void type(QLineEdit *e, const QString &text)
{
    e->setFocus();
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Delete);
    QTest::keyClicks(e, text);
    emit e->editingFinished();
}

// Typing into a cell, as the grid's view does.
void typeCell(TAdvStringGrid *g, int col, int row, const QString &text)
{
    QAbstractItemModel *m = g->view()->model();
    QVERIFY(m->setData(m->index(row - 1, col), text, Qt::EditRole));
}

} // namespace

class TstOrdersForm : public QObject {
    Q_OBJECT
    Workstation ws;

    QString stock(int idart)
    {
        return ws.sysRow(QStringLiteral("SELECT STK_RESTANT FROM TBARTICLE WHERE IDART = %1").arg(idart))
            .value(0).toString();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(ws.open());
        RegisterScreens();
    }
    void init() { ws.rec->clear(); }

    void registered()
    {
        std::unique_ptr<QDialog> d(Screens::create(QStringLiteral("commandes"), *ws.dm, nullptr));
        QVERIFY(qobject_cast<TCommandeForm *>(d.get()));
    }

    void newOrderReceivedAndKept()
    {
        TCommandeForm f(*ws.dm);
        f.ButtonNewClick();
        QCOMPARE(f.EditId->text(), QString("Automatique"));
        QCOMPARE(f.EditDCde->text(), TDataModule1::FormatDate(Platform::today()));
        QCOMPARE(f.EditTTva->text(), QString("20.00"));
        QVERIFY(f.MemoTexteLibre->toPlainText().startsWith("Adresse de Livraison : \nAtelier Aéro du Lac\n"));
        type(f.EditIdFournis, "8");
        QCOMPARE(f.MemoAdrFournis->toPlainText(),
                 QString("Hélices et Moteurs de l'Est\n2 allée des Mécaniciens\n67960 Entzheim\nFrance"));

        TAdvStringGrid *g = f.GridLignes;
        f.addLineClick(0);
        typeCell(g, 1, 1, "13");
        QCOMPARE((QStringList{g->Cells(2, 1), g->Cells(3, 1), g->Cells(5, 1)}),
                 (QStringList{"Bougie Champion REM38E", "REM38E", "27.00"}));
        typeCell(g, 4, 1, "4");
        QCOMPARE(g->Cells(6, 1), QString("108.00"));
        f.addLineClick(0);
        typeCell(g, 1, 2, "1");
        QVERIFY(ws.rec->last().contains("main d'oeuvre"));
        typeCell(g, 2, 2, "Main d'oeuvre");

        // refusals: shown, the order stays in editing with what was typed
        f.ButtonValidClick();
        QVERIFY2(ws.rec->last().contains("main d'oeuvre"), qPrintable(ws.rec->last()));
        typeCell(g, 1, 2, "16");
        typeCell(g, 4, 2, "2.5");
        f.ButtonValidClick();
        QVERIFY2(ws.rec->last().contains("unités entières"), qPrintable(ws.rec->last()));
        QVERIFY(f.Modifying());
        QCOMPARE(THeaderLinesForm::rowsOf(g).size(), 2);
        QCOMPARE(g->Cells(4, 2), QString("2.5"));
        QCOMPARE(f.EditId->text(), QString("Automatique"));

        typeCell(g, 4, 2, "2");
        f.ButtonValidClick();
        QCOMPARE(ws.rec->last(), QString("Modifications effectuées"));
        QVERIFY(!f.Modifying());
        const QString id = f.EditId->text();
        QVERIFY(id.toLongLong() > 26000002);
        QCOMPARE((QStringList{f.EditPTHtx->text(), f.EditPTTva->text(), f.EditPTTtc->text()}),
                 (QStringList{"124.00", "24.80", "148.80"}));

        // the reception moves the stock and says so
        const double s13 = stock(13).toDouble(), s16 = stock(16).toDouble();
        f.ButtonModifClick();
        type(f.EditDRecept, TDataModule1::FormatDate(Platform::today()));
        f.ButtonValidClick();
        QVERIFY2(ws.rec->last().contains("stock"), qPrintable(ws.rec->last()));
        QCOMPARE(stock(13).toDouble(), s13 + 4);
        QCOMPARE(stock(16).toDouble(), s16 + 2);

        // a received order stays
        f.ButtonDeleteClick();
        QVERIFY2(ws.rec->last().contains("reçue"), qPrintable(ws.rec->last()));
        QVERIFY(!ws.sysRows("SELECT 1 FROM TBCOMMANDE WHERE IDCDE = " + id).isEmpty());
    }

    // A quantity and a price with more decimals than the line holds are
    // rounded where they show, a half away from zero as the database stores
    // them, and the line's total is that of the figures shown; a whole
    // quantity stays as typed.
    void lineFiguresRoundedVisibly()
    {
        TCommandeForm f(*ws.dm);
        f.ButtonNewClick();
        TAdvStringGrid *g = f.GridLignes;
        f.addLineClick(0);
        typeCell(g, 1, 1, "13");
        typeCell(g, 4, 1, "4527.485");
        QCOMPARE(g->Cells(4, 1), QString("4527.49"));
        typeCell(g, 5, 1, "1.005");
        QCOMPARE(g->Cells(5, 1), QString("1.01"));
        QCOMPARE(g->Cells(6, 1), QString("4572.76"));   // 4527.49 x 1.01 = 4572.7649
        typeCell(g, 4, 1, "4");
        QCOMPARE(g->Cells(4, 1), QString("4"));
        f.ButtonCancelClick();
    }

    // The demo's pending order as the supplier receives it.
    void printedOrder()
    {
        TCommandeForm f(*ws.dm);
        f.EditId->setText("26000002");
        f.ButtonConsultClick();
        QCOMPARE(THeaderLinesForm::rowsOf(f.GridLignes).size(), 3);
        const QString pdf = ws.dm->MesDocDir + "commande_26000002.pdf";
        QFile::remove(pdf);
        f.ButtonPrintClick();
        QVERIFY2(QFile::exists(pdf), qPrintable(ws.rec->last()));
        QCOMPARE(ws.opened, QStringList{pdf});
        const QString t = RepTest::pdfText(pdf).simplified();
        for (const char *part : {"Commande n° 26000002", "Emise le 08/12/2026", "Fournisseur", "Hélices et Moteurs de l'Est",
                                 "67960 Entzheim", "Adresse de Livraison", "Article Désignation Part N P.U Qte P Htx",
                                 "13 Bougie Champion REM38E REM38E 27.00 12.00 324.00",
                                 "9 Filtre à huile Rotax 825701 825701 24.60 4.00 98.40",
                                 "Total HTX 486.40 €", "Total TVA (20.00 %) 97.28 €", "Total TTC 583.68 €"})
            QVERIFY2(t.contains(QString::fromUtf8(part)), part);
        QVERIFY(!t.contains("Reçue le"));
        if (!qEnvironmentVariableIsEmpty("TAV_SHOTS")) {
            const QString dir = qEnvironmentVariable("TAV_SHOTS");
            QFile::remove(dir + "/commande_26000002.pdf");
            QFile::copy(pdf, dir + "/commande_26000002.pdf");
            f.show();
            QVERIFY(f.grab().save(dir + "/commandes.png"));
        }
    }

    // The demo's pending order being modified: each line's rate and total
    // including VAT in the grid, who created and changed it, and the totals
    // and lines following the rate as it is typed (12 x 27.00, 8 x 8.00,
    // 4 x 24.60 = 486.40 excluding VAT; worked out by hand).
    void linesAndTotalsFollowTheRate()
    {
        TCommandeForm f(*ws.dm);
        f.EditId->setText("26000002");
        f.ButtonConsultClick();
        TAdvStringGrid *g = f.GridLignes;
        QCOMPARE(g->headers().mid(7), (QStringList{"T. Tva", "P. TTC"}));
        auto linesTtc = [&] {
            QStringList l;
            for (int r = 1; r < g->rowCount(); ++r)
                l << g->Cells(7, r) + " " + g->Cells(8, r);
            return l;
        };
        // 12 x 32.40, 8 x 9.60, 4 x 29.52
        QCOMPARE(linesTtc(), (QStringList{"20.00 388.80", "20.00 76.80", "20.00 118.08"}));
        const QVariantList who = ws.sysRow("SELECT TRIM(COPECRE), TRIM(COALESCE(COPEMAJ, '')) FROM TBCOMMANDE "
                                           "WHERE IDCDE = 26000002");
        QVERIFY(!who.value(0).toString().isEmpty());
        QCOMPARE(f.EditCopecre->text(), who.value(0).toString());
        QCOMPARE(f.EditCopemaj->text(), who.value(1).toString());

        f.ButtonModifClick();
        QVERIFY(f.Modifying());
        f.EditTTva->setFocus();
        f.EditTTva->selectAll();
        QTest::keyClick(f.EditTTva, Qt::Key_Delete);
        QCOMPARE(f.EditPTTtc->text(), QString());   // no rate: no total including VAT
        QTest::keyClicks(f.EditTTva, "5.5");
        // 486.40 x 1.055 = 513.152; the unit prices to the cent: 28.485 -> 28.49, 8.44, 25.953 -> 25.95
        QCOMPARE((QStringList{f.EditPTHtx->text(), f.EditPTTva->text(), f.EditPTTtc->text()}),
                 (QStringList{"486.40", "26.75", "513.15"}));
        QCOMPARE(linesTtc(), (QStringList{"5.50 341.88", "5.50 67.52", "5.50 103.80"}));
        // a quantity changed: its line follows at the rate typed
        typeCell(g, 4, 3, "5");
        QCOMPARE(g->Cells(6, 3) + " " + g->Cells(8, 3), QString("123.00 129.75"));
        ws.rec->answers = {true};
        f.ButtonCancelClick();
        QVERIFY(!f.Modifying());
        QCOMPARE(f.EditTTva->text(), QString("20.00"));
        QCOMPARE(linesTtc(), (QStringList{"20.00 388.80", "20.00 76.80", "20.00 118.08"}));
    }

    // The lines' "..." opens the article search; the article chosen fills
    // the chosen line, or a new one.
    void articleSearchFillsTheLine()
    {
        TCommandeForm f(*ws.dm);
        f.EditId->setText("26000002");
        f.ButtonConsultClick();
        QVERIFY(!f.ButtonSearchArt->isEnabled());
        f.ButtonModifClick();
        QVERIFY(f.ButtonSearchArt->isEnabled());
        QCOMPARE(f.ButtonSearchArt->text(), QString("..."));
        QStringList opened;
        QString pick = "9";
        ws.rec->onExec = [&](QDialog *d) {
            opened << d->metaObject()->className();
            ws.dm->idartsearch = pick;
            return int(QDialog::Accepted);
        };
        TAdvStringGrid *g = f.GridLignes;
        const int before = g->rowCount();
        f.ButtonSearchArt->click();   // no line chosen: a new one
        QCOMPARE(opened.size(), 1);
        QCOMPARE(g->rowCount(), before + 1);
        QCOMPARE((QStringList{g->Cells(1, before), g->Cells(2, before), g->Cells(3, before), g->Cells(4, before)}),
                 (QStringList{"9", "Filtre à huile Rotax 825701", "825701", "1"}));
        g->selectRow(1);
        pick = "16";
        f.ButtonSearchArt->click();   // into the chosen line
        QCOMPARE(g->Cells(1, 1), QString("16"));
        QCOMPARE(g->Cells(2, 1), QString("Bougie NGK DCPR8E (Rotax)"));
        pick.clear();
        f.ButtonSearchArt->click();   // nothing chosen: nothing changes
        QCOMPARE(g->Cells(1, 1), QString("16"));
        QCOMPARE(g->rowCount(), before + 1);
        ws.rec->onExec = nullptr;
        QVERIFY(ws.dm->idartsearch.isEmpty());
        ws.rec->answers = {true};
        f.ButtonCancelClick();
        QCOMPARE(g->rowCount(), before);
        QCOMPARE(g->Cells(1, 1), QString("13"));
    }

    // "..." finds the order by its supplier, the text typed with its
    // apostrophe and accents; the chosen order is shown with its lines.
    void searchBySupplier()
    {
        QStringList listed;
        ws.rec->onExec = [&listed](QDialog *d) {
            auto *s = qobject_cast<TCommandeSearchForm *>(d);
            if (!s)
                return int(QDialog::Rejected);
            s->RadioContient->setChecked(true);
            s->EditTexte->setText("moteurs de l'est");
            s->ButtonOkClick();
            for (int r = 1; r < s->AdvStringGrid1->rowCount(); ++r)
                listed << s->AdvStringGrid1->Cells(0, r);
            s->AdvStringGrid1DblClick(1);
            return s->result();
        };
        TCommandeForm f(*ws.dm);
        f.ButtonSearchClick();
        ws.rec->onExec = nullptr;
        QVERIFY(listed.contains("26000002"));
        QVERIFY(!listed.contains("26000001"));
        QCOMPARE(f.EditId->text(), listed.first());
        QVERIFY(f.MemoAdrFournis->toPlainText().startsWith("Hélices et Moteurs de l'Est"));
        QVERIFY(!THeaderLinesForm::rowsOf(f.GridLignes).isEmpty());
    }

    // An order without lines prints nothing.
    void nothingToPrint()
    {
        TCommandeForm f(*ws.dm);
        f.ButtonNewClick();
        type(f.EditIdFournis, "7");
        f.ButtonValidClick();
        const QString id = f.EditId->text();
        f.ButtonPrintClick();
        QCOMPARE(ws.rec->last(), QString("Aucune donnée à imprimer"));
        QVERIFY(!QFile::exists(ws.dm->MesDocDir + "commande_" + id + ".pdf"));
    }
};

QTEST_MAIN(TstOrdersForm)
#include "tst_orders_form.moc"
