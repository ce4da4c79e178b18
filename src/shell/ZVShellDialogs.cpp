/*
 * Supplies the default dialogs, built from Qt widgets, and the slot that holds a replacement.
 * Callers go through provider(), which picks one of the two at each call. The default methods
 * block in a nested event loop until the user answers, then return the outcome by value.
 */
#include "ZVShellDialogs.h"

#include "ZVShellTexts.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

namespace {

class WidgetDialogs : public ZVShellDialogs
{
public:
    SaveAnswer askSave(QWidget *parent, const QString &message) override
    {
        QMessageBox box(QMessageBox::Critical, QString(), message, QMessageBox::NoButton, parent);
        QPushButton *save = box.addButton(shelltexts::kSave, QMessageBox::AcceptRole);
        QPushButton *dontSave = box.addButton(shelltexts::kDontSave, QMessageBox::DestructiveRole);
        QPushButton *cancel = box.addButton(shelltexts::kCancel, QMessageBox::RejectRole);
        box.setDefaultButton(save);
        // Escape and the box's close control count as cancel, so dismissing the question never
        // discards a document.
        box.setEscapeButton(cancel);
        box.exec();
        if (box.clickedButton() == save)
            return SaveAnswer::Save;
        if (box.clickedButton() == dontSave)
            return SaveAnswer::DontSave;
        // Whatever is neither of the two buttons tested above ends as Cancel.
        return SaveAnswer::Cancel;
    }

    void alert(QWidget *parent, const QString &message) override
    {
        QMessageBox box(QMessageBox::Critical, QString(), message, QMessageBox::NoButton, parent);
        box.setDefaultButton(box.addButton(shelltexts::kOK, QMessageBox::AcceptRole));
        box.exec();
    }

    PanelResult runOpenPanel(QWidget *parent, const QString &startDirectory) override
    {
        QFileDialog panel(parent);
        // Comes first because Qt wants the non-native option set before the dialog's other
        // properties.
        prepare(panel, startDirectory);
        panel.setFileMode(QFileDialog::ExistingFiles);
        panel.setAcceptMode(QFileDialog::AcceptOpen);
        panel.setLabelText(QFileDialog::Accept, shelltexts::kOpenPrompt);
        return run(panel);
    }

    PanelResult runSavePanel(QWidget *parent, const SavePanelOptions &options) override
    {
        QFileDialog panel(parent);
        prepare(panel, options.startDirectory);
        panel.setFileMode(QFileDialog::AnyFile);
        panel.setAcceptMode(QFileDialog::AcceptSave);
        panel.setDefaultSuffix(shelltexts::kPackageExtension);
        if (!options.title.isEmpty())
            panel.setWindowTitle(options.title);
        if (!options.nameFieldLabel.isEmpty())
            panel.setLabelText(QFileDialog::FileName, options.nameFieldLabel);
        return run(panel);
    }

private:
    static void prepare(QFileDialog &panel, const QString &startDirectory)
    {
        // Qt's own dialog: a platform dialog does not tell which folder it ended in.
        panel.setOption(QFileDialog::DontUseNativeDialog);
        panel.setNameFilter(QStringLiteral("*.") + shelltexts::kPackageExtension);
        panel.setDirectory(startDirectory);
    }

    static PanelResult run(QFileDialog &panel)
    {
        PanelResult result;
        result.accepted = panel.exec() == QDialog::Accepted;
        // For a save panel selectedFiles can name the current folder when nothing was chosen, so
        // it is read only after a confirm.
        if (result.accepted)
            result.paths = panel.selectedFiles();
        result.directory = panel.directory().absolutePath();
        return result;
    }
};

// Returns a reference to the pointer itself so that setProvider can assign through it; null means
// the default.
ZVShellDialogs *&installed()
{
    static ZVShellDialogs *provider = nullptr;
    return provider;
}

} // namespace

namespace shelldialogs {

void setProvider(ZVShellDialogs *provider)
{
    installed() = provider;
}

ZVShellDialogs &provider()
{
    static WidgetDialogs widgets;
    // Decided anew at each call, so a reference kept across setProvider may still name the
    // previous provider.
    return installed() ? *installed() : widgets;
}

} // namespace shelldialogs
