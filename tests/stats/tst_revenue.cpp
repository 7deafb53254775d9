// Revenue statistics on a small shop whose figures were worked out by hand.
// Operators 1 and 3 share the name "Aéroclub du Lac", 2 is Jean Dupont, 4
// "Vieux Club" was struck off on 30/06/2023; 5 is a supplier.  Sheets at
// 60.00 an hour incl. VAT (visit, extra work, articles incl. VAT):
//   S1 op 1 Jan 2021  90.00 30.00 25.00     S2 op 2 Mar 2021 60.00  0.00 10.00
//   S3 op 3 Feb 2023 120.00 45.00  0.00     S4 op 4 Mar 2023 30.00  0.00  0.00
//   S5 op 1 Mar 2023  60.00  0.00 15.00, invoiced 21/03 and cancelled by a
//      counter-entry on 02/04/2023.
// Nothing in 2022.  Other headings: fees (COT), payments (REGL), hangar
// (HANG, only in 2021).
#include "advgrid.h"
#include "bilanform.h"
#include "datamodule.h"
#include "gridrows.h"
#include "recettes.h"
#include "screenregistry.h"
#include "shop.h"
#include "sqlstmt.h"
#include "statform.h"
#include "stats_screens.h"
#include "testsupport.h"
#include "../reports/reptest.h"

#include <QComboBox>
#include <QDate>
#include <QFile>
#include <QSqlQuery>
#include <QTableView>
#include <QtTest>

using namespace TestSupport;

