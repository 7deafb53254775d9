#pragma once
// Whether the Firebird server named in a database name answers at all.
// The client library waits up to three minutes for a server that accepts
// the connection and then stays silent; this asks first, with a time limit.
#include <QString>

namespace ServerProbe {

// Host and port of "host[/port]:path"; false for a bare path (embedded engine).
bool serverOf(const QString &databaseName, QString *host, quint16 *port);

// True when the server answers the opening of a Firebird conversation within
// timeoutMs (or when the name is a bare path); otherwise *why gets the
// French reason. Paint events go on while it waits; user input does not.
bool answers(const QString &databaseName, int timeoutMs, QString *why = nullptr);

} // namespace ServerProbe
