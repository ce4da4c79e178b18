#pragma once

#include <QString>
#include <QStringList>

// The keys of a layer padding's four sides as the pages and the canvas observe them, in the
// order left, right, top, bottom.
namespace paddingkeys {

// "leftPadding", "rightPadding", "topPadding", "bottomPadding".
const QStringList &keys();
// The four key paths under `prefix` (the padding's own path and a dot).
QStringList paths(const QString &prefix);

} // namespace paddingkeys
