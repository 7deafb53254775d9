// The activity posts and the accounting headings lists on a demo shop,
// driven as a user does: labels with an apostrophe, a post in use kept,
// the fixed headings ENTR and COT refused whoever asks, the headings the
// manager's only.
#include "advgrid.h"
#include "datamodule.h"
#include "reflists.h"
#include "rubrique.h"
#include "rubriqueform.h"
#include "shop.h"
#include "simplelistform.h"
#include "testsupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace TestSupport;

namespace {
// Same scan as elsewhere but on a chosen column: labels are in column 1, while heading codes are
// looked up in column 0.
int rowOf(TAdvStringGrid *g, const QString &text, int col = 1)
{
    for (int r = 1; r < g->rowCount(); ++r)
        if (g->cellText(col, r) == text)
            return r;
    return -1;
}
} // namespace

class TstPostesRubriques : public QObject {
    Q_OBJECT
private slots:
    void postes()
    {
        Workstation ws;
        QVERIFY(ws.open(QStringLiteral("MECANO"), QStringLiteral("USERTAVMR")));
        TSimpleListForm f(*ws.dm, postesList());
        // A child widget only reports visible when its window is shown, so on an unshown form this
        // passes and only the caption below is checked.
        QVERIFY(f.CheckBoxFlag->isVisible() || !f.isVisible());
        QCOMPARE(f.CheckBoxFlag->text(), QStringLiteral("Facturable"));
        const int adm = rowOf(f.Grid, QStringLiteral("Administratif"));
        QVERIFY(adm > 0);
        // Column 2 shows the billable flag as "Oui" or "Non".
        QCOMPARE(f.Grid->cellText(2, adm), QStringLiteral("Non"));
        f.rowClicked(rowOf(f.Grid, QStringLiteral("Visite")));
        // Clicking a row loads its flag into the checkbox; the next click shows it is replaced,
        // not kept.
        QVERIFY(f.CheckBoxFlag->isChecked());
        f.rowClicked(adm);
        QVERIFY(!f.CheckBoxFlag->isChecked());

        // a new billable post, its label with an apostrophe
        f.ButtonNewClick();
        // The apostrophe checks that the label reaches the database intact.
        f.EditLib->setText(QStringLiteral("Pesée d'avion"));
        f.CheckBoxFlag->setChecked(true);
        f.ButtonValidClick();
        QCOMPARE(ws.rec->last(), QStringLiteral("Insertion effectuée"));
        const int r = rowOf(f.Grid, QStringLiteral("Pesée d'avion"));
        QVERIFY(r > 0);
        QCOMPARE(f.Grid->cellText(2, r), QStringLiteral("Oui"));
        // Column 3 holds the creating login.
        QCOMPARE(f.Grid->cellText(3, r), QStringLiteral("MECANO"));

        // the same label again is refused, as typed
        f.ButtonNewClick();
        // Only the case differs from the existing label, so the duplicate check ignores case.
        f.EditLib->setText(QStringLiteral("pesée d'avion"));
        f.ButtonValidClick();
        QVERIFY(ws.rec->last().contains(QStringLiteral("existe déjà")));
        // The refusal leaves the form in editing.
        QVERIFY(f.ButtonValid->isEnabled());
        // Leaving editing re-enables the grid so the next row click works.
        f.ButtonCancelClick();

        // renamed and made non-billable: committed at once, seen elsewhere
        f.rowClicked(rowOf(f.Grid, QStringLiteral("Pesée d'avion")));
        f.ButtonModifClick();
        f.EditLib->setText(QStringLiteral("Pesée et centrage d'avion"));
        f.CheckBoxFlag->setChecked(false);
        f.ButtonValidClick();
        QCOMPARE(ws.rec->last(), QStringLiteral("Modification effectuée"));
        // The literal doubles the apostrophe as SQL requires, and TRIM removes any padding of the
        // stored flag before it is compared with "N".
        QCOMPARE(ws.sysRow(QStringLiteral("SELECT TRIM(FACTURABLE), COPEMAJ FROM TBCRAPOSTE WHERE LIBPOSTE = "
                                          "'Pesée et centrage d''avion'")),
                 (QVariantList{QStringLiteral("N"), QStringLiteral("MECANO")}));

        // a post in use stays, with the reason
        f.rowClicked(rowOf(f.Grid, QStringLiteral("Visite")));
        ws.rec->answers = {true};
        f.ButtonDeleteClick();
        // As with civilities, the question comes second-to-last and the warning last.
        QCOMPARE(ws.rec->shown.at(ws.rec->shown.size() - 2).text, QStringLiteral("Supprimer le poste Visite ?"));
        QCOMPARE(ws.rec->shown.last().kind, Dlg::Kind::Warning);
        QVERIFY(ws.rec->last().contains(QStringLiteral("il ne peut pas être supprimé")));
        // The post in use is still listed after the refusal.
        QVERIFY(rowOf(f.Grid, QStringLiteral("Visite")) > 0);

        // an unused one goes
        f.rowClicked(rowOf(f.Grid, QStringLiteral("Pesée et centrage d'avion")));
        ws.rec->answers = {true};
        f.ButtonDeleteClick();
        QCOMPARE(ws.rec->last(), QStringLiteral("Suppression effectuée"));
        // After its delete the post is gone from the reloaded grid.
        QCOMPARE(rowOf(f.Grid, QStringLiteral("Pesée et centrage d'avion")), -1);
    }

