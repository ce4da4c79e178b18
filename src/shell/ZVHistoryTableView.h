#pragma once

#include "ZVHistoryData.h"

#include <QList>
#include <QListWidget>

// The start window's list of recently used skins: one row per record, drawn by
// ZVHistoryTableCell on a grey ground; the list draws no selection of its own (the cell shows
// it). Each row keeps its record; its tool tip is set by the controller.
class ZVHistoryTableView : public QListWidget
{
    Q_OBJECT
public:
    static constexpr int kRecordRole = Qt::UserRole + 1;

    explicit ZVHistoryTableView(QWidget *parent = nullptr);

    // Replaces the rows with the records, in order.
    void setRecords(const QList<ZVHistoryData> &records);
    ZVHistoryData record(int row) const;
};

Q_DECLARE_METATYPE(ZVHistoryData)
