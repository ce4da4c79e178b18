#include "LayerShadow.h"

#include "GaussianBoxes.h"
#include "Layer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace layershadow {

namespace {

// What one shadow works in, kept for the next so that a frame's shadow allocates nothing.
struct Buffers
{
    std::vector<uint8_t> alpha;   // the content's coverage per block, w x h, then blurred
    std::vector<uint8_t> opaque;  // blocks whose content is fully opaque: no shadow shows there
    std::vector<uint32_t> sums;   // one row of block sums
    std::vector<uint8_t> blurRow; // the blur's horizontal pass
    std::vector<uint32_t> blurColumns;
    std::vector<uint8_t> padded;  // the blurred grid with a transparent border, (w + 3) x (h + 2)
    std::vector<int> x0, fx;      // per column: its grid column and fraction
    std::vector<uint32_t> column; // one row's grid blended vertically, columns -1 to w + 1
    std::vector<int> reach;       // per grid row: its first and last column that is not 0
    std::vector<int> runs;        // per block row: [first, end) pairs of the blocks to shade
    std::vector<int> runsOfRow;   // where each block row's pairs start in `runs`, h + 1 entries
};

Buffers &buffers()
{
    static Buffers b;
    return b;
}

// A Gaussian of `sigma` by three box blurs, over an 8-bit alpha buffer. Sums are divided by
// multiplying with a 16-bit reciprocal instead of a division per pixel.
void blurAlpha(std::vector<uint8_t> &a, int w, int h, double sigma)
{
    if (sigma < 0.25 || w <= 0 || h <= 0)
        return;
    std::vector<uint8_t> &tmp = buffers().blurRow;
    std::vector<uint32_t> &col = buffers().blurColumns;
    tmp.resize(a.size());
    col.resize(std::size_t(w));

    for (int width : gaussianboxes::widthsFor(sigma)) {
        const int r = (width - 1) / 2;
        if (r <= 0)
            continue;
        const uint32_t recip = uint32_t(std::lround(65536.0 / (2 * r + 1)));
        auto scaled = [recip](uint32_t sum) { return uint8_t(std::min<uint32_t>(255, (sum * recip + 32768) >> 16)); };
        // Horizontal: a running sum along each row; beyond the edges counts as transparent.
        for (int y = 0; y < h; ++y) {
            const uint8_t *src = &a[std::size_t(y) * w];
            uint8_t *dst = &tmp[std::size_t(y) * w];
            uint32_t sum = 0;
            const int lead = std::min(r, w);
            for (int x = 0; x < lead; ++x)
                sum += src[x];
            int x = 0;
            for (; x < std::min(r, w - r); ++x) { // the window's left part is outside
                sum += src[x + r];
                dst[x] = scaled(sum);
            }
            for (; x < w - r; ++x) { // wholly inside
                sum += src[x + r];
                dst[x] = scaled(sum);
                sum -= src[x - r];
            }
            for (; x < w; ++x) { // the right part is outside (the left may be too)
                if (x + r < w)
                    sum += src[x + r];
                dst[x] = scaled(sum);
                if (x >= r)
                    sum -= src[x - r];
            }
        }
        // Vertical: running sums of whole rows.
        std::fill(col.begin(), col.end(), 0u);
        uint32_t *c = col.data();
        for (int y = 0; y < std::min(r, h); ++y) {
            const uint8_t *src = &tmp[std::size_t(y) * w];
            for (int x = 0; x < w; ++x)
                c[x] += src[x];
        }
        for (int y = 0; y < h; ++y) {
            if (y + r < h) {
                const uint8_t *add = &tmp[std::size_t(y + r) * w];
                for (int x = 0; x < w; ++x)
                    c[x] += add[x];
            }
            uint8_t *dst = &a[std::size_t(y) * w];
            for (int x = 0; x < w; ++x)
                dst[x] = uint8_t(std::min<uint32_t>(255, (c[x] * recip + 32768) >> 16));
            if (y >= r) {
                const uint8_t *sub = &tmp[std::size_t(y - r) * w];
                for (int x = 0; x < w; ++x)
                    c[x] -= sub[x];
            }
        }
    }
}

// The last blur of each shadowed layer.
struct BlurMemo
{
    std::weak_ptr<const Layer> layer;
    int w = 0, h = 0;
    double sigma = 0;
    std::vector<uint8_t> input, output;
};

std::vector<BlurMemo> &blurMemos()
{
    static std::vector<BlurMemo> memos;
    return memos;
}

void blurRemembered(const Layer &layer, std::vector<uint8_t> &alpha, int w, int h, double sigma)
{
    std::vector<BlurMemo> &memos = blurMemos();
    std::erase_if(memos, [](const BlurMemo &m) { return m.layer.expired(); });
    const std::shared_ptr<const Layer> self = layer.weak_from_this().lock();
    auto it = std::find_if(memos.begin(), memos.end(), [&](const BlurMemo &m) { return m.layer.lock() == self; });
    if (it != memos.end() && it->w == w && it->h == h && it->sigma == sigma && it->input == alpha) {
        alpha = it->output;
        return;
    }
    if (!self) {
        blurAlpha(alpha, w, h, sigma);
        return;
    }
    if (it == memos.end())
        it = memos.insert(memos.end(), BlurMemo{self, 0, 0, 0, {}, {}});
    it->w = w;
    it->h = h;
    it->sigma = sigma;
    it->input = alpha; // into the memo's own buffer: a changed shadow allocates nothing
    blurAlpha(alpha, w, h, sigma);
    it->output = alpha;
}

// The part of a region that lies in the image, in the region's coordinates: columns
// [left, right), rows [top, bottom).
struct Visible
{
    int left, right, top, bottom;
    bool isEmpty() const { return left >= right || top >= bottom; }
};

// The alpha of F pixels in a row.
template <int F>
uint32_t alphaOf(const uint32_t *p)
{
    if constexpr (F == 4)
        return (p[0] >> 24) + (p[1] >> 24) + (p[2] >> 24) + (p[3] >> 24);
    else
        return (p[0] >> 24) + (p[1] >> 24);
}

#if defined(__SSE2__)
// The alpha of four pixels in pairs: pixels 0 + 1 in the low half, 2 + 3 in the high half.
inline __m128i pairedAlphaOf(const uint32_t *p)
{
    const __m128i alphaBytes = _mm_set1_epi32(int(0xff000000u));
    return _mm_sad_epu8(_mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i *>(p)), alphaBytes),
                        _mm_setzero_si128());
}
#endif

