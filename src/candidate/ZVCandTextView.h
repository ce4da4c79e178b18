#pragma once

#include "AttributedString.h"
#include "Color.h"
#include "Image.h"
#include "Layer.h"
#include "ZVCandidateDataSourceProtocol.h"
#include "ZVCandidateDelegateProtocol.h"
#include "ZVPadding.h"
#include "ZVShadowView.h"
#include "ZVTextLayer.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <array>
#include <optional>

class ZVModeTipView;
class ZVScrollBackgroundView;
class ZVScrollTipView;

// The candidates of one page in the candidate window: a row of up to 36 cells with their index
// labels (in scroll mode up to four rows of up to nine), the selected candidate in its own text
// style, and marks beside cells (the cloud mark and the cloud request animation, the contact
// and emoji fetch-more marks, the fix-first marks, a picture candidate, the more-addresses
// button). It also holds the scroll tip, the mode tip, the scroll-row highlight and the
// more-addresses cell.
//
// A layout engine sets the styles and the skin colour, calls updateCandidates() (paging) and
// then one layout (candiLayout() for one row, scrollCandiLayout() for the scroll rows), whose
// rect it places in the window. Everything shown comes from the data source; paging,
// selection, deletion, tips and redraws are told to the delegate. Neither is owned; once
// either is destroyed the view sees none.
//
// Cell indexes are positions on the page (0 = first cell), absolute indexes count from the
// first candidate of the whole list; -1 means none, 36 the V-mode list's more-date-formats
// item.
//
// The text styles are reachable by key-value coding, and every change of them is reported to
// key-value observers: "candsAttr" and "onSelectedCandsAttr" (so paths such as
// "candsAttr.NSFont" follow a new font), "candiColor", "selectedCandiColor", "font" and
// "fontSize".
class ZVCandTextView : public ZVShadowView
{
    Q_OBJECT
    Q_PROPERTY(QVariantMap candsAttr READ candsAttr WRITE setCandsAttr)
    Q_PROPERTY(QVariantMap onSelectedCandsAttr READ onSelectedCandsAttr WRITE setOnSelectedCandsAttr)
    Q_PROPERTY(Color candiColor READ candiColor WRITE setCandiColor)
    Q_PROPERTY(Color selectedCandiColor READ selectedCandiColor WRITE setSelectedCandiColor)
    Q_PROPERTY(Font font READ font WRITE setFont)
    Q_PROPERTY(double fontSize READ fontSize WRITE setFontSize)
public:
    static constexpr int kMaxCells = 36;
    static constexpr int kMaxScrollRows = 4;
    static constexpr int kMaxScrollColumns = 9;
    static constexpr int kMarkSlots = 5;
    static constexpr qint32 kMoreDateFormatsIndex = 36;

    explicit ZVCandTextView(const Rect &frame = Rect());
    ~ZVCandTextView() override;

    ZVCandidateDataSourceProtocol *dataSource() const { return m_dataSource; }
    void setDataSource(ZVCandidateDataSourceProtocol *dataSource) { m_dataSource = dataSource; }
    ZVCandidateDelegateProtocol *delegate() const { return m_delegate; }
    void setDelegate(ZVCandidateDelegateProtocol *delegate) { m_delegate = delegate; }

    // Text styles.
    QVariantMap candsAttr() const { return m_candsAttr; }
    void setCandsAttr(const QVariantMap &attributes);
    QVariantMap onSelectedCandsAttr() const { return m_onSelectedCandsAttr; }
    void setOnSelectedCandsAttr(const QVariantMap &attributes);
    // The normal style's font.
    Font font() const;
    // Into both styles and the mode tip.
    void setFont(const Font &font);
    // The normal style's font at another size.
    void setFontSize(double size);
    double fontSize() const;
    Color candiColor() const;
    Color selectedCandiColor() const;
    void setCandiColor(const Color &color);
    void setSelectedCandiColor(const Color &color);
    // Both colours, the tinted pictures, the scroll highlights and the mode tip's colours.
    void setCandiColor(const Color &color, const Color &selectedColor);
    // Every key of the two styles merged into the held ones, then as setCandiColor(c, s) with
    // their colours, and the mode tip's font.
    void setCandiStyle(const QVariantMap &style, const QVariantMap &hotStyle);
    // Stops the cloud animation and tints every mark picture again.
    void updateCloudImages();
    Color skinColor() const { return m_skinColor; }
    // Gives the colour to the scroll tip and tints the fixed-first mark with it.
    void setSkinColor(const Color &color);

