/*
 * Keeps a stack of groups whose top supplies the duration, timing curve and completion for changes
 * made now. Each group starts with its own shared token; endGrouping drops the stack's reference,
 * and when the last holder lets go the token's destructor posts the completion to the main queue.
 * The setters do nothing while the stack is empty.
 */
#include "AnimationContext.h"

#include "MainQueue.h"

#include <memory>
#include <vector>

namespace {

struct GroupToken
{
    std::function<void()> completion;
    ~GroupToken()
    {
        if (completion)
            mainqueue::async(std::move(completion));
    }
};

struct Group
{
    double duration = 0.25;
    std::optional<TimingFunction> timing;
    std::shared_ptr<GroupToken> token = std::make_shared<GroupToken>();
};

std::vector<Group> &groups()
{
    static std::vector<Group> g;
    return g;
}

} // namespace

void AnimationContext::beginGrouping()
{
    // Duration and timing are inherited from the enclosing group, but the token is new, so an
    // inner group completes separately from the outer one.
    Group g;
    if (!groups().empty()) {
        g.duration = groups().back().duration;
        g.timing = groups().back().timing;
    }
    groups().push_back(std::move(g));
}

void AnimationContext::endGrouping()
{
    if (!groups().empty())
        groups().pop_back(); // the token goes with it unless animations hold it
}

void AnimationContext::runAnimationGroup(const std::function<void()> &changes,
                                         std::function<void()> completion)
{
    beginGrouping();
    // Set before changes runs, so a handler installed from inside changes replaces this one.
    setCompletionHandler(std::move(completion));
    if (changes)
        changes();
    endGrouping();
}

double AnimationContext::duration()
{
    return groups().empty() ? 0.25 : groups().back().duration;
}

void AnimationContext::setDuration(double seconds)
{
    if (!groups().empty())
        groups().back().duration = seconds;
}

std::optional<TimingFunction> AnimationContext::timingFunction()
{
    return groups().empty() ? std::nullopt : groups().back().timing;
}

void AnimationContext::setTimingFunction(std::optional<TimingFunction> f)
{
    if (!groups().empty())
        groups().back().timing = f;
}

void AnimationContext::setCompletionHandler(std::function<void()> handler)
{
    if (!groups().empty())
        groups().back().token->completion = std::move(handler);
}

std::shared_ptr<void> AnimationContext::currentGroupToken()
{
    return groups().empty() ? nullptr : groups().back().token;
}
