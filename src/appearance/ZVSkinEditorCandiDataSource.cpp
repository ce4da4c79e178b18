/*
 * Answers the candidate window's questions with constants, so the preview looks the same each
 * time.
 */
#include "ZVSkinEditorCandiDataSource.h"

bool ZVSkinEditorCandiDataSource::respondsTo(Optional method) const
{
    // Lists the optional methods this class overrides; a newly overridden one needs its case here,
    // or it is reported as unanswered.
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

QStringList ZVSkinEditorCandiDataSource::candidates()
{
    // With candPageSize() at 5, the empty sixth entry falls outside the first page.
    return {QStringLiteral("测试"), QStringLiteral("侧视"), QStringLiteral("ce"),
            QStringLiteral("ceshi"), QStringLiteral("测"), QString()};
}

QString ZVSkinEditorCandiDataSource::pinyinText()
{
    // The apostrophe marks the syllable break in the "ceshi" candidate.
    return QStringLiteral("ce'shi");
}

Font ZVSkinEditorCandiDataSource::userPreferedFont()
{
    return Font::systemFont(16);
}
