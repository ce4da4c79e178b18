// The candidate window's scroll expand and close animations. Scroll mode shows several rows of
// candidates: a mask on the candidate text view reveals them downwards from the first row, or
// hides them back up to it. For the input method's own skins the background, the decorative
// pictures (Mac skins) and the passport, menu and custom buttons (PC skins) slide along, so
// the window grows from its top edge or shrinks back to it.

#include "ZVCandidatesView3.h"

#include "BasicAnimation.h"
#include "Color.h"
#include "Layer.h"
#include "ViewAnimation.h"
#include "ZVAnimBackgroundView.h"
#include "ZVAnimImageBtn.h"
#include "ZVAnimImageView.h"
#include "ZVCandTextView.h"
#include "ZVCandidateRunLog.h"
#include "ZVMacSkinLayoutEngine.h"
#include "ZVPCSkinLayoutEngine.h"

#include <optional>
#include <utility>

namespace {

constexpr qint64 kLog = candlog::kCandidatesViewLogType;
// The mask and the views of one slide share these times, so the candidates and the pieces around
// them finish together.
constexpr double kCloseSeconds = 0.2;
constexpr double kExpandSeconds = 0.3;

// The two-digit alignment codes of the middle and the bottom row.
bool inMiddleRow(int align)
{
    return align >= 20 && align <= 29;
}

bool inBottomRow(int align)
{
    return align >= 30 && align <= 39;
}

// Where a PC button goes. Buttons that do not follow the window's bottom stay; an expand
// places those of shown slots at once.
struct PcSlot
{
    // A reference into the skin scheme, so a PcSlot must not outlive the scheme it was made from.
    const _ZVButton &record;
    bool moves() const
    {
        const int32_t grid = record.m_base.m_subWindow;
        const int32_t direction = record.m_base.m_direction;
        // Direction 5 in grid 0 moves, direction 2 does not, and in grid 1 nothing does.
        return record.m_display && (grid == 0 || grid == 2) && !(direction >= 1 && direction <= 3);
    }
    bool middleRow() const
    {
        const int32_t direction = record.m_base.m_direction;
        // A moving button with any other direction gets the sums for the bottom row, as moves()
        // has already ruled out 1 to 3.
        return direction >= 4 && direction <= 6;
    }
    bool wholeWindow() const { return record.m_base.m_subWindow == 0; }
    uint64_t style() const { return record.m_vAlign.m_style; }
};

// Half of a height kept in single precision, as the window computes it.
double floatHalf(float height)
{
    return double(height * 0.5f);
}

} // namespace

void ZVCandidatesView3::scrollExpandAnimation()
{
    ZVCAND_LOG_BEG(kLog);
    // Has to come first: it stops and empties m_arrOfAnimations, so called later it would stop the
    // background and button slides started below.
    slideCandidateMask(true, true);

    const Rect shownBg = m_bgView->frame();
    Rect expandedBg;
    // Without a PC or Mac engine there is no target for the background, so only the mask slides.
    if (auto *pc = dynamic_cast<ZVPCSkinLayoutEngine *>(m_currentSkinEngine))
        expandedBg = pc->gridedWholeRect();
    else if (m_macSkinEngine)
        expandedBg = m_macSkinEngine->bgRect();
    else
        return;
    // The start has the shown height but hangs from the expanded top edge. With an expanded
    // background at y 0, 120 high, and 40 shown, it starts at y 80 and both top edges lie at 120.
    // The width is the final one from the start.
    startViewAnimation(m_bgView,
                       Rect(expandedBg.origin.x, expandedBg.origin.y + expandedBg.size.height - shownBg.size.height,
                            expandedBg.size.width, shownBg.size.height),
                       expandedBg, kExpandSeconds);
    if (dynamic_cast<ZVPCSkinLayoutEngine *>(m_currentSkinEngine))
        expandPcButtons(shownBg);
    else
        expandMacAdornings(expandedBg, shownBg);
}

