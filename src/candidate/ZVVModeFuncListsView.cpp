/*
 * Shows a fixed table of function names and abbreviations with a title and a close button on a
 * stretched card picture. The list view is the table's data source: during setup it adds the
 * columns, and reloadData then calls back for the row count, row heights and a cell view per
 * position. The table owns the layout, placing rows downwards from its top edge in y-up
 * coordinates, so its height has to be right before cells are placed. The list view positions the
 * title and button around the finished table and draws the two outer edges that the table's grid
 * leaves open.
 */
#include "ZVVModeFuncListsView.h"

#include "AttributedString.h"
#include "BuiltinPictures.h"
#include "GraphicsContext.h"
#include "ImagePushButton.h"
#include "ScreenScale.h"
#include "TextAttributes.h"
#include "TextField.h"
#include "Window.h"
#include "WindowHost.h"
#include "ZVCandidateTexts.h"
#include "ZVDrawingUtils.h"

#include <cmath>

namespace {

constexpr double kHeaderRowHeight = 27;
constexpr double kRowHeight = 19;
// The widths add up to 308, which sizeToFit makes the table's width.
const double kColumnWidths[ZVVModeFuncListsView::kColumns] = {100, 54, 100, 54};

builtinpictures::Artwork closeCross(const Color &color)
{
    // The colour is captured by value because the drawing function outlives this call.
    return {Size{12, 12}, [color](GraphicsContext &gc) {
                gc.setStrokeColor(color);
                gc.setLineWidth(1.5);
                gc.strokeLine(Point{2.5, 2.5}, Point{9.5, 9.5});
                gc.strokeLine(Point{2.5, 9.5}, Point{9.5, 2.5});
            }};
}

bool registerArtwork()
{
    // A white card with a light edge; its corners are the 10-point parts of the nine.
    builtinpictures::add(QStringLiteral("funcListsBg"), {Size{30, 30}, [](GraphicsContext &gc) {
                             // The white shape is inset by 1 point on each side, leaving a 1-point
                             // grey edge, and its radius is smaller by the same point so the edge
                             // keeps its width round the corners. The radius of 6 fits inside the
                             // 10-point corner parts, so stretching the middle leaves the curves
                             // alone.
                             gc.setFillColor(Color::deviceRGB(0.86, 0.86, 0.87, 1));
                             gc.fillRoundedRect(Rect(0, 0, 30, 30), 6, 6);
                             gc.setFillColor(Color::white());
                             gc.fillRoundedRect(Rect(1, 1, 28, 28), 5, 5);
                         }});
    builtinpictures::add(QStringLiteral("funcListsCloseNormal"), closeCross(Color::deviceRGB(0.6, 0.6, 0.6, 1)));
    builtinpictures::add(QStringLiteral("funcListsCloseClick"), closeCross(Color::deviceRGB(0.2, 0.2, 0.2, 1)));
    return true;
}

} // namespace

// The table.

ZVVModeFuncTableView::ZVVModeFuncTableView(ZVVModeFuncListsView *dataSource, const Rect &frame)
    : View(frame)
    , m_dataSource(dataSource)
{
}

void ZVVModeFuncTableView::addTableColumn(const QString &identifier, double width)
{
    m_columns.append(Column{identifier, width});
}

QStringList ZVVModeFuncTableView::columnIdentifiers() const
{
    QStringList ids;
    for (const Column &c : m_columns)
        ids.append(c.identifier);
    return ids;
}

void ZVVModeFuncTableView::setGridColor(const Color &color)
{
    m_gridColor = color;
    setNeedsDisplay();
}

// Spacing is counted once per row: the header gives 27 + 2 = 29 and the eleven other rows 11 x (19
// + 2) = 231, 260 in total.
double ZVVModeFuncTableView::tableHeight() const
{
    double h = 0;
    for (double rowHeight : m_rowHeights)
        h += rowHeight + kIntercellHeight;
    return h;
}

void ZVVModeFuncTableView::sizeToFit()
{
    double w = 0;
    for (const Column &c : m_columns)
        w += c.width;
    setFrameSize(Size{w, tableHeight()});
}

// Walks down from the top edge, so the result depends on the current bounds height. In a table 260
// high, row 0 is y 231 with height 29, row 1 is y 210 with height 21, and row 11 ends at y 0.
Rect ZVVModeFuncTableView::rectOfRow(int row) const
{
    if (row < 0 || row >= m_rowHeights.size())
        return Rect();
    double top = bounds().size.height;
    for (int r = 0; r < row; ++r)
        top -= m_rowHeights[r] + kIntercellHeight;
    const double h = m_rowHeights[row] + kIntercellHeight;
    return Rect(0, top - h, bounds().size.width, h);
}

