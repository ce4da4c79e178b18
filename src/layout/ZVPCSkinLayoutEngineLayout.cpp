// Laying out a PC skin's window and applying the layout to its views.
//
// Until the absolute positions are set, every rect's origin is relative to the rect that
// holds it: the raw text rects inside their margined rects, those inside their grids, the
// three bands (candidates at the bottom, the separator, the composition area on top) inside
// the whole window's content cell.

#include "ZVPCSkinLayoutEngine.h"

#include "Image.h"
#include "ZVAnimBackgroundView.h"
#include "ZVCandTextView.h"
#include "ZVLayoutUtil.h"
#include "ZVPinyinTextView.h"
#include "ZVShadowView.h"
#include "ZVSkinLayoutBasicCandiViewProtocol.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Heights grow only by more than this (the smallest positive normal double).
constexpr double kGrowth = std::numeric_limits<double>::min();

// The rect without the room around it; the two sums in single precision.
Rect shrink(const Rect &r, const _ZVPadding &p)
{
    return Rect(r.origin.x + p.left, r.origin.y + p.bottom, r.size.width - double(p.left + p.right),
                r.size.height - double(p.top + p.bottom));
}

Rect margined(Rect &content, const _ZVMargin &margin)
{
    content.origin = Point{margin.m_left, margin.m_bottom};
    return Rect(0, 0, margin.m_left + content.size.width + margin.m_right,
                margin.m_bottom + content.size.height + margin.m_top);
}

void moveBy(Rect &r, Point by)
{
    r.origin.x += by.x;
    r.origin.y += by.y;
}

} // namespace

Rect ZVPCSkinLayoutEngine::layoutEverything()
{
    ZVSkinLayoutBasicCandiViewProtocol *window = candiViewLayout();
    if (!window)
        return Rect();
    const bool updated = window->candisView()->updateCandidates();
    if (m_currentDisplayMode == 1 && !updated) {
        m_gridedWholeRect = Rect();
        return m_gridedWholeRect;
    }
    const _ZVSkinSchemeH1 &scheme = schemeInUse();
    if (m_currentDisplayMode == 0)
        window->pinyinView()->updatePinyinText();

    layoutPrepareBaseRectsWithSkinScheme(scheme);
    if (m_currentDisplayMode == 1) {
        m_gridedPyRect = Rect();
        m_marginedPyRect = Rect();
    } else {
        layoutCalcPinyinRects();
    }
    layoutCalcCandRectsWithSkinScheme(scheme);
    layoutCalcWholeRectsWithSkinScheme(scheme);
    layoutSetAbsolutePositions();
    layoutSetBtnAbsolutePositions();
    layoutSeparatorLine();
    return m_gridedWholeRect;
}

void ZVPCSkinLayoutEngine::layoutPrepareBaseRectsWithSkinScheme(const _ZVSkinSchemeH1 &scheme)
{
    ZVSkinLayoutBasicCandiViewProtocol *window = candiViewLayout();
    ZVCandTextView *candidates = window->candisView();
    if (m_currentDisplayMode == 1) {
        m_rawPyRect = Rect();
        m_marginedSepLineRect = Rect();
    } else {
        m_rawPyRect = window->pinyinView()->layoutRect();
        m_marginedSepLineRect = Rect(0, 0, 1, 1);
    }

    const bool pageUpShown = scheme.m_buttons[0].m_display;
    const bool pageDownShown = scheme.m_buttons[1].m_display;
    const qint32 n = candidates->currentPageCandidatesCount();
    if (n < 1) {
        m_rawCandRect = Rect();
        m_btnRects[0] = Rect();
        m_btnRects[1] = Rect();
    } else {
        const Rect laidOut = candidates->candiLayout();
        m_rawCandRect = shrink(laidOut, candidates->shadowPadding());
        // Drawn arrows stand right of the text, the page-up arrow first.
        m_btnRects[0] = Rect(pageUpShown ? Point() : Point{maxX(m_rawCandRect), 0}, m_btnSizes[0]);
        m_btnRects[1] = Rect(pageDownShown ? Point() : Point{maxX(m_btnRects[0]), 0}, m_btnSizes[1]);
        if (!pageUpShown)
            m_rawCandRect = unionRect(m_rawCandRect, m_btnRects[1]);
    }

    for (int slot : {2, 3})
        m_btnRects[slot] = scheme.m_buttons[slot].m_display ? Rect(Point(), m_btnSizes[slot]) : Rect();
    const int count = ZVSlotCount(m_totalBtnCount);
    for (int i = 4; i < count; ++i) {
        if (scheme.m_buttons[i].m_display)
            m_btnRects[i] = Rect(Point(), m_btnSizes[i]);
    }
}

