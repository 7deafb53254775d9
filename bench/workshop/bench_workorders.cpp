// A work order with its lines written as PDF (demo work order 1, the 100 h
// visit of F-GKQA, three lines), as "Imprimer" writes it: read again with
// its lines, the organisation, laid out by the band report and written to
// its file; against the floor: the same three reads by bare statements (a
// transaction each, as the work reads) and the same texts drawn straight on
// a QPdfWriter at places computed by hand.  Best of N rounds after a
// warm-up, the two sides alternating.
//
//   bench_workorders [--rounds N] [--keep DIR]
#include "bandreport.h"
#include "bonlancement.h"
#include "bonlancementprint.h"
#include "client.h"
#include "printing.h"
#include "datamodule.h"
#include "platform.h"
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

// Every row of a read in a transaction of its own, as text.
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

// What the document shows, read by bare statements as the work reads it:
// the work order with its lines, the organisation (its contact row and
// approval number).
struct Read {
    QList<QStringList> head, org, lines;
};

Read floorReads(QSqlDatabase &db)
{
    Read r;
    r.head = rowsOf(db, QStringLiteral(
            "SELECT IDBON,IMMAT,DBON,CONSTRUCTEUR,MODELE,SN,RAISOCCLIENT,LNATTRVVIS,LNATTRVPGM,LVISALANC,LVISAEXEC,"
            "LLIBCN,LLIBSB,LVISACNLANC,LVISACNEXEC,LTRVSUP1,LTRVSUPLANC,LTRVSUPEXEC,LTRVREPORT,"
            "LAMENDPAGE,LAMENDEDIT,LAMENDNUM,LAMENDDATE,"
            "LIGLIBTYPE,LLIGMARQUE,LLIGTYPE,LLIGSN,LLIGHT,LLIGHR,LLIGHGV FROM VBONLANC WHERE IDBON = 1 "
            "ORDER BY LIGIDTYPE,IDLIG"));
    r.org = rowsOf(db, QStringLiteral("SELECT RAISOC, SOLDE FROM VCLIENT WHERE IDCLIENT = 0"));
    r.org += rowsOf(db, QStringLiteral("SELECT VPARAM FROM TBPARAM WHERE CPARAM = 'NAGREMENT'"));
    for (const QStringList &h : std::as_const(r.head))
        r.lines << h.mid(23);
    return r;
}

