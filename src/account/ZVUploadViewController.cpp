/*
 * Drives the publishing of a skin: its information fields, the login sheet, the site's upload form
 * in a web view, the progress sheet and the result pages. A changed text goes through setInfoText,
 * which keeps the property, its control and the skin's dictionaries in step. popUploadView posts
 * the texts and shows the site's answer; a notification with a skin id then leads to postSkinById,
 * and further notifications open the progress sheet, close sheets or bring up a result page. The
 * reactions run on the page's thread, and one web view serves both the form and the result pages.
 */
#include "ZVUploadViewController.h"

#include "AccountPictures.h"
#include "AccountSettings.h"
#include "AccountTexts.h"
#include "ApplicationResources.h"
#include "AttributedString.h"
#include "Font.h"
#include "KVDictionary.h"
#include "KeyValueObserving.h"
#include "MainQueue.h"
#include "NibLoading.h"
#include "NotificationCenter.h"
#include "PathText.h"
#include "QueryText.h"
#include "SyncHttp.h"
#include "TextAttributes.h"
#include "ZVAppDelegate.h"
#include "ZVControlColors.h"
#include "ZVExOperations.h"
#include "ZVLoginView.h"
#include "ZVPublishHost.h"
#include "ZVSESkinUploader.h"
#include "ZVSESyncAgent.h"
#include "ZVSheetWindow.h"
#include "ZVUploadIndicatorView.h"
#include "ZVUserInfo.h"
#include "ZVWebPage.h"
#include "ZVWebView.h"

#include "ui_ZVUploadViewController.h"

#include <QApplication>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QThread>

#include <functional>

namespace {

// Tells which of the skin's two dictionaries holds a field, additInfo or authorInfo.
enum class Dictionary { Additional, Author };

// The placeholder look: "Lucida Grande" 12 in the grey 165, 165, 165.
AttributedString placeholder(const QString &text)
{
    // The named font may not be installed, in which case the system font of the same size stands
    // in.
    Font font = Font::named(QStringLiteral("Lucida Grande"), 12);
    if (font.isNull())
        font = Font::systemFont(12);
    return AttributedString(text, {{TextAttributes::font, QVariant::fromValue(font)},
                                   {TextAttributes::foregroundColor,
                                    QVariant::fromValue(Color::deviceRGB(165 / 255.0, 165 / 255.0, 165 / 255.0, 1))}});
}

} // namespace

// One information field: its text property, its control, the model entry it writes, its kind,
// limit and placeholder.
struct ZVUploadViewController::Field
{
    // Looked up by field and announced to observers, so it must be spelled exactly as in the
    // setter.
    const char *property;
    // A pointer to member instead of a control, so that one static table serves every instance of
    // the page.
    ZVTextField *Ui::ZVUploadViewController::*control;
    Dictionary dictionary;
    QString key;
    // Handed to the control, and also read by setInfoText, which stores before showing when it is
    // 2.
    qint64 type;
    qint64 limit;
    QString placeholder;
    bool singleLine;
};

ZVUploadViewController::ZVUploadViewController(ZVPublishHost &host, ZVSESyncAgent *agent, QWidget *parent)
    : QWidget(parent), m_ui(std::make_unique<Ui::ZVUploadViewController>()), m_host(&host),
      m_agent(agent ? agent : &ZVSESyncAgent::sharedInstance()), m_appDelegate(ZVAppDelegate::sharedDelegate())
{
    using namespace accounttexts;
    // The sheets start without a parent; beginSheet gives each one the window it is shown over.
    m_loginWin = new ZVSheetWindow(QSize(ZVLoginView::kWidth, ZVLoginView::kHeight), loginSheetTitle);
    m_uploadWin = new ZVSheetWindow(QSize(700, 420), publishSheetTitle);
    m_uploadIndicatorWin =
        new ZVSheetWindow(QSize(ZVUploadIndicatorView::kWidth, ZVUploadIndicatorView::kHeight), progressSheetTitle);
    m_loginView = new ZVLoginView(nullptr, m_agent);
    m_indicatorView = new ZVUploadIndicatorView;
    // The host is asked for the path whenever the callback runs, so a path that changes later is
    // picked up.
    m_exOperations = new ZVExOperations([this] { return m_host->saveSkinPath(); }, this);
    // The web engine's profile goes when the application ends; its pages must be gone by then.
    connect(qApp, &QCoreApplication::aboutToQuit, this, [this] { delete m_webView; });
    // Closing the login sheet by its close button ends it like a login would.
    connect(m_loginWin, &ZVSheetWindow::sheetClosed, this, [this] { endLoginSheet(); });

    m_ui->setupUi(this);
    // The controls exist only after setupUi, and they have their owner before setup calls
    // startBind on them.
    for (const Field &f : fields())
        (m_ui.get()->*f.control)->setOwner(this);
    nib::awake(this);
    setup();
    // Subscribing comes last, so that no notification meets a half-built page.
    subscribe();
}

