// Loading a skin folder as the input method does: which kind it is, what the three views are
// given, the errors, the announcement of the author's default notification and the run log.

#include "../../support/SkinFixtures.h"

#include "PropertyList.h"
#include "UserDefaults.h"
#include "ZVCandViewNode.h"
#include "ZVInputMethodUtils.h"
#include "ZVLogManager.h"
#include "ZVSkinLoader.h"
#include "ZVSkinSourceLoader.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The three views at once, noting what they are given.
class RecordingViews : public ZVCandiViewSettingProtocol, public ZVHummingViewSettingProtocol, public ZVNotifViewProtocol
{
public:
    // One entry per call in the order received, so a comparison of the whole list also catches
    // repeated, missing and misplaced calls.
    QStringList told;
    QSharedPointer<ZVCandViewNode> macSkin;
    QString pcSkinID;
    QString name;
    QString skinID;
    QVariantList humming;
    QVariantList growl;
    // Both the humming and the banner call store here, so after a load this is the loader passed
    // with the later call, the banner's.
    QSharedPointer<ZVSkinSourceLoader> source;

    void setMacSkin(const QSharedPointer<ZVCandViewNode> &skin,
                    const QSharedPointer<ZVSkinLayoutSourceLoaderProtocol> &) override
    {
        told << QStringLiteral("mac");
        macSkin = skin;
    }
    // The setting arrives by reference, so the id is copied out and no pointer into the setting is
    // kept.
    void setPcSkin(const _ZVSkinSetting &setting, const QSharedPointer<ZVSkinLayoutSourceLoaderProtocol> &) override
    {
        told << QStringLiteral("pc");
        pcSkinID = QString::fromUtf8(setting.m_skinid);
    }
    void setSkinName(const QString &skinName, const QString &id) override
    {
        told << QStringLiteral("name");
        name = skinName;
        skinID = id;
    }
    void setHummingNodes(const QVariantList &nodes, const QSharedPointer<ZVSkinSourceLoader> &loader) override
    {
        told << QStringLiteral("humming");
        humming = nodes;
        source = loader;
    }
    // The banner node itself is not noted; only the node list and the source loader are.
    void setBannerData(const QSharedPointer<ZVBannerNode> &, const QVariantList &nodes,
                       const QSharedPointer<ZVSkinSourceLoader> &loader) override
    {
        told << QStringLiteral("banner");
        growl = nodes;
        source = loader;
    }
};

// The members are public because the set-up functions in KindCase receive the fixture from outside
// and call path() and file() on it. One RecordingViews object plays all three views, so its list
// shows the order of calls across them. It is declared before the loader and therefore destroyed
// after it.
class SkinLoading : public testing::Test
{
public:
    QTemporaryDir dir;
    RecordingViews views;
    ZVSkinLoader loader;
    QList<QVariantMap> announced;

    SkinLoading()
    {
        loader.setCandiView(&views);
        loader.setHummingView(&views);
        loader.setNotifView(&views);
        // The announcer only collects here; the notification name is checked on the spot and the
        // payload is kept for announcedValue().
        loader.setAnnouncer([this](const QString &name, const QVariantMap &info) {
            EXPECT_EQ(name, QStringLiteral("kZVSkinProtocolAuthorSpecifiedNotification"));
            announced << info;
        });
    }
    // Without an argument this is the folder handed to the loader, not the "Skin" folder inside
    // it.
    QString path(const QString &relative = QString()) const { return relative.isEmpty() ? dir.path() : dir.filePath(relative); }
    // The one-byte default is for files whose mere existence matters. A failing ASSERT leaves only
    // this helper, and the test goes on.
    void file(const QString &relative, const QByteArray &bytes = "x") const
    {
        QDir().mkpath(QFileInfo(path(relative)).path());
        QFile out(path(relative));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
    }
    // Rewrites "AdditionalInfo" of the fixture's description.
    void setAdditionalInfo(const QVariantMap &info) const
    {
        // The description must already exist, so writeMacSkin() has to run first. The new
        // dictionary replaces the old one whole: keys not passed in, such as the skin's name or
        // id, are gone afterwards.
        const QString plist = path(QStringLiteral("Skin/skin.plist"));
        QVariantMap root = PropertyList::read(plist).toMap();
        root.insert(QStringLiteral("AdditionalInfo"), info);
        ASSERT_TRUE(PropertyList::write(plist, root));
    }
    // Returns the value only if there was exactly one announcement. Otherwise the text holds the
    // count, such as "announced 0 times", so a comparison fails with a readable message.
    QString announcedValue() const
    {
        return announced.size() == 1 ? announced[0].value(QStringLiteral("AuthorSpecifiedNotification")).toString()
                                     : QStringLiteral("announced %1 times").arg(announced.size());
    }
};

