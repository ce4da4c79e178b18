/*
 * Stores a key press as Qt describes it and translates key and modifiers on request into the fixed
 * codes and flags its callers use.
 */
#include "KeyEvent.h"

KeyEvent::KeyEvent(Type type, int key, Qt::KeyboardModifiers modifiers, const QString &characters,
                   bool isARepeat, Window *window)
    : m_type(type), m_key(key), m_modifiers(modifiers), m_characters(characters),
      m_isARepeat(isARepeat), m_window(window)
{
}

int KeyEvent::keyCode() const
{
    switch (m_key) {
    case Qt::Key_Tab:
    // Qt reports Shift+Tab as Key_Backtab, so both share a code and ShiftFlag tells them apart.
    case Qt::Key_Backtab:
        return 48;
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
        return 51;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 36;
    case Qt::Key_Escape:
        return 53;
    case Qt::Key_Left:
        return 123;
    case Qt::Key_Right:
        return 124;
    case Qt::Key_Down:
        return 125;
    case Qt::Key_Up:
        return 126;
    default:
        return -1;
    }
}

unsigned KeyEvent::modifierFlags() const
{
    unsigned flags = 0;
    if (m_modifiers & Qt::ShiftModifier)
        flags |= ShiftFlag;
    if (m_modifiers & Qt::AltModifier)
        flags |= OptionFlag;
    // Meta and Control cross over, matching Qt's default on macOS, where the Command key arrives
    // as ControlModifier. Control+Shift therefore yields CommandFlag | ShiftFlag.
    if (m_modifiers & Qt::MetaModifier)
        flags |= ControlFlag;
    if (m_modifiers & Qt::ControlModifier)
        flags |= CommandFlag;
    return flags;
}
