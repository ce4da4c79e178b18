/*
 * Replaces the whole look of the closed combo box: paintEvent() does not call the base class, so
 * bezel, arrow and current text are all drawn here, while the choosing of items stays with
 * QComboBox.
 */
#include "ZVComboBox.h"

#include "AttributedString.h"
#include "ZVControlColors.h"
#include "ZVControlPictures.h"
#include "ZVYUp.h"

#include <QPainter>

ZVComboBox::ZVComboBox(QWidget *parent) : QComboBox(parent)
{
    setFixedSize(91, 22);
}

void ZVComboBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    yup::Context gc(&painter, this);
    const double W = width();
    const double H = height();
    // One point less than the height; with y up, the free row is at the top.
    const Rect B(0, 0, W, H - 1);
    gc.setFillColor(controlcolors::bezelBody());
    gc.fillRoundedRect(B, 3, 3);
    gc.setFillColor(controlcolors::bezelRing());
    gc.fillRoundedRect(insetRect(B, 1, 1), 1, 1);
    gc.setFillColor(controlcolors::bezelFace());
    gc.fillRect(insetRect(B, 2, 2));

    const Image push = controlpictures::imageNamed(QStringLiteral("stretch_push"));
    const Size p = push.size();
    // Centres the arrow in a square of side H at the right end, moved 1 to the right: for 8 x 12
    // in 91 x 22, x is 69 + 7 + 1 = 77 and y is 5.
    gc.drawImage(push, Rect(W - H + (H - p.width) * 0.5 + 1, (H - p.height) * 0.5, p.width, p.height));

    // "Artril" is not installed anywhere we run; the text then takes the default font.
    QVariantMap attributes{
        {TextAttributes::foregroundColor, QVariant::fromValue(controlcolors::rgb255(232, 232, 234))}};
    const Font font = Font::named(QStringLiteral("Artril"), 11);
    if (!font.isNull())
        attributes.insert(TextAttributes::font, QVariant::fromValue(font));
    AttributedString(currentText(), attributes).drawAtPoint(gc, Point{10, 4});
}
