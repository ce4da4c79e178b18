/*
 * Stores two pictures and chooses between them at paint time from the button's pressed state.
 */
#include "ZVPictureButton.h"

#include "ZVYUp.h"

#include <QPainter>

ZVPictureButton::ZVPictureButton(QWidget *parent) : QAbstractButton(parent)
{
    // A click must not take the keyboard focus away from a field being edited.
    setFocusPolicy(Qt::NoFocus);
}

void ZVPictureButton::setImage(const Image &image)
{
    m_image = image;
    update();
}

void ZVPictureButton::setAlternateImage(const Image &image)
{
    m_alternateImage = image;
    update();
}

Image ZVPictureButton::shownImage() const
{
    // Without an alternate picture the normal one stays while pressed.
    if (isDown() && !m_alternateImage.isNull())
        return m_alternateImage;
    return m_image;
}

QSize ZVPictureButton::sizeHint() const
{
    return QSize(int(m_image.size().width), int(m_image.size().height));
}

void ZVPictureButton::paintEvent(QPaintEvent *)
{
    const Image image = shownImage();
    if (image.isNull())
        return;
    QPainter painter(this);
    yup::Context gc(&painter, this);
    const Size size = image.size();
    // Drawn unscaled: a picture 10 wide in a button 18 wide starts at x = 4.
    gc.drawImage(image, Rect((width() - size.width) / 2, (height() - size.height) / 2, size.width, size.height));
}
