/*
 * The server collects bytes per connection until a request is complete, records it, chooses a
 * response and closes the connection. All of it runs from Qt signals, so nothing is answered
 * unless the owning thread's event loop runs. A route comes before the queue, and the queue before
 * the default response.
 */
#include "LocalHttpServer.h"

#include <QTcpSocket>
#include <QUrlQuery>

QByteArray LocalHttpServer::Request::path() const
{
    const qsizetype q = target.indexOf('?');
    return q < 0 ? target : target.left(q);
}

QString LocalHttpServer::Request::queryValue(const QString &key) const
{
    const qsizetype q = target.indexOf('?');
    if (q < 0)
        return QString();
    // The first pair with the key wins. A "+" stays a plus sign, as only percent codes are
    // decoded.
    for (const QByteArray &pair : target.mid(q + 1).split('&')) {
        const qsizetype eq = pair.indexOf('=');
        const QByteArray name = eq < 0 ? pair : pair.left(eq);
        if (QString::fromUtf8(QByteArray::fromPercentEncoding(name)) == key)
            return QString::fromUtf8(QByteArray::fromPercentEncoding(eq < 0 ? QByteArray() : pair.mid(eq + 1)));
    }
    return QString();
}

LocalHttpServer::LocalHttpServer()
{
    // Port 0 lets the system pick a free port, so several servers can run side by side; root()
    // reports the one chosen.
    m_server.listen(QHostAddress::LocalHost, 0);
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        // One signal may stand for several waiting connections, hence the loop.
        while (QTcpSocket *socket = m_server.nextPendingConnection()) {
            socket->setParent(this);
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { serve(socket); });
        }
    });
}

QString LocalHttpServer::root() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort());
}

void LocalHttpServer::enqueue(int status, const QByteArray &body)
{
    m_queue.append(Response{status, body});
}

void LocalHttpServer::setDefaultResponse(int status, const QByteArray &body)
{
    m_default = Response{status, body};
}

void LocalHttpServer::route(const QByteArray &path, Handler handler)
{
    m_routes.insert(path, std::move(handler));
}

QString LocalHttpServer::closedRoot()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    // The port was free a moment ago and is closed again before use, so connections to it are
    // refused.
    const quint16 port = probe.serverPort();
    probe.close();
    return QStringLiteral("http://127.0.0.1:%1").arg(port);
}

void LocalHttpServer::serve(QTcpSocket *socket)
{
    // A request may arrive in pieces. Unfinished bytes wait in a property of the socket, and each
    // call parses again from the start.
    QByteArray buffer = socket->property("buffer").toByteArray() + socket->readAll();
    const qsizetype headerEnd = buffer.indexOf("\r\n\r\n");
    if (headerEnd < 0) {
        socket->setProperty("buffer", buffer);
        return;
    }
    Request request;
    // Splitting at the line feed leaves a carriage return on each line, which trimmed() removes.
    const QList<QByteArray> lines = buffer.left(headerEnd).split('\n');
    const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
    request.method = first.value(0);
    request.target = first.value(1);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines[i].indexOf(':');
        if (colon > 0)
            request.headers.insert(lines[i].left(colon).trimmed().toLower(), lines[i].mid(colon + 1).trimmed());
    }
    const qsizetype length = request.headers.value("content-length").toLongLong();
    // The 4 is the length of the blank line's "\r\n\r\n": with headerEnd 100 and a length of 20,
    // the request is complete at 124 bytes. Without a Content-Length header the length is 0.
    if (buffer.size() - headerEnd - 4 < length) {
        socket->setProperty("buffer", buffer);
        return;
    }
    request.body = buffer.mid(headerEnd + 4, length);
    socket->setProperty("buffer", buffer.mid(headerEnd + 4 + length));
    // Recorded before the answer is chosen, so requests whose connection is dropped are listed as
    // well.
    m_requests.append(request);

    const auto route = m_routes.constFind(request.path());
    const Response response = route != m_routes.cend() ? (*route)(request)
                              : m_queue.isEmpty()        ? m_default
                                                         : m_queue.takeFirst();
    if (response.status == 0) {
        // No answer at all: the connection just ends.
        socket->abort();
        return;
    }
    QByteArray out = "HTTP/1.1 " + QByteArray::number(response.status) + " Status\r\n";
    for (const auto &[name, value] : response.headers)
        out += name + ": " + value + "\r\n";
    out += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n";
    out += "Connection: close\r\n\r\n";
    out += response.body;
    socket->write(out);
    // Unlike abort(), this closes only after the written bytes have been sent.
    socket->disconnectFromHost();
}
