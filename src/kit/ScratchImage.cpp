/*
 * Lends pixel buffers from a process-wide free list: the constructor takes one, grows it if
 * needed, clears the part it uses and wraps a QImage round it; the destructor puts it back. A lent
 * buffer is out of the list, so images alive at once do not share pixels.
 */
#include "ScratchImage.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr std::size_t kKeptBuffers = 4;

using Buffer = std::unique_ptr<std::vector<uint32_t>>;

std::vector<Buffer> &freeBuffers()
{
    static std::vector<Buffer> buffers;
    return buffers;
}

// The free buffer that holds `pixels` with the least to spare, else the largest one (to be
// grown), else a new one.
Buffer takeBuffer(std::size_t pixels)
{
    std::vector<Buffer> &buffers = freeBuffers();
    if (buffers.empty())
        return std::make_unique<std::vector<uint32_t>>();
    // For 100 pixels, buffers of 80, 120 and 500 yield the 120; with only 50 and 80 the 80 is
    // taken and grown.
    const auto better = [pixels](const Buffer &a, const Buffer &b) {
        const bool aFits = a->size() >= pixels, bFits = b->size() >= pixels;
        if (aFits != bFits)
            return aFits;
        return aFits ? a->size() < b->size() : a->size() > b->size();
    };
    const auto best = std::min_element(buffers.begin(), buffers.end(), better);
    Buffer taken = std::move(*best);
    buffers.erase(best);
    return taken;
}

} // namespace

ScratchImage::ScratchImage(const QSize &size)
{
    // An empty size takes no buffer and leaves the image null.
    if (size.isEmpty())
        return;
    const std::size_t pixels = std::size_t(size.width()) * std::size_t(size.height());
    m_pixels = takeBuffer(pixels);
    if (m_pixels->size() < pixels)
        m_pixels->resize(pixels);
    // A reused buffer still holds the last image's pixels, and resize() clears only what it adds.
    std::memset(m_pixels->data(), 0, pixels * sizeof(uint32_t)); // transparent
    m_image = QImage(reinterpret_cast<uchar *>(m_pixels->data()), size.width(), size.height(),
                     qsizetype(size.width()) * 4, QImage::Format_ARGB32_Premultiplied);
}

ScratchImage::~ScratchImage()
{
    // The QImage points into the buffer without owning it, so it is dropped before the buffer can
    // be lent again.
    m_image = QImage();
    if (!m_pixels)
        return;
    std::vector<Buffer> &buffers = freeBuffers();
    buffers.push_back(std::move(m_pixels));
    if (buffers.size() > kKeptBuffers) {
        auto smallest = std::min_element(buffers.begin(), buffers.end(), [](const Buffer &a, const Buffer &b) {
            return a->size() < b->size();
        });
        buffers.erase(smallest);
    }
}
