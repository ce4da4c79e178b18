#pragma once

#include <QListView>
#include <QPoint>

#include <functional>

class QDrag;
class QMimeData;
class ZVElementTableView;

// What the element list asks of its page about drags and drops.
class ZVElementTableViewDelegate
{
public:
    virtual ~ZVElementTableViewDelegate() = default;
    // A drag of these rows begins: fills the drag's data and answers whether the rows may go.
    virtual bool writeRows(ZVElementTableView *table, const QList<int> &rows, QMimeData *data) = 0;
    // A drag over the list: at row `row` (on it), or before it when `between` (the row count
    // for after the last row). Qt::IgnoreAction refuses.
    virtual Qt::DropAction validateDrop(ZVElementTableView *table, const QMimeData *data, int row, bool between) = 0;
    virtual bool acceptDrop(ZVElementTableView *table, const QMimeData *data, int row, bool between) = 0;
    // A row drag that began here ended at a point of the screen (global coordinates).
    virtual void draggingSessionEnded(ZVElementTableView *table, const QMimeData *data, QPoint globalEnd) = 0;
    // A drag left the list.
    virtual void stopSetSkinWithImage() = 0;
};

// The element list on screen: one column of labels; rows are moved by dragging them between
// other rows, and picture files are held over rows. Keys do nothing here.
class ZVElementTableView : public QListView
{
    Q_OBJECT

public:
    explicit ZVElementTableView(QWidget *parent = nullptr);

    ZVElementTableViewDelegate *tableDelegate() const { return m_delegate; }
    void setTableDelegate(ZVElementTableViewDelegate *delegate) { m_delegate = delegate; }

    // Where a drag at this viewport position would drop: a row, and whether before it.
    std::pair<int, bool> dropTarget(const QPoint &viewportPosition) const;

    // Runs a row drag in place of the platform's drag loop and answers where it ended
    // (global coordinates); for tests.
    using DragRunner = std::function<QPoint(QDrag &drag)>;
    static void setDragRunnerForTesting(DragRunner runner);

protected:
    void startDrag(Qt::DropActions supportedActions) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    ZVElementTableViewDelegate *m_delegate = nullptr;
};
