#pragma once

#include <QVariant>

class QWebEnginePage;

namespace webenginetesting {

// The web engine refuses to start as root (the tests' machines) unless its sandbox is off;
// call before the first page is made.
void allowRunningAsRoot();

// Waits for the page to finish loading; false after `timeoutMs`.
bool waitForLoad(QWebEnginePage &page, int timeoutMs = 20000);
// Runs `script` in the page's main world and waits for its value.
QVariant evaluate(QWebEnginePage &page, const QString &script, int timeoutMs = 20000);

} // namespace webenginetesting
