/*
 * Builds the form body in one buffer, part by part. Each added part brings its own closing
 * delimiter, and both headers are then set again, so request and body agree after every call.
 */
#include "ZVMultipartRequest.h"

namespace {

QByteArray headerValue(const QString &text)
{
    QByteArray bytes = text.toUtf8();
    // For example, the name a"b is written as a%22b.
    bytes.replace('"', "%22");
    bytes.replace('\r', "%0D");
    bytes.replace('\n', "%0A");
    return bytes;
}

} // namespace

ZVMultipartRequest::ZVMultipartRequest(const QUrl &url) : m_request(url) {}

void ZVMultipartRequest::addMultipartDataToBody(const QByteArray &data, const QString &fieldName,
                                                const QString &fileName, const QString &contentType)
{
    m_body += "--" + kBoundary + "\r\n";
    m_body += "Content-Disposition: form-data; name=\"" + headerValue(fieldName) + "\"; filename=\""
              + headerValue(fileName) + "\"\r\n";
    // Counts the bytes of this part's data alone, without its header lines or delimiters.
    m_body += "Content-Length: " + QByteArray::number(data.size()) + "\r\n";
    m_body += "Content-Type: " + headerValue(contentType) + "\r\n";
    m_body += "Content-Transfer-Encoding: binary\r\n";
    m_body += "\r\n";
    m_body += data;
    m_body += "\r\n";
    m_body += "--" + kBoundary + "--\r\n\r\n";

    m_request.setRawHeader("Content-Type", "multipart/form-data; boundary=" + kBoundary);
    // Replaces the length set for the previous part.
    m_request.setRawHeader("Content-Length", QByteArray::number(m_body.size()));
}
