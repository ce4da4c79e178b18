/*
 * Sets up and takes down the state that the controller shares with the application: the delegate's
 * source loader and skin, the undo manager and the undo stack. The constructor writes the
 * pictures, installs the loader, opens a skin and only then creates, shows and wakes the
 * controller. Tests act through the controller, through posted key releases or by opening another
 * skin, and read the result from the canvas, the model and the stack. The destructor drops the
 * controller before it clears what the controller was using.
 */
#pragma once

// A canvas controller on screen over the application delegate's open skin: the sample skin
// with its pictures as files in a skin folder, observed for undo.

#include "AppearanceFixture.h"
#include "AppearanceTestSupport.h"
#include "ClipView.h"
#include "KeyEvent.h"
#include "NotificationCenter.h"
#include "ScrollHost.h"
#include "TestClock.h"
#include "Window.h"
#include "ZVAppDelegate.h"
#include "ZVCandiEditorSelectedView.h"
#include "ZVCandiEditorView.h"
#include "ZVCandiEditorViewController.h"
#include "ZVAppearanceNotifications.h"
#include "ZVShellTexts.h"
#include "ZVSKinEditorSkinObject.h"
#include "ZVSkinData.h"
#include "ZVSkinEditorCandiView.h"
#include "ZVSkinEditorSourceLoader.h"
#include "ZVUndoManager.h"
#include "ZVUndoStack.h"

#include <QApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

class Controller : public testing::Test
{
protected:
    // Declared first and therefore destroyed last among the members.
    std::unique_ptr<TestClock> clock = TestClock::install();
    // Removed from disk with the fixture, so the files last as long as the controller does.
    QTemporaryDir folder;
    std::unique_ptr<ZVCandiEditorViewController> controller;
    QSharedPointer<ZVSKinEditorSkinObject> skinObject;

    Controller()
    {
        // The sample pictures and the built-in decorative picture, as files.
        const QSharedPointer<SkinPictures> pictures = samplePictures();
        // The map's key serves as the file name, which is how the skin's nodes refer to their
        // pictures.
        for (auto it = pictures->pictures.cbegin(); it != pictures->pictures.cend(); ++it)
            it.value().qimage().save(folder.filePath(it.key()), "PNG");
        solidPicture(12, 12, QColor(200, 0, 200)).qimage().save(folder.filePath(QStringLiteral("chars_def.png")), "PNG");
        // Twice the pixels of the plain picture, so both stand for 12 x 12 points.
        solidPicture(24, 24, QColor(200, 0, 200)).qimage().save(folder.filePath(QStringLiteral("chars_def@2x.png")), "PNG");
        auto source = QSharedPointer<ZVSkinEditorSourceLoader>::create(folder.path());
        source->setPathToSkin(folder.path());
        delegate()->setSrcLoader(source);
        // Done before the controller exists, so that it finds an open skin when it wakes.
        open(sampleSkin({decoration(QStringLiteral("deco.png"), 11, 4, padding(2, 0, 2, 0))}));

        controller = std::make_unique<ZVCandiEditorViewController>();
        controller->view()->resize(600, 400);
        controller->view()->show();
        QApplication::processEvents();
        controller->awakeFromNib();
    }
    ~Controller() override
    {
        // Goes first, while the delegate still has its skin and loader.
        controller.reset();
        undo()->setSkinObj(nullptr);
        delegate()->setSkinObject(nullptr);
        delegate()->setSrcLoader(nullptr);
        // The stack outlives the fixture; leftover steps would falsify the counts in the next
        // test.
        ZVUndoStack::sharedInstance()->clear();
    }

    // Opens a skin as the editor's skin loader does.
    void open(const QSharedPointer<ZVCandViewNode> &node)
    {
        skinObject = undoableSkin(node);
        delegate()->setSkinObject(skinObject);
    }

    static ZVAppDelegate *delegate() { return ZVAppDelegate::sharedDelegate(); }
    static ZVUndoManager *undo() { return ZVUndoManager::sharedUndoManager(); }
    static ZVUndoStack *stack() { return ZVUndoStack::sharedInstance(); }
    // Goes through the current skin object, so after open() it gives the new node.
    QSharedPointer<ZVCandViewNode> skin() const { return skinObject->skinData()->candViewNode(); }
    ZVCandiEditorView *canvas() const { return controller->canvas(); }
    ZVSkinEditorCandiView *candiView() const { return canvas()->candiView(); }
    // Read afresh at each call; indexes taken earlier may no longer fit after an addition, a
    // deletion or new levels.
    QList<View *> elements() const { return candiView()->subviews(); }

    // A key release as the edit window posts it.
    static void keyUp(int qtKey, Qt::KeyboardModifiers modifiers = {})
    {
        // The sender is null and the event travels in the user info, so no window or focus change
        // is involved in sending it.
        NotificationCenter::defaultCenter().post(
            shelltexts::kKeyUpEvent, nullptr,
            {{shelltexts::kEventKey, QVariant::fromValue(QSharedPointer<KeyEvent>::create(KeyEvent::Type::KeyUp, qtKey, modifiers))}});
    }
};
