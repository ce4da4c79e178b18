/*
 * Draws a progress bar from pictures. A notification stores the new value and asks for a repaint;
 * paintEvent then layers background, left end, fill and, near completion, the right end.
 * Rectangles are given with y counted from the bottom edge, and drawImage turns them over for Qt.
 */
#include "ZVProgressIndicator.h"

#include "AccountPictures.h"
#include "AccountTexts.h"
#include "NotificationCenter.h"
#include "NumberText.h"

#include <QPainter>

ZVProgressIndicator::ZVProgressIndicator(QWidget *parent) : QWidget(parent)
{
    setUp();
    // A child added to a parent that is already visible stays hidden until it is shown explicitly.
    show();
}

ZVProgressIndicator::~ZVProgressIndicator()
{
    NotificationCenter::defaultCenter().removeObserver(this);
}

void ZVProgressIndicator::setUp()
{
    using accountpictures::named;
    m_modified = false;
    m_bgBar = named(QStringLiteral("progbar_bg"));
    m_leftKnob = named(QStringLiteral("progbar_knob_left"));
    m_rightKnob = named(QStringLiteral("progbar_knob_right"));
    m_blueBar = named(QStringLiteral("progbar_fill"));
    // Cut from the blue bar, so that picture must be loaded first.
    m_fillPart = getFillImage(m_blueBar, 1);
    m_value = 0;
    NotificationCenter::defaultCenter().addObserver(this, accounttexts::kEditorUpdateProgressBar, nullptr,
                                                    [this](const Notification &n) { updatePos(n); });
}

void ZVProgressIndicator::updatePos(const Notification &notification)
{
    m_modified = true;
    // The value is stored unclamped; the drawing code deals with small and large values.
    m_value = numtext::doubleValue(notification.userInfo.value(accounttexts::kProgressKey).toString());
    update();
}

QImage ZVProgressIndicator::getFillImage(const QImage &image, int width)
{
    QImage column(width, image.height(), QImage::Format_ARGB32_Premultiplied);
    column.fill(Qt::transparent);
    QPainter painter(&column);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    // Takes the columns just left of the picture's last two: with a picture 30 wide and width 1
    // that is column 27. Stretching it later gives an even fill without the picture's edge.
    painter.drawImage(QPoint(0, 0), image, QRect(image.width() - 2 - width, 0, width, image.height()));
    return column;
}

void ZVProgressIndicator::drawImage(QPainter &painter, const QImage &image, const QRectF &r) const
{
    if (image.isNull() || r.width() <= 0 || r.height() <= 0)
        return;
    // In a view 16 high, a rectangle with y = 2 and height 10 is drawn 16 - 2 - 10 = 4 below the
    // top.
    painter.drawImage(QRectF(r.x(), height() - r.y() - r.height(), r.width(), r.height()), image);
}

void ZVProgressIndicator::drawFillImage(QPainter &painter, const QImage &image, double progress,
                                        const QRectF &wholeRect) const
{
    // The fill starts at (29, 2) of the view itself, whatever rectangle is drawn.
    const double w = wholeRect.width();
    const double h = wholeRect.height();
    if (progress > 0 && progress < 99) {
        // In a view 130 wide, a progress of 50 gives a fill of 100 * 50 / 100 = 50, from x = 29 to
        // 79.
        drawImage(painter, image, QRectF(29, 2, (w - 30) * progress / 100, h - 2));
    } else if (progress >= 99) {
        // From 99 on the fill is fixed, so a value above 100 cannot run past the end. At width 130
        // it stops at 29 + 97 = 126, and the right knob, drawn afterwards from 118, covers its
        // end.
        drawImage(painter, image, QRectF(29, 2, (w - 30) * 97 / 100, h - 2));
        drawImage(painter, m_rightKnob,
                  QRectF(wholeRect.x() + w - 12, wholeRect.y() + 2, m_rightKnob.width(), m_rightKnob.height()));
    }
}

void ZVProgressIndicator::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRectF whole(0, 0, width(), height());
    drawImage(painter, m_bgBar, whole);
    // Until the first notification only the empty background is shown, which differs from a
    // reported progress of 0.
    if (!m_modified)
        return;
    drawImage(painter, m_leftKnob, QRectF(whole.x(), whole.y() + 2, 12, 10));
    // Covers x from 0 to 30, so the fill starting at 29 overlaps it by one and leaves no gap.
    drawImage(painter, m_blueBar, QRectF(whole.x(), whole.y() + 2, 30, 10));
    // Below 30 the bar shows just this fixed start piece, whatever the value.
    if (m_value >= 30)
        drawFillImage(painter, m_fillPart, m_value, whole);
}
