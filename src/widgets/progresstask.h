#pragma once
// Progress and "Annuler" of a long read or write done on the GUI thread.
// The work calls step() as it goes: every few tenths of a second the bar
// and the label move and pending events are processed, so the window
// repaints and the cancel button can be clicked; step() answers false once
// the user cancelled, and the work stops where it is.
//
//   ProgressTask task(bar, label);
//   task.lockWhileRunning({buttonA, buttonB});
//   task.start(QStringLiteral("%1 lignes lues"), total);   // total 0: unknown
//   while (...) { ...; if (!task.step(done)) break; }
//   task.finish(task.cancelled() ? QStringLiteral("Annulé") : QString());
#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>

class QDialog;
class QLabel;
class QProgressBar;
class QWidget;

class ProgressTask : public QObject {
    Q_OBJECT
public:
    explicit ProgressTask(QProgressBar *bar, QLabel *label = nullptr, QObject *parent = nullptr);
    ~ProgressTask() override;

    // A window shown only once the task has lasted `ms` (short work shows nothing).
    void showAfter(QWidget *window, int ms);
    // Widgets disabled while a task runs, so that it cannot be started twice
    // or its input changed under it; each gets its state back at the end.
    void lockWhileRunning(const QList<QWidget *> &widgets);
    // `text` shows the progress: %1 the count done, %2 the total.
    void start(const QString &text, qint64 total = 0);
    void setTotal(qint64 total);
    // The count done so far; false once cancelled.
    bool step(qint64 done);
    // Ends the task; the label keeps the last progress, or shows `text`.
    void finish();
    void finish(const QString &text);

    bool running() const { return m_running; }
    bool cancelled() const { return m_cancelled; }
    qint64 total() const { return m_total; }

    // Time between two refreshes of the window.
    static constexpr int kRefreshMs = 50;

public slots:
    void cancel();

signals:
    // Each time the bar and the label move.
    void progressed(qint64 done, qint64 total);

private:
    void show(qint64 done);
    void end(const QString *text);

    QPointer<QProgressBar> m_bar;
    QPointer<QLabel> m_label;
    QList<QPointer<QWidget>> m_locked;
    QList<bool> m_wasEnabled;
    QList<QPointer<QWidget>> m_toLock;
    QString m_text;
    qint64 m_total = 0;
    qint64 m_done = 0;
    bool m_running = false;
    bool m_cancelled = false;
    QElapsedTimer m_clock;
    QElapsedTimer m_since;
    QPointer<QWidget> m_lateWindow;
    int m_lateMs = 0;
};

// Progress of a long work started from a screen that has no bar of its own
// (a grid's export or print): a small window with the progress and
// "Annuler", over the screen, shown when the work lasts half a second.
class ProgressWindow {
public:
    ProgressWindow(QWidget *parent, const QString &title);
    ~ProgressWindow();
    ProgressWindow(const ProgressWindow &) = delete;
    ProgressWindow &operator=(const ProgressWindow &) = delete;
    ProgressTask &task() { return *m_task; }

private:
    std::unique_ptr<QDialog> m_window;
    ProgressTask *m_task = nullptr;
};
