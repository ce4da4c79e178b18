/*
 * Turns calls from a page's script into notifications. uploadSkin_ checks the package on disk and
 * picks one of two notifications, while the other slots post a fixed one. All of them go through
 * postLater.
 */
#include "ZVExOperations.h"

#include "AccountTexts.h"
#include "MainQueue.h"
#include "NotificationCenter.h"

#include <QFileInfo>
#include <QStringList>

namespace {

void postLater(const QString &name, const QVariantMap &userInfo = {})
{
    // Name and userInfo are captured by value, since the caller's arguments are gone when the
    // block runs.
    mainqueue::async([name, userInfo] { NotificationCenter::defaultCenter().post(name, nullptr, userInfo); });
}

} // namespace

ZVExOperations::ZVExOperations(std::function<QString()> packagePath, QObject *parent)
    : QObject(parent), m_packagePath(std::move(packagePath))
{
}

const QStringList &ZVExOperations::scriptMethods()
{
    static const QStringList names{QStringLiteral("uploadSkin_"), QStringLiteral("cancelUpload"),
                                   QStringLiteral("closeWin"), QStringLiteral("loadNetErrorHtml")};
    return names;
}

void ZVExOperations::uploadSkin_(const QString &skinId)
{
    const QString path = m_packagePath ? m_packagePath() : QString();
    // An unset callback gives an empty path, and a folder fails isFile(), so both count as a
    // missing package.
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        postLater(accounttexts::kEditorUploadFileMissing);
        return;
    }
    postLater(accounttexts::kEditorUploadSkin, {{accounttexts::kSkinIDKey, skinId}});
}

void ZVExOperations::cancelUpload()
{
    postLater(accounttexts::kEditorUploadCancel);
}

void ZVExOperations::closeWin()
{
    // Observers cannot tell closing from cancelling.
    postLater(accounttexts::kEditorUploadCancel);
}

void ZVExOperations::loadNetErrorHtml()
{
    postLater(accounttexts::kEditorUploadNetErr);
}
