#pragma once

#include "Image.h"

#include <QAbstractButton>

// A borderless button drawn from pictures: its picture, and its alternate picture while it is
// pressed (a momentary-change button). The picture is centred in the bounds.
class ZVPictureButton : public QAbstractButton
{
    Q_OBJECT

public:
    explicit ZVPictureButton(QWidget *parent = nullptr);

    Image image() const { return m_image; }
    void setImage(const Image &image);
    Image alternateImage() const { return m_alternateImage; }
    void setAlternateImage(const Image &image);
    // The picture drawn now.
    Image shownImage() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Image m_image;
    Image m_alternateImage;
};
