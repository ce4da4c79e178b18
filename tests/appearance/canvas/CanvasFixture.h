#pragma once

// A canvas in its scroll view showing the sample skin of an undoable skin object, and helpers
// that drive it with mouse events as its window delivers them.

#include "AppearanceFixture.h"
#include "AppearanceTestSupport.h"
#include "ClipView.h"
#include "MouseEvent.h"
#include "ScrollHost.h"
#include "TestClock.h"
#include "Window.h"
#include "ZVCandiEditorSelectedView.h"
#include "ZVCandiEditorView.h"
#include "ZVSKinEditorSkinObject.h"
#include "ZVSkinData.h"
#include "ZVSkinEditorCandiView.h"
#include "ZVUndoManager.h"
#include "ZVUndoStack.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <memory>

class Canvas : public testing::Test
{
protected:
    std::unique_ptr<TestClock> clock = TestClock::install();
    std::unique_ptr<ScrollHost> host = std::make_unique<ScrollHost>();
    ZVCandiEditorView *canvas = new ZVCandiEditorView(Rect(0, 0, 400, 300));
    QSharedPointer<ZVSkinEditorCandiDataSource> sample = QSharedPointer<ZVSkinEditorCandiDataSource>::create();
    QSharedPointer<SkinPictures> pictures = samplePictures();
    QSharedPointer<ZVSKinEditorSkinObject> skinObject;
    QSharedPointer<ZVCandViewNode> skin;

    Canvas()
    {
        host->resize(600, 400);
        host->setDocumentView(canvas);
        host->show();
        QApplication::processEvents();
    }
    ~Canvas() override
    {
        undo()->setSkinObj(nullptr);
        ZVUndoStack::sharedInstance()->clear();
    }

    // Shows the node as the canvas's controller does, the model observed for undo.
    void show(const QSharedPointer<ZVCandViewNode> &node)
    {
        skin = node;
        skinObject = undoableSkin(node);
        canvas->showCandiNode(node, sample, pictures);
        canvas->addObserversToSkinNode();
        clock->advance(200); // the shadows' short animation
    }

    static ZVUndoManager *undo() { return ZVUndoManager::sharedUndoManager(); }
    static ZVUndoStack *stack() { return ZVUndoStack::sharedInstance(); }
    Window *window() const { return host->window(); }
    ZVSkinEditorCandiView *candiView() const { return canvas->candiView(); }
    ZVCandiEditorSelectedView *frame() const { return canvas->antsView(); }
    View *decorationView(int i) const { return candiView()->adorningViews().at(i); }

    // Where a content point shows on the canvas.
    Point onScreen(Point content) const { return Point{content.x * canvas->zoom(), content.y * canvas->zoom()}; }

    // Mouse events at canvas points (as the pointer sees them, zoomed). A press first scrolls
    // its point into the middle of the view, as a user would.
    void press(Point at)
    {
        const Rect visible = canvas->visibleRect();
        if (!pointInRect(at, insetRect(visible, 20, 20)))
            host->clipView()->scrollToPoint(Point{at.x - visible.size.width / 2, at.y - visible.size.height / 2});
        send(MouseEvent::Type::MouseDown, at);
    }
    void drag(Point at) { send(MouseEvent::Type::MouseDragged, at); }
    void release(Point at) { send(MouseEvent::Type::MouseUp, at); }
    void move(Point at) { send(MouseEvent::Type::MouseMoved, at); }
    // A press at a content point, a drag by (dx, dy) screen points in two steps, a release.
    void dragContent(Point from, double dx, double dy)
    {
        const Point start = onScreen(from);
        press(start);
        drag(Point{start.x + dx / 2, start.y + dy / 2});
        drag(Point{start.x + dx, start.y + dy});
        release(Point{start.x + dx, start.y + dy});
    }

private:
    void send(MouseEvent::Type type, Point at)
    {
        window()->sendEvent(MouseEvent(type, canvas->convertPointToView(at, nullptr), window()));
    }
};