    // A new picture of the template's pixel size in one colour, keeping its alpha; null for a
    // null template (ZVAppImages::copyFilterCGImage).
    static Image copyFilterCGImage(const Image &image, const Color &color);
    // An application picture, else the installed input method's "Contents/Resources/NAME.tiff"
    // for a plain name; null when neither exists (ZVAppImages::imageByName).
    static Image imageByName(const QString &name);
    // The screens' scale factor is above 1 (asked once per process).
    static bool isRetina();
    // Gives the layer the view's contents scale.
    void setCALayerContentsScale(Layer *layer) const;

    // Paging: reads the data source, works out the page (startIndex, curPageSize) and tells the
    // delegate whether pages lie before and after it. True when there are candidates.
    bool updateCandidates();
    qint32 currentPageCandidatesCount() const { return m_curPageSize; }

    // The picture candidate, for the window view.
    bool shouldShowCustomPic() const { return m_isCustomPic; }
    QString expressionCandiPath() const;
    Rect calcPicWinPos() const;
    // The more-addresses button: the data source shows every address again.
    void showAllUrlCands();

    // On: takes part in drag and drop and follows the mouse; off: leaves the mouse to the
    // views behind it.
    bool mouseResponsible() const { return m_mouseResponsible; }
    void setMouseResponsible(bool responsible);

    // The extra vertical padding factor of every candidate text view (0 until set).
    static void setExPaddingPercentH(float percent);
    static float exPaddingPercentH();

    // One row of the current page: cells, marks and the rect they take (also kept in
    // layoutRect()); the cells and marks are shown.
    Rect candiLayout();
    // The showing steps of a layout.
    void showCandidates();
    void showCloud();
    void showMarksHighlightIdx(qint32 slot);
    void showFixFirst();
    void hideOthers();

    // Scroll mode: up to four rows of one page each, columns aligned, the selected row
    // highlighted, the scroll tip between the first and the second row.
    Rect scrollCandiLayout();
    // One row from the absolute index `start`; 0 cells give the zero rect.
    Rect candiLayoutFromStartIndex(qint64 start, qint64 pageSize);
    void showScrollCandidates();
    void showScrollCloud();
    void showScrollMarksWithHightlightIdx();
    void showScrollFixFirst();
    bool shouldScrollTip();
    float scrollTipBgOffsetY() const;
    void showScrollCandBgView();
    bool hasMoreThanOneRowCandi();
    // The scroll tip's answers.
    void useOldVersion();
    void useScrollMode();

    // Paints the window's extension below the skin's background (scroll rows, V-mode, U-mode).
    void drawRect(const Rect &dirtyRect) override;

    // Mouse.
    qint32 pointToCandidateIdx(Point point) const;
    bool removableCandiAtIdx(qint32 index);
    bool canShowTipsAtIndex(qint32 index);
    void candiHoverCheckAtPoint(Point point);
    void showCandiTip(qint32 index);
    void markAreaIn(qint32 index);
    void markAreaOut();
    ZVTextLayer *updateDraggedCandLayer(Point point);
    // The drop point (window coordinates) lies outside every view of the candidate window.
    bool isDragOut(Point windowPoint) const;
    void mouseDown(const MouseEvent &event) override;
    void mouseUp(const MouseEvent &event) override;
    void mouseMoved(const MouseEvent &event) override;
    void mouseDragged(const MouseEvent &event) override;
    void mouseExited(const MouseEvent &event) override;
    void draggingSessionEnded(const DraggingEnd &end) override;

    // V-mode and U-mode: the mode tip when one is wanted (the cells hidden), else the V-mode
    // list; the rect they take.
    Rect modeCandiLayout();
    // The V-mode list: up to five rows stacked from the bottom up, labelled by vModeShowType(),
    // with the more-date-formats item beside the first row; the rows and marks are shown.
    Rect candVRowLayout();
    void showVModeCandidates();
    // The mode tip's formula list button: with the V-mode tip the function list window opens at
    // the delegate's window frame; otherwise the delegate is asked for handwriting input.
    void openFuncListWindow();

    // Sub-views.
    ZVScrollTipView *tipView() const { return m_tipView; }
    ZVModeTipView *modeTipView() const { return m_modeTipView; }
    ZVScrollBackgroundView *scrollBgView() const { return m_scrollBgView; }
    ZVTextLayer *moreWebMailBtn() const { return m_moreWebMailBtn; }
    ZVTextLayer *moreDateFormatsLayer() const { return m_moreDateFormatsLayer; }
    // Null until the cell was first shown.
    ZVTextLayer *candLayer(int index) const;
    Layer *cloudLayer() const { return m_cloudLayer.get(); }
    Layer *cloudMarkLayer(int index) const;
    Layer *fetchMoreMarkLayer(int slot) const;
    Layer *fixedFirstLayer() const { return m_fixedFirstLayer.get(); }
    Layer *fixingFirstLayer() const { return m_fixingFirstLayer.get(); }

