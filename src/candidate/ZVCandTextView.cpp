/*
 * Holds what the candidate text is shown with: two attribute maps (normal and selected), the
 * pictures tinted from their colours, the paging state and fixed tables of cells and marks. The
 * style setters copy the maps before changing them and hand the copies to reportStyleChanges(),
 * which tells observers what differs. updateCandidates() copies the data source's answers into
 * members and works out which candidates the page holds; it has to run before anything that uses
 * the page's start or size. The accessors at the end read the tables with a range check.
 */
#include "ZVCandTextView.h"

#include "PushButton.h"
#include "ScreenScale.h"
#include "TextAttributes.h"
#include "Value.h"
#include "ZVAppImages.h"
#include "ZVCandidateDataSourceProtocol.h"
#include "ZVCandidateDelegateProtocol.h"
#include "ZVCandidateRunLog.h"
#include "ZVCandidateTexts.h"
#include "ZVModeTipView.h"
#include "ZVScrollBackgroundView.h"
#include "ZVScrollTipView.h"
#include "ZVTextLayer.h"
#include "ZVVModeFuncListsWindow.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace {

constexpr qint64 kLog = candlog::kTextViewLogType;

// One value for the whole process, shared by all candidate text views; setting it redraws nothing.
float g_exPaddingPercentH = 0;

} // namespace

ZVCandTextView::ZVCandTextView(const Rect &frame)
    : ZVShadowView(frame)
{
    setup();
}

ZVCandTextView::~ZVCandTextView() = default;

void ZVCandTextView::setup()
{
    ZVCAND_LOG_BEG(kLog);
    m_candsAttr.clear();
    m_onSelectedCandsAttr.clear();
    m_contentsScale = 1;
    m_floatOffsetY = 2;
    // These sizes equal the point sizes of the built-in cloud pictures (14 by 10 for the mark, 29
    // by 12 for the failure and animation pictures) and have to change together with them.
    m_cloudCornerRect = Rect(0, 0, 14, 10);
    m_cloudFailedImageRect = Rect(0, 0, 29, 12);
    m_cloudAnimRect = Rect(0, 0, 29, 12);
    m_cloudAnimCGImgs.clear();
    // -1 stands for none in these tables and indexes, because 0 is a real row or cell.
    m_candCanRemove.fill(-1);
    m_candCanShowTips.fill(-1);
    m_fetchMoreMarkRow.fill(-1);
    m_fetchMoreMarkColumn.fill(0);
    m_emojiMarkIdxs.clear();
    m_addressMarkIdx = -1;
    m_onMarkedIdx = -1;
    m_lastHoveredIdx = -1;
    m_fixedFirstIdx = -1;
    m_fixingFirstIdx = -1;
    m_isScrollCandi = false;
    m_currentScrollCandiState = false;
    m_maxX.fill(0);

    m_tipView = new ZVScrollTipView();
    m_tipView->setDelegate(this);
    m_tipView->setHidden(true);
    addSubview(m_tipView);
    m_modeTipView = new ZVModeTipView();
    m_modeTipView->formulaListBtn()->setAction([this] { openFuncListWindow(); });
    m_modeTipView->setHidden(true);
    addSubview(m_modeTipView);
    m_scrollBgView = new ZVScrollBackgroundView();
    m_scrollBgView->setHidden(true);
    addSubview(m_scrollBgView);
    m_moreWebMailBtn = new ZVTextLayer();
    m_moreWebMailBtn->setHidden(true);
    addSubview(m_moreWebMailBtn);

    m_cloudLayer = Layer::create();
    m_cloudLayer->setContentsGravity(ContentsGravity::ResizeAspect);
    layer()->addSublayer(m_cloudLayer);

    // Comes last and switches on dragging and pointer tracking, so a new view reacts to the mouse
    // until told otherwise.
    setMouseResponsible(true);
}

// Text styles and pictures.

void ZVCandTextView::setFont(const Font &font)
{
    ZVCAND_LOG_VALUE(kLog, "fontName", font.fontName());
    ZVCAND_LOG_VALUE(kLog, "fontSize", font.pointSize());
    // The copies are taken before the inserts, since reportStyleChanges() compares them with the
    // members afterwards.
    const QVariantMap normal = m_candsAttr;
    const QVariantMap selected = m_onSelectedCandsAttr;
    const QVariant f = QVariant::fromValue(font);
    m_candsAttr.insert(TextAttributes::font, f);
    m_onSelectedCandsAttr.insert(TextAttributes::font, f);
    m_modeTipView->setFont(font);
    reportStyleChanges(normal, selected);
}

