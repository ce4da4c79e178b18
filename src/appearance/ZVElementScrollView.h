#pragma once

#include <QWidget>

// The frame of the element list: the dark backdrop behind the list. A decorative picture's
// row dragged out of this area is taken out of the skin.
class ZVElementScrollView : public QWidget
{
    Q_OBJECT

public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *event) override;
};
