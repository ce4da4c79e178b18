/*
 * Finds the picture and sample text of a notification state or banner and composes them into
 * preview images; it also handles style codes, button faces and snapshots. A picture is looked for
 * among the fresh imports, then in the node's two files, then among the built-in defaults. While a
 * loader is lent through setSourceLoader(), pictures come through it, and the imports and the open
 * skin's text-hidden flags are passed over. Stored positions count from the top-left corner but
 * drawing starts at the bottom left, hence the subtractions from the height.
 */
#include "ZVNotiUtil.h"

#include "AttributedString.h"
#include "Font.h"
#include "GraphicsContext.h"
#include "ScreenScale.h"
#include "TextAttributes.h"
#include "View.h"
#include "ZVAttrStrLayout.h"
#include "ZVAppDelegate.h"
#include "ZVHummingStateNode.h"
#include "ZVNotiImageCache.h"
#include "ZVNotiPictures.h"
#include "ZVNotificationTexts.h"

#include <QImage>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

const QString kGrowlDefault = QStringLiteral("growl_def.png");
const QString kHummingDefault = QStringLiteral("humming_def.png");
const QString kBannerDefault = QStringLiteral("banner_def.png");

// Returned by reference so that setSourceLoader() can replace it; a null pointer means that no
// loader is lent.
QSharedPointer<ZVNamedImageSourceProtocol> &lentLoader()
{
    static QSharedPointer<ZVNamedImageSourceProtocol> loader;
    return loader;
}

// The screens' pixels per point, kept for this class alone.
ScreenScale &screenScale()
{
    static ScreenScale scale(ScreenScale::Query::Screens);
    return scale;
}

bool isHumming(const QSharedPointer<ZVGrowlStateNode> &node)
{
    // This compares the exact class, so an object of a class derived from ZVHummingStateNode would
    // count as growl. A null node counts as growl too.
    return node && node->metaObject() == &ZVHummingStateNode::staticMetaObject;
}

// The entry for a state type of one of the text tables; the first for any other type.
template <size_t N>
const QString &byType(const QString (&table)[N], qint64 type)
{
    return type >= 0 && type < qint64(N) ? table[type] : table[0];
}

// Pixels per point of a picture, at least 1, so that a composed picture keeps the detail of
// the one it is made from.
double densityOf(const Image &image)
{
    return std::max(1.0, image.pixelsPerPoint());
}

// The first of a slot's two files that can be read, the one for the screen's scale first.
Image pictureOfSlot(const QSharedPointer<ZVImageNode> &slot)
{
    if (!slot)
        return Image();
    QString first = slot->seNormalImageName();
    QString second = slot->seRetinaImageName();
    // The swap changes only which file is tried first; the other one still serves when the
    // preferred file gives no picture.
    if (ZVNotiUtil::isRetina())
        std::swap(first, second);
    const Image picture = ZVNotiUtil::getImageByName(first);
    return picture.isNull() ? ZVNotiUtil::getImageByName(second) : picture;
}

// A built-in picture, with the source's "@2x" twin rule.
Image builtInPicture(const QString &name)
{
    const QSharedPointer<ZVNamedImageSourceProtocol> loader = ZVNotiUtil::getSourceLoader();
    return loader ? loader->imageByName(name) : Image();
}

bool stateTextHidden(const QSharedPointer<ZVGrowlStateNode> &node)
{
    // With no lent loader and a skin open, the skin's flag for the whole kind decides and the
    // node's own flag is not read. In the other cases the node is dereferenced, so it must not be
    // null.
    if (!lentLoader()) {
        if (const auto skinObject = ZVAppDelegate::sharedDelegate()->skinObject())
            return isHumming(node) ? skinObject->hummingTextHidden() : skinObject->growlTextHidden();
    }
    return node->textHidden();
}

} // namespace

void ZVNotiUtil::setSourceLoader(const QSharedPointer<ZVNamedImageSourceProtocol> &loader)
{
    // Passing null ends the loan and brings back the application's loader, the imports and the
    // skin's flags.
    lentLoader() = loader;
}

QSharedPointer<ZVNamedImageSourceProtocol> ZVNotiUtil::getSourceLoader()
{
    if (lentLoader())
        return lentLoader();
    return ZVAppDelegate::sharedDelegate()->srcLoader();
}

Image ZVNotiUtil::getImageByName(const QString &name)
{
    if (name.isEmpty())
        return Image();
    const QSharedPointer<ZVNamedImageSourceProtocol> loader = getSourceLoader();
    return loader ? loader->imageByName(name, false) : Image();
}

