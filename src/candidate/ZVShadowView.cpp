/*
 * Keeps a shadow's on/off flag, colour, radius and offset, applies them to the view's layer and
 * derives the padding the shadow needs. The setters that change radius, offset or the flag go
 * through setShadowRadius, which writes the layer and recomputes both paddings. Setters take a
 * snapshot of the four values first and compare it with the members at the end, so observers hear
 * about real changes. The stored values can differ from what the layer shows: switching the shadow
 * off zeroes the layer but keeps the members for switching on again.
 */
#include "ZVShadowView.h"

#include "Transaction.h"
#include "ZVCandidateRunLog.h"
#include "ZVShadowNode.h"

#include <algorithm>

namespace {
constexpr qint64 kLog = candlog::kShadowViewLogType;
}

ZVShadowView::ZVShadowView(const Rect &frame)
    : View(frame)
{
    ZVCAND_LOG_BEG(kLog);
    layer()->setShadowOpacity(0);
    layer()->setShadowRadius(0);
    layer()->setShadowOffset(Size());
}

void ZVShadowView::setSkinShadow(const QSharedPointer<ZVShadowNode> &shadow)
{
    ZVCAND_LOG_BEG(kLog);
    // The snapshot has to be taken before the first member is written, otherwise the comparison at
    // the end finds no difference.
    const ShadowValues before = shadowValues();
    if (shadow) {
        m_shadowR = float(shadow->radius());
        m_shadowOffset = shadow->offset();
        setShadowColor(shadow->color());
        // Set before setShadowRadius below, which reserves padding only while this flag is on.
        m_shadowAvailable = true;
    } else {
        m_shadowR = 0;
        m_shadowOffset = Point();
        m_shadowAvailable = false;
    }
    ZVCAND_LOG_VALUE(kLog, "shadowR", m_shadowR);
    ZVCAND_LOG_VALUE(kLog, "shadowOffset", m_shadowOffset);
    setShadowRadius(m_shadowR, m_shadowOffset);
    layer()->setMasksToBounds(false);
    reportShadowChanges(before);
}

void ZVShadowView::setShadowAvailable(bool available)
{
    ZVCAND_LOG_VALUE(kLog, "shadowAvailable", available);
    if (available == m_shadowAvailable)
        return;
    const ShadowValues before = shadowValues();
    // The flag changes before setShadowRadius runs because that method reads it to choose between
    // real and zero paddings.
    m_shadowAvailable = available;
    if (available) {
        setShadowRadius(m_shadowR, m_shadowOffset);
        layer()->setShadowOpacity(1);
    } else {
        // Passes zeros as arguments rather than storing them, which leaves m_shadowR and
        // m_shadowOffset ready for the next switch-on.
        setShadowRadius(0, Point());
        layer()->setShadowOpacity(0);
        m_shadowPadding = _ZVPadding();
        m_shadowLengthPadding = _ZVPadding();
    }
    reportShadowChanges(before);
}

void ZVShadowView::setShadowColor(const std::optional<Color> &color)
{
    ZVCAND_LOG_BEG(kLog);
    const ShadowValues before = shadowValues();
    m_shadowColor = color;
    if (color) {
        layer()->setShadowColor(*color);
        layer()->setShadowOpacity(1);
    } else {
        layer()->setShadowColor(Color::clear());
        layer()->setShadowOpacity(0);
    }
    reportShadowChanges(before);
}

QVariant ZVShadowView::shadowColorValue() const
{
    return m_shadowColor ? QVariant::fromValue(*m_shadowColor) : QVariant();
}

void ZVShadowView::setShadowColorValue(const QVariant &color)
{
    // The type must be exactly Color; a value that could merely be converted to one, such as a
    // string, clears the colour like an empty variant does.
    if (color.metaType() == QMetaType::fromType<Color>())
        setShadowColor(color.value<Color>());
    else
        setShadowColor(std::nullopt);
}

