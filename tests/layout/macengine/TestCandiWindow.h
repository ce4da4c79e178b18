/*
 * A test hands the window a skin and a picture source with setMacSkin, sets fields of the model or
 * flags of the window, and calls update, which has the engine compute the rects, applies them to
 * the sub-views and returns the whole rect. On the way the engine comes back to the window through
 * the layout protocol for its sub-views, adorning views and mode flags. The window and its two
 * text views share one model object, which none of them owns. The picture classes answer the
 * engine's requests for frames from a hash keyed by name.
 */
#pragma once

// A small candidate window made of the real sub-views, answering the layout and delegate
// protocols the way the input method's window does, over a model whose answers are fields;
// and an in-memory picture source. Shared by the engine tests and the layout benchmark.

#include "AnimationFrames.h"
#include "Image.h"
#include "ViewAnimation.h"
#include "ZVAnimBackgroundView.h"
#include "ZVAnimImageBtn.h"
#include "ZVCandTextView.h"
#include "ZVCandidateDataSourceProtocol.h"
#include "ZVCandidateDelegateProtocol.h"
#include "ZVCommonTipView.h"
#include "ZVImageNode.h"
#include "ZVMacSkinLayoutEngine.h"
#include "ZVMacSkinLayoutSourceLoaderProtocol.h"
#include "ZVPinyinTextView.h"
#include "ZVShadowView.h"
#include "ZVSkinLayoutBasicCandiViewProtocol.h"

#include <QHash>
#include <QStringList>

#include <memory>

// Nothing here announces a change: a test writes the fields directly and then runs the window's
// update.
class TestCandidates : public ZVCandidateDataSourceProtocol
{
public:
    // The count is taken from this list on each call, so the number of candidates and their texts
    // cannot disagree.
    QStringList list{QStringLiteral("一"), QStringLiteral("二"), QStringLiteral("三")};
    // Returned as it is, without a check against the list, so an emptied list still reports index
    // 0.
    qint32 selected = 0;
    quint64 pageSize = 5;
    Font userFont;
    bool single = true;
    bool scrollAvailable = false;
    bool scrollOn = false;
    qint64 row = 0;
    bool singleUrl = false;
    // These two are only reported by pageUp() and pageDown(), which turn no page. The defaults
    // describe a first page with another one after it.
    bool canPageUp = false;
    bool canPageDown = true;

    // One optional method is claimed, so a caller that asks first does without the others.
    bool respondsTo(Optional method) const override { return method == Optional::candidatesCount; }
    qint64 candidatesCount() override { return list.size(); }
    QStringList candidates() override { return list; }
    qint32 selectedCandIndex() override { return selected; }
    QString pinyinText() override { return QStringLiteral("ni"); }
    // Counted in letters of "ni", so 2 puts the cursor behind the last one.
    quint64 displayCursorLocation() override { return 2; }
    bool fetchMoreCandidates() override { return false; }
    qint32 cloudCandidateStatus() override { return 0; }
    qint32 cloudScrollCandidateStatus() override { return 0; }
    Font userPreferedFont() override { return userFont; }
    quint64 candPageSize() override { return pageSize; }
    bool urlMode() override { return false; }
    bool numMode() override { return false; }
    bool singleLineMod() override { return single; }
    bool pageUp() override { return canPageUp; }
    bool pageDown() override { return canPageDown; }
    QString currentSkinPath() override { return QString(); }
    bool candAnimation() override { return false; }
    qint64 curRow() override { return row; }
    bool isScrollCandi() override { return scrollAvailable; }
    bool currentScrollCandiState() override { return scrollOn; }
    bool shouldShowSingleUrl() override { return singleUrl; }
    void setShowSingleUrl(qint64) override {}
};

