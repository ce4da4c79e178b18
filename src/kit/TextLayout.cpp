/*
 * Breaks an attributed string into positioned lines once, in the constructor, and then paints
 * those lines as often as asked. The constructor cuts the text into paragraphs, lets a QTextLayout
 * wrap each, and records for every kept line its size and its distance from the top. Drawing looks
 * up the paragraph and the Qt line through the indexes stored in a line, so the paragraphs must
 * stay in place for the object's lifetime. Fonts take part in the layout, while colours,
 * underlines and the shift of glyphs are read from the attributes at drawing time.
 */
#include "TextLayout.h"

#include "AttributedString.h"
#include "GraphicsContext.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QRawFont>

#include <limits>

namespace {

bool isLineSeparator(QChar c)
{
    return c == u'\n' || c == u'\r' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}

// An attribute run cut to one paragraph, in paragraph positions.
struct Span
{
    // Counted from the start of the paragraph, as QTextLayout counts, not from the start of the
    // whole text.
    int start = 0;
    int length = 0;
    QVariantMap attributes;
};

} // namespace

// Keeps the QTextLayout alive after construction, because draw() fetches its lines and glyphs
// again.
struct TextLayout::Paragraph
{
    int start = 0; // in the whole text
    QString text;
    TextAlignment alignment = TextAlignment::Natural;
    std::vector<Span> spans;
    QTextLayout layout;
};

