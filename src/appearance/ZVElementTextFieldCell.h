#pragma once

#include <QStyledItemDelegate>

// How the element list draws a row: on the dark backdrop the label in light grey, centred
// vertically; a chosen row in its sunken highlight with the label in white.
class ZVElementTextFieldCell : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    static constexpr int kRowHeight = 24;
};
