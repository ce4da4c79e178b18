/*
 * Builds colours from components stored exactly as given and converts them only for drawing. The
 * space tag takes part in equality but not in the conversion, so grey(0.5) and sRGB(0.5, 0.5, 0.5)
 * differ yet draw alike.
 */
#include "Color.h"

#include <algorithm>

Color Color::calibratedRGB(double red, double green, double blue, double alpha)
{
    return Color(Space::CalibratedRGB, red, green, blue, alpha);
}

Color Color::deviceRGB(double red, double green, double blue, double alpha)
{
    return Color(Space::DeviceRGB, red, green, blue, alpha);
}

Color Color::deviceRGB255(int red, int green, int blue, double alpha)
{
    return deviceRGB(red / 255.0, green / 255.0, blue / 255.0, alpha);
}

Color Color::sRGB(double red, double green, double blue, double alpha)
{
    return Color(Space::SRGB, red, green, blue, alpha);
}

Color Color::grey(double white, double alpha)
{
    // White goes into all three components, which is why whiteComponent() can read red.
    return Color(Space::Grey, white, white, white, alpha);
}

Color Color::black() { return grey(0, 1); }
Color Color::white() { return grey(1, 1); }
Color Color::grey() { return grey(0.5, 1); }
Color Color::clear() { return grey(0, 0); }
Color Color::systemBlue() { return sRGB(0, 122.0 / 255.0, 1, 1); }

Color Color::withAlpha(double alpha) const
{
    Color c = *this;
    c.m_alpha = alpha;
    return c;
}

QColor Color::toQColor() const
{
    // Out-of-range values survive in the model and are cut only here: 1.2 draws as 1.
    auto unit = [](double v) { return float(std::clamp(v, 0.0, 1.0)); };
    return QColor::fromRgbF(unit(m_red), unit(m_green), unit(m_blue), unit(m_alpha));
}
