// The maintenance sheet screen driven as a user would, against a demo
// shop: the checks before a save in their order, the labour amounts shown
// equal to the database's and the paper's, the line entry and the stock,
// the activity link file from the choice to the save, and a sheet changed
// on another workstation meanwhile.  Demo operator 1 runs aircraft 1;
// article 7 is a managed filter counted by the unit, article 2 an oil by
// the litre; technician 10 reports activities.
#include "advgrid.h"
#include "datamodule.h"
#include "entretien.h"
#include "entretienform.h"
#include "entretiensearchform.h"
#include "moimmatsearchform.h"
#include "procanswer.h"
#include "shop.h"
#include "testsupport.h"
#include "../reports/reptest.h"

#include <QCheckBox>
#include <QDate>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QtTest>
#include <functional>
#include <memory>

using namespace TestSupport;

namespace {

QString today() { return TDataModule1::FormatDate(QDate::currentDate()); }

// A new sheet for operator 1 / aircraft 1 typed on the screen, not saved.
void typeNewSheet(TEntretienForm &f, const QString &dent = QStringLiteral("01/03/2012"))
{
    f.ButtonNewClick();
    f.EditIdClient->setText(QStringLiteral("1"));
    f.EditIdAirCraft->setText(QStringLiteral("1"));
    f.EditDateEnt->setText(dent);
    f.EditLibTitre->setText(QStringLiteral("Visite 50 h"));
    f.EditPuMoTtc->setText(QStringLiteral("60.00"));
    f.EditMoTva->setText(QStringLiteral("20.00"));
}

} // namespace

class TstSheetScreen : public QObject {
    Q_OBJECT
    Workstation ws;

    QString stock(int idart)
    {
        return ws.sysRow(QStringLiteral("SELECT STK_RESTANT FROM TBARTICLE WHERE IDART = %1").arg(idart)).value(0).toString();
    }
    int sheets() { return ws.sysRow(QStringLiteral("SELECT COUNT(*) FROM TBENTRETIEN")).value(0).toInt(); }
    // A saved sheet shown on f; its number.
    QString savedSheet(TEntretienForm &f, const QString &dent = QStringLiteral("01/03/2012"))
    {
        typeNewSheet(f, dent);
        ws.rec->clear();
        f.ButtonValidClick();
        return f.Modifying() ? QString() : f.record().IDENTRETIEN;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(ws.open());
        ws.rec->echo = false;
    }

    // The checks of "Valider" in order: the first that fails is said and
    // nothing is saved; a date left as its mask is no date.
    void headerChecks()
    {
        struct Case {
            const char *what;
            std::function<void(TEntretienForm &)> type;
            QString said;   // empty: saved
        };
        const QString tomorrow = TDataModule1::FormatDate(QDate::currentDate().addDays(1));
        const QList<Case> cases{
            {"no operator, no entry date: the operator first",
             [](TEntretienForm &f) { f.EditIdClient->clear(); f.EditDateEnt->clear(); }, "Exploitant obligatoire"},
            {"no entry date", [](TEntretienForm &f) { f.EditDateEnt->clear(); }, "date d'entrée obligatoire"},
            {"entry date begun only", [](TEntretienForm &f) { f.EditDateEnt->setText("12/03"); },
             "date d'entrée obligatoire"},
            {"exit date begun only", [](TEntretienForm &f) { f.EditDateSor->setText("12/03"); },
             "Date de sortie incomplète ou incorrecte : saisissez-la en entier (jj/mm/aaaa) ou effacez-la."},
            {"exit before entry", [](TEntretienForm &f) { f.EditDateSor->setText("28/02/2012"); },
             "La date de sortie ne peut être antérieure à la date d'entrée"},
            {"exit after today", [tomorrow](TEntretienForm &f) { f.EditDateSor->setText(tomorrow); },
             "La date de sortie ne peut être postérieur à aujourd'hui"},
            {"rate unreadable", [](TEntretienForm &f) { f.EditPuMoTtc->setText("6O.00"); }, "Tarif horaire de MO incorrect"},
            {"negative rate", [](TEntretienForm &f) { f.EditPuMoTtc->setText("-60.00"); }, "Tarif horaire de MO incorrect"},
            {"minutes past 59", [](TEntretienForm &f) { f.EditMoSupM->setText("75"); },
             "Heures de main d'oeuvre incorrectes"},
            {"entry hours minutes past 59", [](TEntretienForm &f) { f.EditHdvEntH->setText("10"); f.EditHdvEntM->setText("60"); },
             "Heures de vol à l'entrée incorrectes"},
            {"exit date left as its mask", [](TEntretienForm &f) { f.EditDateSor->clear(); }, ""},
        };
        for (const Case &c : cases) {
            TEntretienForm f(*ws.dm);
            typeNewSheet(f);
            c.type(f);
            const int before = sheets();
            const QString title = f.EditLibTitre->text();
            ws.rec->clear();
            f.ButtonValidClick();
            if (c.said.isEmpty()) {
                QVERIFY2(ws.rec->shown.isEmpty(), qPrintable(ws.rec->texts().join(" | ")));
                QVERIFY2(!f.Modifying(), c.what);
                QCOMPARE(sheets(), before + 1);
                QVERIFY(f.record().DATE_SOR.isEmpty());
                continue;
            }
            QCOMPARE(ws.rec->texts(), QStringList{c.said});
            QVERIFY2(f.Modifying(), c.what);
            QCOMPARE(f.EditLibTitre->text(), title);
            QCOMPARE(sheets(), before);
        }
    }

