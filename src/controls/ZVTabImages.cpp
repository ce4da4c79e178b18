#include "ZVTabImages.h"

#include "AttributedString.h"
#include "GraphicsContext.h"
#include "TextAttributes.h"
#include "ZVColorHelper.h"

#include <algorithm>

namespace tabimages {

namespace {

void drawTitle(GraphicsContext &gc, Size size, const Color &color, const QString &title)
{
    const AttributedString text(title, {{TextAttributes::foregroundColor, QVariant::fromValue(color)}});
    const Size textSize = text.size();
    text.drawAtPoint(gc, Point{(size.width - textSize.width) * 0.5, (size.height - textSize.height) * 0.5});
}

} // namespace

Image activeImage(Size size, const QString &title)
{
    const Image swatch = colorhelper::imageWithSize(Color::deviceRGB(22 / 255.0, 23 / 255.0, 26 / 255.0), size);
    const double scale = size.width > 0 ? std::max(1.0, swatch.pixelsWide() / size.width) : 1.0;
    return Image::drawn(size, scale, [&](GraphicsContext &gc) {
        swatch.draw(gc, Rect(0, 0, size.width, size.height));
        drawTitle(gc, size, Color::white(), title);
    });
}

void drawTitledFace(GraphicsContext &gc, Size size, const Color &fill, const Color &titleColor, const QString &title)
{
    gc.setFillColor(fill);
    gc.fillRect(Rect(0, 0, size.width, size.height));
    drawTitle(gc, size, titleColor, title);
}

} // namespace tabimages