ZVUploadViewController::~ZVUploadViewController()
{
    // The reactions hold a plain pointer to this page, so they are withdrawn before anything is
    // deleted.
    NotificationCenter::defaultCenter().removeObserver(this);
    // The sheets and the views they lend out may have gone with the window they were shown on.
    for (QWidget *window : std::initializer_list<QWidget *>{m_loginWin, m_uploadWin, m_uploadIndicatorWin})
        delete window;
    for (QWidget *view : std::initializer_list<QWidget *>{m_webView, m_loginView, m_indicatorView})
        delete view;
}

const QList<ZVUploadViewController::Field> &ZVUploadViewController::fields()
{
    using namespace accounttexts;
    using Ui = Ui::ZVUploadViewController;
    // A further field needs a row here, a setter with the same property name and a line in
    // refreshView; setup works from the row alone. The skin's description is kept with the
    // author's entries, not with the name and version.
    static const QList<Field> all{
        {"skinNameStr", &Ui::skinName, Dictionary::Additional, QStringLiteral("SkinName"), 0, 50, skinNamePlaceholder, true},
        {"skinVersionStr", &Ui::skinVersion, Dictionary::Additional, QStringLiteral("SkinVersion"), 2, 20,
         skinVersionPlaceholder, true},
        {"skinAuthorStr", &Ui::skinAuthor, Dictionary::Author, QStringLiteral("AuthorName"), 0, 50, skinAuthorPlaceholder,
         true},
        {"authroEmailStr", &Ui::authroEMail, Dictionary::Author, QStringLiteral("AuthorMail"), 0, 50,
         authorMailPlaceholder, true},
        {"skinDescriptionStr", &Ui::skinDescription, Dictionary::Author, QStringLiteral("SkinDescription"), 0, 400,
         skinDescriptionPlaceholder, false},
    };
    return all;
}

void ZVUploadViewController::setup()
{
    using namespace accounttexts;
    Ui::ZVUploadViewController &ui = *m_ui;
    // A plain child widget does not paint its palette's window colour unless this is on.
    setAutoFillBackground(true);
    QPalette backdrop = palette();
    backdrop.setColor(QPalette::Window, controlcolors::backdrop().toQColor());
    setPalette(backdrop);
    const std::pair<QLabel *, QString> captions[] = {{ui.skinNameLabel, skinNameLabel},
                                                     {ui.skinVersionLabel, skinVersionLabel},
                                                     {ui.skinAuthorLabel, skinAuthorLabel},
                                                     {ui.authorMailLabel, authorMailLabel},
                                                     {ui.skinDescriptionLabel, skinDescriptionLabel}};
    for (const auto &[label, text] : captions) {
        label->setText(text);
        QPalette grey = label->palette();
        grey.setColor(QPalette::WindowText, controlcolors::rgb255(135, 135, 135).toQColor());
        label->setPalette(grey);
    }

    for (const Field &f : fields()) {
        ZVTextField *control = ui.*f.control;
        control->setHasBtn(false);
        control->setSingleLine(f.singleLine);
        control->setType(f.type);
        control->setLimLen(f.limit);
        control->setEnable(true);
        control->setPlaceHolderAttributedString(placeholder(f.placeholder));
        control->setTxtValue(modelText(f));
        control->startBind();
    }

    ui.keyboardView->setBarImg(accountpictures::imageNamed(QStringLiteral("info_keyboard")));
    ui.btmBarView->setBarImg(accountpictures::imageNamed(QStringLiteral("pub_btm_bar")));
    ui.topLineView->setBarImg(accountpictures::imageNamed(QStringLiteral("pub_top_line")));
    ui.bgBtn->setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; }"));
    connect(ui.bgBtn, &QPushButton::clicked, this, &ZVUploadViewController::bgBtnClick);
}

