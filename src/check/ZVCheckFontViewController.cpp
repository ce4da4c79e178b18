/*
 * Stacks four sample windows for each picture scale and keeps their labels in view while the page
 * scrolls sideways. awakeFromNib creates the documents, labels and windows once, and loadCandViews
 * fills them from the open skin and lays them out. The layout is worked out on the 1x windows and
 * copied to the Retina ones, so the rows match in both scales. The lists of windows, labels and
 * data sources are indexed by Row and must keep that order.
 */
#include "ZVCheckFontViewController.h"

#include "ClipView.h"
#include "NibLoading.h"
#include "ScrollHost.h"
#include "ZVCandTextView.h"
#include "ZVCheckFontCandDataSource.h"
#include "ZVCheckLabelText.h"
#include "ZVCheckLabelView.h"
#include "ZVCheckSkinLayoutSourceLoader.h"
#include "ZVCheckTexts.h"
#include "ZVSkinEditorCandiView.h"

#include "ui_ZVCheckFontViewController.h"

#include <algorithm>
#include <iterator>

namespace {

// The candidate font of the rows; the long sentence keeps the skin's size.
constexpr double kRowFontSizes[] = {18, 24, 36};

// The documents have y growing upwards, so the largest y is the top edge.
double topOf(const View *view)
{
    return maxY(view->frame());
}

} // namespace

ZVCheckFontViewController::ZVCheckFontViewController(QWidget *parent) : ZVCheckScalePage(0, parent)
{
    // The labels must exist before nib::awake, because awakeFromNib adds them to the documents.
    for (const QString &text : checktexts::kRowLabels) {
        m_normalLabels.append(newLabelWithStr(text));
        m_retinaLabels.append(newLabelWithStr(text));
    }
    Ui::ZVCheckFontViewController ui;
    ui.setupUi(this);
    takeScaleOutlets();
    nib::awake(this);
}

ZVCheckFontViewController::~ZVCheckFontViewController() = default;

ZVCheckLabelView *ZVCheckFontViewController::newLabelWithStr(const QString &text)
{
    const AttributedString string = checklabel::attStr(text, 18);
    const Size size = string.size();
    auto *label = new ZVCheckLabelView(Rect(15, 0, size.width + 5, size.height));
    label->setText(string);
    return label;
}

void ZVCheckFontViewController::awakeFromNib()
{
    // Kept as the least document width; adjustCandViewsFrame only widens it.
    m_originalWidth = normalScrollView()->width();
    const Rect document(0, 0, m_originalWidth, normalScrollView()->height());
    m_checkNormalView = new View(document);
    m_checkRetinaView = new View(document);
    normalScrollView()->setDocumentView(m_checkNormalView);
    retinaScrollView()->setDocumentView(m_checkRetinaView);
    for (ZVCheckLabelView *label : std::as_const(m_normalLabels))
        m_checkNormalView->addSubview(label);
    for (ZVCheckLabelView *label : std::as_const(m_retinaLabels))
        m_checkRetinaView->addSubview(label);
    placeRetinaScrollViewAside();
    connect(normalScrollView(), &ScrollHost::clipViewChanged, this, [this] { viewDidScroll(false); });
    connect(retinaScrollView(), &ScrollHost::clipViewChanged, this, [this] { viewDidScroll(true); });
    buildCandViews();
    showCheckView(false);
}

ZVSkinEditorCandiView *ZVCheckFontViewController::candiView(bool retina, Row row) const
{
    // A row outside the list gives a null pointer instead of an invalid access.
    return (retina ? m_retinaViews : m_normalViews).value(row);
}

ZVCheckLabelView *ZVCheckFontViewController::label(bool retina, Row row) const
{
    return (retina ? m_retinaLabels : m_normalLabels).value(row);
}

void ZVCheckFontViewController::buildCandViews()
{
    // A: as the sample is; B: no page up; C: no page down; D: the long sentence.
    for (int row = 0; row < 4; ++row) {
        // One source for each row serves both scales, so the two windows of a row show the same
        // sample and page buttons.
        auto source = QSharedPointer<ZVCheckFontCandDataSource>::create();
        source->setCanPageUp(row != Size24);
        source->setCanPageDown(row != Size36);
        source->setForLongSentence(row == LongSentence);
        m_dataSources.append(source);
    }
    for (bool retina : {false, true}) {
        View *document = retina ? m_checkRetinaView : m_checkNormalView;
        QList<ZVSkinEditorCandiView *> &views = retina ? m_retinaViews : m_normalViews;
        for (int row = 0; row < 4; ++row) {
            auto *view = new ZVSkinEditorCandiView;
            view->setCandiDataSource(m_dataSources.at(row));
            document->addSubview(view);
            views.append(view);
        }
    }
}

void ZVCheckFontViewController::loadCandViews()
{
    // The skin and font sizes come first, then the layout that depends on them, and last the
    // placing, which reads the resulting window sizes.
    resetCandViews();
    updateCandViews();
    adjustCandViewsFrame();
}

