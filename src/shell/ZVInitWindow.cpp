/*
 * Builds the borderless start window: a shadow-drawing container fills it, and the content view
 * sits inset within that container. Closing and left-button mouse events are passed to handlers
 * set from outside, with Qt's default handling when there is none. The shadow is a filled rounded
 * rectangle blurred in software and kept until its pixel size changes.
 */
#include "ZVInitWindow.h"

#include <QCloseEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// One pass of a box blur over the alpha of a premultiplied black picture, along rows or
// columns; three passes come close to a Gaussian.
void boxBlur(QImage &image, int radius, bool horizontal)
{
    const int w = image.width();
    const int h = image.height();
    const int lines = horizontal ? h : w;
    const int length = horizontal ? w : h;
    std::vector<int> alpha(static_cast<size_t>(length));
    for (int line = 0; line < lines; ++line) {
        // Lets one loop serve both directions: `i` runs along the line, as x for rows and as y for
        // columns.
        auto pixel = [&](int i) -> QRgb & {
            return reinterpret_cast<QRgb *>(image.scanLine(horizontal ? line : i))[horizontal ? i : line];
        };
        // The line is copied first because the loop below overwrites pixels whose old alpha the
        // running sum still needs.
        for (int i = 0; i < length; ++i)
            alpha[size_t(i)] = qAlpha(pixel(i));
        int sum = 0;
        // Positions beyond an end repeat the end pixel, so the window always holds 2 * radius + 1
        // values.
        for (int i = -radius; i <= radius; ++i)
            sum += alpha[size_t(std::clamp(i, 0, length - 1))];
        for (int i = 0; i < length; ++i) {
            // With radius 3 the window is 7 wide, so a lone alpha of 128 becomes 18 in each pixel
            // it reaches.
            const int value = sum / (2 * radius + 1);
            pixel(i) = qRgba(0, 0, 0, value);
            // Slides the window one step: at i = 10 with radius 3 it covers 7 to 13, so 14 comes
            // in and 7 goes out.
            sum += alpha[size_t(std::min(i + radius + 1, length - 1))] - alpha[size_t(std::max(i - radius, 0))];
        }
    }
}

// Fills its whole area with the shadow picture, which is costly to blur and so is kept between
// paints.
class ShadowContainer : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        const qreal ratio = devicePixelRatioF();
        const QSize pixels = (QSizeF(size()) * ratio).toSize();
        // Compared in device pixels, so a resize or a move to a screen of another scale renders it
        // again.
        if (m_shadow.size() != pixels) {
            m_shadow = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
            m_shadow.fill(Qt::transparent);
            {
                QPainter p(&m_shadow);
                p.setRenderHint(QPainter::Antialiasing);
                p.scale(ratio, ratio);
                const int inset = ZVInitWindow::kShadowInset;
                QPainterPath panel;
                // Five points lower than the panel, as a shadow cast from above.
                panel.addRoundedRect(QRectF(inset, inset + 5, width() - 2 * inset, height() - 2 * inset), 5, 5);
                p.fillPath(panel, QColor(0, 0, 0, 128));
            }
            // Half the blur radius in device pixels, at least 1: ratio 1 gives 2.5, rounded to 3,
            // and ratio 2 gives 5.
            const int radius = std::max(1, int(std::lround(5 * ratio / 2)));
            for (int pass = 0; pass < 3; ++pass) {
                boxBlur(m_shadow, radius, true);
                boxBlur(m_shadow, radius, false);
            }
            // Set after the blur, so that the picture is drawn at its size in points.
            m_shadow.setDevicePixelRatio(ratio);
        }
        QPainter painter(this);
        painter.drawImage(QPointF(0, 0), m_shadow);
    }

private:
    QImage m_shadow;
};

} // namespace

ZVInitWindow::ZVInitWindow(QWidget *parent) : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setAcceptDrops(false);
}

void ZVInitWindow::setContentView(QWidget *view)
{
    // Deletes the previous content view too, as the container's child, so `view` must not be the
    // view already shown.
    delete m_container;
    m_container = new ShadowContainer(this);
    m_container->setGeometry(0, 0, width(), height());
    m_contentView = view;
    view->setParent(m_container);
    // Uses the window's present size and is not updated here later, so the window must be resized
    // before this call.
    view->setGeometry(kShadowInset, kShadowInset, width() - 2 * kShadowInset, height() - 2 * kShadowInset);
    m_container->show();
    view->show();
}

void ZVInitWindow::setMouseHandlers(std::function<void(QPoint)> down, std::function<void(QPoint)> dragged)
{
    m_mouseDown = std::move(down);
    m_mouseDragged = std::move(dragged);
}

void ZVInitWindow::closeEvent(QCloseEvent *event)
{
    // Without a handler the window may close.
    if (!m_shouldClose || m_shouldClose())
        event->accept();
    else
        event->ignore();
}

void ZVInitWindow::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && m_mouseDown) {
        m_mouseDown(event->globalPosition().toPoint());
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

void ZVInitWindow::mouseMoveEvent(QMouseEvent *event)
{
    if ((event->buttons() & Qt::LeftButton) && m_mouseDragged) {
        m_mouseDragged(event->globalPosition().toPoint());
        event->accept();
        return;
    }
    QWidget::mouseMoveEvent(event);
}
