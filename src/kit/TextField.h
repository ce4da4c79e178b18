#pragma once

#include "AttributedString.h"
#include "View.h"

// A text label of kit's view tree: no border, no background, not editable. Its text may hold
// several lines.
class TextField : public View
{
    Q_OBJECT
public:
    explicit TextField(const Rect &frame = Rect());

    AttributedString attributedStringValue() const { return m_value; }
    void setAttributedStringValue(const AttributedString &value);

    // Sized to fit: the text's height rounded up, its width rounded up plus the 2-point margin
    // on either side (the origin stays).
    void sizeToFit();

    // The text sits at the top of the label, 2 points from its left edge.
    void drawRect(const Rect &dirtyRect) override;

    static constexpr double kHorizontalMargin = 2;

private:
    AttributedString m_value;
};
