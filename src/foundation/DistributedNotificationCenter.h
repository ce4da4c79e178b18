#pragma once

#include <QString>
#include <QVariantMap>

// Notifications for other processes: each post is a D-Bus signal on the session bus, with the
// notification's name and user info as its arguments (signature "sa{sv}"). Without a session
// bus, or with user info the bus cannot carry (anything but texts, numbers, flags, data, and
// lists and dictionaries of them), the post is dropped without a word.
class DistributedNotificationCenter
{
public:
    static constexpr const char *objectPath = "/local/zorvi/Notifications";
    static constexpr const char *interfaceName = "local.zorvi.Notifications";
    static constexpr const char *signalName = "Posted";

    static DistributedNotificationCenter &defaultCenter();

    void post(const QString &name, const QVariantMap &userInfo = {});
};
