/*
 * Sizes itself to its texts whenever they change and computes the same layout again to paint them.
 * Mouse events are noted for the selected state and then handed to the parent.
 */
#include "ZVAttrStrView.h"

#include "ZVAttrStrLayout.h"
#include "ZVYUp.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>

ZVAttrStrView::ZVAttrStrView(QWidget *parent) : QWidget(parent) {}

void ZVAttrStrView::setAttrString(const AttributedString &title, const std::optional<AttributedString> &sub)
{
    const bool titleChanged = !(title == m_attrString);
    // The optional is read only when both sides agree on having a value, so neither is
    // dereferenced empty.
    const bool subChanged = sub.has_value() != m_attrSubString.has_value() || (sub && !(*sub == *m_attrSubString));
    if (!titleChanged && !subChanged)
        return;
    if (titleChanged)
        m_attrString = title;
    if (subChanged)
        m_attrSubString = sub;

    const Size size = ZVAttrStrLayout::of(m_attrString, m_attrSubString).size;
    const Rect old = yup::frameOf(this);
    Rect frame(0, 0, size.width, size.height);
    // With y up, keeping the top edge means moving the origin: y 100 and height 40 end at 140, so
    // a new height of 50 needs y 90.
    if (old.size.width != 0 || old.size.height != 0)
        frame.origin = Point{old.origin.x, old.origin.y + old.size.height - size.height};
    yup::setFrame(this, frame);
    update();
}

void ZVAttrStrView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    yup::Context gc(&painter, this);
    ZVAttrStrLayout::of(m_attrString, m_attrSubString).draw(gc, Point{0, 0}, m_attrString, m_attrSubString);
}

namespace {

// The mouse goes on to the view underneath (the movable notification), as if it had been
// pressed there; the view keeps the grab so that it sees the release too.
void passOn(QWidget *view, QMouseEvent *event)
{
    QWidget *parent = view->parentWidget();
    if (!parent)
        return;
    QMouseEvent copy(event->type(), view->mapToParent(event->position()), event->scenePosition(),
                     event->globalPosition(), event->button(), event->buttons(), event->modifiers());
    // Delivered before the call returns, so the copy may live on the stack.
    QCoreApplication::sendEvent(parent, &copy);
}

} // namespace

void ZVAttrStrView::mousePressEvent(QMouseEvent *event)
{
    m_isSelected = true;
    // The base handler is not called: it would ignore the event, and Qt would then offer it to the
    // parent a second time.
    passOn(this, event);
}

void ZVAttrStrView::mouseMoveEvent(QMouseEvent *event)
{
    passOn(this, event);
}

void ZVAttrStrView::mouseReleaseEvent(QMouseEvent *event)
{
    m_isSelected = false;
    passOn(this, event);
}
