/*
 * Draws pictures in code instead of loading them. entries() pairs each name with a size and a
 * drawing function, registered() hands that table to builtinpictures once, on the first lookup,
 * and the lookups by name answer only for names it returned. In these drawings y grows upwards, so
 * row 0 is the bottom one. link() stands apart: it paints text with QPainter into a new image on
 * each call.
 */
#include "AccountPictures.h"

#include "BuiltinPictures.h"
#include "Color.h"
#include "GraphicsContext.h"
#include "Path.h"
#include "ZVImageCache.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>

namespace {

using Draw = std::function<void(GraphicsContext &)>;

const QColor kBlue(47, 140, 255);
const QColor kDeepBlue(26, 108, 224);

Color fromQColor(const QColor &color)
{
    return Color::deviceRGB(color.redF(), color.greenF(), color.blueF(), color.alphaF());
}

// A light sheet: a gradient from (252, 252, 253) at the top to (236, 239, 243), a white top row
// and a (208, 212, 218) bottom row.
builtinpictures::Artwork sheetBackground(double w, double h)
{
    // The size is captured by value because the drawing runs after this function has returned.
    return {Size{w, h}, [w, h](GraphicsContext &gc) {
                // At 90 degrees the first colour lies at the bottom and the second at the top.
                gc.drawLinearGradient(Path::rect(Rect(0, 0, w, h)), Color::deviceRGB255(236, 239, 243), Color::deviceRGB255(252, 252, 253), 90);
                gc.setFillColor(Color::white());
                gc.fillRect(Rect(0, h - 1, w, 1));
                gc.setFillColor(Color::deviceRGB255(208, 212, 218));
                gc.fillRect(Rect(0, 0, w, 1));
            }};
}

// Blue from the light top to the deep bottom of a `path`.
void blueFill(GraphicsContext &gc, const Path &path)
{
    // kBlue already has full HSV value, so lighter(115) lowers its saturation instead and gives a
    // paler blue.
    gc.drawLinearGradient(path, fromQColor(kDeepBlue), fromQColor(kBlue.lighter(115)), 90);
}

// The groove lies in the top 10 rows, where the fill and the knobs are drawn; the two rows
// below hold a light edge.
void drawTrack(GraphicsContext &gc)
{
    gc.setFillColor(Color::deviceRGB255(255, 255, 255, 200 / 255.0));
    // Painted first, so the groove covers all of it but the strip below y = 2.
    gc.fillRoundedRect(Rect(0, 0.5, 300, 10.5), 5, 5);
    gc.setFillColor(Color::deviceRGB255(200, 205, 212));
    gc.fillRoundedRect(Rect(0.5, 2.5, 299, 9), 4.5, 4.5);
    gc.setStrokeColor(Color::deviceRGB255(176, 182, 190));
    gc.setLineWidth(1);
    gc.strokeRoundedRect(Rect(0.5, 2.5, 299, 9), 4.5, 4.5);
}

// A knob: a blue bar of 12 x 10 rounded on one side.
Draw knob(bool left)
{
    // The shape is 24 wide but the picture only 12, so half of it is cut off and that side ends
    // straight. The left knob spans x 0 to 24 and keeps its round left end; the right one spans
    // -12 to 12 and keeps its round right end.
    return [left](GraphicsContext &gc) { blueFill(gc, Path::roundedRect(Rect(left ? 0 : -12, 0, 24, 10), 5, 5)); };
}

// A keyboard of three rows of keys and a space bar, with a candidate window above it.
void drawKeyboard(GraphicsContext &gc)
{
    gc.setFillColor(Color::deviceRGB255(22, 23, 24));
    gc.fillRoundedRect(Rect(10, 0, 280, 120), 10, 10);
    gc.setFillColor(Color::deviceRGB255(60, 63, 67));
    gc.fillRoundedRect(Rect(12, 2, 276, 116), 9, 9);
    const int keys[] = {10, 9, 7};
    for (int row = 0; row < 3; ++row) {
        // Row 0 is the top row: the rows start at y = 84, 58 and 32, which leaves y 10 to 30 for
        // the space bar.
        const double y = 84 - row * 26;
        const double inset = 22 + row * 12;
        for (int k = 0; k < keys[row]; ++k) {
            gc.setFillColor(Color::deviceRGB255(96, 100, 107));
            // Keys are 21 wide at a step of 25, so gaps are 4. In the first row the last key
            // starts at 22 + 9 * 25 = 247 and ends at 268, inside the panel's right edge at 288.
            gc.fillRoundedRect(Rect(inset + k * 25, y, 21, 21), 3, 3);
        }
    }
    // Still uses the key colour set in the loop.
    gc.fillRoundedRect(Rect(86, 10, 128, 20), 3, 3);
    // The candidate window: a white panel with a blue highlight on its first candidate.
    gc.setFillColor(Color::white());
    gc.fillRoundedRect(Rect(40, 132, 220, 54), 8, 8);
    gc.setFillColor(fromQColor(kBlue));
    gc.fillRoundedRect(Rect(50, 142, 42, 22), 4, 4);
    gc.setFillColor(Color::deviceRGB255(170, 174, 180));
    // Starts at 1 because the highlight stands in place 0; the last bar runs from x = 200 to 238,
    // within the panel, which ends at 260.
    for (int c = 1; c < 4; ++c)
        gc.fillRoundedRect(Rect(50 + c * 50, 148, 38, 10), 3, 3);
    gc.fillRect(Rect(50, 172, 120, 2));
}

using Entry = builtinpictures::NamedArtwork;

QList<Entry> entries()
{
    return {
        {QStringLiteral("login_win_bg"), sheetBackground(395, 186)},
        {QStringLiteral("upload_bg"), sheetBackground(395, 137)},
        {QStringLiteral("progbar_bg"), {Size{300, 12}, drawTrack}},
        {QStringLiteral("progbar_knob_left"), {Size{12, 10}, knob(true)}},
        {QStringLiteral("progbar_knob_right"), {Size{12, 10}, knob(false)}},
        {QStringLiteral("progbar_fill"), {Size{30, 10}, [](GraphicsContext &gc) {
             // The path is 10 wider than the picture, so its round right end is cut off and only
             // the left end looks round.
             blueFill(gc, Path::roundedRect(Rect(0, 0, 40, 10), 5, 5));
         }}},
        {QStringLiteral("info_keyboard"), {Size{300, 190}, drawKeyboard}},
        {QStringLiteral("pub_btm_bar"), {Size{40, 56}, [](GraphicsContext &gc) {
             gc.drawLinearGradient(Path::rect(Rect(0, 0, 40, 56)), Color::deviceRGB255(26, 27, 28), Color::deviceRGB255(44, 46, 48), 90);
             gc.setFillColor(Color::deviceRGB255(62, 65, 69));
             gc.fillRect(Rect(0, 55, 40, 1));
         }}},
        {QStringLiteral("pub_top_line"), {Size{40, 2}, [](GraphicsContext &gc) {
             gc.setFillColor(Color::deviceRGB255(18, 19, 20));
             gc.fillRect(Rect(0, 1, 40, 1));
             gc.setFillColor(Color::deviceRGB255(58, 61, 64));
             gc.fillRect(Rect(0, 0, 40, 1));
         }}},
    };
}

const QStringList &registered()
{
    // The static makes addAll run once, however many lookups follow.
    static const QStringList all = builtinpictures::addAll(entries());
    return all;
}

QImage blank(int w, int h)
{
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels, so it must be cleared before text is painted over
    // it.
    image.fill(Qt::transparent);
    return image;
}

} // namespace

