// The candidate window: set-up, skins and their engines, the sub-views and the adorning list.

#include "ZVCandidatesView3.h"

#include "ApplicationResources.h"
#include "MainQueue.h"
#include "PathText.h"
#include "PropertyList.h"
#include "Value.h"
#include "ViewAnimation.h"
#include "Window.h"
#include "ZVAnimBackgroundView.h"
#include "ZVAnimImageBtn.h"
#include "ZVCandTextView.h"
#include "ZVCandidateDataSourceProtocol.h"
#include "ZVCandidateRunLog.h"
#include "ZVCandidateUIDelegateProtocal.h"
#include "ZVCommonTipView.h"
#include "ZVInputMethodUtils.h"
#include "ZVMacSkinLayoutEngine.h"
#include "ZVPCSkinLayoutEngine.h"
#include "ZVPinyinTextView.h"

#include <QFileInfo>
#include <QPointer>
#include <QThreadPool>

#include <utility>

namespace {

constexpr qint64 kLog = candlog::kCandidatesViewLogType;

// The skin model's V-mode padding of the input method's window: left, right, top, bottom.
constexpr _ZVPadding kVModeCandPadding{10, 50, 10, 10};

} // namespace

ZVCandidatesView3::ZVCandidatesView3(const Rect &frame) : ZVShadowView(frame)
{
    // Creates every fixed sub-view, which is why the setters below use those pointers without a
    // null test.
    setup();
}

ZVCandidatesView3::~ZVCandidatesView3()
{
    // The list is emptied before the first stop, so code that reaches arrOfAnimations() while an
    // animation stops cannot disturb this loop.
    const QList<std::shared_ptr<ViewAnimation>> running = std::exchange(m_arrOfAnimations, {});
    for (const std::shared_ptr<ViewAnimation> &animation : running)
        animation->stopAnimation();
    removeAllAdorningView();
    // The sub-views go with the view tree after this window's delegate part has gone, so they
    // see no delegate by then.
}

void ZVCandidatesView3::setup()
{
    m_bgView = new ZVAnimBackgroundView();
    // Only the bottom margin is flexible: the background keeps its distance to the top.
    m_bgView->setAutoresizingMask(MinYMargin);
    m_pinyinView = new ZVPinyinTextView();
    m_candisView = new ZVCandTextView();
    m_candisView->setDelegate(this);
    m_candisView->setWithoutAnimation(true);
    m_pageUpBtn = new ZVAnimImageBtn();
    m_pageDownBtn = new ZVAnimImageBtn();
    m_comTipView = new ZVCommonTipView();
    m_comTipView->setDelegate(this);

    // From the back: background, candidates, page-up, page-down, composition line, tip bar
    // (the engines stack them by level later).
    addSubview(m_bgView);
    // Each Above insertion lands directly over the background and pushes the earlier ones forward:
    // tip bar, then composition line under it, then candidates under that. The two buttons then
    // slip in just below the composition line, which gives the order listed. Reordering these
    // calls changes the stacking.
    addSubview(m_comTipView, Ordering::Above, m_bgView);
    addSubview(m_pinyinView, Ordering::Above, m_bgView);
    addSubview(m_candisView, Ordering::Above, m_bgView);
    addSubview(m_pageUpBtn, Ordering::Below, m_pinyinView);
    addSubview(m_pageDownBtn, Ordering::Below, m_pinyinView);

    // The buttons belong to this view, so their actions never outlive it.
    m_pageUpBtn->setOnClickAction([this] { pageButtonClicked(m_pageUpBtn, true); });
    m_pageDownBtn->setOnClickAction([this] { pageButtonClicked(m_pageDownBtn, false); });

    // The view's hidden state and the flag the engines read through isComTip() start out in
    // agreement.
    m_comTipView->setHidden(true);
    m_isComTip = false;
    readFetchMoreActionStyle();
}

