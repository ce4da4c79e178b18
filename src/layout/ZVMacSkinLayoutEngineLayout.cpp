// The window layout of the Mac engine: every sub-view's rect and the window's whole rect.

#include "ZVMacSkinLayoutEngine.h"

#include "ZVAnimBackgroundView.h"
#include "ZVAnimImageBtn.h"
#include "ZVCandTextView.h"
#include "ZVCandViewNode.h"
#include "ZVCandidateDelegateProtocol.h"
#include "ZVCommonTipView.h"
#include "ZVImageLayerNode.h"
#include "ZVMacSkinLayoutEngineSupport.h"
#include "ZVShadowView.h"
#include "ZVSkinLayoutBasicCandiViewProtocol.h"
#include "ZVSkinPadding.h"

using namespace macengine;

namespace {

// A missing layer gives 0, which centres the view in the background.
int alignOfLayer(const QSharedPointer<ZVImageLayerNode> &layer)
{
    return layer ? layer->align() : 0;
}

// A null result counts as zero padding on all four sides in layoutLayerRect().
QSharedPointer<ZVSkinPadding> paddingOfLayer(const QSharedPointer<ZVImageLayerNode> &layer)
{
    return layer ? layer->padding() : nullptr;
}

// Must agree with layoutLayerRect(), where a tens digit of 3 means the bottom row.
bool isBottomRow(int align)
{
    return align >= 30 && align <= 39;
}

} // namespace

Rect ZVMacSkinLayoutEngine::layoutLayerRect(const Rect &layerRect, const Rect &bgRect, int align,
                                            const QSharedPointer<ZVSkinPadding> &padding)
{
    const double left = padding ? double(padding->leftPadding()) : 0;
    const double right = padding ? double(padding->rightPadding()) : 0;
    const double top = padding ? double(padding->topPadding()) : 0;
    const double bottom = padding ? double(padding->bottomPadding()) : 0;
    const double w = layerRect.size.width;
    const double h = layerRect.size.height;
    // Code 13 splits into column 3 and row 1. In a 200 by 60 background at (0, 0), a 20 by 10
    // layer with right padding 5 and top padding 4 then lands at x 200 - 5 - 20 = 175 and y 60 - 4
    // - 10 = 46.
    const int column = align % 10;
    const int row = align / 10;

    // A layer wider than the background gets a start left of it, for example (200 - 240) / 2 =
    // -20. layoutEverything() makes up for that when it shifts the whole rect to the origin.
    double x = bgRect.origin.x + (bgRect.size.width - w) / 2;
    if (column == 1)
        x = bgRect.origin.x + left;
    else if (column == 3)
        x = bgRect.origin.x + bgRect.size.width - right - w;
    double y = bgRect.origin.y + (bgRect.size.height - h) / 2;
    if (row == 1)
        y = bgRect.origin.y + bgRect.size.height - top - h;
    else if (row == 3)
        y = bgRect.origin.y + bottom;
    return Rect(x, y, w, h);
}

