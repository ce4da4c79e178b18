/*
 * These tests check how the skin source loader turns a picture name into a file: which folder
 * wins, when the "@2x" twin is taken, and which names are refused. Folders builds a small tree in
 * a temporary directory and points the resource path and the user settings into it. Places
 * controls the screen scale, which the loader remembers after reading it. A test therefore makes
 * its Folders, creates the files, calls useScreen and only then asks the loader.
 */
#include "ZVSkinSourceLoader.h"

#include "ApplicationResources.h"
#include "Screen.h"
#include "TestPaths.h"
#include "UserDefaults.h"
#include "ZVInputMethodUtils.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// In a temporary folder: the skin folder "skin", the application's resources "res" and an
// installed input method "Input.app", whose common skins folder "common/..." stands for.
class Folders
{
public:
    Folders()
    {
        for (const char *folder : {"skin", "res", "Input.app/Contents/Resources/Skins/_common"})
            QDir(m_dir.path()).mkpath(QString::fromUtf8(folder));
        appresources::setResourcePathForTesting(path(QStringLiteral("res")));
        // The settings must be redirected before installInputMethod writes to them, otherwise the
        // key would land in whatever settings were active before.
        UserDefaults::useFileForTesting(path(QStringLiteral("defaults.ini")));
        installInputMethod(true);
        source.setPathToSkin(path(QStringLiteral("skin")));
    }
    // This body runs before the members are destroyed, so both global paths are let go while the
    // temporary directory still exists.
    ~Folders()
    {
        appresources::setResourcePathForTesting(QString());
        UserDefaults::useFileForTesting(QString());
    }

    QString path(const QString &relative) const
    {
        QString r = relative;
        // Only the six letters are replaced and the slash stays, so "common/a.png" becomes
        // "Input.app/Contents/Resources/Skins/_common/a.png" below the temporary directory.
        if (r.startsWith(QLatin1String("common/")))
            r.replace(0, 6, QStringLiteral("Input.app/Contents/Resources/Skins/_common"));
        return m_dir.filePath(r);
    }
    // Only the setting with the bundle path changes here. The files of "Input.app" stay on disk
    // either way.
    void installInputMethod(bool installed)
    {
        if (installed)
            UserDefaults::standard().setValue(kInputMethodBundlePathKey, path(QStringLiteral("Input.app")));
        else
            UserDefaults::standard().remove(kInputMethodBundlePathKey);
    }
    // Creates missing parent folders first, so "skin/sub/d.png" works without preparation. The
    // single byte is no picture: such a file suits path lookups, not decoding. A failed
    // ASSERT_TRUE leaves only this helper, and the calling test goes on.
    void touch(const QString &relative) const
    {
        QDir().mkpath(QFileInfo(path(relative)).path());
        QFile file(path(relative));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("x");
    }
    // Writes a picture that can be decoded, with a size the test can check. Unlike touch it makes
    // no folders, so the parent must be there already.
    void png(const QString &relative, int width, int height) const
    {
        QImage pixels(width, height, QImage::Format_ARGB32);
        pixels.fill(Qt::blue);
        ASSERT_TRUE(pixels.save(path(relative), "PNG"));
    }

    ZVSkinSourceLoader source;

private:
    QTemporaryDir m_dir;
};

class Places : public ::testing::Test
{
protected:
    // The scale and the loader's remembered screen kind are static state that outlives the test
    // object. Without this reset the next test would start with them.
    void TearDown() override
    {
        Screen::setBackingScaleFactorForTesting(0);
        ZVSkinSourceLoader::forgetScreenScaleForTesting();
    }
    // The scale has to be set before the loader forgets its old answer. Without the second call a
    // later case in the same loop would still run with the screen kind of an earlier one.
    static void useScreen(bool retina)
    {
        Screen::setBackingScaleFactorForTesting(retina ? 2 : 1);
        ZVSkinSourceLoader::forgetScreenScaleForTesting();
    }
};

