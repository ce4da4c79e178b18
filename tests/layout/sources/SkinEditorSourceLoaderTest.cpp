#include "ZVMacSkinLayoutSourceLoaderProtocol.h"
#include "ZVSkinEditorSourceLoader.h"

#include "Screen.h"
#include "TestPaths.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A skin folder "skin" and a resources folder "res" in a temporary folder.
class Folders
{
public:
    Folders()
    {
        QDir(m_dir.path()).mkpath(QStringLiteral("skin"));
        QDir(m_dir.path()).mkpath(QStringLiteral("res"));
    }
    QString skin() const { return m_dir.filePath(QStringLiteral("skin")); }
    QString res() const { return m_dir.filePath(QStringLiteral("res")); }
    // "skin/x" or "res/x" as a path in the folders.
    QString path(const QString &relative) const { return m_dir.filePath(relative); }

    // A small red PNG at a relative path.
    void png(const QString &relative, int width = 4, int height = 2) const
    {
        QImage pixels(width, height, QImage::Format_ARGB32);
        pixels.fill(Qt::red);
        ASSERT_TRUE(pixels.save(path(relative), "PNG"));
    }
    void bytes(const QString &relative, const QByteArray &data) const
    {
        QFile file(path(relative));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(data);
    }

private:
    QTemporaryDir m_dir;
};

// The screen kind the source reads once per process.
void useScreen(bool retina)
{
    Screen::setBackingScaleFactorForTesting(retina ? 2 : 1);
    ZVSkinEditorSourceLoader::forgetScreenScaleForTesting();
}

class ScreenReset : public ::testing::Test
{
protected:
    void TearDown() override
    {
        Screen::setBackingScaleFactorForTesting(0);
        ZVSkinEditorSourceLoader::forgetScreenScaleForTesting();
    }
};

using PathToImage = ScreenReset;

TEST_F(PathToImage, TwinRuleBySkinFolderThenResources)
{
    struct Case {
        QStringList files;  // relative to the temporary folder: "skin/..." or "res/..."
        const char *name;
        bool atomically;
        bool retina;
        const char *expected;
    } cases[] = {
        // A 1x name whose only file is its "@2x" twin.
        {{"skin/a@2x.png"}, "a.png", true, true, "skin/a@2x.png"},
        {{"skin/a@2x.png"}, "a.png", true, false, "skin/a@2x.png"},
        {{"skin/a@2x.png"}, "a.png", false, true, "res/a.png"},
        // An "@2x" name whose only file is its 1x twin.
        {{"skin/b.png"}, "b@2x.png", true, true, "skin/b.png"},
        {{"skin/b.png"}, "b@2x.png", true, false, "skin/b.png"},
        {{"res/b.png"}, "b@2x.png", true, true, "res/b.png"},
        // Both forms: the screen decides; the exact "@2x" name is taken on an ordinary screen.
        {{"skin/f.png", "skin/f@2x.png"}, "f.png", true, true, "skin/f@2x.png"},
        {{"skin/f.png", "skin/f@2x.png"}, "f.png", true, false, "skin/f.png"},
        {{"skin/f.png", "skin/f@2x.png"}, "f@2x.png", true, false, "skin/f@2x.png"},
        // The skin folder wins over the resources for the same name.
        {{"skin/c.png", "res/c.png"}, "c.png", false, false, "skin/c.png"},
        {{"skin/c.png", "res/c.png"}, "c.png", true, false, "skin/c.png"},
        {{"skin/c@2x.png", "res/c@2x.png"}, "c.png", true, true, "skin/c@2x.png"},
        // On a Retina screen the twin comes first, from the resources when the skin has none.
        {{"skin/d.png", "res/d@2x.png"}, "d.png", true, true, "res/d@2x.png"},
        // A built-in picture found only in the resources.
        {{"res/banner_def.png"}, "banner_def.png", true, true, "res/banner_def.png"},
        {{"res/banner_def.png"}, "banner_def.png", true, false, "res/banner_def.png"},
        {{"res/banner_def.png"}, "banner_def.png", false, false, "res/banner_def.png"},
        // Nothing anywhere: still a path, in the resources.
        {{}, "e.png", true, true, "res/e.png"},
        {{}, "e.png", true, false, "res/e.png"},
        {{}, "e@2x.png", true, true, "res/e.png"},
        // A name without an extension.
        {{"skin/g@2x"}, "g", true, true, "skin/g@2x"},
    };
    for (const Case &c : cases) {
        Folders folders;
        for (const QString &file : c.files)
            folders.bytes(file, "x");
        ZVSkinEditorSourceLoader source(folders.res());
        source.setPathToSkin(folders.skin());
        useScreen(c.retina);
        EXPECT_EQ(source.pathToImageByName(QString::fromUtf8(c.name), c.atomically),
                  folders.path(QString::fromUtf8(c.expected)))
            << c.name << " atomically " << c.atomically << " retina " << c.retina << " with "
            << c.files.join(u' ').toStdString();
    }
}