void ZVShadowView::setShadowR(float radius)
{
    ZVCAND_LOG_VALUE(kLog, "v", radius);
    const ShadowValues before = shadowValues();
    m_shadowR = radius;
    setShadowRadius(m_shadowR, m_shadowOffset);
    reportShadowChanges(before);
}

void ZVShadowView::setShadowOffset(Point offset)
{
    ZVCAND_LOG_VALUE(kLog, "ofs", offset);
    const ShadowValues before = shadowValues();
    m_shadowOffset = offset;
    setShadowRadius(m_shadowR, m_shadowOffset);
    reportShadowChanges(before);
}

void ZVShadowView::setShadowRadius(float radius, Point offset)
{
    ZVCAND_LOG_VALUE(kLog, "r", radius);
    // A zero radius means no shadow at all, whatever the offset, and is applied without the 0.1 s
    // animation. Without this early return an offset of (3, -2) would still reserve 3 points at
    // the right and 2 at the bottom.
    if (radius == 0) {
        m_shadowPadding = _ZVPadding();
        m_shadowLengthPadding = _ZVPadding();
        layer()->setShadowRadius(0);
        layer()->setShadowOffset(Size());
        return;
    }
    Transaction::begin();
    Transaction::setAnimationDuration(0.1);
    layer()->setShadowRadius(radius);
    layer()->setShadowOffset(Size{offset.x, offset.y});
    Transaction::commit();
    // While the shadow is off the layer still takes the radius and offset, but no room is reserved
    // around the view. The second padding uses twice the radius with the same offset.
    if (m_shadowAvailable) {
        m_shadowPadding = shadowPaddingByRadius(radius, offset);
        m_shadowLengthPadding = shadowPaddingByRadius(radius * 2, offset);
    } else {
        m_shadowPadding = _ZVPadding();
        m_shadowLengthPadding = _ZVPadding();
    }
}

// The offset moves room from one side to the opposite one, with positive dy pointing up. Radius 8
// and offset (3, -2) give left 5, right 11, top 6, bottom 10. The clamp matters when the offset
// exceeds the radius: radius 2 with dx 5 gives left 0 and right 7, not a negative left.
_ZVPadding ZVShadowView::shadowPaddingByRadius(float radius, Point offset)
{
    const float dx = float(offset.x);
    const float dy = float(offset.y);
    _ZVPadding p;
    p.left = std::max(0.0f, radius - dx);
    p.right = std::max(0.0f, radius + dx);
    p.top = std::max(0.0f, radius + dy);
    p.bottom = std::max(0.0f, radius - dy);
    return p;
}

_ZVPadding ZVShadowView::shadowLengthPadding() const
{
    if (m_disableShadowLengthPadding)
        return _ZVPadding();
    return m_shadowLengthPadding;
}

ZVShadowView::ShadowValues ZVShadowView::shadowValues() const
{
    return ShadowValues{m_shadowAvailable, m_shadowColor, m_shadowR, m_shadowOffset};
}

void ZVShadowView::reportShadowChanges(const ShadowValues &before)
{
    // Leaves early so that no variants are built when nobody is observing.
    if (!kvo::isObserved(this))
        return;
    if (before.available != m_shadowAvailable)
        kvo::didChangeValueForKey(this, "shadowAvailable", before.available, m_shadowAvailable);
    if (before.color != m_shadowColor)
        kvo::didChangeValueForKey(this, "shadowColor",
                                  before.color ? QVariant::fromValue(*before.color) : QVariant(),
                                  shadowColorValue());
    if (before.radius != m_shadowR)
        kvo::didChangeValueForKey(this, "shadowR", before.radius, m_shadowR);
    if (before.offset != m_shadowOffset)
        kvo::didChangeValueForKey(this, "shadowOffset", QVariant::fromValue(before.offset),
                                  QVariant::fromValue(m_shadowOffset));
}
