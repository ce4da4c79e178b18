#pragma once

#include <QWidget>

// The dark rounded field that frames the colour picker's swatch and text: a one-point black
// edge with rounded left corners around the face colour. It takes no input itself; the
// fields inside it do.
class ZVRoundTextField : public QWidget
{
    Q_OBJECT

public:
    enum class ControlSize { Regular, Small, Mini };

    explicit ZVRoundTextField(QWidget *parent = nullptr, ControlSize size = ControlSize::Regular);

    // 11.88 points regular, 9.4 small, 8.0 mini (pixel sizes: one point is one pixel).
    static double fontSizeFor(ControlSize size);

protected:
    void paintEvent(QPaintEvent *event) override;
};
