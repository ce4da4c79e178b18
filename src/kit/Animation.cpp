/*
 * Turns seconds since an animation's begin into an eased fraction, and does the arithmetic that
 * applies fractions to typed values. progressAt measures the time against activeDuration, lets the
 * fill mode decide what happens outside that span, and passes the fraction of the iteration
 * through the timing function. In animvalue, interpolate, add and subtract share combine, which
 * works component by component, and each returns one of its inputs when combine yields an invalid
 * QVariant.
 */
#include "Animation.h"

#include "Clock.h"
#include "Color.h"
#include "Geometry.h"
#include "Transform3D.h"

#include <cmath>

Animation::~Animation() = default;

double Animation::mediaTime()
{
    return Clock::nowMs() / 1000.0;
}

double Animation::activeDuration() const
{
    // Returned before the product below, since infinity times a zero duration would be NaN.
    if (m_repeatCount == repeatForever)
        return repeatForever;
    return m_duration * (m_repeatCount > 0 ? m_repeatCount : 1);
}

std::optional<double> Animation::progressAt(double t) const
{
    const double active = activeDuration();
    double raw;
    if (t < 0) {
        if (m_fillMode != FillMode::Backwards && m_fillMode != FillMode::Both)
            return std::nullopt;
        raw = 0;
    } else if (t >= active) {
        if (m_fillMode != FillMode::Forwards && m_fillMode != FillMode::Both)
            return std::nullopt;
        // A fractional repeat count ends part-way through its last iteration.
        const double rest = m_duration > 0 ? std::fmod(active, m_duration) / m_duration : 0;
        // With duration 2 and repeat count 2.5, active is 5 and fmod leaves 1, so the held
        // fraction is 0.5. A remainder of 0 means the last iteration ran to its end, which must
        // read as 1, not 0.
        raw = rest > 0 ? rest : 1;
    } else {
        // A duration of 0 gets here only when repeating forever, as active would otherwise be 0;
        // the test avoids dividing by it.
        raw = m_duration > 0 ? std::fmod(t, m_duration) / m_duration : 1;
    }
    return m_timingFunction ? m_timingFunction->valueAt(raw) : raw;
}

namespace animvalue {
namespace {

bool isNumber(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return true;
    default:
        return false;
    }
}

double lerp(double a, double b, double f)
{
    return a + (b - a) * f;
}

Color makeColor(Color::Space space, double r, double g, double b, double a)
{
    switch (space) {
    case Color::Space::CalibratedRGB:
        return Color::calibratedRGB(r, g, b, a);
    case Color::Space::DeviceRGB:
        return Color::deviceRGB(r, g, b, a);
    case Color::Space::SRGB:
        return Color::sRGB(r, g, b, a);
    case Color::Space::Grey:
        break;
    }
    // Grey has a single level, taken from r; g and b are dropped.
    return Color::grey(r, a);
}

// Applies `op` to the components of two values of the same kind; none when they differ.
template <typename Op>
QVariant combine(const QVariant &a, const QVariant &b, Op op)
{
    // Tested before the type ids are compared, so an int and a double still combine; the result is
    // a double.
    if (isNumber(a) && isNumber(b))
        return op(a.toDouble(), b.toDouble());
    if (a.typeId() != b.typeId())
        return {};
    if (a.typeId() == qMetaTypeId<Point>()) {
        const Point p = a.value<Point>(), q = b.value<Point>();
        return QVariant::fromValue(Point{op(p.x, q.x), op(p.y, q.y)});
    }
    if (a.typeId() == qMetaTypeId<Size>()) {
        const Size p = a.value<Size>(), q = b.value<Size>();
        return QVariant::fromValue(Size{op(p.width, q.width), op(p.height, q.height)});
    }
    if (a.typeId() == qMetaTypeId<Rect>()) {
        const Rect p = a.value<Rect>(), q = b.value<Rect>();
        return QVariant::fromValue(Rect(op(p.origin.x, q.origin.x), op(p.origin.y, q.origin.y),
                                        op(p.size.width, q.size.width),
                                        op(p.size.height, q.size.height)));
    }
    if (a.typeId() == qMetaTypeId<Color>()) {
        const Color p = a.value<Color>(), q = b.value<Color>();
        return QVariant::fromValue(makeColor(p.space(), op(p.redComponent(), q.redComponent()),
                                             op(p.greenComponent(), q.greenComponent()),
                                             op(p.blueComponent(), q.blueComponent()),
                                             op(p.alphaComponent(), q.alphaComponent())));
    }
    return {};
}

} // namespace

QVariant interpolate(const QVariant &from, const QVariant &to, double fraction)
{
    // combine has no case for Transform3D, so a pair of them is blended here first.
    if (from.typeId() == qMetaTypeId<Transform3D>() && to.typeId() == qMetaTypeId<Transform3D>()) {
        return QVariant::fromValue(
            interpolateEntries(from.value<Transform3D>(), to.value<Transform3D>(), fraction));
    }
    const QVariant blended = combine(from, to, [fraction](double a, double b) {
        return lerp(a, b, fraction);
    });
    if (blended.isValid())
        return blended;
    // Values that cannot be blended switch in one step: 0.49 still gives from, 0.5 already gives
    // to.
    return fraction < 0.5 ? from : to;
}

QVariant add(const QVariant &a, const QVariant &b)
{
    const QVariant sum = combine(a, b, [](double x, double y) { return x + y; });
    return sum.isValid() ? sum : b;
}

QVariant subtract(const QVariant &a, const QVariant &b)
{
    const QVariant difference = combine(a, b, [](double x, double y) { return x - y; });
    // The fallback here is a, where add falls back to b.
    return difference.isValid() ? difference : a;
}

} // namespace animvalue
