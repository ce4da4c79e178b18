#pragma once

#include "Geometry.h"
#include "TextAttributes.h"

#include <QMetaType>
#include <QString>
#include <QVariantMap>

#include <memory>
#include <vector>

class GraphicsContext;
class TextLayout;

// A range of UTF-16 code units.
struct TextRange
{
    int location = 0;
    int length = 0;
    friend bool operator==(const TextRange &, const TextRange &) = default;
};

// Text with an attribute dictionary per range (see TextAttributes). Lengths and indexes count
// UTF-16 code units. Lines break at "\n", "\r", "\r\n", U+2028 and U+2029. Glyphs missing from
// a range's font come from other installed fonts; they are measured and drawn alike, and a
// line is as tall as the tallest font it uses.
class AttributedString
{
public:
    AttributedString() = default;
    explicit AttributedString(const QString &text, const QVariantMap &attributes = {});

    const QString &string() const { return m_text; }
    int length() const { return int(m_text.size()); }

    // The attributes of the code unit at `index`; `effective` gets the longest range around it
    // with the same attributes. Empty outside the text.
    QVariantMap attributesAt(int index, TextRange *effective = nullptr) const;
    // Replaces the attributes of `range` (cut to the text).
    void setAttributes(const QVariantMap &attributes, TextRange range);
    // Puts every entry of `attributes` into the attributes of `range`, key by key.
    void addAttributes(const QVariantMap &attributes, TextRange range);

    AttributedString substring(TextRange range) const;

    // Laid out without a width limit: the widest line's advance (trailing spaces included)
    // by the sum of the line heights; (0, 0) for empty text.
    Size size() const;
    // With `multiline`, laid out in lines no wider than maxSize.width (no limit when 0) and,
    // when maxSize.height is positive, only as many lines as fit in it; otherwise as size().
    // The origin is (0, 0).
    Rect boundingRect(Size maxSize, bool multiline) const;
    Size sizeOfRange(TextRange range) const;

    // Draws the text with the lower-left corner of its box at `point` (the top-left corner in
    // a flipped context): the last line's baseline lies one descent above the point.
    void drawAtPoint(GraphicsContext &context, Point point) const;
    // Draws the text in lines that fit the rect's width, laid from the rect's top, aligned by
    // each paragraph's alignment and clipped to the rect; lines below the rect are left out
    // (the first line is always drawn).
    void drawInRect(GraphicsContext &context, const Rect &rect) const;

    // Same text and the same attributes at every position.
    friend bool operator==(const AttributedString &a, const AttributedString &b);

    // The attribute runs in text order (for layout code).
    struct Run
    {
        int length = 0;
        QVariantMap attributes;
        friend bool operator==(const Run &, const Run &) = default;
    };
    const std::vector<Run> &runs() const { return m_runs; }

private:
    TextRange clamp(TextRange range) const;
    // Splits runs so that a run starts at `index`; answers the run's position.
    size_t splitAt(int index);
    void coalesce();

    // The text laid out without limits, made on first use and shared by copies (text that is
    // drawn again and again is laid out once); every change drops it.
    const TextLayout &unlimitedLayout() const;

    QString m_text;
    std::vector<Run> m_runs; // lengths add up to the text's length; neighbours differ
    mutable std::shared_ptr<const TextLayout> m_unlimitedLayout;
};

Q_DECLARE_METATYPE(AttributedString)
