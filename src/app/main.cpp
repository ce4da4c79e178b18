// The skin editor: starts on its start window; packages named on the command line are opened
// as documents. A second start hands its packages over to the editor that is running.

#include "AppServices.h"
#include "InstanceHandOff.h"
#include "ZVAppDelegate.h"

#include <QApplication>
#include <QFileInfo>
#include <QStringList>
#include <QWidget>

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
    QApplication::setApplicationName(QStringLiteral("skin-editor"));
    QApplication::setApplicationVersion(QStringLiteral(SKIN_EDITOR_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral("local.zorvi.SkinEditor"));
    // The editor ends only through the application delegate, which cleans up first.
    QApplication::setQuitOnLastWindowClosed(false);

    QStringList packages;
    for (const QString &argument : QApplication::arguments().mid(1))
        packages.append(QFileInfo(argument).absoluteFilePath());

    InstanceHandOff handOff;
    if (!handOff.isFirst()) {
        if (handOff.handOver(packages))
            return 0;
        std::fprintf(stderr, "skin-editor: another editor is running but does not answer; starting anyway.\n");
    }

    appservices::install();
    ZVAppDelegate *delegate = ZVAppDelegate::sharedDelegate();
    delegate->applicationDidFinishLaunching();
    handOff.listen([delegate](const QString &path) { delegate->applicationOpenFile(path); },
                   [delegate] {
                       if (QWidget *window = delegate->window()) {
                           window->show();
                           window->raise();
                           window->activateWindow();
                       }
                   });
    for (const QString &path : packages)
        delegate->applicationOpenFile(path);
    return app.exec();
}
