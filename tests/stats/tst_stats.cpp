// Hours statistics on a small shop whose figures were worked out by hand
// (year 2023).  Operators 1 and 3 share the company name "Aéroclub du
// Lac", operator 2 is Jean Dupont; technicians 10 Paul Martin and 11 Anne
// Roy; post 1 billable, post 2 not.  Sheets (exit, labour, invoiced):
//   S1 op 1 F-TSTA 01/03-10/03 600+420 min Y, two activities attached,
//      lines 2 x 12.50 (shop's) and 1 x 100.00 (supplied by the operator)
//   S2 op 2 F-TSTB 20/03-05/05 30 min Y      S6 op 2 F-TSTB 02/03-15/03 90 min Y
//   S3 op 1 F-TSTA 01/06-03/06 90 min N      S4 op 3 F-TSTC 05/03-06/03 90 min Y
//   S5 op 1 F-TSTA 01/12-20/12 60 min Y
// March: 10 h for the shop, 30 h for operators, 20 h billed.
#include "advgrid.h"
#include "datamodule.h"
#include "gridrows.h"
#include "reporthooks.h"
#include "screenregistry.h"
#include "shop.h"
#include "statform.h"
#include "stats.h"
#include "stats_screens.h"
#include "testsupport.h"
#include "../reports/reptest.h"

#include <QComboBox>
#include <QHeaderView>
#include <QHelpEvent>
#include <QTableView>
#include <QToolTip>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace TestSupport;