Rect ZVVModeFuncTableView::rectOfColumn(int column) const
{
    if (column < 0 || column >= m_columns.size())
        return Rect();
    double x = 0;
    for (int c = 0; c < column; ++c)
        x += m_columns[c].width;
    return Rect(x, 0, m_columns[column].width, bounds().size.height);
}

View *ZVVModeFuncTableView::viewAtColumn(int column, int row) const
{
    if (column < 0 || column >= m_columns.size() || row < 0 || row >= m_rowHeights.size())
        return nullptr;
    // Cells are stored row by row, so with four columns row 2, column 1 is index 9. The entry may
    // be null if the data source gave no view or the view has since been destroyed.
    return m_cells.value(row * int(m_columns.size()) + column);
}

void ZVVModeFuncTableView::reloadData()
{
    // Old cells are destroyed before the data source is checked, so a table without one ends up
    // empty. A cell already destroyed elsewhere reads as null here, and deleting null does
    // nothing.
    for (const QPointer<View> &cell : std::as_const(m_cells))
        delete cell.data();
    m_cells.clear();
    m_rowHeights.clear();
    if (!m_dataSource)
        return;
    const int rows = m_dataSource->numberOfRowsInTableView();
    for (int row = 0; row < rows; ++row)
        m_rowHeights.append(m_dataSource->heightOfRow(row));
    for (int row = 0; row < rows; ++row) {
        for (const Column &c : std::as_const(m_columns)) {
            View *cell = m_dataSource->viewForTableColumn(c.identifier, row);
            // A null cell is appended too; leaving it out would shift the index of the cells after
            // it in viewAtColumn.
            m_cells.append(cell);
            if (cell)
                addSubview(cell);
        }
    }
    // Cells are placed from the table's top, which the size decides.
    const Rect f = frame();
    // Changes the height but keeps the width. Column positions come from the column widths, so a
    // later sizeToFit can set the width without moving the cells.
    setFrameSize(Size{f.size.width, tableHeight()});
    for (int row = 0; row < rows; ++row) {
        const Rect r = rectOfRow(row);
        for (int column = 0; column < m_columns.size(); ++column) {
            View *cell = viewAtColumn(column, row);
            if (!cell)
                continue;
            const Rect c = rectOfColumn(column);
            // Half the spacing goes on each side, which gives the cell its plain row height back.
            // Column 1, row 1 spans x 100 to 154 and y 210 to 231, so its cell is at (101.5, 211)
            // with size 51 x 19.
            cell->setFrame(Rect(c.origin.x + kIntercellWidth / 2, r.origin.y + kIntercellHeight / 2,
                                c.size.width - kIntercellWidth, r.size.height - kIntercellHeight));
        }
    }
    setNeedsDisplay();
}

void ZVVModeFuncTableView::drawRect(const Rect &)
{
    GraphicsContext *gc = GraphicsContext::current();
    if (!gc)
        return;
    const Rect b = bounds();
    gc->setFillColor(m_gridColor);
    for (int column = 0; column < m_columns.size(); ++column)
        gc->fillRect(Rect(maxX(rectOfColumn(column)) - 1, 0, 1, b.size.height));
    for (int row = 0; row < m_rowHeights.size(); ++row)
        gc->fillRect(Rect(0, minY(rectOfRow(row)), b.size.width, 1));
}

// The list view.

ZVVModeFuncListsView::ZVVModeFuncListsView(const Rect &frame)
    : View(frame)
{
    setup();
}

Color ZVVModeFuncListsView::gridColor()
{
    return Color::deviceRGB(197 / 255.0, 197 / 255.0, 197 / 255.0, 1);
}

Image ZVVModeFuncListsView::imageNamed(const QString &name)
{
    // A function-local static runs the registration once, on the first request for a picture;
    // registerArtwork returns a bool just to make this possible.
    static const bool registered = registerArtwork();
    Q_UNUSED(registered);
    return builtinpictures::imageNamed(name, ScreenScale::shared().pictureScale());
}

