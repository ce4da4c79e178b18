/*
 * The tests check the usage statistics behind ZVAppConfig: skin summaries, counts of new and
 * edited skins, minutes of use, yesterday's figures, machine facts and picture names. Store gives
 * a config its own temporary folder and a clock, so a test moves to another day by assigning
 * `now`. A config from reopened() has only the folder and the environment to go by, so it shows
 * what was really written and not what the first config still holds in memory. Skin summaries need
 * a skin object and a loader, which one test passes directly and another sets on the shared
 * application delegate.
 */
#include "Font.h"
#include "PropertyList.h"
#include "TextAttributes.h"
#include "ZVAppConfig.h"
#include "ZVAppDelegate.h"
#include "ZVSKinEditorSkinObject.h"
#include "ZVSkinEditorSourceLoader.h"

#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A store in a temporary folder with a clock the test sets.
struct Store
{
    // The clock reads this object's `now` at each call, so assigning `now` later moves the time
    // without building a new config. The config comes last because it is handed the filled
    // environment.
    explicit Store(const QDateTime &start, QVariantMap info = {}, bool sandbox = false) : now(start)
    {
        env.dataFolder = dir.path() + QStringLiteral("/data");
        env.inSandbox = sandbox;
        env.infoDic = std::move(info);
        env.now = [this] { return now; };
        config = std::make_unique<ZVAppConfig>(env);
    }
    // The same folder read again, as at the next start.
    std::unique_ptr<ZVAppConfig> reopened() const { return std::make_unique<ZVAppConfig>(env); }

    // Declared first and so destroyed last: the folder is removed only after the config that works
    // in it is gone.
    QTemporaryDir dir;
    QDateTime now;
    ZVAppConfig::Environment env;
    std::unique_ptr<ZVAppConfig> config;
};

// Days fall in March 2024, so at(5, ...) and at(6, ...) are neighbours and the 6th has the key
// "20240306" in the statistics file.
QDateTime at(int day, int hour, int minute, int second = 0)
{
    return QDateTime(QDate(2024, 3, day), QTime(hour, minute, second));
}

QSharedPointer<ZVImageNode> picture(const QString &normal, const QString &retina = QString())
{
    auto node = QSharedPointer<ZVImageNode>::create();
    node->setSeNormalImageName(normal);
    node->setSeRetinaImageName(retina);
    return node;
}

QSharedPointer<ZVShadowNode> shadow(bool on)
{
    auto node = QSharedPointer<ZVShadowNode>::create();
    node->setAvailable(on);
    return node;
}

QSharedPointer<ZVImageLayerNode> pictureLayer(const QList<QSharedPointer<ZVImageNode>> &pictures)
{
    auto layer = QSharedPointer<ZVImageLayerNode>::create();
    layer->setImageNodes(pictures);
    return layer;
}

// The skin of the summary's documented example.
QSharedPointer<ZVSKinEditorSkinObject> exampleSkin()
{
    auto data = QSharedPointer<ZVSkinData>::create();
    auto cand = QSharedPointer<ZVCandViewNode>::create();
    data->setCandViewNode(cand);
    auto bg = QSharedPointer<ZVBGLayerNode>::create();
    bg->setShadowNode(shadow(true));
    bg->setImgNode(picture(QStringLiteral("bg.png"), QStringLiteral("bg@2x.png")));
    cand->setBgNode(bg);
    auto text = QSharedPointer<ZVCandLayerNode>::create();
    text->setStyle({{TextAttributes::font, QVariant::fromValue(Font::named(QStringLiteral("Helvetica"), 16))}});
    text->setShadowNode(shadow(false));
    cand->setCandLayerNode(text);
    // Neither page button has a custom picture here: page up has an unnamed one and a "_def" one,
    // page down has none at all. Both therefore show as 1 in the expected summary.
    cand->setPageUpNode(pictureLayer({picture(QString()), picture(QStringLiteral("pageup_def.png"))}));
    cand->setPageDownNode(pictureLayer({}));
    cand->setCharNodesArr({pictureLayer({picture(QStringLiteral("c.png"))}), pictureLayer({})});

    auto growl = QSharedPointer<ZVGrowlStateNode>::create();
    growl->setAnimIn(103);
    growl->setImgNode(picture(QStringLiteral("growl_def.png")));
    // The list is a copy, so it has to be set back after the change. Slots are assigned by index
    // and not appended, which needs new skin data to come with a list already long enough (slot 6
    // is used further down).
    QVariantList growls = data->growlArr();
    growls[3] = QVariant::fromValue(growl);
    data->setGrowlArr(growls);

    auto banner = QSharedPointer<ZVBannerNode>::create();
    banner->setAnimIn(201);
    banner->setBgImg(picture(QStringLiteral("banner_def.png"), QStringLiteral("banner_def@2x.png")));
    data->setBannerNode(banner);

    auto skin = QSharedPointer<ZVSKinEditorSkinObject>::create(data);
    skin->setGrowlTextHidden(false);
    skin->setHummingTextHidden(true);
    return skin;
}

} // namespace

