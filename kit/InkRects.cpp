#include "kit/InkRects.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "kit/BitmapData.h"

namespace kit {

namespace {

// Per texel row of the source, which columns may paint: a texel that is not transparent
// black, or one within `border` texels of such a texel.
struct Occupancy {
    int columns = 0, rows = 0;
    std::vector<uint8_t> paints;
    uint8_t* row(int r) { return paints.data() + static_cast<size_t>(r) * columns; }
    const uint8_t* row(int r) const { return paints.data() + static_cast<size_t>(r) * columns; }
};

Occupancy occupancyOf(const BitmapData& pixels, const PixelRect& s, int border) {
    Occupancy o;
    o.columns = s.x1 - s.x0;
    o.rows = s.y1 - s.y0;
    o.paints.assign(static_cast<size_t>(o.columns) * o.rows, 0);
    for (int r = 0; r < o.rows; ++r) {
        const uint32_t* px = pixels.row(s.y0 + r) + s.x0;
        for (int c = 0; c < o.columns; ++c) {
            if (px[c] == 0) continue;
            for (int q = std::max(0, r - border); q <= std::min(o.rows - 1, r + border); ++q)
                std::fill(o.row(q) + std::max(0, c - border), o.row(q) + std::min(o.columns, c + border + 1), 1);
        }
    }
    return o;
}

// The columns where any row of [r0, r1) may paint.
void bandColumns(const Occupancy& o, int r0, int r1, std::vector<uint8_t>& any) {
    any.assign(static_cast<size_t>(o.columns), 0);
    for (int r = r0; r < r1; ++r) {
        const uint8_t* p = o.row(r);
        for (int c = 0; c < o.columns; ++c) any[static_cast<size_t>(c)] |= p[c];
    }
}

// The runs of columns that may paint in one band, runs closer than `bridge` columns taken as one.
void runsOf(const std::vector<uint8_t>& any, int r0, int r1, int bridge, std::vector<PixelRect>& out) {
    const int columns = static_cast<int>(any.size());
    for (int c = 0; c < columns;) {
        if (!any[static_cast<size_t>(c)]) {
            ++c;
            continue;
        }
        int end = c + 1, k = end;
        for (; k < columns; ++k) {
            if (any[static_cast<size_t>(k)])
                end = k + 1;
            else if (k - end + 1 > bridge)
                break;
        }
        out.push_back({c, r0, end, r1});
        c = k;
    }
}

// Bands of `band` rows, each cut into its runs; a band whose runs are those of the band
// above lengthens its rectangles instead.
std::vector<PixelRect> bandsOf(const std::vector<std::vector<uint8_t>>& bands, int band, int rows, int bridge) {
    std::vector<PixelRect> out;
    size_t above = 0, aboveEnd = 0;
    for (size_t b = 0; b < bands.size(); ++b) {
        int r0 = static_cast<int>(b) * band, r1 = std::min(rows, r0 + band);
        size_t first = out.size();
        runsOf(bands[b], r0, r1, bridge, out);
        bool same = out.size() - first == aboveEnd - above && out.size() > first;
        for (size_t k = 0; same && k < out.size() - first; ++k)
            same = out[first + k].x0 == out[above + k].x0 && out[first + k].x1 == out[above + k].x1;
        if (same) {
            for (size_t k = 0; k < out.size() - first; ++k) out[above + k].y1 = r1;
            out.resize(first);
        } else {
            above = first;
            aboveEnd = out.size();
        }
    }
    return out;
}

} // namespace

std::vector<PixelRect> InkRects::of(const BitmapData& pixels, const PixelRect& source, int border) {
    if (source.isEmpty()) return {};
    Occupancy o = occupancyOf(pixels, source, border);
    const long rectCost = std::max(1L, long(o.columns) * o.rows / kRectShare);
    std::vector<PixelRect> best;
    long bestCost = std::numeric_limits<long>::max();
    std::vector<std::vector<uint8_t>> bands;
    for (int band = 4;; band *= 2) {
        band = std::min(band, o.rows);
        bands.resize(static_cast<size_t>((o.rows + band - 1) / band));
        for (size_t b = 0; b < bands.size(); ++b)
            bandColumns(o, static_cast<int>(b) * band, std::min(o.rows, static_cast<int>(b + 1) * band), bands[b]);
        for (int bridge = 0; bridge < o.columns; bridge = bridge * 2 + 1) {
            std::vector<PixelRect> rects = bandsOf(bands, band, o.rows, bridge);
            long cost = 0;
            for (const PixelRect& r : rects) cost += long(r.x1 - r.x0) * (r.y1 - r.y0) + rectCost;
            if (cost < bestCost) bestCost = cost, best = std::move(rects);
        }
        if (band == o.rows) break;
    }
    for (PixelRect& r : best) r = {source.x0 + r.x0, source.y0 + r.y0, source.x0 + r.x1, source.y0 + r.y1};
    return best;
}

} // namespace kit
