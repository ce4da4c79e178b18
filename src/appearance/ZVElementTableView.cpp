/*
 * Turns Qt's drag events into questions to the page behind m_delegate and answers the events from
 * its replies. dropTarget translates a pointer position into a row and an on-or-before flag, for
 * moves and drops alike. startDrag runs the whole drag and reports its end point afterwards,
 * whether or not anything took the drop. Neither it nor dropEvent calls QListView, so Qt's own
 * moving and removing of rows takes no part.
 */
#include "ZVElementTableView.h"

#include "ZVControlColors.h"
#include "ZVElementTextFieldCell.h"

#include <QCursor>
#include <QDrag>
#include <QDragMoveEvent>
#include <QMimeData>
#include <QPainter>

namespace {

ZVElementTableView::DragRunner &dragRunner()
{
    static ZVElementTableView::DragRunner runner;
    return runner;
}

} // namespace

ZVElementTableView::ZVElementTableView(QWidget *parent) : QListView(parent)
{
    setItemDelegate(new ZVElementTextFieldCell(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setDragEnabled(true);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDropIndicatorShown(false);
    setAutoScroll(false);
    setFrameShape(QFrame::NoFrame);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Base, controlcolors::backdrop().toQColor());
    setPalette(palette);
}

void ZVElementTableView::setDragRunnerForTesting(DragRunner runner)
{
    dragRunner() = std::move(runner);
}

std::pair<int, bool> ZVElementTableView::dropTarget(const QPoint &position) const
{
    const QModelIndex index = indexAt(position);
    const int rows = model() ? model()->rowCount() : 0;
    // Below the last row, or with no model, the target is the end of the list.
    if (!index.isValid())
        return {rows, true};
    const QRect r = visualRect(index);
    // A row 24 pixels high has a margin of 6: offsets 0 to 5 mean before the row, 6 to 17 on it,
    // and 18 to 23 before the next one.
    const int margin = r.height() / 4;
    if (position.y() < r.top() + margin)
        return {index.row(), true};
    if (position.y() > r.bottom() - margin)
        return {index.row() + 1, true};
    return {index.row(), false};
}

void ZVElementTableView::startDrag(Qt::DropActions)
{
    const QModelIndex pressed = currentIndex();
    if (!m_delegate || !pressed.isValid())
        return;
    auto *data = new QMimeData;
    if (!m_delegate->writeRows(this, {pressed.row()}, data)) {
        // Until setMimeData the data belongs to this method, so a refused drag has to delete it
        // here.
        delete data;
        return;
    }
    QDrag drag(this);
    drag.setMimeData(data);
    drag.setPixmap(viewport()->grab(visualRect(pressed)));
    QPoint end;
    if (dragRunner()) {
        end = dragRunner()(drag);
    } else {
        drag.exec(Qt::MoveAction);
        end = QCursor::pos();
    }
    // Called while the drag object still lives, since that object owns the data passed on.
    m_delegate->draggingSessionEnded(this, drag.mimeData(), end);
}

void ZVElementTableView::dragEnterEvent(QDragEnterEvent *event)
{
    event->acceptProposedAction();
    dragMoveEvent(event);
}

void ZVElementTableView::dragMoveEvent(QDragMoveEvent *event)
{
    const auto [row, between] = dropTarget(event->position().toPoint());
    const Qt::DropAction action =
        m_delegate ? m_delegate->validateDrop(this, event->mimeData(), row, between) : Qt::IgnoreAction;
    if (action == Qt::IgnoreAction) {
        event->ignore();
        return;
    }
    event->setDropAction(action);
    event->accept();
}

void ZVElementTableView::dragLeaveEvent(QDragLeaveEvent *event)
{
    if (m_delegate)
        m_delegate->stopSetSkinWithImage();
    event->accept();
}

void ZVElementTableView::dropEvent(QDropEvent *event)
{
    const auto [row, between] = dropTarget(event->position().toPoint());
    if (m_delegate && m_delegate->acceptDrop(this, event->mimeData(), row, between)) {
        event->setDropAction(Qt::MoveAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void ZVElementTableView::keyPressEvent(QKeyEvent *event)
{
    // Accepted without acting, so arrow keys do not move the choice and the key does not travel on
    // to the parent.
    event->accept();
}
