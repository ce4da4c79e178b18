#pragma once

#include "AttributedString.h"
#include "View.h"

// A view that draws one attributed string with the lower-left corner of its box at the view's
// origin: the canvas's composition mark. It takes no events.
class ZVTextView : public View
{
    Q_OBJECT

public:
    explicit ZVTextView(const Rect &frame = Rect());

    AttributedString attributedString() const { return m_attributedString; }
    void setAttributedString(const AttributedString &text);

    void drawRect(const Rect &dirtyRect) override;

private:
    AttributedString m_attributedString;
};
