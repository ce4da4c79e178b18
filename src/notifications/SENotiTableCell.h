#pragma once

#include "Image.h"
#include "ZVGrowlStateNode.h"

#include <QSharedPointer>
#include <QStyledItemDelegate>

class GraphicsContext;

// A row of the state list: the state's label beside a thumbnail of its composed preview
// picture, over the row's background (the lit one for the selected row). One cell draws every
// row: each row's value is handed to it before it draws.
class SENotiTableCell : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit SENotiTableCell(QObject *parent = nullptr);

    // A null node, or the node shown already, changes nothing.
    void setObjectValue(const QSharedPointer<ZVGrowlStateNode> &node);
    QSharedPointer<ZVGrowlStateNode> currentInfo() const { return m_currentInfo; }

    // Draws the row in `frame` (y down from the top of the table, as the table's own
    // coordinates run).
    void drawInteriorWithFrame(GraphicsContext &gc, const Rect &frame, bool highlighted) const;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    void setup();

    QSharedPointer<ZVGrowlStateNode> m_currentInfo;
    Image m_normalImage;
    Image m_activeImage;
};