TEST_F(Places, SkinFolderThenResourcesThenTheInputMethodsCommonSkins)
{
    struct Case {
        QStringList files;
        const char *name;
        // When false, only the name as given is looked for; when true, the twin with or without
        // "@2x" may be taken too.
        bool atomically;
        bool retina;
        const char *expected; // "" for none
    } cases[] = {
        {{"skin/a.png", "res/a.png", "common/a.png"}, "a.png", false, false, "skin/a.png"},
        {{"res/a.png", "common/a.png"}, "a.png", false, false, "res/a.png"},
        {{"common/a.png"}, "a.png", true, false, "common/a.png"},
        {{}, "a.png", true, true, ""},
        // On a Retina screen the "@2x" form comes first, wherever it is.
        {{"skin/b.png", "common/b@2x.png"}, "b.png", true, true, "common/b@2x.png"},
        {{"skin/b.png"}, "b.png", true, true, "skin/b.png"},
        {{"skin/b.png", "skin/b@2x.png"}, "b@2x.png", true, true, "skin/b@2x.png"},
        // On an ordinary screen the exact name first, then its twin.
        {{"skin/c.png", "skin/c@2x.png"}, "c@2x.png", true, false, "skin/c@2x.png"},
        {{"skin/c.png"}, "c@2x.png", true, false, "skin/c.png"},
        {{"skin/c@2x.png"}, "c.png", true, false, "skin/c@2x.png"},
        // A folder part is kept for the exact name and dropped for the twin candidates; the
        // resources are searched by the last component.
        {{"skin/sub/d.png"}, "sub/d.png", false, true, "skin/sub/d.png"},
        {{"skin/sub/d.png"}, "sub/d.png", true, false, "skin/sub/d.png"},
        {{"skin/sub/d.png"}, "sub/d.png", true, true, ""},
        {{"skin/sub/d.png", "skin/d@2x.png"}, "sub/d.png", true, true, "skin/d@2x.png"},
        {{"res/e.png"}, "sub/e.png", false, false, "res/e.png"},
        // A name without an extension gets no dot.
        {{"skin/f@2x"}, "f", true, true, "skin/f@2x"},
        {{"skin/f"}, "f@2x", true, false, "skin/f"},
    };
    for (const Case &c : cases) {
        // A new tree for each case keeps the files of one case from satisfying the next.
        Folders f;
        for (const QString &file : c.files)
            f.touch(file);
        useScreen(c.retina);
        // QString compares null and empty as equal, so this loop does not tell them apart. That a
        // failed lookup gives a null string is checked in the tests below.
        const QString expected = *c.expected ? f.path(QString::fromUtf8(c.expected)) : QString();
        EXPECT_EQ(f.source.pathToImageByName(QString::fromUtf8(c.name), c.atomically), expected)
            << c.name << " atomically " << c.atomically << " retina " << c.retina << " with "
            << c.files.join(u' ').toStdString();
    }
}

TEST_F(Places, WithoutAnInstalledInputMethodTheCommonSkinsAreNotThere)
{
    Folders f;
    f.touch(QStringLiteral("common/growl.png"));
    useScreen(false);
    EXPECT_EQ(f.source.pathToImageByName(QStringLiteral("growl.png"), true), f.path(QStringLiteral("common/growl.png")));
    // The file is still on disk and the loader object is the same, so the changed result shows
    // that the setting is consulted again after an earlier successful lookup.
    f.installInputMethod(false);
    EXPECT_TRUE(f.source.pathToImageByName(QStringLiteral("growl.png"), true).isNull());
    EXPECT_FALSE(f.source.animationFramesByName(QStringLiteral("growl.png")));
}

// The rule is about the form of the name, not just where it leads: "./in.png" points at an
// existing file inside the skin folder and is refused all the same, as is an absolute path.
TEST_F(Places, NamesThatLeadOutOfTheFoldersFindNothing)
{
    Folders f;
    // This lies directly above the skin and resource folders, so "../outside.png" would reach a
    // real file if it were followed.
    f.touch(QStringLiteral("outside.png"));
    f.touch(QStringLiteral("skin/in.png"));
    useScreen(false);
    for (const QString &name : {QStringLiteral("../outside.png"), QStringLiteral("../../outside.png"),
                                f.path(QStringLiteral("outside.png")), QStringLiteral("sub/../in.png"),
                                QStringLiteral("./in.png")}) {
        for (const bool atomically : {false, true})
            EXPECT_TRUE(f.source.pathToImageByName(name, atomically).isNull()) << name.toStdString();
        EXPECT_FALSE(f.source.fileExistInSkin(name)) << name.toStdString();
        EXPECT_FALSE(f.source.animationFramesByName(name, false)) << name.toStdString();
    }
    // The plain name is found, so the refusals above are not due to a missing file.
    EXPECT_TRUE(f.source.fileExistInSkin(QStringLiteral("in.png")));
}

