/*
 * Fits a skin's pictures, text styles, margins, shadows and colours onto the sub-views of a
 * candidate window, and draws its own pictures where the skin's background or page arrows do not
 * load. setSkin() clears the old skin, stores the new source and node, then runs initEverything(),
 * whose steps depend on their order: the background frames come before the skin colour and the
 * decorative pictures, the page colour before the page buttons, the candidate styles before the
 * V-mode arrows. The decorative pictures are recorded in m_adornings beside the window's own list
 * of views, and liveAdornings() reconciles the two. Only sizes are settled here for the page
 * buttons and decorative pictures; the layout gives them their positions.
 */
#include "ZVMacSkinLayoutEngine.h"

#include "BitmapContext.h"
#include "Path.h"
#include "ScreenScale.h"
#include "TextAttributes.h"
#include "ZVAnimBackgroundView.h"
#include "ZVAnimImageBtn.h"
#include "ZVAnimImageView.h"
#include "ZVBGLayerNode.h"
#include "ZVCandLayerNode.h"
#include "ZVCandTextView.h"
#include "ZVCandViewNode.h"
#include "ZVImageLayerNode.h"
#include "ZVImageNode.h"
#include "ZVMacSkinLayoutEngineSupport.h"
#include "ZVMacSkinLayoutSourceLoaderProtocol.h"
#include "ZVPinyinTextView.h"
#include "ZVShadowNode.h"
#include "ZVShadowView.h"
#include "ZVSkinLayoutBasicCandiViewProtocol.h"
#include "ZVSkinPadding.h"

#include <QSet>

#include <algorithm>
#include <cmath>
#include <typeinfo>

using namespace macengine;

namespace {

// The built-in look's text styles.
QVariantMap builtInStyle(const Color &color)
{
    // The 18 points match the skin font that initEverything() sets together with these styles.
    return {{TextAttributes::font, QVariant::fromValue(Font::systemFont(18))},
            {TextAttributes::foregroundColor, QVariant::fromValue(color)}};
}

// Alpha is not looked at. In the premultiplied bitmap of initSkinColor() a fully transparent pixel
// has zero red, green and blue, so one test covers both transparent and opaque black edges.
bool isBlack(const BitmapContext::Pixel &p)
{
    return p.red == 0 && p.green == 0 && p.blue == 0;
}

} // namespace

ZVMacSkinLayoutEngine::ZVMacSkinLayoutEngine() = default;

ZVMacSkinLayoutEngine::~ZVMacSkinLayoutEngine() = default;

void ZVMacSkinLayoutEngine::setSkin(const QSharedPointer<ZVCandViewNode> &skin,
                                    const QSharedPointer<ZVSkinLayoutSourceLoaderProtocol> &sourceLoader)
{
    // Must come before the two setters, because it sets both the source and the skin to null.
    releaseSkinResource();
    setSourceLoader(sourceLoader);
    setMacSkin(skin);
    initEverything();
}

void ZVMacSkinLayoutEngine::releaseSkinResource()
{
    // Without a window there are no views to clean, but the records, the source and the skin are
    // still dropped below.
    if (ZVSkinLayoutBasicCandiViewProtocol *window = candiViewLayout()) {
        window->candisView()->setSkinShadow(nullptr);
        candiView()->setSkinShadow(nullptr);
        window->removeAllAdorningView();
    }
    // Each record shares ownership of its layer node, so clearing the list also lets go of the old
    // skin's layers.
    m_adornings.clear();
    setSourceLoader(nullptr);
    setMacSkin(nullptr);
}

void ZVMacSkinLayoutEngine::setCurrentFont(const Font &font)
{
    ZVSkinLayoutEngine::setCurrentFont(font);
    if (ZVSkinLayoutBasicCandiViewProtocol *window = candiViewLayout())
        window->candisView()->setFont(font);
}

