// Shared charges: the split in whole cents that adds up to the amount,
// the screen's preparation and its refusals in order, the debits it posts
// to the operators' accounts of a demo shop in one transaction, and a
// charge posted once whatever two workstations on the server do.
#include "advgrid.h"
#include "chargesform.h"
#include "chargesopecpt.h"
#include "chargessplit.h"
#include "datamodule.h"
#include "fbtransaction.h"
#include "inifile.h"
#include "platform.h"
#include "money.h"
#include "shop.h"
#include "sqlstmt.h"
#include "testsupport.h"

#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QHelpEvent>
#include <QTableView>
#include <QToolTip>
#include <QtTest>

using namespace TestSupport;
using Charges::Method;

// Declaring the metatype lets QTest columns and QFETCH carry a Charges::Method.
Q_DECLARE_METATYPE(Charges::Method)

namespace {

// Formats each debit in cents as money text, so a split can be compared with the expected strings.
QStringList texts(const QList<__int128> &cents)
{
    QStringList l;
    for (__int128 c : cents)
        l << Money::centsText(c);
    return l;
}

// The row of an operator in the screen's grid.
int rowOf(TAdvStringGrid *g, const QString &id)
{
    // Column 4 is the operator's number ("N°" in the headers checked at opening).
    for (int r = 1; r < g->rowCount(); ++r)
        if (g->Cells(4, r).trimmed() == id)
            return r;
    return -1;
}

} // namespace

class TstCharges : public QObject {
    Q_OBJECT
    Workstation ws;

    // Only the operators given ticked, with their coefficient.
    void choose(TFacMultipleForm &f, const QList<std::pair<QString, QString>> &ops)
    {
        // Unticks everyone first, so that only the operators given end up ticked.
        f.ButtonNoneClients->click();
        for (const auto &[id, coef] : ops) {
            const int r = rowOf(f.GridClients, id);
            // If an operator is missing from the grid, the failure names that operator.
            QVERIFY2(r > 0, qPrintable(id));
            f.GridClients->setCell(f.ColRepartition, r, coef);
            f.GridClients->setChecked(f.ColCheckClient, r, true);
        }
    }
    void fill(TFacMultipleForm &f, const QString &amount, QRadioButton *method)
    {
        f.EditMontant->setText(amount);
        // A null button leaves the method as the form has it.
        if (method)
            method->setChecked(true);
        // Picks the first heading that is not ENTR, because the database refuses ENTR for shared
        // charges (see refusedRow).
        f.ComboBoxRubrique->setCurrentIndex(heading(f, QStringLiteral("ENTR"), false));
        f.EditLibelle->setText(QStringLiteral("Assurance hangar 2026"));
    }

    // The first heading that is (or is not) `code`.
    static int heading(const TFacMultipleForm &f, const QString &code, bool is)
    {
        // The index into tabrubrique matches the combo box's index, so the caller can pass it to
        // setCurrentIndex. It is -1 when no heading qualifies.
        for (int i = 0; i < f.tabrubrique.size(); ++i)
            if ((f.tabrubrique.at(i).IDRUB == code) == is)
                return i;
        return -1;
    }

private slots:
    void initTestCase() { QVERIFY(ws.open()); }

