/*
 * Answers picture requests from the shared registry, at scale 2 on a Retina screen and 1
 * otherwise.
 */
#include "ZVCheckPictures.h"

#include "BuiltinPictures.h"
#include "ZVCheckTexts.h"
#include "ZVNotiUtil.h"
#include "ZVTabImages.h"

namespace checkpictures {

namespace {

void registerPictures()
{
    for (int i = 0; i < 2; ++i)
        builtinpictures::add(QLatin1String(kTabNames[i]), tabimages::restingTab(kTabSize, checktexts::kTabs[i]));
}

} // namespace

Image imageNamed(const QString &name)
{
    // The static's initialiser runs once, on the first call, so both tabs are registered before
    // the lookup below.
    static const bool registered = (registerPictures(), true);
    Q_UNUSED(registered);
    return builtinpictures::imageNamed(name, ZVNotiUtil::isRetina() ? 2 : 1);
}

} // namespace checkpictures
