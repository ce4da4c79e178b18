/*
 * Checks how a loader that reads pictures through an editor's source chooses between the two
 * pictures of an image node, how long it keeps the frames it read and what it answers when nothing
 * is found. Each test fills a temporary skin folder of its own with small pictures and gives the
 * loader a callback that returns the editor's source. Sizes are expected in points, so size and
 * scale factor together tell which picture was taken.
 */
#include "ZVCheckSkinLayoutSourceLoader.h"

#include "Screen.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A skin folder with pictures, read through an editor's source over an empty resources folder.
class Skin
{
public:
    Skin()
    {
        // QImage::save creates no folders, so the skin folder has to exist before the first
        // picture is written.
        QDir(m_dir.path()).mkpath(QStringLiteral("skin"));
        QDir(m_dir.path()).mkpath(QStringLiteral("res"));
        editor = QSharedPointer<ZVSkinEditorSourceLoader>::create(m_dir.filePath(QStringLiteral("res")));
        editor->setPathToSkin(m_dir.filePath(QStringLiteral("skin")));
    }

    QString path(const QString &name) const { return m_dir.filePath(QStringLiteral("skin/") + name); }
    void picture(const QString &name, int width, int height, const char *format = "PNG") const
    {
        QImage pixels(width, height, QImage::Format_RGB32);
        pixels.fill(Qt::red);
        // A fatal assertion returns from this helper alone; after a failed save the calling test
        // still runs on.
        ASSERT_TRUE(pixels.save(path(name), format));
    }
    ZVCheckSkinLayoutSourceLoader::EditorSource source() const
    {
        // The callback captures its own shared pointer, so the editor's source lives at least as
        // long as the callback does.
        return [editor = editor] { return editor; };
    }

    QSharedPointer<ZVSkinEditorSourceLoader> editor;

private:
    // Declared after the editor's source and so destroyed before it, which removes the folder and
    // its pictures.
    QTemporaryDir m_dir;
};

QSharedPointer<ZVImageNode> node(const QString &normal, const QString &retina)
{
    auto n = QSharedPointer<ZVImageNode>::create();
    n->setSeNormalImageName(normal);
    n->setSeRetinaImageName(retina);
    return n;
}

TEST(CheckSourceLoader, PrefersTheNodesPictureOfItsScaleAndFallsBackToTheOther)
{
    Skin skin;
    skin.picture(QStringLiteral("both.png"), 10, 6);
    skin.picture(QStringLiteral("both@2x.png"), 40, 24);
    skin.picture(QStringLiteral("big@2x.jpg"), 40, 24, "JPEG");
    skin.picture(QStringLiteral("small.png"), 10, 6);
    struct Case {
        const char *normal;
        const char *retina;
        bool forRetina;
        // In points: the 40 x 24 pixel pictures at scale 2 give 20 x 12, the 10 x 6 ones at scale
        // 1 stay 10 x 6.
        Size size;
        float scale;
    } cases[] = {
        {"both.png", "both@2x.png", true, {20, 12}, 2},
        {"both.png", "both@2x.png", false, {10, 6}, 1},
        // A picture that is not decoded as "@2x" is still taken at twice the scale.
        {"", "big@2x.jpg", false, {20, 12}, 2},
        {"", "big@2x.jpg", true, {20, 12}, 2},
        {"small.png", "", true, {10, 6}, 1},
    };
    for (const Case &c : cases) {
        // A new loader for each case, so neither the retina setting nor kept frames carry over
        // from the case before.
        ZVCheckSkinLayoutSourceLoader source(skin.source());
        source.setForRetina(c.forRetina);
        const auto frames = source.animationFramesByImageNode(
            node(QString::fromUtf8(c.normal), QString::fromUtf8(c.retina)));
        ASSERT_TRUE(frames) << c.normal << " " << c.retina << " retina " << c.forRetina;
        EXPECT_EQ(frames->size(), c.size) << c.normal << " " << c.retina << " retina " << c.forRetina;
        EXPECT_EQ(frames->scaleFactor(), c.scale) << c.normal << " " << c.retina << " retina " << c.forRetina;
    }
}

