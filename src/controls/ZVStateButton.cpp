/*
 * Swaps the base class's main picture as the pointer enters, leaves or releases, while the base
 * draws the pressed one as its alternate.
 */
#include "ZVStateButton.h"

ZVStateButton::ZVStateButton(QWidget *parent) : ZVPictureButton(parent)
{
    setCursor(Qt::PointingHandCursor);
}

void ZVStateButton::setTheImage(const Image &normal, const Image &hover, const Image &pressed)
{
    m_photo1 = normal;
    m_photo2 = hover;
    m_photo3 = pressed;
    setImage(restingImage());
    setAlternateImage(pressed);
}

void ZVStateButton::enterEvent(QEnterEvent *event)
{
    ZVPictureButton::enterEvent(event);
    if (isEnabled())
        setImage(m_photo2);
}

void ZVStateButton::leaveEvent(QEvent *event)
{
    ZVPictureButton::leaveEvent(event);
    setImage(restingImage());
}

void ZVStateButton::mouseReleaseEvent(QMouseEvent *event)
{
    // The base class emits clicked here; a handler may call setState(), so the resting picture is
    // chosen afterwards.
    ZVPictureButton::mouseReleaseEvent(event);
    setImage(restingImage());
}

void ZVStateButton::setState(int state)
{
    m_state = state ? 1 : 0;
    setImage(restingImage());
}
