#include "DefaultSkinPictures.h"

#include "BuiltinPictures.h"
#include "Color.h"
#include "GraphicsContext.h"
#include "Path.h"

#include <cmath>
#include <numbers>

// Drawn in y-up points from the lower-left corner.

namespace {

// The background: a white panel with a fine grey rim and a faint sheen at the top. Its
// corners (12 points) are what the nine-part stretching keeps; the description's stretch
// centre is the middle 24 x 16.
builtinpictures::Artwork background()
{
    const Size size{48, 40};
    return {size, [size](GraphicsContext &gc) {
                const double radius = 7;
                gc.setFillColor(Color::deviceRGB255(206, 210, 217));
                gc.fillRoundedRect(Rect(0, 0, size.width, size.height), radius, radius);
                const Rect body(1, 1, size.width - 2, size.height - 2);
                gc.drawLinearGradient(Path::roundedRect(body, radius - 1, radius - 1), Color::deviceRGB255(250, 250, 252),
                                      Color::white(), 90);
            }};
}

// A new decorative element: a five-pointed star on a soft blue disc.
builtinpictures::Artwork decoration()
{
    const Size size{24, 24};
    return {size, [](GraphicsContext &gc) {
                gc.setFillColor(Color::deviceRGB255(61, 123, 224, 0.18));
                gc.fillRoundedRect(Rect(1, 1, 22, 22), 11, 11);
                Path star;
                const Point centre{12, 11.6};
                for (int i = 0; i < 10; ++i) {
                    const double angle = std::numbers::pi / 2 + i * std::numbers::pi / 5;
                    const double radius = i % 2 == 0 ? 8.5 : 3.6;
                    const Point p{centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle)};
                    if (i == 0)
                        star.moveTo(p);
                    else
                        star.lineTo(p);
                }
                star.close();
                gc.setFillColor(Color::deviceRGB255(61, 123, 224));
                gc.fillPath(star);
            }};
}

} // namespace

namespace defaultskinpictures {

QStringList registerPictures()
{
    static const QStringList names = [] {
        builtinpictures::add(QStringLiteral("skin_def"), background());
        builtinpictures::add(QStringLiteral("chars_def"), decoration());
        return QStringList{QStringLiteral("skin_def"), QStringLiteral("chars_def")};
    }();
    return names;
}

} // namespace defaultskinpictures
