/*
 * Checks how a skin folder becomes skin data: which paths count as no skin, which descriptions are
 * refused and with which error, where picture names are looked up and how the stated minimum
 * version is held against the installed input method. Each test writes its files into a temporary
 * folder, calls the reader and compares both the result and the error. The user defaults, the
 * remembered input method information and the path helper are shared by the whole process, so
 * tests set them up first and put them back afterwards.
 */
#include "ZVSkinFileUtility.h"

#include "PropertyList.h"
#include "UserDefaults.h"
#include "ZVInputMethodUtils.h"
#include "ZVSkinFileErrors.h"
#include "ZVSkinPathHelper.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {

// The smallest description the tests start from: both top-level dictionaries are there, and
// whatever a skin says about itself, such as its versions, goes into the additional information.
QVariantMap description(const QVariantMap &additionalInfo)
{
    return {{QStringLiteral("AdditionalInfo"), additionalInfo},
            {QStringLiteral("SkinInfo"), QVariantMap{{QStringLiteral("TrunkImageInfo"), QVariantMap()}}}};
}

QVariantMap supported(const QVariantMap &more = {})
{
    QVariantMap info{{QStringLiteral("ProtocolVersion"), QStringLiteral("1.0.0")}};
    // An entry of the same key in `more` replaces the one above, so a caller can also override the
    // protocol version.
    info.insert(more);
    return info;
}

// A temporary folder with a skin folder "skin", and an installed input method of a version
// (none: not installed) named by the user defaults while the object lives.
class Machine
{
public:
    // Only one of these may live at a time: the defaults file and the remembered input method
    // information are global, and the destructor of one would reset them under the other.
    explicit Machine(std::optional<QString> installedVersion = std::nullopt)
    {
        QDir(m_dir.path()).mkpath(QStringLiteral("skin"));
        // Redirected before the bundle path is stored below, so that the value lands in the
        // temporary file and not in the user's real defaults.
        UserDefaults::useFileForTesting(m_dir.filePath(QStringLiteral("defaults.ini")));
        if (installedVersion) {
            const QString bundle = m_dir.filePath(QStringLiteral("Input.app"));
            QDir().mkpath(bundle + QStringLiteral("/Contents"));
            PropertyList::write(bundle + QStringLiteral("/Contents/Info.plist"),
                                QVariantMap{{QStringLiteral("CFBundleFullVersion"), *installedVersion}});
            UserDefaults::standard().setValue(kInputMethodBundlePathKey, bundle);
        }
        // Comes last, so the next version lookup sees the new defaults and not what an earlier
        // test left remembered.
        ForgetInputMethodInfoForTesting();
    }
    ~Machine()
    {
        // Runs while the temporary folder still exists, since members are destroyed after this
        // body. The redirection ends first and the remembered information goes second, so nothing
        // read from this folder stays behind.
        UserDefaults::useFileForTesting(QString());
        ForgetInputMethodInfoForTesting();
    }