void ZVPCSkinLayoutEngine::layoutCalcPinyinRects()
{
    const _ZVSkinSchemeH1 &h1 = m_pcSkinCandi->m_schemeH1;
    m_marginedPyRect = margined(m_rawPyRect, h1.m_pyMargin);
    // The composition text keeps its place even when the grid widens its margined rect.
    m_gridedPyRect = ZVGenerateGridedRect(&m_marginedPyRect, 1, m_btnRects.data(), h1.m_buttons, m_totalBtnCount);
}

void ZVPCSkinLayoutEngine::layoutCalcCandRectsWithSkinScheme(const _ZVSkinSchemeH1 &scheme)
{
    m_marginedCandRect = margined(m_rawCandRect, scheme.m_candMargin);
    Rect content = m_marginedCandRect;
    m_gridedCandRect = ZVGenerateGridedRect(&content, 2, m_btnRects.data(), scheme.m_buttons, m_totalBtnCount);
    // The candidate text stays at the top of a heightened cell.
    const double d = content.size.height - m_marginedCandRect.size.height;
    if (d > kGrowth)
        m_rawCandRect.origin.y += d;
    m_marginedCandRect = content;
}

void ZVPCSkinLayoutEngine::layoutCalcWholeRectsWithSkinScheme(const _ZVSkinSchemeH1 &scheme)
{
    const double width = std::max(std::max(m_gridedCandRect.size.width, m_gridedPyRect.size.width), m_bgImgSize.width);
    m_gridedPyRect.size.width = width;
    m_marginedSepLineRect.size.width = width;
    m_gridedCandRect.size.width = width;
    m_rawWholeRect = Rect(0, 0, width,
                          m_gridedCandRect.size.height + m_marginedSepLineRect.size.height + m_gridedPyRect.size.height);

    Rect content = m_rawWholeRect;
    m_gridedWholeRect = ZVGenerateGridedRect(&content, 0, m_btnRects.data(), scheme.m_buttons, m_totalBtnCount);
    // A taller middle row gives its extra height to the candidate area.
    const double d = content.size.height - m_rawWholeRect.size.height;
    if (d > kGrowth) {
        m_rawCandRect.origin.y += d;
        m_marginedCandRect.size.height += d;
        m_gridedCandRect.size.height += d;
    }
    m_rawWholeRect = content;

    m_gridedCandRect.origin = Point();
    m_marginedSepLineRect.origin = Point{0, m_gridedCandRect.size.height};
    m_gridedPyRect.origin = Point{0, maxY(m_marginedSepLineRect)};

    // The window is never lower than its background picture; the candidate area takes the
    // extra height.
    ZVSkinLayoutBasicCandiViewProtocol *window = candiViewLayout();
    const Image picture = window->bgView()->firstFrame();
    const double d2 = (picture.isNull() ? 0.0 : picture.size().height) - m_gridedWholeRect.size.height;
    if (d2 > kGrowth) {
        m_marginedCandRect.size.height += d2;
        m_gridedCandRect.size.height += d2;
        m_rawWholeRect.size.height += d2;
        m_gridedWholeRect.size.height += d2;
        m_rawCandRect.origin.y += d2;
        m_marginedSepLineRect.origin.y += d2;
        m_gridedPyRect.origin.y += d2;
    }
}

void ZVPCSkinLayoutEngine::layoutSetAbsolutePositions()
{
    m_gridedWholeRect.origin = Point();
    moveBy(m_rawWholeRect, m_gridedWholeRect.origin);

    m_gridedCandRect.origin = m_rawWholeRect.origin;
    moveBy(m_marginedCandRect, m_gridedCandRect.origin);
    moveBy(m_rawCandRect, m_marginedCandRect.origin);

    m_marginedSepLineRect.origin = Point{m_rawWholeRect.origin.x, maxY(m_gridedCandRect)};

    m_gridedPyRect.origin = Point{m_rawWholeRect.origin.x, maxY(m_marginedSepLineRect)};
    moveBy(m_marginedPyRect, m_gridedPyRect.origin);
    moveBy(m_rawPyRect, m_marginedPyRect.origin);
}

