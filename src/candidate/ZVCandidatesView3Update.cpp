// The candidate window: laying out, capturing, and what the candidate text view and the tip
// bar tell it.

#include "ZVCandidatesView3.h"

#include "Layer.h"
#include "Screen.h"
#include "Window.h"
#include "ZVAnimBackgroundView.h"
#include "ZVAnimImageBtn.h"
#include "ZVCandTextView.h"
#include "ZVCandidateDataSourceProtocol.h"
#include "ZVCandidateRunLog.h"
#include "ZVCandidateUIDelegateProtocal.h"
#include "ZVCommonTipView.h"
#include "ZVMacSkinLayoutEngine.h"
#include "ZVPCSkinLayoutEngine.h"

#include <cmath>

namespace {

constexpr qint64 kLog = candlog::kCandidatesViewLogType;

using UIOptional = ZVCandidateUIDelegateProtocal::Optional;

// The screen asked last and its factor, for currentScaleFactor().
struct ScaleCache
{
    // The factor starts at 1, which is also the answer for a null main screen.
    Screen screen;
    float factor = 1.0f;
};

ScaleCache &scaleCache()
{
    // One cache for the whole process, shared by every window and made on first use.
    static ScaleCache cache;
    return cache;
}

// The skin's shadow eases in over a short transition when a skin is set (ZVShadowView); a
// picture of the window shows it as it ends.
void settleShadow(Layer *layer)
{
    layer->removeAnimation(QStringLiteral("shadowRadius"));
    layer->removeAnimation(QStringLiteral("shadowOffset"));
}

// A picture can only be made of a finite, positive size.
bool drawable(const Size &size)
{
    return std::isfinite(size.width) && std::isfinite(size.height) && size.width > 0 && size.height > 0;
}

} // namespace

void ZVCandidatesView3::updateView()
{
    ZVCAND_LOG_BEG(kLog);
    m_candisView->setContentsScale(currentScaleFactor());
    // Without a skin this call has to leave m_currentSkinEngine set, since it is used right after.
    if (!m_currentSkinEngine)
        setMacSkin(nullptr, nullptr);
    // The engine places the views before the scroll state is looked at, because the slides read
    // their frames from them.
    m_currentSkinEngine->layoutEverything();
    m_currentSkinEngine->updateView();

    if (!m_candisView->isScrollCandi()) {
        // A mask left by an earlier close would go on hiding all but the first row.
        m_candisView->layer()->setMask(nullptr);
        return;
    }
    const bool wasOn = m_candisView->preScrollCandiState();
    const bool isOn = m_candisView->currentScrollCandiState();
    // Only a change of state slides: off to on expands, on to off closes.
    if (!wasOn && isOn) {
        if (m_isSystemSkin)
            scrollExpandAnimation();
        else
            scrollExpandNonSystemSkinAnimation();
    } else if (wasOn && !isOn) {
        if (m_isSystemSkin)
            scrollCloseAnimation();
        else
            scrollCloseNonSystemSkinAnimation();
    } else {
        // No change, so the mask goes; since the slide runs on the mask, one still under way ends
        // at once with all rows in view.
        m_candisView->layer()->setMask(nullptr);
    }
}

Image ZVCandidatesView3::capture()
{
    ZVCAND_LOG_BEG(kLog);
    // Nothing may slide while the window is drawn.
    m_candisView->setWithoutAnimation(true);
    Image picture;
    // Without an engine, or with a size that cannot be drawn, the result is an empty Image; both
    // ways still reach the line that turns animation back on.
    if (m_currentSkinEngine) {
        const Rect whole = m_currentSkinEngine->layoutEverything();
        if (drawable(whole.size)) {
            // None of this is undone afterwards: the window keeps the frame, paging state and
            // visibility that the picture needed.
            m_currentSkinEngine->updateView();
            showPagingOfModel();
            m_candisView->setHidden(false);
            setFrame(whole);
            settleShadow(layer());
            settleShadow(m_candisView->layer());
            // The window's own coordinates start at 0, 0, so the origin in whole is left out.
            picture = View::capture(Rect(0, 0, whole.size.width, whole.size.height));
        }
    }
    m_candisView->setWithoutAnimation(false);
    return picture;
}

