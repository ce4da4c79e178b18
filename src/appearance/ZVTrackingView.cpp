/*
 * Follows the pointer over a list of rectangles and turns each change of the set it is in into
 * exit and entry calls. Those calls set the current number, which the painting highlights and
 * currentSelectColor() translates. The rectangles are copies of the swatches' geometry, so
 * setupTrackingAreas() has to run once the swatches are in place and the bar is not hidden, and
 * again after they move. Hiding the bar drops the rectangles.
 */
#include "ZVTrackingView.h"

#include "ZVControlColors.h"
#include "ZVYUp.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLoggingCategory>
#include <QMouseEvent>
#include <QPainter>

using controlcolors::rgb255;

Q_LOGGING_CATEGORY(lcSwatches, "appearance.swatches", QtInfoMsg)

namespace {

// The bar answers the group role to accessibility.
QAccessibleInterface *accessibleBar(const QString &className, QObject *object)
{
    // Qt asks the installed factories about objects of other classes too; the null answer below
    // leaves those to them. The widget test makes the cast valid.
    if (className == QLatin1String("ZVTrackingView") && object && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Grouping);
    return nullptr;
}

Rect inset(const Rect &r, double d)
{
    return insetRect(r, d, d);
}

} // namespace

ZVTrackingView::ZVTrackingView(QWidget *parent) : QWidget(parent)
{
    // The static local installs the factory once per process, however many bars are created.
    static const bool installed = [] {
        QAccessible::installFactory(accessibleBar);
        return true;
    }();
    Q_UNUSED(installed);
    // Without mouse tracking Qt sends move events only while a button is held, and hovering would
    // go unnoticed.
    setMouseTracking(true);
}

void ZVTrackingView::setWhichTrackedID(qint64 id)
{
    m_whichTrackedID = id;
    update();
}

std::optional<Color> ZVTrackingView::colorForViewIndex(qint64 index)
{
    switch (index) {
    case 1:
        return Color::white();
    case 2:
        return rgb255(155, 153, 158);
    case 3:
        return rgb255(204, 225, 152);
    case 4:
        return rgb255(132, 204, 201);
    case 5:
        return rgb255(140, 151, 203);
    case 6:
        return rgb255(143, 130, 188);
    case 7:
    case 8:
        return rgb255(196, 144, 191);
    default:
        return std::nullopt;
    }
}

Color ZVTrackingView::currentSelectColor() const
{
    return colorForViewIndex(m_whichTrackedID).value_or(Color());
}

// The numbers follow the order of children(), so raising or lowering a swatch renumbers it.
QList<QWidget *> ZVTrackingView::swatches() const
{
    QList<QWidget *> places;
    for (QObject *child : children()) {
        if (auto *w = qobject_cast<QWidget *>(child))
            places.append(w);
    }
    return places;
}

qint64 ZVTrackingView::getTrackerIDFromDict(const QVariantMap &userInfo)
{
    // A missing key reads as 0, a number that has no colour.
    return qint32(userInfo.value(kTrackerKey).toInt());
}

void ZVTrackingView::setupTrackingAreas()
{
    if (isHidden())
        return;
    // m_inside holds indexes into m_areas, so both are emptied before the list is rebuilt.
    removeTrackingAreas();
    m_tracking = true;
    // The bar goes in first, as area 0, and the swatches follow; pointerAt() relies on this order
    // to tell outer areas from inner ones.
    m_areas.append({rect(), {{kTrackerKey, int(kBarTrackerID)}}});
    int id = 1;
    for (QWidget *place : swatches()) {
        m_areas.append({place->geometry(), {{kTrackerKey, id++}}});
        place->setCursor(Qt::PointingHandCursor);
    }
    // A pointer that is inside already enters with its next move.
    setCursor(Qt::PointingHandCursor);
}

void ZVTrackingView::removeTrackingAreas()
{
    m_tracking = false;
    m_areas.clear();
    m_inside.clear();
}

// Coming from outside straight onto swatch 2 enters area 0 (number 8), then area 2 (number 2).
// Moving on to bare bar only exits area 2, so 2 stays current, as the bar was never left.
void ZVTrackingView::pointerAt(std::optional<QPoint> position)
{
    if (!m_tracking)
        return;
    QList<int> now;
    for (int i = 0; i < m_areas.size(); ++i) {
        if (position && m_areas.at(i).rect.contains(*position))
            now.append(i);
    }
    // Exits of the innermost areas first, then entries of the outermost ones.
    for (int i = int(m_inside.size()) - 1; i >= 0; --i) {
        if (!now.contains(m_inside.at(i)))
            mouseExited(m_areas.at(m_inside.at(i)));
    }
    const QList<int> before = m_inside;
    // Stored before the entries are told, so the state is already the new one when the delegate is
    // called.
    m_inside = now;
    for (int index : now) {
        if (!before.contains(index))
            mouseEntered(m_areas.at(index));
    }
}

void ZVTrackingView::mouseEntered(const Area &area)
{
    const qint64 id = getTrackerIDFromDict(area.userInfo);
    qCDebug(lcSwatches, "%lld", id);
    // The number is set first because the delegate may ask for currentSelectColor() in its
    // callback.
    setWhichTrackedID(id);
    if (id != kBarTrackerID && m_delegate)
        m_delegate->selectedColorDidChange();
}

void ZVTrackingView::mouseExited(const Area &area)
{
    // The delegate is not told here, so an exit by itself does not recolour the canvas.
    setWhichTrackedID(getTrackerIDFromDict(area.userInfo));
}

void ZVTrackingView::mouseMoveEvent(QMouseEvent *event)
{
    pointerAt(event->position().toPoint());
}

void ZVTrackingView::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    // No position lies in no area: the swatch is left first and the bar last, which makes 8
    // current.
    pointerAt(std::nullopt);
}

void ZVTrackingView::mousePressEvent(QMouseEvent *)
{
    // Press and release both call this, so one full click reaches the delegate twice.
    if (m_delegate)
        m_delegate->hidenBgColorBar();
}

void ZVTrackingView::mouseReleaseEvent(QMouseEvent *)
{
    if (m_delegate)
        m_delegate->hidenBgColorBar();
}

void ZVTrackingView::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    removeTrackingAreas();
}

void ZVTrackingView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    yup::Context gc(&painter, this);
    const Rect bounds = yup::boundsOf(this);
    gc.setFillColor(rgb255(88, 88, 88));
    gc.fillRoundedRect(bounds, 4, 3);
    gc.setStrokeColor(rgb255(70, 70, 70));
    gc.strokeRoundedRect(bounds, 4, 3);
    qint64 index = 1;
    for (QWidget *place : swatches()) {
        const Rect f = yup::frameOf(place);
        // A swatch numbered above 8 has no colour and shows the fill beneath it.
        const Color colour = colorForViewIndex(index).value_or(Color::clear());
        gc.setFillColor(rgb255(49, 51, 55));
        gc.fillRoundedRect(f, 1, 1);
        // The fills are nested, each covering the middle of the one before. The current swatch
        // keeps a white ring 2 points wide (inset 1 to 3), the others a light grey one of 1 point.
        if (index == m_whichTrackedID) {
            gc.setFillColor(Color::white());
            gc.fillRoundedRect(inset(f, 1), 1, 1);
            gc.setFillColor(colour);
            gc.fillRoundedRect(inset(f, 3), 1, 1);
        } else {
            gc.setFillColor(rgb255(236, 236, 236));
            gc.fillRoundedRect(inset(f, 1), 1, 1);
            gc.setFillColor(colour);
            gc.fillRoundedRect(inset(f, 2), 1, 1);
        }
        ++index;
    }
}