    // The labour amount beside its hours, computed as the rate is typed,
    // is the database's and the paper's.
    void labourShownSavedPrinted_data()
    {
        QTest::addColumn<QString>("h");
        QTest::addColumn<QString>("m");
        QTest::addColumn<QString>("rateHt");
        QTest::addColumn<QString>("rateTtc");
        QTest::addColumn<QString>("amount");
        QTest::newRow("half an hour") << "0" << "30" << "41.67" << "50.00" << "25.00";
        QTest::newRow("1h20 is 1.33 h") << "1" << "20" << "50.00" << "60.00" << "79.80";
        QTest::newRow("one minute is 0.02 h") << "0" << "01" << "83.33" << "100.00" << "2.00";
        QTest::newRow("a half cent away from zero") << "2" << "45" << "65.00" << "78.00" << "214.50";
    }
    void labourShownSavedPrinted()
    {
        QFETCH(QString, h);
        QFETCH(QString, m);
        QFETCH(QString, rateHt);
        QFETCH(QString, rateTtc);
        QFETCH(QString, amount);
        TEntretienForm f(*ws.dm);
        typeNewSheet(f);
        f.EditDateSor->setText("05/03/2012");
        f.EditMoVisH->setText(h);
        f.EditMoVisM->setText(m);
        // the rate excluding VAT typed gives the rate including VAT and the amounts
        f.EditMoTva->setText("20.00");
        f.EditPuMoHt->setText(rateHt);
        f.rateTyped("ht");
        QCOMPARE(f.EditPuMoTtc->text(), rateTtc);
        QCOMPARE(f.EditMtVis->text(), amount);
        // and back: the rate including VAT typed gives the one excluding VAT
        f.EditPuMoTtc->setText(rateTtc);
        f.rateTyped("ttc");
        QCOMPARE(f.EditPuMoHt->text(), rateHt);
        ws.rec->clear();
        f.ButtonValidClick();
        QVERIFY2(!f.Modifying(), qPrintable(ws.rec->texts().join(" | ")));
        const QString id = f.record().IDENTRETIEN;
        QCOMPARE(ws.sysRow("SELECT CAST(PMOVISTTC AS VARCHAR(20)) FROM VENTRETIEN WHERE IDENTRETIEN = " + id).value(0).toString(),
                 amount);
        QCOMPARE(f.EditMtVis->text(), amount);
        QCOMPARE(f.EditTotal->text(), amount);
        // the paper: a sheet not invoiced asks first
        ws.rec->clear();
        ws.rec->answers = {true};
        f.ButtonPdfClick();
        QCOMPARE(ws.rec->texts().value(0), QStringLiteral("Attention, cette fiche d'entretien n'est pas encore facturée.\n"
                                                          "Voulez-vous poursuivre malgrés tout l'impression ?"));
        const QString op = ws.sysRow("SELECT RAISOC FROM TBCLIENT WHERE IDCLIENT = 1").value(0).toString();
        const QString file = ws.dm->MesDocDir + EntretienPdfName(op, id);
        QVERIFY2(QFile::exists(file), qPrintable(file));
        const QString text = RepTest::pdfText(file);
        QVERIFY2(text.contains(QRegularExpression("Sous-total Main d'Oeuvre\\s+" + h + "h" + m.rightJustified(2, '0') + "\\s+"
                                                  + QRegularExpression::escape(rateTtc) + " TTC/h\\s+"
                                                  + QRegularExpression::escape(amount))),
                 qPrintable(text));
        QVERIFY2(text.contains(QRegularExpression("TOTAL\\s+" + QRegularExpression::escape(amount))), qPrintable(text));
        // answering No prints nothing
        QFile::remove(file);
        ws.rec->answers = {false};
        f.ButtonPdfClick();
        QVERIFY(!QFile::exists(file));
    }

