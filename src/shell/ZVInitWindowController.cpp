/*
 * Runs the start window: it builds the panel's widgets, fills the recent list and turns clicks,
 * double clicks and drops into calls on the application delegate. The list, the Open button and
 * dropped files all end in openSkinAtPath, while the Create button resets the data and goes
 * straight to the edit window. Records come from the account service and are read again after a
 * package fails to open. Dragging the panel moves the window by the offset remembered at the
 * press.
 */
#include "ZVInitWindowController.h"

#include "ZVAppDelegate.h"
#include "ZVHistoryTableView.h"
#include "ZVInitBGImageView.h"
#include "ZVInitCustomButton.h"
#include "ZVInitWindow.h"
#include "ZVShellServices.h"
#include "ZVWindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>

ZVInitWindowController::ZVInitWindowController()
{
    m_window = new ZVInitWindow;
    // Must come before setContentView, which lays out the container and panel from the window's
    // current size.
    m_window->resize(kWidth, kHeight);
    m_window->setShouldClose([this] { return windowShouldClose(); });
    m_window->setMouseHandlers([this](QPoint p) { mouseDown(p); }, [this](QPoint p) { mouseDragged(p); });

    m_backgroundView = new ZVInitBGImageView;
    m_backgroundView->setDropHandler([this](const QString &path) { openSkinAtPath(path); });
    m_window->setContentView(m_backgroundView);
    // The panel inside the shadow is 390 x 490.
    m_closeBtn = new ZVInitCustomButton(QStringLiteral("init_close_normal"), QStringLiteral("init_close_hover"),
                                        m_backgroundView);
    // Coordinates are relative to the panel: 362 + 18 = 380 leaves 10 points to its right edge,
    // matching the 10 above.
    m_closeBtn->setGeometry(362, 10, 18, 18);
    m_createBtn = new ZVInitCustomButton(QStringLiteral("init_create_normal"), QStringLiteral("init_create_hover"),
                                         m_backgroundView);
    m_createBtn->setGeometry(27, 96, 160, 92);
    m_openBtn = new ZVInitCustomButton(QStringLiteral("init_open_normal"), QStringLiteral("init_open_hover"),
                                       m_backgroundView);
    m_openBtn->setGeometry(203, 96, 160, 92);
    m_historyTableView = new ZVHistoryTableView(m_backgroundView);
    m_historyTableView->setGeometry(20, 212, 350, 262);

    connect(m_closeBtn, &QAbstractButton::clicked, this, &ZVInitWindowController::close);
    connect(m_createBtn, &QAbstractButton::clicked, this, &ZVInitWindowController::pushDownCreatBtn);
    connect(m_openBtn, &QAbstractButton::clicked, this, &ZVInitWindowController::pushDownOpenBtn);
    windowDidLoad();
}

ZVInitWindowController::~ZVInitWindowController()
{
    // The window has no parent, so it is deleted here; the panel, buttons and list go with it as
    // its children.
    delete m_window;
}

void ZVInitWindowController::windowDidLoad()
{
    windowplacement::place(m_window);
    connect(m_historyTableView, &QAbstractItemView::doubleClicked, this, &ZVInitWindowController::open);
    reloadHistory();
}

void ZVInitWindowController::reloadHistory()
{
    // Replaces every row, so the selection and the tool tips have to be set again afterwards.
    m_historyTableView->setRecords(shellservices::account().historyData());
    if (m_historyTableView->count() > 0)
        m_historyTableView->setCurrentRow(0);
    addTooltips();
}

void ZVInitWindowController::addTooltips()
{
    // The cell shows just the name, so the full path is offered here to tell packages of the same
    // name apart.
    for (int row = 0; row < m_historyTableView->count(); ++row)
        m_historyTableView->item(row)->setToolTip(m_historyTableView->record(row).path);
}

void ZVInitWindowController::open()
{
    const int row = m_historyTableView->currentRow();
    // A row can be current without being selected, so both are required before opening.
    if (row < 0 || !m_historyTableView->item(row)->isSelected())
        return;
    openSkinAtPath(m_historyTableView->record(row).path);
}

void ZVInitWindowController::pushDownCreatBtn()
{
    ZVAppDelegate *delegate = ZVAppDelegate::sharedDelegate();
    // When the reset answers false, the start window stays open and no edit window is shown.
    if (!delegate->resetData())
        return;
    closeWindow();
    delegate->showEditWindow();
}

void ZVInitWindowController::pushDownOpenBtn()
{
    const QStringList paths = ZVAppDelegate::sharedDelegate()->openFile();
    // An empty answer leaves everything as it is; of several paths the first is opened.
    if (!paths.isEmpty())
        openSkinAtPath(paths.first());
}

void ZVInitWindowController::close()
{
    ZVAppDelegate::sharedDelegate()->closeApp();
}

bool ZVInitWindowController::windowShouldClose()
{
    // The window's own close request takes the same route as the close button, through the
    // delegate's closeApp.
    close();
    return true;
}

void ZVInitWindowController::openSkinAtPath(const QString &path)
{
    // On failure the delegate has shown the damaged-file alert; the list shows what is left.
    if (!ZVAppDelegate::sharedDelegate()->openPackage(path))
        reloadHistory();
}

void ZVInitWindowController::closeWindow()
{
    // Hidden, not destroyed: the window and its widgets live until the controller goes.
    m_window->hide();
}

void ZVInitWindowController::mouseDown(const QPoint &globalPosition)
{
    // Keeps where in the window the press fell: a press at (500, 300) on a window at (400, 200)
    // stores (100, 100).
    m_initialLocation = globalPosition - m_window->frameGeometry().topLeft();
}

void ZVInitWindowController::mouseDragged(const QPoint &globalPosition)
{
    // Continuing that example, a drag to (520, 310) puts the window at (420, 210), with the same
    // point under the pointer.
    QPoint origin = globalPosition - m_initialLocation;
    // Falls back to the primary screen; with neither, the position is not limited.
    const QScreen *screen = m_window->screen() ? m_window->screen() : QGuiApplication::primaryScreen();
    // The top edge never rises above the top of the screen; downwards there is no limit.
    if (screen && origin.y() < screen->geometry().top())
        origin.setY(screen->geometry().top());
    m_window->move(origin);
}
