#pragma once

#include <QString>

// Notification names and the texts the account, login and upload views show.
namespace accounttexts {

// Posted by the account client and the login sheet (process's notification centre).
inline const QString kEditorUserLoginNetErr = QStringLiteral("kEditorUserLoginNetErr");
inline const QString kEditorUserLoginPswErr = QStringLiteral("kEditorUserLoginPswErr");
// No account service to ask: its root is unset or not secure.
inline const QString kEditorUserLoginNoService = QStringLiteral("kEditorUserLoginNoService");
inline const QString kEditorLoginSuccess = QStringLiteral("kEditorLoginSuccess");
inline const QString kEditorLogOut = QStringLiteral("kEditorLogOut");
// Posted when the login sheet ends; the login view empties itself.
inline const QString kEditorUserEndLoginSheet = QStringLiteral("kEditorUserEndLoginSheet");
// Asks the edit window to show the login sheet again (after a refused token authentication).
inline const QString kEditorPopUpLoginView = QStringLiteral("kEditorPopUpLoginView");

// Publishing: the site's page asks for the upload (user info {"SkinID": the site's id of the
// skin}) or closes the sheet; the uploader reports its start, progress and one outcome.
inline const QString kEditorUploadSkin = QStringLiteral("kEditorUploadSkin");
inline const QString kSkinIDKey = QStringLiteral("SkinID");
inline const QString kEditorUploadCancel = QStringLiteral("kEditorUploadCancel");
inline const QString kEditorUploadBegin = QStringLiteral("kEditorUploadBegin");
// The upload's progress, user info {"progress": percent as text}.
inline const QString kEditorUpdateProgressBar = QStringLiteral("kEditorUpdateProgressBar");
inline const QString kProgressKey = QStringLiteral("progress");
inline const QString kEditorUploadSuccess = QStringLiteral("kEditorUploadSuccess");
inline const QString kEditorAuthFail = QStringLiteral("kEditorAuthFail");
inline const QString kEditorUploadFileMissing = QStringLiteral("kEditorUploadFileMissing");
inline const QString kEditorUploadNetErr = QStringLiteral("kEditorUploadNetErr");
inline const QString kEditorUploadFileTooBig = QStringLiteral("kEditorUploadFileTooBig");
inline const QString kEditorUploadServerMaintain = QStringLiteral("kEditorUploadServerMaintain");
inline const QString kEditorUploadSuccessButServerFail = QStringLiteral("kEditorUploadSuccessButServerFail");
inline const QString kEditorUploadFail = QStringLiteral("kEditorUploadFail");
inline const QString kEditorUploadFinish = QStringLiteral("kEditorUploadFinish");
// Another skin was opened or made: every sheet of the page ends.
inline const QString kEditorSkinChanged = QStringLiteral("kEditorSkinChanged");

// Login tips. The last character of the network tip is U+2EB4, as the tip has always read.
inline const QString netErrorTip = QStringLiteral("未检测到联网状态,请先联\u2EB4");
inline const QString mailDomainTipStart = QStringLiteral("登录失败,账号是否为@");
inline const QString mailDomainTipEnd = QStringLiteral("为后缀?");
inline const QString mailFormatTip = QStringLiteral("登录失败,账号是否为邮件格式?");
inline const QString wrongPasswordTip = QStringLiteral("账户名或密码错误");
inline const QString noServiceTip = QStringLiteral("未设置账号服务,暂时无法登录");

// Labels of the login sheet.
inline const QString accountLabel = QStringLiteral("账号");
inline const QString passwordLabel = QStringLiteral("密码");
inline const QString loginButton = QStringLiteral("登录");
inline const QString findPasswordLink = QStringLiteral("忘记密码?");
inline const QString signUpLink = QStringLiteral("注册账号");

// The progress sheet.
inline const QString uploadingText = QStringLiteral("正在上传");

// The Info page: its captions, the placeholders of its fields, the alert for a skin without a
// name or a description and the titles of its sheets.
inline const QString skinNameLabel = QStringLiteral("皮肤名称");
inline const QString skinVersionLabel = QStringLiteral("版本号");
inline const QString skinAuthorLabel = QStringLiteral("作者");
inline const QString authorMailLabel = QStringLiteral("邮箱");
inline const QString skinDescriptionLabel = QStringLiteral("皮肤说明");
inline const QString skinNamePlaceholder = QStringLiteral("Zorvi Mac 皮肤");
inline const QString skinVersionPlaceholder = QStringLiteral("1.0");
inline const QString skinAuthorPlaceholder = QStringLiteral("Zorvi输入法");
inline const QString authorMailPlaceholder = QStringLiteral("designer@example.net");
inline const QString skinDescriptionPlaceholder = QStringLiteral("在这里介绍一下你制作的皮肤吧！");
inline const QString missingInfoAlert = QStringLiteral("请填写“皮肤名称”和“皮肤说明”的相关信息");
inline const QString loginSheetTitle = QStringLiteral("登录");
inline const QString publishSheetTitle = QStringLiteral("发布皮肤");
inline const QString progressSheetTitle = QStringLiteral("上传皮肤");

} // namespace accounttexts
