// Decoding animations through the decoder front, beside the libraries doing the bare work:
// libpng reading the same frames as separate PNG files, and giflib's DGifSlurp of the same GIF
// plus the expansion of its palette indices to RGBA.

#include "AnimFileDecoder.h"

#include <QByteArray>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <gif_lib.h>
#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

// Both generated files get this many frames, and a decode that yields any other number is reported
// as an error.
constexpr int frameCount = 60;
constexpr int side = 200;

// PNG stores its integers with the highest byte first; shifting gives that order on any machine,
// so 200 becomes 00 00 00 C8.
void putBe32(QByteArray &out, quint32 v)
{
    out.append(char(v >> 24)).append(char(v >> 16)).append(char(v >> 8)).append(char(v));
}

// Wraps data as a PNG chunk: length, type, data, checksum. The length counts the data alone while
// the CRC covers type and data together, and the type must have four characters because exactly
// four bytes are read from it. Empty data, as for IEND, gives a chunk of 12 bytes.
QByteArray chunk(const char *type, const QByteArray &data)
{
    QByteArray out;
    putBe32(out, quint32(data.size()));
    const QByteArray body = QByteArray(type, 4) + data;
    out += body;
    putBe32(out, quint32(crc32(0, reinterpret_cast<const Bytef *>(body.constData()), uInt(body.size()))));
    return out;
}

// Frame i: a drifting colour pattern with a translucent band, RGBA.
std::vector<png_byte> framePixels(int i)
{
    std::vector<png_byte> pixels(size_t(side) * side * 4);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            png_byte *p = &pixels[(size_t(y) * side + x) * 4];
            p[0] = png_byte(x + 3 * i);
            p[1] = png_byte(2 * y + i);
            p[2] = png_byte(((x ^ y) >> 2) + 5 * i);
            // Ten rows in every fifty are half transparent, and the band moves up one row a frame:
            // rows 0 to 9 in frame 0, rows 0 to 8 and 49 to 58 in frame 1.
            p[3] = (y + i) % 50 < 10 ? 128 : 255;
        }
    }
    return pixels;
}

// The write callback for libpng; the pointer it fetches is the QByteArray that encodePng handed to
// png_set_write_fn.
void appendToBuffer(png_structp png, png_bytep data, size_t length)
{
    static_cast<QByteArray *>(png_get_io_ptr(png))->append(reinterpret_cast<const char *>(data), qsizetype(length));
}

// The pixels must hold side * side * 4 bytes, since each row is found by its offset alone. Without
// interlacing, one pass over the rows from top to bottom writes the whole image.
QByteArray encodePng(const std::vector<png_byte> &pixels)
{
    QByteArray out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(png, &out, appendToBuffer, nullptr);
    png_set_IHDR(png, info, side, side, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < side; ++y)
        png_write_row(png, &pixels[size_t(y) * side * 4]);
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return out;
}

// The image data of a PNG file: its IDAT chunks' contents, one after the other.
QByteArray imageData(const QByteArray &png)
{
    // Starts behind the 8-byte signature. An encoder may cut its zlib stream into several IDAT
    // chunks at arbitrary places, so only the joined contents are a whole stream that can go into
    // a single IDAT or fdAT.
    QByteArray data;
    for (qsizetype at = 8; at + 12 <= png.size();) {
        const auto *p = reinterpret_cast<const uchar *>(png.constData() + at);
        const qsizetype length = qsizetype(quint32(p[0]) << 24 | quint32(p[1]) << 16 | quint32(p[2]) << 8 | p[3]);
        if (png.mid(at + 4, 4) == "IDAT")
            data += png.mid(at + 8, length);
        // The 12 bytes are length, type and CRC. IHDR has 13 bytes of data, so the walk goes from
        // 8 to 33.
        at += length + 12;
    }
    return data;
}

// The output callback for giflib, which takes a returned count other than the requested one for a
// failed write.
int writeGif(GifFileType *gif, const GifByteType *data, int length)
{
    static_cast<QByteArray *>(gif->UserData)->append(reinterpret_cast<const char *>(data), length);
    return length;
}

