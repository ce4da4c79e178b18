/*
 * Supplies a layout with animation frames taken from an editor's picture source. The source is
 * fetched through a callback on each request that needs it, and without one the lookups find
 * nothing. Frames found through an image node are cached by that node, while lookups by name go to
 * the source each time.
 */
#include "ZVCheckSkinLayoutSourceLoader.h"

namespace {

QSharedPointer<AnimationFrames> retinaFrames(ZVSkinEditorSourceLoader &source, const QString &name)
{
    QSharedPointer<AnimationFrames> frames = source.animationFramesByName(name, false);
    // Changes the scale on the frames object itself, so every holder of that object sees it.
    if (frames)
        frames->changeScaleFactor(2);
    return frames;
}

} // namespace

ZVCheckSkinLayoutSourceLoader::ZVCheckSkinLayoutSourceLoader(EditorSource editorSource)
    : m_editorSource(std::move(editorSource))
{
    m_cacheAnimationFrames.reserve(4);
}

void ZVCheckSkinLayoutSourceLoader::clearCache()
{
    m_cacheAnimationFrames.clear();
}

QSharedPointer<AnimationFrames> ZVCheckSkinLayoutSourceLoader::animationFramesByImageNode(
    const QSharedPointer<ZVImageNode> &node)
{
    if (!node)
        return {};
    // The key is the node alone and the cache is read before m_forRetina, so a changed flag
    // affects a cached node only after clearCache(). Cached frames are also returned when there is
    // no source.
    const auto kept = m_cacheAnimationFrames.constFind(node.data());
    if (kept != m_cacheAnimationFrames.constEnd())
        return kept->frames;
    const QSharedPointer<ZVSkinEditorSourceLoader> source = m_editorSource ? m_editorSource() : nullptr;
    if (!source)
        return {};
    QSharedPointer<AnimationFrames> frames;
    // The flag sets only the order of preference; the other picture serves as fallback.
    if (m_forRetina) {
        frames = retinaFrames(*source, node->seRetinaImageName());
        if (!frames)
            frames = source->animationFramesByName(node->seNormalImageName(), false);
    } else {
        frames = source->animationFramesByName(node->seNormalImageName(), false);
        if (!frames)
            frames = retinaFrames(*source, node->seRetinaImageName());
    }
    // Failures are not cached, so a picture that appears later is found by the next call.
    if (frames)
        m_cacheAnimationFrames.insert(node.data(), Entry{node, frames});
    return frames;
}

QSharedPointer<AnimationFrames> ZVCheckSkinLayoutSourceLoader::animationFramesByName(const QString &name)
{
    const QSharedPointer<ZVSkinEditorSourceLoader> source = m_editorSource ? m_editorSource() : nullptr;
    QSharedPointer<AnimationFrames> frames = source ? source->animationFramesByName(name) : nullptr;
    if (frames)
        frames->setUid(name);
    return frames;
}

bool ZVCheckSkinLayoutSourceLoader::fileExistInSkin(const QString &name)
{
    const QSharedPointer<ZVSkinEditorSourceLoader> source = m_editorSource ? m_editorSource() : nullptr;
    return source && source->fileExistInSkin(name);
}