    QString skin() const { return m_dir.filePath(QStringLiteral("skin")); }
    QString path(const QString &relative) const { return m_dir.filePath(relative); }
    void writePlist(const QString &relative, const QVariant &root) const
    {
        // A failure ends this helper but not the calling test, which then goes on without the
        // file.
        ASSERT_TRUE(PropertyList::write(path(relative), root));
    }
    void writeBytes(const QString &relative, const QByteArray &bytes) const
    {
        // The file is flushed and closed when it goes out of scope, so the reader sees all the
        // bytes.
        QFile file(path(relative));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

private:
    QTemporaryDir m_dir;
};

// A marker put into the out-parameter before a call. If it is still there afterwards, the reader
// did not write an error; an empty error could not show that.
const ZVError untouched(QStringLiteral("untouched"), 1);

TEST(InputMethodSkinReader, NoFolderIsNoSkinAndNoError)
{
    Machine machine;
    machine.writeBytes(QStringLiteral("file"), "x");
    // An ordinary file and a path that does not exist are treated alike: no skin, and the error is
    // left alone.
    for (const QString &path : {machine.path(QStringLiteral("file")), machine.path(QStringLiteral("missing"))}) {
        ZVError error = untouched;
        EXPECT_FALSE(ZVSkinFileUtility::initSkinFile(path, &error, true)) << path.toStdString();
        EXPECT_EQ(error, untouched);
    }
}

TEST(InputMethodSkinReader, DescriptionsThatDoNotLoad)
{
    // A description that is missing or cannot be read as a dictionary fails in the load domain;
    // one that can be read but lacks a supported protocol fails in the install domain.
    const ZVError incomplete(skinerrors::kLoadDomain, skinerrors::kNoDescription,
                             {{skinerrors::kReasonKey, skinerrors::kSkinIncompleteReason}});
    const ZVError unsupported(skinerrors::kInstallDomain, skinerrors::kUnsupportedSkin,
                              {{skinerrors::kInstallErrorKey, QStringLiteral("不支持当前的皮肤")}});
    struct Case {
        const char *what;
        std::function<void(const Machine &)> make;
        ZVError expected;
    } cases[] = {
        {"no description", [](const Machine &) {}, incomplete},
        {"description only in a sub-folder",
         [](const Machine &m) {
             // Just the top level of the skin folder is searched, so a valid description one
             // folder down does not count.
             QDir(m.skin()).mkpath(QStringLiteral("inner"));
             m.writePlist(QStringLiteral("skin/inner/skin.plist"), description(supported()));
         },
         incomplete},
        {"not a property list", [](const Machine &m) { m.writeBytes(QStringLiteral("skin/skin.plist"), "<plist"); },
         incomplete},
        {"a list at the root",
         [](const Machine &m) { m.writePlist(QStringLiteral("skin/skin.plist"), QVariantList{QStringLiteral("1.0.0")}); },
         incomplete},
        {"no additional information",
         [](const Machine &m) { m.writePlist(QStringLiteral("skin/skin.plist"), QVariantMap{{QStringLiteral("SkinInfo"), QVariantMap()}}); },
         unsupported},
        {"protocol 1.0, also failing the version check",
         [](const Machine &m) {
             // The installed version is 4.0.0, so the minimum of 99 would fail as well. Expecting
             // the unsupported error here pins the order: the protocol is judged before the
             // version.
             m.writePlist(QStringLiteral("skin/skin.plist"),
                          description({{QStringLiteral("ProtocolVersion"), QStringLiteral("1.0")},
                                       {QStringLiteral("MiniumSupportVersion"), QStringLiteral("99")}}));
         },
         unsupported},
    };
    for (const Case &c : cases) {
        // An input method is installed in each case, so a refusal comes from the description and
        // not from a missing input method.
        Machine machine(QStringLiteral("4.0.0"));
        c.make(machine);
        ZVError error;
        EXPECT_FALSE(ZVSkinFileUtility::initSkinFile(machine.skin(), &error, true)) << c.what;
        EXPECT_EQ(error, c.expected) << c.what;
        // Without an out-parameter it fails alike.
        EXPECT_FALSE(ZVSkinFileUtility::initSkinFile(machine.skin(), nullptr, true)) << c.what;
    }
}

TEST(InputMethodSkinReader, LoadsATopLevelDescriptionOfAnyCase)
{
    Machine machine;
    QVariantMap root = description(supported({{QStringLiteral("SkinName"), QStringLiteral("蓝")}}));
    // Replaces the dictionary with a string. Such a skin still loads, but without a candidate view
    // node.
    root.insert(QStringLiteral("SkinInfo"), QStringLiteral("not a dictionary"));
    // Both the base name and the extension differ in case from the usual skin.plist.
    machine.writePlist(QStringLiteral("skin/Skin.PLIST"), root);
    ZVError error = untouched;
    const QSharedPointer<ZVSkinData> skin = ZVSkinFileUtility::initSkinFile(machine.skin(), &error, false);
    ASSERT_TRUE(skin);
    EXPECT_EQ(error, untouched);
    EXPECT_FALSE(skin->candViewNode());
    EXPECT_EQ(skin->additInfo()->value(QStringLiteral("SkinName")), QVariant(QStringLiteral("蓝")));
}

// A copy read beside the open skin (the preview of a saved copy): its pictures are the copy's
// own, and the open skin's folder stays the helper's.
TEST(InputMethodSkinReader, PictureNamesResolveInTheFolderRead)
{
    Machine machine;
    QVariantMap root = description(supported());
    root.insert(QStringLiteral("NotificationInfo"),
                QVariantMap{{QStringLiteral("GrowlNotif"),
                             QVariantList{QVariantMap{{QStringLiteral("Type"), QStringLiteral("0")},
                                                      {QStringLiteral("ImgNode"),
                                                       QVariantMap{{QStringLiteral("ImgName"), QStringLiteral("g.png")}}}}}}});
    machine.writePlist(QStringLiteral("skin/skin.plist"), root);
    // These bytes are no decodable picture; for the name to resolve it is enough that the file
    // exists.
    machine.writeBytes(QStringLiteral("skin/g.png"), "picture");
    QDir().mkpath(machine.path(QStringLiteral("open")));
    // The helper points to a folder without g.png, so a lookup through it would not find the
    // picture.
    ZVSkinPathHelper::defaultHelper().setPathToSkin(machine.path(QStringLiteral("open")));

    const QSharedPointer<ZVSkinData> skin = ZVSkinFileUtility::initSkinFile(machine.skin(), nullptr, false);
    ASSERT_TRUE(skin && skin->growlState(0));
    EXPECT_EQ(skin->growlState(0)->imgNode()->seNormalImageName(), QStringLiteral("g.png"));
    EXPECT_TRUE(skin->growlState(0)->imgNode()->seRetinaImageName().isEmpty());
    EXPECT_EQ(ZVSkinPathHelper::defaultHelper().pathToSkin(), machine.path(QStringLiteral("open")));
    // The helper is one shared object and would otherwise keep a path into a folder that is about
    // to be deleted.
    ZVSkinPathHelper::defaultHelper().setPathToSkin(QString());
}

// Versions compare part by part as numbers: 2.10 is newer than 2.9 because 10 is greater than 9,
// although it sorts lower as text, and 2.9.1 is newer than 2.9. An equal version is refused. With
// the check on, a missing input method fails even for a skin that states no minimum.
TEST(InputMethodSkinReader, VersionCheckNeedsAStrictlyNewerInputMethod)
{
    struct Case {
        std::optional<QString> installed;
        std::optional<QString> minimum;
        // The skin's own message for the user, expected back in the error when the version check
        // refuses the skin.
        std::optional<QString> tip;
        bool check;
        bool loads;
    } cases[] = {
        {QStringLiteral("4.0.0"), QStringLiteral("2.9"), std::nullopt, true, true},
        {QStringLiteral("2.10"), QStringLiteral("2.9"), std::nullopt, true, true},
        {QStringLiteral("2.9.1"), QStringLiteral("2.9"), std::nullopt, true, true},
        {QStringLiteral("2.9"), QStringLiteral("2.9"), QStringLiteral("请升级输入法"), true, false},
        {QStringLiteral("2.9"), QStringLiteral("2.10"), std::nullopt, true, false},
        {std::nullopt, QStringLiteral("2.9"), QStringLiteral("请升级输入法"), true, false},
        {std::nullopt, std::nullopt, std::nullopt, true, false},
        // A skin that states no minimum runs on any installed input method.
        {QStringLiteral("1.0"), std::nullopt, std::nullopt, true, true},
        // Without the check the versions are never compared.
        {QStringLiteral("1.0"), QStringLiteral("99.0"), std::nullopt, false, true},
        {std::nullopt, QStringLiteral("99.0"), std::nullopt, false, true},
    };
    for (const Case &c : cases) {
        Machine machine(c.installed);
        QVariantMap info = supported();
        // Without a value the key is left out altogether, which is not the same as an empty
        // version.
        if (c.minimum)
            info.insert(QStringLiteral("MiniumSupportVersion"), *c.minimum);
        if (c.tip)
            info.insert(QStringLiteral("TipInformation"), *c.tip);
        machine.writePlist(QStringLiteral("skin/skin.plist"), description(info));
        const std::string label = c.installed.value_or(QStringLiteral("none")).toStdString() + " vs "
                                  + c.minimum.value_or(QStringLiteral("none")).toStdString();

        ZVError error = untouched;
        const QSharedPointer<ZVSkinData> skin = ZVSkinFileUtility::initSkinFile(machine.skin(), &error, c.check);
        EXPECT_EQ(bool(skin), c.loads) << label;
        if (c.loads) {
            // Success must not write to the out-parameter, not even to clear it.
            EXPECT_EQ(error, untouched) << label;
            continue;
        }
        // Stays empty when the skin has no tip: the reader adds no text of its own.
        QVariantMap expectedInfo;
        if (c.tip)
            expectedInfo.insert(skinerrors::kInstallErrorKey, *c.tip);
        // Too old and not installed at all give the same domain and code.
        EXPECT_EQ(error, ZVError(skinerrors::kInstallDomain, ZVSkinFileUtility::kInputMethodTooOld, expectedInfo))
            << label;
    }
}

} // namespace
