/*
 * Exercises a name-keyed picture cache against real files in a temporary folder, then the retina
 * query and the replacement of placeholder views by registered pages. The cache, the shared
 * delegate's picture source, the screen scale and the controller registry outlive a single test,
 * so the tests set them up and clear them around their checks. The picture tests share a helper
 * object whose lifetime brackets that state: while it exists, names resolve inside its temporary
 * skin folder.
 */
#include "NibLoading.h"
#include "Screen.h"
#include "ZVAppDelegate.h"
#include "ZVImageCache.h"
#include "ZVLinkedView.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A skin folder with one picture and the delegate's picture source pointed at it.
struct SkinFolder
{
    // The cache is emptied first, because a picture left under the same name would answer in place
    // of the file written here. The starting picture is 10 wide, the number that later checks
    // compare with.
    SkinFolder()
    {
        ZVImageCache::clearCache();
        loader = QSharedPointer<ZVSkinEditorSourceLoader>::create(resources.path());
        loader->setPathToSkin(skin.path());
        ZVAppDelegate::sharedDelegate()->setSrcLoader(loader);
        write(QStringLiteral("a.png"), 10, 4);
    }
    // The body runs before the members are destroyed, so the delegate lets go of the loader while
    // both temporary folders still exist.
    ~SkinFolder()
    {
        ZVAppDelegate::sharedDelegate()->setSrcLoader(nullptr);
        ZVImageCache::clearCache();
    }
    // Overwrites a file of the same name. A failed ASSERT returns from this function only, so the
    // calling test carries on.
    void write(const QString &name, int w, int h)
    {
        QImage pixels(w, h, QImage::Format_ARGB32);
        pixels.fill(Qt::red);
        ASSERT_TRUE(pixels.save(QDir(skin.path()).filePath(name)));
    }

    QTemporaryDir skin;
    QTemporaryDir resources;
    QSharedPointer<ZVSkinEditorSourceLoader> loader;
};

TEST(ImageCache, KeepsPicturesAskedByNameAndReloadsFlaggedOnes)
{
    SkinFolder folder;
    const Image first = ZVImageCache::imageFromName(QStringLiteral("a.png"));
    ASSERT_FALSE(first.isNull());
    // The file changes on disk: unflagged requests keep answering the cached picture.
    folder.write(QStringLiteral("a.png"), 20, 8);
    EXPECT_EQ(ZVImageCache::imageFromName(QStringLiteral("a.png")).pixelsWide(), 10);

    // Flagged requests read the file every time and leave the cache alone.
    const Image flagged = ZVImageCache::imageFromName(QStringLiteral("a.png"), true);
    EXPECT_EQ(flagged.pixelsWide(), 20);
    // Both pictures come from the same file yet differ, so equality here means the same loaded
    // picture and not the same pixels.
    EXPECT_FALSE(flagged == ZVImageCache::imageFromName(QStringLiteral("a.png"), true));
    EXPECT_EQ(ZVImageCache::imageFromName(QStringLiteral("a.png")).pixelsWide(), 10);

    // A missing picture is not cached: once it exists it is found.
    EXPECT_TRUE(ZVImageCache::imageFromName(QStringLiteral("b.png")).isNull());
    folder.write(QStringLiteral("b.png"), 3, 3);
    EXPECT_FALSE(ZVImageCache::imageFromName(QStringLiteral("b.png")).isNull());
    EXPECT_TRUE(ZVImageCache::imageFromName(QString()).isNull());

    // Once the cache is empty the plain request reads the disk again and gets 20, not the 10 held
    // until now.
    ZVImageCache::clearCache();
    EXPECT_EQ(ZVImageCache::imageFromName(QStringLiteral("a.png")).pixelsWide(), 20);
}

TEST(ImageCache, StoresACopyForANewNameAndThePictureItselfForAKnownOne)
{
    SkinFolder folder;
    Image chosen = Image::fromQImage(QImage(6, 6, QImage::Format_ARGB32_Premultiplied));
    ZVImageCache::addImageToCache(QStringLiteral("new.png"), chosen);
    // Resizing after the store tells a copy from a shared picture: a shared one would come back as
    // 3x3, the copy is still 6x6.
    chosen.setSize(Size{3, 3});
    const Image stored = ZVImageCache::imageFromName(QStringLiteral("new.png"));
    EXPECT_FALSE(stored == chosen);
    EXPECT_EQ(stored.size(), (Size{6, 6}));

    // The name is known by now, so this call puts the picture itself in place of the earlier copy
    // and the two compare equal.
    ZVImageCache::addImageToCache(QStringLiteral("new.png"), chosen);
    EXPECT_EQ(ZVImageCache::imageFromName(QStringLiteral("new.png")), chosen);

    ZVImageCache::addImageToCache(QStringLiteral("none.png"), Image());
    EXPECT_TRUE(ZVImageCache::imageFromName(QStringLiteral("none.png")).isNull());
}

TEST(ImageCache, RetinaMeansAnyScreenAboveOnePixelPerPoint)
{
    Screen::setBackingScaleFactorForTesting(2);
    EXPECT_TRUE(ZVImageCache::isRetina());
    Screen::setBackingScaleFactorForTesting(1);
    EXPECT_FALSE(ZVImageCache::isRetina());
    Screen::setBackingScaleFactorForTesting(0);
}

TEST(LinkedView, PutsTheRegisteredPageInItsPlace)
{
    // The page is made without a parent and named after the xib it is asked for, so finding it by
    // that name below the window proves that it was inserted.
    ZVLinkedView::registerController(QStringLiteral("Page"), [](const QString &xib) {
        auto *view = new QWidget;
        view->setObjectName(xib);
        return view;
    });
    QWidget window;
    auto *placeholder = new ZVLinkedView(&window);
    placeholder->setGeometry(10, 20, 100, 50);
    // This view is configured through Qt properties and the next one through setters, which covers
    // both routes.
    placeholder->setProperty("xibName", QStringLiteral("PageView"));
    placeholder->setProperty("controllerName", QStringLiteral("Page"));
    auto *unknown = new ZVLinkedView(&window);
    unknown->setXibName(QStringLiteral("X"));
    unknown->setControllerName(QStringLiteral("Missing"));

    // Names and geometry have to be set before this call, which makes the swap. The page inherits
    // the rectangle 10, 20, 100, 50 and the placeholder loses its parent, while a view whose
    // controller name is not registered stays in the window.
    nib::awake(&window);
    auto *view = window.findChild<QWidget *>(QStringLiteral("PageView"));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->geometry(), QRect(10, 20, 100, 50));
    EXPECT_EQ(placeholder->parentWidget(), nullptr);
    EXPECT_EQ(unknown->parentWidget(), &window);
    ZVLinkedView::unregisterController(QStringLiteral("Page"));
}

} // namespace
