#include "GIFDecoder.h"

#include "ZVError.h"

#include <QFile>
#include <QList>

#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// The file's bytes, read by giflib through readGif.
struct GifSource
{
    const uchar *data = nullptr;
    qsizetype size = 0;
    qsizetype position = 0;
};

int readGif(GifFileType *gif, GifByteType *out, int length)
{
    auto *source = static_cast<GifSource *>(gif->UserData);
    const qsizetype count = std::min<qsizetype>(length, source->size - source->position);
    if (count <= 0)
        return 0;
    std::memcpy(out, source->data + source->position, size_t(count));
    source->position += count;
    return int(count);
}

struct GifCloser
{
    void operator()(GifFileType *gif) const
    {
        int error = 0;
        DGifCloseFile(gif, &error);
    }
};
using GifHandle = std::unique_ptr<GifFileType, GifCloser>;

GifHandle openGif(GifSource *source)
{
    int error = 0;
    return GifHandle(DGifOpen(source, readGif, &error));
}

// The values of a graphic control extension. They apply to the next image only.
struct GraphicControl
{
    int delay = 0;  // hundredths of a second
    int disposal = 0;
    int transparent = -1;  // none
};

// Walks an extension's blocks; a graphic control sets `control`. False when a block cannot be
// read.
bool readExtension(GifFileType *gif, GraphicControl *control)
{
    int code = 0;
    GifByteType *block = nullptr;
    if (DGifGetExtension(gif, &code, &block) == GIF_ERROR)
        return false;
    if (code == GRAPHICS_EXT_FUNC_CODE && block && block[0] == 4) {
        control->disposal = (block[1] >> 2) & 7;
        control->delay = block[3] * 256 + block[2];
        control->transparent = (block[1] & 1) ? block[4] : -1;
    }
    while (block) {
        if (DGifGetExtensionNext(gif, &block) == GIF_ERROR)
            return false;
    }
    return true;
}

// Moves past the rest of the current image's data without decoding it.
bool skipImageData(GifFileType *gif)
{
    int codeSize = 0;
    GifByteType *block = nullptr;
    if (DGifGetCode(gif, &codeSize, &block) == GIF_ERROR)
        return false;
    while (block) {
        if (DGifGetCodeNext(gif, &block) == GIF_ERROR)
            return false;
    }
    return true;
}

// The logical screen and what the next image is drawn over.
struct Screen
{
    int width = 0;
    int height = 0;
    QImage background;  // null: fully transparent

    QImage blank() const
    {
        QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
        if (!image.isNull())
            image.fill(0);
        return image;
    }
};

enum class ImageResult { Drawn, Skipped, Failed };

// The colour of every index as a premultiplied ARGB32 pixel (the colours are opaque); 0 for
// the transparent index and for indexes outside the colour map, which draw nothing.
void makePalette(const ColorMapObject *map, int transparent, quint32 (&palette)[256])
{
    std::fill(std::begin(palette), std::end(palette), 0u);
    const int count = map ? std::clamp(map->ColorCount, 0, 256) : 0;
    for (int i = 0; i < count; ++i) {
        const GifColorType &c = map->Colors[i];
        palette[i] = 0xff000000u | quint32(c.Red) << 16 | quint32(c.Green) << 8 | c.Blue;
    }
    if (transparent >= 0 && transparent < 256)
        palette[transparent] = 0;
}

// Draws the image just described over the screen's background into `frame`, then updates the
// background for the next image by the disposal method.
ImageResult readImage(GifFileType *gif, const GraphicControl &control, Screen &screen,
                      std::vector<GifByteType> &line, QImage *frame)
{
    const GifImageDesc &desc = gif->Image;
    const int left = desc.Left;
    const int top = desc.Top;
    const int width = desc.Width;
    const int height = desc.Height;
    // The part outside the screen is cut; an image wholly outside it is left out.
    const int drawnWidth = left < screen.width ? std::min(width, screen.width - left) : 0;
    const int drawnHeight = top < screen.height ? std::min(height, screen.height - top) : 0;
    if (drawnWidth <= 0 || drawnHeight <= 0)
        return skipImageData(gif) ? ImageResult::Skipped : ImageResult::Failed;

    const ColorMapObject *map = desc.ColorMap ? desc.ColorMap : gif->SColorMap;
    quint32 palette[256];
    makePalette(map, control.transparent, palette);
    QImage canvas = screen.background.isNull() ? screen.blank() : screen.background.copy();
    if (canvas.isNull())
        return ImageResult::Failed;

    line.resize(size_t(width));
    auto readRow = [&](int row) {
        if (DGifGetLine(gif, line.data(), width) == GIF_ERROR)
            return false;
        if (row < drawnHeight) {
            auto *out = reinterpret_cast<quint32 *>(canvas.scanLine(top + row)) + left;
            for (int x = 0; x < drawnWidth; ++x) {
                if (const quint32 colour = palette[line[size_t(x)]])
                    out[x] = colour;
            }
        }
        return true;
    };
    if (desc.Interlace) {
        static constexpr int firstRow[4] = {0, 4, 2, 1};
        static constexpr int rowStep[4] = {8, 8, 4, 2};
        for (int pass = 0; pass < 4; ++pass) {
            for (int row = firstRow[pass]; row < height; row += rowStep[pass]) {
                if (!readRow(row))
                    return ImageResult::Failed;
            }
        }
    } else {
        for (int row = 0; row < drawnHeight; ++row) {
            if (!readRow(row))
                return ImageResult::Failed;
        }
        // Rows below the screen are not decoded.
        if (drawnHeight < height && !skipImageData(gif))
            return ImageResult::Failed;
    }

    switch (control.disposal) {
    case 0: // unspecified: left in place like 1, which partial frames drawn over the previous one rely on
    case 1:
        screen.background = canvas;
        break;
    case 2: {
        if (screen.background.isNull())
            screen.background = screen.blank();
        const int index = control.transparent >= 0 ? control.transparent : gif->SBackGroundColor;
        quint32 fill = 0;
        if (index != control.transparent && map && index >= 0 && index < std::min(map->ColorCount, 256)) {
            const GifColorType &c = map->Colors[index];
            fill = 0xff000000u | quint32(c.Red) << 16 | quint32(c.Green) << 8 | c.Blue;
        }
        for (int y = top; y < top + drawnHeight; ++y) {
            auto *row = reinterpret_cast<quint32 *>(screen.background.scanLine(y));
            std::fill(row + left, row + left + drawnWidth, fill);
        }
        break;
    }
    default: // 3, restore to previous: the background stays as it was before this image
        break;
    }
    *frame = canvas;
    return ImageResult::Drawn;
}

