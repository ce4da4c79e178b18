#pragma once

#include "Font.h"

#include <QObject>
#include <QString>

class QFontDialog;
class ZVFontPanel;

// What the font panel tells the page that opened it last.
class ZVFontPanelTarget
{
public:
    // A target that goes away stops being the panel's target.
    virtual ~ZVFontPanelTarget();
    // The user picked a font in the panel; the page reads it with selectedFont().
    virtual void changeFont(ZVFontPanel *panel) = 0;
};

// The font panel: one modeless font dialog for the whole editor, live (every pick is sent at
// once, there is no OK button). Sizes are points, one point being one pixel as everywhere in
// the editor.
class ZVFontPanel : public QObject
{
    Q_OBJECT

public:
    static ZVFontPanel *sharedFontPanel();

    // Shows the font in the panel without telling the target.
    void setSelectedFont(const Font &font);
    // The panel's font as one of ours: the face of its family with its bold and italic traits
    // at its size; null when no installed face answers.
    Font selectedFont() const;
    void orderFrontFontPanel();
    ZVFontPanelTarget *target() const { return m_target; }
    void setTarget(ZVFontPanelTarget *target) { m_target = target; }

    QFontDialog *dialog() const { return m_dialog; }

    // A font's name as the pages show it: the family, then "Bold" and "Italic" for its traits.
    static QString displayName(const Font &font);
    // "%@   %dpt": the display name and the point size truncated to a whole number.
    static QString fontStrFromFont(const Font &font);

private:
    ZVFontPanel();
    void fontPicked();

    QFontDialog *m_dialog = nullptr;
    ZVFontPanelTarget *m_target = nullptr;
    bool m_showing = false;
};
