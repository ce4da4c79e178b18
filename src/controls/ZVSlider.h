#pragma once

#include "Image.h"

#include <QSlider>

// The picture-drawn slider (shadow opacity), 0 to 100: a track picture and a knob picture.
// The knob travels the width less the knob picture's height, and the mouse follows the same
// travel. Not bound: pages take its value from valueChanged/sliderMoved.
class ZVSlider : public QSlider
{
    Q_OBJECT

public:
    explicit ZVSlider(QWidget *parent = nullptr);

    Image knobImage() const { return m_knobImage; }
    void setKnobImage(const Image &image);
    Image backgroundImage() const { return m_backgroundImage; }
    void setBackgroundImage(const Image &image);
    // Kept and handed on; not drawn.
    Image backgroundImageLeft() const { return m_backgroundImageLeft; }
    void setBackgroundImageLeft(const Image &image) { m_backgroundImageLeft = image; }
    Image backgroundImageRight() const { return m_backgroundImageRight; }
    void setBackgroundImageRight(const Image &image) { m_backgroundImageRight = image; }

    // Where the knob is drawn, y down.
    QRectF knobRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    int valueAt(double x) const;

    Image m_knobImage;
    Image m_backgroundImage;
    Image m_backgroundImageLeft;
    Image m_backgroundImageRight;
};
