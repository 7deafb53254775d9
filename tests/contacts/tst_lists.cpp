// The list screens on a real database, driven as a user does: what a
// click loads, what "Valider" and "Supprimer" write, what a refusal keeps.
#include "advgrid.h"
#include "datamodule.h"
#include "simplelistform.h"
#include "testsupport.h"

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace TestSupport;

namespace {
// Scans from row 1, so row 0 is never matched, and compares column 1 exactly; it returns the first
// matching row or -1, which is why callers test presence with "> 0".
int rowOf(TAdvStringGrid *g, const QString &label)
{
    for (int r = 1; r < g->rowCount(); ++r)
        if (g->cellText(1, r) == label)
            return r;
    return -1;
}
} // namespace

class TstLists : public QObject {
    Q_OBJECT
private slots:
    void civilities()
    {
        Workstation ws;
        QVERIFY(ws.open(QStringLiteral("MECANO"), QStringLiteral("USERTAVMR")));
        TSimpleListForm f(*ws.dm, civilitiesList());
        QCOMPARE(f.windowTitle(), QStringLiteral("Liste des civilités"));
        QVERIFY(rowOf(f.Grid, QStringLiteral("Mme")) > 0);
        // Column 0 holds the code, as the check on the new row below reads it there, so hiding it
        // leaves only the label in view.
        QVERIFY(!f.Grid->isColumnVisible(0));

        // "Modifier" and "Supprimer" do nothing before a row is loaded
        f.ButtonModifClick();
        // With no row loaded "Modifier" does not enter editing, so "Valider" stays disabled.
        QVERIFY(!f.ButtonValid->isEnabled());
        f.ButtonDeleteClick();
        // An empty record of shown dialogs proves "Supprimer" asked nothing and reported nothing.
        QVERIFY(ws.rec->shown.isEmpty());

        // a label of spaces: the message, still editing
        f.ButtonNewClick();
        // The grid is disabled for as long as an entry is being edited, so no row click can
        // replace it.
        QVERIFY(!f.Grid->isEnabled());
        f.EditLib->setText(QStringLiteral("   "));
        f.ButtonValidClick();
        QCOMPARE(ws.rec->last(), QStringLiteral("Libellé obligatoire"));
        // "Valider" still enabled means the refusal left the form in editing with the text in
        // place.
        QVERIFY(f.ButtonValid->isEnabled());

        // The spaces around the label are dropped before storing, since the row is found below by
        // the trimmed text.
        f.EditLib->setText(QStringLiteral("  Maître d'œuvre "));
        f.ButtonValidClick();
        QCOMPARE(ws.rec->last(), QStringLiteral("Insertion effectuée"));
        QVERIFY(f.Grid->isEnabled());
        const int r = rowOf(f.Grid, QStringLiteral("Maître d'œuvre"));
        QVERIFY(r > 0);
        // The demo has four civilities with codes 0 to 3, so the new one takes code 4.
        QCOMPARE(f.Grid->cellText(0, r), QStringLiteral("4"));

        // renamed, read back by the administrator
        f.rowClicked(r);
        QCOMPARE(f.loadedCode(), QStringLiteral("4"));
        f.ButtonModifClick();
        f.EditLib->setText(QStringLiteral("Me"));
        f.ButtonValidClick();
        QCOMPARE(ws.rec->last(), QStringLiteral("Modification effectuée"));
        // sysRow reads through a second connection, so this sees what was committed, not what the
        // form holds.
        QCOMPARE(ws.sysRow(QStringLiteral("SELECT LIBCIV FROM TBCIVILITE WHERE CODECIV = 4")).value(0).toString(),
                 QStringLiteral("Me"));

        // in use: asked, refused with the reason, nothing deleted
        f.rowClicked(rowOf(f.Grid, QStringLiteral("Mme")));
        // The queued answer says yes to the confirmation question, so the delete goes on to the
        // usage check.
        ws.rec->answers = {true};
        f.ButtonDeleteClick();
        // The second-to-last dialog is the question and the last is the refusal, so the order is:
        // ask first, then check.
        QCOMPARE(ws.rec->shown.at(ws.rec->shown.size() - 2).text, QStringLiteral("Supprimer la civilité Mme ?"));
        QCOMPARE(ws.rec->shown.last().kind, Dlg::Kind::Warning);
        QVERIFY(ws.rec->last().contains(QStringLiteral("Cette civilité est celle de")));
        // The refused row is still listed.
        QVERIFY(rowOf(f.Grid, QStringLiteral("Mme")) > 0);

        // the last one, unused, goes
        f.rowClicked(rowOf(f.Grid, QStringLiteral("Me")));
        ws.rec->answers = {true};
        f.ButtonDeleteClick();
        QCOMPARE(ws.rec->last(), QStringLiteral("Suppression effectuée"));
        // The grid is reloaded after the delete, and rowOf no longer finds the label.
        QCOMPARE(rowOf(f.Grid, QStringLiteral("Me")), -1);
    }

    // A refused write keeps what was typed: a row deleted meanwhile by
    // another workstation.
    void refusalKeepsTheEntries()
    {
        Workstation ws;
        QVERIFY(ws.open());
        TSimpleListForm f(*ws.dm, manufacturersList());
        const int r = rowOf(f.Grid, QStringLiteral("Mooney"));
        QVERIFY(r > 0);
        f.rowClicked(r);
        f.ButtonModifClick();
        f.EditLib->setText(QStringLiteral("Mooney International"));
        // The row is removed through the second connection after the form loaded it, so the form
        // still holds a code that no longer exists.
        QVERIFY(ws.sysExec(QStringLiteral("DELETE FROM TBCONSTRUCTEUR WHERE LIBCONSTRUCTEUR = 'Mooney'")));
        f.ButtonValidClick();
        QVERIFY(ws.rec->last().contains(QStringLiteral("n'existe plus")));
        // The typed label survives the refusal and "Valider" stays enabled, so the user can still
        // act on the entry.
        QCOMPARE(f.EditLib->text(), QStringLiteral("Mooney International"));
        QVERIFY(f.ButtonValid->isEnabled());
    }

    void statusStamps()
    {
        Workstation ws;
        QVERIFY(ws.open(QStringLiteral("MECANO"), QStringLiteral("USERTAVMR")));
        TSimpleListForm f(*ws.dm, statusesList());
        f.ButtonNewClick();
        f.EditLib->setText(QStringLiteral("Suspendu"));
        f.ButtonValidClick();
        const int r = rowOf(f.Grid, QStringLiteral("Suspendu"));
        QVERIFY(r > 0);
        // Column 2 holds the login that created the row, here the one the workstation opened with.
        QCOMPARE(f.Grid->cellText(2, r), QStringLiteral("MECANO"));
        f.rowClicked(r);
        // Loading the row fills the creator field, looked up by object name.
        QCOMPARE(f.findChild<QLineEdit *>(QStringLiteral("EditCopecre"))->text(), QStringLiteral("MECANO"));
    }
};

QTEST_MAIN(TstLists)
#include "tst_lists.moc"
