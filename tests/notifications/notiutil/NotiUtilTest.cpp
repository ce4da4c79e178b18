/*
 * Tests how ZVNotiUtil finds the picture of a notification state or banner, draws sample texts on
 * it, and answers smaller questions about animation codes, screen scale, cell sizes and snapshots.
 * Lookups depend on state shared by the process: the delegate's loader and open skin, a lent
 * loader, the cache of imported pictures and the remembered screen scale. The NotiUtil fixture
 * sets up the delegate's part with temporary folders and clears all of this afterwards. Pictures
 * are recognised by their width, and drawn text by the box around pixels of its colour.
 */
#include "GraphicsContext.h"
#include "Screen.h"
#include "TextAttributes.h"
#include "View.h"
#include "ZVAppDelegate.h"
#include "ZVHummingStateNode.h"
#include "ZVNotiImageCache.h"
#include "ZVNotiUtil.h"

#include "../NotiTestState.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

namespace {

ZVAppDelegate *delegate()
{
    return ZVAppDelegate::sharedDelegate();
}

// Both helpers remember the scale they first saw, so they must forget it after the new one is
// forced; otherwise they would go on answering for the old screen.
void setRetina(bool on)
{
    Screen::setBackingScaleFactorForTesting(on ? 2 : 1);
    ZVNotiUtil::forgetScreenScaleForTesting();
    ZVSkinEditorSourceLoader::forgetScreenScaleForTesting();
}

// Returns void because ASSERT_TRUE can only be used in a function without a result.
void writePicture(const QString &folder, const QString &name, int width, int height, QColor color = Qt::blue)
{
    QImage pixels(width, height, QImage::Format_ARGB32);
    pixels.fill(color);
    ASSERT_TRUE(pixels.save(QDir(folder).filePath(name)));
}

// With nothing visible in the background, whatever ink a test finds must have been drawn on top.
Image transparentPicture(int width, int height)
{
    QImage pixels(width, height, QImage::Format_ARGB32_Premultiplied);
    pixels.fill(Qt::transparent);
    return Image::fromQImage(pixels);
}

// Sets only font and colour; the tests choose pure red or green so that reddish and greenish can
// tell the texts apart.
QVariantMap textStyle(const Color &color, double size)
{
    return {{TextAttributes::font, QVariant::fromValue(Font::systemFont(size))},
            {TextAttributes::foregroundColor, QVariant::fromValue(color)}};
}

// The box (left, top, right, bottom; rows counted from the top) of the pixels that match;
// left is -1 when none does.
struct Ink
{
    // All four edges are inclusive: a single matching pixel at 3, 5 gives 3, 5, 3, 5.
    int left = -1, top = -1, right = -1, bottom = -1;
};
Ink inkOf(const Image &image, const std::function<bool(QRgb)> &matches)
{
    Ink ink;
    const QImage &pixels = image.qimage();
    for (int y = 0; y < pixels.height(); ++y) {
        for (int x = 0; x < pixels.width(); ++x) {
            if (!matches(pixels.pixel(x, y)))
                continue;
            if (ink.left < 0) {
                // The first match starts the box. Its row is already the topmost, since rows are
                // scanned downwards, so top is never changed again.
                ink = Ink{x, y, x, y};
                continue;
            }
            ink.left = std::min(ink.left, x);
            ink.right = std::max(ink.right, x);
            // Rows only grow during the scan, so the latest matching row is the lowest and needs
            // no comparison.
            ink.bottom = y;
        }
    }
    return ink;
}
// Besides strong red this asks for little green and blue, so white fails, and so does an empty
// pixel, whose red is 0. The room in the limits lets partly blended edges of letters count as
// well.
bool reddish(QRgb p)
{
    return qRed(p) > 100 && qGreen(p) < 60 && qBlue(p) < 60;
}
bool greenish(QRgb p)
{
    return qGreen(p) > 100 && qRed(p) < 60 && qBlue(p) < 60;
}

// Either name may be empty, for a node that has a file for one kind of screen only.
QSharedPointer<ZVImageNode> slot(const QString &normal, const QString &retina)
{
    auto node = QSharedPointer<ZVImageNode>::create();
    node->setSeNormalImageName(normal);
    node->setSeRetinaImageName(retina);
    return node;
}

QSharedPointer<ZVGrowlStateNode> stateNode(bool humming, qint64 type)
{
    QSharedPointer<ZVGrowlStateNode> node = humming ? QSharedPointer<ZVHummingStateNode>::create()
                                                    : QSharedPointer<ZVGrowlStateNode>::create();
    node->setType(type);
    node->setImgNode(slot(QStringLiteral("n.png"), QStringLiteral("r@2x.png")));
    return node;
}

// A skin folder and a resources folder behind the delegate's picture source, and an open skin.
class NotiUtil : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(skin.isValid() && resources.isValid());
        loader = QSharedPointer<ZVSkinEditorSourceLoader>::create(resources.path());
        loader->setPathToSkin(skin.path());
        delegate()->setSrcLoader(loader);
        skinObject = QSharedPointer<ZVSKinEditorSkinObject>::create();
        delegate()->setSkinObject(skinObject);
        // Forces scale 1, so that results do not depend on the screen of the machine running the
        // tests.
        setRetina(false);
    }
    // The loaders, skin object, imports and scale live in shared objects that outlast the fixture.
    // Left in place, they would change what the next test finds, and the loader would name folders
    // that are gone.
    void TearDown() override
    {
        ZVNotiUtil::setSourceLoader(nullptr);
        delegate()->setSrcLoader(nullptr);
        delegate()->setSkinObject(nullptr);
        notitest::forgetPicturesAndScreenScale();
    }

    QTemporaryDir skin;
    QTemporaryDir resources;
    QSharedPointer<ZVSkinEditorSourceLoader> loader;
    QSharedPointer<ZVSKinEditorSkinObject> skinObject;
};

