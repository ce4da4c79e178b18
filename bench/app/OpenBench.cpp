// Opening a package of 40 pictures (about 5 MB) into the edit window, as the user does (the
// install into a fresh work folder, the model, the undo observation, the pages' reaction and
// the window's repaint), beside the installer alone on the same package in the same run. The
// counter "ratio" is the open's time over the installer's.

#include "AppServices.h"

#include "ApplicationResources.h"
#include "FortyPictureSkin.h"
#include "TempRoot.h"
#include "UserDefaults.h"
#include "ZVAppDelegate.h"
#include "ZVSkinEditorSkinFileUtility.h"
#include "ZVUrlOpener.h"

#include <QApplication>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

struct Fixture
{
    Fixture()
    {
        TempRoot::setPathForTesting(dir.filePath(QStringLiteral("root")));
        UserDefaults::useFileForTesting(dir.filePath(QStringLiteral("defaults.ini")));
        appresources::setResourcePathForTesting(QStringLiteral(APP_RESOURCES_DIR));
        urlopener::setOpenerForTesting([](const QUrl &) {});
        const FortyPictureSkin skin(dir.filePath(QStringLiteral("source")));
        pictures = skin.pictures;
        package = dir.filePath(QStringLiteral("skin.zvsk"));
        ok = ZVSkinEditorSkinFileUtility::writeFile(package, skin.workFolder, skin.skinObject.data());

        appservices::install();
        ZVAppDelegate *delegate = ZVAppDelegate::sharedDelegate();
        delegate->setTerminateHandler([] {});
        delegate->applicationDidFinishLaunching();
        // The edit window and its pages are made by the first open, once per run.
        ok = ok && delegate->openPackage(package);
    }
    ~Fixture() { ZVAppDelegate::sharedDelegate()->cleanTmpPath(); }

    QTemporaryDir dir;
    QString package;
    int pictures = 0;
    bool ok = false;
};

Fixture &fixture()
{
    static Fixture f;
    return f;
}

void BM_OpenIntoEditWindowOverInstall(benchmark::State &state)
{
    Fixture &f = fixture();
    if (!f.ok) {
        state.SkipWithError("the package could not be made");
        return;
    }
    ZVAppDelegate *delegate = ZVAppDelegate::sharedDelegate();
    const QString installed = f.dir.filePath(QStringLiteral("installed"));
    using clock = std::chrono::steady_clock;
    clock::duration opening{};
    clock::duration installing{};
    for (auto _ : state) {
        const auto t0 = clock::now();
        const bool opened = delegate->openPackage(f.package);
        QCoreApplication::processEvents();
        const auto t1 = clock::now();
        const bool alone = ZVSkinEditorSkinFileUtility::installSkin(f.package, 1, installed);
        installing += clock::now() - t1;
        opening += t1 - t0;
        if (!opened || !alone)
            state.SkipWithError("the package did not open");
    }
    state.counters["pictures"] = f.pictures;
    state.counters["ratio"] = double(opening.count()) / double(std::max<clock::rep>(installing.count(), 1));
}
BENCHMARK(BM_OpenIntoEditWindowOverInstall)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The user's own settings, statistics and recent skins stay untouched.
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
