// The canvas and the skin model following each other: the observations of the node, the
// canvas and its picture views, the dispatcher that applies the model's changes to the
// window, and what a gesture writes back (alignment, paddings, the candidate paddings).

#include "ZVCandiEditorView.h"

#include "AnimationFrames.h"
#include "KeyValueCoding.h"
#include "MainQueue.h"
#include "TextAttributes.h"
#include "Transaction.h"
#include "Value.h"
#include "ZVAnimBackgroundView.h"
#include "ZVAnimImageBtn.h"
#include "ZVBGLayerNode.h"
#include "ZVCandLayerNode.h"
#include "ZVCandTextView.h"
#include "ZVCandViewNode.h"
#include "ZVCandiEditorSelectedView.h"
#include "ZVGuideLayer.h"
#include "ZVImageLayerNode.h"
#include "ZVPaddingKeys.h"
#include "ZVSkinEditorCandiView.h"
#include "ZVSkinLayoutSourceLoaderProtocol.h"
#include "ZVSkinPadding.h"
#include "ZVTextView.h"
#include "ZVUndoManager.h"

#include <cmath>

namespace {

const QString kUpdatePageUp = QStringLiteral("updatePageUpPostion");
const QString kUpdatePageDown = QStringLiteral("updatePageDownPostion");
const QString kCandiPaddingChanged = QStringLiteral("candiPaddingChanged");
const QString kCandiColorTarget = QStringLiteral("candiView.candisView.candiColor");
const QString kModelFontPath = QStringLiteral("candLayerNode.style.") + TextAttributes::font;
const QString kModelHotFontPath = QStringLiteral("candLayerNode.hotStyle.") + TextAttributes::font;
const QString kCanvasFontPath = QStringLiteral("candiView.candisView.candsAttr.") + TextAttributes::font;
const QString kCanvasSelectedFontPath = QStringLiteral("candiView.candisView.onSelectedCandsAttr.") + TextAttributes::font;
const QString kDecorativeNamePath = QStringLiteral("aniFrames.tagObj.imgName");
// A picture name's reload waits for the rest of the model's change (its twin names).
constexpr qint64 kReloadDelayMs = 20;

QStringList layerPositionPaths(const QString &layer)
{
    return QStringList{layer + QStringLiteral(".align")} << paddingkeys::paths(layer + QStringLiteral(".padding."));
}

bool missing(const QVariant &value)
{
    return !value.isValid() || value::isNull(value);
}

} // namespace

void ZVCandiEditorView::buildBindPairs()
{
    if (!m_bindPairs.isEmpty())
        return;
    m_bindPairs = {
        {QStringLiteral("bgNode.imgNode.imgName"), QStringLiteral("bgViewImageName")},
        {QStringLiteral("bgNode.imgNode.stretchCenter"), QStringLiteral("bgViewCenterRect")},
        {QStringLiteral("bgNode.imgNode.stretchTypeH"), QStringLiteral("bgViewStretchTypeH")},
        {QStringLiteral("bgNode.imgNode.stretchTypeV"), QStringLiteral("bgViewStretchTypeV")},
        {QStringLiteral("bgNode.shadowNode.available"), QStringLiteral("candiView.shadowAvailable")},
        {QStringLiteral("bgNode.shadowNode.color"), QStringLiteral("candiView.shadowColor")},
        {QStringLiteral("bgNode.shadowNode.radius"), QStringLiteral("candiView.shadowR")},
        {QStringLiteral("bgNode.shadowNode.offset"), QStringLiteral("candiView.shadowOffset")},
        {QStringLiteral("candLayerNode.shadowNode.available"), QStringLiteral("candiView.candisView.shadowAvailable")},
        {QStringLiteral("candLayerNode.shadowNode.color"), QStringLiteral("candiView.candisView.shadowColor")},
        {QStringLiteral("candLayerNode.shadowNode.radius"), QStringLiteral("candiView.candisView.shadowR")},
        {QStringLiteral("candLayerNode.shadowNode.offset"), QStringLiteral("candiView.candisView.shadowOffset")},
    };
    for (const QString &path : layerPositionPaths(QStringLiteral("pageUpNode")))
        m_bindPairs.append({path, kUpdatePageUp});
    for (const QString &path : layerPositionPaths(QStringLiteral("pageDownNode")))
        m_bindPairs.append({path, kUpdatePageDown});
    for (const QString &path : paddingkeys::paths(QStringLiteral("candLayerNode.padding.")))
        m_bindPairs.append({path, kCandiPaddingChanged});
    m_bindPairs.append({QStringLiteral("bgNode.cursorOffset"), QStringLiteral("cursorOffset")});
    m_bindPairs.append({kModelFontPath, kCanvasFontPath});
    m_bindPairs.append({QStringLiteral("candLayerNode.style.") + TextAttributes::foregroundColor, kCandiColorTarget});
    m_bindPairs.append({QStringLiteral("candLayerNode.hotStyle.") + TextAttributes::foregroundColor,
                        QStringLiteral("candiView.candisView.selectedCandiColor")});

    m_adorningKeyPaths = QStringList{QStringLiteral("tagObj.align")};
    m_adorningKeyPaths << paddingkeys::paths(QStringLiteral("tagObj.padding.")) << kDecorativeNamePath;
    m_selfKeyPaths = {kCanvasFontPath};
    for (const char *look : {"aniFrames", "hoverAniFrames", "pressAniFrames", "inactiveAniFrames"})
        m_pageButtonKeyPaths.append(QLatin1String(look) + QStringLiteral(".tagObj.imgName"));
}

