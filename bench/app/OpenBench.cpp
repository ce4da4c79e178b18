// Opening a package of 40 pictures (about 5 MB) into the edit window, as the user does (the
// install into a fresh work folder, the model, the undo observation, the pages' reaction and
// the window's repaint), beside the installer alone on the same package in the same run. The
// counter "ratio" is the open's time over the installer's.

#include "AppServices.h"

#include "ApplicationResources.h"
#include "CFormat.h"
#include "TempRoot.h"
#include "UserDefaults.h"
#include "ZVAppDelegate.h"
#include "ZVSKinEditorSkinObject.h"
#include "ZVSkinEditorSkinFileUtility.h"
#include "ZVSkinPathHelper.h"
#include "ZVUrlOpener.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <chrono>
#include <random>

namespace {

// Noise does not compress, as real pictures barely do once they are PNG files: about 130 kB.
QByteArray noisePicture(std::mt19937 &random)
{
    QImage image(180, 180, QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<quint32 *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            line[x] = random();
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QVariantMap picture(const QString &name)
{
    return {{QStringLiteral("ImgName"), name},
            {QStringLiteral("ScalSize"), QStringLiteral("90,90")},
            {QStringLiteral("StretchCenter"), QStringLiteral("10,10,70,70")}};
}

QVariantMap layer(const QStringList &names)
{
    QVariantList components;
    for (const QString &name : names)
        components.append(picture(name));
    return {{QStringLiteral("Level"), QStringLiteral("1")}, {QStringLiteral("Component"), components}};
}

// 40 pictures: a background pair, four pictures per page button, 12 decorative pictures,
// eight growl and eight humming states and a banner pair.
struct Fixture
{
    Fixture()
    {
        TempRoot::setPathForTesting(dir.filePath(QStringLiteral("root")));
        UserDefaults::useFileForTesting(dir.filePath(QStringLiteral("defaults.ini")));
        appresources::setResourcePathForTesting(QStringLiteral(APP_RESOURCES_DIR));
        urlopener::setOpenerForTesting([](const QUrl &) {});
        const QString work = dir.filePath(QStringLiteral("source"));
        const QString skin = work + QStringLiteral("/Skin");
        QDir().mkpath(skin);
        std::mt19937 random(7);
        int next = 0;
        const auto newPicture = [&](bool withTwin) {
            const QString name = cformat("17000000%02d.png", next++);
            QStringList names{name};
            if (withTwin)
                names.append(cformat("17000000%02d@2x.png", next - 1));
            for (const QString &file : names) {
                QFile out(skin + u'/' + file);
                out.open(QIODevice::WriteOnly);
                out.write(noisePicture(random));
                ++pictures;
            }
            return name;
        };
        QStringList pageUp, pageDown;
        for (int k = 0; k < 4; ++k) {
            pageUp.append(newPicture(false));
            pageDown.append(newPicture(false));
        }
        QVariantList decorative;
        for (int k = 0; k < 12; ++k)
            decorative.append(layer({newPicture(false)}));
        QVariantList growl, humming;
        for (int t = 0; t < 8; ++t) {
            growl.append(QVariantMap{{QStringLiteral("Type"), cformat("%d", t)},
                                     {QStringLiteral("ImgNode"), picture(newPicture(false))}});
            humming.append(QVariantMap{{QStringLiteral("Type"), cformat("%d", t)},
                                       {QStringLiteral("ImgNode"), picture(newPicture(false))}});
        }
        const QVariantMap plist{
            {QStringLiteral("SkinInfo"),
             QVariantMap{{QStringLiteral("TrunkImageInfo"), QVariantMap{{QStringLiteral("ImgNode"), picture(newPicture(true))}}},
                         {QStringLiteral("PageUpInfo"), layer(pageUp)},
                         {QStringLiteral("PageDownInfo"), layer(pageDown)},
                         {QStringLiteral("Characterization"), decorative}}},
            {QStringLiteral("NotificationInfo"),
             QVariantMap{{QStringLiteral("GrowlNotif"), growl},
                         {QStringLiteral("HummingNotif"), humming},
                         {QStringLiteral("BannerNotif"), QVariantMap{{QStringLiteral("ImgNode"), picture(newPicture(true))}}}}},
            {QStringLiteral("AdditionalInfo"), QVariantMap{{QStringLiteral("ProtocolVersion"), QStringLiteral("1.0.0")}}}};
        ZVSkinPathHelper::defaultHelper().setPathToSkin(skin);
        const auto skinObject = QSharedPointer<ZVSKinEditorSkinObject>::create(QSharedPointer<ZVSkinData>::create(plist));
        package = dir.filePath(QStringLiteral("skin.zvsk"));
        ok = ZVSkinEditorSkinFileUtility::writeFile(package, work, skinObject.data());

        appservices::install();
        ZVAppDelegate *delegate = ZVAppDelegate::sharedDelegate();
        delegate->setTerminateHandler([] {});
        delegate->applicationDidFinishLaunching();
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
