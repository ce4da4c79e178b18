// Scroll mode: up to four rows of candidates with aligned columns, the selected row's
// highlight, the scroll tip line, and the window's extension below the skin's background.

#include "ZVCandTextView.h"

#include "AnimationContext.h"
#include "BasicAnimation.h"
#include "GraphicsContext.h"
#include "Path.h"
#include "TextAttributes.h"
#include "Transaction.h"
#include "ViewAnimator.h"
#include "ZVCandidateDataSourceProtocol.h"
#include "ZVCandidateDelegateProtocol.h"
#include "ZVCandidateRunLog.h"
#include "ZVCandidateTexts.h"
#include "ZVInputMethodUtils.h"
#include "ZVScrollBackgroundView.h"
#include "ZVScrollTipView.h"
#include "ZVTextLayer.h"

#include <QColor>

#include <algorithm>
#include <cmath>

namespace {

constexpr qint64 kLog = candlog::kTextViewLogType;
constexpr double kShowingDuration = 0.07;
// layoutScrollTip raises the top row by this height and drawRect fills a band of the same height,
// so both have to use this constant.
constexpr double kTipLineHeight = 30;

// A scroll row holds at most nine cells, whatever the model answers and whatever state the
// view's flags are in: four rows fill the 36 cell slots.
qint64 scrollRowLength(qint64 pageSize)
{
    return std::min<qint64>(pageSize, ZVCandTextView::kMaxScrollColumns);
}

} // namespace

// Works in stages that depend on each other: the rows are measured one by one, columns are aligned
// across them, rows are stacked and the tip line is inserted. After that the cells get their final
// y, and layers, marks and highlight are placed from the finished rects.
Rect ZVCandTextView::scrollCandiLayout()
{
    ZVCAND_LOG_BEG(kLog);
    const qint64 p = scrollRowLength(pageSize());
    const qint64 n = candidateCount();
    // A row never runs past the last candidate, also when the visible rows start late.
    qint64 size = std::clamp<qint64>(std::min(p < n ? p : n, n - m_startIndex), 0, p);
    m_numOfCandi = 0;
    m_emojiFetchCount = 0;
    m_hlIdx = -1;
    // While paging the column edges keep growing, so that columns do not jump back.
    if (!m_isPaging)
        m_maxX.fill(0);
    m_cloudCandArray[0].reset();
    m_cloudCandArray[1].reset();
    // Row -1 means that the mark was not placed in this pass; showScrollMarksWithHightlightIdx
    // hides those.
    m_fetchMoreMarkRow.fill(-1);
    m_fixedFirstRect.origin = Point();
    m_fixingFirstRect.origin = Point();

    std::array<qint64, kMaxScrollRows> rowSizes{};
    qint64 start = m_startIndex;
    for (int r = 0; r < kMaxScrollRows; ++r) {
        rowSizes[size_t(r)] = size;
        m_numOfCandi += size;
        m_candSubViewRect[size_t(r)] = candiLayoutFromStartIndex(start, size);
        start += size;
        // With p = 9, n = 20 and a start of 0 the rows get 9, 9, 2 and 0 cells. A short row is
        // followed by empty ones, so slot i always lies in row i / p.
        const qint64 rest = n - start;
        size = rest >= p ? p : std::max<qint64>(0, rest);
    }
    alignScrollColumns(rowSizes, p);
    stackScrollRows();
    layoutScrollTip(n, p);
    // Until here the cells of all rows share one y. The shift has to follow stacking and the tip
    // line, since both change the rows' y.
    for (qint64 i = 0; i < m_numOfCandi; ++i)
        m_candRectArray[size_t(i)].origin.y += m_candSubViewRect[size_t(i / p)].origin.y;

    Rect r;
    for (const Rect &row : m_candSubViewRect)
        r = unionRect(r, row);
    const _ZVPadding pad = shadowPadding();
    r.size.width += pad.left + pad.right;
    r.size.height += pad.top + pad.bottom;
    if (m_isScrollCandi && m_currentScrollCandiState && !isSystemSkinShown()) {
        r.origin.y -= 5;
        // The rows were moved up by 5 under the same condition in stackScrollRows; this extends
        // the rect down over that margin.
        r.size.height += 5;
    }
    m_layoutRect = r;

    AnimationContext::beginGrouping();
    AnimationContext::setDuration(kShowingDuration);
    // This has to come first: it sets m_offsetY and moves emoji cells a little, and the three
    // calls after it place their marks from those cell rects.
    showScrollCandidates();
    showScrollCloud();
    showScrollMarksWithHightlightIdx();
    showScrollFixFirst();
    AnimationContext::endGrouping();

    layoutScrollHighlight(n, p);
    // m_offsetY is known only after the cells are shown. The highlight does not read m_layoutRect,
    // so the added height does not affect it.
    m_layoutRect.size.height += m_offsetY - 1;
    return m_layoutRect;
}