    // Results of the last layout.
    Rect layoutRect() const { return m_layoutRect; }
    Rect candRect(int index) const;
    Rect candSubViewRect(int row) const;
    qint64 numOfCandi() const { return m_numOfCandi; }
    qint32 startIndex() const { return m_startIndex; }
    bool canPageUp() const { return m_canPageUp; }
    bool canPageDown() const { return m_canPageDown; }
    Rect fetchMoreMarkRect(int slot) const;
    Rect fixedFirstRect() const { return m_fixedFirstRect; }
    Rect fixingFirstRect() const { return m_fixingFirstRect; }
    Rect moreWebMailRect() const { return m_moreWebMailRect; }
    Rect moreDateRect() const { return m_moreDateRect; }
    Rect cloudAnimRect() const { return m_cloudAnimRect; }
    float maxX(int column) const;
    qint64 curRow() const { return m_curRow; }
    qint64 preRow() const { return m_preRow; }
    qint64 hlIdx() const { return m_hlIdx; }
    float offsetY() const { return m_offsetY; }
    qint64 tipShowCount() const { return m_tipShowCount; }
    QList<qint64> emojiMarkIdxs() const { return m_emojiMarkIdxs; }
    qint32 addressMarkIdx() const { return m_addressMarkIdx; }
    qint32 onMarkedIdx() const { return m_onMarkedIdx; }
    // A cloud record: the picture shown beside cell 0 or 1 and where.
    struct CloudRecord
    {
        Image image;
        Point point;
        qint32 idx = 0;
    };
    std::optional<CloudRecord> cloudRecord(int cell) const;

    // Fix-first marks wanted at the next layout (cell indexes).
    qint64 fixedFirstIdx() const { return m_fixedFirstIdx; }
    void setFixedFirstIdx(qint64 index) { m_fixedFirstIdx = index; }
    qint64 fixingFirstIdx() const { return m_fixingFirstIdx; }
    void setFixingFirstIdx(qint64 index) { m_fixingFirstIdx = index; }

    // Tinted pictures.
    Image cloudCornerCGImage() const { return m_cloudCornerCGImage; }
    Image cloudCornerSelectedCGImage() const { return m_cloudCornerSelectedCGImage; }
    Image cloudFailedCGImage() const { return m_cloudFailedCGImage; }
    Image cloudFailedSelectedCGImage() const { return m_cloudFailedSelectedCGImage; }
    QList<Image> cloudAnimCGImgs() const { return m_cloudAnimCGImgs; }
    Image fetchMoreCGImg() const { return m_fetchMoreCGImg; }
    Image fetchMoreHighlightCGImg() const { return m_fetchMoreHighlightCGImg; }
    Image contactCGImg() const { return m_contactCGImg; }
    Image contactSelectedCGImg() const { return m_contactSelectedCGImg; }
    Image fixedFirstCGImg() const { return m_fixedFirstCGImg; }
    Image fixingFirstCGImg() const { return m_fixingFirstCGImg; }