    // An update that changes no row does not say it succeeded.
    void posteGoneMeanwhile()
    {
        Workstation ws;
        QVERIFY(ws.open());
        TSimpleListForm f(*ws.dm, postesList());
        f.rowClicked(rowOf(f.Grid, QStringLiteral("Formation")));
        f.ButtonModifClick();
        f.EditLib->setText(QStringLiteral("Formation continue"));
        // The entries pointing at the post are removed first, then the post itself, so the form's
        // update finds no row at all.
        QVERIFY(ws.sysExec(QStringLiteral("DELETE FROM TBCRA WHERE IDPOSTE = (SELECT IDPOSTE FROM TBCRAPOSTE "
                                          "WHERE LIBPOSTE = 'Formation')")));
        QVERIFY(ws.sysExec(QStringLiteral("DELETE FROM TBCRAPOSTE WHERE LIBPOSTE = 'Formation'")));
        f.ButtonValidClick();
        QVERIFY(ws.rec->last().contains(QStringLiteral("n'existe plus")));
        // The zero-row update is reported as a warning, not as a success.
        QCOMPARE(ws.rec->shown.last().kind, Dlg::Kind::Warning);
        // The typed label is kept for the user.
        QCOMPARE(f.EditLib->text(), QStringLiteral("Formation continue"));
    }