TextLayout::TextLayout(const AttributedString &text, double width, double maxHeight)
{
    const QString &s = text.string();
    if (s.isEmpty())
        return;

    // Paragraph boundaries; a separator belongs to the paragraph it ends.
    std::vector<std::pair<int, int>> bounds; // start, length without the separator
    int start = 0;
    for (int i = 0; i < s.size(); ++i) {
        if (!isLineSeparator(s[i]))
            continue;
        bounds.emplace_back(start, i - start);
        // A carriage return with a newline after it is one separator: "a\r\nb" gives the
        // paragraphs (0, 1) and (3, 1), with no empty one between them.
        if (s[i] == u'\r' && i + 1 < s.size() && s[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    // Added even when nothing is left, so text ending in a separator gets an empty last line:
    // "a\n" gives (0, 1) and (2, 0).
    bounds.emplace_back(start, int(s.size()) - start);

    double y = 0;
    bool full = false;
    for (const auto &[pStart, pLength] : bounds) {
        if (full)
            break;
        auto p = std::make_unique<Paragraph>();
        p->start = pStart;
        p->text = s.mid(pStart, pLength);
        // Attributes of the paragraph's first code unit (its separator when it is empty).
        const int attrIndex = std::min(pStart, int(s.size()) - 1);
        // The last paragraph of "a\n" starts at 2, past the end, so the index is held at 1 and the
        // newline supplies the attributes.
        p->alignment = TextAttributes::alignmentOf(text.attributesAt(attrIndex));

        QList<QTextLayout::FormatRange> formats;
        int runStart = 0;
        for (const AttributedString::Run &run : text.runs()) {
            // The overlap of run and paragraph in whole-text positions. A run over 5 to 12 and a
            // paragraph over 8 to 20 overlap from 8 to 12, which becomes a span at 0 of length 4.
            const int b = std::max(runStart, pStart);
            const int e = std::min(runStart + run.length, pStart + pLength);
            if (b < e) {
                p->spans.push_back(Span{b - pStart, e - b, run.attributes});
                QTextCharFormat format;
                format.setFont(TextAttributes::fontOf(run.attributes).toQFont(), QTextCharFormat::FontPropertiesAll);
                formats.append(QTextLayout::FormatRange{b - pStart, e - b, format});
            }
            runStart += run.length;
        }

        const Font paragraphFont = TextAttributes::fontOf(text.attributesAt(attrIndex));
        p->layout.setText(p->text);
        p->layout.setFont(paragraphFont.toQFont());
        // One font for the whole paragraph needs no format ranges (the common case, and faster).
        if (formats.size() > 1)
            p->layout.setFormats(formats);
        QTextOption option;
        option.setWrapMode(width > 0 ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
        option.setUseDesignMetrics(true);
        p->layout.setTextOption(option);

        p->layout.beginLayout();
        for (int n = 0;; ++n) {
            // An empty paragraph still yields one valid line, which gives blank lines their place.
            QTextLine qtLine = p->layout.createLine();
            if (!qtLine.isValid())
                break;
            // Without wrapping the line gets a width so large that no real text reaches it.
            qtLine.setLineWidth(width > 0 ? width : std::numeric_limits<float>::max() / 4);
            // Glyph positions then come out relative to the baseline.
            qtLine.setPosition(QPointF(0, -qtLine.ascent()));

            Line line;
            line.paragraph = int(m_paragraphs.size());
            line.qtLine = n;
            const bool lastOfParagraph = qtLine.textStart() + qtLine.textLength() >= p->text.size();
            line.width = lastOfParagraph ? qtLine.horizontalAdvance() : qtLine.naturalTextWidth();
            bool any = false;
            for (const Span &span : p->spans) {
                const int b = std::max(span.start, qtLine.textStart());
                const int e = std::min(span.start + span.length, qtLine.textStart() + qtLine.textLength());
                if (b >= e)
                    continue;
                const double offset = TextAttributes::baselineOffsetOf(span.attributes);
                // The metrics come from the fonts the glyphs really use, so a fallback font for
                // some characters can make the line taller.
                for (const QGlyphRun &run : qtLine.glyphRuns(b, e - b)) {
                    const QRawFont font = run.rawFont();
                    // A raised run makes the line taller above; a lowered one below.
                    line.ascent = std::max(line.ascent, font.ascent() + std::max(offset, 0.0));
                    // With a font descent of 3, an offset of -2 makes this 5, while an offset of
                    // +2 leaves it at 3.
                    line.descent = std::max(line.descent, font.descent() + std::max(-offset, 0.0));
                    line.leading = std::max(line.leading, font.leading());
                    any = true;
                }
            }
            // A line without glyphs, such as that of an empty paragraph, takes its height from the
            // paragraph's font. The descender is negative there and is turned into a depth.
            if (!any) {
                line.ascent = paragraphFont.ascender();
                line.descent = -paragraphFont.descender();
                line.leading = paragraphFont.leading();
            }
            const double height = line.ascent + line.descent + line.leading;
            if (maxHeight > 0 && !m_lines.empty() && y + height > maxHeight + 1e-9) {
                full = true;
                break;
            }
            line.top = y;
            y += height;
            m_size.width = std::max(m_size.width, line.width);
            m_lines.push_back(line);
        }
        p->layout.endLayout();
        // Stored even when the height limit cut it short, because lines already recorded refer to
        // it by this index.
        m_paragraphs.push_back(std::move(p));
    }
    m_size.height = y;
}

// Defined here, where Paragraph is complete, as the unique_ptr members need that to delete it.
TextLayout::~TextLayout() = default;

void TextLayout::draw(GraphicsContext &context, double left, double top, double alignWidth) const
{
    QPainter *painter = context.painter();
    const bool flipped = context.isFlipped();
    for (const Line &line : m_lines) {
        const Paragraph &p = *m_paragraphs[size_t(line.paragraph)];
        const QTextLine qtLine = p.layout.lineAt(line.qtLine);
        double x = left;
        if (p.alignment == TextAlignment::Center)
            x += (alignWidth - line.width) / 2;
        else if (p.alignment == TextAlignment::Right)
            x += alignWidth - line.width;
        // A line with its top at 14 and an ascent of 10 has its baseline 24 below the text's top:
        // added when y points down, subtracted when it points up.
        const double down = line.top + line.ascent;
        const double baseline = flipped ? top + down : top - down;

        painter->save();
        painter->translate(x, baseline);
        if (!flipped)
            painter->scale(1, -1); // glyphs upright: y down from the baseline
        painter->setCompositionMode(context.compositeOp() == CompositeOp::Copy
                                        ? QPainter::CompositionMode_Source
                                        : QPainter::CompositionMode_SourceOver);
        // Spans are cut to the line once more because a wrapped span continues on several lines.
        for (const Span &span : p.spans) {
            const int b = std::max(span.start, qtLine.textStart());
            const int e = std::min(span.start + span.length, qtLine.textStart() + qtLine.textLength());
            if (b >= e)
                continue;
            const QColor color = TextAttributes::colorOf(span.attributes).toQColor();
            const double rise = TextAttributes::baselineOffsetOf(span.attributes);
            painter->setPen(color);
            // Local y points down, so a positive baseline offset is subtracted to raise the
            // glyphs.
            for (const QGlyphRun &run : qtLine.glyphRuns(b, e - b))
                painter->drawGlyphRun(QPointF(0, -rise), run);

            const int underline = TextAttributes::underlineOf(span.attributes);
            if (underline != TextAttributes::UnderlineNone) {
                const QFontMetricsF metrics(TextAttributes::fontOf(span.attributes).toQFont());
                // Any style other than none and thick is drawn at single thickness. The bar is
                // centred on the font's underline position and moves with the raised or lowered
                // text.
                const double thickness = metrics.lineWidth() * (underline == TextAttributes::UnderlineThick ? 2 : 1);
                const double x0 = qtLine.cursorToX(b);
                const double x1 = qtLine.cursorToX(e);
                painter->fillRect(QRectF(x0, metrics.underlinePos() - rise - thickness / 2, x1 - x0, thickness), color);
            }
        }
        painter->restore();
    }
}
