// The V-mode list and the mode tips: candidates in a vertical list of up to five rows, or the
// V-mode or U-mode help block in their place.

#include "ZVCandTextView.h"

#include "TextAttributes.h"
#include "ZVCandidateDataSourceProtocol.h"
#include "ZVCandidateRunLog.h"
#include "ZVCandidateTexts.h"
#include "ZVModeTipView.h"
#include "ZVScrollTipView.h"
#include "ZVTextLayer.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr qint64 kLog = candlog::kTextViewLogType;
constexpr double kMoreDateFormatsHeight = 27;

// "a." to "e." for letter labels, "1." to "5." for number labels, nothing without labels.
QString rowLabel(qint64 showType, qint64 row)
{
    // Rows count from 0, so row 2 gives "c."; the number label below adds 1 for the same reason.
    if (showType == 1)
        return QString(QChar(char16_t(u'a' + row))) + QLatin1Char('.');
    if (showType == 0)
        return candtext::numberLabel(row + 1);
    return QString();
}

} // namespace

// Lays out either the rows or the help block, then refreshes the marks. hideOthers and showCloud
// come last because they read the mark positions that candVRowLayout writes. The result is both
// stored in m_layoutRect and returned.
Rect ZVCandTextView::modeCandiLayout()
{
    ZVCAND_LOG_BEG(kLog);
    m_tipView->setHidden(true);
    // Only the origins are cleared: the sizes are still needed for the row widths. When the help
    // block is shown no row sets them again, so showFixFirst finds x = 0 and hides both marks.
    m_fixedFirstRect.origin = Point();
    m_fixingFirstRect.origin = Point();

    Rect result;
    if (!m_shouldVModeTip && !m_shouldUModeTip) {
        result = candVRowLayout();
    } else {
        m_modeTipView->setHidden(false);
        m_modeTipView->setOffset(isSystemSkinShown() ? Point{3, 0} : Point{13, 10});
        // If both flags are set, the V-mode block wins.
        const Rect tip = m_shouldVModeTip ? m_modeTipView->layoutVModeTipView()
                                          : m_modeTipView->layoutUmodeTipView();
        m_modeTipView->setFrame(tip);
        m_modeTipView->setNeedsDisplay();
        // The help block takes the place of the rows, so cells left from an earlier list must go.
        // The cells are kept for reuse.
        for (const QPointer<ZVTextLayer> &cell : m_candLayers) {
            if (cell)
                cell->setHidden(true);
        }
        result = m_modeTipView->frame();
    }
    hideOthers();
    showCloud();
    m_layoutRect = result;
    return result;
}

