/*
 * Gives the picture decoders their shared helpers: the scale read from a file name, the size
 * limits, the wrapping of a bitmap and the filling of an error.
 */
#include "RawImageDecoder.h"

#include "PathText.h"
#include "ZVError.h"

const QString RawImageDecoder::errorDomain = QStringLiteral("AnimFileDecoder");

RawImageDecoder::~RawImageDecoder() = default;

void RawImageDecoder::reset()
{
    m_imgPath.clear();
}

float RawImageDecoder::scaleFactorForPath(const QString &path)
{
    const QString base = pathtext::baseName(path);
    // Only the first match counts: "btn@2x" gives 3 == 6 - 3, so 2, while "a@2x@2x" gives 1
    // against 4, so 1.
    const qsizetype at = base.indexOf(QLatin1String("@2x"));
    return at >= 0 && at == base.size() - 3 ? 2.0f : 1.0f;
}

bool RawImageDecoder::fitsLimits(qint64 width, qint64 height, qint64 frameCount)
{
    if (width <= 0 || height <= 0 || frameCount < 0)
        return false;
    // Bounding each side first keeps the product below within 64 bits.
    if (width > maxCanvasPixels || height > maxCanvasPixels)
        return false;
    const qint64 pixels = width * height;
    if (pixels > maxCanvasPixels)
        return false;
    // Dividing avoids overflow from a huge frame count; a 4096 x 4096 canvas allows 2^26 / 2^24 =
    // 4 frames.
    return frameCount <= maxTotalPixels / pixels;
}

Image RawImageDecoder::imageFromBitmap(const QImage &bitmap)
{
    if (bitmap.isNull() || bitmap.width() == 0 || bitmap.height() == 0)
        return Image();
    return Image::fromQImage(bitmap);
}

void RawImageDecoder::reportError(ZVError *error, ErrorCode code, const QString &message)
{
    ZVError::report(error, errorDomain, code, {{QStringLiteral("message"), message}});
}
