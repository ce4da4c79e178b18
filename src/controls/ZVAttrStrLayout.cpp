/*
 * Measures both texts once to get the block's size and corners, then draws from those values. The
 * texts are not stored, so draw() must be given the same ones that of() measured.
 */
#include "ZVAttrStrLayout.h"

#include <algorithm>

ZVAttrStrLayout ZVAttrStrLayout::of(const AttributedString &title, const std::optional<AttributedString> &content,
                                    Point offset)
{
    ZVAttrStrLayout layout;
    const Size a = title.size();
    if (!content) {
        layout.size = a;
        return layout;
    }
    const Size s = content->size();
    const double ox = offset.x;
    const double oy = offset.y;
    // A negative x shifts the title instead of the content. With widths 100 and 80, ox 30 gives
    // max(100, 110) = 110 and ox -30 gives max(130, 80) = 130.
    layout.size.width = ox > 0 ? std::max(a.width, s.width + ox) : std::max(a.width - ox, s.width);
    layout.size.height = a.height + s.height + oy;
    if (ox > 0) {
        layout.titleOrigin = Point{0, s.height + oy};
        layout.contentOrigin = Point{ox, 0};
    } else {
        layout.titleOrigin = Point{-ox, s.height + oy};
        layout.contentOrigin = Point{0, 0};
    }
    return layout;
}

void ZVAttrStrLayout::draw(GraphicsContext &gc, Point origin, const AttributedString &title,
                           const std::optional<AttributedString> &content) const
{
    title.drawAtPoint(gc, Point{origin.x + titleOrigin.x, origin.y + titleOrigin.y});
    if (content)
        content->drawAtPoint(gc, Point{origin.x + contentOrigin.x, origin.y + contentOrigin.y});
}