// Adds the alpha of the F x F blocks that lie wholly in columns [x, end) of the block row's
// rows (F of them, or fewer where the image ends) to their sums; rows[r][i] is region column
// origin + i. Answers where it stopped.
template <int F>
int addWholeBlocks(const uint32_t *const *rows, int rowCount, int origin, int x, int end, uint32_t *sum)
{
    if (rowCount == F) { // the common case
#if defined(__SSE2__)
        // Four pixels of each row at a time: one block of 4, two blocks of 2.
        for (; x + 4 <= end; x += 4) {
            const int i = x - origin;
            __m128i t = _mm_add_epi64(pairedAlphaOf(rows[0] + i), pairedAlphaOf(rows[1] + i));
            if constexpr (F == 4) {
                t = _mm_add_epi64(t, _mm_add_epi64(pairedAlphaOf(rows[2] + i), pairedAlphaOf(rows[3] + i)));
                sum[x / 4] = uint32_t(_mm_cvtsi128_si32(_mm_add_epi64(t, _mm_unpackhi_epi64(t, t))));
            } else {
                sum[x / 2] = uint32_t(_mm_cvtsi128_si32(t));
                sum[x / 2 + 1] = uint32_t(_mm_cvtsi128_si32(_mm_unpackhi_epi64(t, t)));
            }
        }
#endif
        for (; x + F <= end; x += F) {
            const int i = x - origin;
            uint32_t t = alphaOf<F>(rows[0] + i) + alphaOf<F>(rows[1] + i);
            if constexpr (F == 4)
                t += alphaOf<F>(rows[2] + i) + alphaOf<F>(rows[3] + i);
            sum[x / F] = t;
        }
        return x;
    }
    for (; x + F <= end; x += F)
        for (int r = 0; r < rowCount; ++r)
            sum[x / F] += alphaOf<F>(rows[r] + (x - origin));
    return x;
}