TEST(StatisticsStore, FeatureSummaryDescribesTheSavedSkin)
{
    QTemporaryDir dir;
    // Only the dimensions matter, as the summary gives "300x80" and "600x160"; the pixels are
    // never filled.
    ASSERT_TRUE(QImage(300, 80, QImage::Format_ARGB32).save(dir.filePath(QStringLiteral("bg.png"))));
    ASSERT_TRUE(QImage(600, 160, QImage::Format_ARGB32).save(dir.filePath(QStringLiteral("bg@2x.png"))));
    ZVSkinEditorSourceLoader loader(dir.filePath(QStringLiteral("resources")));
    loader.setPathToSkin(dir.path());
    const auto skin = exampleSkin();

    EXPECT_EQ(ZVAppConfig::skinSummary(*skin, &loader),
              QStringLiteral(R"([1,"300x80","600x160","Helvetica",16,0,1,1,2,1,1,2,0,1,1,1])"));

    // A custom picture that cannot be read counts as the quoted 0; a custom page button and a
    // second, custom growl state show; an empty state array adds no style fields.
    QFile::remove(dir.filePath(QStringLiteral("bg@2x.png")));
    // Only the retina name is set, which is enough to make the button custom.
    skin->skinData()->candViewNode()->pageDownNode()->setImageNodes({picture(QString(), QStringLiteral("p@2x.png"))});
    auto second = QSharedPointer<ZVGrowlStateNode>::create();
    second->setAnimIn(110);
    second->setImgNode(picture(QStringLiteral("mine.png")));
    QVariantList growls = skin->skinData()->growlArr();
    growls[6] = QVariant::fromValue(second);
    skin->skinData()->setGrowlArr(growls);
    // Against the first summary, "600x160" becomes "0", the page-down flag and the growl flag fall
    // from 1 to 0, and a 5 for the second growl state follows the 2 of the first.
    EXPECT_EQ(ZVAppConfig::skinSummary(*skin, &loader),
              QStringLiteral(R"([1,"300x80","0","Helvetica",16,0,1,0,2,1,0,2,5,0,1,1,1])"));
}

TEST(StatisticsStore, SummariesAreKeptPerPathAndDay)
{
    QTemporaryDir skinDir;
    auto loader = QSharedPointer<ZVSkinEditorSourceLoader>::create(skinDir.filePath(QStringLiteral("resources")));
    loader->setPathToSkin(skinDir.path());
    // pbSkinInfo() gets only a path, so the skin and the loader have to be in the shared delegate
    // before the call. The delegate outlives the test, hence the reset at the end.
    ZVAppDelegate *delegate = ZVAppDelegate::sharedDelegate();
    delegate->setSkinObject(exampleSkin());
    delegate->setSrcLoader(loader);

    Store store(at(5, 10, 0));
    store.config->pbSkinInfo(QStringLiteral("/p/a.zvsk"));
    // Emptying the character states turns their count from 2 into 0, which makes the second
    // summary differ from the first; the ",1,1,0,1," below can only come from the second.
    delegate->skinObject()->skinData()->candViewNode()->setCharNodesArr({});
    store.config->pbSkinInfo(QStringLiteral("/p/a.zvsk")); // the later save of the day wins
    const QVariantMap infos = store.reopened()->getPBValueForKey(QStringLiteral("kSkinsInfo")).toMap();
    ASSERT_EQ(infos.size(), 1);
    EXPECT_TRUE(infos.value(QStringLiteral("/p/a.zvsk")).toString().contains(QStringLiteral(",1,1,0,1,")));

    store.now = at(6, 9, 0);
    store.config->pbSkinInfo(QStringLiteral("/p/a.zvsk"));
    // The new day starts its own dictionary, while skinfo() now reports the summary of the 5th,
    // wrapped in one more pair of brackets.
    EXPECT_EQ(store.config->getPBValueForKey(QStringLiteral("kSkinsInfo")).toMap().size(), 1);
    EXPECT_EQ(store.config->skinfo(), QLatin1Char('[') + infos.value(QStringLiteral("/p/a.zvsk")).toString() + ']');
    delegate->setSkinObject({});
    delegate->setSrcLoader({});
}

