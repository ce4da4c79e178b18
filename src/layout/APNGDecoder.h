#pragma once

#include "RawImageDecoder.h"

#include <QtGlobal>

// Decodes PNG and animated PNG files. The chunk stream is read here (animation control, frame
// control and frame data chunks, with their sequence numbers and checksums); libpng decodes each
// frame from a PNG stream rebuilt of the file's header chunks and the frame's data. Frames are
// composed on a canvas by the animation's dispose and blend operations, and every frame becomes
// a full-canvas picture.
class APNGDecoder : public RawImageDecoder
{
public:
    enum CheckResult {
        Animated = 1,  // a PNG with one valid animation control chunk before its image data
        Still = 2,  // any other PNG
        NotPNG = 3,  // shorter than the PNG signature, or another signature
        NoFile = 4,  // missing or unreadable
    };
    int checkAPNG(const QString &path);

    // A still PNG gives one frame with delay 0 and loop 0. An animated PNG gives one frame per
    // frame control chunk (a default image outside the animation is not one of them), each
    // with its delay, and loop 1. Null for a missing file, another format, a PNG that does not
    // decode, and an animation that breaks the format's rules.
    QSharedPointer<AnimationFrames> loadImageAtPath(const QString &path, ZVError *error = nullptr) override;

    // A frame's delay in milliseconds: a denominator of 0 counts as 100; the delay in
    // hundredths of a second is numerator * 100 / denominator truncated, and at least 2.
    static qint32 delayFromFraction(quint16 numerator, quint16 denominator);
};
