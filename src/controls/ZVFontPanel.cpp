#include "ZVFontPanel.h"

#include "FontManager.h"

#include <QFontDatabase>
#include <QFontDialog>

#include <cmath>

ZVFontPanel &ZVFontPanel::sharedFontManager()
{
    static ZVFontPanel *panel = new ZVFontPanel;
    return *panel;
}

void ZVFontPanel::setSelectedFont(const Font &font, bool)
{
    m_selected = font;
    m_chosen = Font();
    if (m_dialog && !font.isNull()) {
        m_settingDialog = true;
        m_dialog->setCurrentFont(qfontFromFont(font));
        m_settingDialog = false;
    }
}

void ZVFontPanel::orderFrontFontPanel()
{
    if (!m_dialog) {
        m_dialog = new QFontDialog;
        m_dialog->setOptions(QFontDialog::DontUseNativeDialog | QFontDialog::NoButtons);
        m_dialog->setWindowTitle(QStringLiteral("字体"));
        connect(m_dialog, &QFontDialog::currentFontChanged, this, [this](const QFont &font) {
            if (!m_settingDialog)
                chooseFont(font);
        });
        if (!m_selected.isNull()) {
            m_settingDialog = true;
            m_dialog->setCurrentFont(qfontFromFont(m_selected));
            m_settingDialog = false;
        }
    }
    m_dialog->show();
    m_dialog->raise();
}

void ZVFontPanel::setTarget(QObject *target)
{
    m_target = target;
}

Font ZVFontPanel::convertFont(const Font &font) const
{
    return m_chosen.isNull() ? font : m_chosen;
}

void ZVFontPanel::chooseFont(const QFont &font)
{
    const Font chosen = fontFromQFont(font);
    if (chosen.isNull())
        return;
    m_chosen = chosen;
    if (auto *target = dynamic_cast<ZVFontPanelTarget *>(m_target.data()))
        target->changeFont();
}

Font ZVFontPanel::fontFromQFont(const QFont &font)
{
    const double size = font.pointSizeF() > 0 ? font.pointSizeF() : double(font.pixelSize());
    const Font regular = Font::named(font.family(), size);
    if (regular.isNull())
        return Font();
    bool bold = font.bold();
    bool italic = font.italic();
    if (!font.styleName().isEmpty()) {
        bold = QFontDatabase::bold(font.family(), font.styleName());
        italic = QFontDatabase::italic(font.family(), font.styleName());
    }
    int traits = 0;
    if (bold)
        traits |= FontManager::BoldTrait;
    if (italic)
        traits |= FontManager::ItalicTrait;
    return traits ? FontManager::convertFont(regular, traits) : regular;
}

QFont ZVFontPanel::qfontFromFont(const Font &font)
{
    QFont q(font.familyName());
    q.setStyleName(font.toQFont().styleName());
    q.setPointSizeF(font.pointSize() > 0 ? font.pointSize() : 12);
    return q;
}

QString ZVFontPanel::displayName(const Font &font)
{
    if (font.isNull())
        return QString();
    const QString style = font.toQFont().styleName();
    static const QStringList regular{QStringLiteral("Regular"), QStringLiteral("Book"), QStringLiteral("Roman"),
                                     QStringLiteral("Normal"), QString()};
    if (regular.contains(style))
        return font.familyName();
    return font.familyName() + QLatin1Char(' ') + style;
}

QString ZVFontPanel::fontStrFromFont(const Font &font)
{
    // The whole points are truncated, as "%d" of the size is.
    return displayName(font) + QStringLiteral("   ") + QString::number(int(font.pointSize())) + QStringLiteral("pt");
}
