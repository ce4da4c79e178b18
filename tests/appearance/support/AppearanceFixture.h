#pragma once

// The skin the appearance tests (and the canvas benchmark) show, its pictures in memory, and
// the sample data sources.

#include "SkinBuilder.h"
#include "ZVSKinEditorSkinObject.h"
#include "ZVSkinData.h"
#include "ZVSkinEditorCandiDataSource.h"
#include "ZVUndoManager.h"
#include "ZVUndoStack.h"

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

// The layout engine tests' pictures ("bg.png" 60 x 40, page pictures 10 x 12, "deco.png"
// 8 x 8, "tall.png" 8 x 50) and "wide.png" 20 x 10 orange.
inline QSharedPointer<SkinPictures> samplePictures()
{
    auto source = QSharedPointer<SkinPictures>::create();
    source->pictures = testPictures()->pictures;
    source->pictures.insert(QStringLiteral("wide.png"), solidPicture(20, 10, QColor(255, 128, 0)));
    return source;
}

inline QSharedPointer<ZVImageLayerNode> decoration(const QString &picture, int align = 11, qint64 level = 4,
                                                   const QSharedPointer<ZVSkinPadding> &pad = nullptr)
{
    return imageLayer({picture}, align, pad, level);
}

// A skin object holding the node, observed for undo as the editor's skin loader leaves an
// opened skin (the undo stack emptied).
inline QSharedPointer<ZVSKinEditorSkinObject> undoableSkin(const QSharedPointer<ZVCandViewNode> &node)
{
    auto data = QSharedPointer<ZVSkinData>::create();
    data->setCandViewNode(node);
    auto skinObject = QSharedPointer<ZVSKinEditorSkinObject>::create(data);
    ZVUndoStack::sharedInstance()->clear();
    ZVUndoManager::sharedUndoManager()->setSkinObj(skinObject);
    ZVUndoManager::sharedUndoManager()->startObserver();
    return skinObject;
}