    // The line entry: its checks in order, then a line added, changed and
    // deleted moves the article's stock and the sheet's totals.
    void lineChecks()
    {
        TEntretienForm f(*ws.dm);
        QVERIFY(!savedSheet(f).isEmpty());
        struct Case {
            const char *what;
            QString art, lib, qte, puttc;
            bool fournis;
            QString said;
        };
        const QList<Case> cases{
            {"no designation", "", "", "1", "10.00", false, "Libellé d'article obligatoire"},
            {"labour article", "1", "Main d'oeuvre", "1", "60.00", false,
             "Veuillez placer la main d'oeuvre dans l'entête de la fiche d'entretien"},
            {"quantity no number", "", "Joint", "un", "10.00", false, "Quantité incorrect"},
            {"negative quantity", "", "Joint", "-1", "10.00", false, "Quantité incorrect"},
            {"half a filter", "7", "", "1.5", "52.80", false, "Pour cet article, la quantité doit être un entier"},
            {"nothing used", "", "Joint", "0", "10.00", false, "Quantité incorrecte"},
            {"negative price", "", "Joint", "1", "-10.00", false, "Prix unitaire TTC incorrect"},
            {"nothing used, supplied by the operator", "", "Joint", "0", "0.00", true, ""},
        };
        for (const Case &c : cases) {
            f.ButtonLigNewClick();
            QVERIFY(f.lineEditing());
            f.EditIdArt->setText(c.art);
            f.EditIdArtExit();
            if (!c.lib.isEmpty())
                f.EditLDesArt->setText(c.lib);
            f.EditQte->setText(c.qte);
            f.CheckFournis->setChecked(c.fournis);
            f.CheckFournisClick();
            f.EditPuTtc->setText(c.puttc);
            const QString nlig = f.record().NLIG;
            ws.rec->clear();
            f.ButtonLigValidClick();
            if (c.said.isEmpty()) {
                QVERIFY2(!f.lineEditing(), qPrintable(ws.rec->texts().join(" | ")));
                QCOMPARE(f.record().NLIG.toInt(), nlig.toInt() + 1);
                continue;
            }
            QCOMPARE(ws.rec->texts(), QStringList{c.said});
            QVERIFY2(f.lineEditing(), c.what);
            QCOMPARE(f.EditQte->text(), c.qte);
            f.ButtonLigCancelClick();
            QCOMPARE(f.record().NLIG, nlig);
        }
    }

