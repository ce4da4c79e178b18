/*
 * Checks that the input method's bundle information is searched for again while it is missing and
 * kept once found. The single test goes through the states in order: no bundle path, a path
 * without a bundle, a readable Info.plist, and the file removed again.
 */
#include "PropertyList.h"
#include "SkinTestSupport.h"
#include "UserDefaults.h"
#include "ZVInputMethodUtils.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

TEST(InputMethodUtils, TheVersionIsReadOnceFoundAndLookedForAgainWhileMissing)
{
    QTemporaryDir dir;
    // Redirecting the defaults keeps the bundle path set below out of the user's real settings.
    UserDefaults::useFileForTesting(QDir(dir.path()).filePath(QStringLiteral("defaults.ini")));
    // Holds only if nothing earlier in the process found the dictionary, since a found one stays.
    EXPECT_FALSE(GetInfoDictionary().isValid());
    EXPECT_TRUE(GetInputMethodVersion().isNull());

    const QString bundle = QDir(dir.path()).filePath(QStringLiteral("Input.app"));
    UserDefaults::standard().setValue(kInputMethodBundlePathKey, bundle);
    EXPECT_TRUE(GetInputMethodVersion().isNull());

    ASSERT_TRUE(QDir().mkpath(bundle + QStringLiteral("/Contents")));
    const QString infoPath = bundle + QStringLiteral("/Contents/Info.plist");
    ASSERT_TRUE(PropertyList::write(infoPath, QVariantMap{{QStringLiteral("CFBundleFullVersion"), "3.1.0.2001"},
                                                          {QStringLiteral("CFBundleName"), "Input"}}));
    EXPECT_EQ(GetInputMethodVersion(), QStringLiteral("3.1.0.2001"));

    // Once found, neither the dictionary nor the version is read again.
    ASSERT_TRUE(QFile::remove(infoPath));
    EXPECT_EQ(GetInfoDictionary().toMap().value(QStringLiteral("CFBundleName")), QVariant(QStringLiteral("Input")));
    EXPECT_EQ(GetInputMethodVersion(), QStringLiteral("3.1.0.2001"));
    UserDefaults::useFileForTesting(QString());
}

} // namespace
