#include "KeyframeAnimation.h"

#include <algorithm>
#include <cmath>

double KeyframeAnimation::keyTime(int index, int count) const
{
    if (index < m_keyTimes.size())
        return m_keyTimes[index];
    return count > 0 ? double(index) / count : 0;
}

QVariant KeyframeAnimation::valueAt(double progress) const
{
    const int n = int(m_values.size());
    if (n == 0)
        return {};
    if (m_mode == CalculationMode::Discrete) {
        // Key times (when given) mark where each value starts; evenly, value i shows on
        // [i/n, (i+1)/n).
        // The tolerance keeps a time that lands on a step (0.08 s of 0.8 s) from rounding down.
        constexpr double eps = 1e-9;
        int i = 0;
        if (m_keyTimes.isEmpty()) {
            i = int(std::floor(progress * n + eps));
        } else {
            while (i + 1 < n && i + 1 < m_keyTimes.size() && m_keyTimes[i + 1] <= progress + eps)
                ++i;
        }
        return m_values[std::clamp(i, 0, n - 1)];
    }
    if (n == 1)
        return m_values[0];
    const int segments = n - 1;
    if (progress <= keyTime(0, segments))
        return m_values[0];
    for (int i = 0; i < segments; ++i) {
        const double t0 = keyTime(i, segments), t1 = keyTime(i + 1, segments);
        if (progress <= t1) {
            const double local = t1 > t0 ? (progress - t0) / (t1 - t0) : 1;
            return animvalue::interpolate(m_values[i], m_values[i + 1], local);
        }
    }
    return m_values[n - 1];
}

void KeyframeAnimation::apply(double t, AnimationTarget &target) const
{
    const std::optional<double> progress = progressAt(t);
    if (!progress || m_values.isEmpty())
        return;
    target.setPresentationValue(keyPath(), valueAt(*progress));
}
