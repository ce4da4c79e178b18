/*
 * Builds PNG, animated PNG and GIF files in memory for tests and turns frames and references into
 * comparable pixels. The PNG side appends big-endian fields to byte arrays, wraps them with
 * pngChunk and joins the chunks behind the eight-byte signature. The GIF side drives giflib, whose
 * output callback appends to the array that becomes the result. Sizes, counts and offsets go out
 * as the caller gave them, so a test can make a header that disagrees with its data.
 */
#include "PictureFiles.h"

#include "ImageCompare.h"

#include <QFile>

#include <gif_lib.h>
#include <zlib.h>

namespace picturefiles {

namespace {

void putBe32(QByteArray &out, quint32 v)
{
    // The cast to char keeps the low byte, so 0x00000102 goes out as 00 00 01 02 on any machine.
    out.append(char(v >> 24)).append(char(v >> 16)).append(char(v >> 8)).append(char(v));
}

void putBe16(QByteArray &out, quint16 v)
{
    out.append(char(v >> 8)).append(char(v));
}

QByteArray header(quint32 width, quint32 height)
{
    QByteArray data;
    putBe32(data, width);
    putBe32(data, height);
    data.append(char(8)).append(char(6)).append(3, '\0');  // 8-bit RGBA, not interlaced
    return data;
}

// zlib data of the image's rows, each with filter type 0.
QByteArray imageData(const QImage &pixels)
{
    // The conversion fixes the byte order in memory to R, G, B, A and undoes premultiplication, so
    // rows can be copied as PNG wants them.
    const QImage rgba = pixels.convertToFormat(QImage::Format_RGBA8888);
    QByteArray raw;
    for (int y = 0; y < rgba.height(); ++y) {
        raw.append('\0');
        // Copying width * 4 bytes leaves out any padding of the scan line. A 2 x 3 image gives 3 *
        // (1 + 8) = 27 raw bytes.
        raw.append(reinterpret_cast<const char *>(rgba.constScanLine(y)), rgba.width() * 4);
    }
    // The bound is the worst case. compress() then overwrites size with the length really used,
    // and the resize below cuts the unused zero bytes off the chunk data.
    uLongf size = compressBound(uLong(raw.size()));
    QByteArray packed(qsizetype(size), '\0');
    compress(reinterpret_cast<Bytef *>(packed.data()), &size, reinterpret_cast<const Bytef *>(raw.constData()),
             uLong(raw.size()));
    packed.resize(qsizetype(size));
    return packed;
}

// The literal's closing null makes this nine bytes, so users pass the length 8 explicitly.
const char signature[] = "\x89PNG\r\n\x1a\n";

// giflib treats a return value other than the requested length as a failed write.
int writeGif(GifFileType *gif, const GifByteType *data, int length)
{
    static_cast<QByteArray *>(gif->UserData)->append(reinterpret_cast<const char *>(data), length);
    return length;
}

} // namespace

QString write(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
    return path;
}

QByteArray pngChunk(const char *type, const QByteArray &data)
{
    QByteArray chunk;
    // The length counts the data alone, while the checksum covers type and data. An empty chunk is
    // therefore 12 bytes: length 0, type, checksum.
    putBe32(chunk, quint32(data.size()));
    QByteArray body = QByteArray(type, 4) + data;
    chunk.append(body);
    putBe32(chunk, quint32(crc32(0, reinterpret_cast<const Bytef *>(body.constData()), uInt(body.size()))));
    return chunk;
}

QByteArray stillPng(const QImage &pixels, quint32 width, quint32 height)
{
    return QByteArray(signature, 8) + pngChunk("IHDR", header(width, height)) + pngChunk("IDAT", imageData(pixels))
           + pngChunk("IEND", {});
}

QByteArray Apng::bytes() const
{
    QByteArray out(signature, 8);
    out += pngChunk("IHDR", header(width, height));
    QByteArray control;
    putBe32(control, announcedFrames.value_or(quint32(frames.size())));
    // Zero plays means endless looping.
    putBe32(control, 0);
    out += pngChunk("acTL", control);
    if (hiddenDefault)
        out += pngChunk("IDAT", imageData(*hiddenDefault));
    // Frame controls and fdAT chunks share one counter. Two frames without a hidden default give
    // fcTL 0, IDAT, fcTL 1, fdAT 2; with one, IDAT comes first and the frames take 0 to 3.
    quint32 sequence = 0;
    for (qsizetype i = 0; i < frames.size(); ++i) {
        const ApngFrame &f = frames.at(i);
        QByteArray fc;
        putBe32(fc, sequence++);
        putBe32(fc, quint32(f.pixels.width()));
        putBe32(fc, quint32(f.pixels.height()));
        putBe32(fc, f.x);
        putBe32(fc, f.y);
        putBe16(fc, f.delayNum);
        putBe16(fc, f.delayDen);
        fc.append(char(f.disposeOp)).append(char(f.blendOp));
        out += pngChunk("fcTL", fc);
        // Only the first frame can double as the default image, and its IDAT carries no sequence
        // number.
        if (i == 0 && !hiddenDefault) {
            out += pngChunk("IDAT", imageData(f.pixels));
        } else {
            QByteArray data;
            putBe32(data, sequence++);
            out += pngChunk("fdAT", data + imageData(f.pixels));
        }
    }
    return out + pngChunk("IEND", {});
}

QByteArray Gif::bytes() const
{
    QByteArray out;
    int error = 0;
    GifFileType *gif = EGifOpen(&out, writeGif, &error);
    // Finds the smallest depth, at least 1, that holds the palette: 5 colours give 3 bits and 8
    // entries, the last three left black.
    int bits = 1;
    while ((1 << bits) < palette.size())
        ++bits;
    std::vector<GifColorType> colours(size_t(1) << bits);
    for (qsizetype i = 0; i < palette.size(); ++i)
        colours[size_t(i)] = {GifByteType(qRed(palette[i])), GifByteType(qGreen(palette[i])), GifByteType(qBlue(palette[i]))};
    ColorMapObject *map = GifMakeMapObject(1 << bits, colours.data());
    // Graphic controls need GIF89a, and the version must be chosen before the screen descriptor
    // call writes the file header.
    EGifSetGifVersion(gif, true);
    EGifPutScreenDesc(gif, width, height, bits, background, map);
    for (const GifImage &image : images) {
        if (image.control) {
            GraphicsControlBlock block{image.disposal, false, image.delay, image.transparent};
            GifByteType bytes[4];
            EGifGCBToExtension(&block, bytes);
            // The control applies to the image that follows, so it must be written before the
            // image descriptor.
            EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, bytes);
        }
        EGifPutImageDesc(gif, image.left, image.top, image.width, image.height, image.interlaced, nullptr);
        // giflib writes lines in the order it gets them, so interlacing is done here. Ten rows go
        // out as 0, 8, 4, 2, 6, 1, 3, 5, 7, 9.
        std::vector<int> order;
        if (image.interlaced) {
            const int first[4] = {0, 4, 2, 1};
            const int step[4] = {8, 8, 4, 2};
            for (int pass = 0; pass < 4; ++pass)
                for (int row = first[pass]; row < image.height; row += step[pass])
                    order.push_back(row);
        } else {
            for (int row = 0; row < image.height; ++row)
                order.push_back(row);
        }
        for (int row : order) {
            // EGifPutLine takes a non-const pointer, so it gets a copy of the row.
            std::vector<GifPixelType> line(image.indices.begin() + row * image.width,
                                           image.indices.begin() + (row + 1) * image.width);
            EGifPutLine(gif, line.data(), image.width);
        }
    }
    // Closing writes the trailer and frees the GIF handle. giflib keeps its own copy of the colour
    // map, so ours is freed separately.
    EGifCloseFile(gif, &error);
    GifFreeMapObject(map);
    return out;
}

QRgb pixelAt(const AnimationFrames &frames, int frame, int x, int y)
{
    return qUnpremultiply(frames.frames().at(frame).image().qimage().pixel(x, y));
}

QString differenceFromReference(const Image &frame, const QImage &reference)
{
    return imagecompare::firstDifference(frame.qimage(), reference, 1, QImage::Format_ARGB32_Premultiplied);
}

QImage solid(int width, int height, QRgb straight)
{
    QImage image(width, height, QImage::Format_RGBA8888);
    // Filling by QColor converts to the image's format; a plain QRgb would be stored as a raw
    // pixel value with its bytes in another order.
    image.fill(QColor::fromRgba(straight));
    return image;
}

} // namespace picturefiles