    void split_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<Method>("method");
        QTest::addColumn<QList<qint64>>("coefs");
        QTest::addColumn<QStringList>("expected");
        // Each: every operator is charged the whole amount, and a coefficient of 0 does not
        // matter.
        QTest::newRow("each ignores the coefficients") << "12.50" << Method::Each << QList<qint64>{1, 0, 3}
                                                       << QStringList{"12.50", "12.50", "12.50"};
        // Multiple: the amount times the coefficient, so 12.50 × 3 = 37.50.
        QTest::newRow("multiple") << "12.50" << Method::Multiple << QList<qint64>{3, 1}
                                  << QStringList{"37.50", "12.50"};
        // 10000 cents / 3 is 3333 each with one cent left over. With equal remainders, that cent
        // goes to the first operator.
        QTest::newRow("thirds: the first remainder gets the cent")
            << "100.00" << Method::Proportional << QList<qint64>{1, 1, 1} << QStringList{"33.34", "33.33", "33.33"};
        // 1000 cents splits into exact shares of 333.33 and 666.67. The floors, 333 and 666, leave
        // one cent, which goes to the larger remainder (.67), giving 3.33 and 6.67.
        QTest::newRow("one and two: the largest remainder") << "10.00" << Method::Proportional << QList<qint64>{1, 2}
                                                          << QStringList{"3.33", "6.67"};
        // The shares are 1666.67 and 8333.33. The floors add up to 9999, and the leftover cent
        // goes to the first operator, whose remainder of .67 is the larger.
        QTest::newRow("one and five") << "100.00" << Method::Proportional << QList<qint64>{1, 5}
                                      << QStringList{"16.67", "83.33"};
        QTest::newRow("a cent for two") << "0.01" << Method::Proportional << QList<qint64>{1, 1}
                                        << QStringList{"0.01", "0.00"};
        // Each share is 3.5 cents. The floors give 3 + 3, and the tie hands the last cent to the
        // first operator.
        QTest::newRow("seven cents for two") << "0.07" << Method::Proportional << QList<qint64>{1, 1}
                                             << QStringList{"0.04", "0.03"};
        // The shares are 1.67, 0.83, 1.67 and 0.83 cents, whose floors add up to 2. The three
        // cents left go to the remainders in order .83, .83, then the first .67, giving 2, 1, 1,
        // 1.
        QTest::newRow("ties in the list's order") << "0.05" << Method::Proportional << QList<qint64>{2, 1, 2, 1}
                                                  << QStringList{"0.02", "0.01", "0.01", "0.01"};
        QTest::newRow("one operator takes it all") << "100.00" << Method::Proportional << QList<qint64>{5}
                                                   << QStringList{"100.00"};
        QTest::newRow("zero") << "0.00" << Method::Proportional << QList<qint64>{1, 2}
                              << QStringList{"0.00", "0.00"};
        // 999999999999999 cents divides by 3 exactly, so there is no remainder to hand out.
        QTest::newRow("large, exact") << "9999999999999.99" << Method::Proportional << QList<qint64>{1, 2}
                                      << QStringList{"3333333333333.33", "6666666666666.66"};
        QList<qint64> many;
        for (int i = 0; i < 1000; ++i)
            many << 1 + (i * 7919) % 13;
        QTest::newRow("1,000 operators, 13 coefficients") << "1234.57" << Method::Proportional << many << QStringList{};
        // Each exact share is 0.999 cent, so every debit must be 0 or 1 cent and they must add up
        // to 999.
        QTest::newRow("1,000 operators, a cent each at most") << "9.99" << Method::Proportional
                                                              << QList<qint64>(1000, 1) << QStringList{};
    }
    // Every split: the rows as listed when given; proportionally, the debits
    // add up to the amount and none is a cent or more from its exact share.
    void split()
    {
        QFETCH(QString, amount);
        QFETCH(Method, method);
        QFETCH(QList<qint64>, coefs);
        QFETCH(QStringList, expected);
        Money::Decimal d;
        QVERIFY(Money::parse(amount, d));
        // A scale of 2 makes the mantissa the amount in cents, so "12.50" becomes 1250.
        QCOMPARE(d.scale, 2);
        const QList<__int128> got = Charges::split(qint64(d.mant), method, coefs);
        // There is one debit per coefficient, in the same order.
        QCOMPARE(got.size(), coefs.size());
        if (!expected.isEmpty())
            QCOMPARE(texts(got), expected);
        // The sum and nearness checks apply only to proportional splits. Each and Multiple do not
        // add up to the amount.
        if (method != Method::Proportional)
            return;
        __int128 sum = 0, coefSum = 0;
        for (qint64 c : coefs)
            coefSum += c;
        for (int i = 0; i < got.size(); ++i) {
            sum += got.at(i);
            // Multiplying by coefSum keeps the check in integers. For thirds of 10000, debit 3334
            // gives 3334 × 3 − 10000 = 2, which is under 3.
            const __int128 exact = __int128(d.mant) * coefs.at(i);   // times coefSum
            const __int128 off = got.at(i) * coefSum - exact;
            // An offset strictly between −coefSum and coefSum means the debit is less than one
            // cent from its exact share.
            QVERIFY2(off > -coefSum && off < coefSum, qPrintable(QString::number(i)));
        }
        // Formatting the sum gives back the amount text, which holds because every amount here is
        // written with two decimals.
        QCOMPARE(Money::centsText(sum), amount);
    }

    // At opening: active operators get 1 and are ticked; one struck off
    // today (at midnight) gets 0 and is not; nothing can be generated.
    void opening()
    {
        // Struck off today: at midnight today the operator is already inactive. Operator 4 is
        // struck off tomorrow, so it is still active.
        QVERIFY(ws.sysExec("UPDATE TBCLIENT SET DFINACT = CURRENT_DATE WHERE IDCLIENT = 3"));
        QVERIFY(ws.sysExec("UPDATE TBCLIENT SET DFINACT = DATEADD(1 DAY TO CURRENT_DATE) WHERE IDCLIENT = 4"));
        TFacMultipleForm f(*ws.dm);
        QCOMPARE(f.windowTitle(), QString("Charges partagées : Répartir une charge sur une liste d'exploitant"));
        QCOMPARE(ws.dm->idtypcontactsearch, QString("1"));
        QCOMPARE(f.GridClients->headers().mid(0, 6),
                 (QStringList{"Civilité", "Nom", "Prénom", "Raison Sociale", "N°", "Radié le"}));
        QCOMPARE(f.GridClients->cellText(f.ColRepartition, 0), QString("Répartition"));
        QCOMPARE(f.GridClients->cellText(f.ColCheckClient, 0), QString());
        struct Exp { QString id, coef; bool ticked; };
        // These are the expected coefficient and tick for each of the three operators.
        for (const Exp &e : {Exp{"1", "1", true}, Exp{"3", "0", false}, Exp{"4", "1", true}}) {
            const int r = rowOf(f.GridClients, e.id);
            QVERIFY(r > 0);
            QCOMPARE(f.GridClients->cellText(f.ColRepartition, r), e.coef);
            QCOMPARE(f.GridClients->isChecked(f.ColCheckClient, r), e.ticked);
        }
        // the coefficient's hint, over its column
        f.resize(1600, 700);
        f.show();
        QTableView *v = f.GridClients->view();
        v->scrollTo(v->model()->index(0, f.ColRepartition));
        const QRect cell = v->visualRect(v->model()->index(0, f.ColRepartition));
        // A tooltip event at the cell's centre, with its global position mapped from the viewport,
        // stands in for hovering the mouse.
        QHelpEvent help(QEvent::ToolTip, cell.center(), v->viewport()->mapToGlobal(cell.center()));
        QCoreApplication::sendEvent(v->viewport(), &help);
        QCOMPARE(QToolTip::text(), QString("Le coéficient de répartition est un entier >=1\nil n'est utilisé que "
                                           "lorsque vous désirez répartir une montant globale proportionnellement"));
        QCOMPARE(f.GridMvts->headers(), (QStringList{"D.Valeur", "N°", "Exploitant", "Id Mvt", "", "Débit", "ID Rub",
                                                     "Libellé"}));
        // A single row, the headers, means nothing is prepared yet.
        QCOMPARE(f.GridMvts->rowCount(), 1);
        QCOMPARE(f.EditMontant->text(), QString("0.00"));
        QVERIFY(!f.ButtonGenerer->isEnabled());
        QVERIFY(!f.ButtonAllMvts->isEnabled());
        QVERIFY(f.ButtonAllClients->isEnabled());
        QVERIFY(f.ComboBoxRubrique->count() > 0);
        QVERIFY(!f.ComboBoxRubrique->itemText(0).isEmpty());
        f.ComboBoxRubrique->setCurrentIndex(0);
        // Setting the index does not emit activated, which only user choices emit. Emitting it by
        // hand runs the handler that copies the heading's name into the label.
        emit f.ComboBoxRubrique->activated(0);
        QCOMPARE(f.EditLibelle->text(), f.tabrubrique.at(0).LIBRUB.trimmed());
        // Clears both end dates, so later tests see operators 3 and 4 active.
        QVERIFY(ws.sysExec("UPDATE TBCLIENT SET DFINACT = NULL WHERE IDCLIENT IN (3, 4)"));
    }

    // Each refusal in its order, the ones before it satisfied; a failed
    // preparation leaves generation disabled.
    void refusals_data()
    {
        // `upTo` numbers the check expected to fail. Every check before it is given a valid value.
        QTest::addColumn<int>("upTo");
        QTest::addColumn<QString>("message");
        QTest::newRow("amount") << 0 << "Attention : Le montant est incorrect";
        QTest::newRow("positive") << 1 << "Attention : Le montant doit être positif";
        QTest::newRow("method") << 2 << "Il faut choisir entre les 3 méthodes  de débit.";
        QTest::newRow("heading") << 3 << "Il faut choisir une rubrique";
        QTest::newRow("label") << 4 << "Il faut choisir un libellé";
        QTest::newRow("label too long") << 5 << "";
        QTest::newRow("date") << 6 << "Il faut choisir une date de mouvement";
        QTest::newRow("coefficient") << 7 << "Au moins un coéficient de répartition est incorrecte";
        QTest::newRow("nobody") << 8 << "Aucun exploitant n'est sélectionné ou éligible";
    }
    void refusals()
    {
        QFETCH(int, upTo);
        QFETCH(QString, message);
        TFacMultipleForm f(*ws.dm);
        // A coefficient of 1.5 is set only for the coefficient case, since the coefficient must be
        // a whole number.
        choose(f, {{"1", "2"}, {"4", upTo == 7 ? "1.5" : "1"}});
        if (upTo == 8)
            f.ButtonNoneClients->click();
        // "12,50" has a comma and is refused as incorrect. "0.001" is refused as not positive.
        // Every later case gets 12.50.
        f.EditMontant->setText(upTo == 0 ? "12,50" : upTo == 1 ? "0.001" : "12.50");
        if (upTo > 2)
            f.RadioButtonProportional->setChecked(true);
        if (upTo > 3)
            f.ComboBoxRubrique->setCurrentIndex(0);
        // The label is blanks before the label case, 129 é's for the too-long case (its message
        // mentions 128), and 20 é's afterwards.
        f.EditLibelle->setText(upTo > 4 ? QString(upTo == 5 ? 129 : 20, QChar(u'é')) : QString("  "));
        if (upTo == 6)
            f.EditDateValeur->setText("31/02/2026");
        ws.rec->clear();
        QVERIFY(!f.ButtonPreparerClick());
        // Exactly one message shows that checking stops at the first failure.
        QCOMPARE(ws.rec->shown.size(), 1);
        if (message.isEmpty())
            QVERIFY(ws.rec->last().contains("128"));
        else
            QCOMPARE(ws.rec->last(), message);
        QVERIFY(!f.ButtonGenerer->isEnabled());
        // Refusals at the coefficient and operator checks leave the movement grid at its header
        // row.
        if (upTo >= 7)
            QCOMPARE(f.GridMvts->rowCount(), 1);
    }

    // Proportional over three: 33.34 to the first, 33.33 to the others, the
    // rows in the operators' order; a row of 0.00 stays unticked, and ticked
    // by hand is refused.
    void prepare()
    {
        TFacMultipleForm f(*ws.dm);
        choose(f, {{"1", "1"}, {"4", "1"}, {"5", "1"}});
        // The amount "100" is reformatted to "100.00" by preparation.
        fill(f, "100", f.RadioButtonProportional);
        QVERIFY(f.ButtonPreparerClick());
        QCOMPARE(f.EditMontant->text(), QString("100.00"));
        // The header plus one row per ticked operator.
        QCOMPARE(f.GridMvts->rowCount(), 4);
        for (int r = 1; r < 4; ++r) {
            QCOMPARE(f.GridMvts->Cells(MvtCol::Date, r), f.EditDateValeur->text());
            QCOMPARE(f.GridMvts->Cells(MvtCol::Debit, r), QString(r == 1 ? "33.34" : "33.33"));
            QCOMPARE(f.GridMvts->Cells(MvtCol::IdRub, r), f.tabrubrique.at(f.ComboBoxRubrique->currentIndex()).IDRUB);
            QCOMPARE(f.GridMvts->Cells(MvtCol::Libelle, r), QString("Assurance hangar 2026"));
            // A movement has no id until it is generated.
            QVERIFY(f.GridMvts->Cells(MvtCol::IdMvt, r).isEmpty());
            QVERIFY(f.GridMvts->isChecked(MvtCol::Check, r));
            QVERIFY(!f.GridMvts->Cells(MvtCol::Exploitant, r).isEmpty());
        }
        // in the order of the operator grid
        QStringList ids{"1", "4", "5"};
        // Sorts the expected numbers by their row in the operator grid, which is the order the
        // movements must follow.
        std::sort(ids.begin(), ids.end(), [&](const QString &a, const QString &b) {
            return rowOf(f.GridClients, a) < rowOf(f.GridClients, b);
        });
        // Column 1 of the movement grid is "N°".
        QCOMPARE((QStringList{f.GridMvts->Cells(1, 1), f.GridMvts->Cells(1, 2), f.GridMvts->Cells(1, 3)}), ids);
        QVERIFY(f.ButtonGenerer->isEnabled());

        // an amount typed in the grid keeps two decimals
        QAbstractItemModel *m = f.GridMvts->view()->model();
        // Model row 0 is the grid's row 1, the first movement. The amount typed there is
        // reformatted to two decimals.
        QVERIFY(m->setData(m->index(0, MvtCol::Debit), "12.5", Qt::EditRole));
        QCOMPARE(f.GridMvts->Cells(MvtCol::Debit, 1), QString("12.50"));

        choose(f, {{"1", "1"}, {"4", "1"}});
        fill(f, "0.01", f.RadioButtonProportional);
        QVERIFY(f.ButtonPreparerClick());
        QCOMPARE(f.GridMvts->Cells(MvtCol::Debit, 1), QString("0.01"));
        // Of one cent split in two, the second operator gets 0.00, and a zero row is prepared
        // unticked.
        QCOMPARE(f.GridMvts->Cells(MvtCol::Debit, 2), QString("0.00"));
        QVERIFY(!f.GridMvts->isChecked(MvtCol::Check, 2));
        f.GridMvts->setChecked(MvtCol::Check, 2, true);
        ws.rec->clear();
        // Generation refuses as a whole (-1) when any ticked amount is not above zero.
        QCOMPARE(f.ButtonGenererClick(), -1);
        QCOMPARE(ws.rec->texts(), QStringList{"Au moins un montant est incorrect"});

        // first method: an operator of coefficient 0 ticked by hand pays it all
        choose(f, {{"1", "0"}});
        fill(f, "45.10", f.RadioButtonEach);
        QVERIFY(f.ButtonPreparerClick());
        QCOMPARE(f.GridMvts->Cells(MvtCol::Debit, 1), QString("45.10"));
    }

    // Each ticked row becomes a debit of its operator, payment type "INT",
    // its number shown and its box cleared; a second press posts nothing.
    void generate()
    {
        TFacMultipleForm f(*ws.dm);
        // Coefficients 1, 2 and 1 add up to 4, giving 25.00, 50.00 and 25.00.
        choose(f, {{"1", "1"}, {"4", "2"}, {"5", "1"}});
        fill(f, "100.00", f.RadioButtonProportional);
        f.EditDateValeur->setText("15/01/2026");
        QVERIFY(f.ButtonPreparerClick());
        int unticked = -1;
        for (int r = 1; r < f.GridMvts->rowCount(); ++r)
            if (f.GridMvts->Cells(MvtCol::Num, r) == "5")
                unticked = r;
        // Unticks operator 5's row, so only two movements post.
        f.GridMvts->setChecked(MvtCol::Check, unticked, false);
        ws.rec->clear();
        ws.rec->answers = {true};
        // The return value is the number of movements posted.
        QCOMPARE(f.ButtonGenererClick(), 2);
        QCOMPARE(ws.rec->texts(), (QStringList{"Générer les 2 mouvements préparés ?", "2 mouvements ont été générés"}));
        const QString idrub = f.tabrubrique.at(f.ComboBoxRubrique->currentIndex()).IDRUB;
        for (int r = 1; r < f.GridMvts->rowCount(); ++r) {
            const QString id = f.GridMvts->Cells(MvtCol::IdMvt, r);
            // After generation no row is ticked, posted or not, which is why a second press finds
            // nothing to do.
            QVERIFY(!f.GridMvts->isChecked(MvtCol::Check, r));
            if (r == unticked) {
                QVERIFY(id.isEmpty());
                continue;
            }
            const QVariantList op = ws.sysRow("SELECT IDCLIENT, DATE_OPE, IDRUB, IDTYPECPT, IDTYPEPAIE, DEBIT, CREDIT, "
                                              "LIBOPECPT, IDENTRETIEN FROM TBOPECPT WHERE IDOPECPT = " + id);
            QCOMPARE(op.value(0).toString(), f.GridMvts->Cells(MvtCol::Num, r));
            QCOMPARE(op.value(1).toDate(), QDate(2026, 1, 15));
            QCOMPARE(op.value(2).toString().trimmed(), idrub);
            // Posted as a debit ("D") paid by type "INT", with no credit and no maintenance sheet
            // attached.
            QCOMPARE(op.value(3).toString().trimmed(), QString("D"));
            QCOMPARE(op.value(4).toString().trimmed(), QString("INT"));
            // DEBIT is read as a double and formatted to two decimals, so it can be compared with
            // the grid's text.
            QCOMPARE(QString::number(op.value(5).toDouble(), 'f', 2), f.GridMvts->Cells(MvtCol::Debit, r));
            QCOMPARE(op.value(6).toDouble(), 0.0);
            QCOMPARE(op.value(7).toString(), QString("Assurance hangar 2026"));
            QVERIFY(op.value(8).isNull());
        }
        // 100 x 1/4 and 100 x 2/4
        QStringList debits;
        for (int r = 1; r < f.GridMvts->rowCount(); ++r)
            if (r != unticked)
                debits << f.GridMvts->Cells(MvtCol::Num, r) + "=" + f.GridMvts->Cells(MvtCol::Debit, r);
        // Sorted, because the grid's order follows the operator grid rather than the numbers.
        debits.sort();
        QCOMPARE(debits, (QStringList{"1=25.00", "4=50.00"}));
        ws.rec->clear();
        QCOMPARE(f.ButtonGenererClick(), -1);
        QCOMPARE(ws.rec->texts(), QStringList{"Aucun mouvement préparé n'est coché pour être traité"});
    }

    // A refusal of the database is shown for its row, which stays ticked;
    // the other rows are posted.
    void refusedRow()
    {
        TFacMultipleForm f(*ws.dm);
        choose(f, {{"1", "1"}});
        fill(f, "10.00", f.RadioButtonEach);
        // Picks the ENTR heading on purpose, since the database refuses it for shared charges.
        f.ComboBoxRubrique->setCurrentIndex(heading(f, "ENTR", true));
        QVERIFY(f.ComboBoxRubrique->currentIndex() >= 0);
        QVERIFY(f.ButtonPreparerClick());
        ws.rec->clear();
        QCOMPARE(f.ButtonGenererClick(), 0);
        // The first message is skipped. The database's refusal is then shown before the count of
        // movements generated.
        QCOMPARE(ws.rec->texts().mid(1),
                 (QStringList{"La rubrique ENTR est réservée aux fiches d'entretien facturées : elles passent leur "
                              "écriture elles-mêmes.",
                              "0 mouvements ont été générés"}));
        // The refused row stays ticked with no id, so it can be sent again.
        QVERIFY(f.GridMvts->isChecked(MvtCol::Check, 1));
        QVERIFY(f.GridMvts->Cells(MvtCol::IdMvt, 1).isEmpty());
    }
    // The split is shown before posting: the ticked debits added up beside
    // the amount, kept up to date as rows are unticked.
    void totalShown()
    {
        TFacMultipleForm f(*ws.dm);
        choose(f, {{"1", "1"}, {"4", "1"}, {"5", "1"}});
        fill(f, "100.00", f.RadioButtonProportional);
        QVERIFY(f.ButtonPreparerClick());
        QCOMPARE(f.LabelTotal->text(),
                 QString("Total des débits cochés : 100.00 (montant à répartir : 100.00)"));
        f.ButtonNoneMvts->click();
        QCOMPARE(f.LabelTotal->text(), QString("Total des débits cochés : 0.00 (montant à répartir : 100.00)"));
    }

    // One transaction, a savepoint per debit: the debit the database
    // refuses is reported and undone alone, the others are posted; the rows
    // left over post later under the same charge, never an operator twice.
    void refusedDebitKeepsTheOthers()
    {
        const int before = ws.sysRow("SELECT COUNT(*) FROM TBOPECPT").value(0).toInt();
        // The fields are the date, heading, label and amount. The charge's id stays empty until
        // posting sets it.
        SharedCharge c{"16/01/2026", "HANG", "Loyer hangar janvier", "30.00", QString()};
        // Operator 999999 does not exist, so its debit is refused between two valid ones.
        QList<SharedDebit> debits{{"1", "10.00", {}, {}}, {"999999", "10.00", {}, {}}, {"4", "10.00", {}, {}}};
        ChargePosting p = PostSharedCharge(*ws.dm, c, debits);
        QVERIFY(p.ran);
        // The charge itself is not refused; the failure is recorded on the debit's own row.
        QVERIFY2(p.refused.isEmpty(), qPrintable(p.refused));
        QCOMPARE(p.posted, 2);
        QVERIFY(!debits.at(0).idopecpt.isEmpty() && !debits.at(2).idopecpt.isEmpty());
        QVERIFY(debits.at(1).idopecpt.isEmpty());
        QCOMPARE(debits.at(1).refusal, QString("N° de contact 999999 inconnu"));
        QCOMPARE(ws.sysRow("SELECT COUNT(*) FROM TBOPECPT").value(0).toInt(), before + 2);
        // Posting ends its transaction, whatever it refused.
        QVERIFY(!ws.dm->inTransaction());
        // the same screen posts what was left: the refused row again, and an
        // operator already debited is refused by the database
        debits[1].idclient = "5";
        debits[2].idopecpt.clear();
        p = PostSharedCharge(*ws.dm, c, debits);
        QCOMPARE(p.posted, 1);
        QVERIFY(!debits.at(1).idopecpt.isEmpty());
        QVERIFY2(debits.at(2).refusal.startsWith("L'exploitant n°4 a déjà été débité de cette charge"),
                 qPrintable(debits.at(2).refusal));
        // One debit each for operators 1, 4 and 5, none twice.
        QCOMPARE(ws.sysRow("SELECT COUNT(*), SUM(DEBIT) FROM TBOPECPT WHERE LIBOPECPT = 'Loyer hangar janvier'")
                     .value(0).toInt(), 3);
        // a charge none of whose debits passed leaves nothing behind: it can be posted
        SharedCharge none{"16/01/2026", "HANG", "Rien", "10.00", QString()};
        QList<SharedDebit> unknown{{"999999", "10.00", {}, {}}};
        // With no debit posted, no distribution row is kept and the charge's id stays empty.
        QCOMPARE(PostSharedCharge(*ws.dm, none, unknown).posted, 0);
        QVERIFY(none.idrepart.isEmpty());
        QVERIFY(ws.sysRows("SELECT 1 FROM TBREPARTITION WHERE LIBELLE = 'Rien'").isEmpty());
    }

    // The same prepared charge generated from two workstations on the
    // server: the first posts it, the second is refused saying who posted it
    // and when, whichever goes first; while the first is not committed the
    // second waits the lock time-out, no more, and posts nothing.
    void postedOnceOnTheServer()
    {
        isolateFolders();
        // param.ini in the local app-data folder sets a 2-second lock time-out, which
        // FbTransaction reads, as the check below confirms.
        const QString dir = TDataModule1::SpecialFolder(Platform::Folder::LocalAppData) + QStringLiteral("/Tavelmir");
        QVERIFY(QDir().mkpath(dir));
        IniFile ini(dir + QStringLiteral("/param.ini"));
        ini.setValue(QStringLiteral("DATABASE"), QStringLiteral("LOCK_TIMEOUT"), QStringLiteral("2"));
        QVERIFY(ini.save());
        QString why;
        const QString path = freshServerDb(QStringLiteral("tav_test_charges"), &why);
        if (path.isEmpty())
            QSKIP(qPrintable(QStringLiteral("no Firebird server on 127.0.0.1: ") + why));
        const QString db = QStringLiteral("127.0.0.1:") + path;
        {
            // Two data modules connected as the same user act as two workstations.
            TDataModule1 a, b;
            QVERIFY(connectAs(a, db, "GERANT", "gerant", "GESTTAVMR"));
            QVERIFY(connectAs(b, db, "GERANT", "gerant", "GESTTAVMR"));
            QCOMPARE(FbTransaction::lockTimeout(), 2);
            // A third, plain connection reads the results and later holds a charge uncommitted.
            QSqlDatabase sys = bareConnection(QStringLiteral("charges_sys"), db);
            QVERIFY(sys.isOpen());
            auto debitsOf = [&](const QString &label) {
                return fetchAll(sys, "SELECT IDCLIENT, COUNT(*), SUM(DEBIT) FROM TBOPECPT WHERE LIBOPECPT = '" + label
                                         + "' GROUP BY IDCLIENT ORDER BY IDCLIENT");
            };
            const QList<QStringList> once{{"1", "1", "33.34"}, {"4", "1", "33.33"}, {"5", "1", "33.33"}};
            // Both orders are run, so the refusal does not depend on which workstation goes first.
            for (const bool aFirst : {true, false}) {
                const QString label = aFirst ? "Assurance 2026, A puis B" : "Assurance 2026, B puis A";
                TDataModule1 &first = aFirst ? a : b;
                TDataModule1 &second = aFirst ? b : a;
                SharedCharge c1{"15/01/2026", "HANG", label, "100.00", QString()}, c2 = c1;
                QList<SharedDebit> d1{{"1", "33.34", {}, {}}, {"4", "33.33", {}, {}}, {"5", "33.33", {}, {}}}, d2 = d1;
                QCOMPARE(PostSharedCharge(first, c1, d1).posted, 3);
                ws.rec->clear();
                const ChargePosting p = PostSharedCharge(second, c2, d2);
                QVERIFY(p.ran);
                QCOMPARE(p.posted, 0);
                // The refusal names the user who posted the charge and today's date.
                QVERIFY2(p.refused.startsWith("Cette charge a déjà été générée par GERANT le "
                                              + QDate::currentDate().toString("dd/MM/yyyy") + " à "),
                         qPrintable(p.refused));
                QVERIFY(p.refused.endsWith(" : rien n'a été débité. Pour une autre charge semblable, changez son libellé."));
                QCOMPARE(debitsOf(label), once);
            }
            // held: another workstation is posting it and has not committed yet
            const QString label = "Assurance 2026, en cours";
            // In an open transaction, this connection takes the charge through PREND_REPARTITION
            // without committing. A CR of 0 means it was taken.
            QVERIFY(sys.transaction());
            QSqlQuery take(sys);
            QVERIFY(take.prepare("SELECT CR FROM PREND_REPARTITION(NULL, '2026-01-15', 'HANG', ?, 100, 'SYSDBA')"));
            take.addBindValue(label);
            QVERIFY2(take.exec() && take.next() && take.value(0).toInt() == 0, qPrintable(take.lastError().text()));
            take.finish();
            SharedCharge c{"15/01/2026", "HANG", label, "100.00", QString()};
            QList<SharedDebit> d{{"1", "33.34", {}, {}}, {"4", "33.33", {}, {}}, {"5", "33.33", {}, {}}};
            QElapsedTimer t;
            t.start();
            ChargePosting p = PostSharedCharge(a, c, d);
            // Under 6 s: the second workstation waits about the 2-second lock time-out, not
            // indefinitely.
            QVERIFY2(t.elapsed() < 6000, qPrintable(QString::number(t.elapsed())));
            QCOMPARE(p.posted, 0);
            QCOMPARE(p.refused, QString("Cette charge est en cours de génération sur un autre poste : rien n'a été débité."));
            QVERIFY(sys.commit());
            // Once committed, the held charge counts as generated by the user the procedure was
            // given.
            p = PostSharedCharge(a, c, d);
            QCOMPARE(p.posted, 0);
            QVERIFY2(p.refused.startsWith("Cette charge a déjà été générée par SYSDBA le "), qPrintable(p.refused));
            // The charge was only taken, never debited, so its label has no debits.
            QVERIFY(debitsOf(label).isEmpty());
            sys.close();
        }
        // The named connection is removed only after the scope above has closed it and destroyed
        // the data modules.
        QSqlDatabase::removeDatabase(QStringLiteral("charges_sys"));
        dropServerDb(path);
    }
};

QTEST_MAIN(TstCharges)
#include "tst_charges.moc"
