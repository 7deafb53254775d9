#pragma once
// The benchmarks' clock: wall-clock and CPU time of the calling thread (the
// embedded engine runs its work there too, so on a shared machine the CPU
// figure is the one to compare), best of several rounds, and the two sides
// of a comparison run in alternating order.
#include <QList>
#include <QString>
#include <QElapsedTimer>
#include <functional>
#include <memory>

class QSqlDatabase;
class TDataModule1;
namespace TestSupport {
class Recorder;
struct Shop;
}

namespace Bench {

struct Lap {
    double wall = 0, cpu = 0;   // ms
};
Lap operator+(Lap a, Lap b);

// CPU time of this thread, in ms.
double threadCpuMs();

class Clock {
public:
    Clock() { restart(); }
    void restart();
    Lap lap();   // since the last (re)start, then restarts

private:
    QElapsedTimer m_wall;
    double m_cpu = 0;
};

Lap timed(const std::function<void()> &work);

// The best of the rounds, each figure on its own: other loads only ever add time.
struct Best {
    Lap b{1e300, 1e300};
    void add(Lap t);
};
Lap best(const QList<Lap> &laps);

// Runs a then b in even rounds, b then a in odd ones, so that neither side
// always pays for what the other left behind (freed memory, the engine's cache).
void alternate(int round, const std::function<void()> &a, const std::function<void()> &b);

// A work against its floor: a warm-up round, then `rounds` rounds with the
// two sides alternating; the best of each side (floor first).
struct Versus {
    Lap floor, work;
};
Versus compare(int rounds, const std::function<void()> &floor, const std::function<void()> &work);

// "1.10x / 1.05x": wall and CPU of v against the floor.
QString ratio(Lap v, Lap floor);

// One printed figure: what, wall ms, CPU ms, a note.
void line(const char *what, Lap v, const QString &note = QString());

// A benchmark's options: --NAME N (a number, at least 1), --NAME VALUE or a
// bare --NAME.
struct Args {
    explicit Args(const QStringList &args) : m_args(args) {}
    int number(const char *name, int fallback) const;
    QString text(const char *name) const;
    bool flag(const char *name) const;

private:
    QStringList m_args;
};

// Before the QApplication: the benchmarks draw offscreen unless told
// otherwise (QT_QPA_PLATFORM set), and print each line as it comes.
void offscreen();

// What every benchmark on a generated shop starts with: the boxes recorded
// (and echoed), a blank shop filled by generated scripts of bench/ (timed),
// the workstation's data module as the manager and a bare connection of
// its own for the floors, both opened once outside the timing.
struct Start {
    std::unique_ptr<TestSupport::Recorder> boxes;
    std::unique_ptr<TestSupport::Shop> shop;
    std::unique_ptr<TDataModule1> dm;
    double fillMs = 0;

    Start();
    ~Start();
    // False, with a line saying what failed, when anything did.
    bool open(const QStringList &scripts);
    // The same on a shop that is already filled (fill given in ms).
    bool attach(double fillMs);
    QSqlDatabase bare() const;
    // The first column of the first row of `sql` on the bare connection.
    QString count(const QString &sql) const;
};

} // namespace Bench
