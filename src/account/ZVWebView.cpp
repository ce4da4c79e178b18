#include "ZVWebView.h"

#include <QEvent>

ZVWebView::ZVWebView(QWidget *parent) : QWebEngineView(parent)
{
    setAcceptDrops(false);
}

bool ZVWebView::event(QEvent *event)
{
    // The engine makes the widget that shows the page (and takes the keys and drops) when a
    // page first shows, and may make it again.
    if (event->type() == QEvent::ChildPolished && focusProxy())
        focusProxy()->setAcceptDrops(false);
    return QWebEngineView::event(event);
}
