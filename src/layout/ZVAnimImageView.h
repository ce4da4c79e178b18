#pragma once

#include "AnimationFrames.h"
#include "FrameUpdateProtocol.h"
#include "FrameUpdateTask.h"
#include "View.h"

#include <QSharedPointer>

#include <memory>

// A view that plays one skin picture: a FrameUpdateTask steps through its frames on the main
// queue, each frame staying for its own delay, and the view draws the task's frame in nine
// parts over its whole bounds. The task keeps its own play position, so several views may
// show the same AnimationFrames. Playing stops by itself once the view's window is no longer
// visible (a view in no window draws its first frame only) or a list that does not loop has
// shown its last frame, which stays drawn.
class ZVAnimImageView : public View, public FrameUpdateProtocol
{
    Q_OBJECT
    Q_PROPERTY(QSharedPointer<AnimationFrames> aniFrames READ aniFrames WRITE setAniFrames)

public:
    explicit ZVAnimImageView(const Rect &frame = Rect());
    ~ZVAnimImageView() override;

    // The frames the view shows; storing them does not start playing.
    QSharedPointer<AnimationFrames> aniFrames() const { return m_aniFrames; }
    void setAniFrames(const QSharedPointer<AnimationFrames> &frames);
    // The same; the button also makes its hit mask here.
    virtual void setAnimationFrames(const QSharedPointer<AnimationFrames> &frames);

    // Plays aniFrames, when set.
    virtual void showAnimations();
    // Plays `frames`: when the current task already plays that very object it is started again
    // if it has stopped (from where it stopped) and otherwise left alone; else the current
    // task is dropped and a new one plays the frames from their start.
    void showFrames(const QSharedPointer<AnimationFrames> &frames);
    // The animation now playing, or null before the first showFrames().
    const FrameUpdateTask *currTask() const { return m_currTask.get(); }

    // The picture of the first frame of aniFrames; null without one.
    Image firstFrame() const;
    // The size of that picture (not a maximum over the frames); zero without one.
    Size maxImageSize() const;

    // Draws the task's frame in nine parts over the bounds; nothing without a task.
    void drawRect(const Rect &dirtyRect) override;

    // Whether the view's window is visible (false without a window).
    bool isVisible() const override;
    void drawCurrentFrame() override;
    // Marks the whole view to be drawn again.
    void updateUI();

private:
    QSharedPointer<AnimationFrames> m_aniFrames;
    std::unique_ptr<FrameUpdateTask> m_currTask;
};
