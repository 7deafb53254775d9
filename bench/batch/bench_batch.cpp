// 500 maintenance sheets written as PDF by the batch screen ("Produire des
// pdf", its progress bar shown), against the single sheet's print action
// run 500 times (each sheet read, laid out and written on its own, the
// viewer hook replaced).  Peak and current RSS are read as the batch goes,
// to show that one report at a time is held.
//
//   bench_batch [--sheets N] [--rounds N] [--keep DIR]
#include "advgrid.h"
#include "datamodule.h"
#include "entretien.h"
#include "entretienprint.h"
#include "lotfichesform.h"
#include "lotselection.h"
#include "platform.h"
#include "procanswer.h"
#include "shop.h"
#include "testsupport.h"
#include "timing.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include <cstdio>
#include <sys/resource.h>

namespace {

// ru_maxrss is the high-water mark of the whole process, so it also counts the sheet creation and
// the floor runs, and it never goes down.
long peakRssKb()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

// The second field of statm is the resident page count; the factor 4 turns it into kB for 4 kB
// pages. The result is -1 when the file cannot be read or has fewer than two fields.
long currentRssKb()
{
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> v = f.readAll().split(' ');
    return v.size() > 1 ? v.at(1).toLong() * 4 : -1;
}

// A sheet of 2020 with its labour and four lines.
QString makeSheet(TDataModule1 &dm, const QString &client, const QString &aircraft, int i)
{
    Tentretien e = InitEntretien();
    e.IDCLIENT = client;
    e.IDAIRCRAFT = aircraft;
    // i % 360 keeps the entry date inside 2020 and the exit date three days later at latest on 28
    // December, so every sheet falls in the 01/01–31/12/2020 range set on the form; for example, i
    // = 365 gives 5 days, 6 January in, 9 January out.
    const QDate d = QDate(2020, 1, 1).addDays(i % 360);
    e.DATE_ENT = TDataModule1::FormatDate(d);
    e.DATE_SOR = TDataModule1::FormatDate(d.addDays(3));
    e.LIBTITRE = QStringLiteral("Visite 50 h");
    e.TEXTE1 = QStringLiteral("Visite selon programme d'entretien, vidange, filtres, bougies, essais moteur.");
    e.HDV_ENTH = QStringLiteral("1200");
    e.HDV_ENTM = QStringLiteral("00");
    e.PUMOTTC = QStringLiteral("60.00");
    e.MOTTVA = QStringLiteral("20.00");
    // The labour hours cycle from 1 to 5 with i, so the sheets do not all carry the same totals.
    e.MOVISTOTH = QString::number(1 + i % 5);
    e.MOVISTOTM = QStringLiteral("30");
    e.MOSUPTOTH = QStringLiteral("0");
    e.MOSUPTOTM = QStringLiteral("00");
    // An empty id tells the caller that the sheet or one of its lines was refused; main then
    // prints the texts of the recorded boxes.
    if (!WriteEntretien(dm, e, QStringLiteral("insert")).accepted())
        return QString();
    for (int l = 0; l < 4; ++l) {
        // Each of the four lines is tied to e.IDENTRETIEN, the same id the function returns.
        TENTRETIENLIG x = InitEntretienLig(e.IDENTRETIEN);
        x.LDESART = QStringLiteral("Fourniture n° ") + QString::number(l + 1);
        x.QQTE = QString::number(1 + l);
        x.PUTTC = QStringLiteral("12.40");
        x.TXTVA = QStringLiteral("20.00");
        x.BFOURNIS = QStringLiteral("N");
        if (!WriteLigEntretien(dm, x, QStringLiteral("insert")).accepted())
            return QString();
    }
    return e.IDENTRETIEN;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    TestSupport::Recorder boxes;
    const Bench::Args args(app.arguments());
    const int count = args.number("sheets", 500);
    const int rounds = args.number("rounds", 3);

    TestSupport::Shop shop;
    if (!shop.create(true))
        return 1;
    TestSupport::isolateFolders();
    // The open-with hook answers true without starting anything, so no PDF written by either side
    // opens a viewer.
    Platform::hooks().openWithAssociatedProgram = [](const QString &) { return true; };
    TDataModule1 dm;
    if (!TestSupport::connectEmbedded(dm, shop.path, QStringLiteral("GERANT"), QStringLiteral("GESTTAVMR")))
        return 1;
    QStringList ids;
    for (int i = 0; i < count; ++i) {
        // Even indices go to operator and aircraft 1, odd ones to 3; 500 sheets gives 250 each.
        const bool first = i % 2 == 0;
        const QString id = makeSheet(dm, first ? QStringLiteral("1") : QStringLiteral("3"),
                                     first ? QStringLiteral("1") : QStringLiteral("3"), i);
        if (id.isEmpty()) {
            std::printf("sheet %d refused: %s\n", i, qPrintable(boxes.texts().join(QLatin1Char('|'))));
            return 1;
        }
        ids << id;
    }
    std::printf("%d sheets (operators 1 and 3, 2020) as PDF, best of %d rounds (ms):\n", count, rounds);

    TImpMultipleFicEntForm form(dm);
    form.show();
    // All members are unchecked first, then only those numbered 1 or 3 are checked again; row 0 is
    // skipped as the grid's header.
    form.ButtonNone->click();
    for (int r = 1; r < form.GridMembres->rowCount(); ++r) {
        const QString n = form.GridMembres->Cells(Lot::Num, r).trimmed();
        form.GridMembres->setChecked(form.ColCheck, r, n == QLatin1String("1") || n == QLatin1String("3"));
    }
    form.EditDu->setText(QStringLiteral("01/01/2020"));
    form.EditAu->setText(QStringLiteral("31/12/2020"));

    // Taken after the sheets exist and before any print, so the later figures show what printing
    // adds.
    const long rssBefore = currentRssKb();
    QStringList written;
    long rssAfterFirst = 0;
    int runs = 0;
    // The first lambda is the floor, each sheet printed on its own; the second is the batch
    // screen.
    const Bench::Versus v = Bench::compare(rounds, [&] {
        for (const QString &id : ids)
            PrintEntretienPdf(dm, id);
    }, [&] {
        boxes.shown.clear();
        written = form.ButtonPrintClick(form.ButtonPdf);
        // rssAfterFirst is read only after the first call of the batch side, whichever round that
        // is.
        if (++runs == 1)
            rssAfterFirst = currentRssKb();
    });
    const long rssAfterAll = currentRssKb();
    // Each best lap is divided by the sheet count; for example, 3000 ms over 500 sheets gives 6 ms
    // a sheet.
    const auto per = [count](Bench::Lap l) { return Bench::Lap{l.wall / count, l.cpu / count}; };
    Bench::line("floor: the single sheet's print, one sheet after the other", v.floor);
    Bench::line("batch screen, progress bar shown", v.work, Bench::ratio(v.work, v.floor));
    Bench::line("  per sheet, single print", per(v.floor));
    Bench::line("  per sheet, batch", per(v.work));
    std::printf("RSS (kB): before %ld, after the first batch %ld, after %d batches %ld; peak %ld\n", rssBefore,
                rssAfterFirst, runs, rssAfterAll, peakRssKb());
    if (!args.text("keep").isEmpty() && !written.isEmpty()) {
        QDir().mkpath(args.text("keep"));
        const QString to = args.text("keep") + QLatin1Char('/') + QFileInfo(written.first()).fileName();
        // The old copy is removed first, because QFile::copy does not overwrite an existing file.
        QFile::remove(to);
        QFile::copy(written.first(), to);
    }
    // The last batch must have written one file for every sheet, and its CPU time must stay within
    // 1.5 times the floor's; otherwise the exit code is 2.
    const bool ok = written.size() == count && v.work.cpu <= 1.5 * v.floor.cpu;
    return ok ? 0 : 2;
}
