#pragma once

#include "AnimationFrames.h"
#include "Image.h"
#include "ZVSkinLayoutEngine.h"

#include <QList>
#include <QPointer>
#include <QSharedPointer>

class View;
class ZVAnimImageBtn;
class ZVAnimImageView;
class ZVCandViewNode;
class ZVImageLayerNode;
class ZVImageNode;
class ZVSkinPadding;

// Lays out a candidate window from the skin model's candidate-window node: the background,
// the candidate text, the two page buttons (or the V-mode arrows) and the decorative pictures.
// setSkin() fills the window's sub-views with the skin's pictures, styles, margins, shadows and
// colours (the built-in look when the skin has no background picture) and makes a view per
// decorative picture; layoutEverything() computes every sub-view's rect and the window's whole
// rect (origin (0, 0)); updateView() applies them. Rects are in the window's coordinates:
// origin at the lower-left corner, y up, points.
//
// Setting a skin never writes into the skin model: a middle-right decorative picture taller
// than the background is placed top-right by the engine, the node keeps its alignment.
class ZVMacSkinLayoutEngine : public ZVSkinLayoutEngine
{
public:
    ZVMacSkinLayoutEngine();
    ~ZVMacSkinLayoutEngine() override;

    // Drops the previous skin, then builds and configures every sub-view for this one.
    void setSkin(const QSharedPointer<ZVCandViewNode> &skin,
                 const QSharedPointer<ZVSkinLayoutSourceLoaderProtocol> &sourceLoader);
    // Removes the skin shadows of the window and the candidate text view, the decorative
    // views, the picture source and the skin.
    void releaseSkinResource() override;

    QSharedPointer<ZVCandViewNode> macSkin() const { return m_macSkin; }
    void setMacSkin(const QSharedPointer<ZVCandViewNode> &skin) { m_macSkin = skin; }

    // The base behaviour, then the candidate text view's font.
    void setCurrentFont(const Font &font) override;
    // A colour other than the stored one is stored, and the inactive colour becomes the same
    // red, green and blue at alpha 97/255 (single precision). Built-in page pictures take the
    // colours when they are next made (setupViewImages).
    void setPageUpDownColor(const std::optional<Color> &color) override;

    // By node when the source picks pictures by node, else by the node's imgName; null for
    // no node or no picture.
    QSharedPointer<AnimationFrames> loadAnimationFramesByImageNode(const QSharedPointer<ZVImageNode> &node);
    // Loads the layer's pictures into the view: a view of exactly the class ZVAnimImageBtn
    // takes four (normal, hover, pressed, inactive), any other view one. A page button whose
    // normal or inactive picture does not load gets the built-in triangle. The view keeps its
    // origin and takes its first picture's size. False, with nothing changed, when the layer
    // has fewer pictures.
    bool setupViewImages(ZVAnimImageView *view, const QSharedPointer<ZVImageLayerNode> &layer);
    bool initAnimImageBtn(ZVAnimImageBtn *button, const QSharedPointer<ZVImageLayerNode> &layer);
    // A decorative picture view for the layer, appended to the window's adorning list (the
    // window owns it); it becomes a sub-view at viewsLevelSort(). Null without a window.
    ZVAnimImageView *addAdorningViewFromNode(const QSharedPointer<ZVImageLayerNode> &layer);
    // The rect of decorative picture `index` (in the order the views were added, counting the
    // views still in the window's list); the zero rect for any other index.
    Rect rectOfAdorningWithIndex(qint64 index) const;
    // The alignment code decorative picture `index` is placed by; 0 for any other index.
    int alignOfAdorningWithIndex(qint64 index) const;
    // The decorative picture views still in the window's list.
    qint64 adorningCount() const;
    // From now on the decorative view is placed by its layer's own alignment (23 included):
    // the editor's canvas calls this when it writes an alignment for a picture the user moved.
    void useLayerAlignmentOfAdorning(const View *view);

    // The steps of setting a skin.
    bool initEverything();
    void initVmodelAnimImageBtn();
    // Takes the skin colour (for the candidate text view) and the background's transparent
    // left and right margins from the background's first picture.
    void initSkinColor();
    static QSharedPointer<AnimationFrames> defaultBgFrames();
    static Image defaultPageBtnImageForPageup(bool pageUp, const Color &color);
    static Image arrowImageForLeft(bool left, Size size, const Color &color);

    // The layer rect moved inside the background rect by its two-digit alignment code (tens
    // the row: 1 top, 3 bottom; units the column: 1 left, 3 right; anything else centres and
    // ignores the padding); the size is kept.
    static Rect layoutLayerRect(const Rect &layerRect, const Rect &bgRect, int align,
                                const QSharedPointer<ZVSkinPadding> &padding);
    Rect layoutEverything() override;
    void updateView() override;
    // Stacks the background, candidates, page buttons and decorative pictures by the levels of
    // their layers (ascending, the last on top; equal levels keep this order), the common tip
    // bar directly below the last view of level 1.
    void viewsLevelSort();

    // Results of the last layout.
    Rect bgRect() const { return m_bgRect; }
    Rect candiRect() const { return m_candiRect; }
    Rect pageUpRect() const { return m_pageUpRect; }
    Rect pageDownRect() const { return m_pageDownRect; }
    Rect pageUpVRect() const { return m_pageUpVRect; }
    Rect pageDownVRect() const { return m_pageDownVRect; }
    Rect pinyinRect() const { return m_pinyinRect; }
    Rect comTipRect() const { return m_comTipRect; }
    Rect wholeRect() const { return m_wholeRect; }
    // How much taller the background picture was than the content outside scroll mode.
    float dy() const { return m_dy; }

private:
    struct Adorning
    {
        QPointer<ZVAnimImageView> view;
        QSharedPointer<ZVImageLayerNode> layer;
        Rect rect;
        // Aligned middle-right and taller than the background when it was made: placed
        // top-right until the layer is given another alignment.
        bool middleRightAsTopRight = false;
    };
    QList<Adorning> liveAdornings() const;
    void dropGoneAdornings();
    static int alignOf(const Adorning &adorning);

    QSharedPointer<ZVCandViewNode> m_macSkin;
    Rect m_bgRect;
    Rect m_candiRect;
    Rect m_pageUpRect;
    Rect m_pageDownRect;
    Rect m_pageUpVRect;
    Rect m_pageDownVRect;
    Rect m_pinyinRect;
    Rect m_comTipRect;
    QList<Adorning> m_adornings;
    Rect m_wholeRect;
    float m_dy = 0;
};
