// The canvas shows a skin's candidate window exactly as the off-screen preview renderer (the
// input method's own window) draws it: in this process, and as the preview tool draws it with
// the application's resources beside it. A new skin (the built-in default skin) reads well in
// both.

#include "../../support/SkinFixtures.h"

#include "AppearanceTestSupport.h"
#include "ApplicationResources.h"
#include "ImageCompare.h"
#include "SkinPreview.h"
#include "TestClock.h"
#include "TextAttributes.h"
#include "ZVAnimBackgroundView.h"
#include "ZVAppDelegate.h"
#include "ZVCandLayerNode.h"
#include "ZVCandTextView.h"
#include "ZVCandViewNode.h"
#include "ZVCandiEditorSelectedView.h"
#include "ZVCandiEditorView.h"
#include "ZVCandiEditorViewController.h"
#include "ZVCandidatesView3.h"
#include "ZVMacSkinLayoutEngine.h"
#include "ZVSkinEditorCandiView.h"
#include "ZVSkinEditorSkinFileUtility.h"
#include "ZVSkinEditorSkinLoader.h"
#include "ZVTextView.h"
#include "ZVUndoManager.h"
#include "ZVUndoStack.h"

#include <QApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// A skin as the editor makes a new one: its background is the application's built-in
// "skin_def.png" and its page buttons have no pictures (the engine draws their arrows), so its
// folder holds the description alone; the highlighted candidate has a colour and a face of its
// own, and the right padding leaves room for the buttons.
void writeSkinOnBuiltInPictures(const QString &folder)
{
    using skinfixture::imageLayer;
    using skinfixture::textStyle;
    const QDir dir(QDir(folder).filePath(QStringLiteral("Skin")));
    QDir().mkpath(dir.path());
    const QVariantMap trunk{
        {QStringLiteral("Level"), QStringLiteral("0")},
        {QStringLiteral("ImgNode"), skinfixture::picture(QStringLiteral("skin_def.png"), QStringLiteral("12,12,24,16"))}};
    const QVariantMap font{{QStringLiteral("Level"), QStringLiteral("1")},
                           {QStringLiteral("Padding"), QStringLiteral("8,46,8,12")},
                           {QStringLiteral("Style"), textStyle(14, QStringLiteral("51,51,51,1"))},
                           {QStringLiteral("HotStyle"), textStyle(14, QStringLiteral("200,0,0,1"), true)}};
    const QVariantMap skinInfo{{QStringLiteral("TrunkImageInfo"), trunk},
                               {QStringLiteral("FontSetting"), font},
                               {QStringLiteral("PageUpInfo"), imageLayer({}, 23, QStringLiteral("0,26,0,0"), 2)},
                               {QStringLiteral("PageDownInfo"), imageLayer({}, 23, QStringLiteral("0,10,0,0"), 3)}};
    PropertyList::write(dir.filePath(QStringLiteral("skin.plist")),
                        QVariantMap{{QStringLiteral("SkinInfo"), skinInfo},
                                    {QStringLiteral("AdditionalInfo"),
                                     QVariantMap{{QStringLiteral("ProtocolVersion"), QStringLiteral("1.0.0")}}}});
}

