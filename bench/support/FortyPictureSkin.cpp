/*
 * Makes a skin for the package benchmarks: PNG files of noise in a "Skin" folder, a description
 * that refers to them, and the model object built from that description. The constructor does
 * everything in one pass, writing each picture at the moment its name is needed and adding up
 * files and bytes as it goes.
 */
#include "FortyPictureSkin.h"

#include "CFormat.h"
#include "ZVSkinPathHelper.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QStringList>

#include <random>

namespace {

// Random pixels hardly compress, so a file comes out near its raw size of 180 * 180 * 4 = 129,600
// bytes, and forty of them at about 5 MB. The generator is passed by reference so that every
// picture differs from the last.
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

} // namespace

FortyPictureSkin::FortyPictureSkin(const QString &folder) : workFolder(folder)
{
    const QString skin = workFolder + QStringLiteral("/Skin");
    QDir().mkpath(skin);
    // A fixed seed gives the same pixels in every run, which keeps sizes and timings comparable.
    std::mt19937 random(7);
    int next = 0;
    // Writes one picture, or two with a "@2x" twin of the same number, and returns the plain name
    // only: the description never mentions the twin.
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
    QStringList pageUp, pageDown;
    // Calls alternate, so page up gets numbers 00, 02, 04, 06 and page down 01, 03, 05, 07.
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
    // So far 8 + 12 + 16 = 36 files exist; the trunk and banner pictures, each with a twin, make
    // it 40.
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
    // Set before the model is created, so that its picture names are looked up in the folder just
    // filled.
    ZVSkinPathHelper::defaultHelper().setPathToSkin(skin);
    skinObject = QSharedPointer<ZVSKinEditorSkinObject>::create(QSharedPointer<ZVSkinData>::create(plist));
}
