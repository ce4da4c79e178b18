#pragma once

#include "Color.h"
#include "Geometry.h"

#include <QWidget>

#include <optional>

// One row of the colour picker's preset menu: a swatch at colorRect and the name centred; the
// "更多" row has a name only. Released over, it triggers its menu action and closes the menu.
class ZVColorPickerMenuView : public QWidget
{
    Q_OBJECT

public:
    explicit ZVColorPickerMenuView(QWidget *parent = nullptr);

    QString colorName() const { return m_colorName; }
    void setColorName(const QString &name);
    std::optional<Color> color() const { return m_color; }
    void setColor(const std::optional<Color> &color);
    // Where the swatch goes, y up in the row.
    Rect colorRect() const { return m_colorRect; }
    void setColorRect(const Rect &rect);

    bool isHighlighted() const { return m_highlighted; }

signals:
    void released();

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QString m_colorName;
    std::optional<Color> m_color;
    Rect m_colorRect;
    bool m_highlighted = false;
};
