#pragma once

#include <QWidget>

// The backdrop of the page-button settings panels: plain, with a dark and a light line of one
// point 27 and 28 points below the top edge.
class ZVPageUpDownView : public QWidget
{
    Q_OBJECT

public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *event) override;
};
