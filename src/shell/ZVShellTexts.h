#pragma once

#include <QString>

// The names the shell posts and observes and the texts its windows, menus and alerts show.
namespace shelltexts {

// Notifications (process's default centre).
inline const QString kEditorSkinChanged = QStringLiteral("kEditorSkinChanged");
inline const QString kEditorPopUpLoginView = QStringLiteral("kEditorPopUpLoginView");
inline const QString kEditorLoginSuccess = QStringLiteral("kEditorLoginSuccess");
inline const QString kEditorLogOut = QStringLiteral("kEditorLogOut");
// Keys no widget of the edit window took, user info {"event": QSharedPointer<KeyEvent>}.
inline const QString kKeyDownEvent = QStringLiteral("kKeyDownEvent");
inline const QString kKeyUpEvent = QStringLiteral("kKeyUpEvent");
inline const QString kEventKey = QStringLiteral("event");

// The document.
inline const QString kUntitledName = QStringLiteral("未命名.zvsk");
inline const QString kEditedSuffix = QStringLiteral(" — 已编辑");
inline const QString kPackageExtension = QStringLiteral("zvsk");

// The save question and the alerts.
inline const QString kSaveModifiedQuestion = QStringLiteral("是否保存对当前皮肤文件的修改？");
inline const QString kSaveUntitledQuestion = QStringLiteral("是否保存当前皮肤文件？");
inline const QString kSave = QStringLiteral("保存");
inline const QString kDontSave = QStringLiteral("不保存");
inline const QString kCancel = QStringLiteral("取消");
inline const QString kDamagedSkin = QStringLiteral("您所选择的皮肤文件已损坏，请检查皮肤文件");
inline const QString kMissingSkin = QStringLiteral("当前打开皮肤不存在");
inline const QString kSaveFailed = QStringLiteral("皮肤文件保存失败，请检查保存位置");
inline const QString kOK = QStringLiteral("确定");

// The panels.
inline const QString kOpenPrompt = QStringLiteral("打开");
inline const QString kSaveAsTitle = QStringLiteral("保存为");
inline const QString kSaveAsLabel = QStringLiteral("保存为：");

// The edit window's toolbar: identifiers and labels.
inline const QString kTabFacade = QStringLiteral("tab_facade");
inline const QString kTabNotification = QStringLiteral("tab_notifacation");
inline const QString kTabCheck = QStringLiteral("tab_checkout");
inline const QString kTabMessage = QStringLiteral("tab_message");
inline const QString kTabPublish = QStringLiteral("tab_publish");
inline const QString kFlexibleSpace = QStringLiteral("flexibleSpace");
inline const QString kFacadeLabel = QStringLiteral("外观");
inline const QString kNotificationLabel = QStringLiteral("通知");
inline const QString kCheckLabel = QStringLiteral("检查");
inline const QString kMessageLabel = QStringLiteral("信息");
inline const QString kPublishLabel = QStringLiteral("发布");

// The main menu.
inline const QString kFileMenu = QStringLiteral("文件");
inline const QString kNewSkinItem = QStringLiteral("新建皮肤");
inline const QString kOpenItem = QStringLiteral("打开…");
inline const QString kSaveItem = QStringLiteral("保存");
inline const QString kSaveAsItem = QStringLiteral("另存为…");
inline const QString kCloseItem = QStringLiteral("关闭");
inline const QString kQuitItem = QStringLiteral("退出");
inline const QString kEditMenu = QStringLiteral("编辑");
inline const QString kUndoItem = QStringLiteral("撤销");
inline const QString kAccountMenu = QStringLiteral("账号");
inline const QString kMySkinsItem = QStringLiteral("我的皮肤");
inline const QString kTasksItem = QStringLiteral("皮肤任务");
// The account items as the login state has them.
inline const QString kPersonalCentreFormat = QStringLiteral("%@ 个人中心");
inline const QString kLogOutItem = QStringLiteral("注销");
inline const QString kLogInItem = QStringLiteral("登录");
inline const QString kSignUpItem = QStringLiteral("注册");

// The start window's buttons (drawn into their pictures).
inline const QString kCreateButton = QStringLiteral("新建皮肤");
inline const QString kOpenButton = QStringLiteral("打开皮肤");

// Pages of the skin site that the account menu opens through the token login.
inline const QString kMySkinsPage = QStringLiteral("/skins/myskins.php");
inline const QString kTaskPage = QStringLiteral("/skins/task.php");
inline const QString kUserCentrePage = QStringLiteral("/skins/ucenter.php");

// Debug traces.
inline const char kPublishTrace[] = "show 发行";
inline const char kFileExitTrace[] = "fileExit = > %s";

} // namespace shelltexts
