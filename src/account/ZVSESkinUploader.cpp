#include "ZVSESkinUploader.h"

#include "AccountSettings.h"
#include "AccountTexts.h"
#include "CFormat.h"
#include "FileManager.h"
#include "NotificationCenter.h"
#include "PathText.h"
#include "QueryText.h"
#include "ZVMultipartRequest.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTemporaryDir>

namespace {

void post(const QString &name, const QVariantMap &userInfo = {})
{
    NotificationCenter::defaultCenter().post(name, nullptr, userInfo);
}

// The "status=" of a redirect's address: the text after its first "status=", up to a second
// one when there is one; null without any.
QString statusInLocation(const QString &location)
{
    static const QString key = QStringLiteral("status=");
    const qsizetype first = location.indexOf(key);
    if (first < 0)
        return QString();
    const qsizetype start = first + key.size();
    const qsizetype second = location.indexOf(key, start);
    return location.mid(start, second < 0 ? -1 : second - start);
}

} // namespace

ZVSESkinUploader::ZVSESkinUploader(const QString &acc, const QString &token, const QString &skinId,
                                   ZVSkinUploadSource source, QNetworkAccessManager *network)
    : ZVSESyncAuth(network), m_skinID(skinId), m_acc(acc), m_token(token), m_source(std::move(source))
{
}

ZVSESkinUploader::~ZVSESkinUploader()
{
    if (QNetworkReply *reply = m_upload) {
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
}

void ZVSESkinUploader::uploadSkin()
{
    authToken();
}

void ZVSESkinUploader::authToken()
{
    m_step = -1;
    ZVSESyncAuth::authToken(m_token, m_acc);
    m_step = 0;
}

bool ZVSESkinUploader::redirectReceived(QNetworkReply &redirect, int number)
{
    m_step = number;
    if (number == 1) {
        // The account service reports its verdict on the token in the first redirect's address.
        const QString location = QString::fromUtf8(redirect.rawHeader("Location"));
        if (statusInLocation(location) != QStringLiteral("0")) {
            cancelAuthentication();
            end(accounttexts::kEditorAuthFail);
            return false;
        }
    } else if (number == 2) {
        // The site's cookies are set: the upload goes on while the rest of the chain is followed.
        if (uploadWithSkinID(m_skinID))
            post(accounttexts::kEditorUploadBegin);
    }
    return true;
}

void ZVSESkinUploader::authenticationEnded(int redirects, bool failed)
{
    // Past the second redirect the upload has its outcome of its own.
    if (redirects >= 2) {
        deleteWhenIdle();
        return;
    }
    // An authentication that stops short of the site's login is no upload either: say so
    // rather than leave the user waiting for nothing.
    end(failed ? accounttexts::kEditorUploadNetErr : accounttexts::kEditorUploadFail);
}

QUrl ZVSESkinUploader::uploadAddress(const QString &skinId)
{
    return querytext::address(accountsettings::skinSiteRoot(), QByteArrayLiteral("/skins/api/macupload/upload.php"),
                              querytext::query({{"ac", QStringLiteral("update")}, {"skinid", skinId}}));
}

QString ZVSESkinUploader::progressText(qint64 written, qint64 expected)
{
    const double percent = written > expected ? 100.0 : double(written) / double(expected) * 100.0;
    return cformat("%.0f", percent);
}

QByteArray ZVSESkinUploader::JPEGRepresentationOfImage(const Image &picture)
{
    if (picture.isNull())
        return QByteArray();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, QByteArrayLiteral("jpeg"));
    writer.setQuality(kJpegQuality);
    if (!writer.write(picture.qimage()))
        return QByteArray();
    return bytes;
}

std::pair<Image, Image> ZVSESkinUploader::renderPreviews()
{
    // The previews are made from a copy of the skin as the last save gathered it ("TMP" of the
    // work folder), in a folder of this upload's own beside the work folder.
    const QString work = m_source.workFolder ? m_source.workFolder() : QString();
    if (work.isEmpty() || !m_source.previews)
        return {};
    QTemporaryDir staging(pathtext::deletingLastComponent(work) + QStringLiteral("/upload-XXXXXX"));
    if (!staging.isValid())
        return {};
    if (!fileman::copyItem(pathtext::appendingComponent(work, QStringLiteral("TMP")),
                           staging.filePath(QStringLiteral("Skin"))))
        return {};
    return m_source.previews(staging.path());
}