void ZVCandidatesView3::showPagingOfModel()
{
    using Optional = ZVCandidateDataSourceProtocol::Optional;
    ZVCandidateDataSourceProtocol *model = m_dataSource;
    // Both methods are optional; where the model lacks one, that button keeps the state it had.
    if (model && model->respondsTo(Optional::hasPreviousPage))
        m_pageUpBtn->setInactive(!model->hasPreviousPage());
    if (model && model->respondsTo(Optional::hasNextPage))
        m_pageDownBtn->setInactive(!model->hasNextPage());
}

float ZVCandidatesView3::currentScaleFactor()
{
    ZVCAND_LOG_BEG(kLog);
    ScaleCache &cache = scaleCache();
    const Screen main = Screen::mainScreen();
    // The factor is asked for again only when the main screen is another one than last time.
    if (main == cache.screen)
        return cache.factor;
    cache.screen = main;
    cache.factor = main.isNull() ? 1.0f : float(main.backingScaleFactor());
    return cache.factor;
}

void ZVCandidatesView3::forgetScaleFactorForTesting()
{
    scaleCache() = ScaleCache();
}

Rect ZVCandidatesView3::candiRect() const
{
    ZVCAND_LOG_BEG(kLog);
    return m_candisView->frame();
}

void ZVCandidatesView3::getNonScrollBgHeightInPreference()
{
    ZVCAND_LOG_BEG(kLog);
    // Nothing is returned in spite of the name: the layout is worked out, without a following
    // updateView().
    if (m_currentSkinEngine)
        m_currentSkinEngine->layoutEverything();
}

void ZVCandidatesView3::getNonScrollBgInZorviInput()
{
    ZVCAND_LOG_BEG(kLog);
    if (m_currentSkinEngine) {
        m_currentSkinEngine->layoutEverything();
        m_currentSkinEngine->updateView();
    }
    const Rect candidates = m_candisView->frame();
    const Rect background = m_bgView->frame();
    // Taking off the background's origin turns the candidates' frame into its coordinates:
    // candidates at 30, 20 on a background at 10, 5 lie at 20, 15.
    const Rect behind(candidates.origin.x - background.origin.x, candidates.origin.y - background.origin.y,
                      candidates.size.width, candidates.size.height);
    // A size that cannot be drawn sets an empty Image, so no earlier picture is left behind.
    m_candisView->setBgViewImg(drawable(behind.size) ? m_bgView->capture(behind) : Image());
}

Rect ZVCandidatesView3::calcPicWinPos() const
{
    ZVCAND_LOG_BEG(kLog);
    return m_candisView->calcPicWinPos();
}

bool ZVCandidatesView3::shouldShowCustomPic() const
{
    ZVCAND_LOG_BEG(kLog);
    return m_candisView->shouldShowCustomPic();
}

QString ZVCandidatesView3::expressionCandiPath() const
{
    ZVCAND_LOG_BEG(kLog);
    return m_candisView->expressionCandiPath();
}

Rect ZVCandidatesView3::currWindFrame()
{
    ZVCAND_LOG_BEG(kLog);
    // Needed of every delegate, unlike currentWndRect() below, which is asked about first. Without
    // a delegate both give an empty Rect.
    return m_delegate ? m_delegate->windowFrame() : Rect();
}

Rect ZVCandidatesView3::currentWinFrame()
{
    ZVCAND_LOG_BEG(kLog);
    return m_delegate && m_delegate->respondsTo(UIOptional::currentWndRect) ? m_delegate->currentWndRect() : Rect();
}

// What the candidate text view and the tip bar tell the window.

bool ZVCandidatesView3::respondsTo(ZVCandidateDelegateProtocol::Optional method) const
{
    Q_UNUSED(method);
    // Every optional method counts as present, so one added to the protocol has to be implemented
    // here too.
    return true;
}

void ZVCandidatesView3::selecteCandidateAtIndex(qint32 absoluteIndex)
{
    ZVCAND_LOG_VALUE(kLog, "idx", absoluteIndex);
    if (m_delegate)
        m_delegate->commitCandidateAtIndex(absoluteIndex);
}

