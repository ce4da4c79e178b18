/*
 * Drives a handful of small widgets with synthetic events and checks what they show or whom they
 * tell. Nothing is shown on screen: hover and leave events are sent straight to the widget, clicks
 * come from QTest, and results are read back right after each event. Small recording classes play
 * the delegate, the page and the URL handler, so a test can tell a widget's request from a change
 * it makes itself. Settings and URL handling are redirected for the link test, which puts both
 * back before it ends.
 */
#include "GraphicsContext.h"
#include "HyperLinkButton.h"
#include "UserDefaults.h"
#include "ZVAttrStrView.h"
#include "ZVImageView.h"
#include "ZVMouseOutView.h"
#include "ZVShowTextView.h"
#include "ZVSlider.h"
#include "ZVStateButton.h"

#include <QDesktopServices>
#include <QEnterEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

// Nothing is drawn; only the size and the identity count. The button tests create three pictures
// of equal size, so they can tell them apart only as long as separate calls give images that
// compare unequal.
Image picture(double w, double h)
{
    return Image::drawn(Size{w, h}, 1, [](GraphicsContext &) {});
}

// sendEvent delivers synchronously, so the widget has reacted by the time this returns, wherever
// the real pointer is.
void hover(QWidget *w, bool in)
{
    if (in) {
        QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
        QApplication::sendEvent(w, &enter);
    } else {
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(w, &leave);
    }
}

TEST(StateButton, ShowsTheHoverPictureOnlyWhileEnabled)
{
    const Image normal = picture(10, 10), hovered = picture(10, 10), pressed = picture(10, 10);
    ZVStateBtn button;
    button.resize(10, 10);
    button.setTheImage(normal, hovered, pressed);
    hover(&button, true);
    EXPECT_EQ(button.image(), hovered);
    // The click alone ends the hover look: no leave event has been sent yet, but the normal
    // picture is back.
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(button.image(), normal);
    hover(&button, false);
    EXPECT_EQ(button.image(), normal);

    button.setEnabled(false);
    hover(&button, true);
    EXPECT_EQ(button.image(), normal);
}

TEST(StateButton, AnOnButtonRestsOnItsPressedPicture)
{
    const Image normal = picture(10, 10), hovered = picture(10, 10), pressed = picture(10, 10);
    ZVStateBtn button;
    button.resize(10, 10);
    button.setTheImage(normal, hovered, pressed);
    EXPECT_EQ(button.state(), 0);
    button.setState(1);
    EXPECT_EQ(button.image(), pressed);
    // Hovering takes precedence over the on state, and leaving falls back to the pressed picture,
    // not the normal one.
    hover(&button, true);
    EXPECT_EQ(button.image(), hovered);
    hover(&button, false);
    EXPECT_EQ(button.image(), pressed);
    // A click does not toggle the state: its owner decides.
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(button.state(), 1);
    EXPECT_EQ(button.image(), pressed);
    button.setState(0);
    EXPECT_EQ(button.image(), normal);
}

class HidingDelegate : public QObject
{
    Q_OBJECT
public:
    int hidden = 0;
public slots:
    // A caller that holds just a QObject pointer can find this method by name only through the
    // meta-object, so it must remain a slot in a class with Q_OBJECT.
    void hidenBgColorBar() { ++hidden; }
};

TEST(MouseOutView, TellsADelegateThatAnswersWhenThePointerLeaves)
{
    ZVMouseOutView outView;
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&outView, &leave); // no delegate
    QObject plain;
    outView.setDelegate(&plain); // a delegate without the method is not told
    QApplication::sendEvent(&outView, &leave);
    HidingDelegate delegate;
    outView.setDelegate(&delegate);
    QApplication::sendEvent(&outView, &leave);
    // Three leave events were sent, but only the last one had a receiver with the method.
    EXPECT_EQ(delegate.hidden, 1);
}

TEST(Slider, KnobTravelsTheWidthLessTheKnobHeight)
{
    ZVSlider slider;
    slider.resize(200, 20);
    slider.setKnobImage(picture(10, 16));
    slider.setValue(100);
    // The travel is 200 - 16 = 184: the knob's height of 16 is subtracted, not its width of 10.
    EXPECT_DOUBLE_EQ(slider.knobRect().x(), 200 - 16);
    slider.setValue(0);
    EXPECT_DOUBLE_EQ(slider.knobRect().x(), 0);

    // The mouse uses the same travel: the knob's middle under the pointer.
    QTest::mouseClick(&slider, Qt::LeftButton, Qt::NoModifier, QPoint(5 + 92, 10));
    // Half the knob's width is 5 and half the travel is 92, so a click at x = 97 puts the knob at
    // 92 of 184, which is 50 out of 100.
    EXPECT_EQ(slider.value(), 50);
}

