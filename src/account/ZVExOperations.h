#pragma once

#include <QObject>
#include <QString>

#include <functional>

// The script object "ExOperations" of the publish sheet's pages (ZVWebPage offers it): the
// skin site's page goes on with the upload, closes the sheet or shows the offline page through
// it. Only these four methods are reachable from a page. Each posts its notification on the
// main queue, after the script's call has returned; the page reacts to them (main thread).
class ZVExOperations : public QObject
{
    Q_OBJECT
public:
    // `packagePath` answers where the saved skin package is (the application delegate's
    // saveSkinPath), asked at each upload request.
    explicit ZVExOperations(std::function<QString()> packagePath, QObject *parent = nullptr);

    // "kEditorUploadFileMissing" when no file is at the package path, else "kEditorUploadSkin"
    // with {"SkinID": skinId}.
    Q_INVOKABLE void uploadSkin_(const QString &skinId);
    // "kEditorUploadCancel".
    Q_INVOKABLE void cancelUpload();
    Q_INVOKABLE void closeWin();
    // "kEditorUploadNetErr".
    Q_INVOKABLE void loadNetErrorHtml();

    // The names a page may call.
    static const QStringList &scriptMethods();

private:
    std::function<QString()> m_packagePath;
};
