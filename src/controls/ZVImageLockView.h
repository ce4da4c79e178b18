#pragma once

#include "ZVImageView.h"

// The lock between the two wells of a pair: 0 (and any other value) no picture yet, 1 a
// mismatched pair, 2 one picture or a matching pair.
class ZVImageLockView : public ZVImageView
{
    Q_OBJECT

public:
    explicit ZVImageLockView(QWidget *parent = nullptr);

    qint64 lock() const { return m_lock; }
    void setLock(qint64 state);
    // Drawn under the lock picture; none by default.
    void setBackgroundImage(const Image &image);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    qint64 m_lock = 0;
    Image m_backgroundImage;
};
