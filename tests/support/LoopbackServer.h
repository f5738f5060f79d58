#pragma once

// A web server on the loopback interface for the tests of what talks to the web: fixed answers
// by path (and method), and paths that take the connection and never answer.

#include <QHash>
#include <QObject>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>

#include <optional>

/// Ports to listen on, the first free one taken; {0, 0}: any port the system hands out.
struct PortRange {
    quint16 first = 0;
    quint16 last = 0;
};

/// Where pages for the web engine are served: it refuses some well-known ports.
inline constexpr PortRange EnginePorts { 8765, 8799 };

/// A port of the range with nothing listening on it: a connection there is refused at once.
/// Taken from the end of the range, away from the servers, which take its start. 0 if none.
inline quint16 closedPort(PortRange range = {})
{
    for (int port = range.last; port >= range.first; --port) {
        QTcpServer free;
        if (free.listen(QHostAddress::LocalHost, quint16(port)))
            return free.serverPort();
    }
    return 0;
}

/// Answers requests by path, each with a fixed status, body and redirect; a path it has no
/// answer for is taken and never answered (see `answerTheRest`). Logs every request it reads
/// in full as "METHOD /path", answered or not.
class LoopbackServer : public QObject {
public:
    /// A fixed reply. A redirect names its target in `location`; a HEAD gets no body.
    struct Answer {
        int status = 200;
        QByteArray body;
        QByteArray location;
    };

    explicit LoopbackServer(PortRange ports = {})
    {
        connect(&m_server, &QTcpServer::newConnection, this, &LoopbackServer::accept);
        for (quint32 port = ports.first; port <= ports.last && !m_server.isListening(); ++port)
            m_server.listen(QHostAddress::LocalHost, quint16(port));
    }
    bool isListening() const { return m_server.isListening(); }
    QString url(const QString& path) const
    {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(path);
    }

    /// How `path` is answered; with a method, only requests of that method (before the
    /// path's answer for any method).
    void answer(const QByteArray& path, const Answer& a, const QByteArray& method = {})
    {
        m_answers[method + ' ' + path] = a;
    }
    /// A page of HTML, answered with 200.
    void page(const QByteArray& path, const QByteArray& html) { answer(path, { 200, html, {} }); }
    /// How every path without an answer of its own is answered, instead of never.
    void answerTheRest(const Answer& a) { m_rest = a; }

    QStringList requests;

private:
    void accept()
    {
        while (QTcpSocket* socket = m_server.nextPendingConnection()) {
            socket->setParent(this);
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { read(socket); });
            connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
                m_buffers.remove(socket);
                socket->deleteLater();
            });
        }
    }
    void read(QTcpSocket* socket)
    {
        QByteArray& buffer = m_buffers[socket];
        buffer += socket->readAll();
        if (!buffer.contains("\r\n\r\n"))
            return;
        const QList<QByteArray> line = buffer.left(buffer.indexOf("\r\n")).split(' ');
        buffer.clear();
        if (line.size() < 2)
            return;
        const QByteArray& method = line[0];
        const QByteArray& path = line[1];
        requests << QString::fromLatin1(method + ' ' + path);
        if (const auto a = m_answers.constFind(method + ' ' + path); a != m_answers.cend())
            respond(socket, method, *a);
        else if (const auto any = m_answers.constFind(' ' + path); any != m_answers.cend())
            respond(socket, method, *any);
        else if (m_rest)
            respond(socket, method, *m_rest);
        // else silent: the connection stays open until the client gives up
    }
    static QByteArray reason(int status)
    {
        switch (status) {
        case 200:
            return "OK";
        case 301:
            return "Moved Permanently";
        case 302:
            return "Found";
        case 404:
            return "Not Found";
        case 405:
            return "Method Not Allowed";
        case 500:
            return "Internal Server Error";
        default:
            return "Status";
        }
    }
    static void respond(QTcpSocket* socket, const QByteArray& method, const Answer& a)
    {
        QByteArray reply
            = "HTTP/1.1 " + QByteArray::number(a.status) + ' ' + reason(a.status) + "\r\n";
        if (!a.location.isEmpty())
            reply += "Location: " + a.location + "\r\n";
        reply += "Content-Type: text/html; charset=utf-8\r\nContent-Length: "
            + QByteArray::number(a.body.size()) + "\r\nConnection: close\r\n\r\n";
        if (method != "HEAD")
            reply += a.body;
        socket->write(reply);
        socket->disconnectFromHost();
    }

    QTcpServer m_server;
    QHash<QByteArray, Answer> m_answers; // by "METHOD /path", " /path" for any method
    std::optional<Answer> m_rest;
    QHash<QTcpSocket*, QByteArray> m_buffers;
};