// One object plays three parts: it is the view that holds the sub-views, the engine's layout
// target, and the delegate of the candidate view and the tip bar.
class TestCandiWindow : public ZVShadowView,
                        public ZVSkinLayoutBasicCandiViewProtocol,
                        public ZVCandidateDelegateProtocol
{
public:
    // Besides being the delegate's answer, this switches off the restacking in setIsVmode, in both
    // directions.
    bool systemSkin = false;
    // Separate from the view's own frame: update does not write it, so a test that needs a certain
    // window position sets it here.
    Rect windowFrame;
    ZVMacSkinLayoutEngine engine;

    // The model is kept as a plain pointer and read without a null check, so it must be valid and
    // outlive the window. The 1 x 1 frame is only a start until the first update.
    explicit TestCandiWindow(TestCandidates *model)
        : ZVShadowView(Rect(0, 0, 1, 1)), m_model(model)
    {
        m_bg = new ZVAnimBackgroundView();
        m_bg->setAutoresizingMask(8);
        m_pinyin = new ZVPinyinTextView();
        m_cands = new ZVCandTextView();
        m_cands->setDelegate(this);
        m_cands->setWithoutAnimation(true);
        m_up = new ZVAnimImageBtn();
        m_down = new ZVAnimImageBtn();
        m_tip = new ZVCommonTipView();
        m_tip->setDelegate(this);
        // From the back: background, candidates, page-up, page-down, composition, tip bar.
        addSubview(m_bg);
        // Each call inserts next to a named sibling, so the order of the calls matters. After the
        // tip bar and the composition the stack is background, composition, tip bar; the
        // candidates then slip in directly above the background, and page-up and page-down each go
        // directly below the composition, which leaves page-down above page-up.
        addSubview(m_tip, Ordering::Above, m_bg);
        addSubview(m_pinyin, Ordering::Above, m_bg);
        addSubview(m_cands, Ordering::Above, m_bg);
        addSubview(m_up, Ordering::Below, m_pinyin);
        addSubview(m_down, Ordering::Below, m_pinyin);
        m_tip->setHidden(true);
        m_cands->setDataSource(model);
        m_pinyin->setDataSource(model);
        // Comes last because the engine reaches the sub-views through the getters, which have
        // nothing valid to return before this point.
        engine.setCandiView(this);
    }
    ~TestCandiWindow() override
    {
        // The text views still exist when this body ends, so they are detached from the model here
        // and their later teardown cannot reach it.
        removeAllAdorningView();
        m_cands->setDataSource(nullptr);
        m_pinyin->setDataSource(nullptr);
    }

    // The window's own order of work: a skin, then a layout and an update.
    void setMacSkin(const QSharedPointer<ZVCandViewNode> &skin,
                    const QSharedPointer<ZVSkinLayoutSourceLoaderProtocol> &source)
    {
        engine.setSkin(skin, source);
    }
    Rect update()
    {
        // The layout must run first, since updateView puts its results on the views. The rect is
        // kept from the layout because that is what the caller gets.
        const Rect whole = engine.layoutEverything();
        engine.updateView();
        return whole;
    }

    // Layout protocol.
    QList<View *> adorningViews() const override { return m_adornings; }
    // An index out of range gives null: with two adorning views, 0 and 1 answer a view, -1 and 2
    // do not.
    View *adorningViewAtIndex(qint32 index) const override
    {
        return index >= 0 && index < m_adornings.size() ? m_adornings[index] : nullptr;
    }
    // Listing a view hands it over for deletion by the remove methods or the destructor. It is not
    // made a sub-view here.
    void addAdorningView(View *view) override { m_adornings.append(view); }
    void removeAdorningView(View *view) override
    {
        // Only a listed view is deleted; for an unknown pointer, or one removed before, the call
        // does nothing.
        if (m_adornings.removeOne(view)) {
            view->removeFromSuperview();
            delete view;
        }
    }
    void removeAllAdorningView() override
    {
        // The member list is emptied before the first deletion, so code that runs during the
        // removal never finds a deleted view in it.
        const QList<View *> views = std::exchange(m_adornings, {});
        for (View *view : views) {
            view->removeFromSuperview();
            delete view;
        }
    }
    Font userPreferedFont() override { return m_model->userPreferedFont(); }
    Rect currWindFrame() override { return windowFrame; }
    bool singleLine() override { return m_model->singleLineMod(); }
    ZVAnimBackgroundView *bgView() const override { return m_bg; }
    ZVAnimImageBtn *pageUpBtn() const override { return m_up; }
    ZVAnimImageBtn *pageDownBtn() const override { return m_down; }
    ZVPinyinTextView *pinyinView() const override { return m_pinyin; }
    ZVCandTextView *candisView() const override { return m_cands; }
    ZVCommonTipView *comTipView() const override { return m_tip; }
    // Handed out by reference, so the engine works on the window's own list and not on a copy.
    QList<std::shared_ptr<ViewAnimation>> &arrOfAnimations() override { return m_animations; }
    bool isDefaultSkins() const override { return m_defaultSkins; }
    void setIsDefaultSkins(bool on) override { m_defaultSkins = on; }
    bool isVmode() const override { return m_vMode; }
    // Entering V-mode puts the page buttons (the arrows) in front; leaving it stacks the views
    // by level again.
    void setIsVmode(bool on) override
    {
        // m_vMode still holds the old mode here, which is how a repeated call with the same value
        // leaves the stacking alone. Adding a button that is already a sub-view moves it to the
        // front, page-down last and so topmost.
        if (on && !m_vMode && !systemSkin) {
            addSubview(m_up);
            addSubview(m_down);
        } else if (!on && m_vMode && !systemSkin) {
            engine.viewsLevelSort();
        }
        m_vMode = on;
        m_cands->setIsVMode(on);
    }
    bool shouldVModeTip() const override { return m_vModeTip; }
    void setShouldVModeTip(bool on) override
    {
        // The candidate view keeps its own copy of this flag, so both must be set together, as
        // with the V-mode and U-mode flags.
        m_vModeTip = on;
        m_cands->setShouldVModeTip(on);
    }
    bool shouldUModeTip() const override { return m_uModeTip; }
    void setShouldUModeTip(bool on) override
    {
        m_uModeTip = on;
        m_cands->setShouldUModeTip(on);
    }
    bool isComTip() const override { return m_comTip; }
    void setIsComTip(bool on) override { m_comTip = on; }

    // Delegate protocol.
    bool respondsTo(ZVCandidateDelegateProtocol::Optional method) const override
    {
        return method == ZVCandidateDelegateProtocol::Optional::isSystemSkin;
    }
    void selecteCandidateAtIndex(qint32) override {}
    // The button stores the opposite sense: can = false makes it inactive.
    void setCanPageUp(bool can) override { m_up->setInactive(!can); }
    void setCanPageDown(bool can) override { m_down->setInactive(!can); }
    void prepareDeleteWordAtIndex(qint64) override {}
    void submitDeleteWord() override {}
    bool isSystemSkin() const override { return systemSkin; }

private:
    TestCandidates *m_model;
    // The sub-views are created once in the constructor and never replaced, so the getters can be
    // used without a null check.
    ZVAnimBackgroundView *m_bg;
    ZVPinyinTextView *m_pinyin;
    ZVCandTextView *m_cands;
    ZVAnimImageBtn *m_up;
    ZVAnimImageBtn *m_down;
    ZVCommonTipView *m_tip;
    QList<View *> m_adornings;
    QList<std::shared_ptr<ViewAnimation>> m_animations;
    bool m_defaultSkins = false;
    bool m_vMode = false;
    bool m_vModeTip = false;
    bool m_uModeTip = false;
    bool m_comTip = false;
};