// Works outwards from the candidates: their rect first, the background around it, then the page
// buttons or arrows, then the decorative pictures, with m_wholeRect growing to hold them. The last
// step shifts all of it so that the whole rect starts at (0, 0). A zero rect is returned without a
// window, while scroll mode closes, and when there is nothing to show.
Rect ZVMacSkinLayoutEngine::layoutEverything()
{
    ZVSkinLayoutBasicCandiViewProtocol *window = candiViewLayout();
    if (!window)
        return Rect();
    ZVShadowView *windowView = candiView();
    ZVCandTextView *candidates = window->candisView();
    ZVAnimBackgroundView *background = window->bgView();
    // Done first, so the loops over m_adornings below meet only views that the window still lists.
    dropGoneAdornings();

    const bool systemSkin = candiViewDelegate()->isSystemSkin();
    // The candidates take their scroll state from the model here.
    const bool changed = candidates->updateCandidates();
    const bool scrollOn = candidates->isScrollCandi() && candidates->currentScrollCandiState();

    // The common tip bar belongs to the input method's own skins outside scroll mode.
    if (!systemSkin || scrollOn)
        window->setIsComTip(false);
    // Read back after the reset above, so the rest of the layout follows the corrected flag.
    const bool comTip = window->isComTip();
    background->setShowComTip(comTip);
    if (comTip)
        background->setComTipBgColor(candidates->selectedCandiColor());

    if (candidates->shouldScrollTip() && systemSkin) {
        background->setShowScrollTip(true);
        background->setSelectedCandColor(candidates->selectedCandiColor());
    } else {
        background->setShowScrollTip(false);
    }

    // Scroll mode opening: the candidates paint their extension from the background behind them.
    if (scrollOn && !candidates->preScrollCandiState() && !systemSkin) {
        // These are the frames the views have now, as this pass has not computed its rects yet.
        // The subtraction turns them into the background's coordinates: candidates at (11, 9) over
        // a background at (0, 4) are captured from (11, 5).
        const Rect c = candidates->frame();
        const Rect b = background->frame();
        if (c.origin.y > b.origin.y)
            candidates->setBgViewImg(background->capture(
                Rect(c.origin.x - b.origin.x, c.origin.y - b.origin.y, c.size.width, c.size.height)));
    }

    // Scroll mode closing: the window's animation takes over; nothing is laid out.
    if (candidates->isScrollCandi() && !candidates->currentScrollCandiState()
        && candidates->preScrollCandiState()) {
        // Only the returned rect is zero; m_wholeRect and the other stored rects keep the values
        // of the last layout.
        candidates->showScrollCandBgView();
        return Rect();
    }

    const bool vMode = window->isVmode();
    const bool vModeTip = window->shouldVModeTip();
    const bool uModeTip = window->shouldUModeTip();
    const QSharedPointer<ZVCandViewNode> skin = macSkin();
    const QSharedPointer<ZVImageLayerNode> pageUpNode = skin ? skin->pageUpNode() : nullptr;
    const QSharedPointer<ZVImageLayerNode> pageDownNode = skin ? skin->pageDownNode() : nullptr;

    // The V- and U-mode tips are laid out even with no candidates. Otherwise a false result from
    // updateCandidates() or an empty page leads to the zero rect at the end.
    if ((changed && candidates->currentPageCandidatesCount() >= 1) || (vMode && vModeTip) || uModeTip) {
        // V and U mode take precedence over scroll mode.
        if (vMode || uModeTip)
            m_candiRect = candidates->modeCandiLayout();
        else if (scrollOn)
            m_candiRect = candidates->scrollCandiLayout();
        else
            m_candiRect = candidates->candiLayout();

        const _ZVPadding margin = candidates->margin();
        if (comTip) {
            // The tip bar is as wide as the candidates and takes over their origin, and they move
            // up above it. A tip 20 high under candidates at y 0 lifts them to 25.
            Rect tip = window->comTipView()->layoutRectWithWidth(float(m_candiRect.size.width), 3);
            tip.origin = m_candiRect.origin;
            m_comTipRect = tip;
            m_candiRect.origin.y += tip.size.height + 5;
            m_bgRect = grow(unionRect(m_comTipRect, m_candiRect), margin);
        } else {
            m_bgRect = grow(m_candiRect, margin);
        }

        // The background is never smaller than its picture; the extra height is kept for
        // scroll mode, which adds it below the rows.
        const Size picture = background->maxImageSize();
        if (picture.width > m_bgRect.size.width)
            m_bgRect.size.width = picture.width;
        if (picture.height > m_bgRect.size.height) {
            m_dy = float(picture.height - m_bgRect.size.height);
            m_bgRect.size.height = picture.height;
        } else if (!scrollOn) {
            // Reset only outside scroll mode, because a scroll pass still needs the value left by
            // the last one-row pass.
            m_dy = 0;
        }
        // If a one-row pass had content 48 high and a picture 60 high, m_dy is 12, and scroll rows
        // that need 150 then get a background of 162.
        if (scrollOn)
            m_bgRect.size.height += m_dy;

        // Either the page buttons or the V-mode arrows are placed. While a tip is due, neither is,
        // and their rects are not recomputed.
        if (!vMode && !uModeTip) {
            // The old rect is passed in for its size alone, so its position from an earlier pass
            // does not matter.
            m_pageUpRect = layoutLayerRect(m_pageUpRect, m_bgRect, alignOfLayer(pageUpNode), paddingOfLayer(pageUpNode));
            m_pageDownRect = layoutLayerRect(m_pageDownRect, m_bgRect, alignOfLayer(pageDownNode),
                                             paddingOfLayer(pageDownNode));
        } else if (vMode && !vModeTip && !uModeTip) {
            Size arrow = window->pageUpBtn()->vmodeSize();
            if (isZeroSize(arrow)) {
                initVmodelAnimImageBtn();
                arrow = Size{6, 9};
            }
            // With candidates at (11, 5) and 6 by 9 arrows, a system skin gets page up at (14, 10)
            // and page down at x 14 + 6 + 7 = 27. Another skin starts from (19, 15).
            m_pageUpVRect = Rect(Point{m_candiRect.origin.x + 3, m_candiRect.origin.y}, arrow);
            if (systemSkin) {
                m_pageUpVRect.origin.y += 5;
            } else {
                m_pageUpVRect.origin.x += 5;
                m_pageUpVRect.origin.y += 10;
            }
            m_pageDownVRect = Rect(Point{m_pageUpVRect.origin.x + m_pageUpVRect.size.width + 7, m_pageUpVRect.origin.y},
                                   arrow);
        }

        if (comTip) {
            // The same distance the candidates were lifted by. Bottom-row buttons are measured
            // from the background's lower edge, which now lies below the tip bar, so they must
            // rise to stay level with the candidates.
            const double lift = m_comTipRect.size.height + 5;
            if (isBottomRow(alignOfLayer(pageUpNode)))
                m_pageUpRect.origin.y += lift;
            if (isBottomRow(alignOfLayer(pageDownNode)))
                m_pageDownRect.origin.y += lift;
        }

        // Taken before the background is cut to one row below, so the window still covers the full
        // extent of the candidates.
        m_wholeRect = unionRect(m_candiRect, m_bgRect);
        if (!candidates->shouldShowSingleUrl() && !candidates->shouldUModeTip()) {
            m_wholeRect = unionRect(m_wholeRect, m_pageUpRect);
            m_wholeRect = unionRect(m_wholeRect, m_pageDownRect);
        }

        // Outside the normal layout a skin's background keeps its one-row height and top edge.
        if (!systemSkin
            && ((scrollOn && !candidates->bgViewImg().isNull())
                || (candidates->isScrollCandi() && candidates->isPreference()) || vMode || uModeTip)) {
            // Keeps the top edge in place: a background at y 0 that is 162 high, cut to 60, moves
            // to y 102 and still ends at 162. The height comes from an earlier one-row pass,
            // stored at the end of this method.
            const double height = candidates->nonScrollBgHeight();
            m_bgRect.origin.y = m_bgRect.origin.y + m_bgRect.size.height - height;
            m_bgRect.size.height = height;
        }

        // Runs after the cut, so in those modes the decorative pictures align to the one-row
        // background.
        for (Adorning &adorning : m_adornings) {
            // An alignment chosen later is the user's: from then on it is used as it is.
            if (adorning.layer && adorning.layer->align() != 23)
                adorning.middleRightAsTopRight = false;
            adorning.rect = layoutLayerRect(adorning.rect, m_bgRect, alignOf(adorning),
                                            adorning.layer ? adorning.layer->padding() : nullptr);
            m_wholeRect = unionRect(m_wholeRect, adorning.rect);
        }

        // The shadow's room is added last, around everything placed so far.
        m_wholeRect = grow(m_wholeRect, windowView->shadowLengthPadding());

        // Padding and overhanging pictures can push the origin below zero. If it is (-6, -1),
        // every rect moves by (6, 1), and their positions relative to each other stay the same.
        if (!isZeroPoint(m_wholeRect.origin)) {
            const double dx = float(-m_wholeRect.origin.x);
            const double dy = float(-m_wholeRect.origin.y);
            m_bgRect = offsetRect(m_bgRect, dx, dy);
            m_wholeRect = offsetRect(m_wholeRect, dx, dy);
            m_candiRect = offsetRect(m_candiRect, dx, dy);
            // Only the pair of rects that belongs to the current mode is moved.
            if (vMode || uModeTip) {
                m_pageUpVRect = offsetRect(m_pageUpVRect, dx, dy);
                m_pageDownVRect = offsetRect(m_pageDownVRect, dx, dy);
            } else {
                m_pageUpRect = offsetRect(m_pageUpRect, dx, dy);
                m_pageDownRect = offsetRect(m_pageDownRect, dx, dy);
            }
            for (Adorning &adorning : m_adornings)
                adorning.rect = offsetRect(adorning.rect, dx, dy);
            if (comTip) {
                m_comTipRect = offsetRect(m_comTipRect, dx, dy);
                background->setComtipRect(Rect(m_comTipRect.origin.x, m_comTipRect.origin.y - m_bgRect.origin.y,
                                               m_comTipRect.size.width, m_comTipRect.size.height));
            }
        }

        // Needs the shifted candidate rect, so it must stay after the move to the origin.
        background->setOffsetY(float(candidates->scrollTipBgOffsetY() + m_candiRect.origin.y - 30));
    } else {
        // The other rects are left as they were; the zero whole rect tells the caller that there
        // is nothing to show.
        m_wholeRect = Rect();
    }

    // The one-row heights, which the scroll, V- and U-mode layouts and animations go back to.
    if (!scrollOn && !vMode && !uModeTip) {
        // A later scroll, V-mode or U-mode pass reads this height back to cut the skin's
        // background to one row, so those modes must not overwrite it.
        candidates->setNonScrollBgHeight(float(m_bgRect.size.height));
        candidates->setNonScrollHeight(float(m_candiRect.size.height));
        candidates->setNonScrollWholeHeight(float(m_wholeRect.size.height));
    }
    return m_wholeRect;
}
