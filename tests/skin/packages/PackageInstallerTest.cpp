/*
 * Runs installSkin() on packages built in memory and checks the work folder and the staging folder
 * afterwards. The fixture points TempRoot at a private temporary folder and writes each package
 * beside the work folder, and makeWorkingCopy() prepares the open document that an install
 * replaces or keeps. An accepted package must replace everything in the work folder, while a
 * refused one must leave its files byte for byte as they were and give either a defined error or
 * none. The last test skips installing and reads skin folders directly through initSkinFile().
 */
#include "PackageTestSupport.h"

#include "HeldFolder.h"
#include "PropertyList.h"
#include "TempRoot.h"
#include "ZVSkinEditorSkinFileUtility.h"
#include "ZVSkinFileErrors.h"
#include "ZVSkinPathHelper.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

using Utility = ZVSkinEditorSkinFileUtility;
using packagetest::Entry;
using packagetest::packageOf;
using packagetest::readBytes;
using packagetest::writeBytes;

QByteArray goodPackage()
{
    return packageOf({{"skin.plist", packagetest::descriptionOf()}, {"skin.png", "new picture"}});
}

class PackageInstallerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        root = m_dir.filePath(QStringLiteral("root"));
        // This override outlives the fixture object, so TearDown() takes it back for the tests
        // that follow.
        TempRoot::setPathForTesting(root);
        work = m_dir.filePath(QStringLiteral("work"));
    }

    void TearDown() override { TempRoot::setPathForTesting(QString()); }

    // Packages lie beside the work folder, not in it, so they do not show up in the tree() and
    // names() checks made there. A second call with the same name overwrites the first file.
    QString package(const QString &name, const QByteArray &bytes)
    {
        const QString path = m_dir.filePath(name);
        writeBytes(path, bytes);
        return path;
    }

    // The open document's working copy, with a picture imported since it was opened and the
    // folder of its last save.
    void makeWorkingCopy()
    {
        // A failed assertion here ends only this helper; the calling test goes on.
        ASSERT_TRUE(Utility::installSkin(package("open.zvsk", goodPackage()), 1, work));
        // No package in these tests holds these two files, so they tell whether an install
        // replaced the work folder or left it alone.
        writeBytes(work + QStringLiteral("/Skin/1700000000.5.png"), "imported");
        writeBytes(work + QStringLiteral("/TMP/skin.plist"), "saved");
    }

    // Only builds the path of the folder that holds the staging folders; nothing is created here.
    QString shared() const { return root + QStringLiteral("/local.zorvi.tmp.skin"); }

    QString root;
    QString work;

private:
    QTemporaryDir m_dir;
};

TEST_F(PackageInstallerTest, InstallsPackagesWithTheirFlag)
{
    makeWorkingCopy();
    // Each round installs over the result of the one before, so active.plist must be rewritten
    // too: "active" reads "0" after the first round and "1" after the second.
    for (const qint64 flag : {0, 1}) {
        ASSERT_TRUE(Utility::installSkin(package("other.zvsk", goodPackage()), flag, work)) << flag;
        EXPECT_EQ(packagetest::names(work), (QStringList{"Skin", "active.plist"}));
        EXPECT_EQ(packagetest::tree(work + QStringLiteral("/Skin")),
                  (QMap<QString, QByteArray>{{"skin.plist", packagetest::descriptionOf()}, {"skin.png", "new picture"}}));
        EXPECT_EQ(PropertyList::read(work + QStringLiteral("/active.plist")).toMap(),
                  (QVariantMap{{QStringLiteral("active"), QString::number(flag)}}));
    }
    // Entries of the outer archive besides "Skin" do not reach the work folder.
    const QByteArray extra = packagetest::zipOf(
        {{"Skin", packagetest::zipOf({{"SKIN.PLIST", packagetest::descriptionOf()}})}, {"extra.txt", "x"}});
    // This also shows that the description is found when its name is spelled SKIN.PLIST.
    ASSERT_TRUE(Utility::installSkin(package("extra.zvsk", extra), 1, work));
    EXPECT_EQ(packagetest::names(work), (QStringList{"Skin", "active.plist"}));

    // An input-method skin is one archive of a folder holding "Skin"; nothing else it holds
    // reaches the work folder either.
    const QByteArray vsk = packagetest::zipOf({{"Skin/skin.plist", packagetest::descriptionOf()},
                                               {"Skin/a.png", "a"},
                                               {"extra.txt", "x"},
                                               {"TMP/theSkin.zvsk", "x"},
                                               {"active.plist", "x"}});
    // The archive brings its own active.plist with the content "x", so the "0" read back below can
    // only come from the flag.
    ASSERT_TRUE(Utility::installSkin(package("system.vsk", vsk), 0, work));
    EXPECT_EQ(packagetest::names(work), (QStringList{"Skin", "active.plist"}));
    EXPECT_EQ(packagetest::tree(work + QStringLiteral("/Skin")).keys(), (QStringList{"a.png", "skin.plist"}));
    EXPECT_EQ(PropertyList::read(work + QStringLiteral("/active.plist")).toMap(),
              (QVariantMap{{QStringLiteral("active"), QStringLiteral("0")}}));
    // No staging folder stays behind.
    EXPECT_EQ(packagetest::names(shared()), QStringList{});
}