// Pictures are told apart by their width.
constexpr int kNormal = 11, kRetina = 22, kGrowlDefault = 33, kHummingDefault = 44, kImported = 55;

struct LookupCase
{
    // Also becomes the name of the test case, so it may hold only letters, digits and underscores.
    const char *what;
    bool humming;
    bool retina;
    bool normalFile;
    bool retinaFile;
    enum { NoImport, GrowlImport, HummingImport } imported;
    bool defaultsShipped;
    int width; // 0: no picture
};

// GoogleTest finds this by the type of its argument and prints the name instead of the raw bytes
// of the struct.
void PrintTo(const LookupCase &c, std::ostream *os)
{
    *os << c.what;
}

class StatePictureLookup : public NotiUtil, public testing::WithParamInterface<LookupCase>
{
};

// Each case writes only the files it names, so the width of the result tells which source won. For
// example, a retina screen with only n.png on disk must give 11, the normal file, before the
// built-in 33 is considered.
TEST_P(StatePictureLookup, TakesTheImportThenTheFileForTheScreenThenTheOtherThenTheBuiltIn)
{
    const LookupCase &c = GetParam();
    setRetina(c.retina);
    if (c.normalFile)
        writePicture(skin.path(), QStringLiteral("n.png"), kNormal, 5);
    if (c.retinaFile)
        writePicture(skin.path(), QStringLiteral("r@2x.png"), kRetina, 10);
    if (c.defaultsShipped) {
        writePicture(resources.path(), QStringLiteral("growl_def.png"), kGrowlDefault, 5);
        writePicture(resources.path(), QStringLiteral("humming_def.png"), kHummingDefault, 5);
    }
    // The import is stored under type 3, the type of the node below; under another type it would
    // not belong to this state.
    const Image imported = transparentPicture(kImported, 5);
    if (c.imported == LookupCase::GrowlImport)
        ZVNotiImageCache::sharedCache().setGrowlImage(imported, 3);
    if (c.imported == LookupCase::HummingImport)
        ZVNotiImageCache::sharedCache().setHummingImage(imported, 3);

    const auto node = stateNode(c.humming, 3);
    const Image picture = ZVNotiUtil::getImageByNode(node);
    EXPECT_EQ(picture.pixelsWide(), c.width);
    if (c.width == kImported) {
        // The width alone would also fit a copy; this asks for the imported picture itself.
        EXPECT_EQ(picture, imported);
    }
    // A missing picture stays missing when shown: no sample text is drawn on nothing.
    EXPECT_EQ(ZVNotiUtil::getShowImageByNode(node).isNull(), c.width == 0);
}

