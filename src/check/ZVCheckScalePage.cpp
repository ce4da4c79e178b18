/*
 * Runs the switch between the two scales of a check page. A click reaches screenChanged(), which
 * starts both scroll views sliding by the same distance and at once updates the buttons and the
 * label; didSwitch() follows when both slides have finished. Which scale is shown is not stored
 * separately: it is read back from the hidden state of the Retina button. takeScaleOutlets() has
 * to run before the other steps, because they use the pointers it fills in.
 */
#include "ZVCheckScalePage.h"

#include "ScrollHost.h"
#include "ZVAppDelegate.h"
#include "ZVCheckLabelText.h"
#include "ZVCheckSkinLayoutSourceLoader.h"
#include "ZVCheckTipLabel.h"
#include "ZVFrameOriginAnimation.h"
#include "ZVNotiPictures.h"
#include "ZVPictureButton.h"

#include <memory>

namespace {

const QString kSlideKey = QStringLiteral("checkSlide");
constexpr qint64 kSlideMs = 500;

QSharedPointer<ZVCheckSkinLayoutSourceLoader> checkSource(bool retina)
{
    // The loader is given a function instead of a loader object, so each call of it returns what
    // the delegate holds at that moment.
    auto source = QSharedPointer<ZVCheckSkinLayoutSourceLoader>::create(
        [] { return ZVAppDelegate::sharedDelegate()->srcLoader(); });
    source->setForRetina(retina);
    return source;
}

// Moves a widget by `dx` over the slide's time; `finished` runs once it stands.
void slide(QWidget *widget, double dx, std::function<void()> finished)
{
    // The key allows one slide per widget: an earlier animation found under it is deleted before
    // the new one is made. Deleting null does nothing, so a first slide needs no special case.
    ZVFrameOriginAnimation *animation = ZVFrameOriginAnimation::forKey(widget, kSlideKey);
    delete animation;
    const QPointF from = widget->pos();
    const QPointF to = from + QPointF(dx, 0);
    animation = new ZVFrameOriginAnimation(widget, kSlideKey, {from, to}, kSlideMs);
    animation->play(to, std::move(finished));
}

} // namespace

ZVCheckScalePage::ZVCheckScalePage(double slideInset, QWidget *parent)
    : QWidget(parent)
    , m_slideInset(slideInset)
    , m_normalSource(checkSource(false))
    , m_retinaSource(checkSource(true))
{
}

// Call this once, after the children exist. A second call would connect each button again, and one
// click would then start two switches.
void ZVCheckScalePage::takeScaleOutlets()
{
    m_normalScrollView = findChild<ScrollHost *>(QStringLiteral("normalScrollView"));
    m_retinaScrollView = findChild<ScrollHost *>(QStringLiteral("retinaScrollView"));
    m_checkNormalBtn = findChild<QAbstractButton *>(QStringLiteral("checkNormalBtn"));
    m_checkRetinaBtn = findChild<QAbstractButton *>(QStringLiteral("checkRetinaBtn"));
    m_tipLabel = findChild<ZVCheckTipLabel *>(QStringLiteral("tipLabel"));
    for (QAbstractButton *button : {m_checkNormalBtn, m_checkRetinaBtn}) {
        if (auto *picture = qobject_cast<ZVPictureButton *>(button))
            picture->setImage(notipictures::imageNamed(button == m_checkNormalBtn ? QStringLiteral("noti_anim_left")
                                                                                  : QStringLiteral("noti_anim_right")));
        button->setCursor(Qt::PointingHandCursor);
        connect(button, &QAbstractButton::clicked, this, [this, button] { screenChanged(button); });
    }
}

void ZVCheckScalePage::placeRetinaScrollViewAside()
{
    // The offset matches a slide's distance, so the first slide to the left brings the view back
    // to where it was laid out. With a width of 400 and an inset of 20 it moves 380 to the right
    // here and 380 to the left later. This relies on both scroll views being equally wide, as the
    // slide measures the normal one.
    m_retinaScrollView->move(m_retinaScrollView->pos() + QPoint(int(m_retinaScrollView->width() - m_slideInset), 0));
}

bool ZVCheckScalePage::isRetinaShown() const
{
    // isHidden() reports the button's own flag, so the answer also holds while the page itself is
    // not on screen, where isVisible() would be false for both buttons.
    return m_checkRetinaBtn->isHidden();
}

void ZVCheckScalePage::screenChanged(QObject *sender)
{
    if (sender != m_checkNormalBtn && sender != m_checkRetinaBtn)
        return;
    const bool retina = sender == m_checkRetinaBtn;
    switchScrollViewAnimated(retina);
    showCheckView(retina);
}

void ZVCheckScalePage::showCheckView(bool retina)
{
    // The button of the scale shown is hidden and the other one offered, which is also the state
    // isRetinaShown() reads. It therefore changes when a slide starts, not when it ends.
    m_checkRetinaBtn->setHidden(retina);
    m_checkNormalBtn->setHidden(!retina);
    m_tipLabel->setText(checklabel::scaleLabel(retina));
}

void ZVCheckScalePage::switchScrollViewAnimated(bool retina)
{
    const double distance = m_normalScrollView->width() - m_slideInset;
    const double dx = retina ? -distance : distance;
    // Both views move together; the page goes on once the second stands.
    auto standing = std::make_shared<int>(0);
    // The two callbacks share one counter, which lives as long as either of them does. Whichever
    // slide ends second brings it to 2 and calls didSwitch(), so the order of finishing doesn't
    // matter.
    for (ScrollHost *view : {m_normalScrollView, m_retinaScrollView}) {
        slide(view, dx, [this, standing, retina] {
            if (++*standing == 2)
                didSwitch(retina);
        });
    }
}

void ZVCheckScalePage::didSwitch(bool) {}

QSharedPointer<ZVCandViewNode> ZVCheckScalePage::currentCandViewNode()
{
    const auto skinObject = ZVAppDelegate::sharedDelegate()->skinObject();
    const auto skinData = skinObject ? skinObject->skinData() : nullptr;
    return skinData ? skinData->candViewNode() : nullptr;
}
