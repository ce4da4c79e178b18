#pragma once

#include <QAbstractButton>

// The Appearance pages' text buttons (the font button, the add button): a flat face of
// (68, 71, 81) with a white title.
namespace flatbutton {

inline void apply(QAbstractButton *button)
{
    button->setStyleSheet(
        QStringLiteral("QPushButton { background-color: rgb(68, 71, 81); border: none; color: white; }"));
}

} // namespace flatbutton