bool ZVSESkinUploader::uploadWithSkinID(const QString &skinId)
{
    const QString packagePath = m_source.packagePath ? m_source.packagePath() : QString();
    QFile package(packagePath);
    if (packagePath.isEmpty() || !QFileInfo(packagePath).isFile() || !package.open(QIODevice::ReadOnly)) {
        end(accounttexts::kEditorUploadFileMissing);
        return false;
    }
    const QByteArray packageBytes = package.readAll();
    const auto [preview, wholePreview] = renderPreviews();

    ZVMultipartRequest request(uploadAddress(skinId));
    request.addMultipartDataToBody(JPEGRepresentationOfImage(preview), QStringLiteral("imgdata1"),
                                   QStringLiteral("img1.jpg"), QStringLiteral("image/jpeg"));
    request.addMultipartDataToBody(JPEGRepresentationOfImage(wholePreview), QStringLiteral("imgdata2"),
                                   QStringLiteral("img2.jpg"), QStringLiteral("image/jpeg"));
    request.addMultipartDataToBody(packageBytes, QStringLiteral("filedata"), QFileInfo(packagePath).fileName(),
                                   QStringLiteral("application/octet-stream"));

    QNetworkRequest sent = request.request();
    sent.setTransferTimeout(kUploadTimeoutMs);
    m_uploadAnswered = false;
    QNetworkReply *reply = network().post(sent, request.body());
    m_upload = reply;
    connect(reply, &QNetworkReply::uploadProgress, this, [this](qint64 written, qint64 expected) {
        if (expected > 0 && !m_ended)
            post(accounttexts::kEditorUpdateProgressBar, {{accounttexts::kProgressKey, progressText(written, expected)}});
    });
    connect(reply, &QNetworkReply::metaDataChanged, this, [this, reply] { uploadReplied(reply); });
    connect(reply, &QNetworkReply::finished, this, [this, reply] { uploadFinished(reply); });
    return true;
}

void ZVSESkinUploader::upload()
{
    uploadWithSkinID(m_skinID);
}

void ZVSESkinUploader::uploadReplied(QNetworkReply *reply)
{
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (reply != m_upload || m_uploadAnswered || !status.isValid())
        return;
    m_uploadAnswered = true;
    const int code = status.toInt();
    const auto cancel = [this, reply] {
        // Deleting the reply ends its request.
        m_upload = nullptr;
        reply->disconnect(this);
        reply->deleteLater();
    };
    switch (code) {
    case 200:
        cancel();
        end(accounttexts::kEditorUploadSuccess);
        break;
    case 413:
        cancel();
        end(accounttexts::kEditorUploadFileTooBig);
        break;
    case 417:
        cancel();
        end(accounttexts::kEditorUploadServerMaintain);
        break;
    case 507:
        // The package arrived; the site's answer is read to its end.
        end(accounttexts::kEditorUploadSuccessButServerFail);
        break;
    default:
        cancel();
        uploadNotSuccessWithStatusCode(code);
        break;
    }
}

void ZVSESkinUploader::uploadNotSuccessWithStatusCode(int)
{
    if (m_uploadTryTimes < kMaxRetries) {
        ++m_uploadTryTimes;
        upload();
        return;
    }
    end(accounttexts::kEditorUploadFail);
}

void ZVSESkinUploader::uploadFinished(QNetworkReply *reply)
{
    if (reply != m_upload)
        return;
    if (!m_uploadAnswered)
        uploadReplied(reply);
    if (reply != m_upload)
        return; // answered now, and sent again
    m_upload = nullptr;
    reply->deleteLater();
    // Finished without a status: the request did not get through.
    if (!m_uploadAnswered)
        end(accounttexts::kEditorUploadNetErr);
    deleteWhenIdle();
}

void ZVSESkinUploader::end(const QString &notice)
{
    if (m_ended)
        return;
    m_ended = true;
    post(notice);
    deleteWhenIdle();
}

void ZVSESkinUploader::deleteWhenIdle()
{
    if (m_ended && !m_upload && !isAuthenticating())
        deleteLater();
}
