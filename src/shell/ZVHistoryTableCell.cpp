/*
 * Sizes and paints the rows of the recent skins list. For each row the view asks sizeHint for the
 * height, then paint reads the row's record back from the model under kRecordRole and draws
 * background, icon and name in that order, each placed from the one before. Pictures with fixed
 * names are fetched at the pixel ratio of the widget being painted, and layout uses their
 * device-independent sizes, so positions stay in points.
 */
#include "ZVHistoryTableCell.h"

#include "PathText.h"
#include "ZVAppDelegate.h"
#include "ZVHistoryTableView.h"
#include "ZVShellPictures.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace {

// Added below the background picture, which paint draws at the top of the row, so it becomes the
// gap between rows.
constexpr int kRowSpacing = 6;

// Falls back to the default icon when the record names no picture, when there is no picture
// source, or when the source answers a null picture.
QPixmap iconFor(const ZVHistoryData &record, double scale)
{
    if (!record.imgName.isEmpty()) {
        if (const auto source = ZVAppDelegate::sharedDelegate()->srcLoader()) {
            const Image picture = source->imageByName(record.imgName);
            if (!picture.isNull())
                return shellpictures::pixmap(picture);
        }
    }
    return shellpictures::pixmap(QStringLiteral("init_cell_icon"), scale);
}

double scaleOf(const QStyleOptionViewItem &option)
{
    return option.widget ? option.widget->devicePixelRatioF() : 1.0;
}

} // namespace

QFont ZVHistoryTableCell::nameFont()
{
    QFont font;
    font.setPixelSize(15);
    return font;
}

QColor ZVHistoryTableCell::nameColour()
{
    return QColor(68, 73, 88);
}

QSize ZVHistoryTableCell::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const
{
    // Measured from the unselected picture whatever the row's state, so selecting a row never
    // changes its height.
    const QPixmap background = shellpictures::pixmap(QStringLiteral("init_cell_normal"), scaleOf(option));
    return QSize(option.rect.width(), int(background.deviceIndependentSize().height()) + kRowSpacing);
}

void ZVHistoryTableCell::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const ZVHistoryData record = index.data(ZVHistoryTableView::kRecordRole).value<ZVHistoryData>();
    const QRectF frame = option.rect;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::TextAntialiasing);

    const bool selected = option.state & QStyle::State_Selected;
    const QPixmap background =
        shellpictures::pixmap(selected ? QStringLiteral("init_cell_active") : QStringLiteral("init_cell_normal"),
                              scaleOf(option));
    const QSizeF backgroundSize = background.deviceIndependentSize();
    // Rounded up to a whole point: a 350-point row with a 335-point picture gives 7.5, so it
    // starts at 8.
    const double backgroundX = std::ceil((frame.width() - backgroundSize.width()) / 2);
    painter->drawPixmap(QPointF(backgroundX, frame.y()), background);

    const QPixmap icon = iconFor(record, scaleOf(option));
    const QSizeF iconSize = icon.deviceIndependentSize();
    const QPointF iconOrigin(backgroundX + 5, frame.y() + std::ceil((frame.height() - iconSize.height()) / 2));
    painter->drawPixmap(iconOrigin, icon);

    const QFont font = nameFont();
    const QFontMetricsF metrics(font);
    const double nameX = iconOrigin.x() + iconSize.width() + 5;
    // Runs to the background's right edge; the same width limits the elided text below, so a long
    // name stays on the picture.
    const QRectF nameRect(nameX, iconOrigin.y() + 15,
                          backgroundX + backgroundSize.width() - nameX, metrics.height());
    painter->setFont(font);
    painter->setPen(nameColour());
    const QString name = pathtext::lastComponent(record.name);
    painter->drawText(nameRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                      metrics.elidedText(name, Qt::ElideMiddle, nameRect.width()));
    painter->restore();
}
