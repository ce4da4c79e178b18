/*
 * Builds the frameless edit window in layers: a backdrop behind everything, then a column of menu
 * bar, toolbar and content view below a free title row. Keys, drops and close requests end up in
 * the window's event handlers, which either post a notification or ask a handler set from outside,
 * so the window itself knows nothing of documents. Without a close handler the window simply
 * closes, and without a drop handler a dropped package is accepted but goes nowhere. Since there
 * is no frame, a press above the content view starts a move, through the window system or by
 * following the mouse.
 */
#include "ZVDragWindow.h"

#include "KeyEvent.h"
#include "NotificationCenter.h"
#include "PathText.h"
#include "ZVInitCustomButton.h"
#include "ZVShellTexts.h"
#include "ZVSkinEditorTitleView.h"

#include <QCloseEvent>
#include <QCursor>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMimeData>
#include <QSharedPointer>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>
#include <QWindow>

namespace {

// Keeps the order of the drag and leaves out web addresses, so the first entry is the first local
// file and not necessarily the first URL. Null data gives an empty list.
QStringList localFiles(const QMimeData *data)
{
    QStringList files;
    if (!data)
        return files;
    for (const QUrl &url : data->urls()) {
        if (url.isLocalFile())
            files.append(url.toLocalFile());
    }
    return files;
}

const char kDarkChrome[] = R"(
QMenuBar { background: transparent; color: rgb(200, 203, 208); }
QMenuBar::item { background: transparent; padding: 3px 10px; }
QMenuBar::item:selected { background: rgba(255, 255, 255, 30); border-radius: 3px; }
QToolBar { background: transparent; border: none; spacing: 6px; padding: 0 8px; }
QToolButton { color: rgb(178, 182, 188); background: transparent; border: none; border-radius: 4px;
              padding: 3px 10px; font-size: 12px; }
QToolButton:hover { background: rgba(255, 255, 255, 18); }
QToolButton:checked { color: rgb(98, 160, 250); background: rgba(255, 255, 255, 26); }
)";

} // namespace

ZVDragWindow::ZVDragWindow(QWidget *parent) : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
{
    setAcceptDrops(true);
    setFocusPolicy(Qt::StrongFocus);
    setStyleSheet(QString::fromUtf8(kDarkChrome));

    m_titleView = new ZVSkinEditorTitleView(this);

    m_layout = new QVBoxLayout(this);
    // The top margin keeps the title row out of the layout; the close button and the backdrop are
    // placed there by hand.
    m_layout->setContentsMargins(0, kTitleRowHeight, 0, 0);
    m_layout->setSpacing(0);
    m_toolBar = new QToolBar(this);
    m_toolBar->setMovable(false);
    m_toolBar->setFloatable(false);
    m_toolBar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    m_toolBar->setIconSize(QSize(24, 24));
    m_layout->addWidget(m_toolBar);
    m_contentView = new QWidget(this);
    // The pages' own sizes decide, but the window is never smaller than this.
    m_contentView->setMinimumSize(kWidth, kContentHeight);
    m_layout->addWidget(m_contentView);
    // The window takes the size its content asks for (it has no frame to resize it by).
    m_layout->setSizeConstraint(QLayout::SetFixedSize);
    m_titleView->setContentView(m_contentView);

    // The title bar's own close button; the one of a modified document takes its place.
    m_standardClose = new ZVInitCustomButton(QStringLiteral("win_close_btn"), QStringLiteral("win_close_btn"), this);
    m_standardClose->setGeometry(kCloseButtonFrame);
    connect(m_standardClose, &QAbstractButton::clicked, this, &QWidget::close);

    // The backdrop covers the whole window, so it has to lie below its siblings or it would hide
    // them.
    m_titleView->lower();
    adjustSize();
}

void ZVDragWindow::setMenuBar(QMenuBar *menuBar)
{
    if (m_menuBar == menuBar)
        return;
    if (m_menuBar)
        m_layout->removeWidget(m_menuBar);
    m_menuBar = menuBar;
    if (m_menuBar) {
        m_menuBar->setParent(this);
        // Index 0 puts the menu above the toolbar, whenever it is set.
        m_layout->insertWidget(0, m_menuBar);
        m_menuBar->show();
    }
    adjustSize();
}

QWidget *ZVDragWindow::viewWithTag(int tag) const
{
    for (QObject *child : children()) {
        auto *widget = qobject_cast<QWidget *>(child);
        // An absent property converts to 0, so without the validity test a search for tag 0 would
        // find the first untagged widget. Only direct children are searched, not widgets inside
        // the toolbar or the pages.
        if (widget && widget->property("tag").isValid() && widget->property("tag").toInt() == tag)
            return widget;
    }
    return nullptr;
}