void ZVMacSkinLayoutEngine::setPageUpDownColor(const std::optional<Color> &color)
{
    // An unchanged colour leaves the inactive colour alone as well, even if that was set
    // separately in between.
    if (color == pageUpDownColor())
        return;
    ZVSkinLayoutEngine::setPageUpDownColor(color);
    // With no colour the components are all 0, so the inactive colour becomes black at alpha
    // 97/255, about 0.38. The alpha of the given colour is not carried over.
    const Color c = color.value_or(Color::calibratedRGB(0, 0, 0, 0));
    setPageUpDownDisabledColor(Color::calibratedRGB(c.redComponent(), c.greenComponent(),
                                                    c.blueComponent(), double(97.0f / 255.0f)));
}

QSharedPointer<AnimationFrames> ZVMacSkinLayoutEngine::loadAnimationFramesByImageNode(
    const QSharedPointer<ZVImageNode> &node)
{
    const QSharedPointer<ZVSkinLayoutSourceLoaderProtocol> source = sourceLoader();
    // A null node is an ordinary case: a skin without a background node arrives here as null, and
    // the null result makes initEverything() choose the built-in look.
    if (!source || !node)
        return nullptr;
    // Asking by node is preferred, as the source then sees the whole node and not just its
    // imgName.
    if (const auto byNode = source.dynamicCast<ZVMacSkinLayoutSourceLoaderProtocol>())
        return byNode->animationFramesByImageNode(node);
    return source->animationFramesByName(node->imgName());
}

bool ZVMacSkinLayoutEngine::setupViewImages(ZVAnimImageView *view, const QSharedPointer<ZVImageLayerNode> &layer)
{
    if (!view)
        return false;
    // A subclass of the button counts as a plain picture view.
    auto *button = typeid(*view) == typeid(ZVAnimImageBtn) ? static_cast<ZVAnimImageBtn *>(view) : nullptr;
    // The button's four pictures are read by position: 0 normal, 1 hover, 2 pressed, 3 inactive.
    const int needed = button ? 4 : 1;
    const QList<QSharedPointer<ZVImageNode>> pictures = layer ? layer->imageNodes() : QList<QSharedPointer<ZVImageNode>>();
    // A button layer with three pictures stops here, since 3 < 4, and so does a null layer, whose
    // list is empty. The loop can therefore index the list without a check.
    if (pictures.size() < needed)
        return false;

    ZVSkinLayoutBasicCandiViewProtocol *window = candiViewLayout();
    // The buttons are recognised by identity with the window's own two, so any other button with a
    // picture that does not load simply gets null frames.
    const bool isPageUp = window && view == window->pageUpBtn();
    const bool isPageDown = window && view == window->pageDownBtn();
    for (int i = 0; i < needed; ++i) {
        QSharedPointer<AnimationFrames> frames = loadAnimationFramesByImageNode(pictures[i]);
        if (!frames && (i == 0 || i == 3) && (isPageUp || isPageDown)) {
            // Both colours are read at this moment and drawn into the picture, so a later colour
            // change does not reach it. Black is used only if no colour is stored.
            const Color color = (i == 0 ? pageUpDownColor() : pageUpDownDisabledColor()).value_or(Color::black());
            frames = AnimationFrames::animationFramesFromImage(defaultPageBtnImageForPageup(isPageUp, color));
        }
        if (frames)
            frames->setTagObj(tagOf(pictures[i]));
        // Cases 1 to 3 use the button pointer unchecked. That holds because the loop goes past 0
        // only when needed is 4, which requires a button.
        switch (i) {
        case 0:
            view->setAnimationFrames(frames);
            break;
        case 1:
            button->setHoverAnimationFrames(frames);
            break;
        case 2:
            button->setOnPressAnimationFrames(frames);
            break;
        default:
            button->setInactiveAniFramesAnimationFrames(frames);
            break;
        }
    }
    // Has to follow the loop, since the size is that of the pictures just given to the view.
    view->setFrame(Rect(view->frame().origin, view->maxImageSize()));
    return true;
}

bool ZVMacSkinLayoutEngine::initAnimImageBtn(ZVAnimImageBtn *button, const QSharedPointer<ZVImageLayerNode> &layer)
{
    return setupViewImages(button, layer);
}

