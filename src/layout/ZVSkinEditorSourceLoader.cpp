/*
 * Each picture request starts in pathToImageByName, which turns a name into one path by testing
 * what exists in the two folders; imageByName and the two animationFramesByName overloads then
 * read whatever path it returns. For the same name and flag, the still and animated requests
 * therefore agree on the file as long as the folders don't change. Changing the skin path
 * redirects later lookups without touching pictures already handed out. The screen scale is shared
 * by all instances, while the skin path and decoder belong to one.
 */
#include "ZVSkinEditorSourceLoader.h"

#include "ApplicationResources.h"
#include "FileManager.h"
#include "PathText.h"
#include "ScreenScale.h"

namespace {

// The main screen's pixels per point, kept apart from the input method's source's value.
ScreenScale &screenScale()
{
    static ScreenScale scale(ScreenScale::Query::MainScreen);
    return scale;
}

bool existsAt(const QString &path)
{
    // The empty test matters because inSkin gives an empty path while no skin is open; the skin
    // lookup then fails here and the resources take over.
    return !path.isEmpty() && fileman::exists(path);
}

} // namespace

QSharedPointer<ZVSkinEditorSourceLoader> ZVSkinEditorSourceLoader::defaultLoader()
{
    // Made once, under the lock of a function-local static, and never destroyed.
    static auto *shared = new QSharedPointer<ZVSkinEditorSourceLoader>(QSharedPointer<ZVSkinEditorSourceLoader>::create());
    // The heap-allocated pointer holds one reference for good, so callers can drop their copies at
    // any time, even during static destruction.
    return *shared;
}

ZVSkinEditorSourceLoader::ZVSkinEditorSourceLoader() : ZVSkinEditorSourceLoader(appresources::resourcePath()) {}

ZVSkinEditorSourceLoader::ZVSkinEditorSourceLoader(const QString &resourcesPath) : m_resourcesPath(resourcesPath) {}

ZVSkinEditorSourceLoader::~ZVSkinEditorSourceLoader() = default;

void ZVSkinEditorSourceLoader::setPathToSkin(const QString &path)
{
    assign("pathToSkin", m_pathToSkin, path);
}

AnimFileDecoder &ZVSkinEditorSourceLoader::decoder()
{
    if (!m_animDecoder)
        m_animDecoder = std::make_unique<AnimFileDecoder>();
    return *m_animDecoder;
}

bool ZVSkinEditorSourceLoader::isRetina()
{
    return screenScale().isRetina();
}

void ZVSkinEditorSourceLoader::forgetScreenScaleForTesting()
{
    screenScale().forgetForTesting();
}

QString ZVSkinEditorSourceLoader::inSkin(const QString &name) const
{
    return m_pathToSkin.isEmpty() ? QString() : pathtext::appendingComponent(m_pathToSkin, name);
}

QString ZVSkinEditorSourceLoader::inResources(const QString &name) const
{
    return pathtext::appendingComponent(m_resourcesPath, name);
}

QString ZVSkinEditorSourceLoader::pathToImageByName(const QString &name, bool atomically) const
{
    const QString skinFile = inSkin(name);
    // The resources path is taken unchecked, so exact may name a missing file; the code below
    // tests it again where that matters.
    const QString exact = existsAt(skinFile) ? skinFile : inResources(name);
    if (!atomically)
        return exact;

    const QString twin = pathtext::twin(name);
    const QString skinTwin = inSkin(twin);
    if (isRetina()) {
        if (pathtext::isRetinaName(name)) {
            if (existsAt(exact))
                return exact;
            return existsAt(skinTwin) ? skinTwin : inResources(twin);
        }
        const QString preferred = existsAt(skinTwin) ? skinTwin : inResources(twin);
        if (existsAt(preferred))
            return preferred;
        return existsAt(skinFile) ? skinFile : inResources(name);
    }
    if (existsAt(exact))
        return exact;
    if (existsAt(skinTwin))
        return skinTwin;
    const QString resourcesTwin = inResources(twin);
    // With all four candidates missing, this returns the resources path of the requested name, so
    // the result still isn't empty.
    return existsAt(resourcesTwin) ? resourcesTwin : exact;
}

Image ZVSkinEditorSourceLoader::imageByName(const QString &name, bool atomically) const
{
    if (name.isEmpty())
        return Image();
    return Image::fromFile(pathToImageByName(name, atomically));
}

QSharedPointer<AnimationFrames> ZVSkinEditorSourceLoader::animationFramesByName(const QString &name, bool atomically)
{
    if (name.isEmpty())
        return {};
    const QString path = pathToImageByName(name, atomically);
    // A null result from the decoder is not yet a failure: the same path is tried again as a still
    // image.
    if (QSharedPointer<AnimationFrames> frames = decoder().decodeImageAtPath(path))
        return frames;
    return AnimationFrames::animationFramesFromImage(Image::fromFile(path));
}

QSharedPointer<AnimationFrames> ZVSkinEditorSourceLoader::animationFramesByName(const QString &name)
{
    return animationFramesByName(name, true);
}

bool ZVSkinEditorSourceLoader::fileExistInSkin(const QString &name)
{
    return existsAt(inSkin(name));
}

std::shared_ptr<AnimationGroup> ZVSkinEditorSourceLoader::animationGroupByType(qint64 code, QObject *target,
                                                                              QObject *background) const
{
    return ZVNotificationAnimations::animationGroupByType(code, target, background,
                                                          ZVNotificationAnimations::Table::Editor);
}
