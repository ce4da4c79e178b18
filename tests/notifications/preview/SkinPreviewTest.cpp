// The off-screen preview renderer: its sample, the candidate window picture of Mac and PC skins,
// and the whole preview that stacks the window with the notification pictures.

#include "../../support/SkinFixtures.h"

#include "ApplicationResources.h"
#include "ImageCompare.h"
#include "Layer.h"
#include "PropertyList.h"
#include "SkinPreview.h"
#include "TestPaths.h"
#include "ZVAnimImageBtn.h"
#include "ZVCandidatesView3.h"
#include "ZVMacSkinLayoutEngine.h"
#include "ZVNotiUtil.h"
#include "ZVSkinLoader.h"
#include "ZVSkinPathHelper.h"
#include "ZVSkinSourceLoader.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The colour at a point measured from the picture's top-left corner, in points.
QColor colourAt(const Image &picture, double x, double yFromTop)
{
    return skinfixture::colourAt(picture.qimage(), picture.pixelsWide() / picture.size().width, x, yFromTop);
}

bool near(const QColor &a, const QColor &b)
{
    return skinfixture::sameColour(a, b);
}

// The pixels of a picture that show the fixture's black, half transparent shadow alone.
int shadowPixels(const QImage &picture)
{
    int count = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QColor c = picture.pixelColor(x, y);
            count += c.alpha() > 0 && c.alpha() <= 128 && c.red() + c.green() + c.blue() <= 30;
        }
    return count;
}

class Preview : public testing::Test
{
protected:
    QTemporaryDir dir;
    SkinPreview preview;

    Preview() { appresources::setResourcePathForTesting(QDir(testpaths::dataDir()).filePath("../../src/app/resources")); }
    ~Preview() override { appresources::setResourcePathForTesting(QString()); }

    QString folder(const QString &name) const { return dir.filePath(name); }
    // A folder with a fixture Mac skin.
    QString macSkin(const QString &name, const skinfixture::MacSkin &skin = skinfixture::MacSkin()) const
    {
        skinfixture::writeMacSkin(folder(name), skin);
        return folder(name);
    }
    // A fixture Mac skin with a 300 x 60 window, no shadow and no decorations.
    static skinfixture::MacSkin plainSkin()
    {
        skinfixture::MacSkin skin;
        skin.background = QSize(300, 60);
        skin.shadow = false;
        skin.decorations = false;
        skin.fontSize = 9;
        return skin;
    }
    // Rewrites the growl or humming states of a skin's description.
    static void setStates(const QString &skinFolder, const QString &key, const QVariantList &states)
    {
        const QString plist = QDir(skinFolder).filePath("Skin/skin.plist");
        QVariantMap root = PropertyList::read(plist).toMap();
        QVariantMap notifications = root.value("NotificationInfo").toMap();
        notifications.insert(key, states);
        root.insert("NotificationInfo", notifications);
        ASSERT_TRUE(PropertyList::write(plist, root));
    }
    static QVariantMap state(int type, const QString &picture)
    {
        return {{"Type", QString::number(type)}, {"Hidden", "1"}, {"ImgNode", skinfixture::picture(picture)}};
    }
};

TEST_F(Preview, TheSampleIsOnePageOfFiveWithTheSecondSelectedAndTheCaretAtTheEnd)
{
    EXPECT_EQ(preview.candidates().size(), 5);
    EXPECT_EQ(preview.candidates().value(0), QStringLiteral("Zorvi输入法"));
    EXPECT_EQ(preview.candidates().value(1), QStringLiteral("Zorvi"));
    EXPECT_EQ(preview.selectedCandIndex(), 1);
    EXPECT_EQ(preview.candPageSize(), 5u);
    EXPECT_EQ(preview.displayCursorLocation(), quint64(preview.pinyin().size()));
    EXPECT_TRUE(preview.pinyin().contains('\''));
    preview.setCursorLocation(2);
    EXPECT_EQ(preview.displayCursorLocation(), 2u);
    EXPECT_EQ(preview.candiView()->dataSource(), &preview);
    EXPECT_EQ(preview.candiView()->delegate(), &preview);
    EXPECT_TRUE(preview.generatePreview(folder("never made")).isNull()) << "no skin ever loaded";
    EXPECT_TRUE(preview.generateWholePreview(folder("never made")).isNull());
}

