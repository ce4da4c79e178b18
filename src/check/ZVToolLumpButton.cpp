/*
 * Restores the normal picture on disabling, after the base class has handled the change.
 */
#include "ZVToolLumpButton.h"

#include <QEvent>

void ZVToolLumpButton::changeEvent(QEvent *event)
{
    ZVStateButton::changeEvent(event);
    if (event->type() == QEvent::EnabledChange && !isEnabled())
        setImage(photo1());
}
