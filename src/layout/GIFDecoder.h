#pragma once

#include "RawImageDecoder.h"

#include <QtGlobal>

// Decodes GIF files through giflib. Every image of the file becomes a full-screen frame: the
// image is drawn over what its predecessors left by their disposal methods, and cut at the
// logical screen's edges.
class GIFDecoder : public RawImageDecoder
{
public:
    enum CheckResult {
        NoFile = -1,  // missing or unreadable
        NotGIF = 0,  // giflib cannot open it
        GIF = 1,
    };
    int checkGIF(const QString &path);

    // One frame per image with loop 1; null for a missing file, another format, a screen of no
    // pixels, or a file without a single decodable image. An image that cannot be read is left
    // out; a record that cannot be read ends the file with the frames read so far.
    QSharedPointer<AnimationFrames> loadImageAtPath(const QString &path, ZVError *error = nullptr) override;

    // The delay in milliseconds of a frame of an animation (two images or more) from its
    // graphic control's hundredths of a second. Delays of 0 and 1 hundredth, which files made
    // for browsers use for "as fast as allowed", become 100 ms, as browsers show them; a
    // looping picture then never redraws without pause.
    static qint32 animationDelay(int hundredths);
};