void ZVCandiEditorView::addObserversToSkinNode()
{
    buildBindPairs();
    if (m_candViewNode) {
        for (const auto &pair : std::as_const(m_bindPairs))
            kvo::addObserver(m_candViewNode.data(), this, pair.first, KVONew | KVOOld);
    }
    for (const QString &path : std::as_const(m_selfKeyPaths))
        kvo::addObserver(this, this, path, KVONew | KVOOld);
    for (View *button : {static_cast<View *>(m_candiView->pageUpBtn()), static_cast<View *>(m_candiView->pageDownBtn())}) {
        for (const QString &path : std::as_const(m_pageButtonKeyPaths))
            kvo::addObserver(button, this, path, KVONew | KVOOld);
    }
    bindAllAdorningViewProperties();
}

void ZVCandiEditorView::removeObserversToSkinNode()
{
    unbindAllAdorningViewProperties();
    if (m_candViewNode)
        kvo::removeObserver(m_candViewNode.data(), this);
    kvo::removeObserver(this, this);
    kvo::removeObserver(m_candiView->pageUpBtn(), this);
    kvo::removeObserver(m_candiView->pageDownBtn(), this);
}

void ZVCandiEditorView::bindAllAdorningViewProperties()
{
    for (View *view : m_candiView->adorningViews())
        bindAdorningViewProperties(view);
}

void ZVCandiEditorView::unbindAllAdorningViewProperties()
{
    for (View *view : m_candiView->adorningViews())
        unbindAdorningViewProperties(view);
}

void ZVCandiEditorView::bindAdorningViewProperties(View *view)
{
    if (!view)
        return;
    buildBindPairs();
    // Observed once, however often it is bound.
    unbindAdorningViewProperties(view);
    for (const QString &path : std::as_const(m_adorningKeyPaths))
        kvo::addObserver(view, this, path, KVONew | KVOOld);
}

void ZVCandiEditorView::unbindAdorningViewProperties(View *view)
{
    if (view)
        kvo::removeObserver(view, this);
}

void ZVCandiEditorView::observeValueForKeyPath(const QString &keyPath, QObject *object, const KVChange &change, void *)
{
    const QVariant &newValue = change.newValue;
    if (missing(newValue) || missing(change.oldValue) || value::isEqual(newValue, change.oldValue))
        return;
    // A gesture on the selection frame writes the model itself: its echoes are not applied.
    const bool busy = m_antsView->mouseOn();

    if (m_candViewNode && object == m_candViewNode.data()) {
        if (keyPath.startsWith(kModelFontPath)) {
            if (!busy)
                candidateFontChanged(newValue);
            return;
        }
        QString target;
        for (const auto &pair : std::as_const(m_bindPairs)) {
            if (pair.first == keyPath) {
                target = pair.second;
                break;
            }
        }
        if (target == kUpdatePageUp || target == kUpdatePageDown) {
            if (!busy)
                pageButtonPlacementChanged(target == kUpdatePageUp ? static_cast<View *>(m_candiView->pageUpBtn())
                                                                   : m_candiView->pageDownBtn());
        } else if (target == kCandiPaddingChanged) {
            if (!busy) {
                const float v = newValue.toFloat();
                const int side = int(paddingkeys::keys().indexOf(keyPath.section(QLatin1Char('.'), -1)));
                if (side >= 0 && v != m_candiPaddings[std::size_t(side)])
                    candiPaddingChanged(side);
                canvasCheck();
            }
        } else if (target == kCandiColorTarget) {
            kvc::setValueForKeyPath(this, kCandiColorTarget, newValue);
            m_candiView->updateDefaultPageBtnColor(newValue.value<Color>());
        } else if (!target.isEmpty()) {
            kvc::setValueForKeyPath(this, target, newValue);
        }
        return;
    }
    if (object == this) {
        if (keyPath.startsWith(kCanvasFontPath))
            canvasFontChanged(newValue);
        return;
    }
    View *view = qobject_cast<View *>(object);
    if (!view)
        return;
    if (view == m_candiView->pageUpBtn() || view == m_candiView->pageDownBtn()) {
        defer(view);
        return;
    }
    if (!m_adorningKeyPaths.contains(keyPath))
        return;
    if (keyPath == kDecorativeNamePath) {
        defer(view);
        return;
    }
    m_candiView->updateAdoringViewPos(view);
    selectView(view);
    canvasCheck();
}

