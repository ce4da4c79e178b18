#pragma once

#include <QString>
#include <QUrl>

#include <functional>

// Opens web pages in the user's browser without waiting and without putting the address on a
// command line, where other users could read it (a token-login address carries the login
// token): through the desktop's URL portal on the session bus, or, where there is none,
// through a small page in a private folder that sends the browser on to the address, handed to
// the desktop's handler by its file name.
namespace urlopener {

// Opens an absolute "http" or "https" address; false (nothing opened) for anything else.
// `privateFolder` is where a forwarding page may be written (the work folder).
bool open(const QString &address, const QString &privateFolder);

// Tests see what would be opened instead (null puts the desktop back).
void setOpenerForTesting(std::function<void(const QUrl &)> opener);

} // namespace urlopener