// Measures one row and stores its cells in m_candRectArray, from slot start - m_startIndex on.
// Positions are those of a single row at the bottom padding; the caller aligns and stacks them.
// Returns the row's rect, or an empty one if no cell was placed.
Rect ZVCandTextView::candiLayoutFromStartIndex(qint64 start, qint64 count)
{
    if (count <= 0)
        return Rect();
    ZVCAND_LOG_VALUE(kLog, "startIndex", start);
    ZVCAND_LOG_VALUE(kLog, "pageSize", count);
    ZVCandidateDataSourceProtocol *ds = m_dataSource;
    if (!ds)
        return Rect();
    using Optional = ZVCandidateDataSourceProtocol::Optional;
    const QStringList cands = ds->candidates();
    const qint64 sel = ds->selectedCandIndex();
    const qint32 status = ds->cloudScrollCandidateStatus();
    const qint64 cloudIndex = ds->locCloudScrollCandidateIndex();
    const QList<qint64> emojiCells = ds->respondsTo(Optional::emojiWithTipCandidateAbsoluteIndexs)
                                         ? ds->emojiWithTipCandidateAbsoluteIndexs()
                                         : QList<qint64>();
    const qint64 contact = ds->respondsTo(Optional::contactCandidateAbsoluteIndex)
                               ? ds->contactCandidateAbsoluteIndex()
                               : -1;
    const qint64 p = scrollRowLength(pageSize());
    const float P = 2 * float(fontSize()) * exPaddingPercentH();
    s_exPadding = P;
    const _ZVPadding pad = shadowPadding();
    // The row contains candidates of the first page. The cloud status chooses pictures there
    // alone; later rows look at cloudIndex.
    const bool firstRow = start < p;

    double prevX = 0;
    double prevWidth = 0;
    float lastH = 0;
    qint64 first = -1;
    qint64 last = -1;
    for (qint64 i = 0; i < count; ++i) {
        const qint64 a = start + i;
        // The slot counts from the first visible candidate: with m_startIndex = 9, start = 18 and
        // i = 2 it is 11.
        const qint64 cellIdx = start - m_startIndex + i;
        if (cellIdx < 0 || cellIdx >= kMaxCells)
            break;
        const QString c = candidateAt(cands, a);
        const QVariantMap &attrs = a == sel ? m_onSelectedCandsAttr : m_candsAttr;
        const CellMeasure m = measureCell(candtext::numberLabel(i + 1) + c, attrs);
        double w = m.w;
        float H = float(m.h) + 1 + P;
        const double x = i == 0 ? std::trunc(pad.left) + 3 : std::trunc(prevX + prevWidth);
        const double y = std::trunc(pad.bottom);
        // Records are stored by column but name their cell by slot, so the right one is found by
        // its idx.
        const auto dropRecordOfCell = [&] {
            for (std::optional<CloudRecord> &record : m_cloudCandArray) {
                if (record && record->idx == cellIdx)
                    record.reset();
            }
        };

        // Marks are placed relative to their cell (its text's width and height): the columns
        // still move the cells.
        double extra = 0;
        if (a == m_expressionIndex) {
            w = measureCell(candtext::numberLabel(i + 1), m_candsAttr).w + pictureCandidateWidth(c);
        } else if (cellIdx == m_fixingFirstIdx) {
            // The index stays pending here, unlike in candiLayout. layoutScrollTip still reads it,
            // and showScrollFixFirst turns this pair into a position and then clears it.
            m_fixingFirstRect.origin = Point{w, H};
            extra = std::trunc(m_fixingFirstRect.size.width + 2);
            dropRecordOfCell();
        } else if (cellIdx == m_fixedFirstIdx) {
            m_fixedFirstRect.origin = Point{w, H};
            extra = std::trunc(m_fixedFirstRect.size.width + 2);
            dropRecordOfCell();
        } else if (emojiCells.contains(a) || a == contact) {
            qint64 slot = 0;
            if (emojiCells.contains(a)) {
                // The count is a member because it runs on across the rows: the four emoji slots
                // are shared by the whole view and not given out per row.
                slot = ++m_emojiFetchCount;
                const CellMeasure e = measureEmojiCell(candtext::numberLabel(i + 1), c, attrs);
                w = e.w;
                H = float(e.h) + 1 + P;
            }
            if (slot < kMarkSlots) {
                Rect &mark = m_fetchMoreMarkRect[size_t(slot)];
                if (slot > 0)
                    mark.size = m_fetchMoreMarkRect[1].size;
                mark.origin = Point{w, H};
                m_fetchMoreMarkRow[size_t(slot)] = cellIdx / p;
                // Holds the slot in m_candRectArray and not the column within the row, so the
                // second cell of the second row is stored as 10 when p = 9.
                m_fetchMoreMarkColumn[size_t(slot)] = cellIdx;
                if (a == sel)
                    m_hlIdx = slot;
                extra = std::trunc(mark.size.width + 2);
            }
            dropRecordOfCell();
        } else if (i < 2) {
            const CloudPicture picture = status != 0 && firstRow
                                             ? cloudPictureFor(status, int(i), cloudIndex)
                                             : (a == cloudIndex ? CloudPicture::Mark : CloudPicture::None);
            const double d = std::floor(std::trunc(H - 10) / 2.0);
            switch (picture) {
            case CloudPicture::Mark:
                m_cloudCandArray[size_t(i)] = CloudRecord{
                    a == sel ? m_cloudCornerSelectedCGImage : m_cloudCornerCGImage, Point{w, H}, qint32(cellIdx)};
                extra = std::trunc(m_cloudCornerRect.size.width);
                break;
            case CloudPicture::Failure:
                m_cloudCandArray[1] = CloudRecord{
                    start + 1 == sel ? m_cloudFailedSelectedCGImage : m_cloudFailedCGImage, Point{w, H},
                    qint32(cellIdx)};
                extra = std::trunc(m_cloudFailedImageRect.size.width);
                break;
            case CloudPicture::Animation:
                // Unlike the records this is a position within the row already; showScrollCloud
                // adds just the y of the top row.
                m_cloudAnimRect.origin = Point{x + w + 2, y + d};
                extra = std::trunc(m_cloudAnimRect.size.width);
                break;
            case CloudPicture::None:
                break;
            }
        }

        const Rect cell(x, std::trunc(y) - 1, std::trunc(w + 12 + extra), std::trunc(H) + 1);
        m_candRectArray[size_t(cellIdx)] = cell;
        if (first < 0)
            first = cellIdx;
        last = cellIdx;
        prevX = x;
        prevWidth = cell.size.width;
        lastH = H;
    }
    // A raised cell moves by an eighth of its height, 4 for H = 32. The last row that has cells
    // decides the value.
    m_floatOffsetY = lastH * 0.125f;
    if (first < 0)
        return Rect();
    return unionRect(m_candRectArray[size_t(first)], m_candRectArray[size_t(last)]);
}