void ZVCandidatesView3::readFetchMoreActionStyle()
{
    // The file is read off the main thread; the answer comes back on the main queue, where a
    // window destroyed meanwhile is simply not told.
    const QString infoPath = pathtext::appendingComponent(appresources::resourcePath(), QStringLiteral("Info.plist"));
    // The worker only carries this pointer along; it is tested and used on the main thread, where
    // the window cannot be destroyed between the test and the use.
    QPointer<ZVCandidatesView3> window(this);
    QThreadPool::globalInstance()->start([infoPath, window] {
        const QVariant info = PropertyList::read(infoPath);
        // A file that does not hold a dictionary yields an empty variant here and ends as style 0,
        // the same value the member has until the answer arrives.
        const QVariant flag = value::isDictionary(info) ? info.toMap().value(QStringLiteral("ZVCandiTipClick")) : QVariant();
        const bool tipClick = value::isNumber(flag) && flag.toBool();
        mainqueue::async([window, tipClick] {
            if (!window)
                return;
            window->m_fetchMoreActionStyle = tipClick ? 1 : 0;
            window->m_candisView->setFetchMoreActionStyle(window->m_fetchMoreActionStyle);
        });
    });
}

void ZVCandidatesView3::pageButtonClicked(ZVAnimImageBtn *button, bool pageUp)
{
    // Only an active button of a window on screen turns the page.
    Window *shownIn = window();
    if (button->status() != ZVAnimImageBtn::Active || !shownIn || !shownIn->isVisible() || isHidden())
        return;
    // The answer whether a page existed is not used: tips are closed and the owner is told to
    // refresh even when the model stayed on its page.
    if (m_dataSource) {
        if (pageUp)
            m_dataSource->pageUp();
        else
            m_dataSource->pageDown();
    }
    // -1 closes all tips, since their cell indexes refer to the candidates shown before the turn.
    closeCandidateTipsAtIndex(-1);
    if (m_delegate)
        m_delegate->refreshWindow();
}

void ZVCandidatesView3::setDataSource(ZVCandidateDataSourceProtocol *dataSource)
{
    // The window, the text view and the composition line each hold the source, so it has to be
    // changed here to keep them on the same model. No layout follows; updateView() does that.
    m_dataSource = dataSource;
    m_candisView->setDataSource(dataSource);
    m_pinyinView->setDataSource(dataSource);
}

void ZVCandidatesView3::setDelegate(ZVCandidateUIDelegateProtocal *delegate)
{
    // The sub-views are not told: they report to the window, which passes their tellings on to
    // this delegate.
    m_delegate = delegate;
}

// Skins.

void ZVCandidatesView3::setMacSkin(const QSharedPointer<ZVCandViewNode> &skin,
                                   const QSharedPointer<ZVSkinLayoutSourceLoaderProtocol> &sourceLoader)
{
    ZVCAND_LOG_BEG(kLog);
    // The engine is made once and tied to this window before it gets its first skin, as it fills
    // the window's sub-views from that skin.
    if (!m_macSkinEngine) {
        m_macSkinEngine = std::make_unique<ZVMacSkinLayoutEngine>();
        m_macSkinEngine->setCandiView(this);
        m_macSkinEngine->setVModeCandPadding(kVModeCandPadding);
    }
    // The other engine lets go first, so that the new skin is not set while views of the old one
    // are still in the window.
    if (m_pcSkinEngine)
        m_pcSkinEngine->releaseSkinResource();
    m_macSkinEngine->setSkin(skin, sourceLoader);
    // Switched last: while setSkin() runs, currentFont(), anchorPoint() and isMacSkin() still
    // answer for the engine that was current before.
    m_currentSkinEngine = m_macSkinEngine.get();
}

void ZVCandidatesView3::setPcSkin(const _ZVSkinSetting &setting,
                                  const QSharedPointer<ZVSkinLayoutSourceLoaderProtocol> &sourceLoader)
{
    ZVCAND_LOG_BEG(kLog);
    if (!m_pcSkinEngine) {
        m_pcSkinEngine = std::make_unique<ZVPCSkinLayoutEngine>();
        m_pcSkinEngine->setCandiView(this);
    }
    if (m_macSkinEngine)
        m_macSkinEngine->releaseSkinResource();
    // Read afresh for each skin and set before it, so setSkin() already works with the right mode;
    // false without a data source.
    m_pcSkinEngine->setSingleLineMode(m_dataSource && m_dataSource->singleLineMod());
    m_pcSkinEngine->setSkin(setting, sourceLoader);
    m_currentSkinEngine = m_pcSkinEngine.get();
}

