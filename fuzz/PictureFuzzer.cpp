// The picture front: PNG, animated PNG and GIF files through AnimFileDecoder, as the picture
// sources read a skin's pictures. A decoded file must keep within the decoders' pixel limits
// and give whole-canvas frames; a refused one must say why.

#include "AnimFileDecoder.h"
#include "FuzzSupport.h"
#include "RawImageDecoder.h"
#include "ZVError.h"

#include <cstdint>

using fuzzsupport::require;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Half the inputs are read as "@2x" pictures, whose point size is half their pixel size.
    const QString path = fuzzsupport::scratchFolder()
        + (size % 2 ? QStringLiteral("/picture@2x.png") : QStringLiteral("/picture.png"));
    fuzzsupport::writeFile(path, fuzzsupport::bytes(data, size));

    AnimFileDecoder decoder;
    ZVError error;
    const QSharedPointer<AnimationFrames> frames = decoder.decodeImageAtPath(path, &error);
    if (!frames) {
        require(error.domain() == RawImageDecoder::errorDomain && error.code() >= RawImageDecoder::NoSuchFile
                    && error.code() <= RawImageDecoder::TooLarge,
                "a refused picture without its error");
        return 0;
    }
    const QList<AnimFrame> &list = frames->frames();
    require(!list.isEmpty(), "decoded frames without a frame");
    const QSize canvas = list.first().image().qimage().size();
    const qint64 pixels = qint64(canvas.width()) * canvas.height();
    require(pixels > 0 && pixels <= RawImageDecoder::maxCanvasPixels, "a canvas over the pixel limit");
    require(pixels * list.size() <= RawImageDecoder::maxTotalPixels, "frames over the pixel limit");
    quint32 sum = 0;
    for (const AnimFrame &frame : list) {
        const QImage &image = frame.image().qimage();
        require(image.size() == canvas, "a frame of another size than the canvas");
        require(image.format() == QImage::Format_ARGB32_Premultiplied, "a frame that is not premultiplied");
        require(frame.delayTime() >= 0, "a negative delay");
        // Every pixel is read, so a frame over freed or short memory shows.
        for (int y = 0; y < image.height(); ++y) {
            const auto *row = reinterpret_cast<const quint32 *>(image.constScanLine(y));
            for (int x = 0; x < image.width(); ++x)
                sum += row[x];
        }
    }
    asm volatile("" : : "g"(sum) : "memory"); // keeps the reads from being optimised away
    return 0;
}
