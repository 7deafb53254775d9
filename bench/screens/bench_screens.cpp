// Every main screen and batch on the one large shop (tests/common/
// shop_large.*): each opened as its menu opens it (the screen registry, the
// arguments the menu or the linked button gives, the action that shows its
// rows) until its rows are painted, or each batch run, against the raw fetch
// of the rows it reads.  The floor is built from the very reads the work
// made (captured at the data module's read discipline and at the report
// query: the same statements with their bound values), fetched bare on a
// connection of their own with the same transaction discipline.  Best of N
// rounds after a warm-up, the two sides alternating.  Prints a Markdown
// table at the end.
//
//   bench_screens [--rounds N] [--db FILE] [--only TEXT]
//
// --db FILE keeps the shop there and reuses it on the next run (building it
// takes a few minutes); --only runs the lines whose name holds TEXT.
#include "advgrid.h"
#include "alertes.h"
#include "chargesform.h"
#include "datamodule.h"
#include "formexport.h"
#include "kardexprint.h"
#include "lotfichesform.h"
#include "lotrelevesform.h"
#include "lotselection.h"
#include "mainform.h"
#include "platform.h"
#include "printing.h"
#include "recordform.h"
#include "relcompteform.h"
#include "screenregistry.h"
#include "screens.h"
#include "shop.h"
#include "shop_large.h"
#include "sqlstmt.h"
#include "statform.h"
#include "testsupport.h"
#include "timing.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

#include <cstdio>
#include <functional>
#include <memory>

using Bench::Lap;

namespace {

// One read as the work sent it: own = in a transaction of its own.
struct Read {
    QString sql;
    QVariantList values;
    bool own = true;
};

struct Capture {
    bool on = false;
    QList<Read> reads;
} capture;

} // namespace

// The program's reads pass through these two; the link wraps them
// (bench/screens/CMakeLists.txt) so that the bench sees what was read
// without a seam in the program.
extern "C" {
bool __real__ZN12TDataModule17runReadERK7SqlStmtbRb9ErrLayoutRKSt8functionIFvR9QSqlQueryEEbb(
    TDataModule1 *, const SqlStmt &, bool, bool &, ErrLayout, const TDataModule1::RowFn &, bool, bool);
bool __wrap__ZN12TDataModule17runReadERK7SqlStmtbRb9ErrLayoutRKSt8functionIFvR9QSqlQueryEEbb(
    TDataModule1 *dm, const SqlStmt &s, bool newtransaction, bool &trtok, ErrLayout layout,
    const TDataModule1::RowFn &onRow, bool allRows, bool errorBox)
{
    if (capture.on)
        capture.reads.append({s.text(), s.values(), newtransaction});
    return __real__ZN12TDataModule17runReadERK7SqlStmtbRb9ErrLayoutRKSt8functionIFvR9QSqlQueryEEbb(
        dm, s, newtransaction, trtok, layout, onRow, allRows, errorBox);
}
bool __real__ZN3Rpt15OpenReportQueryER12TDataModule1RK7SqlStmtRNS_6RowSetENS_15QueryDisciplineE(
    TDataModule1 &, const SqlStmt &, Rpt::RowSet &, Rpt::QueryDiscipline);
bool __wrap__ZN3Rpt15OpenReportQueryER12TDataModule1RK7SqlStmtRNS_6RowSetENS_15QueryDisciplineE(
    TDataModule1 &dm, const SqlStmt &s, Rpt::RowSet &rows, Rpt::QueryDiscipline how)
{
    if (capture.on)
        capture.reads.append({s.text(), s.values(), how == Rpt::QueryDiscipline::Fresh});
    return __real__ZN3Rpt15OpenReportQueryER12TDataModule1RK7SqlStmtRNS_6RowSetENS_15QueryDisciplineE(dm, s, rows, how);
}
}

namespace {

// Every row of one read, each column as text, forward only, values bound.
int fetch(QSqlDatabase &db, const Read &r)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(r.sql)) {
        std::printf("  floor statement refused: %s\n", qPrintable(q.lastError().text()));
        return 0;
    }
    for (int i = 0; i < r.values.size(); ++i)
        q.bindValue(i, r.values.at(i));
    if (!q.exec())
        return 0;
    int n = 0;
    const int cols = q.record().count();
    QStringList row;
    while (q.next()) {
        row.clear();
        for (int c = 0; c < cols; ++c)
            row << q.value(c).toString();
        ++n;
    }
    return n;
}