void ZVUploadViewController::subscribe()
{
    using namespace accounttexts;
    // Every reaction runs on the main thread, whichever thread posted.
    using Reaction = std::function<void(ZVUploadViewController &, const Notification &)>;
    // A post from the page's own thread runs the reaction before post returns; one from another
    // thread is only queued, so its poster cannot count on the reaction having happened.
    const auto observe = [this](const QString &name, Reaction reaction) {
        NotificationCenter::defaultCenter().addObserver(this, name, nullptr, [this, reaction](const Notification &n) {
            if (QThread::currentThread() == thread()) {
                reaction(*this, n);
                return;
            }
            // The page may be gone when the queued task runs, and the guard then drops the task.
            // The notification is captured by value because the reference ends with the post.
            const QPointer<ZVUploadViewController> self(this);
            mainqueue::async([self, reaction, n] {
                if (self)
                    reaction(*self, n);
            });
        });
    };
    // Adapts a method without arguments for the notifications whose content does not matter.
    const auto on = [&observe](const QString &name, void (ZVUploadViewController::*reaction)()) {
        observe(name, [reaction](ZVUploadViewController &page, const Notification &) { (page.*reaction)(); });
    };
    on(kEditorLoginSuccess, &ZVUploadViewController::loginSuccess);
    on(kEditorUploadBegin, &ZVUploadViewController::beginUpload);
    // Success, logout and a changed skin close all three sheets, a cancel closes just the form's
    // sheet, and the finish of an upload just the progress sheet.
    on(kEditorUploadSuccess, &ZVUploadViewController::endSheet);
    on(kEditorUploadCancel, &ZVUploadViewController::endUploadSheet);
    on(kEditorAuthFail, &ZVUploadViewController::setUserLogOut);
    on(kEditorLogOut, &ZVUploadViewController::endSheet);
    on(kEditorSkinChanged, &ZVUploadViewController::endSheet);
    on(kEditorUploadFileMissing, &ZVUploadViewController::loadFileMissingHtml);
    on(kEditorUploadNetErr, &ZVUploadViewController::loadNetErrorHtml);
    on(kEditorUploadFileTooBig, &ZVUploadViewController::loadFileTooBigHtml);
    on(kEditorUploadServerMaintain, &ZVUploadViewController::loadServerMaintainHtml);
    // This and the plain failure below end on the same page, uploadError.html.
    on(kEditorUploadSuccessButServerFail, &ZVUploadViewController::loadUploadFailHtml);
    on(kEditorUploadFail, &ZVUploadViewController::loadUploadFailHtml);
    on(kEditorUploadFinish, &ZVUploadViewController::endUploadIndicatorSheet);
    // Registered through observe directly, since the reaction needs the skin id from the
    // notification; a missing id arrives as an empty string.
    observe(kEditorUploadSkin, [](ZVUploadViewController &page, const Notification &n) {
        page.postSkinById(n.userInfo.value(kSkinIDKey).toString());
    });
}

// ---- the information fields

const ZVUploadViewController::Field &ZVUploadViewController::field(const char *property) const
{
    for (const Field &f : fields()) {
        // Compares the characters and not the addresses, so equal literals from different places
        // match.
        if (qstrcmp(f.property, property) == 0)
            return f;
    }
    // Getting here is undefined behaviour, so callers may pass only names that stand in the table.
    Q_UNREACHABLE();
}

