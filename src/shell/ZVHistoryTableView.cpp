/*
 * Sets up the look and behaviour of the recent skins list and keeps one record per row in the
 * item's data. setRecords writes the records under kRecordRole; record() and the cell delegate
 * read them back from there.
 */
#include "ZVHistoryTableView.h"

#include "ZVHistoryTableCell.h"

#include <QPalette>

ZVHistoryTableView::ZVHistoryTableView(QWidget *parent) : QListWidget(parent)
{
    QPalette colours = palette();
    colours.setColor(QPalette::Base, QColor(171, 171, 171));
    setPalette(colours);
    setAutoFillBackground(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
    setFocusPolicy(Qt::NoFocus);
    setItemDelegate(new ZVHistoryTableCell(this));
}

void ZVHistoryTableView::setRecords(const QList<ZVHistoryData> &records)
{
    clear();
    for (const ZVHistoryData &record : records) {
        // Constructing the item with the list as parent appends it, which keeps the records'
        // order.
        auto *item = new QListWidgetItem(this);
        item->setData(kRecordRole, QVariant::fromValue(record));
    }
}

ZVHistoryData ZVHistoryTableView::record(int row) const
{
    const QListWidgetItem *rowItem = item(row);
    // A row outside the list has no item and yields an empty record.
    return rowItem ? rowItem->data(kRecordRole).value<ZVHistoryData>() : ZVHistoryData();
}
