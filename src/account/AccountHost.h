#pragma once

#include <QString>

#include <functional>

// What the account views need from the application around them. The application installs the
// application delegate's page opener at start; until then pages open through QDesktopServices.
namespace accounthost {

// Opens a web page in the user's browser.
void openUrl(const QString &address);
// Replaces the opener (the application delegate's, or a test's); null restores the default.
void setUrlOpener(std::function<void(const QString &)> opener);

} // namespace accounthost