// The texts of the document drawn straight at places computed by hand.
void floorDraw(const Read &r, const QString &path)
{
    const QList<QStringList> &org = r.org;
    const QList<QStringList> &lines = r.lines;
    const QStringList h = r.head.value(0);
    QFile::remove(path);
    QPdfWriter w(path);
    w.setResolution(1200);
    w.setPageSize(QPageSize(QPageSize::A4));
    w.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter p(&w);
    const double k = 1200 / 25.4;
    auto at = [k](double x, double y, double wd, double ht) { return QRectF(x * k, y * k, wd * k, ht * k); };
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(9);
    QFont big = f;
    big.setPointSizeF(15);
    big.setBold(true);
    p.setFont(big);
    p.drawText(at(10, 23, 190, 9), Qt::AlignCenter, QStringLiteral("BON DE LANCEMENT ET D'EXECUTION"));
    p.setFont(f);
    p.drawText(at(43, 10, 100, 6), 0, org.value(0).value(0));
    p.drawText(at(160, 23, 40, 9), Qt::AlignRight, QStringLiteral("N° ") + h.value(0));
    p.drawText(at(10, 37, 120, 7), 0, QStringLiteral("IMMATRICULATION : ") + h.value(1));
    p.drawText(at(140, 37, 60, 7), Qt::AlignRight, QStringLiteral("DATE : ") + h.value(2));
    p.drawText(at(10, 44, 190, 5), 0, h.value(3) + QLatin1Char(' ') + h.value(4) + QLatin1Char(' ') + h.value(5)
                                              + QLatin1Char(' ') + h.value(6));
    const QStringList heads{QStringLiteral("NATURE DES TRAVAUX"), QStringLiteral("VISAS RE/RN"),
                            QStringLiteral("Lancement"), QStringLiteral("Exécution"),
                            QStringLiteral("TRAVAUX SUPPLEMENTAIRES"), QStringLiteral("TRAVAUX REPORTES")};
    double y = 52;
    for (const QString &t : heads) {
        p.drawRect(at(10, y, 190, 6));
        p.drawText(at(10, y, 190, 6), Qt::AlignCenter, t);
        y += 6;
    }
    // the texts in their boxes, wrapped
    const double xs[] = {10, 120, 160};
    const double ws[] = {110, 40, 40};
    for (int i = 7; i <= 18; ++i) {
        const int c = (i - 7) % 3;
        p.drawRect(at(xs[c], y, ws[c], 18));
        p.drawText(at(xs[c] + 1.5, y + 1.5, ws[c] - 3, 15), Qt::TextWordWrap, h.value(i));
        if (c == 2)
            y += 18;
    }
    y += 6;
    for (const QStringList &l : lines) {
        double x = 10;
        const double cw[] = {24, 30, 52, 32, 18, 16, 18};
        for (int c = 0; c < 7; ++c) {
            p.drawRect(at(x, y, cw[c], 6.5));
            p.drawText(at(x + 1, y, cw[c] - 2, 6.5), Qt::AlignVCenter | (c >= 4 ? Qt::AlignRight : Qt::AlignLeft),
                       l.value(c));
            x += cw[c];
        }
        y += 6.5;
    }
    p.drawRect(at(10, 255, 190, 20));
    p.drawText(at(11.5, 255.5, 187, 5), 0,
               QStringLiteral("Visa de l’exploitant/pilote/propriétaire ou référence de l’ordre de commande de travaux :"));
    const QStringList caps{QStringLiteral("Page"), QStringLiteral("Edition"), QStringLiteral("Amendement"),
                           QStringLiteral("Date")};
    for (int i = 0; i < 4; ++i)
        p.drawText(at(10 + i * 47.5, 278, 47.5, 7), Qt::AlignVCenter, caps.at(i) + QLatin1Char(' ') + h.value(19 + i));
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
    const int rounds = args.number("rounds", 15);
    QTemporaryDir tmp;
    const QString out = args.text("keep").isEmpty() ? tmp.path() : args.text("keep");
    QDir().mkpath(out);

    TestSupport::Shop shop;
    if (!shop.create(true))
        return 1;
    TestSupport::isolateFolders();
    Platform::hooks().openWithAssociatedProgram = [](const QString &) { return true; };
    TDataModule1 dm;
    if (!TestSupport::connectEmbedded(dm, shop.path, QStringLiteral("GERANT"), QStringLiteral("GESTTAVMR")))
        return 1;
    QSqlDatabase bare = TestSupport::bareConnection(QStringLiteral("bench_bare"), shop.path, QStringLiteral("GERANT"),
                                                    QStringLiteral("GESTTAVMR"));
    const QString floorFile = out + QStringLiteral("/floor_bon_lancement_1.pdf");
    const QString bandFile = out + QStringLiteral("/band_bon_lancement_1.pdf");
    std::printf("Work order 1 (3 lines) as PDF, best of %d rounds (ms):\n", rounds);

    // The document alone: the band report against the texts drawn straight.
    const Read read = floorReads(bare);
    bool trtok = true;
    const TBonLancement bl = GetBLancementById(dm, QStringLiteral("1"), 0, true, trtok);
    const TOrganisme o = GetOrganisme(dm, true);
    const Rpt::Organisation org{o.NomOrganisme, o.NAgrement};
    const Rpt::RowSet rows = LignesBonLancement(bl);
    const QImage logo;
    const Bench::Versus doc = Bench::compare(rounds, [&] { floorDraw(read, floorFile); }, [&] {
        Rpt::Report r;
        BuildBonLancement(r, org, logo, bl, rows);
        QFile::remove(bandFile);
        QFile f(bandFile);
        f.open(QIODevice::WriteOnly);
        r.writePdf(&f);
    });
    Bench::line("floor: QPdfWriter drawing the texts", doc.floor);
    Bench::line("band report: layout and PDF", doc.work, Bench::ratio(doc.work, doc.floor));

    // The whole "Imprimer": the reads too, on both sides.
    QString written;
    const Bench::Versus v = Bench::compare(
            rounds, [&] { floorDraw(floorReads(bare), floorFile); },
            [&] { written = PrintBonLancement(dm, QStringLiteral("1")); });
    Bench::line("floor: bare reads + QPdfWriter drawing the texts", v.floor);
    Bench::line("PrintBonLancement (reads, band report, file)", v.work, Bench::ratio(v.work, v.floor));
    // Where the rest goes: the work's reads, each against its bare read.
    const Bench::Versus r1 = Bench::compare(rounds, [&] { rowsOf(bare, QStringLiteral(
            "SELECT * FROM VBONLANC WHERE IDBON = 1 ORDER BY LIGIDTYPE,IDLIG")); }, [&] {
        bool ok = true;
        GetBLancementById(dm, QStringLiteral("1"), 0, true, ok);
    });
    Bench::line("  bare read of the work order and its lines", r1.floor);
    Bench::line("  GetBLancementById", r1.work, Bench::ratio(r1.work, r1.floor));
    const Bench::Versus r2 = Bench::compare(rounds, [&] {
        rowsOf(bare, QStringLiteral("SELECT RAISOC, SOLDE FROM VCLIENT WHERE IDCLIENT = 0"));
        rowsOf(bare, QStringLiteral("SELECT VPARAM FROM TBPARAM WHERE CPARAM = 'NAGREMENT'"));
    }, [&] { GetOrganisme(dm, true); });
    Bench::line("  bare reads of the organisation", r2.floor);
    Bench::line("  GetOrganisme", r2.work, Bench::ratio(r2.work, r2.floor));
    if (!args.text("keep").isEmpty())
        QFile::copy(written, out + QStringLiteral("/bon_lancement_1.pdf"));
    const bool ok = !written.isEmpty() && boxes.shown.isEmpty() && v.work.wall < 1000;
    bare.close();
    bare = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("bench_bare"));
    return ok ? 0 : 2;
}
