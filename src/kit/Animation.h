#pragma once

#include "TimingFunction.h"

#include <QString>
#include <QVariant>

#include <functional>
#include <limits>
#include <memory>
#include <optional>

class Animation;
using AnimationPtr = std::shared_ptr<Animation>;

// What an animation does outside its active time: Removed shows the model value, Forwards
// holds the end value afterwards, Backwards the start value before the start, Both does both.
enum class FillMode { Removed, Forwards, Backwards, Both };

// The values an animation reads and writes while a presentation is worked out.
class AnimationTarget
{
public:
    virtual ~AnimationTarget() = default;
    // The model value of a key path (what from/to/by values default to).
    virtual QVariant modelValue(const QString &keyPath) const = 0;
    virtual void setPresentationValue(const QString &keyPath, const QVariant &value) = 0;
};

// Timing shared by every animation. Times are in seconds. A top-level animation begins when it
// is added (beginTime 0) or at the absolute time beginTime (mediaTime() based); inside a group,
// beginTime is relative to the group. One iteration lasts `duration` (0: the animation is over
// at once); repeatCount 0 means once, `repeatForever` never ends. The timing function maps the
// elapsed fraction of an iteration; none is linear.
class Animation
{
public:
    static constexpr double repeatForever = std::numeric_limits<double>::infinity();
    // Called once with the layer's own copy: when the animation ends (finished true, from the
    // clock's timer), or soon after it is removed or replaced before its end (finished false).
    // Nothing is called for the animations of a layer that is destroyed.
    using StopHandler = std::function<void(Animation &animation, bool finished)>;

    virtual ~Animation();
    // Layers keep their own copy of what is added to them, as values are.
    virtual AnimationPtr clone() const = 0;

    // Seconds on the clock that layer animations run on (the foundation Clock).
    static double mediaTime();

    double beginTime() const { return m_beginTime; }
    void setBeginTime(double t) { m_beginTime = t; }
    double duration() const { return m_duration; }
    void setDuration(double d) { m_duration = d; }
    double repeatCount() const { return m_repeatCount; }
    void setRepeatCount(double n) { m_repeatCount = n; }
    FillMode fillMode() const { return m_fillMode; }
    void setFillMode(FillMode mode) { m_fillMode = mode; }
    bool isRemovedOnCompletion() const { return m_removedOnCompletion; }
    void setRemovedOnCompletion(bool removed) { m_removedOnCompletion = removed; }
    const std::optional<TimingFunction> &timingFunction() const { return m_timingFunction; }
    void setTimingFunction(std::optional<TimingFunction> f) { m_timingFunction = f; }
    const StopHandler &didStop() const { return m_didStop; }
    void setDidStop(StopHandler handler) { m_didStop = std::move(handler); }

    // duration x repeat count; infinite for `forever`.
    double activeDuration() const;
    // The eased fraction of the current iteration at `t` seconds after the begin, or nothing
    // when the animation has no effect then (outside its active time and not filled).
    std::optional<double> progressAt(double t) const;
    // Writes the animated values at `t` seconds after the begin.
    virtual void apply(double t, AnimationTarget &target) const = 0;

protected:
    Animation() = default;
    Animation(const Animation &) = default;

private:
    double m_beginTime = 0;
    double m_duration = 0;
    double m_repeatCount = 0;
    FillMode m_fillMode = FillMode::Removed;
    bool m_removedOnCompletion = true;
    std::optional<TimingFunction> m_timingFunction;
    StopHandler m_didStop;
};

// An animation of one property, named by its key path.
class PropertyAnimation : public Animation
{
public:
    const QString &keyPath() const { return m_keyPath; }
    void setKeyPath(const QString &keyPath) { m_keyPath = keyPath; }

protected:
    explicit PropertyAnimation(const QString &keyPath) : m_keyPath(keyPath) {}
    PropertyAnimation(const PropertyAnimation &) = default;

private:
    QString m_keyPath;
};

// Arithmetic on animated values: numbers, Point, Size, Rect, Color and Transform3D blend
// component by component; any other value (a picture) switches at the half-way point.
namespace animvalue {
QVariant interpolate(const QVariant &from, const QVariant &to, double fraction);
// a + b, and a - b; b alone when the two cannot be combined.
QVariant add(const QVariant &a, const QVariant &b);
QVariant subtract(const QVariant &a, const QVariant &b);
} // namespace animvalue
