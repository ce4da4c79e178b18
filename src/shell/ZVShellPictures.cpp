/*
 * Draws the artwork of the editor's windows in code and serves it by name as images or pixmaps.
 * Each artwork function returns a size in points and a drawing closure that has captured its
 * state, such as hover or active. The first image request registers them all, and the registry
 * then supplies a picture at the wanted scale. The pixmap lookup by name puts a cache in front of
 * that path. Glyph functions draw with the stroke colour and line width already set in the
 * context, so their callers must set both first.
 */
#include "ZVShellPictures.h"

#include "AttributedString.h"
#include "BuiltinPictures.h"
#include "Color.h"
#include "Font.h"
#include "GraphicsContext.h"
#include "Path.h"
#include "TextAttributes.h"
#include "ZVShellTexts.h"

#include <QPixmapCache>

#include <utility>

// Every picture is drawn in y-up points from its lower-left corner.

namespace {

using builtinpictures::Artwork;

const Color kAccent = Color::deviceRGB255(61, 123, 224);
const Color kInk = Color::deviceRGB255(68, 73, 88);
const Color kLine = Color::deviceRGB255(196, 200, 206);

// A square with corner radii of half its side is a circle. Centre (7, 7) and radius 6.5 give a
// 13-point square from 0.5 to 13.5.
void fillCircle(GraphicsContext &gc, Point centre, double radius, const Color &colour)
{
    gc.setFillColor(colour);
    gc.fillRoundedRect(Rect(centre.x - radius, centre.y - radius, 2 * radius, 2 * radius), radius, radius);
}

// Uses the context's current stroke. The line straddles the radius: at radius 9 and width 1.6 the
// ink reaches 9.8 from the centre.
void strokeCircle(GraphicsContext &gc, Point centre, double radius)
{
    gc.strokeRoundedRect(Rect(centre.x - radius, centre.y - radius, 2 * radius, 2 * radius), radius, radius);
}

// One line of text centred on `centre`.
void drawCentredText(GraphicsContext &gc, const QString &text, double size, const Color &colour, Point centre)
{
    const AttributedString line(text, {{TextAttributes::font, QVariant::fromValue(Font::systemFont(size))},
                                       {TextAttributes::foregroundColor, QVariant::fromValue(colour)}});
    const Size extent = line.size();
    line.drawAtPoint(gc, Point{centre.x - extent.width / 2, centre.y - extent.height / 2});
}

// ---- edit window ---------------------------------------------------------------------------

// Stretched over the title bar, the menu and the toolbar: a dark slate, lighter at the top.
Artwork windowHead()
{
    // The gradient runs vertically and nothing varies from left to right, so 8 points of width are
    // enough to stretch to any length.
    return {Size{8, 100}, [](GraphicsContext &gc) {
                gc.drawLinearGradient(Path::rect(Rect(0, 0, 8, 100)), Color::deviceRGB255(44, 46, 49), Color::deviceRGB255(62, 65, 69), 90);
                // A hairline along the lower edge sets the bar off from the pages.
                gc.setFillColor(Color::deviceRGB255(24, 25, 27));
                gc.fillRect(Rect(0, 0, 8, 1));
            }};
}

// The title bar's close button; a modified document shows a dot in place of the cross.
Artwork closeButton(bool modified)
{
    return {Size{14, 14}, [modified](GraphicsContext &gc) {
                // The darker disc shows as a rim of 0.7 points, 6.5 less 5.8, around the one drawn
                // over it.
                fillCircle(gc, Point{7, 7}, 6.5, Color::deviceRGB255(30, 31, 33));
                fillCircle(gc, Point{7, 7}, 5.8, modified ? Color::deviceRGB255(224, 160, 64) : Color::deviceRGB255(112, 116, 122));
                if (modified) {
                    fillCircle(gc, Point{7, 7}, 2.4, Color::deviceRGB255(38, 40, 43));
                    return;
                }
                gc.setStrokeColor(Color::deviceRGB255(38, 40, 43));
                gc.setLineWidth(1.4);
                gc.strokeLine(Point{4.5, 4.5}, Point{9.5, 9.5});
                gc.strokeLine(Point{9.5, 4.5}, Point{4.5, 9.5});
            }};
}

// The toolbar's glyphs, 24 x 24, stroked in the current colour.
void facadeGlyph(GraphicsContext &gc)
{
    // A candidate window: a bar holding the highlighted first candidate.
    gc.strokeRoundedRect(Rect(2.5, 6.5, 19, 11), 2.5, 2.5);
    // Fills take the stroke colour so that the solid parts follow the tab's active or normal
    // colour too. The block spans y 9 to 15 inside a bar from 6.5 to 17.5, which leaves 2.5 points
    // above and below.
    gc.setFillColor(gc.strokeColor());
    gc.fillRect(Rect(5, 9, 5, 6));
    gc.strokeLine(Point{12.5, 12}, Point{14.5, 12});
    gc.strokeLine(Point{16.5, 12}, Point{18.5, 12});
}

void notificationGlyph(GraphicsContext &gc)
{
    // A bell.
    Path bell;
    bell.moveTo(Point{5, 7});
    bell.lineTo(Point{19, 7});
    bell.lineTo(Point{17, 9.5});
    bell.lineTo(Point{17, 14});
    // The arc starts at (17, 14), where the last line ended, rises to y 19 and comes down at (7,
    // 14). The stem stroked below starts at that same y 19.
    bell.arc(Point{12, 14}, 5, 0, 180);
    bell.lineTo(Point{7, 9.5});
    bell.close();
    gc.strokePath(bell);
    gc.strokeLine(Point{12, 19}, Point{12, 20.5});
    Path clapper;
    // The lower half of a circle, from (9.5, 6.5) down to y 4 and up to (14.5, 6.5). It is a path
    // of its own so that it stays open while the bell is closed.
    clapper.arc(Point{12, 6.5}, 2.5, 180, 360);
    gc.strokePath(clapper);
}

void checkGlyph(GraphicsContext &gc)
{
    // A magnifier with a tick.
    strokeCircle(gc, Point{9.5, 14.5}, 6);
    // The handle starts about 6.36 from the lens centre, 4.5 along each axis. That is within the
    // ring's outer edge at 6.8 for a 1.6 stroke, so the two join without a gap.
    gc.strokeLine(Point{14, 10}, Point{20.5, 3.5});
    gc.strokeLine(Point{6.5, 14.5}, Point{8.8, 12.2});
    gc.strokeLine(Point{8.8, 12.2}, Point{12.8, 16.8});
}

void messageGlyph(GraphicsContext &gc)
{
    // An "i" in a circle.
    strokeCircle(gc, Point{12, 12}, 9);
    gc.strokeLine(Point{12, 7.5}, Point{12, 13.5});
    fillCircle(gc, Point{12, 16.8}, 1, gc.strokeColor());
}

void publishGlyph(GraphicsContext &gc)
{
    // An arrow up out of a tray.
    gc.strokeLine(Point{12, 20}, Point{12, 9});
    gc.strokeLine(Point{7.5, 15.5}, Point{12, 20});
    gc.strokeLine(Point{16.5, 15.5}, Point{12, 20});
    Path tray;
    tray.moveTo(Point{4.5, 11});
    tray.lineTo(Point{4.5, 4.5});
    tray.lineTo(Point{19.5, 4.5});
    tray.lineTo(Point{19.5, 11});
    gc.strokePath(tray);
}

// Sets the colour and line width that every toolbar glyph relies on, then lets the glyph draw.
Artwork tabGlyph(void (*glyph)(GraphicsContext &), bool active)
{
    return {Size{24, 24}, [glyph, active](GraphicsContext &gc) {
                gc.setStrokeColor(active ? Color::deviceRGB255(98, 160, 250) : Color::deviceRGB255(178, 182, 188));
                gc.setLineWidth(1.6);
                glyph(gc);
            }};
}

// ---- start window --------------------------------------------------------------------------

constexpr Size kStartContent{390, 490};

Artwork startBackground()
{
    return {kStartContent, [](GraphicsContext &gc) {
                const Rect all(0, 0, kStartContent.width, kStartContent.height);
                gc.drawLinearGradient(Path::roundedRect(all, 5, 5), Color::deviceRGB255(236, 238, 242), Color::deviceRGB255(252, 252, 253), 90);

                // A small candidate window as the emblem, near the top.
                const Rect bar(kStartContent.width / 2 - 92, kStartContent.height - 66, 184, 34);
                // The bar spans x 103 to 287 and y 424 to 458 of the 390 by 490 content. Its
                // border is the grey shape left showing around a white one inset by 1 point; the
                // inner radius is 7 rather than 8 so that the border keeps its width round the
                // corners.
                gc.setFillColor(kLine);
                gc.fillRoundedRect(bar, 8, 8);
                gc.setFillColor(Color::white());
                gc.fillRoundedRect(Rect(bar.origin.x + 1, bar.origin.y + 1, bar.size.width - 2, bar.size.height - 2),
                                   7, 7);
                gc.setFillColor(kAccent);
                gc.fillRoundedRect(Rect(bar.origin.x + 10, bar.origin.y + 8, 34, 18), 4, 4);
                gc.setFillColor(Color::deviceRGB255(206, 210, 217));
                // The marks are 18 wide at a step of 26, so 8 points lie between them. They start
                // at offsets 54, 80, 106 and 132, and the last ends at 150, clear of the arrow at
                // 168.
                for (int i = 0; i < 4; ++i)
                    gc.fillRoundedRect(Rect(bar.origin.x + 54 + i * 26, bar.origin.y + 14, 18, 6), 3, 3);
                Path arrow;
                const double right = bar.origin.x + bar.size.width;
                // A triangle pointing right, its tip at half the bar's height: 17 of 34.
                arrow.moveTo(Point{right - 16, bar.origin.y + 23});
                arrow.lineTo(Point{right - 11, bar.origin.y + 17});
                arrow.lineTo(Point{right - 16, bar.origin.y + 11});
                arrow.close();
                gc.setFillColor(Color::deviceRGB255(170, 176, 186));
                gc.fillPath(arrow);
            }};
}

void plusGlyph(GraphicsContext &gc, Point centre)
{
    gc.strokeLine(Point{centre.x - 7, centre.y}, Point{centre.x + 7, centre.y});
    gc.strokeLine(Point{centre.x, centre.y - 7}, Point{centre.x, centre.y + 7});
}

void folderGlyph(GraphicsContext &gc, Point centre)
{
    Path folder;
    // Runs clockwise from the upper left; the step down from 7 to 4.5 above the centre forms the
    // folder's tab.
    folder.moveTo(Point{centre.x - 10, centre.y + 7});
    folder.lineTo(Point{centre.x - 3, centre.y + 7});
    folder.lineTo(Point{centre.x - 1, centre.y + 4.5});
    folder.lineTo(Point{centre.x + 10, centre.y + 4.5});
    folder.lineTo(Point{centre.x + 10, centre.y - 8});
    folder.lineTo(Point{centre.x - 10, centre.y - 8});
    folder.close();
    gc.strokePath(folder);
}

// A large button of the start window: a round glyph over its caption.
Artwork startButton(void (*glyph)(GraphicsContext &, Point), QString caption, bool hover)
{
    const Size size{160, 92};
    // Everything is captured by value because the closure outlives this call.
    return {size, [=](GraphicsContext &gc) {
                gc.setFillColor(hover ? kAccent : Color::deviceRGB255(213, 217, 224));
                gc.fillRoundedRect(Rect(0, 0, size.width, size.height), 8, 8);
                gc.setFillColor(hover ? Color::deviceRGB255(238, 244, 254) : Color::white());
                gc.fillRoundedRect(Rect(1, 1, size.width - 2, size.height - 2), 7, 7);
                // The disc's centre is (80, 58), so with radius 17 it covers y 41 to 75 and stays
                // above the caption centred at 22.
                const Point centre{size.width / 2, size.height - 34};
                fillCircle(gc, centre, 17, hover ? kAccent : Color::deviceRGB255(90, 140, 226));
                gc.setStrokeColor(Color::white());
                gc.setLineWidth(2.2);
                glyph(gc, centre);
                drawCentredText(gc, caption, 14, hover ? kAccent : kInk, Point{size.width / 2, 22});
            }};
}

Artwork startClose(bool hover)
{
    return {Size{18, 18}, [hover](GraphicsContext &gc) {
                // The hover disc fills the whole 18-point square; without hover only the cross is
                // drawn, on a transparent ground.
                if (hover)
                    fillCircle(gc, Point{9, 9}, 9, Color::deviceRGB255(224, 83, 61));
                gc.setStrokeColor(hover ? Color::white() : Color::deviceRGB255(150, 156, 165));
                gc.setLineWidth(1.6);
                gc.strokeLine(Point{5.5, 5.5}, Point{12.5, 12.5});
                gc.strokeLine(Point{12.5, 5.5}, Point{5.5, 12.5});
            }};
}

Artwork cellBackground(bool active)
{
    const Size size{350, 50};
    return {size, [=](GraphicsContext &gc) {
                // The frame works as on the start buttons: a full shape in the border colour, then
                // the face inset by 1 point with a radius 1 smaller.
                gc.setFillColor(active ? kAccent : kLine);
                gc.fillRoundedRect(Rect(0, 0, size.width, size.height), 6, 6);
                gc.setFillColor(active ? Color::deviceRGB255(230, 239, 255) : Color::deviceRGB255(250, 250, 251));
                gc.fillRoundedRect(Rect(1, 1, size.width - 2, size.height - 2), 5, 5);
            }};
}

// The icon of a recent skin: a small candidate window on a blue tile.
Artwork cellIcon()
{
    return {Size{40, 40}, [](GraphicsContext &gc) {
                gc.drawLinearGradient(Path::roundedRect(Rect(2, 2, 36, 36), 8, 8), Color::deviceRGB255(58, 112, 210),
                                      Color::deviceRGB255(110, 160, 240), 90);
                // Slightly translucent, so a little of the tile's blue shows through.
                gc.setFillColor(Color::deviceRGB255(255, 255, 255, 0.92));
                gc.fillRoundedRect(Rect(8, 14, 24, 12), 3, 3);
                gc.setFillColor(Color::deviceRGB255(58, 112, 210));
                gc.fillRoundedRect(Rect(10.5, 16.5, 7, 7), 1.5, 1.5);
                gc.setFillColor(Color::deviceRGB255(170, 180, 198));
                gc.fillRoundedRect(Rect(20, 19, 4, 2), 1, 1);
                gc.fillRoundedRect(Rect(26, 19, 4, 2), 1, 1);
            }};
}

void registerPictures()
{
    // The initialiser of a local static runs once, so later calls cost only a check and no name is
    // added twice.
    static const bool registered = [] {
        using Glyph = void (*)(GraphicsContext &);
        const std::pair<QString, Glyph> tabs[] = {
            {shelltexts::kTabFacade, facadeGlyph},   {shelltexts::kTabNotification, notificationGlyph},
            {shelltexts::kTabCheck, checkGlyph},     {shelltexts::kTabMessage, messageGlyph},
            {shelltexts::kTabPublish, publishGlyph},
        };
        // Each tab yields two names: "tab_facade" becomes "tab_facade_normal" and
        // "tab_facade_active".
        for (const auto &[identifier, glyph] : tabs) {
            builtinpictures::add(identifier + QLatin1String("_normal"), tabGlyph(glyph, false));
            builtinpictures::add(identifier + QLatin1String("_active"), tabGlyph(glyph, true));
        }
        // The names are lookup keys and must match the requests letter for letter,
        // "enit_close_btn" included. A new picture needs an entry here before it can be found.
        const std::pair<const char *, Artwork> table[] = {
            {"win_head", windowHead()},
            {"win_close_btn", closeButton(false)},
            {"enit_close_btn", closeButton(true)},
            {"init_bg", startBackground()},
            {"init_create_normal", startButton(plusGlyph, shelltexts::kCreateButton, false)},
            {"init_create_hover", startButton(plusGlyph, shelltexts::kCreateButton, true)},
            {"init_open_normal", startButton(folderGlyph, shelltexts::kOpenButton, false)},
            {"init_open_hover", startButton(folderGlyph, shelltexts::kOpenButton, true)},
            {"init_close_normal", startClose(false)},
            {"init_close_hover", startClose(true)},
            {"init_cell_normal", cellBackground(false)},
            {"init_cell_active", cellBackground(true)},
            {"init_cell_icon", cellIcon()},
        };
        for (const auto &[name, artwork] : table)
            builtinpictures::add(QString::fromLatin1(name), artwork);
        return true;
    }();
    Q_UNUSED(registered);
}

} // namespace

