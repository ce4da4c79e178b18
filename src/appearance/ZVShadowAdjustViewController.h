#pragma once

#include "Color.h"
#include "Geometry.h"
#include "ZVPageObservations.h"
#include "ZVShadowNode.h"

#include <QSharedPointer>
#include <QWidget>

#include <memory>

class QLabel;
namespace Ui {
class ZVShadowAdjustViewController;
}

// The shadow page of the background and candidate text pages: a switch, a colour, an opacity
// slider and field, the blur radius and the offset in number fields and in the drag control
// (a cross for the offset inside a ring for the radius). It edits one shadow node, which its
// host page hands over and replaces whenever a new skin gives the layer a new node.
//
// The page's keys mirror the node: showing a node, or a change the model reports, only
// updates the keys and the controls bound to them. Only the user's edits write the node, and
// only they are limited: the offset to -75..75 across and -60..60 up and down, the ring to
// 11..70 points with the radius the ring less 11 (0..59), the opacity to 0..100 per cent.
// A slider or drag gesture is one undo step.
class ZVShadowAdjustViewController : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QSharedPointer<ZVShadowNode> _shadowNode READ shadowNode WRITE setShadowNode)
    Q_PROPERTY(qint64 distance READ distance WRITE setDistance)
    Q_PROPERTY(qint64 xValue READ xValue WRITE setXValue)
    Q_PROPERTY(qint64 yValue READ yValue WRITE setYValue)
    Q_PROPERTY(qint64 alpha READ alpha WRITE setAlpha)
    Q_PROPERTY(Color shadowColor READ shadowColor WRITE setShadowColor)
    Q_PROPERTY(qint64 tmpDistance READ tmpDistance WRITE setTmpDistance)
    Q_PROPERTY(Point centerPoint READ centerPoint WRITE setCenterPoint)

public:
    static constexpr qint64 kMaxOffsetX = 75;
    static constexpr qint64 kMaxOffsetY = 60;
    static constexpr qint64 kMinRing = 11;
    static constexpr qint64 kMaxRing = 70;

    explicit ZVShadowAdjustViewController(QWidget *parent = nullptr);
    ~ZVShadowAdjustViewController() override;

    QSharedPointer<ZVShadowNode> shadowNode() const { return m_shadowNode; }
    // Shows another node and follows it from then on; the same node again changes nothing.
    void setShadowNode(const QSharedPointer<ZVShadowNode> &node);

    // The page's keys; the setters are the user's edits, reaching the page through the
    // controls' bindings.
    qint64 distance() const { return m_distance; }
    // The blur radius: a negative one is ignored, one above 59 becomes 59; the ring follows.
    void setDistance(qint64 value);
    qint64 xValue() const { return m_xValue; }
    void setXValue(qint64 value);
    qint64 yValue() const { return m_yValue; }
    void setYValue(qint64 value);
    // Per cent; a value outside 0..100 is ignored. Sets the colour's alpha.
    qint64 alpha() const { return m_alpha; }
    void setAlpha(qint64 value);
    Color shadowColor() const { return m_shadowColor; }
    void setShadowColor(const Color &color);
    // The ring's radius, held to 11..70; the blur radius is the ring less 11.
    qint64 tmpDistance() const { return m_tmpDistance; }
    void setTmpDistance(qint64 value);
    // The offset, held to the page's limits.
    Point centerPoint() const { return m_centerPoint; }
    void setCenterPoint(const Point &point);

    // Enables or dims every control of the page.
    void setAllEnable(bool enabled);
    // The check box was clicked: the controls follow it, and its state and the controls'
    // values go to the node.
    void shadowCheckClick(bool checked);

private:
    void setup();
    void handleShadow();
    void addObservers();
    void removeObservers();
    void modelChanged(const QString &path, const KVChange &change);

    // Model to page: the keys take the node's values without any write or limit.
    void showColor(const Color &color);
    void showRadius(qint64 radius);
    void showOffset(const Point &offset);
    QList<QLabel *> captions() const;

    void sliderPressed();
    void sliderReleased();

    std::unique_ptr<Ui::ZVShadowAdjustViewController> m_ui;
    ZVPageObservations m_bindDict;
    QSharedPointer<ZVShadowNode> m_shadowNode;
    qint64 m_distance = 0;
    qint64 m_xValue = 0;
    qint64 m_yValue = 0;
    qint64 m_alpha = 0;
    Color m_shadowColor;
    qint64 m_tmpDistance = kMinRing;
    Point m_centerPoint;
    bool m_sliderGesture = false;
};
