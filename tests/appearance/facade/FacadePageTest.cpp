/*
 * Drives the appearance page, with its element list, settings pages, canvas and sidebar, on a skin
 * opened from a test description, and checks that these parts stay in step. Input arrives as mouse
 * events, as direct calls of the page's drag and drop methods, or as posted notifications. Results
 * are read back from the table, the skin's nodes, the canvas's subviews and the undo depth. The
 * fixture opens the skin first and builds the page on first use, so a page starts on an open skin.
 * The picture hold runs on a test clock that the tests advance, while the sidebar's slides run in
 * real time and have to be waited for.
 */
#include "AppearanceTestSupport.h"
#include "NotificationCenter.h"
#include "TestClock.h"
#include "ClipView.h"
#include "Layer.h"
#include "ScrollHost.h"
#include "View.h"
#include "ZVChangeBgView.h"
#include "ZVStateButton.h"
#include "ZVTrackingView.h"
#include "ZVAppearanceNotifications.h"
#include "ZVBgViewController.h"
#include "ZVCandViewNode.h"
#include "ZVCandiEditorView.h"
#include "ZVCandiEditorViewController.h"
#include "ZVCharViewController.h"
#include "ZVElementListModel.h"
#include "ZVElementScrollView.h"
#include "ZVElementTableView.h"
#include "ZVFacadeViewController.h"
#include "ZVFacadeViewLevelObj.h"
#include "ZVPageDownViewController.h"
#include "ZVPageUpViewController.h"
#include "ZVSidebarViewController.h"
#include "ZVCandViewController.h"
#include "ZVAnimBackgroundView.h"
#include "ZVAnimImageBtn.h"
#include "ZVCandTextView.h"
#include "ZVSkinEditorCandiView.h"
#include "ZVUndoStack.h"

#include <QApplication>
#include <QDrag>
#include <QEnterEvent>
#include <QMimeData>
#include <QPushButton>
#include <QPropertyAnimation>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using appearancetest::outlet;
using appearancetest::undoDepth;

// The default test skin with other levels and decorative pictures.
QVariantMap skinWith(const QList<int> &levels, int decorations)
{
    // Needs 4 + decorations entries in levels: the first four go to the fixed sections, the rest
    // to the pictures in order. A shorter list runs past the end in at(). The maps are copies, so
    // each changed section has to be inserted back into info, and info into the description.
    QVariantMap description = appearancetest::SkinFixture::defaultDescription();
    QVariantMap info = description.value(QStringLiteral("SkinInfo")).toMap();
    // This order gives the first four levels their meaning: background, candidates, page up, page
    // down. levels() reports them in the same order.
    const char *const sections[] = {"TrunkImageInfo", "FontSetting", "PageUpInfo", "PageDownInfo"};
    for (int i = 0; i < 4; ++i) {
        QVariantMap section = info.value(QLatin1String(sections[i])).toMap();
        section.insert(QStringLiteral("Level"), QString::number(levels.at(i)));
        info.insert(QLatin1String(sections[i]), section);
    }
    QVariantList layers;
    for (int i = 0; i < decorations; ++i) {
        layers.append(QVariantMap{{QStringLiteral("Level"), QString::number(levels.at(4 + i))},
                                  {QStringLiteral("Alignment"), QStringLiteral("22")},
                                  {QStringLiteral("Padding"), QStringLiteral("20,20,20,20")},
                                  {QStringLiteral("Component"),
                                   QVariantList{QVariantMap{{QStringLiteral("ImgName"), QStringLiteral("deco.png")}}}}});
    }
    // Replaces the default skin's pictures instead of adding to them, so a count of 0 leaves the
    // skin with none.
    info.insert(QStringLiteral("Characterization"), layers);
    description.insert(QStringLiteral("SkinInfo"), info);
    return description;
}

