#pragma once

#include <QString>
#include <Qt>

class Window;

// A key press or release delivered to a window's first responder.
class KeyEvent
{
public:
    enum class Type { KeyDown, KeyUp };
    // Bits of modifierFlags().
    enum ModifierFlag : unsigned {
        ShiftFlag = 0x20000,
        ControlFlag = 0x40000,
        OptionFlag = 0x80000,
        CommandFlag = 0x100000,
    };

    KeyEvent(Type type, int key, Qt::KeyboardModifiers modifiers = {},
             const QString &characters = QString(), bool isARepeat = false,
             Window *window = nullptr);

    Type type() const { return m_type; }
    // A Qt::Key value.
    int key() const { return m_key; }
    Qt::KeyboardModifiers modifiers() const { return m_modifiers; }
    QString characters() const { return m_characters; }
    bool isARepeat() const { return m_isARepeat; }
    Window *window() const { return m_window; }

    // The editor's key numbers: 48 Tab, 51 Backspace and Delete, 36 Return, 53 Escape,
    // 123 left, 124 right, 125 down, 126 up arrow; -1 for any other key.
    int keyCode() const;
    // Shift, Option (Alt), Control (Meta) and Command (the Control key) as ModifierFlag bits.
    unsigned modifierFlags() const;

private:
    Type m_type;
    int m_key;
    Qt::KeyboardModifiers m_modifiers;
    QString m_characters;
    bool m_isARepeat;
    Window *m_window;
};
