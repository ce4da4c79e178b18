/*
 * Tests opening an installed skin folder as the current document. Packages are written from
 * generated pictures and a small description, installed into a work folder and passed to the skin
 * loader. The results are then read from the shared objects that hold the open document: the
 * application delegate, the undo manager and stack, the picture source and the path helper.
 * Because these are shared, a successful load must change them together and a failed one must
 * leave them alone. Files live in a temporary folder owned by the fixture.
 */
#include "ZVSkinEditorSkinLoader.h"

#include "ApplicationResources.h"
#include "PropertyList.h"
#include "Screen.h"
#include "ZVAppDelegate.h"
#include "ZVBGLayerNode.h"
#include "ZVCandViewNode.h"
#include "ZVImageNode.h"
#include "ZVSkinEditorSkinFileUtility.h"
#include "ZVSkinEditorSourceLoader.h"
#include "ZVSkinPathHelper.h"
#include "ZVUndoManager.h"
#include "ZVUndoStack.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Creates the parent folders first, so callers can name a nested path directly. A failed ASSERT
// returns from this helper only; the calling test records the failure and goes on.
void writeBytes(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
}

// Fills the whole picture with one colour and saves it as PNG whatever the file name says. Parent
// folders are created as in writeBytes.
void writePng(const QString &path, int width, int height, QRgb colour)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QImage pixels(width, height, QImage::Format_ARGB32);
    pixels.fill(colour);
    ASSERT_TRUE(pixels.save(path, "PNG"));
}

// Builds the nested dictionary that skin.plist holds, cut down to a protocol version, a skin name
// and one background picture. The tests use it with "1.0.0" for a skin that loads and with "1.0"
// for one that is refused.
QVariantMap description(const QString &protocolVersion, const QString &skinName)
{
    return {{QStringLiteral("AdditionalInfo"),
             QVariantMap{{QStringLiteral("ProtocolVersion"), protocolVersion}, {QStringLiteral("SkinName"), skinName}}},
            {QStringLiteral("SkinInfo"),
             QVariantMap{{QStringLiteral("TrunkImageInfo"),
                          QVariantMap{{QStringLiteral("ImgNode"),
                                       QVariantMap{{QStringLiteral("ImgName"), QStringLiteral("bg.png")},
                                                   {QStringLiteral("StretchCenter"), QStringLiteral("2,2,4,2")}}}}}}}};
}

// Walks from the document to its background picture node. No step is checked for null, so the skin
// must have loaded with all these nodes present.
QSharedPointer<ZVImageNode> background(const QSharedPointer<ZVSKinEditorSkinObject> &skinObject)
{
    return skinObject->skinData()->candViewNode()->bgNode()->imgNode();
}

// Gives each test its own temporary folder and points the resource path and the delegate's work
// path into it. The helpers split the work: package() writes a skin package, open() installs and
// loads one.
class EditorSkinLoader : public ::testing::Test
{
protected:
    void SetUp() override
    {
        appresources::setResourcePathForTesting(path(QStringLiteral("res")));
        QDir().mkpath(path(QStringLiteral("res")));
        ZVAppDelegate::sharedDelegate()->setSourceTmpPath(path(QStringLiteral("work")));
    }
    void TearDown() override
    {
        // The resource path, the backing scale and the remembered screen scale outlast a fixture,
        // so they are put back for the tests that follow.
        appresources::setResourcePathForTesting(QString());
        Screen::setBackingScaleFactorForTesting(0);
        ZVSkinEditorSourceLoader::forgetScreenScaleForTesting();
    }

    QString path(const QString &relative) const { return m_dir.filePath(relative); }

    // A package saved by the package writer from a skin whose background is "bg.png" (8 x 6,
    // red) with its "@2x" twin (16 x 12 points of pixels, blue).
    QString package(const QString &name, const QString &skinName = QStringLiteral("测试皮肤"))
    {
        // The package name is part of the source folder's name, so two packages made in one test
        // do not mix their pictures.
        const QString source = path(QStringLiteral("source-") + name);
        const QString skin = source + QStringLiteral("/Skin");
        QDir().mkpath(skin);
        writePng(skin + QStringLiteral("/bg.png"), 8, 6, qRgb(255, 0, 0));
        writePng(skin + QStringLiteral("/bg@2x.png"), 16, 12, qRgb(0, 0, 255));
        ZVSkinPathHelper &helper = ZVSkinPathHelper::defaultHelper();
        const QString previous = helper.pathToSkin();
        // The shared path helper points at the source pictures only while the model is built. The
        // earlier path returns right after, so making a package does not redirect a skin that is
        // already open.
        helper.setPathToSkin(skin);
        const auto skinData = QSharedPointer<ZVSkinData>::create(description(QStringLiteral("1.0.0"), skinName));
        helper.setPathToSkin(previous);
        const ZVSKinEditorSkinObject skinObject(skinData);
        const QString packagePath = path(name);
        ZVError error;
        // A write failure is recorded but does not stop the helper: the path is returned either
        // way, and the install that follows then fails too.
        EXPECT_TRUE(ZVSkinEditorSkinFileUtility::writeFile(packagePath, source, &skinObject, &error))
            << error.code() << " " << error.userInfo().value(QStringLiteral("message")).toString().toStdString();
        return packagePath;
    }

