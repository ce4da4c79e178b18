#pragma once

#include "Image.h"

#include <QWidget>

// Shows one picture centred in its bounds, scaled down proportionally when it is larger (as an
// image view does by default). Takes no mouse input of its own.
class ZVImageView : public QWidget
{
    Q_OBJECT

public:
    explicit ZVImageView(QWidget *parent = nullptr);

    Image image() const { return m_image; }
    void setImage(const Image &image);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Image m_image;
};
