#include "APNGDecoder.h"

#include "ZVError.h"

#include <QByteArrayView>
#include <QFile>
#include <QList>
#include <QPainter>

#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

constexpr uchar pngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

constexpr quint32 chunkName(const char (&name)[5])
{
    return quint32(uchar(name[0])) << 24 | quint32(uchar(name[1])) << 16 | quint32(uchar(name[2])) << 8
           | quint32(uchar(name[3]));
}

constexpr quint32 IHDR = chunkName("IHDR");
constexpr quint32 PLTE = chunkName("PLTE");
constexpr quint32 tRNS = chunkName("tRNS");
constexpr quint32 IDAT = chunkName("IDAT");
constexpr quint32 IEND = chunkName("IEND");
constexpr quint32 acTL = chunkName("acTL");
constexpr quint32 fcTL = chunkName("fcTL");
constexpr quint32 fdAT = chunkName("fdAT");

// The largest chunk length the format allows.
constexpr quint32 maxChunkLength = 0x7fffffff;

quint32 be32(const uchar *p)
{
    return quint32(p[0]) << 24 | quint32(p[1]) << 16 | quint32(p[2]) << 8 | quint32(p[3]);
}

quint16 be16(const uchar *p)
{
    return quint16(p[0] << 8 | p[1]);
}