void ZVCandiEditorView::defer(View *view)
{
    const QPointer<View> target(view);
    mainqueue::after(
        kReloadDelayMs,
        [this, target] {
            if (target)
                updateAdoringViewNode(target);
        },
        this);
}

void ZVCandiEditorView::candidateFontChanged(const QVariant &font)
{
    kvc::setValueForKeyPath(m_candViewNode.data(), kModelHotFontPath, font);
    kvc::setValueForKeyPath(this, kCanvasFontPath, font);
    kvc::setValueForKeyPath(this, kCanvasSelectedFontPath, font);
    ZVCandTextView *candidates = m_candiView->candisView();
    candidates->setFrame(Rect(candidates->frame().origin, candidates->candiLayout().size));
    selectView(candidates);
    updateCandiPadding();
    canvasCheck();
}

void ZVCandiEditorView::canvasFontChanged(const QVariant &font)
{
    if (!m_candViewNode || !m_candViewNode->candLayerNode())
        return;
    const QSharedPointer<ZVCandLayerNode> candidates = m_candViewNode->candLayerNode();
    if (value::isEqual(font, candidates->style().value(TextAttributes::font)))
        return;
    // A new dictionary, so that the style's observers hear of it.
    QVariantMap style = candidates->style();
    style.insert(TextAttributes::font, font);
    candidates->setStyle(style);
    kvc::setValueForKeyPath(m_candViewNode.data(), kModelHotFontPath, font);
}

void ZVCandiEditorView::pageButtonPlacementChanged(View *button)
{
    m_candiView->updateAdoringViewPos(button);
    selectView(button);
    canvasCheck();
}

void ZVCandiEditorView::updateAdoringViewNode(View *view)
{
    if (auto *pictures = qobject_cast<ZVAnimImageView *>(view))
        m_candiView->updateAnimationViewImages(pictures);
    m_candiView->updateAdoringViewPos(view);
    canvasCheck();
    if (!m_antsView->isHidden())
        selectView(view);
}

void ZVCandiEditorView::viewRectDidChanged(View *view, const Rect &rect)
{
    if (view == m_candiView->candisView()) {
        updateCandiPadding();
        const int lines = autoSetPaddingAndAlign(nullptr, rect);
        showGuideLineWithRect(rect, lines);
    } else if (view == m_candiView->bgView()) {
        updateCandiPadding();
    } else if (const QSharedPointer<ZVImageLayerNode> node = ZVSkinEditorCandiView::layerOf(view);
               node && qobject_cast<ZVAnimImageView *>(view)) {
        // The picture now stands where its node will say.
        m_candiView->macSkinEngine().useLayerAlignmentOfAdorning(view);
        const int lines = autoSetPaddingAndAlign(node, rect);
        showGuideLineWithRect(rect, lines);
    }
    m_pyRect = m_pinyinMarkLayer->frame();
    m_candiRect = wholeRectAndTouchedView(Point(), nullptr);
    setOffsetWithoutUpdateUI(Point{minX(m_candiRect) - maxX(m_pyRect), minY(m_pyRect) - maxY(m_candiRect)});
}

