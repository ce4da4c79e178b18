/*
 * Lets chosen web documents call one object of the editor by passing each call between two script
 * worlds. A call starts on an object in the page's main world, travels as JSON text in an event on
 * the document, is checked by the bridge in the application world and reaches the registered
 * object over the web channel. Both scripts carry the trust test in their own text, so
 * installScripts builds them again when the trusted origins or folder change.
 */
#include "ZVWebPage.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkCookie>
#include <QNetworkCookieJar>
#include <QWebChannel>
#include <QWebEngineCookieStore>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineView>

namespace {

// The page's script dispatches its calls as events of this type on the document; the bridge
// in its own world listens for them.
const QString kCallEvent = QStringLiteral("zv-script-object-call");

// One panel serves all pages; while it is empty, chooseFiles opens the real dialog.
ZVWebPage::OpenPanel &openPanelForTesting()
{
    static ZVWebPage::OpenPanel panel;
    return panel;
}

QString json(const QJsonValue &value)
{
    // QJsonDocument takes only an array or object at the top, so the value is wrapped in an array
    // and the brackets are cut off: ["a"] becomes "a", a quoted and escaped script literal.
    return QString::fromUtf8(QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact)).mid(1).chopped(1);
}

// Whether the document running the script is one that may see the object.
QString trustTest(const QStringList &origins, const QString &localPrefix)
{
    // A single arg call fills both places, so a %20 in the encoded folder is not taken for a
    // marker. An empty prefix must be ruled out first, since startsWith('') is true for every
    // file.
    return QStringLiteral("const trusted = (%1.indexOf(location.origin) >= 0)"
                          " || (%2 !== '' && location.protocol === 'file:' && location.href.startsWith(%2));\n")
        .arg(json(QJsonArray::fromStringList(origins)), json(localPrefix));
}

// Calls that arrive before the channel has connected wait in a list and run in order afterwards.
// The method name is checked on this side because a page can dispatch the event itself with any
// name.
QString bridgeScript(const QString &trustTest, const QString &name, const QStringList &methods)
{
    QFile channelScript(QStringLiteral(":/qtwebchannel/qwebchannel.js"));
    channelScript.open(QIODevice::ReadOnly);
    // arg applies to the literal alone, so percent signs in the channel library stay untouched.
    return QString::fromUtf8(channelScript.readAll()) + QStringLiteral(R"((function () {
%1if (!trusted || typeof qt === 'undefined' || !qt.webChannelTransport) return;
const methods = %2;
let target = null;
const waiting = [];
const call = (c) => target[c.method].apply(target, c.args);
new QWebChannel(qt.webChannelTransport, (channel) => {
    target = channel.objects[%3];
    waiting.splice(0).forEach(call);
});
document.addEventListener(%4, (event) => {
    let c;
    try { c = JSON.parse(event.detail); } catch (e) { return; }
    if (!c || methods.indexOf(c.method) < 0 || !Array.isArray(c.args)) return;
    if (target) call(c); else waiting.push(c);
});
})();
)")
        .arg(trustTest, json(QJsonArray::fromStringList(methods)), json(name), json(kCallEvent));
}

// The page gets no return value, as each method just dispatches an event. The detail is text
// because the worlds share the document but not script values.
QString objectScript(const QString &trustTest, const QString &name, const QStringList &methods)
{
    return QStringLiteral(R"((function () {
%1if (!trusted) return;
const post = (method, args) => document.dispatchEvent(new CustomEvent(%2,
    { detail: JSON.stringify({ method: method, args: args.map((a) => a === undefined ? null : a) }) }));
const object = {};
%3.forEach((method) => { object[method] = function () { post(method, Array.prototype.slice.call(arguments)); }; });
Object.defineProperty(window, %4, { value: Object.freeze(object) });
})();
)")
        .arg(trustTest, json(kCallEvent), json(QJsonArray::fromStringList(methods)), json(name));
}

QWebEngineScript script(const QString &name, const QString &source, quint32 world)
{
    QWebEngineScript s;
    s.setName(name);
    s.setSourceCode(source);
    s.setWorldId(world);
    s.setInjectionPoint(QWebEngineScript::DocumentCreation);
    s.setRunsOnSubFrames(false);
    return s;
}

} // namespace

