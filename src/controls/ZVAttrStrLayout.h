#pragma once

#include "AttributedString.h"
#include "Geometry.h"

#include <optional>

class GraphicsContext;

// The title-over-content block of the notification previews, worked out in one place for
// every view and picture that shows it (ZVAttrStrView, the preview stage's text, the composed
// banner picture): the content's lower-left corner at `offset` from the title's left edge and
// the title `offset.y` above the content; with the offset (0, 3) both texts are left-aligned,
// the content at the bottom. Without content the block is the title alone.
struct ZVAttrStrLayout
{
    static constexpr Point kSubStrOffset{0, 3};

    Size size;
    // The texts' lower-left corners inside the block, y up from its lower-left corner.
    Point titleOrigin;
    Point contentOrigin;

    static ZVAttrStrLayout of(const AttributedString &title, const std::optional<AttributedString> &content,
                              Point offset = kSubStrOffset);

    // Draws both texts with the block's lower-left corner at `origin` of a y-up context.
    void draw(GraphicsContext &gc, Point origin, const AttributedString &title,
              const std::optional<AttributedString> &content) const;
};
