/*
 * Answers the publish page from the shared application delegate at the moment of each question and
 * keeps no state of its own. Alerts go to the shell's dialog provider instead.
 */
#include "ZVAppPublishHost.h"

#include "SkinPreview.h"
#include "ZVAppDelegate.h"
#include "ZVShellDialogs.h"

QWidget *ZVAppPublishHost::window() const
{
    return ZVAppDelegate::sharedDelegate()->window();
}

QString ZVAppPublishHost::saveSkinPath() const
{
    return ZVAppDelegate::sharedDelegate()->saveSkinPath();
}

bool ZVAppPublishHost::isSaveSkin()
{
    return ZVAppDelegate::sharedDelegate()->isSaveSkin();
}

ZVSkinUploadSource ZVAppPublishHost::uploadSource() const
{
    ZVSkinUploadSource source;
    // None of the callbacks captures anything: each looks the delegate up when it is called, so
    // the source may outlive this host.
    source.workFolder = [] { return ZVAppDelegate::sharedDelegate()->sourceTmpPath(); };
    source.packagePath = [] { return ZVAppDelegate::sharedDelegate()->saveSkinPath(); };
    source.previews = [](const QString &folder) {
        // A renderer of its own for each upload, as the previews are made afresh for each send.
        SkinPreview preview;
        const Image window = preview.generatePreview(folder);
        // The window preview comes first in the pair, the whole preview second.
        return std::pair{window, preview.generateWholePreview(folder)};
    };
    return source;
}

void ZVAppPublishHost::alert(QWidget *parent, const QString &message)
{
    shelldialogs::provider().alert(parent, message);
}
