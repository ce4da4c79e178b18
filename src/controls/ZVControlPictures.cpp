/*
 * Describes the controls' pictures as drawing closures with a size in points, and hands them out
 * as images by name. The helpers build one closure per shape and state; registerPictures() puts
 * them into the shared registry once, and imageNamed() makes sure of that before it looks a name
 * up. resourceImage() adds files from the resources folder as a fallback. playFrames() stands
 * apart from the registry: it draws its animation at the first call and keeps the frames.
 */
#include "ZVControlPictures.h"

#include "ApplicationResources.h"
#include "BuiltinPictures.h"
#include "GraphicsContext.h"
#include "Path.h"
#include "ZVControlColors.h"

#include <QFileInfo>

#include <functional>

namespace controlpictures {

namespace {

// The controls' pictures are drawn at two pixels per point, sharp on every screen.
constexpr double kScale = 2.0;

// Pairs a size in points with the code that draws it. The closure is kept and may run long after
// the helper that made it has returned, which is why the helpers below capture by value.
builtinpictures::Artwork art(double w, double h, std::function<void(GraphicsContext &)> body)
{
    return {Size{w, h}, std::move(body)};
}

void triangle(GraphicsContext &gc, Point a, Point b, Point c, const Color &color)
{
    gc.setFillColor(color);
    gc.fillPath(Path::polygon({a, b, c}));
}

void bar(GraphicsContext &gc, const Rect &r, const Color &color)
{
    gc.setFillColor(color);
    gc.fillRect(r);
}

builtinpictures::Artwork plusMinus(bool plus, const Color &color)
{
    return art(18, 10, [=](GraphicsContext &gc) {
        // Both bars are centred on (9, 5), the middle of the 18 x 10 picture: 4.5 to 5.5 in height
        // for this one, 8.5 to 9.5 across for the upright one. Plus and minus therefore line up
        // when they replace each other.
        bar(gc, Rect(6, 4.5, 6, 1), color);
        if (plus)
            bar(gc, Rect(8.5, 2, 1, 6), color);
    });
}

// A padlock: shackle and body; `open` lifts the shackle off one side.
builtinpictures::Artwork lock(const Color &color, bool open)
{
    return art(25, 15, [=](GraphicsContext &gc) {
        gc.setFillColor(color);
        gc.fillRoundedRect(Rect(7.5, 1, 10, 8), 1.5, 1.5);
        gc.setStrokeColor(color);
        gc.setLineWidth(1.5);
        Path shackle;
        const double lift = open ? 2.0 : 0.0;
        shackle.moveTo(Point{9.5, 9 + lift});
        shackle.lineTo(Point{9.5, 11 + lift});
        // The arc has radius 3 around x = 12.5, so it meets the two legs at 9.5 and 15.5.
        shackle.arc(Point{12.5, 11 + lift}, 3, 180, 0, true);
        shackle.lineTo(Point{15.5, open ? 11.0 : 9.0});
        gc.strokePath(shackle);
        // The keyhole is no real hole: it is painted in the same colour as
        // controlcolors::backdrop(), and has to follow if that colour changes.
        gc.setFillColor(controlcolors::rgb255(35, 37, 38));
        gc.fillRect(Rect(12, 3.5, 1, 3));
    });
}

builtinpictures::Artwork checkbox(bool selected)
{
    return art(16, 16, [=](GraphicsContext &gc) {
        gc.setFillColor(controlcolors::rgb255(33, 35, 36));
        gc.fillRoundedRect(Rect(1, 1, 14, 14), 3, 3);
        // The fill is one point smaller on each side than the dark square beneath, which leaves
        // that square visible as a rim in both states.
        gc.setFillColor(selected ? controlcolors::rgb255(46, 148, 240) : controlcolors::rgb255(86, 90, 99));
        gc.fillRoundedRect(Rect(2, 2, 12, 12), 2, 2);
        if (selected) {
            Path tick;
            tick.moveTo(Point{4.5, 8});
            tick.lineTo(Point{7, 5.2});
            tick.lineTo(Point{11.5, 11});
            gc.setStrokeColor(Color::white());
            gc.setLineWidth(1.8);
            gc.strokePath(tick);
        }
    });
}

// The stretch editor's mode buttons: a play triangle or a pencil-like edit mark.
builtinpictures::Artwork modeButton(bool play, bool active)
{
    return art(26, 26, [=](GraphicsContext &gc) {
        gc.setFillColor(active ? controlcolors::rgb255(46, 148, 240) : controlcolors::rgb255(63, 66, 71));
        gc.fillRoundedRect(Rect(0, 0, 26, 26), 4, 4);
        const Color mark = active ? Color::white() : controlcolors::rgb255(200, 202, 206);
        if (play) {
            triangle(gc, Point{10, 7}, Point{10, 19}, Point{19, 13}, mark);
        } else {
            gc.setStrokeColor(mark);
            gc.setLineWidth(1);
            // Coordinates on the half with a line width of 1 make each line cover whole points,
            // here 6 to 7, so the grid stays sharp. The inner lines at 10.5 and 15.5 leave a
            // middle cell with its four corners around it, the nine parts of a stretched picture.
            gc.strokeRect(Rect(6.5, 6.5, 13, 13));
            gc.strokeLine(Point{6.5, 10.5}, Point{19.5, 10.5});
            gc.strokeLine(Point{6.5, 15.5}, Point{19.5, 15.5});
            gc.strokeLine(Point{10.5, 6.5}, Point{10.5, 19.5});
            gc.strokeLine(Point{15.5, 6.5}, Point{15.5, 19.5});
        }
    });
}

void registerPictures()
{
    // The static exists for its initializer, which C++ runs exactly once even with several
    // threads; later calls cost next to nothing.
    static const bool registered = [] {
        // The names are the keys callers look up, so their spelling, however uneven
        // ("noti_add_noalble" beside "noti_minus_noable"), must match the callers letter for
        // letter.
        builtinpictures::addAll({
            {"noti_dropdown_normal", art(18, 22, [](GraphicsContext &gc) {
                gc.setFillColor(controlcolors::rgb255(33, 35, 36));
                gc.fillRoundedRect(Rect(0, 1, 18, 21), 3, 3);
                gc.setFillColor(controlcolors::rgb255(86, 90, 99));
                gc.fillRoundedRect(Rect(1, 2, 16, 19), 2, 2);
                // y runs up, so the tip at 8.5 below the base at 13.5 makes the arrow point down.
                // The picture's 18 x 22 also sets the width of the colour picker's button and the
                // picker's least height.
                triangle(gc, Point{5, 13.5}, Point{13, 13.5}, Point{9, 8.5}, controlcolors::rgb255(232, 232, 234));
            })},
            {"noti_add_normal", plusMinus(true, controlcolors::rgb255(232, 232, 234))},
            {"noti_minus_normal", plusMinus(false, controlcolors::rgb255(232, 232, 234))},
            {"noti_add_noalble", plusMinus(true, controlcolors::rgb255(110, 113, 120))},
            {"noti_minus_noable", plusMinus(false, controlcolors::rgb255(110, 113, 120))},
            {"stretch_push", art(8, 12, [](GraphicsContext &gc) {
                // The upper triangle points up and the lower one down, with a gap of 2 points
                // between their bases at 7 and 5.
                triangle(gc, Point{0.5, 7}, Point{7.5, 7}, Point{4, 11}, controlcolors::rgb255(232, 232, 234));
                triangle(gc, Point{0.5, 5}, Point{7.5, 5}, Point{4, 1}, controlcolors::rgb255(232, 232, 234));
            })},
            {"noti_checkbox_unselected", checkbox(false)},
            {"noti_checkbox_selected", checkbox(true)},
            {"drag_drop_add", art(20, 20, [](GraphicsContext &gc) {
                gc.setFillColor(controlcolors::rgb255(241, 241, 241, 0.35));
                // A radius of half the side turns the square into a disc; the two bars, 1.5 thick
                // from 9.25 to 10.75, cross at its centre.
                gc.fillRoundedRect(Rect(0, 0, 20, 20), 10, 10);
                bar(gc, Rect(5, 9.25, 10, 1.5), controlcolors::rgb255(241, 241, 241));
                bar(gc, Rect(9.25, 5, 1.5, 10), controlcolors::rgb255(241, 241, 241));
            })},
            {"drag_drop_bg", art(60, 60, [](GraphicsContext &gc) {
                gc.setFillColor(controlcolors::rgb255(63, 66, 71));
                gc.fillRoundedRect(Rect(0, 0, 60, 60), 5, 5);
                gc.setFillColor(controlcolors::rgb255(46, 48, 49));
                gc.fillRoundedRect(Rect(1, 1, 58, 58), 4, 4);
            })},
            {"imageNotImportLock", lock(controlcolors::rgb255(107, 109, 111), true)},
            {"misMatchLock", lock(controlcolors::rgb255(230, 165, 64), true)},
            {"matchLock", lock(controlcolors::rgb255(90, 190, 110), false)},
            {"9stretch_play_active", modeButton(true, true)},
            {"9stretch_play_normal", modeButton(true, false)},
            {"9stretch_edit_active", modeButton(false, true)},
            {"9stretch_edit_normal", modeButton(false, false)},
        });
        return true;
    }();
    Q_UNUSED(registered);
}

} // namespace

Image imageNamed(const QString &name)
{
    // Has to come before the lookup, or the first request would find none of these names
    // registered.
    registerPictures();
    return builtinpictures::imageNamed(name, kScale);
}

Image resourceImage(const QString &name)
{
    // An empty name would otherwise leave just the folder's path and go on to look for a file
    // called ".png".
    if (name.isEmpty())
        return Image();
    // Built-in pictures win over a file of the same name in the resources folder.
    const Image ours = imageNamed(name);
    if (!ours.isNull())
        return ours;
    const QString base = appresources::resourcePath() + QLatin1Char('/') + name;
    // The exact name is tried first, so a name that already has its extension is not given a
    // second one. isFile() also turns down a folder of that name.
    if (QFileInfo(base).isFile())
        return Image::fromFile(base);
    return Image::fromFile(base + QStringLiteral(".png"));
}

QList<Image> playFrames()
{
    // A rounded badge whose corners keep their size while its middle grows and shrinks.
    static const QList<Image> frames = [] {
        QList<Image> result;
        const int steps = 10;
        for (int i = 0; i < 2 * steps; ++i) {
            // t climbs from 0 to 1 over the first ten frames and falls back over the next ten: 0
            // at i = 0, 0.5 at 5, 1 at 10, 0.5 at 15, 0.1 at 19. Frame 19 leads straight into
            // frame 0, so the loop has no doubled frame. The badge grows from 60 x 40 to 180 x 90
            // meanwhile.
            const double t = i < steps ? double(i) / steps : double(2 * steps - i) / steps;
            const double w = 60 + 120 * t;
            const double h = 40 + 50 * t;
            result.append(Image::drawn(Size{220, 140}, kScale, [=](GraphicsContext &gc) {
                gc.setFillColor(controlcolors::rgb255(35, 37, 38));
                gc.fillRect(Rect(0, 0, 220, 140));
                // Centred in the fixed 220 x 140 canvas, so the badge changes size about its
                // middle and all frames have equal dimensions.
                const Rect body((220 - w) / 2, (140 - h) / 2, w, h);
                gc.setFillColor(controlcolors::rgb255(86, 90, 99));
                gc.fillRoundedRect(body, 12, 12);
                gc.setStrokeColor(controlcolors::rgb255(40, 220, 175));
                // The guide lines lie 12 points in from the edges, the same as the corner radius,
                // so they mark off the corners that keep their size. Change one of these numbers
                // and the other must follow.
                gc.strokeLine(Point{minX(body), minY(body) + 12}, Point{maxX(body), minY(body) + 12});
                gc.strokeLine(Point{minX(body), maxY(body) - 12}, Point{maxX(body), maxY(body) - 12});
                gc.setStrokeColor(controlcolors::rgb255(220, 175, 40));
                gc.strokeLine(Point{minX(body) + 12, minY(body)}, Point{minX(body) + 12, maxY(body)});
                gc.strokeLine(Point{maxX(body) - 12, minY(body)}, Point{maxX(body) - 12, maxY(body)});
            }));
        }
        return result;
    }();
    return frames;
}

} // namespace controlpictures
