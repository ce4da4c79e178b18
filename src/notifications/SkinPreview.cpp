/*
 * Renders a skin to still pictures by feeding sample pinyin and candidates to a candidate view.
 * generatePreview() captures only that window, while generateWholePreview() also arranges the
 * humming, growl and banner pictures below it and draws everything into one image. Their nodes
 * come from setHummingNodes() and setBannerData(), to be called beforehand. Both setters write the
 * same source loader, so the later call decides which one is used.
 */
#include "SkinPreview.h"

#include "GraphicsContext.h"
#include "Value.h"
#include "ZVBannerNode.h"
#include "ZVCandidatesView3.h"
#include "ZVGrowlStateNode.h"
#include "ZVModelObject.h"
#include "ZVNotiUtil.h"
#include "ZVNotificationTexts.h"
#include "ZVSkinLoader.h"
#include "ZVSkinSourceLoader.h"

#include <algorithm>
#include <iterator>

namespace {

using DataOptional = ZVCandidateDataSourceProtocol::Optional;

// The optional questions the sample answers.
const DataOptional kAnswered[] = {
    DataOptional::candidatesCount,
    DataOptional::canRemoveCandidateAtIndx,
    DataOptional::contactCandidateIndex,
    DataOptional::contactCandidateAbsoluteIndex,
    DataOptional::emojiCandidateIndexs,
    DataOptional::emojiCandidateAbsoluteIndexs,
    DataOptional::emojiWithTipCandidateIndexs,
    DataOptional::emojiWithTipCandidateAbsoluteIndexs,
    DataOptional::locCloudCandidateIndex,
    DataOptional::tipShowTimes,
    DataOptional::setTipShowTimes,
    DataOptional::isPreference,
    DataOptional::isPaging,
    DataOptional::vModeShowType,
    DataOptional::isDateFormat,
    DataOptional::expressionCandiIndex,
    DataOptional::hasPreviousPage,
    DataOptional::hasNextPage,
};

// Limits each kind separately and also bounds the final drawing loop, so a picture past this count
// would be placed but not drawn.
constexpr int kPicturesPerKind = 6;
constexpr int kGrowlsPerRow = 3;
constexpr double kGap = 5;
constexpr double kMargin = 10;

// ZVNotiUtil takes pictures from the renderer's source while this lives.
class LentSource
{
public:
    explicit LentSource(const QSharedPointer<ZVSkinSourceLoader> &source) { ZVNotiUtil::setSourceLoader(source); }
    // Sets null rather than the source held before, so two of these must not overlap.
    ~LentSource() { ZVNotiUtil::setSourceLoader(nullptr); }
    LentSource(const LentSource &) = delete;
    LentSource &operator=(const LentSource &) = delete;
};

struct Placed
{
    Image picture;
    Rect rect;
};

// The rects are laid out y up from the candidate window at the origin; `bounds` is the union of
// every rect placed, a rect of empty size adding nothing.
class Stack
{
public:
    explicit Stack(const Image &window) { place(window, Point{0, 0}); }

    Rect bounds() const { return m_bounds; }
    // `top` is the picture's top edge; the picture's rect is answered.
    Rect placeBelow(const Image &picture, double left, double top)
    {
        // With y up, a rect's origin is its lower edge: a top of -5 and a height of 40 give an
        // origin y of -45.
        return place(picture, Point{left, top - picture.size().height});
    }
    const QList<Placed> &placed() const { return m_placed; }

private:
    Rect place(const Image &picture, Point origin)
    {
        const Rect rect(origin, picture.size());
        m_placed.append(Placed{picture, rect});
        m_bounds = unionRect(m_bounds, rect);
        return rect;
    }

    // Kept in the order of placing, which generateWholePreview() relies on when it picks pictures
    // by index.
    QList<Placed> m_placed;
    Rect m_bounds;
};

} // namespace

SkinPreview::SkinPreview()
    : m_pinyin(notitexts::kPreviewPinyin)
    , m_candiView(std::make_unique<ZVCandidatesView3>(Rect(0, 0, 1, 1)))
    , m_skinLoader(std::make_unique<ZVSkinLoader>())
{
    for (const QString &text : notitexts::kPreviewCandidates)
        m_candiTexts.append(text);
    m_candiView->setDataSource(this);
    m_candiView->setDelegate(this);
    m_skinLoader->setCandiView(m_candiView.get());
    m_skinLoader->setHummingView(this);
    m_skinLoader->setNotifView(this);
    // A preview must not change which notification a running input method shows.
    m_skinLoader->setAnnouncer(nullptr);
}

SkinPreview::~SkinPreview() = default;

bool SkinPreview::respondsTo(ZVCandidateDataSourceProtocol::Optional method) const
{
    // An optional question missing from kAnswered is reported as unanswered, even if this class
    // implements it.
    return std::find(std::begin(kAnswered), std::end(kAnswered), method) != std::end(kAnswered);
}

