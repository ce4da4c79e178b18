#pragma once

#include "Font.h"
#include "Geometry.h"
#include "Image.h"
#include "ZVCandiViewSettingProtocol.h"
#include "ZVCandidateDelegateProtocol.h"
#include "ZVShadowView.h"
#include "ZVSkinLayoutBasicCandiViewProtocol.h"

#include <QList>
#include <QSharedPointer>
#include <QString>

#include <memory>

class ViewAnimation;
class ZVAnimBackgroundView;
class ZVAnimImageBtn;
class ZVCandTextView;
class ZVCandViewNode;
class ZVCandidateDataSourceProtocol;
class ZVCandidateUIDelegateProtocal;
class ZVCommonTipView;
class ZVMacSkinLayoutEngine;
class ZVPCSkinLayoutEngine;
class ZVPinyinTextView;
class ZVSkinLayoutEngine;

// The input method's candidate window: the one view that holds the animated background, the
// composition line, the candidate text view, the page buttons, the common tip bar and the
// adorning views (a Mac skin's decorative pictures, or a PC skin's passport, menu and custom
// buttons). It does not lay itself out: it owns a Mac and a PC layout engine, made on first
// use, of which the one given the last skin is current and fills and places the sub-views.
//
// Order of work: setDataSource() and setDelegate(), a skin (setMacSkin() or setPcSkin(), then
// setSkinName()), and updateView() after every change of candidates or mode; capture() lays
// the window out and draws it into a picture (the window need not be in a Window).
//
// The window owns its engines, its sub-views and the adorning views in its list. The data
// source and the delegate are not owned (their owner usually owns the window): once either is
// destroyed the window and its sub-views see none. Main thread only; the Info.plist read of the
// set-up runs on a worker and hands its answer back to the main queue, and is dropped when the
// window is gone by then.
class ZVCandidatesView3 : public ZVShadowView,
                          public ZVSkinLayoutBasicCandiViewProtocol,
                          public ZVCandidateDelegateProtocol,
                          public ZVCandiViewSettingProtocol
{
    Q_OBJECT
public:
    explicit ZVCandidatesView3(const Rect &frame = Rect());
    ~ZVCandidatesView3() override;

    // The model; also given to the candidate text view and the composition line.
    ZVCandidateDataSourceProtocol *dataSource() const { return m_dataSource; }
    void setDataSource(ZVCandidateDataSourceProtocol *dataSource);
    // The owner, told what the user does.
    ZVCandidateUIDelegateProtocal *delegate() const { return m_delegate; }
    void setDelegate(ZVCandidateUIDelegateProtocal *delegate);

    // Skins. Each setter makes its engine (once per window) current and makes the other
    // engine drop what its skin put into the window; the other engine is kept for reuse.
    void setMacSkin(const QSharedPointer<ZVCandViewNode> &skin,
                    const QSharedPointer<ZVSkinLayoutSourceLoaderProtocol> &sourceLoader) override;
    // The engine takes the window's single-line mode with the setting.
    void setPcSkin(const _ZVSkinSetting &setting,
                   const QSharedPointer<ZVSkinLayoutSourceLoaderProtocol> &sourceLoader) override;
    // Kept in the Mac engine, whichever engine is current; nothing is kept before the first
    // Mac skin.
    void setSkinName(const QString &name, const QString &skinID) override;
    // True when the Mac engine is current, and for a window that has no engine yet.
    bool isMacSkin() const;

    // The current engine's font, then updateView().
    void setCurrentFont(const Font &font);
    // The current engine's fonts and anchor point; the null font and the zero point without one.
    Font currentFont() const;
    Font defaultFont() const;
    Point anchorPoint() const;

    ZVMacSkinLayoutEngine *macSkinEngine() const { return m_macSkinEngine.get(); }
    ZVPCSkinLayoutEngine *pcSkinEngine() const { return m_pcSkinEngine.get(); }
    ZVSkinLayoutEngine *currentSkinEngine() const { return m_currentSkinEngine; }
    // Kept for callers; the window itself does not read it.
    QSharedPointer<ZVCandViewNode> macSkinCandi() const { return m_macSkinCandi; }
    void setMacSkinCandi(const QSharedPointer<ZVCandViewNode> &skin) { m_macSkinCandi = skin; }
    // 1 when the application's Info.plist says "ZVCandiTipClick", else 0; given to the
    // candidate text view.
    qint32 fetchMoreActionStyle() const { return m_fetchMoreActionStyle; }

    // The input method's own skin folder ("Contents/Resources/Skins/" of its bundle); a null
    // string when no input method is installed.
    static QString getSystemImSkinPath();
    // Sets isSystemSkin() and isDefaultSkins() for a skin in `skinPath`, by the current
    // engine's skin id and name and the input method's "SystemSkins.plist".
    void checkSkinTypeWithSkinPath(const QString &skinPath);
    // A new button placed directly behind the composition line.
    ZVAnimImageBtn *createDefaultSubAnimBtn();

    // Lays the window out with the current engine (a Mac engine without a skin when there is
    // none yet) and runs the scroll expand or close animation when scroll mode switched.
    void updateView();
    // The window laid out and drawn at its laid-out size (the rect the engine answers, also
    // the window's frame afterwards), at the window's or the main screen's scale; null without
    // a skin or when the layout has no finite, positive size. The page buttons show the data
    // source's hasPreviousPage() and hasNextPage() where it answers them (the pages are never
    // turned for a picture), else what the layout's paging found.
    Image capture();
    using View::capture;
    // The main screen's scale factor; asked again only when the main screen changes.
    static float currentScaleFactor();
    static void forgetScaleFactorForTesting();

    Rect candiRect() const;
    void getNonScrollBgHeightInPreference();
    // Lays the window out and gives the candidate text view the part of the background behind
    // it as its bgViewImg.
    void getNonScrollBgInZorviInput();
    // The picture candidate, from the candidate text view.
    Rect calcPicWinPos() const;
    bool shouldShowCustomPic() const;
    QString expressionCandiPath() const;

    // Scroll mode's animations. The system-skin ones also slide the background, the decorative
    // pictures (Mac) or the passport, menu and custom buttons (PC) with the window's bottom;
    // the others only reveal or hide the candidate rows through a mask.
    void scrollExpandAnimation();
    void scrollCloseAnimation();
    void scrollExpandNonSystemSkinAnimation();
    void scrollCloseNonSystemSkinAnimation();

    // ZVSkinLayoutBasicCandiViewProtocol.
    QList<View *> adorningViews() const override { return m_adornings; }
    View *adorningViewAtIndex(qint32 index) const override;
    void addAdorningView(View *view) override;
    void removeAdorningView(View *view) override;
    void removeAllAdorningView() override;
    Font userPreferedFont() override;
    // The delegate's windowFrame(); the zero rect without a delegate.
    Rect currWindFrame() override;
    bool singleLine() override;
    ZVAnimBackgroundView *bgView() const override { return m_bgView; }
    ZVAnimImageBtn *pageUpBtn() const override { return m_pageUpBtn; }
    ZVAnimImageBtn *pageDownBtn() const override { return m_pageDownBtn; }
    ZVPinyinTextView *pinyinView() const override { return m_pinyinView; }
    ZVCandTextView *candisView() const override { return m_candisView; }
    ZVCommonTipView *comTipView() const override { return m_comTipView; }
    QList<std::shared_ptr<ViewAnimation>> &arrOfAnimations() override { return m_arrOfAnimations; }
    bool isDefaultSkins() const override { return m_isDefaultSkins; }
    void setIsDefaultSkins(bool on) override { m_isDefaultSkins = on; }
    bool isVmode() const override { return m_isVMode; }
    // Entering V-mode puts the page buttons (the arrows) in front of everything; leaving it
    // stacks a Mac skin's views by level again. Neither for a system skin.
    void setIsVmode(bool on) override;
    bool shouldVModeTip() const override { return m_shouldVModeTip; }
    void setShouldVModeTip(bool on) override;
    bool shouldUModeTip() const override { return m_shouldUModeTip; }
    void setShouldUModeTip(bool on) override;
    bool isComTip() const override { return m_isComTip; }
    void setIsComTip(bool on) override { m_isComTip = on; }

    // ZVCandidateDelegateProtocol: passed on to the delegate where it answers them.
    bool respondsTo(ZVCandidateDelegateProtocol::Optional method) const override;
    void selecteCandidateAtIndex(qint32 absoluteIndex) override;
    void setCanPageUp(bool can) override;
    void setCanPageDown(bool can) override;
    void prepareDeleteWordAtIndex(qint64 cellIndex) override;
    void submitDeleteWord() override;
    void showCandidateTips(const Rect &screenRect, qint32 cellIndex) override;
    void closeCandidateTipsAtIndex(qint32 cellIndex) override;
    void refreshWindow() override;
    // The delegate's currentWndRect() when it answers it, else the zero rect.
    Rect currentWinFrame() override;
    // 1 the action button, 2 the other button of the common tip bar: counted in the data
    // source by the bar's tip type; the other button also closes the bar.
    void buttonInTipViewClick(qint64 button) override;
    void loadHandWritingBundle() override;
    bool isSystemSkin() const override { return m_isSystemSkin; }
    void setIsSystemSkin(bool systemSkin) override { m_isSystemSkin = systemSkin; }

private:
    void setup();
    void readFetchMoreActionStyle();
    void pageButtonClicked(ZVAnimImageBtn *button, bool pageUp);
    // The page buttons' activity from the model's paging questions, asked without turning.
    void showPagingOfModel();
    // Scroll animations.
    void slideCandidateMask(bool expand, bool systemSkin);
    void startViewAnimation(View *view, const Rect &start, const Rect &end, double seconds);
    void closeMacAdornings();
    void expandMacAdornings(const Rect &expandedBg, const Rect &shownBg);
    void closePcButtons();
    void expandPcButtons(const Rect &shownBg);

    GuardedPointer<ZVCandidateDataSourceProtocol> m_dataSource;
    GuardedPointer<ZVCandidateUIDelegateProtocal> m_delegate;
    ZVAnimBackgroundView *m_bgView = nullptr;
    ZVAnimImageBtn *m_pageUpBtn = nullptr;
    ZVAnimImageBtn *m_pageDownBtn = nullptr;
    QList<View *> m_adornings;
    QList<std::shared_ptr<ViewAnimation>> m_arrOfAnimations;
    ZVPinyinTextView *m_pinyinView = nullptr;
    ZVCandTextView *m_candisView = nullptr;
    ZVCommonTipView *m_comTipView = nullptr;
    QSharedPointer<ZVCandViewNode> m_macSkinCandi;
    std::unique_ptr<ZVPCSkinLayoutEngine> m_pcSkinEngine;
    std::unique_ptr<ZVMacSkinLayoutEngine> m_macSkinEngine;
    ZVSkinLayoutEngine *m_currentSkinEngine = nullptr;
    qint32 m_fetchMoreActionStyle = 0;
    bool m_isSystemSkin = false;
    bool m_isDefaultSkins = false;
    bool m_isVMode = false;
    bool m_shouldVModeTip = false;
    bool m_shouldUModeTip = false;
    bool m_isComTip = false;
};
