/*
 * Shows one skin in two zoomable hosts, one for each picture scale, and keeps their zoom and
 * scroll state apart. awakeFromNib builds the hosts once; loadCandView then refills them whenever
 * the skin must be read again. Tool box events change the backdrop or zoom m_currentCheckView,
 * which showCheckView selects. On a switch of scale, adjustCheckViews saves the state of the host
 * that leaves and restores that of the one that comes.
 */
#include "ZVCheckEdgeViewController.h"

#include "ClipView.h"
#include "NibLoading.h"
#include "ScrollHost.h"
#include "ZVCheckCandDataSource.h"
#include "ZVCheckEdgeBGView.h"
#include "ZVCheckSkinLayoutSourceLoader.h"
#include "ZVScalableView.h"
#include "ZVSkinEditorCandiView.h"

#include "ui_ZVCheckEdgeViewController.h"

#include <cmath>

ZVCheckEdgeViewController::ZVCheckEdgeViewController(QWidget *parent)
    : ZVCheckScalePage(20, parent)
    , m_dataSource(QSharedPointer<ZVCheckCandDataSource>::create())
{
    Ui::ZVCheckEdgeViewController ui;
    ui.setupUi(this);
    takeScaleOutlets();
    m_toolBoxView = ui.toolBoxView;
    m_bgView = ui.bgView;
    nib::awake(this);
}

ZVCheckEdgeViewController::~ZVCheckEdgeViewController()
{
    // The tool box is a child widget and is destroyed after this part of the object, so it must
    // not keep a pointer to it.
    m_toolBoxView->setDelegate(nullptr);
}

void ZVCheckEdgeViewController::awakeFromNib()
{
    // The size is taken first because buildCandView creates the hosts with it, and the hosts must
    // exist before showCheckView picks one.
    m_originalSize = Size{double(normalScrollView()->width()), double(normalScrollView()->height())};
    m_toolBoxView->setDelegate(this);
    placeRetinaScrollViewAside();
    buildCandView();
    showCheckView(false);
}

void ZVCheckEdgeViewController::buildCandView()
{
    const auto host = [this](ScrollHost *scrollView) {
        auto *scalable = new ZVScalableView(Rect(Point(), m_originalSize));
        scalable->setOriginalFrame(scalable->frame());
        scrollView->setDocumentView(scalable);
        return scalable;
    };
    m_normalHost = host(normalScrollView());
    m_retinaHost = host(retinaScrollView());
    m_normalCandiView = new ZVSkinEditorCandiView;
    m_retinaCandiView = new ZVSkinEditorCandiView;
    m_normalCandiView->setCandiDataSource(m_dataSource);
    m_retinaCandiView->setCandiDataSource(m_dataSource);
    m_normalHost->setCandView(m_normalCandiView);
    m_retinaHost->setCandView(m_retinaCandiView);
    m_normalZoomRect = m_normalHost->frame();
    m_retinaZoomRect = m_retinaHost->frame();
}

void ZVCheckEdgeViewController::loadCandView()
{
    // The order matters: the hosts leave their zoom before their frames are recorded as original,
    // and the windows are laid out before their sizes are used to fit the hosts.
    resetZoom();
    resetCandView();
    updateCandView();
    adjustCandViewFrame();
    // With the Retina button hidden, the 1x window is hidden, and the other way round, which
    // matches what didSwitch sets.
    m_normalCandiView->setHidden(checkRetinaBtn()->isHidden());
    m_retinaCandiView->setHidden(checkNormalBtn()->isHidden());
}

void ZVCheckEdgeViewController::resetZoom()
{
    for (ZVScalableView *host : {m_normalHost, m_retinaHost}) {
        for (int i = 0; i < 3; ++i)
            host->zoomOut();
    }
    // The second argument names the direction, true for zooming in. After the reset only zooming
    // in is offered.
    m_toolBoxView->setZoomEnable(false, false);
    m_toolBoxView->setZoomEnable(true, true);
}

void ZVCheckEdgeViewController::resetCandView()
{
    normalSource()->clearCache();
    retinaSource()->clearCache();
    // Both windows share one node, so they show the same skin and differ only in their picture
    // source.
    const QSharedPointer<ZVCandViewNode> node = currentCandViewNode();
    m_normalCandiView->showSkin(node, normalSource());
    m_retinaCandiView->showSkin(node, retinaSource());
}

