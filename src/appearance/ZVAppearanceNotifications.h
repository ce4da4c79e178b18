#pragma once

#include <QString>

// Names of the notifications the Appearance page, its canvas and its settings pages exchange.
namespace appearancenotification {

// The element chosen in the list or on the canvas; user info "index": its position in drawing
// order (a 32-bit number), -1 for none. The object is the poster.
inline const QString kEditorViewSubViewSelected = QStringLiteral("kEditorViewSubViewSelected");
// The element list rewrote the elements' levels; the canvas sorts its views again.
inline const QString kEditorViewUpdateViewsLevel = QStringLiteral("kEditorViewUpdateViewsLevel");
// A picture file was held over an element's row: the settings page shown goes to its
// picture-import tab.
inline const QString kSkinReceiveImage = QStringLiteral("kSkinReceiveImage");
// A decorative picture's row was chosen; the object is the list entry (its charIndex).
inline const QString kSkinCharChange = QStringLiteral("kSkinCharChange");

// The user info key of kEditorViewSubViewSelected.
inline const QString kIndex = QStringLiteral("index");

} // namespace appearancenotification
