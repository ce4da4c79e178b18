#pragma once

#include "ShapeLayer.h"
#include "View.h"

#include <QPointer>

#include <array>

class ZVCandiEditorSelectedViewDelegate;
class ZVFontSizeVernierBar;
class ZVSelectionHandlesLayer;

// The canvas's selection frame: a transparent view as large as the canvas that outlines the
// selected element with marching ants, draws the resize handles the element's kind allows,
// and turns drags into new frames for the element (a move, a resize by a handle, or for the
// candidate text a font size by the vernier), which it applies and reports to its delegate.
//
// Its coordinates are the canvas's unzoomed ones (the canvas zooms its whole content);
// pointer movements are divided by the zoom. Kinds: 0 move only, 1 candidate text (move and
// vernier), 4 resize keeping the aspect ratio (corner handles), 9 free resize (eight handles).
// Handle i lies in column i % 3 (left, middle, right) and row i / 3 (bottom, middle, top).
class ZVCandiEditorSelectedView : public View
{
    Q_OBJECT

public:
    enum Kind { MoveOnly = 0, CandidateText = 1, KeepAspect = 4, FreeResize = 9 };
    enum DragType { NoDrag = -1, Move = 0, Resize = 1, Vernier = 2 };
    static constexpr double kHandleSize = 6;
    static constexpr float kMinFontSize = 12;
    static constexpr float kMaxFontSize = 96;

    explicit ZVCandiEditorSelectedView(const Rect &frame = Rect());
    ~ZVCandiEditorSelectedView() override;

    // Starts a selection of `view`, outlined at `rect`: the vernier shows only for kind 1;
    // kind 4 keeps the rect's aspect ratio.
    void selectView(View *view, const Rect &rect, int kind);
    // Outlines `rect`: handles, ants and the vernier's place follow.
    void updateAnts(const Rect &rect);
    // Outlines the selected view's frame.
    void autoUpdateAnts();
    // Sets the selected view's frame and tells the delegate.
    void changeSelectedViewRectAs(const Rect &rect);

    // Shows the frame with its ants marching, or hides it (the ants stop).
    void showFrame();
    void hideFrame();

    // The vernier's font size.
    void setFontSize(float size);
    float zoom() const { return m_zoom; }
    // Keeps the lines 1 screen point wide and the dashes 4 (truncated to whole points).
    void setZoom(float zoom);

    View *selectedView() const { return m_selectedView; }
    void setSelectedView(View *view) { m_selectedView = view; }
    int type() const { return m_type; }
    float lockScale() const { return m_lockScale; }
    Size limitMinSize() const { return m_limitMinSize; }
    void setLimitMinSize(Size size) { m_limitMinSize = size; }
    Rect currentAntsRect() const { return m_currentAntsRect; }
    void setCurrentAntsRect(const Rect &rect) { m_currentAntsRect = rect; }
    int dragType() const { return m_dragType; }
    int actMarkIdx() const { return m_actMarkIdx; }
    // A gesture on the frame is in progress (from its mouse-down to its mouse-up).
    bool mouseOn() const { return m_mouseOn; }
    void setMouseOn(bool on) { m_mouseOn = on; }
    bool mouseResponsible() const { return m_mouseResponsible; }
    // Off: every mouse event goes on to the canvas (the hand tool).
    void setMouseResponsible(bool responsible) { m_mouseResponsible = responsible; }
    ZVCandiEditorSelectedViewDelegate *delegate() const { return m_delegate; }
    void setDelegate(ZVCandiEditorSelectedViewDelegate *delegate) { m_delegate = delegate; }

    ZVFontSizeVernierBar *fontSizeBar() const { return m_fontSizeBar; }
    ShapeLayer *antsLayer() const { return m_antsLayer.get(); }
    // Handle i's square; meaningful for the handles the kind shows.
    Rect mark(int index) const { return m_marks[std::size_t(index)]; }
    // Whether handle i is drawn (corners for kind 4; all but the centre for kind 9).
    bool drawsHandle(int index) const;
    // Whether handle i can be dragged (the drawn ones and the centre).
    bool takesHandle(int index) const;

    // The outline and the handles are layers.
    bool drawsContent() const override { return false; }
    bool acceptsFirstResponder() const override { return true; }
    // Resize arrows over the handles that can be dragged, a horizontal arrow over the knob.
    std::optional<CursorShape> cursorAtPoint(Point point) const override;
    void mouseDown(const MouseEvent &event) override;
    void mouseDragged(const MouseEvent &event) override;
    void mouseUp(const MouseEvent &event) override;

private:
    friend class ZVSelectionHandlesLayer;

    // The handle under an unzoomed point; -1 for none. The last matching index wins.
    int handleAt(Point point) const;
    void dragMove(double dx, double dy);
    void dragVernier(double dx);
    void dragResize(double dx, double dy);

    ShapeLayerPtr m_antsLayer;
    std::shared_ptr<ZVSelectionHandlesLayer> m_handlesLayer;
    std::array<Rect, 9> m_marks{};
    Point m_startDragPoint;
    Rect m_selectedRect;
    int m_actMarkIdx = -1;
    Size m_limitMinSize;
    int m_type = MoveOnly;
    float m_lockScale = -1;
    QPointer<View> m_selectedView;
    int m_dragType = NoDrag;
    Rect m_antsTouchedRect;
    Rect m_currentAntsRect;
    Rect m_selViewTouchedRect;
    ZVCandiEditorSelectedViewDelegate *m_delegate = nullptr;
    ZVFontSizeVernierBar *m_fontSizeBar = nullptr;
    float m_zoom = 1;
    bool m_mouseOn = false;
    bool m_mouseResponsible = true;
};