namespace {

// Loads the whole hand-worked shop into the database through one connection, running every
// statement even after a failure, and returns false if any of them failed.
bool fillRevenue(Shop &s)
{
    bool ok = true;
    // sysExec is called before `&& ok` is read, so a failed statement does not stop the later
    // ones, and ok stays false once any statement has failed.
    auto x = [&](const QString &sql, const QVariantList &v = {}) { ok = s.sysExec(sql, v) && ok; };
    auto d = [](const char *t) { return QDate::fromString(QLatin1String(t), Qt::ISODate); };
    // CODESTATUT is 0 for every operator, and only operator 4 gets a DFINACT. IDTYPCONTACT is 1
    // for operators 1 to 4 and 2 for operator 5, the supplier, which none of the statistics below
    // list.
    const QString client = QStringLiteral("INSERT INTO TBCLIENT (IDCLIENT, IDTYPCONTACT, RAISOC, PRENOM, NOM, "
                                          "CODESTATUT, DFINACT) VALUES (?, ?, ?, ?, ?, 0, ?)");
    x(client, {1, 1, QStringLiteral("Aéroclub du Lac"), QVariant(), QVariant(), QVariant()});
    x(client, {2, 1, QVariant(), QStringLiteral("Jean"), QStringLiteral("Dupont"), QVariant()});
    x(client, {3, 1, QStringLiteral("Aéroclub du Lac"), QVariant(), QVariant(), QVariant()});
    // DFINACT 30/06/2023 leaves Vieux Club out of the 2023 per-operator rows but keeps it in 2021.
    // Its March 2023 sheet still counts in the monthly invoices.
    x(client, {4, 1, QStringLiteral("Vieux Club"), QVariant(), QVariant(), d("2023-06-30")});
    x(client, {5, 2, QStringLiteral("Fournisseur Avia"), QVariant(), QVariant(), QVariant()});
    x(QStringLiteral("INSERT INTO TBRUBRIQUE (IDRUB, LIBRUB, IDTYPECPT, BANQUE_CHEQUE, RONLY) "
                     "VALUES ('REGL', 'Règlement', 'C', 'Y', 'N')"));
    x(QStringLiteral("INSERT INTO TBRUBRIQUE (IDRUB, LIBRUB, IDTYPECPT, BANQUE_CHEQUE, RONLY) "
                     "VALUES ('HANG', 'Location hangar', 'D', 'N', 'N')"));
    // Every sheet uses the same rate: 50 excl. VAT at 20 % gives 60 incl. VAT. MOVISTOT is the
    // visit amount and MOSUPTOT the extra work. BFAC starts as 'N' and is switched later.
    const QString sheet = QStringLiteral(
        "INSERT INTO TBENTRETIEN (IDENTRETIEN, IDCLIENT, LIBTITRE, DATE_ENT, DATE_SOR, BFAC, PUMOHTX, MOTTVA, "
        "PUMOTTC, MOVISTOT, MOSUPTOT) VALUES (?, ?, 'Visite', ?, ?, 'N', 50, 20, 60, ?, ?)");
    x(sheet, {1, 1, d("2021-01-05"), d("2021-01-10"), 90, 30});
    x(sheet, {2, 2, d("2021-03-01"), d("2021-03-02"), 60, 0});
    x(sheet, {3, 3, d("2023-02-01"), d("2023-02-10"), 120, 45});
    x(sheet, {4, 4, d("2023-03-10"), d("2023-03-15"), 30, 0});
    x(sheet, {5, 1, d("2023-03-18"), d("2023-03-20"), 60, 0});
    // The article amount of a sheet is PUTTC × QQTE. S1 gives 12.5 × 2 = 25, S2 gives 10 × 1 = 10,
    // and S5 gives 5 × 3 = 15, as in the header table.
    const QString line = QStringLiteral("INSERT INTO TBENTRETIENLIG (IDENTRETIEN, IDLIGENT, LDESART, PUHTX, TXTVA, "
                                        "PUTTC, QQTE) VALUES (?, ?, 'Pièce', 0, 20, ?, ?)");
    x(line, {1, 1, 12.5, 2});
    x(line, {2, 1, 10, 1});
    x(line, {5, 1, 5, 3});
    // Marks all five sheets as invoiced once their article lines are in place.
    x(QStringLiteral("UPDATE TBENTRETIEN SET BFAC = 'Y'"));
    const QString ope = QStringLiteral(
        "INSERT INTO TBOPECPT (IDOPECPT, IDCLIENT, DATE_OPE, IDRUB, IDTYPECPT, DEBIT, CREDIT, LIBOPECPT, "
        "IDENTRETIEN, IDTYPEPAIE, IDANNULE) VALUES (?, ?, ?, ?, ?, ?, ?, 'Opération', ?, ?, ?)");
    // Each ENTR debit is visit + extra + articles; for S1, 90 + 30 + 25 = 145. Operation 6 credits
    // 75 with IDANNULE 5, which cancels operation 5 in April. Operations 9 and 10 fall in 2021, so
    // the 2023 statistics do not count them.
    const QList<QVariantList> opes{
        {1, 1, d("2021-01-10"), "ENTR", "D", 145.00, 0, 1, "INT", QVariant()},
        {2, 2, d("2021-03-02"), "ENTR", "D", 70.00, 0, 2, "INT", QVariant()},
        {3, 3, d("2023-02-10"), "ENTR", "D", 165.00, 0, 3, "INT", QVariant()},
        {4, 4, d("2023-03-15"), "ENTR", "D", 30.00, 0, 4, "INT", QVariant()},
        {5, 1, d("2023-03-21"), "ENTR", "D", 75.00, 0, 5, "INT", QVariant()},
        {6, 1, d("2023-04-02"), "ENTR", "C", 0, 75.00, QVariant(), "INT", 5},
        {7, 2, d("2023-05-05"), "COT", "C", 0, 120.00, QVariant(), "CHQ", QVariant()},
        {8, 2, d("2023-05-06"), "REGL", "C", 0, 70.00, QVariant(), "VIR", QVariant()},
        {9, 1, d("2021-12-31"), "COT", "D", 40.00, 0, QVariant(), "CHQ", QVariant()},
        {10, 2, d("2021-06-01"), "HANG", "D", 300.00, 0, QVariant(), "VIR", QVariant()},
    };
    for (const QVariantList &o : opes)
        x(ope, o);
    return ok;
}

// A row of twelve months, "0.00" where nothing is given.
QStringList months(const QString &year, const QString &kind, const QMap<int, QString> &m)
{
    QStringList r{year, kind};
    for (int k = 1; k <= 12; ++k)
        r << m.value(k, QStringLiteral("0.00"));
    return r;
}

} // namespace

