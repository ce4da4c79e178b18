/*
 * Supplies the fixed sample candidates and reports the two page queries as available, leaving
 * other optional methods to the base class.
 */
#include "ZVCheckCandDataSource.h"

bool ZVCheckCandDataSource::respondsTo(Optional method) const
{
    return method == Optional::hasPreviousPage || method == Optional::hasNextPage
           || ZVSkinEditorCandiDataSource::respondsTo(method);
}

QStringList ZVCheckCandDataSource::candidates()
{
    return {QStringLiteral("苹果"), QString(), QStringLiteral("平锅"), QStringLiteral("平果"), QStringLiteral("萍果")};
}
