#pragma once

#include "Color.h"
#include "View.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

class ImagePushButton;
class TextField;
class ZVVModeFuncListsView;

// The table of the function list: rows from the top down, columns from the left, each cell a
// view the list view makes, solid grid lines at the right edge of every column and the bottom
// edge of every row. As in the platform's tables, a row is its height plus 2 points of spacing
// and a cell view is inset by 1.5 points at its left and right and 1 point at its top and
// bottom. It takes no selection and no keyboard focus.
class ZVVModeFuncTableView : public View
{
    Q_OBJECT
public:
    static constexpr double kIntercellWidth = 3;
    static constexpr double kIntercellHeight = 2;

    explicit ZVVModeFuncTableView(ZVVModeFuncListsView *dataSource, const Rect &frame = Rect());

    void addTableColumn(const QString &identifier, double width);
    QStringList columnIdentifiers() const;
    Color gridColor() const { return m_gridColor; }
    void setGridColor(const Color &color);

    // Asks the data source for the rows and the cell views again.
    void reloadData();
    // The columns' widths by the rows' heights.
    void sizeToFit();

    int numberOfRows() const { return int(m_rowHeights.size()); }
    // In the table's coordinates (y up); the zero rect outside the table.
    Rect rectOfRow(int row) const;
    Rect rectOfColumn(int column) const;
    // Null outside the table.
    View *viewAtColumn(int column, int row) const;

    void drawRect(const Rect &dirtyRect) override;

private:
    struct Column
    {
        QString identifier;
        double width = 0;
    };

    double tableHeight() const;

    ZVVModeFuncListsView *m_dataSource = nullptr;
    QList<Column> m_columns;
    QList<double> m_rowHeights;
    QList<QPointer<View>> m_cells; // row by row
    Color m_gridColor = Color::grey();
};

// The content of the V-mode function list window: a close button, the title "函数列表" and a
// table of 12 rows by 4 columns naming the functions the V-mode calculator knows and their
// abbreviations (row 0 is the header), over a nine-part background picture.
class ZVVModeFuncListsView : public View
{
    Q_OBJECT
public:
    static constexpr int kRows = 12;
    static constexpr int kColumns = 4;

    explicit ZVVModeFuncListsView(const Rect &frame = Rect());

    // The close button's action: hides the view's window when it has one.
    void closeWindow();

    // The background picture in nine parts over the bounds, then the table's left and top
    // edges, which its grid leaves out.
    void drawRect(const Rect &dirtyRect) override;

    // The table's data source and delegate.
    int numberOfRowsInTableView() const { return kRows; }
    double heightOfRow(int row) const;
    // A new cell view (the caller owns it): a disabled borderless push button titled with the
    // text at (the column identifier as a number) + row x 4, or "NULL" past the end.
    View *viewForTableColumn(const QString &identifier, int row) const;

    QStringList funcAbbreviations() const { return m_funcAbbreviations; }
    ImagePushButton *closeBtn() const { return m_closeBtn; }
    TextField *funcListsField() const { return m_funcListsField; }
    ZVVModeFuncTableView *funcTableView() const { return m_funcTableView; }

    // The grey of the grid lines.
    static Color gridColor();
    // The pictures the window ships, "funcListsBg", "funcListsCloseNormal" and
    // "funcListsCloseClick" (registered with the built-in pictures on first use), at the
    // candidate window's scale; null for a name nobody registered.
    static Image imageNamed(const QString &name);

private:
    void setup();

    ImagePushButton *m_closeBtn = nullptr;
    TextField *m_funcListsField = nullptr;
    ZVVModeFuncTableView *m_funcTableView = nullptr;
    QStringList m_funcAbbreviations;
};