void ZVCandidatesView3::scrollCloseAnimation()
{
    ZVCAND_LOG_BEG(kLog);
    slideCandidateMask(false, true);

    const Rect bg = m_bgView->frame();
    const double oneRowBg = m_candisView->nonScrollBgHeight();
    // The top edge stays put: a background at y 0 and 120 high, with one row of 40, ends at y 80
    // and 40 high.
    startViewAnimation(m_bgView, bg,
                       Rect(bg.origin.x, bg.origin.y + bg.size.height - oneRowBg, bg.size.width, oneRowBg),
                       kCloseSeconds);
    if (dynamic_cast<ZVPCSkinLayoutEngine *>(m_currentSkinEngine))
        closePcButtons();
    else
        closeMacAdornings();
}

void ZVCandidatesView3::scrollExpandNonSystemSkinAnimation()
{
    ZVCAND_LOG_BEG(kLog);
    // Slides the mask alone: view animations already running go on, and the paging buttons are
    // left as they are.
    slideCandidateMask(true, false);
}

void ZVCandidatesView3::scrollCloseNonSystemSkinAnimation()
{
    ZVCAND_LOG_BEG(kLog);
    slideCandidateMask(false, false);
}

void ZVCandidatesView3::slideCandidateMask(bool expand, bool systemSkin)
{
    Layer *candidates = m_candisView->layer();
    if (const LayerPtr previous = candidates->mask())
        previous->removeAllAnimations();
    if (systemSkin) {
        // The member list is emptied before anything is stopped, and the local copy keeps the
        // animations alive through the loop.
        const QList<std::shared_ptr<ViewAnimation>> running = std::exchange(m_arrOfAnimations, {});
        for (const std::shared_ptr<ViewAnimation> &animation : running)
            animation->stopAnimation();
        if (expand) {
            m_pageUpBtn->setHidden(true);
            m_pageDownBtn->setHidden(true);
        }
    }

    // Raised by h - nsh, the mask leaves only the top band of one row's height visible.
    const Size size = m_candisView->frame().size;
    const double oneRow = m_candisView->nonScrollHeight();
    const Point centred{size.width * 0.5, size.height * 0.5};
    // For a height of 120 and a row of 40, centred is at y 60 and raised at y 140, where the mask
    // covers 80 to 200 and so only the top 40 of the view.
    const Point raised{size.width * 0.5, size.height * 0.5 + size.height - oneRow};
    const LayerPtr mask = Layer::create();
    mask->setBackgroundColor(Color::deviceRGB(0, 0, 1));
    mask->setBounds(Rect(0, 0, size.width, size.height));
    candidates->setMask(mask);

    BasicAnimation slide(QStringLiteral("position"));
    slide.setFromValue(QVariant::fromValue(expand ? raised : centred));
    slide.setToValue(QVariant::fromValue(expand ? centred : raised));
    slide.setDuration(expand ? kExpandSeconds : kCloseSeconds);
    slide.setRepeatCount(1);
    mask->addAnimation(slide, QStringLiteral("mask"));
    // The mask's own position has to be the end of the slide, or it would jump back once the
    // animation is over. After a close it stays raised until updateView() drops the mask.
    mask->setPosition(expand ? centred : raised);
}

void ZVCandidatesView3::startViewAnimation(View *view, const Rect &start, const Rect &end, double seconds)
{
    // A rect of zero width counts as no place at all, and the view keeps its frame.
    if (!view || start.size.width == 0 || end.size.width == 0)
        return;
    auto animation = std::make_shared<ViewAnimation>(QList<ViewAnimation::Target>{{view, start, end}});
    animation->setDuration(seconds);
    m_arrOfAnimations.append(animation);
    animation->startAnimation();
}