QByteArray encodeGif()
{
    QByteArray out;
    int error = 0;
    GifFileType *gif = EGifOpen(&out, writeGif, &error);
    std::vector<GifColorType> colours(256);
    // Entry 10, for example, is red 10, green 245, blue 70. All 256 entries differ, so a mixed-up
    // index would change the picture.
    for (int i = 0; i < 256; ++i)
        colours[size_t(i)] = {GifByteType(i), GifByteType(255 - i), GifByteType((i * 7) & 255)};
    ColorMapObject *map = GifMakeMapObject(256, colours.data());
    // The graphics control extensions written below belong to GIF89a, so that version has to be
    // chosen before the header goes out.
    EGifSetGifVersion(gif, true);
    EGifPutScreenDesc(gif, side, side, 8, 0, map);
    std::vector<GifPixelType> line(side);
    for (int i = 0; i < frameCount; ++i) {
        // Each frame stays in place and lasts 10 hundredths of a second. Odd frames declare index
        // 0 transparent, so the frame below shows through there; even frames have no transparent
        // index.
        GraphicsControlBlock control{DISPOSE_DO_NOT, false, 10, i % 2 ? 0 : NO_TRANSPARENT_COLOR};
        GifByteType bytes[4];
        EGifGCBToExtension(&control, bytes);
        // A graphics control applies to the image that follows it, so it has to be written before
        // the image descriptor. That descriptor carries no map of its own, which leaves the global
        // one in force.
        EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, bytes);
        EGifPutImageDesc(gif, 0, 0, side, side, false, nullptr);
        for (int y = 0; y < side; ++y) {
            // The low six bits form diagonal steps of 4 x 4 blocks that shift with the frame, the
            // top two a fine pattern from x ^ y. At x = 5, y = 2, frame 1 that is 2 + 3 * 64 =
            // 194; the largest value is 255, so an index fits the map.
            for (int x = 0; x < side; ++x)
                line[size_t(x)] = GifPixelType(((x / 4 + y / 4 + i) & 63) + ((x ^ y) & 3) * 64);
            EGifPutLine(gif, line.data(), side);
        }
    }
    // Closing writes the trailer, so the buffer is a complete GIF only after this call. The colour
    // map made above is freed separately.
    EGifCloseFile(gif, &error);
    GifFreeMapObject(map);
    return out;
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

// The benchmark's files, written once: the animated PNG, its frames as separate PNG files, and
// the GIF.
struct Files
{
    // Removes the folder with all files when this object is destroyed, so the paths below are good
    // only as long as it lives.
    QTemporaryDir dir;
    QString apng;
    QStringList pngs;
    QString gif;

    Files()
    {
        QByteArray animation = QByteArray("\x89PNG\r\n\x1a\n", 8);
        QByteArray header;
        putBe32(header, side);
        putBe32(header, side);
        // Bit depth 8 and colour type 6 (RGBA), then zero for compression, filter and interlace.
        // These must agree with what encodePng asks for, because its compressed data is taken over
        // as it is.
        header.append(char(8)).append(char(6)).append(3, '\0');
        animation += chunk("IHDR", header);
        QByteArray control;
        putBe32(control, frameCount);
        // Zero plays means looping without end. The acTL chunk has to stand before the first IDAT
        // for a reader to treat the file as animated.
        putBe32(control, 0);
        animation += chunk("acTL", control);
        // The fcTL and fdAT chunks share one numbering without gaps: frame 0 uses 0, frame 1 uses
        // 1 and 2, and frame 59 uses 117 and 118.
        quint32 sequence = 0;
        for (int i = 0; i < frameCount; ++i) {
            // Each frame is compressed once and used twice, so the animation and the separate
            // files hold the same image data and their decoding times can be compared.
            const QByteArray png = encodePng(framePixels(i));
            pngs << dir.filePath(QStringLiteral("frame%1.png").arg(i));
            writeFile(pngs.last(), png);
            QByteArray frame;
            // After the sequence number come width, height and the two offsets: every frame covers
            // the whole canvas.
            putBe32(frame, sequence++);
            putBe32(frame, side);
            putBe32(frame, side);
            putBe32(frame, 0);
            putBe32(frame, 0);
            frame.append(char(0)).append(char(10)).append(char(0)).append(char(100));  // 10/100 s
            frame.append(char(0)).append(char(0));  // dispose none, blend source
            animation += chunk("fcTL", frame);
            if (i == 0) {
                // The first frame goes into a plain IDAT, which also makes it the still image for
                // readers that know nothing of animation.
                animation += chunk("IDAT", imageData(png));
            } else {
                QByteArray data;
                // An fdAT chunk is the content of an IDAT with a sequence number in front.
                putBe32(data, sequence++);
                animation += chunk("fdAT", data + imageData(png));
            }
        }
        animation += chunk("IEND", {});
        apng = dir.filePath(QStringLiteral("animation.png"));
        writeFile(apng, animation);
        gif = dir.filePath(QStringLiteral("animation.gif"));
        writeFile(gif, encodeGif());
    }
};