QString ZVUploadViewController::modelText(const Field &f) const
{
    // The skin, its data or the dictionary may each be absent, and every such case ends in the
    // same empty text.
    const auto skin = m_appDelegate->skinObject();
    const auto data = skin ? skin->skinData() : nullptr;
    const QSharedPointer<KVDictionary> dictionary =
        !data ? nullptr : f.dictionary == Dictionary::Additional ? data->additInfo() : data->authorInfo();
    const QVariant value = dictionary ? dictionary->value(f.key) : QVariant();
    // The fallback is an empty string and not a null one, a difference that setInfoText takes into
    // account.
    return value.isValid() ? value.toString() : QStringLiteral("");
}

void ZVUploadViewController::storeInModel(const Field &f, const QString &text)
{
    const auto skin = m_appDelegate->skinObject();
    const auto data = skin ? skin->skinData() : nullptr;
    // Without skin data the text lives on in the property and the control alone.
    if (!data)
        return;
    QSharedPointer<KVDictionary> dictionary = f.dictionary == Dictionary::Additional ? data->additInfo() : data->authorInfo();
    if (!dictionary) {
        // A skin without the dictionary gets one, so that what is typed is kept.
        dictionary = QSharedPointer<KVDictionary>::create();
        if (f.dictionary == Dictionary::Additional)
            data->setAdditInfo(dictionary);
        else
            data->setAuthorInfo(dictionary);
    }
    // An absent entry also converts to an empty text, so the isValid test is what lets "" be
    // recorded for a key that is not there yet. An equal value that is present is not written
    // again.
    if (dictionary->value(f.key).toString() != text || !dictionary->value(f.key).isValid())
        dictionary->setValue(f.key, text);
}

void ZVUploadViewController::setInfoText(const char *property, QString &held, const QString &text)
{
    // Null and empty count as different: a held null string followed by "" from the model passes
    // this check, is announced and puts "" into the dictionary, while a second "" returns here.
    if (text == held && text.isNull() == held.isNull())
        return;
    const Field &f = field(property);
    const QString old = held;
    // `held` is the property's own member, set before the announcement so that observers read the
    // new text. A nested call with the same text then stops at the check above, which keeps the
    // control and the property from calling each other endlessly.
    held = text;
    kvo::didChangeValueForKey(this, property, old, text);
    ZVTextField *control = m_ui.get()->*f.control;
    // The version is stored before it is shown, the others the other way round.
    if (f.type == 2)
        storeInModel(f, text);
    control->setTxtValue(text);
    if (f.type != 2)
        storeInModel(f, text);
}

void ZVUploadViewController::setSkinNameStr(const QString &text)
{
    setInfoText("skinNameStr", m_skinNameStr, text);
}

void ZVUploadViewController::setSkinVersionStr(const QString &text)
{
    setInfoText("skinVersionStr", m_skinVersionStr, text);
}

void ZVUploadViewController::setSkinAuthorStr(const QString &text)
{
    setInfoText("skinAuthorStr", m_skinAuthorStr, text);
}

void ZVUploadViewController::setAuthroEmailStr(const QString &text)
{
    setInfoText("authroEmailStr", m_authroEmailStr, text);
}

void ZVUploadViewController::setSkinDescriptionStr(const QString &text)
{
    setInfoText("skinDescriptionStr", m_skinDescriptionStr, text);
}

// Pulls the current skin's texts through the setters, so a field whose text is unchanged causes no
// announcement, and a changed one reaches both its observers and its control.
void ZVUploadViewController::refreshView()
{
    setSkinNameStr(modelText(field("skinNameStr")));
    setSkinVersionStr(modelText(field("skinVersionStr")));
    setSkinAuthorStr(modelText(field("skinAuthorStr")));
    setAuthroEmailStr(modelText(field("authroEmailStr")));
    setSkinDescriptionStr(modelText(field("skinDescriptionStr")));
}

ZVSheetWindow *ZVUploadViewController::loginWin() const { return m_loginWin; }
ZVSheetWindow *ZVUploadViewController::uploadWin() const { return m_uploadWin; }
ZVSheetWindow *ZVUploadViewController::uploadIndicatorWin() const { return m_uploadIndicatorWin; }
ZVWebView *ZVUploadViewController::webView()
{
    // The web engine starts with the first page that is made, so only when publishing needs it.
    if (!m_webView) {
        m_webView = new ZVWebView;
        m_webView->resize(700, 420);
        m_webPage = new ZVWebPage(m_exOperations, QStringLiteral("ExOperations"), ZVExOperations::scriptMethods(),
                                  m_webView);
        m_webView->setPage(m_webPage);
        // The form's request goes through the same main manager, so the page and that request draw
        // on one set of cookies.
        m_webPage->shareCookiesWith(accountnet::mainManager().cookieJar());
    }
    return m_webView;
}