namespace {

bool fillHours(Shop &s)
{
    bool ok = true;
    auto x = [&](const QString &sql, const QVariantList &v = {}) { ok = s.sysExec(sql, v) && ok; };
    const QString client = QStringLiteral(
        "INSERT INTO TBCLIENT (IDCLIENT, IDTYPCONTACT, RAISOC, PRENOM, NOM, CODESTATUT) VALUES (?, ?, ?, ?, ?, 0)");
    x(client, {1, 1, QStringLiteral("Aéroclub du Lac"), QVariant(), QVariant()});
    x(client, {2, 1, QVariant(), QStringLiteral("Jean"), QStringLiteral("Dupont")});
    x(client, {3, 1, QStringLiteral("Aéroclub du Lac"), QVariant(), QVariant()});
    x(client, {10, 3, QVariant(), QStringLiteral("Paul"), QStringLiteral("Martin")});
    x(client, {11, 3, QVariant(), QStringLiteral("Anne"), QStringLiteral("Roy")});
    x(QStringLiteral("INSERT INTO TBCRAPOSTE (IDPOSTE, LIBPOSTE, FACTURABLE) VALUES (1, 'Mécanique', 'Y')"));
    x(QStringLiteral("INSERT INTO TBCRAPOSTE (IDPOSTE, LIBPOSTE, FACTURABLE) VALUES (2, 'Nettoyage', 'N')"));
    for (int a = 1; a <= 3; ++a)
        x(QStringLiteral("INSERT INTO TBAVION (ID, IMMAT, IDCLIENT, HDVCELLNEUF) VALUES (?, ?, ?, 0)"),
          {a, QStringLiteral("F-TST%1").arg(QChar(u'A' + a - 1)), a});
    const QString sheet = QStringLiteral(
        "INSERT INTO TBENTRETIEN (IDENTRETIEN, IDCLIENT, IDAIRCRAFT, LIBTITRE, DATE_ENT, DATE_SOR, HDV_ENT, BFAC, "
        "PUMOHTX, MOTTVA, PUMOTTC, MOVISTOT, MOSUPTOT) VALUES (?, ?, ?, ?, ?, ?, ?, 'N', 50, 20, 60, ?, ?)");
    auto d = [](const char *t) { return QDate::fromString(QLatin1String(t), Qt::ISODate); };
    x(sheet, {1, 1, 1, QStringLiteral("Visite 100 h"), d("2023-03-01"), d("2023-03-10"), 60000, 600, 420});
    x(sheet, {2, 2, 2, QStringLiteral("Visite 50 h"), d("2023-03-20"), d("2023-05-05"), 30000, 30, 0});
    x(sheet, {3, 1, 1, QStringLiteral("Pneu"), d("2023-06-01"), d("2023-06-03"), 66000, 90, 0});
    x(sheet, {4, 3, 3, QStringLiteral("Radio"), d("2023-03-05"), d("2023-03-06"), QVariant(), 90, 0});
    x(sheet, {5, 1, 1, QStringLiteral("Visite annuelle"), d("2023-12-01"), d("2023-12-20"), 66600, 60, 0});
    x(sheet, {6, 2, 2, QStringLiteral("Freins"), d("2023-03-02"), d("2023-03-15"), QVariant(), 90, 0});
    const QString line = QStringLiteral("INSERT INTO TBENTRETIENLIG (IDENTRETIEN, IDLIGENT, LDESART, PUHTX, TXTVA, "
                                        "PUTTC, QQTE, BFOURNIS) VALUES (1, ?, ?, 0, 20, ?, ?, ?)");
    x(line, {1, QStringLiteral("Filtre"), 12.5, 2, QStringLiteral("N")});
    x(line, {2, QStringLiteral("Batterie"), 100, 1, QStringLiteral("Y")});
    x(QStringLiteral("UPDATE TBENTRETIEN SET BFAC = 'Y' WHERE IDENTRETIEN IN (1, 2, 4, 5, 6)"));
    const QString cra = QStringLiteral(
        "INSERT INTO TBCRA (IDTECH, DATEACT, ID, IDCLIENT, IDAIRCRAFT, NBHEURE, NBHEURESUP, IDPOSTE, IDENTRETIEN, "
        "REMARKS) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    const QList<QVariantList> cras{
        {10, d("2023-03-02"), 1, 0, QVariant(), 6.00, 0, 2, QVariant(), QStringLiteral("Hangar")},
        {11, d("2023-03-03"), 2, 0, QVariant(), 3.50, 0.50, 2, QVariant(), QVariant()},
        {10, d("2023-03-04"), 3, 1, 1, 8.00, 2.00, 1, 1, QVariant()},
        {11, d("2023-03-06"), 4, 1, 1, 7.00, 1.00, 1, 1, QVariant()},
        {10, d("2023-03-08"), 5, 3, 3, 1.00, 0.50, 1, 4, QVariant()},
        {11, d("2023-03-09"), 6, 2, 2, 10.50, 0, 2, QVariant(), QVariant()},
        {10, d("2023-06-02"), 7, 1, 1, 1.25, 0, 1, 3, QVariant()},
        {11, d("2023-07-10"), 8, 0, QVariant(), 2.00, 0, 2, QVariant(), QVariant()},
        {10, d("2023-12-31"), 9, 1, 1, 0.75, 0, 1, 5, QStringLiteral("Fin d'année")},
        {10, d("2024-01-01"), 10, 0, QVariant(), 1.00, 0, 2, QVariant(), QVariant()},
    };
    // Activities are attached before their sheets are invoiced.
    x(QStringLiteral("UPDATE TBENTRETIEN SET BFAC = 'N' WHERE IDENTRETIEN IN (1, 2, 4, 5, 6)"));
    for (const QVariantList &c : cras)
        x(cra, c);
    x(QStringLiteral("UPDATE TBENTRETIEN SET BFAC = 'Y' WHERE IDENTRETIEN IN (1, 2, 4, 5, 6)"));
    return ok;
}

QList<QStringList> shown(const GridRows &r, int cols)
{
    QList<QStringList> out;
    for (const QStringList &row : r.rows)
        out << row.mid(0, cols);
    return out;
}

bool boldRow(const GridRows &r, int row)
{
    for (const GridRows::Bold &b : r.bolds)
        if (b.col < 0 && b.row == row)
            return true;
    return false;
}

} // namespace

class TstStats : public QObject {
    Q_OBJECT
    Workstation ws;
    QString db;

private slots:
    void initTestCase()
    {
        db = freshEmbeddedDb(false);
        Shop setup;
        QVERIFY(setup.attachSys(db));
        QVERIFY(setup.grantUsers());
        QVERIFY(fillHours(setup));
        QVERIFY(ws.attach(db));
        RegisterStatsScreens();
    }

    // Billed against worked, per month with a sheet leaving: a month
    // without activity, decimal hours, a ratio above 100 %, the activity
    // of a month without sheet left out; "Tous" gives the same months.
    void heuresFacturees()
    {
        const QList<QStringList> expected{
            {"2023", "Mars", "10 H 00", "30 H 00", "20 H 00", "50.00 %", "3"},
            {"2023", "Mai", "Non renseignées", "Non renseignées", "0 H 30", "Non calculable", "5"},
            {"2023", "Juin", "0 H 00", "1 H 15", "1 H 30", "120.00 %", "6"},
            {"2023", "Décembre", "0 H 00", "0 H 45", "1 H 00", "133.33 %", "12"},
        };
        for (const char *annee : {"2023", "Tous"}) {
            bool trtok = true;
            const GridRows r = StatHeureFact(*ws.dm, QLatin1String(annee), true, trtok);
            QVERIFY(trtok);
            QCOMPARE(r.rows, expected);
        }
        bool trtok = true;
        QCOMPARE(StatHeureFact(*ws.dm, QStringLiteral("2024"), true, trtok).size(), 0);
    }

