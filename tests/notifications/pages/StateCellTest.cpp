#include "PageFixture.h"

#include "SENotiTableCell.h"

#include "AttributedString.h"
#include "GraphicsContext.h"

#include <QPainter>

namespace {

class StateCell : public OpenSkin
{
public:
    // The row drawn into a 268 x 80 picture; the columns where the row's picture shows.
    QImage draw(bool highlighted = false)
    {
        QImage row(268, 80, QImage::Format_ARGB32_Premultiplied);
        row.fill(Qt::transparent);
        QPainter painter(&row);
        GraphicsContext gc(&painter, row.height(), 1.0, true);
        cell.drawInteriorWithFrame(gc, Rect(0, 0, 268, 80), highlighted);
        return row;
    }
    // The left and right columns of the state's colour along the row's middle line, and how
    // many light text pixels lie inside that span.
    struct Span
    {
        int left = -1, right = -1, text = 0;
    };
    Span spanOf(const QImage &row, const QColor &color)
    {
        Span span;
        for (int x = 0; x < row.width(); ++x) {
            const QColor p = row.pixelColor(x, 40);
            if (std::abs(p.red() - color.red()) + std::abs(p.green() - color.green()) + std::abs(p.blue() - color.blue()) < 12) {
                if (span.left < 0)
                    span.left = x;
                span.right = x;
            }
        }
        for (int y = 0; y < row.height(); ++y)
            for (int x = std::max(0, span.left); x <= span.right; ++x)
                span.text += qGray(row.pixel(x, y)) > 220;
        return span;
    }

    SENotiTableCell cell;
};

TEST_F(StateCell, DrawsTheLabelAndTheCentredPreviewOfItsState)
{
    cell.setObjectValue(growl(1));
    const QImage row = draw();
    const Span span = spanOf(row, pagefixture::stateColor(1));
    // The picture area starts after the label ("英文") 30 points in; the 120-point preview is
    // centred in what is left.
    const double label = AttributedString(QStringLiteral("英文")).size().width;
    const double left = label + 30;
    EXPECT_EQ(span.left, int(left + std::ceil((268 - left - 120) * 0.5)));
    EXPECT_EQ(span.right - span.left + 1, 120);
    EXPECT_GT(span.text, 20) << "the sample text is drawn into the preview";
    EXPECT_EQ(row.pixelColor(10, 40), QColor(196, 198, 203)) << "the resting row";
    EXPECT_EQ(draw(true).pixelColor(10, 40), QColor(150, 192, 238)) << "the selected row is lit";
}

TEST_F(StateCell, KeepsItsStateForTheSameNodeAndIgnoresNone)
{
    cell.setObjectValue(growl(1));
    cell.setObjectValue(nullptr);
    EXPECT_EQ(cell.currentInfo(), growl(1));
    cell.setObjectValue(growl(2));
    EXPECT_EQ(cell.currentInfo(), growl(2));
}

TEST_F(StateCell, HiddenTextShowsTheBarePictureAndAWidePictureIsScaledToFit)
{
    skinObject->setGrowlTextHidden(true);
    picture(QStringLiteral("wide.png"), 400, 40, QColor(250, 200, 0));
    growl(0)->imgNode()->setSeNormalImageName(QStringLiteral("wide.png"));
    cell.setObjectValue(growl(0));
    const Span span = spanOf(draw(), QColor(250, 200, 0));
    EXPECT_EQ(span.text, 0);
    // Fitted into the area less 10, then scaled to that less 20: (268 - L - 10 - 20) / 400.
    const double left = AttributedString(QStringLiteral("中文")).size().width + 30;
    const double width = 400 * std::min((268 - left - 10 - 20) / 400, (80 - 10 - 20) / 40.0);
    EXPECT_NEAR(span.right - span.left + 1, width, 1);
}

} // namespace
