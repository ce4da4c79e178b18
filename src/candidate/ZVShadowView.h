#pragma once

#include "Color.h"
#include "View.h"
#include "ZVPadding.h"

#include <QSharedPointer>

#include <optional>

class ZVShadowNode;

// The base view of every candidate-window surface that casts the skin's shadow. It turns a
// skin shadow into its layer's shadow and works out the room the shadow needs around the view
// (for the radius r and for 2r), which the layout engines add to the window.
//
// The four shadow values are reachable by key-value coding (the editor's canvas sets them by
// key path) and every change of one is reported to key-value observers.
class ZVShadowView : public View
{
    Q_OBJECT
    Q_PROPERTY(bool shadowAvailable READ shadowAvailable WRITE setShadowAvailable)
    // A Color, or none for no colour.
    Q_PROPERTY(QVariant shadowColor READ shadowColorValue WRITE setShadowColorValue)
    Q_PROPERTY(float shadowR READ shadowR WRITE setShadowR)
    Q_PROPERTY(Point shadowOffset READ shadowOffset WRITE setShadowOffset)
public:
    explicit ZVShadowView(const Rect &frame = Rect());

    // Radius, offset and colour of the node, shadow on; without a node radius 0, offset zero,
    // shadow off. The node's own on/off flag is applied separately (setShadowAvailable).
    // Afterwards the layer no longer clips to its bounds, so the shadow shows.
    void setSkinShadow(const QSharedPointer<ZVShadowNode> &shadow);

    bool shadowAvailable() const { return m_shadowAvailable; }
    // Off keeps the stored radius and offset, so switching on again restores them.
    void setShadowAvailable(bool available);

    std::optional<Color> shadowColor() const { return m_shadowColor; }
    // A colour also makes the layer's shadow opaque; none clears it and makes it transparent.
    void setShadowColor(const std::optional<Color> &color);
    // The colour as the property: a Color, or none; anything else counts as none.
    QVariant shadowColorValue() const;
    void setShadowColorValue(const QVariant &color);

    float shadowR() const { return m_shadowR; }
    void setShadowR(float radius);
    Point shadowOffset() const { return m_shadowOffset; }
    void setShadowOffset(Point offset);

    // Applies a radius and offset to the layer (over 0.1 s) and recomputes the paddings; the
    // stored radius and offset stay as they are.
    void setShadowRadius(float radius, Point offset);

    // left = max(0, r - dx), right = max(0, r + dx), top = max(0, r + dy),
    // bottom = max(0, r - dy), in single precision.
    static _ZVPadding shadowPaddingByRadius(float radius, Point offset);

    _ZVPadding shadowPadding() const { return m_shadowPadding; }
    // Zero while disableShadowLengthPadding() is on.
    _ZVPadding shadowLengthPadding() const;
    bool disableShadowLengthPadding() const { return m_disableShadowLengthPadding; }
    void setDisableShadowLengthPadding(bool disable) { m_disableShadowLengthPadding = disable; }

private:
    struct ShadowValues
    {
        bool available;
        std::optional<Color> color;
        float radius;
        Point offset;
    };
    ShadowValues shadowValues() const;
    // Tells the observers of each value that differs from `before`.
    void reportShadowChanges(const ShadowValues &before);

    _ZVPadding m_shadowPadding;
    _ZVPadding m_shadowLengthPadding;
    float m_shadowR = 0;
    Point m_shadowOffset;
    std::optional<Color> m_shadowColor;
    bool m_shadowAvailable = false;
    bool m_disableShadowLengthPadding = false;
};
