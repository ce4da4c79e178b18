/*
 * Serves a list of state nodes to views as a flat Qt list model: replacing the list resets the
 * model, while reload() keeps the rows and only reports them as changed.
 */
#include "ZVStateArrayController.h"

void ZVStateArrayController::setContent(const QList<QSharedPointer<ZVGrowlStateNode>> &content)
{
    beginResetModel();
    m_content = content;
    endResetModel();
}

void ZVStateArrayController::reload()
{
    // An empty list has no last row to name, so nothing is emitted.
    if (!m_content.isEmpty())
        emit dataChanged(index(0), index(int(m_content.size()) - 1));
}

int ZVStateArrayController::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_content.size());
}

QVariant ZVStateArrayController::data(const QModelIndex &index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= m_content.size())
        return QVariant();
    return QVariant::fromValue(m_content.at(index.row()));
}
