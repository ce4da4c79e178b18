/*
 * Cycles through the colour squares on a timer and reports each choice, and each zoom press, to
 * the delegate. The timer, the pointer and outside callers all choose through
 * setSelectedColorView(), which keeps one square marked at most. The squares and the zoom buttons
 * share one list, whose order fixes both the layout and the colour indexes. The timer is a chain
 * of single shots, with its pending id in m_timer and 0 meaning that none is due.
 */
#include "ZVToolBoxView.h"

#include "MainQueue.h"
#include "ZVAppearancePictures.h"
#include "ZVControlColors.h"
#include "ZVToolLumpButton.h"
#include "ZVYUp.h"

#include <QPaintEvent>
#include <QPainter>

namespace {

constexpr int kColorTimerMs = 3000;

void setPictures(ZVToolLumpButton *button, const QString &stem)
{
    using appearancepictures::imageNamed;
    button->setTheImage(imageNamed(stem + QLatin1String("_normal")), imageNamed(stem + QLatin1String("_hover")),
                        imageNamed(stem + QLatin1String("_active")));
}

} // namespace

const QList<Color> &ZVToolBoxView::colors()
{
    using controlcolors::rgb255;
    static const QList<Color> list{rgb255(237, 237, 237), rgb255(230, 0, 7),     rgb255(227, 0, 227),
                                   rgb255(229, 224, 12),  rgb255(44, 237, 8),    rgb255(9, 74, 230),
                                   rgb255(124, 122, 128), rgb255(0, 0, 0)};
    return list;
}

ZVToolBoxView::ZVToolBoxView(QWidget *parent) : QWidget(parent)
{
    // The squares go in first, so a square's list index equals its colour's index in colors();
    // selectNextColor() depends on that.
    for (const Color &color : colors()) {
        auto *square = new ZVToolLumpView(color, this);
        square->setDelegate(this);
        m_colorLumpViews.append(square);
    }
    m_zoomInBtn = new ZVToolLumpButton(this);
    m_zoomOutBtn = new ZVToolLumpButton(this);
    setPictures(m_zoomInBtn, QStringLiteral("zoom_in"));
    setPictures(m_zoomOutBtn, QStringLiteral("zoom_out"));
    for (ZVToolLumpButton *button : {m_zoomInBtn, m_zoomOutBtn}) {
        button->resize(int(ZVToolLumpView::kSide), int(ZVToolLumpView::kSide));
        m_colorLumpViews.append(button);
    }
    connect(m_zoomInBtn, &QAbstractButton::clicked, this, [this] { zoomIn(); });
    connect(m_zoomOutBtn, &QAbstractButton::clicked, this, [this] { zoomOut(); });
    layoutTools();
}

ZVToolBoxView::~ZVToolBoxView()
{
    // The pending tick captures this object, so it is cancelled before the object goes.
    stopTheTimer();
}

void ZVToolBoxView::awakeFromNib()
{
    layoutTools();
    // Nothing is chosen here: if no square has been picked by then, the first tick, 3 seconds
    // later, takes the first one.
    scheduledTheTimer();
}

void ZVToolBoxView::layoutTools()
{
    // One column, centred, filled from the bottom: the zoom-out button at 7, each tool above
    // it 31 points higher.
    const double x = (width() - ZVToolLumpView::kSide) / 2;
    // The list is walked backwards, so its last entry is lowest. With ten tools the zoom-out
    // button is at 7, the zoom-in button at 38 and the first square at 7 + 9 * 31 = 286; tools 27
    // high leave gaps of 4.
    double y = 7;
    for (qsizetype i = m_colorLumpViews.size() - 1; i >= 0; --i, y += 31)
        yup::setFrame(m_colorLumpViews.at(i), Rect(x, y, ZVToolLumpView::kSide, ZVToolLumpView::kSide));
}

void ZVToolBoxView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutTools();
}

void ZVToolBoxView::paintEvent(QPaintEvent *event)
{
    QPainter(this).fillRect(event->rect(), QColor(37, 38, 42));
}

void ZVToolBoxView::selectColorIndex(int index)
{
    // An index outside the list yields null, and the zoom buttons at 8 and 9 fail the cast, so in
    // both cases the choice stays as it was.
    if (auto *square = qobject_cast<ZVToolLumpView *>(m_colorLumpViews.value(index)); square && index < 8)
        setSelectedColorView(square);
}

void ZVToolBoxView::setSelectedColorView(ZVToolLumpView *view)
{
    // The old square is reset before the new one is set. Choosing the same square again therefore
    // leaves it selected, and the delegate is told its colour once more. Null just clears the
    // choice, without telling the delegate.
    if (m_currentSelectedColorView)
        m_currentSelectedColorView->setState(0);
    m_currentSelectedColorView = view;
    if (!view)
        return;
    view->setState(1);
    if (m_delegate)
        m_delegate->toolBoxView(this, view->color());
}

void ZVToolBoxView::selectNextColor()
{
    const int current = int(m_colorLumpViews.indexOf(m_currentSelectedColorView));
    // With nothing chosen indexOf() gives -1 and the cycle starts at 0; after the last square, (7
    // + 1) % 8 leads back to 0.
    selectColorIndex(current < 0 ? 0 : (current + 1) % int(colors().size()));
}

void ZVToolBoxView::setZoomEnable(bool enabled, bool zoomIn)
{
    (zoomIn ? m_zoomInBtn : m_zoomOutBtn)->setEnabled(enabled);
}

void ZVToolBoxView::zoomIn()
{
    // Pressing a zoom button gives the current colour a full new period before the next change.
    scheduledTheTimer();
    if (m_delegate)
        m_delegate->toolBoxView(this, true);
}

void ZVToolBoxView::zoomOut()
{
    scheduledTheTimer();
    if (m_delegate)
        m_delegate->toolBoxView(this, false);
}

void ZVToolBoxView::scheduledTheTimer()
{
    // Cancelling first keeps a single chain of ticks; otherwise each restart would add another one
    // and the colours would change faster.
    stopTheTimer();
    m_timer = mainqueue::after(kColorTimerMs, [this] { tick(); }, this);
}

void ZVToolBoxView::tick()
{
    // A repeating timer: the next tick is due one period after this one.
    m_timer = mainqueue::after(kColorTimerMs, [this] { tick(); }, this);
    // Choosing comes after the next tick is set, so a delegate that stops the timer from its
    // callback really ends the cycling.
    selectNextColor();
}

void ZVToolBoxView::stopTheTimer()
{
    if (m_timer)
        mainqueue::cancel(m_timer);
    m_timer = 0;
}

void ZVToolBoxView::lumpViewDidMoveIn(ZVToolLumpView *view)
{
    stopTheTimer();
    setSelectedColorView(view);
}

void ZVToolBoxView::lumpViewDidMoveOut(ZVToolLumpView *)
{
    scheduledTheTimer();
}