TEST_F(Preview, AMacSkinsWindowShowsNoPageBeforeAndOneAfter)
{
    const QString skin = macSkin("mac");
    const Image picture = preview.generatePreview(skin);
    ASSERT_FALSE(picture.isNull());
    ZVCandidatesView3 *window = preview.candiView();
    EXPECT_EQ(picture.size(), window->macSkinEngine()->wholeRect().size);
    EXPECT_EQ(window->pageUpBtn()->status(), ZVAnimImageBtn::Inactive);
    EXPECT_EQ(window->pageDownBtn()->status(), ZVAnimImageBtn::Active);
    const Rect down = window->pageDownBtn()->frame();
    EXPECT_TRUE(near(colourAt(picture, midX(down), picture.size().height - midY(down)), skinfixture::kPageDown));
    EXPECT_EQ(preview.currentSkinPath(), skin);
    EXPECT_EQ(preview.humNodes().size(), 8);
    EXPECT_EQ(preview.sourceLoader()->pathToSkin(), QDir(skin).filePath("Skin"));

    // A load that fails keeps the skin loaded before.
    EXPECT_EQ(preview.generatePreview(folder("missing")).size(), picture.size());
}

// The skin's shadow eases in over 0.1 s when a skin is set. A window picture made at once, on
// the real clock as the skin upload makes it, shows the shadow as it is once that has run.
TEST_F(Preview, TheWindowPictureShowsTheSkinsShadowAsItEnds)
{
    const QString path = macSkin("shadow");
    const QImage atOnce = preview.generatePreview(path).qimage();

    SkinPreview settled;
    settled.loadSkinAtPath(path);
    const Layer *layer = settled.candiView()->layer();
    QElapsedTimer waited;
    waited.start();
    while (layer->animationForKey(QStringLiteral("shadowRadius")) && waited.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    ASSERT_FALSE(layer->animationForKey(QStringLiteral("shadowRadius"))) << "the transition ran";
    const QImage steady = settled.candiView()->capture().qimage();

    const QString difference = imagecompare::firstDifference(atOnce, steady);
    EXPECT_TRUE(difference.isEmpty()) << difference.toStdString();
    EXPECT_GT(shadowPixels(atOnce), 100) << "the shadow shows";
}

TEST_F(Preview, APcSkinHasAWindowPictureButNoWholePreview)
{
    skinfixture::writePcSkin(folder("pc"));
    auto sentinel = QSharedPointer<ZVSkinSourceLoader>::create();
    ZVNotiUtil::setSourceLoader(sentinel);
    EXPECT_FALSE(preview.generatePreview(folder("pc")).isNull());
    EXPECT_FALSE(preview.candiView()->isMacSkin());
    EXPECT_TRUE(preview.generateWholePreview(folder("pc")).isNull());
    EXPECT_EQ(ZVNotiUtil::getSourceLoader(), sentinel) << "the notification pictures' source is left alone";
    ZVNotiUtil::setSourceLoader(nullptr);
    EXPECT_TRUE(preview.humNodes().isEmpty());
    EXPECT_FALSE(preview.sourceLoader());
}

TEST_F(Preview, PreviewLoadsTellNoInputMethod)
{
    // The renderer's own loader: a preview must not change what a running input method shows.
    SkinPreview other;
    ZVSkinLoader loader;
    EXPECT_TRUE(loader.announces());
    EXPECT_FALSE(other.skinLoader()->announces());
}

// A window picture of 300 x 60, six humming pictures of 40 x 40, six growl pictures of
// 100 x 50 and a banner of 280 x 70.
TEST_F(Preview, TheWholePreviewStacksTheWindowAndTheNotifications)
{
    const QString path = macSkin("stack", plainSkin());
    const Image window = preview.generatePreview(path);
    ASSERT_EQ(window.size(), Size(300, 60)) << "the fixture's window";

    const Image whole = preview.generateWholePreview(path);
    ASSERT_EQ(whole.size(), Size(330, 310));
    EXPECT_TRUE(ZVNotiUtil::getSourceLoader().isNull()) << "the source is given back";
    using namespace skinfixture;
    EXPECT_TRUE(near(colourAt(whole, 12, 12), kBackground)) << "the window at (10, 10)";
    EXPECT_EQ(colourAt(whole, 9, 12).alpha(), 0) << "the margin";
    for (const double left : {10, 55, 100, 145, 190, 235}) {
        EXPECT_TRUE(near(colourAt(whole, left + 1, 76), kHumming)) << left;
        EXPECT_EQ(colourAt(whole, left + 1, 74).alpha(), 0) << "the humming tops at 75";
    }
    for (const double top : {120, 175}) {
        for (const double left : {10, 115, 220}) {
            EXPECT_TRUE(near(colourAt(whole, left + 1, top + 1), kGrowl)) << left << "," << top;
            EXPECT_EQ(colourAt(whole, left - 1, top + 1).alpha(), 0) << left << "," << top;
        }
    }
    EXPECT_TRUE(near(colourAt(whole, 11, 231), kBanner)) << "the banner's top at 230";
    EXPECT_EQ(colourAt(whole, 11, 229).alpha(), 0);
    EXPECT_TRUE(near(colourAt(whole, 11, 299), kBanner));
    EXPECT_EQ(colourAt(whole, 11, 301).alpha(), 0) << "10 of margin below the banner";
}

// Empty slots and states without a picture close up; only the first six of a kind appear;
// unequal widths never overlap; without humming states the growl rows follow the window.
TEST_F(Preview, StatesCloseUpAndStopAtSix)
{
    const QString path = macSkin("states", plainSkin());
    skinfixture::writePicture(QDir(path).filePath("Skin/narrow.png"), QSize(60, 50), QColor(0, 0, 0));
    setStates(path, "HummingNotif", {});
    // Slots 0, 2, 3, 4, 5, 6 and 7 (1 empty), the one at slot 2 narrower, and slot 3 naming a
    // picture that is nowhere; with an empty resources folder it has no built-in one either.
    setStates(path, "GrowlNotif",
              {state(0, "growl_0.png"), state(2, "narrow.png"), state(3, "gone.png"), state(4, "growl_4.png"),
               state(5, "growl_5.png"), state(6, "growl_0.png"), state(7, "growl_0.png")});
    QTemporaryDir noResources;
    appresources::setResourcePathForTesting(noResources.path());

    const Image whole = preview.generateWholePreview(path);
    ASSERT_FALSE(whole.isNull());
    EXPECT_TRUE(ZVNotiUtil::getSourceLoader().isNull());
    using namespace skinfixture;
    // Row one right under the window (tops at 75): 100, 60, 100 wide; row two at 130.
    EXPECT_TRUE(near(colourAt(whole, 11, 76), kGrowl));
    EXPECT_TRUE(near(colourAt(whole, 116, 76), QColor(0, 0, 0))) << "the narrow one 5 right of the first";
    EXPECT_TRUE(near(colourAt(whole, 181, 76), kGrowl)) << "5 right of the narrow one";
    EXPECT_EQ(colourAt(whole, 178, 76).alpha(), 0);
    EXPECT_TRUE(near(colourAt(whole, 11, 131), kGrowl));
    EXPECT_TRUE(near(colourAt(whole, 116, 131), kGrowl));
    EXPECT_TRUE(near(colourAt(whole, 221, 131), kGrowl)) << "the sixth";
    EXPECT_EQ(whole.size(), Size(330, 60 + 5 + 50 + 5 + 50 + 5 + 70 + 20)) << "no third row for a seventh";
}

// A copy rendered while the editor has another skin open: the states show the copy's own
// pictures, and the open skin keeps its folder.
TEST_F(Preview, ARenderedCopyShowsItsOwnPictures)
{
    const QString path = macSkin("copy", plainSkin());
    QDir().mkpath(folder("open"));
    ZVSkinPathHelper::defaultHelper().setPathToSkin(folder("open"));
    const Image whole = preview.generateWholePreview(path);
    EXPECT_EQ(ZVSkinPathHelper::defaultHelper().pathToSkin(), folder("open"));
    ZVSkinPathHelper::defaultHelper().setPathToSkin(QString());
    ASSERT_FALSE(whole.isNull());
    EXPECT_TRUE(near(colourAt(whole, 11, 76), skinfixture::kHumming)) << "not the built-in picture";
    EXPECT_TRUE(near(colourAt(whole, 11, 121), skinfixture::kGrowl));
}

} // namespace