Image ZVNotiUtil::getImageByNode(const QSharedPointer<ZVGrowlStateNode> &node)
{
    if (!node)
        return Image();
    const bool humming = isHumming(node);
    // Imports belong to the skin being edited, so they must not appear in pictures made through a
    // lent loader.
    if (!lentLoader()) {
        const ZVNotiImageCache &cache = ZVNotiImageCache::sharedCache();
        const Image imported = humming ? cache.hummingImage(node->type()) : cache.growlImage(node->type());
        if (!imported.isNull())
            return imported;
    }
    const Image picture = pictureOfSlot(node->imgNode());
    if (!picture.isNull())
        return picture;
    return builtInPicture(humming ? kHummingDefault : kGrowlDefault);
}

Image ZVNotiUtil::getBannerImage(const QSharedPointer<ZVBannerNode> &node)
{
    if (!lentLoader()) {
        const Image imported = ZVNotiImageCache::sharedCache().bannerImage();
        if (!imported.isNull())
            return imported;
    }
    // Unlike getImageByNode(), a null node is no early exit here: it has no slot, so the search
    // goes on to the built-in banner.
    const Image picture = pictureOfSlot(node ? node->bgImg() : QSharedPointer<ZVImageNode>());
    if (!picture.isNull())
        return picture;
    return builtInPicture(kBannerDefault);
}

QString ZVNotiUtil::getLeftStringByNode(const QSharedPointer<ZVGrowlStateNode> &node)
{
    return byType(notitexts::kStateLabels, node ? node->type() : 0);
}

QString ZVNotiUtil::getShowStringByNode(const QSharedPointer<ZVGrowlStateNode> &node)
{
    const qint64 type = node ? node->type() : 0;
    return isHumming(node) ? byType(notitexts::kHummingSamples, type) : byType(notitexts::kGrowlSamples, type);
}

QString ZVNotiUtil::getTitleStringByBannerNode(const QSharedPointer<ZVBannerNode> &)
{
    return notitexts::kBannerTitle;
}

QString ZVNotiUtil::getContentStringByBannerNode(const QSharedPointer<ZVBannerNode> &)
{
    return notitexts::kBannerContent;
}

Image ZVNotiUtil::getShowImageByNode(const QSharedPointer<ZVGrowlStateNode> &node)
{
    const Image picture = getImageByNode(node);
    // A null node also leaves here, because getImageByNode() gives a null picture for it; the code
    // below may therefore dereference the node.
    if (picture.isNull())
        return Image();
    if (stateTextHidden(node))
        return picture;

    const AttributedString text(getShowStringByNode(node), node->textAttrDict());
    const double textHeight = text.size().height;
    const Point position = node->textPos();
    const Size size = picture.size();
    return Image::drawn(size, densityOf(picture), [&](GraphicsContext &gc) {
        picture.draw(gc, Rect(0, 0, size.width, size.height));
        // The text's top edge has to lie position.y below the picture's top. With a picture 60
        // high, text 16 high and position.y = 5, the text is drawn at y = 60 - 16 - 5 = 39.
        text.drawAtPoint(gc, Point{position.x, size.height - textHeight - position.y});
    });
}

Image ZVNotiUtil::getShowImageByBannerNode(const QSharedPointer<ZVBannerNode> &node)
{
    const Image background = getBannerImage(node);
    if (background.isNull())
        return Image();

    const AttributedString title(getTitleStringByBannerNode(node), node ? node->titleAttrDict() : QVariantMap());
    const AttributedString content(getContentStringByBannerNode(node),
                                   node ? node->contentAttrDict() : QVariantMap());
    // The layout measures title and content together, so one stored position, the title's, places
    // the whole block.
    const ZVAttrStrLayout layout = ZVAttrStrLayout::of(title, content);
    const Point position = node ? node->titlePos() : Point{};
    const Size size = background.size();
    // A position of (12.7, 8.3) is floored to (12, 8), so the block starts on whole points from
    // the top-left corner.
    const Rect block(std::floor(position.x), size.height - layout.size.height - std::floor(position.y),
                     layout.size.width, layout.size.height);
    return Image::drawn(size, densityOf(background), [&](GraphicsContext &gc) {
        background.draw(gc, Rect(0, 0, size.width, size.height));
        // The clip keeps the texts within the measured block, and restoring the state lifts it
        // again.
        gc.saveGState();
        gc.clipToRect(block);
        layout.draw(gc, block.origin, title, content);
        gc.restoreGState();
    });
}

