#pragma once

#include "AnimationFrames.h"

#include <QSharedPointer>
#include <QString>

#include <memory>

class APNGDecoder;
class GIFDecoder;
class ZVError;

// The front the picture sources call to turn a picture file into frames.
//
// decodeImageAtPath() reads PNG, animated PNG and GIF files:
// - a still PNG gives one frame with delay 0 and loop 0;
// - an animated PNG or a GIF gives one frame per animation frame, each a picture of the whole
//   canvas as composed up to that frame, with its delay in milliseconds, and loop 1;
// - the pictures' point size is their pixel size divided by the scale factor, which is 2 when
//   the file's base name ends in "@2x" ("arrow@2x.png") and 1 otherwise;
// - a missing file, any other format (JPEG, TIFF, ...), a damaged file and a file over the
//   decoders' size limits give null, with `error` saying why (domain
//   RawImageDecoder::errorDomain, a RawImageDecoder::ErrorCode, user info "message"). The
//   picture sources then read the file as a plain picture.
// The returned object is new and owned by the caller; each call decodes the file afresh.
// Main thread only (the frames are QObjects); a front keeps no state between calls.
class AnimFileDecoder
{
public:
    AnimFileDecoder();
    ~AnimFileDecoder();
    AnimFileDecoder(const AnimFileDecoder &) = delete;
    AnimFileDecoder &operator=(const AnimFileDecoder &) = delete;

    QSharedPointer<AnimationFrames> decodeImageAtPath(const QString &path, ZVError *error = nullptr);

    // The decoders, made on first use.
    APNGDecoder *apngDecoder();
    GIFDecoder *gifDecoder();

private:
    std::unique_ptr<APNGDecoder> m_apngDecoder;
    std::unique_ptr<GIFDecoder> m_gifDecoder;
};
