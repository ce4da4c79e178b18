#pragma once

#include "Color.h"
#include "Font.h"
#include "Geometry.h"
#include "TextAttributes.h"
#include "ZVPadding.h"
#include "ZVSkinPadding.h"

#include <QSharedPointer>
#include <QVariant>
#include <QVariantMap>

#include <optional>

// Small helpers shared by the Mac layout engine's files.
namespace macengine {

// A node as a view's or a picture's tag object; none for no node.
template <class Node>
QVariant tagOf(const QSharedPointer<Node> &node)
{
    return node ? QVariant::fromValue(node) : QVariant();
}

// What a text style holds itself, without the text defaults.
inline std::optional<Color> colorInStyle(const QVariantMap &style)
{
    const QVariant value = style.value(TextAttributes::foregroundColor);
    if (value.metaType() == QMetaType::fromType<Color>())
        return value.value<Color>();
    return std::nullopt;
}

inline Font fontInStyle(const QVariantMap &style)
{
    const QVariant value = style.value(TextAttributes::font);
    return value.metaType() == QMetaType::fromType<Font>() ? value.value<Font>() : Font();
}

inline _ZVPadding marginOf(const QSharedPointer<ZVSkinPadding> &padding)
{
    _ZVPadding margin;
    if (padding) {
        margin.left = float(padding->leftPadding());
        margin.right = float(padding->rightPadding());
        margin.top = float(padding->topPadding());
        margin.bottom = float(padding->bottomPadding());
    }
    return margin;
}

} // namespace macengine
