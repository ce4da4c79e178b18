/*
 * Recolours a button's title through two roles in a copy of its palette, leaving the other roles
 * unchanged.
 */
#include "ZVButtonHelper.h"

#include <QAbstractButton>

namespace buttonhelper {

void setTextColor(QAbstractButton *button, const Color &color)
{
    QPalette palette = button->palette();
    palette.setColor(QPalette::ButtonText, color.toQColor());
    palette.setColor(QPalette::WindowText, color.toQColor());
    button->setPalette(palette);
}

} // namespace buttonhelper
