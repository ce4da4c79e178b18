#pragma once

#include "Geometry.h"
#include "View.h"
#include "WindowHost.h"
#include "ZVMovableView.h"
#include "ZVStageScrollView.h"

#include <QColor>
#include <QDir>
#include <QImage>
#include <QRect>
#include <QWidget>

#include <cstdlib>

// Reading a screenshot of the notification pages.
namespace notishot {

// Pixels within 8 per channel of `color` inside `area` of the picture; with `matching` false,
// the pixels further than 40 from it in some channel.
inline int pixelsOf(const QImage &picture, const QRect &area, const QColor &color, bool matching = true)
{
    const int tolerance = matching ? 8 : 40;
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor p = picture.pixelColor(x, y);
            const bool near = std::abs(p.red() - color.red()) <= tolerance
                              && std::abs(p.green() - color.green()) <= tolerance
                              && std::abs(p.blue() - color.blue()) <= tolerance;
            count += near == matching;
        }
    }
    return count;
}

// Light text pixels (grey above `lightness`) inside `area`.
inline int textPixels(const QImage &picture, const QRect &area, int lightness = 200)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += qGray(picture.pixel(x, y)) > lightness;
    return count;
}

// Where a view of a stage, by its frame in the stage, lies in a picture of `widget`.
inline QRect onWidget(QWidget *widget, ZVStageScrollView *stage, const Rect &frameInStage)
{
    const QPoint origin = stage->host()->mapTo(widget, QPoint(0, 0));
    const double height = stage->movableShowView()->bounds().size.height;
    return QRect(origin.x() + int(frameInStage.origin.x),
                 origin.y() + int(height - frameInStage.origin.y - frameInStage.size.height),
                 int(frameInStage.size.width), int(frameInStage.size.height));
}

// The widget as it shows, also kept as `name` in `folder` for a person to look at.
inline QImage grabbed(QWidget *widget, const QString &folder, const QString &name)
{
    QDir().mkpath(folder);
    const QImage picture = widget->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    picture.save(QDir(folder).filePath(name));
    return picture;
}

} // namespace notishot
