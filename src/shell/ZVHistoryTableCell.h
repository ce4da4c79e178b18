#pragma once

#include <QStyledItemDelegate>

// Draws one recent skin of the start window's list: the row's background ("init_cell_active"
// for the selected row, else "init_cell_normal") centred across the row, the record's icon
// (its picture from the open skin's picture source, else "init_cell_icon") and its name in
// 15-pixel text, truncated in the middle.
class ZVHistoryTableCell : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    static QFont nameFont();
    static QColor nameColour();

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};