namespace shellpictures {

Image imageNamed(const QString &name, double scale)
{
    // Must precede the lookup, since the registry does not know these names until then.
    registerPictures();
    // A zero or negative scale counts as 1.
    return builtinpictures::imageNamed(name, scale > 0 ? scale : 1);
}

// The scale is part of the key, so "shellpictures/init_bg@1" and "shellpictures/init_bg@2" are
// kept apart when windows sit on screens of different density. The cache may drop an entry at its
// size limit; the next request then makes the pixmap again.
QPixmap pixmap(const QString &name, double scale)
{
    // The windows ask at every repaint; a registered picture never changes, so its pixmap is
    // kept rather than copied out of the picture again.
    const QString key = QStringLiteral("shellpictures/%1@%2").arg(name).arg(scale);
    QPixmap kept;
    if (QPixmapCache::find(key, &kept))
        return kept;
    kept = pixmap(imageNamed(name, scale));
    // A null result is not cached, so a name registered later is found at the next request.
    if (!kept.isNull())
        QPixmapCache::insert(key, kept);
    return kept;
}

QPixmap pixmap(const Image &image)
{
    if (image.isNull())
        return QPixmap();
    QPixmap result = QPixmap::fromImage(image.qimage());
    // Without the ratio Qt would take pixels for points: a 24-point glyph at scale 2 has 48 pixels
    // a side and would show at twice its size.
    result.setDevicePixelRatio(image.pixelsPerPoint());
    return result;
}

} // namespace shellpictures
