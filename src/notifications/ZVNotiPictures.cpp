#include "ZVNotiPictures.h"

#include "GraphicsContext.h"
#include "ZVNotiUtil.h"

#include <QHash>

namespace {

Color rgb(int r, int g, int b, double a = 1.0)
{
    return Color::calibratedRGB(r / 255.0, g / 255.0, b / 255.0, a);
}

// A rounded button face with a one-point rim, lighter along its top edge.
Image buttonFace(const Color &fill, const Color &rim, const Color &highlight)
{
    const Size size{90, 30};
    return Image::drawn(size, ZVNotiUtil::isRetina() ? 2 : 1, [&](GraphicsContext &gc) {
        const Rect face(0.5, 0.5, size.width - 1, size.height - 1);
        gc.setFillColor(fill);
        gc.fillRoundedRect(face, 4, 4);
        gc.setStrokeColor(rim);
        gc.strokeRoundedRect(face, 4, 4);
        gc.setStrokeColor(highlight);
        gc.strokeLine(Point{4.5, size.height - 1.5}, Point{size.width - 4.5, size.height - 1.5});
    });
}

Image draw(const QString &name)
{
    if (name == QLatin1String("noti_anim_btn_normal"))
        return buttonFace(rgb(68, 71, 81), rgb(38, 40, 46), rgb(96, 100, 112));
    if (name == QLatin1String("noti_anim_btn_active"))
        return buttonFace(rgb(38, 150, 228), rgb(22, 98, 160), rgb(104, 190, 245));
    return Image();
}

} // namespace

namespace notipictures {

Image imageNamed(const QString &name)
{
    static QHash<QString, Image> pictures;
    auto it = pictures.find(name);
    if (it == pictures.end())
        it = pictures.insert(name, draw(name));
    return *it;
}

} // namespace notipictures
