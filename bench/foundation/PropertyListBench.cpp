/*
 * Measures what reading and writing property lists through PropertyList costs beside libplist
 * alone, in XML and in binary. One generated skin-like map is encoded once per format, and the
 * read benchmarks share those bytes. The write benchmarks start from a ready libplist tree or from
 * the map itself. Parse and full read are also timed in alternation, to give a ratio. Setup is
 * done before each timed loop, while the release of results counts as part of the work.
 */
#include "CFormat.h"
#include "PropertyList.h"

#include <QVariantList>
#include <QVariantMap>

#include <benchmark/benchmark.h>
#include <chrono>
#include <plist/plist.h>

namespace {

// A skin-sized list: 200 element dictionaries of 10 entries each, about 2,000 values.
QVariantMap sampleList()
{
    // Keys and many values depend on `i`, so the elements are not copies of each other. The
    // entries mix strings, reals, integers, booleans, an array and raw bytes, to exercise
    // different value conversions.
    QVariantMap elements;
    for (int i = 0; i < 200; ++i) {
        QVariantMap element;
        element.insert(QStringLiteral("Frame"), cformat("%d,%d,120,48", i * 3, i * 7));
        element.insert(QStringLiteral("ImageName"), cformat("element_%d@2x.png", i));
        element.insert(QStringLiteral("FontName"), QStringLiteral("PingFangSC-Regular"));
        element.insert(QStringLiteral("FontSize"), 12.5 + i);
        // Runs from -100 to 99, so negative integers are covered too.
        element.insert(QStringLiteral("Level"), qint64(i - 100));
        element.insert(QStringLiteral("Hidden"), i % 3 == 0);
        element.insert(QStringLiteral("TextColor"), QStringLiteral("255,255,255,0.85"));
        element.insert(QStringLiteral("Padding"), QVariantList{1, 2, 3, 4});
        element.insert(QStringLiteral("Title"), cformat("候选窗口 %d", i));
        // Sixteen equal bytes holding `i`; above 127 a signed char turns negative, but the stored
        // byte is the same.
        element.insert(QStringLiteral("Data"), QByteArray(16, char(i)));
        // Zero padding makes the map's key order match the numeric order, Element002 before
        // Element010.
        elements.insert(cformat("Element%03d", i), element);
    }
    return {{QStringLiteral("Elements"), elements}, {QStringLiteral("ProtocolVersion"), QStringLiteral("1.0.0")}};
}

const QByteArray &sample(PropertyList::Format format)
{
    // Both encodings are made on the first call, whichever format is asked for, and live until the
    // program ends. Callers may therefore keep the reference. They call this before their timed
    // loop, which keeps the encoding out of the figures.
    static const QByteArray xml = PropertyList::toData(sampleList(), PropertyList::Format::Xml);
    static const QByteArray binary = PropertyList::toData(sampleList(), PropertyList::Format::Binary);
    return format == PropertyList::Format::Xml ? xml : binary;
}

void libplistParse(benchmark::State &state, PropertyList::Format format)
{
    const QByteArray &bytes = sample(format);
    for (auto _ : state) {
        plist_t root = nullptr;
        if (format == PropertyList::Format::Xml)
            plist_from_xml(bytes.constData(), uint32_t(bytes.size()), &root);
        else
            plist_from_bin(bytes.constData(), uint32_t(bytes.size()), &root);
        // Makes the tree count as used, so the parse cannot be optimised away.
        benchmark::DoNotOptimize(root);
        // The tree belongs to the caller. Freeing it inside the loop stops memory from growing and
        // makes the release part of the figure.
        plist_free(root);
    }
    // Gives a throughput in bytes per second. The XML and binary samples differ in length, so
    // compare the two formats by time, not by this rate.
    state.SetBytesProcessed(int64_t(state.iterations()) * bytes.size());
}

void readIntoValues(benchmark::State &state, PropertyList::Format format)
{
    const QByteArray &bytes = sample(format);
    for (auto _ : state) {
        // The reader receives just the bytes; `format` does no more here than choose the sample.
        // The value dies at the end of the iteration, so its release is timed, as `plist_free` is
        // above.
        QVariant v = PropertyList::readData(bytes);
        benchmark::DoNotOptimize(v);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * bytes.size());
}

// Parse alone and the full read, alternated in one loop so that a busy machine slows both
// alike; "conversion/parse" is what the conversion into values (and their release) adds,
// relative to libplist's parse and release.
void conversionCost(benchmark::State &state, PropertyList::Format format)
{
    using Clock = std::chrono::steady_clock;
    const QByteArray &bytes = sample(format);
    Clock::duration parse{};
    Clock::duration read{};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        plist_t root = nullptr;
        if (format == PropertyList::Format::Xml)
            plist_from_xml(bytes.constData(), uint32_t(bytes.size()), &root);
        else
            plist_from_bin(bytes.constData(), uint32_t(bytes.size()), &root);
        benchmark::DoNotOptimize(root);
        plist_free(root);
        const auto t1 = Clock::now();
        {
            // The inner block destroys the value before `t2` is taken. Without it the release
            // would fall outside the measured read, while the parse side includes its own.
            QVariant v = PropertyList::readData(bytes);
            benchmark::DoNotOptimize(v);
        }
        const auto t2 = Clock::now();
        parse += t1 - t0;
        read += t2 - t1;
    }
    const double p = std::chrono::duration<double>(parse).count();
    const double r = std::chrono::duration<double>(read).count();
    // With 2 ms of parsing and 5 ms of reading this gives (5 - 2) / 2 = 1.5. The guard avoids a
    // division by zero if the clock saw no parse time.
    state.counters["conversion/parse"] = p > 0 ? (r - p) / p : 0;
}

