#pragma once

#include "ZVCandidateDataSourceProtocol.h"

// The candidates the check pages show the skin with: the first page (five) of nine candidates
// "苹果", "", "平锅", "平果", "萍果" for "ce'shi", the first selected, a running cloud request
// beside the third cell, one line, in the 16-point system font; the page-up button inactive
// and the page-down button active. Every answer is a constant; the font check varies a few.
class ZVCheckCandDataSource : public ZVCandidateDataSourceProtocol
{
public:
    bool respondsTo(Optional method) const override;

    QStringList candidates() override;
    qint32 selectedCandIndex() override { return 0; }
    QString pinyinText() override;
    quint64 displayCursorLocation() override { return 5; }
    bool fetchMoreCandidates() override { return false; }
    qint32 cloudCandidateStatus() override { return 10; }
    qint32 cloudScrollCandidateStatus() override { return 0; }
    Font userPreferedFont() override;
    quint64 candPageSize() override { return 5; }
    bool urlMode() override { return false; }
    bool numMode() override { return false; }
    bool singleLineMod() override { return true; }
    bool pageUp() override { return false; }
    bool pageDown() override { return true; }
    QString currentSkinPath() override { return QString(); }
    bool candAnimation() override { return false; }
    qint64 curRow() override { return 5; }
    bool isScrollCandi() override { return false; }
    bool currentScrollCandiState() override { return false; }
    bool shouldShowSingleUrl() override { return false; }
    void setShowSingleUrl(qint64) override {}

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
