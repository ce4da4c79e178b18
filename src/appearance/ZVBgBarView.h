#pragma once

#include <QWidget>

// One swatch place of the swatch bar: it draws nothing (the bar draws its swatches over the
// places) and leaves the mouse to the bar.
class ZVBgBarView : public QWidget
{
    Q_OBJECT

public:
    explicit ZVBgBarView(QWidget *parent = nullptr);
};
