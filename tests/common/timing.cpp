/*
 * Implements the benchmarks' timing and scaffolding. Clock pairs a QElapsedTimer with the thread's
 * CPU clock; timed, best and compare turn work into laps and keep each figure's minimum; line
 * prints them in fixed columns. Args reads --NAME options from an argument list. Start owns the
 * recorded dialogs, the shop, the data module and a named bare connection: open or attach must
 * succeed before bare or count are used, and the destructor drops the data module before removing
 * that connection.
 */
#include "timing.h"
#include "datamodule.h"
#include "shop.h"
#include "testsupport.h"

#include <QSqlDatabase>
#include <QStringList>
#include <algorithm>
#include <cstdio>
#include <ctime>

namespace Bench {

Lap operator+(Lap a, Lap b) { return {a.wall + b.wall, a.cpu + b.cpu}; }

double threadCpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    // Seconds and nanoseconds folded into milliseconds: 2 s and 500,000,000 ns give 2500.0.
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

void Clock::restart()
{
    m_wall.start();
    m_cpu = threadCpuMs();
}

Lap Clock::lap()
{
    // Both figures are read before restart, so the next lap counts from this moment on.
    const Lap t{double(m_wall.nsecsElapsed()) / 1e6, threadCpuMs() - m_cpu};
    restart();
    return t;
}

Lap timed(const std::function<void()> &work)
{
    Clock c;
    work();
    return c.lap();
}

void Best::add(Lap t)
{
    b.wall = std::min(b.wall, t.wall);
    b.cpu = std::min(b.cpu, t.cpu);
}

Lap best(const QList<Lap> &laps)
{
    Best b;
    for (const Lap &t : laps)
        b.add(t);
    // Best starts each figure at 1e300; an empty list returns zeros rather than that sentinel.
    return laps.isEmpty() ? Lap{} : b.b;
}

void alternate(int round, const std::function<void()> &a, const std::function<void()> &b)
{
    if (round % 2 == 0) {
        a();
        b();
    } else {
        b();
        a();
    }
}

Versus compare(int rounds, const std::function<void()> &floor, const std::function<void()> &work)
{
    Best f, w;
    // Runs rounds + 1 passes and drops round 0: with rounds = 3, rounds 1 to 3 are kept and go
    // work-first, floor-first, work-first.
    for (int r = 0; r <= rounds; ++r) {
        Lap a, b;
        alternate(r, [&] { a = timed(floor); }, [&] { b = timed(work); });
        if (r == 0)
            continue;   // warm-up
        f.add(a);
        w.add(b);
    }
    return {f.b, w.b};
}

QString ratio(Lap v, Lap floor)
{
    return QStringLiteral("%1x / %2x").arg(v.wall / floor.wall, 0, 'f', 2).arg(v.cpu / floor.cpu, 0, 'f', 2);
}

void line(const char *what, Lap v, const QString &note)
{
    // The label is left-aligned in 52 columns; wall and CPU are right-aligned in 9 with one
    // decimal.
    std::printf("  %-52s %9.1f %9.1f  %s\n", what, v.wall, v.cpu, qPrintable(note));
    std::fflush(stdout);
}

static int indexOf(const QStringList &args, const char *name)
{
    return int(args.indexOf(QStringLiteral("--") + QLatin1String(name)));
}

int Args::number(const char *name, int fallback) const
{
    const int i = indexOf(m_args, name);
    // Index 0 is never read as an option, and a value must follow it: "--rounds 0" or "--rounds x"
    // give 1, since toInt yields 0 and max lifts it; a trailing "--rounds" gives the fallback.
    return i > 0 && i + 1 < m_args.size() ? std::max(1, m_args.at(i + 1).toInt()) : fallback;
}

QString Args::text(const char *name) const
{
    const int i = indexOf(m_args, name);
    return i > 0 && i + 1 < m_args.size() ? m_args.at(i + 1) : QString();
}

bool Args::flag(const char *name) const { return indexOf(m_args, name) > 0; }

void offscreen()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Line buffering makes each printed line appear as soon as it ends, even when stdout is a
    // pipe.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
}

static const char kBare[] = "bench_bare";

Start::Start() : boxes(std::make_unique<TestSupport::Recorder>()), shop(std::make_unique<TestSupport::Shop>())
{
    boxes->echo = true;
}

Start::~Start()
{
    // The data module goes first; the bare connection is then closed and removed by name, and only
    // if it was ever added.
    dm.reset();
    if (QSqlDatabase::contains(QLatin1String(kBare))) {
        QSqlDatabase::database(QLatin1String(kBare), false).close();
        QSqlDatabase::removeDatabase(QLatin1String(kBare));
    }
}

bool Start::open(const QStringList &scripts)
{
    if (!shop->create(false)) {
        std::printf("the blank shop could not be made\n");
        return false;
    }
    // Started once the blank shop exists, so fillMs covers the scripts alone.
    Clock gen;
    for (const QString &script : scripts)
        if (!shop->fill(TestSupport::benchScript(script))) {
            std::printf("%s failed\n", qPrintable(script));
            return false;
        }
    return attach(gen.lap().wall);
}

bool Start::attach(double fill)
{
    fillMs = fill;
    dm = std::make_unique<TDataModule1>();
    // The manager's role on the shop's file; the connection named kBare opened next is the one
    // bare() and count() read.
    if (!TestSupport::connectEmbedded(*dm, shop->path, QStringLiteral("SYSDBA"), QStringLiteral("GESTTAVMR"))) {
        std::printf("the workstation could not connect\n");
        return false;
    }
    if (!TestSupport::bareConnection(QLatin1String(kBare), shop->path).isOpen()) {
        std::printf("the bare connection could not open\n");
        return false;
    }
    return true;
}

QSqlDatabase Start::bare() const
{
    return QSqlDatabase::database(QLatin1String(kBare), false);
}

QString Start::count(const QString &sql) const
{
    QSqlDatabase db = bare();
    return TestSupport::fetchAll(db, sql).value(0).value(0);
}

} // namespace Bench
