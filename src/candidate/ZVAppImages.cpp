/*
 * Supplies template pictures by name and tints them. The first lookup registers a table of drawing
 * routines, which the registry then answers from at the current picture scale. A name unknown
 * there can still be found as a file of the installed input method. Views look a template up and
 * then tint it, so the colours used in the drawing routines are lost and only the coverage
 * remains.
 */
#include "ZVAppImages.h"

#include "BitmapContext.h"
#include "BuiltinPictures.h"
#include "GraphicsContext.h"
#include "Path.h"
#include "ScreenScale.h"
#include "ZVInputMethodUtils.h"

namespace {

using builtinpictures::Artwork;

void fillCircle(GraphicsContext &gc, Point centre, double radius)
{
    Path p;
    p.arc(centre, radius, 0, 360);
    p.close();
    gc.fillPath(p);
}

// A small cloud of three puffs on a flat base, in a box of `width` x `height` at `x`.
void drawCloud(GraphicsContext &gc, double x, double width, double height)
{
    const double r = height * 0.3;
    gc.fillRoundedRect(Rect(x + r * 0.6, 1, width - r * 1.2, r * 1.4), r * 0.7, r * 0.7);
    fillCircle(gc, Point{x + r + 0.5, r + 1}, r);
    // The middle puff is the tallest and ends just inside the box: for a height of 9, r is 2.7,
    // the centre lies at 5.355 and the top at 8.865.
    fillCircle(gc, Point{x + width * 0.5, height - r * 1.35}, r * 1.3);
    fillCircle(gc, Point{x + width - r - 0.5, r + 1.2}, r * 1.05);
}

void drawPin(GraphicsContext &gc, double w, double h)
{
    gc.fillPath(Path::polygon({Point{w * 0.5, h - 0.5}, Point{0.8, h * 0.5}, Point{w - 0.8, h * 0.5}}));
    // The stem has a fixed size of 2 by 3.5 and hangs from the middle of the box, so only the head
    // scales with it.
    gc.fillRect(Rect(w * 0.5 - 1, h * 0.5 - 3.5, 2, 3.5));
}

// The result has no meaning of its own; it lets a static variable's initialiser run the
// registration.
bool registerArtwork()
{
    using builtinpictures::add;
    add("cloud_mark_s", {Size{14, 10}, [](GraphicsContext &gc) { drawCloud(gc, 1, 12, 9); }});
    add("cloud_fail", {Size{29, 12}, [](GraphicsContext &gc) {
            drawCloud(gc, 1, 14, 10);
            gc.setLineWidth(1.6);
            gc.strokeLine(Point{19, 3}, Point{26, 10});
            gc.strokeLine(Point{19, 10}, Point{26, 3});
        }});
    for (int frame = 1; frame <= 10; ++frame) {
        // The frame number is captured by value, so the routine can still be run after the loop
        // has ended. The dot's centre moves 2.4 points a frame, from x 3.5 in frame 1 to 25.1 in
        // frame 10, and with its radius of 2.5 stays inside the 29 points.
        add(QStringLiteral("cloud_animate_to_right_%1").arg(frame), {Size{29, 12}, [frame](GraphicsContext &gc) {
                // The track is translucent so that it stays paler than the dot after tinting.
                gc.setFillColor(Color::black().withAlpha(0.3));
                gc.fillRect(Rect(2, 5.5, 25, 1));
                gc.setFillColor(Color::black());
                fillCircle(gc, Point{3.5 + (frame - 1) * 2.4, 6}, 2.5);
            }});
    }
    add("fetchMore", {Size{8, 8}, [](GraphicsContext &gc) { gc.fillPath(Path::polygon({Point{1, 6}, Point{7, 6}, Point{4, 2}})); }});
    add("contact", {Size{8, 8}, [](GraphicsContext &gc) {
            fillCircle(gc, Point{4, 5.7}, 1.9);
            Path shoulders;
            // The half circle reaches up to 3.6 and the head down to 3.8, which leaves a thin gap
            // between them.
            shoulders.arc(Point{4, 0.3}, 3.3, 0, 180);
            shoulders.close();
            gc.fillPath(shoulders);
        }});
    add("oldVer", {Size{48, 16}, [](GraphicsContext &gc) { gc.strokeRoundedRect(Rect(0.5, 0.5, 47, 15), 3, 3); }});
    add("newVer", {Size{48, 16}, [](GraphicsContext &gc) { gc.fillRoundedRect(Rect(0, 0, 48, 16), 3, 3); }});
    add("fixedFirst", {Size{10, 10}, [](GraphicsContext &gc) { drawPin(gc, 10, 10); }});
    add("fixedFirstUnSelcted", {Size{10, 10}, [](GraphicsContext &gc) {
            drawPin(gc, 10, 10);
            // The bar's top edge at 1.5 is where the pin's stem ends, so the two touch.
            gc.fillRect(Rect(1.5, 0.5, 7, 1));
        }});
    return true;
}

} // namespace

Image ZVAppImages::imageNamed(const QString &name)
{
    // Registration happens here, before the lookup, so the table's names have to be asked for
    // through this class first.
    static const bool registered = registerArtwork();
    Q_UNUSED(registered);
    return builtinpictures::imageNamed(name, ScreenScale::shared().pictureScale());
}

Image ZVAppImages::imageByName(const QString &name)
{
    // A built-in picture wins over a file of the same name.
    const Image shipped = imageNamed(name);
    if (!shipped.isNull())
        return shipped;
    const QString bundle = GetInputMethodBundlePath();
    // With an empty bundle path the file name below would start at the root of the file system.
    if (bundle.isEmpty() || name.isEmpty() || name.contains(QLatin1Char('/')) || name == QLatin1String(".."))
        return Image();
    return Image::fromFile(bundle + QStringLiteral("/Contents/Resources/") + name + QStringLiteral(".tiff"));
}

Image ZVAppImages::copyFilterCGImage(const Image &image, const Color &color)
{
    if (image.isNull())
        return Image();
    const int w = image.pixelsWide();
    const int h = image.pixelsHigh();
    // Works in pixels, so a picture of 14 by 10 points at scale 2 is tinted as 28 by 20 without
    // loss.
    BitmapContext bitmap(w, h, BitmapContext::Format::PremultipliedRGBA);
    const Rect all(0, 0, w, h);
    bitmap.saveGState();
    // The clip has to be in place before the fill; it lets the colour through only where the
    // template has coverage.
    bitmap.clipToMask(all, image);
    bitmap.setFillColor(color);
    bitmap.fillRect(all);
    bitmap.restoreGState();
    Image tinted = bitmap.image();
    // Gives the point size back. Views size their marks by it, and a Retina picture would
    // otherwise count as twice as large.
    tinted.setSize(image.size());
    return tinted;
}
