#pragma once

#include "ZVSKinEditorSkinObject.h"

#include <QSharedPointer>
#include <QString>

// The skin the package benchmarks work on: 40 pictures of about 130 kB each (noise, which does
// not compress, as real pictures barely do once they are PNG files): a background pair, four
// pictures per page button, 12 decorative pictures, eight growl and eight humming states and a
// banner pair, written into workFolder/"Skin" with the model that names them.
struct FortyPictureSkin
{
    explicit FortyPictureSkin(const QString &workFolder);

    QString workFolder;
    QSharedPointer<ZVSKinEditorSkinObject> skinObject;
    qint64 totalBytes = 0;
    int pictures = 0;
};
