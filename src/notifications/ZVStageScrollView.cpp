#include "ZVStageScrollView.h"

#include "Window.h"
#include "WindowHost.h"
#include "ZVMovableView.h"

#include <QResizeEvent>

ZVStageScrollView::ZVStageScrollView(QWidget *parent)
    : QScrollArea(parent)
    , m_window(std::make_unique<Window>(Rect(0, 0, 100, 100)))
{
    setFrameShape(QFrame::NoFrame);
    // The stage always fills the visible area: there is nothing to scroll to.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_stage = new ZVMovableView(Rect(0, 0, 100, 100));
    m_window->setContentView(m_stage);
    m_host = new WindowHost(m_window.get());
    m_host->resize(100, 100);
    setWidget(m_host);
}

ZVStageScrollView::~ZVStageScrollView()
{
    // The host goes with the scroll area's children; the window must outlive it.
    delete takeWidget();
}

void ZVStageScrollView::awakeFromNib()
{
    fitStage(size());
}

void ZVStageScrollView::resizeEvent(QResizeEvent *event)
{
    QScrollArea::resizeEvent(event);
    fitStage(viewport()->size());
}

void ZVStageScrollView::fitStage(QSize size)
{
    m_host->resize(size);
    // A hidden host hears of its size only when it is shown; the pages build their previews
    // on the stage before that.
    m_window->setFrame(Rect(m_window->frame().origin, Size{double(size.width()), double(size.height())}));
}
