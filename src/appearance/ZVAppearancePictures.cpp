/*
 * Draws tool buttons, tabs, slider parts, shadow and position backgrounds in code and serves them
 * by name. The first lookup runs entries(), which pairs each name with a size and a drawing
 * closure, and adds them to the shared registry of built-in pictures; later lookups only render at
 * the screen's scale. Inactive tabs look up another picture of the same set while they are drawn,
 * so drawing has to wait until registration has finished. Coordinates are points, y up from the
 * lower-left corner.
 */
#include "ZVAppearancePictures.h"

#include "BuiltinPictures.h"
#include "GraphicsContext.h"
#include "Path.h"
#include "ZVControlColors.h"
#include "ZVAppearanceTexts.h"
#include "ZVImageCache.h"
#include "ZVTabImages.h"

#include <functional>

namespace appearancepictures {

namespace {

using controlcolors::rgb255;
using Draw = std::function<void(GraphicsContext &)>;

// Asked again on each lookup, so a picture is requested at the scale that holds at that moment.
double screenScale()
{
    return ZVImageCache::isRetina() ? 2.0 : 1.0;
}

// The looks of a tool button: no face, a hover face and a pressed (chosen) face.
enum class ToolState { Normal, Hover, Active };

struct ToolLook
{
    Color face;
    Color mark;
};

ToolLook toolLook(ToolState state)
{
    // There is no default label: a state added to the enum without a case gets the Normal colours
    // below.
    switch (state) {
    case ToolState::Hover:
        return {rgb255(63, 66, 71), rgb255(232, 232, 234)};
    case ToolState::Active:
        return {rgb255(38, 150, 228), Color::white()};
    case ToolState::Normal:
        break;
    }
    return {Color::clear(), rgb255(160, 162, 166)};
}

// The marks below use fixed coordinates within this 30 point square; changing the side alone would
// not scale them.
constexpr double kToolSide = 30;

void drawArrow(GraphicsContext &gc)
{
    gc.fillPath(Path::polygon({Point{11, 23}, Point{11, 8}, Point{14.5, 11.5}, Point{17, 6}, Point{19.2, 7},
                              Point{16.8, 12.3}, Point{21.5, 12.3}}));
}

void drawHand(GraphicsContext &gc)
{
    gc.fillRoundedRect(Rect(9, 6, 12, 10), 3, 3);
    // The fingers start at y = 13, 3 points inside the palm, so their rounded lower ends do not
    // show. The last one spans x = 17.7 to 20.1, still within the palm's right edge at 21.
    const double fingerTops[] = {21, 23, 22.5, 20.5};
    for (int i = 0; i < 4; ++i) {
        const double x = 9 + i * 2.9;
        gc.fillRoundedRect(Rect(x, 13, 2.4, fingerTops[i] - 13), 1.2, 1.2);
    }
    Path thumb;
    thumb.moveTo(Point{9.5, 9});
    thumb.lineTo(Point{5.5, 14.5});
    thumb.lineTo(Point{7.3, 15.8});
    thumb.lineTo(Point{10.5, 12.5});
    thumb.close();
    gc.fillPath(thumb);
}

void drawMagnifier(GraphicsContext &gc, bool plus)
{
    // The mark's colour arrives as the fill colour set by tool(); lines need it as the stroke
    // colour too.
    gc.setStrokeColor(gc.fillColor());
    gc.setLineWidth(2);
    Path lens;
    lens.arc(Point{13, 17}, 6, 0, 360);
    lens.close();
    gc.strokePath(lens);
    gc.setLineWidth(3);
    // Starts at the lens's lower right: 45 degrees down the circle of radius 6 is about (17.2,
    // 12.8).
    gc.strokeLine(Point{17.5, 12.5}, Point{23, 7});
    gc.setLineWidth(1.6);
    gc.strokeLine(Point{10, 17}, Point{16, 17});
    if (plus)
        gc.strokeLine(Point{13, 14}, Point{13, 20});
}

void drawBack(GraphicsContext &gc)
{
    gc.setStrokeColor(gc.fillColor());
    gc.setLineWidth(2);
    Path curve;
    curve.moveTo(Point{11, 19});
    curve.lineTo(Point{16, 19});
    // Radius 5 about (16, 14) joins the upper line at (16, 19) to the lower one at (16, 9).
    curve.arc(Point{16, 14}, 5, 90, -90, true);
    curve.lineTo(Point{10, 9});
    gc.strokePath(curve);
    // The arrowhead's base at x = 11.5 overlaps the line's start at x = 11, which leaves no gap
    // between them.
    gc.fillPath(Path::polygon({Point{6.5, 19}, Point{11.5, 23}, Point{11.5, 15}}));
}

Draw tool(ToolState state, const std::function<void(GraphicsContext &)> &mark)
{
    // The closure runs long after this call, so it keeps its own copies of the state and the mark.
    // It sets the fill colour just before the mark, because the mark functions choose none
    // themselves.
    return [state, mark](GraphicsContext &gc) {
        const ToolLook look = toolLook(state);
        if (state != ToolState::Normal) {
            gc.setFillColor(look.face);
            gc.fillRoundedRect(Rect(1, 1, kToolSide - 2, kToolSide - 2), 4, 4);
        }
        gc.setFillColor(look.mark);
        mark(gc);
    };
}

void drawTabPattern(GraphicsContext &gc)
{
    gc.setFillColor(rgb255(48, 50, 54));
    gc.fillRect(Rect(0, 0, 4, 25));
    // The gradient covers the middle 23 points; the rows at y = 24 and y = 0 are painted
    // afterwards as a light upper and a dark lower edge.
    Path face = Path::rect(Rect(0, 1, 4, 23));
    gc.drawLinearGradient(face, rgb255(46, 48, 52), rgb255(62, 65, 70), 90);
    gc.setFillColor(rgb255(74, 77, 82));
    gc.fillRect(Rect(0, 24, 4, 1));
    gc.setFillColor(rgb255(30, 31, 34));
    gc.fillRect(Rect(0, 0, 4, 1));
}

void drawTab(GraphicsContext &gc, double width, const QString &title, bool active)
{
    if (active) {
        gc.setFillColor(rgb255(29, 30, 34));
        gc.fillRect(Rect(0, 0, width, 25));
    } else {
        // The pattern's phase is anchored at the picture's lower-left corner.
        const Image pattern = imageNamed(QStringLiteral("set_btn_bg"));
        // The step is the pattern's own width, so the pattern must stay registered and wider than
        // zero or the loop would not advance. At 4 points a 201 point tab takes 51 tiles, the last
        // reaching 3 points past the edge.
        for (double x = 0; x < width; x += pattern.size().width)
            gc.drawImage(pattern, Rect(x, 0, pattern.size().width, 25));
    }
    tabimages::drawTitle(gc, Size{width, 25}, active ? Color::white() : rgb255(145, 145, 145), title);
}

void drawDragBackground(GraphicsContext &gc)
{
    const Size size{180, 150};
    gc.setFillColor(rgb255(24, 25, 28));
    gc.fillRect(Rect(0, 0, size.width, size.height));
    gc.setFillColor(rgb255(38, 40, 44));
    gc.fillRect(Rect(1, 1, size.width - 2, size.height - 2));
    gc.setFillColor(rgb255(46, 48, 53));
    for (double x = 15; x < size.width; x += 15)
        gc.fillRect(Rect(x, 1, 1, size.height - 2));
    for (double y = 15; y < size.height; y += 15)
        gc.fillRect(Rect(1, y, size.width - 2, 1));
    // The centre lines go last: x = 90 and y = 75 are multiples of 15, so they cover the fainter
    // grid lines already there.
    gc.setFillColor(rgb255(70, 73, 79));
    gc.fillRect(Rect(size.width / 2, 1, 1, size.height - 2));
    gc.fillRect(Rect(1, size.height / 2, size.width - 2, 1));
}

void drawPositionGrid(GraphicsContext &gc)
{
    gc.setFillColor(rgb255(28, 29, 32));
    gc.fillRect(Rect(0, 0, 120, 90));
    gc.setFillColor(rgb255(50, 52, 57));
    for (int column = 0; column < 3; ++column) {
        // Each 40 x 30 cell is inset by 1 point, leaving 2 point gaps between cells. The cells are
        // the thirds into which alignmentgrid::codeForClick divides a grid of this size.
        for (int row = 0; row < 3; ++row)
            gc.fillRect(Rect(column * 40 + 1, row * 30 + 1, 38, 28));
    }
}

using Entry = builtinpictures::NamedArtwork;

QList<Entry> entries()
{
    QList<Entry> list;
    const std::pair<const char *, std::function<void(GraphicsContext &)>> tools[] = {
        {"tool_select", drawArrow},
        {"tool_hand", drawHand},
        {"zoom_in", [](GraphicsContext &gc) { drawMagnifier(gc, true); }},
        {"zoom_out", [](GraphicsContext &gc) { drawMagnifier(gc, false); }},
        {"tool_back", drawBack},
    };
    const std::pair<const char *, ToolState> states[] = {
        {"_normal", ToolState::Normal}, {"_hover", ToolState::Hover}, {"_active", ToolState::Active}};
    // Five marks in three states give fifteen names, such as "tool_select_hover".
    for (const auto &[stem, mark] : tools) {
        for (const auto &[suffix, state] : states)
            list.append({QLatin1String(stem) + QLatin1String(suffix), {Size{kToolSide, kToolSide}, tool(state, mark)}});
    }

    const std::tuple<const char *, double, QString> tabs[] = {
        {"bg_load_image_normal", 201, appearancetexts::kImportPictures},
        {"bg_stretch_normal", 200, appearancetexts::kNinePartStretch},
        {"bg_shadow_normal", 200, appearancetexts::kShadowParameters},
        {"bg_position_normal", 201, appearancetexts::kRelativePosition},
        {"can_font_normal", 268, appearancetexts::kFontStyle},
        {"cand_shadow_normal", 267, appearancetexts::kShadowSettings},
        {"cand_position_normal", 267, appearancetexts::kRelativePosition},
    };
    for (const auto &[name, width, title] : tabs) {
        // The drawing runs after this function has returned, so it captures copies instead of
        // references into the local table.
        const QString text = title;
        const double w = width;
        list.append({QLatin1String(name), {Size{w, 25}, [w, text](GraphicsContext &gc) { drawTab(gc, w, text, false); }}});
    }
    list.append({QStringLiteral("set_btn_bg"), {Size{4, 25}, drawTabPattern}});

    list.append({QStringLiteral("slider_knob"), {Size{14, 14}, [](GraphicsContext &gc) {
                     Path knob;
                     // Radius 6 in a 14 point square leaves a 1 point margin for the part of the
                     // rim's stroke outside the circle.
                     knob.arc(Point{7, 7}, 6, 0, 360);
                     knob.close();
                     gc.setFillColor(rgb255(214, 214, 214));
                     gc.fillPath(knob);
                     gc.setStrokeColor(rgb255(120, 122, 126));
                     gc.strokePath(knob);
                 }}});
    list.append({QStringLiteral("slider_background"), {Size{100, 7}, [](GraphicsContext &gc) {
                     gc.setFillColor(rgb255(20, 21, 23));
                     gc.fillRoundedRect(Rect(0, 2, 100, 3), 1.5, 1.5);
                     gc.setFillColor(rgb255(70, 73, 79));
                     // The lighter line along the groove's lower edge is shortened by the corner
                     // radius at both ends: 100 - 2 x 1.5 = 97.
                     gc.fillRect(Rect(1.5, 2, 97, 0.5));
                 }}});
    list.append({QStringLiteral("dragAdjustShadowBackground"), {Size{180, 150}, drawDragBackground}});
    list.append({QStringLiteral("shadow_verti_bar"), {Size{2, 40}, [](GraphicsContext &gc) {
                     // Dark beside light makes the bar look engraved; the horizontal bar has dark
                     // above light.
                     gc.setFillColor(rgb255(22, 22, 22));
                     gc.fillRect(Rect(0, 0, 1, 40));
                     gc.setFillColor(rgb255(60, 62, 66));
                     gc.fillRect(Rect(1, 0, 1, 40));
                 }}});
    list.append({QStringLiteral("shadow_horiz_bar"), {Size{40, 2}, [](GraphicsContext &gc) {
                     gc.setFillColor(rgb255(22, 22, 22));
                     gc.fillRect(Rect(0, 1, 40, 1));
                     gc.setFillColor(rgb255(60, 62, 66));
                     gc.fillRect(Rect(0, 0, 40, 1));
                 }}});
    // The pressed faces of the number fields' plus and minus buttons.
    for (const bool plus : {true, false}) {
        list.append({plus ? QStringLiteral("noti_add_active") : QStringLiteral("noti_minus_active"),
                     {Size{18, 10}, [plus](GraphicsContext &gc) {
                          gc.setFillColor(rgb255(38, 150, 228));
                          gc.fillRoundedRect(Rect(1, 0.5, 16, 9), 2, 2);
                          gc.setFillColor(Color::white());
                          // Both strokes are centred on (9, 5), the middle of the 18 x 10 picture.
                          gc.fillRect(Rect(6, 4.5, 6, 1));
                          if (plus)
                              gc.fillRect(Rect(8.5, 2, 1, 6));
                      }}});
    }
    list.append({QStringLiteral("position_grid"), {Size{120, 90}, drawPositionGrid}});
    list.append({QStringLiteral("position_marker"), {Size{20, 14}, [](GraphicsContext &gc) {
                     gc.setFillColor(Color::white());
                     gc.fillRoundedRect(Rect(0, 0, 20, 14), 3, 3);
                     gc.setFillColor(rgb255(38, 150, 228));
                     // Insetting by 1.5 points on each side leaves the white below visible as a
                     // rim.
                     gc.fillRoundedRect(Rect(1.5, 1.5, 17, 11), 2, 2);
                 }}});
    return list;
}

const QStringList &registered()
{
    // The local static makes registration happen once, on first use. Nothing run by addAll may
    // call imageNamed or names, since that would re-enter this initialisation.
    static const QStringList all = builtinpictures::addAll(entries());
    return all;
}

} // namespace

Image imageNamed(const QString &name)
{
    // This check also triggers the registration, so it has to come before the registry lookup.
    // Names that other code added to the registry are not in this list and give an empty image
    // here.
    if (!registered().contains(name))
        return Image();
    return builtinpictures::imageNamed(name, screenScale());
}

QStringList names()
{
    return registered();
}

Image tabPicture(double width, const QString &title, bool active)
{
    // Draws a new picture on each call, outside the registry, for any width and title. The closure
    // holds the arguments by reference, so it must not be kept beyond this call.
    return Image::drawn(Size{width, 25}, screenScale(),
                        [&](GraphicsContext &gc) { drawTab(gc, width, title, active); });
}

} // namespace appearancepictures
