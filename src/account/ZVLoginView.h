#pragma once

#include <QImage>
#include <QWidget>

class HyperStateButton;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class ZVSESyncAgent;

// The content of the login sheet (395 x 186): account name, password, a tip line, the login
// button and links to the find-password and sign-up pages. It digests the password, hands name
// and digest to the account agent, shows the agent's failure notices as tips, shakes after a
// failed login and announces a successful one ("kEditorLoginSuccess"). "kEditorUserEndLoginSheet"
// empties it, so each showing of the sheet starts empty. Main thread only.
class ZVLoginView : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kWidth = 395;
    static constexpr int kHeight = 186;

    // Logs in through `agent`, the shared agent when null.
    explicit ZVLoginView(QWidget *parent = nullptr, ZVSESyncAgent *agent = nullptr);
    ~ZVLoginView() override;

    QImage bgImg() const { return m_bgImg; }
    QLineEdit *nameField() const { return m_nameField; }
    QLineEdit *passwordField() const { return m_passwordField; }
    // Kept hidden.
    QProgressBar *indicator() const { return m_indicator; }
    HyperStateButton *retriveBtn() const { return m_retriveBtn; }
    HyperStateButton *registBtn() const { return m_registBtn; }
    QPushButton *loginBtn() const { return m_loginBtn; }
    // The part of the sheet that shakes after a failed login.
    QWidget *shakeView() const { return m_shakeView; }
    QLabel *tipInfo() const { return m_tipInfo; }

    // Logs in with the fields' name and password (Return in either field does too).
    void login();
    // The shake: a move along x - 10.5, x + 10.5 three times and back, in 0.45 seconds; the
    // animation is made once per view and reused.
    void shakeView(QWidget *view);
    static QString returnMD5Hash(const QString &text);

    void showNetErr();
    // The tip for a login with no account service set up.
    void showNoService();
    // The tip for a refused login, chosen by the form of the account name.
    void showPswWrong();
    // On the main queue: empties the tip, the name and the password.
    void resetUI();
    // Open the account service's find-password page and the skin site's sign-up page.
    void retivePsw();
    void registAcc();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ZVSESyncAgent &agent() const;

    ZVSESyncAgent *m_agent;
    QImage m_bgImg;
    QWidget *m_shakeView;
    QLineEdit *m_nameField;
    QLineEdit *m_passwordField;
    QLabel *m_tipInfo;
    QPushButton *m_loginBtn;
    HyperStateButton *m_retriveBtn;
    HyperStateButton *m_registBtn;
    QProgressBar *m_indicator;
    bool m_loggingIn = false;
};
