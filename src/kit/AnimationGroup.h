#pragma once

#include "Animation.h"

#include <QList>

// Runs its animations on its own time: the group's timing function bends the group's time, and
// each child is evaluated at that time minus its own begin time, so a child without a timing
// function is linear inside the group. Children are cut off at the group's end.
class AnimationGroup : public Animation
{
public:
    AnimationGroup() = default;
    AnimationGroup(const AnimationGroup &other);

    AnimationPtr clone() const override { return std::make_shared<AnimationGroup>(*this); }

    const QList<AnimationPtr> &animations() const { return m_animations; }
    // The group keeps copies.
    void setAnimations(const QList<AnimationPtr> &animations);

    void apply(double t, AnimationTarget &target) const override;

private:
    QList<AnimationPtr> m_animations;
};
