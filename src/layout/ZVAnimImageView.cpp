/*
 * Plays a list of frames in a view through one task at a time. The task holds the position and
 * calls back for each step, the callback only marks the view for redrawing, and drawRect() then
 * reads the frame index from the task. The stored frames and the playing frames are separate, so a
 * new list appears only once it is played.
 */
#include "ZVAnimImageView.h"

#include "Window.h"

ZVAnimImageView::ZVAnimImageView(const Rect &frame) : View(frame) {}

ZVAnimImageView::~ZVAnimImageView()
{
    // No pending step may reach a view that is going.
    if (m_currTask)
        m_currTask->stop();
}

void ZVAnimImageView::setAniFrames(const QSharedPointer<AnimationFrames> &frames)
{
    assign("aniFrames", m_aniFrames, frames);
}

void ZVAnimImageView::setAnimationFrames(const QSharedPointer<AnimationFrames> &frames)
{
    // The virtual entry point: subclasses add their work here, and the non-virtual setAniFrames()
    // does not run it.
    setAniFrames(frames);
}

void ZVAnimImageView::showAnimations()
{
    if (m_aniFrames)
        showFrames(m_aniFrames);
}

void ZVAnimImageView::showFrames(const QSharedPointer<AnimationFrames> &frames)
{
    if (m_currTask && m_currTask->frames() == frames) {
        if (!m_currTask->isRunning())
            m_currTask->runWithDelegate(this);
        return;
    }
    // The old task must be stopped before it is replaced, so that it does not go on stepping this
    // view.
    if (m_currTask)
        m_currTask->stop();
    m_currTask = std::make_unique<FrameUpdateTask>();
    m_currTask->setFrames(frames);
    m_currTask->runWithDelegate(this);
}

Image ZVAnimImageView::firstFrame() const
{
    if (!m_aniFrames || m_aniFrames->frames().isEmpty())
        return Image();
    return m_aniFrames->frames().first().image();
}

Size ZVAnimImageView::maxImageSize() const
{
    return firstFrame().size();
}

void ZVAnimImageView::drawRect(const Rect &)
{
    if (m_currTask && m_currTask->frames())
        m_currTask->frames()->drawFrameAtIndext(m_currTask->currentFrameIndex(), bounds());
}

bool ZVAnimImageView::isVisible() const
{
    const Window *w = window();
    return w && w->isVisible();
}

void ZVAnimImageView::drawCurrentFrame()
{
    // Steps run on the main queue already, so the redraw can be asked for at once.
    updateUI();
}

void ZVAnimImageView::updateUI()
{
    setNeedsDisplay();
}