// Test slots run in the order they are declared. courbes restores the name it changes, so that pdf
// still finds "Aéroclub du Lac".
class TstRevenue : public QObject {
    Q_OBJECT
    Workstation ws;
    // Path of the embedded database, kept so that roleUtilisateur can open a second connection on
    // it.
    QString db;

private slots:
    void initTestCase()
    {
        // The data is written through a separate Shop connection, and ws attaches only once
        // filling has succeeded. The stats screens are registered so that courbes and pdf can
        // create "statbilan" by name.
        db = freshEmbeddedDb(false);
        Shop setup;
        QVERIFY(setup.attachSys(db));
        QVERIFY(setup.grantUsers());
        QVERIFY(fillRevenue(setup));
        QVERIFY(ws.attach(db));
        RegisterStatsScreens();
    }

    // Every heading, also one whose only operation is outside the period.
    void parRubrique()
    {
        bool trtok = true;
        // The first amount column is the credit, the second the debit, the third credit − debit.
        // ENTR in 2023 has debits 165 + 30 + 75 = 270 against the 75 counter-entry, giving −195.
        // COT keeps only its 2023 credit of 120. The Total row gives 265 − 270 = −5.
        const GridRows r = AnaRubrique(*ws.dm, QStringLiteral("01/01/2023"), QStringLiteral("31/12/2023"), true, trtok);
        QVERIFY(trtok);
        QCOMPARE(r.rows, (QList<QStringList>{
            {"COT", "Cotisation", "120.00", "0.00", "120.00"},
            {"ENTR", "Fiche d'entretien", "75.00", "270.00", "-195.00"},
            {"HANG", "Location hangar", "0.00", "0.00", "0.00"},
            {"REGL", "Règlement", "70.00", "0.00", "70.00"},
            {"", "Total", "265.00", "270.00", "-5.00"}}));
    }

    // Per month and kind: 2022 without data shows zeros, the counter-entry
    // of April takes S5 back, "Cumul" runs from January.
    void recettesParMois()
    {
        bool trtok = true;
        const GridRows r = RecapRecette(*ws.dm, QStringLiteral("Tous"), true, trtok);
        QVERIFY2(trtok, qPrintable(ws.rec->last()));
        // Three years (2021 to 2023) × eight rows: Visite, Trv Supp., Articles and Total, each
        // followed by its Cumul row.
        QCOMPARE(r.size(), 24);
        QCOMPARE(r.rows.mid(0, 8), (QList<QStringList>{
            months("2021", "Visite", {{1, "90.00"}, {3, "60.00"}}),
            months("2021", "Cumul", {{1, "90.00"}, {2, "90.00"}, {3, "150.00"}, {4, "150.00"}, {5, "150.00"},
                                     {6, "150.00"}, {7, "150.00"}, {8, "150.00"}, {9, "150.00"}, {10, "150.00"},
                                     {11, "150.00"}, {12, "150.00"}}),
            months("2021", "Trv Supp.", {{1, "30.00"}}),
            months("2021", "Cumul", {{1, "30.00"}, {2, "30.00"}, {3, "30.00"}, {4, "30.00"}, {5, "30.00"},
                                     {6, "30.00"}, {7, "30.00"}, {8, "30.00"}, {9, "30.00"}, {10, "30.00"},
                                     {11, "30.00"}, {12, "30.00"}}),
            months("2021", "Articles", {{1, "25.00"}, {3, "10.00"}}),
            months("2021", "Cumul", {{1, "25.00"}, {2, "25.00"}, {3, "35.00"}, {4, "35.00"}, {5, "35.00"},
                                     {6, "35.00"}, {7, "35.00"}, {8, "35.00"}, {9, "35.00"}, {10, "35.00"},
                                     {11, "35.00"}, {12, "35.00"}}),
            months("2021", "Total", {{1, "145.00"}, {3, "70.00"}}),
            months("2021", "Cumul", {{1, "145.00"}, {2, "145.00"}, {3, "215.00"}, {4, "215.00"}, {5, "215.00"},
                                     {6, "215.00"}, {7, "215.00"}, {8, "215.00"}, {9, "215.00"}, {10, "215.00"},
                                     {11, "215.00"}, {12, "215.00"}})}));
        // Each 2022 row keeps the kind label the grid gives it; only the year and the zeros are
        // checked.
        for (int row = 8; row < 16; ++row)
            QCOMPARE(r.rows.at(row), months("2022", r.rows.at(row).at(1), {}));
        // March is 90: S4 gives 30 and S5 gives 60. April holds −60, the visit part of the S5
        // counter-entry.
        QCOMPARE(r.rows.at(16), months("2023", "Visite", {{2, "120.00"}, {3, "90.00"}, {4, "-60.00"}}));
        // Visite Cumul from January to April: 0, 120, 210, 150.
        QCOMPARE(r.rows.at(17).mid(2, 4), (QStringList{"0.00", "120.00", "210.00", "150.00"}));
        QCOMPARE(r.rows.at(18), months("2023", "Trv Supp.", {{2, "45.00"}}));
        QCOMPARE(r.rows.at(20), months("2023", "Articles", {{3, "15.00"}, {4, "-15.00"}}));
        QCOMPARE(r.rows.at(21).mid(2, 4), (QStringList{"0.00", "0.00", "15.00", "0.00"}));
        QCOMPARE(r.rows.at(22), months("2023", "Total", {{2, "165.00"}, {3, "105.00"}, {4, "-75.00"}}));
        // Column 13 is December. The 2023 Total Cumul is 165 + 105 − 75 = 195.
        QCOMPARE(r.rows.at(23).at(13), QStringLiteral("195.00"));
        // one year alone
        QCOMPARE(RecapRecette(*ws.dm, QStringLiteral("2023"), true, trtok).rows, r.rows.mid(16));
    }

