/*
 * Checks the tip bar with its two buttons, the button class by itself and the lookup of pictures
 * by name. The layout tests pass a fractional offset, because the bar uses it unchanged to place
 * the buttons but cut to a whole number for the title and the end of the row. Clicks are sent
 * through a Window, so they take the event path to the delegate. The picture tests compare pixels,
 * and the lookup test builds a small bundle in a temporary directory.
 */
#include "../textview/CandidateFakes.h"

#include "GraphicsContext.h"
#include "MouseEvent.h"
#include "UserDefaults.h"
#include "View.h"
#include "Window.h"
#include "ZVCommonTipButton.h"
#include "ZVCommonTipView.h"
#include "ZVInputMethodUtils.h"

#include <QColor>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Writes the button's number into the fake's log, so one list comparison covers both which buttons
// were reported and in what order.
class TipOwner : public FakeDelegate
{
public:
    void buttonInTipViewClick(qint64 button) override { log << QStringLiteral("tip %1").arg(button); }
};

struct TitlesCase
{
    // An absent title and an empty one are different cases: nullopt leaves the button shown, an
    // empty string hides it.
    std::optional<QString> other;
    std::optional<QString> action;
    bool otherShown;
    bool actionShown;
};

class TipButtonTitles : public testing::TestWithParam<TitlesCase>
{
};