void ZVCandidatesView3::setSkinName(const QString &name, const QString &skinID)
{
    ZVCAND_LOG_VALUE(kLog, "skinName", name);
    ZVCAND_LOG_VALUE(kLog, "skinID", skinID);
    if (!m_macSkinEngine)
        return;
    m_macSkinEngine->setSkinName(name);
    m_macSkinEngine->setSkinID(skinID);
}

bool ZVCandidatesView3::isMacSkin() const
{
    ZVCAND_LOG_BEG(kLog);
    if (!m_macSkinEngine && !m_pcSkinEngine)
        return true;
    // With only a PC engine this compares its pointer with null and gives false; with both engines
    // made, the one that got the last skin decides.
    return m_currentSkinEngine == m_macSkinEngine.get();
}

void ZVCandidatesView3::setCurrentFont(const Font &font)
{
    if (m_currentSkinEngine)
        m_currentSkinEngine->setCurrentFont(font);
    updateView();
}

Font ZVCandidatesView3::currentFont() const
{
    return m_currentSkinEngine ? m_currentSkinEngine->currentFont() : Font();
}

Font ZVCandidatesView3::defaultFont() const
{
    return m_currentSkinEngine ? m_currentSkinEngine->skinFont() : Font();
}

Point ZVCandidatesView3::anchorPoint() const
{
    return m_currentSkinEngine ? m_currentSkinEngine->anchorPoint() : Point();
}

// System skins.

QString ZVCandidatesView3::getSystemImSkinPath()
{
    ZVCAND_LOG_BEG(kLog);
    const QString bundle = GetInputMethodBundlePath();
    // An empty result, not a relative path, tells callers that there is no skin folder to compare
    // with.
    if (bundle.isEmpty())
        return QString();
    return pathtext::appendingComponent(bundle, QStringLiteral("Contents/Resources/Skins/"));
}

// Ends in one of three states: both flags true for a skin inside the input method's folder, only
// m_isSystemSkin true for one found in the list, both false otherwise. Id and name come from the
// current engine, so the skin has to be set and named before this is called.
void ZVCandidatesView3::checkSkinTypeWithSkinPath(const QString &skinPath)
{
    ZVCAND_LOG_VALUE(kLog, "skinPath", skinPath);
    const QString skinID = m_currentSkinEngine ? m_currentSkinEngine->skinID() : QString();
    const QString skinName = m_currentSkinEngine ? m_currentSkinEngine->skinName() : QString();
    const QString systemSkins = getSystemImSkinPath();
    // Tested before the path: a skin with neither id nor name counts as no system skin even when
    // it lies in the system folder.
    if (skinID.isEmpty() && skinName.isEmpty()) {
        m_isSystemSkin = false;
        m_isDefaultSkins = false;
        return;
    }
    // The emptiness test is needed because startsWith() is true for an empty prefix, which would
    // make every skin a system skin when no input method is installed.
    if (!systemSkins.isEmpty() && skinPath.startsWith(systemSkins)) {
        m_isSystemSkin = true;
        m_isDefaultSkins = true;
        return;
    }
    // Cleared before the list is looked up, so each early return below, for a missing or malformed
    // list, leaves the skin as an ordinary one.
    m_isDefaultSkins = false;
    m_isSystemSkin = false;
    if (systemSkins.isEmpty())
        return;
    const QString listPath = pathtext::appendingComponent(pathtext::deletingLastComponent(systemSkins),
                                                          QStringLiteral("SystemSkins.plist"));
    if (!QFileInfo(listPath).isFile())
        return;
    const QVariant list = PropertyList::read(listPath);
    if (!value::isArray(list))
        return;
    for (const QVariant &entry : list.toList()) {
        if (!value::isDictionary(entry))
            continue;
        const QVariantMap skin = entry.toMap();
        const QVariant id = skin.value(QStringLiteral("SkinID"));
        const bool hasID = value::isString(id) && !id.toString().isEmpty();
        // An entry with an id is compared by id alone. For a skin with id "b" and name "X", an
        // entry with id "a" and name "X" does not match, while an entry without an id and named
        // "X" does.
        const bool matches = hasID ? id.toString() == skinID
                                   : value::isString(skin.value(QStringLiteral("SkinName")))
                                         && skin.value(QStringLiteral("SkinName")).toString() == skinName;
        if (matches) {
            m_isSystemSkin = true;
            return;
        }
    }
}