    // Per operator: two of the same name apart, one without invoice
    // listed, the struck-off one left out; the footer adds the columns.
    void bilanAnnuel()
    {
        bool trtok = true;
        GridRows r = BilanAnnuelExploitant(*ws.dm, QStringLiteral("2023"), true, trtok);
        QVERIFY(trtok);
        const QStringList z(12, QStringLiteral("0.00"));
        // Builds a row as name, twelve months, year total, then the operator id. A null id, as in
        // the Total row, adds no id column.
        auto row = [&](const QString &name, const QMap<int, QString> &m, const QString &total, const QString &id) {
            QStringList c{name};
            for (int k = 1; k <= 12; ++k)
                c << m.value(k, QStringLiteral("0.00"));
            c << total;
            if (!id.isNull())
                c << id;
            return c;
        };
        // Operators 1 and 3 stay apart despite the same name. Operator 1 nets 75 − 75 = 0. Jean
        // Dupont has no 2023 invoice and is still listed, while Vieux Club is absent.
        QCOMPARE(r.rows, (QList<QStringList>{
            row("Aéroclub du Lac", {{3, "75.00"}, {4, "-75.00"}}, "0.00", "1"),
            row("Aéroclub du Lac", {{2, "165.00"}}, "165.00", "3"),
            row("Jean Dupont", {}, "0.00", "2"),
            row("Total", {{2, "165.00"}, {3, "75.00"}, {4, "-75.00"}}, "165.00", QString())}));
        r = BilanAnnuelExploitant(*ws.dm, QStringLiteral("2021"), true, trtok);
        // 2021 sums S1 in January (145) and S2 in March (70), giving 215.
        QCOMPARE(r.rows.last(), row("Total", {{1, "145.00"}, {3, "70.00"}}, "215.00", QString()));
        QCOMPARE(r.rows.at(3).at(0), QStringLiteral("Vieux Club"));
        // Four operators plus Total. Vieux Club comes fourth because it was still active in 2021,
        // and the supplier is not listed.
        QCOMPARE(r.size(), 5);
        QCOMPARE(BilanAnnuelExploitant(*ws.dm, QStringLiteral("2022"), true, trtok).rows.last().at(13),
                 QStringLiteral("0.00"));
        // every invoice of the month, the struck-off operator's too
        QCOMPARE(ChargeBilanAnnuel(*ws.dm, QStringLiteral("2023"), true, trtok).mid(0, 5),
                 (QStringList{"0.00", "165.00", "105.00", "-75.00", "0.00"}));
    }