// One package that installSkin() must turn down. The bytes come from a function so that the
// archive is built while the test runs, when the EXPECT checks inside zipOf() have a test to
// report to.
struct Refusal
{
    // Becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char *name;
    const char *fileName;
    std::function<QByteArray()> bytes;
    qint64 code; // 0: no error
};

// GoogleTest finds this overload through the argument's namespace; without it, a failing case
// would be printed as raw bytes.
void PrintTo(const Refusal &refusal, std::ostream *out)
{
    *out << refusal.name;
}

class RefusedPackage : public PackageInstallerTest, public ::testing::WithParamInterface<Refusal>
{
};

TEST_P(RefusedPackage, LeavesTheWorkingCopyAsItWas)
{
    makeWorkingCopy();
    // Taken after makeWorkingCopy(), whose own install has already written to the work folder.
    const QMap<QString, QByteArray> before = packagetest::tree(work);
    const Refusal &refusal = GetParam();
    const QString path = package(QString::fromUtf8(refusal.fileName), refusal.bytes());

    ZVError error;
    EXPECT_FALSE(Utility::installSkin(path, 1, work, &error));
    if (refusal.code == 0) {
        EXPECT_TRUE(error.isNull()) << error.code();
    } else {
        EXPECT_EQ(error.domain(), skinerrors::kInstallDomain);
        EXPECT_EQ(error.code(), refusal.code);
        // Any code other than the two named here must come with the unsupported message.
        const QString message = refusal.code == skinerrors::kFlashSkin     ? skinerrors::kFlashSkinMessage
                                : refusal.code == skinerrors::kIncompletePackage ? skinerrors::kIncompleteMessage
                                                                                 : skinerrors::kUnsupportedMessage;
        EXPECT_EQ(error.userInfo(), (QVariantMap{{skinerrors::kInstallErrorKey, message}}));
    }
    EXPECT_EQ(packagetest::tree(work), before);
    EXPECT_EQ(packagetest::names(shared()), QStringList{});
}

// The code depends on how far a package gets. Fewer than four bytes, an unknown start, or an
// extension such as .ZVSK or .zip gives no error. A .zvsk file that starts with "Skin" gives 1001.
// An archive whose "Skin" entry is absent or damaged, or that holds a link or a path leading out
// of its folder, gives 1007. One that unpacks but has no top-level description of version "1.0.0"
// gives 1005. Mode 0120777 marks a symbolic link, and the entry's data is then its target.
INSTANTIATE_TEST_SUITE_P(
    Installer, RefusedPackage,
    ::testing::Values(
        Refusal{"Flash", "old.zvsk", [] { return QByteArray("Skin and the rest of an old skin"); }, 1001},
        Refusal{"DamagedInnerArchive", "a.zvsk", [] { return packagetest::zipOf({{"Skin", "not an archive"}}); }, 1007},
        Refusal{"NoInnerArchive", "a.zvsk", [] { return packagetest::zipOf({{"skin.plist", "x"}}); }, 1007},
        Refusal{"OuterEntryLeavesItsFolder", "a.zvsk",
                [] { return packagetest::zipOf({{"Skin", packagetest::zipOf({{"skin.plist", packagetest::descriptionOf()}})},
                                                {"../evil", "x"}}); },
                1007},
        Refusal{"InnerLink", "a.zvsk",
                [] { return packageOf({{"skin.plist", packagetest::descriptionOf()},
                                       {"skin.png", "/etc/passwd", 0120777}}); },
                1007},
        Refusal{"ProtocolVersion", "a.zvsk", [] { return packageOf({{"skin.plist", packagetest::descriptionOf("1.0.1")}}); },
                1005},
        Refusal{"DescriptionInSubFolder", "a.zvsk",
                [] { return packageOf({{"sub/skin.plist", packagetest::descriptionOf()}}); }, 1005},
        Refusal{"VskProtocolVersion", "a.vsk",
                [] { return packagetest::zipOf({{"Skin/skin.plist", packagetest::descriptionOf("1.0")}}); }, 1005},
        Refusal{"UpperCaseExtension", "a.ZVSK", goodPackage, 0},
        Refusal{"OtherExtension", "a.zip", goodPackage, 0},
        Refusal{"NotAnArchive", "a.zvsk", [] { return QByteArray("PK? no"); }, 0},
        Refusal{"ShorterThanFourBytes", "a.zvsk", [] { return QByteArray("Ski"); }, 0}),
    [](const auto &info) { return std::string(info.param.name); });