// Measures each row, stacks the rows, reserves room for their marks and then fills the cells. Each
// row's y builds on the row beneath it, so the loop has to run from the last candidate to the
// first.
Rect ZVCandTextView::candVRowLayout()
{
    ZVCAND_LOG_BEG(kLog);
    ZVCandidateDataSourceProtocol *ds = m_dataSource;
    const bool systemSkin = isSystemSkinShown();
    const double leftInset = systemSkin ? 0 : 5;
    const double bottomInset = systemSkin ? 5 : 10;
    const float fs = float(fontSize());
    const float P = 2 * fs * exPaddingPercentH();
    // Shared with the show pass, which adds half of it to the draw offset, so it must be set
    // before showVModeCandidates runs.
    s_exPadding = P;

    const qint64 sel = ds ? ds->selectedCandIndex() : -1;
    m_fixedFirstRect.origin = Point();
    m_fixingFirstRect.origin = Point();
    const qint32 status = ds ? ds->cloudCandidateStatus() : 0;
    const qint64 cloudIndex = ds ? ds->locCloudCandidateIndex() : -1;
    // With no cloud status, records from an earlier layout are dropped together here; with any
    // other status the rows drop their own below.
    if (status == 0) {
        m_cloudCandArray[0].reset();
        m_cloudCandArray[1].reset();
    }
    const QStringList cands = candidateList();
    // The page size only shrinks here: 3 candidates on a page of 5 give 3. An empty list gives 0,
    // which skips the loop and leaves the 1 by 1 rectangle.
    if (cands.size() < m_curPageSize)
        m_curPageSize = qint32(cands.size());
    const QList<qint64> emoji = ds ? ds->emojiCandidateAbsoluteIndexs() : QList<qint64>();

    const _ZVPadding pad = shadowPadding();
    const double x = std::trunc(pad.left) + 3 + leftInset;
    double rightEdge = 0;
    double belowY = 0;
    double belowHeight = 0;
    // From the bottom row (the last candidate of the page) up to the first.
    for (qint32 c = m_curPageSize - 1; c >= 0; --c) {
        const qint64 a = m_startIndex + c;
        const QString t = candidateAt(cands, a);
        const QVariantMap &attrs = a == sel ? m_onSelectedCandsAttr : m_candsAttr;
        const QString label = rowLabel(m_vModeShowType, c);

        double w = 0;
        double h = 0;
        // Indexes are absolute here, hence the comparison with a instead of the row c.
        if (emoji.contains(a)) {
            const CellMeasure m = measureEmojiCell(label, t, attrs);
            w = m.w;
            h = m.h + 1 + P;
        } else {
            const CellMeasure m = measureCell(label + t, attrs);
            w = m.w;
            h = m.h;
        }
        const double rowWidth = std::ceil(float(w));
        const double rowHeight = std::ceil(float(h));
        // With fs = 16, rows 24 high, no bottom padding and an inset of 10, the bottom row gets 15
        // - 4 + 0 + 10 = 21. The next gets ceil(6.4 - 8) + 21 + 4 + 24 = 48, which is 3 above the
        // lower row's top edge at 45.
        const double y = c == m_curPageSize - 1
                             ? 15 - std::floor(float((rowHeight - fs) * 0.5)) + std::trunc(pad.bottom) + bottomInset
                             : std::ceil(0.4f * fs - std::ceil(float(rowHeight - fs))) + belowY + 4 + belowHeight;

        // The extra item sits to the right of the first row, and only when the page has more than
        // one. Its layer is made once and stays hidden until showVModeCandidates places it; it
        // must exist before the width can be measured from its string.
        if (c == 0 && c != m_curPageSize - 1 && m_isDateFormat) {
            if (!m_moreDateFormatsLayer) {
                QVariantMap underlined = m_candsAttr;
                underlined.insert(TextAttributes::underline, TextAttributes::UnderlineSingle);
                m_moreDateFormatsLayer = new ZVTextLayer();
                m_moreDateFormatsLayer->setString(AttributedString(candtext::kMoreDateFormats, underlined));
                m_moreDateFormatsLayer->setType(1);
                m_moreDateFormatsLayer->setHidden(true);
                addSubview(m_moreDateFormatsLayer);
            }
            const double itemWidth = std::ceil(float(m_moreDateFormatsLayer->string().size().width));
            m_moreDateRect = Rect(x + rowWidth + 20, y, itemWidth, kMoreDateFormatsHeight);
            rightEdge = std::max(rightEdge, ::maxX(m_moreDateRect));
        }

        // The first rule that matches decides the row's mark.
        double extra = 0;
        // The index is used up by setting it to -1, so a later layout shows no mark unless it is
        // set again. A mark 12 wide adds 16 to the row: 2 before it and 2 after. The row's cloud
        // record is dropped because both would occupy the same place.
        if (c == m_fixingFirstIdx) {
            m_fixingFirstIdx = -1;
            m_fixingFirstRect.origin = Point{x + rowWidth + 2, y + 13};
            extra = m_fixingFirstRect.size.width + 4;
            dropCloudRecord(c);
        } else if (c == m_fixedFirstIdx) {
            m_fixedFirstIdx = -1;
            m_fixedFirstRect.origin = Point{x + rowWidth + 2, y + rowHeight - 14};
            extra = m_fixedFirstRect.size.width + 4;
            // The same place is taken here, so the fixed mark also displaces the cloud record.
            dropCloudRecord(c);
        } else if (c < 2) {
            // Centres a picture about 10 high: a row of 25 gives floor(15 / 2) = 7.
            const double d = std::floor(std::trunc(rowHeight - 10) / 2.0);
            switch (cloudPictureFor(status, c, cloudIndex)) {
            case CloudPicture::Mark:
                m_cloudCandArray[size_t(c)] = CloudRecord{
                    a == sel ? m_cloudCornerSelectedCGImage : m_cloudCornerCGImage, Point{x + rowWidth + 2, y + 13}, c};
                extra = 16;
                break;
            case CloudPicture::Failure:
                // Stored in slot 1, the one slot for which showCloud uses the failure picture's
                // size.
                m_cloudCandArray[1] = CloudRecord{
                    m_startIndex + 1 == sel ? m_cloudFailedSelectedCGImage : m_cloudFailedCGImage,
                    Point{x + rowWidth + 4, y + d}, 1};
                extra = 31;
                break;
            case CloudPicture::Animation:
                // No record is written for the animation; showCloud takes this rectangle directly
                // when the status is 10.
                m_cloudAnimRect.origin = Point{x + rowWidth + 2, y + d};
                extra = 31;
                break;
            case CloudPicture::None:
                // Removes a record left by an earlier layout; for status 0 both were already
                // cleared above.
                if (status != 0)
                    dropCloudRecord(c);
                break;
            }
        }

        // The row's rectangle includes the room for its mark.
        m_candRectArray[size_t(c)] = Rect(x, y, rowWidth + extra, rowHeight);
        rightEdge = std::max(rightEdge, x + rowWidth + extra);
        belowY = y;
        belowHeight = rowHeight;
    }

    Rect r(0, 0, 1, 1);
    // The first and last rows span the full height, while rightEdge covers wider rows between them
    // and the extra date item. Joining with the rectangle at 0, 0 keeps the left edge at or before
    // 0, so x positions can serve as widths.
    if (m_curPageSize > 0)
        r = unionRect(unionRect(m_candRectArray[0], m_candRectArray[size_t(m_curPageSize - 1)]), r);
    // With rightEdge = 120 and a left inset of 5 the width becomes 130.
    r.size.width = std::max(r.size.width, rightEdge) + leftInset + 5;

    // Comes after the union on purpose: the emoji shifts made in there change the stored rows but
    // not the returned rectangle.
    showVModeCandidates();
    return r;
}

