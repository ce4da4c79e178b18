// Putting the laid-out cells and their marks on screen.

#include "ZVCandTextView.h"

#include "KeyframeAnimation.h"
#include "MainQueue.h"
#include "TextAttributes.h"
#include "Transaction.h"
#include "ViewAnimator.h"
#include "ZVCandidateDataSourceProtocol.h"
#include "ZVCandidateRunLog.h"
#include "ZVCandidateTexts.h"
#include "ZVTextLayer.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr qint64 kLog = candlog::kTextViewLogType;
const QString kCloudAnimationKey = QStringLiteral("cloud");

// Mark layers jump to their places.
class ActionsOff
{
public:
    // An instance opens a transaction here and commits it in its destructor, so a function holding
    // one as a local commits on every return path, including the early returns in showCloud.
    ActionsOff()
    {
        Transaction::begin();
        Transaction::setDisableActions(true);
    }
    ~ActionsOff() { Transaction::commit(); }
    // A copy would commit a second time for a single begin, so copying is ruled out.
    ActionsOff(const ActionsOff &) = delete;
    ActionsOff &operator=(const ActionsOff &) = delete;
};

} // namespace

// Creates the cell the first time its slot is shown and reuses it afterwards. The slots are
// QPointers, so a cell destroyed elsewhere reads as null and is built again here. The index is not
// checked and must lie within m_candLayers.
ZVTextLayer *ZVCandTextView::cellView(int index)
{
    QPointer<ZVTextLayer> &cell = m_candLayers[size_t(index)];
    if (!cell) {
        cell = new ZVTextLayer();
        addSubview(cell);
    }
    return cell;
}

// The cell must already exist, so callers go through cellView first. Without animation the frame
// applies at once; otherwise it applies when the queued block runs, and until then the cell keeps
// its old frame.
void ZVCandTextView::placeCellView(int index, Rect frame, bool animated)
{
    ZVTextLayer *cell = m_candLayers[size_t(index)];
    if (!animated) {
        cell->setFrame(frame);
        return;
    }
    // After the current event, so that the cell slides with the default view animation.
    mainqueue::async([view = QPointer<ZVTextLayer>(cell), frame] {
        // The cell may have been destroyed before the block runs; the captured QPointer is then
        // null and nothing happens.
        if (view)
            view->animator().setFrame(frame);
    });
}

// Gives the dragged cell its full opacity back before forgetting it, as nothing else would refer
// to it afterwards. Both show passes end with this call, and -1 stands for no dragged cell.
void ZVCandTextView::clearDraggedCell()
{
    if (m_draggedLayer)
        m_draggedLayer->setAlphaValue(1);
    m_draggedLayer = nullptr;
    m_draggedLayerIdx = -1;
}

// Puts the candidate part of a cell's text in the emoji font and returns a vertical correction,
// which the callers use for both the draw offset and the frame.
float ZVCandTextView::applyEmojiFont(AttributedString &text, const QVariantMap &attributes,
                                     int candidateLength) const
{
    const Font cellFont = TextAttributes::fontOf(attributes);
    const Font emoji = Font::named(candtext::kEmojiFontName, cellFont.pointSize());
    const float k = TextAttributes::fontOf(m_candsAttr).fontName() == candtext::kTipFontName ? -1 : -3;
    // Half the difference of the descenders plus k, cut toward zero. With a difference of -3 and k
    // = -3 this is -1.5 - 3 = -4.5, which gives -4.
    const float e = std::trunc(float((emoji.descender() - cellFont.descender()) * 0.5) + k);
    if (!emoji.isNull()) {
        // The range starts at 2, past a label such as "a.", so the label keeps the cell font. A
        // label of 2 and a candidate of 2 give min(2, 4 - 2) = 2; a text of length 2 or less
        // leaves nothing to change.
        const int length = std::min(candidateLength, text.length() - 2);
        if (length > 0) {
            QVariantMap withEmoji = attributes;
            withEmoji.insert(TextAttributes::font, QVariant::fromValue(emoji));
            text.setAttributes(withEmoji, TextRange{2, length});
        }
    }
    return e;
}

