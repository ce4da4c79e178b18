#pragma once

#include "AnimationFrames.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>
#include <QTemporaryDir>

#include <optional>
#include <vector>

// Small picture files built byte by byte for the decoder tests, and pixel helpers.
namespace picturefiles {

// Writes `bytes` as `name` in the folder and answers the path.
QString write(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes);

// An animated PNG of 8-bit RGBA frames. Each frame's pixels are straight (not premultiplied)
// QImage::Format_RGBA8888.
struct ApngFrame
{
    QImage pixels;
    quint32 x = 0;
    quint32 y = 0;
    quint16 delayNum = 1;
    quint16 delayDen = 10;
    quint8 disposeOp = 0;
    quint8 blendOp = 0;
};
struct Apng
{
    quint32 width = 0;
    quint32 height = 0;
    QList<ApngFrame> frames;
    // The default image; when set it is not one of the frames (no frame control before it).
    std::optional<QImage> hiddenDefault;
    // Overrides the frame count of the animation control.
    std::optional<quint32> announcedFrames;
    QByteArray bytes() const;
};

// A PNG chunk with its length and checksum.
QByteArray pngChunk(const char *type, const QByteArray &data);
// A still RGBA PNG whose header claims `width` x `height` and whose image data is `pixels`'s.
QByteArray stillPng(const QImage &pixels, quint32 width, quint32 height);

// A GIF written with giflib: one global palette, images with optional graphic controls.
struct GifImage
{
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool interlaced = false;
    std::vector<quint8> indices;  // width * height, row by row from the top
    bool control = false;  // write a graphic control extension
    int delay = 0;  // hundredths
    int disposal = 0;
    int transparent = -1;
};
struct Gif
{
    int width = 0;
    int height = 0;
    int background = 0;
    QList<QRgb> palette;  // padded to a power of two
    QList<GifImage> images;
    QByteArray bytes() const;
};

// A frame's pixel as straight ARGB.
QRgb pixelAt(const AnimationFrames &frames, int frame, int x, int y);
// Compares a frame with a straight-alpha reference: the reference is premultiplied as the
// frames are. Empty when they match, else the first difference.
QString differenceFromReference(const Image &frame, const QImage &reference);
QImage solid(int width, int height, QRgb straight);

} // namespace picturefiles