    void lineStock()
    {
        TEntretienForm f(*ws.dm);
        QVERIFY(!savedSheet(f).isEmpty());
        const QString before = stock(7);
        f.ButtonLigNewClick();
        QCOMPARE(f.EditTxTva->text(), ws.sysRow("SELECT VPARAM FROM TBPARAM WHERE CPARAM = 'TTVA'").value(0).toString().trimmed());
        f.EditIdArt->setText("7");
        f.EditIdArtExit();
        QCOMPARE(f.EditLDesArt->text(), QStringLiteral("Filtre à huile Champion CH48110-1"));
        QCOMPARE(f.EditPuTtc->text(), QStringLiteral("52.80"));
        f.EditQte->setText("2");
        f.ButtonLigValidClick();
        QCOMPARE(stock(7).toDouble(), before.toDouble() - 2);
        QCOMPARE(f.EditTotArt->text(), QStringLiteral("105.60"));
        QCOMPARE(f.GridLignes->rowCount(), 2);
        // a click on the row, "Modifier", 3 filters
        f.GridLignes->selectRow(1);
        QCOMPARE(f.EditIdArt->text(), QStringLiteral("7"));
        f.ButtonLigModifClick();
        f.EditQte->setText("3");
        f.ButtonLigValidClick();
        QCOMPARE(stock(7).toDouble(), before.toDouble() - 3);
        QCOMPARE(f.EditTotArt->text(), QStringLiteral("158.40"));
        QCOMPARE(f.EditTotal->text(), ws.sysRow("SELECT CAST(PTOTARTTTC + PMOVISTTC + PMOSUPTTC AS VARCHAR(20)) FROM VENTRETIEN WHERE IDENTRETIEN = "
                                                + f.record().IDENTRETIEN).value(0).toString());
        // deleted: the stock comes back
        f.GridLignes->selectRow(1);
        const QString lig = f.EditIdLig->text();
        ws.rec->clear();
        ws.rec->answers = {true};
        f.ButtonLigDeleteClick();
        QCOMPARE(ws.rec->texts(), QStringList{"Supprimer la ligne n°" + lig + " ?"});
        QCOMPARE(stock(7), before);
        QCOMPARE(f.GridLignes->rowCount(), 1);
        // "Modifier" without a line chosen
        ws.rec->clear();
        f.ButtonLigModifClick();
        QCOMPARE(ws.rec->texts(), QStringList{"Veuillez d'abord sélectionner une ligne dans la grille de données"});
        QVERIFY(!f.lineEditing());
    }

    // The activities chosen are written to the link file, applied by the
    // save of the sheet in its transaction (a refused save links nothing and
    // keeps the file for the next), and the file goes on cancel.
    void linkFileLifeCycle()
    {
        QList<QString> cra;
        for (const auto &[day, hours, remark] : {std::tuple{"2012-03-05", "1.50", "Visite 50 h : carter"},
                                                 std::tuple{"2012-03-06", "0.25", "Resserrage colliers"}}) {
            QVERIFY(ws.sysExec("INSERT INTO TBCRA (IDTECH, DATEACT, ID, IDCLIENT, IDAIRCRAFT, NBHEURE, NBHEURESUP, IDPOSTE, "
                               "REMARKS, COPECRE, DCRE) VALUES (10, ?, NEXT VALUE FOR GEN_IDCRA, 1, 1, ?, 0, "
                               "(SELECT IDPOSTE FROM TBCRAPOSTE WHERE LIBPOSTE = 'Visite'), ?, 'GERANT', CURRENT_TIMESTAMP)",
                               {day, hours, remark}));
            cra << ws.sysRow("SELECT MAX(ID) FROM TBCRA").value(0).toString();
        }
        auto linkedTo = [&](const QString &id) {
            return ws.sysRow("SELECT COALESCE(CAST(IDENTRETIEN AS VARCHAR(12)), '') FROM TBCRA WHERE ID = " + id).value(0).toString();
        };
        TEntretienForm f(*ws.dm);
        typeNewSheet(f);
        f.EditDateSor->setText("10/03/2012");
        f.MemoTexte1->clear();
        QStringList listed;
        ws.rec->onExec = [&](QDialog *d) {
            auto *s = qobject_cast<TMOImmatSearchForm *>(d);
            if (!s)
                return int(QDialog::Rejected);
            listed.clear();
            for (int r = 1; r < s->Grid->rowCount(); ++r)
                listed << s->Grid->Cells(1, r) + " " + s->Grid->Cells(3, r);
            for (int r = 1; r < s->Grid->rowCount(); ++r)
                s->setTicked(r, true);
            return int(QDialog::Accepted);
        };
        f.ButtonMOClick();
        QCOMPARE(listed, QStringList({"05/03/2012 1 h 30", "06/03/2012 0 h 15"}));
        QCOMPARE(f.EditMoVisH->text() + "h" + f.EditMoVisM->text(), QStringLiteral("1h45"));
        QCOMPARE(f.EditMtVis->text(), QStringLiteral("105.00"));
        QCOMPARE(f.EditLibTitre->text(), QStringLiteral("Visite 50 h : carter"));
        QCOMPARE(f.MemoTexte1->toPlainText(), QStringLiteral("Resserrage colliers"));
        QVERIFY(QFile::exists(f.linkFile()));
        // refused by the database (aircraft 3 is not operator 1's): nothing linked, the file stays
        f.EditIdAirCraft->setText("3");
        ws.rec->clear();
        f.ButtonValidClick();
        QVERIFY(f.Modifying());
        QVERIFY2(ws.rec->last().contains("n'est pas exploité"), qPrintable(ws.rec->last()));
        QCOMPARE(f.EditMoVisH->text() + "h" + f.EditMoVisM->text(), QStringLiteral("1h45"));
        QVERIFY(QFile::exists(f.linkFile()));
        QCOMPARE(linkedTo(cra.at(0)), QString());
        // accepted: both linked to the new sheet, the file gone
        f.EditIdAirCraft->setText("1");
        ws.rec->clear();
        f.ButtonValidClick();
        QVERIFY2(!f.Modifying(), qPrintable(ws.rec->texts().join(" | ")));
        const QString sheet = f.record().IDENTRETIEN;
        QCOMPARE(linkedTo(cra.at(0)), sheet);
        QCOMPARE(linkedTo(cra.at(1)), sheet);
        QVERIFY(!QFile::exists(f.linkFile()));
        QCOMPARE(f.EditMtVis->text(), QStringLiteral("105.00"));
        // untick one and cancel: the file goes, the links stay
        ws.rec->onExec = [&](QDialog *d) {
            auto *s = qobject_cast<TMOImmatSearchForm *>(d);
            if (!s)
                return int(QDialog::Rejected);
            s->setTicked(2, false);
            return int(QDialog::Accepted);
        };
        f.ButtonModifClick();
        f.ButtonMOClick();
        QCOMPARE(f.EditMoVisH->text() + "h" + f.EditMoVisM->text(), QStringLiteral("1h30"));
        QVERIFY(QFile::exists(f.linkFile()));
        f.ButtonCancelClick();
        QVERIFY(!QFile::exists(f.linkFile()));
        QCOMPARE(linkedTo(cra.at(1)), sheet);
        // the same, saved: the unticked one is free again
        f.ButtonModifClick();
        f.ButtonMOClick();
        ws.rec->clear();
        f.ButtonValidClick();
        QVERIFY2(!f.Modifying(), qPrintable(ws.rec->texts().join(" | ")));
        QCOMPARE(linkedTo(cra.at(0)), sheet);
        QCOMPARE(linkedTo(cra.at(1)), QString());
        // a file left by a choice never lands on the next sheet shown
        f.ButtonModifClick();
        f.ButtonMOClick();
        QVERIFY(QFile::exists(f.linkFile()));
        f.ButtonCancelClick();
        f.ButtonFirstClick();
        QVERIFY(!QFile::exists(f.linkFile()));
        ws.rec->onExec = {};
    }