ZVAnimImageView *ZVMacSkinLayoutEngine::addAdorningViewFromNode(const QSharedPointer<ZVImageLayerNode> &layer)
{
    ZVSkinLayoutBasicCandiViewProtocol *window = candiViewLayout();
    if (!window)
        return nullptr;
    dropGoneAdornings();
    auto *view = new ZVAnimImageView();
    // The result is ignored on purpose of keeping the count: a layer with no pictures still gets a
    // view and a record.
    setupViewImages(view, layer);
    view->setTagObj(tagOf(layer));
    window->addAdorningView(view);

    Adorning adorning;
    adorning.view = view;
    adorning.layer = layer;
    // Only the size matters here. layoutLayerRect() keeps it and replaces the origin on each
    // layout.
    adorning.rect = Rect(Point(), view->frame().size);
    // Code 23 is middle row, right column. A picture 80 high over a background 60 high is flagged
    // and placed as 13, top right; one 50 high stays at 23. The background must already have its
    // frames for this comparison.
    adorning.middleRightAsTopRight = layer && layer->align() == 23
                                     && view->frame().size.height > window->bgView()->maxImageSize().height;
    m_adornings.append(adorning);
    return view;
}

QList<ZVMacSkinLayoutEngine::Adorning> ZVMacSkinLayoutEngine::liveAdornings() const
{
    // The editor's canvas takes decorative pictures out of the window's list (and the layers
    // out of the skin) without telling the engine: only views still listed count, each with
    // its own layer.
    QList<Adorning> live;
    ZVSkinLayoutBasicCandiViewProtocol *window = candiViewLayout();
    if (!window)
        return live;
    const QList<View *> views = window->adorningViews();
    // A set, so that each record is looked up without walking the window's list again. The result
    // keeps the order of m_adornings, which is the order the indices refer to.
    const QSet<View *> listed(views.cbegin(), views.cend());
    for (const Adorning &adorning : m_adornings) {
        // The QPointer turns null when its view is destroyed, so it is tested first; a destroyed
        // view cannot match by a reused address.
        if (adorning.view && listed.contains(adorning.view.data()))
            live.append(adorning);
    }
    return live;
}

// Without a window liveAdornings() is empty and this would drop every record; both callers return
// before this point in that case.
void ZVMacSkinLayoutEngine::dropGoneAdornings()
{
    m_adornings = liveAdornings();
}

int ZVMacSkinLayoutEngine::alignOf(const Adorning &adorning)
{
    // A record without a layer gets 0, which layoutLayerRect() treats as centred in both
    // directions.
    const int align = adorning.layer ? adorning.layer->align() : 0;
    return align == 23 && adorning.middleRightAsTopRight ? 13 : align;
}

Rect ZVMacSkinLayoutEngine::rectOfAdorningWithIndex(qint64 index) const
{
    // Filtered afresh on each call, so the indices are right even before the next layout prunes
    // the records. When a view leaves the window's list, the ones after it move down by one.
    const QList<Adorning> live = liveAdornings();
    return index >= 0 && index < live.size() ? live[index].rect : Rect();
}

int ZVMacSkinLayoutEngine::alignOfAdorningWithIndex(qint64 index) const
{
    const QList<Adorning> live = liveAdornings();
    return index >= 0 && index < live.size() ? alignOf(live[index]) : 0;
}

void ZVMacSkinLayoutEngine::useLayerAlignmentOfAdorning(const View *view)
{
    // Clears the flag only. The rect changes at the next layoutEverything(), and a view with no
    // record has no effect.
    for (Adorning &adorning : m_adornings) {
        if (adorning.view == view)
            adorning.middleRightAsTopRight = false;
    }
}

qint64 ZVMacSkinLayoutEngine::adorningCount() const
{
    return liveAdornings().size();
}