// Which description a folder is sought for, and what loads.
struct KindCase
{
    const char *name;
    // Fills the fixture's empty folder before the load.
    std::function<void(SkinLoading &)> make;
    bool loaded;
    // The expected calls in order; empty for a folder that doesn't load.
    QStringList told;
};

class SkinKind : public SkinLoading, public testing::WithParamInterface<KindCase>
{
};

TEST_P(SkinKind, IsChosenByTheSkinFolderAndFoundAtTheTopIgnoringCase)
{
    const KindCase &c = GetParam();
    c.make(*this);
    ZVError error;
    EXPECT_EQ(loader.loadSkinAtPath(path(), &error, false), c.loaded);
    EXPECT_EQ(views.told, c.told);
    // The error is set exactly when the load fails.
    EXPECT_EQ(error.isNull(), c.loaded);
    if (!c.loaded) {
        EXPECT_EQ(error, ZVError(QStringLiteral("LoadSkinErr"), 1010, {{QString(), QStringLiteral("皮肤不完整")}}));
    }
    // The Mac fixture's default notification is 3; a PC skin and a failed load both announce 0.
    // c.loaded is tested first because told is empty in the failing cases and first() needs an
    // element.
    EXPECT_EQ(announcedValue(), c.loaded && c.told.first() == "mac" ? QStringLiteral("3") : QStringLiteral("0"));
    if (c.loaded && c.told.first() == "pc") {
        EXPECT_EQ(views.pcSkinID, QStringLiteral("fixture-pc")) << "the skin's own setting, not the default";
    }
}

// A PC skin gets no "name" call.
const QStringList kMacTold{"mac", "name", "humming", "banner"};
const QStringList kPcTold{"pc", "humming", "banner"};