void ZVPCSkinLayoutEngine::layoutSetBtnAbsolutePositions()
{
    const _ZVSkinSchemeH1 &scheme = schemeInUse();
    Rect *rects = m_btnRects.data();
    ZVSetBtnPositionInGridedRect(&m_gridedPyRect, &m_marginedPyRect, 1, rects, scheme.m_buttons, m_totalBtnCount);
    ZVSetBtnPositionInGridedRect(&m_gridedCandRect, &m_marginedCandRect, 2, rects, scheme.m_buttons, m_totalBtnCount);
    ZVSetBtnPositionInGridedRect(&m_gridedWholeRect, &m_rawWholeRect, 0, rects, scheme.m_buttons, m_totalBtnCount);
    // Drawn arrows stand on the bottom edge of the candidate text.
    for (int slot : {0, 1}) {
        if (!scheme.m_buttons[slot].m_display) {
            m_btnRects[slot].origin.x += m_rawCandRect.origin.x;
            m_btnRects[slot].origin.y = m_rawCandRect.origin.y;
        }
    }
}

void ZVPCSkinLayoutEngine::layoutSeparatorLine()
{
    // Also in single-line mode, where the line has no colour and is not drawn.
    const _ZVSkinSchemeH1 &h1 = m_pcSkinCandi->m_schemeH1;
    const Rect &s = m_marginedSepLineRect;
    const double y = std::floor(s.origin.y) + 0.5;
    candiViewLayout()->bgView()->setSeparatorLineFrom(Point{std::round(s.origin.x + h1.m_separatorLeft), y},
                                                      Point{std::round(maxX(s) - h1.m_separatorRight), y});
}

void ZVPCSkinLayoutEngine::updateView()
{
    ZVSkinLayoutBasicCandiViewProtocol *window = candiViewLayout();
    if (!window)
        return;
    ZVShadowView *windowView = candiView();
    if (m_gridedWholeRect.size.width == 0) {
        windowView->setHidden(true);
        return;
    }
    // The window takes its size before the background is placed in it: the background follows
    // the window's top edge when the window is resized, which would move it off the frame
    // just given to it.
    windowView->setFrame(m_gridedWholeRect);

    ZVAnimBackgroundView *background = window->bgView();
    background->setFrame(m_gridedWholeRect);
    background->showAnimations();

    ZVPinyinTextView *pinyin = window->pinyinView();
    pinyin->updateCursorLocation();
    pinyin->setFrame(m_rawPyRect);

    ZVCandTextView *candidates = window->candisView();
    if (m_rawCandRect.size.width == 0 || m_rawCandRect.size.height == 0) {
        candidates->setHidden(true);
    } else {
        candidates->setFrame(grow(m_rawCandRect, candidates->shadowPadding()));
        candidates->setHidden(false);
    }

    const auto place = [](ZVAnimImageBtn *button, const Rect &frame) {
        if (!button)
            return;
        button->setFrame(frame);
        if (!isZeroRect(frame))
            button->showAnimations();
    };
    place(m_passportBtn.data(), m_btnRects[2]);
    place(m_sysMenuBtn.data(), m_btnRects[3]);

    const _ZVSkinSchemeH1 &scheme = schemeInUse();
    const int count = ZVSlotCount(m_totalBtnCount);
    for (int i = 4; i < kSlotCount; ++i) {
        ZVAnimImageBtn *button = m_customBtns[i].data();
        if (!button)
            continue;
        if (i < count && scheme.m_buttons[i].m_display) {
            button->setFrame(m_btnRects[i]);
            button->showAnimations();
        } else {
            button->setFrame(Rect());
        }
    }

    window->pageUpBtn()->setFrame(m_btnRects[0]);
    window->pageUpBtn()->showAnimations();
    window->pageDownBtn()->setFrame(m_btnRects[1]);
    window->pageDownBtn()->showAnimations();

    // The anchor never lies above the candidate text's distance from the window's top.
    const float limit = float(m_gridedWholeRect.size.height - m_rawCandRect.origin.y - m_rawCandRect.size.height);
    Point anchor = anchorPoint();
    if (anchor.y > limit) {
        anchor.y = limit;
        setAnchorPoint(anchor);
    }

    windowView->setFrame(m_gridedWholeRect);
    if (pinyin->isHidden())
        pinyin->setHidden(false);
    windowView->setHidden(false);

    windowView->setNeedsDisplay();
    pinyin->setNeedsDisplay();
    candidates->setNeedsDisplay();
}
