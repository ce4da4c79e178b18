#pragma once

#include "ZVPublishHost.h"

// The Info page's host in the running editor: the application delegate's window, package and
// save, its work folder for the upload with previews from the off-screen preview renderer, and
// the shell's alerts.
class ZVAppPublishHost : public ZVPublishHost
{
public:
    QWidget *window() const override;
    QString saveSkinPath() const override;
    bool isSaveSkin() override;
    ZVSkinUploadSource uploadSource() const override;
    void alert(QWidget *parent, const QString &message) override;
};
