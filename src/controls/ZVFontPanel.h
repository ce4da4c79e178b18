#pragma once

#include "Font.h"

#include <QObject>
#include <QPointer>

class QFont;
class QFontDialog;

// What the font panel sends its choices to.
class ZVFontPanelTarget
{
public:
    virtual ~ZVFontPanelTarget() = default;
    // A font was chosen in the panel; convertFont() gives it in the caller's terms.
    virtual void changeFont() = 0;
};

// The one font panel of the process: a modeless font dialog that sends every font the user
// picks to the target that opened it last. Main thread only.
class ZVFontPanel : public QObject
{
    Q_OBJECT

public:
    static ZVFontPanel &sharedFontManager();

    // The font the panel shows; `isMultiple` is accepted for the callers' sake and ignored
    // (one font is edited at a time).
    void setSelectedFont(const Font &font, bool isMultiple);
    Font selectedFont() const { return m_selected; }
    // Shows the panel (made on first use) and brings it to the front.
    void orderFrontFontPanel();
    // The target is held weakly; a destroyed one hears nothing.
    void setTarget(QObject *target);
    QObject *target() const { return m_target; }
    // The panel's current choice; `font` itself while nothing was chosen.
    Font convertFont(const Font &font) const;

    // A font of the dialog in kit's terms: the family's face with the dialog font's style at
    // its size (one point of the dialog is one point of the skin); null when the family is not
    // installed.
    static Font fontFromQFont(const QFont &font);
    // The font as the dialog shows it.
    static QFont qfontFromFont(const Font &font);
    // "Family Style" as the font menus show it, the style left out for the regular face.
    static QString displayName(const Font &font);
    // "<display name>   <whole points>pt", the title of the pages' font buttons.
    static QString fontStrFromFont(const Font &font);

    // The dialog, or null before the panel was first shown.
    QFontDialog *dialog() const { return m_dialog; }
    // The user picks a font: what the dialog reports when its choice changes.
    void chooseFont(const QFont &font);

private:
    ZVFontPanel() = default;

    QFontDialog *m_dialog = nullptr;
    QPointer<QObject> m_target;
    Font m_selected;
    Font m_chosen;
    bool m_settingDialog = false;
};
