/*
 * Helpers that turn the web engine's asynchronous loading and scripting into calls that wait,
 * running the event loop meanwhile.
 */
#include "WebEngineTesting.h"

#include <QSignalSpy>
#include <QTest>
#include <QWebEnginePage>

#include <unistd.h>

namespace webenginetesting {

void allowRunningAsRoot()
{
    if (geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
}

bool waitForLoad(QWebEnginePage &page, int timeoutMs)
{
    // Listening starts here, so a load that finished earlier goes unnoticed. A failed load also
    // ends the wait with true.
    QSignalSpy finished(&page, &QWebEnginePage::loadFinished);
    return finished.wait(timeoutMs);
}

QVariant evaluate(QWebEnginePage &page, const QString &script, int timeoutMs)
{
    bool done = false;
    QVariant result;
    page.runJavaScript(script, [&](const QVariant &value) {
        result = value;
        done = true;
    });
    if (!QTest::qWaitFor([&] { return done; }, timeoutMs))
        return QVariant();
    return result;
}

} // namespace webenginetesting