Font ZVCandTextView::font() const
{
    return TextAttributes::fontOf(m_candsAttr);
}

// Replaces the map and nothing else: the tinted pictures and the mode tip keep their former
// colours. After a change of colour, updateCloudImages() brings the pictures up to date.
void ZVCandTextView::setCandsAttr(const QVariantMap &attributes)
{
    const QVariantMap normal = m_candsAttr;
    m_candsAttr = attributes;
    reportStyleChanges(normal, m_onSelectedCandsAttr);
}

void ZVCandTextView::setOnSelectedCandsAttr(const QVariantMap &attributes)
{
    const QVariantMap selected = m_onSelectedCandsAttr;
    m_onSelectedCandsAttr = attributes;
    reportStyleChanges(m_candsAttr, selected);
}

// Expects the maps as they were before the change and reads the new state from the members, so it
// has to be called after they are set. The colours, the font and its size are derived from the
// maps and compared one by one: going from 14 to 16 points reports the maps, "font" and
// "fontSize", but no colour.
void ZVCandTextView::reportStyleChanges(const QVariantMap &normal, const QVariantMap &selected)
{
    // Saves the comparisons when nobody observes the view.
    if (!kvo::isObserved(this))
        return;
    auto report = [this](const char *key, const QVariant &before, const QVariant &now) {
        if (!value::isEqual(before, now))
            kvo::didChangeValueForKey(this, key, before, now);
    };
    report("candsAttr", normal, m_candsAttr);
    report("onSelectedCandsAttr", selected, m_onSelectedCandsAttr);
    report("candiColor", QVariant::fromValue(TextAttributes::colorOf(normal)), QVariant::fromValue(candiColor()));
    report("selectedCandiColor", QVariant::fromValue(TextAttributes::colorOf(selected)),
           QVariant::fromValue(selectedCandiColor()));
    const Font before = TextAttributes::fontOf(normal);
    report("font", QVariant::fromValue(before), QVariant::fromValue(font()));
    report("fontSize", before.pointSize(), fontSize());
}

void ZVCandTextView::setFontSize(double size)
{
    ZVCAND_LOG_VALUE(kLog, "fontSize", size);
    // The resized normal font goes into both maps, so a different font in the selected map is
    // replaced by it.
    setFont(TextAttributes::fontOf(m_candsAttr).withSize(size));
}

double ZVCandTextView::fontSize() const
{
    return TextAttributes::fontOf(m_candsAttr).pointSize();
}

Color ZVCandTextView::candiColor() const
{
    return TextAttributes::colorOf(m_candsAttr);
}

Color ZVCandTextView::selectedCandiColor() const
{
    return TextAttributes::colorOf(m_onSelectedCandsAttr);
}

void ZVCandTextView::setCandiColor(const Color &color)
{
    ZVCAND_LOG_BEG(kLog);
    const QVariantMap normal = m_candsAttr;
    m_candsAttr.insert(TextAttributes::foregroundColor, QVariant::fromValue(color));
    // The pictures are tinted before the two show calls, so that these can use the new ones.
    loadCloudPicturesWithCandiColor(candiColor(), selectedCandiColor());
    showCandidates();
    showCloud();
    // Observers are told last, when the view already shows the new colour.
    reportStyleChanges(normal, m_onSelectedCandsAttr);
}

void ZVCandTextView::setSelectedCandiColor(const Color &color)
{
    ZVCAND_LOG_BEG(kLog);
    const QVariantMap selected = m_onSelectedCandsAttr;
    m_onSelectedCandsAttr.insert(TextAttributes::foregroundColor, QVariant::fromValue(color));
    loadCloudPicturesWithCandiColor(candiColor(), selectedCandiColor());
    showCandidates();
    showCloud();
    reportStyleChanges(m_candsAttr, selected);
}

