#pragma once

// The skin the appearance tests (and the canvas benchmark) show, its pictures in memory, and
// the sample data sources.

#include "SkinBuilder.h"
#include "ZVSkinEditorCandiDataSource.h"

inline Point centre(const Rect &r)
{
    return Point{midX(r), midY(r)};
}

// The sample with page buttons of choice.
class PagingSample : public ZVSkinEditorCandiDataSource
{
public:
    bool canPageUp = true;
    bool canPageDown = true;
    bool pageUp() override { return canPageUp; }
    bool pageDown() override { return canPageDown; }
};

// Pictures in memory that carry their file names, as the editor's picture sources hand them out.
class SkinPictures : public MemoryPictures
{
public:
    QSharedPointer<AnimationFrames> animationFramesByImageNode(const QSharedPointer<ZVImageNode> &node) override
    {
        return named(MemoryPictures::animationFramesByImageNode(node), node->imgName());
    }
    QSharedPointer<AnimationFrames> animationFramesByName(const QString &name) override
    {
        return named(MemoryPictures::animationFramesByName(name), name);
    }

private:
    static QSharedPointer<AnimationFrames> named(const QSharedPointer<AnimationFrames> &frames, const QString &name)
    {
        if (frames)
            frames->setUid(name);
        return frames;
    }
};

// Background "bg.png" (level 0, cursor offset (3.6, 7.2), a shadow of radius 4), candidates
// in DejaVu Sans 16 (level 1), page-up "up0".."up3" top right (level 2), page-down
// "down0".."down3" bottom right (level 3), and the given decorative layers.
inline QSharedPointer<ZVCandViewNode> sampleSkin(const QList<QSharedPointer<ZVImageLayerNode>> &decorations = {})
{
    auto bg = QSharedPointer<ZVBGLayerNode>::create();
    auto bgPicture = ZVImageNode::withImageName(QStringLiteral("bg.png"));
    bgPicture->setStretchCenter(Rect(10, 10, 20, 20));
    bg->setImgNode(bgPicture);
    bg->setCursorOffset(Point{3.6, 7.2});
    bg->setShadowNode(shadowNode(4, Point{0, -3}));

    auto cand = QSharedPointer<ZVCandLayerNode>::create();
    cand->setStyle(textStyle(QStringLiteral("DejaVuSans"), 16, Color::deviceRGB(0, 0, 0)));
    cand->setHotStyle(textStyle(QStringLiteral("DejaVuSans"), 16, Color::deviceRGB(1, 0, 0)));
    cand->setPadding(padding(8, 30, 6, 6));
    cand->setLevel(1);

    auto skin = QSharedPointer<ZVCandViewNode>::create();
    skin->setBgNode(bg);
    skin->setCandLayerNode(cand);
    skin->setPageUpNode(imageLayer({"up0", "up1", "up2", "up3"}, 13, padding(0, 4, 4, 0), 2));
    skin->setPageDownNode(imageLayer({"down0", "down1", "down2", "down3"}, 33, padding(0, 4, 0, 4), 3));
    skin->setCharNodesArr(decorations);
    return skin;
}

// "bg.png" 40 x 40 light grey; page pictures 10 x 12 (page-up greys, page-down blues, the
// inactive ones light); "deco.png" 8 x 8 green; "wide.png" 20 x 10 orange; "tall.png" 8 x 60
// green.
inline QSharedPointer<SkinPictures> samplePictures()
{
    auto source = QSharedPointer<SkinPictures>::create();
    source->pictures.insert(QStringLiteral("bg.png"), solidPicture(40, 40, QColor(230, 230, 230)));
    for (int i = 0; i < 4; ++i) {
        source->pictures.insert(QStringLiteral("up%1").arg(i), solidPicture(10, 12, QColor(50 * i, 50 * i, 50 * i)));
        source->pictures.insert(QStringLiteral("down%1").arg(i), solidPicture(10, 12, QColor(0, 0, 100 + 50 * i)));
    }
    source->pictures.insert(QStringLiteral("deco.png"), solidPicture(8, 8, QColor(0, 160, 0)));
    source->pictures.insert(QStringLiteral("wide.png"), solidPicture(20, 10, QColor(255, 128, 0)));
    source->pictures.insert(QStringLiteral("tall.png"), solidPicture(8, 60, QColor(0, 160, 0)));
    return source;
}

inline QSharedPointer<ZVImageLayerNode> decoration(const QString &picture, int align = 11, qint64 level = 4,
                                                   const QSharedPointer<ZVSkinPadding> &pad = nullptr)
{
    return imageLayer({picture}, align, pad, level);
}
