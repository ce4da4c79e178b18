/*
 * Lays picture buttons edge to edge, sizes the bar to them and computes the stops that later
 * scrolling uses. A mouse press or selectButtonAtIndex() runs the button's setActive(), which
 * calls back buttonClicked() here; that tells the delegate and turns the previous button back to
 * normal. The stops depend on the viewport's width while setDataSource() runs, so the bar must
 * already sit in its scroll area, at its final width, by then.
 */
#include "ZVCustomTabBar.h"

#include "ZVYUp.h"

#include <QAbstractScrollArea>
#include <QScrollArea>
#include <QScrollBar>

ZVCustomTabBar::ZVCustomTabBar(QWidget *parent) : QWidget(parent) {}

ZVCustomTabBar::~ZVCustomTabBar()
{
    // The buttons are child widgets, deleted by QWidget's destructor after this body. Clearing
    // their delegate keeps them from calling into a bar that is already half destroyed.
    for (ZVCustomTabButton *button : std::as_const(m_tabButtons))
        button->setDelegate(nullptr);
}

QAbstractScrollArea *ZVCustomTabBar::scrollView() const
{
    QWidget *viewport = parentWidget();
    auto *area = viewport ? qobject_cast<QAbstractScrollArea *>(viewport->parentWidget()) : nullptr;
    // A scroll area's content is a child of its viewport, so the area is the grandparent. The
    // check rejects a bar whose parent is some other child of the area.
    if (!area || area->viewport() != viewport)
        return nullptr;
    return area;
}

void ZVCustomTabBar::setDataSource(ZVCustomTabBarDataSource *dataSource)
{
    m_dataSource = dataSource;
    const QRect frame = geometry();
    QList<double> offsets{0};
    m_tabButtons.clear();
    if (dataSource && dataSource->answersNumberOfTabButton())
        m_tabCount = dataSource->numberOfTabButton(this);

    double x = 0;
    double height = 0;
    QList<std::pair<ZVCustomTabButton *, Rect>> frames;
    if (dataSource && dataSource->answersTabButtonImages()) {
        for (qint64 i = 0; i < m_tabCount; ++i) {
            const Image normal = dataSource->normalImageOfTabButton(this, i);
            const Image active = dataSource->activeImageOfTabButton(this, i);
            const Size size = normal.size();
            auto *button = new ZVCustomTabButton(this);
            button->setDelegate(this);
            button->setNormalImage(normal);
            button->setActiveImage(active);
            button->show();
            m_tabButtons.append(button);
            frames.append({button, Rect(x, 0, size.width, size.height)});
            x += size.width;
            offsets.append(x);
            height = size.height;
        }
    }
    setGeometry(frame.x(), frame.y(), int(x), int(height));
    // Placed only now because the frames count y upwards and the bar has just received its final
    // height.
    for (const auto &[button, rect] : frames)
        yup::setFrame(button, rect);

    const QAbstractScrollArea *area = scrollView();
    // The furthest useful scroll position. Tabs 60, 80 and 70 wide give offsets 0, 60, 140, 210;
    // in a viewport of 100, M is 110 and the stops become 0, 60, 110. For a row narrower than the
    // viewport M is negative and becomes the single stop, so the list is not empty after this
    // method.
    const double M = x - (area ? area->viewport()->width() : 0.0);
    for (double offset : offsets) {
        if (offset <= M)
            m_pointArray.append(float(offset));
    }
    const double last = m_pointArray.isEmpty() ? 0.0 : double(m_pointArray.last());
    if (last != M)
        m_pointArray.append(float(M));
}

void ZVCustomTabBar::buttonClicked(ZVCustomTabButton *button)
{
    if (!m_currentBtn)
        m_currentBtn = button;
    if (m_delegate) {
        const qsizetype index = m_tabButtons.indexOf(button);
        // Told before m_currentBtn changes: inside didSelect() currentButton() is still the
        // previous tab, except on the first activation.
        m_delegate->didSelect(this, index < 0 ? m_tabButtons.size() : index);
    }
    if (m_currentBtn != button) {
        m_currentBtn->setNormal();
        m_currentBtn = button;
    }
}

void ZVCustomTabBar::selectButtonAtIndex(qint64 index)
{
    if (index < 0 || index >= m_tabButtons.size())
        return;
    m_tabButtons.at(index)->setActive();
    if (!scrollView())
        return;
    const qsizetype n = m_pointArray.size();
    // With stops 0, 60, 110, index 2 scrolls to 60, the left edge of tab 1. An index with no stop
    // of its own goes to the last one.
    qsizetype k = 0;
    if (n > index && index > 0)
        k = index - 1;
    else if (index == 0)
        k = 0;
    else
        k = n - 1;
    scrollTo(m_pointArray.at(k));
}

bool ZVCustomTabBar::goLeft()
{
    QAbstractScrollArea *area = scrollView();
    if (!area)
        return false;
    const double x = area->horizontalScrollBar()->value();
    double target = m_pointArray.isEmpty() ? 0.0 : double(m_pointArray.first());
    // Searched from the end for the nearest stop strictly left of x: from 110 to 60, from 60 to 0.
    for (qsizetype i = m_pointArray.size() - 1; i >= 0; --i) {
        if (m_pointArray.at(i) < x) {
            target = m_pointArray.at(i);
            break;
        }
    }
    scrollTo(target);
    return true;
}

bool ZVCustomTabBar::goRight()
{
    QAbstractScrollArea *area = scrollView();
    if (!area)
        return false;
    const double x = area->horizontalScrollBar()->value();
    double target = m_pointArray.isEmpty() ? 0.0 : double(m_pointArray.last());
    for (float stop : std::as_const(m_pointArray)) {
        if (stop > x) {
            target = stop;
            break;
        }
    }
    scrollTo(target);
    return true;
}

// Needs a scroll area; the callers return early without one.
void ZVCustomTabBar::scrollTo(double x)
{
    QAbstractScrollArea *area = scrollView();
    // Scrolled from code only: the bars stay hidden. A row narrower than the area stays at
    // its start (the scroll bar's range begins at 0).
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->horizontalScrollBar()->setValue(int(x));
}
