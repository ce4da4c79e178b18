// The canvas shows a skin's candidate window exactly as the off-screen preview renderer (the
// input method's own window) draws it.

#include "../../support/SkinFixtures.h"

#include "AppearanceTestSupport.h"
#include "ImageCompare.h"
#include "SkinPreview.h"
#include "TestClock.h"
#include "ZVAnimBackgroundView.h"
#include "ZVAppDelegate.h"
#include "ZVCandiEditorSelectedView.h"
#include "ZVCandiEditorView.h"
#include "ZVCandiEditorViewController.h"
#include "ZVCandidatesView3.h"
#include "ZVSkinEditorCandiView.h"
#include "ZVSkinEditorSkinLoader.h"
#include "ZVTextView.h"
#include "ZVUndoManager.h"
#include "ZVUndoStack.h"

#include <QApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

class CanvasAndPreview : public testing::TestWithParam<double>
{
protected:
    std::unique_ptr<TestClock> clock = TestClock::install();
    QTemporaryDir work;

    ~CanvasAndPreview() override
    {
        ZVUndoManager::sharedUndoManager()->setSkinObj(nullptr);
        ZVAppDelegate::sharedDelegate()->setSkinObject(nullptr);
        ZVUndoStack::sharedInstance()->clear();
    }
};

} // namespace

TEST_P(CanvasAndPreview, DrawTheSameCandidateWindow)
{
    const double scale = GetParam();
    // A skin with a shadow, page buttons and four decorative pictures (one tall and middle
    // right), every picture of one colour.
    skinfixture::writeMacSkin(work.path());

    SkinPreview preview;
    preview.setSingleLineMod(true); // the editor's window is one line
    ASSERT_FALSE(preview.generatePreview(work.path()).isNull());
    ZVCandidatesView3 *window = preview.candiView();
    clock->advance(500); // the shadow's short animation
    const Image expected = window->View::capture(window->bounds(), scale);

    // The same folder opened in the editor and shown on the canvas with the renderer's sample.
    ZVError error;
    ASSERT_TRUE(ZVSkinEditorSkinLoader::defaultLoader().loadSkinAtPath(work.path(), &error));
    ZVCandiEditorViewController controller;
    controller.view()->resize(700, 500);
    controller.view()->show();
    QApplication::processEvents();
    controller.awakeFromNib();
    ZVCandiEditorView *canvas = controller.canvas();
    const QSharedPointer<ZVMacSkinLayoutSourceLoaderProtocol> pictures(&controller,
                                                                      [](ZVMacSkinLayoutSourceLoaderProtocol *) {});
    canvas->showCandiNode(controller.candViewNode(),
                          QSharedPointer<ZVCandidateDataSourceProtocol>(&preview, [](ZVCandidateDataSourceProtocol *) {}),
                          pictures);
    clock->advance(500); // the shadow's short animation
    canvas->pinyinMarkLayer()->setHidden(true);

    // The renderer's window reaches beyond the background by its shadow's room; the canvas's
    // window is placed by its cursor offset: the backgrounds tell where the two meet.
    const Rect previewBg = window->bgView()->frame();
    const Rect canvasBg = canvas->candiView()->convertRectToView(canvas->candiView()->bgView()->frame(), canvas);
    ASSERT_EQ(canvasBg.size, previewBg.size);
    const Rect area(minX(canvasBg) - minX(previewBg), minY(canvasBg) - minY(previewBg), window->bounds().size.width,
                    window->bounds().size.height);
    const Image shown = canvas->capture(area, scale);
    EXPECT_EQ(imagecompare::firstDifference(shown.qimage(), expected.qimage()), QString());
    ASSERT_TRUE(canvas->antsView()->isHidden());
}

INSTANTIATE_TEST_SUITE_P(Scales, CanvasAndPreview, testing::Values(1.0, 2.0));