// Sets both colours with a single round of tinting. Unlike the one-colour setters it does not call
// showCandidates() or showCloud(), so the caller has to bring the text up to date; it does pass
// the colours on to the scroll background and the mode tip.
void ZVCandTextView::setCandiColor(const Color &color, const Color &selectedColor)
{
    ZVCAND_LOG_BEG(kLog);
    const QVariantMap normal = m_candsAttr;
    const QVariantMap selected = m_onSelectedCandsAttr;
    m_candsAttr.insert(TextAttributes::foregroundColor, QVariant::fromValue(color));
    m_onSelectedCandsAttr.insert(TextAttributes::foregroundColor, QVariant::fromValue(selectedColor));
    loadCloudPicturesWithCandiColor(color, selectedColor);
    setScrollAndModeTipColors();
    reportStyleChanges(normal, selected);
}

void ZVCandTextView::setCandiStyle(const QVariantMap &style, const QVariantMap &hotStyle)
{
    ZVCAND_LOG_BEG(kLog);
    const QVariantMap normal = m_candsAttr;
    const QVariantMap selected = m_onSelectedCandsAttr;
    m_candsAttr = TextAttributes::merged(m_candsAttr, style);
    m_onSelectedCandsAttr = TextAttributes::merged(m_onSelectedCandsAttr, hotStyle);
    loadCloudPicturesWithCandiColor(candiColor(), selectedCandiColor());
    setScrollAndModeTipColors();
    // The style may have brought another font, which the mode tip has to follow just as after
    // setFont().
    m_modeTipView->setFont(TextAttributes::fontOf(m_candsAttr));
    reportStyleChanges(normal, selected);
}

void ZVCandTextView::setScrollAndModeTipColors()
{
    const Color normal = candiColor();
    // The highlights are the text colour made translucent, so they suit any skin; the candidate's
    // is a little stronger than its row's and stands out from it.
    m_scrollBgView->setScrollSelRowHighlightColor(normal.withAlpha(0.1));
    m_scrollBgView->setScrollSelCandHighlightColor(normal.withAlpha(0.15));
    // Takes the style by value and changes only the colour in that copy, so the mode tip's other
    // attributes, such as its font, survive.
    const auto withColor = [](QVariantMap style, const Color &color) {
        style.insert(TextAttributes::foregroundColor, QVariant::fromValue(color));
        return style;
    };
    m_modeTipView->setCandsAttr(withColor(m_modeTipView->candsAttr(), normal));
    m_modeTipView->setOnSelectedCandsAttr(withColor(m_modeTipView->onSelectedCandsAttr(), selectedCandiColor()));
    m_modeTipView->setTransCandsAttr(withColor(m_modeTipView->transCandsAttr(), normal.withAlpha(0.5)));
}

void ZVCandTextView::updateCloudImages()
{
    ZVCAND_LOG_BEG(kLog);
    // A running animation would go on with frames in the old colours. It is removed here and not
    // started again.
    m_cloudLayer->removeAllAnimations();
    loadCloudPicturesWithCandiColor(candiColor(), selectedCandiColor());
}

void ZVCandTextView::loadCloudPicturesWithCandiColor(const Color &color, const Color &selectedColor)
{
    ZVCAND_LOG_BEG(kLog);
    const Image corner = imageByName(QStringLiteral("cloud_mark_s"));
    // Marks that can lie on a normal or a selected candidate are tinted once for each colour; the
    // animation frames exist in the normal colour only.
    m_cloudCornerCGImage = copyFilterCGImage(corner, color);
    m_cloudCornerSelectedCGImage = copyFilterCGImage(corner, selectedColor);

    const Image failed = imageByName(QStringLiteral("cloud_fail"));
    m_cloudFailedCGImage = copyFilterCGImage(failed, color);
    m_cloudFailedSelectedCGImage = copyFilterCGImage(failed, selectedColor);

    m_cloudAnimCGImgs.clear();
    for (int frame = 1; frame <= 10; ++frame) {
        const Image tinted = copyFilterCGImage(
            imageByName(QStringLiteral("cloud_animate_to_right_%1").arg(frame)), color);
        // A frame without a picture is left out, so the list can be shorter than ten and an index
        // need not match the frame number: without frame 3, frame 4 sits at index 2.
        if (!tinted.isNull())
            m_cloudAnimCGImgs.append(tinted);
    }

    const Image fetchMore = imageByName(QStringLiteral("fetchMore"));
    m_fetchMoreCGImg = copyFilterCGImage(fetchMore, color);
    m_fetchMoreHighlightCGImg = copyFilterCGImage(fetchMore, selectedColor);
    // Slot 1 belongs to the fetch-more mark and slot 0 to the contact mark. Only the sizes are set
    // here, from the templates' point sizes; the origins stay as they are.
    m_fetchMoreMarkRect[1].size = fetchMore.size();

    const Image contact = imageByName(QStringLiteral("contact"));
    m_contactCGImg = copyFilterCGImage(contact, color);
    m_contactSelectedCGImg = copyFilterCGImage(contact, selectedColor);
    m_fetchMoreMarkRect[0].size = contact.size();

    m_tipView->setOldVerCGImg(copyFilterCGImage(imageByName(QStringLiteral("oldVer")), selectedColor));
    m_tipView->setNewVerCGImg(copyFilterCGImage(imageByName(QStringLiteral("newVer")), selectedColor));

    const Image fixing = imageByName(QStringLiteral("fixedFirstUnSelcted"));
    // This mark takes the text colour, while its fixed counterpart takes the skin colour in
    // setSkinColor().
    m_fixingFirstCGImg = copyFilterCGImage(fixing, color);
    // Both rects take their size from this one template, which works because the two built-in pin
    // pictures are 10 by 10 points each.
    m_fixedFirstRect.size = fixing.size();
    m_fixingFirstRect.size = fixing.size();
}