void ZVVModeFuncListsView::setup()
{
    // Must be filled before reloadData below, which calls back into viewForTableColumn; with an
    // empty list the cells would read "NULL".
    m_funcAbbreviations = candtext::kFuncListsTable;

    m_closeBtn = new ImagePushButton(Rect(0, 0, 12, 12));
    m_closeBtn->setImage(imageNamed(QStringLiteral("funcListsCloseNormal")));
    m_closeBtn->setAlternateImage(imageNamed(QStringLiteral("funcListsCloseClick")));
    m_closeBtn->layer()->setBackgroundColor(Color::clear());
    m_closeBtn->setAction([this] { closeWindow(); });
    addSubview(m_closeBtn);

    m_funcListsField = new TextField();
    m_funcListsField->setAttributedStringValue(AttributedString(
        candtext::kFuncListsTitle,
        {{TextAttributes::font, QVariant::fromValue(candtext::tipFont(15))},
         {TextAttributes::foregroundColor, QVariant::fromValue(Color::deviceRGB(0.2, 0.2, 0.2, 1))}}));
    m_funcListsField->sizeToFit();
    addSubview(m_funcListsField);

    m_funcTableView = new ZVVModeFuncTableView(this);
    for (int c = 0; c < kColumns; ++c)
        m_funcTableView->addTableColumn(QString::number(c), kColumnWidths[c]);
    m_funcTableView->setGridColor(gridColor());
    // The columns have to exist by now, since cells are made per column. sizeToFit then sets the
    // width, and the origin is set last; the title's position below relies on the resulting frame.
    m_funcTableView->reloadData();
    m_funcTableView->sizeToFit();
    m_funcTableView->setFrameOrigin(Point{22, 24});
    addSubview(m_funcTableView);

    const Rect table = m_funcTableView->frame();
    const Size title = m_funcListsField->frame().size;
    // Centres the title over the view's width, 10 points above the table: the table starts at y 24
    // and is 260 high, so the title sits at y 294.
    m_funcListsField->setFrameOrigin(
        Point{std::ceil((bounds().size.width - title.width) * 0.5), table.size.height + 10 + 24});
    const Rect f = frame();
    m_closeBtn->setFrameOrigin(
        Point{15, std::ceil(f.origin.y + f.size.height - 10 - m_closeBtn->frame().size.height)});
}

void ZVVModeFuncListsView::closeWindow()
{
    // A view that is in no window, or whose window has no host, ignores the click. The window is
    // hidden, not destroyed, so it can be shown again.
    Window *w = window();
    if (w && w->host())
        w->host()->hide();
}

double ZVVModeFuncListsView::heightOfRow(int row) const
{
    return row == 0 ? kHeaderRowHeight : kRowHeight;
}

View *ZVVModeFuncListsView::viewForTableColumn(const QString &identifier, int row) const
{
    // Column "2" in row 3 reads entry 2 + 3 x 4 = 14. An identifier that is not a number counts as
    // column 0, because toInt returns 0 for it.
    const qsizetype index = qsizetype(identifier.toInt()) + qsizetype(row) * kColumns;
    const QString text = index >= 0 && index < m_funcAbbreviations.size() ? m_funcAbbreviations[index]
                                                                             : QStringLiteral("NULL");
    const bool header = row == 0;
    const QVariantMap attributes = {
        {TextAttributes::font, QVariant::fromValue(candtext::tipFont(header ? 12 : 11))},
        {TextAttributes::foregroundColor, QVariant::fromValue(Color::deviceRGB(0.4, 0.4, 0.4, 1))},
        {TextAttributes::paragraphAlignment, QVariant::fromValue(TextAlignment::Center)},
        {TextAttributes::baselineOffset, header ? 1.0 : 2.0},
    };
    auto *cell = new PushButton();
    cell->setAttributedTitle(AttributedString(text, attributes));
    cell->sizeToFit();
    if (header)
        cell->layer()->setBackgroundColor(Color::deviceRGB(247 / 255.0, 248 / 255.0, 250 / 255.0, 1));
    return cell;
}

void ZVVModeFuncListsView::drawRect(const Rect &)
{
    GraphicsContext *gc = GraphicsContext::current();
    if (!gc)
        return;
    // The card covers the whole bounds, so it has to be drawn before the lines.
    ZVDrawingUtils::draw9PatchImageRep(imageNamed(QStringLiteral("funcListsBg")), Rect(10, 10, 10, 10), bounds());
    const Rect t = m_funcTableView->frame();
    gc->setStrokeColor(gridColor());
    // With the table at (22, 24) and 308 x 260 in size, the left edge runs from y 24 to 284 at x
    // 22, and the top edge from x 22 to 330 at y 284.
    gc->strokeLine(t.origin, Point{t.origin.x, maxY(t)});
    gc->strokeLine(Point{t.origin.x, maxY(t)}, Point{maxX(t), maxY(t)});
}
