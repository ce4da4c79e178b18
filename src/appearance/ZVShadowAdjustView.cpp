/*
 * Paints a backdrop picture and keeps one drag control on it, which setAdjustViewFrame() builds
 * anew at each call and setEnable() reaches once it exists.
 */
#include "ZVShadowAdjustView.h"

#include "ZVShadowDragAdjustView.h"
#include "ZVYUp.h"

#include <QPainter>

void ZVShadowAdjustView::setBackgroundImg(const Image &image)
{
    m_backgroundImg = image;
    update();
}

void ZVShadowAdjustView::setAdjustViewFrame(const Rect &frame, const Image &image)
{
    // The old control is a child widget and would stay on screen beside the new one; at the first
    // call the pointer is null and delete does nothing.
    delete m_adjustView;
    m_adjustView = new ZVShadowDragAdjustView(this);
    yup::setFrame(m_adjustView, frame);
    m_adjustView->setBgImg(image);
    m_adjustView->setShadowPageLook();
    m_adjustView->show();
}

void ZVShadowAdjustView::setEnable(bool enable)
{
    if (m_adjustView)
        m_adjustView->setEnable(enable);
}

void ZVShadowAdjustView::paintEvent(QPaintEvent *)
{
    if (m_backgroundImg.isNull())
        return;
    QPainter painter(this);
    yup::Context gc(&painter, this);
    gc.drawImage(m_backgroundImg, yup::boundsOf(this));
}
