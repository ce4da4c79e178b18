#pragma once

#include <QWidget>

// The tool sidebar's panel: a dark rounded panel with a two-line separator 37 points above its
// bottom edge. Mouse presses and releases on it go no further.
class ZVSidebarView : public QWidget
{
    Q_OBJECT

public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
};
