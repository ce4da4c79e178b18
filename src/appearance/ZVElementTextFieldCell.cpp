/*
 * Paints a row from the option's state and the index's display text, without the base class's
 * drawing, and fixes the row height while leaving the width to the base class.
 */
#include "ZVElementTextFieldCell.h"

#include "ZVControlColors.h"

#include <QPainter>

using controlcolors::rgb255;

namespace {

// A one-point frame inside `r`, as a frame of the rect is drawn.
void frame(QPainter *painter, const QRectF &r, const QColor &colour)
{
    // Filled strips keep the edges wholly inside the rect, where a stroked outline would straddle
    // them.
    painter->fillRect(QRectF(r.left(), r.top(), r.width(), 1), colour);
    painter->fillRect(QRectF(r.left(), r.bottom() - 1, r.width(), 1), colour);
    painter->fillRect(QRectF(r.left(), r.top(), 1, r.height()), colour);
    painter->fillRect(QRectF(r.right() - 1, r.top(), 1, r.height()), colour);
}

} // namespace

void ZVElementTextFieldCell::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                   const QModelIndex &index) const
{
    painter->save();
    const QRectF row = option.rect;
    const bool selected = option.state & QStyle::State_Selected;
    if (selected) {
        // The row's frame, a darker frame half a point lower, and the sunken face inside it.
        frame(painter, row, rgb255(46, 48, 49).toQColor());
        // For a row at y 0 and 24 high this spans 1 to 24, so it covers all of the first frame
        // except its top line; the face then spans 2 to 23.
        const QRectF lower = row.adjusted(0, 0.5, 0, -0.5).translated(0, 0.5);
        frame(painter, lower, rgb255(7, 7, 7).toQColor());
        painter->fillRect(lower.adjusted(1, 1, -1, -1), rgb255(25, 26, 27).toQColor());
    } else {
        painter->fillRect(QRectF(row.x(), row.y(), row.width() - 1, row.height()), controlcolors::backdrop().toQColor());
    }
    painter->setPen(selected ? QColor(Qt::white) : QColor(191, 191, 191));
    painter->drawText(row.adjusted(12, 0, -4, 0), Qt::AlignLeft | Qt::AlignVCenter, index.data().toString());
    painter->restore();
}

QSize ZVElementTextFieldCell::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    return QSize(QStyledItemDelegate::sizeHint(option, index).width(), kRowHeight);
}
