/*
 * Checks how AnimationFrames keeps its pictures, sizes them by scale factor, splits them into nine
 * parts and hands them out one after another. The helpers build plain red pictures and a
 * three-frame animation, and turn a handed-out frame back into its index so that whole sequences
 * can be compared. Stepping is tested both with the position kept inside the object and with
 * positions held by the caller. Several tests rely on Image copies sharing one size: resizing a
 * frame also shows in the local image it was made from.
 */
#include "AnimationFrames.h"

#include "KeyValueCoding.h"
#include "KeyValueObserving.h"

#include <gtest/gtest.h>

namespace {

Image picture(int width, int height)
{
    // QImage does not initialise its pixels, so they are filled before use.
    QImage pixels(width, height, QImage::Format_ARGB32_Premultiplied);
    pixels.fill(Qt::red);
    return Image::fromQImage(pixels);
}

// Widths 10, 11, 12 and delays 100, 200, 300 make every frame different, so indexOf cannot mistake
// one for another.
QSharedPointer<AnimationFrames> threeFrames(int loop)
{
    auto frames = QSharedPointer<AnimationFrames>::create();
    for (int i = 0; i < 3; ++i)
        frames->addFrame(picture(10 + i, 10), 100 * (i + 1));
    frames->setLoop(loop);
    return frames;
}

// The index of a frame handed out, -1 for none.
int indexOf(const AnimationFrames &frames, const AnimFrame &frame)
{
    // The null frame is what nextFrame returns when there is nothing to hand out, so it is sorted
    // out before the search.
    return frame.isNull() ? -1 : int(frames.frames().indexOf(frame));
}

TEST(AnimationFrames, StillPicture)
{
    // A null image gives a null pointer, not an object without frames.
    EXPECT_FALSE(AnimationFrames::animationFramesFromImage(Image()));
    const Image image = picture(41, 30);
    const auto frames = AnimationFrames::animationFramesFromImage(image);
    ASSERT_TRUE(frames);
    ASSERT_EQ(frames->frames().size(), 1);
    EXPECT_EQ(frames->frames().first().image(), image);
    EXPECT_EQ(frames->frames().first().delayTime(), 0);
    EXPECT_EQ(frames->loop(), 0);
    EXPECT_TRUE(frames->isSingleFrame());
    EXPECT_EQ(frames->size(), (Size{41, 30}));

    // A null image is not added, even with a delay. An object without frames still counts as a
    // single frame, so isSingleFrame does not promise that a first frame exists.
    AnimationFrames empty;
    empty.addFrame(Image(), 10);
    EXPECT_TRUE(empty.frames().isEmpty());
    EXPECT_TRUE(empty.isSingleFrame());
    EXPECT_EQ(empty.size(), Size());
    EXPECT_TRUE(empty.nextFrame().isNull());
}

TEST(AnimationFrames, RetinaFrameAndItsNinePartCentre)
{
    AnimationFrames frames(2.0f);
    const Image image = picture(41, 30);
    // At factor 2, 41 x 30 pixels become 20.5 x 15 points.
    frames.addFrame(image, 0);
    // The picture given is resized in place.
    EXPECT_EQ(image.size(), (Size{20.5, 15}));
    // The right border would be 20.5 - 3 - 10 = 7.5 points. The half point goes to the centre,
    // which becomes 10.5 wide and leaves a whole border of 7. Vertically 15 - 4 - 8 = 3 is whole
    // already, so the height stays 8.
    frames.setCenterRect(Rect(3, 4, 10, 8));
    const auto part = frames.ninePartOfFrame(0);
    ASSERT_TRUE(part);
    EXPECT_EQ(part->centerRect, Rect(3, 4, 10.5, 8));
    EXPECT_EQ(part->image, image);
    EXPECT_FALSE(frames.ninePartOfFrame(-1));
    EXPECT_FALSE(frames.ninePartOfFrame(1));
    EXPECT_FALSE(frames.ninePartOfCurrentFrame());  // nothing handed out yet

    // At factor 1 the right border is 41 - 3 - 10 = 28, already whole, so the centre is unchanged.
    AnimationFrames oneX;
    oneX.addFrame(picture(41, 30), 0);
    oneX.setCenterRect(Rect(3, 4, 10, 8));
    EXPECT_EQ(oneX.ninePartOfFrame(0)->centerRect, Rect(3, 4, 10, 8));
}

TEST(AnimationFrames, StretchDescription)
{
    AnimationFrames frames;
    frames.addFrame(picture(4, 4), 0);
    // Fractions are cut towards zero, not rounded down: -1.9 becomes -1, not -2.
    frames.setCenterRect(Rect(1.9, -1.9, 10.7, 3.2));
    EXPECT_EQ(frames.centerRect(), Rect(1, -1, 10, 3));

    struct Case {
        int horizontal, vertical, type;
    } cases[] = {{0, 0, 0}, {0, 1, 1}, {1, 0, 2}, {1, 1, 3}};
    for (const Case &c : cases) {
        // The type packs both styles as 2 * horizontal + vertical, so 1 and 0 give 2;
        // ninePartOfFrame unpacks them again.
        frames.setScaleTpyeWithCenterRect(Rect(2.5, 2.5, 5.5, 5.5), c.horizontal, c.vertical);
        EXPECT_EQ(frames.scaleTpye(), c.type);
        EXPECT_EQ(frames.centerRect(), Rect(2, 2, 5, 5));
        const auto part = frames.ninePartOfFrame(0);
        EXPECT_EQ(part->hStyle, c.horizontal) << c.type;
        EXPECT_EQ(part->vStyle, c.vertical) << c.type;
    }
    // Negative types: the horizontal style rounds down, the vertical one is the signed remainder.
    frames.setScaleTpye(-3);
    // -3 / 2 rounded down is -2, where plain C++ division would give -1. The parts do not add up
    // to the type again: 2 * -2 - 1 is -5.
    EXPECT_EQ(frames.ninePartOfFrame(0)->hStyle, -2);
    EXPECT_EQ(frames.ninePartOfFrame(0)->vStyle, -1);
}

TEST(AnimationFrames, Stepping)
{
    const auto once = threeFrames(0);
    std::vector<int> handedOut;
    for (int i = 0; i < 5; ++i)
        handedOut.push_back(indexOf(*once, once->nextFrame()));
    EXPECT_EQ(handedOut, (std::vector<int>{0, 1, 2, -1, -1}));
    // The position names the next frame, so after the last one it rests at the count, 3, however
    // often nextFrame is called.
    EXPECT_EQ(once->fp(), 3);
    // The current frame is the one before the position, 3 - 1 = 2, so the last picture stays
    // available after the end.
    EXPECT_EQ(once->ninePartOfCurrentFrame()->image, once->frames().at(2).image());

    // With loop 1 the call after frame 2 starts again at frame 0 instead of returning a null
    // frame.
    const auto looping = threeFrames(1);
    handedOut.clear();
    for (int i = 0; i < 5; ++i)
        handedOut.push_back(indexOf(*looping, looping->nextFrame()));
    EXPECT_EQ(handedOut, (std::vector<int>{0, 1, 2, 0, 1}));
}

TEST(AnimationFrames, PlayersKeepTheirOwnPositions)
{
    const auto frames = threeFrames(1);
    // Each player owns its position, which nextFrame advances by reference. Interleaved calls do
    // not disturb each other, and the object's own position stays 0, so several views can share
    // one set of frames.
    int first = 0;
    int second = 0;
    EXPECT_EQ(indexOf(*frames, frames->nextFrame(first)), 0);
    EXPECT_EQ(indexOf(*frames, frames->nextFrame(first)), 1);
    EXPECT_EQ(indexOf(*frames, frames->nextFrame(second)), 0);
    EXPECT_EQ(indexOf(*frames, frames->nextFrame(first)), 2);
    EXPECT_EQ(indexOf(*frames, frames->nextFrame(second)), 1);
    EXPECT_EQ(frames->fp(), 0);
}

TEST(AnimationFrames, ChangeScaleFactor)
{
    AnimationFrames frames;
    frames.changeScaleFactor(2);
    EXPECT_EQ(frames.scaleFactor(), 1.0f);  // no frames: unchanged

    const Image image = picture(40, 20);
    frames.addFrame(image, 0);
    // Sizes change by old factor over new: 40 * 1 / 2 = 20, and later 20 * 2 / 1 = 40. Repeating
    // the same factor must not shrink the picture again.
    frames.changeScaleFactor(2);
    EXPECT_EQ(image.size(), (Size{20, 10}));
    EXPECT_EQ(frames.scaleFactor(), 2.0f);
    frames.changeScaleFactor(2);
    EXPECT_EQ(image.size(), (Size{20, 10}));
    frames.changeScaleFactor(1);
    EXPECT_EQ(image.size(), (Size{40, 20}));
}

TEST(AnimationFrames, ObservableThroughKeyPaths)
{
    const auto frames = threeFrames(0);
    // Declared before the observation, so it outlives the callback that holds it by reference.
    QVariantList reported;
    const KVObservation observation = kvo::observe(frames.data(), QStringLiteral("uid"), KVONew,
                                                   [&](const KVChange &change) { reported << change.newValue; });
    // One change makes exactly one report, and registering makes none.
    frames->setUid(QStringLiteral("bg.png"));
    EXPECT_EQ(reported, QVariantList{QStringLiteral("bg.png")});

    // A view holds its frames by shared pointer; key paths step through them.
    frames->setTagObj(QVariant::fromValue(frames->uid()));
    EXPECT_EQ(kvc::valueForKeyPath(QVariant::fromValue(frames), {QStringLiteral("tagObj")}).toString(),
              QStringLiteral("bg.png"));
}

} // namespace
