#pragma once

#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

class QNetworkAccessManager;

// The token authentication at the account service: a GET whose answer is a chain of
// redirects, each of which may set cookies of the skin site (kept in the network manager's
// cookie jar, and so sent with every later request to the site). The hops are followed one by
// one so that a subclass sees each redirect as it comes. Main thread.
class ZVSESyncAuth : public QObject
{
    Q_OBJECT
public:
    static constexpr int kRequestTimeoutMs = 20 * 1000;
    static constexpr int kMaxRedirects = 20;

    // Requests go through `network` (the main manager when null).
    explicit ZVSESyncAuth(QNetworkAccessManager *network = nullptr, QObject *parent = nullptr);
    ~ZVSESyncAuth() override;

    // Starts the authentication of `token` for the account `acc`:
    // <account service>/act/authtoken?appid=1105&userid=<acc>&token=<token>&livetime=3600&
    // authtype=3&ru=<profile pages root>, each value percent-encoded.
    void authToken(const QString &token, const QString &acc);
    static QUrl authAddress(const QString &token, const QString &acc);

    bool isAuthenticating() const { return m_reply != nullptr; }

protected:
    // The `number`th redirect (from 1) has arrived with its answer's headers; answering false
    // ends the authentication here.
    virtual bool redirectReceived(QNetworkReply &redirect, int number) = 0;
    // The authentication ended after `redirects` redirects without being stopped; `failed` for
    // a transport failure or a time-out.
    virtual void authenticationEnded(int redirects, bool failed) = 0;

    QNetworkAccessManager &network() const;
    // Stops the authentication without reporting its end.
    void cancelAuthentication();

private:
    void send(const QUrl &url);
    void hopFinished();

    QNetworkAccessManager *m_network;
    QPointer<QNetworkReply> m_reply;
    int m_redirects = 0;
};
