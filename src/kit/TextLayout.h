#pragma once

#include "Geometry.h"

#include <QTextLayout>

#include <memory>
#include <vector>

class AttributedString;
class GraphicsContext;

// Lays an attributed string out in lines: paragraphs split at line separators, each wrapped to
// a width when one is given. Positions are measured down from the text's top.
class TextLayout
{
public:
    // `width` 0: no wrapping. `maxHeight` > 0: only the lines that fit (the first always).
    TextLayout(const AttributedString &text, double width, double maxHeight);
    ~TextLayout();

    Size size() const { return m_size; }
    // Draws with the text's top-left corner at (left, top) in user space; lines are aligned
    // within `alignWidth`.
    void draw(GraphicsContext &context, double left, double top, double alignWidth) const;

private:
    struct Paragraph;
    struct Line
    {
        int paragraph = 0;
        int qtLine = 0;
        double width = 0;
        double ascent = 0;
        double descent = 0;
        double leading = 0;
        double top = 0; // from the text's top to the line's top
    };

    std::vector<std::unique_ptr<Paragraph>> m_paragraphs;
    std::vector<Line> m_lines;
    Size m_size;
};
