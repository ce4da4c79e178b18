#pragma once

#include <QColor>
#include <QWidget>

// A view filled with one dark colour, 26, 28, 29.
class ZVUploadBgView : public QWidget
{
    Q_OBJECT
public:
    static inline const QColor kColor = QColor(26, 28, 29);

    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *event) override;
};