ZVWebPage *ZVUploadViewController::webPage()
{
    // Called for its side effect: it makes the page on first use.
    webView();
    return m_webPage;
}
ZVLoginView *ZVUploadViewController::loginView() const { return m_loginView; }
ZVUploadIndicatorView *ZVUploadViewController::indicatorView() const { return m_indicatorView; }
ZVTextField *ZVUploadViewController::skinName() const { return m_ui->skinName; }
ZVTextField *ZVUploadViewController::skinVersion() const { return m_ui->skinVersion; }
ZVTextField *ZVUploadViewController::skinAuthor() const { return m_ui->skinAuthor; }
ZVTextField *ZVUploadViewController::authroEMail() const { return m_ui->authroEMail; }
ZVTextField *ZVUploadViewController::skinDescription() const { return m_ui->skinDescription; }
QPushButton *ZVUploadViewController::bgBtn() const { return m_ui->bgBtn; }
ZVShadowBarView *ZVUploadViewController::keyboardView() const { return m_ui->keyboardView; }
ZVShadowBarView *ZVUploadViewController::btmBarView() const { return m_ui->btmBarView; }
ZVShadowBarView *ZVUploadViewController::topLineView() const { return m_ui->topLineView; }

void ZVUploadViewController::bgBtnClick()
{
    // Taking the focus moves it out of the text field that had it.
    m_ui->bgBtn->setFocus(Qt::MouseFocusReason);
}

// ---- sheets

void ZVUploadViewController::setMenuClick(bool menuClick)
{
    // Read by loginSuccess: when true, a login ends there and does not go on to the publish sheet.
    m_menuClick = menuClick;
}

void ZVUploadViewController::popUpLoginView(QWidget *window)
{
    // Costs nothing on repeated calls, as the sheet returns at once for a view it already holds.
    m_loginWin->setContentView(m_loginView);
    m_loginWin->beginSheet(window);
}

void ZVUploadViewController::loginSuccess()
{
    // The login sheet goes first, so that the publish sheet does not open on the same window
    // beneath it. Publishing goes on only when the login did not come from the menu and the host
    // reports the skin as saved.
    endLoginSheet();
    if (!m_menuClick && m_host->isSaveSkin())
        popUploadView(m_host->window());
}

void ZVUploadViewController::endLoginSheet()
{
    // Posted before the sheet is hidden and on every call, also when endSheet runs with no login
    // sheet up, so observers must cope with repeats.
    NotificationCenter::defaultCenter().post(accounttexts::kEditorUserEndLoginSheet);
    m_loginWin->endSheet();
}

void ZVUploadViewController::endUploadSheet()
{
    m_uploadWin->endSheet();
}

void ZVUploadViewController::endUploadIndicatorSheet()
{
    m_uploadIndicatorWin->endSheet();
}

void ZVUploadViewController::endSheet()
{
    // It does not matter which sheets are up, since hiding a hidden one has no effect.
    endLoginSheet();
    endUploadSheet();
    endUploadIndicatorSheet();
}

void ZVUploadViewController::trustCurrentSites()
{
    // Covers the two places that the shown pages come from, the skin site and the resources
    // folder. The site's root is read again on each call, so a changed setting takes effect with
    // the next page.
    webPage()->setTrusted({ZVWebPage::originOf(QUrl(accountsettings::skinSiteRoot()))}, appresources::resourcePath());
}

