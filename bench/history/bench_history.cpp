// The history on the large shop (tests/common/shop_large.*, its five years
// of history generated with it): each write the program makes, with the
// history triggers active against the same write with them inactive (the
// two sides alternating, best of N after a warm-up), and the reads of one
// record's and one day's history as the screens make them.
//
//   bench_history [--rounds N] [--db FILE]
//
// --db FILE keeps the shop there and reuses it on the next run.
#include "aircraft.h"
#include "datamodule.h"
#include "entretien.h"
#include "equipement.h"
#include "historique.h"
#include "procanswer.h"
#include "shop.h"
#include "shop_large.h"
#include "testsupport.h"
#include "timing.h"

#include <QApplication>
#include <QFile>

#include <cstdio>
#include <functional>

namespace {

// The history triggers on or off, committed (outside the timing).
bool setHistory(TestSupport::Shop &shop, bool on)
{
    // Loops over every trigger whose trimmed name ends in _HISTO, the underscore escaped so LIKE
    // takes it literally, and alters each one to the requested state; returns sysExec's result.
    return shop.sysExec(QStringLiteral(
        "EXECUTE BLOCK AS DECLARE T VARCHAR(31); BEGIN "
        "FOR SELECT TRIM(RDB$TRIGGER_NAME) FROM RDB$TRIGGERS WHERE TRIM(RDB$TRIGGER_NAME) LIKE '%\\_HISTO' ESCAPE '\\' "
        "INTO :T DO EXECUTE STATEMENT 'ALTER TRIGGER ' || T || '%1'; END").arg(on ? " ACTIVE" : " INACTIVE"));
}

} // namespace

