/*
 * Checks how the tab bar lays out its tabs, scrolls between stops and reports choices. A Page
 * serves as both data source and delegate: it supplies the number of tabs and their pictures,
 * whose widths decide the layout, and records each chosen index. ScrolledBar places the bar in an
 * area of 150 points, narrower than the three tabs of 100, so that there is something to scroll.
 */
#include "GraphicsContext.h"
#include "ZVCustomTabBar.h"
#include "ZVImageView.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

namespace {

Image picture(double w, double h)
{
    return Image::drawn(Size{w, h}, 1, [=](GraphicsContext &gc) {
        gc.setFillColor(Color::white());
        gc.fillRect(Rect(0, 0, w, h));
    });
}

struct Page : ZVCustomTabBarDataSource, ZVCustomTabBarDelegate
{
    std::vector<double> widths = std::vector<double>(3, 100.0);
    bool answersPictures = true;
    QList<qint64> chosen;

    qint64 numberOfTabButton(ZVCustomTabBar *) override { return qint64(widths.size()); }
    bool answersTabButtonImages() const override { return answersPictures; }
    Image normalImageOfTabButton(ZVCustomTabBar *, qint64 i) override { return picture(widths[i], 30); }
    Image activeImageOfTabButton(ZVCustomTabBar *, qint64 i) override { return picture(widths[i], 30); }
    void didSelect(ZVCustomTabBar *, qint64 index) override { chosen.append(index); }
};

struct ScrolledBar
{
    ScrolledBar()
    {
        // With frame and scroll bars off the viewport is exactly 150 x 30, which the expected
        // stops depend on.
        area.resize(150, 30);
        area.setFrameShape(QFrame::NoFrame);
        area.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        area.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        area.setWidget(bar);
        area.show();
        bar->setDelegate(&page);
        bar->setDataSource(&page);
    }
    int x() const { return area.horizontalScrollBar()->value(); }

    // Declared first, so destroyed last: the area deletes the bar, which it owns since setWidget,
    // while the bar's delegate and data source still exist.
    Page page;
    QScrollArea area;
    ZVCustomTabBar *bar = new ZVCustomTabBar;
};

TEST(TabBar, LaysTheTabsOutAndScrollsByStops)
{
    ScrolledBar s;
    EXPECT_EQ(s.bar->size(), QSize(300, 30));
    EXPECT_EQ(s.bar->tabButtons().at(2)->geometry(), QRect(200, 0, 100, 30));
    // The tabs start at 0, 100 and 200, but the row scrolls no further than 300 - 150 = 150, so
    // that replaces 200.
    EXPECT_EQ(s.bar->stops(), (QList<float>{0, 100, 150}));

    QList<int> seen;
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(s.bar->goRight());
        seen.append(s.x());
    }
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(s.bar->goLeft());
        seen.append(s.x());
    }
    // Both calls return true at the ends too, where the position no longer changes.
    EXPECT_EQ(seen, (QList<int>{100, 150, 150, 100, 0, 0}));

    // Choosing a tab shows the one before it at the left edge.
    s.bar->selectButtonAtIndex(2);
    EXPECT_EQ(s.x(), 100);
    s.bar->selectButtonAtIndex(0);
    EXPECT_EQ(s.x(), 0);
    EXPECT_EQ(s.area.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
}

TEST(TabBar, TabPicturesSitInTheirButtons)
{
    // Pictures lower than a new widget's default height, as the settings pages' 25-point tabs.
    struct LowTabs : Page
    {
        Image normalImageOfTabButton(ZVCustomTabBar *, qint64 i) override { return picture(widths[i], 25); }
        Image activeImageOfTabButton(ZVCustomTabBar *, qint64 i) override { return picture(widths[i], 25); }
    } page;
    ZVCustomTabBar bar;
    bar.setDataSource(&page);
    bar.selectButtonAtIndex(1);
    bar.show();
    for (ZVCustomTabButton *tab : bar.tabButtons()) {
        EXPECT_EQ(tab->imageView(0)->geometry(), QRect(0, 0, 100, 25));
        EXPECT_EQ(tab->imageView(1)->geometry(), QRect(0, 0, 100, 25));
    }
}

TEST(TabBar, KeepsOneTabActiveAndTellsEveryChoice)
{
    ScrolledBar s;
    s.bar->selectButtonAtIndex(0);
    QTest::mouseClick(s.bar->tabButtons().at(1), Qt::LeftButton);
    QTest::mouseClick(s.bar->tabButtons().at(1), Qt::LeftButton); // the active tab again
    s.bar->selectButtonAtIndex(3);                                  // past the last tab
    // The repeated click is reported again; the index past the end is not, and it leaves tab 1
    // active.
    EXPECT_EQ(s.page.chosen, (QList<qint64>{0, 1, 1}));
    EXPECT_EQ(s.bar->currentButton(), s.bar->tabButtons().at(1));
    EXPECT_FALSE(s.bar->tabButtons().at(0)->isActive());
    EXPECT_TRUE(s.bar->tabButtons().at(1)->isActive());
}

TEST(TabBar, WithoutPicturesOrScrollAreaStaysInert)
{
    Page page;
    page.answersPictures = false;
    ZVCustomTabBar bar;
    bar.setDataSource(&page);
    EXPECT_EQ(bar.size(), QSize(0, 0));
    EXPECT_TRUE(bar.tabButtons().isEmpty());

    Page full;
    ZVCustomTabBar loose;
    loose.setDelegate(&full);
    loose.setDataSource(&full);
    // With no scroll area around the bar there is nothing to scroll, but a choice still reaches
    // the delegate.
    EXPECT_FALSE(loose.goLeft());
    EXPECT_FALSE(loose.goRight());
    loose.selectButtonAtIndex(1);
    EXPECT_EQ(full.chosen, (QList<qint64>{1}));
}

TEST(TabBar, ARowNarrowerThanItsAreaStaysAtItsStart)
{
    ScrolledBar s;
    s.page.widths = {40, 40};
    ZVCustomTabBar *bar = new ZVCustomTabBar;
    // setWidget deletes the bar the area held before, so s.bar must not be used from here on.
    s.area.setWidget(bar);
    bar->setDataSource(&s.page);
    // The row is 80 wide, giving the stop 80 - 150 = -70; the scroll bar keeps its value within
    // its range, so the position stays 0.
    EXPECT_EQ(bar->stops(), (QList<float>{-70}));
    EXPECT_TRUE(bar->goRight());
    EXPECT_EQ(s.x(), 0);
}

} // namespace
