/*
 * Turns a picture file into frames by trying the PNG decoder first and the GIF decoder only when
 * the first answers NotDecodable. Each try reports into its own local error, so the caller's error
 * is written only when the whole call fails.
 */
#include "AnimFileDecoder.h"

#include "APNGDecoder.h"
#include "GIFDecoder.h"
#include "ZVError.h"

AnimFileDecoder::AnimFileDecoder() = default;

// Defined here, where both decoder classes are complete, because unique_ptr cannot delete a
// forward-declared type.
AnimFileDecoder::~AnimFileDecoder() = default;

QSharedPointer<AnimationFrames> AnimFileDecoder::decodeImageAtPath(const QString &path, ZVError *error)
{
    ZVError pngError;
    if (auto frames = apngDecoder()->loadImageAtPath(path, &pngError))
        return frames;
    // A PNG that fails, or a file that cannot be read, is not worth a second try as a GIF.
    if (pngError.code() != RawImageDecoder::NotDecodable) {
        if (error)
            *error = pngError;
        return {};
    }
    ZVError gifError;
    if (auto frames = gifDecoder()->loadImageAtPath(path, &gifError))
        return frames;
    // Both decoders refused the format, so one message covers both; other GIF errors pass
    // unchanged.
    if (gifError.code() == RawImageDecoder::NotDecodable)
        gifError = ZVError(RawImageDecoder::errorDomain, RawImageDecoder::NotDecodable,
                           {{QStringLiteral("message"), QStringLiteral("neither a PNG nor a GIF file")}});
    if (error)
        *error = gifError;
    return {};
}

APNGDecoder *AnimFileDecoder::apngDecoder()
{
    if (!m_apngDecoder)
        m_apngDecoder = std::make_unique<APNGDecoder>();
    return m_apngDecoder.get();
}

GIFDecoder *AnimFileDecoder::gifDecoder()
{
    if (!m_gifDecoder)
        m_gifDecoder = std::make_unique<GIFDecoder>();
    return m_gifDecoder.get();
}