TEST(StatisticsStore, OneDocumentCountsAtMostOneSkin)
{
    Store store(at(5, 10, 0));
    ZVAppConfig &config = *store.config;
    // The first call counts and sets the guard; the second call and the edit then change nothing.
    // That leaves "sknew" at 1 and "skedit" without any value, not even 0.
    config.pbNewSkin();
    config.pbNewSkin();
    config.pbEditSKin(QStringLiteral("/p/a.zvsk")); // the guard holds for the whole document
    EXPECT_EQ(config.getPBValueForKey(QStringLiteral("sknew")).toLongLong(), 1);
    EXPECT_FALSE(config.getPBValueForKey(QStringLiteral("skedit")).isValid());

    config.setHasSaveSkin(false); // a package was opened
    config.pbEditSKin(QStringLiteral("/p/a.zvsk"));
    // With the guard cleared again, only the day's list of edited paths keeps the same file from
    // counting twice.
    config.setHasSaveSkin(false);
    config.pbEditSKin(QStringLiteral("/p/a.zvsk")); // already counted today: no count, guard set
    EXPECT_TRUE(config.hasSavedSkin());
    // The guard was set by the uncounted edit too, so this new skin leaves "sknew" at 1.
    config.pbNewSkin();

    const auto again = store.reopened();
    EXPECT_EQ(again->getPBValueForKey(QStringLiteral("sknew")).toLongLong(), 1);
    EXPECT_EQ(again->getPBValueForKey(QStringLiteral("skedit")).toLongLong(), 1);
    EXPECT_EQ(again->getPBValueForKey(QStringLiteral("kSkinEditList")).toList(), QVariantList{"/p/a.zvsk"});
}

TEST(StatisticsStore, MinutesOfUseGoToTheDayTheUseEnds)
{
    Store store(at(5, 23, 50));
    store.config->pbStartUsing();
    // From 23:50:00 to 00:20:59 is 30 minutes and 59 seconds, which counts as 30, all of it on the
    // 6th; the 5th gets no entry.
    store.now = at(6, 0, 20, 59);
    store.config->pbEndUsing();
    EXPECT_EQ(store.config->getPBValueForKey(QStringLiteral("usedTime")).toLongLong(), 30);
    EXPECT_FALSE(store.config->getLastDayValueForKey(QStringLiteral("usedTime")).isValid());

    store.config->pbStartUsing();
    // Seconds are not carried from one use to the next: the 59 left over before and these 59 would
    // together make another minute, yet the total stays 30.
    store.now = store.now.addSecs(59);
    store.config->pbEndUsing();
    EXPECT_EQ(store.reopened()->getPBValueForKey(QStringLiteral("usedTime")).toLongLong(), 30);

    // A clock set back during the use adds nothing.
    store.config->pbStartUsing();
    store.now = store.now.addSecs(-90);
    store.config->pbEndUsing();
    EXPECT_EQ(store.config->getPBValueForKey(QStringLiteral("usedTime")).toLongLong(), 30);
}

TEST(StatisticsStore, YesterdaysFiguresAndTheirCleanUp)
{
    Store store(at(5, 12, 0));
    ZVAppConfig &config = *store.config;
    // With nothing stored, the figures still come out as report text: "0" for the numbers and "[]"
    // for the skins.
    EXPECT_FALSE(config.hasLastDayData());
    EXPECT_EQ((QStringList{config.utime(), config.sknew(), config.skedit(), config.skinfo()}),
              (QStringList{"0", "0", "0", "[]"}));

    config.savePBValue(QVariant::fromValue<quint64>(42), QStringLiteral("usedTime"));
    config.savePBValue(QVariantMap{{"/a", "[1]"}, {"/b", "[2]"}}, QStringLiteral("kSkinsInfo"));
    // The clock goes back only to plant an entry for the 4th; the values saved just before belong
    // to the 5th, which is yesterday once the clock stands at the 6th.
    store.now = at(4, 8, 0);
    config.savePBValue(7, QStringLiteral("sknew")); // two days before "today" below
    store.now = at(6, 9, 0);
    config.savePBValue(3, QStringLiteral("skedit"));

    EXPECT_TRUE(config.hasLastDayData());
    // The 7 belongs to the 4th and the 3 to today, so both counts read "0" for yesterday. The two
    // skin summaries are joined in the order of their paths.
    EXPECT_EQ((QStringList{config.utime(), config.sknew(), config.skedit(), config.skinfo()}),
              (QStringList{"42", "0", "0", "[[1],[2]]"}));

    // A report of yesterday drops yesterday only: the day before was never sent and stays.
    config.removeUselessData(config.lastdayString());
    // Reading the file itself proves that the removal reached the disk. The keys of a QMap come
    // sorted, so the list can be compared directly.
    const QVariant file = PropertyList::read(store.env.dataFolder + QStringLiteral("/pb.plist"));
    EXPECT_EQ(file.toMap().keys(), (QStringList{"20240304", "20240306"}));
    EXPECT_EQ(config.getPBValueForKey(QStringLiteral("skedit")).toLongLong(), 3);
    EXPECT_FALSE(config.hasLastDayData());
}

