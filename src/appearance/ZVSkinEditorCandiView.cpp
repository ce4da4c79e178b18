#include "ZVSkinEditorCandiView.h"

#include "Screen.h"
#include "ViewAnimation.h"
#include "ZVAnimBackgroundView.h"
#include "ZVAnimImageBtn.h"
#include "ZVAnimImageView.h"
#include "ZVCandTextView.h"
#include "ZVCandViewNode.h"
#include "ZVCandidateDataSourceProtocol.h"
#include "ZVCommonTipView.h"
#include "ZVImageLayerNode.h"
#include "ZVPinyinTextView.h"
#include "ZVSkinLayoutSourceLoaderProtocol.h"

#include <utility>

ZVSkinEditorCandiView::ZVSkinEditorCandiView(const Rect &frame) : ZVShadowView(frame)
{
    setup();
}

ZVSkinEditorCandiView::~ZVSkinEditorCandiView()
{
    // Decorative views not yet stacked have no superview to delete them.
    removeAllAdorningView();
    m_candisView->setDataSource(nullptr);
}

void ZVSkinEditorCandiView::setup()
{
    m_bgView = new ZVAnimBackgroundView();
    m_candisView = new ZVCandTextView();
    // No hover feedback and no dragging candidates out in the editor, and every layout shows
    // at once (an edit is seen where it lands, and a capture is what the input method draws).
    m_candisView->setMouseResponsible(false);
    m_candisView->setWithoutAnimation(true);
    // Needed by the layout engine, but the window is one line and never shows it.
    m_pinyinView = std::make_unique<ZVPinyinTextView>();
    m_pinyinView->setHidden(true);

    m_pageUpBtn = new ZVAnimImageBtn();
    m_pageDownBtn = new ZVAnimImageBtn();
    m_comTipView = new ZVCommonTipView();

    // The engine's level sort sets the final order.
    addSubview(m_bgView);
    addSubview(m_candisView);
    addSubview(m_comTipView, Ordering::Above, m_bgView);
    addSubview(m_pageUpBtn, Ordering::Below, m_bgView);
    addSubview(m_pageDownBtn, Ordering::Below, m_bgView);

    m_comTipView->setHidden(true);
    m_isComTip = false;
    m_isVmode = false;
    m_shouldUModeTip = false;

    m_candisView->setContentsScale(float(Screen::mainScreen().backingScaleFactor()));

    m_macSkinEngine.setCandiView(this);
}

void ZVSkinEditorCandiView::setCandiDataSource(const QSharedPointer<ZVCandidateDataSourceProtocol> &dataSource)
{
    // The text view holds the source without owning it: hand over the new one before the old
    // one may go.
    m_candisView->setDataSource(dataSource.data());
    m_dataSource = dataSource;
}

void ZVSkinEditorCandiView::showSkin(const QSharedPointer<ZVCandViewNode> &node,
                                     const QSharedPointer<ZVSkinLayoutSourceLoaderProtocol> &sourceLoader)
{
    m_macSkinEngine.setSkin(node, sourceLoader);
}

Rect ZVSkinEditorCandiView::updateView()
{
    const Rect whole = m_macSkinEngine.layoutEverything();
    m_macSkinEngine.updateView();
    m_pageUpBtn->setInactive(!(m_dataSource && m_dataSource->pageUp()));
    m_pageDownBtn->setInactive(!(m_dataSource && m_dataSource->pageDown()));
    return whole;
}

ZVAnimImageView *ZVSkinEditorCandiView::addAdorningViewFromNode(const QSharedPointer<ZVImageLayerNode> &node)
{
    return m_macSkinEngine.addAdorningViewFromNode(node);
}

void ZVSkinEditorCandiView::updateViewsLevel()
{
    m_macSkinEngine.viewsLevelSort();
}

Rect ZVSkinEditorCandiView::updateAdoringViewPos(View *view)
{
    if (!view)
        return Rect();
    const QSharedPointer<ZVImageLayerNode> layer = layerOf(view);
    int align = layer ? layer->align() : 0;
    // The engine does not write back the top-right placement of a tall middle-right picture;
    // ask it for the code it uses, so that the view stays where the layout put it.
    const qsizetype index = m_adornings.indexOf(view);
    if (index >= 0) {
        if (const int used = m_macSkinEngine.alignOfAdorningWithIndex(index))
            align = used;
    }
    const Rect frame = ZVMacSkinLayoutEngine::layoutLayerRect(view->frame(), m_bgView->frame(), align,
                                                              layer ? layer->padding() : nullptr);
    view->setFrame(frame);
    return frame;
}

Rect ZVSkinEditorCandiView::updateAnimationViewImages(ZVAnimImageView *view)
{
    if (!view)
        return Rect();
    m_macSkinEngine.setupViewImages(view, layerOf(view));
    view->showAnimations();
    return view->frame();
}

void ZVSkinEditorCandiView::updateDefaultPageBtnColor(const Color &color)
{
    m_macSkinEngine.setPageUpDownColor(color);
    reloadPageButton(m_pageUpBtn);
    reloadPageButton(m_pageDownBtn);
}

void ZVSkinEditorCandiView::reloadPageButton(ZVAnimImageBtn *button)
{
    m_macSkinEngine.setupViewImages(button, layerOf(button));
    button->showAnimations();
}

QSharedPointer<ZVImageLayerNode> ZVSkinEditorCandiView::layerOf(const View *view)
{
    return view ? ZVModelObject::sharedObject<ZVImageLayerNode>(view->tagObj()) : nullptr;
}

View *ZVSkinEditorCandiView::adorningViewAtIndex(qint32 index) const
{
    return index >= 0 && index < m_adornings.size() ? m_adornings.at(index) : nullptr;
}

void ZVSkinEditorCandiView::addAdorningView(View *view)
{
    if (view)
        m_adornings.append(view);
}

void ZVSkinEditorCandiView::removeAdorningView(View *view)
{
    if (!m_adornings.removeOne(view))
        return;
    view->removeFromSuperview();
    delete view;
}

void ZVSkinEditorCandiView::removeAllAdorningView()
{
    const QList<View *> views = std::exchange(m_adornings, {});
    for (View *view : views) {
        view->removeFromSuperview();
        delete view;
    }
}

bool ZVSkinEditorCandiView::respondsTo(ZVCandidateDelegateProtocol::Optional method) const
{
    return method == ZVCandidateDelegateProtocol::Optional::isSystemSkin
           || method == ZVCandidateDelegateProtocol::Optional::setIsSystemSkin;
}
