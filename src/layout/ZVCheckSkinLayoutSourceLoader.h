#pragma once

#include "ZVMacSkinLayoutSourceLoaderProtocol.h"
#include "ZVSkinEditorSourceLoader.h"

#include <QHash>
#include <QSharedPointer>

#include <functional>

// The check pages' picture source: shows a skin with the 1x or the "@2x" picture of every
// image node, whatever screen the editor runs on. Files are read through the editor's
// picture source; the frames of each node are kept until clearCache(), which the pages call
// before each new showing so that edits made elsewhere reach them. Main thread only.
class ZVCheckSkinLayoutSourceLoader : public ZVMacSkinLayoutSourceLoaderProtocol
{
public:
    // Gives the editor's picture source at the time of each request (the application
    // delegate's srcLoader); nothing is found while it gives none.
    using EditorSource = std::function<QSharedPointer<ZVSkinEditorSourceLoader>()>;

    explicit ZVCheckSkinLayoutSourceLoader(EditorSource editorSource);

    // True: prefer each node's "@2x" picture; false (the default): its 1x picture.
    bool forRetina() const { return m_forRetina; }
    void setForRetina(bool forRetina) { m_forRetina = forRetina; }

    void clearCache();

    // The preferred picture of the node by its exact resolved name (seRetinaImageName or
    // seNormalImageName), else the other one; an "@2x" picture is always taken at scale
    // factor 2, a 1x picture at the scale it was read with. Kept per node object (not per
    // equal node) until clearCache(); null, and nothing kept, when neither picture is there.
    QSharedPointer<AnimationFrames> animationFramesByImageNode(const QSharedPointer<ZVImageNode> &node) override;
    // The editor's source with its twin rule, the frames' uid set to the name; not kept.
    QSharedPointer<AnimationFrames> animationFramesByName(const QString &name) override;
    bool fileExistInSkin(const QString &name) override;

private:
    struct Entry
    {
        // Held so that the node's address cannot be taken by another node while it is a key.
        QSharedPointer<ZVImageNode> node;
        QSharedPointer<AnimationFrames> frames;
    };

    EditorSource m_editorSource;
    bool m_forRetina = false;
    QHash<const ZVImageNode *, Entry> m_cacheAnimationFrames;
};