bool ZVMacSkinLayoutEngine::initEverything()
{
    ZVSkinLayoutBasicCandiViewProtocol *window = candiViewLayout();
    if (!window)
        return false;
    ZVShadowView *windowView = candiView();
    ZVCandTextView *candidates = window->candisView();
    ZVAnimBackgroundView *background = window->bgView();

    background->setSepLineColor(std::nullopt);
    window->pinyinView()->setHidden(true);

    const QSharedPointer<ZVCandViewNode> skin = macSkin();
    const QSharedPointer<ZVBGLayerNode> bgNode = skin ? skin->bgNode() : nullptr;
    const QSharedPointer<ZVCandLayerNode> candNode = skin ? skin->candLayerNode() : nullptr;
    const QSharedPointer<ZVImageNode> bgPicture = bgNode ? bgNode->imgNode() : nullptr;
    const QVariantMap style = candNode ? candNode->style() : QVariantMap();

    QSharedPointer<AnimationFrames> frames = loadAnimationFramesByImageNode(bgPicture);
    // The background alone decides the look. If it does not load, the built-in styles, margins and
    // anchor are used together, yet the skin's candidate shadow, page buttons and decorative
    // pictures are still applied further down.
    if (frames) {
        // Non-null frames imply a non-null bgPicture, and that implies a non-null bgNode, so
        // neither is checked in this branch.
        frames->setScaleTpyeWithCenterRect(bgPicture->stretchCenter(), bgPicture->stretchTypeH(),
                                           bgPicture->stretchTypeV());
        const QSharedPointer<ZVShadowNode> shadow = bgNode->shadowNode();
        windowView->setSkinShadow(shadow);
        windowView->setShadowAvailable(shadow && shadow->available());
        setPageUpDownColor(colorInStyle(style));
        setSkinFont(fontInStyle(style));
        // The style may hold no colour, and the call above then cleared the stored one. A colour
        // is needed before the page buttons are filled.
        if (!pageUpDownColor())
            setPageUpDownColor(Color::systemBlue());
        candidates->setCandiStyle(style, candNode ? candNode->hotStyle() : QVariantMap());
        candidates->setMargin(marginOf(candNode ? candNode->padding() : nullptr));
        setAnchorPoint(bgNode->cursorOffset());
    } else {
        frames = defaultBgFrames();
        // The centre leaves 3 points on each side of the 16-point picture (3 + 10 + 3), enough to
        // keep the rounded corners and both border lines out of the stretched area.
        frames->setScaleTpyeWithCenterRect(Rect(3, 3, 10, 10), 0, 0);
        auto shadow = QSharedPointer<ZVShadowNode>::create();
        shadow->setRadius(3);
        shadow->setOffset(Point{0, -5});
        shadow->setColor(Color::black().withAlpha(63.0 / 255));
        shadow->setAvailable(true);
        windowView->setSkinShadow(shadow);
        windowView->setShadowAvailable(true);
        // A colour that is already stored is kept; blue only fills an empty one.
        if (!pageUpDownColor())
            setPageUpDownColor(Color::systemBlue());
        candidates->setCandiStyle(builtInStyle(Color::black().withAlpha(0.8)),
                                  builtInStyle(Color::calibratedRGB(0, 128.0 / 255, 1, 1)));
        setSkinFont(Font::systemFont(18));
        _ZVPadding margin;
        margin.left = 11;
        margin.right = 5;
        margin.top = 4;
        margin.bottom = 5;
        candidates->setMargin(margin);
        setAnchorPoint(Point{0, 1});
    }

    const QSharedPointer<ZVShadowNode> candShadow = candNode ? candNode->shadowNode() : nullptr;
    candidates->setSkinShadow(candShadow);
    candidates->setShadowAvailable(candShadow && candShadow->available());

    background->setAnimationFrames(frames);
    // Reads the first frame back from the background view, so the frames must be set just before.
    initSkinColor();

    // The user's font wins over the style's font. With neither, 16 points becomes the skin font
    // too, replacing what the branches above stored.
    Font font = window->userPreferedFont();
    if (font.isNull())
        font = fontInStyle(style);
    if (font.isNull()) {
        font = Font::systemFont(16);
        setSkinFont(font);
        candidates->setFont(font);
    }
    setCurrentFont(font);

    const QSharedPointer<ZVImageLayerNode> pageUpNode = skin ? skin->pageUpNode() : nullptr;
    const QSharedPointer<ZVImageLayerNode> pageDownNode = skin ? skin->pageDownNode() : nullptr;
    initAnimImageBtn(window->pageUpBtn(), pageUpNode);
    window->pageUpBtn()->setTagObj(tagOf(pageUpNode));
    initAnimImageBtn(window->pageDownBtn(), pageDownNode);
    window->pageDownBtn()->setTagObj(tagOf(pageDownNode));

    // Takes its colours from the candidate view, so the candidate styles must be in place.
    initVmodelAnimImageBtn();

    // The layout reads these sizes back through layoutLayerRect(); the origins are filled in
    // there.
    m_pageUpRect.size = window->pageUpBtn()->maxImageSize();
    m_pageDownRect.size = window->pageDownBtn()->maxImageSize();

    // Only the records are emptied. setSkin() has already had the views removed through
    // releaseSkinResource().
    m_adornings.clear();
    if (skin) {
        for (const QSharedPointer<ZVImageLayerNode> &layer : skin->charNodesArr())
            addAdorningViewFromNode(layer);
    }

    // Comes after the loop because the new decorative views join the window as sub-views in this
    // step.
    viewsLevelSort();

    // Both branches above store a fresh anchor, so running this method again does not add the
    // shadow adjustment twice.
    Point anchor = anchorPoint();
    if (!windowView->disableShadowLengthPadding()) {
        // Moves the anchor by the room the shadow takes. With a layer shadow radius of 3 and
        // offset (0, -5), a is 6, b is -6 and c is 1, so the anchor (0, 1) becomes (-6, 0). A
        // shadow that does not reach past an edge adds nothing there.
        const float a = float(2 * windowView->layer()->shadowRadius());
        const Size offset = windowView->layer()->shadowOffset();
        const float b = float(offset.width) - a;
        const float c = float(offset.height) + a;
        anchor.x += std::min(0.0f, b);
        anchor.y -= std::max(0.0f, c);
    }
    // The stored y is negated.
    setAnchorPoint(Point{std::trunc(anchor.x), -std::trunc(anchor.y)});
    return false;
}