// The contrast ratio of two opaque colours (1 for equal ones, 21 for black on white).
double contrast(const Color &a, const Color &b)
{
    const auto luminance = [](const Color &c) {
        const auto linear = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * linear(c.redComponent()) + 0.7152 * linear(c.greenComponent())
               + 0.0722 * linear(c.blueComponent());
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

class CanvasAndPreview : public testing::Test
{
protected:
    std::unique_ptr<TestClock> clock = TestClock::install();
    QTemporaryDir work;
    std::unique_ptr<ZVCandiEditorViewController> controller = std::make_unique<ZVCandiEditorViewController>();

    // Both paths find the built-in pictures where the application keeps them.
    CanvasAndPreview() { appresources::setResourcePathForTesting(QStringLiteral(APP_RESOURCES_DIR)); }

    ~CanvasAndPreview() override
    {
        controller.reset();
        ZVUndoManager::sharedUndoManager()->setSkinObj(nullptr);
        ZVAppDelegate::sharedDelegate()->setSkinObject(nullptr);
        ZVUndoStack::sharedInstance()->clear();
        appresources::setResourcePathForTesting(QString());
    }

    // The skin folder that `preview` has loaded, opened in the editor and shown on the canvas
    // with the renderer's sample, photographed over the rect of the renderer's window.
    Image canvasOverPreviewWindow(SkinPreview &preview, double scale)
    {
        ZVError error;
        EXPECT_TRUE(ZVSkinEditorSkinLoader::defaultLoader().loadSkinAtPath(work.path(), &error));
        controller->view()->resize(700, 500);
        controller->view()->show();
        QApplication::processEvents();
        controller->awakeFromNib();
        ZVCandiEditorView *canvas = controller->canvas();
        const QSharedPointer<ZVMacSkinLayoutSourceLoaderProtocol> pictures(controller.get(),
                                                                          [](ZVMacSkinLayoutSourceLoaderProtocol *) {});
        canvas->showCandiNode(controller->candViewNode(),
                              QSharedPointer<ZVCandidateDataSourceProtocol>(&preview, [](ZVCandidateDataSourceProtocol *) {}),
                              pictures);
        clock->advance(500); // the shadow's short animation
        canvas->pinyinMarkLayer()->setHidden(true);
        EXPECT_TRUE(canvas->antsView()->isHidden());

        // The renderer's window reaches beyond the background by its shadow's room; the canvas's
        // window is placed by its cursor offset: the backgrounds tell where the two meet.
        const ZVCandidatesView3 *window = preview.candiView();
        const Rect previewBg = window->bgView()->frame();
        const Rect canvasBg = canvas->candiView()->convertRectToView(canvas->candiView()->bgView()->frame(), canvas);
        EXPECT_EQ(canvasBg.size, previewBg.size);
        const Rect area(minX(canvasBg) - minX(previewBg), minY(canvasBg) - minY(previewBg), window->bounds().size.width,
                        window->bounds().size.height);
        return canvas->capture(area, scale);
    }
};

class CanvasAndPreviewAtScale : public CanvasAndPreview, public testing::WithParamInterface<double>
{
};

} // namespace

TEST_P(CanvasAndPreviewAtScale, DrawTheSameCandidateWindow)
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

    const Image shown = canvasOverPreviewWindow(preview, scale);
    EXPECT_EQ(imagecompare::firstDifference(shown.qimage(), expected.qimage()), QString());
}

INSTANTIATE_TEST_SUITE_P(Scales, CanvasAndPreviewAtScale, testing::Values(1.0, 2.0));

TEST_F(CanvasAndPreview, DrawANewSkinOnTheBuiltInPicturesAsThePreviewToolDoes)
{
    writeSkinOnBuiltInPictures(work.path());
    const QString out = QDir(work.path()).filePath(QStringLiteral("out"));
    QProcess tool;
    tool.start(QStringLiteral(SKINPREVIEW_TOOL), {work.path(), out});
    ASSERT_TRUE(tool.waitForFinished(120000));
    ASSERT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
    const QImage drawnByTool(QDir(out).filePath(QStringLiteral("candidate.png")));

    SkinPreview preview; // the sample, and where its window puts the background
    ASSERT_FALSE(preview.generatePreview(work.path()).isNull());
    const Image shown = canvasOverPreviewWindow(preview, 1);
    // The canvas shows the skin's own look, not the built-in one of a skin without background.
    const ZVCandTextView *candidates = controller->canvas()->candiView()->candisView();
    ASSERT_EQ(candidates->selectedCandiColor(),
              TextAttributes::colorOf(controller->candViewNode()->candLayerNode()->hotStyle()));
    EXPECT_EQ(imagecompare::firstDifference(shown.qimage(), drawnByTool), QString());
}

TEST_F(CanvasAndPreview, ANewSkinShowsItsHighlightedCandidateAndRoomForThePageButtons)
{
    ZVError error;
    ASSERT_TRUE(ZVSkinEditorSkinFileUtility::installSkin(QStringLiteral(APP_RESOURCES_DIR "/DefaultSkin.zvsk"), 0,
                                                          work.path(), &error))
        << error.code();
    SkinPreview preview;
    ASSERT_FALSE(preview.generatePreview(work.path()).isNull());
    const ZVCandidatesView3 *window = preview.candiView();
    const ZVCandTextView *candidates = window->candisView();
    // Nothing is drawn behind the highlighted candidate: its text alone stands out from the
    // window, as the others' does (3 is the least contrast that large text reads with).
    EXPECT_GE(contrast(candidates->selectedCandiColor(), candidates->skinColor()), 3);
    EXPECT_GE(contrast(candidates->candiColor(), candidates->skinColor()), 3);
    // The page buttons lie right of the candidates.
    const ZVMacSkinLayoutEngine *engine = window->macSkinEngine();
    EXPECT_GE(minX(engine->pageUpRect()), maxX(engine->candiRect()));
    EXPECT_GE(minX(engine->pageDownRect()), maxX(engine->pageUpRect()));
}
