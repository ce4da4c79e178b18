#pragma once

#include "Font.h"
#include "GuardedPointer.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

// What the candidate views ask their model. Absolute indexes count from the first candidate of
// the whole list, cell indexes from the first cell shown; -1 means none. Main thread only.
//
// The required questions are pure virtual. Every optional one has the default answer a sender
// relies on when an implementor lacks it (false, 0, -1 for an index, an empty list, no text,
// nothing for a telling). A sender that keeps a fallback of its own asks respondsTo() first, so
// an implementor that answers an optional question says so there too.
class ZVCandidateDataSourceProtocol : public Guarded
{
public:
    // The optional questions, for respondsTo().
    enum class Optional {
        candidatesCount,
        canRemoveCandidateAtIndx,
        canShowTipsCandidateAtIndex,
        contactCandidateIndex,
        contactCandidateAbsoluteIndex,
        isPhoneCandidateAtIndex,
        phoneCandidateShowIndex,
        emojiCandidateIndexs,
        emojiCandidateAbsoluteIndexs,
        emojiWithTipCandidateIndexs,
        emojiWithTipCandidateAbsoluteIndexs,
        locCloudCandidateIndex,
        locCloudScrollCandidateIndex,
        tipShowTimes,
        setScrollMode,
        setTipShowTimes,
        canFixFirst,
        hasFixFirst,
        addFixFirst,
        removeFixFirst,
        isPreference,
        isPaging,
        vModeShowType,
        isDateFormat,
        expressionCandiIndex,
        showAccessTip,
        accessTipVersion,
        setAccessTipVersion,
        accessPicTipShowTimes,
        setAccessPicTipShowTimes,
        accessPunTipShowTimes,
        setAccessPunTipShowTimes,
        setAccessPicTipTotalShowTimes,
        setAccessPunTipTotalShowTimes,
        setAuthBtnClickCountByDefaultTip,
        setIgnoreBtnClickCountByDefaultTip,
        setAuthBtnClickCountByPuncTip,
        setIgnoreBtnClickCountByPuncTip,
        hasPreviousPage,
        hasNextPage,
    };

    virtual ~ZVCandidateDataSourceProtocol() = default;

    // Whether the implementor provides an optional method; the default provides none.
    virtual bool respondsTo(Optional method) const
    {
        Q_UNUSED(method);
        return false;
    }

    // Required.
    // Every candidate of the current input by absolute index; a picture candidate's entry is
    // the path of its picture file.
    virtual QStringList candidates() = 0;
    virtual qint32 selectedCandIndex() = 0;
    virtual QString pinyinText() = 0;
    // Caret position in the composition text, in characters.
    virtual quint64 displayCursorLocation() = 0;
    virtual bool fetchMoreCandidates() = 0;
    // 0 none, 10 request running, 21, 22, 23 cloud results, 30 failure.
    virtual qint32 cloudCandidateStatus() = 0;
    virtual qint32 cloudScrollCandidateStatus() = 0;
    // The null font when the user chose none.
    virtual Font userPreferedFont() = 0;
    // Candidates per page, and per row in scroll mode.
    virtual quint64 candPageSize() = 0;
    virtual bool urlMode() = 0;
    virtual bool numMode() = 0;
    virtual bool singleLineMod() = 0;
    // Turn the page; the answer says whether such a page exists.
    virtual bool pageUp() = 0;
    virtual bool pageDown() = 0;
    virtual QString currentSkinPath() = 0;
    virtual bool candAnimation() = 0;
    // In scroll mode, the row of the selection among the visible rows.
    virtual qint64 curRow() = 0;
    virtual bool isScrollCandi() = 0;
    virtual bool currentScrollCandiState() = 0;
    virtual bool shouldShowSingleUrl() = 0;
    virtual void setShowSingleUrl(qint64 value) = 0;

    // Optional.
    virtual qint64 candidatesCount() { return 0; }
    virtual bool canRemoveCandidateAtIndx(qint32 cellIndex) { Q_UNUSED(cellIndex); return false; }
    virtual bool canShowTipsCandidateAtIndex(qint32 cellIndex) { Q_UNUSED(cellIndex); return false; }
    virtual qint64 contactCandidateIndex() { return -1; }
    virtual qint64 contactCandidateAbsoluteIndex() { return -1; }
    virtual bool isPhoneCandidateAtIndex(qint64 cellIndex) { Q_UNUSED(cellIndex); return false; }
    virtual qint64 phoneCandidateShowIndex() { return -1; }
    virtual QList<qint64> emojiCandidateIndexs() { return {}; }
    virtual QList<qint64> emojiCandidateAbsoluteIndexs() { return {}; }
    virtual QList<qint64> emojiWithTipCandidateIndexs() { return {}; }
    virtual QList<qint64> emojiWithTipCandidateAbsoluteIndexs() { return {}; }
    virtual qint64 locCloudCandidateIndex() { return -1; }
    virtual qint64 locCloudScrollCandidateIndex() { return -1; }
    virtual qint64 tipShowTimes() { return 0; }
    virtual void setScrollMode(qint64 mode) { Q_UNUSED(mode); }
    virtual void setTipShowTimes(qint64 times) { Q_UNUSED(times); }
    virtual bool canFixFirst(qint64 absoluteIndex) { Q_UNUSED(absoluteIndex); return false; }
    virtual bool hasFixFirst(qint64 absoluteIndex) { Q_UNUSED(absoluteIndex); return false; }
    virtual void addFixFirst(qint64 absoluteIndex) { Q_UNUSED(absoluteIndex); }
    virtual void removeFixFirst(qint64 absoluteIndex) { Q_UNUSED(absoluteIndex); }
    virtual bool isPreference() { return false; }
    virtual bool isPaging() { return false; }
    virtual qint64 vModeShowType() { return 0; }
    virtual bool isDateFormat() { return false; }
    virtual qint64 expressionCandiIndex() { return -1; }
    // The tip-counter family.
    virtual bool showAccessTip() { return false; }
    virtual QString accessTipVersion() { return QString(); }
    virtual void setAccessTipVersion(const QString &version) { Q_UNUSED(version); }
    virtual qint64 accessPicTipShowTimes() { return 0; }
    virtual void setAccessPicTipShowTimes(qint64 times) { Q_UNUSED(times); }
    virtual qint64 accessPunTipShowTimes() { return 0; }
    virtual void setAccessPunTipShowTimes(qint64 times) { Q_UNUSED(times); }
    virtual void setAccessPicTipTotalShowTimes() {}
    virtual void setAccessPunTipTotalShowTimes() {}
    virtual void setAuthBtnClickCountByDefaultTip() {}
    virtual void setIgnoreBtnClickCountByDefaultTip() {}
    virtual void setAuthBtnClickCountByPuncTip() {}
    virtual void setIgnoreBtnClickCountByPuncTip() {}
    // Whether a page lies before or after the one shown, without turning (pageUp() and
    // pageDown() turn). The window asks them to show its page buttons when it is captured.
    virtual bool hasPreviousPage() { return false; }
    virtual bool hasNextPage() { return false; }
};