    // The details of a month: December ends before the first of January;
    // 1 h plus 0.5 h extra is 90 minutes; billed hours are decimal hours.
    void details()
    {
        bool trtok = true;
        GridRows r = DetailStatHeureFacturable(*ws.dm, QStringLiteral("2023"), QStringLiteral("12"), true, trtok);
        QVERIFY(trtok);
        QCOMPARE(r.rows, (QList<QStringList>{
            {"Paul Martin", "31/12/2023", "0 H 45", "0 H 00", "0 H 45", "1", "", "Aéroclub du Lac", "Fin d'année"},
            {"Total", "", "0 H 45", "0 H 00", "0 H 45"}}));
        QVERIFY(boldRow(r, 1));
        r = DetailStatHeureFacturable(*ws.dm, QStringLiteral("2023"), QStringLiteral("3"), true, trtok);
        QCOMPARE(r.rows.at(2).mid(0, 6), (QStringList{"Paul Martin", "08/03/2023", "1 H 30", "0 H 00", "1 H 30", "3"}));
        QCOMPARE(r.rows.last(), (QStringList{"Total", "", "40 H 00", "10 H 00", "30 H 00"}));

        r = DetailStatHeureFacturees(*ws.dm, QStringLiteral("2023"), QStringLiteral("3"), true, trtok);
        QVERIFY(trtok);
        QCOMPARE(r.rows, (QList<QStringList>{
            {"01/03/2023", "10/03/2023", "1", "17.00", "1", "", "Aéroclub du Lac", "1", "F-TSTA", "Visite 100 h"},
            {"02/03/2023", "15/03/2023", "6", "1.50", "2", "Jean Dupont", "", "2", "F-TSTB", "Freins"},
            {"05/03/2023", "06/03/2023", "4", "1.50", "3", "", "Aéroclub du Lac", "3", "F-TSTC", "Radio"},
            {"Total", "", "", "20.00"}}));
        QVERIFY(boldRow(r, 3));
    }

    // Billed hours of invoiced sheets per operator: the two operators of
    // the same name stay two lines; empty months stay empty.
    void heuresParExploitant()
    {
        bool trtok = true;
        const GridRows r = StatHeureClientFact(*ws.dm, QStringLiteral("2023"), true, trtok);
        QVERIFY(trtok);
        QCOMPARE(r.rows, (QList<QStringList>{
            {"1", "Aéroclub du Lac", "", "", "17h00", "", "", "", "", "", "", "", "", "1h00", "18h00"},
            {"3", "Aéroclub du Lac", "", "", "1h30", "", "", "", "", "", "", "", "", "", "1h30"},
            {"2", "Jean Dupont", "", "", "1h30", "", "0h30", "", "", "", "", "", "", "", "2h00"},
            {"", "Total", "", "", "20h00", "", "0h30", "", "", "", "", "", "", "1h00", "21h30"}}));
        QVERIFY(boldRow(r, 3));
        QVERIFY(!boldRow(r, 2));
    }