    // Plain properties.
    _ZVPadding margin() const { return m_margin; }
    void setMargin(const _ZVPadding &margin) { m_margin = margin; }
    float contentsScale() const { return m_contentsScale; }
    void setContentsScale(float scale) { m_contentsScale = scale; }
    qint32 fetchMoreActionStyle() const { return m_fetchMoreActionStyle; }
    void setFetchMoreActionStyle(qint32 style) { m_fetchMoreActionStyle = style; }
    bool withoutAnimation() const { return m_withoutAnimation; }
    void setWithoutAnimation(bool without) { m_withoutAnimation = without; }
    bool isScrollCandi() const { return m_isScrollCandi; }
    void setIsScrollCandi(bool on) { m_isScrollCandi = on; }
    bool currentScrollCandiState() const { return m_currentScrollCandiState; }
    void setCurrentScrollCandiState(bool on) { m_currentScrollCandiState = on; }
    bool preScrollCandiState() const { return m_preScrollCandiState; }
    void setPreScrollCandiState(bool on) { m_preScrollCandiState = on; }
    float nonScrollHeight() const { return m_nonScrollHeight; }
    void setNonScrollHeight(float height) { m_nonScrollHeight = height; }
    float nonScrollBgHeight() const { return m_nonScrollBgHeight; }
    void setNonScrollBgHeight(float height) { m_nonScrollBgHeight = height; }
    float nonScrollWholeHeight() const { return m_nonScrollWholeHeight; }
    void setNonScrollWholeHeight(float height) { m_nonScrollWholeHeight = height; }
    bool showScrollTip() const { return m_showScrollTip; }
    void setShowScrollTip(bool show) { m_showScrollTip = show; }
    bool isPreference() const { return m_isPreference; }
    void setIsPreference(bool on) { m_isPreference = on; }
    qint64 lastHoveredIdx() const { return m_lastHoveredIdx; }
    void setLastHoveredIdx(qint64 index) { m_lastHoveredIdx = index; }
    // The window background behind the candidates (scroll mode's extension colour).
    Image bgViewImg() const { return m_bgViewImg; }
    void setBgViewImg(const Image &image) { m_bgViewImg = image; }
    bool isVMode() const { return m_isVMode; }
    void setIsVMode(bool on) { m_isVMode = on; }
    bool shouldVModeTip() const { return m_shouldVModeTip; }
    void setShouldVModeTip(bool on) { m_shouldVModeTip = on; }
    bool shouldUModeTip() const { return m_shouldUModeTip; }
    void setShouldUModeTip(bool on) { m_shouldUModeTip = on; }
    bool shouldShowSingleUrl() const { return m_shouldShowSingleUrl; }
    void setShouldShowSingleUrl(bool on) { m_shouldShowSingleUrl = on; }
    qint64 expressionIndex() const { return m_expressionIndex; }
    void setExpressionIndex(qint64 index) { m_expressionIndex = index; }
    bool isPaging() const { return m_isPaging; }
    qint64 vModeShowType() const { return m_vModeShowType; }
    bool isDateFormat() const { return m_isDateFormat; }
    float floatOffsetY() const { return m_floatOffsetY; }

private:
    // What a cell's text measures.
    struct CellMeasure
    {
        double w = 0;
        double h = 0;
    };
    enum class CloudPicture { None, Mark, Failure, Animation };
    // Which cloud picture cell 0 or 1 shows for a cloud status and cloud index.
    static CloudPicture cloudPictureFor(qint32 status, int cell, qint64 cloudIndex);
    // The extra vertical padding of the last layout (2 x font size x the factor).
    static float s_exPadding;

    void setup();
    void loadCloudPicturesWithCandiColor(const Color &color, const Color &selectedColor);
    // Tells the observers of each style value that differs from the styles `normal` and
    // `selected` held before.
    void reportStyleChanges(const QVariantMap &normal, const QVariantMap &selected);
    void setScrollAndModeTipColors();

    // Data-source answers with the guards the layouts rely on.
    QStringList candidateList() const;
    static QString candidateAt(const QStringList &list, qint64 index);
    qint64 candidateCount() const;
    qint64 pageSize() const;
    qint64 visibleRow() const;
    bool isSystemSkinShown() const;
    qint64 cellCount() const;
    bool isCell(qint32 index) const;

    // Layout steps shared by the row and the scroll layouts.
    static CellMeasure measureCell(const QString &text, const QVariantMap &attributes);
    // An emoji cell: the label in the cell's style, the candidate in the emoji font.
    CellMeasure measureEmojiCell(const QString &label, const QString &candidate,
                                 const QVariantMap &attributes) const;
    // A picture candidate's shown width: its own below 80 x 80, else at most 80.
    static double pictureCandidateWidth(const QString &path);
    // "Apple Color Emoji" at the normal style's size; null when there is no such font.
    Font emojiFont() const;
    QVariantMap emojiAttributes(const QVariantMap &attributes) const;
    // The text of an emoji cell in the emoji font after its two-character label, and the
    // offset (e) that lowers it.
    float applyEmojiFont(AttributedString &text, const QVariantMap &attributes,
                         int candidateLength) const;
    void dropCloudRecord(qint64 cell);
    ZVTextLayer *cellView(int index);
    void placeCellView(int index, Rect frame, bool animated);
    LayerPtr newMarkLayer();
    void showMarkLayer(LayerPtr &slot, const Rect &frame, const Image &contents);
    static void hideLayer(const LayerPtr &layer);
    void clearDraggedCell();
    void showCloudAnimation(const Rect &frame);
    void alignScrollColumns(const std::array<qint64, kMaxScrollRows> &rowSizes, qint64 page);
    void stackScrollRows();
    void layoutScrollTip(qint64 count, qint64 page);
    void layoutScrollHighlight(qint64 count, qint64 page);
    void floatCells(qint32 hovered, bool removable);
    bool opensTipOnHover(qint32 index);
    Color extensionFillColor() const;

