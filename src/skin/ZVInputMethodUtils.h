#pragma once

#include <QString>
#include <QVariant>
#include <QVariantMap>

// Facts about the installed input method and two guarded notification posters. The input
// method's bundle is a folder (Contents/Info.plist, Contents/Resources/...) whose location is
// the user default kInputMethodBundlePathKey; without it there is no installed input method.

inline const QString kInputMethodBundlePathKey = QStringLiteral("InputMethodBundlePath");
inline constexpr qint64 kInputMethodUtilsLogType = 29;

// The bundle folder from the user defaults, or "" when none is set.
QString GetInputMethodBundlePath();
// The bundle's Info.plist as a dictionary, or none. Read at most once per process: a
// dictionary once read is kept, a missing or unreadable file is tried again at the next call.
QVariant GetInfoDictionary();
// "CFBundleFullVersion" of the Info.plist, or a null string. A version once found is kept.
QString GetInputMethodVersion();
// Drops the kept dictionary and version, so that the next calls read the bundle again; for
// tests that install input methods of different versions.
void ForgetInputMethodInfoForTesting();
// Post with no object on the distributed or the process's notification centre; anything going
// wrong while posting is dropped.
void SendDistributedNotification(const QString &name, const QVariantMap &userInfo = {});
void SendNotification(const QString &name, const QVariantMap &userInfo = {});
