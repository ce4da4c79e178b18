#include "ZVCheckCandDataSource.h"

bool ZVCheckCandDataSource::respondsTo(Optional method) const
{
    switch (method) {
    case Optional::candidatesCount:
    case Optional::canRemoveCandidateAtIndx:
    case Optional::emojiCandidateIndexs:
    case Optional::emojiCandidateAbsoluteIndexs:
    case Optional::locCloudCandidateIndex:
    case Optional::locCloudScrollCandidateIndex:
    case Optional::tipShowTimes:
    case Optional::canFixFirst:
    case Optional::hasFixFirst:
    case Optional::isPreference:
    case Optional::isPaging:
    case Optional::vModeShowType:
    case Optional::isDateFormat:
    case Optional::expressionCandiIndex:
        return true;
    default:
        return false;
    }
}

QStringList ZVCheckCandDataSource::candidates()
{
    return {QStringLiteral("苹果"), QString(), QStringLiteral("平锅"), QStringLiteral("平果"), QStringLiteral("萍果")};
}

QString ZVCheckCandDataSource::pinyinText()
{
    return QStringLiteral("ce'shi");
}

Font ZVCheckCandDataSource::userPreferedFont()
{
    return Font::systemFont(16);
}
