#pragma once

#include "Image.h"
#include "PushButton.h"

// A push button that shows a picture in its middle, and its alternate picture while it is
// pressed (when one is set).
class ImagePushButton : public PushButton
{
    Q_OBJECT
public:
    explicit ImagePushButton(const Rect &frame = Rect());

    Image image() const { return m_image; }
    void setImage(const Image &image);
    Image alternateImage() const { return m_alternateImage; }
    void setAlternateImage(const Image &image);
    // The picture the button shows now.
    Image shownImage() const;

    void drawRect(const Rect &dirtyRect) override;

private:
    Image m_image;
    Image m_alternateImage;
};