void ZVCandidatesView3::closeMacAdornings()
{
    if (!m_macSkinEngine)
        return;
    // Needs the expanded height: the shifts below are that height less one row.
    const Rect bg = m_bgView->frame();
    const double oneRowBg = m_candisView->nonScrollBgHeight();
    const qint64 count = m_macSkinEngine->adorningCount();
    for (qint64 i = 0; i < count; ++i) {
        View *view = adorningViewAtIndex(qint32(i));
        if (!view)
            continue;
        const int align = m_macSkinEngine->alignOfAdorningWithIndex(i);
        const Rect f = view->frame();
        double y;
        // With a background of 120 at y 0 and a row of 40, a bottom picture at y 5 goes to 85, as
        // far above the new lower edge as before. A middle one 20 high is centred in the row at 80
        // + 10 = 90.
        if (inBottomRow(align))
            y = f.origin.y + bg.size.height - oneRowBg;
        else if (inMiddleRow(align))
            y = (bg.origin.y + bg.size.height - oneRowBg) + (oneRowBg - f.size.height) * 0.5;
        else
            continue;
        startViewAnimation(view, f, Rect(f.origin.x, y, f.size.width, f.size.height), kCloseSeconds);
    }
}

void ZVCandidatesView3::expandMacAdornings(const Rect &expandedBg, const Rect &shownBg)
{
    const qint64 count = m_macSkinEngine->adorningCount();
    // The lower edge of the one-row band, for y grows upwards: 0 + 120 - 40 = 80.
    const double top = expandedBg.origin.y + expandedBg.size.height - shownBg.size.height;
    for (qint64 i = 0; i < count; ++i) {
        View *view = adorningViewAtIndex(qint32(i));
        if (!view)
            continue;
        const int align = m_macSkinEngine->alignOfAdorningWithIndex(i);
        const Rect r = m_macSkinEngine->rectOfAdorningWithIndex(i);
        double y;
        if (inBottomRow(align)) {
            // Starts higher by the height still to be gained, so it keeps its distance to the
            // background's lower edge while that edge descends.
            y = r.origin.y + expandedBg.size.height - shownBg.size.height;
        } else if (inMiddleRow(align)) {
            y = top + (shownBg.size.height - r.size.height) * 0.5;
        } else {
            // The top edge does not move, so these go to their final rect at once.
            view->setFrame(r);
            if (auto *picture = qobject_cast<ZVAnimImageView *>(view))
                picture->showAnimations();
            continue;
        }
        startViewAnimation(view, Rect(r.origin.x, y, r.size.width, r.size.height), r, kExpandSeconds);
    }
}

void ZVCandidatesView3::closePcButtons()
{
    // Dereferenced unchecked, so it must be set whenever m_currentSkinEngine is a PC engine, which
    // is what the caller tests.
    const ZVPCSkinLayoutEngine *engine = m_pcSkinEngine.get();
    const _ZVSkinSchemeH1 &scheme = engine->schemeInUse();
    const uint64_t slotCount = scheme.m_totalBtnCount;
    // Slots 0 and 1 are not slid here, so fewer than three leave nothing to do.
    if (slotCount < 3)
        return;
    const Rect bg = m_bgView->frame();
    const Rect c = m_candisView->frame();
    const double windowHeight = frame().size.height;
    const float oneRow = m_candisView->nonScrollHeight();
    const float oneRowBg = m_candisView->nonScrollBgHeight();
    const float oneRowWhole = m_candisView->nonScrollWholeHeight();
    const double closedBgBottom = bg.origin.y + bg.size.height - oneRowBg;
    const double closedCandBottom = c.origin.y + c.size.height - oneRow;

    for (int k = 2; k < ZVSlotCount(slotCount); ++k) {
        const PcSlot slot{scheme.m_buttons[k]};
        // The slot's own button: the adorning list holds only the shown custom slots, so a
        // position in it stands for a slot only until the first hidden one.
        ZVAnimImageBtn *button = engine->customBtnWithIndex(k);
        if (!button || !slot.moves())
            continue;
        const Rect f = button->frame();
        const double bottom = slot.wholeWindow() ? closedBgBottom : closedCandBottom;
        const double half = slot.wholeWindow() ? floatHalf(oneRowBg) : floatHalf(oneRow);
        // Stays empty for a middle-row style other than 0 and 2, and such a button does not slide.
        std::optional<double> y;
        if (slot.middleRow()) {
            if (slot.style() == 2)
                y = slot.wholeWindow() ? f.origin.y + bg.size.height - oneRowBg : closedCandBottom;
            else if (slot.style() == 0)
                y = bottom + half - f.size.height * 0.5;
        } else if (slot.style() == 1) {
            // Hangs right below the closed row: with bottom 80 and a height of 20, y is 60.
            y = bottom - f.size.height;
        } else if (slot.style() == 2) {
            // Keeps its distance to the window's lower edge, which rises by windowHeight -
            // oneRowWhole: 5 + 140 - 60 = 85.
            y = f.origin.y + windowHeight - oneRowWhole;
        } else {
            // Halfway between the two places above; with the same numbers (80 + 5 + 140 - 60 - 20)
            // * 0.5 = 72.5.
            y = (bottom + f.origin.y + windowHeight - oneRowWhole - f.size.height) * 0.5;
        }
        if (y)
            startViewAnimation(button, f, Rect(f.origin.x, *y, f.size.width, f.size.height), kCloseSeconds);
    }
}

