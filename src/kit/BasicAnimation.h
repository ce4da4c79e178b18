#pragma once

#include "Animation.h"

// Animates a key path between two values. With from and to it runs from -> to; from and by:
// from -> from + by; by and to: to - by -> to; from alone: from -> the model value; to alone:
// the model value -> to; by alone: model -> model + by; none: the model value throughout.
class BasicAnimation : public PropertyAnimation
{
public:
    explicit BasicAnimation(const QString &keyPath = QString()) : PropertyAnimation(keyPath) {}

    static std::shared_ptr<BasicAnimation> withKeyPath(const QString &keyPath)
    {
        return std::make_shared<BasicAnimation>(keyPath);
    }

    AnimationPtr clone() const override { return std::make_shared<BasicAnimation>(*this); }

    const QVariant &fromValue() const { return m_from; }
    void setFromValue(const QVariant &v) { m_from = v; }
    const QVariant &toValue() const { return m_to; }
    void setToValue(const QVariant &v) { m_to = v; }
    const QVariant &byValue() const { return m_by; }
    void setByValue(const QVariant &v) { m_by = v; }

    void apply(double t, AnimationTarget &target) const override;

private:
    QVariant m_from;
    QVariant m_to;
    QVariant m_by;
};
