#pragma once

#include "Geometry.h"
#include "Image.h"
#include "ZVBannerNode.h"
#include "ZVGrowlStateNode.h"
#include "ZVNamedImageSourceProtocol.h"

#include <QList>
#include <QSharedPointer>
#include <QString>

class QWidget;
class View;

// Helpers for every place that shows a notification of the skin: the picture of a growl or
// humming state or of the banner, the composed preview pictures with their sample texts, the
// state labels, the animation codes, the Retina test and a few drawing aids. Main thread only.
//
// Pictures are looked up through one picture source: the one lent with setSourceLoader(), or
// else the application delegate's srcLoader (the open skin's folder, then the application's
// resources). A lent source (the off-screen preview renderer's) is all that counts while it
// is held: the pictures just imported in the editor (ZVNotiImageCache) and the open skin's
// text switches are left out, so that a preview shows exactly the folder it was made from.
//
// A state node is a humming state only when its class is exactly ZVHummingStateNode; any
// other node counts as a growl state.
class ZVNotiUtil
{
public:
    ZVNotiUtil() = delete;

    // Lends a picture source to every lookup until it is taken back with null.
    static void setSourceLoader(const QSharedPointer<ZVNamedImageSourceProtocol> &loader);
    // The lent source, else the application delegate's srcLoader (null before a skin is open).
    static QSharedPointer<ZVNamedImageSourceProtocol> getSourceLoader();
    // The file of exactly that name (no "@2x" twin rule), from the source; null when it is
    // missing or no source is there.
    static Image getImageByName(const QString &name);

    // A state's picture: the picture imported for its type; else its two files, the one the
    // screen's scale calls for first ("@2x" on a Retina screen); else the built-in
    // "humming_def.png" or "growl_def.png" (with the source's twin rule). Null when even the
    // built-in one is missing.
    static Image getImageByNode(const QSharedPointer<ZVGrowlStateNode> &node);
    // The banner's picture in the same order, the built-in one being "banner_def.png". A null
    // node has no files, so it gets the imported or the built-in picture.
    static Image getBannerImage(const QSharedPointer<ZVBannerNode> &node);

    // The state's label in the state list.
    static QString getLeftStringByNode(const QSharedPointer<ZVGrowlStateNode> &node);
    // The sample text drawn in the state's picture.
    static QString getShowStringByNode(const QSharedPointer<ZVGrowlStateNode> &node);
    // The banner's sample title and content; the same for every banner.
    static QString getTitleStringByBannerNode(const QSharedPointer<ZVBannerNode> &node);
    static QString getContentStringByBannerNode(const QSharedPointer<ZVBannerNode> &node);

    // A new picture of the state picture's size with the sample text drawn in the state's
    // text style, its top-left corner at textPos measured from the picture's top-left corner.
    // When the text is hidden the state picture itself is answered. Whether it is hidden: the
    // open skin's switch for growl or humming states; with a lent source, or without an open
    // skin, the node's own flag. Null when there is no picture.
    static Image getShowImageByNode(const QSharedPointer<ZVGrowlStateNode> &node);
    // A new picture of the banner picture's size with the sample title above the sample
    // content (both left-aligned, 3 points apart), the block's top-left corner at the floored
    // titlePos measured from the top-left corner. Null when there is no banner picture.
    static Image getShowImageByBannerNode(const QSharedPointer<ZVBannerNode> &node);

    // An animation style: its entry and exit codes.
    struct AnimationPair
    {
        qint64 animIn = 0;
        qint64 animOut = 0;
        friend bool operator==(const AnimationPair &, const AnimationPair &) = default;
    };
    // The five styles of a kind (1 growl, 2 banner, 3 humming): with k = 100 x kind,
    // (k+1, k+2), (k+3, k+4), ... (k+9, k+10). Empty for any other kind.
    static QList<AnimationPair> animationArray(int kind);
    // The index of a code's style: 101 and 102 give 0, 109 and 110 give 4, 0 or any multiple
    // of 100 gives -1.
    static qint64 animationTypeForAnimation(qint64 code);

    // Whether a screen has more than one pixel per point. The screens are asked in order up to
    // the first such one, once per process (with no screens at all, again at the next call).
    static bool isRetina();
    // Makes the next isRetina() ask the screens again; for tests.
    static void forgetScreenScaleForTesting();

    // A button of the animation-style bar (index 0-8): its background with the white title
    // "动画样式一" to "动画样式九" centred on it. Null for any other index.
    static Image animationBtnImage(bool active, int index);
    // The picture scaled to fit the cell less 20 points each way when it is wider or taller
    // than the cell; otherwise the picture itself.
    static Image getLegalImage(const Image &image, Size cellSize);
    // A picture of the view's bounds as the view and its children draw them, at the view's
    // pixels per point; null for no view or an empty one.
    static Image getImageByView(QWidget *view);
    static Image getImageByView(View *view);
};