// Gives each column the width of its widest cell and starts the next column there in all rows.
// With x = 7 and widths 50, 62 and 40 the second column starts at 69; while paging, an earlier
// edge of 75 would be kept instead.
void ZVCandTextView::alignScrollColumns(const std::array<qint64, kMaxScrollRows> &rowSizes, qint64 p)
{
    // No later row is longer than the first, so its length gives the number of columns.
    const qint64 columns = std::min<qint64>(rowSizes[0], kMaxScrollColumns);
    for (qint64 c = 0; c < columns; ++c) {
        double width = 0;
        for (int r = 0; r < kMaxScrollRows; ++r) {
            if (rowSizes[size_t(r)] > c)
                width = std::max(width, m_candRectArray[size_t(r * p + c)].size.width);
        }
        // The x of the top row stands for the whole column, since the pass before has already set
        // the same x in each row.
        const float edge = float(width + m_candRectArray[size_t(c)].origin.x);
        m_maxX[size_t(c)] = std::max(m_maxX[size_t(c)], edge);
        // The last column of a full row has no successor; the next slot would be the first cell of
        // the row below.
        if (c == p - 1)
            continue;
        for (int r = 0; r < kMaxScrollRows; ++r) {
            if (rowSizes[size_t(r)] > c + 1)
                m_candRectArray[size_t(r * p + c + 1)].origin.x = m_maxX[size_t(c)];
        }
    }
    // The last edge becomes the width of all rows, so that the highlight of a short row is as wide
    // as that of a full one.
    const double rowWidth = columns > 0 ? m_maxX[size_t(columns - 1)] : 0;
    for (Rect &row : m_candSubViewRect)
        row.size.width = rowWidth;
}

