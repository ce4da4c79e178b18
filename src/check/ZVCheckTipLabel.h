#pragma once

#include "AttributedString.h"

#include <QWidget>

// A check page's label among its widgets: the name of the scale shown (ZVCheckLabelView's
// look).
class ZVCheckTipLabel : public QWidget
{
    Q_OBJECT

public:
    explicit ZVCheckTipLabel(QWidget *parent = nullptr);

    AttributedString text() const { return m_text; }
    void setText(const AttributedString &text);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    AttributedString m_text;
};