// Fills the cells from the rectangles of candVRowLayout. Unlike showCandidates, it counts from
// m_startIndex rather than the selection's page and sets frames at once, without animation.
void ZVCandTextView::showVModeCandidates()
{
    ZVCAND_LOG_BEG(kLog);
    const QStringList cands = candidateList();
    const qint64 sel = m_dataSource ? m_dataSource->selectedCandIndex() : -1;
    const QList<qint64> emoji = m_dataSource ? m_dataSource->emojiCandidateAbsoluteIndexs() : QList<qint64>();
    for (int i = 0; i < kMaxCells; ++i) {
        m_candCanRemove[size_t(i)] = -1;
        m_candCanShowTips[size_t(i)] = -1;
        if (i >= m_curPageSize) {
            if (m_candLayers[size_t(i)])
                m_candLayers[size_t(i)]->setHidden(true);
            continue;
        }
        const qint64 a = m_startIndex + i;
        const QString t = candidateAt(cands, a);
        const QVariantMap &attrs = a == sel ? m_onSelectedCandsAttr : m_candsAttr;
        AttributedString text(rowLabel(m_vModeShowType, i) + t, attrs);
        float e = 0;
        // The candidate's own length is passed, without the label, since the emoji font must cover
        // only that part.
        if (emoji.contains(a))
            e = applyEmojiFont(text, attrs, int(t.size()));

        ZVTextLayer *cell = cellView(i);
        cell->setString(text);
        cell->setType(1);
        cell->setDrawOffset(Point{0, (e == 0 ? 1 : e) + s_exPadding / 2});
        cell->setNeedsDisplay();
        cell->setHidden(false);

        Rect frame = m_candRectArray[size_t(i)];
        frame.origin.y -= int(std::trunc(e)) / 2;
        // Written back so that the stored row matches the moved cell; a second pass without a new
        // layout would move it again.
        m_candRectArray[size_t(i)] = frame;
        cell->setFrame(frame);
    }
    // The layer exists only once a date list with several rows has been laid out, so the flag
    // alone is not enough.
    if (m_isDateFormat && m_moreDateFormatsLayer) {
        m_moreDateFormatsLayer->setFrame(m_moreDateRect);
        m_moreDateFormatsLayer->setNeedsDisplay();
        m_moreDateFormatsLayer->setHidden(false);
    }
    clearDraggedCell();
}
