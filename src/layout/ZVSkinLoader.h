#pragma once

#include "GuardedPointer.h"
#include "ZVCandiViewSettingProtocol.h"
#include "ZVError.h"
#include "ZVHummingViewSettingProtocol.h"
#include "ZVNotifViewProtocol.h"

#include <QString>
#include <QVariantMap>

#include <functional>

// Loads a skin folder the way the input method does and hands it to three views: the candidate
// window, the view of the humming notifications and the view of the banner and growl
// notifications. A folder that holds a sub-folder "Skin" is a Mac skin ("skin.plist" at the top
// of "Skin"), any other folder a PC skin ("skin.ini" at its own top); the file is found
// ignoring letter case. Every load makes a fresh picture source for the skin folder
// (ZVSkinSourceLoader). Main thread only.
//
// After every load of an existing folder, failed ones included, the loader announces which
// notification the skin's author chose as the default: by default the input method hears it
// as "kZVSkinProtocolAuthorSpecifiedNotification" on the distributed centre. A loader whose
// loads are only previews (the off-screen preview renderer, the check pages) sets no announcer,
// so that it never changes what a running input method shows.
//
// The loader does not own its views (their owner usually owns the loader); a view destroyed
// before a load is simply not told.
class ZVSkinLoader
{
public:
    // The loader's own error: a folder without the description its kind needs.
    static inline const QString kErrorDomain = QStringLiteral("LoadSkinErr");
    static constexpr qint64 kSkinIncomplete = 1010;
    static inline const QString kAuthorSpecifiedNotification = QStringLiteral("kZVSkinProtocolAuthorSpecifiedNotification");
    static inline const QString kAuthorSpecifiedKey = QStringLiteral("AuthorSpecifiedNotification");

    // Told the notification's name and user info: {"AuthorSpecifiedNotification": the decimal
    // text of the loaded Mac skin's default notification, "0" for every other load}.
    using Announcer = std::function<void(const QString &name, const QVariantMap &userInfo)>;

    ZVSkinLoader();
    ZVSkinLoader(const ZVSkinLoader &) = delete;
    ZVSkinLoader &operator=(const ZVSkinLoader &) = delete;

    // A shared loader, made on first use and never destroyed.
    static ZVSkinLoader &defaultLoader();

    ZVCandiViewSettingProtocol *candiView() const { return m_candiView; }
    void setCandiView(ZVCandiViewSettingProtocol *view) { m_candiView = view; }
    ZVHummingViewSettingProtocol *hummingView() const { return m_hummingView; }
    void setHummingView(ZVHummingViewSettingProtocol *view) { m_hummingView = view; }
    ZVNotifViewProtocol *notifView() const { return m_notifView; }
    void setNotifView(ZVNotifViewProtocol *view) { m_notifView = view; }
    // Null: loads announce nothing.
    void setAnnouncer(Announcer announcer) { m_announcer = std::move(announcer); }
    bool announces() const { return bool(m_announcer); }

    // True when a skin was found, read and handed to the views. False without an error, the
    // views untouched and nothing announced, when `path` is no folder. False with an error and
    // the views untouched when the kind's description is missing ("LoadSkinErr" 1010, {"":
    // "皮肤不完整"}) or a Mac skin is refused by ZVSkinFileUtility::initSkinFile (with
    // `versionCheck` handed on). A "skin.ini" that cannot be read loads its default setting.
    bool loadSkinAtPath(const QString &path, ZVError *error, bool versionCheck);
    // With the version check.
    bool loadSkinAtPath(const QString &path, ZVError *error = nullptr);

private:
    GuardedPointer<ZVCandiViewSettingProtocol> m_candiView;
    GuardedPointer<ZVHummingViewSettingProtocol> m_hummingView;
    GuardedPointer<ZVNotifViewProtocol> m_notifView;
    Announcer m_announcer;
};