    // "Facturer" needs the work finished, asks, then locks the sheet;
    // "Dé-Facturer" asks and unlocks it.  No to either changes nothing.
    void invoicing()
    {
        TEntretienForm f(*ws.dm);
        const QString id = savedSheet(f);
        QVERIFY(!id.isEmpty());
        auto operations = [&] {
            return ws.sysRows("SELECT CAST(DEBIT AS VARCHAR(20)), IDCLIENT FROM TBOPECPT WHERE IDENTRETIEN = " + id);
        };
        auto locked = [&](bool yes) {
            QCOMPARE(f.EditFac->text(), yes ? QStringLiteral("Oui") : QStringLiteral("Non"));
            QCOMPARE(f.EditFac->font().bold(), yes);
            QCOMPARE(f.ButtonFac->text(), yes ? QStringLiteral("Dé-Facturer") : QStringLiteral("Facturer"));
            QVERIFY(f.ButtonFac->toolTip().startsWith(yes ? "Supprime l'écriture" : "Génère une écriture"));
            for (QPushButton *b : {f.ButtonModif, f.ButtonDelete, f.ButtonLigNew, f.ButtonLigModif, f.ButtonLigDelete})
                QVERIFY2(b->isEnabled() == !yes, qPrintable(b->text()));
            QVERIFY(f.ButtonFac->isEnabled());
        };
        // the work is not finished
        ws.rec->clear();
        f.ButtonFacClick();
        QCOMPARE(ws.rec->texts(), QStringList{"Date de sortie non renseignée : les travaux doivent être terminés."});
        f.ButtonModifClick();
        f.EditDateSor->setText("04/03/2012");
        f.EditMoVisH->setText("2");
        f.ButtonValidClick();
        QVERIFY(!f.Modifying());
        // No: nothing
        ws.rec->clear();
        ws.rec->answers = {false};
        f.ButtonFacClick();
        QCOMPARE(ws.rec->texts(), QStringList{"Facturer la fiche d'entretien n°" + id
                                              + " ?\nUne fois fait, cette fiche ne sera plus modifiable."});
        QVERIFY(operations().isEmpty());
        locked(false);
        // Yes: one debit of the total on the operator, the sheet locked
        ws.rec->clear();
        ws.rec->answers = {true};
        f.ButtonFacClick();
        QCOMPARE(operations(), (QList<QVariantList>{{f.EditTotal->text(), 1}}));
        QCOMPARE(f.EditTotal->text(), QStringLiteral("120.00"));
        locked(true);
        // printing asks nothing once invoiced
        ws.rec->clear();
        f.ButtonPdfClick();
        QVERIFY2(ws.rec->shown.isEmpty(), qPrintable(ws.rec->texts().join(" | ")));
        // undone: No, then Yes
        ws.rec->answers = {false};
        f.ButtonFacClick();
        QCOMPARE(ws.rec->texts(), QStringList{"Supprimer l'écriture sur le compte concernant cette fiche ?\n"
                                              "Une fois fait, cette fiche pourra-être modifiée ou supprimée."});
        locked(true);
        ws.rec->answers = {true};
        f.ButtonFacClick();
        QVERIFY(operations().isEmpty());
        locked(false);
        // and again
        ws.rec->answers = {true};
        f.ButtonFacClick();
        locked(true);
        QCOMPARE(operations().size(), 1);
    }

