/*
 * Drives a progress bar and label through start, repeated step calls, and finish or cancel. step
 * refreshes at most every kRefreshMs and processes pending events, so the window repaints and a
 * cancel click lands. It returns false once cancelled. Widgets registered with lockWhileRunning
 * are disabled by start and restored by end. An optional window shows once the work outlasts its
 * delay and hides at the end. ProgressWindow builds such a window with a label, a bar and
 * "Annuler", owns the dialog, and makes the task its child so both go together.
 */
#include "progresstask.h"

#include <QCoreApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QLocale>
#include <QProgressBar>
#include <QWidget>

ProgressTask::ProgressTask(QProgressBar *bar, QLabel *label, QObject *parent)
    : QObject(parent), m_bar(bar), m_label(label)
{
}

ProgressTask::~ProgressTask()
{
    // A task destroyed mid-run is ended without text, so the locked widgets get their state back
    // and the late window hides.
    if (m_running)
        end(nullptr);
}

void ProgressTask::showAfter(QWidget *window, int ms)
{
    m_lateWindow = window;
    m_lateMs = ms;
}

void ProgressTask::lockWhileRunning(const QList<QWidget *> &widgets)
{
    // The list is replaced, not appended to. The widgets are held by QPointer, so any deleted
    // before start is skipped.
    m_toLock.clear();
    for (QWidget *w : widgets)
        m_toLock << w;
}

void ProgressTask::start(const QString &text, qint64 total)
{
    m_text = text;
    m_done = 0;
    m_cancelled = false;
    m_running = true;
    m_locked.clear();
    m_wasEnabled.clear();
    // m_locked and m_wasEnabled are kept index for index: end restores entry i of one from entry i
    // of the other.
    for (const QPointer<QWidget> &w : m_toLock) {
        if (!w)
            continue;
        m_locked << w;
        m_wasEnabled << w->isEnabled();
        w->setEnabled(false);
    }
    setTotal(total);
    show(0);
    m_clock.invalidate();   // the first step shows at once
    // m_since times the late window's delay from start, while m_clock times the refreshes.
    m_since.start();
    // Processing events here paints the disabled widgets and the first state before the work
    // starts to block the thread.
    QCoreApplication::processEvents();
}

void ProgressTask::setTotal(qint64 total)
{
    // A negative total counts as unknown (0). A total above INT_MAX caps the bar's maximum, and
    // the value is clipped to it in show.
    m_total = qMax<qint64>(0, total);
    if (m_bar) {
        m_bar->setMinimum(0);
        // An unknown total: the bar only says that something is going on.
        m_bar->setMaximum(m_total > 0 ? int(qMin<qint64>(m_total, INT_MAX)) : 0);
        m_bar->setValue(0);
    }
}

bool ProgressTask::step(qint64 done)
{
    // m_done is stored even on skipped steps, so end can show the last count and not only the last
    // refreshed one.
    m_done = done;
    // Steps between refreshes only store the count. For example, a step every millisecond
    // refreshes about every fiftieth step.
    if (m_running && (!m_clock.isValid() || m_clock.elapsed() >= kRefreshMs)) {
        // With total 100 and a step of 120, the total grows to 120, so the bar stays full while
        // the label reads 120 of 120.
        if (m_total > 0 && done > m_total)
            setTotal(done);   // rows added since the count
        show(done);
        // The late window is only ever shown from a step, so work that never calls step never
        // shows it.
        if (m_lateWindow && !m_lateWindow->isVisible() && m_since.elapsed() >= m_lateMs)
            m_lateWindow->show();
        QCoreApplication::processEvents();
        m_clock.start();
    }
    return !m_cancelled;
}

void ProgressTask::show(qint64 done)
{
    // With an unknown total the bar keeps its busy look and only the label moves.
    if (m_bar && m_total > 0)
        m_bar->setValue(int(qMin<qint64>(done, m_bar->maximum())));
    if (m_label) {
        const QLocale fr(QLocale::French);
        // Nothing to say before the first count.
        m_label->setText(done == 0 && m_total == 0 ? QString() : m_text.arg(fr.toString(done), fr.toString(m_total)));
    }
    emit progressed(done, m_total);
}

void ProgressTask::finish()
{
    end(nullptr);
}

void ProgressTask::finish(const QString &text)
{
    end(&text);
}

void ProgressTask::end(const QString *text)
{
    // Ending twice does nothing, so finish followed by the destructor is harmless.
    if (!m_running)
        return;
    m_running = false;
    if (!m_cancelled) {
        if (m_bar && m_total > 0 && m_done > m_total)
            setTotal(m_done);
        show(m_done);
        // A bar with maximum 0 is Qt's busy bar. Setting maximum 1 stops it, full when anything
        // was done and empty otherwise.
        if (m_bar && m_bar->maximum() == 0) {   // leave the busy look
            m_bar->setMaximum(1);
            m_bar->setValue(m_done > 0 ? 1 : 0);
        }
    } else if (m_bar) {
        // A cancelled run empties the bar. Keeping the maximum at least 1 also stops a busy bar.
        m_bar->setMaximum(qMax(1, m_bar->maximum()));
        m_bar->setValue(0);
    }
    // Without text, the label keeps the last progress that show wrote.
    if (m_label && text)
        m_label->setText(*text);
    // A locked widget deleted during the run is skipped.
    for (int i = 0; i < m_locked.size(); ++i)
        if (m_locked.at(i))
            m_locked.at(i)->setEnabled(m_wasEnabled.at(i));
    m_locked.clear();
    m_wasEnabled.clear();
    if (m_lateWindow)
        m_lateWindow->hide();
}

void ProgressTask::cancel()
{
    // Outside a run the call has no effect, and start resets the flag anyway.
    if (m_running)
        m_cancelled = true;
}

ProgressWindow::ProgressWindow(QWidget *parent, const QString &title)
    : m_window(std::make_unique<QDialog>(parent))
{
    m_window->setWindowTitle(title);
    // Window modality blocks the screen under it while leaving other windows usable, and step's
    // event processing keeps "Annuler" clickable.
    m_window->setWindowModality(Qt::WindowModal);
    auto *layout = new QVBoxLayout(m_window.get());
    auto *label = new QLabel(m_window.get());
    label->setAccessibleName(QStringLiteral("Progression"));
    auto *bar = new QProgressBar(m_window.get());
    bar->setMinimumWidth(320);
    auto *cancel = new QPushButton(QStringLiteral("Annuler"), m_window.get());
    layout->addWidget(label);
    layout->addWidget(bar);
    layout->addWidget(cancel, 0, Qt::AlignHCenter);
    // The task is a child of the dialog that the unique_ptr owns, so destroying the ProgressWindow
    // deletes both. The pointer from task() must not outlive it.
    m_task = new ProgressTask(bar, label, m_window.get());
    m_task->showAfter(m_window.get(), 500);
    QObject::connect(cancel, &QPushButton::clicked, m_task, &ProgressTask::cancel);
    // Closing the window is cancelling too.
    QObject::connect(m_window.get(), &QDialog::rejected, m_task, &ProgressTask::cancel);
}

ProgressWindow::~ProgressWindow() = default;
