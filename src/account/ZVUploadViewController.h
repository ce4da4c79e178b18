#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <memory>

namespace Ui {
class ZVUploadViewController;
}
class QPushButton;
class ZVAppDelegate;
class ZVExOperations;
class ZVLoginView;
class ZVPublishHost;
class ZVSESyncAgent;
class ZVSheetWindow;
class ZVShadowBarView;
class ZVTextField;
class ZVUploadIndicatorView;
class ZVWebPage;
class ZVWebView;
struct Notification;

// The Info page of the edit window: the skin's name, version, author, e-mail address and
// description, written straight into the skin model ("SkinName" and "SkinVersion" of its
// additional information, "AuthorName", "AuthorMail" and "SkinDescription" of its author
// information), and the publishing of the saved skin. It owns three sheets that it shows on the
// application's window:
//
// - the login sheet (ZVLoginView);
// - the publish sheet: a web view with the skin site's answer to the publish form, or one of
//   the editor's result pages ("fileMissing.html", "offline.html", "fileTooBig.html",
//   "serverMaintain.html", "uploadError.html" in the resources folder); the site's page goes on
//   through the script object "ExOperations";
// - the progress sheet of the upload (ZVUploadIndicatorView).
//
// Publishing: the Publish item -> (login sheet -> login ->) save -> publish sheet with the
// site's form page -> the page asks for the upload -> the package is still there (else
// "fileMissing.html") -> upload with the progress sheet -> success closes everything; a refused
// token logs out and shows the login sheet again; any other outcome shows its result page.
// Main thread only.
class ZVUploadViewController : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString skinNameStr READ skinNameStr WRITE setSkinNameStr)
    Q_PROPERTY(QString skinVersionStr READ skinVersionStr WRITE setSkinVersionStr)
    Q_PROPERTY(QString skinAuthorStr READ skinAuthorStr WRITE setSkinAuthorStr)
    Q_PROPERTY(QString authroEmailStr READ authroEmailStr WRITE setAuthroEmailStr)
    Q_PROPERTY(QString skinDescriptionStr READ skinDescriptionStr WRITE setSkinDescriptionStr)

public:
    static constexpr int kFormTimeoutMs = 20 * 1000;

    // The page over the application (`host`, not owned) and the account agent (the shared one
    // when null).
    explicit ZVUploadViewController(ZVPublishHost &host, ZVSESyncAgent *agent = nullptr, QWidget *parent = nullptr);
    ~ZVUploadViewController() override;

    QString skinNameStr() const { return m_skinNameStr; }
    QString skinVersionStr() const { return m_skinVersionStr; }
    QString skinAuthorStr() const { return m_skinAuthorStr; }
    QString authroEmailStr() const { return m_authroEmailStr; }
    QString skinDescriptionStr() const { return m_skinDescriptionStr; }
    // A text that differs from the one held is kept, shown in its field and stored under its
    // key in the model (a dictionary the skin lacks is made for it).
    void setSkinNameStr(const QString &text);
    void setSkinVersionStr(const QString &text);
    void setSkinAuthorStr(const QString &text);
    void setAuthroEmailStr(const QString &text);
    void setSkinDescriptionStr(const QString &text);

    // The edit window calls these (see ZVEditWindowController).
    // Each time the page is shown: the five texts again from the model.
    Q_INVOKABLE void refreshView();
    Q_INVOKABLE void popUpLoginView(QWidget *window);
    // The publish form: the alert for a skin without a name or a description; else the form is
    // posted and the site's answer shown in the publish sheet ("offline.html" without one).
    Q_INVOKABLE void popUploadView(QWidget *window);
    // True when the login sheet came from the account menu or after a refused token, so that
    // a successful login does not go on to publish.
    Q_INVOKABLE void setMenuClick(bool menuClick);
    bool menuClick() const { return m_menuClick; }

    // Reactions (also to the notifications of the login, the page's script and the upload).
    void loginSuccess();
    void endLoginSheet();
    void endUploadSheet();
    void endUploadIndicatorSheet();
    void endSheet();
    // Ends the publish sheet and starts the upload of the saved skin under the site's id.
    void postSkinById(const QString &skinId);
    void beginUpload();
    void popUploadIndicatorView(QWidget *window);
    // Ends every sheet, logs the account out and asks for the login sheet again.
    void setUserLogOut();
    // Takes the focus from the fields, which ends their editing.
    void bgBtnClick();
    void loadFileMissingHtml();
    void loadNetErrorHtml();
    void loadFileTooBigHtml();
    void loadServerMaintainHtml();
    void loadUploadFailHtml();

    ZVSheetWindow *loginWin() const;
    ZVSheetWindow *uploadWin() const;
    ZVSheetWindow *uploadIndicatorWin() const;
    // The publish sheet's web view and its page, made on first use.
    ZVWebView *webView();
    ZVWebPage *webPage();
    ZVLoginView *loginView() const;
    ZVUploadIndicatorView *indicatorView() const;
    ZVTextField *skinName() const;
    ZVTextField *skinVersion() const;
    ZVTextField *skinAuthor() const;
    ZVTextField *authroEMail() const;
    ZVTextField *skinDescription() const;
    QPushButton *bgBtn() const;
    ZVShadowBarView *keyboardView() const;
    ZVShadowBarView *btmBarView() const;
    ZVShadowBarView *topLineView() const;

private:
    struct Field;
    static const QList<Field> &fields();

    void setup();
    void subscribe();
    const Field &field(const char *property) const;
    void setInfoText(const char *property, QString &held, const QString &text);
    QString modelText(const Field &field) const;
    void storeInModel(const Field &field, const QString &text);
    // Steps 2 and 3 of a result page: the page in the web view, not drawing its background.
    void showLocalPage(const QString &name);
    void loadResultPage(const QString &name);
    void trustCurrentSites();

    std::unique_ptr<Ui::ZVUploadViewController> m_ui;
    ZVPublishHost *m_host;
    ZVSESyncAgent *m_agent;
    ZVAppDelegate *m_appDelegate;
    QPointer<ZVSheetWindow> m_loginWin;
    QPointer<ZVSheetWindow> m_uploadWin;
    QPointer<ZVSheetWindow> m_uploadIndicatorWin;
    QPointer<ZVWebView> m_webView;
    QPointer<ZVWebPage> m_webPage;
    ZVExOperations *m_exOperations = nullptr;
    QPointer<ZVLoginView> m_loginView;
    QPointer<ZVUploadIndicatorView> m_indicatorView;
    bool m_menuClick = false;
    QString m_skinNameStr;
    QString m_skinVersionStr;
    QString m_skinAuthorStr;
    QString m_authroEmailStr;
    QString m_skinDescriptionStr;
};