    // Two workstations on one sheet over the server: the later save of a
    // sheet changed meanwhile is refused, what it typed stays on its
    // screen, and the first one's change is kept.  Invoicing (or undoing
    // it) refused because the other workstation did it meanwhile leaves the
    // screen showing the sheet as it now is, with the button that fits.
    void twoWorkstations()
    {
        QString why;
        const QString path = freshServerDb(QStringLiteral("tav_test_sheetscreen"), &why);
        if (path.isEmpty())
            QSKIP(qPrintable(QStringLiteral("no Firebird server on 127.0.0.1: ") + why));
        auto logIn = [&](TDataModule1 &dm) {
            dm.setDatabaseName(QStringLiteral("127.0.0.1:") + path);
            dm.clearParams();
            dm.setParam(QStringLiteral("user_name"), QStringLiteral("GERANT"));
            dm.setParam(QStringLiteral("password"), QStringLiteral("gerant"));
            dm.setParam(QStringLiteral("sql_role_name"), QStringLiteral("GESTTAVMR"));
            return dm.connect();
        };
        {
            TDataModule1 a, b;
            QVERIFY(logIn(a));
            QVERIFY(logIn(b));
            TEntretienForm fa(a), fb(b);
            fa.ButtonLastClick();   // the demo's finished sheets are invoiced, its last one is not
            QCOMPARE(fa.EditFac->text(), QStringLiteral("Non"));
            const QString id = fa.EditId->text();
            QVERIFY(!id.isEmpty());
            fb.EditId->setText(id);
            fb.ButtonConsultClick();
            fa.ButtonModifClick();
            fa.EditLibTitre->setText("Visite 100 h");
            fb.ButtonModifClick();
            fb.EditLibTitre->setText("Visite annuelle");
            ws.rec->clear();
            fa.ButtonValidClick();
            QVERIFY2(!fa.Modifying(), qPrintable(ws.rec->texts().join(" | ")));
            fb.ButtonValidClick();
            QVERIFY(fb.Modifying());
            QCOMPARE(ws.rec->texts(), QStringList{"La fiche d'entretien n°" + id + " a été modifiée depuis un autre poste (GERANT, "
                                                  + fa.record().DMAJ + ") : votre saisie n'est pas enregistrée.\n"
                                                  + EditSession::rereadText()});
            QCOMPARE(fb.EditLibTitre->text(), QStringLiteral("Visite annuelle"));
            // read again, the second one's change goes through
            fb.ButtonCancelClick();
            QCOMPARE(fb.EditLibTitre->text(), QStringLiteral("Visite 100 h"));
            fb.ButtonModifClick();
            fb.EditLibTitre->setText("Visite annuelle");
            ws.rec->clear();
            fb.ButtonValidClick();
            QVERIFY2(!fb.Modifying(), qPrintable(ws.rec->texts().join(" | ")));
            // invoiced on one, the other's stale screen cannot change it
            fa.ButtonConsultClick();
            QCOMPARE(fa.EditLibTitre->text(), QStringLiteral("Visite annuelle"));
            fa.ButtonModifClick();
            fa.EditDateSor->setText(fa.EditDateEnt->text());
            fa.ButtonValidClick();
            QVERIFY(!fa.Modifying());
            fb.ButtonConsultClick();
            ws.rec->answers = {true};
            fa.ButtonFacClick();
            QCOMPARE(fa.EditFac->text(), QStringLiteral("Oui"));
            fb.ButtonModifClick();
            fb.EditLibTitre->setText("Autre titre");
            ws.rec->clear();
            fb.ButtonValidClick();
            QVERIFY(fb.Modifying());
            QVERIFY2(ws.rec->last().contains("modifiée depuis un autre poste"), qPrintable(ws.rec->last()));
            fb.ButtonCancelClick();
            QCOMPARE(fb.EditFac->text(), QStringLiteral("Oui"));
            QCOMPARE(fb.EditLibTitre->text(), QStringLiteral("Visite annuelle"));
            // undone on one, then undone again from the other's stale screen
            ws.rec->answers = {true};
            fa.ButtonFacClick();
            QCOMPARE(fa.EditFac->text(), QStringLiteral("Non"));
            QCOMPARE(fb.ButtonFac->text(), QStringLiteral("Dé-Facturer"));
            ws.rec->clear();
            ws.rec->answers = {true};
            fb.ButtonFacClick();
            QCOMPARE(ws.rec->last(), "La fiche d'entretien n°" + id + " n'est pas facturée.");
            QCOMPARE(fb.EditFac->text(), QStringLiteral("Non"));
            QCOMPARE(fb.ButtonFac->text(), QStringLiteral("Facturer"));
            QVERIFY(fb.ButtonModif->isEnabled());
            // invoiced on one, then invoiced again from the other's stale screen
            ws.rec->answers = {true};
            fa.ButtonFacClick();
            QCOMPARE(fa.EditFac->text(), QStringLiteral("Oui"));
            QCOMPARE(fb.EditFac->text(), QStringLiteral("Non"));
            ws.rec->clear();
            ws.rec->answers = {true};
            fb.ButtonFacClick();
            QCOMPARE(ws.rec->last(), "La fiche d'entretien n°" + id + " est déjà facturée.");
            QCOMPARE(fb.EditFac->text(), QStringLiteral("Oui"));
            QCOMPARE(fb.ButtonFac->text(), QStringLiteral("Dé-Facturer"));
            QVERIFY(!fb.ButtonModif->isEnabled());
        }
        dropServerDb(path);
    }

