// The skin editor: starts on its start window; packages named on the command line are opened
// as documents.

#include "AppServices.h"
#include "ZVAppDelegate.h"

#include <QApplication>
#include <QStringList>

#include <cstdio>

namespace {

// Qt's X11 and Wayland back ends end the process when they find no display; say how to run
// the editor instead.
bool hasDisplay()
{
    return !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

} // namespace

int main(int argc, char **argv)
{
    if (!hasDisplay()) {
        std::fprintf(stderr, "skin-editor: no display found (DISPLAY and WAYLAND_DISPLAY are unset).\n"
                             "Start it on a desktop, or without one through scripts/run, which uses xvfb-run.\n");
        return 1;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationVersion(QStringLiteral(SKIN_EDITOR_VERSION));
    // The editor ends only through the application delegate, which cleans up first.
    QApplication::setQuitOnLastWindowClosed(false);

    appservices::install();
    ZVAppDelegate *delegate = ZVAppDelegate::sharedDelegate();
    delegate->applicationDidFinishLaunching();
    const QStringList arguments = QApplication::arguments().mid(1);
    for (const QString &path : arguments)
        delegate->applicationOpenFile(path);
    return app.exec();
}
