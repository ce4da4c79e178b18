/*
 * Supplies the padding key names from one shared list, built on first use, and derives prefixed
 * paths from it in the same order.
 */
#include "ZVPaddingKeys.h"

namespace paddingkeys {

const QStringList &keys()
{
    static const QStringList all{QStringLiteral("leftPadding"), QStringLiteral("rightPadding"),
                                 QStringLiteral("topPadding"), QStringLiteral("bottomPadding")};
    return all;
}

QStringList paths(const QString &prefix)
{
    QStringList result;
    for (const QString &key : keys())
        result.append(prefix + key);
    return result;
}

} // namespace paddingkeys
