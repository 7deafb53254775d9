/*
 * Turns SIGTERM and SIGHUP into a call to the stop function on the Qt event loop. The handler
 * writes the signal number as one byte into a socket pair, and a QSocketNotifier on the other end
 * reads it and calls stop. Only the first install creates the pair and the notifier; later calls
 * only set the handlers again, so the first call's stop is the one kept.
 */
#include "stopsignals.h"

#include <QSocketNotifier>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int g_pair[2] = {-1, -1};

void onSignal(int signo)
{
    const char c = char(signo);
    // async-signal-safe; a full pair means a stop is on its way already
    [[maybe_unused]] const ssize_t n = ::write(g_pair[0], &c, 1);
}

} // namespace

namespace StopSignals {

bool install(QObject *parent, std::function<void(int signo)> stop)
{
    if (g_pair[0] < 0) {
        if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_pair) != 0)
            return false;
        auto *notifier = new QSocketNotifier(g_pair[1], QSocketNotifier::Read, parent);
        QObject::connect(notifier, &QSocketNotifier::activated, notifier, [notifier, stop] {
            // Disabled first, so stop runs once even if more signals arrive.
            notifier->setEnabled(false);
            char c = 0;
            if (::read(g_pair[1], &c, 1) != 1)
                c = SIGTERM;
            stop(int(c));
        });
    }
    struct sigaction sa = {};
    sa.sa_handler = onSignal;
    sigemptyset(&sa.sa_mask);
    // SA_RESTART lets system calls interrupted by the signal resume.
    sa.sa_flags = SA_RESTART;
    return ::sigaction(SIGTERM, &sa, nullptr) == 0 && ::sigaction(SIGHUP, &sa, nullptr) == 0;
}

} // namespace StopSignals
