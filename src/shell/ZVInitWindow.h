#pragma once

#include <QImage>
#include <QWidget>

#include <functional>

// The start window: borderless and see-through, its content a rounded panel inset by 15
// points on every side inside a container that draws the panel's soft shadow (black at half
// opacity, 5 points down, a blur radius of 5). Mouse presses that no child takes move the
// window (through the controller's handlers).
class ZVInitWindow : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kShadowInset = 15;

    explicit ZVInitWindow(QWidget *parent = nullptr);

    // Puts `view` into the window as its content, inside the shadow container.
    void setContentView(QWidget *view);
    QWidget *contentView() const { return m_contentView; }

    // What the window asks when it is to close, and what it does with mouse presses and
    // drags (global positions).
    void setShouldClose(std::function<bool()> shouldClose) { m_shouldClose = std::move(shouldClose); }
    void setMouseHandlers(std::function<void(QPoint)> down, std::function<void(QPoint)> dragged);

protected:
    void closeEvent(QCloseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    QWidget *m_container = nullptr;
    QWidget *m_contentView = nullptr;
    std::function<bool()> m_shouldClose;
    std::function<void(QPoint)> m_mouseDown;
    std::function<void(QPoint)> m_mouseDragged;
};
