/*
 * Builds the world the page tests run in: a temporary skin folder with plain coloured pictures, a
 * skin whose values follow from the slot number, and the shared objects that point to them.
 * OpenSkin sets this up, ShownPage puts a page on top of it, and EditorPage adds clicks on
 * settings tabs and drags on the stage. Set-up runs from the skin to the page and tear-down the
 * other way round, so a page never outlives the skin it was shown on. Functions outside classes
 * are inline because several test sources include them.
 */
#pragma once

#include "ZVAppDelegate.h"
#include "ZVBannerNode.h"
#include "ZVHummingStateNode.h"
#include "ZVNotiImageCache.h"
#include "ZVNotiUtil.h"
#include "ZVSKinEditorSkinObject.h"
#include "ZVSkinEditorSourceLoader.h"
#include "ZVUndoManager.h"
#include "ZVUndoStack.h"

#include "../NotiTestState.h"

#include "Screen.h"
#include "TextAttributes.h"
#include "WindowHost.h"
#include "ZVStageScrollView.h"

#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <QWidget>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace pagefixture {

// Builds both the styles in the skin and the ones tests expect, so the maps can be compared whole,
// keys included.
inline QVariantMap textStyle(const Color &color, double size)
{
    return {{TextAttributes::font, QVariant::fromValue(Font::systemFont(size))},
            {TextAttributes::foregroundColor, QVariant::fromValue(color)}};
}

// An empty second name stands for a picture without an "@2x" twin, as with humming states and the
// banner.
inline QSharedPointer<ZVImageNode> slot(const QString &normal, const QString &retina)
{
    auto node = QSharedPointer<ZVImageNode>::create();
    node->setSeNormalImageName(normal);
    node->setSeRetinaImageName(retina);
    return node;
}

// The colours of the state pictures, by slot: a preview names its state by its colour.
inline QColor stateColor(int slot)
{
    static const QColor colors[] = {QColor(200, 40, 40), QColor(40, 160, 40), QColor(40, 40, 200)};
    // Slots past 2 start again with the first colour; the slot must not be negative.
    return colors[slot % 3];
}

