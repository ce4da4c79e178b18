/*
 * Holds the shared palette as functions and paints the field bezel from it, as filled shapes laid
 * one over another. makeDark() prepares the editable child that sits on such a bezel.
 */
#include "ZVControlColors.h"

#include "GraphicsContext.h"

#include <QPalette>
#include <QWidget>

namespace controlcolors {

Color rgb255(int red, int green, int blue, double alpha)
{
    return Color::deviceRGB255(red, green, blue, alpha);
}

Color bezelRim()
{
    return rgb255(33, 35, 36);
}

Color bezelBody()
{
    return rgb255(17, 18, 19);
}

Color bezelRing()
{
    return rgb255(101, 105, 113);
}

Color bezelFace()
{
    return rgb255(86, 90, 99);
}

Color bezelSeparator()
{
    return rgb255(63, 66, 71);
}

Color backdrop()
{
    return rgb255(35, 37, 38);
}

void drawFieldBezel(GraphicsContext &gc, const Size &size, const Rect &body, bool enabled)
{
    // The fills go from the outside in, each leaving an edge of the previous one visible, so their
    // order matters. A disabled field skips the ring and its face grows by one point to cover that
    // place.
    gc.setFillColor(bezelRim());
    gc.fillRoundedRect(Rect(2, 0, size.width - 4, size.height), 1, 1);
    gc.setFillColor(bezelBody());
    gc.fillRoundedRect(body, 3, 3);
    if (enabled) {
        gc.setFillColor(bezelRing());
        gc.fillRoundedRect(insetRect(body, 1, 1), 2, 2);
        gc.setFillColor(bezelFace());
        gc.fillRoundedRect(insetRect(body, 2, 2), 1, 1);
    } else {
        gc.setFillColor(bezelFace());
        gc.fillRoundedRect(insetRect(body, 1, 1), 2, 2);
    }
}

void makeDark(QWidget *field)
{
    QPalette palette = field->palette();
    // The bezel is painted by the parent, so an opaque base would hide it behind the text.
    palette.setColor(QPalette::Base, Qt::transparent);
    palette.setColor(QPalette::Text, Qt::white);
    field->setPalette(palette);
    field->setAttribute(Qt::WA_MacShowFocusRect, false);
}

} // namespace controlcolors
