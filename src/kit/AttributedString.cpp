/*
 * Keeps the text whole and its attributes as a list of run lengths beside it. An edit cuts the
 * runs at both ends of its range, changes the whole runs between the cuts, then coalesces, which
 * restores the list's normal form and drops the cached layout. Measuring and drawing go through
 * TextLayout: the cached one when there is no limit, a fresh one when a width or height applies.
 */
#include "AttributedString.h"

#include "GraphicsContext.h"
#include "TextLayout.h"

AttributedString::AttributedString(const QString &text, const QVariantMap &attributes)
    : m_text(text)
{
    // Empty text gets no run, so its attributes are not kept.
    if (!text.isEmpty())
        m_runs.push_back(Run{int(text.size()), attributes});
}

QVariantMap AttributedString::attributesAt(int index, TextRange *effective) const
{
    int start = 0;
    // The run found is already the longest equal range, since coalesce() leaves no equal
    // neighbours.
    for (const Run &run : m_runs) {
        if (index >= start && index < start + run.length) {
            if (effective)
                *effective = TextRange{start, run.length};
            return run.attributes;
        }
        start += run.length;
    }
    if (effective)
        *effective = TextRange{index, 0};
    return QVariantMap();
}

TextRange AttributedString::clamp(TextRange range) const
{
    // Both ends are cut separately, so a part before the text is lost, not shifted: in text of
    // length 5, {-2, 4} becomes {0, 2} and {3, 10} becomes {3, 2}. A negative length counts as 0.
    const int begin = std::clamp(range.location, 0, length());
    const int end = std::clamp(range.location + std::max(range.length, 0), begin, length());
    return TextRange{begin, end - begin};
}

size_t AttributedString::splitAt(int index)
{
    int start = 0;
    for (size_t i = 0; i < m_runs.size(); ++i) {
        if (index == start)
            return i;
        // Splitting a run of 5 at index 2 leaves 2 in place, inserts a tail of 3 and answers
        // position 1. The tail must be built before the head is shortened, as it needs the old
        // length.
        if (index < start + m_runs[i].length) {
            Run tail{start + m_runs[i].length - index, m_runs[i].attributes};
            m_runs[i].length = index - start;
            m_runs.insert(m_runs.begin() + qsizetype(i) + 1, tail);
            return i + 1;
        }
        start += m_runs[i].length;
    }
    // The end of the text has no run to start there; the answer is one past the last run, which
    // suits the callers' exclusive bound.
    return m_runs.size();
}

void AttributedString::coalesce()
{
    std::vector<Run> out;
    for (Run &run : m_runs) {
        if (run.length <= 0)
            continue;
        if (!out.empty() && out.back().attributes == run.attributes)
            out.back().length += run.length;
        else
            out.push_back(std::move(run));
    }
    m_runs = std::move(out);
    m_unlimitedLayout.reset();
}

const TextLayout &AttributedString::unlimitedLayout() const
{
    // The reference holds only until the next change to this string, as coalesce() resets the
    // pointer.
    if (!m_unlimitedLayout)
        m_unlimitedLayout = std::make_shared<const TextLayout>(*this, 0, 0);
    return *m_unlimitedLayout;
}

void AttributedString::setAttributes(const QVariantMap &attributes, TextRange range)
{
    range = clamp(range);
    if (range.length == 0)
        return;
    // The lower end is split first: the later split inserts behind it, so `first` stays right. The
    // other way round, `last` could be off by one.
    const size_t first = splitAt(range.location);
    const size_t last = splitAt(range.location + range.length);
    for (size_t i = first; i < last; ++i)
        m_runs[i].attributes = attributes;
    coalesce();
}

void AttributedString::addAttributes(const QVariantMap &attributes, TextRange range)
{
    range = clamp(range);
    if (range.length == 0)
        return;
    const size_t first = splitAt(range.location);
    const size_t last = splitAt(range.location + range.length);
    // Each run is merged on its own, so keys not in `attributes` keep their differing values along
    // the range.
    for (size_t i = first; i < last; ++i)
        m_runs[i].attributes = TextAttributes::merged(m_runs[i].attributes, attributes);
    coalesce();
}

AttributedString AttributedString::substring(TextRange range) const
{
    range = clamp(range);
    AttributedString out;
    out.m_text = m_text.mid(range.location, range.length);
    int start = 0;
    for (const Run &run : m_runs) {
        // Each run adds its overlap with the range: runs of 3 and 4 cut to {2, 3} give lengths 1
        // and 2.
        const int begin = std::max(start, range.location);
        const int end = std::min(start + run.length, range.location + range.length);
        if (begin < end)
            out.m_runs.push_back(Run{end - begin, run.attributes});
        start += run.length;
    }
    out.coalesce();
    return out;
}

Size AttributedString::size() const
{
    return unlimitedLayout().size();
}

Rect AttributedString::boundingRect(Size maxSize, bool multiline) const
{
    if (!multiline)
        return Rect(Point(), size());
    // Negative limits are treated as 0.
    return Rect(Point(), TextLayout(*this, std::max(maxSize.width, 0.0), std::max(maxSize.height, 0.0)).size());
}

Size AttributedString::sizeOfRange(TextRange range) const
{
    return substring(range).size();
}

void AttributedString::drawAtPoint(GraphicsContext &context, Point point) const
{
    const TextLayout &layout = unlimitedLayout();
    // The layout is drawn from its top edge, so with y up the height is added: a point at y 10 and
    // a height of 14 give a top of 24.
    const double top = context.isFlipped() ? point.y : point.y + layout.size().height;
    layout.draw(context, point.x, top, layout.size().width);
}

void AttributedString::drawInRect(GraphicsContext &context, const Rect &rect) const
{
    if (isEmptyRect(rect))
        return;
    const TextLayout layout(*this, rect.size.width, rect.size.height);
    // Saving and restoring keeps the clip from affecting later drawing in the same context.
    context.saveGState();
    context.clipToRect(rect);
    layout.draw(context, rect.origin.x, context.isFlipped() ? minY(rect) : maxY(rect), rect.size.width);
    context.restoreGState();
}

bool operator==(const AttributedString &a, const AttributedString &b)
{
    // Comparing run by run is enough because equal attributes are stored as equal runs; the cached
    // layout takes no part.
    return a.m_text == b.m_text && a.m_runs == b.m_runs;
}
