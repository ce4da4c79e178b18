/*
 * Runs frame changes as entries of one shared table, at most one for each pair of view and key.
 * start() replaces the pair's old run, chooses or builds the animation and registers a scheduler
 * client that applies it step by step. The table owns the runs and the clients hold weak
 * references, so erasing an entry ends its run. Changes under different keys of one view do not
 * replace each other.
 */
#include "ViewAnimator.h"

#include "AnimationContext.h"
#include "AnimationScheduler.h"
#include "BasicAnimation.h"
#include "Clock.h"
#include "View.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace {

const QString kFrame = QStringLiteral("frame");
const QString kFrameOrigin = QStringLiteral("frameOrigin");
const QString kFrameSize = QStringLiteral("frameSize");

struct Run
{
    QPointer<View> view;
    QString key;
    AnimationPtr animation;
    QVariant target;
    double startMs = 0;
    // Not read here; the run keeps the token alive until the run itself is dropped.
    std::shared_ptr<void> groupToken;
    quint64 clientId = 0;
};

using RunKey = std::pair<const View *, QString>;

// The view pointer in the key is only compared; the run's QPointer tells whether the view still
// exists.
std::map<RunKey, std::shared_ptr<Run>> &runs()
{
    static std::map<RunKey, std::shared_ptr<Run>> r;
    return r;
}

QVariant currentValue(const View *view, const QString &key)
{
    const Rect f = view->frame();
    if (key == kFrameOrigin)
        return QVariant::fromValue(f.origin);
    if (key == kFrameSize)
        return QVariant::fromValue(f.size);
    return QVariant::fromValue(f);
}

void applyValue(View *view, const QString &key, const QVariant &value)
{
    if (key == kFrameOrigin)
        view->setFrameOrigin(value.value<Point>());
    else if (key == kFrameSize)
        view->setFrameSize(value.value<Size>());
    else
        view->setFrame(value.value<Rect>());
}

// Lets an animation write straight to the view's frame. The model value it reports is the run's
// target, not the frame of the moment, which changes with every step.
class FrameTarget : public AnimationTarget
{
public:
    FrameTarget(View *view, const QVariant &target) : m_view(view), m_target(target) {}
    QVariant modelValue(const QString &) const override { return m_target; }
    void setPresentationValue(const QString &key, const QVariant &value) override
    {
        applyValue(m_view, key, value);
    }

private:
    View *m_view;
    QVariant m_target;
};

void stopRun(const RunKey &key)
{
    auto it = runs().find(key);
    if (it == runs().end())
        return;
    // This reference keeps the run alive past the erase, so its client id can still be read. The
    // frame stays where the last step put it.
    const std::shared_ptr<Run> run = it->second;
    runs().erase(it);
    AnimationScheduler::instance().removeClient(run->clientId);
}

void start(View *view, const QString &key, const QVariant &target)
{
    if (!view)
        return;
    const RunKey runKey{view, key};
    // Comes before the immediate path below too, or an old run would overwrite the value set
    // there.
    stopRun(runKey);
    const double duration = AnimationContext::duration();
    AnimationPtr animation;
    if (const AnimationPtr custom = view->animationForKey(key)) {
        // Cloned, because the duration, values and key path filled in below belong to this run;
        // the view's own animation stays reusable.
        animation = custom->clone();
        if (animation->duration() <= 0)
            animation->setDuration(duration);
        if (auto *basic = dynamic_cast<BasicAnimation *>(animation.get())) {
            // With a by-value set, neither end is filled in.
            if (!basic->fromValue().isValid() && !basic->byValue().isValid())
                basic->setFromValue(currentValue(view, key));
            if (!basic->toValue().isValid() && !basic->byValue().isValid())
                basic->setToValue(target);
        }
    } else {
        if (duration <= 0) {
            applyValue(view, key, target);
            return;
        }
        auto basic = BasicAnimation::withKeyPath(key);
        basic->setFromValue(currentValue(view, key));
        basic->setToValue(target);
        basic->setDuration(duration);
        basic->setTimingFunction(AnimationContext::timingFunction());
        animation = basic;
    }
    if (auto *property = dynamic_cast<PropertyAnimation *>(animation.get()))
        property->setKeyPath(key);

    auto run = std::make_shared<Run>();
    run->view = view;
    run->key = key;
    run->animation = animation;
    run->target = target;
    run->startMs = double(Clock::nowMs());
    run->groupToken = AnimationContext::currentGroupToken();
    runs()[runKey] = run;
    const std::weak_ptr<Run> weak = run;
    // Returns the time of the next step, or -1 when the run is over. For a run begun at 1000 with
    // an active duration of 0.25 s, the next time is capped at 1250, where t reaches 0.25 and the
    // target is set.
    run->clientId = AnimationScheduler::instance().addClient([weak, runKey](qint64 now) -> qint64 {
        const std::shared_ptr<Run> r = weak.lock();
        if (!r)
            return -1;
        if (!r->view) {
            runs().erase(runKey);
            return -1;
        }
        const double t = (double(now) - r->startMs) / 1000.0;
        if (t >= r->animation->activeDuration()) {
            // Erased before the value is applied: setting the frame notifies observers, and a run
            // one of them starts for the same key must not be erased here. The local reference
            // keeps this run usable.
            runs().erase(runKey);
            applyValue(r->view, r->key, r->target);
            return -1;
        }
        FrameTarget frameTarget(r->view, r->target);
        r->animation->apply(t, frameTarget);
        const double active = r->animation->activeDuration();
        const qint64 next = now + AnimationScheduler::frameMs;
        // An infinite duration has no end to convert to an integer; such a run goes on until it is
        // stopped or replaced or its view is gone.
        return std::isinf(active) ? next : std::min(next, qint64(std::ceil(r->startMs + active * 1000)));
    });
}

} // namespace

void ViewAnimator::setFrame(const Rect &frame)
{
    start(m_view, kFrame, QVariant::fromValue(frame));
}

void ViewAnimator::setFrameOrigin(Point origin)
{
    start(m_view, kFrameOrigin, QVariant::fromValue(origin));
}

void ViewAnimator::setFrameSize(Size size)
{
    start(m_view, kFrameSize, QVariant::fromValue(size));
}

void ViewAnimator::stopAll(View *view)
{
    // Keys are collected first, since stopRun() erases from the map and would invalidate the
    // iterator of a loop over it.
    std::vector<RunKey> keys;
    for (const auto &[key, run] : runs())
        if (key.first == view)
            keys.push_back(key);
    for (const RunKey &key : keys)
        stopRun(key);
}

bool ViewAnimator::isAnimating(const View *view)
{
    for (const auto &[key, run] : runs())
        if (key.first == view)
            return true;
    return false;
}
