#pragma once

#include "ZVCandTextView.h"
#include "ZVCandidateDelegateProtocol.h"
#include "ZVMacSkinLayoutEngine.h"
#include "ZVShadowView.h"
#include "ZVSkinLayoutBasicCandiViewProtocol.h"

#include <QList>
#include <QSharedPointer>

#include <memory>

class Color;
class ZVAnimImageView;
class ZVCandViewNode;
class ZVCandidateDataSourceProtocol;
class ZVImageLayerNode;
class ZVSkinLayoutSourceLoaderProtocol;

// The editor's own candidate window: a skin's candidate-window node drawn exactly as the input
// method draws it, by the input method's candidate views laid out by a Mac layout engine of
// its own. The candidates come from a data source (ZVSkinEditorCandiDataSource on the
// canvas, the check pages' own samples there). The window draws nothing itself; its sub-views
// do.
//
// The window is one line without a composition line, and its views ignore the mouse (the
// canvas handles it). Its sub-views, back to front, are the elements an owner works with: the
// background, the candidate text view, the common tip bar, the two page buttons and one view
// per decorative picture, stacked by their nodes' levels.
//
// Order of work for an owner:
//   setCandiDataSource(source);            // once
//   showSkin(candViewNode, pictureSource); // whenever the skin (or the page) is loaded again
//   Rect whole = updateView();             // after every change of skin, data or font size
//
// Main thread only.
class ZVSkinEditorCandiView : public ZVShadowView,
                              public ZVSkinLayoutBasicCandiViewProtocol,
                              public ZVCandidateDelegateProtocol
{
    Q_OBJECT
    // For key paths such as "candiView.candisView.candiColor".
    Q_PROPERTY(ZVCandTextView *candisView READ candisView CONSTANT)

public:
    explicit ZVSkinEditorCandiView(const Rect &frame = Rect());
    ~ZVSkinEditorCandiView() override;

    // The view keeps the data source alive as long as it uses it. An owner that is the data
    // source itself and outlives the view may hand over a pointer that does not delete
    // (QSharedPointer<...>(this, [](auto *) {})).
    void setCandiDataSource(const QSharedPointer<ZVCandidateDataSourceProtocol> &dataSource);
    QSharedPointer<ZVCandidateDataSourceProtocol> dataSource() const { return m_dataSource; }

    // Drops the previous skin (its shadows and every decorative view) and builds every
    // sub-view anew from the node: background, shadows, font and colours, page buttons, one
    // decorative view per decorative node, the stacking. A source that picks pictures by node
    // (ZVMacSkinLayoutSourceLoaderProtocol) is asked by node, any other by name.
    void showSkin(const QSharedPointer<ZVCandViewNode> &node,
                  const QSharedPointer<ZVSkinLayoutSourceLoaderProtocol> &sourceLoader);
    // Lays the window out and applies the frames, visibility and animations; then each page
    // button is inactive when the data source answers false to pageUp() / pageDown() (also
    // without a data source) and active otherwise. Answers the whole window rect (origin
    // (0, 0), in this view's superview's coordinates, which is also the frame the view
    // takes); the zero rect when there is nothing to show, and the view is then hidden.
    Rect updateView();

    // The window's offset from the text cursor (the engine's anchor point): with the
    // shadow-length padding disabled, the skin's cursor offset truncated with its y negated;
    // otherwise corrected by the shadow's extent first.
    Point anchorPoint() const { return m_macSkinEngine.anchorPoint(); }

    // A new decorative view for the node, with its pictures and its size, tagged with the
    // node, appended to adorningViews(). It becomes a sub-view at updateViewsLevel().
    ZVAnimImageView *addAdorningViewFromNode(const QSharedPointer<ZVImageLayerNode> &node);
    // The picture layer a view of the window draws (its tag object); none for no view.
    static QSharedPointer<ZVImageLayerNode> layerOf(const View *view);
    // Stacks the background, candidate text view, page buttons and decorative views as
    // sub-views by their nodes' levels (ascending; equal levels keep that order), the common
    // tip bar directly below the first element of level 1.
    void updateViewsLevel();
    // Places a page button or a decorative view by its tag node (alignment code and paddings)
    // against the background's frame; the size stays. Sets and answers the new frame. A
    // decorative view is aligned by the code the engine lays it out with (a middle-right
    // picture taller than the background sits top-right, see ZVMacSkinLayoutEngine).
    Rect updateAdoringViewPos(View *view);
    // Reloads the view's pictures from its tag node (the view takes the first picture's size,
    // its origin stays), plays them again and answers its frame.
    Rect updateAnimationViewImages(ZVAnimImageView *view);
    // The colour of the page buttons' built-in arrows (the disabled one is derived from it);
    // both buttons reload their pictures and play them again.
    void updateDefaultPageBtnColor(const Color &color);

    ZVMacSkinLayoutEngine &macSkinEngine() { return m_macSkinEngine; }
    // Its sub-views draw the window.
    bool drawsContent() const override { return false; }

    // Layout protocol.
    QList<View *> adorningViews() const override { return m_adornings; }
    View *adorningViewAtIndex(qint32 index) const override;
    void addAdorningView(View *view) override;
    void removeAdorningView(View *view) override;
    void removeAllAdorningView() override;
    // None: the skin's own font applies.
    Font userPreferedFont() override { return Font(); }
    Rect currWindFrame() override { return Rect(); }
    bool singleLine() override { return true; }
    ZVAnimBackgroundView *bgView() const override { return m_bgView; }
    ZVAnimImageBtn *pageUpBtn() const override { return m_pageUpBtn; }
    ZVAnimImageBtn *pageDownBtn() const override { return m_pageDownBtn; }
    // A composition line that is never part of the window (the canvas draws its own mark).
    ZVPinyinTextView *pinyinView() const override { return m_pinyinView.get(); }
    ZVCandTextView *candisView() const override { return m_candisView; }
    ZVCommonTipView *comTipView() const override { return m_comTipView; }
    QList<std::shared_ptr<ViewAnimation>> &arrOfAnimations() override { return m_arrOfAnimations; }
    bool isDefaultSkins() const override { return m_isDefaultSkins; }
    void setIsDefaultSkins(bool on) override { m_isDefaultSkins = on; }
    bool isVmode() const override { return m_isVmode; }
    void setIsVmode(bool on) override { m_isVmode = on; }
    bool shouldVModeTip() const override { return m_shouldVModeTip; }
    void setShouldVModeTip(bool on) override { m_shouldVModeTip = on; }
    bool shouldUModeTip() const override { return m_shouldUModeTip; }
    void setShouldUModeTip(bool on) override { m_shouldUModeTip = on; }
    bool isComTip() const override { return m_isComTip; }
    void setIsComTip(bool on) override { m_isComTip = on; }

    // Candidate delegate protocol: only the system-skin flag; every telling is ignored.
    bool respondsTo(ZVCandidateDelegateProtocol::Optional method) const override;
    void selecteCandidateAtIndex(qint32) override {}
    void setCanPageUp(bool) override {}
    void setCanPageDown(bool) override {}
    void prepareDeleteWordAtIndex(qint64) override {}
    void submitDeleteWord() override {}
    bool isSystemSkin() const override { return m_isSystemSkin; }
    void setIsSystemSkin(bool systemSkin) override { m_isSystemSkin = systemSkin; }

private:
    void setup();
    void reloadPageButton(ZVAnimImageBtn *button);

    ZVAnimBackgroundView *m_bgView = nullptr;
    ZVAnimImageBtn *m_pageUpBtn = nullptr;
    ZVAnimImageBtn *m_pageDownBtn = nullptr;
    QList<View *> m_adornings;
    QList<std::shared_ptr<ViewAnimation>> m_arrOfAnimations;
    std::unique_ptr<ZVPinyinTextView> m_pinyinView;
    ZVCandTextView *m_candisView = nullptr;
    ZVCommonTipView *m_comTipView = nullptr;
    ZVMacSkinLayoutEngine m_macSkinEngine;
    bool m_isSystemSkin = false;
    bool m_isDefaultSkins = false;
    bool m_isVmode = false;
    bool m_shouldVModeTip = false;
    bool m_shouldUModeTip = false;
    bool m_isComTip = false;
    QSharedPointer<ZVCandidateDataSourceProtocol> m_dataSource;
};