TEST(AttrStrView, SizesToItsTextsAndKeepsItsTopEdge)
{
    QWidget parent;
    parent.resize(300, 200);
    auto *view = new ZVAttrStrView(&parent);
    const AttributedString title(QStringLiteral("标题"));
    view->setAttrString(title, std::nullopt);
    const QSize titleOnly = view->size();
    EXPECT_EQ(titleOnly, title.size().width > 0 ? QSize(int(title.size().width), int(title.size().height)) : QSize());

    // The view is moved away from the origin so that growing by a second text would reveal a
    // shifted top edge.
    view->move(20, 30);
    const AttributedString content(QStringLiteral("a longer content line"));
    view->setAttrString(title, content);
    EXPECT_EQ(view->pos(), QPoint(20, 30));
    // The gap between the texts is 3. The sum is formed first and cut to an integer once; cutting
    // each height separately could lose a pixel more.
    EXPECT_EQ(view->height(), int(title.size().height + content.size().height + 3));
    EXPECT_EQ(view->width(), int(content.size().width));

    // The same texts again change nothing.
    view->resize(10, 10);
    view->setAttrString(title, content);
    EXPECT_EQ(view->size(), QSize(10, 10));
}

struct CheckPage : ZVShowTextViewDelegate
{
    QList<bool> asked;
    // Only records the request and never calls setSelected, so a box that changed its own state
    // would be noticed.
    void showTextView(ZVShowTextView *, bool selected) override { asked.append(selected); }
};

TEST(ShowTextView, AsksForTheOppositeStateAndLeavesItToThePage)
{
    CheckPage page;
    ZVShowTextView box;
    box.setDelegate(&page);
    QTest::mouseClick(&box, Qt::LeftButton);
    EXPECT_EQ(page.asked, QList<bool>{true});
    EXPECT_FALSE(box.isSelected());
    // isHidden reads the widget's own flag, whereas isVisible would also depend on its parents
    // being shown.
    EXPECT_TRUE(box.selectedBox()->isHidden());
    // Here the test acts as the page and grants the request; the next click then asks for false.
    box.setSelected(true);
    EXPECT_FALSE(box.selectedBox()->isHidden());
    QTest::mouseClick(&box, Qt::LeftButton);
    EXPECT_EQ(page.asked, (QList<bool>{true, false}));
}

class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    // QDesktopServices calls this by the name given to setUrlHandler, so it has to remain a slot
    // taking a single QUrl.
    void open(const QUrl &url) { opened.append(url); }
};

TEST(HyperLinkButton, OpensItsAddressOrTheDefaultOne)
{
    QTemporaryDir dir;
    // The redirection comes before the first write, so the test address lands in the temporary
    // file.
    UserDefaults::useFileForTesting(dir.filePath(QStringLiteral("defaults.ini")));
    UserDefaults::standard().setValue(QStringLiteral("HyperLinkDefaultURL"), QStringLiteral("https://home.example/"));
    UrlCatcher catcher;
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "open");

    HyperLinkButton withoutAddress;
    withoutAddress.setText(QStringLiteral("主页"));
    withoutAddress.resize(60, 20);
    QTest::mouseClick(&withoutAddress, Qt::LeftButton);
    HyperLinkButton linked;
    // The address is set as a property by name; the button above has none and falls back to the
    // stored default.
    linked.setProperty("urlstring", QStringLiteral("https://skins.example/x"));
    linked.resize(60, 20);
    QTest::mouseClick(&linked, Qt::LeftButton);
    EXPECT_EQ(catcher.opened, (QList<QUrl>{QUrl(QStringLiteral("https://home.example/")),
                                           QUrl(QStringLiteral("https://skins.example/x"))}));
    // The handler is registered for the whole process while the catcher is a local, so it must be
    // removed before the test returns.
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    UserDefaults::useFileForTesting(QString());

    // Underlined while hovered, also when disabled.
    linked.setEnabled(false);
    QHoverEvent enter(QEvent::HoverEnter, QPointF(1, 1), QPointF(1, 1), QPointF(-1, -1));
    QApplication::sendEvent(&linked, &enter);
    EXPECT_TRUE(linked.isUnderlined());
    QHoverEvent leave(QEvent::HoverLeave, QPointF(-1, -1), QPointF(-1, -1), QPointF(1, 1));
    QApplication::sendEvent(&linked, &leave);
    EXPECT_FALSE(linked.isUnderlined());
}

} // namespace

#include "SmallWidgetsTest.moc"
