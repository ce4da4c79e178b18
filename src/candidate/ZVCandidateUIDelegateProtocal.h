#pragma once

#include "Geometry.h"
#include "GuardedPointer.h"

#include <QtGlobal>

// What the candidate window view tells the object that created it. Main thread only. The one
// required telling is pure virtual; the optional ones do nothing or answer the zero rect unless
// the implementor provides them (and says so in respondsTo(), which the window asks first).
class ZVCandidateUIDelegateProtocal : public Guarded
{
public:
    enum class Optional {
        prepareDeleteWordAtIndex,
        submitDeleteWord,
        showCandidateTips,
        closeCandidateTipsAtIndex,
        refreshWindow,
        windowFrame,
        currentWndRect,
        buttonInTipViewClick,
        loadHandWritingBundle,
    };

    virtual ~ZVCandidateUIDelegateProtocal() = default;

    virtual bool respondsTo(Optional method) const
    {
        Q_UNUSED(method);
        return false;
    }

    // Required: the user chose the candidate.
    virtual void commitCandidateAtIndex(qint32 absoluteIndex) = 0;

    // Optional.
    virtual void prepareDeleteWordAtIndex(qint64 cellIndex) { Q_UNUSED(cellIndex); }
    virtual void submitDeleteWord() {}
    virtual void showCandidateTips(const Rect &screenRect, qint32 cellIndex)
    {
        Q_UNUSED(screenRect);
        Q_UNUSED(cellIndex);
    }
    virtual void closeCandidateTipsAtIndex(qint32 cellIndex) { Q_UNUSED(cellIndex); }
    virtual void refreshWindow() {}
    // The frame of the window that holds the candidate window (for the layout engines).
    virtual Rect windowFrame() { return Rect(); }
    // That window's current frame (for the V-mode function list).
    virtual Rect currentWndRect() { return Rect(); }
    virtual void buttonInTipViewClick(qint64 button) { Q_UNUSED(button); }
    virtual void loadHandWritingBundle() {}
};
