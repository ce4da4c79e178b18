#pragma once

#include "ShellTestSupport.h"

#include "AppServices.h"
#include "ZVAppDelegate.h"
#include "ZVDragWindow.h"
#include "ZVEditWindowController.h"

#include <QDir>
#include <QImage>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

// The application's pages, installed before the edit window is first made, as the program
// does. Include this header in one file of a test binary that links appservices and
// shell_test_support.
class ApplicationPages : public testing::Environment
{
public:
    void SetUp() override { appservices::install(); }
};
inline const auto *const kApplicationPages = testing::AddGlobalTestEnvironment(new ApplicationPages);

// A person opens a skin made from the built-in default skin in the real edit window and
// chooses one of its toolbar tabs.
class EditWindowPageTest : public ShellTest
{
protected:
    // Opens the skin, shows the window and chooses the tab; the page of the tab.
    QWidget *openOnTab(qint64 tag)
    {
        if (!delegate()->openPackage(makePackage(QStringLiteral("default.zvsk"), QStringLiteral("n"))))
            return nullptr;
        controller = delegate()->editWindowController();
        controller->window()->show();
        QTest::mouseClick(controller->tabButton(tag), Qt::LeftButton);
        return controller->page(tag);
    }
    // The window as it shows, also kept as `name` in `folder` for a person to look at.
    QImage shot(const QString &folder, const QString &name) const
    {
        QDir().mkpath(folder);
        const QImage picture = controller->window()->grab().toImage().convertToFormat(QImage::Format_ARGB32);
        picture.save(QDir(folder).filePath(name));
        return picture;
    }

    ZVEditWindowController *controller = nullptr;
};