TEST_F(PathToImage, BeforeASkinIsOpenedOnlyTheResourcesServe)
{
    Folders folders;
    folders.bytes(QStringLiteral("res/skin_def.png"), "x");
    ZVSkinEditorSourceLoader source(folders.res());
    useScreen(false);
    EXPECT_EQ(source.pathToImageByName(QStringLiteral("skin_def.png"), true), folders.path(QStringLiteral("res/skin_def.png")));
    EXPECT_FALSE(source.fileExistInSkin(QStringLiteral("skin_def.png")));
}

using SourceFrames = ScreenReset;

TEST_F(SourceFrames, DecodedOrStillFramesWithTheirScale)
{
    Folders folders;
    ASSERT_TRUE(QFile::copy(testpaths::dataDir() + QStringLiteral("/pictures/anim-apngasm.png"),
                            folders.path(QStringLiteral("skin/anim@2x.png"))));
    QImage photo(6, 4, QImage::Format_RGB32);
    photo.fill(Qt::green);
    ASSERT_TRUE(photo.save(folders.path(QStringLiteral("skin/photo.jpg")), "JPEG"));
    folders.png(QStringLiteral("res/growl_def.png"), 8, 6);
    folders.bytes(QStringLiteral("skin/broken.png"), QByteArray("\x89PNG\r\n\x1a\n broken", 16));
    ZVSkinEditorSourceLoader source(folders.res());
    source.setPathToSkin(folders.skin());
    useScreen(true);

    // The 1x name finds the animated "@2x" file: all its frames at scale 2.
    const auto anim = source.animationFramesByName(QStringLiteral("anim.png"));
    ASSERT_TRUE(anim);
    EXPECT_EQ(anim->frames().size(), 3);
    EXPECT_EQ(anim->scaleFactor(), 2.0f);
    EXPECT_EQ(anim->size(), (Size{12, 8}));
    EXPECT_EQ(anim->loop(), 1);

    const auto still = source.animationFramesByName(QStringLiteral("photo.jpg"));
    ASSERT_TRUE(still);
    EXPECT_EQ(still->frames().size(), 1);
    EXPECT_EQ(still->scaleFactor(), 1.0f);
    EXPECT_EQ(still->size(), (Size{6, 4}));

    const auto builtIn = source.animationFramesByName(QStringLiteral("growl_def.png"), false);
    ASSERT_TRUE(builtIn);
    EXPECT_EQ(builtIn->size(), (Size{8, 6}));

    EXPECT_FALSE(source.animationFramesByName(QString()));
    EXPECT_FALSE(source.animationFramesByName(QStringLiteral("missing.png")));
    EXPECT_FALSE(source.animationFramesByName(QStringLiteral("broken.png")));
    // The exact name only: the 1x file does not exist.
    EXPECT_FALSE(source.animationFramesByName(QStringLiteral("anim.png"), false));

    EXPECT_TRUE(source.imageByName(QString()).isNull());
    EXPECT_EQ(source.imageByName(QStringLiteral("photo.jpg"), false).size(), (Size{6, 4}));
    EXPECT_TRUE(source.imageByName(QStringLiteral("missing.png")).isNull());
}

TEST_F(SourceFrames, EveryRequestReadsTheFileAgain)
{
    Folders folders;
    folders.png(QStringLiteral("skin/p.png"), 4, 2);
    ZVSkinEditorSourceLoader source(folders.res());
    source.setPathToSkin(folders.skin());
    useScreen(false);
    const auto first = source.animationFramesByName(QStringLiteral("p.png"));
    ASSERT_TRUE(QFile::remove(folders.path(QStringLiteral("skin/p.png"))));
    folders.png(QStringLiteral("skin/p.png"), 10, 3);
    const auto second = source.animationFramesByName(QStringLiteral("p.png"));
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    EXPECT_EQ(second->size(), (Size{10, 3}));
}

TEST(SkinEditorSourceLoader, FileExistInSkinLooksAtTheExactNameInTheSkinOnly)
{
    Folders folders;
    folders.bytes(QStringLiteral("skin/a.png"), "x");
    folders.bytes(QStringLiteral("skin/t@2x.png"), "x");
    folders.bytes(QStringLiteral("res/r.png"), "x");
    ZVSkinEditorSourceLoader source(folders.res());
    source.setPathToSkin(folders.skin());
    EXPECT_TRUE(source.fileExistInSkin(QStringLiteral("a.png")));
    EXPECT_FALSE(source.fileExistInSkin(QStringLiteral("r.png")));
    EXPECT_FALSE(source.fileExistInSkin(QStringLiteral("t.png")));
}

TEST(SkinEditorSourceLoader, OneSharedSourceServesThroughTheLayoutInterface)
{
    const QSharedPointer<ZVSkinEditorSourceLoader> shared = ZVSkinEditorSourceLoader::defaultLoader();
    EXPECT_EQ(shared, ZVSkinEditorSourceLoader::defaultLoader());
    // Engines hold it by the layout interface; it does not pick pictures by node, so the Mac
    // engine asks it by the node's name.
    const QSharedPointer<ZVSkinLayoutSourceLoaderProtocol> asSource = shared;
    EXPECT_FALSE(asSource.dynamicCast<ZVMacSkinLayoutSourceLoaderProtocol>());
}

} // namespace
