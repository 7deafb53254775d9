// The ATA codes screen on a real database: reserved codes, codes in use,
// duplicates, and what a refusal keeps.
#include "advgrid.h"
#include "ataform.h"
#include "datamodule.h"
#include "testsupport.h"

#include <QLineEdit>
#include <QtTest>

using namespace TestSupport;

namespace {
// Scans the grid from row 1, so row 0 is skipped, and matches column 0 against the code. It
// returns -1 when no row matches, so callers test for a value above 0.
int rowOf(TAdvStringGrid *g, const QString &code)
{
    for (int r = 1; r < g->rowCount(); ++r)
        if (g->cellText(0, r) == code)
            return r;
    return -1;
}
} // namespace

class TstAta : public QObject {
    Q_OBJECT
private slots:
    void codes()
    {
        Workstation ws;
        // Opens the workstation as the plain user MECANO and stops the test if the connection
        // fails.
        QVERIFY(ws.open(QStringLiteral("MECANO"), QStringLiteral("USERTAVMR")));
        TAtaForm f(*ws.dm);
        const int engines = rowOf(f.Grid, QStringLiteral("72"));
        QVERIFY(engines > 0);
        // Column 3 is hidden but can still be read. A positive usage count there for code 72 is
        // what later makes its deletion refused.
        QVERIFY(!f.Grid->isColumnVisible(3));
        QVERIFY(f.Grid->cellText(3, engines).toInt() > 0);   // the demo's engines

        // With no row selected, the modify button only posts a notice, which the recorder holds as
        // its last text.
        f.ButtonModifClick();
        QCOMPARE(ws.rec->last(), QStringLiteral("Vous devez d'abord sémectionner une ligne"));

        // checks in order; a duplicate after the reserved code's notice
        f.ButtonNewClick();
        f.EditLib->setText(QStringLiteral("Essai"));
        // Each pair is a code typed and the notice expected for it. The loop relies on the checks
        // running in this order: empty, not numeric, negative, then already present in the
        // database.
        const QList<QPair<QString, QString>> refused = {{"", "Code ATA manquant"},
                                                        {"a1", "Code ATA incorrect"},
                                                        {"-5", "Code ATA incorrect"},
                                                        {"31", "Code ATA déjà existant"}};
        for (const auto &c : refused) {
            f.EditCode->setText(c.first);
            f.ButtonValidClick();
            QCOMPARE(ws.rec->last(), c.second);
        }
        // Cleared so that texts().first() below is the first notice of this one validation.
        ws.rec->clear();
        f.EditCode->setText(QStringLiteral("72"));
        f.ButtonValidClick();
        QVERIFY(ws.rec->texts().first().startsWith(QStringLiteral("Attention : ce n° ATA est réservé aux moteurs")));
        QCOMPARE(ws.rec->last(), QStringLiteral("Code ATA déjà existant"));
        // A refused validation keeps the designation that was typed.
        QCOMPARE(f.EditLib->text(), QStringLiteral("Essai"));

        // Code 99 is free, so validating adds it, and the grid row carries the designation "Essai"
        // typed earlier.
        f.EditCode->setText(QStringLiteral("99"));
        f.ButtonValidClick();
        const int added = rowOf(f.Grid, QStringLiteral("99"));
        QVERIFY(added > 0);
        QCOMPARE(f.Grid->cellText(1, added), QStringLiteral("Essai"));

        // a code in use: not deleted, and renumbering it is refused by the database
        ws.rec->clear();
        f.rowClicked(engines);
        f.ButtonDeleteClick();
        QVERIFY(ws.rec->last().startsWith(QStringLiteral("Ce n° ATA est utilisé dans ")));
        const int used = rowOf(f.Grid, QStringLiteral("31"));
        f.rowClicked(used);
        // Renumbering is tried only when code 31 is in use. The database refuses it, and the form
        // stays in editing with the typed code.
        if (f.Grid->cellText(3, used) != QLatin1String("0")) {
            f.ButtonModifClick();
            f.EditCode->setText(QStringLiteral("98"));
            f.ButtonValidClick();
            QVERIFY2(ws.rec->last().startsWith(QStringLiteral("Cet enregistrement est utilisé ailleurs")), qPrintable(ws.rec->last()));
            QCOMPARE(f.EditCode->text(), QStringLiteral("98"));   // still editing, as typed
            f.ButtonCancelClick();
        }

        // reserved, unused or not: never deleted from here
        QVERIFY(ws.sysExec(QStringLiteral("DELETE FROM TBEQUIPEMENT WHERE TYPTYPEEQP = 'EQP' AND IDTYPEEQP = 74")));
        f.ButtonCancelClick();
        f.rowClicked(rowOf(f.Grid, QStringLiteral("74")));
        f.ButtonDeleteClick();
        QCOMPARE(ws.rec->last(), QStringLiteral("Ce n° ATA est réservé aux organes d'allumage, vous ne pouvez pas le supprimer"));

        // an unused code goes
        f.rowClicked(rowOf(f.Grid, QStringLiteral("99")));
        // Queues one positive answer for the recorder to give to the question the deletion asks.
        ws.rec->answers = {true};
        f.ButtonDeleteClick();
        QCOMPARE(rowOf(f.Grid, QStringLiteral("99")), -1);
    }
};

QTEST_MAIN(TstAta)
#include "tst_ata.moc"
