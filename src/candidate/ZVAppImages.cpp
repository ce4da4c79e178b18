#include "ZVAppImages.h"

#include "GraphicsContext.h"
#include "Path.h"
#include "ScreenScale.h"

#include <QHash>

#include <functional>

namespace {

struct Artwork
{
    Size size;
    std::function<void(GraphicsContext &)> draw;
};

void fillCircle(GraphicsContext &gc, Point centre, double radius)
{
    Path p;
    p.arc(centre, radius, 0, 360);
    p.close();
    gc.fillPath(p);
}

void fillPolygon(GraphicsContext &gc, std::initializer_list<Point> points)
{
    Path p;
    bool first = true;
    for (const Point &pt : points) {
        if (first)
            p.moveTo(pt);
        else
            p.lineTo(pt);
        first = false;
    }
    p.close();
    gc.fillPath(p);
}

// A small cloud of three puffs on a flat base, in a box of `width` x `height` at `x`.
void drawCloud(GraphicsContext &gc, double x, double width, double height)
{
    const double r = height * 0.3;
    gc.fillRoundedRect(Rect(x + r * 0.6, 1, width - r * 1.2, r * 1.4), r * 0.7, r * 0.7);
    fillCircle(gc, Point{x + r + 0.5, r + 1}, r);
    fillCircle(gc, Point{x + width * 0.5, height - r * 1.35}, r * 1.3);
    fillCircle(gc, Point{x + width - r - 0.5, r + 1.2}, r * 1.05);
}

void drawPin(GraphicsContext &gc, double w, double h)
{
    fillPolygon(gc, {Point{w * 0.5, h - 0.5}, Point{0.8, h * 0.5}, Point{w - 0.8, h * 0.5}});
    gc.fillRect(Rect(w * 0.5 - 1, h * 0.5 - 3.5, 2, 3.5));
}

QHash<QString, Artwork> makeArtwork()
{
    QHash<QString, Artwork> art;
    art.insert("cloud_mark_s", {Size{14, 10}, [](GraphicsContext &gc) { drawCloud(gc, 1, 12, 9); }});
    art.insert("cloud_fail", {Size{29, 12}, [](GraphicsContext &gc) {
                   drawCloud(gc, 1, 14, 10);
                   gc.setLineWidth(1.6);
                   gc.strokeLine(Point{19, 3}, Point{26, 10});
                   gc.strokeLine(Point{19, 10}, Point{26, 3});
               }});
    for (int frame = 1; frame <= 10; ++frame) {
        art.insert(QStringLiteral("cloud_animate_to_right_%1").arg(frame),
                   {Size{29, 12}, [frame](GraphicsContext &gc) {
                        gc.setFillColor(Color::black().withAlpha(0.3));
                        gc.fillRect(Rect(2, 5.5, 25, 1));
                        gc.setFillColor(Color::black());
                        fillCircle(gc, Point{3.5 + (frame - 1) * 2.4, 6}, 2.5);
                    }});
    }
    art.insert("fetchMore", {Size{8, 8}, [](GraphicsContext &gc) {
                   fillPolygon(gc, {Point{1, 6}, Point{7, 6}, Point{4, 2}});
               }});
    art.insert("contact", {Size{8, 8}, [](GraphicsContext &gc) {
                   fillCircle(gc, Point{4, 5.7}, 1.9);
                   Path shoulders;
                   shoulders.arc(Point{4, 0.3}, 3.3, 0, 180);
                   shoulders.close();
                   gc.fillPath(shoulders);
               }});
    art.insert("oldVer", {Size{48, 16}, [](GraphicsContext &gc) {
                   gc.setStrokeColor(Color::black());
                   gc.strokeRoundedRect(Rect(0.5, 0.5, 47, 15), 3, 3);
               }});
    art.insert("newVer", {Size{48, 16}, [](GraphicsContext &gc) {
                   gc.fillRoundedRect(Rect(0, 0, 48, 16), 3, 3);
               }});
    art.insert("fixedFirst", {Size{10, 10}, [](GraphicsContext &gc) { drawPin(gc, 10, 10); }});
    art.insert("fixedFirstUnSelcted", {Size{10, 10}, [](GraphicsContext &gc) {
                   drawPin(gc, 10, 10);
                   gc.fillRect(Rect(1.5, 0.5, 7, 1));
               }});
    return art;
}

const QHash<QString, Artwork> &artwork()
{
    static const QHash<QString, Artwork> art = makeArtwork();
    return art;
}

} // namespace

Image ZVAppImages::imageNamed(const QString &name)
{
    static QHash<QString, Image> drawn;
    const auto found = drawn.constFind(name);
    if (found != drawn.constEnd())
        return *found;
    const auto art = artwork().constFind(name);
    if (art == artwork().constEnd())
        return Image();
    const double scale = ScreenScale::shared().isRetina() ? 2 : 1;
    const Image image = Image::drawn(art->size, scale, [&](GraphicsContext &gc) {
        gc.setFillColor(Color::black());
        gc.setStrokeColor(Color::black());
        art->draw(gc);
    });
    drawn.insert(name, image);
    return image;
}