// The reads again, bare: a transaction for each read that had one of its
// own, one for a run of reads that joined the open transaction.
int fetchAll(QSqlDatabase &db, const QList<Read> &reads)
{
    int rows = 0;
    bool open = false;
    for (const Read &r : reads) {
        if (r.own && open) {
            db.commit();
            open = false;
        }
        if (!open) {
            db.transaction();
            open = true;
        }
        rows += fetch(db, r);
        if (r.own) {
            db.commit();
            open = false;
        }
    }
    if (open)
        db.commit();
    return rows;
}

struct Result {
    QString what, rows;
    Lap work, floor;
    bool batch = false;
};

QString fmt(double ms) { return QString::number(ms, 'f', ms < 100 ? 1 : 0); }

} // namespace

int main(int argc, char **argv)
{
    Bench::offscreen();
    QApplication app(argc, argv);
    const Bench::Args args(app.arguments());
    const int rounds = args.number("rounds", 3);
    const QString only = args.text("only");
    const QString keep = args.text("db");
    TestSupport::isolateFolders();
    Platform::hooks().openWithAssociatedProgram = [](const QString &) { return true; };
    RegisterScreens();

    Bench::Start start;
    start.boxes->echo = false;
    if (!keep.isEmpty() && QFile::exists(keep)) {
        if (!start.shop->attachSys(keep) || !start.attach(0))
            return 1;
    } else {
        Bench::Clock gen;
        if (!start.shop->create(false, keep))
            return 1;
        for (const QString &script : TestSupport::largeShopScripts())
            if (!start.shop->fill(TestSupport::benchScript(script))) {
                std::printf("%s failed\n", qPrintable(script));
                return 1;
            }
        if (!start.attach(gen.lap().wall))
            return 1;
    }
    TDataModule1 &dm = *start.dm;
    QSqlDatabase bare = start.bare();
    std::printf("The large shop (built in %.0f s):\n", start.fillMs / 1000);
    for (const TestSupport::Subject &s : TestSupport::largeShopSubjects())
        std::printf("| %s | %s |\n", qPrintable(s.what), qPrintable(start.count(s.count)));

    // The main window: its first refresh generates the fleet's alerts.
    TMainForm mainWindow(dm);
    mainWindow.resize(1280, 900);
    mainWindow.show();
    (void)QTest::qWaitForWindowExposed(&mainWindow);
    const Lap first = Bench::timed([&] { mainWindow.RefreshAlertes(); });
    std::printf("first refresh after login (generation from the generated alerts): %.0f ms wall, %.0f ms CPU; %s alerts\n",
                first.wall, first.cpu, qPrintable(start.count(QStringLiteral("SELECT COUNT(*) FROM TBALARME"))));
    std::printf("best of %d rounds after a warm-up                              wall ms    CPU ms\n", rounds);

    QList<Result> results;
    // A work against the raw fetch of what it read (plus `extra`, the reads
    // it makes past the data module); `rows` says what it shows.
    auto bench = [&](const QString &what, const std::function<void()> &work, const std::function<void()> &after,
                     const QString &rows, bool batch = false, const QList<Read> &extra = {}) -> Result * {
        if (!only.isEmpty() && !what.contains(only, Qt::CaseInsensitive))
            return nullptr;
        const qsizetype boxesBefore = start.boxes->shown.size();
        capture.reads.clear();
        capture.on = true;
        work();   // the warm-up, which also tells what the work reads
        capture.on = false;
        if (after)
            after();
        const QList<Read> reads = capture.reads + extra;
        for (qsizetype i = boxesBefore; i < start.boxes->shown.size(); ++i)
            std::printf("  box: %s\n", qPrintable(start.boxes->shown.at(i).text.simplified().left(120)));
        Bench::Best f, w;
        int fetched = 0;
        for (int r = 0; r < rounds; ++r)
            Bench::alternate(r, [&] { f.add(Bench::timed([&] { fetched = fetchAll(bare, reads); })); },
                             [&] {
                                 w.add(Bench::timed(work));
                                 if (after)
                                     after();
                             });
        const QString shown = rows.isEmpty() ? QString::number(fetched) : rows;
        Bench::line(qPrintable(what.left(52)), w.b,
                    QStringLiteral("%1; floor %2 / %3 ms (%4 reads, %5 rows): %6")
                        .arg(shown, fmt(f.b.wall), fmt(f.b.cpu))
                        .arg(reads.size())
                        .arg(fetched)
                        .arg(Bench::ratio(w.b, f.b)));
        results.append({what, shown, w.b, f.b, batch});
        return &results.last();
    };

    // A screen opened as its menu opens it, `show` run to bring its rows,
    // painted; closed untimed.
    std::unique_ptr<QDialog> screen;
    auto open = [&](const QString &what, const QString &name, const ScreenArgs &a, const QString &kind,
                    const std::function<QString(QDialog *)> &show) {
        QString rows;
        Result *done = bench(
            what,
            [&] {
                if (!kind.isEmpty())
                    dm.idtypcontactsearch = kind;
                screen.reset(Screens::create(name, dm, &mainWindow, a));
                if (!screen)
                    return;
                screen->resize(mainWindow.size());
                screen->show();
                if (show)
                    rows = show(screen.get());
                screen->repaint();
                dm.idtypcontactsearch.clear();
            },
            [&] { screen.reset(); }, QString());
        if (done && !rows.isEmpty())
            done->rows = rows;
    };
    auto onAircraft = [](const QString &id) {
        ScreenArgs a;
        a.aircraftId = id;
        return a;
    };
    auto consult = [](const QString &id) {
        return [id](QDialog *d) {
            auto *f = dynamic_cast<TRecordForm *>(d);
            if (!f)
                return QStringLiteral("not a record screen");
            f->EditId->setText(id);
            f->ButtonConsultClick();
            return QString();
        };
    };
    auto gridRows = [](QDialog *d) {
        int n = 0;
        for (TAdvStringGrid *g : d->findChildren<TAdvStringGrid *>())
            n += std::max(0, g->rowCount() - 1);
        return QString::number(n) + QStringLiteral(" grid rows");
    };

    // ---- Fleet
    open(QStringLiteral("Appareils: F-L001 consulted"), QStringLiteral("appareils"), onAircraft("1"), {}, gridRows);
    open(QStringLiteral("Equipements: F-L001"), QStringLiteral("equipements"), onAircraft("1"), {}, gridRows);
    open(QStringLiteral("AD-BS répétitives: F-L001"), QStringLiteral("adbs"), onAircraft("1"), {}, gridRows);
    open(QStringLiteral("Visites: F-L001"), QStringLiteral("visites"), onAircraft("1"), {}, gridRows);
    bench(QStringLiteral("Alertes: F5, list to painted grid"), [&] {
        mainWindow.RefreshAlertes();
        mainWindow.repaint();
    }, {}, QString::number(mainWindow.AdvStringGridAlerte->rowCount() - 1) + QStringLiteral(" alerts"));
    // its lines are read inside the report layer, past the wrapped calls
    const SqlStmt kardex = PrepareSQLImpCardex(QStringLiteral("1"));
    if (Result *r = bench(QStringLiteral("Kardex of F-L001 (PDF)"), [&] {
            delete Screens::create(QStringLiteral("kardex"), dm, &mainWindow, onAircraft("1"));
        }, {}, QString(), false, {{kardex.text(), kardex.values(), true}}))
        r->rows += QStringLiteral(" lines");
    // ---- Contacts
    open(QStringLiteral("Contacts exploitant: n° 2002"), QStringLiteral("contacts"), {}, QStringLiteral("1"),
         [&](QDialog *d) {
             consult(QStringLiteral("2002"))(d);
             return QStringLiteral("1 contact");
         });
    // ---- Stock
    open(QStringLiteral("Articles - Stock"), QStringLiteral("articles"), {}, {}, gridRows);
    open(QStringLiteral("Commandes: order 300"), QStringLiteral("commandes"), {}, {},
         [&](QDialog *d) {
             consult(QStringLiteral("300"))(d);
             return gridRows(d);
         });
    // ---- Workshop
    open(QStringLiteral("Bon de Lancement: work order 2000"), QStringLiteral("bonlancement"), {}, {},
         [&](QDialog *d) {
             consult(QStringLiteral("2000"))(d);
             return gridRows(d);
         });
    {
        ScreenArgs a;
        a.contactId = QStringLiteral("3001");
        // a working day of the generated years
        const auto today = Platform::hooks().today;
        Platform::hooks().today = [] { return QDate(2025, 6, 10); };
        open(QStringLiteral("CR Activité: technician 3001, a day"), QStringLiteral("activite"), a, {}, gridRows);
        Platform::hooks().today = today;
    }
    open(QStringLiteral("Fiches d'entretien: sheet of 100 lines"), QStringLiteral("fichesentretien"), {}, {},
         [&](QDialog *d) {
             consult(QStringLiteral("2000000"))(d);
             return gridRows(d);
         });
    // ---- Accounts
    {
        ScreenArgs a;
        a.contactId = QStringLiteral("20001");
        open(QStringLiteral("Compte: statement of n° 20001, 5 years"), QStringLiteral("compte"), a, {}, [&](QDialog *d) {
            if (auto *f = dynamic_cast<TRelCompteForm *>(d)) {
                f->EditDateDeb->setText(QStringLiteral("01/01/2020"));
                f->ButtonConsultClick();
            }
            return gridRows(d);
        });
    }
    open(QStringLiteral("Balance"), QStringLiteral("balance"), {}, {}, gridRows);
    // ---- Statistics: opened, then every year ("Tous") or the five years
    auto allYears = [&](QDialog *d) {
        if (auto *f = dynamic_cast<TStatForm *>(d)) {
            if (f->def().selector == StatDef::YearAll) {
                f->ComboBoxAnnee->setCurrentIndex(f->ComboBoxAnnee->findText(QStringLiteral("Tous")));
                f->ComboBoxAnneeChange();
            } else if (f->def().selector == StatDef::Period) {
                f->EditDebut->setText(QStringLiteral("01/01/2021"));
                f->EditFin->setText(QStringLiteral("31/12/2025"));
                f->ButtonConsultClick();
            } else {   // the last year of invoiced sheets
                f->ComboBoxAnnee->setCurrentIndex(f->ComboBoxAnnee->findText(QStringLiteral("2024")));
                f->ComboBoxAnneeChange();
            }
        }
        return gridRows(d);
    };
    for (const auto &[name, caption] : QList<QPair<QString, QString>>{
             {QStringLiteral("stathfact"), QStringLiteral("Heures facturées / travaillées (Tous)")},
             {QStringLiteral("stathexpl"), QStringLiteral("Heures facturées / exploitant (2024)")},
             {QStringLiteral("statrecap"), QStringLiteral("Récap mensuel par technicien (Tous)")},
             {QStringLiteral("statrecettes"), QStringLiteral("Recettes d'entretien par mois (Tous)")},
             {QStringLiteral("statrubriques"), QStringLiteral("Recettes-dépenses par rubrique (2021-2025)")},
             {QStringLiteral("stathmo"), QStringLiteral("H.MO/Hdv, disponibilités (2021-2025)")}})
        open(caption, name, {}, {}, allYears);
    open(QStringLiteral("Bilan annuel par exploitant (this year)"), QStringLiteral("statbilan"), {}, {}, gridRows);
    // ---- Extraction "Visualiser"
    for (const QString &table : {QStringLiteral("VEQUIPEMENT"), QStringLiteral("VARTICLE")}) {
        ScreenArgs a;
        a.preselect = table;
        open(QStringLiteral("Extraction: ") + table + QStringLiteral(" visualised"), QStringLiteral("extraction"), a, {},
             [&](QDialog *d) {
                 if (auto *f = dynamic_cast<TFormExport *>(d))
                     f->ButtonVisualiserClick();
                 return gridRows(d);
             });
    }

    // ---- Batches
    {
        TImpMultipleFicEntForm form(dm);
        form.show();
        form.ButtonAll->click();
        form.EditDu->setText(QStringLiteral("01/12/2025"));
        form.EditAu->setText(QStringLiteral("31/12/2025"));
        QStringList written;
        if (Result *r = bench(QStringLiteral("Batch: sheets of December 2025 to PDF"),
                              [&] { written = form.ButtonPrintClick(form.ButtonPdf); }, {}, QString(), true))
            r->rows = QString::number(written.size()) + QStringLiteral(" sheets");
    }
    {
        TImpMultipleReleveForm form(dm);
        form.show();
        form.ButtonNone->click();
        // the first 100 operators of the account generator; the statements
        // are read past the data module (src/accounts/relcompteprint.cpp):
        // their reads, as sent, make the rest of the floor
        QList<Read> extra;
        int ticked = 0;
        for (int r = 1; r < form.GridMembres->rowCount() && ticked < 100; ++r) {
            const QString n = form.GridMembres->Cells(Lot::Num, r).trimmed();
            if (n.toInt() < 20001 || n.toInt() > 20100)
                continue;
            form.GridMembres->setChecked(form.ColCheck, r, true);
            ++ticked;
            extra.append({QStringLiteral("SELECT SUM(COALESCE(CREDIT,0))-SUM(COALESCE(DEBIT,0)) FROM TBOPECPT "
                                         "WHERE IDCLIENT = ? AND DATE_OPE + 0 <= ?"),
                          {n.toInt(), QDate(2024, 12, 31)}, false});
            extra.append({QStringLiteral("SELECT IDCLIENT,DATE_OPE,COALESCE(DEBIT,0) AS DEBIT,COALESCE(CREDIT,0) AS CREDIT,"
                                         "LIBOPECPT FROM VOPECPT WHERE IDCLIENT = ? AND DATE_OPE + 0 >= ? AND DATE_OPE + 0 <= ? "
                                         "ORDER BY DATE_OPE ASC, IDOPECPT ASC"),
                          {n.toInt(), QDate(2025, 1, 1), QDate(2025, 12, 31)}, false});
        }
        form.EditDu->setText(QStringLiteral("01/01/2025"));
        form.EditAu->setText(QStringLiteral("31/12/2025"));
        QStringList written;
        if (Result *r = bench(QStringLiteral("Batch: statements of 2025, 100 operators (PDF)"),
                              [&] { written = form.ButtonPdfClick(); }, {}, QString(), true, extra))
            r->rows = QString::number(written.size()) + QStringLiteral(" statements");
    }
    {
        // the screen opened as the menu opens it (its operators read), a
        // debit for 200 of them prepared and posted
        int posted = 0, round = 0;
        Result *r = bench(QStringLiteral("Batch: shared charges, 200 operators"), [&] {
            TFacMultipleForm form(dm, &mainWindow);
            form.show();
            form.EditMontant->setText(QStringLiteral("12.50"));
            form.RadioButtonEach->setChecked(true);
            for (int i = 0; i < form.tabrubrique.size(); ++i)
                if (form.tabrubrique.at(i).IDRUB == QLatin1String("HANG"))
                    form.ComboBoxRubrique->setCurrentIndex(i);
            // a charge is posted once: each round posts one of its own
            form.EditLibelle->setText(QStringLiteral("Assurance hangar %1").arg(++round));
            form.ButtonNoneClients->click();
            for (int r = 1; r < form.GridClients->rowCount(); ++r) {
                const int n = form.GridClients->Cells(4, r).trimmed().toInt();
                form.GridClients->setChecked(form.ColCheckClient, r, n >= 20001 && n <= 20200);
            }
            if (form.ButtonPreparerClick()) {
                form.ButtonAllMvts->click();
                posted = form.ButtonGenererClick();
            }
        }, {}, QString(), true);
        if (r)
            r->rows = QString::number(posted) + QStringLiteral(" debits posted");
    }
    {
        // the generation with nothing changed, against the due items read
        // through the views (what it reads, in the form a screen would)
        const QList<Read> due{{QStringLiteral(
            "SELECT E.IDAIRCRAFT, E.TYPTYPEEQP, E.IDTYPEEQP, E.IDEQP FROM VEQUIPEMENT E "
            "INNER JOIN TBAVION A ON A.ID = E.IDAIRCRAFT WHERE (A.DFINACT IS NULL OR A.DFINACT >= CURRENT_DATE) "
            "AND (E.POTRESCAL <= 30 OR E.POTRESHDV <= 600) UNION ALL "
            "SELECT V.IDAIRCRAFT, 'VIS', 5, V.IDVIS FROM VVISITE V "
            "INNER JOIN TBAVION A ON A.ID = V.IDAIRCRAFT WHERE (A.DFINACT IS NULL OR A.DFINACT >= CURRENT_DATE) "
            "AND (V.POTRESCAL <= 30 OR V.POTRESHDV <= 600)"), {}, true}};
        bench(QStringLiteral("Batch: alert generation, nothing changed"), [&] {
            bool trtok = true;
            GeneAlertes(dm, true, trtok);
        }, {}, QString(), true, due);
    }

    // ---- The table for the README
    std::printf("\n| Screen or batch | Rows | Time ms (wall / CPU) | Raw fetch ms (wall / CPU) | Ratio (wall / CPU) |\n"
                "|---|---|---|---|---|\n");
    for (const Result &r : results) {
        // CPU is the figure to compare on a shared machine
        const bool slow = r.work.cpu > 2 * r.floor.cpu || r.work.cpu > 300;
        std::printf("| %s%s | %s | %s / %s | %s / %s | %s |\n", qPrintable(r.what), slow ? " **(!)**" : "",
                    qPrintable(r.rows), qPrintable(fmt(r.work.wall)), qPrintable(fmt(r.work.cpu)),
                    qPrintable(fmt(r.floor.wall)), qPrintable(fmt(r.floor.cpu)), qPrintable(Bench::ratio(r.work, r.floor)));
    }
    return 0;
}
