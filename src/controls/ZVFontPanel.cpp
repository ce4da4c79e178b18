/*
 * Wraps one shared Qt font dialog and passes the user's picks to the current target. A page sets
 * itself as target and shows its font with setSelectedFont; each later pick reaches changeFont
 * through fontPicked, and the page reads it back with selectedFont.
 */
#include "ZVFontPanel.h"

#include "CFormat.h"
#include "FontManager.h"

#include <QFontDialog>

namespace {

// Gives access to the pointer without creating the panel, so a target's destructor can look at it.
ZVFontPanel *&panelInstance()
{
    static ZVFontPanel *panel = nullptr;
    return panel;
}

} // namespace

ZVFontPanelTarget::~ZVFontPanelTarget()
{
    ZVFontPanel *panel = panelInstance();
    // A target replaced by another must not detach the newer one.
    if (panel && panel->target() == this)
        panel->setTarget(nullptr);
}

ZVFontPanel *ZVFontPanel::sharedFontPanel()
{
    ZVFontPanel *&panel = panelInstance();
    if (!panel)
        panel = new ZVFontPanel;
    return panel;
}

ZVFontPanel::ZVFontPanel()
{
    m_dialog = new QFontDialog;
    m_dialog->setOptions(QFontDialog::NoButtons | QFontDialog::DontUseNativeDialog);
    m_dialog->setWindowTitle(QStringLiteral("字体"));
    connect(m_dialog, &QFontDialog::currentFontChanged, this, [this] { fontPicked(); });
}

void ZVFontPanel::setSelectedFont(const Font &font)
{
    if (font.isNull())
        return;
    QFont shown = font.toQFont();
    shown.setPointSizeF(font.pointSize());
    // setCurrentFont can emit currentFontChanged before it returns; the flag makes fontPicked
    // ignore that signal.
    m_showing = true;
    m_dialog->setCurrentFont(shown);
    m_showing = false;
}

Font ZVFontPanel::selectedFont() const
{
    const QFont picked = m_dialog->currentFont();
    // Qt gives a point size of -1 for a font set in pixels, so the pixel size is used then.
    const double size = picked.pointSizeF() > 0 ? picked.pointSizeF() : picked.pixelSize();
    Font font = Font::named(picked.family(), size);
    if (font.isNull())
        return font;
    int traits = 0;
    if (picked.bold())
        traits |= FontManager::BoldTrait;
    if (picked.italic())
        traits |= FontManager::ItalicTrait;
    return traits ? FontManager::convertFont(font, traits) : font;
}

void ZVFontPanel::orderFrontFontPanel()
{
    m_dialog->show();
    m_dialog->raise();
}

void ZVFontPanel::fontPicked()
{
    if (!m_showing && m_target)
        m_target->changeFont(this);
}

QString ZVFontPanel::displayName(const Font &font)
{
    if (font.isNull())
        return QString();
    QString name = font.familyName();
    if (font.isBold())
        name += QStringLiteral(" Bold");
    if (font.isItalic())
        name += QStringLiteral(" Italic");
    return name;
}

QString ZVFontPanel::fontStrFromFont(const Font &font)
{
    // A bold Arial of 12.7 points gives "Arial Bold   12pt".
    return cformat("%@   %dpt", displayName(font), int(font.pointSize()));
}
