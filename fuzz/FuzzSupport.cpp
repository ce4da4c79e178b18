/*
 * Sets up the process a fuzz target runs in and does its file work below one temporary folder that
 * scratch() makes on first use. libFuzzer enters through LLVMFuzzerInitialize before the first
 * input. A file or folder that cannot be made ends in fail(), just as a broken promise does.
 */
#include "FuzzSupport.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

namespace fuzzsupport {

namespace {

QTemporaryDir &scratch()
{
    // Its destructor removes the folder at a normal exit; after fail() the folder stays, because
    // abort() runs no destructors.
    static QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/skin-editor-fuzz-XXXXXX"));
    return dir;
}

} // namespace

void initialize(int *argc, char ***argv)
{
    // A platform already chosen in the environment wins over the offscreen one.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Kept until the process ends: a fuzzing run ends by exit() at any moment.
    static QGuiApplication *app = new QGuiApplication(*argc, *argv);
    Q_UNUSED(app);
    // This first use makes the folder, so a failure shows before any input runs.
    if (!scratch().isValid())
        fail("no scratch folder", scratch().errorString());
}

QString scratchFolder()
{
    return scratch().path();
}

QByteArray bytes(const uint8_t *data, size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        fail("cannot write a scratch file", path);
}

void emptyFolder(const QString &path)
{
    QDir(path).removeRecursively();
    if (!QDir().mkpath(path))
        fail("cannot make a scratch folder", path);
}

QStringList treeBelow(const QString &root)
{
    QStringList out;
    // System makes dangling links appear too, and without FollowSymlinks the iterator does not
    // descend into linked folders.
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        out.append(QDir(root).relativeFilePath(it.next()));
    // The iterator promises no order; sorting lets callers compare two listings with ==.
    out.sort();
    return out;
}

bool containsLink(const QString &root)
{
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        if (QFileInfo(it.next()).isSymLink())
            return true;
    }
    return false;
}

void fail(const char *what, const QString &detail)
{
    std::fprintf(stderr, "fuzz finding: %s%s%s\n", what, detail.isEmpty() ? "" : ": ",
                 detail.toLocal8Bit().constData());
    std::abort();
}

} // namespace fuzzsupport

// Every target starts the same way; libFuzzer calls this once before the first input.
extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzzsupport::initialize(argc, argv);
    return 0;
}