void ZVUploadViewController::popUploadView(QWidget *window)
{
    // Just the name and the description are required; an empty version, author or mail is sent as
    // it is. The check precedes the request, so an incomplete form costs no network wait.
    if (m_skinNameStr.isEmpty() || m_skinDescriptionStr.isEmpty()) {
        m_host->alert(window, accounttexts::missingInfoAlert);
        return;
    }
    const QUrl form = querytext::address(accountsettings::skinSiteRoot(), QByteArrayLiteral("/skins/api/macupload/index.php"));
    const QByteArray body = querytext::query({{"name", m_skinNameStr},
                                              {"version", m_skinVersionStr},
                                              {"author", m_skinAuthorStr},
                                              {"email", m_authroEmailStr},
                                              {"desc", m_skinDescriptionStr},
                                              {"userid", m_agent->store().userName()}});
    QNetworkRequest request(form);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
    // Waits for the answer or the time-out, so what the sheet will show is settled before it
    // opens.
    const HttpResult reply = synchttp::send(accountnet::mainManager(), request, QByteArrayLiteral("POST"), body, kFormTimeoutMs);

    trustCurrentSites();
    if (reply.completed) {
        // The site's page, whatever its status, with the form's address as its own.
        webPage()->offerCookies(form);
        // Local pages turn this off on the same web view, so each path sets it anew.
        webPage()->setDrawsBackground(true);
        webPage()->setHtml(QString::fromUtf8(reply.body), form);
    } else {
        // Reached only when the request did not complete; an HTTP error status still counts as
        // completed and shows the site's own page.
        showLocalPage(QStringLiteral("offline.html"));
    }
    m_uploadWin->setContentView(webView());
    m_uploadWin->beginSheet(window);
}

void ZVUploadViewController::showLocalPage(const QString &name)
{
    trustCurrentSites();
    webPage()->setDrawsBackground(false);
    const QUrl page = QUrl::fromLocalFile(pathtext::appendingComponent(appresources::resourcePath(), name));
    // webPage() above has made the page, so the pointer is set here; the guard covers its deletion
    // before the queued load runs.
    const QPointer<ZVWebPage> target(m_webPage);
    // Queued, so the caller can put the view into its sheet and show it before the load starts.
    mainqueue::async([target, page] {
        if (target)
            target->load(page);
    });
}

void ZVUploadViewController::loadResultPage(const QString &name)
{
    // Takes down the progress sheet and the form's sheet first; the latter is the one begun again
    // below with the result page.
    endSheet();
    showLocalPage(name);
    m_uploadWin->setContentView(webView());
    m_uploadWin->beginSheet(m_host->window());
}

void ZVUploadViewController::loadFileMissingHtml()
{
    loadResultPage(QStringLiteral("fileMissing.html"));
}

void ZVUploadViewController::loadNetErrorHtml()
{
    // The same page that popUploadView shows when its form request gets no answer.
    loadResultPage(QStringLiteral("offline.html"));
}

void ZVUploadViewController::loadFileTooBigHtml()
{
    loadResultPage(QStringLiteral("fileTooBig.html"));
}

void ZVUploadViewController::loadServerMaintainHtml()
{
    loadResultPage(QStringLiteral("serverMaintain.html"));
}

void ZVUploadViewController::loadUploadFailHtml()
{
    loadResultPage(QStringLiteral("uploadError.html"));
}

// ---- the upload

void ZVUploadViewController::postSkinById(const QString &skinId)
{
    // The form's sheet closes before the upload starts; the progress sheet waits for the
    // notification that leads to beginUpload.
    endUploadSheet();
    // The name and token are handed over as they are now, so a logout during the upload does not
    // alter the uploader's copies.
    auto *uploader = new ZVSESkinUploader(m_agent->getCurrentUserName(), m_agent->getCurrentUserToken(), skinId,
                                          m_host->uploadSource());
    uploader->uploadSkin();
}

void ZVUploadViewController::beginUpload()
{
    popUploadIndicatorView(m_host->window());
}

void ZVUploadViewController::popUploadIndicatorView(QWidget *window)
{
    m_uploadIndicatorWin->setContentView(m_indicatorView);
    m_uploadIndicatorWin->beginSheet(window);
}

void ZVUploadViewController::setUserLogOut()
{
    // The order matters: the sheets are gone before the login view is asked for, and the store is
    // already logged out when observers of the notification query it.
    endSheet();
    m_agent->store().logOut();
    NotificationCenter::defaultCenter().post(accounttexts::kEditorPopUpLoginView);
}
