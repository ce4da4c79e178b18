/*
 * Lays out the login sheet at fixed positions and carries a login from the fields to the account
 * agent and back. login() digests the password and waits in submitUser; a failure is explained by
 * a notification, which sets the tip, while the returned false starts the shake. Success is
 * announced by a notification in turn. The input widgets all sit in one inner widget, so the shake
 * moves them together while the background painted by the view stays still.
 */
#include "ZVLoginView.h"

#include "AccountHost.h"
#include "AccountPictures.h"
#include "AccountSettings.h"
#include "AccountTexts.h"
#include "CFormat.h"
#include "HyperStateButton.h"
#include "MainQueue.h"
#include "NotificationCenter.h"
#include "QueryText.h"
#include "ZVFrameOriginAnimation.h"
#include "ZVSESyncAgent.h"

#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>

namespace {

// The animation is stored and found again under this key, which is how a later shake reuses it.
const QString kShakeKey = QStringLiteral("frameOrigin");
constexpr double kShakeDistance = 10.5;
constexpr qint64 kShakeDurationMs = 450;

HyperStateButton *linkButton(const QString &text, QWidget *parent)
{
    using namespace accountpictures;
    auto *button = new HyperStateButton(parent);
    button->setTheImage1(link(text, LinkState::Normal), link(text, LinkState::Hover), link(text, LinkState::Pressed));
    // The constructor places the sign-up link by this width, so the size has to be settled here
    // and not left to a later layout.
    button->resize(button->sizeHint());
    return button;
}

QLabel *fieldLabel(const QString &text, const QRect &frame, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setGeometry(frame);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

} // namespace

ZVLoginView::ZVLoginView(QWidget *parent, ZVSESyncAgent *agent) : QWidget(parent), m_agent(agent)
{
    using namespace accounttexts;
    resize(kWidth, kHeight);
    m_bgImg = accountpictures::named(QStringLiteral("login_win_bg"));

    m_shakeView = new QWidget(this);
    m_shakeView->setGeometry(0, 0, kWidth, kHeight);
    fieldLabel(accountLabel, QRect(40, 24, 60, 26), m_shakeView);
    fieldLabel(passwordLabel, QRect(40, 60, 60, 26), m_shakeView);
    m_nameField = new QLineEdit(m_shakeView);
    m_nameField->setGeometry(110, 24, 230, 26);
    m_passwordField = new QLineEdit(m_shakeView);
    m_passwordField->setGeometry(110, 60, 230, 26);
    m_passwordField->setEchoMode(QLineEdit::Password);
    m_tipInfo = new QLabel(m_shakeView);
    m_tipInfo->setGeometry(110, 90, 260, 18);
    m_tipInfo->setStyleSheet(QStringLiteral("color: rgb(214, 48, 49);"));
    m_loginBtn = new QPushButton(loginButton, m_shakeView);
    m_loginBtn->setGeometry(110, 112, 230, 30);
    m_loginBtn->setDefault(true);
    m_retriveBtn = linkButton(findPasswordLink, m_shakeView);
    m_retriveBtn->move(110, 154);
    m_registBtn = linkButton(signUpLink, m_shakeView);
    // Right-aligned with the fields, whose right edge is 110 + 230 = 340; a link 60 wide starts at
    // 280.
    m_registBtn->move(340 - m_registBtn->width(), 154);

    m_indicator = new QProgressBar(m_shakeView);
    // An equal minimum and maximum make the bar a busy indicator without a percentage.
    m_indicator->setRange(0, 0);
    m_indicator->setGeometry(350, 28, 20, 20);
    m_indicator->hide();

    connect(m_loginBtn, &QPushButton::clicked, this, &ZVLoginView::login);
    connect(m_retriveBtn, &QAbstractButton::clicked, this, &ZVLoginView::retivePsw);
    connect(m_registBtn, &QAbstractButton::clicked, this, &ZVLoginView::registAcc);
    // Return ends editing in either field and logs in a moment later.
    for (QLineEdit *field : {m_nameField, m_passwordField})
        connect(field, &QLineEdit::returnPressed, this, [this] { mainqueue::after(1, [this] { login(); }, this); });

    // The callbacks hold a bare this pointer. Registering them under this as the observer lets the
    // destructor withdraw them.
    NotificationCenter &center = NotificationCenter::defaultCenter();
    center.addObserver(this, kEditorUserLoginNetErr, nullptr, [this](const Notification &) { showNetErr(); });
    center.addObserver(this, kEditorUserLoginPswErr, nullptr, [this](const Notification &) { showPswWrong(); });
    center.addObserver(this, kEditorUserLoginNoService, nullptr, [this](const Notification &) { showNoService(); });
    center.addObserver(this, kEditorUserEndLoginSheet, nullptr, [this](const Notification &) { resetUI(); });
}

ZVLoginView::~ZVLoginView()
{
    // A notification posted after the view is gone would otherwise call into a destroyed object.
    NotificationCenter::defaultCenter().removeObserver(this);
}

ZVSESyncAgent &ZVLoginView::agent() const
{
    // Looked up at each use, so building the view does not touch the shared agent.
    return m_agent ? *m_agent : ZVSESyncAgent::sharedInstance();
}

void ZVLoginView::paintEvent(QPaintEvent *)
{
    if (m_bgImg.isNull())
        return;
    QPainter painter(this);
    // Source mode replaces the pixels, alpha included, instead of blending the picture over what
    // is already there.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(rect(), m_bgImg);
}

QString ZVLoginView::returnMD5Hash(const QString &text)
{
    return ZVSESyncAgent::returnMD5Hash(text);
}

void ZVLoginView::login()
{
    // The request waits in a local event loop; a second Return meanwhile is not a second login.
    if (m_loggingIn)
        return;
    // Set before submitUser, because key presses and clicks are still delivered while its event
    // loop runs.
    m_loggingIn = true;
    const QString name = m_nameField->text();
    // Only the digest is handed on; the typed password stays in the field until resetUI empties
    // it.
    const QString digest = returnMD5Hash(m_passwordField->text());
    // The view can be deleted while submitUser waits, so no member may be touched afterwards until
    // this pointer has been checked.
    const QPointer<ZVLoginView> self(this);
    const bool success = agent().submitUser(name, digest);
    if (!self)
        return;
    // Cleared on both outcomes, and before the notification goes out, so the next attempt is not
    // turned away.
    m_loggingIn = false;
    if (success) {
        m_tipInfo->clear();
        // The last step on this path: an observer may close or delete the sheet, and nothing of
        // the view is used after it.
        NotificationCenter::defaultCenter().post(accounttexts::kEditorLoginSuccess);
    } else {
        // The agent's notice has set the tip already.
        shakeView(m_shakeView);
    }
}

void ZVLoginView::shakeView(QWidget *view)
{
    if (!view)
        return;
    ZVFrameOriginAnimation *animation = ZVFrameOriginAnimation::forKey(view, kShakeKey);
    if (!animation) {
        // This branch runs only when the view has no animation yet, so its position is the resting
        // one and not a point of the swing.
        const QPointF origin = view->pos();
        // For a view resting at x = 0 the path has eight points: 0, -10.5, 10.5, -10.5, 10.5,
        // -10.5, 10.5, 0. It ends where it began, so the view does not drift.
        QList<QPointF> path{origin};
        for (int i = 0; i < 3; ++i) {
            path.append(origin - QPointF(kShakeDistance, 0));
            path.append(origin + QPointF(kShakeDistance, 0));
        }
        path.append(origin);
        animation = new ZVFrameOriginAnimation(view, kShakeKey, path, kShakeDurationMs);
    }
    // A login that fails again during the shake starts it over from where the view rests, not
    // from where the swing has taken it.
    animation->play(animation->isRunning() ? animation->endOrigin() : QPointF(view->pos()));
}

void ZVLoginView::showNetErr()
{
    m_tipInfo->setText(accounttexts::netErrorTip);
}

void ZVLoginView::showNoService()
{
    m_tipInfo->setText(accounttexts::noServiceTip);
}

void ZVLoginView::showPswWrong()
{
    using namespace accounttexts;
    const QString name = m_nameField->text();
    for (const QString &misspelling : accountsettings::mailDomainMisspellings()) {
        if (name.endsWith(QLatin1Char('@') + misspelling)) {
            m_tipInfo->setText(mailDomainTipStart + accountsettings::mailDomain() + mailDomainTipEnd);
            return;
        }
    }
    // A name with an '@' and no listed misspelling looks like a mail address, so the password is
    // blamed; a name without one gets the format tip.
    m_tipInfo->setText(name.contains(QLatin1Char('@')) ? wrongPasswordTip : mailFormatTip);
}

void ZVLoginView::resetUI()
{
    // The block may run after the view has been deleted, so it carries a guarded pointer instead
    // of this.
    const QPointer<ZVLoginView> self(this);
    mainqueue::async([self] {
        if (!self)
            return;
        self->m_indicator->hide();
        self->m_tipInfo->clear();
        self->m_nameField->clear();
        self->m_passwordField->clear();
    });
}

void ZVLoginView::retivePsw()
{
    const QString root = accountsettings::accountServiceRoot();
    // The service root is used twice: as the base of the address and as the "ru" value of its
    // query.
    const QUrl url = querytext::address(
        root, QByteArrayLiteral("/web/findpwd"),
        querytext::query({{"ru", root}, {"client_id", cformat("%d", accountsettings::kAppId)}}));
    // With an address that is not valid the click does nothing and no tip is shown; registAcc does
    // the same.
    if (url.isValid())
        accounthost::openUrl(QString::fromUtf8(url.toEncoded()));
}

void ZVLoginView::registAcc()
{
    const QUrl url = querytext::address(accountsettings::skinSiteRoot(), QByteArrayLiteral("/mac/proxy/"),
                                        querytext::query({{"f", QStringLiteral("signup")}}));
    if (url.isValid())
        accounthost::openUrl(QString::fromUtf8(url.toEncoded()));
}
