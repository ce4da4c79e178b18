#pragma once

#include "Image.h"
#include "ZVSESyncAuth.h"

#include <QNetworkReply>
#include <QPointer>
#include <QString>

#include <functional>
#include <utility>

// Where an upload takes the skin from. The application's comes from the application delegate
// and the preview renderer.
struct ZVSkinUploadSource
{
    // The work folder (the application delegate's sourceTmpPath); its "TMP" holds the skin as
    // the last save gathered it.
    std::function<QString()> workFolder;
    // The saved package (the application delegate's saveSkinPath).
    std::function<QString()> packagePath;
    // The candidate window and the whole preview of the skin in `folder`/Skin.
    std::function<std::pair<Image, Image>(const QString &folder)> previews;
};

// Publishes the saved skin under the id the skin site gave it: authenticates the account's
// login token (ZVSESyncAuth; its redirects set the site's login cookies), then posts the
// package with two JPEG previews to the site's upload interface, reports the sending's
// progress and ends with one outcome notice:
//
//   "kEditorUploadSuccess" (200), "kEditorUploadFileTooBig" (413),
//   "kEditorUploadServerMaintain" (417), "kEditorUploadSuccessButServerFail" (507, its answer
//   read to the end), "kEditorUploadFail" (any other status three times, or an authentication
//   that ends before its second redirect), "kEditorAuthFail" (the account service refused the
//   token), "kEditorUploadFileMissing" (the saved package is gone), "kEditorUploadNetErr" (no
//   answer).
//
// "kEditorUploadBegin" is posted once the upload request is under way, and
// "kEditorUpdateProgressBar" {"progress": "%.0f" of the percent sent} while it sends. The
// uploader owns itself: it is deleted once its outcome is posted and nothing it sent is open.
// Main thread.
class ZVSESkinUploader : public ZVSESyncAuth
{
    Q_OBJECT
public:
    static constexpr int kMaxRetries = 2;
    static constexpr int kUploadTimeoutMs = 60 * 1000;
    static constexpr int kJpegQuality = 50;

    // For the account `acc` with its login `token` and the site's id of the skin.
    ZVSESkinUploader(const QString &acc, const QString &token, const QString &skinId, ZVSkinUploadSource source,
                     QNetworkAccessManager *network = nullptr);
    ~ZVSESkinUploader() override;

    QString skinID() const { return m_skinID; }
    QString acc() const { return m_acc; }
    // -1 before the authentication is sent, then the number of its redirects seen.
    int step() const { return m_step; }
    int uploadTryTimes() const { return m_uploadTryTimes; }

    // Starts: the authentication, then the upload.
    void uploadSkin();

    // The upload's address: <skin site>/skins/api/macupload/upload.php?ac=update&skinid=<id>.
    static QUrl uploadAddress(const QString &skinId);
    // "%.0f" of the percent sent; "100" when more was written than expected.
    static QString progressText(qint64 written, qint64 expected);
    // The picture as JPEG at quality 50 (the compression factor 0.5); empty for none.
    static QByteArray JPEGRepresentationOfImage(const Image &picture);

protected:
    bool redirectReceived(QNetworkReply &redirect, int number) override;
    void authenticationEnded(int redirects, bool failed) override;

private:
    void authToken();
    // Renders the previews and starts the upload request; false (with "kEditorUploadFileMissing"
    // posted) when the saved package is gone.
    bool uploadWithSkinID(const QString &skinId);
    std::pair<Image, Image> renderPreviews();
    void upload();
    void uploadReplied(QNetworkReply *reply);
    void uploadNotSuccessWithStatusCode(int status);
    void uploadFinished(QNetworkReply *reply);
    void end(const QString &notice);
    void deleteWhenIdle();

    QString m_skinID;
    QString m_acc;
    QString m_token;
    ZVSkinUploadSource m_source;
    int m_step = -1;
    int m_uploadTryTimes = 0;
    bool m_ended = false;
    QPointer<QNetworkReply> m_upload;
    bool m_uploadAnswered = false;
};
