/*
 * Makes the tab pictures, both through drawTitle() for the same centring. A chosen tab is drawn as
 * an image, a resting one is returned as a size with a drawing function.
 */
#include "ZVTabImages.h"

#include "AttributedString.h"
#include "GraphicsContext.h"
#include "TextAttributes.h"
#include "ZVColorHelper.h"
#include "ZVControlColors.h"

#include <algorithm>

namespace tabimages {

void drawTitle(GraphicsContext &gc, Size size, const Color &color, const QString &title)
{
    const AttributedString text(title, {{TextAttributes::foregroundColor, QVariant::fromValue(color)}});
    const Size textSize = text.size();
    // A title of 30 x 14 on a tab of 100 x 24 is placed at (35, 5).
    text.drawAtPoint(gc, Point{(size.width - textSize.width) * 0.5, (size.height - textSize.height) * 0.5});
}

Image activeImage(Size size, const QString &title)
{
    const Image swatch = colorhelper::imageWithSize(controlcolors::rgb255(22, 23, 26), size);
    // Keeps the swatch's pixel density: 200 pixels over 100 points give 2.0. Zero width falls back
    // to 1.0.
    const double scale = size.width > 0 ? std::max(1.0, swatch.pixelsWide() / size.width) : 1.0;
    return Image::drawn(size, scale, [&](GraphicsContext &gc) {
        swatch.draw(gc, Rect(0, 0, size.width, size.height));
        drawTitle(gc, size, Color::white(), title);
    });
}

builtinpictures::Artwork restingTab(Size size, const QString &title)
{
    // Captured by value, since the function runs after these parameters are gone.
    return {size, [size, title](GraphicsContext &gc) {
                gc.setFillColor(Color::calibratedRGB(52 / 255.0, 55 / 255.0, 62 / 255.0));
                gc.fillRect(Rect(0, 0, size.width, size.height));
                drawTitle(gc, size, Color::calibratedRGB(168 / 255.0, 170 / 255.0, 176 / 255.0), title);
            }};
}

} // namespace tabimages
