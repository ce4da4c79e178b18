/*
 * Draws the pages' pictures in code and looks them up by name. The first call of imageNamed()
 * registers a drawing routine with a size for each name, and later calls go straight to the
 * registry. The drawings use a bottom-left origin with y growing upwards, so a distance from the
 * top edge is subtracted from the height.
 */
#include "ZVNotiPictures.h"

#include "AttributedString.h"
#include "BuiltinPictures.h"
#include "GraphicsContext.h"
#include "Path.h"
#include "TextAttributes.h"
#include "ZVNotiUtil.h"
#include "ZVNotificationTexts.h"
#include "ZVTabImages.h"

#include <iterator>

namespace notipictures {

namespace {

Color rgb(int r, int g, int b, double a = 1.0)
{
    return Color::calibratedRGB(r / 255.0, g / 255.0, b / 255.0, a);
}

// A rounded button face with a one-point rim, lighter along its top edge.
builtinpictures::Artwork buttonFace(const Color &fill, const Color &rim, const Color &highlight)
{
    const Size size{90, 30};
    return {size, [=](GraphicsContext &gc) {
                // The half-point inset centres the one-point rim between whole points: at x = 0.5
                // the stroke covers 0 to 1, so it stays sharp and inside the picture.
                const Rect face(0.5, 0.5, size.width - 1, size.height - 1);
                gc.setFillColor(fill);
                gc.fillRoundedRect(face, 4, 4);
                gc.setStrokeColor(rim);
                gc.strokeRoundedRect(face, 4, 4);
                gc.setStrokeColor(highlight);
                // For the height of 30 this line lies at y = 28.5 and covers 28 to 29, just under
                // the rim. It starts and ends 4.5 points in so that it stays off the rounded
                // corners.
                gc.strokeLine(Point{4.5, size.height - 1.5}, Point{size.width - 4.5, size.height - 1.5});
            }};
}

// A chevron pointing left or right, centred in 16 x 30 points.
builtinpictures::Artwork arrow(bool left)
{
    return {Size{16, 30}, [left](GraphicsContext &gc) {
                Path path;
                // Tip and back lie 3 points either side of x = 8, the middle of the width, and
                // swapping them mirrors the chevron. Its ends at y = 21 and y = 9 are likewise
                // centred on 15.
                const double tip = left ? 5 : 11;
                const double back = left ? 11 : 5;
                path.moveTo(Point{back, 21});
                path.lineTo(Point{tip, 15});
                path.lineTo(Point{back, 9});
                gc.setStrokeColor(rgb(200, 202, 208));
                gc.setLineWidth(2);
                gc.strokePath(path);
            }};
}

// A row of the state list: a light panel with a darker line along its bottom edge; the
// selected row is lit blue with a deeper edge on the left.
builtinpictures::Artwork cell(bool active)
{
    const Size size{268, 80};
    return {size, [=](GraphicsContext &gc) {
                gc.setFillColor(active ? rgb(150, 192, 238) : rgb(196, 198, 203));
                gc.fillRect(Rect(0, 0, size.width, size.height));
                if (active) {
                    gc.setFillColor(rgb(38, 120, 210));
                    gc.fillRect(Rect(0, 0, 4, size.height));
                }
                gc.setFillColor(rgb(120, 122, 126));
                // Drawn last, so the bottom line also crosses the blue edge of a selected row.
                gc.fillRect(Rect(0, 0, size.width, 1));
            }};
}

// The backdrop of the growl and banner stages: a desktop in dusk colours under a menu bar.
builtinpictures::Artwork showBackground()
{
    const Size size{804, 410};
    return {size, [=](GraphicsContext &gc) {
                Path whole;
                whole.addRect(Rect(0, 0, size.width, size.height));
                gc.drawLinearGradient(whole, rgb(104, 116, 140), rgb(50, 58, 76), 90);
                gc.setFillColor(rgb(255, 255, 255, 0.14));
                // The menu bar takes the top 22 points, y 388 to 410, and the brighter line below
                // marks its lower edge at y = 388.
                gc.fillRect(Rect(0, size.height - 22, size.width, 22));
                gc.setFillColor(rgb(255, 255, 255, 0.22));
                gc.fillRect(Rect(0, size.height - 22, size.width, 1));
            }};
}

// The backdrop of the humming stage: a document with a line of sample text and the text
// cursor standing at kHummingCursor (its bottom end), from the top-left corner.
builtinpictures::Artwork hummingBackground()
{
    const Size size{536, 410};
    return {size, [=](GraphicsContext &gc) {
                gc.setFillColor(rgb(214, 217, 223));
                gc.fillRect(Rect(0, 0, size.width, size.height));
                gc.setFillColor(rgb(255, 255, 255));
                gc.fillRoundedRect(Rect(40, 30, size.width - 80, size.height - 90), 6, 6);

                // kHummingCursor counts from the top-left corner, so y is turned over: 410 - 156 =
                // 254 is the cursor's bottom end, and the bar drawn there reaches up to 274.
                const Point cursor{kHummingCursor.x, size.height - kHummingCursor.y};
                const AttributedString sample(
                    QStringLiteral("输入"), {{TextAttributes::font, QVariant::fromValue(Font::systemFont(16))},
                                             {TextAttributes::foregroundColor, QVariant::fromValue(rgb(40, 42, 46))}});
                // Subtracting the text's measured width makes it end 3 points left of the cursor,
                // whatever width the system font gives it.
                sample.drawAtPoint(gc, Point{cursor.x - 3 - sample.size().width, cursor.y});
                gc.setFillColor(rgb(30, 110, 220));
                gc.fillRect(Rect(cursor.x, cursor.y, 1.5, 20));

                gc.setFillColor(rgb(226, 228, 232));
                // Five grey bars stand for further text, at y = 214, 186, 158, 130 and 102, with
                // widths alternating between 380 and 300.
                for (int line = 0; line < 5; ++line)
                    gc.fillRect(Rect(64, cursor.y - 40 - 28 * line, line % 2 ? 300 : 380, 8));
            }};
}

void registerPictures()
{
    using builtinpictures::add;
    add(QStringLiteral("noti_anim_btn_normal"), buttonFace(rgb(68, 71, 81), rgb(38, 40, 46), rgb(96, 100, 112)));
    add(QStringLiteral("noti_anim_btn_active"), buttonFace(rgb(38, 150, 228), rgb(22, 98, 160), rgb(104, 190, 245)));
    add(QStringLiteral("noti_anim_left"), arrow(true));
    add(QStringLiteral("noti_anim_right"), arrow(false));
    add(QStringLiteral("noti_cell_normal"), cell(false));
    add(QStringLiteral("noti_cell_active"), cell(true));
    add(QStringLiteral("noti_show_bg"), showBackground());
    add(QStringLiteral("noti_humming_bg"), hummingBackground());

    // The names and notitexts::kPageTabs are paired by index, so both must keep the same tab
    // order.
    for (size_t i = 0; i < std::size(kPageTabNames); ++i)
        add(QLatin1String(kPageTabNames[i]), tabimages::restingTab(kPageTabSize, notitexts::kPageTabs[i]));

    const char *const settingTabs[] = {"noti_import", "noti_font", "noti_position", "noti_animation"};
    // The stems, the two width lists and notitexts::kSettingTabs are read with the same index. A
    // new tab needs an entry in each of them, at the same place.
    for (size_t i = 0; i < std::size(settingTabs); ++i) {
        const QString stem = QLatin1String(settingTabs[i]);
        // "noti_import" becomes "noti_import_normal" with the state editors' width of 135, and
        // "noti_import2_normal" below with the banner editor's 202.
        add(stem + QLatin1String("_normal"),
            tabimages::restingTab(Size{kStateSettingTabWidths.at(i), kSettingTabHeight}, notitexts::kSettingTabs[i]));
        add(stem + QLatin1String("2_normal"),
            tabimages::restingTab(Size{kBannerSettingTabWidths.at(i), kSettingTabHeight}, notitexts::kSettingTabs[i]));
    }
}

} // namespace

Image imageNamed(const QString &name)
{
    // The comma expression runs the registration and then yields true. As the initialiser of a
    // local static it runs once, before the first lookup, even if several threads arrive together.
    static const bool registered = (registerPictures(), true);
    Q_UNUSED(registered);
    return builtinpictures::imageNamed(name, ZVNotiUtil::isRetina() ? 2 : 1);
}

} // namespace notipictures