void ZVMacSkinLayoutEngine::initVmodelAnimImageBtn()
{
    ZVSkinLayoutBasicCandiViewProtocol *window = candiViewLayout();
    if (!window)
        return;
    ZVCandTextView *candidates = window->candisView();
    ZVAnimImageBtn *pageUp = window->pageUpBtn();
    ZVAnimImageBtn *pageDown = window->pageDownBtn();
    Size size = pageUp->vmodeSize();
    // layoutEverything() falls back to the same 6 by 9, so the arrow pictures and their rects
    // agree; change both together.
    if (isZeroSize(size))
        size = Size{6, 9};

    const auto arrows = [&](const Color &color) {
        return std::pair{AnimationFrames::animationFramesFromImage(arrowImageForLeft(true, size, color)),
                         AnimationFrames::animationFramesFromImage(arrowImageForLeft(false, size, color))};
    };
    // The colour in candsAttr() is only a condition here; the arrows are drawn in
    // selectedCandiColor() at half alpha. Without it the inactive frames stay as they were.
    if (colorInStyle(candidates->candsAttr())) {
        const auto [left, right] = arrows(candidates->selectedCandiColor().withAlpha(0.5));
        pageUp->setVModeInactiveAniFrames(left);
        pageDown->setVModeInactiveAniFrames(right);
    }
    if (const std::optional<Color> selected = colorInStyle(candidates->onSelectedCandsAttr())) {
        const auto [left, right] = arrows(*selected);
        pageUp->setVModeActiveAniFrames(left);
        pageDown->setVModeActiveAniFrames(right);
    }
}