// Built on the first call and then shared by the benchmarks, so the costly encoding happens once
// in a process.
const Files &files()
{
    static const Files instance;
    return instance;
}

// The fastest of the repetitions: on a busy machine the least disturbed run.
double fastest(const std::vector<double> &times)
{
    // min_element returns the end iterator for an empty list, which must not be dereferenced.
    return times.empty() ? 0 : *std::min_element(times.begin(), times.end());
}

void BM_DecodeApng(benchmark::State &state)
{
    AnimFileDecoder decoder;
    for (auto _ : state) {
        const auto frames = decoder.decodeImageAtPath(files().apng);
        // Without the count check, a decoder that stopped early would show up as a fast one.
        if (!frames || frames->frames().size() != frameCount)
            state.SkipWithError("the animation did not decode");
        benchmark::DoNotOptimize(frames.data());
    }
}
BENCHMARK(BM_DecodeApng)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", fastest);

// libpng reading each frame from its own file into 8-bit RGBA rows, as the decoder asks it to.
void readSeparatePngs(std::vector<png_byte> &pixels, std::vector<png_bytep> &rows)
{
    // The rows point into the pixels, so each file overwrites the one before and no memory for
    // pixels is taken during the run.
    for (const QString &path : files().pngs) {
        FILE *file = std::fopen(QFile::encodeName(path).constData(), "rb");
        png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
        png_infop info = png_create_info_struct(png);
        png_init_io(png, file);
        png_read_info(png, info);
        png_set_strip_16(png);
        // Swaps red and blue, so the bytes land in the rows as B, G, R, A.
        png_set_bgr(png);
        png_set_interlace_handling(png);
        // Brings the row layout up to date with the conversions asked for above; it must follow
        // them and precede the reading.
        png_read_update_info(png, info);
        png_read_image(png, rows.data());
        png_destroy_read_struct(&png, &info, nullptr);
        std::fclose(file);
    }
    benchmark::DoNotOptimize(pixels.data());
}

// One image buffer and the row pointers libpng wants. The pointers lead into this object's own
// pixels, so a copy's rows would still point into the original.
struct PngRows
{
    std::vector<png_byte> pixels = std::vector<png_byte>(size_t(side) * side * 4);
    std::vector<png_bytep> rows;
    PngRows()
    {
        for (int y = 0; y < side; ++y)
            rows.push_back(&pixels[size_t(y) * side * 4]);
    }
};

void BM_LibpngSeparateFiles(benchmark::State &state)
{
    PngRows buffer;
    for (auto _ : state)
        readSeparatePngs(buffer.pixels, buffer.rows);
}
BENCHMARK(BM_LibpngSeparateFiles)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", fastest);

void BM_DecodeGif(benchmark::State &state)
{
    AnimFileDecoder decoder;
    for (auto _ : state) {
        const auto frames = decoder.decodeImageAtPath(files().gif);
        if (!frames || frames->frames().size() != frameCount)
            state.SkipWithError("the animation did not decode");
        benchmark::DoNotOptimize(frames.data());
    }
}
BENCHMARK(BM_DecodeGif)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", fastest);

