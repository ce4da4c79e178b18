/*
 * Builds small PNG, animated PNG and GIF files in memory and checks what the decoders make of
 * them: pixels, delays, sizes and error codes. A test describes a file as an Apng or Gif value or
 * starts from a still PNG, turns it into bytes, writes them to its own temporary directory and
 * decodes that path. A null result means the file was refused. Most behaviour is laid out in
 * tables whose rows hold the input and the result it must give, and rows often overwrite the same
 * file name, so each result is checked before the next is written.
 */
#include "APNGDecoder.h"
#include "AnimFileDecoder.h"
#include "GIFDecoder.h"
#include "PictureFiles.h"
#include "ZVError.h"

#include <gtest/gtest.h>

#include <random>

using namespace picturefiles;

namespace {

constexpr QRgb red = 0xffff0000;
constexpr QRgb clear = 0x00000000;
// Alpha 0x80 is 128 of 255, about half. The value is straight, not premultiplied, so green stays
// at 0xff.
constexpr QRgb halfGreen = 0x8000ff00;

QSharedPointer<AnimationFrames> decode(const QString &path, ZVError *error = nullptr)
{
    return AnimFileDecoder().decodeImageAtPath(path, error);
}

QList<qint32> delaysOf(const AnimationFrames &frames)
{
    QList<qint32> delays;
    for (const AnimFrame &frame : frames.frames())
        delays << frame.delayTime();
    return delays;
}

TEST(PictureDecoders, StillPngAndAnimatedDelays)
{
    QTemporaryDir dir;
    const auto still = decode(write(dir, QStringLiteral("still.png"), stillPng(solid(3, 2, red), 3, 2)));
    ASSERT_TRUE(still);
    EXPECT_EQ(still->frames().size(), 1);
    EXPECT_EQ(delaysOf(*still), QList<qint32>{0});
    EXPECT_EQ(still->loop(), 0);
    // The corner farthest from the origin in a 3 x 2 picture, so swapped dimensions would show.
    EXPECT_EQ(pixelAt(*still, 0, 2, 1), red);

    // Fractions of a second: a denominator of 0 counts as 100, and 2 hundredths is the least.
    const std::pair<quint16, quint16> fractions[] = {{1, 10}, {0, 0}, {1, 100}, {3, 100}, {1, 30}, {50, 0}};
    Apng apng{2, 2, {}, {}, {}};
    // The fractions become the frame delays in order, with no offset, no disposal and source
    // blending, so the frames differ in nothing but time.
    for (auto [num, den] : fractions)
        apng.frames << ApngFrame{solid(2, 2, red), 0, 0, num, den, 0, 0};
    const auto animated = decode(write(dir, QStringLiteral("delays.png"), apng.bytes()));
    ASSERT_TRUE(animated);
    // Delays are kept in whole hundredths. 1/10 gives 100 ms; 0/0 reads as 0/100 and is raised to
    // 20; 1/100 would be 10 and is raised to 20; 1/30 is 3.33 hundredths and becomes 30, not 33;
    // 50/0 reads as 50/100 and gives 500.
    EXPECT_EQ(delaysOf(*animated), (QList<qint32>{100, 20, 20, 30, 30, 500}));
    EXPECT_EQ(animated->loop(), 1);
}

TEST(PictureDecoders, ApngDisposeAndBlend)
{
    // Frame 0 covers the 4 x 4 canvas in red with the dispose op of the case; frame 1 puts half
    // transparent green on (1, 1)-(2, 2) with the blend op of the case and is restored to the
    // previous canvas after it; frame 2 is one pixel elsewhere.
    const QRgb greenOverRed = qUnpremultiply(0xff7f8000);
    struct Case {
        // As in the APNG format, dispose 0 keeps the canvas, 1 clears the frame's area and 2
        // restores what was there before; blend 0 replaces pixels and 1 draws over them.
        quint8 firstDispose, blend;
        // The first two are frame 1 at (0, 0), which it does not cover, and at (1, 1), which it
        // does. The third is frame 2 at (1, 1) after frame 1 was undone, so it equals the first.
        // For green over red, alpha 128 leaves 255 - 128 = 127 of red, hence 0x7f beside green
        // 0x80.
        QRgb outside1, inside1, inside2;
    } cases[] = {
        {0, 1, red, greenOverRed, red},
        {1, 1, clear, halfGreen, clear},
        {2, 1, clear, halfGreen, clear},  // the canvas before the first frame
        {0, 0, red, halfGreen, red},  // source replaces, alpha included
    };
    QTemporaryDir dir;
    for (const Case &c : cases) {
        Apng apng{4, 4, {}, {}, {}};
        // In the second row this red canvas is cleared before frame 1 is drawn. Half green over
        // nothing stays half green, and restoring the previous canvas then gives clear, not red.
        apng.frames << ApngFrame{solid(4, 4, red), 0, 0, 1, 10, c.firstDispose, 0}
                    << ApngFrame{solid(2, 2, halfGreen), 1, 1, 1, 10, 2, c.blend}
                    << ApngFrame{solid(1, 1, red), 3, 3, 1, 10, 0, 0};
        const auto frames = decode(write(dir, QStringLiteral("dispose.png"), apng.bytes()));
        ASSERT_TRUE(frames);
        ASSERT_EQ(frames->frames().size(), 3);
        // The rows have no names, so the two operations identify a failing one.
        const QString label = QStringLiteral("dispose %1 blend %2").arg(c.firstDispose).arg(c.blend);
        EXPECT_EQ(pixelAt(*frames, 1, 0, 0), c.outside1) << qPrintable(label);
        EXPECT_EQ(pixelAt(*frames, 1, 1, 1), c.inside1) << qPrintable(label);
        EXPECT_EQ(pixelAt(*frames, 2, 1, 1), c.inside2) << qPrintable(label);
        // The single pixel that frame 2 draws itself. It shows that the frame was drawn at its
        // offset, while (1, 1) shows only what disposal left.
        EXPECT_EQ(pixelAt(*frames, 2, 3, 3), red) << qPrintable(label);
    }
}

TEST(PictureDecoders, RetinaScaleFromTheName)
{
    struct Case {
        const char *path;
        float scale;
    } cases[] = {
        {"/skin/arrow@2x.png", 2}, {"arrow.png", 1}, {"arrow@2x@2x.png", 1}, {"@2x.gif", 2},
        {"arrow@2x", 2}, {"arrow@2x.old.png", 1}, {"/a@2x/arrow.png", 1},
    };
    // The mark counts at the end of the file name or directly before its last suffix. A doubled
    // mark, one before an inner suffix and one in a directory name all leave the scale at 1.
    for (const Case &c : cases)
        EXPECT_EQ(RawImageDecoder::scaleFactorForPath(QString::fromLatin1(c.path)), c.scale) << c.path;

    QTemporaryDir dir;
    // The odd width makes halving visible: 41 pixels at scale 2 are 20.5 units, which a size in
    // whole numbers would lose. The same bytes are written under both names, so the name alone
    // causes the difference.
    const QByteArray png = stillPng(solid(41, 30, red), 41, 30);
    const auto retina = decode(write(dir, QStringLiteral("arrow@2x.png"), png));
    ASSERT_TRUE(retina);
    EXPECT_EQ(retina->scaleFactor(), 2.0f);
    EXPECT_EQ(retina->size(), (Size{20.5, 15}));
    const auto plain = decode(write(dir, QStringLiteral("arrow.png"), png));
    EXPECT_EQ(plain->size(), (Size{41, 30}));
}

// Makes a GIF with a screen of the given size and that many images of one pixel each. The file
// stays tiny whatever the screen size, so limits on the decoded size can be reached without large
// input.
QByteArray gifScreen(int width, int height, int images)
{
    Gif gif{width, height, 0, {red, 0xff0000ff}, {}};
    for (int i = 0; i < images; ++i)
        gif.images << GifImage{0, 0, 1, 1, false, {1}};
    return gif.bytes();
}

TEST(PictureDecoders, HostileFilesGiveNothing)
{
    const QByteArray png = stillPng(solid(2, 2, red), 2, 2);
    // A 4096 x 4096 canvas is allowed, but not five frames of it.
    Apng manyCanvases{4096, 4096, {}, QImage(), {}};
    // Each frame encodes one pixel but stands for a full canvas. At four bytes per pixel a 4096 x
    // 4096 canvas takes 64 MiB, so five would need 320 MiB.
    for (int i = 0; i < 5; ++i)
        manyCanvases.frames << ApngFrame{solid(1, 1, red), 0, 0, 1, 10, 0, 0};
    // Offset 3 plus width 2 ends at column 5 of a canvas 4 wide.
    Apng outside{4, 4, {ApngFrame{solid(2, 2, red), 3, 0, 1, 10, 0, 0}}, QImage(), {}};
    // In 32 bits, 0xfffffffe + 2 wraps to 0, which would look like a right edge inside the canvas.
    // The decoder must refuse it all the same.
    Apng wrapping{4, 4, {ApngFrame{solid(2, 2, red), 0xfffffffe, 0, 1, 10, 0, 0}}, QImage(), {}};
    Apng complete{4, 4, {ApngFrame{solid(4, 4, red)}, ApngFrame{solid(2, 2, red), 1, 1}}, {}, {}};
    Apng tooFew = complete;
    // The file still holds two frames but its header promises three.
    tooFew.announcedFrames = 3;
    // A second header for a smaller canvas once the frames have been checked against the first.
    QByteArray secondHeader = complete.bytes();
    // The final 12 bytes are the IEND chunk: length, type and checksum, with no data. Inserting
    // before them puts the 1 x 1 header after the last frame. The length 13 is passed explicitly
    // because the literal contains zero bytes and would otherwise end at the first.
    secondHeader.insert(secondHeader.size() - 12, pngChunk("IHDR", QByteArray("\0\0\0\1\0\0\0\1\x08\x06\0\0\0", 13)));

    struct Case {
        const char *name;
        // Some rows are cut by size. The first 33 bytes of a PNG are the 8-byte signature and the
        // 25-byte header chunk, so only the image data is left out. Dropping 30 bytes takes away
        // the 12-byte end chunk and 18 bytes of what comes before it.
        QByteArray bytes;
        int error;
    } cases[] = {
        {"empty", QByteArray(), RawImageDecoder::NotDecodable},
        {"short signature", png.left(5), RawImageDecoder::NotDecodable},
        {"text", QByteArray("neither PNG nor GIF"), RawImageDecoder::NotDecodable},
        {"huge canvas", stillPng(solid(1, 1, red), 5000, 5000), RawImageDecoder::TooLarge},
        {"many canvases", manyCanvases.bytes(), RawImageDecoder::TooLarge},
        {"frame outside the canvas", outside.bytes(), RawImageDecoder::Corrupt},
        {"frame offset wrapping around", wrapping.bytes(), RawImageDecoder::Corrupt},
        {"cut in a frame", complete.bytes().chopped(30), RawImageDecoder::Corrupt},
        {"fewer frames than announced", tooFew.bytes(), RawImageDecoder::Corrupt},
        {"second image header", secondHeader, RawImageDecoder::Corrupt},
        {"no image data", png.left(33) + pngChunk("IEND", {}), RawImageDecoder::Corrupt},
        {"huge screen", gifScreen(5000, 5000, 1), RawImageDecoder::TooLarge},
        {"many screens", gifScreen(1024, 1024, 65), RawImageDecoder::TooLarge},
        {"empty screen", gifScreen(0, 0, 1), RawImageDecoder::Corrupt},
    };
    QTemporaryDir dir;
    for (const Case &c : cases) {
        // A new error per row, so a code left by the row before cannot satisfy the checks.
        ZVError error;
        EXPECT_FALSE(decode(write(dir, QStringLiteral("hostile"), c.bytes), &error)) << c.name;
        EXPECT_EQ(error.domain(), RawImageDecoder::errorDomain) << c.name;
        EXPECT_EQ(error.code(), c.error) << c.name << ": " << qPrintable(error.userInfo().value("message").toString());
    }
    // This path is never written, which separates a file that cannot be found from one that cannot
    // be decoded.
    ZVError missing;
    EXPECT_FALSE(decode(dir.filePath(QStringLiteral("none.png")), &missing));
    EXPECT_EQ(missing.code(), RawImageDecoder::NoSuchFile);
    // The counterparts of the refused rows: the unaltered two-frame animation and a large screen
    // with few images both decode, so the refusals come from what each row changed.
    EXPECT_TRUE(decode(write(dir, QStringLiteral("ok.png"), complete.bytes())));
    EXPECT_TRUE(decode(write(dir, QStringLiteral("ok.gif"), gifScreen(1024, 1024, 2))));
}

TEST(PictureDecoders, DamagedFilesNeverCrash)
{
    Apng apng{6, 5, {}, solid(6, 5, red), {}};
    apng.frames << ApngFrame{solid(6, 5, halfGreen)} << ApngFrame{solid(3, 2, red), 2, 1, 1, 10, 2, 1}
                << ApngFrame{solid(4, 4, halfGreen), 1, 1, 3, 100, 1, 0};
    Gif gif{6, 5, 0, {red, 0xff0000ff, 0xff00ff00, 0xffffffff}, {}};
    // The index lists match the image areas: 6 x 5 = 30, 4 x 3 = 12 and 6 x 6 = 36. The images
    // cover control data, interlacing, transparency and, with the last one reaching past the
    // screen, cutting, so damage can land in each of these paths.
    gif.images << GifImage{0, 0, 6, 5, false, std::vector<quint8>(30, 1), true, 5, 1, -1}
               << GifImage{1, 1, 4, 3, true, std::vector<quint8>(12, 2), true, 0, 2, 3}
               << GifImage{2, 2, 6, 6, false, std::vector<quint8>(36, 3)};
    // The fixed seed gives the same damage on each run, so a failing round number can be
    // reproduced. Adding or removing a call to the generator changes all the rounds after it.
    std::mt19937 random(7);
    QTemporaryDir dir;
    for (const QByteArray &original : {apng.bytes(), gif.bytes()}) {
        // Shows that the undamaged file decodes, so the rounds start from valid input. The name
        // has no suffix, and PNG and GIF bytes both go through it, so the content decides the
        // format.
        ASSERT_TRUE(decode(write(dir, QStringLiteral("whole"), original)));
        for (int round = 0; round < 400; ++round) {
            QByteArray bytes = original;
            if (round % 4 == 0) {
                // The remainder runs from 0 to size - 1, so at least one byte is cut and the file
                // may become empty. A quarter of the 400 rounds are cuts; the others overwrite one
                // to four bytes.
                bytes.truncate(qsizetype(random() % quint32(bytes.size())));
            } else {
                for (int flips = 1 + int(random() % 4); flips > 0; --flips)
                    bytes[qsizetype(random() % quint32(bytes.size()))] = char(random());
            }
            // Refusing and accepting are both fine. An accepted file must have at least one frame,
            // and its frames must share one canvas size.
            if (const auto frames = decode(write(dir, QStringLiteral("damaged"), bytes))) {
                ASSERT_FALSE(frames->frames().isEmpty());
                const QSize canvas = frames->frames().first().image().qimage().size();
                for (const AnimFrame &frame : frames->frames())
                    ASSERT_EQ(frame.image().qimage().size(), canvas) << round;
            }
        }
    }
}

TEST(PictureDecoders, GifTransparencyIsItsOwnFlag)
{
    QList<QRgb> palette;
    // Entry i is (i, 255 - i, 7), so the first and last entries cannot be confused: 0 is (0, 255,
    // 7) and 255 is (255, 0, 7).
    for (int i = 0; i < 256; ++i)
        palette << qRgb(i, 255 - i, 7);
    struct Case {
        bool control;
        // -1 means no transparent index. It must not be mistaken for 255, the same bits in a byte,
        // which is why pixel 0 uses index 255.
        int transparent;
        QRgb pixel0;
    } cases[] = {
        {false, -1, qRgb(255, 0, 7)},  // index 255 is an ordinary colour
        {true, 255, clear},
        {true, 0, qRgb(255, 0, 7)},
    };
    QTemporaryDir dir;
    for (const Case &c : cases) {
        // Pixel 0 has index 255 and pixel 1 has index 0. With 0 as the transparent index only
        // pixel 1 would clear, so pixel 0 keeps its colour in the third row.
        Gif gif{2, 1, 0, palette, {GifImage{0, 0, 2, 1, false, {255, 0}, c.control, 10, 1, c.transparent}}};
        const auto frames = decode(write(dir, QStringLiteral("palette.gif"), gif.bytes()));
        ASSERT_TRUE(frames);
        EXPECT_EQ(pixelAt(*frames, 0, 0, 0), c.pixel0) << c.transparent;
    }
}

TEST(PictureDecoders, GifControlAppliesToTheNextImageOnly)
{
    Gif gif{2, 1, 0, {red, 0xff0000ff}, {}};
    // The first image has a control block with 7 hundredths and transparent index 1; the second
    // has none. Both use index 1, once where it must be clear and once where it must draw blue.
    gif.images << GifImage{0, 0, 2, 1, false, {0, 1}, true, 7, 1, 1} << GifImage{0, 0, 2, 1, false, {1, 1}};
    QTemporaryDir dir;
    const auto frames = decode(write(dir, QStringLiteral("scope.gif"), gif.bytes()));
    ASSERT_TRUE(frames);
    EXPECT_EQ(pixelAt(*frames, 0, 1, 0), clear);
    // No transparency and no delay of its own: index 1 draws, and the delay gets the floor.
    EXPECT_EQ(pixelAt(*frames, 1, 0, 0), 0xff0000ffu);
    EXPECT_EQ(delaysOf(*frames), (QList<qint32>{70, 100}));

    // Hundredths of a second against milliseconds. 0 and 1 become 100 ms, while 2 is kept as 20,
    // so the floor is not a plain minimum. 65535 is the largest delay a GIF can store.
    const std::pair<int, qint32> delays[] = {{0, 100}, {1, 100}, {2, 20}, {7, 70}, {65535, 655350}};
    for (auto [hundredths, ms] : delays)
        EXPECT_EQ(GIFDecoder::animationDelay(hundredths), ms) << hundredths;
}

TEST(PictureDecoders, GifDisposal)
{
    // Image 0 fills the 2 x 2 screen with red and is disposed of by the case's method; image 1
    // draws blue on (1, 1) only. The screen's background colour is white.
    constexpr QRgb white = 0xffffffff;
    struct Case {
        // The disposal method of image 0 and its transparent index, with -1 for none. The index
        // matters only for method 2: with transparency the area becomes clear, without it the
        // white background is used. Method 3 goes back to the empty screen before the first image.
        int disposal, transparent;
        QRgb under;
    } cases[] = {
        {0, -1, red}, {1, -1, red}, {2, 3, clear}, {2, -1, white}, {3, -1, clear}, {3, 3, clear},
    };
    QTemporaryDir dir;
    for (const Case &c : cases) {
        // The third value is the index of the background colour, here 2 for white. Index 3 is
        // never drawn; it serves only as the transparent index in two rows.
        Gif gif{2, 2, 2, {red, 0xff0000ff, white, 0xff000000}, {}};
        gif.images << GifImage{0, 0, 2, 2, false, {0, 0, 0, 0}, true, 10, c.disposal, c.transparent}
                   << GifImage{1, 1, 1, 1, false, {1}};
        const auto frames = decode(write(dir, QStringLiteral("disposal.gif"), gif.bytes()));
        ASSERT_TRUE(frames);
        ASSERT_EQ(frames->frames().size(), 2);
        // Image 1 does not cover (0, 0), so this pixel shows just what disposing of image 0 left
        // behind.
        EXPECT_EQ(pixelAt(*frames, 1, 0, 0), c.under) << c.disposal << " " << c.transparent;
        EXPECT_EQ(pixelAt(*frames, 1, 1, 1), 0xff0000ffu) << c.disposal;
    }
}

TEST(PictureDecoders, GifImageCutAtTheScreen)
{
    // A 4 x 4 image at (3, 3) on a 5 x 5 screen keeps its top-left 2 x 2; stored interlaced it
    // gives the same picture.
    std::vector<quint8> indices;
    // Each pixel has its own index, row * 4 + column, so a misplaced row or column changes the
    // colour.
    for (int i = 0; i < 16; ++i)
        indices.push_back(quint8(i));
    QList<QRgb> palette;
    for (int i = 0; i < 16; ++i)
        palette << qRgb(i * 16, 0, 0);
    QTemporaryDir dir;
    QImage pictures[2];
    for (bool interlaced : {false, true}) {
        Gif gif{5, 5, 0, palette, {GifImage{3, 3, 4, 4, interlaced, indices}}};
        const auto frames = decode(write(dir, QStringLiteral("cut.gif"), gif.bytes()));
        ASSERT_TRUE(frames);
        const QImage &picture = frames->frames().first().image().qimage();
        EXPECT_EQ(picture.size(), QSize(5, 5));
        EXPECT_EQ(qUnpremultiply(picture.pixel(3, 3)), qRgb(0, 0, 0));
        // Screen (4, 4) is (1, 1) in the image, index 1 * 4 + 1 = 5, so red is 80. If interlaced
        // rows were read in stored order 0, 2, 1, 3, row 2 would land here and give index 9, red
        // 144.
        EXPECT_EQ(qUnpremultiply(picture.pixel(4, 4)), qRgb(5 * 16, 0, 0));
        EXPECT_EQ(picture.pixel(2, 2), clear);
        // The flag serves as the index, 0 for plain and 1 for interlaced. Storing the QImage by
        // value keeps the pixels after the frames are released at the end of the round.
        pictures[interlaced] = picture;
    }
    EXPECT_EQ(pictures[0], pictures[1]);
}

} // namespace
