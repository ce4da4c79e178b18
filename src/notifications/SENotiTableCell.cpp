/*
 * Paints a state list's rows through one shared delegate. For each row, paint() first stores the
 * index's node as the current one, then drawInteriorWithFrame() draws the background, the label
 * and a centred thumbnail from it. The drawing therefore depends on the node having been set just
 * before.
 */
#include "SENotiTableCell.h"

#include "AttributedString.h"
#include "GraphicsContext.h"
#include "ZVNotiPictures.h"
#include "ZVNotiUtil.h"

#include <QPainter>

#include <cmath>

SENotiTableCell::SENotiTableCell(QObject *parent) : QStyledItemDelegate(parent)
{
    setup();
}

void SENotiTableCell::setup()
{
    m_normalImage = notipictures::imageNamed(QStringLiteral("noti_cell_normal"));
    m_activeImage = notipictures::imageNamed(QStringLiteral("noti_cell_active"));
}

void SENotiTableCell::setObjectValue(const QSharedPointer<ZVGrowlStateNode> &node)
{
    if (!node || node == m_currentInfo)
        return;
    m_currentInfo = node;
}

void SENotiTableCell::drawInteriorWithFrame(GraphicsContext &gc, const Rect &frame, bool highlighted) const
{
    const double x = frame.origin.x;
    const double y = frame.origin.y;
    const double w = frame.size.width;
    const double h = frame.size.height;
    const Image &background = highlighted ? m_activeImage : m_normalImage;
    gc.drawImage(background, Rect(Point{x, y}, background.size()));

    const AttributedString label(ZVNotiUtil::getLeftStringByNode(m_currentInfo));
    label.drawAtPoint(gc, Point{x + 30, y + 30});

    // The picture area runs from after the label to the row's right end.
    const double left = label.size().width + x + 30 + x;
    // The thumbnail may fill the area less 10 points each way. With x 0, w 200 and a label 50
    // wide, left is 80 and the width limit is 110.
    const Image picture =
        ZVNotiUtil::getLegalImage(ZVNotiUtil::getShowImageByNode(m_currentInfo), Size{w - left - 10, h - 10});
    if (picture.isNull())
        return;
    const Size size = picture.size();
    // Centres the picture in the remaining area, rounded up to whole points: with left 80, w 200
    // and a picture 100 wide, it starts at 80 + 10 = 90.
    gc.drawImage(picture, Rect(left + std::ceil((w - left - size.width) * 0.5), y + std::ceil((h - size.height) * 0.5),
                               size.width, size.height));
}

void SENotiTableCell::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // Each row's value reaches the one cell before it draws.
    const_cast<SENotiTableCell *>(this)->setObjectValue(index.data().value<QSharedPointer<ZVGrowlStateNode>>());
    painter->save();
    painter->setClipRect(option.rect);
    {
        // The inner block ends the context's life before the painter's state is restored.
        GraphicsContext gc(painter, painter->device()->height(), 1.0, true);
        const QRect r = option.rect;
        drawInteriorWithFrame(gc, Rect(r.x(), r.y(), r.width(), r.height()),
                              option.state.testFlag(QStyle::State_Selected));
    }
    painter->restore();
}

QSize SENotiTableCell::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const
{
    // The normal background sets the row height, rounded up so that a fractional height is not cut
    // off.
    return QSize(option.rect.width(), int(std::ceil(m_normalImage.size().height)));
}