// Holds one skin, one clock and at most one page per test. The row helpers work on the list as it
// stands at the call, so a row number is good only until the next reorder, deletion or change of
// skin.
class FacadePage : public ::testing::Test
{
public:
    // The page is not built here, so a test can still install listeners or open another skin
    // before the first call of page().
    void SetUp() override
    {
        skin.writeResource(QStringLiteral("chars_def.png"), 12, 12);
        skin.writeResource(QStringLiteral("chars_def@2x.png"), 24, 24);
        skin.open();
    }
    ZVFacadeViewController &page()
    {
        // Tests call page() bare for this side effect. The fixed size, show() and the event round
        // let the layout settle, because later clicks and screen positions are computed from
        // widget geometry.
        if (!m_page) {
            m_page = std::make_unique<ZVFacadeViewController>();
            m_page->resize(1000, 640);
            m_page->show();
            QApplication::processEvents();
        }
        return *m_page;
    }
    ZVElementTableView *table() { return page().elmentsTableView(); }
    QStringList labels()
    {
        QStringList names;
        for (const ZVFacadeViewLevelObj *entry : page().elementsController()->arrangedObjects())
            names << entry->name();
        return names;
    }
    int selectedRow()
    {
        // Reads the table's own selection, not the page's selectIndex(), so the two can be checked
        // against each other. No selection gives -1.
        const QModelIndexList rows = table()->selectionModel()->selectedRows();
        return rows.isEmpty() ? -1 : rows.first().row();
    }
    void clickRow(int row)
    {
        // The click goes to the viewport, in whose coordinates visualRect() answers. The row has
        // to be laid out and in view for its centre to hit it.
        const QModelIndex index = page().elementsController()->index(row);
        QTest::mouseClick(table()->viewport(), Qt::LeftButton, {}, table()->visualRect(index).center());
    }
    // The settings page shown.
    QWidget *shownPage()
    {
        // Takes the first child that is not explicitly hidden, which names the shown page only
        // while the others are hidden. isHidden() looks at the widget's own flag, so the answer
        // does not depend on whether the parents are on screen.
        for (QObject *child : page().settingView()->children()) {
            auto *w = qobject_cast<QWidget *>(child);
            if (w && !w->isHidden())
                return w;
        }
        return nullptr;
    }
    QList<qint64> levels()
    {
        // The order is fixed: background, candidates, page up, page down, then the pictures in the
        // skin's order. It is not sorted by level, so {0, 1, 3, 4, 5, 2} says that the second
        // picture lies just above the candidates.
        const auto node = skin.candViewNode();
        QList<qint64> all{node->bgNode()->level(), node->candLayerNode()->level(), node->pageUpNode()->level(),
                          node->pageDownNode()->level()};
        for (const auto &layer : node->charNodesArr())
            all << layer->level();
        return all;
    }
    ZVSkinEditorCandiView *window() { return page().editorViewController()->canvas()->candiView(); }
    // The canvas's view of the default skin's element at a row.
    View *elementOnCanvas(int row)
    {
        // The row numbers fit only the default order, with the four fixed elements at rows 0 to 3
        // and picture n at row 4 + n. After a reorder the same row can be another element.
        switch (row) {
        case 0:
            return window()->bgView();
        case 1:
            return window()->candisView();
        case 2:
            return window()->pageUpBtn();
        case 3:
            return window()->pageDownBtn();
        default:
            // Pictures are matched by the model object behind the view's tag, not by their place
            // among the views, because drawing order and skin order can differ.
            for (View *view : window()->adorningViews()) {
                if (ZVModelObject::sharedObject(view->tagObj()) == skin.candViewNode()->charNodesArr().at(row - 4))
                    return view;
            }
            return nullptr;
        }
    }
    // The decorative pictures' positions among the canvas's elements, in the skin's order.
    QList<qsizetype> canvasPositions()
    {
        // Positions count every subview of the window, helpers such as the tip bar included, so
        // they are not row numbers. A picture without a view adds nothing, which makes the list
        // shorter and fails a comparison.
        ZVSkinEditorCandiView *window = page().editorViewController()->canvas()->candiView();
        QList<qsizetype> positions;
        for (const auto &layer : skin.candViewNode()->charNodesArr()) {
            for (View *view : window->adorningViews()) {
                if (ZVModelObject::sharedObject(view->tagObj()) == layer)
                    positions << window->subviews().indexOf(view);
            }
        }
        return positions;
    }
    std::unique_ptr<QMimeData> rowDrag(int row)
    {
        // The page writes the data itself, so the tests need not know how a row is encoded. A row
        // that cannot be dragged fails the expectation here, though the data is still returned.
        auto data = std::make_unique<QMimeData>();
        EXPECT_TRUE(page().writeRows(table(), {row}, data.get()));
        return data;
    }
    std::unique_ptr<QMimeData> fileDrag(const QString &path)
    {
        auto data = std::make_unique<QMimeData>();
        data->setUrls({QUrl::fromLocalFile(path)});
        return data;
    }
    // Both points are in screen coordinates, measured from the scroll view's top left corner. This
    // one lies 300 pixels to its left.
    QPoint outsideTheList() { return page().elementScrollView()->mapToGlobal(QPoint(-300, 100)); }
    QPoint insideTheList() { return page().elementScrollView()->mapToGlobal(QPoint(30, 30)); }

