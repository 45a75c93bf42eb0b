// Where a sparse picture may show: every texel that is not transparent black, and every
// texel within the border of one, lies in a rectangle; clear stretches worth leaving out
// are left out.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "CaseNames.h"
#include "kit/BitmapData.h"
#include "kit/InkRects.h"

using kit::BitmapData;
using kit::InkRects;
using kit::PixelRect;

namespace {

// The tile's corner within its sheet, so that the rectangles must be placed from it.
constexpr int X = 30, Y = 20;

struct Picture {
    const char* name;
    std::function<void(BitmapData&)> paint;
    int border;
    size_t rects;  // how many rectangles are expected
    long most;     // texels they may cover at most
    friend void PrintTo(const Picture& p, std::ostream* os) { *os << p.name; }
};

const Picture kPictures[] = {
    {"clear", [](BitmapData&) {}, 1, 0, 0},
    {"opaque", [](BitmapData& b) { b.fillRect({X, Y, 160, 96}, 0xFF102030); }, 1, 1, 160 * 96},
    {"a straight ray", [](BitmapData& b) { b.fillRect({X + 40, Y, 6, 96}, 0x40FFFFFF); }, 1, 1, 8 * 96},
    {"a smoothed ray", [](BitmapData& b) { b.fillRect({X + 40, Y, 6, 96}, 0x40FFFFFF); }, 2, 1, 10 * 96},
    {"two glows far apart", [](BitmapData& b) {
         b.fillRect({X + 10, Y + 10, 8, 8}, 0x80FFE080);
         b.fillRect({X + 140, Y + 80, 8, 8}, 0x80FFE080);
     }, 1, 2, 2 * 16 * 12},
    {"a faint texel in the corner", [](BitmapData& b) { b.setPixel32(X + 159, Y + 95, 0x01000000); }, 1, 1, 4 * 8},
};

class InkOf : public ::testing::TestWithParam<Picture> {};

TEST_P(InkOf, CoversEveryTexelThatMayPaintAndLeavesTheSkyOut) {
    const Picture& p = GetParam();
    // The sheet shows light around the tile too, which does not count.
    auto sheet = BitmapData::create(200, 120, true, 0);
    sheet->fillRect({0, 0, 200, 120}, 0xFFFFFFFF);
    sheet->fillRect({X, Y, 160, 96}, 0);
    p.paint(*sheet);
    const PixelRect source{X, Y, X + 160, Y + 96};
    std::vector<PixelRect> rects = InkRects::of(*sheet, source, p.border);
    EXPECT_EQ(rects.size(), p.rects) << p.name;
    long area = 0;
    for (const PixelRect& r : rects) {
        EXPECT_EQ(r.intersected(source), r) << p.name << ": within the tile";
        area += long(r.x1 - r.x0) * (r.y1 - r.y0);
    }
    EXPECT_LE(area, p.most) << p.name;
    for (int y = source.y0; y < source.y1; ++y)
        for (int x = source.x0; x < source.x1; ++x) {
            bool near = false;  // a texel of the tile that may paint lies within the border
            for (int v = std::max(source.y0, y - p.border); v <= std::min(source.y1 - 1, y + p.border); ++v)
                for (int u = std::max(source.x0, x - p.border); u <= std::min(source.x1 - 1, x + p.border); ++u)
                    near |= sheet->getPixel32(u, v) != 0;
            if (!near) continue;
            bool covered = false;
            for (const PixelRect& r : rects) covered |= x >= r.x0 && x < r.x1 && y >= r.y0 && y < r.y1;
            ASSERT_TRUE(covered) << p.name << ": texel (" << x << ", " << y << ")";
        }
}

INSTANTIATE_TEST_SUITE_P(Pictures, InkOf, ::testing::ValuesIn(kPictures), test_names::ByName{});

} // namespace