void ZVCheckFontViewController::resetCandViews()
{
    const QSharedPointer<ZVCandViewNode> node = currentCandViewNode();
    for (bool retina : {false, true}) {
        const QSharedPointer<ZVCheckSkinLayoutSourceLoader> source = retina ? retinaSource() : normalSource();
        // Emptied before showSkin, so that the windows do not draw from pictures cached for an
        // earlier state of the skin.
        source->clearCache();
        const QList<ZVSkinEditorCandiView *> &views = retina ? m_retinaViews : m_normalViews;
        for (ZVSkinEditorCandiView *view : views)
            view->showSkin(node, source);
        // Runs after showSkin so that the row's size applies to the skin just shown. The table
        // covers rows 0 to 2, which leaves the long sentence at the skin's size.
        for (int row = 0; row < int(std::size(kRowFontSizes)); ++row)
            views.at(row)->candisView()->setFontSize(kRowFontSizes[row]);
    }
}

void ZVCheckFontViewController::updateCandViews()
{
    for (const QList<ZVSkinEditorCandiView *> *views : {&m_normalViews, &m_retinaViews}) {
        for (ZVSkinEditorCandiView *view : *views)
            view->updateView();
    }
}

void ZVCheckFontViewController::adjustCandViewsFrame()
{
    // The label's width sets the left edge: a label 40 wide puts its window at x = 105. The long
    // sentence borrows the 36-point label's width, so these two windows line up.
    const auto place = [this](Row row, Row labelRow, double y) {
        ZVSkinEditorCandiView *view = m_normalViews.at(row);
        view->setFrameOrigin(Point{m_normalLabels.at(labelRow)->frame().size.width + 65, y});
        return view;
    };
    // Bottom up, 80 points apart, the long sentence 30 points above the bottom.
    const View *longView = place(LongSentence, Size36, 30);
    // Each row needs the top of the one below. If the long window is 60 high it ends at 90 and
    // this one starts at 170; if this one is 70 high, the next starts at 320.
    const View *view36 = place(Size36, Size36, topOf(longView) + 80);
    const View *view24 = place(Size24, Size24, topOf(view36) + 80);
    const View *view18 = place(Size18, Size18, topOf(view24) + 80);
    for (int row = 0; row < 4; ++row) {
        const Rect view = m_normalViews.at(row)->frame();
        ZVCheckLabelView *label = m_normalLabels.at(row);
        const Size size = label->frame().size;
        // Centres the label on its window: for a window at y = 170 with height 70, a label 20 high
        // goes to y = 195.
        label->setFrameOrigin(Point{15, view.origin.y + view.size.height / 2 - size.height / 2});
    }

    double width = m_originalWidth;
    if (maxX(view36->frame()) > width)
        width = maxX(view36->frame()) + 15;
    // Compares with the width as already widened. From 600, a 36-point window ending at 650 gives
    // 665; a long one ending at 660 then changes nothing, while one ending at 900 gives 915.
    if (maxX(longView->frame()) > width)
        width = maxX(longView->frame()) + 15;
    const double height = topOf(view18) + 30;
    m_checkNormalView->setFrame(Rect(m_checkNormalView->frame().origin.x, 0, width, height));

    for (int row = 0; row < 4; ++row) {
        m_retinaLabels.at(row)->setFrame(m_normalLabels.at(row)->frame());
        // The Retina windows take the 1x frames, size included, so that switching scales does not
        // move anything.
        m_retinaViews.at(row)->setFrame(m_normalViews.at(row)->frame());
    }
    m_checkRetinaView->setFrame(m_checkNormalView->frame());
    // Both documents show their tops.
    for (ScrollHost *scrollView : {normalScrollView(), retinaScrollView()}) {
        ClipView *clip = scrollView->clipView();
        // With y growing upwards the top is the highest scroll position: 700 - 400 = 300 for a
        // document 700 high in a clip 400 high. A document lower than the clip gives a negative
        // value, which is left to the constraint.
        clip->scrollToPoint(clip->constrainScrollPoint(Point{0, height - clip->bounds().size.height}));
    }
}

void ZVCheckFontViewController::viewDidScroll(bool retina)
{
    // Scrolled to 120, the labels move to x = 135. A negative origin, as when pulled past the left
    // edge, counts as 0 and leaves them at 15.
    const double x = std::max(0.0, (retina ? retinaScrollView() : normalScrollView())->clipView()->visibleOrigin().x) + 15;
    View *document = retina ? m_checkRetinaView : m_checkNormalView;
    for (ZVCheckLabelView *label : retina ? m_retinaLabels : m_normalLabels) {
        label->setFrameOrigin(Point{x, label->frame().origin.y});
        // The windows were added after the labels; adding a label again brings it in front, so a
        // window scrolled beneath does not cover it.
        document->addSubview(label);
    }
}