void ZVCheckEdgeViewController::updateCandView()
{
    m_normalCandiView->updateView();
    m_retinaCandiView->updateView();
}

void ZVCheckEdgeViewController::adjustCandViewFrame()
{
    const auto fit = [this](ZVScalableView *host, ZVSkinEditorCandiView *candiView) {
        double width = m_originalSize.width;
        double height = m_originalSize.height;
        const Size window = candiView->bounds().size;
        // With an original size of 600 x 400, a window of 700 x 300 gives a host of 810 x 400 and
        // the window origin (55, 50). Rounding up keeps the origin on whole points when the margin
        // is odd.
        if (window.width > width)
            width = window.width + 110;
        if (window.height > height)
            height = window.height;
        const Rect frame(host->frame().origin, Size{width, height});
        host->setFrame(frame);
        host->setOriginalFrame(frame);
        candiView->setFrameOrigin(
            Point{std::ceil((width - window.width) / 2), std::ceil((height - window.height) / 2)});
    };
    fit(m_normalHost, m_normalCandiView);
    fit(m_retinaHost, m_retinaCandiView);
    // The saved zoom and scroll state belongs to the former layout; left as it was, the next
    // switch would bring it back.
    m_normalZoomRect = m_normalHost->frame();
    m_retinaZoomRect = m_retinaHost->frame();
    m_normalScrollPoint = Point();
    m_retinaScrollPoint = Point();
}

void ZVCheckEdgeViewController::showCheckView(bool retina)
{
    // Set before updateZoom, which asks this host for its limits.
    m_currentCheckView = retina ? m_retinaHost : m_normalHost;
    ZVCheckScalePage::showCheckView(retina);
    m_toolBoxView->selectColorIndex(0);
    updateZoom();
}

void ZVCheckEdgeViewController::didSwitch(bool retina)
{
    m_toolBoxView->selectColorIndex(0);
    m_normalCandiView->setHidden(retina);
    m_retinaCandiView->setHidden(!retina);
    adjustCheckViews();
}

void ZVCheckEdgeViewController::adjustCheckViews()
{
    const bool retina = isRetinaShown();
    ZVScalableView *coming = retina ? m_retinaHost : m_normalHost;
    ZVScalableView *leaving = retina ? m_normalHost : m_retinaHost;
    ScrollHost *comingScroll = retina ? retinaScrollView() : normalScrollView();
    ScrollHost *leavingScroll = retina ? normalScrollView() : retinaScrollView();
    // References to the members let the same steps serve both directions and write straight into
    // the saved state.
    Rect &comingZoomRect = retina ? m_retinaZoomRect : m_normalZoomRect;
    Rect &leavingZoomRect = retina ? m_normalZoomRect : m_retinaZoomRect;
    Point &comingScrollPoint = retina ? m_retinaScrollPoint : m_normalScrollPoint;
    Point &leavingScrollPoint = retina ? m_normalScrollPoint : m_retinaScrollPoint;

    // Saved before the leaving host shrinks, since a smaller document may not allow the same
    // scroll position.
    leavingScrollPoint = leavingScroll->clipView()->visibleOrigin();
    // The zoomed frame comes back before the scroll position, which may lie outside the smaller
    // size.
    coming->setFrame(comingZoomRect);
    ClipView *clip = comingScroll->clipView();
    clip->scrollToPoint(clip->constrainScrollPoint(comingScrollPoint));
    // The frame is saved before it is overwritten: a host zoomed to 1200 x 800 in a 600 x 400
    // scroll view is remembered at 1200 x 800 and left at 600 x 400.
    leavingZoomRect = leaving->frame();
    leaving->setFrame(Rect(leaving->frame().origin, Size{double(leavingScroll->width()), double(leavingScroll->height())}));
}

void ZVCheckEdgeViewController::updateZoom()
{
    m_toolBoxView->setZoomEnable(m_currentCheckView->canZoomIn(), true);
    m_toolBoxView->setZoomEnable(m_currentCheckView->canZoomOut(), false);
}

void ZVCheckEdgeViewController::toolBoxView(ZVToolBoxView *, const Color &selectedColor)
{
    m_bgView->setBgColor(selectedColor);
}

void ZVCheckEdgeViewController::toolBoxView(ZVToolBoxView *, bool zoomIn)
{
    if (zoomIn)
        m_currentCheckView->zoomIn();
    else
        m_currentCheckView->zoomOut();
    // Asked again after the step because it may have reached or left a zoom limit.
    updateZoom();
}