    void kilo_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<double>("k");
        // An amount is turned into thousands with one decimal: 1545 gives 1.545, which becomes
        // 1.5, and 1550 gives 1.55, which becomes 1.6.
        QTest::newRow("tenth") << "1545.00" << 1.5;
        QTest::newRow("half up") << "1550.00" << 1.6;
        // A negative half rounds away from zero, so −1.55 gives −1.6.
        QTest::newRow("half away from zero") << "-1550.00" << -1.6;
        QTest::newRow("under 50") << "49.99" << 0.0;
        QTest::newRow("large") << "99949.99" << 99.9;
        // Text that is not a number and empty text both give 0.
        QTest::newRow("no number") << "abc" << 0.0;
        QTest::newRow("empty") << "" << 0.0;
    }
    void kilo()
    {
        QFETCH(QString, amount);
        QFETCH(double, k);
        QCOMPARE(Kilo(amount), k);
    }

    // The chart: the selected year from the grid's footer, the years
    // before (one for the second item, two from the third on) from the
    // monthly invoices.
    void courbes()
    {
        std::unique_ptr<QDialog> d(Screens::create(QStringLiteral("statbilan"), *ws.dm, nullptr));
        auto *f = qobject_cast<TBilanAnnuelForm *>(d.get());
        QVERIFY(f);
        // The first combo item is the earliest year, 2021.
        QCOMPARE(f->ComboBoxAnnee->itemText(0), QStringLiteral("2021"));
        struct Case { int index; QStringList titles; QList<QList<double>> values; };
        // Monthly totals in thousands. January 2021 is 145, giving 0.1, and March is 70, also 0.1.
        const QList<double> y2021{0.1, 0, 0.1, 0, 0, 0, 0, 0, 0, 0, 0, 0};
        const QList<double> y2022(12, 0.0);
        // 2023 gives 165 → 0.2, 105 → 0.1 and −75 → −0.1.
        const QList<double> y2023{0, 0.2, 0.1, -0.1, 0, 0, 0, 0, 0, 0, 0, 0};
        const QList<Case> cases{
            {0, {"Année 2021"}, {y2021}},
            {1, {"Année 2021", "Année 2022"}, {y2021, y2022}},
            {2, {"Année 2021", "Année 2022", "Année 2023"}, {y2021, y2022, y2023}},
        };
        for (const Case &c : cases) {
            f->ComboBoxAnnee->setCurrentIndex(c.index);
            f->ComboBoxAnneeChange();
            QStringList titles;
            QList<QList<double>> values;
            for (const BilanSeries &s : f->series()) {
                titles << s.title;
                values << s.values;
            }
            QCOMPARE(titles, c.titles);
            QCOMPARE(values, c.values);
        }
        // Column 14 holds the operator id, the last column of each row, and stays hidden.
        QVERIFY(!f->Grid->isColumnVisible(14));

        // On a laptop's screen the months leave room for whole names, as
        // the screen opens.
        const QString id = f->Grid->cellText(14, 1);
        QVERIFY(id.toInt() > 0);
        // The name is saved so that it can be put back at the end of this slot, for the later
        // slots.
        const QVariant before = ws.sysRow(QStringLiteral("SELECT RAISOC FROM TBCLIENT WHERE IDCLIENT = ") + id).value(0);
        QVERIFY(ws.sysExec(QStringLiteral("UPDATE TBCLIENT SET RAISOC = ? WHERE IDCLIENT = ?"),
                           {QStringLiteral("Aéroclub des pilotes du Lac-Vert"), id.toInt()}));
        {
            std::unique_ptr<QDialog> laptop(Screens::create(QStringLiteral("statbilan"), *ws.dm, nullptr));
            auto *b = qobject_cast<TBilanAnnuelForm *>(laptop.get());
            b->ComboBoxAnnee->setCurrentIndex(b->ComboBoxAnnee->findText(QStringLiteral("2023")));
            b->ComboBoxAnneeChange();
            // Sets a laptop-sized window before it is shown, so the widths come from the first
            // layout.
            b->resize(1366, 728);
            b->show();
            QVERIFY(QTest::qWaitForWindowExposed(b));
            const QFontMetrics fm(b->Grid->view()->font());
            int longest = 0;
            // Measures the names with the grid's own font, skipping header row 0.
            for (int r = 1; r < b->Grid->rowCount(); ++r)
                longest = qMax(longest, fm.horizontalAdvance(b->Grid->cellText(0, r)));
            // Makes sure the check below means something: at least one name is wider than 140
            // pixels.
            QVERIFY2(longest > 140, "a name longer than the old 140 pixels");
            // QTRY_VERIFY2 polls until the column width catches up after showing, or times out.
            QTRY_VERIFY2(b->Grid->colWidth(0) >= longest, qPrintable(QString::number(b->Grid->colWidth(0))));
        }
        // Runs after the laptop dialog has been destroyed at the end of the scope.
        QVERIFY(ws.sysExec(QStringLiteral("UPDATE TBCLIENT SET RAISOC = ? WHERE IDCLIENT = ?"), {before, id.toInt()}));
    }

    // "bilan_" + year: the title, the year, the operators in whole euros.
    void pdf()
    {
        std::unique_ptr<QDialog> d(Screens::create(QStringLiteral("statbilan"), *ws.dm, nullptr));
        auto *f = qobject_cast<TBilanAnnuelForm *>(d.get());
        QVERIFY(f);
        f->resize(1000, 700);
        f->show();   // the chart is printed as drawn
        QVERIFY(QTest::qWaitForWindowExposed(f));
        f->ComboBoxAnnee->setCurrentIndex(f->ComboBoxAnnee->findText(QStringLiteral("2023")));
        f->ComboBoxAnneeChange();
        // Cleared so that only the file opened by this print is compared.
        ws.opened.clear();
        f->ButtonPrintClick();
        QVERIFY(f->lastPdf().endsWith(QStringLiteral("/bilan_2023.pdf")));
        QCOMPARE(ws.opened, QStringList{f->lastPdf()});
        const QString t = RepTest::pdfText(f->lastPdf());
        for (const char *s : {"Bilan annuel", "Année : 2023", "Raison Soc.", "Févri", "Total"})
            QVERIFY2(t.contains(QString::fromUtf8(s)), s);
        // Whole euros for operator 3: January 0, February 165, ten zero months, then the total of
        // 165.
        QRegularExpression club3(QStringLiteral("Aéroclub du Lac\\s+0\\s+165(\\s+0){10}\\s+165"));
        QVERIFY2(t.contains(club3), qPrintable(t));
        // Operator 1: March 75, April −75, eight zero months, total 0.
        QRegularExpression club1(QStringLiteral("Aéroclub du Lac\\s+0\\s+0\\s+75\\s+-75(\\s+0){8}\\s+0"));
        QVERIFY(t.contains(club1));
        // The drawn chart should appear as at least one image in the PDF.
        QCOMPARE(RepTest::pdfImages(f->lastPdf()) >= 1, true);
    }

    // A plain user reads the monthly maintenance income through its
    // procedure, never the accounts nor the manager's statistics.
    void roleUtilisateur()
    {
        TDataModule1 plain;
        // A second data module connected as a plain user, separate from ws.
        QVERIFY(connectEmbedded(plain, db, QStringLiteral("MECANO"), QStringLiteral("USERTAVMR")));
        bool trtok = true;
        // Row 6 is the 2023 Total and column 3 is February: 165.
        QCOMPARE(RecapRecette(plain, QStringLiteral("2023"), true, trtok).rows.at(6).at(3), QStringLiteral("165.00"));
        QVERIFY(trtok);
        // The earliest year of maintenance operations is still readable: 2021.
        QCOMPARE(GetMinAnneeOpeCptEntr(plain, true, trtok), 2021);
        for (const char *sql : {"SELECT COUNT(*) FROM TBOPECPT", "SELECT * FROM STAT_BILAN_MOIS(2023)",
                                "SELECT * FROM STAT_ANA_RUBRIQUE(NULL, NULL)"}) {
            // Reset before each statement, so a false value comes from that statement alone.
            trtok = true;
            plain.runRead(bound(QString::fromLatin1(sql)), true, trtok, ErrLayout::G, [](QSqlQuery &) {});
            QVERIFY2(!trtok, sql);
        }
    }
};

QTEST_MAIN(TstRevenue)
#include "tst_revenue.moc"