void putBe32(QByteArray &out, quint32 v)
{
    const char bytes[4] = {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
    out.append(bytes, 4);
}

bool hasPngSignature(QByteArrayView file)
{
    return file.size() >= 8 && std::memcmp(file.data(), pngSignature, 8) == 0;
}

struct Chunk
{
    quint32 type = 0;
    quint32 length = 0;
    const uchar *data = nullptr;
    // The whole chunk as stored: length, type, data and checksum.
    QByteArrayView raw;

    bool checksumMatches() const
    {
        const auto *typeAndData = reinterpret_cast<const uchar *>(raw.data()) + 4;
        const uLong crc = crc32(crc32(0L, Z_NULL, 0), typeAndData, uInt(length + 4));
        return crc == be32(data + length);
    }
};

// Walks the chunks after the signature of a PNG file held in memory.
class ChunkReader
{
public:
    explicit ChunkReader(QByteArrayView file) : m_file(file) {}

    // The next chunk; false at the end of the data, with `cutShort` set when a chunk runs past
    // the end (or claims a length the format does not allow).
    bool next(Chunk *chunk, bool *cutShort)
    {
        const qsizetype left = m_file.size() - m_pos;
        if (left == 0)
            return false;
        const auto *at = reinterpret_cast<const uchar *>(m_file.data()) + m_pos;
        if (left < 12 || be32(at) > maxChunkLength || left - 12 < qsizetype(be32(at))) {
            *cutShort = true;
            return false;
        }
        chunk->length = be32(at);
        chunk->type = be32(at + 4);
        chunk->data = at + 8;
        chunk->raw = m_file.sliced(m_pos, qsizetype(chunk->length) + 12);
        m_pos += qsizetype(chunk->length) + 12;
        return true;
    }

private:
    QByteArrayView m_file;
    qsizetype m_pos = 8;
};

// What the chunks before the image data say.
struct PngHeader
{
    bool valid = false;  // begins with an image header of a size
    quint32 width = 0;
    quint32 height = 0;
    bool animated = false;
    quint32 frameCount = 0;
};

PngHeader scanHeader(QByteArrayView file)
{
    PngHeader header;
    ChunkReader reader(file);
    Chunk chunk;
    bool cutShort = false;
    if (!reader.next(&chunk, &cutShort) || chunk.type != IHDR || chunk.length != 13)
        return header;
    header.width = be32(chunk.data);
    header.height = be32(chunk.data + 4);
    header.valid = header.width > 0 && header.height > 0;
    if (!header.valid)
        return header;
    int animationControls = 0;
    while (reader.next(&chunk, &cutShort) && chunk.type != IDAT && chunk.type != IEND) {
        // An ancillary chunk with a bad checksum is dropped, as a PNG reader does.
        if (chunk.type == acTL && chunk.length == 8 && chunk.checksumMatches()) {
            ++animationControls;
            header.frameCount = be32(chunk.data);
        }
    }
    // Two animation controls, or a frame count of 0 or above 2^31 - 1, leave a still picture.
    header.animated = animationControls == 1 && header.frameCount >= 1 && header.frameCount <= maxChunkLength;
    return header;
}

struct FrameControl
{
    quint32 width = 0;
    quint32 height = 0;
    quint32 x = 0;
    quint32 y = 0;
    quint16 delayNum = 0;
    quint16 delayDen = 0;
    quint8 disposeOp = 0;
    quint8 blendOp = 0;
    bool fromImageData = false;  // the default image is this frame's data
    bool hasData = false;
    QList<QByteArrayView> data;
};

struct Animation
{
    QByteArrayView imageHeader;  // the 13 bytes of IHDR
    QByteArray headerChunks;  // PLTE and tRNS as stored
    quint32 width = 0;
    quint32 height = 0;
    QList<FrameControl> frames;
};

bool parseFrameControl(const Chunk &chunk, const Animation &animation, FrameControl *frame, QString *message)
{
    if (chunk.length != 26) {
        *message = QStringLiteral("a frame control chunk of the wrong size");
        return false;
    }
    const uchar *d = chunk.data;
    frame->width = be32(d + 4);
    frame->height = be32(d + 8);
    frame->x = be32(d + 12);
    frame->y = be32(d + 16);
    frame->delayNum = be16(d + 20);
    frame->delayDen = be16(d + 22);
    frame->disposeOp = d[24];
    frame->blendOp = d[25];
    if (frame->width == 0 || frame->height == 0 || quint64(frame->x) + frame->width > animation.width
        || quint64(frame->y) + frame->height > animation.height) {
        *message = QStringLiteral("a frame outside the canvas");
        return false;
    }
    if (frame->disposeOp > 2 || frame->blendOp > 1) {
        *message = QStringLiteral("an unknown dispose or blend operation");
        return false;
    }
    return true;
}

// Reads the frames of an animated PNG: fcTL and fdAT chunks share one sequence of numbers from
// 0; a frame control before the image data makes the default image the first frame, otherwise
// the default image is not shown. Only the frames the animation control announces are kept.
bool parseAnimation(QByteArrayView file, quint32 frameCount, Animation *animation, QString *message)
{
    ChunkReader reader(file);
    Chunk chunk;
    bool cutShort = false;
    quint32 nextSequence = 0;
    bool imageDataSeen = false;
    qsizetype current = -1;
    auto fail = [message](const char *text) {
        *message = QString::fromLatin1(text);
        return false;
    };
    while (reader.next(&chunk, &cutShort) && chunk.type != IEND) {
        const bool used = chunk.type == IHDR || chunk.type == PLTE || chunk.type == tRNS || chunk.type == IDAT
                          || chunk.type == acTL || chunk.type == fcTL || chunk.type == fdAT;
        if (used && !chunk.checksumMatches())
            return fail("a chunk with a bad checksum");
        if (chunk.type == IHDR) {
            // The frames were checked against the first header's canvas.
            if (!animation->imageHeader.isNull())
                return fail("a second image header");
            animation->imageHeader = QByteArrayView(chunk.data, 13);
            animation->width = be32(chunk.data);
            animation->height = be32(chunk.data + 4);
        } else if ((chunk.type == PLTE || chunk.type == tRNS) && !imageDataSeen) {
            animation->headerChunks.append(chunk.raw.data(), chunk.raw.size());
        } else if (chunk.type == fcTL) {
            if (chunk.length < 4 || be32(chunk.data) != nextSequence++)
                return fail("animation chunks out of sequence");
            if (current >= 0 && !animation->frames.at(current).hasData)
                return fail("a frame without image data");
            FrameControl frame;
            if (!parseFrameControl(chunk, *animation, &frame, message))
                return false;
            if (!imageDataSeen) {
                if (!animation->frames.isEmpty())
                    return fail("two frames before the image data");
                if (frame.x != 0 || frame.y != 0 || frame.width != animation->width || frame.height != animation->height)
                    return fail("a first frame that does not cover the canvas");
                frame.fromImageData = true;
            }
            animation->frames.append(frame);
            current = animation->frames.size() - 1;
        } else if (chunk.type == IDAT) {
            imageDataSeen = true;
            if (current >= 0 && animation->frames.at(current).fromImageData) {
                FrameControl &frame = animation->frames[current];
                frame.data.append(QByteArrayView(chunk.data, chunk.length));
                frame.hasData = true;
            }
        } else if (chunk.type == fdAT) {
            if (chunk.length < 4 || be32(chunk.data) != nextSequence++)
                return fail("animation chunks out of sequence");
            if (current < 0 || !imageDataSeen || animation->frames.at(current).fromImageData)
                return fail("frame data without a frame control");
            FrameControl &frame = animation->frames[current];
            frame.data.append(QByteArrayView(chunk.data + 4, chunk.length - 4));
            frame.hasData = true;
        }
    }
    if (cutShort)
        return fail("the file is cut short");
    if (current >= 0 && !animation->frames.at(current).hasData)
        return fail("a frame without image data");
    if (quint64(animation->frames.size()) < frameCount)
        return fail("fewer frames than the animation control announces");
    animation->frames.resize(qsizetype(frameCount));
    return true;
}

void appendChunk(QByteArray &out, const char (&type)[5], const QList<QByteArrayView> &parts)
{
    qsizetype length = 0;
    for (QByteArrayView part : parts)
        length += part.size();
    putBe32(out, quint32(length));
    out.append(type, 4);
    for (QByteArrayView part : parts)
        out.append(part.data(), part.size());
    // Left unchecked by the reader: the chunks these bytes come from were checked.
    putBe32(out, 0);
}

// A still PNG of one frame: the file's header with the frame's size, its palette and
// transparency chunks, and the frame's data as image data.
void makeFrameStream(const Animation &animation, const FrameControl &frame, QByteArray &stream)
{
    qsizetype dataSize = 0;
    for (QByteArrayView part : frame.data)
        dataSize += part.size();
    stream.resize(0);
    stream.reserve(8 + 25 + animation.headerChunks.size() + 12 + dataSize + 12);
    stream.append(reinterpret_cast<const char *>(pngSignature), 8);
    QByteArray header(animation.imageHeader.data(), animation.imageHeader.size());
    QByteArray sizes;
    putBe32(sizes, frame.width);
    putBe32(sizes, frame.height);
    header.replace(0, 8, sizes);
    appendChunk(stream, "IHDR", {header});
    stream.append(animation.headerChunks);
    appendChunk(stream, "IDAT", frame.data);
    appendChunk(stream, "IEND", {});
}

// The state a libpng read works on. libpng reports errors by a long jump, so nothing with a
// destructor may live in the frames it jumps over: what the read fills belongs to the caller.
struct PngRead
{
    const uchar *data = nullptr;
    size_t size = 0;
    size_t position = 0;
    bool checkChecksums = true;
    QImage *image = nullptr;
    std::vector<png_bytep> *rows = nullptr;
    char message[160] = {};
};

void readPngData(png_structp png, png_bytep out, size_t length)
{
    auto *read = static_cast<PngRead *>(png_get_io_ptr(png));
    if (length > read->size - read->position)
        png_error(png, "read past the end of the data");
    std::memcpy(out, read->data + read->position, length);
    read->position += length;
}

[[noreturn]] void onPngError(png_structp png, png_const_charp message)
{
    auto *read = static_cast<PngRead *>(png_get_error_ptr(png));
    qstrncpy(read->message, message, sizeof read->message);
    png_longjmp(png, 1);
}

void onPngWarning(png_structp, png_const_charp) {}

// Reads the image as 8-bit RGBA whatever its colour type and depth, in the memory order of
// QImage::Format_ARGB32 (alpha not premultiplied).
void readPngRows(png_structp png, png_infop info, PngRead &read)
{
    if (!read.checkChecksums)
        png_set_crc_action(png, PNG_CRC_QUIET_USE, PNG_CRC_QUIET_USE);
    png_read_info(png, info);
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    int bitDepth = 0;
    int colorType = 0;
    png_get_IHDR(png, info, &width, &height, &bitDepth, &colorType, nullptr, nullptr, nullptr);
    if (quint64(width) * height > quint64(RawImageDecoder::maxCanvasPixels))
        png_error(png, "picture too large");
    png_set_strip_16(png);
    if (colorType == PNG_COLOR_TYPE_PALETTE)
        png_set_palette_to_rgb(png);
    if (colorType == PNG_COLOR_TYPE_GRAY && bitDepth < 8)
        png_set_expand_gray_1_2_4_to_8(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS))
        png_set_tRNS_to_alpha(png);
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(png);
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
    png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
    png_set_bgr(png);
#else
    png_set_add_alpha(png, 0xff, PNG_FILLER_BEFORE);
#endif
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != size_t(width) * 4)
        png_error(png, "unexpected row size");
    // The caller's picture is reused when it already has the size (the frames of an animation).
    if (read.image->size() != QSize(int(width), int(height)) || read.image->format() != QImage::Format_ARGB32)
        *read.image = QImage(int(width), int(height), QImage::Format_ARGB32);
    if (read.image->isNull())
        png_error(png, "out of memory");
    read.rows->resize(height);
    for (png_uint_32 y = 0; y < height; ++y)
        (*read.rows)[y] = read.image->scanLine(int(y));
    png_read_image(png, read.rows->data());
}