// Stacks from the bottom up, because y grows upwards and the first row is on top. Empty rows take
// neither height nor gap: heights 30, 30, 0 and 0 give y = 35, 0, 0 and 0.
void ZVCandTextView::stackScrollRows()
{
    m_candSubViewRect[kMaxScrollRows - 1].origin.y = 0;
    for (int r = kMaxScrollRows - 2; r >= 0; --r) {
        const Rect &below = m_candSubViewRect[size_t(r + 1)];
        const double gap = below.size.height != 0 ? 5 : 0;
        m_candSubViewRect[size_t(r)].origin.y = below.size.height + gap + below.origin.y;
    }
    if (m_isScrollCandi && m_currentScrollCandiState && !isSystemSkinShown()) {
        for (Rect &row : m_candSubViewRect)
            row.origin.y += 5;
    }
}

// Shows the tip when scroll mode has just been entered, or keeps an open one during a layout
// caused by a fix-first mark. Without the second case hovering over a cell would close the tip.
void ZVCandTextView::layoutScrollTip(qint64 n, qint64 p)
{
    const bool pendingFixFirst = m_fixingFirstIdx != -1 || m_fixedFirstIdx != -1;
    const bool freshScrollMode = !m_preScrollCandiState && m_showScrollTip;
    if (!(n > p && m_currentScrollCandiState
          && (freshScrollMode || (!m_tipView->isHidden() && pendingFixFirst)))) {
        m_tipView->setHidden(true);
        return;
    }
    // A layout that merely keeps the tip open is not counted as another showing.
    if (freshScrollMode) {
        ++m_tipShowCount;
        if (m_dataSource)
            m_dataSource->setTipShowTimes(m_tipShowCount);
    }
    const double rowWidth = m_candSubViewRect[0].size.width;
    const double offsetX = measureCell(QStringLiteral("1."), m_candsAttr).w + 3;
    // Gets the y of the top row before that row is raised, so this call has to come before the
    // shift below.
    const float tipWidth = m_tipView->calcMaxWidthWithWidth(float(rowWidth),
                                                            float(m_candSubViewRect[0].origin.y - 2.5),
                                                            float(offsetX));
    m_tipView->setHidden(false);
    if (tipWidth > rowWidth) {
        for (Rect &row : m_candSubViewRect)
            row.size.width = tipWidth;
    }
    // Raises the top row alone, which opens the space for the tip between it and the second row.
    m_candSubViewRect[0].origin.y += kTipLineHeight;
}

