#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// The modal alerts and file panels of the document lifecycle. The shell asks through the
// installed provider, so that tests answer them without a modal loop; the default shows
// QMessageBox and Qt's own QFileDialog (whose folder is known also after a cancel).
class ZVShellDialogs
{
public:
    enum class SaveAnswer { Save, DontSave, Cancel };

    struct PanelResult
    {
        bool accepted = false;
        // The chosen files (open) or the one file to write (save); empty after a cancel.
        QStringList paths;
        // The folder the panel showed when it closed, by confirm or by cancel.
        QString directory;
    };

    struct SavePanelOptions
    {
        QString startDirectory;
        // Empty: the panel's own title and label.
        QString title;
        QString nameFieldLabel;
    };

    virtual ~ZVShellDialogs() = default;

    // A critical alert with `message` and the buttons "保存" (default), "不保存", "取消".
    virtual SaveAnswer askSave(QWidget *parent, const QString &message) = 0;
    // A critical alert with `message` and the button "确定".
    virtual void alert(QWidget *parent, const QString &message) = 0;
    // Files only, "*.zvsk", the prompt "打开".
    virtual PanelResult runOpenPanel(QWidget *parent, const QString &startDirectory) = 0;
    // One "*.zvsk" file; ".zvsk" is added to a name without an extension.
    virtual PanelResult runSavePanel(QWidget *parent, const SavePanelOptions &options) = 0;
};

namespace shelldialogs {

// The provider in use (not owned); null puts back the default.
void setProvider(ZVShellDialogs *provider);
ZVShellDialogs &provider();

} // namespace shelldialogs
