// Curved fills come again from kept pixels (FilledShapeCache): whatever the scale, the place
// within a pixel, the colour, the clip and the opacity, a context's fills show what the
// painter's own fills of the same paths show.

#include "GraphicsContext.h"
#include "ImageCompare.h"
#include "Path.h"

#include <QPainter>
#include <QPainterPath>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <vector>

namespace {

constexpr int kWidth = 240;
constexpr int kHeight = 140;

enum class Clip { None, CuttingRect, WholeRect, RoundedPath };

struct FillCase
{
    const char *name;
    double scale;
    bool flipped;
    Clip clip;
    double opacity;
};

void PrintTo(const FillCase &c, std::ostream *os)
{
    *os << c.name;
}

// Translucent stripes, so that every blend shows.
QImage background()
{
    QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            image.setPixel(x, y, qPremultiply(qRgba((x * 7) % 256, (y * 5) % 256, 90, 60 + (x + 3 * y) % 190)));
    return image;
}

struct Fill
{
    Path path;
    Color color;
    Point shift; // the context translated by this first
};

// Rounded rects and a circle, each three times with the context moved 37 x 11 points on (the
// same fraction of a pixel at whole scales, another at 1.5), the first shape once more in
// another colour where it lay.
std::vector<Fill> fills()
{
    std::vector<Fill> out;
    const Color blue = Color::deviceRGB(0.1, 0.3, 0.9);
    const Color red = Color::deviceRGB(0.9, 0.1, 0.1, 0.4);
    Path circle;
    circle.arc(Point{50.5, 12.3}, 6, 0, 360);
    circle.close();
    for (int k = 0; k < 3; ++k) {
        const Point shift{37.0 * k, 11.0 * k};
        out.push_back({Path::roundedRect(Rect(5.25, 4.5, 20, 10), 3, 3), blue, shift});
        out.push_back({Path::roundedRect(Rect(3, 20.75, 30, 14), 7, 4), red, shift});
        out.push_back({circle, red, shift});
    }
    out.push_back({Path::roundedRect(Rect(5.25, 4.5, 20, 10), 3, 3), Color::deviceRGB(0.2, 0.8, 0.1, 0.7), Point()});
    return out;
}

// The painter set up as the case asks, in device pixels: its clip and opacity.
void prepare(QPainter &p, const FillCase &c)
{
    p.setOpacity(c.opacity);
    switch (c.clip) {
    case Clip::None:
        break;
    case Clip::CuttingRect:
        p.setClipRect(QRectF(12.5, 9.25, 120, 60));
        break;
    case Clip::WholeRect:
        p.setClipRect(QRect(0, 0, kWidth, kHeight));
        break;
    case Clip::RoundedPath: {
        QPainterPath rounded;
        rounded.addRoundedRect(QRectF(4, 4, 150, 90), 30, 30);
        p.setClipPath(rounded);
        break;
    }
    }
}

class FilledShapes : public testing::TestWithParam<FillCase>
{
};

} // namespace

TEST_P(FilledShapes, ShowWhatThePaintersFillShows)
{
    const FillCase &c = GetParam();
    QImage expected = background();
    {
        QPainter p(&expected);
        prepare(p, c);
        p.setRenderHint(QPainter::Antialiasing);
        if (!c.flipped) {
            p.translate(0, kHeight);
            p.scale(c.scale, -c.scale);
        } else {
            p.scale(c.scale, c.scale);
        }
        p.setPen(Qt::NoPen);
        for (const Fill &f : fills()) {
            p.save();
            p.translate(f.shift.x, f.shift.y);
            p.setBrush(f.color.toQColor());
            p.drawPath(f.path.qpath());
            p.restore();
        }
    }
    // Twice: the second time every shape is kept.
    for (int round = 0; round < 2; ++round) {
        QImage actual = background();
        {
            QPainter p(&actual);
            prepare(p, c);
            GraphicsContext gc(&p, kHeight, c.scale, c.flipped);
            for (const Fill &f : fills()) {
                gc.saveGState();
                gc.translate(f.shift.x, f.shift.y);
                gc.setFillColor(f.color);
                gc.fillPath(f.path);
                gc.restoreGState();
            }
        }
        const QString difference = imagecompare::firstDifference(actual, expected);
        EXPECT_TRUE(difference.isEmpty()) << "round " << round << ": " << difference.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, FilledShapes,
                         testing::Values(FillCase{"at 1", 1, false, Clip::None, 1},
                                         FillCase{"at 2", 2, false, Clip::None, 1},
                                         FillCase{"at 1.5", 1.5, false, Clip::None, 1},
                                         FillCase{"flipped", 2, true, Clip::None, 1},
                                         FillCase{"cut by a clip rect", 2, false, Clip::CuttingRect, 1},
                                         FillCase{"inside a clip rect", 2, false, Clip::WholeRect, 1},
                                         FillCase{"inside a rounded clip", 2, false, Clip::RoundedPath, 1},
                                         FillCase{"translucent", 2, false, Clip::None, 0.6}));