    // Installs a package into `work` and opens it.
    void open(const QString &packagePath, const QString &work)
    {
        // The loader reads an unpacked folder, not a package, so the install has to succeed before
        // the load is tried.
        ASSERT_TRUE(ZVSkinEditorSkinFileUtility::installSkin(packagePath, 0, work));
        ZVError error;
        ASSERT_TRUE(ZVSkinEditorSkinLoader::defaultLoader().loadSkinAtPath(work, &error))
            << error.domain().toStdString() << " " << error.code();
    }

private:
    QTemporaryDir m_dir;
};

// Follows one successful load through every shared object that should now refer to the new skin,
// then edits the model to see that undo is listening.
TEST_F(EditorSkinLoader, OpensAnInstalledPackageAsTheDocument)
{
    ZVUndoStack *stack = ZVUndoStack::sharedInstance();
    // A record left from before the load: the count of 0 checked later shows that the load emptied
    // the stack.
    stack->push(QVariantMap{{QStringLiteral("keyPath"), QStringLiteral("x")}});
    const QString work = path(QStringLiteral("work"));
    open(package(QStringLiteral("a.zvsk")), work);

    ZVAppDelegate *delegate = ZVAppDelegate::sharedDelegate();
    ZVUndoManager *undoManager = ZVUndoManager::sharedUndoManager();
    const auto skinObject = delegate->skinObject();
    ASSERT_TRUE(skinObject);
    EXPECT_EQ(undoManager->skinObj(), skinObject);
    EXPECT_EQ(skinObject->skinData()->additInfo()->value(QStringLiteral("SkinName")), QStringLiteral("测试皮肤"));
    // The writer saved the pictures under their canonical names, with the "@2x" twin.
    EXPECT_EQ(background(skinObject)->imgName(), QStringLiteral("skin.png"));
    EXPECT_EQ(background(skinObject)->seRetinaImageName(), QStringLiteral("skin@2x.png"));

    // A fresh history, and the values as first loaded in a model of their own.
    EXPECT_EQ(stack->count(), 0);
    EXPECT_FALSE(stack->needSave());
    const auto pristine = undoManager->defaultSkinData();
    ASSERT_TRUE(pristine);
    // The default data must be a separate model, down to its nodes. If it shared nodes with the
    // open skin, an edit would change the default values as well. The equal property lists below
    // show that the content is nevertheless the same.
    EXPECT_NE(pristine, skinObject->skinData());
    EXPECT_NE(pristine->candViewNode(), skinObject->skinData()->candViewNode());
    EXPECT_EQ(ZVSkinEditorSkinFileUtility::skinPlist(ZVSKinEditorSkinObject(pristine)),
              ZVSkinEditorSkinFileUtility::skinPlist(*skinObject));

    // The picture source and the path helper serve the skin folder.
    const QString skinFolder = work + QStringLiteral("/Skin");
    const auto source = ZVSkinEditorSourceLoader::defaultLoader();
    EXPECT_EQ(delegate->srcLoader(), source);
    EXPECT_EQ(source->pathToSkin(), skinFolder);
    EXPECT_EQ(ZVSkinPathHelper::defaultHelper().pathToSkin(), skinFolder);
    // The size in points stays 8 x 6 at both scales while the pixels differ: at scale 2 the "@2x"
    // picture gives 16 / 2 = 8, at scale 1 the plain one gives 8 / 1 = 8.
    for (const bool retina : {true, false}) {
        Screen::setBackingScaleFactorForTesting(retina ? 2 : 1);
        // The remembered scale has to be dropped after the factor changes, or the second round
        // could still be answered with the scale of the first.
        ZVSkinEditorSourceLoader::forgetScreenScaleForTesting();
        const auto frames = source->animationFramesByName(background(skinObject)->imgName());
        ASSERT_TRUE(frames);
        EXPECT_EQ(frames->scaleFactor(), retina ? 2.0f : 1.0f);
        EXPECT_EQ(frames->size(), (Size{8, 6}));
        EXPECT_EQ(frames->frames().first().image().pixelsWide(), retina ? 16 : 8);
    }

    // Undo observes the new model.
    background(skinObject)->setImgName(QStringLiteral("other.png"));
    EXPECT_EQ(stack->count(), 1);
    EXPECT_TRUE(stack->needSave());
}

