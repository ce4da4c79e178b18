// Saving and installing a package of 40 pictures (about 5 MB), beside the zip and unzip
// commands doing the same packing and unpacking of the same data in the same run.

#include "CFormat.h"
#include "FileManager.h"
#include "PropertyList.h"
#include "TempRoot.h"
#include "ZVSKinEditorSkinObject.h"
#include "ZVSkinEditorSkinFileUtility.h"
#include "ZVSkinPathHelper.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <random>

namespace {

using Utility = ZVSkinEditorSkinFileUtility;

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
        work = dir.filePath(QStringLiteral("work"));
        const QString skin = work + QStringLiteral("/Skin");
        QDir().mkpath(skin);
        std::mt19937 random(7);
        int next = 0;
        QStringList written;
        const auto newPicture = [&](bool withTwin) {
            const QString name = cformat("17000000%02d.png", next++);
            QStringList names{name};
            if (withTwin)
                names.append(cformat("17000000%02d@2x.png", next - 1));
            for (const QString &file : names) {
                QFile out(skin + u'/' + file);
                out.open(QIODevice::WriteOnly);
                const QByteArray bytes = noisePicture(random);
                out.write(bytes);
                totalBytes += bytes.size();
                ++pictures;
            }
            return name;
        };
        QStringList pageUp, pageDown, chars;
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
        skinObject = QSharedPointer<ZVSKinEditorSkinObject>::create(QSharedPointer<ZVSkinData>::create(plist));
        package = dir.filePath(QStringLiteral("skin.zvsk"));
        Utility::writeFile(package, work, skinObject.data());
        gathered = work + QStringLiteral("/TMP");
    }

    QTemporaryDir dir;
    QString work;
    QString gathered;
    QString package;
    QSharedPointer<ZVSKinEditorSkinObject> skinObject;
    qint64 totalBytes = 0;
    int pictures = 0;
};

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
    return process.waitForFinished(-1) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

void describe(benchmark::State &state)
{
    state.counters["pictures"] = fixture().pictures;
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
    for (const QString &name : fileman::contentsOfDirectory(f.gathered)) {
        if (name != QLatin1String("Skin") && name != QLatin1String("theSkin.zvsk"))
            names.append(name);
    }
    for (auto _ : state) {
        fileman::removeItem(f.gathered + QStringLiteral("/Skin.zip"));
        fileman::removeItem(f.gathered + QStringLiteral("/theSkin.zvsk"));
        fileman::removeItem(f.gathered + QStringLiteral("/Skin"));
        const bool ok = run(zip, QStringList{QStringLiteral("Skin.zip"), QStringLiteral("-r"), QStringLiteral("-q")} + names,
                            f.gathered)
                        && fileman::moveItem(f.gathered + QStringLiteral("/Skin.zip"), f.gathered + QStringLiteral("/Skin"))
                        && run(zip, {QStringLiteral("-q"), QStringLiteral("theSkin.zvsk"), QStringLiteral("Skin")}, f.gathered);
        if (!ok)
            state.SkipWithError("zip failed");
    }
    describe(state);
}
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
        fileman::removeItem(dest);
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
