#pragma once

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

// What every fuzz target shares: the application object, a private scratch folder and a way
// to report a broken promise of the code under test as a finding.
namespace fuzzsupport {

// Makes the QGuiApplication (offscreen) the readers' pictures and fonts need and the scratch
// folder; FuzzSupport.cpp's LLVMFuzzerInitialize calls it for every target.
void initialize(int *argc, char ***argv);

// A folder of this process, removed at exit; every target works below it.
QString scratchFolder();

QByteArray bytes(const uint8_t *data, size_t size);
// Writes the file, creating its folder; a failure to write is fatal (the target cannot test
// anything then).
void writeFile(const QString &path, const QByteArray &bytes);

// Removes the folder and makes it again, empty.
void emptyFolder(const QString &path);

// Every path below root (relative, sorted); links are listed, never followed.
QStringList treeBelow(const QString &root);
// True when any entry below root is a symbolic link.
bool containsLink(const QString &root);

// Ends the run as a finding when the condition does not hold.
[[noreturn]] void fail(const char *what, const QString &detail = QString());
inline void require(bool condition, const char *what, const QString &detail = QString())
{
    if (!condition)
        fail(what, detail);
}

} // namespace fuzzsupport