// Opens a good skin, edits it, then runs a table of broken work folders through the loader. After
// each one the reported error and all the shared state are compared with what was there before.
TEST_F(EditorSkinLoader, FailedLoadsLeaveTheOpenSkinAsItWas)
{
    const QString open = path(QStringLiteral("work"));
    // The local string named open hides the fixture's method, so the call needs this->.
    this->open(package(QStringLiteral("a.zvsk")), open);
    const QString openSkin = open + QStringLiteral("/Skin");
    ZVAppDelegate *delegate = ZVAppDelegate::sharedDelegate();
    const auto openObject = delegate->skinObject();
    const auto openPristine = ZVUndoManager::sharedUndoManager()->defaultSkinData();
    // The edit gives a failing load something to lose: if it cleared the history or marked it as
    // saved, the count or needSave check would show it.
    background(openObject)->setImgName(QStringLiteral("edited.png"));  // one undo record
    const QByteArray list = PropertyList::toData(QVariantList{QStringLiteral("not a dictionary")});
    const QByteArray oldProtocol = PropertyList::toData(description(QStringLiteral("1.0"), QStringLiteral("x")));

    // One row of the table: make lays out the broken folder at the given path, and the last three
    // fields are the error expected from loading it.
    struct Case {
        const char *what;
        std::function<void(const QString &work)> make;
        QString domain;
        qint64 code;
        QVariantMap userInfo;
    };
    const QVariantMap incomplete{{QString(), QStringLiteral("皮肤不完整")}};
    const QVariantMap noDescription{{QStringLiteral("ErrorReason"), QStringLiteral("SkinIncomplete")}};
    // The code tells how far the load got. 1010 means no skin.plist directly inside a Skin folder,
    // 901 a description that gives no dictionary, 905 a dictionary with a refused protocol. The
    // "Skin.PLIST" row reaches 905 rather than 1010, so the name is matched without regard to
    // capitals. In the last two rows the load returns false and the error stays empty.
    const Case cases[] = {
        {"no folder Skin", [](const QString &w) { QDir().mkpath(w); }, "LoadSkinErr", 1010, incomplete},
        {"a file named Skin", [](const QString &w) { writeBytes(w + "/Skin", "x"); }, "LoadSkinErr", 1010, incomplete},
        {"Skin without skin.plist", [](const QString &w) { writePng(w + "/Skin/bg.png", 2, 2, 0); }, "LoadSkinErr", 1010,
         incomplete},
        {"skin.plist in a sub-folder", [&](const QString &w) { writeBytes(w + "/Skin/inner/skin.plist", oldProtocol); },
         "LoadSkinErr", 1010, incomplete},
        {"a list instead of a dictionary", [&](const QString &w) { writeBytes(w + "/Skin/skin.plist", list); },
         "LoadSkinError", 901, noDescription},
        {"a malformed description", [](const QString &w) { writeBytes(w + "/Skin/skin.plist", "<plist><dict>"); },
         "LoadSkinError", 901, noDescription},
        {"an unsupported protocol", [&](const QString &w) { writeBytes(w + "/Skin/Skin.PLIST", oldProtocol); },
         "InstallSkin", 905, {{QStringLiteral("installError"), QStringLiteral("不支持当前的皮肤")}}},
        {"a file as the work folder", [](const QString &w) { writeBytes(w, "x"); }, QString(), 0, {}},
        {"no work folder", [](const QString &) {}, QString(), 0, {}},
    };
    int n = 0;
    for (const Case &c : cases) {
        // A numbered folder for each row keeps the files of one case out of the next. The folder
        // does not exist until make creates it.
        const QString work = path(QStringLiteral("failing-%1").arg(n++));
        c.make(work);
        ZVError error;
        EXPECT_FALSE(ZVSkinEditorSkinLoader::defaultLoader().loadSkinAtPath(work, &error)) << c.what;
        EXPECT_EQ(error, ZVError(c.domain, c.code, c.userInfo)) << c.what;

        // The document is compared by pointer, so reloading an equal skin would also count as a
        // change.
        EXPECT_EQ(delegate->skinObject(), openObject) << c.what;
        EXPECT_EQ(ZVUndoManager::sharedUndoManager()->skinObj(), openObject) << c.what;
        EXPECT_EQ(ZVUndoManager::sharedUndoManager()->defaultSkinData(), openPristine) << c.what;
        EXPECT_EQ(ZVUndoStack::sharedInstance()->count(), 1) << c.what;
        EXPECT_TRUE(ZVUndoStack::sharedInstance()->needSave()) << c.what;
        EXPECT_EQ(ZVSkinEditorSourceLoader::defaultLoader()->pathToSkin(), openSkin) << c.what;
        EXPECT_EQ(ZVSkinPathHelper::defaultHelper().pathToSkin(), openSkin) << c.what;
    }
}

TEST_F(EditorSkinLoader, DescriptionNamedWithOtherCapitalsLoads)
{
    const QString work = path(QStringLiteral("upper"));
    ASSERT_TRUE(ZVSkinEditorSkinFileUtility::installSkin(package(QStringLiteral("u.zvsk")), 0, work));
    // The package writer names the file in small letters. The rename must succeed, or the load
    // below would prove nothing about capitals.
    ASSERT_TRUE(QFile::rename(work + QStringLiteral("/Skin/skin.plist"), work + QStringLiteral("/Skin/SKIN.PLIST")));
    EXPECT_TRUE(ZVSkinEditorSkinLoader::defaultLoader().loadSkinAtPath(work));
    // The picture name comes from the renamed description, so this shows that it was really read.
    EXPECT_EQ(background(ZVAppDelegate::sharedDelegate()->skinObject())->imgName(), QStringLiteral("skin.png"));
}

} // namespace
