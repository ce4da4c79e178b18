/*
 * Turns a lock state into a named picture, which the base class draws, over a background if one is
 * set.
 */
#include "ZVImageLockView.h"

#include "ZVControlPictures.h"
#include "ZVYUp.h"

#include <QPainter>

ZVImageLockView::ZVImageLockView(QWidget *parent) : ZVImageView(parent)
{
    setLock(0);
}

void ZVImageLockView::setLock(qint64 state)
{
    m_lock = state;
    const char *name = state == 1 ? "misMatchLock" : state == 2 ? "matchLock" : "imageNotImportLock";
    setImage(controlpictures::imageNamed(QLatin1String(name)));
}

void ZVImageLockView::setBackgroundImage(const Image &image)
{
    m_backgroundImage = image;
    update();
}

void ZVImageLockView::paintEvent(QPaintEvent *event)
{
    if (!m_backgroundImage.isNull()) {
        // The inner block ends this painter before the base class opens its own on the same
        // widget.
        QPainter painter(this);
        yup::Context gc(&painter, this);
        gc.drawImage(m_backgroundImage, Rect(0, 0, width(), height()), Rect(), CompositeOp::Copy);
    }
    ZVImageView::paintEvent(event);
}
