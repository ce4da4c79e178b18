/*
 * Builds both paths from SKIN_EDITOR_SOURCE_DIR, a string literal fixed at build time; only the
 * corpus folder is checked for existence.
 */
#include "TestPaths.h"

#include <QDir>
#include <QFileInfo>

namespace testpaths {

QString dataDir()
{
    return QStringLiteral(SKIN_EDITOR_SOURCE_DIR "/tests/data");
}

QString corpusDir()
{
    const QString dir = QDir::cleanPath(QStringLiteral(SKIN_EDITOR_SOURCE_DIR "/../shared/corpus"));
    return QFileInfo(dir).isDir() ? dir : QString();
}

} // namespace testpaths