void ZVCandTextView::setSkinColor(const Color &color)
{
    ZVCAND_LOG_BEG(kLog);
    // Skips the tinting for a colour already in use. Candidate colours do not affect the picture
    // made here, so no other setter has to renew it.
    if (color == m_skinColor)
        return;
    m_skinColor = color;
    m_tipView->setSkinColor(color);
    m_fixedFirstCGImg = copyFilterCGImage(imageByName(QStringLiteral("fixedFirst")), color);
}

Image ZVCandTextView::copyFilterCGImage(const Image &image, const Color &color)
{
    return ZVAppImages::copyFilterCGImage(image, color);
}

Image ZVCandTextView::imageByName(const QString &name)
{
    ZVCAND_LOG_VALUE(kLog, "name", name);
    return ZVAppImages::imageByName(name);
}

bool ZVCandTextView::isRetina()
{
    return ScreenScale::shared().isRetina();
}

void ZVCandTextView::setCALayerContentsScale(Layer *target) const
{
    if (target)
        target->setContentsScale(m_contentsScale);
}

// Data-source answers.

QStringList ZVCandTextView::candidateList() const
{
    return m_dataSource ? m_dataSource->candidates() : QStringList();
}

QString ZVCandTextView::candidateAt(const QStringList &list, qint64 index)
{
    // A count beyond the list (a data source that lists only the page it shows) reads as empty.
    return index >= 0 && index < list.size() ? list.at(index) : QString();
}

qint64 ZVCandTextView::candidateCount() const
{
    // A negative count reads as 0, which keeps the paging arithmetic in range. The count is asked
    // for separately and may be larger than the list.
    return m_dataSource ? std::max<qint64>(0, m_dataSource->candidatesCount()) : 0;
}

qint64 ZVCandTextView::pageSize() const
{
    // The cell tables hold 36 cells, four scroll rows of at most nine; a page size of 0 would
    // divide by zero.
    const bool scrollRows = m_isScrollCandi && m_currentScrollCandiState && !m_isVMode;
    // Vertical room is limited only in scroll rows: a page size of 12 gives 9 there and stays 12
    // elsewhere, and 0 becomes 1 in both.
    const quint64 limit = scrollRows ? kMaxScrollColumns : kMaxCells;
    const quint64 p = m_dataSource ? m_dataSource->candPageSize() : 1;
    return qint64(std::clamp<quint64>(p, 1, limit));
}

qint64 ZVCandTextView::visibleRow() const
{
    // A current row beyond the four that fit counts as the last one, so row 5 gives 3.
    return std::clamp<qint64>(m_curRow, 0, kMaxScrollRows - 1);
}

bool ZVCandTextView::isSystemSkinShown() const
{
    return m_delegate && m_delegate->isSystemSkin();
}

qint64 ZVCandTextView::cellCount() const
{
    // Expanded scroll rows show several rows at once, so their cells are counted by m_numOfCandi
    // and not by the size of one page.
    return m_isScrollCandi && m_currentScrollCandiState ? m_numOfCandi : m_curPageSize;
}

bool ZVCandTextView::isCell(qint32 index) const
{
    return index >= 0 && index < cellCount();
}

// Paging.

