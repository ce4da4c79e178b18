#pragma once

#include "Animation.h"

#include <QList>
#include <QVariantList>

// Animates a key path through a list of values. Linear mode blends between neighbours;
// discrete mode shows each value, unblended, from its key time up to the next one. Without
// key times the values are spaced evenly (n values: steps of 1/(n - 1) in linear mode, each
// shown for 1/n of the duration in discrete mode).
class KeyframeAnimation : public PropertyAnimation
{
public:
    enum class CalculationMode { Linear, Discrete };

    explicit KeyframeAnimation(const QString &keyPath = QString()) : PropertyAnimation(keyPath) {}

    static std::shared_ptr<KeyframeAnimation> withKeyPath(const QString &keyPath)
    {
        return std::make_shared<KeyframeAnimation>(keyPath);
    }

    AnimationPtr clone() const override { return std::make_shared<KeyframeAnimation>(*this); }

    const QVariantList &values() const { return m_values; }
    void setValues(const QVariantList &values) { m_values = values; }
    // Fractions of the duration, ascending from 0 to 1.
    const QList<double> &keyTimes() const { return m_keyTimes; }
    void setKeyTimes(const QList<double> &times) { m_keyTimes = times; }
    CalculationMode calculationMode() const { return m_mode; }
    void setCalculationMode(CalculationMode mode) { m_mode = mode; }

    // The value shown at the eased fraction `progress` of an iteration; none without values.
    QVariant valueAt(double progress) const;

    void apply(double t, AnimationTarget &target) const override;

private:
    double keyTime(int index, int count) const;

    QVariantList m_values;
    QList<double> m_keyTimes;
    CalculationMode m_mode = CalculationMode::Linear;
};
