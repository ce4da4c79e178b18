/*
 * Runs the tool buttons and the sliding swatch bar, and carries their effects to the canvas
 * editor, the shared undo manager and the canvas widget. showBgColorBar() and hidenBgColorBar()
 * record the wanted state in m_isShowBgBar and start a slide; animationDidFinish() later reads
 * that flag to complete the change. A new swatch arrives through selectedColorDidChange(), which
 * recolours the button and the canvas together. The editor controller and the canvas widget are
 * held weakly, so both are tested before use.
 */
#include "ZVSidebarViewController.h"

#include "ClipView.h"
#include "Layer.h"
#include "ScrollHost.h"
#include "ZVAppearancePictures.h"
#include "ZVCandiEditorView.h"
#include "ZVCandiEditorViewController.h"
#include "ZVMouseOutView.h"
#include "ZVStateButton.h"
#include "ZVUndoManager.h"

#include <QPropertyAnimation>

namespace {

// The stem selects three pictures: "zoom_in" loads zoom_in_normal, zoom_in_hover and
// zoom_in_active.
void givePictures(ZVStateBtn *button, const QString &stem)
{
    button->setTheImage(appearancepictures::imageNamed(stem + QStringLiteral("_normal")),
                        appearancepictures::imageNamed(stem + QStringLiteral("_hover")),
                        appearancepictures::imageNamed(stem + QStringLiteral("_active")));
}

} // namespace

// Every outlet except mouseOutView must be set, because updateControls() dereferences the others
// without a test.
ZVSidebarViewController::ZVSidebarViewController(const Outlets &outlets, QObject *parent)
    : QObject(parent), m_ui(outlets)
{
    connect(m_ui.selectBtn, &QAbstractButton::clicked, this, [this] { setSelectMoveBtnConfig(m_ui.selectBtn); });
    connect(m_ui.moveBtn, &QAbstractButton::clicked, this, [this] { setSelectMoveBtnConfig(m_ui.moveBtn); });
    connect(m_ui.zoomInBtn, &QAbstractButton::clicked, this, [this] { setZoomBtnConfig(m_ui.zoomInBtn); });
    connect(m_ui.zoomOutBtn, &QAbstractButton::clicked, this, [this] { setZoomBtnConfig(m_ui.zoomOutBtn); });
    connect(m_ui.backBtn, &QAbstractButton::clicked, this, &ZVSidebarViewController::setBackBtnConfig);
    if (m_ui.mouseOutView)
        m_ui.mouseOutView->setDelegate(this);
    updateControls();
}

ZVSidebarViewController::~ZVSidebarViewController() = default;

void ZVSidebarViewController::updateControls()
{
    givePictures(m_ui.selectBtn, QStringLiteral("tool_select"));
    givePictures(m_ui.moveBtn, QStringLiteral("tool_hand"));
    givePictures(m_ui.zoomInBtn, QStringLiteral("zoom_in"));
    givePictures(m_ui.zoomOutBtn, QStringLiteral("zoom_out"));
    givePictures(m_ui.backBtn, QStringLiteral("tool_back"));
    m_ui.selectBtn->setState(1);
    m_ui.moveBtn->setState(0);
    m_isShowBgBar = false;
    m_ui.currentBgview->setContentColor(m_ui.bgColorBarView->currentSelectColor());
    m_ui.currentBgview->setDelegate(this);
    m_ui.bgColorBarView->setDelegate(this);
    m_backgroundColor = m_ui.bgColorBarView->currentSelectColor();
    const QPoint origin = buttonOrigin();
    // The bar starts with its right edge on the button's right edge: a 20-point button and a
    // 120-point bar put it 100 points left of the slid-out position.
    m_ui.bgColorBarView->move(origin.x() + m_ui.currentBgview->width() - m_ui.bgColorBarView->width(), origin.y());
    m_ui.bgColorBarView->hide();
    if (m_ui.mouseOutView)
        m_ui.mouseOutView->hide();
}

void ZVSidebarViewController::setCandView(QWidget *view)
{
    m_candView = view;
    // Colours the new canvas at once, without waiting for the next swatch change.
    selectedColorDidChange();
}