TEST_P(TipButtonTitles, OnlyAnEmptyTitleHidesAButtonAndItKeepsItsPlace)
{
    const TitlesCase &c = GetParam();
    ZVCommonTipView tip;
    // Fixed sizes keep the expected positions independent of the pictures. The titles set
    // afterwards must not resize the buttons.
    tip.otherButton()->setFrameSize(Size{40, 20});
    tip.actionButton()->setFrameSize(Size{50, 20});
    tip.setOtherButtonTitle(c.other);
    tip.setActionButtonTitle(c.action);

    const Rect frame = tip.layoutRectWithWidth(200, 12.7f);
    // The view takes a float, and 12.7f widened to double is not the double 12.7. The expected
    // values therefore start from the same float.
    const double offset = double(12.7f);
    EXPECT_EQ(tip.otherButton()->frame().origin, (Point{offset + 10, 5}));
    EXPECT_EQ(tip.actionButton()->frame().origin, (Point{offset + 10 + 40 + 10, 5}));
    // Offset + 60 + 50 is the right edge of the action button. Then come the offset cut to 12 and
    // a margin of 5, about 139.7 in all, whether or not a button is hidden.
    EXPECT_EQ(frame, Rect(0, 0, offset + 60 + 50 + 12 + 5, 30)) << "the truncated offset closes the row";
    EXPECT_EQ(tip.frame(), frame);
    EXPECT_FALSE(tip.isHidden());
    EXPECT_EQ(tip.otherButton()->isHidden(), !c.otherShown);
    EXPECT_EQ(tip.actionButton()->isHidden(), !c.actionShown);
    if (c.otherShown) {
        EXPECT_EQ(tip.otherButton()->titleStr(), c.other);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, TipButtonTitles,
                         testing::Values(TitlesCase{std::nullopt, std::nullopt, true, true},
                                         TitlesCase{QString("不再提示"), QString(""), true, false},
                                         TitlesCase{QString(""), QString("去设置"), false, true}));

TEST(CommonTipView, TitleTakesTheSelectedColourAndSitsAtTheTruncatedOffset)
{
    ZVCommonTipView tip;
    tip.setTitle("试试新功能");
    tip.setSelectedCandiColor(Color::deviceRGB(1, 0, 0));
    // Read before the layout, to show that putting the colour in leaves the font as it was.
    const Font font = TextAttributes::fontOf(tip.titleAttrDict());
    tip.layoutRectWithWidth(200, 12.7f);

    const QVariantMap attributes = tip.titleAttrDict();
    EXPECT_EQ(TextAttributes::colorOf(attributes), Color::deviceRGB(1, 0, 0));
    EXPECT_EQ(TextAttributes::fontOf(attributes), font);
    const Size title = AttributedString("试试新功能", {{TextAttributes::font, QVariant::fromValue(font)}}).size();
    // PingFang text sits 1 above the plain centre. The condition keeps the test valid where
    // another font is used in its place.
    const double lift = font.fontName() == "PingFangSC-Regular" ? 1 : 0;
    EXPECT_EQ(tip.titlePos(), (Point{12, (30 - title.height) * 0.5 + lift}));
    // The button follows the unchanged offset of 12.7 while the title starts at 12, so the two
    // must not share one rounded value.
    EXPECT_EQ(tip.otherButton()->frame().origin.x, double(12.7f) + title.width + 10);

    // Without a selected-candidate colour the title has no attributes of its own.
    ZVCommonTipView plain;
    plain.setTitle("试试新功能");
    plain.layoutRectWithWidth(200, 3);
    EXPECT_TRUE(plain.titleAttrDict().isEmpty());
}

TEST(CommonTipView, ClicksTellTheDelegateWhichButton)
{
    Window window(Rect(0, 0, 300, 30));
    window.setContentView(new View(Rect(0, 0, 300, 30)));
    auto *tip = new ZVCommonTipView();
    window.contentView()->addSubview(tip);
    TipOwner owner;
    tip->setDelegate(&owner);
    tip->layoutRectWithWidth(300, 3);

    const auto click = [&](View *button) {
        // The frame can serve as window coordinates without conversion because the tip and the
        // content view both start at (0, 0).
        const Rect f = button->frame();
        const Point centre{f.origin.x + f.size.width / 2, f.origin.y + f.size.height / 2};
        window.sendEvent(MouseEvent(MouseEvent::Type::MouseDown, centre, &window));
        window.sendEvent(MouseEvent(MouseEvent::Type::MouseUp, centre, &window));
    };
    click(tip->otherButton());
    click(tip->actionButton());
    // The other button reports 2 and the action button 1, so the numbers run against their order
    // from left to right.
    EXPECT_EQ(owner.log, (QStringList{"tip 2", "tip 1"}));

    owner.answersOptional = false;
    click(tip->actionButton());
    EXPECT_EQ(owner.log.size(), 2) << "a delegate that does not answer is told nothing";
    // `owner` is declared after `window` and so is destroyed first, while the tip is still in the
    // window. Clearing the pointer keeps the tip from holding a dead delegate.
    tip->setDelegate(nullptr);
}

TEST(CommonTipView, SelectedColourTurnsBothPicturesIntoSilhouettes)
{
    ZVCommonTipView tip;
    ASSERT_FALSE(tip.otherImg().isNull());
    ASSERT_FALSE(tip.actionImg().isNull());
    // "newVer" is a filled plate: its middle pixel is opaque.
    const QImage original = tip.actionImg().qimage();
    const QPoint middle(original.width() / 2, original.height() / 2);
    ASSERT_EQ(original.pixelColor(middle).alpha(), 255);
    EXPECT_EQ(tip.actionButton()->bgImg().qimage().pixelColor(middle), original.pixelColor(middle))
        << "untinted without a colour";

    const Color green = Color::deviceRGB(0, 1, 0);
    tip.setSelectedCandiColor(green);
    for (ZVCommonTipButton *button : {tip.otherButton(), tip.actionButton()}) {
        const Image bg = button->bgImg();
        const Image source = button == tip.otherButton() ? tip.otherImg() : tip.actionImg();
        ASSERT_EQ(bg.size(), source.size());
        // Size in points and count of pixels are checked separately, so a tinted copy of lower
        // resolution would be noticed.
        ASSERT_EQ(bg.pixelsWide(), source.pixelsWide());
        for (int y = 0; y < bg.pixelsHigh(); ++y)
            for (int x = 0; x < bg.pixelsWide(); ++x) {
                const QColor px = bg.qimage().pixelColor(x, y);
                ASSERT_EQ(px.alpha(), source.qimage().pixelColor(x, y).alpha()) << x << "," << y;
                // Colour is compared on fully opaque pixels alone, since the channels of a
                // translucent pixel can be rounded when stored premultiplied.
                if (px.alpha() == 255) {
                    ASSERT_EQ(px, QColor(0, 255, 0));
                }
            }
    }
    EXPECT_EQ(TextAttributes::colorOf(tip.otherButton()->titleAttrDict()), green);
}

TEST(CommonTipButton, DrawsItsPictureAndTitleInTheMiddle)
{
    ZVCommonTipButton button(Rect(0, 0, 60, 30));
    button.setBgImg(Image::drawn(Size{20, 10}, 1, [](GraphicsContext &gc) {
        gc.setFillColor(Color::deviceRGB(0, 0, 1));
        gc.fillRect(Rect(0, 0, 20, 10));
    }));
    const QImage shot = button.capture(button.bounds(), 1).qimage();
    EXPECT_EQ(shot.pixelColor(20, 10), QColor(0, 0, 255)) << "picture spans 20..40 x 10..20";
    EXPECT_EQ(shot.pixelColor(39, 19), QColor(0, 0, 255));
    // The picture starts at (60 - 20) / 2 = 20 and ends before 40, so columns 19 and 40 are the
    // nearest ones outside it.
    EXPECT_EQ(shot.pixelColor(19, 10).alpha(), 0);
    EXPECT_EQ(shot.pixelColor(40, 10).alpha(), 0);

    button.setTitleStr(QString("开"));
    button.setTextColor(Color::deviceRGB(1, 0, 0));
    const QImage titled = button.capture(button.bounds(), 1).qimage();
    // The glyph's shape depends on the font, so clearly red pixels are counted instead of looking
    // at one spot. The limit on blue leaves out the picture's own pixels.
    int red = 0;
    for (int y = 0; y < titled.height(); ++y)
        for (int x = 0; x < titled.width(); ++x)
            red += titled.pixelColor(x, y).red() > 200 && titled.pixelColor(x, y).blue() < 100;
    EXPECT_GT(red, 0) << "the title is drawn over the picture";
}

TEST(CommonTipView, MissingPictureComesFromTheInputMethodsTiffFile)
{
    QTemporaryDir dir;
    // This has to come before setValue below, so that the bundle path is written to the temporary
    // file and not to the user's own settings.
    UserDefaults::useFileForTesting(dir.filePath("defaults.ini"));
    const QString bundle = dir.filePath("ZorviInput.app");
    ASSERT_TRUE(QDir().mkpath(bundle + "/Contents/Resources"));
    QImage tiff(7, 5, QImage::Format_ARGB32);
    tiff.fill(Qt::red);
    ASSERT_TRUE(tiff.save(bundle + "/Contents/Resources/tipMark.tiff", "TIFF"));
    // What an empty name and ".." would reach if they were let through.
    ASSERT_TRUE(tiff.save(bundle + "/Contents/Resources/.tiff", "TIFF"));
    ASSERT_TRUE(tiff.save(bundle + "/Contents/Resources/...tiff", "TIFF"));
    UserDefaults::standard().setValue(kInputMethodBundlePathKey, bundle);

    // The tip bar and the candidate text view share the lookup and its guard.
    for (Image (*imageByName)(const QString &) : {&ZVCommonTipView::imageByName, &ZVCandTextView::imageByName}) {
        const Image found = imageByName("tipMark");
        ASSERT_FALSE(found.isNull());
        EXPECT_EQ(found.size(), (Size{7, 5}));
        EXPECT_TRUE(imageByName("noSuchMark").isNull());
        // This path leads back to the tipMark file that exists, so a null image shows that the
        // name was refused, not that the file was missing.
        EXPECT_TRUE(imageByName("../Resources/tipMark").isNull());
        EXPECT_TRUE(imageByName("..").isNull());
        EXPECT_TRUE(imageByName("").isNull());
        EXPECT_FALSE(imageByName("oldVer").isNull()) << "shipped pictures come first";
    }
    UserDefaults::useFileForTesting(QString());
}

} // namespace
