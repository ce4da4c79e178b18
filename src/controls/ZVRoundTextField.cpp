/*
 * Sets a font for the chosen control size and paints the field as a black shape with a smaller
 * face on top.
 */
#include "ZVRoundTextField.h"

#include "ZVControlColors.h"
#include "ZVYUp.h"

#include <QPainter>

ZVRoundTextField::ZVRoundTextField(QWidget *parent, ControlSize size) : QWidget(parent)
{
    QFont f = font();
    // Pixel sizes are whole numbers, so 11.88 becomes 12 and 9.4 becomes 9.
    f.setPixelSize(qRound(fontSizeFor(size)));
    setFont(f);
}

double ZVRoundTextField::fontSizeFor(ControlSize size)
{
    switch (size) {
    case ControlSize::Mini:
        return 8.0;
    case ControlSize::Small:
        return 9.4;
    case ControlSize::Regular:
        break;
    }
    return 11.88;
}

void ZVRoundTextField::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    yup::Context gc(&painter, this);
    const double w = width();
    const double h = height();
    gc.setFillColor(Color::black());
    gc.fillRoundedRect(Rect(0, 0, 6, h), 3, 3);
    // Starting at 3 squares off the right half of the rounded piece, leaving only its left corners
    // round.
    gc.fillRect(Rect(3, 0, w - 3, h));
    gc.setFillColor(controlcolors::bezelFace());
    gc.fillRoundedRect(Rect(1, 1, 6, h - 2), 3, 3);
    gc.fillRect(Rect(4, 1, w - 5, h - 2));
}
