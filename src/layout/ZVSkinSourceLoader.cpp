/*
 * Turns the picture names of a skin into file paths, pictures and animation frames.
 * imagePathByName is the base lookup, which takes a name as it stands and walks the search places;
 * pathToImageByName puts the choice between the "@2x" and 1x forms on top of it; imageByName and
 * animationFramesByName load what the path names. A null string means "not found" all the way up.
 * The skin folder must be set before names are resolved, or that place is passed over.
 */
#include "ZVSkinSourceLoader.h"

#include "ApplicationResources.h"
#include "FileManager.h"
#include "PathText.h"
#include "ScreenScale.h"
#include "ZVInputMethodUtils.h"

namespace {

const QString kCommonSkins = QStringLiteral("Contents/Resources/Skins/_common");

// The screens' pixels per point, kept apart from the editor's source's value.
ScreenScale &screenScale()
{
    // Built on the first call and shared by every loader in the process, which is why isRetina and
    // forgetScreenScaleForTesting can be static.
    static ScreenScale scale(ScreenScale::Query::Screens);
    return scale;
}

// A name joined to a folder stays inside it: relative, without "." or ".." components.
bool staysInside(const QString &name)
{
    if (name.isEmpty() || name.startsWith(u'/'))
        return false;
    // Whole components are compared, so "a..b.png" and ".hidden" pass while "a/../b.png" does not.
    for (const QStringView part : QStringView(name).split(u'/'))
        if (part == u"." || part == u"..")
            return false;
    return true;
}

QString existingOrNull(const QString &path)
{
    return fileman::exists(path) ? path : QString();
}

} // namespace

ZVSkinSourceLoader::ZVSkinSourceLoader() = default;

ZVSkinSourceLoader::~ZVSkinSourceLoader() = default;

void ZVSkinSourceLoader::setPathToSkin(const QString &path)
{
    assign("pathToSkin", m_pathToSkin, path);
}

AnimFileDecoder &ZVSkinSourceLoader::decoder()
{
    if (!m_animDecoder)
        m_animDecoder = std::make_unique<AnimFileDecoder>();
    return *m_animDecoder;
}

bool ZVSkinSourceLoader::isRetina()
{
    return screenScale().isRetina();
}

void ZVSkinSourceLoader::forgetScreenScaleForTesting()
{
    screenScale().forgetForTesting();
}

QString ZVSkinSourceLoader::imagePathByName(const QString &name) const
{
    if (!staysInside(name))
        return {};
    if (!m_pathToSkin.isEmpty()) {
        const QString inSkin = existingOrNull(pathtext::appendingComponent(m_pathToSkin, name));
        if (!inSkin.isNull())
            return inSkin;
    }
    // The resources are searched without folders: "icons/a.png" is looked for as "a.png" here, but
    // with its folder in the two other places.
    const QString inResources =
        existingOrNull(pathtext::appendingComponent(appresources::resourcePath(), pathtext::lastComponent(name)));
    if (!inResources.isNull())
        return inResources;
    const QString bundle = GetInputMethodBundlePath();
    if (bundle.isEmpty())
        return {};
    return existingOrNull(pathtext::appendingComponent(pathtext::appendingComponent(bundle, kCommonSkins), name));
}

QString ZVSkinSourceLoader::pathToImageByName(const QString &name, bool atomically) const
{
    if (!atomically)
        return imagePathByName(name);
    const QString last = pathtext::lastComponent(name);
    if (isRetina()) {
        const QString retina = pathtext::isRetinaName(last) ? last : pathtext::twin(last);
        const QString found = imagePathByName(retina);
        return found.isNull() ? imagePathByName(pathtext::twin(retina)) : found;
    }
    // The whole name is used first, so its folder part counts here; the twin is then looked up by
    // last component alone.
    const QString exact = imagePathByName(name);
    return exact.isNull() ? imagePathByName(pathtext::twin(last)) : exact;
}

Image ZVSkinSourceLoader::imageByName(const QString &name, bool atomically) const
{
    if (name.isEmpty())
        return Image();
    const QString path = pathToImageByName(name, atomically);
    return path.isNull() ? Image() : Image::fromFile(path);
}

QSharedPointer<AnimationFrames> ZVSkinSourceLoader::animationFramesByName(const QString &name, bool atomically)
{
    if (name.isEmpty())
        return {};
    const QString path = pathToImageByName(name, atomically);
    if (path.isNull())
        return {};
    if (QSharedPointer<AnimationFrames> frames = decoder().decodeImageAtPath(path))
        return frames;
    return AnimationFrames::animationFramesFromImage(Image::fromFile(path));
}

QSharedPointer<AnimationFrames> ZVSkinSourceLoader::animationFramesByName(const QString &name)
{
    return animationFramesByName(name, true);
}

bool ZVSkinSourceLoader::fileExistInSkin(const QString &name)
{
    // Asks only the skin folder, with no fallback places and no twin, so false here does not mean
    // that imageByName finds nothing.
    return !m_pathToSkin.isEmpty() && staysInside(name)
           && fileman::exists(pathtext::appendingComponent(m_pathToSkin, name));
}

std::shared_ptr<AnimationGroup> ZVSkinSourceLoader::animationGroupByType(qint64 code, QObject *target,
                                                                        QObject *background) const
{
    return ZVNotificationAnimations::animationGroupByType(code, target, background,
                                                          ZVNotificationAnimations::Table::InputMethod);
}
