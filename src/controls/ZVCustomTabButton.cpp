/*
 * Holds two overlaid image views and switches between them by showing one and hiding the other.
 * The name setters load a picture and pass it to the image setters, which rebuild the matching
 * view. setActive() switches the views first and then calls the delegate, which is expected to
 * call setNormal() on the tab that was active before.
 */
#include "ZVCustomTabButton.h"

#include "ZVControlPictures.h"
#include "ZVImageView.h"
#include "ZVYUp.h"

#include <QMouseEvent>

ZVCustomTabButton::ZVCustomTabButton(QWidget *parent) : QWidget(parent) {}

void ZVCustomTabButton::setNormalImage(const Image &image)
{
    if (image == m_normalImage)
        return;
    m_normalImage = image;
    buildImageView(0);
}

void ZVCustomTabButton::setActiveImage(const Image &image)
{
    if (image == m_activeImage)
        return;
    m_activeImage = image;
    buildImageView(1);
}

void ZVCustomTabButton::setNormalImageName(const QString &name)
{
    if (name == m_normalImageName)
        return;
    m_normalImageName = name;
    setNormalImage(controlpictures::resourceImage(name));
}

void ZVCustomTabButton::setActiveImageName(const QString &name)
{
    if (name == m_activeImageName)
        return;
    m_activeImageName = name;
    setActiveImage(controlpictures::resourceImage(name));
}

void ZVCustomTabButton::buildImageView(int tag)
{
    delete m_views[tag];
    const Image &image = tag == 0 ? m_normalImage : m_activeImage;
    auto *view = new ZVImageView(this);
    view->setImage(image);
    m_views[tag] = view;
    placeImageView(tag);
    // A rebuild ends in the normal state, so giving an active tab a new picture deactivates it
    // without telling the delegate. An equal picture returns earlier and leaves the state alone.
    setNormal();
}

// At the lower-left corner, also once the bar has given the button its size.
void ZVCustomTabButton::placeImageView(int tag)
{
    // Null until a picture is set, and a resize can come before that.
    if (ZVImageView *view = m_views[tag]) {
        const Size size = view->image().size();
        yup::setFrame(view, Rect(0, 0, size.width, size.height));
    }
}

void ZVCustomTabButton::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeImageView(0);
    placeImageView(1);
}

ZVImageView *ZVCustomTabButton::imageView(int tag) const
{
    return (tag == 0 || tag == 1) ? m_views[tag] : nullptr;
}

void ZVCustomTabButton::setNormal()
{
    if (m_views[0])
        m_views[0]->show();
    if (m_views[1])
        m_views[1]->hide();
}

void ZVCustomTabButton::setActive()
{
    if (m_views[0])
        m_views[0]->hide();
    if (m_views[1])
        m_views[1]->show();
    if (m_delegate)
        m_delegate->buttonClicked(this);
}

bool ZVCustomTabButton::isActive() const
{
    // isHidden() reads the view's own flag, so the answer holds even while the bar or its window
    // is not on screen; isVisible() would be false then.
    return m_views[1] && !m_views[1]->isHidden();
}

void ZVCustomTabButton::awakeFromNib()
{
    setNormal();
}

void ZVCustomTabButton::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        setActive();
}
