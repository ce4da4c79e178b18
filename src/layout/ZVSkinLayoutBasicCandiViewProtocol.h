#pragma once

#include "Font.h"
#include "Geometry.h"

#include <QList>
#include <QtGlobal>

#include <memory>

class View;
class ViewAnimation;
class ZVAnimBackgroundView;
class ZVAnimImageBtn;
class ZVCandTextView;
class ZVCommonTipView;
class ZVPinyinTextView;

// What a layout engine needs of the candidate window it lays out: the window's sub-views, its
// list of adorning (decorative picture) views, the user's font, its frame on screen and its
// mode flags. The window is a ZVShadowView that also answers ZVCandidateDelegateProtocol (the
// engines ask it isSystemSkin()); ZVSkinLayoutEngine::setCandiView() takes such a window.
// Main thread only.
class ZVSkinLayoutBasicCandiViewProtocol
{
public:
    virtual ~ZVSkinLayoutBasicCandiViewProtocol() = default;

    // The adorning views in the order they were added. The window owns the views in the list
    // and deletes those it takes out of it.
    virtual QList<View *> adorningViews() const = 0;
    // Null when the index is negative or not below the count.
    virtual View *adorningViewAtIndex(qint32 index) const = 0;
    // Appends a view (the window takes it over); it does not make it a sub-view.
    virtual void addAdorningView(View *view) = 0;
    virtual void removeAdorningView(View *view) = 0;
    // Takes every adorning view out of the window and empties the list.
    virtual void removeAllAdorningView() = 0;

    // The font the user chose for candidates; the null font when none.
    virtual Font userPreferedFont() = 0;
    // The window's frame on screen; the zero rect when it is not known.
    virtual Rect currWindFrame() = 0;
    // Single-line mode: no composition line.
    virtual bool singleLine() = 0;

    // The sub-views. Each lives as long as the window and is never null.
    virtual ZVAnimBackgroundView *bgView() const = 0;
    virtual ZVAnimImageBtn *pageUpBtn() const = 0;
    virtual ZVAnimImageBtn *pageDownBtn() const = 0;
    virtual ZVPinyinTextView *pinyinView() const = 0;
    virtual ZVCandTextView *candisView() const = 0;
    virtual ZVCommonTipView *comTipView() const = 0;
    // The running view animations (the scroll expand and close); the Mac engine stops and
    // drops them on each update.
    virtual QList<std::shared_ptr<ViewAnimation>> &arrOfAnimations() = 0;

    // The skin lies in the input method's own skin folder (not used by the engines).
    virtual bool isDefaultSkins() const = 0;
    virtual void setIsDefaultSkins(bool on) = 0;
    // V-mode (the calculator and function candidates).
    virtual bool isVmode() const = 0;
    virtual void setIsVmode(bool on) = 0;
    // The V-mode help tip replaces the candidates.
    virtual bool shouldVModeTip() const = 0;
    virtual void setShouldVModeTip(bool on) = 0;
    // The U-mode help tip replaces the candidates.
    virtual bool shouldUModeTip() const = 0;
    virtual void setShouldUModeTip(bool on) = 0;
    // The common tip bar is shown; the Mac engine turns it off where it is not allowed.
    virtual bool isComTip() const = 0;
    virtual void setIsComTip(bool on) = 0;
};
