#pragma once

#include "Color.h"
#include "Image.h"

#include <QWidget>

class ZVToolLumpView;

// Hears the pointer entering and leaving a colour square.
class ZVToolLumpViewDelegate
{
public:
    virtual ~ZVToolLumpViewDelegate() = default;
    virtual void lumpViewDidMoveIn(ZVToolLumpView *view) = 0;
    virtual void lumpViewDidMoveOut(ZVToolLumpView *view) = 0;
};

// One colour square of the edge check's tool box, 27 x 27 points: its colour as a 15 x 15
// bordered swatch in the middle, on a (70, 70, 70) square while it is the chosen one.
class ZVToolLumpView : public QWidget
{
    Q_OBJECT

public:
    static constexpr double kSide = 27;

    ZVToolLumpView(const Color &color, QWidget *parent = nullptr);

    Color color() const { return m_color; }
    // 0 normal, 1 selected.
    qint64 state() const { return m_state; }
    void setState(qint64 state);
    ZVToolLumpViewDelegate *delegate() const { return m_delegate; }
    void setDelegate(ZVToolLumpViewDelegate *delegate) { m_delegate = delegate; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    Color m_color;
    qint64 m_state = 0;
    Image m_hoverImage;
    Image m_swatch;
    ZVToolLumpViewDelegate *m_delegate = nullptr;
};
