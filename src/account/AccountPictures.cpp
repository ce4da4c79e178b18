#include "AccountPictures.h"

#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QLinearGradient>
#include <QMutex>
#include <QPainter>
#include <QPainterPath>

namespace {

const QColor kBlue(47, 140, 255);
const QColor kDeepBlue(26, 108, 224);

QImage blank(int w, int h)
{
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

QImage sheetBackground(int w, int h)
{
    QImage image = blank(w, h);
    QPainter p(&image);
    QLinearGradient fill(0, 0, 0, h);
    fill.setColorAt(0, QColor(252, 252, 253));
    fill.setColorAt(1, QColor(236, 239, 243));
    p.fillRect(image.rect(), fill);
    p.fillRect(QRect(0, 0, w, 1), QColor(255, 255, 255));
    p.fillRect(QRect(0, h - 1, w, 1), QColor(208, 212, 218));
    return image;
}

// The groove lies in the top 10 rows, where the fill and the knobs are drawn; the two rows
// below hold a light edge.
QImage track()
{
    QImage image = blank(300, 12);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath edge;
    edge.addRoundedRect(QRectF(0, 1, 300, 10.5), 5, 5);
    p.fillPath(edge, QColor(255, 255, 255, 200));
    QPainterPath groove;
    groove.addRoundedRect(QRectF(0.5, 0.5, 299, 9), 4.5, 4.5);
    p.fillPath(groove, QColor(200, 205, 212));
    p.setPen(QColor(176, 182, 190));
    p.drawPath(groove);
    return image;
}

QLinearGradient blueFill(int h)
{
    QLinearGradient fill(0, 0, 0, h);
    fill.setColorAt(0, kBlue.lighter(115));
    fill.setColorAt(1, kDeepBlue);
    return fill;
}

// A knob: a blue bar of 12 x 10 rounded on one side.
QImage knob(bool left)
{
    QImage image = blank(12, 10);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(left ? 0 : -12, 0, 24, 10), 5, 5);
    p.fillPath(path, blueFill(10));
    return image;
}

QImage fill()
{
    QImage image = blank(30, 10);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(0, 0, 40, 10), 5, 5);
    p.fillPath(path, blueFill(10));
    return image;
}

QImage draw(const QString &name)
{
    if (name == QLatin1String("login_win_bg"))
        return sheetBackground(395, 186);
    if (name == QLatin1String("upload_bg"))
        return sheetBackground(395, 137);
    if (name == QLatin1String("progbar_bg"))
        return track();
    if (name == QLatin1String("progbar_knob_left"))
        return knob(true);
    if (name == QLatin1String("progbar_knob_right"))
        return knob(false);
    if (name == QLatin1String("progbar_fill"))
        return fill();
    return QImage();
}

} // namespace

namespace accountpictures {

QImage named(const QString &name)
{
    static QMutex mutex;
    static QHash<QString, QImage> made;
    QMutexLocker lock(&mutex);
    auto it = made.find(name);
    if (it == made.end())
        it = made.insert(name, draw(name));
    return *it;
}

QImage link(const QString &text, LinkState state)
{
    QFont font;
    font.setPixelSize(12);
    font.setUnderline(state != LinkState::Normal);
    const QFontMetrics metrics(font);
    QImage image = blank(metrics.horizontalAdvance(text) + 2, metrics.height());
    QPainter p(&image);
    p.setFont(font);
    p.setPen(state == LinkState::Pressed ? kDeepBlue.darker(130) : state == LinkState::Hover ? kDeepBlue : kBlue);
    p.drawText(QPointF(1, metrics.ascent()), text);
    return image;
}

} // namespace accountpictures
