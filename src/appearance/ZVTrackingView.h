#pragma once

#include "Color.h"

#include <QList>
#include <QRect>
#include <QWidget>

#include <optional>

// What the swatch bar tells the sidebar.
class ZVTrackingViewDelegate
{
public:
    virtual ~ZVTrackingViewDelegate() = default;
    // The pointer reached a swatch: the canvas background takes its colour at once.
    virtual void selectedColorDidChange() = 0;
    // A click on the bar: it slides back.
    virtual void hidenBgColorBar() = 0;
};

// The sidebar's bar of canvas background swatches. Its sub-views are the swatch places,
// numbered from 1 in order; the bar's own area is number 8. While its tracking areas are set up
// (after it slid out), entering an area makes that number current (`whichTrackedID`) and,
// except for 8, colours the canvas; leaving one makes the number of the area left current. A
// press or release on it asks the sidebar to slide it back.
class ZVTrackingView : public QWidget
{
    Q_OBJECT

public:
    static constexpr qint64 kBarTrackerID = 8;
    // The key of an area's number in its user information.
    static inline const QString kTrackerKey = QStringLiteral("whichTracker");

    explicit ZVTrackingView(QWidget *parent = nullptr);

    qint64 whichTrackedID() const { return m_whichTrackedID; }
    void setWhichTrackedID(qint64 id);
    ZVTrackingViewDelegate *delegate() const { return m_delegate; }
    void setDelegate(ZVTrackingViewDelegate *delegate) { m_delegate = delegate; }

    // The colour of a number (1 white ... 8); none for another.
    static std::optional<Color> colorForViewIndex(qint64 index);
    // The colour of `whichTrackedID`.
    Color currentSelectColor() const;

    // Areas over the bar (8) and over each swatch place (1, 2, ...); nothing while hidden.
    void setupTrackingAreas();
    void removeTrackingAreas();
    bool isTracking() const { return m_tracking; }
    // The number of an area's user information.
    static qint64 getTrackerIDFromDict(const QVariantMap &userInfo);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    struct Area
    {
        QRect rect;
        QVariantMap userInfo;
    };
    QList<QWidget *> swatches() const;
    // The pointer is at `position` (none: outside the bar): entries and exits follow.
    void pointerAt(std::optional<QPoint> position);
    void mouseEntered(const Area &area);
    void mouseExited(const Area &area);

    qint64 m_whichTrackedID = 1;
    ZVTrackingViewDelegate *m_delegate = nullptr;
    bool m_tracking = false;
    QList<Area> m_areas;
    QList<int> m_inside; // indexes into m_areas the pointer is in
};