// The last case stores a humming import under the same type as the growl node and still expects
// 11, so the two kinds must not share one cache.
INSTANTIATE_TEST_SUITE_P(
    Cases, StatePictureLookup,
    testing::Values(
        LookupCase{"NormalScreenBothFiles", false, false, true, true, LookupCase::NoImport, true, kNormal},
        LookupCase{"RetinaScreenBothFiles", false, true, true, true, LookupCase::NoImport, true, kRetina},
        LookupCase{"RetinaScreenOnlyNormal", false, true, true, false, LookupCase::NoImport, true, kNormal},
        LookupCase{"NormalScreenOnlyRetina", false, false, false, true, LookupCase::NoImport, true, kRetina},
        LookupCase{"GrowlNoFiles", false, false, false, false, LookupCase::NoImport, true, kGrowlDefault},
        LookupCase{"HummingNoFiles", true, true, false, false, LookupCase::NoImport, true, kHummingDefault},
        LookupCase{"NoBuiltIn", false, false, false, false, LookupCase::NoImport, false, 0},
        LookupCase{"ImportWinsOverFiles", false, false, true, true, LookupCase::GrowlImport, true, kImported},
        LookupCase{"HummingImport", true, false, true, true, LookupCase::HummingImport, true, kImported},
        LookupCase{"GrowlIgnoresHummingImport", false, false, true, true, LookupCase::HummingImport, true,
                   kNormal}),
    [](const testing::TestParamInfo<LookupCase> &info) { return std::string(info.param.what); });

TEST_F(NotiUtil, ARemovedImportLetsTheModelsFileShowAgain)
{
    writePicture(skin.path(), QStringLiteral("n.png"), kNormal, 5);
    ZVNotiImageCache &cache = ZVNotiImageCache::sharedCache();
    const auto growl = stateNode(false, 2);
    const auto humming = stateNode(true, 2);
    cache.setGrowlImage(transparentPicture(kImported, 5), 2);
    cache.setHummingImage(transparentPicture(kImported, 5), 2);

    // Storing a null picture removes the import. Growl falls back to n.png with 11, while the
    // humming import of the same type 2 keeps its 55.
    cache.setGrowlImage(Image(), 2);
    EXPECT_EQ(ZVNotiUtil::getImageByNode(growl).pixelsWide(), kNormal);
    EXPECT_EQ(ZVNotiUtil::getImageByNode(humming).pixelsWide(), kImported);
    cache.clearHummingCache();
    EXPECT_EQ(ZVNotiUtil::getImageByNode(humming).pixelsWide(), kNormal);

    // A banner has no type, so the cache holds a single import for it, removed by a null picture
    // in the same way.
    auto banner = QSharedPointer<ZVBannerNode>::create();
    banner->setBgImg(slot(QStringLiteral("n.png"), QString()));
    cache.setBannerImage(transparentPicture(kImported, 5));
    EXPECT_EQ(ZVNotiUtil::getBannerImage(banner).pixelsWide(), kImported);
    cache.setBannerImage(Image());
    EXPECT_EQ(ZVNotiUtil::getBannerImage(banner).pixelsWide(), kNormal);
}

TEST(NotiUtilTexts, LabelsAndSamplesByStateType)
{
    struct Row
    {
        qint64 type;
        const char *label, *growl, *humming;
    };
    // Types 6 and 7 repeat the texts of type 0. The label is the same for both kinds of node, but
    // the humming sample is shortened, as in "Abc" against "En" for type 1.
    const Row rows[] = {
        {0, "中文", "中文", "中"}, {1, "英文", "Abc", "En"}, {2, "简体", "简体", "简"}, {3, "繁体", "繁体", "繁"},
        {4, "全角", "全角", "全"}, {5, "半角", "半角", "半"}, {6, "中文", "中文", "中"}, {7, "中文", "中文", "中"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.type);
        const auto growl = stateNode(false, row.type);
        const auto humming = stateNode(true, row.type);
        EXPECT_EQ(ZVNotiUtil::getLeftStringByNode(growl), QString::fromUtf8(row.label));
        EXPECT_EQ(ZVNotiUtil::getLeftStringByNode(humming), QString::fromUtf8(row.label));
        EXPECT_EQ(ZVNotiUtil::getShowStringByNode(growl), QString::fromUtf8(row.growl));
        EXPECT_EQ(ZVNotiUtil::getShowStringByNode(humming), QString::fromUtf8(row.humming));
    }
    EXPECT_EQ(ZVNotiUtil::getTitleStringByBannerNode(nullptr), QStringLiteral("Zorvi输入法"));
    EXPECT_EQ(ZVNotiUtil::getContentStringByBannerNode(nullptr), QStringLiteral("• 词库已更新"));
}

