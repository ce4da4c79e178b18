/*
 * Keeps two scroll bars and a clip view's origin in step, both ways. A change of the clip view
 * runs syncScrollBars(), which derives the bars' ranges and values from it; a bar moved by the
 * user or the wheel runs scrollBarMoved(), which scrolls the clip view. The m_syncing flag keeps
 * the first from setting off the second.
 */
#include "ScrollHost.h"

#include "ClipView.h"
#include "Window.h"
#include "WindowHost.h"

#include <QGridLayout>
#include <QScrollBar>
#include <QWheelEvent>

#include <cmath>

ScrollHost::ScrollHost(QWidget *parent)
    : QWidget(parent), m_window(std::make_unique<Window>(Rect(0, 0, 100, 100)))
{
    m_clipView = new ClipView(Rect(0, 0, 100, 100));
    m_window->setContentView(m_clipView);
    m_host = new WindowHost(m_window.get(), this);
    m_horizontal = new QScrollBar(Qt::Horizontal, this);
    m_vertical = new QScrollBar(Qt::Vertical, this);
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    grid->addWidget(m_host, 0, 0);
    grid->addWidget(m_vertical, 0, 1);
    grid->addWidget(m_horizontal, 1, 0);
    // With its size hint ignored, the host takes whatever space the bars leave.
    m_host->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);

    m_clipView->setChangeHandler([this] {
        syncScrollBars();
        emit clipViewChanged();
    });
    connect(m_horizontal, &QScrollBar::valueChanged, this, &ScrollHost::scrollBarMoved);
    connect(m_vertical, &QScrollBar::valueChanged, this, &ScrollHost::scrollBarMoved);
    syncScrollBars();
}

ScrollHost::~ScrollHost()
{
    // The window is a member and is destroyed after this body, when a reported change would call
    // into a partly destroyed widget.
    m_clipView->setChangeHandler(nullptr);
}

void ScrollHost::setDocumentView(View *view)
{
    m_clipView->setDocumentView(view);
}

void ScrollHost::syncScrollBars()
{
    if (m_syncing)
        return;
    // setRange() can clamp a bar's value and emit valueChanged, which would scroll the clip view
    // from half-updated bars.
    m_syncing = true;
    const View *document = m_clipView->documentView();
    const Size documentSize = document ? document->frame().size : Size();
    const Size clip = m_clipView->bounds().size;
    const Point origin = m_clipView->visibleOrigin();
    // Rounded up so that a fractional rest can be reached: a document 300.5 wide in a view of 200
    // gives a range of 101, and one that fits gives 0.
    const int rangeX = int(std::ceil(std::max(0.0, documentSize.width - clip.width)));
    const int rangeY = int(std::ceil(std::max(0.0, documentSize.height - clip.height)));
    m_horizontal->setRange(0, rangeX);
    m_horizontal->setPageStep(std::max(1, int(clip.width)));
    m_horizontal->setSingleStep(20);
    m_horizontal->setValue(int(std::lround(origin.x)));
    // Scroll bars count from the top; the origin from the bottom.
    m_vertical->setRange(0, rangeY);
    m_vertical->setPageStep(std::max(1, int(clip.height)));
    m_vertical->setSingleStep(20);
    // With a range of 500, an origin of 500 shows the document's top and puts the bar at 0.
    m_vertical->setValue(rangeY - int(std::lround(origin.y)));
    m_horizontal->setEnabled(rangeX > 0);
    m_vertical->setEnabled(rangeY > 0);
    m_syncing = false;
}

void ScrollHost::scrollBarMoved()
{
    if (m_syncing)
        return;
    m_clipView->scrollToPoint(Point{double(m_horizontal->value()),
                                    double(m_vertical->maximum() - m_vertical->value())});
}

void ScrollHost::wheelEvent(QWheelEvent *event)
{
    // A notch (120) scrolls 30 pixels.
    const QPoint pixels = event->pixelDelta().isNull() ? event->angleDelta() / 4 : event->pixelDelta();
    // Going through the bars limits the wheel to their ranges, and their valueChanged does the
    // scrolling.
    m_horizontal->setValue(m_horizontal->value() - pixels.x());
    m_vertical->setValue(m_vertical->value() - pixels.y());
    event->accept();
}
