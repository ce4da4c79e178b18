// Laying the candidate window out, capturing it, and what it passes on to its owner.

#include "WindowFixture.h"

#include "ImageCompare.h"
#include "Layer.h"
#include "Screen.h"
#include "ZVAnimBackgroundView.h"
#include "ZVAnimImageBtn.h"
#include "ZVCandTextView.h"
#include "ZVCommonTipView.h"
#include "ZVMacSkinLayoutEngine.h"
#include "ZVPCSkinLayoutEngine.h"

#include <QImage>

#include <limits>

namespace {

using UIOptional = ZVCandidateUIDelegateProtocal::Optional;

// The colour a captured picture shows at a point of the window (y up).
QColor shownAt(const Image &picture, Point p)
{
    // Pixels per point, taken from the width. A picture 100 points wide with 200 pixels gives 2;
    // at that scale, with a height of 40 points, a window y of 2 lands on pixel row (40 - 2) * 2 =
    // 76, counted from the top. A y of 0 would give the row just past the last one, so callers
    // pass points above the bottom edge.
    const double scale = picture.pixelsWide() / picture.size().width;
    const QImage pixels = picture.qimage();
    return pixels.pixelColor(int(p.x * scale), int((picture.size().height - p.y) * scale));
}

Point centre(const Rect &r)
{
    return Point{r.origin.x + r.size.width / 2, r.origin.y + r.size.height / 2};
}

TEST_F(CandidateWindow, WithoutASkinCaptureIsNoneAndAnUpdateMakesABareMacEngine)
{
    EXPECT_TRUE(window->capture().isNull());
    // A new window starts with this flag on, so a capture that yields no picture still has to
    // clear it.
    EXPECT_FALSE(window->candisView()->withoutAnimation());
    EXPECT_EQ(window->currentSkinEngine(), nullptr);

    // Unlike capture, updateView creates the engine it needs, and that engine has no skin yet.
    window->updateView();
    ASSERT_NE(window->macSkinEngine(), nullptr);
    EXPECT_EQ(window->currentSkinEngine(), window->macSkinEngine());
    EXPECT_TRUE(window->macSkinEngine()->macSkin().isNull());
}

TEST_F(CandidateWindow, CaptureDrawsTheLaidOutWindowWithThePagingOfTheModelWithoutTurning)
{
    // Three candidates on a page of five: paging alone would make both buttons inactive.
    model.canPageUp = false;
    // The layout finds a single page, so an active page-down button can only come from the model's
    // own answer.
    model.canPageDown = true;
    setMacSkin();
    // Hidden beforehand, so that the later check shows capture itself brings the candidates back.
    window->candisView()->setHidden(true);

    const Image picture = window->capture();
    ASSERT_FALSE(picture.isNull());
    const Rect whole = window->macSkinEngine()->wholeRect();
    // The picture covers exactly the window's frame, which is what lets shownAt take the buttons'
    // window coordinates unchanged.
    EXPECT_EQ(window->frame(), whole);
    EXPECT_EQ(picture.size(), whole.size);
    EXPECT_FALSE(window->candisView()->isHidden());
    EXPECT_FALSE(window->candisView()->withoutAnimation());
    EXPECT_EQ(window->pageUpBtn()->status(), ZVAnimImageBtn::Inactive);
    EXPECT_EQ(window->pageDownBtn()->status(), ZVAnimImageBtn::Active);
    EXPECT_EQ(model.pageUps + model.pageDowns, 0) << "a picture never turns the model's pages";
    // The test pictures: page-up inactive in grey 120, page-down active in blue 100.
    EXPECT_EQ(shownAt(picture, centre(window->pageUpBtn()->frame())), QColor(120, 120, 120));
    EXPECT_EQ(shownAt(picture, centre(window->pageDownBtn()->frame())), QColor(0, 0, 100));
    EXPECT_EQ(shownAt(picture, Point{whole.size.width / 2, 2}), QColor(230, 230, 230)) << "the background";

    // A model that cannot tell without turning: the buttons show what the layout's paging found.
    model.provided.remove(TestCandidates::Optional::hasPreviousPage);
    model.provided.remove(TestCandidates::Optional::hasNextPage);
    ASSERT_FALSE(window->capture().isNull());
    // canPageDown is still true in the model, but with the optional method withdrawn it is not
    // consulted; three candidates on a page of five leave nothing to page to.
    EXPECT_EQ(window->pageDownBtn()->status(), ZVAnimImageBtn::Inactive) << "one page of three";
    EXPECT_EQ(model.pageUps + model.pageDowns, 0);
}

// The skin's shadow eases in when the skin is set: a picture taken at once shows it as it ends.
TEST_F(CandidateWindow, CaptureShowsTheSkinsShadowAsItEnds)
{
    // The shadow has to be in the skin before the skin is set, because setting it starts the
    // easing.
    skin->bgNode()->setShadowNode(shadowNode(4, Point{0, -3}));
    setMacSkin();
    const QImage atOnce = window->capture().qimage();
    // Moves the test clock on so that the second picture is taken after the easing; no difference
    // means the first already showed the end state.
    clock->advance(1000);
    const QImage later = window->capture().qimage();
    EXPECT_TRUE(imagecompare::firstDifference(atOnce, later).isEmpty()) << imagecompare::firstDifference(atOnce, later).toStdString();
}

TEST_F(CandidateWindow, CaptureOfAPcSkinIsItsWholeGrid)
{
    model.single = false;
    setPcSkin();
    const Image picture = window->capture();
    ASSERT_FALSE(picture.isNull());
    // For a PC skin the picture is measured by the grided rect, where the Mac test compares with
    // wholeRect.
    EXPECT_EQ(picture.size(), window->pcSkinEngine()->gridedWholeRect().size);
    EXPECT_EQ(shownAt(picture, Point{3, 3}), QColor(230, 230, 230));
}

// Layouts that leave nothing to draw: no candidates, or a decorative picture of infinite
// size, which makes the whole rect infinite.
TEST_F(CandidateWindow, CaptureOfAnEmptyOrUnmeasurableLayoutIsNone)
{
    // With a skin in place, the missing picture below can only be due to the emptied list.
    setMacSkin();
    model.list.clear();
    EXPECT_TRUE(window->capture().isNull()) << "no candidates";
    EXPECT_FALSE(window->candisView()->withoutAnimation());

    // One candidate again, so that an empty list cannot be the reason for the next missing
    // picture.
    model.list = QStringList{QStringLiteral("一")};
    Image huge = solidPicture(8, 8, Qt::green);
    // Only the stated size becomes infinite; the picture still has its 8 by 8 pixels.
    huge.setSize(Size{std::numeric_limits<double>::infinity(), 8});
    pictures->pictures.insert(QStringLiteral("huge.png"), huge);
    skin->setCharNodesArr({imageLayer({"huge.png"}, 11)});
    setMacSkin();
    EXPECT_TRUE(window->capture().isNull());
    EXPECT_FALSE(window->candisView()->withoutAnimation());
}

// The mask with its animation belongs to the one update that sees scrollOn change. The steps go
// off, on, unchanged, off, then unavailable, and each update is checked before the next replaces
// its result.
TEST_F(CandidateWindow, ScrollModeSwitchingRunsOneSlideEach)
{
    for (int i = 0; i < 12; ++i)
        model.list << QString::number(i);
    model.scrollAvailable = true;
    setMacSkin();
    Layer *candidates = window->candisView()->layer();

    window->updateView();
    EXPECT_EQ(candidates->mask(), nullptr) << "scroll mode is still off";

    model.scrollOn = true;
    window->updateView();
    ASSERT_NE(candidates->mask(), nullptr);
    EXPECT_NE(candidates->mask()->animationForKey(QStringLiteral("mask")), nullptr) << "expanding";

    window->updateView();
    EXPECT_EQ(candidates->mask(), nullptr) << "no change, no mask";

    model.scrollOn = false;
    window->updateView();
    ASSERT_NE(candidates->mask(), nullptr);
    EXPECT_NE(candidates->mask()->animationForKey(QStringLiteral("mask")), nullptr) << "closing";

    // scrollOn was already false, so losing availability starts no further slide and the closing
    // mask goes.
    model.scrollAvailable = false;
    window->updateView();
    EXPECT_EQ(candidates->mask(), nullptr);
}

TEST_F(CandidateWindow, TellingsReachTheOwnerOnlyWhereItListens)
{
    setMacSkin();
    // Clears the record first, so each run's list holds only its own tellings, in the order of the
    // calls.
    const auto tellEverything = [this] {
        owner.told.clear();
        window->selecteCandidateAtIndex(7);
        window->prepareDeleteWordAtIndex(3);
        window->showCandidateTips(Rect(1, 2, 3, 4), 36);
        window->closeCandidateTipsAtIndex(-1);
        window->refreshWindow();
        window->loadHandWritingBundle();
    };

    // Under the fixture's own options only the commit arrives; the other calls are dropped
    // silently.
    tellEverything();
    EXPECT_EQ(owner.told, QStringList{"commit 7"});
    // An owner that does not offer currentWndRect gives an empty rect.
    EXPECT_EQ(window->currentWinFrame(), Rect());
    window->submitDeleteWord();
    EXPECT_EQ(owner.told, QStringList{"commit 7"});

    owner.provided = {UIOptional::prepareDeleteWordAtIndex, UIOptional::submitDeleteWord,
                      UIOptional::showCandidateTips, UIOptional::closeCandidateTipsAtIndex,
                      UIOptional::refreshWindow, UIOptional::currentWndRect, UIOptional::loadHandWritingBundle};
    tellEverything();
    EXPECT_EQ(owner.told, (QStringList{"commit 7", "prepareDelete 3", "showTips 36", "closeTips -1",
                                       "refresh", "handwriting"}));
    EXPECT_EQ(window->currentWinFrame(), owner.frame);
    EXPECT_EQ(window->currWindFrame(), owner.frame);

    // A deletion lays the window out again.
    window->setFrame(Rect(0, 0, 1, 1));
    // The 1 by 1 frame set just before differs from the laid-out one, so a frame equal to
    // wholeRect shows that the layout ran again.
    window->submitDeleteWord();
    EXPECT_EQ(owner.told.last(), QStringLiteral("submitDelete"));
    EXPECT_EQ(window->frame(), window->macSkinEngine()->wholeRect());
}

// One click in the tip bar: the button and tip type going in, then what the model counted, whether
// the bar stays, and what the owner heard.
struct TipClickCase
{
    qint64 button;
    qint64 tipType;
    QStringList counted;
    bool comTipAfter;
    QStringList ownerTold;
};

class TipBarClick : public CandidateWindow, public testing::WithParamInterface<TipClickCase>
{
};

TEST_P(TipBarClick, CountsByTipTypeAndClosesTheBarOnTheOtherButton)
{
    const TipClickCase &c = GetParam();
    // A new window has no tip bar showing, so it is turned on here to make closing visible.
    window->setIsComTip(true);
    window->comTipView()->setTipType(c.tipType);
    window->buttonInTipViewClick(c.button);
    EXPECT_EQ(model.told, c.counted);
    EXPECT_EQ(window->isComTip(), c.comTipAfter);
    EXPECT_EQ(owner.told, c.ownerTold);
}

// Button 1 is passed to the owner and leaves the bar up, button 2 closes it and asks for a
// refresh, and button 3 does nothing. Tip type 5 has no counter: the click acts as usual but the
// model is told nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, TipBarClick,
    testing::Values(TipClickCase{1, 0, {"authDefault"}, true, {"tipButton 1"}},
                    TipClickCase{1, 1, {"authPunc"}, true, {"tipButton 1"}},
                    TipClickCase{1, 5, {}, true, {"tipButton 1"}},
                    TipClickCase{2, 0, {"picShown 5", "ignoreDefault"}, false, {"refresh"}},
                    TipClickCase{2, 1, {"punShown 5", "ignorePunc"}, false, {"refresh"}},
                    TipClickCase{2, 5, {}, false, {"refresh"}},
                    TipClickCase{3, 0, {}, true, {}}));

TEST(CandidateWindowScale, TheMainScreenIsAskedAgainOnlyWhenItChanges)
{
    // The factor is remembered across calls without any window, so a value left by an earlier test
    // must be dropped first.
    ZVCandidatesView3::forgetScaleFactorForTesting();
    Screen::setBackingScaleFactorForTesting(2);
    EXPECT_EQ(ZVCandidatesView3::currentScaleFactor(), 2.0f);
    Screen::setBackingScaleFactorForTesting(1);
    EXPECT_EQ(ZVCandidatesView3::currentScaleFactor(), 2.0f) << "the same main screen";
    // Once forgotten, the factor is read afresh, and the 1 set above finally shows.
    ZVCandidatesView3::forgetScaleFactorForTesting();
    EXPECT_EQ(ZVCandidatesView3::currentScaleFactor(), 1.0f);
    Screen::setBackingScaleFactorForTesting(0);
}

} // namespace
