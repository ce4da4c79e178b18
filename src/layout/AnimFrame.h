#pragma once

#include "Image.h"

#include <QMetaType>
#include <QtGlobal>

// One frame of an animation: a picture, whose size is already in points, and how long it stays
// on screen in milliseconds (0 for a still picture). A null frame stands for "no frame".
class AnimFrame
{
public:
    AnimFrame() = default;
    AnimFrame(Image image, qint32 delay) : m_image(std::move(image)), m_delayTime(delay) {}

    bool isNull() const { return m_image.isNull(); }

    const Image &image() const { return m_image; }
    void setImage(const Image &image) { m_image = image; }
    qint32 delayTime() const { return m_delayTime; }
    void setDelayTime(qint32 delay) { m_delayTime = delay; }

    friend bool operator==(const AnimFrame &, const AnimFrame &) = default;

private:
    Image m_image;
    qint32 m_delayTime = 0;
};

Q_DECLARE_METATYPE(AnimFrame)