// Places the highlight behind the visible row and marks the selected cell in it. It relies on the
// labels and the row size that showScrollCandidates has handed to the background view.
void ZVCandTextView::layoutScrollHighlight(qint64 n, qint64 p)
{
    if (!m_currentScrollCandiState)
        return;
    if (n == 1) {
        m_scrollBgView->setHidden(true);
        return;
    }
    const Rect R = m_candSubViewRect[size_t(visibleRow())];
    const Rect target(R.origin.x - 3, R.origin.y, R.size.width, R.size.height);
    m_scrollBgView->setRowRc(Rect(0, 0, R.size.width, R.size.height));
    const qint64 sel = m_dataSource ? m_dataSource->selectedCandIndex() : 0;
    // The column comes from the selection and the row from the view: p = 9, visible row 1 and sel
    // = 20 give 9 + 2 = 11. The clamp keeps the slot inside the array.
    const qint64 selected = std::clamp<qint64>(p * visibleRow() + sel % p, 0, kMaxCells - 1);
    const Rect C = m_candRectArray[size_t(selected)];
    // Near the row's end the highlight runs to the end.
    const double toRowEnd = R.size.width - (C.origin.x - 3);
    // Avoids a narrow strip at the end: with a row width of 300 and a cell at 250 that is 45 wide,
    // 53 remain, the difference 8 is below 10, and the highlight becomes 53 wide.
    const double width = toRowEnd - C.size.width < 10 ? toRowEnd : C.size.width;
    m_scrollBgView->setSelCandRc(Rect(C.origin.x - R.origin.x, 0, width, C.size.height));
    m_scrollBgView->setCurrentScrollState(n > p);
    m_scrollBgView->setBgFrame(target);
    m_scrollBgView->layoutTextLayer();
    m_scrollBgView->setHidden(false);
    m_scrollBgView->setNeedsDisplay();

    // Slides only when paging has changed the row; other layouts set the frame at once.
    if (m_curRow != m_preRow && m_isPaging) {
        // On entering scroll mode the old frame does not belong to these rows, so the slide starts
        // at the top row.
        const Point from = m_preScrollCandiState
                               ? m_scrollBgView->frame().origin
                               : Point{m_candSubViewRect[0].origin.x - 3, m_candSubViewRect[0].origin.y};
        auto slide = BasicAnimation::withKeyPath(QStringLiteral("frameOrigin"));
        slide->setFromValue(QVariant::fromValue(from));
        slide->setToValue(QVariant::fromValue(target.origin));
        slide->setDuration(m_preScrollCandiState ? 0.1 : 0.3);
        // The size changes at once and just the origin is animated.
        m_scrollBgView->setFrameSize(target.size);
        m_scrollBgView->setAnimations({{QStringLiteral("frameOrigin"), slide}});
        m_scrollBgView->animator().setFrameOrigin(target.origin);
    } else {
        m_scrollBgView->setFrame(target);
    }
}

void ZVCandTextView::showScrollCandidates()
{
    ZVCAND_LOG_BEG(kLog);
    const QStringList cands = candidateList();
    const qint64 p = scrollRowLength(pageSize());
    const qint64 sel = m_dataSource ? m_dataSource->selectedCandIndex() : 0;
    // Finds the candidate in slot 0 by going back to the start of the selected row and then up
    // over the rows above it: sel = 20, p = 9 and visible row 1 give 20 - 2 - 9 = 9.
    const qint64 first = std::max<qint64>(0, sel - sel % p - visibleRow() * p);
    const QList<qint64> emojiCells = m_dataSource ? m_dataSource->emojiCandidateAbsoluteIndexs() : QList<qint64>();
    const Font font = TextAttributes::fontOf(m_candsAttr);
    const double lineHeight = font.ascender() - font.descender();
    qint64 highlighted = 0;
    for (int i = 0; i < kMaxCells; ++i) {
        // The slot may hold another candidate now, so the remembered answers about removing and
        // tips no longer apply.
        m_candCanRemove[size_t(i)] = -1;
        m_candCanShowTips[size_t(i)] = -1;
        if (i >= m_numOfCandi) {
            if (m_candLayers[size_t(i)])
                m_candLayers[size_t(i)]->setHidden(true);
            continue;
        }
        const qint64 a = first + i;
        const qint64 column = i % p;
        const QString c = candidateAt(cands, a);
        // For a picture candidate c is a file path, which must not appear as text.
        const QString text = a == m_expressionIndex ? candtext::numberLabel(column + 1) : candtext::numberLabel(column + 1) + c;
        const QVariantMap &attrs = a == sel ? m_onSelectedCandsAttr : m_candsAttr;
        AttributedString string(text, attrs);
        float e = 0;
        if (emojiCells.contains(a))
            e = applyEmojiFont(string, attrs, int(c.size()));

        ZVTextLayer *cell = cellView(i);
        cell->setString(string);
        cell->setType(0);
        Rect frame = m_candRectArray[size_t(i)];
        const float centred = std::ceil(float((frame.size.height - lineHeight) * 0.5));
        // With a cell height of 32, a line height of 19 and a padding of 8 the offset is ceil(6.5)
        // + 8 / 2 = 11; an emoji cell adds its correction e.
        const float drawY = centred + e + s_exPadding / 2;
        // Taken from cells without an emoji correction, so the labels on the highlight share the
        // baseline of the ordinary text.
        if (e == 0)
            m_offsetY = drawY;
        cell->setDrawOffset(Point{0, drawY});
        cell->setNeedsDisplay();
        cell->setHidden(false);
        frame.origin.y -= int(std::trunc(e)) / 2;
        // Stored back so that clicks and marks follow the moved cell; e = 5 moves it by 5 / 2 = 2.
        m_candRectArray[size_t(i)] = frame;
        cell->setFrame(frame);

        // Only the selected row shows its labels, drawn over its highlight.
        if (i / p == visibleRow()) {
            m_scrollBgView->setTextLayerFrame(frame, Point{0, m_offsetY},
                                              string.substring(TextRange{0, std::min(2, string.length())}),
                                              column);
            ++highlighted;
        }
    }
    m_scrollBgView->setRowSize(highlighted);
    // The layers have just received other contents, so a layer picked for dragging earlier may
    // stand for another candidate.
    clearDraggedCell();
}

