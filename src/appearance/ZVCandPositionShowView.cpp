/*
 * Paints a rounded fill, a dashed outline along the same path and a line of text, in that order,
 * and keeps nothing between paints.
 */
#include "ZVCandPositionShowView.h"

#include "AttributedString.h"
#include "Font.h"
#include "ZVAppearanceTexts.h"
#include "ZVControlColors.h"
#include "ZVYUp.h"

#include <QPainter>
#include <QPainterPath>

void ZVCandPositionShowView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Half a point in, so that the whole outline shows inside the bounds.
    QPainterPath box;
    box.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 7, 7);
    // The fill comes before the outline, or it would cover the inner half of the stroke.
    painter.fillPath(box, controlcolors::rgb255(45, 48, 50).toQColor());
    QPen dashes(controlcolors::rgb255(109, 111, 111).toQColor(), 1);
    // Qt counts dash lengths in pen widths, so these are 5 units long only while the pen is 1
    // wide.
    dashes.setDashPattern({5, 5, 5, 5});
    dashes.setDashOffset(0);
    painter.setPen(dashes);
    painter.drawPath(box);

    yup::Context gc(&painter, this);
    QVariantMap attributes{{TextAttributes::font, QVariant::fromValue(Font::named(QStringLiteral("Helvetica"), 24))},
                           {TextAttributes::foregroundColor, QVariant::fromValue(Color::white())},
                           {TextAttributes::paragraphAlignment, QVariant::fromValue(TextAlignment::Center)}};
    AttributedString(appearancetexts::kPositionHint, attributes).drawInRect(gc, Rect(5, 30, 103, 26));
}