void ZVSidebarViewController::setSelectMoveBtnConfig(QObject *sender)
{
    if (sender == m_ui.selectBtn) {
        m_ui.selectBtn->setState(1);
        m_ui.moveBtn->setState(0);
    } else if (sender == m_ui.moveBtn) {
        m_ui.selectBtn->setState(0);
        m_ui.moveBtn->setState(1);
    }
    // Read back from the button, so a sender that is neither tool just sends the current mode
    // again.
    if (m_editorViewController)
        m_editorViewController->setEditable(m_ui.selectBtn->state() == 1);
}

void ZVSidebarViewController::setZoomBtnConfig(QObject *sender)
{
    if (!m_editorViewController)
        return;
    if (sender == m_ui.zoomInBtn)
        m_editorViewController->zoomIn();
    else
        m_editorViewController->zoomOut();
}

void ZVSidebarViewController::setBackBtnConfig()
{
    ZVUndoManager::sharedUndoManager()->undo();
}

void ZVSidebarViewController::setSelectColor(qint64 id)
{
    m_ui.bgColorBarView->setWhichTrackedID(id);
}

void ZVSidebarViewController::selectedColorDidChange()
{
    const Color colour = m_ui.bgColorBarView->currentSelectColor();
    m_backgroundColor = colour;
    m_ui.currentBgview->setContentColor(colour);
    // A scroll host shows its background through the clip view's layer; another widget takes it
    // from its palette, which Qt fills in for a child only with autoFillBackground on.
    if (auto *scroll = qobject_cast<ScrollHost *>(m_candView.data())) {
        scroll->clipView()->layer()->setBackgroundColor(colour);
        scroll->clipView()->setNeedsDisplay();
    } else if (m_candView) {
        QPalette palette = m_candView->palette();
        palette.setColor(QPalette::Window, colour.toQColor());
        m_candView->setPalette(palette);
        m_candView->setAutoFillBackground(true);
    }
}

// Where the button's lower-left corner lies in the bar's parent (y down).
QPoint ZVSidebarViewController::buttonOrigin() const
{
    QWidget *barParent = m_ui.bgColorBarView->parentWidget();
    // Goes through global coordinates, so the button and the bar need not share a parent.
    const QPoint topLeft = barParent ? barParent->mapFromGlobal(m_ui.currentBgview->mapToGlobal(QPoint(0, 0)))
                                     : m_ui.currentBgview->pos();
    // Lines up the bottom edges: a button at y 100, 20 high, with a bar 30 high gives 100 + 20 -
    // 30 = 90 for the bar's top.
    return QPoint(topLeft.x(), topLeft.y() + m_ui.currentBgview->height() - m_ui.bgColorBarView->height());
}

void ZVSidebarViewController::slideBar(QPoint to)
{
    // Stopping a slide early does not emit finished(), so a reversed slide never runs the old
    // one's ending. With no start value set, the new slide sets off from wherever the bar is now.
    if (m_slide) {
        m_slide->stop();
        delete m_slide;
    }
    m_slide = new QPropertyAnimation(m_ui.bgColorBarView, "pos", this);
    m_slide->setDuration(kSlideMs);
    m_slide->setEndValue(to);
    connect(m_slide, &QPropertyAnimation::finished, this, &ZVSidebarViewController::animationDidFinish);
    m_slide->start();
}

void ZVSidebarViewController::showBgColorBar()
{
    m_isShowBgBar = true;
    if (m_ui.mouseOutView) {
        m_ui.mouseOutView->show();
        m_ui.mouseOutView->raise();
    }
    m_ui.bgColorBarView->show();
    slideBar(buttonOrigin());
}

void ZVSidebarViewController::hidenBgColorBar()
{
    m_isShowBgBar = false;
    // Tracking stays off from here until a later slide-out has finished.
    m_ui.bgColorBarView->removeTrackingAreas();
    const QPoint origin = buttonOrigin();
    slideBar(QPoint(origin.x() + m_ui.currentBgview->width() - m_ui.bgColorBarView->width(), origin.y()));
}

void ZVSidebarViewController::animationDidFinish()
{
    // The bar is hidden only after it has slid back, and tracked only once it is fully out.
    if (!m_isShowBgBar) {
        m_ui.bgColorBarView->hide();
        if (m_ui.mouseOutView)
            m_ui.mouseOutView->hide();
        m_ui.currentBgview->setDisplay();
    } else {
        m_ui.bgColorBarView->setupTrackingAreas();
    }
}