void ZVCandTextView::showScrollCloud()
{
    ZVCAND_LOG_BEG(kLog);
    const qint32 status = m_dataSource ? m_dataSource->cloudScrollCandidateStatus() : 0;
    const qint64 cloudIndex = m_dataSource ? m_dataSource->locCloudScrollCandidateIndex() : -1;
    ZVCAND_LOG_VALUE(kLog, "ccStatus", status);
    ZVCAND_LOG_VALUE(kLog, "locCloudIdx", cloudIndex);
    Transaction::begin();
    // The layers should jump with their cells and not glide there by implicit animations.
    Transaction::setDisableActions(true);
    if (status == 0 && cloudIndex == -1) {
        m_cloudLayer->removeAllAnimations();
        m_cloudLayer->setHidden(true);
        hideLayer(m_cloudMarkLayer[0]);
        hideLayer(m_cloudMarkLayer[1]);
    } else if (status == 10 && m_startIndex == 0) {
        showCloudAnimation(offsetRect(m_cloudAnimRect, 0, m_candSubViewRect[0].origin.y));
    } else {
        m_cloudLayer->removeAllAnimations();
        m_cloudLayer->setHidden(true);
        for (int k = 0; k < 2; ++k) {
            const std::optional<CloudRecord> &record = m_cloudCandArray[size_t(k)];
            if (!record || record->idx < 0 || record->idx >= kMaxCells) {
                hideLayer(m_cloudMarkLayer[size_t(k)]);
                continue;
            }
            const Rect cell = m_candRectArray[size_t(record->idx)];
            // A record's point holds the text width and height of its cell and not a position,
            // since the columns were aligned after it was written.
            const double w = record->point.x;
            const double H = record->point.y;
            Rect frame;
            if (k == 1 && (status == 30 || status == 21))
                frame = Rect(Point{cell.origin.x + w + 4, cell.origin.y + std::floor(std::trunc(H - 10) / 2.0)},
                             m_cloudFailedImageRect.size);
            else
                frame = Rect(Point{cell.origin.x + w, cell.origin.y + H - 8}, m_cloudCornerRect.size);
            showMarkLayer(m_cloudMarkLayer[size_t(k)], frame, record->image);
        }
    }
    Transaction::commit();
}

