#pragma once

#include "AttributedString.h"

#include <QWidget>

#include <optional>

// A title above a content text (the notification previews), laid out by ZVAttrStrLayout: both
// left-aligned, the content at the bottom and the title 3 points above it. The view sizes itself to the two texts and keeps
// its top edge when it does.
class ZVAttrStrView : public QWidget
{
    Q_OBJECT

public:
    explicit ZVAttrStrView(QWidget *parent = nullptr);

    // `sub` none: the title alone.
    void setAttrString(const AttributedString &title, const std::optional<AttributedString> &sub);
    AttributedString attrString() const { return m_attrString; }
    std::optional<AttributedString> attrSubString() const { return m_attrSubString; }
    // The mouse button is down on the view.
    bool isSelected() const { return m_isSelected; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    AttributedString m_attrString;
    std::optional<AttributedString> m_attrSubString;
    bool m_isSelected = false;
};
