#pragma once

#include "AttributedString.h"
#include "View.h"

// One candidate cell: an attributed text (its index label included, for example "1.词") drawn
// at an offset, whole (type 1) or without its two-character label (any other type), whose
// place then stays empty.
class ZVTextLayer : public View
{
    Q_OBJECT
public:
    explicit ZVTextLayer(const Rect &frame = Rect());

    AttributedString string() const { return m_string; }
    // A text that differs from the held one (by content) is held and the draw offset goes back
    // to (0, 1); the same text changes nothing.
    void setString(const AttributedString &string);

    Point drawOffset() const { return m_drawOffset; }
    void setDrawOffset(Point offset) { m_drawOffset = offset; }

    qint64 type() const { return m_type; }
    void setType(qint64 type) { m_type = type; }

    void drawRect(const Rect &dirtyRect) override;

private:
    AttributedString m_string;
    Point m_drawOffset;
    qint64 m_type = 0;
};
