// One row of candidates: cells measured and placed back to back, with their marks.

#include "ZVCandTextView.h"

#include "AnimationContext.h"
#include "TextAttributes.h"
#include "ZVCandidateDataSourceProtocol.h"
#include "ZVCandidateRunLog.h"
#include "ZVCandidateTexts.h"
#include "ZVScrollTipView.h"
#include "ZVTextLayer.h"

#include <QImageReader>

#include <cmath>

namespace {
constexpr qint64 kLog = candlog::kTextViewLogType;
constexpr double kMarkedShowingDuration = 0.07;
} // namespace

// Both layouts write this while measuring, and showScrollCandidates adds half of it to the text's
// draw offset, so measuring has to come before showing.
float ZVCandTextView::s_exPadding = 0;

ZVCandTextView::CellMeasure ZVCandTextView::measureCell(const QString &text, const QVariantMap &attributes)
{
    const Size s = AttributedString(text, attributes).size();
    return CellMeasure{s.width, s.height};
}

Font ZVCandTextView::emojiFont() const
{
    return Font::named(candtext::kEmojiFontName, TextAttributes::fontOf(m_candsAttr).pointSize());
}

QVariantMap ZVCandTextView::emojiAttributes(const QVariantMap &attributes) const
{
    // Without an emoji font the cell keeps its own.
    QVariantMap emoji = attributes;
    const Font font = emojiFont();
    if (!font.isNull())
        emoji.insert(TextAttributes::font, QVariant::fromValue(font));
    return emoji;
}

// Label and candidate are measured apart because they use different fonts. The height is the
// label's, so a tall emoji font does not make the cell higher: a label of 14 x 17 and an emoji of
// 22 x 24 give 36 x 17.
ZVCandTextView::CellMeasure ZVCandTextView::measureEmojiCell(const QString &label, const QString &candidate,
                                                             const QVariantMap &attributes) const
{
    const CellMeasure l = measureCell(label, attributes);
    const Size t = AttributedString(candidate, emojiAttributes(attributes)).size();
    return CellMeasure{l.w + t.width, l.h};
}

// Fits the picture into an 80 x 80 box without enlarging it and returns the resulting width. 60 x
// 50 stays 60, 400 x 200 gives 80, and 160 x 320 is scaled by 320 / 80 = 4 to 40.
double ZVCandTextView::pictureCandidateWidth(const QString &path)
{
    // Only the size is needed: the picture is not decoded here.
    const QSize size = QImageReader(path).size();
    // An unreadable file has an invalid size and counts as 0 x 0, so the cell keeps just the width
    // of its label.
    const double pw = size.isValid() ? size.width() : 0;
    const double ph = size.isValid() ? size.height() : 0;
    if (pw < 80 && ph < 80)
        return pw;
    if (pw >= ph)
        return 80;
    // Here the height is the larger side and at least 80, so the divisor is at least 1.
    return std::trunc(pw / double(float(ph) / 80.0f));
}

// Maps the cloud status and a cell number to a picture; cloudIndex matters for status 0 alone.
// Both layouts ask for cells 0 and 1, so Failure can come up for cell 1 but not for cell 0.
ZVCandTextView::CloudPicture ZVCandTextView::cloudPictureFor(qint32 status, int cell, qint64 cloudIndex)
{
    switch (status) {
    case 0:
        return cloudIndex == cell ? CloudPicture::Mark : CloudPicture::None;
    case 10:
        return cell == 1 ? CloudPicture::Animation : CloudPicture::None;
    case 21:
        return cell == 0 ? CloudPicture::Mark : CloudPicture::Failure;
    case 22:
        return cell == 1 ? CloudPicture::Mark : CloudPicture::None;
    case 23:
        return CloudPicture::Mark;
    case 30:
        return cell == 1 ? CloudPicture::Failure : CloudPicture::None;
    default:
        return CloudPicture::None;
    }
}

void ZVCandTextView::dropCloudRecord(qint64 cell)
{
    // Marks can sit on any cell of the page, but there are records for the first two alone; other
    // cells have nothing to drop.
    if (cell >= 0 && cell < 2)
        m_cloudCandArray[size_t(cell)].reset();
}

