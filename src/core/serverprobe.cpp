/*
 * Checks that the server named in a "host[/port]:path" database name answers before the client
 * library is asked to connect. serverOf splits the name. answers opens a TCP socket, sends the
 * opening packet once the socket is connected, and waits in a local event loop. The wait ends when
 * data arrives, the peer closes, a socket error occurs or the timer fires.
 */
#include "serverprobe.h"

#include <QEventLoop>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QTimer>
#include <QtEndian>

namespace ServerProbe {

bool serverOf(const QString &databaseName, QString *host, quint16 *port)
{
    // The host needs at least two characters with no '/', ':' or '\\'. A drive letter such as
    // "C:\\db.fdb" therefore does not match and counts as a bare path. "srv/3051:/data/x.fdb"
    // gives host "srv" and port 3051.
    static const QRegularExpression re(QStringLiteral("^([^/:\\\\]{2,})(?:/(\\d{1,5}))?:(.+)$"));
    const QRegularExpressionMatch m = re.match(databaseName.trimmed());
    if (!m.hasMatch())
        return false;
    *host = m.captured(1);
    const uint p = m.captured(2).isEmpty() ? 3050u : m.captured(2).toUInt();
    *port = static_cast<quint16>(p > 0 && p < 65536 ? p : 3050);
    return true;
}

namespace {

// The first packet of the wire protocol (op_connect, attach, one protocol
// offered). Any answer, even a refusal, shows a live server.
QByteArray connectPacket(const QByteArray &path)
{
    QByteArray out;
    auto put = [&out](quint32 v) {
        const quint32 be = qToBigEndian(v);
        out.append(reinterpret_cast<const char *>(&be), 4);
    };
    // Each byte string is sent as its length, then the bytes, then zero padding up to a multiple
    // of four. A 5-byte path takes 4 + 5 + 3 = 12 bytes.
    auto bytes = [&](const QByteArray &b) {
        put(static_cast<quint32>(b.size()));
        out.append(b);
        while (out.size() % 4)
            out.append('\0');
    };
    put(1);    // op_connect
    put(19);   // op_attach
    put(3);    // connect version 3
    put(1);    // generic architecture
    bytes(path);
    put(1);    // one protocol
    bytes(QByteArray());
    put(10); put(1); put(2); put(5); put(1);   // version 10, generic, rpc..lazy, weight
    return out;
}

} // namespace

bool answers(const QString &databaseName, int timeoutMs, QString *why)
{
    QString host;
    quint16 port = 3050;
    // A bare path names no server, so nothing is probed and the connection is left to the client
    // library.
    if (!serverOf(databaseName, &host, &port))
        return true;
    // Everything after the first ':' is the path, because the host and port part cannot contain a
    // colon.
    const QString path = databaseName.mid(databaseName.indexOf(QLatin1Char(':')) + 1);

    QTcpSocket socket;
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    bool answered = false, refused = false;
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    QObject::connect(&socket, &QTcpSocket::connected, &loop, [&] {
        socket.write(connectPacket(path.toUtf8()));
    });
    QObject::connect(&socket, &QTcpSocket::readyRead, &loop, [&] { answered = true; loop.quit(); });
    QObject::connect(&socket, &QTcpSocket::disconnected, &loop, [&] { answered = true; loop.quit(); });
    // Refusal, an unknown host and other socket errors set refused. Only the server closing the
    // connection counts as an answer.
    QObject::connect(&socket, &QTcpSocket::errorOccurred, &loop, [&](QAbstractSocket::SocketError e) {
        if (e == QAbstractSocket::RemoteHostClosedError)
            answered = true;
        else
            refused = true;
        loop.quit();
    });
    socket.connectToHost(host, port);
    timer.start(timeoutMs);
    // If no handler quits first, the timer ends the wait with answered and refused both false,
    // which selects the "does not answer" reason.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    // Closing our end must not count as the server's answer.
    QObject::disconnect(&socket, nullptr, &loop, nullptr);
    socket.abort();
    if (answered)
        return true;
    // The port is named only when it is not 3050. The timeout is shown in whole seconds rounded
    // up, so 1500 ms reads "2 s".
    if (why) {
        const QString where = host + (port != 3050 ? QLatin1Char('/') + QString::number(port) : QString());
        *why = refused ? QStringLiteral("Le serveur ") + where + QStringLiteral(" refuse la connexion ou est introuvable.")
                       : QStringLiteral("Le serveur ") + where + QStringLiteral(" ne répond pas (aucune réponse en ")
                                 + QString::number((timeoutMs + 999) / 1000)
                                 + QStringLiteral(" s) : vérifiez qu'il fonctionne, puis recommencez.");
    }
    return false;
}

} // namespace ServerProbe