// Decodes one PNG stream into `image` (reused when it has the picture's size); false with a
// message for any error libpng reports.
bool decodePng(QByteArrayView stream, bool checkChecksums, QImage *image, QString *message)
{
    std::vector<png_bytep> rows;
    PngRead read;
    read.data = reinterpret_cast<const uchar *>(stream.data());
    read.size = size_t(stream.size());
    read.checkChecksums = checkChecksums;
    read.image = image;
    read.rows = &rows;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &read, onPngError, onPngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        *message = QStringLiteral("out of memory");
        return false;
    }
    png_set_read_fn(png, &read, readPngData);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        *image = QImage();
        *message = QString::fromLatin1(read.message);
        return false;
    }
    readPngRows(png, info, read);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

void clearRect(QImage &canvas, const QRect &rect)
{
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        std::memset(canvas.scanLine(y) + rect.left() * 4, 0, size_t(rect.width()) * 4);
}

void copyInto(QImage &canvas, const QImage &pixels, QPoint at)
{
    const size_t rowBytes = size_t(pixels.width()) * 4;
    for (int y = 0, height = pixels.height(); y < height; ++y)
        std::memcpy(canvas.scanLine(at.y() + y) + at.x() * 4, pixels.constScanLine(y), rowBytes);
}

} // namespace

