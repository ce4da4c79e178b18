#include "ZVCheckCandDataSource.h"

QStringList ZVCheckCandDataSource::candidates()
{
    return {QStringLiteral("苹果"), QString(), QStringLiteral("平锅"), QStringLiteral("平果"), QStringLiteral("萍果")};
}
