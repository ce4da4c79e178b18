#pragma once

#include "Geometry.h"
#include "GuardedPointer.h"

#include <QtGlobal>

// What the candidate text view and the common tip bar tell the window that owns them. Main
// thread only. Required tellings are pure virtual; the optional ones do nothing, answer the
// zero rect or false unless the implementor provides them (and says so in respondsTo()).
class ZVCandidateDelegateProtocol : public Guarded
{
public:
    enum class Optional {
        showCandidateTips,
        closeCandidateTipsAtIndex,
        refreshWindow,
        currentWinFrame,
        buttonInTipViewClick,
        loadHandWritingBundle,
        isSystemSkin,
        setIsSystemSkin,
    };

    virtual ~ZVCandidateDelegateProtocol() = default;

    virtual bool respondsTo(Optional method) const
    {
        Q_UNUSED(method);
        return false;
    }

    // Required.
    virtual void selecteCandidateAtIndex(qint32 absoluteIndex) = 0;
    virtual void setCanPageUp(bool can) = 0;
    virtual void setCanPageDown(bool can) = 0;
    // The mouse went down on a removable candidate (cell index).
    virtual void prepareDeleteWordAtIndex(qint64 cellIndex) = 0;
    // That candidate was dragged out of the window.
    virtual void submitDeleteWord() = 0;

    // Optional.
    // `screenRect` in screen coordinates; `cellIndex` 36 stands for the whole window.
    virtual void showCandidateTips(const Rect &screenRect, qint32 cellIndex)
    {
        Q_UNUSED(screenRect);
        Q_UNUSED(cellIndex);
    }
    // -1 closes every tip.
    virtual void closeCandidateTipsAtIndex(qint32 cellIndex) { Q_UNUSED(cellIndex); }
    virtual void refreshWindow() {}
    // The window's frame in screen coordinates.
    virtual Rect currentWinFrame() { return Rect(); }
    // 1 the action button, 2 the other button.
    virtual void buttonInTipViewClick(qint64 button) { Q_UNUSED(button); }
    virtual void loadHandWritingBundle() {}
    // The skin is one of the input method's own skins.
    virtual bool isSystemSkin() const { return false; }
    virtual void setIsSystemSkin(bool systemSkin) { Q_UNUSED(systemSkin); }
};