// DGifSlurp of the whole file, then every image's indices through the colour map into an RGBA
// screen of its own: new memory on every run, as a decoder's frames are.
bool slurpAndExpand()
{
    // Keeps all screens until the function returns, so 60 buffers of 160,000 bytes, about 9.6 MB,
    // are alive together.
    std::vector<std::unique_ptr<quint32[]>> screens;
    int error = 0;
    GifFileType *gif = DGifOpenFileName(QFile::encodeName(files().gif).constData(), &error);
    if (!gif)
        return false;
    // The image count is looked at only after a successful slurp; otherwise the loop below does
    // not run and the file is still closed.
    const bool slurped = DGifSlurp(gif) == GIF_OK && gif->ImageCount == frameCount;
    for (int i = 0; slurped && i < gif->ImageCount; ++i) {
        const SavedImage &image = gif->SavedImages[i];
        // An image's own map goes before the global one. encodeGif writes none for its images, so
        // the global map serves here.
        const ColorMapObject *map = image.ImageDesc.ColorMap ? image.ImageDesc.ColorMap : gif->SColorMap;
        quint32 palette[256];
        // The remainder gives every possible index byte an entry: with a map of 4 colours, index 5
        // would take colour 1.
        for (int c = 0; c < 256; ++c) {
            const GifColorType &colour = map->Colors[c % map->ColorCount];
            palette[c] = 0xff000000u | quint32(colour.Red) << 16 | quint32(colour.Green) << 8 | colour.Blue;
        }
        // The memory is not cleared first; each image covers the full screen, so the loop below
        // fills every pixel.
        screens.emplace_back(new quint32[size_t(side) * side]);
        quint32 *out = screens.back().get();
        const size_t count = size_t(image.ImageDesc.Width) * size_t(image.ImageDesc.Height);
        for (size_t p = 0; p < count; ++p)
            out[p] = palette[image.RasterBits[p]];
    }
    DGifCloseFile(gif, &error);
    benchmark::DoNotOptimize(screens.data());
    return slurped;
}

void BM_GiflibSlurpAndExpand(benchmark::State &state)
{
    for (auto _ : state) {
        if (!slurpAndExpand())
            state.SkipWithError("giflib failed");
    }
}
BENCHMARK(BM_GiflibSlurpAndExpand)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", fastest);

// The decoder and its baseline one after the other in every iteration, so that a busy machine
// slows both alike; the counter "ratio" is the decoder's time over the baseline's.
template <typename Decode, typename Baseline>
void runPaired(benchmark::State &state, Decode decode, Baseline baseline)
{
    using clock = std::chrono::steady_clock;
    // The time the library reports for such a benchmark is that of both parts together; these two
    // sums separate them.
    clock::duration decoding{};
    clock::duration base{};
    for (auto _ : state) {
        const auto t0 = clock::now();
        decode();
        // One reading of the clock ends the decoder's part and starts the baseline's, so no time
        // falls between them.
        const auto t1 = clock::now();
        baseline();
        decoding += t1 - t0;
        base += clock::now() - t1;
    }
    // With 30 ms of decoding against 20 ms of baseline the ratio is 1.5. Taking at least one tick
    // keeps the division away from zero.
    state.counters["ratio"] = double(decoding.count()) / double(std::max<clock::rep>(base.count(), 1));
}

void BM_ApngOverLibpng(benchmark::State &state)
{
    AnimFileDecoder decoder;
    PngRows buffer;
    runPaired(
        state, [&] { benchmark::DoNotOptimize(decoder.decodeImageAtPath(files().apng).data()); },
        [&] { readSeparatePngs(buffer.pixels, buffer.rows); });
}
BENCHMARK(BM_ApngOverLibpng)->Unit(benchmark::kMillisecond);

void BM_GifOverSlurp(benchmark::State &state)
{
    AnimFileDecoder decoder;
    runPaired(
        state, [&] { benchmark::DoNotOptimize(decoder.decodeImageAtPath(files().gif).data()); },
        [] { slurpAndExpand(); });
}
BENCHMARK(BM_GifOverSlurp)->Unit(benchmark::kMillisecond);

} // namespace
