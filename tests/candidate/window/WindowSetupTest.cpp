// The candidate window's set-up, its engines and skins, the adorning list, the page buttons'
// clicks, the Info.plist flag and the system-skin check.

#include "WindowFixture.h"

#include "ApplicationResources.h"
#include "MouseEvent.h"
#include "PropertyList.h"
#include "UserDefaults.h"
#include "View.h"
#include "Window.h"
#include "WindowHost.h"
#include "ZVAnimBackgroundView.h"
#include "ZVAnimImageBtn.h"
#include "ZVCandTextView.h"
#include "ZVCommonTipView.h"
#include "ZVInputMethodUtils.h"
#include "ZVMacSkinLayoutEngine.h"
#include "ZVPCSkinLayoutEngine.h"
#include "ZVPinyinTextView.h"

#include <QDir>
#include <QVariantList>
#include <QVariantMap>

namespace {

TEST_F(CandidateWindow, SetUpStacksTheSubViewsWithoutAnEngine)
{
    const QList<View *> expected{window->bgView(), window->candisView(), window->pageUpBtn(),
                                 window->pageDownBtn(), window->pinyinView(), window->comTipView()};
    EXPECT_EQ(window->subviews(), expected);
    EXPECT_EQ(window->bgView()->autoresizingMask(), View::MinYMargin);
    EXPECT_TRUE(window->comTipView()->isHidden());
    EXPECT_FALSE(window->isComTip());
    EXPECT_TRUE(window->candisView()->withoutAnimation());

    // No skin yet: a Mac window with nothing to forward to.
    EXPECT_TRUE(window->isMacSkin());
    EXPECT_EQ(window->currentSkinEngine(), nullptr);
    EXPECT_TRUE(window->currentFont().isNull());
    EXPECT_EQ(window->anchorPoint(), Point());
    EXPECT_EQ(window->adorningViewAtIndex(-1), nullptr);
    EXPECT_EQ(window->adorningViewAtIndex(0), nullptr);
}

TEST_F(CandidateWindow, EachKindOfSkinKeepsItsOneEngine)
{
    skin->setCharNodesArr({imageLayer({"deco.png"}, 11, padding(0, 0, 0, 0), 4)});
    setMacSkin();
    ZVMacSkinLayoutEngine *mac = window->macSkinEngine();
    ASSERT_NE(mac, nullptr);
    EXPECT_TRUE(window->isMacSkin());
    const _ZVPadding vModePadding = mac->vModeCandPadding();
    EXPECT_EQ((std::array{vModePadding.left, vModePadding.right, vModePadding.top, vModePadding.bottom}),
              (std::array{10.0f, 50.0f, 10.0f, 10.0f}));
    ASSERT_EQ(window->adorningViews().size(), 1);
    EXPECT_EQ(window->adorningViewAtIndex(1), nullptr);

    // A PC skin: the Mac engine lets its skin go but stays.
    setPcSkin();
    EXPECT_FALSE(window->isMacSkin());
    EXPECT_EQ(window->currentSkinEngine(), window->pcSkinEngine());
    EXPECT_EQ(window->macSkinEngine(), mac);
    EXPECT_TRUE(mac->macSkin().isNull());
    EXPECT_EQ(window->adorningViews().size(), 2) << "the PC skin's passport and menu buttons";

    // Back to a Mac skin: the same engine, whose V-mode padding is not set again.
    mac->setVModeCandPadding(_ZVPadding{1, 2, 3, 4});
    setMacSkin();
    EXPECT_TRUE(window->isMacSkin());
    EXPECT_EQ(window->macSkinEngine(), mac);
    EXPECT_EQ(mac->vModeCandPadding().right, 2.0f);
    EXPECT_EQ(window->adorningViews().size(), 1) << "the PC buttons are gone";
}

TEST_F(CandidateWindow, SkinNameAndIdAreKeptInTheMacEngineOnly)
{
    setPcSkin();
    window->setSkinName(QStringLiteral("经典"), QStringLiteral("sys1"));
    EXPECT_EQ(window->macSkinEngine(), nullptr);
    EXPECT_TRUE(window->pcSkinEngine()->skinName().isEmpty());

    setMacSkin();
    setPcSkin();
    window->setSkinName(QStringLiteral("经典"), QStringLiteral("sys1"));
    EXPECT_EQ(window->macSkinEngine()->skinName(), QStringLiteral("经典"));
    EXPECT_EQ(window->macSkinEngine()->skinID(), QStringLiteral("sys1"));
}

TEST_F(CandidateWindow, LeavingVModeStacksTheViewsByLevelAgain)
{
    setMacSkin();
    const QList<View *> byLevel = window->subviews();
    window->setIsVmode(true);
    const QList<View *> vMode = window->subviews();
    EXPECT_EQ(vMode.mid(vMode.size() - 2), (QList<View *>{window->pageUpBtn(), window->pageDownBtn()}));
    EXPECT_TRUE(window->candisView()->isVMode());
    window->setIsVmode(false);
    EXPECT_EQ(window->subviews(), byLevel);
    EXPECT_FALSE(window->candisView()->isVMode());
}

// A click in the middle of the page-up button of a laid-out window shown in a Window.
struct PageClickCase
{
    const char *name;
    bool active;
    bool shown;
    bool viewHidden;
    int pageUps;
};

class PageButtonClick : public CandidateWindow, public testing::WithParamInterface<PageClickCase>
{
};

TEST_P(PageButtonClick, TurnsThePageOnlyOnAnActiveButtonOnScreen)
{
    const PageClickCase &c = GetParam();
    owner.provided = {ZVCandidateUIDelegateProtocal::Optional::closeCandidateTipsAtIndex};
    Window host(Rect(0, 0, 400, 200));
    host.setContentView(new View(Rect(0, 0, 400, 200)));
    host.contentView()->addSubview(window);
    // The fixture deletes the window: take it out of the host's tree first.
    struct Detach
    {
        View *view;
        ~Detach() { view->removeFromSuperview(); }
    } detach{window};
    std::unique_ptr<WindowHost> screen;
    if (c.shown) {
        screen = std::make_unique<WindowHost>(&host);
        screen->show();
    }
    setMacSkin();
    window->updateView();
    window->setCanPageUp(c.active);
    model.pageUps = 0;
    owner.told.clear();
    const Rect button = window->pageUpBtn()->frame();
    const Point inButton = window->convertPointToView(Point{button.origin.x + 5, button.origin.y + button.size.height - 1}, nullptr);
    ASSERT_EQ(host.contentView()->hitTest(inButton), window->pageUpBtn());
    // A click reaches the button of a hidden window view only when sent to it directly.
    window->setHidden(c.viewHidden);
    const MouseEvent down(MouseEvent::Type::MouseDown, inButton, &host);
    const MouseEvent up(MouseEvent::Type::MouseUp, inButton, &host);
    if (c.viewHidden) {
        window->pageUpBtn()->mouseDown(down);
        window->pageUpBtn()->mouseUp(up);
    } else {
        host.sendEvent(down);
        host.sendEvent(up);
    }


    EXPECT_EQ(model.pageUps, c.pageUps);
    EXPECT_EQ(owner.told, (c.pageUps ? QStringList{"closeTips -1", "refresh"} : QStringList()));
}

INSTANTIATE_TEST_SUITE_P(Cases, PageButtonClick,
                         testing::Values(PageClickCase{"active", true, true, false, 1},
                                         PageClickCase{"inactive", false, true, false, 0},
                                         PageClickCase{"notShown", true, false, false, 0},
                                         PageClickCase{"viewHidden", true, true, true, 0}),
                         [](const auto &info) { return std::string(info.param.name); });

// The window holds neither its model nor its owner: once they are gone it and its sub-views see
// none, and everything still works.
TEST_F(CandidateWindow, AGoneModelOrOwnerReadsAsNone)
{
    auto gone = std::make_unique<TestCandidates>();
    auto goneOwner = std::make_unique<TestWindowOwner>();
    window->setDataSource(gone.get());
    window->setDelegate(goneOwner.get());
    setMacSkin();
    ASSERT_FALSE(window->capture().isNull());
    gone.reset();
    goneOwner.reset();
    EXPECT_EQ(window->dataSource(), nullptr);
    EXPECT_EQ(window->delegate(), nullptr);
    EXPECT_EQ(window->candisView()->dataSource(), nullptr);
    EXPECT_EQ(window->pinyinView()->dataSource(), nullptr);
    window->updateView();
    window->selecteCandidateAtIndex(1);
    window->buttonInTipViewClick(2);
    EXPECT_TRUE(window->capture().isNull()) << "no candidates without a model";

    // The sub-views' delegate is the window itself: gone with it.
    ZVCandTextView *candidates = window->candisView();
    ZVCommonTipView *tipBar = window->comTipView();
    EXPECT_EQ(candidates->delegate(), window);
    EXPECT_EQ(tipBar->delegate(), window);
    window->removeFromSuperview();
    candidates->removeFromSuperview();
    tipBar->removeFromSuperview();
    delete window;
    window = nullptr;
    EXPECT_EQ(candidates->delegate(), nullptr);
    EXPECT_EQ(tipBar->delegate(), nullptr);
    delete candidates;
    delete tipBar;
}

// The application's Info.plist says whether a click on a fetch-more mark fetches more.
TEST_F(CandidateWindow, FetchMoreActionStyleComesFromTheInfoPlist)
{
    QTemporaryDir resources;
    appresources::setResourcePathForTesting(resources.path());
    const QString info = resources.filePath(QStringLiteral("Info.plist"));
    struct Case
    {
        QVariant plist;
        qint32 style;
    };
    const QList<Case> cases{
        {QVariantMap{{"ZVCandiTipClick", true}}, 1},
        {QVariantMap{{"ZVCandiTipClick", false}}, 0},
        {QVariantMap{{"CFBundleName", "editor"}}, 0},
        {QVariant(), 0}, // no Info.plist
    };
    for (const Case &c : cases) {
        QFile::remove(info);
        if (c.plist.isValid()) {
            ASSERT_TRUE(PropertyList::write(info, c.plist));
        }
        std::unique_ptr<ZVCandidatesView3> made(newWindow());
        // A window gone before the answer arrives is not told.
        delete newWindow();
        QThreadPool::globalInstance()->waitForDone();
        clock->runPending();
        EXPECT_EQ(made->fetchMoreActionStyle(), c.style);
        EXPECT_EQ(made->candisView()->fetchMoreActionStyle(), c.style);
    }
    appresources::setResourcePathForTesting(QString());
}

// Whether a skin is one of the input method's own, by its folder, id and name.
TEST_F(CandidateWindow, SystemSkinsAreFoundByFolderIdOrName)
{
    QTemporaryDir dir;
    UserDefaults::useFileForTesting(dir.filePath("defaults.ini"));
    const QString bundle = dir.filePath("ZorviInput.app");
    ASSERT_TRUE(QDir().mkpath(bundle + "/Contents/Resources/Skins"));
    ASSERT_TRUE(PropertyList::write(bundle + "/Contents/Resources/SystemSkins.plist",
                                    QVariantList{QVariantMap{{"SkinID", "sys1"}, {"SkinName", "经典"}},
                                                 QVariantMap{{"SkinID", ""}, {"SkinName", "蓝色"}}}));
    setMacSkin();
    struct Case
    {
        const char *name;
        const char *id;
        QString path;
        bool installed;
        bool systemSkin;
        bool defaultSkin;
    };
    const QString own = bundle + "/Contents/Resources/Skins/blue";
    const QString elsewhere = dir.filePath("mine");
    const QList<Case> cases{
        {"", "", own, true, false, false},          // nothing to go by
        {"x", "", own, true, true, true},            // in the input method's own folder
        {"x", "sys1", elsewhere, true, true, false}, // listed id
        {"蓝色", "other", elsewhere, true, true, false}, // the name of an entry without an id
        {"经典", "other", elsewhere, true, false, false}, // the entry's own id differs
        {"经典", "sys1", elsewhere, false, false, false}, // no input method installed
    };
    for (const Case &c : cases) {
        if (c.installed)
            UserDefaults::standard().setValue(kInputMethodBundlePathKey, bundle);
        else
            UserDefaults::standard().remove(kInputMethodBundlePathKey);
        window->setSkinName(QString::fromUtf8(c.name), QString::fromUtf8(c.id));
        window->setIsSystemSkin(!c.systemSkin);
        window->setIsDefaultSkins(!c.defaultSkin);
        window->checkSkinTypeWithSkinPath(c.path);
        EXPECT_EQ(window->isSystemSkin(), c.systemSkin) << c.name << " " << c.id;
        EXPECT_EQ(window->isDefaultSkins(), c.defaultSkin) << c.name << " " << c.id;
    }
    UserDefaults::useFileForTesting(QString());
}

} // namespace
