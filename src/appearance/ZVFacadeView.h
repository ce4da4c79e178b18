#pragma once

#include "ZVBindableView.h"
#include "ZVCandViewNode.h"

#include <QSharedPointer>
#include <QString>

class QMimeData;

// The Appearance page's backdrop: it takes a dropped skin package (a file whose name ends with
// "zvsk") and opens it through the editor's one open path: the save question while a document
// is open, the install into a fresh work folder, then the package or, when it does not open,
// the damaged-file alert with the open skin left exactly as it was.
class ZVFacadeView : public ZVBindableView
{
    Q_OBJECT
    Q_PROPERTY(QSharedPointer<ZVCandViewNode> candViewNode READ candViewNode WRITE setCandViewNode)
    Q_PROPERTY(QString skinName READ skinName WRITE setSkinName)

public:
    explicit ZVFacadeView(QWidget *parent = nullptr);

    QSharedPointer<ZVCandViewNode> candViewNode() const { return m_candViewNode; }
    void setCandViewNode(const QSharedPointer<ZVCandViewNode> &node);
    QString skinName() const { return m_skinName; }
    void setSkinName(const QString &name);

    // The package a drag carries: its first file when that names a ".zvsk"; empty otherwise.
    static QString packageOf(const QMimeData *data);

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    QSharedPointer<ZVCandViewNode> m_candViewNode;
    QString m_skinName;
};
