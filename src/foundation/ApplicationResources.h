#pragma once

#include <QString>

// The folder of the files the application ships (the default skin package, the built-in
// pictures): real files, so that paths into it can be tested for existence and handed on.
namespace appresources {

// "resources" in the program's folder, or the folder set for testing.
QString resourcePath();
// Tests point the application at a folder of their own; an empty path goes back to the default.
void setResourcePathForTesting(const QString &path);

} // namespace appresources
