/*
 * Keeps one picture and stretches it over the bounds on each paint; a null picture paints nothing.
 */
#include "ZVShadowBarView.h"

#include "ZVYUp.h"

#include <QPainter>

void ZVShadowBarView::setBarImg(const Image &image)
{
    m_barImg = image;
    update();
}

void ZVShadowBarView::paintEvent(QPaintEvent *)
{
    if (m_barImg.isNull())
        return;
    QPainter painter(this);
    yup::Context gc(&painter, this);
    gc.drawImage(m_barImg, yup::boundsOf(this));
}