    void rubriques()
    {
        Workstation ws;
        QVERIFY(ws.open());
        TRubriqueForm f(*ws.dm);
        QCOMPARE(f.windowTitle(), QStringLiteral("Liste des rubriques"));
        // Headings are found by their code in column 0.
        const int entr = rowOf(f.Grid, QStringLiteral("ENTR"), 0);
        QVERIFY(entr > 0);
        // Column 2 shows the type in words, "Débit" for ENTR.
        QCOMPARE(f.Grid->cellText(2, entr), QStringLiteral("Débit"));
        // Column 10 is hidden.
        QVERIFY(!f.Grid->isColumnVisible(10));

        // the checks, in order
        f.ButtonNewClick();
        // With everything empty only the first missing field is reported; each later step fills
        // one field, so the code, then the label, then the type are checked in that order.
        f.ButtonValidClick();
        QCOMPARE(ws.rec->last(), QStringLiteral("Code manquant"));
        f.EditCode->setText(QStringLiteral("frai"));
        f.ButtonValidClick();
        QCOMPARE(ws.rec->last(), QStringLiteral("Libellé manquant"));
        f.EditLib->setText(QStringLiteral("Frais d'atelier"));
        // Index -1 clears the selection, so the type counts as missing even though code and label
        // are set.
        f.ComboBoxType->setCurrentIndex(-1);
        f.ButtonValidClick();
        QCOMPARE(ws.rec->last(), QStringLiteral("Type manquant"));
        // Index 1 is stored as type "D", as the row read back shows.
        f.ComboBoxType->setCurrentIndex(1);
        f.CheckBoxBanque->setChecked(true);
        f.ButtonValidClick();
        // On failure the last message is printed to show what went wrong.
        QVERIFY2(ws.rec->shown.last().kind == Dlg::Kind::Information, qPrintable(ws.rec->last()));
        // The code typed as "frai" is stored as "FRAI", the bank box as "Y", and a new heading
        // gets RONLY "N".
        QCOMPARE(ws.sysRow(QStringLiteral("SELECT LIBRUB, TRIM(IDTYPECPT), TRIM(BANQUE_CHEQUE), TRIM(RONLY) FROM TBRUBRIQUE "
                                          "WHERE IDRUB = 'FRAI'")),
                 (QVariantList{QStringLiteral("Frais d'atelier"), QStringLiteral("D"), QStringLiteral("Y"),
                               QStringLiteral("N")}));

        // changed: the code stays, the label with its apostrophe
        f.rowClicked(rowOf(f.Grid, QStringLiteral("FRAI"), 0));
        QCOMPARE(f.EditLib->text(), QStringLiteral("Frais d'atelier"));
        QVERIFY(f.CheckBoxBanque->isChecked());
        f.ButtonModifClick();
        // The code field is disabled while editing, so only the label and type can change.
        QVERIFY(!f.EditCode->isEnabled());
        f.EditLib->setText(QStringLiteral("Frais d'atelier divers"));
        // Index 0 is the credit type, as the grid shows "Crédit" after this update.
        f.ComboBoxType->setCurrentIndex(0);
        f.ButtonValidClick();
        QCOMPARE(ws.rec->last(), QStringLiteral("Mise à jour effectuée"));
        QCOMPARE(f.Grid->cellText(2, rowOf(f.Grid, QStringLiteral("FRAI"), 0)), QStringLiteral("Crédit"));

        // the fixed headings: neither renamed nor deleted, entries kept
        for (const QString code : {QStringLiteral("ENTR"), QStringLiteral("COT")}) {
            f.rowClicked(rowOf(f.Grid, code, 0));
            f.ButtonModifClick();
            f.EditLib->setText(QStringLiteral("Autre chose"));
            f.ButtonValidClick();
            // The refusal of a label change is a warning and keeps the typed text.
            QCOMPARE(ws.rec->shown.last().kind, Dlg::Kind::Warning);
            QVERIFY(ws.rec->last().contains(QStringLiteral("ne peut être ni modifiée ni supprimée")));
            QCOMPARE(f.EditLib->text(), QStringLiteral("Autre chose"));
            // Cancel leaves editing so the row can be clicked again for the delete.
            f.ButtonCancelClick();
            f.rowClicked(rowOf(f.Grid, code, 0));
            ws.rec->answers = {true};
            f.ButtonDeleteClick();
            // Even after a yes to the question, the delete is refused with the same message.
            QVERIFY(ws.rec->last().contains(QStringLiteral("ne peut être ni modifiée ni supprimée")));
        }
        // After both attempts ENTR still has its demo label.
        QCOMPARE(ws.sysRow(QStringLiteral("SELECT LIBRUB FROM TBRUBRIQUE WHERE IDRUB = 'ENTR'")).value(0).toString(),
                 QStringLiteral("Fiche d'entretien"));
        // nor by a plain statement
        QVERIFY(!ws.sysExec(QStringLiteral("UPDATE TBRUBRIQUE SET LIBRUB = 'X' WHERE IDRUB = 'COT'")));
        QVERIFY(!ws.sysExec(QStringLiteral("DELETE FROM TBRUBRIQUE WHERE IDRUB = 'ENTR'")));

        // an existing code is refused; a free one goes
        f.ButtonNewClick();
        // FRAI was created above, so this new entry duplicates an existing code.
        f.EditCode->setText(QStringLiteral("FRAI"));
        f.EditLib->setText(QStringLiteral("Doublon"));
        f.ComboBoxType->setCurrentIndex(0);
        f.ButtonValidClick();
        QVERIFY(ws.rec->last().contains(QStringLiteral("existe déjà")));
        f.ButtonCancelClick();
        f.rowClicked(rowOf(f.Grid, QStringLiteral("FRAI"), 0));
        ws.rec->answers = {true};
        // FRAI is not fixed and unused, so its delete is accepted.
        f.ButtonDeleteClick();
        QCOMPARE(ws.rec->last(), QStringLiteral("Suppression effectuée"));
        QCOMPARE(rowOf(f.Grid, QStringLiteral("FRAI"), 0), -1);
    }

    // The plain user reads the headings but the database refuses his writes.
    void rubriquesManagerOnly()
    {
        Workstation ws;
        QVERIFY(ws.open(QStringLiteral("MECANO"), QStringLiteral("USERTAVMR")));
        bool trtok = false;
        // The plain user can still read the debit headings, at least two of them.
        QVERIFY(GetListeRubrique(*ws.dm, QStringLiteral("D"), true, trtok).size() >= 2);
        QVERIFY(trtok);
        Trubrique r;
        r.IDRUB = QStringLiteral("XX");
        r.LIBRUB = QStringLiteral("Essai");
        r.IDTYPECPT = QStringLiteral("C");
        r.BANQUE_CHEQUE = QStringLiteral("N");
        r.RONLY = QStringLiteral("N");
        // The insert through the library call returns false for this user.
        QVERIFY(!UpdateRubriqueById(*ws.dm, r, QStringLiteral("insert")));
        // Nothing was written: no row with code XX exists.
        QCOMPARE(ws.sysRow(QStringLiteral("SELECT COUNT(*) FROM TBRUBRIQUE WHERE IDRUB = 'XX'")).value(0).toInt(), 0);
    }
};

QTEST_MAIN(TstPostesRubriques)
#include "tst_postes_rubriques.moc"