// A path with nothing behind it and a folder named like a package are both refused quietly: the
// call returns false and error stays null.
TEST_F(PackageInstallerTest, MissingPackageOrFolderIsNoError)
{
    makeWorkingCopy();
    const QMap<QString, QByteArray> before = packagetest::tree(work);
    ZVError error;
    EXPECT_FALSE(Utility::installSkin(work + QStringLiteral("/missing.zvsk"), 1, work, &error));
    QDir().mkpath(work + QStringLiteral("/folder.zvsk"));
    EXPECT_FALSE(Utility::installSkin(work + QStringLiteral("/folder.zvsk"), 1, work, &error));
    EXPECT_TRUE(error.isNull());
    QDir(work + QStringLiteral("/folder.zvsk")).removeRecursively();
    EXPECT_EQ(packagetest::tree(work), before);
}

TEST_F(PackageInstallerTest, ClearsOnlyStagingFoldersThatNoRunningEditorHolds)
{
    ASSERT_FALSE(TempRoot::folder(QStringLiteral("local.zorvi.tmp.skin")).isEmpty());
    // An install running in another editor holds its folder; a crashed one left its folder and
    // a dead lock behind.
    const std::unique_ptr<HeldFolder> running = HeldFolder::create(shared(), QStringLiteral("running"));
    // The object stays in scope until the names are checked, so its folder still counts as held
    // during the install.
    ASSERT_TRUE(running);
    QDir().mkpath(shared() + QStringLiteral("/crashed/inner"));
    writeBytes(shared() + QStringLiteral("/file.txt"), "x");

    // Despite its name, this package exists and is empty. The install fails, yet "crashed" and its
    // content are gone afterwards, so clearing does not depend on success. The plain file stays
    // because it is no folder.
    EXPECT_FALSE(Utility::installSkin(package("missing.zvsk", {}), 1, work));
    EXPECT_EQ(packagetest::names(shared()), (QStringList{"file.txt", "running", "running.lock"}));
}

TEST_F(PackageInstallerTest, ReadingASkinFolder)
{
    const QString folder = work + QStringLiteral("/Skin");
    // The folder does not exist yet, and the error argument may be left out.
    EXPECT_FALSE(Utility::initSkinFile(folder));

    struct Case
    {
        const char *name;
        QByteArray description;
        QString domain;
        qint64 code;
    };
    const QByteArray list = PropertyList::toData(QVariantList{QStringLiteral("1.0.0")});
    // 901 covers a description that is absent, unreadable or no dictionary at its top level; 905
    // covers a dictionary without the version "1.0.0", for which "1.0" does not pass. A
    // description in a sub folder counts as absent, while the spelling SKIN.PLIST is accepted.
    for (const Case &c : {Case{"skin.plist", {}, skinerrors::kLoadDomain, 901},
                          Case{"skin.plist", "not a property list", skinerrors::kLoadDomain, 901},
                          Case{"skin.plist", list, skinerrors::kLoadDomain, 901},
                          Case{"skin.plist", PropertyList::toData(QVariantMap{}), skinerrors::kInstallDomain, 905},
                          Case{"skin.plist", packagetest::descriptionOf("1.0"), skinerrors::kInstallDomain, 905},
                          Case{"sub/skin.plist", packagetest::descriptionOf(), skinerrors::kLoadDomain, 901},
                          Case{"SKIN.PLIST", packagetest::descriptionOf(), {}, 0}}) {
        SCOPED_TRACE(c.name);
        // Without this, the description of the previous row would still be there to be read.
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        // Only the first row has a null array, and its folder stays empty. An empty array that is
        // not null would create an empty file instead.
        if (!c.description.isNull())
            writeBytes(folder + u'/' + QString::fromUtf8(c.name), c.description);
        ZVError error;
        const auto skinData = Utility::initSkinFile(folder, &error);
        EXPECT_EQ(bool(skinData), c.code == 0);
        EXPECT_EQ(error.domain(), c.domain);
        EXPECT_EQ(error.code(), c.code);
    }
}

} // namespace
