#pragma once

#include <QString>

// Names and keys of the notifications the canvas, its controller and the Appearance page's
// element list exchange (posted on NotificationCenter::defaultCenter()).
namespace canvasnotification {

// The selected element, by its position among the candidate window's sub-views (user info
// kIndex, -1 for none); posted by the canvas (object: the canvas) and by the element list.
inline const QString kSubViewSelected = QStringLiteral("kEditorViewSubViewSelected");
// The element list rewrote the elements' levels; the candidate window stacks them again.
inline const QString kUpdateViewsLevel = QStringLiteral("kEditorViewUpdateViewsLevel");
// A key release that no view took, posted by the edit window with the KeyEvent under kEvent
// (QVariant::fromValue(KeyEvent)); the canvas controller acts on it.
inline const QString kKeyUpEvent = QStringLiteral("kKeyUpEvent");

inline const QString kIndex = QStringLiteral("index");
inline const QString kEvent = QStringLiteral("event");

} // namespace canvasnotification
