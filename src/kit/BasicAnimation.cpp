/*
 * Works out both ends of the animation from whichever values are set, then writes the interpolated
 * value as the target's presentation value.
 */
#include "BasicAnimation.h"

void BasicAnimation::apply(double t, AnimationTarget &target) const
{
    // Without a progress at this time the presentation value is left untouched.
    const std::optional<double> progress = progressAt(t);
    if (!progress)
        return;
    QVariant from = m_from, to = m_to;
    const bool hasFrom = m_from.isValid(), hasTo = m_to.isValid(), hasBy = m_by.isValid();
    // Both ends are given, so a by value is ignored.
    if (hasFrom && hasTo) {
    } else if (hasFrom && hasBy) {
        to = animvalue::add(m_from, m_by);
    } else if (hasBy && hasTo) {
        from = animvalue::subtract(m_to, m_by);
    } else if (hasFrom) {
        to = target.modelValue(keyPath());
    } else if (hasTo) {
        from = target.modelValue(keyPath());
    } else if (hasBy) {
        from = target.modelValue(keyPath());
        to = animvalue::add(from, m_by);
    } else {
        from = to = target.modelValue(keyPath());
    }
    target.setPresentationValue(keyPath(), animvalue::interpolate(from, to, *progress));
}
