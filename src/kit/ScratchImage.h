#pragma once

#include <QImage>
#include <QSize>

#include <cstdint>
#include <memory>
#include <vector>

// A transparent premultiplied ARGB image for one step of the layer renderer's compositing
// (a shadowed, masked or translucent subtree), drawn on and let go within the step. Its pixels
// live in buffers kept from one image to the next, so a frame or a capture that composes the
// same sizes again touches no fresh memory: the page faults of a fresh window-sized image cost
// more than drawing into it. What stays kept is as many buffers as were in use at once (at most
// four), each as large as the largest image it held. Main thread only; the image must not be
// kept beyond the object's life.
class ScratchImage
{
public:
    explicit ScratchImage(const QSize &size);
    ~ScratchImage();
    ScratchImage(const ScratchImage &) = delete;
    ScratchImage &operator=(const ScratchImage &) = delete;

    QImage &image() { return m_image; }

private:
    std::unique_ptr<std::vector<uint32_t>> m_pixels;
    QImage m_image;
};