void ZVCandTextView::showScrollMarksWithHightlightIdx()
{
    ZVCAND_LOG_VALUE(kLog, "hlIdx", m_hlIdx);
    Transaction::begin();
    Transaction::setDisableActions(true);
    for (int k = 0; k < kMarkSlots; ++k) {
        const qint64 column = m_fetchMoreMarkColumn[size_t(k)];
        if (m_fetchMoreMarkRow[size_t(k)] == -1 || column < 0 || column >= kMaxCells) {
            hideLayer(m_fetchMoreMarkLayer[size_t(k)]);
            continue;
        }
        const Rect &mark = m_fetchMoreMarkRect[size_t(k)];
        const Point cell = m_candRectArray[size_t(column)].origin;
        // Slot 0 has the contact picture and the others the emoji tip picture; the slot of the
        // selected candidate gets the highlighted version.
        const Image &picture = k == 0 ? (k == m_hlIdx ? m_contactSelectedCGImg : m_contactCGImg)
                                      : (k == m_hlIdx ? m_fetchMoreHighlightCGImg : m_fetchMoreCGImg);
        showMarkLayer(m_fetchMoreMarkLayer[size_t(k)],
                      Rect(Point{mark.origin.x + cell.x + 2, mark.origin.y + cell.y - 9}, mark.size), picture);
    }
    Transaction::commit();
}

void ZVCandTextView::showScrollFixFirst()
{
    ZVCAND_LOG_BEG(kLog);
    // The row layout left (w, H) of the cell in a pending rect.
    const auto complete = [this](Rect &rect, qint64 &index) {
        // An x of 0 means that the row layout did not reach the cell in this pass; the index then
        // stays pending.
        if (index < 0 || index >= m_numOfCandi || rect.origin.x == 0)
            return;
        const Point cell = m_candRectArray[size_t(index)].origin;
        // With w = 50, H = 31 and a cell at (69, 40) the mark goes to (121, 60). Clearing the
        // index afterwards keeps the next layout from placing it again.
        rect.origin = Point{rect.origin.x + cell.x + 2, rect.origin.y + cell.y - 11};
        index = -1;
    };
    complete(m_fixedFirstRect, m_fixedFirstIdx);
    complete(m_fixingFirstRect, m_fixingFirstIdx);
    showFixFirst();
}

// Asks the same question as layoutScrollTip but changes nothing: it neither counts a showing nor
// hides the tip. Conditions changed there have to be changed here too.
bool ZVCandTextView::shouldScrollTip()
{
    const bool pendingFixFirst = m_fixingFirstIdx != -1 || m_fixedFirstIdx != -1;
    return hasMoreThanOneRowCandi() && m_currentScrollCandiState
           && ((m_showScrollTip && !m_preScrollCandiState) || (!m_tipView->isHidden() && pendingFixFirst));
}

float ZVCandTextView::scrollTipBgOffsetY() const
{
    // Follows the top row, so it includes the height of the tip line once layoutScrollTip has made
    // room for it.
    return float(m_candSubViewRect[0].origin.y - 3);
}

void ZVCandTextView::showScrollCandBgView()
{
    ZVCAND_LOG_BEG(kLog);
    m_scrollBgView->setCurrentScrollState(false);
    m_scrollBgView->setHidden(false);
    m_scrollBgView->setNeedsDisplay();
}

bool ZVCandTextView::hasMoreThanOneRowCandi()
{
    return candidateCount() > pageSize();
}

void ZVCandTextView::useOldVersion()
{
    ZVCAND_LOG_BEG(kLog);
    if (m_dataSource) {
        // The settings are written before the notification and the refresh, so whoever reads them
        // in response gets the new values.
        m_dataSource->setTipShowTimes(3);
        m_dataSource->setScrollMode(0);
    }
    SendDistributedNotification(candtext::kReloadSkinNotification);
    if (m_delegate)
        m_delegate->refreshWindow();
}

void ZVCandTextView::useScrollMode()
{
    ZVCAND_LOG_BEG(kLog);
    // The scroll mode setting is left as it is; just the tip count is written before the skin is
    // reloaded.
    if (m_dataSource)
        m_dataSource->setTipShowTimes(3);
    SendDistributedNotification(candtext::kReloadSkinNotification);
    if (m_delegate)
        m_delegate->refreshWindow();
}

// The extension below the skin's background.