// The content's alpha in f x f blocks of the region (the block's mean, rounded) and which
// blocks are wholly opaque, into b.alpha and b.opaque (w x h).
void sampleBlocks(const QImage &image, const QRect &region, const Visible &seen, int f, int w, int h, Buffers &b)
{
    b.alpha.assign(std::size_t(w) * h, 0);
    b.opaque.assign(std::size_t(w) * h, 0);
    // Row y of the region from its first visible column: element i is region column seen.left + i.
    const auto line = [&](int y) {
        return reinterpret_cast<const uint32_t *>(image.constScanLine(region.top() + y)) + (region.left() + seen.left);
    };
    if (f == 1) {
        for (int y = seen.top; y < seen.bottom; ++y) {
            const uint32_t *src = line(y);
            uint8_t *dst = &b.alpha[std::size_t(y) * w];
            uint8_t *full = &b.opaque[std::size_t(y) * w];
            for (int x = seen.left; x < seen.right; ++x) {
                dst[x] = uint8_t(src[x - seen.left] >> 24);
                full[x] = dst[x] == 255;
            }
        }
        return;
    }
    // Sums of f x f blocks, a row of blocks at a time.
    b.sums.resize(std::size_t(w));
    const uint32_t area = uint32_t(f * f);
    const int areaShift = f == 4 ? 4 : 2; // the mean by a shift: area is 4 or 16
    for (int gy = seen.top / f; gy < h && gy * f < seen.bottom; ++gy) {
        std::fill(b.sums.begin(), b.sums.end(), 0u);
        uint32_t *sum = b.sums.data();
        const uint32_t *rows[4];
        int rowCount = 0;
        for (int y = std::max(gy * f, seen.top); y < std::min(gy * f + f, seen.bottom); ++y)
            rows[rowCount++] = line(y);
        const auto addColumn = [&](int x) {
            for (int r = 0; r < rowCount; ++r)
                sum[x / f] += rows[r][x - seen.left] >> 24;
        };
        int x = seen.left;
        for (; x < seen.right && x % f; ++x) // a block cut by the image's left edge
            addColumn(x);
        x = f == 4 ? addWholeBlocks<4>(rows, rowCount, seen.left, x, seen.right, sum)
                   : addWholeBlocks<2>(rows, rowCount, seen.left, x, seen.right, sum);
        for (; x < seen.right; ++x) // the region's or the image's right edge
            addColumn(x);
        uint8_t *dst = &b.alpha[std::size_t(gy) * w];
        uint8_t *full = &b.opaque[std::size_t(gy) * w];
        for (int gx = 0; gx < w; ++gx) {
            dst[gx] = uint8_t((sum[gx] + area / 2) >> areaShift);
            full[gx] = sum[gx] == 255 * area;
        }
    }
}

// For every block row, the runs of blocks that are not wholly opaque: only there can the
// shadow show.
void findRunsToShade(int w, int h, Buffers &b)
{
    b.runs.clear();
    b.runsOfRow.resize(std::size_t(h) + 1);
    for (int gy = 0; gy < h; ++gy) {
        b.runsOfRow[std::size_t(gy)] = int(b.runs.size());
        const uint8_t *full = &b.opaque[std::size_t(gy) * w];
        for (int gx = 0; gx < w;) {
            while (gx < w && full[gx])
                ++gx;
            if (gx == w)
                break;
            const int first = gx;
            while (gx < w && !full[gx])
                ++gx;
            b.runs.push_back(first);
            b.runs.push_back(gx);
        }
    }
    b.runsOfRow[std::size_t(h)] = int(b.runs.size());
}

} // namespace

