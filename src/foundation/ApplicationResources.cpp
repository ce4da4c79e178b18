/*
 * Keeps the testing folder in one function-local static, which the setter writes and
 * resourcePath() reads afresh on each call, so changes apply immediately.
 */
#include "ApplicationResources.h"

#include <QCoreApplication>

namespace {

QString &testingPath()
{
    static QString path;
    return path;
}

} // namespace

namespace appresources {

QString resourcePath()
{
    if (!testingPath().isEmpty())
        return testingPath();
    return QCoreApplication::applicationDirPath() + QStringLiteral("/resources");
}

void setResourcePathForTesting(const QString &path)
{
    testingPath() = path;
}

} // namespace appresources