    // Members are destroyed in reverse order: the page goes first, then the skin, then the clock.
    // Keep the clock declared first, so that it is in place before the others exist and outlives
    // them.
    std::unique_ptr<TestClock> clock = TestClock::install();
    appearancetest::SkinFixture skin;

private:
    std::unique_ptr<ZVFacadeViewController> m_page;
};

// The first labels() call builds the page, so the two later skins also check that a live list is
// rebuilt.
TEST_F(FacadePage, ListsTheElementsInDrawingOrder)
{
    EXPECT_EQ(labels(), (QStringList{"图片背景", "候选项", "向前翻页", "向后翻页", "特征图0", "特征图1"}));

    // Labelled by their index in the skin, listed by their levels.
    skin.open(skinWith({0, 1, 3, 4, 6, 2, 5}, 3));
    // Pictures 0, 1 and 2 have levels 6, 2 and 5. Sorted with 0, 1, 3 and 4 of the fixed elements,
    // picture 1 lands at row 2, picture 2 at row 5 and picture 0 last.
    EXPECT_EQ(labels(), (QStringList{"图片背景", "候选项", "特征图1", "向前翻页", "向后翻页", "特征图2", "特征图0"}));
    // The background has level 2 here and comes third: no element has a reserved row, not even the
    // background.
    skin.open(skinWith({2, 0, 3, 1}, 0));
    EXPECT_EQ(labels(), (QStringList{"候选项", "向后翻页", "图片背景", "向前翻页"}));
}

TEST_F(FacadePage, TheFirstListChoosesTheLowestElementWithoutTellingTheCanvas)
{
    // Installed before page(), so that anything posted while the page is being built is heard too.
    Heard selections(appearancenotification::kEditorViewSubViewSelected);
    page();
    EXPECT_EQ(selectedRow(), 0);
    EXPECT_EQ(page().selectIndex(), 0);
    EXPECT_EQ(shownPage(), page().bgViewController());
    // Looks for the page among the senders instead of asking for silence, since other objects may
    // post the same notification during the build.
    EXPECT_FALSE(selections.senders.contains(&page()));
}

TEST_F(FacadePage, ARowChosenInTheListShowsItsPageAndTellsTheCanvas)
{
    page();
    struct Case {
        int row;
        std::function<QWidget *(ZVFacadeViewController &)> page;
        bool decorative;
    };
    // Row 0 is not first because it is already chosen when the page opens. Rows 5 and 4 share one
    // settings page, and row 0 between them makes the second click bring that page back.
    const Case cases[] = {
        {1, [](auto &p) -> QWidget * { return p.candViewController(); }, false},
        {2, [](auto &p) -> QWidget * { return p.pageUpViewController(); }, false},
        {3, [](auto &p) -> QWidget * { return p.pageDownViewController(); }, false},
        {5, [](auto &p) -> QWidget * { return p.charViewController(); }, true},
        {0, [](auto &p) -> QWidget * { return p.bgViewController(); }, false},
        {4, [](auto &p) -> QWidget * { return p.charViewController(); }, true},
    };
    for (const Case &c : cases) {
        // Fresh listeners for each case keep the counts below to a single click.
        Heard selections(appearancenotification::kEditorViewSubViewSelected);
        Heard characters(appearancenotification::kSkinCharChange);
        clickRow(c.row);
        EXPECT_EQ(selectedRow(), c.row);
        EXPECT_EQ(shownPage(), c.page(page())) << c.row;
        // Exactly one post, from the page: the canvas follows the choice without announcing it a
        // second time.
        ASSERT_EQ(selections.senders, QList<QObject *>{&page()}) << c.row;
        const View *element = elementOnCanvas(c.row);
        // The notification carries the element's index among the window's subviews, not its row.
        // Both sides have to keep to this numbering.
        EXPECT_EQ(selections.infos.first().value(appearancenotification::kIndex).toInt(), window()->subviews().indexOf(element));
        EXPECT_EQ(page().editorViewController()->canvas()->selectedView(), element) << c.row;
        // The picture notification belongs to the decorative rows; the other elements must leave
        // it silent.
        EXPECT_EQ(characters.senders.size(), c.decorative ? 1 : 0) << c.row;
        if (c.decorative) {
            EXPECT_EQ(page().charViewController()->imageNode(), skin.candViewNode()->charNodesArr().at(c.row - 4));
        }
    }
}

