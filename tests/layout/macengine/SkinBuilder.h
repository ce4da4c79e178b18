#pragma once

// A small skin model built in code, and its pictures in memory. Shared by the engine tests
// and the layout benchmark.

#include "Color.h"
#include "Font.h"
#include "Image.h"
#include "../../support/CandidateWindowFakes.h"
#include "TextAttributes.h"
#include "ZVBGLayerNode.h"
#include "ZVCandLayerNode.h"
#include "ZVCandViewNode.h"
#include "ZVImageLayerNode.h"
#include "ZVImageNode.h"
#include "ZVShadowNode.h"
#include "ZVSkinPadding.h"

#include <QColor>
#include <QImage>
#include <QStringList>

// An opaque picture of one colour, one point per pixel.
inline Image solidPicture(int width, int height, QColor color)
{
    QImage pixels(width, height, QImage::Format_RGBA8888_Premultiplied);
    pixels.fill(color);
    return Image::fromQImage(pixels);
}

inline QVariantMap textStyle(const QString &font, double size, const Color &color)
{
    return {{TextAttributes::font, QVariant::fromValue(Font::named(font, size))},
            {TextAttributes::foregroundColor, QVariant::fromValue(color)}};
}

inline QSharedPointer<ZVShadowNode> shadowNode(qint64 radius, Point offset, bool available = true)
{
    auto shadow = QSharedPointer<ZVShadowNode>::create();
    shadow->setRadius(radius);
    shadow->setOffset(offset);
    shadow->setColor(Color::black().withAlpha(0.5));
    shadow->setAvailable(available);
    return shadow;
}

// A picture layer of the named pictures, its alignment, padding (left, right, top, bottom)
// and level.
inline QSharedPointer<ZVImageLayerNode> imageLayer(const QStringList &names, int align,
                                                  QSharedPointer<ZVSkinPadding> padding = nullptr,
                                                  qint64 level = 0)
{
    auto layer = QSharedPointer<ZVImageLayerNode>::create();
    QList<QSharedPointer<ZVImageNode>> nodes;
    for (const QString &name : names)
        nodes.append(ZVImageNode::withImageName(name));
    layer->setImageNodes(nodes);
    layer->setAlign(align);
    layer->setPadding(padding);
    layer->setLevel(level);
    return layer;
}

inline QSharedPointer<ZVSkinPadding> padding(qint64 left, qint64 right, qint64 top, qint64 bottom)
{
    return ZVSkinPadding::skinPaddingWithLeft(left, right, top, bottom);
}

// Background "bg.png" (level 0, no shadow, cursor offset (2.7, 4.2)); candidates in DejaVu
// Sans 16, black and bold red, padding left 5, right 6, top 7, bottom 8 (level 3); page-up
// "up0" to "up3" aligned 13 (level 1), page-down "down0" to "down3" aligned 33 (level 2); no
// decorative pictures.
inline QSharedPointer<ZVCandViewNode> testSkin()
{
    auto bg = QSharedPointer<ZVBGLayerNode>::create();
    auto bgPicture = ZVImageNode::withImageName(QStringLiteral("bg.png"));
    bgPicture->setStretchCenter(Rect(10, 10, 40, 20));
    bg->setImgNode(bgPicture);
    bg->setCursorOffset(Point{2.7, 4.2});

    auto cand = QSharedPointer<ZVCandLayerNode>::create();
    cand->setStyle(textStyle(QStringLiteral("DejaVuSans"), 16, Color::deviceRGB(0, 0, 0)));
    cand->setHotStyle(textStyle(QStringLiteral("DejaVuSans-Bold"), 16, Color::deviceRGB(1, 0, 0)));
    cand->setPadding(padding(5, 6, 7, 8));
    cand->setLevel(3);

    auto skin = QSharedPointer<ZVCandViewNode>::create();
    skin->setBgNode(bg);
    skin->setCandLayerNode(cand);
    skin->setPageUpNode(imageLayer({"up0", "up1", "up2", "up3"}, 13, padding(0, 4, 4, 0), 1));
    skin->setPageDownNode(imageLayer({"down0", "down1", "down2", "down3"}, 33, padding(0, 4, 0, 4), 2));
    return skin;
}

// "bg.png" 60 x 40 light grey; the page pictures 10 x 12 in four greys (page-up) and four
// blues (page-down); "deco.png" 8 x 8 green; "tall.png" 8 x 50 green.
inline QSharedPointer<MemoryPictures> testPictures()
{
    auto pictures = QSharedPointer<MemoryPictures>::create();
    pictures->pictures.insert(QStringLiteral("bg.png"), solidPicture(60, 40, QColor(230, 230, 230)));
    for (int i = 0; i < 4; ++i) {
        pictures->pictures.insert(QStringLiteral("up%1").arg(i), solidPicture(10, 12, QColor(40 * i, 40 * i, 40 * i)));
        pictures->pictures.insert(QStringLiteral("down%1").arg(i), solidPicture(10, 12, QColor(0, 0, 100 + 40 * i)));
    }
    pictures->pictures.insert(QStringLiteral("deco.png"), solidPicture(8, 8, QColor(0, 160, 0)));
    pictures->pictures.insert(QStringLiteral("tall.png"), solidPicture(8, 50, QColor(0, 160, 0)));
    return pictures;
}