TEST(CheckSourceLoader, KeepsFramesPerNodeObjectUntilCleared)
{
    Skin skin;
    skin.picture(QStringLiteral("a.png"), 10, 6);
    ZVCheckSkinLayoutSourceLoader source(skin.source());
    const auto first = node(QStringLiteral("a.png"), QString());
    // Same names as the first node but another object, which must get frames of its own.
    const auto equal = node(QStringLiteral("a.png"), QString());

    const auto frames = source.animationFramesByImageNode(first);
    ASSERT_TRUE(frames);
    EXPECT_EQ(source.animationFramesByImageNode(first), frames);
    const auto ofEqual = source.animationFramesByImageNode(equal);
    ASSERT_TRUE(ofEqual);
    EXPECT_NE(ofEqual, frames);

    // Kept frames are not read again until the cache is cleared.
    ASSERT_TRUE(QFile::remove(skin.path(QStringLiteral("a.png"))));
    // The new picture differs in size, so the size alone tells kept frames from reread ones.
    skin.picture(QStringLiteral("a.png"), 30, 8);
    EXPECT_EQ(source.animationFramesByImageNode(first)->size(), (Size{10, 6}));
    source.clearCache();
    const auto reread = source.animationFramesByImageNode(first);
    ASSERT_TRUE(reread);
    EXPECT_EQ(reread->size(), (Size{30, 8}));
}

TEST(CheckSourceLoader, AMissingPictureIsTriedAgainAtTheNextRequest)
{
    Skin skin;
    ZVCheckSkinLayoutSourceLoader source(skin.source());
    // Neither file exists yet, so the first request fails for both names.
    const auto n = node(QStringLiteral("late.png"), QStringLiteral("late@2x.png"));
    EXPECT_FALSE(source.animationFramesByImageNode(n));
    EXPECT_FALSE(source.animationFramesByImageNode(nullptr));
    skin.picture(QStringLiteral("late.png"), 4, 4);
    // Only the normal picture has appeared, which is enough whichever scale is preferred, because
    // the other one is the fallback.
    EXPECT_TRUE(source.animationFramesByImageNode(n));
}

TEST(CheckSourceLoader, NamesGoToTheEditorsSourceWithItsTwinRule)
{
    Skin skin;
    skin.picture(QStringLiteral("n@2x.png"), 8, 8);
    Screen::setBackingScaleFactorForTesting(2);
    // The editor's source remembers the screen scale, so it must forget it after each change of
    // the override.
    ZVSkinEditorSourceLoader::forgetScreenScaleForTesting();
    ZVCheckSkinLayoutSourceLoader source(skin.source());
    const auto frames = source.animationFramesByName(QStringLiteral("n.png"));
    // Undone before the first assertion, because a fatal one returns early and would leave the
    // static override to later tests.
    Screen::setBackingScaleFactorForTesting(0);
    ZVSkinEditorSourceLoader::forgetScreenScaleForTesting();
    ASSERT_TRUE(frames);
    EXPECT_EQ(frames->uid(), QStringLiteral("n.png"));
    EXPECT_EQ(frames->scaleFactor(), 2.0f);
    // The existence check takes the name literally and does not look for the twin.
    EXPECT_TRUE(source.fileExistInSkin(QStringLiteral("n@2x.png")));
    EXPECT_FALSE(source.fileExistInSkin(QStringLiteral("n.png")));

    // Without an editor's source (no skin opened yet) nothing is found.
    ZVCheckSkinLayoutSourceLoader orphan([] { return QSharedPointer<ZVSkinEditorSourceLoader>(); });
    EXPECT_FALSE(orphan.animationFramesByName(QStringLiteral("n@2x.png")));
    EXPECT_FALSE(orphan.animationFramesByImageNode(node(QStringLiteral("n@2x.png"), QString())));
    EXPECT_FALSE(orphan.fileExistInSkin(QStringLiteral("n@2x.png")));
}

} // namespace
