#pragma once

#include "Color.h"

#include <QWidget>

// The edge check's backdrop behind its candidate windows, in the colour the tool box chose.
class ZVCheckEdgeBGView : public QWidget
{
    Q_OBJECT

public:
    explicit ZVCheckEdgeBGView(QWidget *parent = nullptr);

    Color bgColor() const { return m_bgColor; }
    // Redraws in the colour.
    void setBgColor(const Color &color);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Color m_bgColor = Color::white();
};