// Fills the cells for the page that holds the selection, using the frames already in
// m_candRectArray. Those must be computed anew before each call, because emoji rows are shifted in
// place below.
void ZVCandTextView::showCandidates()
{
    ZVCAND_LOG_BEG(kLog);
    // With no sublayers left, the remembered cells are no longer on screen; forgetting them makes
    // cellView create and add new ones.
    if (layer()->sublayers().isEmpty()) {
        for (QPointer<ZVTextLayer> &cell : m_candLayers)
            cell = nullptr;
    }
    const QStringList cands = candidateList();
    if (cands.isEmpty()) {
        for (const QPointer<ZVTextLayer> &cell : m_candLayers) {
            if (cell)
                cell->setHidden(true);
        }
        return;
    }

    const qint64 sel = m_dataSource->selectedCandIndex();
    const qint64 p = pageSize();
    // Rounds the selection down to the start of its page: sel = 7 with p = 5 gives 7 - 2 = 5. A
    // selection of -1 gives -1 - (-1) = 0. The page size must not be zero.
    const qint64 base = std::max<qint64>(0, sel - sel % p);
    const QList<qint64> emojiCells = m_dataSource->emojiCandidateIndexs();
    const bool animated = !m_withoutAnimation && !m_isScrollCandi;
    for (int i = 0; i < kMaxCells; ++i) {
        // Reset for hidden slots too, so no value from a longer page survives.
        m_candCanRemove[size_t(i)] = -1;
        m_candCanShowTips[size_t(i)] = -1;
        if (i >= m_curPageSize) {
            if (m_candLayers[size_t(i)])
                m_candLayers[size_t(i)]->setHidden(true);
            continue;
        }
        const qint64 a = base + i;
        const QString c = candidateAt(cands, a);
        QString text;
        // The expression's own row shows just its number, or nothing with type 2. The order of
        // these tests matters, since this row may also be the first slot.
        if (a == m_expressionIndex)
            text = m_vModeShowType == 2 ? QString() : candtext::numberLabel(i + 1);
        else if ((i == 0 && m_shouldShowSingleUrl) || m_vModeShowType == 2)
            text = c;
        else if (m_vModeShowType == 0)
            text = candtext::numberLabel(i + 1) + c;

        ZVTextLayer *cell = cellView(i);
        const QVariantMap &attrs = a == sel ? m_onSelectedCandsAttr : m_candsAttr;
        AttributedString string(text, attrs);
        float e = 0;
        // These indexes count slots within the page, so they are compared with i; the vertical
        // list compares absolute indexes instead.
        if (emojiCells.contains(qint64(i)))
            e = applyEmojiFont(string, attrs, int(c.size()));
        cell->setString(string);
        cell->setType(1);
        // A correction of 0 falls back to 1. With s_exPadding = 4, a plain cell draws at 1 + 2 = 3
        // and an emoji cell with e = -5 at -5 + 2 = -3.
        cell->setDrawOffset(Point{0, (e == 0 ? 1 : e) + s_exPadding / 2});
        cell->setNeedsDisplay();
        cell->setHidden(false);

        Rect frame = m_candRectArray[size_t(i)];
        // Integer halving again cuts toward zero: e = -5 gives -2, so y grows by 2. The shifted
        // frame is stored back to keep the array in step with what is on screen.
        frame.origin.y -= int(std::trunc(e)) / 2;
        m_candRectArray[size_t(i)] = frame;
        placeCellView(i, frame, animated);
    }
    clearDraggedCell();
}

LayerPtr ZVCandTextView::newMarkLayer()
{
    LayerPtr mark = Layer::create();
    mark->setContentsGravity(ContentsGravity::ResizeAspect);
    layer()->addSublayer(mark);
    return mark;
}

// The slot is passed by reference so that a layer made here is kept by the view. hideLayer only
// hides it, and the next call reuses it with a new frame and picture. Callers hold an ActionsOff,
// without which these changes could animate.
void ZVCandTextView::showMarkLayer(LayerPtr &slot, const Rect &frame, const Image &contents)
{
    if (!slot)
        slot = newMarkLayer();
    slot->setFrame(frame);
    slot->setContents(contents);
    slot->setHidden(false);
}

void ZVCandTextView::hideLayer(const LayerPtr &layer)
{
    if (layer)
        layer->setHidden(true);
}

void ZVCandTextView::showCloudAnimation(const Rect &frame)
{
    // A running request animation goes on where it is.
    if (!m_cloudLayer->animationForKey(kCloudAnimationKey)) {
        KeyframeAnimation anim(QStringLiteral("contents"));
        QVariantList frames;
        for (const Image &picture : m_cloudAnimCGImgs)
            frames.append(QVariant::fromValue(picture));
        anim.setValues(frames);
        // Discrete mode switches from picture to picture without blending.
        anim.setCalculationMode(KeyframeAnimation::CalculationMode::Discrete);
        anim.setDuration(0.8f);
        // Repeating forever, the animation does not complete by itself; showCloud ends it with
        // removeAllAnimations once the status has changed.
        anim.setRepeatCount(Animation::repeatForever);
        anim.setRemovedOnCompletion(true);
        m_cloudLayer->addAnimation(anim, kCloudAnimationKey);
    }
    setCALayerContentsScale(m_cloudLayer.get());
    m_cloudLayer->setFrame(frame);
    m_cloudLayer->setHidden(false);
    hideLayer(m_cloudMarkLayer[0]);
    hideLayer(m_cloudMarkLayer[1]);
}