// Until setTrusted is called the origins and the folder are empty, so the trust test fails in
// every document.
ZVWebPage::ZVWebPage(QObject *object, const QString &name, QStringList methods, QObject *parent)
    : QWebEnginePage(parent), m_channel(new QWebChannel(this)), m_name(name), m_methods(std::move(methods))
{
    m_channel->registerObject(name, object);
    setWebChannel(m_channel, QWebEngineScript::ApplicationWorld);
    installScripts();
}

QString ZVWebPage::originOf(const QUrl &url)
{
    if (!url.isValid() || url.host().isEmpty())
        return QString();
    QUrl origin = url.adjusted(QUrl::RemoveUserInfo | QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment);
    const QString scheme = origin.scheme().toLower();
    // location.origin omits a default port and the trust test compares whole strings, so https
    // loses 443 but keeps 8443.
    if ((scheme == QStringLiteral("https") && origin.port() == 443) || (scheme == QStringLiteral("http") && origin.port() == 80))
        origin.setPort(-1);
    return origin.toString(QUrl::FullyEncoded);
}

void ZVWebPage::setTrusted(const QStringList &origins, const QString &localFolder)
{
    m_origins = origins;
    // originOf gives an empty string for an address without a host; such entries are dropped.
    m_origins.removeAll(QString());
    m_localFolder = localFolder;
    installScripts();
}

void ZVWebPage::installScripts()
{
    // The closing slash keeps siblings out: /a/html covers /a/html/x but not /a/html2/x. The form
    // is encoded because location.href is.
    const QString prefix = m_localFolder.isEmpty()
                               ? QString()
                               : QUrl::fromLocalFile(QFileInfo(m_localFolder).absoluteFilePath()).toString(QUrl::FullyEncoded)
                                     + QLatin1Char('/');
    const QString test = trustTest(m_origins, prefix);
    QWebEngineScriptCollection &collection = scripts();
    // Inserting does not replace a script of the same name; without this the scripts with the
    // former trust lists would run too.
    collection.clear();
    collection.insert(script(QStringLiteral("bridge"), bridgeScript(test, m_name, m_methods),
                             QWebEngineScript::ApplicationWorld));
    collection.insert(script(QStringLiteral("object"), objectScript(test, m_name, m_methods),
                             QWebEngineScript::MainWorld));
}

void ZVWebPage::setDrawsBackground(bool draws)
{
    setBackgroundColor(draws ? Qt::white : Qt::transparent);
}

void ZVWebPage::shareCookiesWith(QNetworkCookieJar *jar)
{
    if (m_jar)
        return;
    m_jar = jar;
    // The jar is not owned, so the handler checks that it still exists.
    connect(profile()->cookieStore(), &QWebEngineCookieStore::cookieAdded, this, [this](const QNetworkCookie &cookie) {
        if (m_jar)
            m_jar->insertCookie(cookie);
    });
}

void ZVWebPage::offerCookies(const QUrl &site)
{
    if (!m_jar || !site.isValid())
        return;
    for (const QNetworkCookie &cookie : m_jar->cookiesForUrl(site))
        profile()->cookieStore()->setCookie(cookie, site);
}

void ZVWebPage::setOpenPanelForTesting(OpenPanel panel)
{
    openPanelForTesting() = std::move(panel);
}

QStringList ZVWebPage::chooseFiles(FileSelectionMode mode, const QStringList &, const QStringList &)
{
    const bool multiple = mode == FileSelectionMode::FileSelectOpenMultiple;
    QStringList chosen;
    if (openPanelForTesting()) {
        chosen = openPanelForTesting()(multiple);
    } else {
        QFileDialog dialog(QWebEngineView::forPage(this));
        dialog.setFileMode(multiple ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
        dialog.setNameFilter(QStringLiteral("图片 (*.png *.jpg *.gif)"));
        if (dialog.exec() == QDialog::Accepted)
            chosen = dialog.selectedFiles();
    }
    // An empty result tells the engine that nothing was chosen. Only the first path is checked.
    if (chosen.isEmpty() || !QFileInfo(chosen.first()).isFile())
        return {};
    return chosen;
}
