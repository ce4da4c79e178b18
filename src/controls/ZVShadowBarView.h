#pragma once

#include "Image.h"

#include <QWidget>

// A decorative bar drawn from one picture stretched over the whole view (the shadow page's
// and the Info page's bars).
class ZVShadowBarView : public QWidget
{
    Q_OBJECT

public:
    using QWidget::QWidget;

    Image barImg() const { return m_barImg; }
    void setBarImg(const Image &image);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Image m_barImg;
};
