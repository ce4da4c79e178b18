/*
 * Serves the entries as a flat list and owns them: setEntries and the destructor delete what the
 * model held. Pointers taken from entry() or arrangedObjects() therefore end with the next
 * setEntries.
 */
#include "ZVElementListModel.h"

ZVElementListModel::~ZVElementListModel()
{
    qDeleteAll(m_entries);
}

int ZVElementListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_entries.size());
}

QVariant ZVElementListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_entries.size() || role != Qt::DisplayRole)
        return {};
    return m_entries.at(index.row())->name();
}

Qt::ItemFlags ZVElementListModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::ItemIsDropEnabled;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsDragEnabled;
}

void ZVElementListModel::setEntries(QList<ZVFacadeViewLevelObj *> entries)
{
    beginResetModel();
    qDeleteAll(m_entries);
    m_entries = std::move(entries);
    endResetModel();
}

void ZVElementListModel::moveEntry(int from, int to)
{
    // `to` counts in the list before the move: with A B C D, moving 0 to 3 gives A B C A D, then B
    // C A D. When `to` lies above, the insertion pushes the old place to from + 1. The targets
    // from and from + 1 change nothing, and beginMoveRows refuses them.
    if (from < 0 || from >= m_entries.size() || to < 0 || to > m_entries.size() || to == from || to == from + 1)
        return;
    beginMoveRows(QModelIndex(), from, from, QModelIndex(), to);
    m_entries.insert(to, m_entries.at(from));
    m_entries.removeAt(from > to ? from + 1 : from);
    endMoveRows();
}
