/*
 * Shows a picture centred in the widget, shrunk to fit but not enlarged.
 */
#include "ZVImageView.h"

#include "ZVYUp.h"

#include <QPainter>

#include <algorithm>

ZVImageView::ZVImageView(QWidget *parent) : QWidget(parent)
{
    // Mouse events pass through to the widget beneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ZVImageView::setImage(const Image &image)
{
    m_image = image;
    update();
}

void ZVImageView::paintEvent(QPaintEvent *)
{
    if (m_image.isNull() || m_image.size().width <= 0 || m_image.size().height <= 0)
        return;
    QPainter painter(this);
    yup::Context gc(&painter, this);
    const Size size = m_image.size();
    // A 200 x 100 picture in a 100 x 100 view gets scale 0.5 and is drawn 100 x 50 at (0, 25).
    const double scale = std::min({1.0, width() / size.width, height() / size.height});
    const Size drawn{size.width * scale, size.height * scale};
    gc.drawImage(m_image, Rect((width() - drawn.width) / 2, (height() - drawn.height) / 2, drawn.width, drawn.height));
}
