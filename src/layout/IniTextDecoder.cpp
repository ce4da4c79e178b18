/*
 * Converts whole byte buffers to UTF-8 in memory, UTF-16 through Qt's decoder and GB18030 through
 * iconv. The GB18030 path runs the input through a fixed buffer and, where iconv stops at a code
 * it rejects, consults a small table of four-byte runs before giving up. Both conversions return
 * no value once a sequence cannot be decoded, so partial text never leaves them.
 */
#include "IniTextDecoder.h"

#include <QString>
#include <QStringDecoder>

#include <cerrno>
#include <iconv.h>

namespace initext {

namespace {

// The C library's converter leaves these four-byte codes undefined because their characters
// (eight ideographs and the ten vertical punctuation forms) also have two-byte codes; GB18030
// text still uses them, so they decode to those characters.
struct FourByteRun {
    unsigned firstLinear;
    char32_t firstCodePoint;
    unsigned count;
};

constexpr unsigned linearIndex(uchar b1, uchar b2, uchar b3, uchar b4)
{
    // Mixed-radix position of a four-byte code: the second and fourth bytes have 10 values, the
    // third 126. For 82 35 90 37 this gives ((1 * 10 + 5) * 126 + 15) * 10 + 7 = 19057.
    return (((unsigned(b1) - 0x81) * 10 + (unsigned(b2) - 0x30)) * 126 + (unsigned(b3) - 0x81)) * 10
        + (unsigned(b4) - 0x30);
}

constexpr FourByteRun kUndefinedRuns[] = {
    {linearIndex(0x82, 0x35, 0x90, 0x37), 0x9FB4, 8},
    {linearIndex(0x84, 0x31, 0x82, 0x36), 0xFE10, 10},
};

std::optional<char32_t> undefinedFourByteCode(const char *p)
{
    // The caller must provide four readable bytes. The casts matter because a plain char may be
    // signed.
    const uchar b1 = uchar(p[0]), b2 = uchar(p[1]), b3 = uchar(p[2]), b4 = uchar(p[3]);
    if (b1 < 0x81 || b1 > 0xFE || b2 < 0x30 || b2 > 0x39 || b3 < 0x81 || b3 > 0xFE || b4 < 0x30
        || b4 > 0x39)
        return std::nullopt;
    const unsigned linear = linearIndex(b1, b2, b3, b4);
    for (const FourByteRun &run : kUndefinedRuns) {
        // Runs are compared by linear index because they cross byte boundaries: 82 35 91 30 is
        // 19060, three past the first run's start, hence U+9FB7.
        if (linear >= run.firstLinear && linear < run.firstLinear + run.count)
            return char32_t(run.firstCodePoint + (linear - run.firstLinear));
    }
    return std::nullopt;
}

} // namespace

std::optional<QByteArray> utf8FromUtf16LE(QByteArrayView bytes)
{
    if (bytes.size() >= 2 && uchar(bytes[0]) == 0xFF && uchar(bytes[1]) == 0xFE)
        bytes = bytes.sliced(2);
    if (bytes.size() % 2 != 0)
        return std::nullopt;
    QStringDecoder decoder(QStringConverter::Utf16LE,
                           QStringConverter::Flag::ConvertInitialBom | QStringConverter::Flag::Stateless);
    const QString text = decoder.decode(bytes);
    // The second test refuses unpaired surrogates, which toUtf8() would otherwise replace
    // silently.
    if (decoder.hasError() || !QStringView(text).isValidUtf16())
        return std::nullopt;
    return text.toUtf8();
}

std::optional<QByteArray> utf8FromGB18030(QByteArrayView bytes)
{
    iconv_t converter = iconv_open("UTF-8", "GB18030");
    if (converter == iconv_t(-1))
        return std::nullopt;
    QByteArray out;
    out.reserve(bytes.size() + bytes.size() / 2);
    char *in = const_cast<char *>(bytes.data());
    size_t inLeft = size_t(bytes.size());
    char chunk[4096];
    bool ok = true;
    while (inLeft > 0) {
        char *next = chunk;
        size_t room = sizeof chunk;
        const size_t result = iconv(converter, &in, &inLeft, &next, &room);
        // Saved at once, since the append below may allocate and change errno.
        const int error = errno;
        // Done before the result is examined: a call that stops early has still converted the
        // bytes before the stop.
        out.append(chunk, next - chunk);
        if (result != size_t(-1))
            break;
        if (error == E2BIG)
            continue;
        // On EILSEQ iconv leaves the input pointer at the start of the rejected sequence, so the
        // lookup reads exactly that code.
        if (error == EILSEQ && inLeft >= 4) {
            if (const auto code = undefinedFourByteCode(in)) {
                out.append(QString::fromUcs4(&*code, 1).toUtf8());
                in += 4;
                inLeft -= 4;
                continue;
            }
        }
        ok = false; // an invalid or truncated sequence
        break;
    }
    iconv_close(converter);
    if (!ok)
        return std::nullopt;
    return out;
}

} // namespace initext