void ZVCandidatesView3::setCanPageUp(bool can)
{
    ZVCAND_LOG_VALUE(kLog, "canPageUp", can);
    m_pageUpBtn->setInactive(!can);
}

void ZVCandidatesView3::setCanPageDown(bool can)
{
    ZVCAND_LOG_VALUE(kLog, "canPageDown", can);
    m_pageDownBtn->setInactive(!can);
}

void ZVCandidatesView3::prepareDeleteWordAtIndex(qint64 cellIndex)
{
    ZVCAND_LOG_VALUE(kLog, "idx", cellIndex);
    // submitDeleteWord() passes no index, so the delegate has to remember this one.
    if (m_delegate && m_delegate->respondsTo(UIOptional::prepareDeleteWordAtIndex))
        m_delegate->prepareDeleteWordAtIndex(cellIndex);
}

void ZVCandidatesView3::submitDeleteWord()
{
    ZVCAND_LOG_BEG(kLog);
    if (!m_delegate || !m_delegate->respondsTo(UIOptional::submitDeleteWord))
        return;
    m_delegate->submitDeleteWord();
    // Comes after the delegate's call, so that the layout is done with the word already submitted
    // for deletion.
    updateView();
    // A view outside a window has nothing to resize. The window keeps its origin and takes the
    // size this view has after the update.
    if (Window *shownIn = window())
        shownIn->setFrame(Rect(shownIn->frame().origin, frame().size));
}

void ZVCandidatesView3::showCandidateTips(const Rect &screenRect, qint32 cellIndex)
{
    ZVCAND_LOG_VALUE(kLog, "idx", cellIndex);
    if (m_delegate && m_delegate->respondsTo(UIOptional::showCandidateTips))
        m_delegate->showCandidateTips(screenRect, cellIndex);
}

void ZVCandidatesView3::closeCandidateTipsAtIndex(qint32 cellIndex)
{
    ZVCAND_LOG_VALUE(kLog, "idx", cellIndex);
    if (m_delegate && m_delegate->respondsTo(UIOptional::closeCandidateTipsAtIndex))
        m_delegate->closeCandidateTipsAtIndex(cellIndex);
}

void ZVCandidatesView3::refreshWindow()
{
    ZVCAND_LOG_BEG(kLog);
    if (m_delegate && m_delegate->respondsTo(UIOptional::refreshWindow))
        m_delegate->refreshWindow();
}

void ZVCandidatesView3::buttonInTipViewClick(qint64 button)
{
    ZVCAND_LOG_VALUE(kLog, "btnType", button);
    // Read before the delegate is called. Clicks are recorded for types 0 and 1 only; with another
    // type the delegate is still told.
    const qint64 tipType = m_comTipView->tipType();
    if (button == ZVCommonTipView::kActionButton) {
        if (m_dataSource && tipType == 0)
            m_dataSource->setAuthBtnClickCountByDefaultTip();
        else if (m_dataSource && tipType == 1)
            m_dataSource->setAuthBtnClickCountByPuncTip();
        if (m_delegate)
            m_delegate->buttonInTipViewClick(button);
    } else if (button == ZVCommonTipView::kOtherButton) {
        if (m_dataSource && tipType == 0) {
            m_dataSource->setAccessPicTipShowTimes(5);
            m_dataSource->setIgnoreBtnClickCountByDefaultTip();
        } else if (m_dataSource && tipType == 1) {
            m_dataSource->setAccessPunTipShowTimes(5);
            m_dataSource->setIgnoreBtnClickCountByPuncTip();
        }
        // Cleared before the refresh, so that the refresh finds the flag off. The action button
        // leaves the flag alone.
        m_isComTip = false;
        if (m_delegate)
            m_delegate->refreshWindow();
    }
}

void ZVCandidatesView3::loadHandWritingBundle()
{
    if (m_delegate && m_delegate->respondsTo(UIOptional::loadHandWritingBundle))
        m_delegate->loadHandWritingBundle();
}
