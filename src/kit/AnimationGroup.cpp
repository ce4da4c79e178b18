/*
 * Plays its own clones of the given animations, handing each the group's eased progress turned
 * back into seconds.
 */
#include "AnimationGroup.h"

AnimationGroup::AnimationGroup(const AnimationGroup &other) : Animation(other)
{
    setAnimations(other.m_animations);
}

void AnimationGroup::setAnimations(const QList<AnimationPtr> &animations)
{
    m_animations.clear();
    for (const AnimationPtr &a : animations)
        if (a)
            m_animations.append(a->clone());
}

void AnimationGroup::apply(double t, AnimationTarget &target) const
{
    const std::optional<double> progress = progressAt(t);
    if (!progress)
        return;
    // With duration 2 and progress 0.5, local is 1, and a child beginning at 0.25 gets 0.75.
    const double local = *progress * duration();
    for (const AnimationPtr &a : m_animations)
        a->apply(local - a->beginTime(), target);
}