int main(int argc, char **argv)
{
    Bench::offscreen();
    QApplication app(argc, argv);
    const Bench::Args args(app.arguments());
    const int rounds = args.number("rounds", 5);
    const QString keep = args.text("db");
    // Folders are isolated before any shop is created or attached.
    TestSupport::isolateFolders();

    Bench::Start start;
    start.boxes->echo = true;
    // With --db naming an existing file, the shop is reused and 0 is passed as its build time;
    // otherwise it is created there, or in a default place without --db.
    if (!keep.isEmpty() && QFile::exists(keep)) {
        if (!start.shop->attachSys(keep) || !start.attach(0))
            return 1;
    } else {
        Bench::Clock gen;
        if (!start.shop->create(false, keep))
            return 1;
        // The first script that fails stops the run with code 1.
        for (const QString &script : TestSupport::largeShopScripts())
            if (!start.shop->fill(TestSupport::benchScript(script))) {
                std::printf("%s failed\n", qPrintable(script));
                return 1;
            }
        if (!start.attach(gen.lap().wall))
            return 1;
    }
    TDataModule1 &dm = *start.dm;
    // fillMs is in ms, printed as seconds.
    std::printf("The large shop (built in %.0f s): %s history entries\n", start.fillMs / 1000,
                qPrintable(start.count(QStringLiteral("SELECT COUNT(*) FROM TBHISTO"))));

    // ---- Writes
    int n = 0;
    Tentretien sheet;
    const auto hourAddition = [&] { Add_Hour_To_Avion(dm, QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("00"), true); };
    // The counter n gives every call new DESIGNATION and SN values, so each timed save changes the
    // record.
    const auto equipmentSave = [&] {
        bool trtok = false;
        TEquipement e = GetEquipById(dm, QStringLiteral("1"), QStringLiteral("EQP"), QString(), QString(), -2, true, trtok);
        e.DESIGNATION = QStringLiteral("Equipement révisé %1").arg(++n);
        e.SN = QStringLiteral("SN-%1").arg(n);
        UpdateEquipementById(dm, e, QStringLiteral("update"));
    };
    // Builds a new sheet on each call, then 20 lines that use sheet.IDENTRETIEN as it stands after
    // SaveEntretien; refusals are printed but do not stop the bench.
    const auto sheetSave = [&] {
        sheet = InitEntretien();
        sheet.IDCLIENT = QStringLiteral("2002");   // F-L001's operator
        sheet.IDAIRCRAFT = QStringLiteral("1");
        sheet.LIBTITRE = QStringLiteral("Visite 50 h");
        sheet.DATE_ENT = QStringLiteral("14/12/2026");
        sheet.DATE_SOR = QStringLiteral("14/12/2026");
        sheet.MOTTVA = QStringLiteral("20.00");
        sheet.PUMOTTC = QStringLiteral("66.00");
        sheet.MOVISTOTH = sheet.MOSUPTOTH = QStringLiteral("1");
        sheet.MOVISTOTM = sheet.MOSUPTOTM = QStringLiteral("30");
        const ProcAnswer a = SaveEntretien(dm, sheet, true, QString(), QString());
        if (!a.accepted())
            std::printf("sheet refused: %s\n", qPrintable(a.msg));
        for (int i = 0; i < 20; ++i) {
            TENTRETIENLIG l = InitEntretienLig(sheet.IDENTRETIEN);
            // Article ids 2, 39, 76, … step by 37.
            l.IDART = QString::number(2 + i * 37);
            l.LDESART = QStringLiteral("Pièce %1").arg(i);
            l.PUTTC = QStringLiteral("12.50");
            l.TXTVA = QStringLiteral("20.00");
            l.QQTE = QStringLiteral("2.00");
            l.BFOURNIS = QStringLiteral("N");
            const ProcAnswer la = WriteLigEntretien(dm, l, QStringLiteral("insert"));
            if (!la.accepted())
                std::printf("line refused: %s\n", qPrintable(la.msg));
        }
    };
    // Invoices whichever sheet sheetSave saved last, so it needs sheetSave to run first.
    const auto invoicing = [&] {
        const ProcAnswer a = WriteEntretien(dm, sheet, QStringLiteral("fac"));
        if (!a.accepted())
            std::printf("invoicing refused: %s\n", qPrintable(a.msg));
    };

    std::printf("\n| Write | without the history ms (wall / CPU) | with it ms (wall / CPU) | Ratio (wall / CPU) |\n"
                "|---|---|---|---|\n");
    // before runs untimed ahead of each timed write.
    struct Work {
        const char *what;
        std::function<void()> before;   // untimed
        std::function<void()> write;
    };
    const QList<Work> works = {
        {"Hour addition (F-L001)", {}, hourAddition},
        {"Equipment save (two fields changed)", {}, equipmentSave},
        {"New sheet with 20 lines", {}, sheetSave},
        {"Invoicing of that sheet", sheetSave, invoicing},
    };
    for (const Work &w : works) {
        Bench::Best off, on;
        for (int r = 0; r <= rounds; ++r) {
            for (int side = 0; side < 2; ++side) {
                // Even rounds time with history first, odd rounds without it first, so neither
                // side always runs second.
                const bool history = (side == 0) == (r % 2 == 0);
                // The trigger change is committed before the write is timed.
                if (!setHistory(*start.shop, history))
                    return 1;
                if (w.before)
                    w.before();
                const Bench::Lap t = Bench::timed(w.write);
                // Round 0 is a warm-up for both sides and is dropped.
                if (r > 0)
                    (history ? on : off).add(t);
            }
        }
        std::printf("| %s | %.1f / %.1f | %.1f / %.1f | %s |\n", w.what, off.b.wall, off.b.cpu, on.b.wall, on.b.cpu,
                    qPrintable(Bench::ratio(on.b, off.b)));
    }
    // Triggers are left active for the reads, and a shop kept with --db stays in that state.
    setHistory(*start.shop, true);

    // ---- Reads
    std::printf("\n| Read | entries | ms (wall / CPU) |\n|---|---|---|\n");
    struct Read {
        const char *what;
        HistoFilter f;
    };
    HistoFilter aircraft;
    aircraft.objet = QStringLiteral("TBAVION");
    aircraft.cle = QStringLiteral("1");
    HistoFilter item;
    item.objet = QStringLiteral("TBEQUIPEMENT");
    item.cle = QStringLiteral("1/EQP/72/1");
    HistoFilter sheetRead;
    sheetRead.objet = QStringLiteral("TBENTRETIEN");
    // The lowest sheet id, read as text.
    sheetRead.cle = start.count(QStringLiteral("SELECT MIN(IDENTRETIEN) FROM TBENTRETIEN"));
    sheetRead.linesObjet = QStringLiteral("TBENTRETIENLIG");
    HistoFilter day;
    // Both bounds on the same day; limit is set high enough not to cut a day's list.
    day.from = day.to = QDate(2024, 6, 14);
    day.limit = 50000;
    // Copies of day narrowed by user or by object.
    HistoFilter dayUser = day;
    dayUser.user = QStringLiteral("MECANO");
    HistoFilter dayKind = day;
    dayKind.objet = QStringLiteral("TBOPECPT");
    for (const Read &rd : QList<Read>{{"One aircraft's history (F-L001, five years)", aircraft},
                                       {"One equipment item's history", item},
                                       {"One sheet's history with its lines", sheetRead},
                                       {"One day's history (14/06/2024)", day},
                                       {"One day, one user", dayUser},
                                       {"One day, account operations", dayKind}}) {
        Bench::Best b;
        int rows = 0;
        for (int r = 0; r <= rounds; ++r) {
            bool trtok = false;
            // rows keeps the list size from the last round.
            const Bench::Lap t = Bench::timed([&] { rows = ListeHistorique(dm, rd.f, true, trtok).size(); });
            if (r > 0)
                b.add(t);
        }
        std::printf("| %s | %d | %.1f / %.1f |\n", rd.what, rows, b.b.wall, b.b.cpu);
    }
    return 0;
}
