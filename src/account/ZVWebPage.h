#pragma once

#include <QPointer>
#include <QStringList>
#include <QUrl>
#include <QWebEnginePage>

#include <functional>

class QNetworkCookieJar;
class QWebChannel;

// The page of the publish sheet's web view. It offers a script object (the publish page's
// "ExOperations") to two kinds of document only: those of a trusted origin (the skin site's)
// and the files of one local folder (the editor's result pages). Any other document, a page the
// site links to or a frame of another origin inside a trusted page, sees no such object and
// cannot reach it: the channel to the object lives in a script world of its own, where the
// editor's bridge runs only in trusted top-level documents and carries the page's calls of the
// object's script methods over, and nothing else.
//
// A file input opens a file dialog for pictures ("png", "jpg", "gif").
class ZVWebPage : public QWebEnginePage
{
    Q_OBJECT
public:
    // Offers `object` under `name`; only `methods` of it can be called. The page does not own
    // the object.
    ZVWebPage(QObject *object, const QString &name, QStringList methods, QObject *parent = nullptr);

    // The origins ("scheme://host[:port]") that see the object, and the folder whose files do;
    // for the documents loaded from now on.
    void setTrusted(const QStringList &origins, const QString &localFolder);
    // "scheme://host[:port]" of an address as a page's script sees it (no default port).
    static QString originOf(const QUrl &url);

    // A white page, or one that shows what lies behind the view.
    void setDrawsBackground(bool draws);

    // The pages share their cookies with the editor's own requests: those the pages are given
    // go into `jar`, and offerCookies hands the jar's cookies of `site` to the pages before one
    // of its pages is shown.
    void shareCookiesWith(QNetworkCookieJar *jar);
    void offerCookies(const QUrl &site);

    // The file dialog of a file input: the chosen files, only when the first one exists.
    using OpenPanel = std::function<QStringList(bool multiple)>;
    static void setOpenPanelForTesting(OpenPanel panel);

protected:
    QStringList chooseFiles(FileSelectionMode mode, const QStringList &oldFiles,
                            const QStringList &acceptedMimeTypes) override;

private:
    void installScripts();

    QWebChannel *m_channel;
    QPointer<QNetworkCookieJar> m_jar;
    QString m_name;
    QStringList m_methods;
    QStringList m_origins;
    QString m_localFolder;
};
