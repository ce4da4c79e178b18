/*
 * Checks the three built-in notification pictures in two ways: as files, against a fresh run of
 * the tool that draws them, and through ZVNotiUtil, which must fall back to them when a skin has
 * no pictures. The second test lends the shared delegate a loader and takes it back at its end.
 */
#include "ImageCompare.h"
#include "ZVAppDelegate.h"
#include "ZVHummingStateNode.h"
#include "ZVNotiUtil.h"

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const QString kResources = QStringLiteral(APP_RESOURCES_DIR);
const char *const kNames[] = {"growl_def.png", "humming_def.png", "banner_def.png"};

TEST(DefaultPictures, TheShippedFilesAreRoundedTranslucentPanelsAsTheirGeneratorDrawsThem)
{
    // The tool draws into a folder of its own, so the shipped files are only read.
    QTemporaryDir drawn;
    ASSERT_TRUE(drawn.isValid());
    QProcess tool;
    tool.start(QStringLiteral(NOTIPICTURES_TOOL), {drawn.path()});
    ASSERT_TRUE(tool.waitForFinished(30000));
    ASSERT_EQ(tool.exitStatus(), QProcess::NormalExit);
    ASSERT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();

    for (const char *name : kNames) {
        SCOPED_TRACE(name);
        const QImage shipped = QImage(QDir(kResources).filePath(QString::fromLatin1(name)))
                                   .convertToFormat(QImage::Format_ARGB32);
        const QImage fresh = QImage(QDir(drawn.path()).filePath(QString::fromLatin1(name)));
        ASSERT_FALSE(shipped.isNull());
        EXPECT_EQ(imagecompare::firstDifference(fresh, shipped), QString())
            << "run the notipictures tool on src/app/resources";
        // Rounded corners leave the outermost pixels fully transparent, while the middle must lie
        // between 128 and 254: more than half opaque, yet still translucent.
        EXPECT_EQ(qAlpha(shipped.pixel(0, 0)), 0);
        EXPECT_EQ(qAlpha(shipped.pixel(shipped.width() - 1, shipped.height() - 1)), 0);
        const int middle = qAlpha(shipped.pixel(shipped.width() / 2, shipped.height() / 2));
        EXPECT_GT(middle, 127);
        EXPECT_LT(middle, 255);
    }
}

TEST(DefaultPictures, StatesAndTheBannerWithoutPicturesOfTheirOwnShowTheShippedOnes)
{
    // This folder stays empty, so a picture can only come from the resources folder.
    QTemporaryDir skin;
    ASSERT_TRUE(skin.isValid());
    auto loader = QSharedPointer<ZVSkinEditorSourceLoader>::create(kResources);
    loader->setPathToSkin(skin.path());
    ZVAppDelegate::sharedDelegate()->setSrcLoader(loader);

    const auto growl = QSharedPointer<ZVGrowlStateNode>::create();
    const auto humming = QSharedPointer<ZVHummingStateNode>::create();
    const Image pictures[] = {ZVNotiUtil::getShowImageByNode(growl), ZVNotiUtil::getShowImageByNode(humming),
                              ZVNotiUtil::getShowImageByBannerNode(nullptr)};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(kNames[i]);
        const QImage file(QDir(kResources).filePath(QString::fromLatin1(kNames[i])));
        // Only sizes are compared, since the shown pictures also carry sample texts that the files
        // lack.
        EXPECT_EQ(pictures[i].size(), (Size{double(file.width()), double(file.height())}));
    }
    // The delegate is shared by the whole process, and a loader left in it would point later tests
    // at a deleted folder.
    ZVAppDelegate::sharedDelegate()->setSrcLoader(nullptr);
}

} // namespace
