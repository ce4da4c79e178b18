#pragma once

#include <QString>

// The private per-user root that holds the editor's fixed-name temporary folders, so that none
// of them sits directly in a temporary folder shared by all users. The root lies under
// QDir::tempPath(), has mode 0700, is created without following a link placed there and is
// refused when another user owns it (a fresh private root with a unique name is used then).
class TempRoot
{
public:
    static QString path();
    // root/name, created with mode 0700 when missing. Returns "" when it cannot be made.
    static QString folder(const QString &name);

    // Puts the root elsewhere (tests); an empty path restores the default and forgets a
    // replacement chosen for a refused root.
    static void setPathForTesting(const QString &path);
};