void ZVMacSkinLayoutEngine::initSkinColor()
{
    ZVSkinLayoutBasicCandiViewProtocol *window = candiViewLayout();
    if (!window)
        return;
    const Image picture = window->bgView()->firstFrame();
    const int w = std::max(0, int(std::trunc(picture.size().width)));
    const int h = std::max(0, int(std::trunc(picture.size().height)));
    // Premultiplied, so that transparent pixels read as black like the picture's black edge.
    BitmapContext bitmap(w, h, BitmapContext::Format::PremultipliedRGBA, 1.0);
    if (!picture.isNull())
        bitmap.drawImage(picture, Rect(Point(), picture.size()), Rect(), CompositeOp::Copy, 1.0);

    // The scan runs down the middle column first, then along the row it finds, so corners and
    // uneven edges do not disturb the result.
    const int column = int(w * 0.5);
    int top = 0;
    int bottom = 0;
    while (top < h && isBlack(bitmap.pixel(column, top)))
        ++top;
    while (bottom < h && isBlack(bitmap.pixel(column, h - 1 - bottom)))
        ++bottom;
    // The middle of what lies between the black edges: for h 40, top 4 and bottom 10 the row is 26
    // / 2 + 4 = 17. In a wholly black column top and bottom both reach 40, and the formula still
    // gives 20, the middle row.
    const int row = int((h - top - bottom) * 0.5 + top);
    window->candisView()->setSkinColor(bitmap.colorAt(column, row));

    int left = 0;
    int right = 0;
    // Bounded by the width, so a wholly black row ends with both margins equal to w.
    while (left < w && isBlack(bitmap.pixel(left, row)))
        ++left;
    while (right < w && isBlack(bitmap.pixel(w - 1 - right, row)))
        ++right;
    window->bgView()->setTransparentMarginWithLeft(left, right);
}

QSharedPointer<AnimationFrames> ZVMacSkinLayoutEngine::defaultBgFrames()
{
    const Image picture = Image::drawn(Size{16, 16}, ScreenScale::shared().pictureScale(), [](GraphicsContext &gc) {
        gc.setFillColor(Color::white().withAlpha(0.85));
        // The half-point inset puts the 1-point outline exactly on the outermost point, from 0 to
        // 1. The lighter line inset by 1.5 fills the next one, from 1 to 2, without overlapping
        // it.
        gc.fillPath(Path::roundedRect(Rect(0.5, 0.5, 15, 15), 2, 2));
        gc.setLineWidth(1);
        gc.setStrokeColor(Color::grey());
        gc.strokePath(Path::roundedRect(Rect(0.5, 0.5, 15, 15), 2, 2));
        gc.setStrokeColor(Color::white().withAlpha(0.6));
        gc.strokePath(Path::roundedRect(Rect(1.5, 1.5, 13, 13), 1, 1));
    });
    return AnimationFrames::animationFramesFromImage(picture);
}

Image ZVMacSkinLayoutEngine::defaultPageBtnImageForPageup(bool pageUp, const Color &color)
{
    return Image::drawn(Size{14, 18}, ScreenScale::shared().pictureScale(), [&](GraphicsContext &gc) {
        Path triangle;
        // The tip points left for page up. Page down is its mirror image in the 14-point width: x
        // 0 becomes 14 and x 9 becomes 5.
        if (pageUp) {
            triangle.moveTo(Point{0, 9});
            triangle.lineTo(Point{9, 13.5});
            triangle.lineTo(Point{9, 4.5});
        } else {
            triangle.moveTo(Point{14, 9});
            triangle.lineTo(Point{5, 13.5});
            triangle.lineTo(Point{5, 4.5});
        }
        triangle.close();
        gc.setFillColor(color);
        gc.fillPath(triangle);
    });
}

Image ZVMacSkinLayoutEngine::arrowImageForLeft(bool left, Size size, const Color &color)
{
    const double w = size.width;
    const double h = size.height;
    return Image::drawn(size, ScreenScale::shared().pictureScale(), [&](GraphicsContext &gc) {
        Path chevron;
        // The path stays open, so only two strokes are drawn. At 6 by 9 the left arrow runs (6,
        // 0), (0, 4.5), (6, 9).
        if (left) {
            chevron.moveTo(Point{w, 0});
            chevron.lineTo(Point{0, h / 2});
            chevron.lineTo(Point{w, h});
        } else {
            chevron.moveTo(Point{0, h});
            chevron.lineTo(Point{w, h / 2});
            chevron.lineTo(Point{0, 0});
        }
        gc.setStrokeColor(color);
        gc.strokePath(chevron);
    });
}