int ZVCandiEditorView::autoSetPaddingAndAlign(const QSharedPointer<ZVImageLayerNode> &node, const Rect &rect)
{
    const Rect b = m_candiView->bgView()->frame();
    // A layer without paddings gets its own, so that the move is kept.
    if (node && !node->padding())
        node->setPadding(ZVSkinPadding::skinPaddingWithLeft(0, 0, 0, 0));
    const QSharedPointer<ZVSkinPadding> padding = node ? node->padding() : nullptr;
    int lines = 0;
    int column = 2;
    int row = 2;
    if (std::abs(std::trunc(midX(rect) - midX(b))) < 1) {
        lines |= ZVGuideLayer::kVerticalLine;
    } else if (midX(b) > midX(rect)) {
        column = 1;
        if (padding)
            padding->setLeftPadding(qint64(std::trunc(minX(rect) - minX(b))));
    } else {
        column = 3;
        if (padding)
            padding->setRightPadding(qint64(std::trunc(maxX(b) - maxX(rect))));
    }
    if (std::abs(std::trunc(midY(rect) - midY(b))) < 1) {
        lines |= ZVGuideLayer::kHorizontalLine;
    } else if (midY(rect) > midY(b)) {
        row = 1;
        if (padding)
            padding->setTopPadding(qint64(std::trunc(maxY(b) - maxY(rect))));
    } else {
        row = 3;
        if (padding)
            padding->setBottomPadding(qint64(std::trunc(minY(rect) - minY(b))));
    }
    if (node)
        node->setAlign(10 * row + column);
    return lines;
}

void ZVCandiEditorView::showGuideLineWithRect(const Rect &rect, int lineType)
{
    if (lineType <= 0) {
        m_gudLayer->setHidden(true);
        return;
    }
    const Rect area = unionRect(m_candiView->bgView()->frame(), rect);
    m_gudLayer->removeFromSuperlayer();
    layer()->addSublayer(m_gudLayer);
    if (m_gudLayer->frame() != area || m_gudLayer->lineType() != lineType) {
        Transaction::begin();
        Transaction::setAnimationDuration(0);
        m_gudLayer->setFrame(area);
        m_gudLayer->setLineType(lineType);
        Transaction::commit();
    }
    m_gudLayer->setHidden(false);
}

void ZVCandiEditorView::updateCandiPadding()
{
    const Rect b = m_candiView->bgView()->frame();
    const Rect c = m_candiView->candisView()->frame();
    m_candiPaddings = {float(minX(c) - minX(b)), float(maxX(b) - maxX(c)), float(maxY(b) - maxY(c)),
                       float(minY(c) - minY(b))};
    if (m_candViewNode) {
        for (int side = Left; side <= Bottom; ++side)
            kvc::setValueForKeyPath(m_candViewNode.data(),
                                    QStringLiteral("candLayerNode.padding.") + paddingkeys::keys()[side],
                                    qint64(std::trunc(m_candiPaddings[std::size_t(side)])));
    }
    updateAllPicturePositions();
}

void ZVCandiEditorView::updateAllPicturePositions()
{
    m_candiView->updateAdoringViewPos(m_candiView->pageUpBtn());
    m_candiView->updateAdoringViewPos(m_candiView->pageDownBtn());
    for (View *view : m_candiView->adorningViews())
        m_candiView->updateAdoringViewPos(view);
}

void ZVCandiEditorView::candiPaddingChanged(int side)
{
    const QSharedPointer<ZVCandLayerNode> candidates = m_candViewNode ? m_candViewNode->candLayerNode() : nullptr;
    const QSharedPointer<ZVSkinPadding> padding = candidates ? candidates->padding() : nullptr;
    if (!padding)
        return;
    float &left = m_candiPaddings[Left];
    float &right = m_candiPaddings[Right];
    float &top = m_candiPaddings[Top];
    float &bottom = m_candiPaddings[Bottom];
    left = float(padding->leftPadding());
    right = float(padding->rightPadding());
    top = float(padding->topPadding());
    bottom = float(padding->bottomPadding());

    ZVCandTextView *text = m_candiView->candisView();
    ZVAnimBackgroundView *background = m_candiView->bgView();
    const Rect c = text->frame();
    QObject *undoing = ZVUndoManager::sharedUndoManager()->segTagObj();
    if (undoing && undoing == text) {
        // Undoing a drag of the text: the text goes back into the background as it stands.
        const Rect b = background->frame();
        text->setFrameOrigin(Point{minX(b) + left, minY(b) + bottom});
        m_antsView->autoUpdateAnts();
        return;
    }

    // The background fits around the text, never smaller than its picture.
    const Size picture = background->maxImageSize();
    Rect b(minX(c) - left, minY(c) - bottom, c.size.width + left + right, c.size.height + top + bottom);
    auto writeBack = [&](int changed, float value) {
        if (!undoing)
            kvc::setValueForKeyPath(padding.data(), paddingkeys::keys()[changed], qint64(value));
    };
    if (picture.width > b.size.width) {
        b.size.width = picture.width;
        if (side == Right) {
            right = float(picture.width - c.size.width - left);
            writeBack(Right, right);
        } else if (side == Left) {
            left = float(picture.width - c.size.width - right);
            b.origin.x = minX(c) - left;
            writeBack(Left, left);
        }
    }
    if (picture.height > b.size.height) {
        b.size.height = picture.height;
        if (side == Bottom) {
            bottom = float(picture.height - c.size.height - top);
            b.origin.y = minY(c) - bottom;
            writeBack(Bottom, bottom);
        } else if (side == Top) {
            top = float(picture.height - c.size.height - bottom);
            writeBack(Top, top);
        }
    }
    background->setFrame(b);
    updateAllPicturePositions();
    m_antsView->autoUpdateAnts();
}

