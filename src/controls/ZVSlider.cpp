/*
 * Draws a slider from pictures and handles the left button itself instead of leaving it to
 * QSlider. knobRect() turns the value into a position and valueAt() turns a position back into a
 * value. Both must use the same travel, or the knob would drift away from the pointer.
 */
#include "ZVSlider.h"

#include "GraphicsContext.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

ZVSlider::ZVSlider(QWidget *parent) : QSlider(Qt::Horizontal, parent)
{
    setRange(0, 100);
    setTickPosition(QSlider::NoTicks);
}

void ZVSlider::setKnobImage(const Image &image)
{
    m_knobImage = image;
    update();
}

void ZVSlider::setBackgroundImage(const Image &image)
{
    m_backgroundImage = image;
    update();
}

QRectF ZVSlider::knobRect() const
{
    const double kw = m_knobImage.size().width;
    const double kh = m_knobImage.size().height;
    const double range = maximum() - minimum();
    // An empty range puts the knob at the left end instead of dividing by zero. With width 200, a
    // 20 x 20 knob and value 50 of 0 to 100, x is 0.5 * 180 = 90.
    const double f = range > 0 ? (value() - minimum()) / range : 0.0;
    return QRectF(f * (width() - kh), (height() - kh) / 2, kw, kh);
}

void ZVSlider::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Drawn flipped, as the slider lays out its track and knob from the top.
    GraphicsContext gc(&painter, height(), 1.0, true);
    if (!m_backgroundImage.isNull()) {
        const double h = m_backgroundImage.size().height;
        gc.drawImage(m_backgroundImage, Rect(0, h, width(), h));
    }
    if (!m_knobImage.isNull()) {
        const QRectF k = knobRect();
        gc.drawImage(m_knobImage, Rect(k.x(), k.y(), k.width(), k.height()));
    }
}

int ZVSlider::valueAt(double x) const
{
    const double kw = m_knobImage.size().width;
    const double travel = width() - m_knobImage.size().height;
    if (travel <= 0)
        return minimum();
    // The pointer marks the knob's middle, hence kw / 2: in the same slider x = 100 gives 90 /
    // 180, so 50. Clamping keeps drags beyond the ends in range.
    const double f = std::clamp((x - kw / 2) / travel, 0.0, 1.0);
    return minimum() + int(std::lround(f * (maximum() - minimum())));
}

void ZVSlider::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return QSlider::mousePressEvent(event);
    // Must come before the position is set, because sliderMoved is emitted only while the slider
    // is down.
    setSliderDown(true);
    setSliderPosition(valueAt(event->position().x()));
}

void ZVSlider::mouseMoveEvent(QMouseEvent *event)
{
    if (isSliderDown())
        setSliderPosition(valueAt(event->position().x()));
}

void ZVSlider::mouseReleaseEvent(QMouseEvent *event)
{
    if (isSliderDown()) {
        setSliderPosition(valueAt(event->position().x()));
        setSliderDown(false);
    }
}
