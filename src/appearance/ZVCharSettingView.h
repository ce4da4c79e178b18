#pragma once

#include <QWidget>

// The dark panel the settings pages lay their tab views on: its bounds filled with
// (35, 37, 38) before its sub-views draw.
class ZVCharSettingView : public QWidget
{
    Q_OBJECT

public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *event) override;
};
