#pragma once

#include "View.h"

#include <QPointer>

class ClipView;

// The edge check's host of a candidate window, the document of a scroll view: shown at 1x,
// 2x or 3x by its layer's scale, keeping the middle of what shows in place, and panned by
// dragging while it is zoomed. Its own drawing is transparent, so the backdrop shows around
// the candidate window.
class ZVScalableView : public View
{
    Q_OBJECT

public:
    explicit ZVScalableView(const Rect &frame = Rect());

    // The hosted view; a new one takes the old one's place (the old one is deleted).
    View *candView() const { return m_candView; }
    void setCandView(View *view);

    // The frame at 1x.
    Rect originalFrame() const { return m_originalFrame; }
    void setOriginalFrame(const Rect &frame) { m_originalFrame = frame; }

    // 0, 1 or 2: the scale is zoomTime + 1.
    qint64 zoomTime() const { return m_zoomTime; }
    bool canZoomIn() const { return m_zoomTime < 2; }
    bool canZoomOut() const { return m_zoomTime > 0; }
    // One step up or down; nothing beyond 3x or below 1x.
    void zoomIn();
    void zoomOut();
    // Shows the view at `scale`: the frame becomes originalFrame x scale, the layer is scaled
    // by it, and the scroll view keeps the point at the middle of what showed in the middle.
    void zoom(double scale, bool forZoomIn);
    static Rect zoomRect(const Rect &rect, double scale);

    // A drag pans the scroll view while the view is zoomed; at 1x nothing moves.
    void mouseDown(const MouseEvent &event) override;
    void mouseDragged(const MouseEvent &event) override;
    void mouseUp(const MouseEvent &event) override;

private:
    ClipView *clipView() const;

    QPointer<View> m_candView;
    Rect m_originalFrame;
    qint64 m_zoomTime = 0;
    bool m_panning = false;
    Point m_lastLocation;
    Point m_panOrigin;
};
