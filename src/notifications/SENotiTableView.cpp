#include "SENotiTableView.h"

#include "SENotiTableCell.h"

SENotiTableView::SENotiTableView(QWidget *parent) : QListView(parent)
{
    m_cell = new SENotiTableCell(this);
    setItemDelegate(m_cell);
    setFrameShape(QFrame::NoFrame);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setUniformItemSizes(true);
    // The rows draw the whole selection themselves: no selection colour, no focus frame.
    setFocusPolicy(Qt::NoFocus);
    setAutoFillBackground(true);
    QPalette ground = palette();
    ground.setColor(QPalette::Base, QColor(133, 133, 133));
    ground.setColor(QPalette::Window, QColor(133, 133, 133));
    setPalette(ground);
}
