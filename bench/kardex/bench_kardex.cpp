// The kardex of an aircraft with 200 equipment items written as PDF, as the
// print action writes it (aircraft and organisation read again, lines read,
// laid out by the band report, written to its file), against the floor of
// the work order bench: the same lines read by a bare statement and the same
// texts drawn straight on a QPdfWriter at places computed by hand.  Best of N
// rounds after a warm-up, the two sides alternating.
//
//   bench_kardex [--rounds N] [--keep DIR]
#include "aircraft.h"
#include "bandreport.h"
#include "client.h"
#include "datamodule.h"
#include "kardexprint.h"
#include "platform.h"
#include "printing.h"
#include "shop.h"
#include "sqlstmt.h"
#include "testsupport.h"
#include "timing.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <cstdio>

namespace {

QList<QStringList> rowsOf(QSqlDatabase &db, const QString &sql)
{
    db.transaction();
    QList<QStringList> rows;
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.exec(sql);
    const int n = q.record().count();
    while (q.next()) {
        QStringList r;
        for (int i = 0; i < n; ++i)
            r << q.value(i).toString();
        rows << r;
    }
    q.finish();
    db.commit();
    return rows;
}

// The statement's text with its one bound value (the aircraft) put in.
QString kardexSql(const QString &id)
{
    QString sql = PrepareSQLImpCardex(id).text();
    return sql.replace(QLatin1Char('?'), id);
}

// Every text of each line drawn at fixed places, 12 lines a landscape page.
void floorDraw(const QList<QStringList> &rows, const QString &path)
{
    QFile::remove(path);
    QPdfWriter w(path);
    w.setResolution(1200);
    w.setPageSize(QPageSize(QPageSize::A4));
    w.setPageOrientation(QPageLayout::Landscape);
    w.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter p(&w);
    const double k = 1200 / 25.4;
    auto at = [k](double x, double y, double wd, double ht) { return QRectF(x * k, y * k, wd * k, ht * k); };
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(8);
    p.setFont(f);
    const double xs[] = {8, 54, 92, 112, 142, 169, 193, 220, 246, 270};
    int onPage = 0;
    double y = 50;
    for (const QStringList &r : rows) {
        if (onPage == 12) {
            w.newPage();
            onPage = 0;
            y = 50;
        }
        if (onPage == 0) {
            p.drawText(at(8, 8, 281, 8), Qt::AlignCenter, QStringLiteral("KARDEX de l'appareil"));
            for (double x : xs)
                p.drawRect(at(x, 40, 26, 10));
        }
        // columns as the kardex prints them, caption and value
        const QList<std::pair<int, int>> cells = {{0, 5}, {1, 7}, {1, 6}, {2, 9}, {3, 10}, {3, 12}, {3, 11},
                                                  {4, 13}, {4, 14}, {5, 15}, {5, 18}, {6, 19}, {6, 20},
                                                  {7, 21}, {7, 24}, {8, 28}, {9, 4}, {9, 29}};
        int line = 0, last = -1;
        for (const auto &[col, field] : cells) {
            line = col == last ? line + 1 : 0;
            last = col;
            p.drawRect(at(xs[col], y, 26, 14.6));
            p.drawText(at(xs[col] + 1, y + 1 + line * 4.2, 24, 4.2), 0, r.value(field));
        }
        y += 14.6;
        ++onPage;
    }
    p.end();
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    TestSupport::Recorder boxes;
    boxes.echo = true;
    const Bench::Args args(app.arguments());
    const int rounds = args.number("rounds", 10);
    QTemporaryDir tmp;
    const QString out = args.text("keep").isEmpty() ? tmp.path() : args.text("keep");
    QDir().mkpath(out);

    TestSupport::Shop shop;
    if (!shop.create(true))
        return 1;
    shop.lastAircraft = 100;   // past the demo fleet
    const int a = shop.aircraft(2500 * 60);
    for (int i = 1; i <= 200; ++i) {
        TestSupport::Shop::Item it;
        it.idtype = 72;
        it.ideqp = i;
        it.hdvpose = (i % 40) * 60;
        it.pothdv = 2000 * 60;
        it.potcal = 12;
        it.potcalunit = 1;   // months
        it.datepose = QDate(2025, 1 + i % 12, 1 + i % 28);
        if (!shop.item(a, it))
            return 1;
    }
    const QString id = QString::number(a);
    TestSupport::isolateFolders();
    Platform::hooks().openWithAssociatedProgram = [](const QString &) { return true; };
    TDataModule1 dm;
    if (!TestSupport::connectEmbedded(dm, shop.path, QStringLiteral("GERANT"), QStringLiteral("GESTTAVMR")))
        return 1;
    QSqlDatabase bare = TestSupport::bareConnection(QStringLiteral("bench_bare"), shop.path, QStringLiteral("GERANT"),
                                                    QStringLiteral("GESTTAVMR"));
    const QString floorFile = out + QStringLiteral("/floor_kardex.pdf");
    const QString bandFile = out + QStringLiteral("/band_kardex.pdf");
    const QList<QStringList> read = rowsOf(bare, kardexSql(id));
    std::printf("Kardex of an aircraft with %lld items as PDF, best of %d rounds (ms):\n",
                static_cast<long long>(read.size()), rounds);

    // The document alone.
    bool trtok = true;
    const TAvion av = GetAvionById(dm, id, 0, true, trtok);
    const TOrganisme o = GetOrganisme(dm, true);
    const Rpt::Organisation org{o.NomOrganisme, o.NAgrement};
    Rpt::RowSet rows;
    Rpt::OpenReportQuery(dm, PrepareSQLImpCardex(id), rows, Rpt::QueryDiscipline::Fresh);
    const Bench::Versus doc = Bench::compare(rounds, [&] { floorDraw(read, floorFile); }, [&] {
        Rpt::Report r;
        BuildKardex(r, org, QImage(), av, rows, 30, 10);
        QFile::remove(bandFile);
        QFile f(bandFile);
        f.open(QIODevice::WriteOnly);
        r.writePdf(&f);
    });
    Bench::line("floor: QPdfWriter drawing the texts", doc.floor);
    Bench::line("band report: layout and PDF", doc.work, Bench::ratio(doc.work, doc.floor));

    // The whole print action, reads on both sides.
    QString written;
    const Bench::Versus v = Bench::compare(rounds, [&] { floorDraw(rowsOf(bare, kardexSql(id)), floorFile); },
                                           [&] { written = PrintKardex(dm, id); });
    Bench::line("floor: bare read + QPdfWriter drawing the texts", v.floor);
    Bench::line("PrintKardex (reads, band report, file)", v.work, Bench::ratio(v.work, v.floor));
    if (!args.text("keep").isEmpty())
        QFile::copy(written, out + QStringLiteral("/kardex.pdf"));
    const bool ok = read.size() == 200 && !written.isEmpty() && boxes.shown.isEmpty() && v.work.wall < 1000;
    bare.close();
    bare = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("bench_bare"));
    return ok ? 0 : 2;
}