// Lays out the page in one pass: old mark positions are cleared, cells are measured from left to
// right, the total rect is formed, and then the show methods read the rects and records left here.
// The pending fix-first indexes set by the hover check are used up on the way.
Rect ZVCandTextView::candiLayout()
{
    ZVCAND_LOG_BEG(kLog);
    m_tipView->setHidden(true);
    // These are the column edges of the scroll layout. Clearing them stops a later paging step
    // from starting with edges of an earlier list.
    m_maxX.fill(0);

    ZVCandidateDataSourceProtocol *ds = m_dataSource;
    using Optional = ZVCandidateDataSourceProtocol::Optional;
    const qint32 status = ds ? ds->cloudCandidateStatus() : 0;
    const qint64 cloudIndex = ds ? ds->locCloudCandidateIndex() : -1;
    if (ds && ds->respondsTo(Optional::emojiWithTipCandidateIndexs))
        m_emojiMarkIdxs = ds->emojiWithTipCandidateIndexs();
    m_addressMarkIdx = ds && ds->respondsTo(Optional::contactCandidateIndex)
                           ? qint32(ds->contactCandidateIndex())
                           : -1;
    const qint64 sel = ds ? ds->selectedCandIndex() : -1;
    const QStringList cands = candidateList();
    if (!ds)
        m_curPageSize = 0;

    // With another status the records survive from the last layout until the cell's own branch
    // below replaces or drops them.
    if (status == 0) {
        m_cloudCandArray[0].reset();
        m_cloudCandArray[1].reset();
    }
    // The origins are cleared but the sizes are kept, because the loop reads the sizes to reserve
    // room beside the text.
    for (Rect &mark : m_fetchMoreMarkRect)
        mark.origin = Point();
    m_fixedFirstRect.origin = Point();
    m_fixingFirstRect.origin = Point();
    m_layoutRect = Rect();
    // The extra cell height grows with the font: a font size of 16 and a factor of 0.25 give 2 *
    // 16 * 0.25 = 8.
    const float P = 2 * float(fontSize()) * exPaddingPercentH();
    s_exPadding = P;
    if (m_shouldShowSingleUrl)
        m_curPageSize = 1;

    const _ZVPadding pad = shadowPadding();
    // The 12 equals the increment in candiLayoutFromStartIndex, so a cell keeps its text margin
    // when the view changes between one row and several.
    const double widthIncrement = m_isScrollCandi ? 12 : 10;
    double prevX = 0;
    double prevWidth = 0;
    float lastH = 0;
    int emojiOnPage = 0;
    qint32 highlightSlot = -1;
    for (qint32 i = 0; i < m_curPageSize; ++i) {
        // Two numberings are in use: a is the position in the whole list and is compared with the
        // selection, while i is the position on the page and is compared with the mark indexes.
        const qint64 a = m_startIndex + i;
        const QString c = candidateAt(cands, a);
        const QVariantMap &attrs = a == sel ? m_onSelectedCandsAttr : m_candsAttr;

        QString text;
        if ((i == 0 && m_shouldShowSingleUrl) || m_vModeShowType == 2)
            text = c;
        else if (m_vModeShowType == 0)
            text = candtext::numberLabel(i + 1) + c;
        const CellMeasure m = measureCell(text, attrs);
        double w = m.w;
        float H = float(m.h) + 1 + P;
        // Each cell starts where the previous one ends. With a left padding of 4.6 the first x is
        // 4 + 3 = 7; a text width of 30.4 without a mark gives a cell width of 40, so the next x
        // is 47.
        const double x = i == 0 ? std::trunc(pad.left) + 3 : std::trunc(prevX + prevWidth);
        const double y = std::trunc(pad.bottom);

        // The first rule that matches decides a cell's mark.
        double extra = 0;
        // The candidate's text is the path of a picture here, so the width measured for it is
        // replaced by label plus picture.
        if (a == m_expressionIndex) {
            const double lw = m_vModeShowType == 0 ? measureCell(candtext::numberLabel(i + 1), m_candsAttr).w : 0;
            w = lw + pictureCandidateWidth(c);
        } else if (i == m_fixingFirstIdx) {
            // The request is used once: the hover check sets the index and asks for a refresh, and
            // this layout clears it so that the next one does not place the mark again.
            m_fixingFirstIdx = -1;
            m_fixingFirstRect.origin = Point{x + w + 2, y + H - 11};
            // The cell is widened by the mark and its gap of 2. The mark therefore lies inside the
            // cell's rect, and mouseUp has to test for it before it selects the candidate.
            extra = std::trunc(m_fixingFirstRect.size.width + 2);
            dropCloudRecord(i);
        } else if (i == m_fixedFirstIdx) {
            m_fixedFirstIdx = -1;
            m_fixedFirstRect.origin = Point{x + w + 2, y + H - 11};
            extra = std::trunc(m_fixedFirstRect.size.width + 2);
            dropCloudRecord(i);
        } else if (m_emojiMarkIdxs.contains(qint64(i)) || i == m_addressMarkIdx) {
            // Slot 0 belongs to the contact mark. A cell that is both emoji and contact takes an
            // emoji slot.
            int slot = 0;
            if (m_emojiMarkIdxs.contains(qint64(i))) {
                slot = ++emojiOnPage;
                const CellMeasure e = measureEmojiCell(candtext::numberLabel(i + 1), c, attrs);
                w = e.w;
                H = float(e.h) + 1 + P;
            }
            // Slots 1 to 4 hold emoji marks: later emoji cells get none.
            if (slot < kMarkSlots) {
                Rect &mark = m_fetchMoreMarkRect[size_t(slot)];
                // Slot 1 holds the reference size for the emoji marks.
                if (slot > 0)
                    mark.size = m_fetchMoreMarkRect[1].size;
                mark.origin = Point{x + w + 2, y + H - 9};
                extra = std::trunc(mark.size.width + 2);
                if (a == sel)
                    highlightSlot = slot;
            }
            dropCloudRecord(i);
        } else if (i < 2) {
            // Centres a picture 10 high in the cell: H = 31.5 gives trunc(21.5) = 21 and then
            // floor(10.5) = 10.
            const double d = std::floor(std::trunc(H - 10) / 2.0);
            switch (cloudPictureFor(status, i, cloudIndex)) {
            case CloudPicture::Mark:
                m_cloudCandArray[size_t(i)] = CloudRecord{
                    a == sel ? m_cloudCornerSelectedCGImage : m_cloudCornerCGImage, Point{x + w, y + H - 9}, i};
                extra = std::trunc(m_cloudCornerRect.size.width);
                break;
            case CloudPicture::Failure:
                m_cloudCandArray[1] = CloudRecord{
                    m_startIndex + 1 == sel ? m_cloudFailedSelectedCGImage : m_cloudFailedCGImage,
                    Point{x + w + 4, y + d}, 1};
                extra = std::trunc(m_cloudFailedImageRect.size.width);
                break;
            case CloudPicture::Animation:
                m_cloudAnimRect.origin = Point{x + w + 2, y + d};
                extra = std::trunc(m_cloudAnimRect.size.width);
                break;
            case CloudPicture::None:
                // For status 0 both records were already cleared before the loop.
                if (status != 0)
                    dropCloudRecord(i);
                break;
            }
        }

        // The rect starts one unit below y and is one unit higher than H: y = 4 and H = 31.5 give
        // a rect from 3 to 35.
        const Rect cell(x, std::trunc(y) - 1, std::trunc(w + widthIncrement + extra), std::trunc(H) + 1);
        m_candRectArray[size_t(i)] = cell;

        if (i == 0 && m_shouldShowSingleUrl) {
            const AttributedString more(candtext::kMoreWebMail, m_candsAttr);
            const Size bs = more.size();
            // The link stands 5 to the right of the single cell. Its rect also widens the total
            // rect below and is tested by mouseUp.
            m_moreWebMailRect = Rect(::maxX(cell) + 5, ::minY(cell), std::ceil(float(bs.width)),
                                     std::ceil(float(bs.height)));
            m_moreWebMailBtn->setString(more);
            m_moreWebMailBtn->setType(1);
            m_moreWebMailBtn->setFrame(m_moreWebMailRect);
            m_moreWebMailBtn->setHidden(false);
            m_moreWebMailBtn->setNeedsDisplay();
        }
        prevX = x;
        prevWidth = cell.size.width;
        lastH = H;
    }

    m_floatOffsetY = m_curPageSize > 0 ? lastH / 6 : 0;
    if (m_curPageSize > 0) {
        // Cells stand back to back, so the first and the last one span the whole width of the row.
        Rect r = unionRect(m_candRectArray[0], m_candRectArray[size_t(m_curPageSize - 1)]);
        if (m_shouldShowSingleUrl)
            r = unionRect(r, m_moreWebMailRect);
        r.size.width += pad.left + pad.right + 3;
        r.size.height += pad.top + pad.bottom;
        // Takes back the inset of 3 before the first cell; the width grew by the same 3 above, so
        // the right edge stays where it was.
        r.origin.x -= 3;
        m_layoutRect = r;
    }

    AnimationContext::beginGrouping();
    AnimationContext::setDuration(kMarkedShowingDuration);
    showCandidates();
    showCloud();
    showMarksHighlightIdx(highlightSlot);
    showFixFirst();
    AnimationContext::endGrouping();
    return m_layoutRect;
}