QList<ZVNotiUtil::AnimationPair> ZVNotiUtil::animationArray(int kind)
{
    if (kind < 1 || kind > 3)
        return {};
    const qint64 base = 100 * qint64(kind);
    QList<AnimationPair> styles;
    // Kind 2 gives (201, 202), (203, 204) and so on up to (209, 210): the odd code is the entry
    // and the even one after it the exit.
    for (qint64 code = base + 1; code < base + 10; code += 2)
        styles.append(AnimationPair{code, code + 1});
    return styles;
}

qint64 ZVNotiUtil::animationTypeForAnimation(qint64 code)
{
    // Both codes of a pair give the same zero-based style index: 203 gives 1 + 1 - 1 = 1 and 204
    // gives 2 + 0 - 1 = 1. The hundreds are dropped, so the kind is not checked, and a code such
    // as 200 gives -1 for no style.
    const qint64 r = code % 100;
    return r / 2 + (r & 1) - 1;
}

bool ZVNotiUtil::isRetina()
{
    return screenScale().isRetina();
}

void ZVNotiUtil::forgetScreenScaleForTesting()
{
    screenScale().forgetForTesting();
}

Image ZVNotiUtil::animationBtnImage(bool active, int index)
{
    // The index picks the numeral in the title, so one past the table gives a null picture.
    if (index < 0 || index >= int(std::size(notitexts::kNumerals)))
        return Image();
    const Image face =
        notipictures::imageNamed(active ? QStringLiteral("noti_anim_btn_active") : QStringLiteral("noti_anim_btn_normal"));
    const AttributedString title(notitexts::kAnimationStyle + notitexts::kNumerals[index],
                                 {{TextAttributes::font, QVariant::fromValue(Font::systemFont(12))},
                                  {TextAttributes::foregroundColor, QVariant::fromValue(Color::white())}});
    const Size titleSize = title.size();
    const Size size = face.size();
    return Image::drawn(size, densityOf(face), [&](GraphicsContext &gc) {
        face.draw(gc, Rect(0, 0, size.width, size.height));
        // Rounding up puts the title on whole points: a title 47 wide on the 90-point face starts
        // at 22, not 21.5.
        title.drawAtPoint(gc, Point{std::ceil((size.width - titleSize.width) * 0.5),
                                    std::ceil(0.5 * (size.height - titleSize.height))});
    });
}

Image ZVNotiUtil::getLegalImage(const Image &image, Size cellSize)
{
    const Size size = image.size();
    // A picture that already fits is returned untouched, so small ones are never enlarged.
    if (image.isNull() || (size.width <= cellSize.width && size.height <= cellSize.height))
        return image;
    // The smaller factor keeps the proportions and leaves at least 20 points free in both
    // directions. For 300 x 100 in a cell of 120 x 80 the factors are 100/300 and 60/100; the
    // first wins and gives about 100 x 33. Both cell sides must be above 20 for the factor to be
    // positive.
    const double factor = std::min((cellSize.width - 20) / size.width, (cellSize.height - 20) / size.height);
    const Size scaled{size.width * factor, size.height * factor};
    return Image::drawn(scaled, densityOf(image), [&](GraphicsContext &gc) {
        image.draw(gc, Rect(0, 0, scaled.width, scaled.height));
    });
}

Image ZVNotiUtil::getImageByView(QWidget *view)
{
    if (!view || view->width() <= 0 || view->height() <= 0)
        return Image();
    const double ratio = view->devicePixelRatioF();
    // Rounding up keeps the last partial pixel: a width of 101 at ratio 1.5 needs 151.5 pixels and
    // gets 152.
    QImage pixels(int(std::ceil(view->width() * ratio)), int(std::ceil(view->height() * ratio)),
                  QImage::Format_ARGB32_Premultiplied);
    pixels.setDevicePixelRatio(ratio);
    // A new QImage holds undefined pixels, so it has to be cleared before the view is rendered
    // onto it.
    pixels.fill(Qt::transparent);
    // The view's own drawing and its children's, without the window's background behind it.
    view->render(&pixels, QPoint(), QRegion(), QWidget::DrawChildren);
    Image snapshot = Image::fromQImage(pixels);
    // The size is set from the view because the rounded-up pixel count divided by the ratio can
    // come out slightly larger than the view.
    snapshot.setSize(Size{double(view->width()), double(view->height())});
    return snapshot;
}

Image ZVNotiUtil::getImageByView(View *view)
{
    return view ? view->capture(view->bounds()) : Image();
}