ZVAnimImageBtn *ZVCandidatesView3::createDefaultSubAnimBtn()
{
    ZVCAND_LOG_BEG(kLog);
    auto *button = new ZVAnimImageBtn();
    // The view tree owns the button; the caller gets a borrowed pointer and has to set its action.
    // It is not in the adorning list unless addAdorningView() is called for it.
    addSubview(button, Ordering::Below, m_pinyinView);
    return button;
}

// Adorning views.

View *ZVCandidatesView3::adorningViewAtIndex(qint32 index) const
{
    ZVCAND_LOG_VALUE(kLog, "idx", index);
    return index >= 0 && index < m_adornings.size() ? m_adornings[index] : nullptr;
}

void ZVCandidatesView3::addAdorningView(View *view)
{
    ZVCAND_LOG_BEG(kLog);
    // Only records the view and takes over its deletion; placing it in the window is left to the
    // caller. A duplicate is refused because removeAllAdorningView() would delete it twice.
    if (view && !m_adornings.contains(view))
        m_adornings.append(view);
}

void ZVCandidatesView3::removeAdorningView(View *view)
{
    ZVCAND_LOG_BEG(kLog);
    // A view that is not in the list is left alone, neither detached nor deleted. One that is
    // leaves the list before its deletion, so the list holds no dangling pointer.
    if (!view || !m_adornings.removeOne(view))
        return;
    view->removeFromSuperview();
    delete view;
}

void ZVCandidatesView3::removeAllAdorningView()
{
    ZVCAND_LOG_BEG(kLog);
    // Emptied first, so anything that asks for adorning views during the deletions finds none
    // instead of a half-deleted list.
    const QList<View *> views = std::exchange(m_adornings, {});
    for (View *view : views) {
        view->removeFromSuperview();
        delete view;
    }
}

// What the engines ask.

Font ZVCandidatesView3::userPreferedFont()
{
    ZVCAND_LOG_BEG(kLog);
    return m_dataSource ? m_dataSource->userPreferedFont() : Font();
}

bool ZVCandidatesView3::singleLine()
{
    ZVCAND_LOG_BEG(kLog);
    return m_dataSource && m_dataSource->singleLineMod();
}

void ZVCandidatesView3::setIsVmode(bool on)
{
    ZVCAND_LOG_VALUE(kLog, "isVmode", on);
    // Compared with the old m_isVMode, so views are restacked only on a real change; a repeated
    // call with the same value just passes it on. m_isSystemSkin is read at this moment, so the
    // skin type should be settled before.
    if (on && !m_isVMode && !m_isSystemSkin) {
        // Adding a view without an ordering puts it in front, so page-down ends up foremost with
        // page-up right behind it.
        addSubview(m_pageUpBtn);
        addSubview(m_pageDownBtn);
    } else if (!on && m_isVMode && !m_isSystemSkin && m_macSkinEngine
               && m_currentSkinEngine == m_macSkinEngine.get()) {
        // Runs while isVmode() still answers true, as the flag is stored only afterwards.
        m_macSkinEngine->viewsLevelSort();
    }
    m_isVMode = on;
    m_candisView->setIsVMode(on);
}

void ZVCandidatesView3::setShouldVModeTip(bool on)
{
    ZVCAND_LOG_VALUE(kLog, "shouldVModeTip", on);
    // Held twice: the engines read it from the window, the text view uses its own copy, so both
    // must be set together.
    m_shouldVModeTip = on;
    m_candisView->setShouldVModeTip(on);
}

void ZVCandidatesView3::setShouldUModeTip(bool on)
{
    ZVCAND_LOG_VALUE(kLog, "shouldUModeTip", on);
    // Independent of the V-mode tip: setting one does not clear the other.
    m_shouldUModeTip = on;
    m_candisView->setShouldUModeTip(on);
}
