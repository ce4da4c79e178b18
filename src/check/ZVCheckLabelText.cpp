/*
 * Builds the attributed strings of the check pages' labels and paints them in two passes, the
 * shadow first and the text over it. The view-tree label and the widget label both draw through
 * here, so a change of colour or offset reaches both.
 */
#include "ZVCheckLabelText.h"

#include "Color.h"
#include "Font.h"
#include "GraphicsContext.h"
#include "ZVCheckTexts.h"
#include "ZVNotiUtil.h"

namespace checklabel {

namespace {

const Color kText = Color::calibratedRGB(66 / 255.0, 66 / 255.0, 66 / 255.0, 1);
const Color kShadow = Color::calibratedRGB(175 / 255.0, 175 / 255.0, 175 / 255.0, 1);

} // namespace

AttributedString attStr(const QString &text, double fontSize)
{
    return AttributedString(text, {{TextAttributes::font, QVariant::fromValue(Font::systemFont(fontSize))},
                                   {TextAttributes::foregroundColor, QVariant::fromValue(kText)},
                                   {TextAttributes::paragraphAlignment, QVariant::fromValue(TextAlignment::Right)}});
}

AttributedString scaleLabel(bool retinaShown)
{
    const QString name = retinaShown ? checktexts::kRetinaScreen : checktexts::kNormalScreen;
    if (ZVNotiUtil::isRetina() == retinaShown)
        return attStr(name, 20);
    AttributedString label = attStr(name + checktexts::kSimulated, 20);
    // The range begins where the name ends, so only the mark shrinks: for the six characters of
    // the normal screen's name it is {6, 4}.
    label.addAttributes({{TextAttributes::font, QVariant::fromValue(Font::systemFont(12))}},
                        TextRange{int(name.size()), int(checktexts::kSimulated.size())});
    return label;
}

void draw(GraphicsContext &gc, const AttributedString &text, const Rect &rect)
{
    // Recolouring a copy leaves the caller's text dark. The shadow has to be drawn first, or it
    // would cover the text.
    AttributedString shadow = text;
    shadow.addAttributes({{TextAttributes::foregroundColor, QVariant::fromValue(kShadow)}}, TextRange{0, text.length()});
    shadow.drawInRect(gc, Rect(rect.origin.x, rect.origin.y - 1, rect.size.width, rect.size.height));
    text.drawInRect(gc, rect);
}

} // namespace checklabel
