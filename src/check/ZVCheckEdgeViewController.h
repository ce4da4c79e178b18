#pragma once

#include "Geometry.h"
#include "ZVCheckScalePage.h"
#include "ZVToolBoxView.h"

#include <QSharedPointer>

class ZVCheckCandDataSource;
class ZVCheckEdgeBGView;
class ZVScalableView;
class ZVSkinEditorCandiView;

// The edge check: the skin's candidate window as the input method draws it from the 1x and
// from the "@2x" pictures, each in a host that zooms 1x to 3x, in front of a backdrop whose
// colour the floating tool box cycles, so that the author can judge the pictures' edges. Each
// host keeps its zoom and scroll position while the other scale is shown.
class ZVCheckEdgeViewController : public ZVCheckScalePage, public ZVToolBoxViewDelegate
{
    Q_OBJECT

public:
    // Loads the interface file "ZVCheckEdgeViewController".
    explicit ZVCheckEdgeViewController(QWidget *parent = nullptr);
    ~ZVCheckEdgeViewController() override;

    Q_INVOKABLE void awakeFromNib();

    // Shows the open skin again from scratch: both hosts at 1x, caches emptied, the skin shown
    // and laid out, the hosts fitted to it.
    void loadCandView();

    void toolBoxView(ZVToolBoxView *view, const Color &selectedColor) override;
    void toolBoxView(ZVToolBoxView *view, bool zoomIn) override;

    ZVToolBoxView *toolBoxView() const { return m_toolBoxView; }
    ZVCheckEdgeBGView *bgView() const { return m_bgView; }
    ZVScalableView *normalHost() const { return m_normalHost; }
    ZVScalableView *retinaHost() const { return m_retinaHost; }
    ZVScalableView *currentCheckView() const { return m_currentCheckView; }
    ZVSkinEditorCandiView *normalCandiView() const { return m_normalCandiView; }
    ZVSkinEditorCandiView *retinaCandiView() const { return m_retinaCandiView; }
    Size originalSize() const { return m_originalSize; }

protected:
    void showCheckView(bool retina) override;
    void didSwitch(bool retina) override;

private:
    void buildCandView();
    void resetZoom();
    void resetCandView();
    void updateCandView();
    // Each host takes the scroll view's size at load, widened to the window's width + 110
    // and heightened to its height when the window is larger, with the window in its middle.
    void adjustCandViewFrame();
    // The host coming on screen gets back its zoom and scroll position; the one leaving keeps
    // them and shrinks to its scroll view.
    void adjustCheckViews();
    void updateZoom();

    QSharedPointer<ZVCheckCandDataSource> m_dataSource;
    ZVSkinEditorCandiView *m_normalCandiView = nullptr;
    ZVSkinEditorCandiView *m_retinaCandiView = nullptr;
    ZVScalableView *m_normalHost = nullptr;
    ZVScalableView *m_retinaHost = nullptr;
    ZVScalableView *m_currentCheckView = nullptr;
    Size m_originalSize;
    Rect m_normalZoomRect;
    Rect m_retinaZoomRect;
    Point m_normalScrollPoint;
    Point m_retinaScrollPoint;

    ZVToolBoxView *m_toolBoxView = nullptr;
    ZVCheckEdgeBGView *m_bgView = nullptr;
};