// The number of images, counted without decoding them, so that a file over the limits is refused
// before a single frame is made.
qint64 countImages(const QByteArray &bytes)
{
    GifSource source{reinterpret_cast<const uchar *>(bytes.constData()), bytes.size(), 0};
    GifHandle gif = openGif(&source);
    qint64 count = 0;
    while (gif) {
        GifRecordType type = UNDEFINED_RECORD_TYPE;
        if (DGifGetRecordType(gif.get(), &type) == GIF_ERROR || type == TERMINATE_RECORD_TYPE)
            break;
        if (type == EXTENSION_RECORD_TYPE) {
            GraphicControl ignored;
            if (!readExtension(gif.get(), &ignored))
                break;
            continue;
        }
        if (type != IMAGE_DESC_RECORD_TYPE || DGifGetImageDesc(gif.get()) == GIF_ERROR || !skipImageData(gif.get()))
            break;
        ++count;
    }
    return count;
}

} // namespace

int GIFDecoder::checkGIF(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return NoFile;
    const QByteArray bytes = file.readAll();
    GifSource source{reinterpret_cast<const uchar *>(bytes.constData()), bytes.size(), 0};
    return openGif(&source) ? GIF : NotGIF;
}

qint32 GIFDecoder::animationDelay(int hundredths)
{
    return hundredths < 2 ? 100 : hundredths * 10;
}

QSharedPointer<AnimationFrames> GIFDecoder::loadImageAtPath(const QString &path, ZVError *error)
{
    reset();
    setImgPath(path);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        reportError(error, NoSuchFile, QStringLiteral("cannot open the file"));
        return {};
    }
    const QByteArray bytes = file.readAll();
    GifSource source{reinterpret_cast<const uchar *>(bytes.constData()), bytes.size(), 0};
    GifHandle gif = openGif(&source);
    if (!gif) {
        reportError(error, NotDecodable, QStringLiteral("not a GIF file"));
        return {};
    }
    Screen screen{gif->SWidth, gif->SHeight, {}};
    if (screen.width <= 0 || screen.height <= 0) {
        reportError(error, Corrupt, QStringLiteral("a logical screen without pixels"));
        return {};
    }
    if (!fitsLimits(screen.width, screen.height, std::max<qint64>(countImages(bytes), 1))) {
        reportError(error, TooLarge, QStringLiteral("the picture is too large"));
        return {};
    }

    auto frames = QSharedPointer<AnimationFrames>::create(scaleFactorForPath(path));
    // GIF animations always repeat; the file's own loop count is not read.
    frames->setLoop(1);
    GraphicControl control;
    std::vector<GifByteType> line;
    QList<std::pair<QImage, int>> images;  // with their delays in hundredths
    for (;;) {
        GifRecordType type = UNDEFINED_RECORD_TYPE;
        if (DGifGetRecordType(gif.get(), &type) == GIF_ERROR || type == TERMINATE_RECORD_TYPE)
            break;
        if (type == EXTENSION_RECORD_TYPE) {
            readExtension(gif.get(), &control);
            continue;
        }
        if (type != IMAGE_DESC_RECORD_TYPE || DGifGetImageDesc(gif.get()) == GIF_ERROR)
            break;
        QImage canvas;
        if (readImage(gif.get(), control, screen, line, &canvas) == ImageResult::Drawn)
            images.append({canvas, control.delay});
        control = GraphicControl();
    }
    if (images.isEmpty()) {
        reportError(error, Corrupt, QStringLiteral("no image that decodes"));
        return {};
    }
    // A single image is a still picture and keeps the delay it states.
    const bool animated = images.size() > 1;
    for (const auto &[canvas, hundredths] : std::as_const(images))
        frames->addFrame(imageFromBitmap(canvas), animated ? animationDelay(hundredths) : hundredths * 10);
    return frames;
}
