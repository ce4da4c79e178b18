#pragma once

#include "AttributedString.h"
#include "View.h"

// A check page's label in the view tree of its candidate windows (the font check's row names).
class ZVCheckLabelView : public View
{
    Q_OBJECT

public:
    explicit ZVCheckLabelView(const Rect &frame = Rect());

    AttributedString text() const { return m_text; }
    void setText(const AttributedString &text);
    void drawRect(const Rect &dirtyRect) override;

private:
    AttributedString m_text;
};
