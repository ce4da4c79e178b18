#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QTcpServer>

#include <functional>
#include <utility>

// A small HTTP/1.1 server on 127.0.0.1 for the tests, served by the thread that made it (the
// main thread: a test that sends from a worker spins the event loop while it waits). A request
// to a routed path is answered by its handler; any other with the next queued response, or
// with the default one.
class LocalHttpServer : public QObject
{
    Q_OBJECT
public:
    struct Request
    {
        QByteArray method;
        // Path and query as sent ("/act/gettoken?userid=...").
        QByteArray target;
        QMap<QByteArray, QByteArray> headers; // names in lower case
        QByteArray body;

        QByteArray path() const;
        // The query's value of `key`, percent-decoded; a null string when absent.
        QString queryValue(const QString &key) const;
    };
    struct Response
    {
        // 0: the connection is dropped without an answer.
        int status = 200;
        QByteArray body;
        // Further headers, in order ("Location", "Set-Cookie", "Content-Type", ...).
        QList<std::pair<QByteArray, QByteArray>> headers;
    };
    using Handler = std::function<Response(const Request &)>;

    LocalHttpServer();

    // "http://127.0.0.1:<port>".
    QString root() const;
    void enqueue(int status, const QByteArray &body);
    void setDefaultResponse(int status, const QByteArray &body);
    // Answers every request to `path` (without the query) with `handler`.
    void route(const QByteArray &path, Handler handler);
    const QList<Request> &requests() const { return m_requests; }

    // A root where nothing listens: requests there fail at once.
    static QString closedRoot();

private:
    void serve(class QTcpSocket *socket);

    QTcpServer m_server;
    QMap<QByteArray, Handler> m_routes;
    QList<Response> m_queue;
    Response m_default;
    QList<Request> m_requests;
};
