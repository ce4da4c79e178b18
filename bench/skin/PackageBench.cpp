// Saving and installing a package of 40 pictures (about 5 MB), beside the zip and unzip
// commands doing the same packing and unpacking of the same data in the same run.

#include "FileManager.h"
#include "FortyPictureSkin.h"
#include "TempRoot.h"
#include "ZVSKinEditorSkinObject.h"
#include "ZVSkinEditorSkinFileUtility.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using Utility = ZVSkinEditorSkinFileUtility;

// What the benchmarks share: the skin's work folder, the model made from it and one finished
// package. The package is written once here, so the install benchmarks do not depend on a save
// benchmark having run.
struct Fixture
{
    Fixture()
    {
        // Comes before any skin work, so that temporary files go under this fixture's own folder
        // from the start.
        TempRoot::setPathForTesting(dir.filePath(QStringLiteral("root")));
        work = dir.filePath(QStringLiteral("work"));
        const FortyPictureSkin skin(work);
        // The shared pointer keeps the model alive after the local skin object is gone; the
        // picture files stay in the work folder.
        skinObject = skin.skinObject;
        totalBytes = skin.totalBytes;
        pictures = skin.pictures;
        package = dir.filePath(QStringLiteral("skin.zvsk"));
        Utility::writeFile(package, work, skinObject.data());
        // The pack benchmarks take their input from this folder, so it has to be filled by the
        // writeFile call above.
        gathered = work + QStringLiteral("/TMP");
    }

    // Everything the fixture and the benchmarks write lies below this folder and is removed with
    // it at the end of the process.
    QTemporaryDir dir;
    QString work;
    QString gathered;
    QString package;
    QSharedPointer<ZVSKinEditorSkinObject> skinObject;
    qint64 totalBytes = 0;
    int pictures = 0;
};

// Built on the first call. Each benchmark calls it ahead of its loop, which keeps the making of
// pictures and package out of the measured time.
Fixture &fixture()
{
    static Fixture f;
    return f;
}

bool run(const QString &program, const QStringList &arguments, const QString &folder = {})
{
    QProcess process;
    process.setWorkingDirectory(folder);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.start(program, arguments);
    // Waits without a time limit. A program that did not start fails the first test, and a crash
    // is ruled out before the exit code is read, since the code means nothing after one.
    return process.waitForFinished(-1) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

void describe(benchmark::State &state)
{
    state.counters["pictures"] = fixture().pictures;
    // The rate is based on the size of the PNG files, not of the archive, so it can be compared
    // between our code and the commands. It is set after the loop, when the number of iterations
    // is final.
    state.SetBytesProcessed(state.iterations() * fixture().totalBytes);
}

void BM_SaveOurs(benchmark::State &state)
{
    Fixture &f = fixture();
    const QString dest = f.dir.filePath(QStringLiteral("saved.zvsk"));
    for (auto _ : state) {
        if (!Utility::writeFile(dest, f.work, f.skinObject.data()))
            state.SkipWithError("save failed");
    }
    describe(state);
}
BENCHMARK(BM_SaveOurs)->Unit(benchmark::kMillisecond)->UseRealTime();

// Packing alone, the part the commands do: the gathered folder into "Skin", that into the package.
void BM_PackOurs(benchmark::State &state)
{
    Fixture &f = fixture();
    for (auto _ : state) {
        if (Utility::generateSkin(f.gathered).isEmpty())
            state.SkipWithError("packing failed");
    }
    describe(state);
}
BENCHMARK(BM_PackOurs)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PackZipCommand(benchmark::State &state)
{
    Fixture &f = fixture();
    const QString zip = QStandardPaths::findExecutable(QStringLiteral("zip"));
    if (zip.isEmpty()) {
        state.SkipWithError("the zip command is not installed");
        return;
    }
    QStringList names;
    // Leaves out results of earlier packing that may lie in the folder; otherwise the new archive
    // would contain the old ones.
    for (const QString &name : fileman::contentsOfDirectory(f.gathered)) {
        if (name != QLatin1String("Skin") && name != QLatin1String("theSkin.zvsk"))
            names.append(name);
    }
    for (auto _ : state) {
        // The zip command adds to an archive that already exists, so old results must go before
        // each iteration.
        fileman::removeItem(f.gathered + QStringLiteral("/Skin.zip"));
        fileman::removeItem(f.gathered + QStringLiteral("/theSkin.zvsk"));
        fileman::removeItem(f.gathered + QStringLiteral("/Skin"));
        // zip appends ".zip" to an archive name without an extension, hence the detour over
        // "Skin.zip" and the renaming. The chain stops at the first step that fails.
        const bool ok = run(zip, QStringList{QStringLiteral("Skin.zip"), QStringLiteral("-r"), QStringLiteral("-q")} + names,
                            f.gathered)
                        && fileman::moveItem(f.gathered + QStringLiteral("/Skin.zip"), f.gathered + QStringLiteral("/Skin"))
                        && run(zip, {QStringLiteral("-q"), QStringLiteral("theSkin.zvsk"), QStringLiteral("Skin")}, f.gathered);
        if (!ok)
            state.SkipWithError("zip failed");
    }
    describe(state);
}
// Wall-clock time is what counts here: the work is done in child processes, whose processor time
// does not appear in this one's.
BENCHMARK(BM_PackZipCommand)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_InstallOurs(benchmark::State &state)
{
    Fixture &f = fixture();
    const QString dest = f.dir.filePath(QStringLiteral("installed"));
    for (auto _ : state) {
        if (!Utility::installSkin(f.package, 1, dest))
            state.SkipWithError("install failed");
    }
    describe(state);
}
BENCHMARK(BM_InstallOurs)->Unit(benchmark::kMillisecond)->UseRealTime();

// The outer archive into the folder, its "Skin" into "Tmp", which becomes "Skin"; the old
// folder goes first, as an install replaces it.
void BM_InstallUnzipCommand(benchmark::State &state)
{
    Fixture &f = fixture();
    const QString unzip = QStandardPaths::findExecutable(QStringLiteral("unzip"));
    if (unzip.isEmpty()) {
        state.SkipWithError("the unzip command is not installed");
        return;
    }
    const QString dest = f.dir.filePath(QStringLiteral("unzipped"));
    for (auto _ : state) {
        // With -u, unzip passes over files that are already up to date, so a folder left from the
        // last iteration would make the next one look faster.
        fileman::removeItem(dest);
        // The inner "Skin" is an archive file and has to be removed before the unpacked folder can
        // take its name.
        const bool ok = run(unzip, {QStringLiteral("-q"), QStringLiteral("-u"), QStringLiteral("-d"), dest, f.package})
                        && run(unzip, {QStringLiteral("-q"), QStringLiteral("-u"), QStringLiteral("-d"),
                                       dest + QStringLiteral("/Tmp"), dest + QStringLiteral("/Skin")})
                        && fileman::removeItem(dest + QStringLiteral("/Skin"))
                        && fileman::moveItem(dest + QStringLiteral("/Tmp"), dest + QStringLiteral("/Skin"));
        if (!ok)
            state.SkipWithError("unzip failed");
    }
    describe(state);
}
BENCHMARK(BM_InstallUnzipCommand)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