    // Per technician and month, then the month of all (the only one with
    // billed hours: S1 once although two of March's activities are on it),
    // then the year.
    void recapTechniciens()
    {
        bool trtok = true;
        const GridRows r = RecapTech(*ws.dm, QStringLiteral("2023"), true, trtok);
        QVERIFY(trtok);
        QCOMPARE(r.rows, (QList<QStringList>{
            {"2023", "Mars", "1", "10", "Paul Martin", "08/03/2023", "11 H 30", "6 H 00", "15 H 00", "2 H 30", "17 H 30", "0 H 00"},
            {"2023", "Mars", "1", "11", "Anne Roy", "09/03/2023", "8 H 00", "14 H 30", "21 H 00", "1 H 30", "22 H 30", "0 H 00"},
            {"2023", "Mars", "555", "", "Total", "09/03/2023", "19 H 30", "20 H 30", "36 H 00", "4 H 00", "40 H 00", "18 H 30"},
            {"2023", "Juin", "1", "10", "Paul Martin", "02/06/2023", "1 H 15", "0 H 00", "1 H 15", "0 H 00", "1 H 15", "0 H 00"},
            {"2023", "Juin", "555", "", "Total", "02/06/2023", "1 H 15", "0 H 00", "1 H 15", "0 H 00", "1 H 15", "1 H 30"},
            {"2023", "Juillet", "1", "11", "Anne Roy", "10/07/2023", "0 H 00", "2 H 00", "2 H 00", "0 H 00", "2 H 00", "0 H 00"},
            {"2023", "Juillet", "555", "", "Total", "10/07/2023", "0 H 00", "2 H 00", "2 H 00", "0 H 00", "2 H 00", "0 H 00"},
            {"2023", "Décembre", "1", "10", "Paul Martin", "31/12/2023", "0 H 45", "0 H 00", "0 H 45", "0 H 00", "0 H 45", "0 H 00"},
            {"2023", "Décembre", "555", "", "Total", "31/12/2023", "0 H 45", "0 H 00", "0 H 45", "0 H 00", "0 H 45", "1 H 00"},
            {"2023", "Total", "8888", "10", "Paul Martin", "31/12/2023", "13 H 30", "6 H 00", "17 H 00", "2 H 30", "19 H 30", "0 H 00"},
            {"2023", "Total", "8888", "11", "Anne Roy", "10/07/2023", "8 H 00", "16 H 30", "23 H 00", "1 H 30", "24 H 30", "0 H 00"},
            {"2023", "Total", "9999", "", "Total", "31/12/2023", "21 H 30", "22 H 30", "40 H 00", "4 H 00", "44 H 00", "21 H 00"}}));
        for (int row = 0; row < r.size(); ++row)
            QCOMPARE(boldRow(r, row), r.rows.at(row).at(2) != QLatin1String("1"));
        // every year: 2024 follows
        const GridRows all = RecapTech(*ws.dm, QStringLiteral("Tous"), true, trtok);
        QCOMPARE(all.rows.mid(0, r.size()), r.rows);
        QCOMPARE(all.rows.last().mid(0, 3), (QStringList{"2024", "Total", "9999"}));
    }

    // Labour per flight hour: an aircraft that did not fly (F-TSTB) or
    // whose hours were not noted (F-TSTC) has empty ratios; the operator's
    // own articles are left out of the amount.
    void moParHeureDeVol()
    {
        bool trtok = true;
        const GridRows r = StatHdvMO(*ws.dm, QStringLiteral("01/01/2023"), QStringLiteral("31/12/2023"), true, trtok);
        QVERIFY(trtok);
        QCOMPARE(r.rows, (QList<QStringList>{
            {"1", "Aéroclub du Lac", "1", "F-TSTA", "01/03/2023", "01/12/2023", "1000h00", "1110h00", "110h00",
             "19h30", "1195.00", "0h11", "10.86", "89.22 %"},
            {"3", "Aéroclub du Lac", "3", "F-TSTC", "05/03/2023", "05/03/2023", "", "", "", "1h30", "90.00", "", "",
             "99.34 %"},
            {"2", "Jean Dupont", "2", "F-TSTB", "02/03/2023", "20/03/2023", "500h00", "500h00", "0h00", "2h00",
             "120.00", "", "", "80.00 %"}}));
    }

