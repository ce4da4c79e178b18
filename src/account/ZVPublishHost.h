#pragma once

#include "ZVSESkinUploader.h"

#include <QString>

class QWidget;

// What the Info page needs of the application around it: the window its sheets show on, the
// saved package and the save that may have to come first, where an upload takes the skin
// from, and the alert of the document lifecycle.
class ZVPublishHost
{
public:
    virtual ~ZVPublishHost() = default;

    // The current main window, the parent of the sheets.
    virtual QWidget *window() const = 0;
    // The document's package; empty while it is untitled.
    virtual QString saveSkinPath() const = 0;
    // Saves the document (asking where when it is untitled); true when it was written.
    virtual bool isSaveSkin() = 0;
    virtual ZVSkinUploadSource uploadSource() const = 0;
    // A critical alert with `message` and the button "确定".
    virtual void alert(QWidget *parent, const QString &message) = 0;
};