void ZVCandidatesView3::expandPcButtons(const Rect &shownBg)
{
    const ZVPCSkinLayoutEngine *engine = m_pcSkinEngine.get();
    const _ZVSkinSchemeH1 &scheme = engine->schemeInUse();
    const uint64_t slotCount = scheme.m_totalBtnCount;
    if (slotCount < 3)
        return;
    const Rect c = m_candisView->frame();
    const Rect whole = engine->rawWholeRect();
    const Rect grided = engine->gridedWholeRect();
    const Rect cand = engine->rawCandRect();
    const float oneRow = m_candisView->nonScrollHeight();
    const float oneRowWhole = m_candisView->nonScrollWholeHeight();
    // In spite of their names these two are lower edges: of a band as high as the shown
    // background, or as the candidate view now, under the top of the raw rects.
    const double wholeTop = whole.origin.y + whole.size.height - shownBg.size.height;
    const double candTop = cand.origin.y + cand.size.height - c.size.height;

    for (int k = 2; k < ZVSlotCount(slotCount); ++k) {
        const PcSlot slot{scheme.m_buttons[k]};
        ZVAnimImageBtn *button = engine->customBtnWithIndex(k);
        // A shown button that does not move goes on from here, since an expand still has to give
        // it its new rect.
        if (!button || !slot.record.m_display)
            continue;
        const Rect r = engine->rectOfCustomBtnWithIndex(k);
        const Rect b = button->frame();
        std::optional<double> y;
        if (slot.moves()) {
            if (slot.wholeWindow()) {
                if (slot.middleRow()) {
                    if (slot.style() == 2)
                        y = wholeTop;
                    else if (slot.style() == 0)
                        y = wholeTop + shownBg.size.height * 0.5 - r.size.height * 0.5;
                } else if (slot.style() == 1) {
                    y = wholeTop - r.size.height;
                } else if (slot.style() == 2) {
                    y = r.origin.y + grided.size.height - oneRowWhole;
                } else {
                    y = (wholeTop - r.size.height + r.origin.y + grided.size.height - oneRowWhole - r.size.height) * 0.5;
                }
            } else if (slot.middleRow()) {
                if (slot.style() == 2)
                    y = c.origin.y + c.size.height - oneRow;
                else if (slot.style() == 0)
                    y = c.origin.y + c.size.height - oneRow + floatHalf(oneRow) - r.size.height * 0.5;
            } else if (slot.style() == 1) {
                y = candTop - r.size.height;
            } else if (slot.style() == 2) {
                y = b.origin.y - c.size.height + cand.size.height;
            } else {
                y = (candTop - r.size.height + b.origin.y - c.size.height + cand.size.height - r.size.height) * 0.5;
            }
        }
        if (y) {
            startViewAnimation(button, Rect(r.origin.x, *y, r.size.width, r.size.height), r, kExpandSeconds);
        } else {
            // No start was worked out, so the button goes straight to its final rect and
            // showAnimations() is called, which the sliding buttons do not get here.
            button->setFrame(r);
            button->showAnimations();
        }
    }
}
