/*
 * Shows six fading circles in a frameless window that nothing else owns: show() places it and
 * starts step(), which repaints and reschedules itself every 16 ms until 250 ms have passed, then
 * closes the window, which also deletes it. Progress comes from elapsed time and not from counted
 * ticks, so late ticks skip ahead instead of lengthening the effect.
 */
#include "PoofEffect.h"

#include "Clock.h"
#include "MainQueue.h"
#include "Screen.h"

#include <QPainter>
#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace {

constexpr qint64 kDurationMs = 250;
constexpr qint64 kStepMs = 16;

class PoofWidget : public QWidget
{
public:
    explicit PoofWidget(const QRectF &area)
        : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    {
        setAttribute(Qt::WA_TranslucentBackground);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_ShowWithoutActivating);
        setAttribute(Qt::WA_DeleteOnClose);
        setObjectName(QStringLiteral("PoofEffect"));
        setGeometry(area.toAlignedRect());
        m_startMs = Clock::nowMs();
    }

    // The fraction of the effect done; the widget closes once it reaches 1.
    double progress() const
    {
        return std::clamp(double(Clock::nowMs() - m_startMs) / kDurationMs, 0.0, 1.0);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const double t = progress();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        const QPointF c = rect().center();
        const double r = std::min(width(), height()) / 2.0;
        // A ring of small clouds drifting outwards while they fade.
        for (int i = 0; i < 6; ++i) {
            const double a = i * M_PI / 3;
            // With r = 50 the centres move from 10 to 35 out while the circles shrink from 22.5 to
            // 12.5, so the outer reach grows from 32.5 to 47.5 and stays within the window.
            const double d = r * (0.2 + 0.5 * t);
            const double s = r * (0.45 - 0.2 * t);
            p.setBrush(QColor(235, 235, 235, int(230 * (1 - t))));
            p.drawEllipse(c + QPointF(std::cos(a) * d, std::sin(a) * d), s, s);
        }
    }

private:
    qint64 m_startMs = 0;
};

// The guarded pointer ends the chain when the window is gone before its next tick.
void step(QPointer<PoofWidget> widget)
{
    if (!widget)
        return;
    if (widget->progress() >= 1) {
        widget->close();
        return;
    }
    widget->update();
    mainqueue::after(kStepMs, [widget] { step(widget); }, widget);
}

} // namespace

void PoofEffect::show(Point centre, Size size)
{
    // `centre` is the middle of the effect, while a Rect starts at its lower-left corner.
    const Rect area(centre.x - size.width / 2, centre.y - size.height / 2, size.width, size.height);
    auto *widget = new PoofWidget(Screen::toGlobal(area));
    widget->show();
    step(widget);
}