bool ZVCandTextView::updateCandidates()
{
    // Only collects state and computes the page; it shows no candidates. Call it once per update,
    // because it moves the current row and scroll state into their previous-value members, and a
    // second call would overwrite what was there before the change.
    ZVCAND_LOG_BEG(kLog);
    // These are hidden before the data source is checked, so nothing of an earlier page stays
    // visible when there is none.
    m_modeTipView->setHidden(true);
    m_scrollBgView->setHidden(true);
    if (m_moreDateFormatsLayer)
        m_moreDateFormatsLayer->setHidden(true);
    m_moreWebMailBtn->setHidden(true);
    if (!m_dataSource)
        return false;

    ZVCandidateDataSourceProtocol *ds = m_dataSource;
    const qint64 n = candidateCount();
    const qint64 sel = ds->selectedCandIndex();
    m_withoutAnimation = !ds->candAnimation();
    m_isScrollCandi = ds->isScrollCandi();
    m_isPreference = ds->isPreference();
    // Has to come before the next line overwrites the current state. In preference mode the
    // previous state counts as expanded whatever it was.
    m_preScrollCandiState = m_isPreference ? true : m_currentScrollCandiState;
    m_currentScrollCandiState = ds->currentScrollCandiState();
    m_preRow = m_curRow;
    m_curRow = ds->curRow();
    m_tipShowCount = ds->tipShowTimes();
    // True for counts 0, 1 and 2, so the tip stops at the third.
    m_showScrollTip = m_tipShowCount < 3;
    m_isPaging = ds->isPaging();
    m_vModeShowType = ds->vModeShowType();
    m_isDateFormat = ds->isDateFormat();
    m_shouldShowSingleUrl = ds->shouldShowSingleUrl();
    m_expressionIndex = ds->expressionCandiIndex();
    // V mode has pages of five, whatever page size the data source gives.
    const qint64 p = m_isVMode ? 5 : pageSize();
    ZVCAND_LOG_VALUE(kLog, "pageSize", p);

    const bool scrollRows = m_isScrollCandi && !m_isVMode && m_currentScrollCandiState;
    // A selection outside the list must not put the page before its start.
    qint64 start = sel - sel % p;
    // Steps back from the selected row to the top one. With nine to a row and candidate 22
    // selected, its row starts at 18; if that is visible row 1, the first cell shown is candidate
    // 9.
    if (scrollRows)
        start -= visibleRow() * p;
    start = std::max<qint64>(0, start);
    m_startIndex = qint32(start);
    // A last page takes what is left: with 22 candidates, nine to a page and a start of 18, that
    // is 4. A start beyond the end gives a negative rest, which becomes 0.
    m_curPageSize = qint32(std::clamp<qint64>(start + p < n ? p : n - start, 0, kMaxCells));
    // In expanded scroll rows the two flags keep their former values and the delegate hears
    // nothing.
    if (!scrollRows) {
        // Paging up needs a full page before the start, paging down at least one candidate after
        // the page. In the example of 22 candidates, the page at 18 can go up but not down, as 18
        // + 4 is not below 22.
        m_canPageUp = p <= start;
        m_canPageDown = start + m_curPageSize < n;
        if (m_delegate) {
            m_delegate->setCanPageUp(m_canPageUp);
            m_delegate->setCanPageDown(m_canPageDown);
        }
    }
    ZVCAND_LOG_VALUE(kLog, "startIndex", m_startIndex);
    // An expression index of -1 means there is no picture candidate; otherwise it is honoured on
    // the first page only.
    m_isCustomPic = m_expressionIndex != -1 && m_startIndex == 0;
    return n != 0;
}

// The picture candidate.

QString ZVCandTextView::expressionCandiPath() const
{
    // The candidate's text is itself the path. An index of -1 gives an empty string.
    return candidateAt(candidateList(), m_expressionIndex);
}

Rect ZVCandTextView::calcPicWinPos() const
{
    // Turns the index in the whole list into a cell of this page; a candidate on another page, or
    // a cell without a view, has no place and gives the zero rect.
    const qint64 cell = m_expressionIndex - m_startIndex;
    if (cell < 0 || cell >= kMaxCells || !m_candLayers[size_t(cell)])
        return Rect();
    const ZVTextLayer *view = m_candLayers[size_t(cell)];
    const Rect r = m_candRectArray[size_t(cell)];
    const double labelWidth = view->string().size().width;
    // The picture follows the label's text. A cell at x 10, 80 wide, with a label of 15.5 gives x
    // 25, rounded down to a whole point, and a width of 64.5.
    return Rect(std::floor(float(r.origin.x + labelWidth)), r.origin.y + view->drawOffset().y,
                r.size.width - labelWidth, r.size.height);
}

