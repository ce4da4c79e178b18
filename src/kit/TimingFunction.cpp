/*
 * Evaluates an easing curve given as a cubic Bezier. Since the curve is parametric, valueAt()
 * first searches for the parameter whose x equals the given time and then returns y there.
 */
#include "TimingFunction.h"

#include <algorithm>
#include <cmath>

// Only the x values are clamped, which keeps x from running backwards; y may leave [0, 1], so a
// curve can overshoot.
TimingFunction::TimingFunction(double c1x, double c1y, double c2x, double c2y)
    : m_c1x(std::clamp(c1x, 0.0, 1.0)), m_c1y(c1y), m_c2x(std::clamp(c2x, 0.0, 1.0)), m_c2y(c2y)
{
}

TimingFunction TimingFunction::linear() { return {}; }
TimingFunction TimingFunction::easeIn() { return {0.42, 0, 1, 1}; }
TimingFunction TimingFunction::easeOut() { return {0, 0, 0.58, 1}; }
TimingFunction TimingFunction::easeInEaseOut() { return {0.42, 0, 0.58, 1}; }
TimingFunction TimingFunction::defaultCurve() { return {0.25, 0.1, 0.25, 1}; }

TimingFunction TimingFunction::named(const QString &name)
{
    if (name == QLatin1String("easeIn"))
        return easeIn();
    if (name == QLatin1String("easeOut"))
        return easeOut();
    if (name == QLatin1String("easeInEaseOut"))
        return easeInEaseOut();
    if (name == QLatin1String("default"))
        return defaultCurve();
    return linear();
}

double TimingFunction::valueAt(double t) const
{
    t = std::clamp(t, 0.0, 1.0);
    // With both control points on the diagonal y equals x everywhere, so no search is needed.
    if (m_c1x == m_c1y && m_c2x == m_c2y)
        return t;
    // Polynomial coefficients of x(s) and y(s) for the curve parameter s.
    const double cx = 3 * m_c1x, bx = 3 * (m_c2x - m_c1x) - cx, ax = 1 - cx - bx;
    // For easeIn() cy = 0, by = 3 and ay = -2; at s = 0.5 x is 0.6575 and y is 0.5, so
    // valueAt(0.6575) gives 0.5.
    const double cy = 3 * m_c1y, by = 3 * (m_c2y - m_c1y) - cy, ay = 1 - cy - by;
    auto x = [&](double s) { return ((ax * s + bx) * s + cx) * s; };
    auto dx = [&](double s) { return (3 * ax * s + 2 * bx) * s + cx; };

    // Newton's method first, bisection where the slope is too flat; x(s) is monotonic because
    // the control points' x lie in [0, 1].
    double s = t;
    for (int i = 0; i < 8; ++i) {
        const double err = x(s) - t;
        // A root outside [0, 1] is not accepted, since it lies off the curve.
        if (std::abs(err) < 1e-12 && s >= 0 && s <= 1)
            return ((ay * s + by) * s + cy) * s;
        const double d = dx(s);
        if (std::abs(d) < 1e-9)
            break;
        s -= err / d;
    }
    // Starts afresh, as Newton's steps may have left the interval; each pass halves it.
    double lo = 0, hi = 1;
    s = t;
    for (int i = 0; i < 60; ++i) {
        const double v = x(s);
        if (std::abs(v - t) < 1e-12)
            break;
        if (v < t)
            lo = s;
        else
            hi = s;
        s = (lo + hi) / 2;
    }
    return ((ay * s + by) * s + cy) * s;
}