    // The sheet search lists every sheet, the latest entry first, invoiced
    // yellow and finished green; a double click shows it.
    void search()
    {
        TEntretienForm f(*ws.dm);
        QString first;
        QColor finished, invoiced;   // the invoicing test left one invoiced
        ws.rec->onExec = [&](QDialog *d) {
            auto *s = qobject_cast<TEntretienSearchNameForm *>(d);
            if (!s)
                return int(QDialog::Rejected);
            for (int r = 1; r < s->AdvStringGrid1->rowCount(); ++r)
                if (s->AdvStringGrid1->Cells(7, r) == "Oui")
                    invoiced = s->AdvStringGrid1->cellBackground(0, r);
                else if (!s->AdvStringGrid1->Cells(6, r).isEmpty())
                    finished = s->AdvStringGrid1->cellBackground(0, r);
            first = s->AdvStringGrid1->Cells(0, 1);
            s->AdvStringGrid1DblClick(1);
            return s->result();
        };
        f.ButtonSearchClick();
        ws.rec->onExec = {};
        QCOMPARE(first, ws.sysRow("SELECT FIRST 1 IDENTRETIEN FROM TBENTRETIEN ORDER BY DATE_ENT DESC").value(0).toString());
        QCOMPARE(f.EditId->text(), first);
        QCOMPARE(finished, QColor(0xC0, 0xDC, 0xC0));
        QCOMPARE(invoiced, QColor(Qt::yellow));
    }
};

QTEST_MAIN(TstSheetScreen)
#include "tst_sheetscreen.moc"