TEST_F(NotiUtil, TheOpenSkinsSwitchOfTheStatesKindHidesTheText)
{
    struct Row
    {
        bool humming, growlSwitch, hummingSwitch, nodeFlag, hidden;
    };
    // The first and third rows hide the text by the switch of the node's own kind; the second and
    // fourth set only the other kind's switch, which must not matter. In the last row the node's
    // own flag is set but ignored, because an open skin decides.
    const Row rows[] = {
        {false, true, false, false, true},  {false, false, true, false, false}, {true, false, true, false, true},
        {true, true, false, false, false},  {false, false, false, true, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(testing::Message() << row.humming << row.growlSwitch << row.hummingSwitch << row.nodeFlag);
        skinObject->setGrowlTextHidden(row.growlSwitch);
        skinObject->setHummingTextHidden(row.hummingSwitch);
        const auto node = stateNode(row.humming, 1);
        node->setTextHidden(row.nodeFlag);
        const Image picture = transparentPicture(60, 30);
        if (row.humming)
            ZVNotiImageCache::sharedCache().setHummingImage(picture, 1);
        else
            ZVNotiImageCache::sharedCache().setGrowlImage(picture, 1);

        const Image shown = ZVNotiUtil::getShowImageByNode(node);
        // With the text hidden the import comes back as it is; otherwise the result is a different
        // picture of the same size with the text drawn on it.
        EXPECT_EQ(shown == picture, row.hidden);
        EXPECT_EQ(shown.size(), picture.size());
    }

    // Without an open skin the node's own flag decides.
    delegate()->setSkinObject(nullptr);
    const auto node = stateNode(false, 1);
    const Image picture = transparentPicture(60, 30);
    ZVNotiImageCache::sharedCache().setGrowlImage(picture, 1);
    node->setTextHidden(true);
    EXPECT_EQ(ZVNotiUtil::getShowImageByNode(node), picture);
    node->setTextHidden(false);
    EXPECT_FALSE(ZVNotiUtil::getShowImageByNode(node) == picture);
}

TEST_F(NotiUtil, TheStateTextsTopLeftCornerIsAtTextPosFromThePicturesTopLeftCorner)
{
    // The import is fully transparent, so the box of red pixels is the box of the text.
    ZVNotiImageCache::sharedCache().setGrowlImage(transparentPicture(90, 60), 1);
    const auto node = stateNode(false, 1); // "Abc"
    node->setTextAttrDict(textStyle(Color::calibratedRGB(1, 0, 0), 20));
    const double lineHeight = Font::systemFont(20).lineHeight();

    node->setTextPos(Point{0, 0});
    const Image atCorner = ZVNotiUtil::getShowImageByNode(node);
    ASSERT_EQ(atCorner.size(), (Size{90, 60}));
    const Ink corner = inkOf(atCorner, reddish);
    ASSERT_GE(corner.left, 0);
    // Letters start a little inside their line box, so a few pixels of room are allowed at the
    // corner instead of exactly 0.
    EXPECT_LT(corner.left, 4);
    EXPECT_LT(corner.top, lineHeight / 2);
    EXPECT_LE(corner.bottom, lineHeight);

    // Moving the position by 10 and 7 must shift all four edges by exactly that. Since rows count
    // from the top, a y measured from the bottom would move the text up and fail here.
    node->setTextPos(Point{10, 7});
    const Ink moved = inkOf(ZVNotiUtil::getShowImageByNode(node), reddish);
    EXPECT_EQ(moved.left, corner.left + 10);
    EXPECT_EQ(moved.right, corner.right + 10);
    EXPECT_EQ(moved.top, corner.top + 7);
    EXPECT_EQ(moved.bottom, corner.bottom + 7);
}

TEST_F(NotiUtil, TheBannerShowsTheTitleAboveTheContentAtTheFlooredTitlePos)
{
    writePicture(skin.path(), QStringLiteral("b.png"), 200, 60, Qt::transparent);
    auto banner = QSharedPointer<ZVBannerNode>::create();
    banner->setBgImg(slot(QStringLiteral("b.png"), QString()));
    banner->setTitleAttrDict(textStyle(Color::calibratedRGB(1, 0, 0), 14));
    banner->setContentAttrDict(textStyle(Color::calibratedRGB(0, 1, 0), 14));

    // Flooring turns 3.7 and 5.9 into 3 and 5, so both pictures must be equal pixel for pixel;
    // rounding would give 4 and 6.
    banner->setTitlePos(Point{3.7, 5.9});
    const Image fractional = ZVNotiUtil::getShowImageByBannerNode(banner);
    ASSERT_EQ(fractional.size(), (Size{200, 60}));
    banner->setTitlePos(Point{3, 5});
    const Image whole = ZVNotiUtil::getShowImageByBannerNode(banner);
    EXPECT_EQ(fractional.qimage(), whole.qimage());

    const Ink title = inkOf(whole, reddish);
    const Ink content = inkOf(whole, greenish);
    ASSERT_GE(title.left, 0);
    ASSERT_GE(content.left, 0);
    EXPECT_GE(title.top, 5);
    EXPECT_LT(title.top, 5 + Font::systemFont(14).lineHeight() / 2);
    // The lowest title pixel lies above the highest content pixel, so the two lines do not
    // overlap.
    EXPECT_LT(title.bottom, content.top);
    // Both lines begin at the floored x of 3, with up to 3 pixels more for the space before the
    // first letter.
    for (int left : {title.left, content.left}) {
        EXPECT_GE(left, 3);
        EXPECT_LT(left, 7);
    }

    // Without a banner node the built-in picture still gets the sample texts.
    EXPECT_TRUE(ZVNotiUtil::getShowImageByBannerNode(nullptr).isNull());
    // Written only after the null check above, which needs the resources folder without a banner
    // picture.
    writePicture(resources.path(), QStringLiteral("banner_def.png"), 120, 40, Qt::white);
    const Image builtIn = ZVNotiUtil::getShowImageByBannerNode(nullptr);
    ASSERT_EQ(builtIn.size(), (Size{120, 40}));
    // The background is plain white, so a dark, nearly opaque pixel can only come from the sample
    // texts.
    EXPECT_GE(inkOf(builtIn, [](QRgb p) { return qRed(p) < 100 && qAlpha(p) > 200; }).left, 0);
}

TEST_F(NotiUtil, ALentSourceIsAllThatCountsUntilItIsTakenBack)
{
    // The editor: an import for the state, the growl texts switched off.
    writePicture(skin.path(), QStringLiteral("n.png"), kNormal, 5);
    const Image imported = transparentPicture(kImported, 5);
    ZVNotiImageCache::sharedCache().setGrowlImage(imported, 0);
    ZVNotiImageCache::sharedCache().setBannerImage(imported);
    skinObject->setGrowlTextHidden(true);

    // The folder a preview is made from, with its own pictures; its state shows its text.
    QTemporaryDir folder;
    // Has the same file name as the picture in the skin folder but is 77 wide, so the width shows
    // which folder was read.
    writePicture(folder.path(), QStringLiteral("n.png"), 77, 5);
    auto lent = QSharedPointer<ZVSkinEditorSourceLoader>::create(resources.path());
    lent->setPathToSkin(folder.path());
    const auto node = stateNode(false, 0);
    auto banner = QSharedPointer<ZVBannerNode>::create();
    banner->setBgImg(slot(QStringLiteral("n.png"), QString()));

    // From here the lent folder must win over both imports and over the open skin's switch, all of
    // which are still set.
    ZVNotiUtil::setSourceLoader(lent);
    EXPECT_EQ(ZVNotiUtil::getSourceLoader(), lent);
    EXPECT_EQ(ZVNotiUtil::getImageByNode(node).pixelsWide(), 77);
    EXPECT_EQ(ZVNotiUtil::getBannerImage(banner).pixelsWide(), 77);
    const Image preview = ZVNotiUtil::getShowImageByNode(node);
    EXPECT_EQ(preview.pixelsWide(), 77);
    // The two pictures differ because the sample text is drawn, although the open skin hides growl
    // texts.
    EXPECT_FALSE(ZVNotiUtil::getShowImageByNode(node) == ZVNotiUtil::getImageByNode(node));
    node->setTextHidden(true);
    EXPECT_EQ(ZVNotiUtil::getShowImageByNode(node).size(), (Size{77, 5}));

    // Null takes the lent loader back, and the delegate's loader answers again, together with the
    // imports and the hidden growl text.
    ZVNotiUtil::setSourceLoader(nullptr);
    EXPECT_EQ(ZVNotiUtil::getSourceLoader(), loader);
    EXPECT_EQ(ZVNotiUtil::getShowImageByNode(node), imported);
    EXPECT_EQ(ZVNotiUtil::getBannerImage(banner), imported);
    // No source at all: no pictures.
    delegate()->setSrcLoader(nullptr);
    // The growl import goes too, so that the null result below speaks for the missing source
    // alone.
    ZVNotiImageCache::sharedCache().clearGrowlCache();
    EXPECT_TRUE(ZVNotiUtil::getImageByNode(node).isNull());
    EXPECT_TRUE(ZVNotiUtil::getImageByName(QStringLiteral("n.png")).isNull());
}

TEST_F(NotiUtil, LooksFilesUpByTheirExactName)
{
    writePicture(skin.path(), QStringLiteral("a@2x.png"), 8, 8);
    writePicture(resources.path(), QStringLiteral("c.png"), 9, 9);
    setRetina(true);
    EXPECT_TRUE(ZVNotiUtil::getImageByName(QStringLiteral("a.png")).isNull());
    EXPECT_EQ(ZVNotiUtil::getImageByName(QStringLiteral("a@2x.png")).pixelsWide(), 8);
    EXPECT_EQ(ZVNotiUtil::getImageByName(QStringLiteral("c.png")).pixelsWide(), 9);
    EXPECT_TRUE(ZVNotiUtil::getImageByName(QString()).isNull());
}

TEST(NotiUtilCodes, AnimationStylesAndTheStyleOfACode)
{
    for (int kind : {1, 2, 3}) {
        const QList<ZVNotiUtil::AnimationPair> styles = ZVNotiUtil::animationArray(kind);
        ASSERT_EQ(styles.size(), 5);
        for (qsizetype i = 0; i < styles.size(); ++i) {
            // Each style has an odd code for coming in and the next even one for going out: kind
            // 2, style 2 is 205 and 206. Both codes must lead back to the same style number.
            EXPECT_EQ(styles[i], (ZVNotiUtil::AnimationPair{100 * kind + 2 * i + 1, 100 * kind + 2 * i + 2}));
            EXPECT_EQ(ZVNotiUtil::animationTypeForAnimation(styles[i].animIn), i);
            EXPECT_EQ(ZVNotiUtil::animationTypeForAnimation(styles[i].animOut), i);
        }
    }
    for (int kind : {0, 4, -1})
        EXPECT_TRUE(ZVNotiUtil::animationArray(kind).isEmpty());
    // 310 is the last code of kind 3 and gives style 4, while 200 lies just before the first code
    // of kind 2 and gives -1, like 0.
    const std::pair<qint64, qint64> codes[] = {{101, 0}, {110, 4}, {205, 2}, {310, 4}, {0, -1}, {200, -1}};
    for (auto [code, style] : codes)
        EXPECT_EQ(ZVNotiUtil::animationTypeForAnimation(code), style) << code;
}

TEST(NotiUtilScreen, TheRetinaAnswerIsKeptOnceWorkedOut)
{
    Screen::setBackingScaleFactorForTesting(2);
    ZVNotiUtil::forgetScreenScaleForTesting();
    EXPECT_TRUE(ZVNotiUtil::isRetina());
    Screen::setBackingScaleFactorForTesting(1);
    // The screen now has scale 1, but the first answer holds until it is forgotten.
    EXPECT_TRUE(ZVNotiUtil::isRetina());
    ZVNotiUtil::forgetScreenScaleForTesting();
    EXPECT_FALSE(ZVNotiUtil::isRetina());
    // This test has no fixture to tidy up, so it puts the scale back and drops the remembered
    // answer itself.
    Screen::setBackingScaleFactorForTesting(0);
    ZVNotiUtil::forgetScreenScaleForTesting();
}

TEST(NotiUtilDrawing, FitsPicturesIntoCellsLessTwentyPointsOnlyWhenTheyDoNotFit)
{
    struct Row
    {
        Size picture, cell, expected;
        bool same;
    };
    // A picture too large for its cell shrinks in proportion to the cell less 20: 120 x 60 in a
    // cell of 100 is scaled by 80 / 120 to 80 x 40. The 90 x 90 picture exceeds 80 but fits into
    // 100, so it is returned unchanged.
    const Row rows[] = {
        {{120, 60}, {100, 100}, {80, 40}, false},
        {{60, 120}, {100, 100}, {40, 80}, false},
        {{90, 90}, {100, 100}, {90, 90}, true},
        {{100, 100}, {100, 100}, {100, 100}, true},
    };
    for (const Row &row : rows) {
        const Image picture = transparentPicture(int(row.picture.width), int(row.picture.height));
        const Image legal = ZVNotiUtil::getLegalImage(picture, row.cell);
        EXPECT_EQ(legal.size(), row.expected) << describe(row.picture).toStdString();
        EXPECT_EQ(legal == picture, row.same) << describe(row.picture).toStdString();
    }
    EXPECT_TRUE(ZVNotiUtil::getLegalImage(Image(), Size{10, 10}).isNull());
}

TEST(NotiUtilDrawing, AnimationStyleButtonsCentreTheirWhiteTitle)
{
    const Image normal = ZVNotiUtil::animationBtnImage(false, 0);
    const Image active = ZVNotiUtil::animationBtnImage(true, 8);
    ASSERT_FALSE(normal.isNull());
    ASSERT_FALSE(active.isNull());
    EXPECT_EQ(normal.size(), active.size());
    // Row 3 in the middle lies near the top edge, where the button's background shows, so this
    // compares the two backgrounds and not the titles.
    EXPECT_NE(normal.qimage().pixel(normal.pixelsWide() / 2, 3), active.qimage().pixel(active.pixelsWide() / 2, 3));
    const Ink title = inkOf(normal, [](QRgb p) { return qRed(p) > 160 && qGreen(p) > 160 && qBlue(p) > 160; });
    ASSERT_GE(title.left, 0);
    // Compares the free space on both sides: in a width of 60, a title from 20 to 39 leaves 20 on
    // the left and 60 - 1 - 39 = 20 on the right. A few pixels of difference are allowed for the
    // shapes of the letters.
    EXPECT_NEAR(title.left, normal.pixelsWide() - 1 - title.right, 3);
    EXPECT_NEAR(title.top, normal.pixelsHigh() - 1 - title.bottom, 4);
    // Style numbers run from 0 to 8; those just outside give no picture.
    EXPECT_TRUE(ZVNotiUtil::animationBtnImage(true, 9).isNull());
    EXPECT_TRUE(ZVNotiUtil::animationBtnImage(false, -1).isNull());
}

// Leaves its right half unpainted, so a snapshot shows whether anything else gets in.
class HalfRedWidget : public QWidget
{
protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter(this).fillRect(QRect(0, 0, width() / 2, height()), Qt::red);
    }
};

