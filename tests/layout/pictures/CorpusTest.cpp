// Decoding files that other projects wrote, with the results those projects state.

#include "AnimFileDecoder.h"
#include "PictureFiles.h"
#include "TestPaths.h"
#include "ZVError.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

using namespace picturefiles;

namespace {

// The decoder is a temporary, so each call starts with a fresh decoder object and nothing held in
// one carries over to the next file. A null result means the file was refused; callers test the
// pointer before they look at frames, and pass an error only when they want the reason.
QSharedPointer<AnimationFrames> decode(const QString &path, ZVError *error = nullptr)
{
    return AnimFileDecoder().decodeImageAtPath(path, error);
}

QString corpus(const QString &relative)
{
    // The slash is added here, so callers pass paths relative to the corpus directory without a
    // leading one.
    return testpaths::corpusDir() + u'/' + relative;
}

// Collects the delays in milliseconds in playing order, so one list comparison checks the number
// of frames, their order and each value.
QList<qint32> delaysOf(const AnimationFrames &frames)
{
    QList<qint32> delays;
    for (const AnimFrame &frame : frames.frames())
        delays << frame.delayTime();
    return delays;
}

QRgb lastPixel(const AnimationFrames &frames, int x, int y)
{
    // The index is the frame count minus one, so the animation must hold at least one frame; with
    // none the index would be -1. The last frame is a useful probe because it shows the sum of the
    // dispose and blend steps before it.
    return pixelAt(frames, int(frames.frames().size()) - 1, x, y);
}

// The reference pixels of a PngSuite file as straight RGBA, 16-bit samples cut to their high
// byte (the decoders strip 16-bit samples to 8 bits).
QImage pngSuiteReference(const QString &name, QSize size)
{
    QFile file(corpus(QStringLiteral("pngsuite/json/%1.json").arg(name)));
    // A null image stands for a reference that could not be read. The caller asserts on it, so an
    // absent file cannot pass as a match.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QJsonArray values = QJsonDocument::fromJson(file.readAll()).array();
    // Four samples belong to each pixel, so a 32 x 32 picture needs 4096 values. Text that is not
    // a JSON array gives an empty list and ends here too. Past this check the loop below cannot
    // write beyond the image.
    if (values.size() != qsizetype(size.width()) * size.height() * 4)
        return {};
    // PngSuite names end in the bit depth, as in basn0g16, so the suffix tells which scale the
    // samples use. The caller has to pass the name without ".png" for this to match.
    const bool sixteenBit = name.endsWith(QLatin1String("16"));
    QImage reference(size, QImage::Format_RGBA8888);
    // At four bytes per pixel the rows of this format have no padding, so the whole image can be
    // filled through one running index.
    uchar *out = reference.bits();
    for (qsizetype i = 0; i < values.size(); ++i) {
        const int v = values.at(i).toInt();
        // A 16-bit sample of 4660 (0x1234) becomes 18 (0x12), its high byte, with no rounding.
        // Samples of the other files are taken as they are.
        out[i] = uchar(sixteenBit ? v >> 8 : v);
    }
    return reference;
}

TEST(Corpus, PngSuite)
{
    REQUIRE_CORPUS();
    const QStringList names = QDir(corpus(QStringLiteral("pngsuite/png"))).entryList({QStringLiteral("*.png")});
    // A fixed count keeps an incomplete or wrongly placed corpus from passing, since the loop
    // would simply run over fewer files or none.
    ASSERT_EQ(names.size(), 175);
    int refused = 0;
    for (const QString &name : names) {
        // Made anew for each file, so a message printed below belongs to the file named beside it.
        ZVError error;
        const auto frames = decode(corpus(QStringLiteral("pngsuite/png/") + name), &error);
        // The files whose names begin with "x" are damaged on purpose.
        if (name.startsWith(u'x')) {
            EXPECT_FALSE(frames) << qPrintable(name);
            // Counted so that the total can be checked after the loop: 14 of the 175 files must
            // take this branch, which leaves 161 that are compared pixel by pixel.
            ++refused;
            continue;
        }
        // An assertion leaves the whole test at the first readable file that is refused, because
        // the lines below dereference the pointer.
        ASSERT_TRUE(frames) << qPrintable(name) << ": " << qPrintable(error.userInfo().value("message").toString());
        ASSERT_EQ(frames->frames().size(), 1) << qPrintable(name);
        // A still PNG is one frame with delay 0 and loop 0. The animated PNGs further down expect
        // loop 1, so these two values also show that the file was not treated as an animation.
        EXPECT_EQ(frames->frames().first().delayTime(), 0);
        EXPECT_EQ(frames->loop(), 0);
        const Image &image = frames->frames().first().image();
        // The reference is laid out in the size the decoder reported. If that size has the wrong
        // number of pixels, the sample count does not fit and the null check below reports it.
        const QImage reference = pngSuiteReference(QFileInfo(name).baseName(), image.qimage().size());
        ASSERT_FALSE(reference.isNull()) << qPrintable(name);
        // The helper describes the difference as text, and an empty text means the pictures agree.
        EXPECT_EQ(differenceFromReference(image, reference), QString()) << qPrintable(name);
    }
    EXPECT_EQ(refused, 14);
}

// Colours are written as 0xAARRGGBB with straight alpha, so the leading ff is full opacity.
constexpr QRgb green = 0xff00ff00;
constexpr QRgb clear = 0x00000000;

TEST(Corpus, ApngConformance)
{
    REQUIRE_CORPUS();
    // Probes at (0, 0) and (64, 32) of the last frame. Blending a translucent frame over an
    // opaque one gives an opaque pixel: the "mode" cases and the near-transparent over case end
    // opaque (their own test suite blends alpha like a colour channel).
    struct Case {
        const char *file;
        // Rows with 0 give no further values: the pixels default to 0 and the loop to 1, and
        // neither is read because the check ends after the refusal.
        int frameCount;  // 0: does not decode
        QRgb at00, at6432;
        // The default suits the animated rows. Rows for files that fall back to the plain picture
        // set 0 explicitly, which is how the test tells a one-frame animation from a still image.
        int loop = 1;
    } cases[] = {
        {"single_frame.png", 1, green, green},
        {"single_frame_default.png", 1, green, green},  // the default image is not a frame
        {"split_fdat.png", 1, green, green},
        {"split_fdat_zero_chunk.png", 1, green, green},
        {"dispose_op_none.png", 3, green, green},
        {"dispose_op_none_region.png", 3, green, green},
        {"dispose_op_background.png", 3, clear, clear},
        {"dispose_op_background_final.png", 2, green, green},
        {"dispose_op_background_region.png", 3, 0xff0000ff, clear},
        {"dispose_op_background_before_region.png", 2, clear, clear},
        {"dispose_op_background_p_mode.png", 1, 0xffff0000, 0xffff0000},
        {"dispose_op_previous.png", 3, green, green},
        {"dispose_op_previous_final.png", 2, green, green},
        {"dispose_op_previous_first.png", 2, clear, clear},
        {"dispose_op_previous_frame.png", 3, 0xffff0000, green},
        {"dispose_op_previous_region.png", 3, green, green},
        {"blend_op_source_solid.png", 2, green, green},
        {"blend_op_source_transparent.png", 2, clear, clear},
        {"blend_op_source_near_transparent.png", 2, 0x0200ff00, 0x0200ff00},
        {"blend_op_over.png", 2, green, green},
        {"blend_op_over_near_transparent.png", 128, green, green},
        {"fctl_actl.png", 2, green, green},
        {"mode_16bit.png", 2, 0xff000080, 0xff000080},
        {"mode_grayscale.png", 2, 0xff808080, 0xffffffff},
        {"mode_grayscale_alpha.png", 2, 0xff808080, 0xff808080},
        {"mode_palette.png", 2, green, green},
        {"mode_palette_alpha.png", 2, green, green},
        {"mode_palette_1bit_alpha.png", 2, 0xff000080, 0xff000080},
        {"syntax_num_frames_low.png", 1, 0xffff0000, 0xffff0000},  // the announced frame only
        // Not animated: the plain picture.
        {"chunk_no_actl.png", 1, green, green, 0},
        {"chunk_multi_actl.png", 1, green, green, 0},
        {"chunk_actl_after_idat.png", 1, green, green, 0},
        {"syntax_num_frames_zero_default.png", 1, green, green, 0},
        {"syntax_num_frames_invalid.png", 1, green, green, 0},
        // Broken animations.
        {"syntax_num_frames_zero.png", 0},
        {"syntax_num_frames_high.png", 0},
        {"chunk_no_fctl.png", 0},
        {"chunk_repeat_fctl.png", 0},
        {"chunk_no_fdat.png", 0},
        {"sequence_start.png", 0},
        {"sequence_gap.png", 0},
        {"sequence_repeat.png", 0},
        {"sequence_repeat_chunk.png", 0},
        {"sequence_reorder.png", 0},
        {"sequence_reorder_chunk.png", 0},
        {"sequence_fdat_fctl.png", 0},
    };
    // Failures carry the file name, because one loop serves the entire table and a line number
    // would not tell the rows apart.
    for (const Case &c : cases) {
        const auto frames = decode(corpus(QStringLiteral("apng-pillow/") + QLatin1String(c.file)));
        if (c.frameCount == 0) {
            EXPECT_FALSE(frames) << c.file;
            continue;
        }
        ASSERT_TRUE(frames) << c.file;
        EXPECT_EQ(frames->frames().size(), c.frameCount) << c.file;
        // The decoded rows share one canvas of 128 x 64, so the second probe at (64, 32) lies in
        // the middle, where frames that cover only a region can differ from the corner.
        EXPECT_EQ(frames->size(), (Size{128, 64})) << c.file;
        EXPECT_EQ(lastPixel(*frames, 0, 0), c.at00) << c.file;
        EXPECT_EQ(lastPixel(*frames, 64, 32), c.at6432) << c.file;
        // This also separates rows with equal pixels: "single_frame.png" and "chunk_no_actl.png"
        // both show one green frame, but the first must report loop 1 and the second loop 0.
        EXPECT_EQ(frames->loop(), c.loop) << c.file;
    }

    const auto transparency = decode(corpus(QStringLiteral("apng-pillow/blend_transparency.png")));
    ASSERT_TRUE(transparency);
    // Frame 1 is the second frame. Only its red and green channels are checked, so alpha and blue
    // at this point are left open.
    EXPECT_EQ(qRed(pixelAt(*transparency, 1, 0, 0)), 255);
    EXPECT_EQ(qGreen(pixelAt(*transparency, 1, 0, 0)), 0);

    struct Delays {
        const char *file;
        // Milliseconds, one entry per frame. In "delay_zero_numer.png" the two zero delays come
        // out as 20 ms, while the delays of 500 and 1000 pass unchanged.
        QList<qint32> delays;
    } delays[] = {
        {"delay.png", {500, 1000, 500, 1000}},
        {"delay_round.png", {500, 1000}},
        {"delay_short_max.png", {500, 1000}},
        {"delay_zero_denom.png", {500, 1000}},
        {"delay_zero_numer.png", {20, 20, 500, 1000}},  // 2 hundredths at the least
        {"different_durations.png", {4000, 1000}},
        {"num_plays.png", {1000, 1000}},
        {"num_plays_1.png", {1000, 1000}},  // the play count is not used: loop 1
    };
    for (const Delays &d : delays) {
        const auto frames = decode(corpus(QStringLiteral("apng-pillow/") + QLatin1String(d.file)));
        ASSERT_TRUE(frames) << d.file;
        // Comparing whole lists also fails when a frame is missing or added, so no separate frame
        // count is needed here.
        EXPECT_EQ(delaysOf(*frames), d.delays) << d.file;
        EXPECT_EQ(frames->loop(), 1) << d.file;
    }
}

// Pixels as straight ARGB at chosen points of chosen frames.
struct Probe {
    // The frame counts from 0, and x and y are positions on the whole screen, not within the image
    // that the frame draws.
    int frame, x, y;
    QRgb pixel;
};

TEST(Corpus, GifCornerCases)
{
    REQUIRE_CORPUS();
    struct Case {
        const char *file;
        int frameCount;  // 0: does not decode
        // Milliseconds per frame. A picture with a single image and no delay expects 0, as in the
        // "metadata" rows.
        QList<qint32> delays;
        // An empty list leaves the pixels unchecked, as for "multiple-loop-counts.gif", where the
        // count, the delays and the loop are what matters.
        std::vector<Probe> probes;
    } cases[] = {
        // Disposal 2 without transparency restores to the screen's background colour.
        {"background-color.gif", 2, {100, 200},
         {{0, 0, 0, 0xff800000}, {0, 2, 0, clear}, {1, 0, 0, 0xff80c3c3}, {1, 2, 0, 0xff80c200}, {1, 3, 0, clear}}},
        // The second image has no colour map at all: it draws nothing.
        {"empty-palette.gif", 2, {100, 100}, {{0, 0, 0, 0xff0000ff}, {1, 0, 0, 0xff0000ff}}},
        // Cut at the screen's edge; the images wholly outside it are left out.
        {"frame-out-of-bounds.gif", 2, {100, 100},
         {{0, 0, 0, clear}, {0, 1, 0, 0xff1100ff}, {1, 1, 0, 0xff1100ff}, {1, 0, 1, 0xff0088ff}, {1, 1, 1, 0xff0099ff}}},
        {"metadata-empty.gif", 1, {0}, {{0, 1, 0, 0xff1100ff}, {0, 0, 0, clear}}},
        {"metadata-full.gif", 1, {0}, {{0, 1, 0, 0xff1100ff}}},
        {"multiple-graphic-controls.gif", 1, {300}, {{0, 0, 0, 0xff0000ff}}},  // the last one counts
        {"multiple-loop-counts.gif", 4, {100, 100, 100, 100}, {}},
        {"no-frames.gif", 0},
        {"pixel-data-none.gif", 0},
        {"pixel-data-not-enough.gif", 0},
        {"pixel-data-too-much-bad-lzw.gif", 1, {0}, {{0, 0, 0, 0xff0000ff}, {0, 1, 1, 0xff0000ff}}},
        {"pixel-data-too-much-good-lzw.gif", 1, {0}, {{0, 0, 0, 0xff0000ff}, {0, 1, 1, 0xff0000ff}}},
        {"small-frame-interlaced.gif", 1, {0}, {{0, 3, 2, 0xff0000ff}, {0, 3, 3, clear}, {0, 0, 0, clear}}},
        // Disposal 0 leaves the first image in place under the second's transparent pixel.
        {"transparent-index.gif", 2, {100, 200},
         {{0, 0, 0, 0xff800000}, {1, 1, 1, 0xff0000ff}, {1, 2, 1, 0xffe00000}, {1, 3, 1, 0xff000055}}},
        {"zero-width-frame.gif", 0},
    };
    for (const Case &c : cases) {
        const auto frames = decode(corpus(QStringLiteral("wuffs-testdata/artificial-gif/") + QLatin1String(c.file)));
        if (c.frameCount == 0) {
            EXPECT_FALSE(frames) << c.file;
            continue;
        }
        ASSERT_TRUE(frames) << c.file;
        EXPECT_EQ(frames->frames().size(), c.frameCount) << c.file;
        EXPECT_EQ(delaysOf(*frames), c.delays) << c.file;
        // A GIF expects loop 1 even with a single frame, unlike a still PNG, which expects 0.
        EXPECT_EQ(frames->loop(), 1) << c.file;
        // Probes on a later frame see the composed screen, not the bare image. In
        // "transparent-index.gif" the pixel (2, 1) of frame 1 shows a colour that the first image
        // left there.
        for (const Probe &p : c.probes)
            EXPECT_EQ(pixelAt(*frames, p.frame, p.x, p.y), p.pixel) << c.file << " frame " << p.frame << " at " << p.x << "," << p.y;
    }
    // Cut inside its only image: nothing decodes, and the picture sources fall back.
    EXPECT_FALSE(decode(corpus(QStringLiteral("wuffs-testdata/hippopotamus.interlaced.truncated.gif"))));
}

// Both files decode to the same frames.
void expectSameFrames(const QString &a, const QString &b)
{
    const auto first = decode(corpus(a));
    const auto second = decode(corpus(b));
    // An assertion in a helper returns from the helper only, so after a failed pair the calling
    // test goes on with the next one.
    ASSERT_TRUE(first && second) << qPrintable(a);
    // Must hold before the loop, which uses the index of the first animation to read frames of the
    // second.
    ASSERT_EQ(first->frames().size(), second->frames().size()) << qPrintable(a);
    EXPECT_EQ(delaysOf(*first), delaysOf(*second)) << qPrintable(a);
    // QImage equality compares size and pixel content, so each pair of composed frames must agree
    // completely, not just at chosen points.
    for (qsizetype i = 0; i < first->frames().size(); ++i)
        EXPECT_EQ(first->frames().at(i).image().qimage(), second->frames().at(i).image().qimage()) << qPrintable(a) << " " << i;
}

TEST(Corpus, TwinFiles)
{
    REQUIRE_CORPUS();
    // The same animation as GIF and as animated PNG, and the same picture stored interlaced.
    expectSameFrames(QStringLiteral("wuffs-testdata/animated-red-blue.gif"), QStringLiteral("wuffs-testdata/animated-red-blue.apng"));
    expectSameFrames(QStringLiteral("wuffs-testdata/muybridge.gif"), QStringLiteral("wuffs-testdata/muybridge.apng"));
    expectSameFrames(QStringLiteral("wuffs-testdata/hippopotamus.regular.gif"),
                     QStringLiteral("wuffs-testdata/hippopotamus.interlaced.gif"));
    expectSameFrames(QStringLiteral("giflib-tests/pic/treescap.gif"), QStringLiteral("giflib-tests/pic/treescap-interlaced.gif"));
    const auto redBlue = decode(corpus(QStringLiteral("wuffs-testdata/animated-red-blue.gif")));
    // The twin comparison shows only that both files agree with each other; two equally wrong
    // results would pass it. Fixed values tie the delays down.
    EXPECT_EQ(delaysOf(*redBlue), (QList<qint32>{100, 200, 300, 400}));

    // An animated PNG whose default image is not part of the animation keeps both its frames.
    const auto skip = decode(corpus(QStringLiteral("wuffs-testdata/artificial-png/apng-skip-idat.png")));
    ASSERT_TRUE(skip);
    // The count must be exact before frame 1 is read below, and it would be 3 if the default image
    // were taken as a frame too.
    ASSERT_EQ(skip->frames().size(), 2);
    EXPECT_EQ(pixelAt(*skip, 0, 0, 0), 0xff002020u);
    EXPECT_EQ(pixelAt(*skip, 1, 0, 0), 0xff002020u);
    EXPECT_EQ(pixelAt(*skip, 1, 2, 0), 0xff808080u);
    EXPECT_EQ(pixelAt(*skip, 1, 2, 1), 0xffffffffu);
}

// The screen as giflib's own converter writes it: 8-bit RGB triplets, row by row.
QImage giflibReference(const QString &name, QSize size)
{
    QFile file(corpus(QStringLiteral("giflib-tests/tests/%1.rgb").arg(name)));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray rgb = file.readAll();
    // Three bytes per pixel and no header: the file does not state its own size, so the length is
    // the one check that it belongs to a picture of this size.
    if (rgb.size() != qsizetype(size.width()) * size.height() * 3)
        return {};
    QImage image(size, QImage::Format_RGB888);
    // Rows are copied one at a time because QImage pads each scan line to a multiple of four bytes
    // and the file does not. A row 5 pixels wide takes 15 bytes in the file but 16 in the image,
    // so a single copy would shift each row after the first.
    for (int y = 0; y < size.height(); ++y)
        std::memcpy(image.scanLine(y), rgb.constData() + qsizetype(y) * size.width() * 3, size_t(size.width()) * 3);
    return image;
}

TEST(Corpus, GiflibPictures)
{
    REQUIRE_CORPUS();
    // Opaque pictures: the last frame is what giflib's converter paints.
    struct Case {
        const char *name;
        int frameCount;
        // The delay of the last frame in milliseconds. For "fire" this checks one of the 33
        // delays; the still pictures expect 0.
        qint32 delay;
    } cases[] = {
        {"gifgrid", 1, 0}, {"porsche", 1, 0}, {"solid2", 1, 0}, {"treescap", 1, 0},
        {"treescap-interlaced", 1, 0}, {"fire", 33, 50},
    };
    for (const Case &c : cases) {
        const auto frames = decode(corpus(QStringLiteral("giflib-tests/pic/%1.gif").arg(QLatin1String(c.name))));
        ASSERT_TRUE(frames) << c.name;
        EXPECT_EQ(frames->frames().size(), c.frameCount) << c.name;
        EXPECT_EQ(frames->frames().last().delayTime(), c.delay) << c.name;
        const Image &last = frames->frames().last().image();
        const QImage reference = giflibReference(QLatin1String(c.name), last.qimage().size());
        ASSERT_FALSE(reference.isNull()) << c.name;
        EXPECT_EQ(differenceFromReference(last, reference), QString()) << c.name;
    }

    // Transparency: the opaque pixels are giflib's, the others are clear.
    const auto trans = decode(corpus(QStringLiteral("giflib-tests/pic/x-trans.gif")));
    ASSERT_TRUE(trans);
    const QImage &picture = trans->frames().first().image().qimage();
    const QImage reference = giflibReference(QStringLiteral("x-trans"), picture.size());
    ASSERT_FALSE(reference.isNull());
    int clearPixels = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            // The RGB reference always has alpha 255, so a pixel that is neither clear nor fully
            // opaque fails the comparison below as well.
            const QRgb ours = picture.pixel(x, y);
            if (qAlpha(ours) == 0)
                ++clearPixels;
            else
                ASSERT_EQ(ours, reference.pixel(x, y)) << x << "," << y;
        }
    }
    // Together the two bounds demand a mixture. A decoder that ignored transparency would count no
    // clear pixels, and one that returned an empty picture would count all of them and skip each
    // comparison.
    EXPECT_GT(clearPixels, 0);
    EXPECT_LT(clearPixels, picture.width() * picture.height());

    const auto welcome = decode(corpus(QStringLiteral("giflib-tests/pic/welcome2.gif")));
    ASSERT_TRUE(welcome);
    // Round brackets make six entries of 1000. Braces would make a list of the two values 6 and
    // 1000.
    EXPECT_EQ(delaysOf(*welcome), QList<qint32>(6, 1000));
    // Nothing is compared for this file; it only has to decode.
    EXPECT_TRUE(decode(corpus(QStringLiteral("giflib-tests/tests/wedge.gif"))));
}

} // namespace
