/*
 * Shows a borrowed content view in a fixed-size dialog over a host window and hides it again,
 * leaving the view in place so that the same sheet can be begun anew.
 */
#include "ZVSheetWindow.h"

#include <QCloseEvent>

ZVSheetWindow::ZVSheetWindow(const QSize &contentSize, const QString &title, QWidget *parent) : QDialog(parent)
{
    setWindowTitle(title);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(contentSize);
}

void ZVSheetWindow::setContentView(QWidget *view)
{
    if (m_content == view)
        return;
    // A view that another widget has adopted meanwhile is left alone.
    if (m_content && m_content->parent() == this) {
        m_content->hide();
        m_content->setParent(nullptr);
    }
    m_content = view;
    if (view) {
        view->setParent(this);
        view->setGeometry(QRect(QPoint(0, 0), size()));
        view->show();
    }
}

void ZVSheetWindow::beginSheet(QWidget *window)
{
    QWidget *host = window ? window->window() : nullptr;
    if (parentWidget() != host) {
        // The flags are passed on because setParent without them would turn the dialog into a
        // plain child inside the host.
        const Qt::WindowFlags flags = windowFlags();
        setParent(host, flags);
    }
    setWindowModality(host ? Qt::WindowModal : Qt::ApplicationModal);
    open();
}

void ZVSheetWindow::endSheet()
{
    hide();
}

void ZVSheetWindow::closeEvent(QCloseEvent *event)
{
    QDialog::closeEvent(event);
    // endSheet hides without a close event, so a sheetClosed handler may call it without coming
    // back here.
    if (event->isAccepted())
        emit sheetClosed();
}
