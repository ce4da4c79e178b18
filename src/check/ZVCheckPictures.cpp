#include "ZVCheckPictures.h"

#include "BuiltinPictures.h"
#include "ZVCheckTexts.h"
#include "ZVNotiUtil.h"
#include "ZVTabImages.h"

namespace checkpictures {

namespace {

void registerPictures()
{
    const char *const names[] = {"check_font_normal", "check_edge_normal"};
    for (int i = 0; i < 2; ++i) {
        builtinpictures::add(QLatin1String(names[i]), tabimages::restingTab(Size{401, 25}, checktexts::kTabs[i]));
    }
}

} // namespace

Image imageNamed(const QString &name)
{
    static const bool registered = (registerPictures(), true);
    Q_UNUSED(registered);
    return builtinpictures::imageNamed(name, ZVNotiUtil::isRetina() ? 2 : 1);
}

} // namespace checkpictures
