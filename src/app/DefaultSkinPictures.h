#pragma once

#include <QStringList>

// The built-in pictures of the default skin, drawn by our own code and added to the registry
// of built-in pictures (builtinpictures): "skin_def" (the candidate window's background, a
// white rounded panel stretched by nine parts) and "chars_def" (the picture a new decorative
// element starts with). The application ships them as "skin_def.png", "chars_def.png" and
// their "@2x" twins, written by tools/defaultskin.
namespace defaultskinpictures {

// Adds the pictures to the registry (once) and answers their names.
QStringList registerPictures();

} // namespace defaultskinpictures