TEST_F(FacadePage, AnElementChosenOnTheCanvasChoosesItsRow)
{
    page();
    // A plain object plays the sender. What matters to the check is that it is not the page, whose
    // own posts are told apart by sender.
    QObject canvas;
    Heard selections(appearancenotification::kEditorViewSubViewSelected);
    NotificationCenter::defaultCenter().post(appearancenotification::kEditorViewSubViewSelected, &canvas,
                                             {{appearancenotification::kIndex, qint32(window()->subviews().indexOf(elementOnCanvas(5)))}});
    EXPECT_EQ(selectedRow(), 5);
    EXPECT_EQ(shownPage(), page().charViewController());
    EXPECT_EQ(page().charViewController()->imageNode(), skin.candViewNode()->charNodesArr().at(1));
    // Index -1 stands for no element, and the page then falls back to row 0 and the background's
    // settings.
    NotificationCenter::defaultCenter().post(appearancenotification::kEditorViewSubViewSelected, &canvas,
                                             {{appearancenotification::kIndex, qint32(-1)}});
    EXPECT_EQ(selectedRow(), 0);
    EXPECT_EQ(shownPage(), page().bgViewController());
    EXPECT_EQ(selections.senders, (QList<QObject *>{&canvas, &canvas})); // nothing announced back
}

TEST_F(FacadePage, OnlyDecorativeRowsDragAndOnlyBetweenRows)
{
    page();
    // Rows 0 to 3 are the fixed parts of the skin and refuse to be written, so no drag can start
    // from them.
    for (int row = 0; row < 6; ++row) {
        QMimeData data;
        EXPECT_EQ(page().writeRows(table(), {row}, &data), row >= 4) << row;
    }
    const auto drag = rowDrag(4);
    // The last argument tells a drop between rows (true) from a drop on a row (false). A row can
    // move only between rows, and acceptDrop() has to refuse the rest by itself as well.
    EXPECT_EQ(page().validateDrop(table(), drag.get(), 2, true), Qt::MoveAction);
    EXPECT_EQ(page().validateDrop(table(), drag.get(), 2, false), Qt::IgnoreAction);
    EXPECT_FALSE(page().acceptDrop(table(), drag.get(), 2, false));
    // Data without the page's row format is refused even at a place where a row could go.
    QMimeData foreign;
    foreign.setText(QStringLiteral("x"));
    EXPECT_EQ(page().validateDrop(table(), &foreign, 2, true), Qt::IgnoreAction);
    EXPECT_FALSE(page().acceptDrop(table(), &foreign, 2, true));
}

TEST_F(FacadePage, ARowDropReordersTheLevelsAndTheCanvasAsOneUndoStep)
{
    page();
    // Levels, canvas order and undo depth are taken before the drop, so that the undo can be
    // compared with the exact earlier state.
    const QList<qint64> before = levels();
    const QList<qsizetype> canvasBefore = canvasPositions();
    const qsizetype depth = undoDepth();
    // "特征图1" (row 5) between the candidates and the page-up button.
    ASSERT_TRUE(page().acceptDrop(table(), rowDrag(5).get(), 2, true));
    // Row 5 moves to row 2 and the levels are dealt out again by row: picture 1 gets 2, the page
    // buttons 3 and 4, picture 0 gets 5. In the fixed order of levels() that reads {0, 1, 3, 4, 5,
    // 2}.
    EXPECT_EQ(labels(), (QStringList{"图片背景", "候选项", "特征图1", "向前翻页", "向后翻页", "特征图0"}));
    EXPECT_EQ(levels(), (QList<qint64>{0, 1, 3, 4, 5, 2}));
    // On the canvas, where the tip bar stands above the background, one place higher.
    EXPECT_EQ(canvasPositions(), (QList<qsizetype>{6, 3}));
    EXPECT_EQ(selectedRow(), 2);
    EXPECT_GT(undoDepth(), depth);

    // A single undo has to bring back the depth, the levels, the labels and the canvas together,
    // which shows that the renumbering was grouped into one step.
    appearancetest::undo();
    EXPECT_EQ(undoDepth(), depth);
    EXPECT_EQ(levels(), before);
    EXPECT_EQ(labels(), (QStringList{"图片背景", "候选项", "向前翻页", "向后翻页", "特征图0", "特征图1"}));
    EXPECT_EQ(canvasPositions(), canvasBefore);

    // Down the list: "特征图0" (row 4) to after the last row ends last.
    ASSERT_TRUE(page().acceptDrop(table(), rowDrag(4).get(), 6, true));
    // Target 6 is one past the last of six rows. Taking row 4 out first moves the rest up, so the
    // picture ends at row 5 with level 5, and picture 1 drops to level 4.
    EXPECT_EQ(labels().last(), QStringLiteral("特征图0"));
    EXPECT_EQ(levels(), (QList<qint64>{0, 1, 2, 3, 5, 4}));
    EXPECT_EQ(selectedRow(), 5);
}