    // The period of "H.MO/Hdv": the checks in order, and a wrong period
    // leaves the buttons disabled.
    void periode_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("warning");
        QTest::addColumn<int>("rows");
        QTest::newRow("start") << "31/02/2023" << "31/12/2023" << "Date de début de période à analyser incorrecte" << 0;
        QTest::newRow("end") << "01/01/2023" << "" << "Date de fin de période à analyser incorrecte" << 0;
        QTest::newRow("reversed") << "01/01/2024" << "31/12/2023" << "Période à analyser incorrecte" << 0;
        QTest::newRow("year") << "01/01/2023" << "31/12/2023" << "" << 3;
    }
    void periode()
    {
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(QString, warning);
        QFETCH(int, rows);
        std::unique_ptr<QDialog> d(Screens::create(QStringLiteral("stathmo"), *ws.dm, nullptr));
        auto *f = qobject_cast<TStatForm *>(d.get());
        QVERIFY(f);
        QCOMPARE(f->Grid->colCount(), 14);
        QCOMPARE(f->EditDebut->text(), QStringLiteral("01/01/1900"));
        QVERIFY(!f->ButtonPrint->isEnabled());
        ws.rec->clear();
        f->EditDebut->setText(start);
        f->EditFin->setText(end);
        f->ButtonConsultClick();
        QCOMPARE(ws.rec->last(), warning);
        QCOMPARE(f->Grid->rowCount() - 1, rows);
        QCOMPARE(f->ButtonExport->isEnabled(), rows > 0);
        QCOMPARE(f->ButtonPrint->isEnabled(), rows > 0);
    }

    // The year screen: years from the first activity, then "Tous"; the
    // grid's export read back.
    void ecranEtExport()
    {
        std::unique_ptr<QDialog> d(Screens::create(QStringLiteral("stathfact"), *ws.dm, nullptr));
        auto *f = qobject_cast<TStatForm *>(d.get());
        QVERIFY(f);
        QCOMPARE(f->ComboBoxAnnee->itemText(0), QStringLiteral("2023"));
        QCOMPARE(f->ComboBoxAnnee->itemText(f->ComboBoxAnnee->count() - 1), QStringLiteral("Tous"));
        f->ComboBoxAnnee->setCurrentIndex(0);
        f->ComboBoxAnneeChange();
        QCOMPARE(f->Grid->rowCount(), 5);
        QTemporaryDir dir;
        const QString path = dir.filePath("heures.xlsx");
        Rpt::hooks().saveFileName = [&](const QString &, const QString &, const QString &, const QString &) {
            return path;
        };
        f->ButtonExportClick();
        Rpt::resetHooks();
        const QList<QStringList> back = RepTest::xlsxRows(path);
        QCOMPARE(back.size(), 5);
        QCOMPARE(back.at(0), f->Grid->headers());
        QCOMPARE(back.at(1).mid(0, 6), (QStringList{"2023", "Mars", "10 H 00", "30 H 00", "20 H 00", "50.00 %"}));
        QCOMPARE(back.at(2).at(5), QStringLiteral("Non calculable"));
    }

    // What the screens say beyond their grid: the header hints of the
    // monthly summary, shown as the mouse rests on a header, and the
    // window titles that tell Ctrl+F.
    void hintsAndTitles()
    {
        std::unique_ptr<QDialog> d(Screens::create(QStringLiteral("statrecap"), *ws.dm, nullptr));
        auto *f = qobject_cast<TStatForm *>(d.get());
        QVERIFY(f);
        f->resize(1300, 600);
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f));
        QHeaderView *header = f->Grid->view()->horizontalHeader();
        auto hintOver = [&](int column) {
            QToolTip::hideText();
            const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                            header->height() / 2);
            QHelpEvent e(QEvent::ToolTip, at, header->viewport()->mapToGlobal(at));
            QCoreApplication::sendEvent(header->viewport(), &e);
            return QToolTip::isVisible() ? QToolTip::text() : QString();
        };
        QCOMPARE(hintOver(11), QStringLiteral("Facturés : Heures affectées à une fiche d'entretien"));
        QCOMPARE(hintOver(6),
                 QStringLiteral("Facturables : Heures déclarées dans le compte rendu d'activité comme facturables"));
        QCOMPARE(hintOver(7), QStringLiteral("Non Facturables : Heures déclarées comme travaux internes (nettoyage)...."));
        QCOMPARE(f->headerHint(4), QString());   // no hint over the others
        QToolTip::hideText();

        std::unique_ptr<QDialog> r(Screens::create(QStringLiteral("statrecettes"), *ws.dm, nullptr));
        QCOMPARE(r->windowTitle(), QStringLiteral("Répartition des recettes par mois et par type          ----          "
                                                  "CTRL-F = Réafficher le panneau de recherche"));
        std::unique_ptr<QDialog> a(Screens::create(QStringLiteral("statrubriques"), *ws.dm, nullptr));
        QCOMPARE(a->windowTitle(), QStringLiteral("Répartition des recettes - dépenses par rubrique          ---          "
                                                  "CTRL+F = Rechercher"));
        QCOMPARE(qobject_cast<TStatForm *>(a.get())->def().caption,
                 QStringLiteral("Répartition des recettes - dépenses par rubrique"));   // the print title
    }

    // A plain user reads the hours statistics through their procedures,
    // not the labour per flight hour of the manager.
    void roleUtilisateur()
    {
        TDataModule1 plain;
        QVERIFY(connectEmbedded(plain, db, QStringLiteral("MECANO"), QStringLiteral("USERTAVMR")));
        bool trtok = true;
        QCOMPARE(StatHeureClientFact(plain, QStringLiteral("2023"), true, trtok).size(), 4);
        QVERIFY(trtok);
        QCOMPARE(RecapTech(plain, QStringLiteral("2023"), true, trtok).size(), 12);
        QVERIFY(trtok);
        ws.rec->clear();
        StatHdvMO(plain, QStringLiteral("01/01/2023"), QStringLiteral("31/12/2023"), true, trtok);
        QVERIFY(!trtok);
        QVERIFY(ws.rec->last().contains(QStringLiteral("STAT_MO_HDV")));
    }
};

QTEST_MAIN(TstStats)
#include "tst_stats.moc"
