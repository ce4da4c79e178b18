#pragma once

#include "ZVFacadeViewLevelObj.h"

#include <QAbstractListModel>
#include <QList>

#include <memory>

// The element list's entries in list order (the array controller of the Appearance page): one
// row per entry, its label shown.
class ZVElementListModel : public QAbstractListModel
{
    Q_OBJECT

public:
    using QAbstractListModel::QAbstractListModel;
    ~ZVElementListModel() override;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    const QList<ZVFacadeViewLevelObj *> &arrangedObjects() const { return m_entries; }
    ZVFacadeViewLevelObj *entry(int row) const { return m_entries.value(row); }
    // Replaces every entry (the model takes them).
    void setEntries(QList<ZVFacadeViewLevelObj *> entries);
    // Moves the entry at `from` to stand before the entry that is at `to` now (the end for
    // the row count): inserted at `to`, then taken out at its old place.
    void moveEntry(int from, int to);

private:
    QList<ZVFacadeViewLevelObj *> m_entries;
};
