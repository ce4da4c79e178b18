#pragma once

#include "Geometry.h"
#include "Image.h"

#include <QWidget>

class ZVShadowDragAdjustView;

// A backdrop holding one shadow drag control, styled as the shadow page styles its own.
class ZVShadowAdjustView : public QWidget
{
    Q_OBJECT

public:
    using QWidget::QWidget;

    Image backgroundImg() const { return m_backgroundImg; }
    void setBackgroundImg(const Image &image);
    // Never set: reads false.
    bool enable() const { return m_enable; }

    // Makes the drag control: `frame` (y up) in this view, `image` its background picture.
    void setAdjustViewFrame(const Rect &frame, const Image &image);
    // Forwarded to the drag control.
    void setEnable(bool enable);
    ZVShadowDragAdjustView *adjustView() const { return m_adjustView; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Image m_backgroundImg;
    ZVShadowDragAdjustView *m_adjustView = nullptr;
    bool m_enable = false;
};