Color ZVCandTextView::extensionFillColor() const
{
    if (m_isPreference)
        return m_skinColor;
    const QImage &pixels = m_bgViewImg.qimage();
    const int width = int(std::trunc(float(m_bgViewImg.pixelsWide())));
    const int height = int(std::trunc(float(m_bgViewImg.pixelsHigh())));
    double red = 0, green = 0, blue = 0, alpha = 0;
    for (int i = 1; i <= 4; ++i) {
        for (int j = 1; j <= 3; ++j) {
            const int x = int(std::trunc(float(i) * float(width) / 5.0f));
            const int y = int(std::trunc(float(j) * float(height) * 0.25f));
            // For a picture with any pixels the points are inside it; an empty one skips them all,
            // the alpha stays 0, and the skin colour is returned.
            if (x >= width || y >= height)
                continue;
            const QColor c = pixels.pixelColor(x, y);
            red += c.redF();
            green += c.greenF();
            blue += c.blueF();
            alpha += c.alphaF();
        }
    }
    const Color sampled = Color::sRGB(red / 12, green / 12, blue / 12, alpha / 12);
    return isRetina() && sampled.alphaComponent() != 0 ? sampled : m_skinColor;
}

// Draws the extension over the base class's drawing, and only for several scroll rows, V mode or
// the U mode tip. The body is filled first, because it would otherwise cover the border and the
// tip band.
void ZVCandTextView::drawRect(const Rect &dirtyRect)
{
    ZVShadowView::drawRect(dirtyRect);
    if (isSystemSkinShown())
        return;
    const bool scrollRows = m_isScrollCandi && m_currentScrollCandiState && hasMoreThanOneRowCandi()
                            && (m_isPreference || !m_bgViewImg.isNull());
    if (!scrollRows && !m_isVMode && !m_shouldUModeTip)
        return;
    GraphicsContext *gc = GraphicsContext::current();
    if (!gc)
        return;
    const double w = bounds().size.width;
    const double h = bounds().size.height;

    // The body, its bottom corners rounded.
    Path body;
    // The top corners stay square where the body meets the edge of the view; the arcs of radius 4
    // round the two lower ones.
    body.moveTo(Point{0, h});
    body.arc(Point{4, 4}, 4, 180, 270);
    body.arc(Point{w - 4, 4}, 4, 270, 360);
    body.lineTo(Point{w, h});
    body.close();
    gc->setFillColor(extensionFillColor());
    gc->fillPath(body);

    // Its border: sides that fade in from the top, then the bottom corners and edge.
    const Color s = selectedCandiColor();
    double y = h;
    // The pieces get longer and stronger, from 2 units at 0.1 to 10 units at 0.9, 54 in total. A
    // height of 20 reaches 18, 15, 11 and 6 and then stops, because the next piece would run into
    // the corner.
    for (int t = 0; t < 9; ++t) {
        const double next = y - (t + 2);
        if (next < 4)
            break;
        gc->setStrokeColor(s.withAlpha(0.1 * (t + 1)));
        gc->strokeLine(Point{0, y}, Point{0, next});
        gc->strokeLine(Point{w, y}, Point{w, next});
        y = next;
    }
    gc->setStrokeColor(s);
    gc->setLineWidth(0.6);
    Path leftCorner;
    leftCorner.arc(Point{4, 4}, 4, 180, 270);
    gc->strokePath(leftCorner);
    Path rightCorner;
    rightCorner.arc(Point{w - 4, 4}, 4, 270, 360);
    gc->strokePath(rightCorner);
    gc->setLineWidth(1);
    // Continues at full strength from where the fade ended, so a low view still gets closed sides.
    gc->strokeLine(Point{0, y}, Point{0, 3});
    gc->strokeLine(Point{w, y}, Point{w, 3});
    gc->strokeLine(Point{3, 0}, Point{w - 3, 0});

    if (m_showScrollTip && !m_tipView->isHidden()) {
        gc->setFillColor(s.withAlpha(0.2));
        // The band lies in the space that layoutScrollTip opened: it starts 3 above the second row
        // and ends 2 below the raised top row, which begins 5 + 30 above the second.
        gc->fillRect(Rect(0, maxY(m_candSubViewRect[1]) + 3, w, kTipLineHeight));
    }
}