TEST_F(FacadePage, ADecorativePictureDraggedOutIsDeletedAsOneUndoStep)
{
    page();
    // Kept to tell afterwards which picture is gone, since the labels are numbered again and
    // cannot show it.
    const auto removed = skin.candViewNode()->charNodesArr().at(0);
    const qsizetype depth = undoDepth();
    // A release inside the list's area changes nothing.
    page().draggingSessionEnded(table(), rowDrag(4).get(), insideTheList());
    EXPECT_EQ(skin.candViewNode()->charNodesArr().size(), 2);

    // A real row drag of "特征图0" let go over the canvas.
    ZVElementTableView::setDragRunnerForTesting([this](QDrag &drag) {
        EXPECT_TRUE(drag.mimeData()->hasFormat(ZVFacadeViewController::kRowDragType));
        return outsideTheList();
    });
    // Taken before the click and reused for the press, the moves and the release, so that the
    // whole gesture starts from one point in row 4.
    const QRect row = table()->visualRect(page().elementsController()->index(4));
    clickRow(4);
    QTest::mousePress(table()->viewport(), Qt::LeftButton, {}, row.center(), 500); // not a double click
    for (const int dy : {5, 30}) { // the first move begins dragging, the second one starts the drag
        // Built by hand so that each move states the left button as held and carries a matching
        // screen position. Without a held button it would be a mere hover.
        QMouseEvent move(QEvent::MouseMove, row.center() + QPoint(0, dy),
                         table()->viewport()->mapToGlobal(row.center() + QPoint(0, dy)), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(table()->viewport(), &move);
    }
    QTest::mouseRelease(table()->viewport(), Qt::LeftButton, {}, row.center() + QPoint(0, 30));
    // The runner is static and its lambda captures this test, so it has to be cleared before the
    // fixture goes away.
    ZVElementTableView::setDragRunnerForTesting({});

    // Has to stop the test on failure, because first() on the next line needs a picture to be
    // there.
    ASSERT_EQ(skin.candViewNode()->charNodesArr().size(), 1);
    EXPECT_NE(skin.candViewNode()->charNodesArr().first(), removed);
    // The remaining picture was number 1 and is now the skin's first, so its label becomes number
    // 0. Its level closes up from 5 to 4.
    EXPECT_EQ(labels(), (QStringList{"图片背景", "候选项", "向前翻页", "向后翻页", "特征图0"}));
    EXPECT_EQ(levels(), (QList<qint64>{0, 1, 2, 3, 4}));
    appearancetest::undo();
    EXPECT_EQ(undoDepth(), depth);
    ASSERT_EQ(skin.candViewNode()->charNodesArr().size(), 2);
    EXPECT_EQ(labels().size(), 6);
    // The undo brings back the count and the depth but not the old numbering: the skin's first
    // picture now has level 5 and its second level 4. That is why row 4 is labelled as picture 1.
    EXPECT_EQ(levels(), (QList<qint64>{0, 1, 2, 3, 5, 4}));
    EXPECT_EQ(labels().at(4), QStringLiteral("特征图1"));

    // Another row dragged out only shows the puff: the canvas keeps what is not a picture.
    page().draggingSessionEnded(table(), nullptr, outsideTheList());
    EXPECT_EQ(skin.candViewNode()->charNodesArr().size(), 2);
}

TEST_F(FacadePage, APictureHeldOverARowOpensItsImportTab)
{
    page();
    const QString picture = skin.outsidePicture(QStringLiteral("held.png"), 10, 10);
    const auto file = fileDrag(picture);
    // Counts how often a hold has run to its end, which is the visible effect of the wait.
    Heard receives(appearancenotification::kSkinReceiveImage);
    EXPECT_EQ(page().validateDrop(table(), file.get(), 1, false), Qt::IgnoreAction); // the candidates
    EXPECT_FALSE(page().isHolding());
    EXPECT_EQ(page().validateDrop(table(), file.get(), 2, true), Qt::IgnoreAction); // between rows
    EXPECT_EQ(page().dragIndex(), -1);

    // Starts the wait on row 2. The copy action is an answer to the drag and does not mean that
    // the file will be taken.
    EXPECT_EQ(page().validateDrop(table(), file.get(), 2, false), Qt::CopyAction);
    clock->advance(1000);
    EXPECT_EQ(page().validateDrop(table(), file.get(), 3, false), Qt::CopyAction); // the wait starts again
    clock->advance(1000);
    // 2000 have passed since the first hold but only 1000 on row 3. Had the wait not started
    // again, it would have fired by now.
    EXPECT_TRUE(receives.senders.isEmpty());
    EXPECT_EQ(selectedRow(), 0);
    // The hold on row 3 now totals 1500 and is over. It chooses the row under the pointer, not row
    // 2 where the drag began.
    clock->advance(500);
    EXPECT_EQ(receives.senders.size(), 1);
    EXPECT_EQ(selectedRow(), 3);
    EXPECT_EQ(shownPage(), page().pageDownViewController());

    // Leaving the list cancels the wait; the file itself is never taken.
    EXPECT_EQ(page().validateDrop(table(), file.get(), 2, false), Qt::CopyAction);
    page().stopSetSkinWithImage();
    // 2000 is longer than the 1500 that completed the hold above, so a wait still running would
    // show up as a second post.
    clock->advance(2000);
    EXPECT_EQ(receives.senders.size(), 1);
    EXPECT_FALSE(page().acceptDrop(table(), file.get(), 2, false));
    // A file that is no picture.
    EXPECT_EQ(page().validateDrop(table(), fileDrag(skin.skinFolder() + QStringLiteral("/skin.plist")).get(), 2, false),
              Qt::IgnoreAction);
}

TEST_F(FacadePage, TheAddButtonAddsAChosenPictureAsOneUndoStep)
{
    page();
    const qsizetype depth = undoDepth();
    QTest::mouseClick(outlet<QPushButton>(&page(), "addButton"), Qt::LeftButton);
    // The test stops here unless a picture was added, because the checks below look at the last
    // one.
    ASSERT_EQ(skin.candViewNode()->charNodesArr().size(), 3);
    const auto added = skin.candViewNode()->charNodesArr().last();
    // Third in the skin's order, hence number 2, and with level 6 above everything else, hence the
    // last row, 6.
    EXPECT_EQ(labels().last(), QStringLiteral("特征图2"));
    EXPECT_EQ(selectedRow(), 6);
    EXPECT_EQ(shownPage(), page().charViewController());
    EXPECT_EQ(page().charViewController()->imageNode(), added);
    EXPECT_EQ(levels(), (QList<qint64>{0, 1, 2, 3, 4, 5, 6}));
    // One undo has to take back the picture together with its level and its row.
    appearancetest::undo();
    EXPECT_EQ(undoDepth(), depth);
    EXPECT_EQ(skin.candViewNode()->charNodesArr().size(), 2);
    EXPECT_EQ(labels().size(), 6);
}

TEST_F(FacadePage, AnotherSkinRebuildsTheListAndWhitensTheCanvas)
{
    page();
    clickRow(3);
    // The new skin has five elements, so row 3 still exists in its list.
    skin.open(skinWith({0, 1, 2, 3, 4}, 1));
    EXPECT_EQ(labels().size(), 5);
    EXPECT_EQ(selectedRow(), 3); // the remembered position
    EXPECT_EQ(page().sidebarViewController()->backgroundColor(), Color::white());
}

} // namespace