void libplistWrite(benchmark::State &state, PropertyList::Format format)
{
    plist_t root = nullptr;
    const QByteArray &bytes = sample(PropertyList::Format::Binary);
    // The tree is built once, from the binary sample for both output formats, so the two cases
    // serialise the same tree and parsing is not timed.
    plist_from_bin(bytes.constData(), uint32_t(bytes.size()), &root);
    for (auto _ : state) {
        char *out = nullptr;
        uint32_t length = 0;
        if (format == PropertyList::Format::Xml) {
            plist_to_xml(root, &out, &length);
            // libplist allocated the buffer, so it goes back through libplist's matching free
            // function.
            plist_to_xml_free(out);
        } else {
            plist_to_bin(root, &out, &length);
            plist_to_bin_free(out);
        }
        benchmark::DoNotOptimize(length);
    }
    plist_free(root);
}

void writeFromValues(benchmark::State &state, PropertyList::Format format)
{
    const QVariantMap list = sampleList();
    for (auto _ : state) {
        // Starts from Qt values in each iteration, so turning them into a property list is timed
        // together with the serialising.
        QByteArray out = PropertyList::toData(list, format);
        benchmark::DoNotOptimize(out);
    }
}

} // namespace

// The second argument names the case, as in "libplistParse/xml"; the last is passed on after the
// state. Neighbouring lines pair libplist with PropertyList on the same format.
BENCHMARK_CAPTURE(libplistParse, xml, PropertyList::Format::Xml);
BENCHMARK_CAPTURE(readIntoValues, xml, PropertyList::Format::Xml);
BENCHMARK_CAPTURE(libplistParse, binary, PropertyList::Format::Binary);
BENCHMARK_CAPTURE(readIntoValues, binary, PropertyList::Format::Binary);
BENCHMARK_CAPTURE(conversionCost, xml, PropertyList::Format::Xml);
BENCHMARK_CAPTURE(conversionCost, binary, PropertyList::Format::Binary);
BENCHMARK_CAPTURE(libplistWrite, xml, PropertyList::Format::Xml);
BENCHMARK_CAPTURE(writeFromValues, xml, PropertyList::Format::Xml);
BENCHMARK_CAPTURE(libplistWrite, binary, PropertyList::Format::Binary);
BENCHMARK_CAPTURE(writeFromValues, binary, PropertyList::Format::Binary);

BENCHMARK_MAIN();
