#pragma once

#include "ZVGrowlStateNode.h"

#include <QAbstractListModel>
#include <QList>
#include <QSharedPointer>

// The states a state editor lists, in slot order: the content of its state table. A row's
// value (Qt::DisplayRole) is its state node.
class ZVStateArrayController : public QAbstractListModel
{
    Q_OBJECT

public:
    using QAbstractListModel::QAbstractListModel;

    QList<QSharedPointer<ZVGrowlStateNode>> content() const { return m_content; }
    // Replaces every row.
    void setContent(const QList<QSharedPointer<ZVGrowlStateNode>> &content);
    // Every row is drawn again.
    void reload();

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    QList<QSharedPointer<ZVGrowlStateNode>> m_content;
};