    QVariantMap m_candsAttr;
    QVariantMap m_onSelectedCandsAttr;
    std::array<std::optional<CloudRecord>, 2> m_cloudCandArray;
    Rect m_cloudFailedImageRect;
    qint32 m_curPageSize = 0;
    qint32 m_startIndex = 0;
    bool m_canPageDown = false;
    bool m_canPageUp = false;
    Rect m_layoutRect;
    std::array<Rect, kMaxCells> m_candRectArray;
    std::array<Rect, kMaxScrollRows> m_candSubViewRect;
    qint64 m_numOfCandi = 0;
    qint64 m_curRow = 0;
    qint64 m_preRow = 0;
    qint64 m_emojiFetchCount = 0;
    qint64 m_hlIdx = -1;
    GuardedPointer<ZVCandidateDataSourceProtocol> m_dataSource;
    GuardedPointer<ZVCandidateDelegateProtocol> m_delegate;
    std::array<QPointer<ZVTextLayer>, kMaxCells> m_candLayers;
    std::array<float, kMaxScrollColumns> m_maxX{};
    std::array<qint32, kMaxCells> m_candCanRemove;
    std::array<qint32, kMaxCells> m_candCanShowTips;
    LayerPtr m_cloudLayer;
    std::array<LayerPtr, 2> m_cloudMarkLayer;
    QList<Image> m_cloudAnimCGImgs;
    Rect m_cloudAnimRect;
    Image m_cloudCornerCGImage;
    Image m_cloudCornerSelectedCGImage;
    Rect m_cloudCornerRect;
    Image m_cloudFailedCGImage;
    Image m_cloudFailedSelectedCGImage;
    QPointer<ZVTextLayer> m_draggedLayer;
    qint32 m_draggedLayerIdx = -1;
    // The window's level before a drag raised it.
    qint64 m_windowLevel = 0;
    TrackingAreaPtr m_trackingArea;
    float m_floatOffsetY = 2;
    _ZVPadding m_margin;
    float m_contentsScale = 1;
    bool m_mouseResponsible = false;
    QList<qint64> m_emojiMarkIdxs;
    qint32 m_addressMarkIdx = -1;
    std::array<Rect, kMarkSlots> m_fetchMoreMarkRect;
    std::array<qint64, kMarkSlots> m_fetchMoreMarkRow;
    std::array<qint64, kMarkSlots> m_fetchMoreMarkColumn;
    Image m_fetchMoreCGImg;
    Image m_fetchMoreHighlightCGImg;
    Image m_contactCGImg;
    Image m_contactSelectedCGImg;
    std::array<LayerPtr, kMarkSlots> m_fetchMoreMarkLayer;
    LayerPtr m_fixedFirstLayer;
    LayerPtr m_fixingFirstLayer;
    Image m_fixedFirstCGImg;
    Image m_fixingFirstCGImg;
    qint64 m_fixedFirstIdx = -1;
    qint64 m_fixingFirstIdx = -1;
    Rect m_fixedFirstRect;
    Rect m_fixingFirstRect;
    qint32 m_fetchMoreActionStyle = 0;
    qint32 m_onMarkedIdx = -1;
    qint64 m_lastHoveredIdx = -1;
    bool m_withoutAnimation = false;
    bool m_isScrollCandi = false;
    bool m_currentScrollCandiState = false;
    bool m_preScrollCandiState = false;
    bool m_showScrollTip = false;
    float m_nonScrollHeight = 0;
    float m_nonScrollBgHeight = 0;
    float m_nonScrollWholeHeight = 0;
    ZVScrollTipView *m_tipView = nullptr;
    Color m_skinColor;
    Image m_bgViewImg;
    bool m_isPaging = false;
    bool m_isPreference = false;
    qint64 m_tipShowCount = 0;
    float m_offsetY = 0;
    ZVModeTipView *m_modeTipView = nullptr;
    bool m_isVMode = false;
    bool m_shouldVModeTip = false;
    qint64 m_vModeShowType = 0;
    QPointer<ZVTextLayer> m_moreDateFormatsLayer;
    Rect m_moreDateRect;
    bool m_isDateFormat = false;
    bool m_shouldUModeTip = false;
    ZVScrollBackgroundView *m_scrollBgView = nullptr;
    ZVTextLayer *m_moreWebMailBtn = nullptr;
    Rect m_moreWebMailRect;
    bool m_shouldShowSingleUrl = false;
    bool m_isCustomPic = false;
    qint64 m_expressionIndex = -1;
};