bool ZVDragWindow::acceptsDraggedFiles(const QStringList &paths)
{
    for (const QString &path : paths) {
        if (pathtext::extension(path) == shelltexts::kPackageExtension)
            return true;
    }
    return false;
}

bool ZVDragWindow::event(QEvent *event)
{
    // Tab reaching the window itself is a key like the others, not a focus move.
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            // Handled here because QWidget::event would use Tab to move the focus and the key
            // would never be posted.
            keyPressEvent(key);
            return true;
        }
    }
    return QWidget::event(event);
}

void ZVDragWindow::postKey(QKeyEvent *event, bool down)
{
    // The Qt event lives only as long as its handler, so receivers get a shared copy that they may
    // keep.
    const auto keyEvent = QSharedPointer<KeyEvent>::create(down ? KeyEvent::Type::KeyDown : KeyEvent::Type::KeyUp,
                                                           event->key(), event->modifiers(), event->text(),
                                                           event->isAutoRepeat());
    NotificationCenter::defaultCenter().post(down ? shelltexts::kKeyDownEvent : shelltexts::kKeyUpEvent, this,
                                             {{shelltexts::kEventKey, QVariant::fromValue(keyEvent)}});
}

namespace {

// Shift, Control and the like change the other keys; on their own they are no key strokes.
bool isModifierKey(int key)
{
    switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Meta:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
        return true;
    default:
        return false;
    }
}

} // namespace

void ZVDragWindow::keyPressEvent(QKeyEvent *event)
{
    if (!isModifierKey(event->key()))
        postKey(event, true);
    // Modifier keys are accepted too, although nothing is posted for them; the key goes no further
    // than this window.
    event->accept();
}

void ZVDragWindow::keyReleaseEvent(QKeyEvent *event)
{
    // A held key repeats as press and release pairs; only its final release is the key-up.
    if (!event->isAutoRepeat() && !isModifierKey(event->key()))
        postKey(event, false);
    event->accept();
}

void ZVDragWindow::closeEvent(QCloseEvent *event)
{
    if (!m_shouldClose || m_shouldClose())
        event->accept();
    else
        event->ignore();
}

void ZVDragWindow::dragEnterEvent(QDragEnterEvent *event)
{
    m_draggedFiles = localFiles(event->mimeData());
    if (acceptsDraggedFiles(m_draggedFiles)) {
        // Asks for a copy whatever the source proposed, so that a file manager does not take the
        // drop for a move and remove the user's package.
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void ZVDragWindow::dragLeaveEvent(QDragLeaveEvent *event)
{
    if (!frameGeometry().contains(QCursor::pos())) {
        for (const QString &file : m_draggedFiles)
            qDebug(shelltexts::kFileExitTrace, qPrintable(file));
    }
    m_draggedFiles.clear();
    QWidget::dragLeaveEvent(event);
}

void ZVDragWindow::dropEvent(QDropEvent *event)
{
    m_draggedFiles.clear();
    // The list is read afresh from the drop, so the outcome does not depend on what an earlier
    // drag event stored.
    const QStringList files = localFiles(event->mimeData());
    if (files.isEmpty() || !files.first().endsWith(shelltexts::kPackageExtension)) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
    if (m_dropHandler)
        m_dropHandler(files.first());
}

void ZVDragWindow::mousePressEvent(QMouseEvent *event)
{
    // Everything above the content view counts as the bar: with a window 720 high and a content
    // view of 640 it is 80, so a press at y 79 moves the window and one at y 80 is passed on.
    const int barHeight = height() - m_contentView->height();
    if (event->button() != Qt::LeftButton || event->position().y() >= barHeight) {
        QWidget::mousePressEvent(event);
        return;
    }
    // The window manager moves it where it can; without one the window follows the mouse.
    if (windowHandle() && windowHandle()->startSystemMove()) {
        event->accept();
        return;
    }
    // The offset from the window's corner to the mouse stays fixed during the move. A press at
    // (300, 210) on a window at (100, 200) gives (200, 10); with the mouse at (350, 260) the
    // window goes to (150, 250).
    m_moving = true;
    m_moveOffset = event->globalPosition().toPoint() - frameGeometry().topLeft();
    event->accept();
}

void ZVDragWindow::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_moving) {
        QWidget::mouseMoveEvent(event);
        return;
    }
    move(event->globalPosition().toPoint() - m_moveOffset);
    event->accept();
}

void ZVDragWindow::mouseReleaseEvent(QMouseEvent *event)
{
    m_moving = false;
    QWidget::mouseReleaseEvent(event);
}

void ZVDragWindow::resizeEvent(QResizeEvent *event)
{
    // The backdrop is not in the layout, so it has to be fitted to the window by hand at every
    // size change.
    m_titleView->setGeometry(rect());
    QWidget::resizeEvent(event);
}
