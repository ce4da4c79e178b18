#pragma once

#include "ZVPictureButton.h"

// A three-picture button (the Appearance sidebar's tools): the normal picture, the hover
// picture while the pointer is over an enabled button, and the pressed picture while it is
// held. Releasing the mouse shows the normal picture again. A button whose state is on (a
// chosen tool) rests on its pressed picture instead of the normal one. A pointing hand over it.
class ZVStateButton : public ZVPictureButton
{
    Q_OBJECT

public:
    explicit ZVStateButton(QWidget *parent = nullptr);

    // Normal, hover and pressed pictures; shows the normal one.
    void setTheImage(const Image &normal, const Image &hover, const Image &pressed);
    Image photo1() const { return m_photo1; }
    Image photo2() const { return m_photo2; }
    Image photo3() const { return m_photo3; }

    // 1 on, 0 off; set only by the button's owner (a click does not toggle it).
    int state() const { return m_state; }
    void setState(int state);

protected:
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    // The picture shown while the pointer is not over the button.
    Image restingImage() const { return m_state ? m_photo3 : m_photo1; }

    int m_state = 0;
    Image m_photo1;
    Image m_photo2;
    Image m_photo3;
};

// The same button under the name the sidebar uses.
class ZVStateBtn : public ZVStateButton
{
    Q_OBJECT

public:
    using ZVStateButton::ZVStateButton;
};
