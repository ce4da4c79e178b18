#pragma once

#include <QListView>

class SENotiTableCell;

// The state list of the growl and humming editors: one column of SENotiTableCell rows on a
// grey ground. A selected row is marked only by its cell's lit background.
class SENotiTableView : public QListView
{
    Q_OBJECT

public:
    explicit SENotiTableView(QWidget *parent = nullptr);

    SENotiTableCell *cell() const { return m_cell; }

private:
    SENotiTableCell *m_cell = nullptr;
};
