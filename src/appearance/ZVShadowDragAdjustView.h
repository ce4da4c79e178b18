#pragma once

#include "Color.h"
#include "Geometry.h"
#include "Image.h"
#include "ZVBindableView.h"

class GraphicsContext;

// The direct-manipulation control of the shadow page: a cross inside a ring over a background
// picture. The user drags the cross to move `centerPoint` and drags the ring's line to resize
// `outerRadius`; the page binds both and turns them into the shadow's offset and blur radius.
// Coordinates have their origin at the middle of the control, x to the right and y upwards.
// Each press-to-release gesture is one undo step (a segment tagged with the control).
class ZVShadowDragAdjustView : public ZVBindableView
{
    Q_OBJECT
    Q_PROPERTY(Image bgImg READ bgImg WRITE setBgImg)
    Q_PROPERTY(Point centerPoint READ centerPoint WRITE setCenterPoint)
    Q_PROPERTY(qint64 outerRadius READ outerRadius WRITE setOuterRadius)
    Q_PROPERTY(qint64 innerRadius READ innerRadius WRITE setInnerRadius)
    Q_PROPERTY(Color outerColor READ outerColor WRITE setOuterColor)
    Q_PROPERTY(Color outerAltColor READ outerAltColor WRITE setOuterAltColor)
    Q_PROPERTY(Color outerFillColor READ outerFillColor WRITE setOuterFillColor)
    Q_PROPERTY(Color outerFillAltColor READ outerFillAltColor WRITE setOuterFillAltColor)
    Q_PROPERTY(Color innerColor READ innerColor WRITE setInnerColor)
    Q_PROPERTY(Color crossColor READ crossColor WRITE setCrossColor)
    Q_PROPERTY(Color crossAltColor READ crossAltColor WRITE setCrossAltColor)
    Q_PROPERTY(Color innerAltColor READ innerAltColor WRITE setInnerAltColor)
    Q_PROPERTY(qint64 crossLineLength READ crossLineLength WRITE setCrossLineLength)
    Q_PROPERTY(qint64 crossLineWidth READ crossLineWidth WRITE setCrossLineWidth)
    Q_PROPERTY(bool enable READ enable WRITE setEnable)

public:
    // The edges of the control that the circle around the cross touches.
    enum BorderState {
        NoBorder = -1,
        Top = 0,
        Left = 1,
        Right = 2,
        Bottom = 3,
        TopLeft = 4,
        TopRight = 5,
        BottomLeft = 6,
        BottomRight = 7,
    };

    explicit ZVShadowDragAdjustView(QWidget *parent = nullptr);

    Image bgImg() const { return m_bgImg; }
    void setBgImg(const Image &image);
    Point centerPoint() const { return m_centerPoint; }
    void setCenterPoint(const Point &point);
    qint64 outerRadius() const { return m_outerRadius; }
    void setOuterRadius(qint64 radius);
    qint64 innerRadius() const { return m_innerRadius; }
    void setInnerRadius(qint64 radius);
    Color outerColor() const { return m_outerColor; }
    void setOuterColor(const Color &c);
    Color outerAltColor() const { return m_outerAltColor; }
    void setOuterAltColor(const Color &c);
    Color outerFillColor() const { return m_outerFillColor; }
    void setOuterFillColor(const Color &c);
    Color outerFillAltColor() const { return m_outerFillAltColor; }
    void setOuterFillAltColor(const Color &c);
    Color innerColor() const { return m_innerColor; }
    void setInnerColor(const Color &c);
    Color crossColor() const { return m_crossColor; }
    void setCrossColor(const Color &c);
    Color crossAltColor() const { return m_crossAltColor; }
    void setCrossAltColor(const Color &c);
    // Stored; the drawing does not use it.
    Color innerAltColor() const { return m_innerAltColor; }
    void setInnerAltColor(const Color &c);
    qint64 crossLineLength() const { return m_crossLineLength; }
    void setCrossLineLength(qint64 length);
    // Stored; the drawing does not use it.
    qint64 crossLineWidth() const { return m_crossLineWidth; }
    void setCrossLineWidth(qint64 width);
    // Off: only the background picture is drawn and the pointer is ignored.
    bool enable() const { return m_enable; }
    void setEnable(bool enable);

    // The default colours of a new control.
    void setComponentColor();
    // The radii and colours the shadow page gives its control.
    void setShadowPageLook();

    // Which edges the circle around the cross touches: probes at innerRadius + 5 above, below,
    // left and right of the cross that lie outside the bounds.
    int innerCircleOnBoarder() const;
    int borderState() const { return m_borderState; }
    // The distance of whole-number coordinate differences.
    static double distanceFromPoint(Point a, Point b);

    bool onOuterLine() const { return m_onOuterLine; }
    bool onInnerLine() const { return m_onInnerLine; }
    bool outCircle() const { return m_outCircle; }
    bool adjustRadius() const { return m_adjustRadius; }
    bool inArea() const { return m_inArea; }
    bool isMouseDown() const { return m_mouseDown; }

    // Recomputes the border state and redraws.
    void updateView();

    // The control's own coordinates of a widget position.
    Point controlPoint(const QPointF &widgetPoint) const;
    // The bounds in the control's coordinates: the origin in the middle.
    Rect controlBounds() const;

    // The pointer handlers, in the control's coordinates.
    void mouseEntered(Point p);
    void mouseExited();
    void mouseMoved(Point p);
    void mouseDown(Point p);
    void mouseDragged(Point p);
    void mouseUp();

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void classifyPointer(Point p);
    void followPointer(Point p);
    void drawOuterCircle(GraphicsContext &gc) const;
    void drawInnerCircle(GraphicsContext &gc) const;
    void drawCrossLine(GraphicsContext &gc) const;
    void drawLineByState(GraphicsContext &gc) const;
    void drawTopLine(GraphicsContext &gc) const;
    void drawLeftLine(GraphicsContext &gc) const;
    void drawBottomLine(GraphicsContext &gc) const;
    void drawRightLine(GraphicsContext &gc) const;

    Image m_bgImg;
    Point m_centerPoint;
    qint64 m_outerRadius = 0;
    qint64 m_innerRadius = 0;
    Color m_outerColor, m_outerAltColor, m_outerFillColor, m_outerFillAltColor;
    Color m_innerColor, m_crossColor, m_crossAltColor, m_innerAltColor;
    qint64 m_crossLineLength = 8;
    qint64 m_crossLineWidth = 2;
    bool m_enable = true;

    bool m_adjustRadius = false;
    bool m_onOuterLine = false;
    bool m_onInnerLine = false;
    bool m_outCircle = true;
    bool m_mouseDown = false;
    bool m_inArea = false;
    bool m_gestureOpen = false;
    int m_borderState = NoBorder;
};
