/*
 * Draws the chosen picture centred at its own point size, then lets PushButton draw over it;
 * changing either picture requests a redraw.
 */
#include "ImagePushButton.h"

#include "GraphicsContext.h"

ImagePushButton::ImagePushButton(const Rect &frame)
    : PushButton(frame)
{
}

void ImagePushButton::setImage(const Image &image)
{
    m_image = image;
    setNeedsDisplay();
}

void ImagePushButton::setAlternateImage(const Image &image)
{
    m_alternateImage = image;
    setNeedsDisplay();
}

Image ImagePushButton::shownImage() const
{
    return isHighlighted() && !m_alternateImage.isNull() ? m_alternateImage : m_image;
}

void ImagePushButton::drawRect(const Rect &dirtyRect)
{
    GraphicsContext *gc = GraphicsContext::current();
    const Image picture = shownImage();
    if (gc && !picture.isNull()) {
        const Rect b = bounds();
        const Size s = picture.size();
        // Bounds of 100 x 30 and a 20 x 10 picture give the origin (40, 10). A picture larger than
        // the button gets a negative origin and is not scaled down.
        gc->drawImage(picture, Rect((b.size.width - s.width) * 0.5, (b.size.height - s.height) * 0.5, s.width, s.height));
    }
    PushButton::drawRect(dirtyRect);
}