// Run this after the layout: it only displays the rectangle and records that the layout left in
// m_cloudAnimRect and m_cloudCandArray.
void ZVCandTextView::showCloud()
{
    ZVCAND_LOG_BEG(kLog);
    // Without a data source the defaults 0 and -1 lead straight to the branch that hides
    // everything.
    const qint32 status = m_dataSource ? m_dataSource->cloudCandidateStatus() : 0;
    const qint64 cloudIndex = m_dataSource ? m_dataSource->locCloudCandidateIndex() : -1;
    ZVCAND_LOG_VALUE(kLog, "ccStatus", status);
    ZVCAND_LOG_VALUE(kLog, "locCloudIdx", cloudIndex);
    ActionsOff actionsOff;
    // Both values must say there is nothing to show. Status 0 with a valid index goes on to the
    // records below.
    if (status == 0 && cloudIndex == -1) {
        m_cloudLayer->removeAllAnimations();
        m_cloudLayer->setHidden(true);
        hideLayer(m_cloudMarkLayer[0]);
        hideLayer(m_cloudMarkLayer[1]);
        return;
    }
    if (status == 10) {
        showCloudAnimation(m_cloudAnimRect);
        return;
    }
    m_cloudLayer->removeAllAnimations();
    m_cloudLayer->setHidden(true);
    for (int k = 0; k < 2; ++k) {
        const std::optional<CloudRecord> &record = m_cloudCandArray[size_t(k)];
        if (!record) {
            hideLayer(m_cloudMarkLayer[size_t(k)]);
            continue;
        }
        // Only the second slot can hold the failure picture, which has its own size; every other
        // record uses the corner size.
        const bool failure = k == 1 && (status == 30 || status == 21);
        const Size size = failure ? m_cloudFailedImageRect.size : m_cloudCornerRect.size;
        showMarkLayer(m_cloudMarkLayer[size_t(k)], Rect(record->point, size), record->image);
    }
}

// A slot outside the range, such as -1, shows the marks with none highlighted. Slot 0 has the
// contact pictures, the others share the fetch-more pictures.
void ZVCandTextView::showMarksHighlightIdx(qint32 slot)
{
    ZVCAND_LOG_VALUE(kLog, "hlIdx", slot);
    ActionsOff actionsOff;
    for (int k = 0; k < kMarkSlots; ++k) {
        const Rect &mark = m_fetchMoreMarkRect[size_t(k)];
        // An x of 0 means the layout placed no mark here, so a real mark needs a nonzero x.
        if (mark.origin.x == 0) {
            hideLayer(m_fetchMoreMarkLayer[size_t(k)]);
            continue;
        }
        const Image &picture = k == 0 ? (k == slot ? m_contactSelectedCGImg : m_contactCGImg)
                                      : (k == slot ? m_fetchMoreHighlightCGImg : m_fetchMoreCGImg);
        showMarkLayer(m_fetchMoreMarkLayer[size_t(k)], mark, picture);
    }
}

void ZVCandTextView::showFixFirst()
{
    ZVCAND_LOG_BEG(kLog);
    ActionsOff actionsOff;
    if (m_fixedFirstRect.origin.x == 0) {
        hideLayer(m_fixedFirstLayer);
    } else {
        // The fixed mark is a coloured, rounded plate with the picture in a sublayer. The plate
        // and its picture are created together, and the picture is found again below as the first
        // sublayer.
        if (!m_fixedFirstLayer) {
            m_fixedFirstLayer = newMarkLayer();
            LayerPtr picture = Layer::create();
            picture->setContentsGravity(ContentsGravity::ResizeAspect);
            m_fixedFirstLayer->addSublayer(picture);
        }
        m_fixedFirstLayer->setFrame(m_fixedFirstRect);
        m_fixedFirstLayer->setBackgroundColor(selectedCandiColor());
        m_fixedFirstLayer->setCornerRadius(2);
        const LayerPtr picture = m_fixedFirstLayer->sublayers().value(0);
        if (picture) {
            picture->setContents(m_fixedFirstCGImg);
            // The sublayer's frame is in the plate's own coordinates, hence the origin of 0, 0
            // rather than that of m_fixedFirstRect.
            picture->setFrame(Rect(0, 0, m_fixedFirstRect.size.width, m_fixedFirstRect.size.height));
        }
        m_fixedFirstLayer->setHidden(false);
    }
    if (m_fixingFirstRect.origin.x == 0)
        hideLayer(m_fixingFirstLayer);
    else
        showMarkLayer(m_fixingFirstLayer, m_fixingFirstRect, m_fixingFirstCGImg);
}

void ZVCandTextView::hideOthers()
{
    ZVCAND_LOG_BEG(kLog);
    ActionsOff actionsOff;
    for (const LayerPtr &mark : m_fetchMoreMarkLayer)
        hideLayer(mark);
    // These two marks are decided by their rectangles instead of being hidden outright, so a
    // vertical row that has just been given one keeps it.
    showFixFirst();
}