// Pictures by name, handed out by node; counts the questions it gets.
class MemoryPictures : public ZVMacSkinLayoutSourceLoaderProtocol
{
public:
    QHash<QString, Image> pictures;
    // Both counters grow with every request for frames, also when no picture has that name;
    // fileExistInSkin leaves them alone.
    int byNode = 0;
    int byName = 0;

    QSharedPointer<AnimationFrames> animationFramesByImageNode(const QSharedPointer<ZVImageNode> &node) override
    {
        ++byNode;
        // The node must not be null. An unknown name yields a default Image and is not added to
        // the hash, so fileExistInSkin goes on answering false for it.
        return AnimationFrames::animationFramesFromImage(pictures.value(node->imgName()));
    }
    QSharedPointer<AnimationFrames> animationFramesByName(const QString &name) override
    {
        ++byName;
        return AnimationFrames::animationFramesFromImage(pictures.value(name));
    }
    bool fileExistInSkin(const QString &name) override { return pictures.contains(name); }
};

// The same pictures, asked only by name.
class NamedPictures : public ZVSkinLayoutSourceLoaderProtocol
{
public:
    // Requests are passed on, so they are counted in memory.byName, while memory.byNode stays 0
    // because this protocol has no question by node.
    MemoryPictures memory;
    QSharedPointer<AnimationFrames> animationFramesByName(const QString &name) override
    {
        return memory.animationFramesByName(name);
    }
    bool fileExistInSkin(const QString &name) override { return memory.fileExistInSkin(name); }
};