TEST_F(Places, FramesAndPicturesOfTheFoundFile)
{
    Folders f;
    ASSERT_TRUE(QFile::copy(testpaths::dataDir() + QStringLiteral("/pictures/anim-apngasm.png"),
                            f.path(QStringLiteral("skin/anim@2x.png"))));
    // JPEG stores no alpha channel, hence a pixel format without one.
    QImage photo(6, 4, QImage::Format_RGB32);
    photo.fill(Qt::green);
    ASSERT_TRUE(photo.save(f.path(QStringLiteral("common/photo.jpg")), "JPEG"));
    f.png(QStringLiteral("res/banner_def.png"), 8, 6);
    useScreen(true);

    const auto anim = f.source.animationFramesByName(QStringLiteral("anim.png"));
    ASSERT_TRUE(anim);
    EXPECT_EQ(anim->frames().size(), 3);
    EXPECT_EQ(anim->scaleFactor(), 2.0f);
    EXPECT_EQ(anim->size(), (Size{12, 8}));

    // The scale factor follows the file and not the screen: "photo.jpg" has no "@2x" in its name
    // and stays at 1 although the screen is Retina. A still picture counts as one frame.
    const auto still = f.source.animationFramesByName(QStringLiteral("photo.jpg"), false);
    ASSERT_TRUE(still);
    EXPECT_EQ(still->frames().size(), 1);
    EXPECT_EQ(still->scaleFactor(), 1.0f);

    // With no "@2x" file present, the Retina search falls back to the plain one, so both calls
    // give the same 8 by 6 picture.
    EXPECT_EQ(f.source.imageByName(QStringLiteral("banner_def.png")).size(), (Size{8, 6}));
    EXPECT_EQ(f.source.imageByName(QStringLiteral("banner_def.png"), false).size(), (Size{8, 6}));
    EXPECT_TRUE(f.source.imageByName(QString()).isNull());
    EXPECT_TRUE(f.source.imageByName(QStringLiteral("missing.png")).isNull());
    EXPECT_FALSE(f.source.animationFramesByName(QString()));
    EXPECT_FALSE(f.source.animationFramesByName(QStringLiteral("missing.png")));
    // Only the exact name: there is no 1x file.
    EXPECT_FALSE(f.source.animationFramesByName(QStringLiteral("anim.png"), false));
    // fileExistInSkin looks at the exact name in the skin folder only.
    EXPECT_TRUE(f.source.fileExistInSkin(QStringLiteral("anim@2x.png")));
    EXPECT_FALSE(f.source.fileExistInSkin(QStringLiteral("anim.png")));
    EXPECT_FALSE(f.source.fileExistInSkin(QStringLiteral("banner_def.png")));
}

TEST_F(Places, TheScreenKindIsReadOnce)
{
    Folders f;
    f.touch(QStringLiteral("skin/g.png"));
    f.touch(QStringLiteral("skin/g@2x.png"));
    useScreen(true);
    EXPECT_EQ(f.source.pathToImageByName(QStringLiteral("g.png"), true), f.path(QStringLiteral("skin/g@2x.png")));
    // The scale is changed directly, without useScreen, so the loader is not told to forget. It
    // goes on answering as for a Retina screen and still picks the "@2x" file.
    Screen::setBackingScaleFactorForTesting(1);
    EXPECT_TRUE(ZVSkinSourceLoader::isRetina());
    EXPECT_EQ(f.source.pathToImageByName(QStringLiteral("g.png"), true), f.path(QStringLiteral("skin/g@2x.png")));
}

} // namespace