void castUnder(QImage &image, const QRect &region, const Layer &layer, const LayerState &s, const Geometry &g)
{
    int f = 1;
    while (f < 4 && g.sigma / (2 * f) >= 1.0)
        f *= 2;
    const int W = region.width(), H = region.height();
    const Visible seen{std::max(0, -region.left()), std::min(W, image.width() - region.left()),
                       std::max(0, -region.top()), std::min(H, image.height() - region.top())};
    if (W <= 0 || H <= 0 || seen.isEmpty())
        return;
    const int w = (W + f - 1) / f, h = (H + f - 1) / f;
    Buffers &b = buffers();
    sampleBlocks(image, region, seen, f, w, h, b);
    findRunsToShade(w, h, b);
    blurRemembered(layer, b.alpha, w, h, g.sigma / f);

    // The blurred grid with a transparent border all round, so that sampling needs no range
    // tests: grid row r (-1 to h) starts at row(r), and its columns -1, w and w + 1 read 0.
    const int stride = w + 3;
    b.padded.assign(std::size_t(stride) * (h + 2), 0);
    for (int gy = 0; gy < h; ++gy)
        std::copy_n(&b.alpha[std::size_t(gy) * w], w, &b.padded[std::size_t(gy + 1) * stride + 1]);
    const auto row = [&](int r) { return &b.padded[std::size_t(r + 1) * stride + 1]; };
    // Where each grid row has any shadow (first > last: none), rows -1 and h included.
    b.reach.assign(std::size_t(2) * (h + 2), 0);
    const auto reachOf = [&](int r) { return &b.reach[std::size_t(2) * (r + 1)]; };
    for (int r = -1; r <= h; ++r) {
        const uint8_t *cells = row(r);
        int first = 0, last = w - 1;
        while (first < w && cells[first] == 0)
            ++first;
        while (last > first && cells[last] == 0)
            --last;
        reachOf(r)[0] = first;
        reachOf(r)[1] = first < w ? last : -1;
    }

    // The premultiplied shadow colour at every coverage.
    const Color c = s.shadowColor;
    const double ca = std::clamp(c.alphaComponent() * s.shadowOpacity, 0.0, 1.0);
    uint32_t tint[256];
    for (int k = 0; k < 256; ++k) {
        const double cover = ca * k / 255.0;
        auto channel = [cover](double v) { return uint32_t(std::lround(std::clamp(v, 0.0, 1.0) * cover * 255)); };
        tint[k] = channel(1.0) << 24 | channel(c.redComponent()) << 16
                | channel(c.greenComponent()) << 8 | channel(c.blueComponent());
    }

    // Sample positions in the blurred grid, 8 fractional bits: pixel x of the region shows the
    // shadow of x - offset, whose centre lies at (x - offset + 0.5) / f - 0.5 in the grid.
    // Columns out of range read the transparent border (left: -1, right: w), so that the grid
    // column never decreases along a row.
    auto grid = [f](double device, double offset) { return ((device - offset + 0.5) / f - 0.5) * 256.0; };
    b.column.resize(std::size_t(w) + 3);
    b.x0.resize(std::size_t(W));
    b.fx.resize(std::size_t(W));
    for (int x = 0; x < W; ++x) {
        const int at = int(std::floor(grid(x, g.offset.x())));
        const int column = at >> 8;
        const bool inside = column >= -1 && column < w;
        b.x0[std::size_t(x)] = inside ? column : column < -1 ? -1 : w;
        b.fx[std::size_t(x)] = inside ? at & 255 : 0;
    }

    const int left = region.left();
    for (int y = seen.top; y < seen.bottom; ++y) {
        const int at = int(std::floor(grid(y, g.offset.y())));
        const int gy = at >> 8;
        if (gy < -1 || gy >= h)
            continue; // no shadow reaches this row
        const int blockRow = y / f;
        const int firstRun = b.runsOfRow[std::size_t(blockRow)], endRuns = b.runsOfRow[std::size_t(blockRow) + 1];
        if (firstRun == endRuns)
            continue; // opaque all along
        // The pixels whose grid neighbours are not all 0: beyond them no shadow reaches.
        const int firstColumn = std::min(reachOf(gy)[0], reachOf(gy + 1)[0]);
        const int lastColumn = std::max(reachOf(gy)[1], reachOf(gy + 1)[1]);
        if (firstColumn > lastColumn)
            continue;
        const int reachFrom = int(std::lower_bound(b.x0.begin(), b.x0.end(), firstColumn - 1) - b.x0.begin());
        const int reachTo = int(std::upper_bound(b.x0.begin(), b.x0.end(), lastColumn) - b.x0.begin());
        const uint32_t fy = uint32_t(at & 255);
        const uint8_t *upper = row(gy), *lower = row(gy + 1);
        uint32_t *column = b.column.data() + 1; // columns -1 to w + 1
        uint32_t *line = reinterpret_cast<uint32_t *>(image.scanLine(region.top() + y));
        for (int k = firstRun; k < endRuns; k += 2) {
            const int start = std::max({seen.left, reachFrom, b.runs[std::size_t(k)] * f});
            const int end = std::min({seen.right, reachTo, b.runs[std::size_t(k) + 1] * f});
            if (start >= end)
                continue;
            // The grid's two rows around this one blended vertically, over the columns the run
            // samples; each pixel then blends two neighbours of these.
            for (int gx = b.x0[std::size_t(start)]; gx <= b.x0[std::size_t(end) - 1] + 1; ++gx)
                column[gx] = upper[gx] * (256 - fy) + lower[gx] * fy;
            for (int x = start; x < end; ++x) {
                uint32_t &pixel = line[left + x];
                const uint32_t p = pixel;
                const uint32_t rest = 255 - (p >> 24);
                if (rest == 0)
                    continue; // opaque content hides the shadow
                const int gx = b.x0[std::size_t(x)];
                const uint32_t fx = uint32_t(b.fx[std::size_t(x)]);
                const uint32_t cover = (column[gx] * (256 - fx) + column[gx + 1] * fx + (1u << 15)) >> 16;
                if (cover == 0)
                    continue; // beyond the blur's reach
                const uint32_t under = tint[std::min<uint32_t>(cover, 255)];
                if (p == 0) { // nothing drawn here: the shadow alone
                    pixel = under;
                    continue;
                }
                // Destination over: p + under * (1 - alpha of p), per channel.
                uint32_t rb = (under & 0x00ff00ffu) * rest;
                uint32_t ag = ((under >> 8) & 0x00ff00ffu) * rest;
                rb = ((rb + ((rb >> 8) & 0x00ff00ffu) + 0x00800080u) >> 8) & 0x00ff00ffu;
                ag = (ag + ((ag >> 8) & 0x00ff00ffu) + 0x00800080u) & 0xff00ff00u;
                pixel = p + (rb | ag);
            }
        }
    }
}

} // namespace layershadow