int APNGDecoder::checkAPNG(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return NoFile;
    const QByteArray bytes = file.readAll();
    if (!hasPngSignature(bytes))
        return NotPNG;
    return scanHeader(bytes).animated ? Animated : Still;
}

qint32 APNGDecoder::delayFromFraction(quint16 numerator, quint16 denominator)
{
    const qint32 den = denominator == 0 ? 100 : denominator;
    const qint32 hundredths = qint32(numerator) * 100 / den;
    return std::max(hundredths, 2) * 10;
}

QSharedPointer<AnimationFrames> APNGDecoder::loadImageAtPath(const QString &path, ZVError *error)
{
    reset();
    setImgPath(path);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        reportError(error, NoSuchFile, QStringLiteral("cannot open the file"));
        return {};
    }
    // Another format is told by its first bytes, without reading the rest.
    const QByteArray start = file.read(8);
    if (!hasPngSignature(start)) {
        reportError(error, NotDecodable, QStringLiteral("not a PNG file"));
        return {};
    }
    const QByteArray bytes = start + file.readAll();
    const PngHeader header = scanHeader(bytes);
    if (header.valid && !fitsLimits(header.width, header.height, 1)) {
        reportError(error, TooLarge, QStringLiteral("the picture is too large"));
        return {};
    }
    auto frames = QSharedPointer<AnimationFrames>::create(scaleFactorForPath(path));
    QString message;
    if (!header.animated) {
        QImage pixels;
        if (!decodePng(bytes, true, &pixels, &message)) {
            reportError(error, Corrupt, message);
            return {};
        }
        pixels.convertTo(QImage::Format_ARGB32_Premultiplied);
        frames->addFrame(imageFromBitmap(pixels), 0);
        return frames;
    }

    Animation animation;
    if (!parseAnimation(bytes, header.frameCount, &animation, &message)) {
        reportError(error, Corrupt, message);
        return {};
    }
    if (!fitsLimits(animation.width, animation.height, animation.frames.size())) {
        reportError(error, TooLarge, QStringLiteral("the animation is too large"));
        return {};
    }
    // Animated files always repeat; the play count is not used.
    frames->setLoop(1);
    QImage canvas(int(animation.width), int(animation.height), QImage::Format_ARGB32_Premultiplied);
    if (canvas.isNull()) {
        reportError(error, TooLarge, QStringLiteral("out of memory"));
        return {};
    }
    canvas.fill(0);
    QImage saved;
    QRect previousRect;
    int previousDispose = 0;
    QByteArray stream;
    QImage scratch;  // the pixels of partial frames, reused
    for (qsizetype i = 0; i < animation.frames.size(); ++i) {
        const FrameControl &frame = animation.frames.at(i);
        const QRect rect(int(frame.x), int(frame.y), int(frame.width), int(frame.height));
        // Before the first frame there is nothing to go back to but the clear canvas.
        const int dispose = i == 0 && frame.disposeOp == 2 ? 1 : frame.disposeOp;
        // A frame that replaces every pixel becomes the new canvas itself.
        const bool replacesCanvas = frame.blendOp == 0 && rect == canvas.rect() && dispose != 2;
        QImage pixels = replacesCanvas ? QImage() : std::move(scratch);
        makeFrameStream(animation, frame, stream);
        if (!decodePng(stream, false, &pixels, &message)) {
            reportError(error, Corrupt, QStringLiteral("frame %1: %2").arg(i).arg(message));
            return {};
        }
        pixels.convertTo(QImage::Format_ARGB32_Premultiplied);
        if (replacesCanvas) {
            canvas = pixels;
        } else {
            // The previous frame's region is disposed of before this frame is drawn.
            if (previousDispose == 1)
                clearRect(canvas, previousRect);
            else if (previousDispose == 2)
                copyInto(canvas, saved, previousRect.topLeft());
            if (dispose == 2)
                saved = canvas.copy(rect);
            if (frame.blendOp == 0) {
                copyInto(canvas, pixels, rect.topLeft());
            } else {
                QPainter painter(&canvas);
                painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
                painter.drawImage(rect.topLeft(), pixels);
            }
            // Only the buffer is reused: the next frame overwrites every pixel.
            pixels.reinterpretAsFormat(QImage::Format_ARGB32);
            scratch = std::move(pixels);
        }
        frames->addFrame(imageFromBitmap(canvas), delayFromFraction(frame.delayNum, frame.delayDen));
        previousDispose = dispose;
        previousRect = rect;
    }
    return frames;
}
