#pragma once

#include <QByteArray>
#include <QNetworkRequest>
#include <QString>
#include <QUrl>

// A POST request with a multipart form body, laid out byte for byte the way the skin site's
// upload interface reads it. Each part is
//
//   "--" B CRLF
//   Content-Disposition: form-data; name="<field>"; filename="<file>" CRLF
//   Content-Length: <data length> CRLF
//   Content-Type: <type> CRLF
//   Content-Transfer-Encoding: binary CRLF
//   CRLF <data> CRLF
//   "--" B "--" CRLF CRLF
//
// so every part ends with a closing delimiter of its own (the site expects it so; a strict
// multipart reader would stop after the first part). The request's "Content-Type" names the
// boundary B and its "Content-Length" is the whole body's.
class ZVMultipartRequest
{
public:
    static inline const QByteArray kBoundary = QByteArrayLiteral("------------------ZorviSkinEditorBoundary");

    explicit ZVMultipartRequest(const QUrl &url);

    // Appends one part. A '"', CR or LF in the field or file name is written as %22, %0D or
    // %0A, so that a name cannot end its header line or its quotes early.
    void addMultipartDataToBody(const QByteArray &data, const QString &fieldName, const QString &fileName,
                                const QString &contentType);

    const QNetworkRequest &request() const { return m_request; }
    const QByteArray &body() const { return m_body; }

private:
    QNetworkRequest m_request;
    QByteArray m_body;
};
