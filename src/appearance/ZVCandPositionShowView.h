#pragma once

#include <QWidget>

// A dashed rounded box with the hint "提示文字" in white: a rounded rectangle of radius 7 over
// the bounds, filled with (45, 48, 50) and outlined in (109, 111, 111) with dashes of 5, the
// hint in Helvetica 24 centred in (5, 30, 103, 26). No page of the editor shows one.
class ZVCandPositionShowView : public QWidget
{
    Q_OBJECT

public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *event) override;
};