namespace accountpictures {

QImage named(const QString &name)
{
    // This check also triggers the registration, so it has to come before the lookup below; an
    // unknown name gives a null image.
    if (!registered().contains(name))
        return QImage();
    return builtinpictures::imageNamed(name, 1).qimage();
}

Image imageNamed(const QString &name)
{
    if (!registered().contains(name))
        return Image();
    // Unlike named(), which stays at scale 1, this follows the screen's scale.
    return builtinpictures::imageNamed(name, ZVImageCache::isRetina() ? 2.0 : 1.0);
}

QStringList names()
{
    return registered();
}

QImage link(const QString &text, LinkState state)
{
    QFont font;
    font.setPixelSize(12);
    font.setUnderline(state != LinkState::Normal);
    const QFontMetrics metrics(font);
    // The 2 extra pixels leave one column free on each side of the text, which is drawn from x =
    // 1; an advance of 40 gives an image 42 wide.
    QImage image = blank(metrics.horizontalAdvance(text) + 2, metrics.height());
    QPainter p(&image);
    p.setFont(font);
    p.setPen(state == LinkState::Pressed ? kDeepBlue.darker(130) : state == LinkState::Hover ? kDeepBlue : kBlue);
    // QPainter counts y downwards and places text by its baseline, so the ascent puts the top of
    // the line at row 0.
    p.drawText(QPointF(1, metrics.ascent()), text);
    return image;
}

} // namespace accountpictures
