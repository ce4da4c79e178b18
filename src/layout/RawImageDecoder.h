#pragma once

#include "AnimationFrames.h"

#include <QImage>
#include <QSharedPointer>
#include <QString>

class ZVError;

// The common base of the picture decoders: the file being decoded, the "@2x" scale rule, the
// size limits and the error channel. Each load keeps its state to itself, so decoders never
// disturb one another (still, a decoder object is meant for one thread).
class RawImageDecoder
{
public:
    // Error domain of the decoders and their front; the user info's "message" says what failed.
    static const QString errorDomain;
    enum ErrorCode {
        NoSuchFile = 1,  // missing or unreadable
        NotDecodable = 2,  // not a file of the decoder's format
        Corrupt = 3,  // damaged or breaking the format's rules
        TooLarge = 4,  // over one of the limits below
    };

    // A hostile file must not exhaust memory: every frame is a full-canvas picture of 4 bytes
    // per pixel. A canvas may hold up to 16 Mi pixels (4096 x 4096), and all the frames of a
    // file together up to 64 Mi pixels (256 MiB).
    static constexpr qint64 maxCanvasPixels = qint64(1) << 24;
    static constexpr qint64 maxTotalPixels = qint64(1) << 26;

    virtual ~RawImageDecoder();

    const QString &imgPath() const { return m_imgPath; }
    void setImgPath(const QString &path) { m_imgPath = path; }
    virtual void reset();

    // The frames of the file, or null with `error` filled.
    virtual QSharedPointer<AnimationFrames> loadImageAtPath(const QString &path, ZVError *error = nullptr) = 0;

    // 2 when the file's base name (no folder, no extension) has its first "@2x" at its very
    // end, else 1.
    static float scaleFactorForPath(const QString &path);

protected:
    // Whether a canvas of width x height pixels holding `frameCount` frames stays within the
    // limits (64-bit arithmetic).
    static bool fitsLimits(qint64 width, qint64 height, qint64 frameCount);
    // A picture of the bitmap's pixel size (its point size for now; AnimationFrames divides by
    // the scale factor); null for a missing or empty bitmap. Premultiplied bitmaps are taken
    // without a copy.
    static Image imageFromBitmap(const QImage &bitmap);
    static void reportError(ZVError *error, ErrorCode code, const QString &message);

private:
    QString m_imgPath;
};