void ZVCandTextView::showAllUrlCands()
{
    ZVCAND_LOG_BEG(kLog);
    // The setting goes to the data source before the refresh, because updateCandidates() reads it
    // back from there.
    if (m_dataSource)
        m_dataSource->setShowSingleUrl(0);
    if (m_delegate)
        m_delegate->refreshWindow();
}

void ZVCandTextView::setMouseResponsible(bool responsible)
{
    ZVCAND_LOG_VALUE(kLog, "b", responsible);
    m_mouseResponsible = responsible;
    // The old area goes in either case, so calling this twice with true does not leave two areas
    // that report every move twice.
    if (m_trackingArea) {
        removeTrackingArea(m_trackingArea);
        m_trackingArea.reset();
    }
    if (responsible) {
        registerForDraggedTypes({candtext::kDraggedTypeCandidate});
        // The empty rect is enough because the area follows the view's visible part, and it stays
        // active while another application has the focus, as is usual during typing.
        m_trackingArea = TrackingArea::create(
            Rect(), TrackingArea::MouseEnteredAndExited | TrackingArea::MouseMoved
                        | TrackingArea::ActiveAlways | TrackingArea::InVisibleRect,
            this);
        addTrackingArea(m_trackingArea);
    } else {
        unregisterDraggedTypes();
    }
}

void ZVCandTextView::setExPaddingPercentH(float percent)
{
    g_exPaddingPercentH = percent;
}

float ZVCandTextView::exPaddingPercentH()
{
    return g_exPaddingPercentH;
}

void ZVCandTextView::openFuncListWindow()
{
    ZVCAND_LOG_BEG(kLog);
    // The V mode list takes precedence over handwriting. Without a delegate it is placed by the
    // zero rect.
    if (m_shouldVModeTip) {
        const Rect frame = m_delegate ? m_delegate->currentWinFrame() : Rect();
        ZVVModeFuncListsWindow::sharedInstance()->showAtPosition(frame);
        return;
    }
    // Handwriting is an optional part of the delegate protocol, so the delegate is asked first
    // whether it has it.
    if (m_delegate && m_delegate->respondsTo(ZVCandidateDelegateProtocol::Optional::loadHandWritingBundle))
        m_delegate->loadHandWritingBundle();
}

// Accessors of the cell and mark tables.

ZVTextLayer *ZVCandTextView::candLayer(int index) const
{
    // Here and in the accessors below the index is checked before the cast to size_t, which would
    // turn a negative one into a huge number. An index out of range gives null, a zero value or no
    // record.
    return index >= 0 && index < kMaxCells ? m_candLayers[size_t(index)].data() : nullptr;
}

Layer *ZVCandTextView::cloudMarkLayer(int index) const
{
    return index >= 0 && index < 2 ? m_cloudMarkLayer[size_t(index)].get() : nullptr;
}

Layer *ZVCandTextView::fetchMoreMarkLayer(int slot) const
{
    return slot >= 0 && slot < kMarkSlots ? m_fetchMoreMarkLayer[size_t(slot)].get() : nullptr;
}

Rect ZVCandTextView::candRect(int index) const
{
    return index >= 0 && index < kMaxCells ? m_candRectArray[size_t(index)] : Rect();
}

Rect ZVCandTextView::candSubViewRect(int row) const
{
    return row >= 0 && row < kMaxScrollRows ? m_candSubViewRect[size_t(row)] : Rect();
}

Rect ZVCandTextView::fetchMoreMarkRect(int slot) const
{
    return slot >= 0 && slot < kMarkSlots ? m_fetchMoreMarkRect[size_t(slot)] : Rect();
}

float ZVCandTextView::maxX(int column) const
{
    return column >= 0 && column < kMaxScrollColumns ? m_maxX[size_t(column)] : 0;
}

std::optional<ZVCandTextView::CloudRecord> ZVCandTextView::cloudRecord(int cell) const
{
    return cell >= 0 && cell < 2 ? m_cloudCandArray[size_t(cell)] : std::nullopt;
}
