#pragma once

#include "AnimFrame.h"
#include "Geometry.h"
#include "Image.h"
#include "KVObject.h"

#include <QList>
#include <QSharedPointer>
#include <QString>
#include <QVariant>

#include <optional>

// One skin picture, still or animated: its frames in play order, a play position, a loop flag,
// the scale factor of its pixels and its nine-part stretch description. Shared by reference
// (QSharedPointer); main thread only.
//
// The play position fp() belongs to the object. A player that may share the object with
// another player keeps its own position and steps with nextFrame(int &), so that two views of
// the same picture do not advance each other.
class AnimationFrames : public KVObject
{
    Q_OBJECT
    Q_PROPERTY(int loop READ loop WRITE setLoop)
    Q_PROPERTY(float scaleFactor READ scaleFactor)
    Q_PROPERTY(int scaleTpye READ scaleTpye WRITE setScaleTpye)
    Q_PROPERTY(Rect centerRect READ centerRect WRITE setCenterRect)
    Q_PROPERTY(QString uid READ uid WRITE setUid)
    Q_PROPERTY(QVariant tagObj READ tagObj WRITE setTagObj)

public:
    // No frames, position 0, loop 0, scale factor 1.
    AnimationFrames();
    // Pictures added later have `scaleFactor` pixels per point (2 for "@2x" files).
    explicit AnimationFrames(float scaleFactor);
    ~AnimationFrames() override;

    // Null for a null picture; else a still picture: the picture as the only frame, delay 0,
    // loop 0, scale factor 1.
    static QSharedPointer<AnimationFrames> animationFramesFromImage(const Image &image);

    // Appends a frame; nothing for a null picture. Unless the scale factor is exactly 1, the
    // picture's point size is divided by it first (the picture itself is changed: Image is a
    // handle).
    void addFrame(const Image &image, qint32 delay);

    const QList<AnimFrame> &frames() const { return m_frames; }
    void setFrames(const QList<AnimFrame> &frames);

    int fp() const { return m_fp; }
    int loop() const { return m_loop; }
    // 0 plays once and stays on the last frame; anything else starts again after it.
    void setLoop(int loop);
    float scaleFactor() const { return m_scaleFactor; }

    // Stretch type: horizontal style * 2 + vertical style, each 0 (stretch the middle band) or
    // 1 (tile it).
    int scaleTpye() const { return m_scaleTpye; }
    void setScaleTpye(int type);
    void setScaleTpyeWithCenterRect(const Rect &rect, int horizontal, int vertical);
    // The nine-part centre in points of the picture, each component truncated toward zero.
    Rect centerRect() const { return m_centerRect; }
    void setCenterRect(const Rect &rect);

    // The picture's file name, as the picture sources set it.
    QString uid() const { return m_uid; }
    void setUid(const QString &uid);
    // The skin model node the picture belongs to.
    QVariant tagObj() const { return m_tagObj; }
    void setTagObj(const QVariant &tagObj);

    // Multiplies every frame's point size by old / new (in single precision) and keeps the new
    // factor; nothing when the factor is unchanged or there are no frames. 2 on a picture
    // loaded at 1 halves its point size.
    void changeScaleFactor(float factor);

    // Fewer than two frames.
    bool isSingleFrame() const { return m_frames.size() < 2; }
    // The first frame's point size; zero without frames.
    Size size() const;

    // The frame at the object's own position, advancing it; null when there is nothing to show
    // (no frames, or the end of a list that does not loop, where the position stays).
    AnimFrame nextFrame();
    // The same stepping over a position the caller keeps (0 before the first step; frame
    // position - 1 is the one on screen).
    AnimFrame nextFrame(int &position) const;

    // What the nine-part drawing of frame `index` needs: its picture, the centre rectangle
    // (widened by 0.5 along an axis whose point size is fractional when the picture has more
    // pixels than points), and the horizontal and vertical styles. None for an index out of
    // range.
    struct NinePart
    {
        Image image;
        Rect centerRect;
        int hStyle = 0;
        int vStyle = 0;
    };
    std::optional<NinePart> ninePartOfFrame(int index) const;
    // The frame most recently handed out by nextFrame(); none before the first step.
    std::optional<NinePart> ninePartOfCurrentFrame() const { return ninePartOfFrame(m_fp - 1); }

    // Draws frame `index` in nine parts into `rect` in the current graphics context
    // (ZVDrawingUtils::draw9PatchImage with ninePartOfFrame's picture, centre and styles);
    // nothing for an index out of range.
    void drawFrameAtIndext(int index, const Rect &rect) const;
    // Draws frame fp() - 1, the one nextFrame() handed out last; nothing before the first step.
    // A player with a position of its own draws with drawFrameAtIndext instead.
    void drawCurrentFrameInRect(const Rect &rect) const { drawFrameAtIndext(m_fp - 1, rect); }

private:
    QList<AnimFrame> m_frames;
    int m_fp = 0;
    int m_loop = 0;
    float m_scaleFactor = 1.0f;
    int m_scaleTpye = 0;
    Rect m_centerRect;
    QString m_uid;
    QVariant m_tagObj;
};
