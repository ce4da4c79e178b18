// Applying the Mac engine's layout to the window, and stacking its views by level.

#include "ZVMacSkinLayoutEngine.h"

#include "KeyValueCoding.h"
#include "ViewAnimation.h"
#include "ViewLevelObj.h"
#include "ZVAnimBackgroundView.h"
#include "ZVAnimImageBtn.h"
#include "ZVBGLayerNode.h"
#include "ZVCandLayerNode.h"
#include "ZVCandTextView.h"
#include "ZVCandViewNode.h"
#include "ZVCandidateDelegateProtocol.h"
#include "ZVCommonTipView.h"
#include "ZVImageLayerNode.h"
#include "ZVPinyinTextView.h"
#include "ZVShadowView.h"
#include "ZVSkinLayoutBasicCandiViewProtocol.h"

#include <algorithm>
#include <utility>

namespace {

// Autoresizing bit for a flexible margin below the view: when the window's height changes, the
// view keeps its distance from the top edge.
constexpr int kFlexibleBottomMargin = 8;

template <class Node>
qint64 levelOf(const QSharedPointer<Node> &layer)
{
    return layer ? layer->level() : 0;
}

// An empty tag, or one that holds something other than a layer node, counts as level 0, just as a
// missing node does in levelOf.
qint64 levelOfTag(const QVariant &tag)
{
    const auto *layer = qobject_cast<const ZVSkinLayerNode *>(kvc::objectFromVariant(tag));
    return layer ? layer->level() : 0;
}

void show(View *view, const Rect &frame)
{
    view->setFrame(frame);
    view->setHidden(false);
    view->setNeedsDisplay();
}

} // namespace

// Places the views from the rects already held in the members and measures nothing itself. The
// window view comes first, then the views inside it, and the animated background and adornings
// last, since an opening scroll list may skip those.
void ZVMacSkinLayoutEngine::updateView()
{
    ZVSkinLayoutBasicCandiViewProtocol *window = candiViewLayout();
    if (!window)
        return;
    ZVShadowView *windowView = candiView();
    ZVCandTextView *candidates = window->candisView();
    // The loop at the end uses adorning.view without a null check, so the list is brought up to
    // date before it.
    dropGoneAdornings();

    // Scroll mode closing: the window's animation takes over.
    if (candidates->isScrollCandi() && !candidates->currentScrollCandiState() && candidates->preScrollCandiState())
        return;
    // A zero width means there is nothing to show. Hiding the window view is enough; the views
    // inside it keep their last frames.
    if (m_wholeRect.size.width == 0) {
        windowView->setHidden(true);
        return;
    }

    const bool scrollOn = candidates->isScrollCandi() && candidates->currentScrollCandiState();
    // True while the scroll list is on but its previous state is still off. Once both are on, a
    // layout takes the plain branch below.
    const bool opening = scrollOn && !candidates->preScrollCandiState();
    if (opening) {
        // Grows downwards from the window's top edge.
        Rect frame = m_wholeRect;
        // The y axis points up, so the difference of the heights puts the view's top on the
        // window's top: a window 300 high and a layout 100 high give y = 200.
        frame.origin.y = window->currWindFrame().size.height - m_wholeRect.size.height;
        windowView->setFrame(frame);
        windowView->setAutoresizingMask(kFlexibleBottomMargin);
    } else {
        windowView->setFrame(m_wholeRect);
        // Clears the mask that an opening scroll list set, so that later resizes no longer hold
        // the view to the top edge.
        windowView->setAutoresizingMask(0);
    }
    windowView->setHidden(false);

    show(candidates, m_candiRect);

    ZVPinyinTextView *pinyin = window->pinyinView();
    if (window->singleLine()) {
        pinyin->setHidden(true);
    } else {
        pinyin->updateCursorLocation();
        show(pinyin, m_pinyinRect);
    }

    ZVCommonTipView *tip = window->comTipView();
    if (window->isComTip() && m_candiRect.size.height != 0)
        show(tip, m_comTipRect);
    else
        tip->setHidden(true);

    ZVAnimImageBtn *pageUp = window->pageUpBtn();
    ZVAnimImageBtn *pageDown = window->pageDownBtn();
    const bool vMode = window->isVmode();
    const bool noCandidates = m_candiRect.size.width == 0 || m_candiRect.size.height == 0;
    if (scrollOn || (vMode && (window->shouldVModeTip() || noCandidates)) || candidates->shouldShowSingleUrl()
        || window->shouldUModeTip()) {
        pageUp->setHidden(true);
        pageUp->setFrame(m_pageUpRect);
        pageDown->setHidden(true);
        pageDown->setFrame(m_pageDownRect);
    } else if (vMode) {
        pageUp->setHidden(false);
        pageUp->setFrame(m_pageUpVRect);
        pageUp->showVModeAnimations();
        pageDown->setHidden(false);
        pageDown->setFrame(m_pageDownVRect);
        pageDown->showVModeAnimations();
    } else {
        pageUp->setHidden(false);
        pageUp->setFrame(m_pageUpRect);
        pageUp->showAnimations();
        pageDown->setHidden(false);
        pageDown->setFrame(m_pageDownRect);
        pageDown->showAnimations();
    }

    // The input method's own skins slide their background and pictures in the window's
    // expand animation.
    if (opening && candiViewDelegate()->isSystemSkin())
        return;

    // The window's list is emptied before the first stopAnimation, so whatever that call does to
    // the list cannot disturb the loop.
    const QList<std::shared_ptr<ViewAnimation>> running = std::exchange(window->arrOfAnimations(), {});
    for (const std::shared_ptr<ViewAnimation> &animation : running) {
        if (animation)
            animation->stopAnimation();
    }

    ZVAnimBackgroundView *background = window->bgView();
    background->setFrame(m_bgRect);
    background->showAnimations();

    for (const Adorning &adorning : std::as_const(m_adornings)) {
        adorning.view->setHidden(false);
        adorning.view->setFrame(adorning.rect);
        adorning.view->showAnimations();
    }
}

// Adds the views again from the lowest level up, so that later ones lie in front. The sort is
// stable: views that compare equal keep the order of the list, which is background, candidates,
// page buttons, adornings.
void ZVMacSkinLayoutEngine::viewsLevelSort()
{
    ZVSkinLayoutBasicCandiViewProtocol *window = candiViewLayout();
    if (!window)
        return;
    const QSharedPointer<ZVCandViewNode> skin = macSkin();
    QList<ViewLevelObj> levels{
        {window->bgView(), skin ? levelOf(skin->bgNode()) : 0},
        {window->candisView(), skin ? levelOf(skin->candLayerNode()) : 0},
        {window->pageUpBtn(), skin ? levelOf(skin->pageUpNode()) : 0},
        {window->pageDownBtn(), skin ? levelOf(skin->pageDownNode()) : 0},
    };
    for (View *view : window->adorningViews()) {
        if (view)
            levels.append(ViewLevelObj(view, levelOfTag(view->tagObj())));
    }
    std::stable_sort(levels.begin(), levels.end(),
                     [](const ViewLevelObj &a, const ViewLevelObj &b) { return a.compare(b) < 0; });

    ZVShadowView *windowView = candiView();
    for (const ViewLevelObj &entry : std::as_const(levels)) {
        // The tip has no level of its own. It goes in just ahead of a level 1 view, which puts it
        // above the lower levels and beneath that view.
        if (entry.level() == 1)
            windowView->addSubview(window->comTipView());
        windowView->addSubview(entry.view());
    }
}