TEST(StatisticsStore, MachineAndApplicationFacts)
{
    {
        Store store(at(5, 12, 0), {{"channel", "2001"}, {"CFBundleShortVersionString", "1.2"}});
        int asked = 0;
        QByteArray id;
        // The lambda refers to the local `id` and `asked`, so the test can change the answer and
        // count the questions. The config is built anew because the first one was made before this
        // function was set.
        store.env.machineId = [&] { ++asked; return id; };
        store.config = std::make_unique<ZVAppConfig>(store.env);
        EXPECT_EQ(store.config->version(), QStringLiteral("1.2"));
        EXPECT_EQ(store.config->originalChannel(), QStringLiteral("2001"));
        EXPECT_FALSE(store.config->hardwareModel().isEmpty());

        // No machine id yet: none, and the system is asked again. The machine id itself is
        // never reported, only the editor's own hash of it (HMAC-SHA-256 keyed with the id over
        // "local.zorvi.SkinEditor", 128 bits), which stays the same from run to run.
        EXPECT_TRUE(store.config->uuid().isNull());
        id = "6f1e-a0b2\n";
        EXPECT_EQ(store.config->uuid(), QStringLiteral("0C18EF7C3B75E26F8DC339DEE62C78F8"));
        EXPECT_EQ(store.config->uuid(), QStringLiteral("0C18EF7C3B75E26F8DC339DEE62C78F8"));
        // One question met the empty id and one the real id; the third uuid() call was answered
        // without asking. The check must stand before the reopened config below, which may ask
        // again.
        EXPECT_EQ(asked, 2);
        EXPECT_EQ(store.reopened()->uuid(), store.config->uuid());
        EXPECT_NE(ZVAppConfig::applicationMachineId("6f1e-a0b3"), store.config->uuid());

        // The first channel stays the original one.
        store.env.infoDic = {};
        // Without a channel in the info dictionary the current channel falls back to "0000", while
        // the original one comes from what the first config stored in the folder.
        const auto later = store.reopened();
        EXPECT_EQ(later->channel(), QStringLiteral("0000"));
        EXPECT_EQ(later->originalChannel(), QStringLiteral("2001"));
    }
    {
        Store sandboxed(at(5, 12, 0), {{"channel", "2001"}}, true);
        // In the sandbox the original channel is "0001" even though the dictionary says "2001",
        // and nothing is stored for it.
        EXPECT_EQ(sandboxed.config->originalChannel(), QStringLiteral("0001"));
        EXPECT_FALSE(sandboxed.config->getUserDataForKey(QStringLiteral("originalChannel")).isValid());
    }
}

TEST(StatisticsStore, DefaultPictureNames)
{
    // The mark of a default picture is "_def" with its underscore, so "skin_default.png" counts as
    // default and "def.png" as custom. An empty name is not custom either.
    const std::pair<const char *, bool> cases[] = {
        {"", false}, {"skin_def.png", false}, {"skin_default.png", false}, {"a_def", false},
        {"bg.png", true}, {"def.png", true},
    };
    for (const auto &[name, custom] : cases)
        EXPECT_EQ(ZVAppConfig::isNotDefalutName(QString::fromLatin1(name)), custom) << name;
    EXPECT_FALSE(ZVAppConfig::isNotDefalutName(QString()));
}

TEST(StatisticsStore, NewPictureNamesAreTimesAndNeverRepeat)
{
    // Both calls get the same path in quick succession, the case in which names made from the time
    // alone could collide.
    const QString first = ZVAppConfig::getFileNameByPath(QStringLiteral("/in/photo.PNG"));
    const QString second = ZVAppConfig::getFileNameByPath(QStringLiteral("/in/photo.PNG"));
    // A name is whole seconds, six decimals and the source's extension with its case kept.
    EXPECT_TRUE(QRegularExpression(QStringLiteral(R"(^\d{9,}\.\d{6}\.PNG$)")).match(first).hasMatch()) << first.toStdString();
    EXPECT_NE(first, second);
    // Seconds since 2001: well past 700 million in this century.
    EXPECT_GT(first.section(QLatin1Char('.'), 0, 0).toLongLong(), 700000000);
    // A source without an extension still gets the dot at the end, while a null path gives a null
    // name.
    EXPECT_TRUE(ZVAppConfig::getFileNameByPath(QStringLiteral("/in/noextension")).endsWith(QLatin1Char('.')));
    EXPECT_TRUE(ZVAppConfig::getFileNameByPath(QString()).isNull());
}