// A press at `from` on a widget (points from its top-left corner), a drag by `by` (y down)
// and the release, as the mouse sends them.
inline void drag(QWidget *widget, QPointF from, QPointF by)
{
    // The whole distance is covered by a single move event, so the widget gets no positions in
    // between.
    const QPointF to = from + by;
    QMouseEvent press(QEvent::MouseButtonPress, from, widget->mapToGlobal(from), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    // A move has no button that caused it but reports the left one as held; the release is the
    // reverse.
    QMouseEvent move(QEvent::MouseMove, to, widget->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    // sendEvent delivers at once, so the event can live on the stack and the effect is there when
    // the call returns.
    QApplication::sendEvent(widget, &move);
    QMouseEvent release(QEvent::MouseButtonRelease, to, widget->mapToGlobal(to), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
}

} // namespace pagefixture

// An open skin in a work folder, observed for undo as the editor does: growl states in slots
// 0, 1 and 2 ("growl<slot>.png", 120 x 60, and their "@2x" twins), humming states in slots 0
// and 1 ("humming<slot>.png", 60 x 40), and a banner ("banner.png", 300 x 70). The skin's
// first reading is also the undo manager's reading as first loaded.
class OpenSkin : public testing::Test
{
public:
    void SetUp() override
    {
        ASSERT_TRUE(work.isValid());
        ASSERT_TRUE(QDir(work.path()).mkdir(QStringLiteral("Skin")));
        // The scale is set before the remembered values are dropped, so that the next reading
        // finds 1.
        Screen::setBackingScaleFactorForTesting(1);
        ZVNotiUtil::forgetScreenScaleForTesting();
        ZVSkinEditorSourceLoader::forgetScreenScaleForTesting();
        for (int i = 0; i < 3; ++i) {
            picture(QStringLiteral("growl%1.png").arg(i), 120, 60, pagefixture::stateColor(i));
            picture(QStringLiteral("growl%1@2x.png").arg(i), 240, 120, pagefixture::stateColor(i));
        }
        for (int i = 0; i < 2; ++i)
            picture(QStringLiteral("humming%1.png").arg(i), 60, 40, pagefixture::stateColor(i));
        picture(QStringLiteral("banner.png"), 300, 70, QColor(90, 60, 30));

        loader = QSharedPointer<ZVSkinEditorSourceLoader>::create(QStringLiteral(APP_RESOURCES_DIR));
        loader->setPathToSkin(skinFolder());
        skinObject = QSharedPointer<ZVSKinEditorSkinObject>::create(makeSkinData());
        ZVUndoManager *undo = ZVUndoManager::sharedUndoManager();
        undo->setSkinObj(skinObject);
        // A second, separate reading: were the node objects shared with the open skin, an edit
        // would change the values a reset goes back to.
        undo->setDefaultSkinData(makeSkinData());
        undo->startObserver();
        // Comes after the observer has started, so the count begins at 0 whatever the set-up did.
        ZVUndoStack::sharedInstance()->clear();
        // The loader is in place before the skin object is announced; tear-down removes them in
        // the opposite order.
        ZVAppDelegate::sharedDelegate()->setSrcLoader(loader);
        ZVAppDelegate::sharedDelegate()->setSkinObject(skinObject);
    }

    void TearDown() override
    {
        // The delegate, undo manager and undo stack live on after the test, so they must let go of
        // its objects.
        ZVAppDelegate::sharedDelegate()->setSkinObject(nullptr);
        ZVAppDelegate::sharedDelegate()->setSrcLoader(nullptr);
        ZVUndoManager::sharedUndoManager()->setSkinObj(nullptr);
        ZVUndoStack::sharedInstance()->clear();
        notitest::forgetPicturesAndScreenScale();
    }

    QString skinFolder() const { return QDir(work.path()).filePath(QStringLiteral("Skin")); }
    QString picture(const QString &name, int w, int h, const QColor &color)
    {
        QImage pixels(w, h, QImage::Format_ARGB32);
        pixels.fill(color);
        const QString path = QDir(skinFolder()).filePath(name);
        // An EXPECT and not an ASSERT, which would need a function returning void. The file format
        // follows from the name's suffix.
        EXPECT_TRUE(pixels.save(path));
        return path;
    }

    // A fresh reading of the skin described above.
    static QSharedPointer<ZVSkinData> makeSkinData()
    {
        using namespace pagefixture;
        auto data = QSharedPointer<ZVSkinData>::create();
        // The new skin's array already has places that can be assigned by index, so states are put
        // in and not appended.
        QVariantList growl = data->growlArr();
        for (int i = 0; i < 3; ++i) {
            auto state = QSharedPointer<ZVGrowlStateNode>::create();
            state->setType(i);
            // Values grow with the slot so that tests can tell states apart. Slot 2 gets x 12,
            // font size 16 and codes 105 and 106; y stays 8.
            state->setTextPos(Point{10.0 + i, 8});
            state->setTextAttrDict(textStyle(Color::calibratedRGB(1, 1, 1, 1), 14 + i));
            state->setImgNode(slot(QStringLiteral("growl%1.png").arg(i), QStringLiteral("growl%1@2x.png").arg(i)));
            state->setAnimIn(101 + 2 * i);
            state->setAnimOut(102 + 2 * i);
            growl[i] = QVariant::fromValue(state);
        }
        data->setGrowlArr(growl);
        QVariantList humming = data->hummingArr();
        for (int i = 0; i < 2; ++i) {
            auto state = QSharedPointer<ZVHummingStateNode>::create();
            state->setType(i);
            state->setTextPos(Point{6, 4});
            // Slot 0 has the offset (0, 3) and slot 1 has (5, 3).
            state->setCursorOffset(Point{5.0 * i, 3});
            state->setTextAttrDict(textStyle(Color::calibratedRGB(0, 0, 0, 1), 12));
            state->setImgNode(slot(QStringLiteral("humming%1.png").arg(i), QString()));
            state->setAnimIn(303);
            state->setAnimOut(304);
            humming[i] = QVariant::fromValue(state);
        }
        data->setHummingArr(humming);
        auto banner = QSharedPointer<ZVBannerNode>::create();
        banner->setBgImg(slot(QStringLiteral("banner.png"), QString()));
        banner->setTitleAttrDict(textStyle(Color::calibratedRGB(1, 1, 1, 1), 15));
        banner->setContentAttrDict(textStyle(Color::calibratedRGB(0.8, 0.8, 0.8, 1), 12));
        banner->setTitlePos(Point{20, 10});
        banner->setAnimIn(201);
        banner->setAnimOut(202);
        data->setBannerNode(banner);
        return data;
    }

    // These accessors go through the skin object at each call, so after a test replaces a node or
    // an array they return the new one.
    QSharedPointer<ZVGrowlStateNode> growl(int slot) const { return skinObject->skinData()->growlState(slot); }
    QSharedPointer<ZVHummingStateNode> humming(int slot) const { return skinObject->skinData()->hummingState(slot); }
    QSharedPointer<ZVBannerNode> banner() const { return skinObject->skinData()->bannerNode(); }
    qsizetype undoCount() const { return ZVUndoStack::sharedInstance()->count(); }

    // Declared first and so destroyed last: the folder is removed after the loader and the skin
    // object are gone.
    QTemporaryDir work;
    QSharedPointer<ZVSkinEditorSourceLoader> loader;
    QSharedPointer<ZVSKinEditorSkinObject> skinObject;
};

// A page shown on the open skin.
template <typename Page>
class ShownPage : public OpenSkin
{
public:
    void SetUp() override
    {
        OpenSkin::SetUp();
        // Built only after the base has handed the skin to the delegate, and destroyed before the
        // base takes it away again.
        page = std::make_unique<Page>();
        page->show();
    }
    void TearDown() override
    {
        page.reset();
        OpenSkin::TearDown();
    }

    std::unique_ptr<Page> page;
};

// An editor page shown on the open skin, with its settings tabs and its stage at hand.
template <typename Page>
class EditorPage : public ShownPage<Page>
{
public:
    // In the tests tab 0 holds the pictures, 1 the fonts and colours, 2 the positions and 3 the
    // animation.
    void showTab(int index)
    {
        QTest::mouseClick(this->page->settingTabBar()->tabButtons().at(index), Qt::LeftButton);
    }
    // Points are measured from the top left corner of the scroll view's host, y down, unlike the
    // frames of the views on the stage.
    void dragOnStage(QPointF from, QPointF by)
    {
        pagefixture::drag(this->page->movableShowScrollView()->host(), from, by);
    }
};