// A "Skin" folder decides for the Mac kind even beside a skin.ini, and if it lacks a description
// the load fails instead of falling back to the PC kind. A plain file called "Skin" doesn't count
// as that folder. Names are matched in any letter case, but skin.ini is sought only at the top
// level.
INSTANTIATE_TEST_SUITE_P(
    Cases, SkinKind,
    testing::Values(
        KindCase{"bothKinds", [](SkinLoading &t) { skinfixture::writeMacSkin(t.path()); skinfixture::writePcSkin(t.path()); },
                 true, kMacTold},
        KindCase{"upperCaseDescription",
                 [](SkinLoading &t) {
                     skinfixture::writeMacSkin(t.path());
                     // On a case-sensitive file system the usual name no longer exists after this,
                     // so an exact lookup would fail.
                     QFile::rename(t.path("Skin/skin.plist"), t.path("Skin/SKIN.PLIST"));
                 },
                 true, kMacTold},
        KindCase{"skinFolderWithoutDescription",
                 [](SkinLoading &t) { QDir().mkpath(t.path("Skin")); skinfixture::writePcSkin(t.path()); }, false, {}},
        KindCase{"skinIsAFile", [](SkinLoading &t) { skinfixture::writePcSkin(t.path()); t.file("Skin"); }, true, kPcTold},
        KindCase{"upperCaseIni",
                 [](SkinLoading &t) {
                     skinfixture::writePcSkin(t.path());
                     QFile::rename(t.path("skin.ini"), t.path("Skin.INI"));
                 },
                 true, kPcTold},
        KindCase{"iniOnlyInASubFolder", [](SkinLoading &t) { skinfixture::writePcSkin(t.path("inner")); }, false, {}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(SkinLoading, NoFolderLoadsNothingAndAnnouncesNothing)
{
    file(QStringLiteral("plain"));
    ZVError error;
    EXPECT_FALSE(loader.loadSkinAtPath(path(QStringLiteral("plain")), &error, false));
    EXPECT_FALSE(loader.loadSkinAtPath(path(QStringLiteral("missing")), &error, false));
    // A path that is no folder returns false without setting an error, unlike an incomplete skin
    // folder, which sets code 1010 and announces 0.
    EXPECT_TRUE(error.isNull());
    EXPECT_TRUE(views.told.isEmpty());
    EXPECT_TRUE(announced.isEmpty());
}

TEST_F(SkinLoading, AMacSkinGivesTheViewsItsPartsAndOneFreshSourceForItsFolder)
{
    skinfixture::writeMacSkin(path());
    // The error pointer may be null.
    ASSERT_TRUE(loader.loadSkinAtPath(path(), nullptr, false));
    ASSERT_TRUE(views.macSkin);
    EXPECT_EQ(views.macSkin->charNodesArr().size(), 4);
    EXPECT_EQ(views.name, QStringLiteral("色块"));
    EXPECT_EQ(views.skinID, QStringLiteral("fixture-1"));
    EXPECT_EQ(views.humming.size(), 8);
    EXPECT_EQ(views.growl.size(), 8);
    ASSERT_TRUE(views.source);
    // The source loader works from the inner "Skin" folder, not from the path given to the load.
    EXPECT_EQ(views.source->pathToSkin(), path(QStringLiteral("Skin")));
    // Holding the first source keeps it alive, so the second one can't get the same address by
    // chance and the comparison below means something.
    const QSharedPointer<ZVSkinSourceLoader> first = views.source;
    ASSERT_TRUE(loader.loadSkinAtPath(path(), nullptr, false));
    EXPECT_NE(views.source, first);

    // Without an assigned id the window gets the name alone.
    setAdditionalInfo({{QStringLiteral("ProtocolVersion"), QStringLiteral("1.0.0")}, {QStringLiteral("SkinName"), QStringLiteral("蓝")}});
    ASSERT_TRUE(loader.loadSkinAtPath(path(), nullptr, false));
    EXPECT_EQ(views.name, QStringLiteral("蓝"));
    EXPECT_TRUE(views.skinID.isEmpty());
}

TEST_F(SkinLoading, APcSkinGivesTheNotificationViewsNothing)
{
    skinfixture::writePcSkin(path());
    // Starts with a node in the list, so the empty list checked below proves that the view was
    // really given nothing and not just skipped.
    views.humming = {QVariant(1)};
    ASSERT_TRUE(loader.loadSkinAtPath(path(), nullptr, true)) << "no version check for a PC skin";
    EXPECT_EQ(views.pcSkinID, QStringLiteral("fixture-pc"));
    EXPECT_TRUE(views.humming.isEmpty());
    EXPECT_TRUE(views.growl.isEmpty());
    // The views are still called for a PC skin, but with a null source.
    EXPECT_FALSE(views.source);
}

TEST_F(SkinLoading, ARefusedMacSkinLeavesTheViewsAndAnnouncesZero)
{
    skinfixture::writeMacSkin(path());
    // This protocol version is refused with an InstallSkin error, code 905, before any view is
    // told, so the views keep the skin they had.
    setAdditionalInfo({{QStringLiteral("ProtocolVersion"), QStringLiteral("2.0.0")}});
    ZVError error;
    EXPECT_FALSE(loader.loadSkinAtPath(path(), &error, false));
    EXPECT_EQ(error.domain(), QStringLiteral("InstallSkin"));
    EXPECT_EQ(error.code(), 905);
    EXPECT_TRUE(views.told.isEmpty());
    EXPECT_EQ(announcedValue(), QStringLiteral("0"));
}

TEST_F(SkinLoading, TheVersionCheckIsTheCallersChoice)
{
    // Holds a made-up installation: a defaults file and a bundle whose Info.plist states version
    // 2.5.
    QTemporaryDir machine;
    UserDefaults::useFileForTesting(machine.filePath(QStringLiteral("defaults.ini")));
    const QString bundle = machine.filePath(QStringLiteral("Input.app"));
    QDir().mkpath(bundle + QStringLiteral("/Contents"));
    PropertyList::write(bundle + QStringLiteral("/Contents/Info.plist"),
                        QVariantMap{{QStringLiteral("CFBundleFullVersion"), QStringLiteral("2.5")}});
    UserDefaults::standard().setValue(kInputMethodBundlePathKey, bundle);
    // Drops what was remembered about the input method, so the version is read from the bundle
    // just written.
    ForgetInputMethodInfoForTesting();
    skinfixture::writeMacSkin(path());
    // The skin asks for at least 2.9 while the bundle has 2.5, so only a load that checks the
    // version can fail.
    setAdditionalInfo({{QStringLiteral("ProtocolVersion"), QStringLiteral("1.0.0")},
                       {QStringLiteral("MiniumSupportVersion"), QStringLiteral("2.9")}});

    EXPECT_TRUE(loader.loadSkinAtPath(path(), nullptr, false));
    ZVError error;
    // Leaving out the third argument turns the version check on.
    EXPECT_FALSE(loader.loadSkinAtPath(path(), &error));
    EXPECT_EQ(error.code(), 906);
    // Both settings are static and outlive this test, while the file and the bundle they refer to
    // are deleted with the machine folder.
    UserDefaults::useFileForTesting(QString());
    ForgetInputMethodInfoForTesting();
}

// The author's default notification is an unsigned 64-bit number: it is announced whole.
TEST_F(SkinLoading, TheDefaultNotificationIsAnnouncedWhole)
{
    skinfixture::MacSkin skin;
    // This is above 4294967295, the largest unsigned 32-bit number; cut to 32 bits it would be
    // announced as 705032704.
    skin.defaultNotification = 5000000000;
    skinfixture::writeMacSkin(path(), skin);
    ASSERT_TRUE(loader.loadSkinAtPath(path(), nullptr, false));
    EXPECT_EQ(announcedValue(), QStringLiteral("5000000000"));

    // A loader without an announcer tells nobody.
    announced.clear();
    loader.setAnnouncer(nullptr);
    ASSERT_TRUE(loader.loadSkinAtPath(path(), nullptr, false));
    EXPECT_TRUE(announced.isEmpty());
}

TEST_F(SkinLoading, AViewGoneBeforeTheLoadIsNotTold)
{
    skinfixture::writeMacSkin(path());
    auto gone = std::make_unique<RecordingViews>();
    loader.setCandiView(gone.get());
    // The view is destroyed while still registered with the loader; the load below must notice
    // this and not call it.
    gone.reset();
    ASSERT_TRUE(loader.loadSkinAtPath(path(), nullptr, false));
    EXPECT_EQ(loader.candiView(), nullptr);
    // Only the "mac" and "name" calls are lost; the other two views are told as usual.
    EXPECT_EQ(views.told, (QStringList{"humming", "banner"}));
}

TEST_F(SkinLoading, EachLoadWritesItsPathAndVersionCheckToTheRunLog)
{
    ZVLogManager &log = ZVLogManager::sharedInstance();
    QDir().mkpath(QFileInfo(log.logConfigFilePath()).path());
    // The configuration has to be on disk before reloadLogConfig() reads it.
    ASSERT_TRUE(PropertyList::write(log.logConfigFilePath(), QVariantMap{{QStringLiteral("logconfig"), QVariantList{58}}}));
    log.reloadLogConfig();
    // Removes lines from earlier runs, so the count of two below belongs to this load alone.
    QFile::remove(log.logFilePath());

    // The folder is missing on purpose: the two lines must be written even when nothing gets
    // loaded.
    loader.loadSkinAtPath(path(QStringLiteral("missing")), nullptr, false);
    const QStringList lines = PropertyList::read(log.logFilePath()).toStringList();
    // The log manager is shared by the whole process, so its configuration is undone before the
    // assertions; a failing ASSERT returns at once and would leave logging switched on for later
    // tests.
    QFile::remove(log.logConfigFilePath());
    log.reloadLogConfig();
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].contains(QStringLiteral(": path = ") + path(QStringLiteral("missing")))) << lines[0].toStdString();
    EXPECT_TRUE(lines[1].contains(QStringLiteral(": versionCheck = 0"))) << lines[1].toStdString();
    EXPECT_TRUE(lines[0].contains(QStringLiteral("ZVSkinLoader::loadSkinAtPath"))) << lines[0].toStdString();
}

} // namespace
