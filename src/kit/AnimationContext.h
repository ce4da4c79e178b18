#pragma once

#include "TimingFunction.h"

#include <functional>
#include <optional>

// Settings for the frame changes made through views' animators: a group sets the duration
// (0.25 s outside any group; 0 makes changes immediate) and timing curve (none: linear) of
// the changes made inside it, and runs its completion handler once all of them have ended or
// been stopped. Groups nest.
class AnimationContext
{
public:
    static void beginGrouping();
    static void endGrouping();
    // Runs `changes` inside a new group.
    static void runAnimationGroup(const std::function<void()> &changes,
                                  std::function<void()> completion = {});

    static double duration();
    static void setDuration(double seconds);
    static std::optional<TimingFunction> timingFunction();
    static void setTimingFunction(std::optional<TimingFunction> f);
    // For the innermost group; called on the main queue.
    static void setCompletionHandler(std::function<void()> handler);

    // What an animation started now keeps alive: the group's completion runs when the last
    // holder lets go. Null outside any group.
    static std::shared_ptr<void> currentGroupToken();
};
