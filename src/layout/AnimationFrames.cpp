/*
 * Keeps a picture's frames and steps through them with a position that points one past the frame
 * last handed out. Frames come in through addFrame() or setFrames(), nextFrame() reads them, and
 * drawing turns an index into nine-part data for ZVDrawingUtils. Point sizes live in the pictures,
 * so they and the scale factor have to change together.
 */
#include "AnimationFrames.h"

#include "ZVDrawingUtils.h"

#include <cmath>

AnimationFrames::AnimationFrames() = default;

AnimationFrames::AnimationFrames(float scaleFactor) : m_scaleFactor(scaleFactor) {}

AnimationFrames::~AnimationFrames() = default;

QSharedPointer<AnimationFrames> AnimationFrames::animationFramesFromImage(const Image &image)
{
    if (image.isNull())
        return {};
    auto frames = QSharedPointer<AnimationFrames>::create();
    frames->addFrame(image, 0);
    return frames;
}

void AnimationFrames::addFrame(const Image &image, qint32 delay)
{
    if (image.isNull())
        return;
    if (m_scaleFactor != 1.0f) {
        // The copy is a handle to the same picture, so resizing it also resizes the one appended
        // below: 100 points at factor 2 become 50.
        Image sized = image;
        const Size points = sized.size();
        sized.setSize(Size{points.width / m_scaleFactor, points.height / m_scaleFactor});
    }
    m_frames.append(AnimFrame(image, delay));
}

void AnimationFrames::setFrames(const QList<AnimFrame> &frames)
{
    // Sizes are taken as they are and the play position is kept; nextFrame() copes with a position
    // beyond a shorter list.
    m_frames = frames;
}

void AnimationFrames::setLoop(int loop)
{
    assign("loop", m_loop, loop);
}

void AnimationFrames::setScaleTpye(int type)
{
    assign("scaleTpye", m_scaleTpye, type);
}

void AnimationFrames::setScaleTpyeWithCenterRect(const Rect &rect, int horizontal, int vertical)
{
    // Horizontal 1 and vertical 0 give type 2, which ninePartOfFrame() splits back into 1 and 0.
    setScaleTpye(horizontal * 2 + vertical);
    setCenterRect(rect);
}

void AnimationFrames::setCenterRect(const Rect &rect)
{
    assign("centerRect", m_centerRect,
           Rect(std::trunc(rect.origin.x), std::trunc(rect.origin.y), std::trunc(rect.size.width),
                std::trunc(rect.size.height)));
}

void AnimationFrames::setUid(const QString &uid)
{
    assign("uid", m_uid, uid);
}

void AnimationFrames::setTagObj(const QVariant &tagObj)
{
    assign("tagObj", m_tagObj, tagObj);
}

void AnimationFrames::changeScaleFactor(float factor)
{
    if (factor == m_scaleFactor || m_frames.isEmpty())
        return;
    // Going from factor 1 to 2 gives 0.5, so 40 points become 20.
    const float ratio = m_scaleFactor / factor;
    for (const AnimFrame &frame : std::as_const(m_frames)) {
        Image image = frame.image();
        const Size points = image.size();
        image.setSize(Size{points.width * ratio, points.height * ratio});
    }
    m_scaleFactor = factor;
}

Size AnimationFrames::size() const
{
    return m_frames.isEmpty() ? Size() : m_frames.first().image().size();
}

AnimFrame AnimationFrames::nextFrame()
{
    return nextFrame(m_fp);
}

AnimFrame AnimationFrames::nextFrame(int &position) const
{
    const int count = int(m_frames.size());
    if (count == 0) {
        position = 0;
        return {};
    }
    // Wrapping waits for the next step, not the last frame's return. With three frames the
    // position rests at 3, so position - 1 still names the frame on screen.
    if (m_loop != 0 && position >= count)
        position = 0;
    if (position < 0)
        position = 0;
    if (position < count)
        return m_frames.at(position++);
    return {};
}

std::optional<AnimationFrames::NinePart> AnimationFrames::ninePartOfFrame(int index) const
{
    if (index < 0 || index >= m_frames.size())
        return std::nullopt;
    NinePart part;
    part.image = m_frames.at(index).image();
    // An arithmetic shift and the signed remainder: the two styles of the stretch type.
    part.hStyle = m_scaleTpye >> 1;
    // Type 3 gives 3 - 2 * 1 = 1.
    part.vStyle = m_scaleTpye - 2 * (m_scaleTpye / 2);
    part.centerRect = m_centerRect;
    const Size points = part.image.size();
    if (part.image.pixelsWide() > points.width) {
        // A picture shown above scale 1 whose point size is fractional (a 41 pixel "@2x"
        // picture is 20.5 points): the centre takes the half point that would be lost.
        if (points.width != std::floor(points.width))
            part.centerRect.size.width += 0.5;
        if (points.height != std::floor(points.height))
            part.centerRect.size.height += 0.5;
    }
    return part;
}

void AnimationFrames::drawFrameAtIndext(int index, const Rect &rect) const
{
    if (const std::optional<NinePart> part = ninePartOfFrame(index))
        ZVDrawingUtils::draw9PatchImage(part->image, part->centerRect, rect, part->hStyle, part->vStyle);
}
