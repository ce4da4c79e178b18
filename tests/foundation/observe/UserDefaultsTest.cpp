/*
 * Points the shared defaults at files in a temporary directory and checks that values are stored,
 * kept apart by file and removed. The same reference is used throughout, as switching files
 * changes what it reads and not the object.
 */
#include "QtPrinters.h"
#include "UserDefaults.h"

#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(UserDefaults, PrivateFileForTests)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString first = dir.filePath(QStringLiteral("first.ini"));
    const QString second = dir.filePath(QStringLiteral("second.ini"));
    UserDefaults &defaults = UserDefaults::standard();

    UserDefaults::useFileForTesting(first);
    EXPECT_FALSE(defaults.contains(QStringLiteral("savePath")));
    EXPECT_FALSE(defaults.value(QStringLiteral("savePath")).isValid());
    defaults.setValue(QStringLiteral("savePath"), QStringLiteral("/home/user/皮肤"));
    // The value has to be in the file before the separate QSettings below opens it.
    defaults.synchronize();
    EXPECT_EQ(QSettings(first, QSettings::IniFormat).value(QStringLiteral("savePath")),
              QStringLiteral("/home/user/皮肤"));

    UserDefaults::useFileForTesting(second);
    EXPECT_FALSE(defaults.contains(QStringLiteral("savePath")));

    UserDefaults::useFileForTesting(first);
    EXPECT_EQ(defaults.value(QStringLiteral("savePath")), QStringLiteral("/home/user/皮肤"));
    defaults.remove(QStringLiteral("savePath"));
    EXPECT_FALSE(defaults.contains(QStringLiteral("savePath")));
    // No synchronize() follows the removal, so switching away must itself get it into the first
    // file.
    UserDefaults::useFileForTesting(QString());
    EXPECT_FALSE(QSettings(first, QSettings::IniFormat).contains(QStringLiteral("savePath")));
}

} // namespace
