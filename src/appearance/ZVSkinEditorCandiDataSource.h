#pragma once

#include "ZVCandidateDataSourceProtocol.h"

// The fixed sample the editor shows the skin's candidate window with: the first page (five)
// of nine candidates, "测试" selected, a cloud result beside the third cell, one line, both
// page buttons active. It has no state; every answer is a constant.
class ZVSkinEditorCandiDataSource : public ZVCandidateDataSourceProtocol
{
public:
    // Every optional question of the protocol that the sample answers.
    bool respondsTo(Optional method) const override;

    // "测试", "侧视", "ce", "ceshi", "测" and an empty sixth entry.
    QStringList candidates() override;
    qint32 selectedCandIndex() override { return 0; }
    QString pinyinText() override;
    quint64 displayCursorLocation() override { return 5; }
    bool fetchMoreCandidates() override { return false; }
    qint32 cloudCandidateStatus() override { return 22; }
    qint32 cloudScrollCandidateStatus() override { return 0; }
    // The 16-point system font.
    Font userPreferedFont() override;
    quint64 candPageSize() override { return 5; }
    bool urlMode() override { return false; }
    bool numMode() override { return false; }
    bool singleLineMod() override { return true; }
    bool pageUp() override { return true; }
    bool pageDown() override { return true; }
    QString currentSkinPath() override { return QString(); }
    bool candAnimation() override { return false; }
    qint64 curRow() override { return 5; }
    bool isScrollCandi() override { return false; }
    bool currentScrollCandiState() override { return false; }
    bool shouldShowSingleUrl() override { return false; }
    void setShowSingleUrl(qint64) override {}

    // More candidates than the list holds, so that a page lies after the first.
    qint64 candidatesCount() override { return 9; }
    bool canRemoveCandidateAtIndx(qint32) override { return false; }
    QList<qint64> emojiCandidateIndexs() override { return {}; }
    QList<qint64> emojiCandidateAbsoluteIndexs() override { return {}; }
    qint64 locCloudCandidateIndex() override { return 2; }
    qint64 locCloudScrollCandidateIndex() override { return -1; }
    qint64 tipShowTimes() override { return 5; }
    bool canFixFirst(qint64) override { return false; }
    bool hasFixFirst(qint64) override { return false; }
    bool isPreference() override { return false; }
    bool isPaging() override { return false; }
    qint64 vModeShowType() override { return 0; }
    bool isDateFormat() override { return false; }
    qint64 expressionCandiIndex() override { return -1; }
};
