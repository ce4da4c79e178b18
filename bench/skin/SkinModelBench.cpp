/*
 * Times the steps between a skin description in XML and the editor's model, each on its own:
 * libplist parsing the XML as a baseline, PropertyList reading the same bytes into Qt values, the
 * model built from those values, and the model written back into a dictionary. The description is
 * generated in memory. A shared fixture turns it into XML and reads it back once, so the
 * benchmarks work on the same data, and it sets the skin path before any model is built.
 */
#include "CFormat.h"
#include "PropertyList.h"
#include "ZVSKinEditorSkinObject.h"
#include "ZVSkinEditorSkinFileUtility.h"
#include "ZVSkinPathHelper.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <plist/plist.h>

namespace {

// Sets both the number of layers in the description and the number of files in the fixture's
// folder, which have to match for the layers' pictures to be found.
constexpr int kDecorativeLayers = 300;

// Numbers are given as text, like the other values of the description; only the name differs from
// picture to picture.
QVariantMap picture(const QString &name)
{
    return {{QStringLiteral("ImgName"), name},
            {QStringLiteral("ScalSize"), QStringLiteral("24,24")},
            {QStringLiteral("StretchCenter"), QStringLiteral("4,4,16,16")},
            {QStringLiteral("StretchTypeH"), QStringLiteral("0")},
            {QStringLiteral("StretchTypeV"), QStringLiteral("1")}};
}

// A layer with one picture still wraps it in a list. The level becomes text as well, so 7 is
// stored as "7".
QVariantMap layer(int level, const QString &name)
{
    return {{QStringLiteral("Padding"), QStringLiteral("1,2,3,4")},
            {QStringLiteral("Alignment"), QStringLiteral("22")},
            {QStringLiteral("Level"), cformat("%d", level)},
            {QStringLiteral("Shadow"),
             QVariantMap{{QStringLiteral("Available"), QStringLiteral("1")},
                         {QStringLiteral("Color"), QStringLiteral("0,0,0,0.25")},
                         {QStringLiteral("Offset"), QStringLiteral("0,-2")},
                         {QStringLiteral("Radius"), QStringLiteral("4")}}},
            {QStringLiteral("Component"), QVariantList{picture(name)}}};
}

QVariantMap style()
{
    return {{QStringLiteral("FontName"), QStringLiteral("Helvetica")},
            {QStringLiteral("FontSize"), QStringLiteral("16")},
            {QStringLiteral("FontStyle"), QStringLiteral("0|0")},
            {QStringLiteral("FontColor"), QStringLiteral("51,51,51,1.00")}};
}

// A skin description with 300 decorative layers besides the usual sections.
QVariantMap skinPlist()
{
    // Layer i gets level i and the picture chars_i.png, the name under which the fixture creates
    // its file.
    QVariantList chars;
    for (int i = 0; i < kDecorativeLayers; ++i)
        chars.append(layer(i, cformat("chars_%d.png", i)));
    // Eight entries of types 0 to 7; the same list serves as both the growl and the humming
    // section.
    QVariantList growl;
    for (int t = 0; t < 8; ++t) {
        growl.append(QVariantMap{{QStringLiteral("Type"), cformat("%d", t)},
                                 {QStringLiteral("TextAttr"), style()},
                                 {QStringLiteral("TextPos"), QStringLiteral("20,17")},
                                 {QStringLiteral("ImgNode"), picture(cformat("growl_%d.png", t))}});
    }
    return {{QStringLiteral("SkinInfo"),
             QVariantMap{{QStringLiteral("TrunkImageInfo"),
                          QVariantMap{{QStringLiteral("Level"), QStringLiteral("0")},
                                      {QStringLiteral("ImgNode"), picture(QStringLiteral("skin.png"))}}},
                         {QStringLiteral("FontSetting"),
                          QVariantMap{{QStringLiteral("Style"), style()}, {QStringLiteral("HotStyle"), style()}}},
                         {QStringLiteral("PageUpInfo"), layer(1, QStringLiteral("pageup_0.png"))},
                         {QStringLiteral("PageDownInfo"), layer(2, QStringLiteral("pagedown_0.png"))},
                         {QStringLiteral("Characterization"), chars}}},
            {QStringLiteral("NotificationInfo"),
             QVariantMap{{QStringLiteral("GrowlNotif"), growl}, {QStringLiteral("HummingNotif"), growl},
                         {QStringLiteral("BannerNotif"), QVariantMap{{QStringLiteral("TitleAttr"), style()},
                                                                     {QStringLiteral("ContentAttr"), style()}}}}},
            {QStringLiteral("AdditionalInfo"), QVariantMap{{QStringLiteral("ProtocolVersion"), QStringLiteral("1.0.0")}}}};
}

// The skin folder holds every picture the description names, so each name is looked up.
struct Fixture
{
    Fixture()
    {
        // Opening for writing is enough to create the file; it stays empty, since only its name
        // matters here.
        for (int i = 0; i < kDecorativeLayers; ++i)
            QFile(QDir(folder.path()).filePath(cformat("chars_%d.png", i))).open(QIODevice::WriteOnly);
        // The path has to be in place before a benchmark builds a model, because picture names are
        // looked up in that folder.
        ZVSkinPathHelper::defaultHelper().setPathToSkin(folder.path());
        xml = PropertyList::toData(skinPlist());
        // Read back from the XML and not taken from skinPlist() directly, so the model benchmarks
        // get values of the types the reader yields.
        parsed = PropertyList::readData(xml).toMap();
    }
    // Must live as long as models are built, as the path helper keeps pointing to this folder.
    QTemporaryDir folder;
    QByteArray xml;
    QVariantMap parsed;
};

// Each benchmark calls this before its loop, so neither generating the description nor the first
// parse is part of a measured time.
const Fixture &fixture()
{
    static const Fixture f;
    return f;
}

void BM_LibplistParseXml(benchmark::State &state)
{
    const QByteArray &xml = fixture().xml;
    for (auto _ : state) {
        plist_t root = nullptr;
        plist_from_xml(xml.constData(), uint32_t(xml.size()), &root);
        benchmark::DoNotOptimize(root);
        // The parsed tree belongs to the caller, so it is freed in every iteration; the measured
        // time therefore covers building and freeing.
        plist_free(root);
    }
    state.SetBytesProcessed(state.iterations() * xml.size());
}
BENCHMARK(BM_LibplistParseXml)->Unit(benchmark::kMicrosecond);

void BM_PropertyListRead(benchmark::State &state)
{
    const QByteArray &xml = fixture().xml;
    for (auto _ : state)
        benchmark::DoNotOptimize(PropertyList::readData(xml));
}
BENCHMARK(BM_PropertyListRead)->Unit(benchmark::kMicrosecond);

// The model layer alone: the parsed dictionary into the model and back into a dictionary.
void BM_ModelReadAndWrite(benchmark::State &state)
{
    const QVariantMap &parsed = fixture().parsed;
    for (auto _ : state) {
        // A new model for every iteration, so the cost of wrapping the data in a skin object is
        // included, which BM_ModelRead leaves out.
        ZVSKinEditorSkinObject skinObject(QSharedPointer<ZVSkinData>::create(parsed));
        benchmark::DoNotOptimize(ZVSkinEditorSkinFileUtility::skinPlist(skinObject));
    }
}
BENCHMARK(BM_ModelReadAndWrite)->Unit(benchmark::kMicrosecond);

void BM_ModelRead(benchmark::State &state)
{
    const QVariantMap &parsed = fixture().parsed;
    for (auto _ : state)
        benchmark::DoNotOptimize(QSharedPointer<ZVSkinData>::create(parsed));
}
BENCHMARK(BM_ModelRead)->Unit(benchmark::kMicrosecond);

void BM_ModelWrite(benchmark::State &state)
{
    // The model is built once ahead of the loop, so only the writing is timed.
    const ZVSKinEditorSkinObject skinObject(QSharedPointer<ZVSkinData>::create(fixture().parsed));
    for (auto _ : state)
        benchmark::DoNotOptimize(ZVSkinEditorSkinFileUtility::skinPlist(skinObject));
}
BENCHMARK(BM_ModelWrite)->Unit(benchmark::kMicrosecond);

} // namespace
