#pragma once

#include <QColor>
#include <QMetaType>

// A colour as the model keeps it: red, green, blue and alpha as doubles (exact values such as
// 97/255 taken in single precision survive), tagged with the colour space it was made in.
// Every space is drawn alike (no colour management); a grey colour has equal red, green and
// blue components.
class Color
{
public:
    enum class Space { CalibratedRGB, DeviceRGB, SRGB, Grey };

    Color() = default;

    static Color calibratedRGB(double red, double green, double blue, double alpha = 1.0);
    static Color deviceRGB(double red, double green, double blue, double alpha = 1.0);
    // Device RGB from 0..255 components, as pictures and styles write them.
    static Color deviceRGB255(int red, int green, int blue, double alpha = 1.0);
    static Color sRGB(double red, double green, double blue, double alpha = 1.0);
    static Color grey(double white, double alpha = 1.0);

    // Grey space: black 0, white 1, grey 0.5, clear 0 at alpha 0.
    static Color black();
    static Color white();
    static Color grey();
    static Color clear();
    // The platform accent blue: sRGB 0, 122/255, 1 (#007AFF), opaque.
    static Color systemBlue();

    // The same space and components with another alpha.
    Color withAlpha(double alpha) const;

    Space space() const { return m_space; }
    double redComponent() const { return m_red; }
    double greenComponent() const { return m_green; }
    double blueComponent() const { return m_blue; }
    double alphaComponent() const { return m_alpha; }
    // For a grey colour.
    double whiteComponent() const { return m_red; }

    QColor toQColor() const;

    // Same space and the same four components.
    friend bool operator==(const Color &, const Color &) = default;

private:
    Color(Space space, double r, double g, double b, double a)
        : m_space(space), m_red(r), m_green(g), m_blue(b), m_alpha(a) {}

    Space m_space = Space::Grey;
    double m_red = 0;
    double m_green = 0;
    double m_blue = 0;
    double m_alpha = 0;
};

Q_DECLARE_METATYPE(Color)
