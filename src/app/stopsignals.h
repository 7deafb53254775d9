#pragma once
// SIGTERM and SIGHUP (a session closing, the machine shutting down) stop
// the program whatever it shows: a screen, a modal box.  The handler only
// writes the signal's number into a socket pair; `stop` runs from whichever
// event loop is running (a modal box's too), never inside the handler.
#include <functional>

class QObject;

namespace StopSignals {

// Installs the handlers for SIGTERM and SIGHUP; false when the socket pair
// could not be made (the signals then keep their default action).  Called
// again (the same `stop` kept), it only sets the handlers back: the
// database engine, loaded at the first connection, puts its own.
bool install(QObject *parent, std::function<void(int signo)> stop);

} // namespace StopSignals
