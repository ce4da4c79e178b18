#pragma once

#include "Color.h"
#include "ZVToolLumpView.h"

#include <QList>
#include <QWidget>

class ZVToolBoxView;
class ZVToolLumpButton;

// Hears the colour the tool box chose and its zoom buttons.
class ZVToolBoxViewDelegate
{
public:
    virtual ~ZVToolBoxViewDelegate() = default;
    virtual void toolBoxView(ZVToolBoxView *view, const Color &selectedColor) = 0;
    // `zoomIn` true for the zoom-in button.
    virtual void toolBoxView(ZVToolBoxView *view, bool zoomIn) = 0;
};

// The edge check's floating tool box on a (37, 38, 42) ground: eight colour squares and the
// zoom-in and zoom-out buttons in one column. Every 3 seconds it chooses the next colour
// (after the chosen one, wrapping; the first when none is chosen) and tells the delegate,
// until the pointer rests on a square, which is then chosen and stays so; leaving a square
// or pressing a zoom button starts the cycling again. The cycling starts when the interface
// file is loaded and runs on the main queue's clock.
class ZVToolBoxView : public QWidget, public ZVToolLumpViewDelegate
{
    Q_OBJECT

public:
    explicit ZVToolBoxView(QWidget *parent = nullptr);
    ~ZVToolBoxView() override;

    // The colours of the squares, first to eighth.
    static const QList<Color> &colors();

    Q_INVOKABLE void awakeFromNib();

    ZVToolBoxViewDelegate *delegate() const { return m_delegate; }
    void setDelegate(ZVToolBoxViewDelegate *delegate) { m_delegate = delegate; }

    // The eight colour squares, then the zoom-in and the zoom-out button.
    const QList<QWidget *> &colorLumpViews() const { return m_colorLumpViews; }
    ZVToolLumpView *currentSelectedColorView() const { return m_currentSelectedColorView; }
    ZVToolLumpButton *zoomInBtn() const { return m_zoomInBtn; }
    ZVToolLumpButton *zoomOutBtn() const { return m_zoomOutBtn; }

    // Chooses the square at `index` (0-7) and tells the delegate its colour.
    void selectColorIndex(int index);
    void setSelectedColorView(ZVToolLumpView *view);
    // Enables or disables the zoom-in (`zoomIn`) or the zoom-out button.
    void setZoomEnable(bool enabled, bool zoomIn);
    void zoomIn();
    void zoomOut();
    void scheduledTheTimer();
    void stopTheTimer();
    bool isTimerRunning() const { return m_timer != 0; }

    // The pointer on a square stops the cycling and chooses it; leaving starts the cycling.
    void lumpViewDidMoveIn(ZVToolLumpView *view) override;
    void lumpViewDidMoveOut(ZVToolLumpView *view) override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutTools();
    void tick();
    void selectNextColor();

    QList<QWidget *> m_colorLumpViews;
    ZVToolLumpView *m_currentSelectedColorView = nullptr;
    ZVToolLumpButton *m_zoomInBtn = nullptr;
    ZVToolLumpButton *m_zoomOutBtn = nullptr;
    quint64 m_timer = 0;
    ZVToolBoxViewDelegate *m_delegate = nullptr;
};