QString ZVCandiEditorView::bgViewImageName() const
{
    const QSharedPointer<AnimationFrames> frames = m_candiView->bgView()->aniFrames();
    return frames ? frames->uid() : QString();
}

void ZVCandiEditorView::setBgViewImageName(const QString &name)
{
    updateBgImageWithName(name);
}

void ZVCandiEditorView::updateBgImageWithName(const QString &name)
{
    ZVAnimBackgroundView *background = m_candiView->bgView();
    const QSharedPointer<AnimationFrames> current = background->aniFrames();
    if (current && name == current->uid())
        return;
    if (!m_sourceLoader || !m_candViewNode || !m_candViewNode->bgNode() || !m_candViewNode->bgNode()->imgNode())
        return;
    const QSharedPointer<ZVImageNode> picture = m_candViewNode->bgNode()->imgNode();
    const QSharedPointer<AnimationFrames> frames = m_sourceLoader->animationFramesByName(name);
    if (!frames)
        return; // a picture that does not load leaves the one shown
    frames->setCenterRect(picture->stretchCenter());
    frames->setScaleTpye(current ? current->scaleTpye() : 0);
    // The "@2x" file of the pair shows at half its pixel size.
    if (name == picture->seRetinaImageName())
        frames->changeScaleFactor(2);
    background->setAnimationFrames(frames);
    Rect b = background->frame();
    const Size size = frames->size();
    b.size = Size{std::max(b.size.width, size.width), std::max(b.size.height, size.height)};
    background->setFrame(b);
    selectView(background);
    updateCandiPadding();
    background->showAnimations();
    canvasCheck();
}

Rect ZVCandiEditorView::bgViewCenterRect() const
{
    const QSharedPointer<AnimationFrames> frames = m_candiView->bgView()->aniFrames();
    return frames ? frames->centerRect() : Rect();
}

void ZVCandiEditorView::setBgViewCenterRect(const Rect &rect)
{
    const QSharedPointer<AnimationFrames> frames = m_candiView->bgView()->aniFrames();
    if (!frames || frames->centerRect() == rect)
        return;
    frames->setCenterRect(rect);
    m_candiView->bgView()->updateUI();
}

int ZVCandiEditorView::bgViewStretchTypeH() const
{
    const QSharedPointer<AnimationFrames> frames = m_candiView->bgView()->aniFrames();
    return frames ? frames->scaleTpye() / 2 : 0;
}

void ZVCandiEditorView::setBgViewStretchTypeH(int type)
{
    const QSharedPointer<AnimationFrames> frames = m_candiView->bgView()->aniFrames();
    if (!frames)
        return;
    frames->setScaleTpye(frames->scaleTpye() % 2 + 2 * type);
    m_candiView->bgView()->updateUI();
}

int ZVCandiEditorView::bgViewStretchTypeV() const
{
    const QSharedPointer<AnimationFrames> frames = m_candiView->bgView()->aniFrames();
    return frames ? frames->scaleTpye() % 2 : 0;
}

void ZVCandiEditorView::setBgViewStretchTypeV(int type)
{
    const QSharedPointer<AnimationFrames> frames = m_candiView->bgView()->aniFrames();
    if (!frames)
        return;
    frames->setScaleTpye(2 * (frames->scaleTpye() / 2) + type);
    m_candiView->bgView()->updateUI();
}