class HalfGreenView : public View
{
public:
    using View::View;
    void drawRect(const Rect &) override
    {
        GraphicsContext *gc = GraphicsContext::current();
        gc->setFillColor(Color::calibratedRGB(0, 1, 0));
        gc->fillRect(Rect(0, 0, bounds().size.width / 2, bounds().size.height));
    }
};

TEST(NotiUtilDrawing, SnapshotsShowTheViewsOwnDrawingOnly)
{
    HalfRedWidget widget;
    widget.resize(40, 20);
    // Without this setting's being off, Qt could fill the background before paintEvent and the
    // right half would not be transparent.
    widget.setAutoFillBackground(false);
    const Image shot = ZVNotiUtil::getImageByView(&widget);
    ASSERT_EQ(shot.size(), (Size{40, 20}));
    // Column 5 lies in the painted half of the 40 wide widget and column 35 in the empty one.
    EXPECT_TRUE(reddish(shot.qimage().pixel(5, 10)));
    EXPECT_EQ(qAlpha(shot.qimage().pixel(35, 10)), 0);

    HalfGreenView view(Rect(0, 0, 30, 10));
    const Image viewShot = ZVNotiUtil::getImageByView(&view);
    ASSERT_EQ(viewShot.size(), (Size{30, 10}));
    EXPECT_TRUE(greenish(viewShot.qimage().pixel(2, 5)));
    EXPECT_EQ(qAlpha(viewShot.qimage().pixel(28, 5)), 0);

    // A bare nullptr would fit both the widget and the view overload, so the cast chooses one.
    EXPECT_TRUE(ZVNotiUtil::getImageByView(static_cast<QWidget *>(nullptr)).isNull());
}

} // namespace