quint64 SkinPreview::displayCursorLocation()
{
    // A location of -1 stands for the end of the pinyin: five characters put the cursor at 5.
    return m_cursorLocation != -1 ? quint64(m_cursorLocation) : quint64(m_pinyin.size());
}

void SkinPreview::setHummingNodes(const QVariantList &hummingNodes, const QSharedPointer<ZVSkinSourceLoader> &sourceLoader)
{
    m_humNodes = hummingNodes;
    m_sourceLoader = sourceLoader;
}

void SkinPreview::setBannerData(const QSharedPointer<ZVBannerNode> &bannerNode, const QVariantList &growlNodes,
                                const QSharedPointer<ZVSkinSourceLoader> &sourceLoader)
{
    m_bannerNode = bannerNode;
    m_growlNodes = growlNodes;
    m_sourceLoader = sourceLoader;
}

void SkinPreview::loadSkinAtPath(const QString &path)
{
    m_currentSkinPath = path;
    m_skinLoader->loadSkinAtPath(path, nullptr, false);
}

Image SkinPreview::generatePreview(const QString &path)
{
    loadSkinAtPath(path);
    return m_candiView->capture();
}

QList<Image> SkinPreview::statePictures(const QVariantList &states)
{
    QList<Image> pictures;
    for (const QVariant &slot : states) {
        // Empty slots and null pictures are dropped, so a picture's position in the result may
        // differ from its slot's index.
        if (value::isNull(slot))
            continue;
        const Image picture = ZVNotiUtil::getShowImageByNode(ZVModelObject::sharedObject<ZVGrowlStateNode>(slot));
        if (!picture.isNull())
            pictures.append(picture);
    }
    return pictures;
}

Image SkinPreview::generateWholePreview(const QString &path)
{
    loadSkinAtPath(path);
    if (!m_candiView->isMacSkin())
        return Image();
    const Image window = m_candiView->capture();
    if (window.isNull())
        return Image();

    // Must precede the picture calls below, which take their images from the lent source.
    const LentSource lent(m_sourceLoader);
    // The cut comes after the empty slots are gone, so eight slots with three empty still give
    // five pictures.
    const QList<Image> humming = statePictures(m_humNodes).mid(0, kPicturesPerKind);
    const QList<Image> growl = statePictures(m_growlNodes).mid(0, kPicturesPerKind);
    const Image banner = ZVNotiUtil::getShowImageByBannerNode(m_bannerNode);

    Stack stack(window);
    double left = 0;
    // One row from x 0, its top a gap below the window: widths of 40 and 60 put the pictures at 0
    // and 45.
    for (const Image &picture : humming)
        left = maxX(stack.placeBelow(picture, left, -kGap)) + kGap;
    double line = 0;
    for (int i = 0; i < growl.size(); ++i) {
        if (i % kGrowlsPerRow == 0) {
            // A new row starts under the lowest picture so far. The line is read once per row, so
            // the row's tops align while the bounds grow: with the bounds' lower edge at -35 the
            // tops are at -40, and a tallest picture of 50 puts the next row's tops at -95.
            left = stack.bounds().origin.x;
            line = stack.bounds().origin.y;
        }
        left = maxX(stack.placeBelow(growl[i], left, line - kGap)) + kGap;
    }
    if (!banner.isNull())
        stack.placeBelow(banner, stack.bounds().origin.x, stack.bounds().origin.y - kGap);

    // The drawing order: the window, the banner, then the humming and growl pictures in turn.
    const QList<Placed> &placed = stack.placed();
    // The window is at index 0 and the humming pictures follow, so four of those put the first
    // growl picture at 5.
    const qsizetype firstGrowl = 1 + humming.size();
    // These pointers reach into the stack's own list, so nothing may be placed from here on.
    QList<const Placed *> order{&placed[0]};
    // The banner is last in the list only when it was placed, hence the same test as above.
    if (!banner.isNull())
        order.append(&placed.last());
    for (int i = 0; i < kPicturesPerKind; ++i) {
        if (i < humming.size())
            order.append(&placed[1 + i]);
        if (i < growl.size())
            order.append(&placed[firstGrowl + i]);
    }

    const Rect bounds = stack.bounds();
    // Leaves a margin on every side. Bounds from (0, -95) sized 300 by 175 give a picture of 320
    // by 195, and each rect moves by (10, 105), which brings the lowest edge to 10.
    const Size size{bounds.size.width + 2 * kMargin, bounds.size.height + 2 * kMargin};
    // Takes the captured window's density, but at least 1, so a window with two pixels per point
    // is not reduced to one.
    const double density = std::max(1.0, window.pixelsPerPoint());
    return Image::drawn(size, density, [&](GraphicsContext &gc) {
        for (const Placed *p : order)
            p->picture.draw(gc, offsetRect(p->rect, kMargin - bounds.origin.x, kMargin - bounds.origin.y));
    });
}
