#pragma once

#include <QString>

// A timing curve: the cubic Bezier from (0, 0) to (1, 1) through two control points, mapping
// the elapsed fraction of an animation to the fraction of its change.
class TimingFunction
{
public:
    // The linear curve.
    TimingFunction() = default;
    TimingFunction(double c1x, double c1y, double c2x, double c2y);

    static TimingFunction linear();
    static TimingFunction easeIn();        // 0.42, 0, 1, 1
    static TimingFunction easeOut();       // 0, 0, 0.58, 1
    static TimingFunction easeInEaseOut(); // 0.42, 0, 0.58, 1
    static TimingFunction defaultCurve();  // 0.25, 0.1, 0.25, 1
    // "linear", "easeIn", "easeOut", "easeInEaseOut" or "default"; linear for any other name.
    static TimingFunction named(const QString &name);

    // The curve's y at x = t, t clamped to [0, 1].
    double valueAt(double t) const;

    double c1x() const { return m_c1x; }
    double c1y() const { return m_c1y; }
    double c2x() const { return m_c2x; }
    double c2y() const { return m_c2y; }

    friend bool operator==(const TimingFunction &, const TimingFunction &) = default;

private:
    double m_c1x = 0, m_c1y = 0, m_c2x = 1, m_c2y = 1;
};
