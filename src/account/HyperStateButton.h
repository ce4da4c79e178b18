#pragma once

#include <QAbstractButton>
#include <QImage>

// A borderless picture button for links: the normal picture, another while the pointer is
// over it and a third while it is pressed, with the pointing-hand cursor. While the pointer is
// inside, the window follows mouse moves; its former setting comes back when the pointer leaves.
class HyperStateButton : public QAbstractButton
{
    Q_OBJECT
public:
    explicit HyperStateButton(QWidget *parent = nullptr);

    // Normal, hover and pressed pictures; shows the first.
    void setTheImage1(const QImage &image1, const QImage &image2, const QImage &image3);
    QImage photo1() const { return m_photo1; }
    QImage photo2() const { return m_photo2; }
    QImage photo3() const { return m_photo3; }
    // The picture shown now.
    QImage shownImage() const;
    bool isHovered() const { return m_hovered; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    QImage m_photo1;
    QImage m_photo2;
    QImage m_photo3;
    bool m_hovered = false;
    bool m_wasAcceptingMouseEvents = false;
};