namespace {

// The sidebar as the Appearance page lays it out.
class Sidebar : public FacadePage
{
public:
    // Looks the button up by its outlet name and builds the page if a test has not done so yet.
    ZVStateBtn *button(const char *name) { return outlet<ZVStateBtn>(&page(), name); }
    ZVTrackingView *bar() { return outlet<ZVTrackingView>(&page(), "bgColorBarView"); }
    ZVChangeBgView *currentColour() { return outlet<ZVChangeBgView>(&page(), "currentBgview"); }
    Color canvasBackground()
    {
        // Reads the layer that paints the canvas background, so the tests see the colour arrive
        // there and not just in the sidebar. The cast relies on the editor's view being a
        // ScrollHost.
        return static_cast<ScrollHost *>(page().editorViewController()->view())->clipView()->layer()->backgroundColor();
    }
    void hover(QWidget *w, QPoint at)
    {
        // Sends the events straight to the widget, without moving the real pointer. Enter comes
        // before the move, as it would with a mouse, and no button is held.
        QEnterEvent enter(at, w->mapTo(w->window(), at), w->mapToGlobal(at));
        QApplication::sendEvent(w, &enter);
        QMouseEvent moved(QEvent::MouseMove, at, w->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(w, &moved);
    }
    // The slides run on Qt's own animation timer: wait until the last one has stopped, however
    // slowly the machine runs.
    void slide()
    {
        // The animation is looked up again at each poll, so one that was replaced or deleted
        // meanwhile leaves no stale pointer. No animation counts as stopped.
        const auto stopped = [&] {
            const auto *animation = page().sidebarViewController()->findChild<QPropertyAnimation *>();
            return !animation || animation->state() == QAbstractAnimation::Stopped;
        };
        // 10000 milliseconds is the limit for a stuck slide; the wait ends as soon as the
        // condition holds.
        EXPECT_TRUE(QTest::qWaitFor(stopped, 10000));
        QApplication::processEvents();
    }
};

TEST_F(Sidebar, ToolsZoomAndBack)
{
    page();
    for (const char *name : {"selectBtn", "moveBtn", "zoomInBtn", "zoomOutBtn", "backBtn"}) {
        EXPECT_FALSE(button(name)->photo1().isNull()) << name;
        EXPECT_FALSE(button(name)->photo2().isNull()) << name;
        EXPECT_FALSE(button(name)->photo3().isNull()) << name;
    }
    ZVCandiEditorView *canvas = page().editorViewController()->canvas();
    // Select and move exclude each other: choosing one resets the other, and editing on the canvas
    // is on only with select.
    EXPECT_EQ(button("selectBtn")->state(), 1);
    EXPECT_EQ(button("moveBtn")->state(), 0);
    QTest::mouseClick(button("moveBtn"), Qt::LeftButton);
    EXPECT_EQ(button("selectBtn")->state(), 0);
    EXPECT_EQ(button("moveBtn")->state(), 1);
    EXPECT_FALSE(canvas->editable());
    QTest::mouseClick(button("selectBtn"), Qt::LeftButton);
    EXPECT_EQ(button("moveBtn")->state(), 0);
    EXPECT_TRUE(canvas->editable());

    QTest::mouseClick(button("zoomInBtn"), Qt::LeftButton);
    // One step doubles the zoom from 1 to 2 and the next halves it. Both values are exact in a
    // float, so plain equality works.
    EXPECT_EQ(canvas->zoom(), 2.0f);
    QTest::mouseClick(button("zoomOutBtn"), Qt::LeftButton);
    EXPECT_EQ(canvas->zoom(), 1.0f);

    // Back undoes one step per press, also with nothing left to undo.
    skin.candViewNode()->bgNode()->setCursorOffset(Point{50, 50});
    QTest::mouseClick(button("backBtn"), Qt::LeftButton);
    EXPECT_EQ(skin.candViewNode()->bgNode()->cursorOffset(), (Point{3, 4}));
    QTest::mouseClick(button("backBtn"), Qt::LeftButton);
    EXPECT_EQ(skin.candViewNode()->bgNode()->cursorOffset(), (Point{3, 4}));
}

TEST_F(Sidebar, TheSwatchBarColoursTheCanvasBackground)
{
    page();
    EXPECT_EQ(canvasBackground(), Color::white());
    EXPECT_TRUE(bar()->isHidden());
    hover(currentColour(), QPoint(10, 10));
    EXPECT_TRUE(currentColour()->trackEntered());
    EXPECT_TRUE(page().sidebarViewController()->isShowBgBar());
    slide();
    EXPECT_FALSE(bar()->isHidden());
    // Compared in screen coordinates, so the two bottom left corners can be matched whatever
    // parents the widgets have. This holds only after the slide has ended.
    EXPECT_EQ(bar()->mapToGlobal(QPoint(0, bar()->height())), currentColour()->mapToGlobal(QPoint(0, currentColour()->height())));
    ASSERT_TRUE(bar()->isTracking());

    // Swatch numbers start at 1, so number 4 is the child at index 3. Its centre is in the bar's
    // coordinates, as hover() and the click need it.
    const QPoint swatch4 = bar()->children().count() >= 4 ? static_cast<QWidget *>(bar()->children().at(3))->geometry().center() : QPoint();
    hover(bar(), swatch4);
    EXPECT_EQ(canvasBackground(), *ZVTrackingView::colorForViewIndex(4));
    EXPECT_EQ(currentColour()->contentColor(), *ZVTrackingView::colorForViewIndex(4));
    // Leaving the bar keeps the colour and the bar.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(bar(), &leave);
    EXPECT_EQ(canvasBackground(), *ZVTrackingView::colorForViewIndex(4));
    EXPECT_TRUE(page().sidebarViewController()->isShowBgBar());

    // A click closes it with its swatch current.
    hover(bar(), swatch4);
    // The flag turns false at once, while the bar is hidden only when its slide is over, hence the
    // wait between the two checks.
    QTest::mouseClick(bar(), Qt::LeftButton, {}, swatch4);
    EXPECT_FALSE(page().sidebarViewController()->isShowBgBar());
    slide();
    EXPECT_TRUE(bar()->isHidden());
    EXPECT_FALSE(currentColour()->trackEntered());
    EXPECT_EQ(bar()->whichTrackedID(), 4);

    // The pointer leaving the bar's surroundings closes it too.
    hover(currentColour(), QPoint(10, 10));
    slide();
    // The surrounding view gets the leave event here, not the bar, whose own leave was shown above
    // to keep it open.
    QApplication::sendEvent(outlet<QWidget>(&page(), "mouseOutView"), &leave);
    slide();
    EXPECT_TRUE(bar()->isHidden());

    // Another skin: white again, swatch 1.
    skin.open();
    EXPECT_EQ(canvasBackground(), Color::white());
    EXPECT_EQ(bar()->whichTrackedID(), 1);
}

TEST_F(FacadePage, ScreenshotOfThePage)
{
    page();
    // Lets work due on the test clock run before the picture is taken.
    clock->advance(100);
    const QImage shot = appearancetest::snapshot(&page());
    appearancetest::saveSnapshot(shot, QStringLiteral("appearance-page"));
    // The select tool chosen: its pressed face; the list's chosen row; the background page's
    // active tab; the canvas showing the skin's background picture.
    const QRect select = outlet<QWidget>(&page(), "selectBtn")->geometry().translated(
        outlet<QWidget>(&page(), "sidebarView")->pos());
    EXPECT_EQ(shot.pixel(select.topLeft() + QPoint(3, 15)), qRgb(38, 150, 228));
    const QRect firstRow = table()->visualRect(page().elementsController()->index(0)).translated(
        table()->viewport()->mapTo(&page(), QPoint(0, 0)));
    // Sampled near the right edge, away from the label, so that the text cannot cover the face
    // colour.
    EXPECT_EQ(shot.pixel(firstRow.right() - 6, firstRow.center().y()), qRgb(25, 26, 27)) << "the chosen row's face";
    const QPoint tab = page().settingView()->mapTo(&page(), QPoint(3, 3));
    EXPECT_EQ(shot.pixel(tab), qRgb(29, 30, 34));
    const QRect canvas = outlet<QWidget>(&page(), "canvasHost")->geometry();
    bool background = false;
    // Where the picture lies depends on the canvas layout, so the area is searched at every second
    // pixel in both directions until one has the exact colour.
    for (int y = canvas.top(); y < canvas.bottom() && !background; y += 2) {
        for (int x = canvas.left(); x < canvas.right() && !background; x += 2)
            background = shot.pixel(x, y) == qRgb(200, 60, 60);
    }
    EXPECT_TRUE(background) << "the skin's background picture on the canvas";
}

} // namespace
