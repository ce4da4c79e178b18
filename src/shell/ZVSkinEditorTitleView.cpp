/*
 * Paints the edit window's backdrop in one pass: paintEvent sets a rounded clip, fills the content
 * area, stretches the head picture over the bar and hands the window's title to drawString.
 * drawString measures the text, picks a centred or an inset rectangle and splits off the modified
 * mark, so that drawLine can give each part its own colour. The bar's height comes from the
 * content view, so the dark area appears once setContentView has been called.
 */
#include "ZVSkinEditorTitleView.h"

#include "ZVShellPictures.h"
#include "ZVShellTexts.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace {

const QColor kContentColour(35, 37, 38);
const QColor kTitleColour(127, 127, 127);
const QColor kSuffixColour(85, 85, 85);
constexpr double kTitleInset = 65;

// Elides with the metrics of the painter's current font, so the caller must set the font first.
void drawLine(QPainter &painter, const QString &text, const QRectF &rect, Qt::Alignment alignment, const QColor &colour)
{
    const QFontMetricsF metrics(painter.font());
    painter.setPen(colour);
    painter.drawText(rect, int(alignment | Qt::AlignTop) | Qt::TextSingleLine,
                     metrics.elidedText(text, Qt::ElideRight, rect.width()));
}

} // namespace

ZVSkinEditorTitleView::ZVSkinEditorTitleView(QWidget *window) : QWidget(window)
{
}

QFont ZVSkinEditorTitleView::titleFont()
{
    QFont font;
    font.setPixelSize(13);
    return font;
}

QSizeF ZVSkinEditorTitleView::getTextVisibleSize(const QString &text, const QFont &font)
{
    const QFontMetricsF metrics(font);
    return QSizeF(metrics.horizontalAdvance(text), metrics.height());
}

// Without a content view the whole height counts as title bar.
double ZVSkinEditorTitleView::titleBarHeight() const
{
    return height() - (m_contentView ? m_contentView->height() : 0);
}

void ZVSkinEditorTitleView::drawString(QPainter &painter, const QString &text, const QRectF &rect) const
{
    const QFont font = titleFont();
    painter.setFont(font);
    const double width = getTextVisibleSize(text, font).width();
    // Two points lower than the bar's top, as the title always sat.
    QRectF textRect;
    // In a bar 800 wide the limit is 735: a title 200 wide starts at 300, while one 740 wide
    // starts at 65 and gets 730, ending 5 short of the right edge.
    if (width > rect.width() - kTitleInset)
        textRect = QRectF(rect.x() + kTitleInset, rect.y() + 2, rect.width() - 70, rect.height());
    else
        textRect = QRectF((rect.width() - width) / 2, rect.y() + 2, width, rect.height());

    // The document's name ends with its extension; what follows it is the modified mark.
    const qsizetype at = text.lastIndexOf(shelltexts::kPackageExtension);
    // In "未命名.zvsk — 已编辑" the extension is found at 4, so split is 8 and the mark starts there. A
    // title that ends with the extension, or lacks it, is drawn whole in one colour.
    const qsizetype split = at < 0 ? -1 : at + shelltexts::kPackageExtension.size();
    if (split < 0 || split >= text.size()) {
        drawLine(painter, text, textRect, Qt::AlignLeft, kTitleColour);
        return;
    }
    const QString head = text.left(split);
    const QString tail = text.mid(split);
    const double tailWidth = getTextVisibleSize(tail, font).width();
    // The mark keeps its full width and the name gives way, so a long name is elided before the
    // mark is touched.
    const QRectF headRect(textRect.x(), textRect.y(), std::max(0.0, textRect.width() - tailWidth), textRect.height());
    drawLine(painter, head, headRect, Qt::AlignLeft, kTitleColour);
    drawLine(painter, tail, QRectF(headRect.right(), textRect.y(), tailWidth, textRect.height()), Qt::AlignRight,
             kSuffixColour);
}

void ZVSkinEditorTitleView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QRectF frame = rect();
    const double barHeight = titleBarHeight();

    QPainterPath clip;
    clip.addRoundedRect(frame, 4, 4);
    painter.setClipPath(clip);
    if (m_contentView)
        painter.fillRect(QRectF(m_contentView->geometry()), kContentColour);
    const QRectF bar(0, 0, frame.width(), barHeight);
    const QPixmap head = shellpictures::pixmap(QStringLiteral("win_head"), devicePixelRatioF());
    painter.drawPixmap(bar, head, QRectF(head.rect()));
    drawString(painter, window()->windowTitle(), bar);
}
