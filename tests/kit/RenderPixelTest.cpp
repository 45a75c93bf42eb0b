// The pixel contract of the renderer, checked on tiny buffers.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "kit/BitmapData.h"
#include "kit/Graphics.h"
#include "kit/GraphicsCache.h"
#include "kit/Rasterizer.h"
#include "kit/RenderTarget.h"
#include "kit/Tilesheet.h"

using kit::BitmapData;
using kit::ColorTransform;
using kit::Graphics;
using kit::GraphicsCache;
using kit::Matrix;
using kit::PixelRect;
using kit::Point;
using kit::Rectangle;
using kit::RenderTarget;
using kit::Tilesheet;

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Renders into a transparent w × h bitmap and returns it.
BitmapData paint(const Graphics& g, int w, int h, const Matrix& world = {}, const ColorTransform& ct = {}) {
    BitmapData out(w, h, true, 0);
    RenderTarget target(out);
    g.render(target, world, ct);
    return out;
}

// Rows of the bitmap as text: '.' for a clear pixel, otherwise the letter the colour is given in `key`.
std::vector<std::string> picture(const BitmapData& b, const std::vector<std::pair<char, uint32_t>>& key = {}) {
    std::vector<std::string> rows;
    for (int y = 0; y < b.height(); ++y) {
        std::string row;
        for (int x = 0; x < b.width(); ++x) {
            uint32_t c = b.getPixel32(x, y);
            char ch = c == 0 ? '.' : '?';
            for (auto [k, v] : key)
                if (v == c) ch = k;
            if (ch == '?' && key.empty()) ch = '#';
            row += ch;
        }
        rows.push_back(row);
    }
    return rows;
}

// A 2 × 2 texture: A B / C D.
constexpr uint32_t A = 0xFFFF0000, B = 0xFF00FF00, C = 0xFF0000FF, D = 0xFFFFFFFF;
const std::vector<std::pair<char, uint32_t>> kTexKey{{'A', A}, {'B', B}, {'C', C}, {'D', D}};

std::shared_ptr<BitmapData> texture2x2() {
    auto t = BitmapData::create(2, 2, true, 0);
    t->setPixel32(0, 0, A);
    t->setPixel32(1, 0, B);
    t->setPixel32(0, 1, C);
    t->setPixel32(1, 1, D);
    return t;
}

// A w × h texture of pseudo-random colours: `pixel` makes each from its place and the next
// number of a fixed sequence started at `seed`.
template <class Pixel>
std::shared_ptr<BitmapData> noiseTexture(int w, int h, uint32_t seed, Pixel pixel) {
    auto tex = BitmapData::create(w, h, true, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            seed = seed * 1103515245u + 12345u;
            tex->setPixel32(x, y, pixel(x, y, seed));
        }
    return tex;
}

bool near(uint32_t a, uint32_t b, int tolerance = 1) {
    for (int s = 0; s < 32; s += 8)
        if (std::abs(int((a >> s) & 0xFF) - int((b >> s) & 0xFF)) > tolerance) return false;
    return true;
}

// Stops the test at the first pixel where `got` differs from `want`, saying which case it is.
void assertSamePixels(const BitmapData& got, const BitmapData& want, const std::string& what) {
    const uint32_t *a = got.data(), *b = want.data(), *end = a + size_t(got.width()) * got.height();
    auto [at, _] = std::mismatch(a, end, b);
    ASSERT_EQ(at, end) << what << ", at " << (at - a) % got.width() << "," << (at - a) / got.width();
}

} // namespace

struct CoverageCase {
    const char* name;
    Rectangle rect;
    Matrix world;
    std::vector<std::string> expected;
};

class RenderCoverage : public testing::TestWithParam<CoverageCase> {};

// A fill covers the pixels whose centres lie in [x0, x1) × [y0, y1) after the transform,
// whether the transform keeps axes aligned or not.
TEST_P(RenderCoverage, CoversPixelCentresHalfOpen) {
    const CoverageCase& c = GetParam();
    Graphics g;
    g.beginFill(0xFFFFFF);
    g.drawRect(c.rect.x, c.rect.y, c.rect.width, c.rect.height);
    EXPECT_EQ(picture(paint(g, 6, 3, c.world)), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Fills, RenderCoverage,
    testing::Values(
        CoverageCase{"whole", {1, 0, 2, 1}, {}, {".##...", "......", "......"}},
        CoverageCase{"halfOffset", {0.5, 0.5, 2, 2}, {}, {"##....", "##....", "......"}},
        CoverageCase{"fractionalInside", {0.4, 0, 1.2, 1}, {}, {"##....", "......", "......"}},
        CoverageCase{"fractionalPastCentre", {0.6, 0.6, 1, 1}, {}, {"......", ".#....", "......"}},
        CoverageCase{"endsOnCentre", {1, 0, 0.5, 1}, {}, {"......", "......", "......"}},
        CoverageCase{"negativeSize", {3, 1, -2, -1}, {}, {".##...", "......", "......"}},
        CoverageCase{"scaledShifted", {0, 0, 1, 1}, {2, 0, 0, 2, 0.5, -0.5}, {"##....", "......", "......"}},
        CoverageCase{"mirrored", {0, 0, 2, 1}, {-1, 0, 0, 1, 4, 1}, {"......", "..##..", "......"}},
        // Rotated a quarter turn: (x, y) -> (3 - y, x); the box [1, 3) × [0, 2) in the target.
        CoverageCase{"quarterTurn", {0, 0, 2, 2}, {0, 1, -1, 0, 3, 0}, {".##...", ".##...", "......"}},
        // Edges through pixel centres: the target box [0.5, 2.5) × [1, 2).
        CoverageCase{"quarterTurnOnCentres", {1, 0.5, 1, 2}, {0, 1, -1, 0, 3, 0}, {"......", "##....", "......"}},
        CoverageCase{"quarterTurnFractional", {0.5, 0.4, 1.1, 2.2}, {0, 1, -1, 0, 3, 0}, {"###...", "###...", "......"}},
        CoverageCase{"skewed", {0, 0, 2, 3}, {1, 0, 1, 1, 0, 0}, {"##....", ".##...", "..##.."}}),
    [](const auto& info) { return info.param.name; });

TEST(RenderFill, SkewedShapesAndSharedEdgesPaintEachPixelOnce) {
    // Two triangles sharing a diagonal: translucent, so a pixel painted twice would show.
    Graphics g;
    g.beginFill(0xFFFFFF, 0.5);
    g.drawTriangles({0.3, 0.2, 5.7, 0.9, 5.1, 4.8, 0.6, 4.4}, {0, 1, 2, 0, 2, 3});
    BitmapData out = paint(g, 6, 5);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 6; ++x) {
            uint32_t c = out.getPixel32(x, y);
            EXPECT_TRUE(c == 0 || near(c, 0x80FFFFFF)) << x << "," << y << " " << std::hex << c;
        }
    EXPECT_NE(out.getPixel32(3, 2), 0u);
}

// A path's edges through pixel centres: the top and left edges take the pixels whose
// centres they pass through, the bottom and right edges do not.
TEST(RenderFill, PolygonEdgesOnPixelCentresAreHalfOpen) {
    Graphics g;
    g.beginFill(0xFFFFFF);
    g.moveTo(0, 0.5);
    g.lineTo(5, 0.5);
    g.lineTo(3, 2.5);
    g.lineTo(1, 2.5);
    g.endFill();
    EXPECT_EQ(picture(paint(g, 6, 4)), (std::vector<std::string>{"#####.", "####..", "......", "......"}))
        << "the bottom edge lies on the centres of row 2, which stays empty";

    // A vertex on a row of centres, mid-side: the edge that ends there must not count
    // beside the one that starts there, or that row loses its crossing.
    Graphics h;
    h.beginFill(0xFFFFFF);
    h.moveTo(0, 0.5);
    h.lineTo(4, 0.5);
    h.lineTo(4, 4.5);
    h.lineTo(0, 4.5);
    h.lineTo(0, 2.5);
    h.endFill();
    EXPECT_EQ(picture(paint(h, 6, 5)), (std::vector<std::string>{"####..", "####..", "####..", "####..", "......"}));
}

TEST(RenderFill, PolygonOutlinesFillEvenOddAndStroke) {
    Graphics g;
    g.beginFill(0xFFFFFF);
    for (auto [x0, y0, x1, y1] : {std::array{0.0, 0.0, 5.0, 5.0}, std::array{2.0, 2.0, 3.0, 3.0}}) {
        g.moveTo(x0, y0);
        g.lineTo(x1, y0);
        g.lineTo(x1, y1);
        g.lineTo(x0, y1);
    }
    g.endFill();
    EXPECT_EQ(picture(paint(g, 6, 5)), (std::vector<std::string>{"#####.", "#####.", "##.##.", "#####.", "#####."}));

    Graphics line;
    line.lineStyle(1, 0xFF0000);
    line.moveTo(0, 1.5);
    line.lineTo(4, 1.5);
    EXPECT_EQ(picture(paint(line, 6, 3), {{'R', 0xFFFF0000}}), (std::vector<std::string>{"......", "RRRR..", "......"}))
        << "a one-pixel line through pixel centres paints that row, with square ends half a pixel long";

    Graphics corner;  // a translucent polyline paints its joins once
    corner.lineStyle(1, 0xFFFFFF, 0.5);
    corner.moveTo(0.5, 0.5);
    corner.lineTo(3.5, 0.5);
    corner.lineTo(3.5, 2.5);
    BitmapData out = paint(corner, 5, 3);
    EXPECT_EQ(out.getPixel32(3, 0), out.getPixel32(1, 0));
    EXPECT_EQ(out.getPixel32(3, 0), out.getPixel32(3, 2));
}

TEST(RenderFill, RectOutlineAndCircle) {
    Graphics g;
    g.lineStyle(1, 0x00FF00);
    g.drawRect(0.5, 0.5, 4, 3);
    EXPECT_EQ(picture(paint(g, 6, 5), {{'G', 0xFF00FF00}}),
              (std::vector<std::string>{"GGGGG.", "G...G.", "G...G.", "GGGGG.", "......"}));

    Graphics circle;
    circle.beginFill(0xFFFFFF);
    circle.drawCircle(3, 3, 2);
    EXPECT_EQ(picture(paint(circle, 6, 6)),
              (std::vector<std::string>{"......", "..##..", ".####.", ".####.", "..##..", "......"}));
}

struct BitmapFillCase {
    const char* name;
    Matrix m;
    bool repeat;
    std::vector<std::string> expected;
};

class RenderBitmapFill : public testing::TestWithParam<BitmapFillCase> {};

// Nearest sampling reads texel (floor(u), floor(v)) of the pixel centre mapped back through the matrix.
TEST_P(RenderBitmapFill, SamplesNearestTexel) {
    const BitmapFillCase& c = GetParam();
    Graphics g;
    g.beginBitmapFill(texture2x2(), c.m, c.repeat);
    g.drawRect(0, 0, 5, 2);
    EXPECT_EQ(picture(paint(g, 5, 2), kTexKey), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Fills, RenderBitmapFill,
    testing::Values(BitmapFillCase{"repeat", {}, true, {"ABABA", "CDCDC"}},
                    BitmapFillCase{"clampedEdges", {}, false, {"ABBBB", "CDDDD"}},
                    BitmapFillCase{"scaledShifted", {2, 0, 0, 1, 1.5, 0}, true, {"BAABB", "DCCDD"}},
                    BitmapFillCase{"scaled", Matrix::scaling(2, 1), true, {"AABBA", "CCDDC"}},
                    BitmapFillCase{"mirrored", {-1, 0, 0, 1, 2, 0}, true, {"BABAB", "DCDCD"}},
                    BitmapFillCase{"mirroredCell", {-1, 0, 0, 1, 2, 0}, false, {"BAAAA", "DCCCC"}},
                    BitmapFillCase{"halfScale", Matrix::scaling(0.5, 0.5), true, {"DDDDD", "DDDDD"}},
                    BitmapFillCase{"flippedRows", {1, 0, 0, -1, 0, 2}, true, {"CDCDC", "ABABA"}}),
    [](const auto& info) { return info.param.name; });

TEST(RenderBitmapFill, SmoothingBlendsOnlyWhenAsked) {
    auto tex = BitmapData::create(2, 1, true, 0);
    tex->setPixel32(0, 0, 0xFF000000);
    tex->setPixel32(1, 0, 0xFFFFFFFF);
    for (bool smooth : {false, true}) {
        Graphics g;
        g.beginBitmapFill(tex, Matrix::scaling(2, 1), false, smooth);
        g.drawRect(0, 0, 4, 1);
        BitmapData out = paint(g, 4, 1);
        // Pixel 1's centre maps to u = 0.75, a quarter of the way between the texel centres.
        if (smooth)
            EXPECT_TRUE(near(out.getPixel32(1, 0), 0xFF404040, 2)) << std::hex << out.getPixel32(1, 0);
        else
            EXPECT_EQ(out.getPixel32(1, 0), 0xFF000000u);
        EXPECT_EQ(out.getPixel32(0, 0), 0xFF000000u);
        EXPECT_EQ(out.getPixel32(3, 0), 0xFFFFFFFFu);
        // The same fill turned a quarter turn runs down column 0 and samples alike.
        BitmapData turned = paint(g, 1, 4, {0, 1, -1, 0, 1, 0});
        EXPECT_EQ(turned.getPixel32(0, 1), out.getPixel32(1, 0));
        EXPECT_EQ(turned.getPixel32(0, 3), 0xFFFFFFFFu);
    }
}

TEST(RenderBitmapFill, SmoothAlignedFastPathMatchesGeneralSampler) {
    // The axis-aligned bilinear path is checked against the general one, reached through a skew
    // far too small to move any sample.
    auto tex = noiseTexture(5, 3, 7, [](int x, int y, uint32_t r) { return (x + y) % 4 == 0 ? 0 : r | 0x20000000u; });
    ColorTransform tint;
    tint.redMultiplier = 0.25;
    tint.greenMultiplier = 0.75;
    tint.alphaMultiplier = 0.9;
    ColorTransform offsets;
    offsets.blueOffset = 40;
    for (bool repeat : {true, false})
        for (const ColorTransform& ct : {ColorTransform{}, tint, offsets}) {
            Graphics g;
            g.beginBitmapFill(tex, {1.7, 0, 0, 2.3, 0.4, -0.6}, repeat, true);
            g.drawRect(0, 0, 9, 7);
            BitmapData aligned = paint(g, 24, 18, {2, 0, 0, 2, 0.25, 0.5}, ct);
            BitmapData general = paint(g, 24, 18, {2, 0, 1e-13, 2, 0.25, 0.5}, ct);
            // Compared as stored (premultiplied): the two interpolate in a different order.
            for (int i = 0; i < 24 * 18; ++i)
                ASSERT_TRUE(near(aligned.data()[i], general.data()[i], 2))
                    << i << std::hex << " " << aligned.data()[i] << " " << general.data()[i];
        }
}

TEST(RenderBitmapFill, NearestAlignedFastPathMatchesGeneralSampler) {
    // A magnified row is sampled, tinted and laid in one pass; the general sampler, reached
    // through a skew far too small to move any sample, takes each step apart. Over a
    // translucent ground, through tints, across the seam of a repeated texture and over
    // rows that end in a part of a block.
    // Clear, opaque and translucent texels side by side.
    auto tex = noiseTexture(37, 3, 11, [](int x, int, uint32_t r) {
        uint32_t alpha = x % 5 == 0 ? 0 : x % 5 == 1 ? 0xFF : (r >> 24) | 1;
        return (alpha << 24) | (r & 0xFFFFFF);
    });
    ColorTransform tint;
    tint.redMultiplier = 0.25;
    tint.alphaMultiplier = 0.6;
    ColorTransform offsets;
    offsets.blueOffset = 40;
    const std::pair<const char*, ColorTransform> tints[] = {{"plain", {}}, {"tinted", tint}, {"offset", offsets}};
    for (bool repeat : {true, false})
        for (double scale : {2.0, 1.5, 3.0})
            for (const auto& [tinted, ct] : tints) {
                Graphics g;
                g.beginFill(0x336699, 0.5);
                g.drawRect(0, 0, 101, 6);
                g.beginBitmapFill(tex, {scale, 0, 0, 2, 0.25, 0}, repeat, false);
                g.drawRect(3, 0, 98, 6);
                BitmapData aligned = paint(g, 101, 6, {}, ct);
                BitmapData general = paint(g, 101, 6, {1, 0, 1e-13, 1, 0, 0}, ct);
                std::string what = std::string(tinted) + (repeat ? ", repeated" : ", clamped") + ", magnified " +
                                   std::to_string(scale);
                ASSERT_NO_FATAL_FAILURE(assertSamePixels(aligned, general, what));
            }
}

TEST(RenderBitmapFill, TrianglesMapNormalizedUvs) {
    Graphics g;
    g.beginBitmapFill(texture2x2());
    // A 4 × 4 square showing the whole texture, in two triangles, the second one mirrored left to right.
    g.drawTriangles({0, 0, 4, 0, 4, 4, 0, 4}, {0, 1, 2, 0, 2, 3}, {0, 0, 1, 0, 1, 1, 0, 1});
    EXPECT_EQ(picture(paint(g, 4, 4), kTexKey), (std::vector<std::string>{"AABB", "AABB", "CCDD", "CCDD"}));
}

namespace {
// A 6 × 2 sheet: tile 0 is the red 2 × 2 square at the left, tile 1 the 2 × 2 green one
// with a blue column beside it, tile 2 a half-transparent 2 × 2 white square.
Tilesheet sheet3() {
    auto bmp = BitmapData::create(6, 2, true, 0);
    bmp->fillRect({0, 0, 2, 2}, 0xFFFF0000);
    bmp->fillRect({2, 0, 1, 2}, 0xFF00FF00);
    bmp->fillRect({3, 0, 1, 2}, 0xFF0000FF);
    bmp->fillRect({4, 0, 2, 2}, 0x80FFFFFF);
    Tilesheet s(bmp);
    s.addTileRect({0, 0, 2, 2});
    s.addTileRect({2, 0, 2, 2});
    s.addTileRect({4, 0, 2, 2}, Point{1, 1});
    return s;
}
const std::vector<std::pair<char, uint32_t>> kTileKey{{'R', 0xFFFF0000}, {'G', 0xFF00FF00}, {'B', 0xFF0000FF}};
} // namespace

TEST(RenderTiles, PlacesScalesAndStacksTilesInOrder) {
    Tilesheet s = sheet3();
    EXPECT_EQ(s.tileCount(), 3);
    Graphics g;
    g.drawTiles(s, {0, 0, 0, 1, 1, 1, 99, 0, 0});  // the second covers part of the first; id 99 is not a tile
    EXPECT_EQ(picture(paint(g, 4, 3), kTileKey), (std::vector<std::string>{"RR..", "RGB.", ".GB."}));

    Graphics scaled;
    scaled.drawTiles(s, {0.5f, 0, 1, 2, 2.5f, 0, 0, 0.5f}, false, Graphics::TILE_SCALE);
    // Scale 2 from x = 0.5: pixel centres 0.5..3.5 map to u = 0, 0.5, 1, 1.5, texels 0, 0, 1, 1;
    // scale 0.5 at (2.5, 0) covers the single pixel (2, 0).
    EXPECT_EQ(picture(paint(scaled, 6, 4), kTileKey),
              (std::vector<std::string>{"GGRB..", "GGBB..", "GGBB..", "GGBB.."}));
}

TEST(RenderTiles, CentrePointMirrorAndAlpha) {
    Tilesheet s = sheet3();
    Graphics g;
    g.drawTiles(s, {0, 0, 1, 2, 2, 2});  // tile 2 is centred on (2, 2): it covers [1, 3) × [1, 3)
    BitmapData out = paint(g, 4, 4);
    EXPECT_EQ(out.getPixel32(0, 0), 0xFF00FF00u);
    EXPECT_TRUE(near(out.getPixel32(1, 1), 0xFF8080FF)) << std::hex << out.getPixel32(1, 1);  // white at half alpha over blue
    EXPECT_TRUE(near(out.getPixel32(2, 2), 0x80FFFFFF)) << std::hex << out.getPixel32(2, 2);  // over nothing
    EXPECT_EQ(out.getPixel32(3, 3), 0u);

    // A texel of an opaque tile made translucent blends from then on.
    Graphics red;
    red.drawTiles(s, {0, 0, 0, 2}, false, Graphics::TILE_SCALE);
    BitmapData under(4, 4, true, 0xFF0000FF);
    RenderTarget t(under);
    red.render(t, {}, {});
    EXPECT_EQ(under.getPixel32(1, 1), 0xFFFF0000u);
    s.bitmap()->setPixel32(0, 0, 0x00000000);
    BitmapData fresh(4, 4, true, 0xFF0000FF);
    RenderTarget t2(fresh);
    red.render(t2, {}, {});
    EXPECT_EQ(fresh.getPixel32(1, 1), 0xFF0000FFu) << "a clear texel leaves what is under it";
    EXPECT_EQ(fresh.getPixel32(2, 2), 0xFFFF0000u);
    s.bitmap()->setPixel32(0, 0, 0xFFFF0000);

    Graphics mirrored;
    mirrored.drawTiles(s, {0, 0, 1});
    EXPECT_EQ(picture(paint(mirrored, 2, 1, {-1, 0, 0, 1, 2, 0}), kTileKey), (std::vector<std::string>{"BG"}));
}

TEST(RenderTiles, SmoothingStaysInsideTheTile) {
    Tilesheet s = sheet3();
    Graphics g;
    g.drawTiles(s, {0, 0, 0, 4}, true, Graphics::TILE_SCALE);  // the red tile at scale 4, smoothed
    BitmapData out = paint(g, 8, 8);
    // Its right edge must not pick up the green texel beside it on the sheet.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) ASSERT_EQ(out.getPixel32(x, y), 0xFFFF0000u) << x << "," << y;
}

// A large translucent tile is painted only within the rectangles of its ink, and there
// leaving out its blocks of clear texels; what it paints must be what painting it whole
// paints, wherever its few texels lie (at the edges of blocks, in the last partial block)
// and however it is placed, scaled or smoothed: the first time and once its ink is known.
TEST(RenderTiles, ALargeTileLeavesOutOnlyWhatPaintsNothing) {
    auto sheet = BitmapData::create(85, 70, true, 0);
    for (auto [x, y] : {std::pair{15, 3}, {16, 20}, {31, 31}, {47, 64}, {84, 69}, {40, 40}, {0, 47}})
        sheet->setPixel32(x, y, 0xC0FF8040);
    Tilesheet tiles(sheet);
    tiles.addTileRect({0, 0, 85, 70});
    struct Case {
        const char* name;
        double x, y, scale;
        bool smooth;
        ColorTransform ct;
    };
    ColorTransform faded;
    faded.alphaMultiplier = 0.4;
    ColorTransform offset;
    offset.alphaOffset = 40;  // clear texels show: nothing may be left out
    for (const Case& c : {Case{"whole", 0, 0, 4, false, {}}, Case{"magnified", 0.3, 0.7, 4.3, false, {}},
                          Case{"small", 1.6, 0.2, 0.7, false, {}}, Case{"mirrored", 590, 490.3, -4.1, false, {}},
                          Case{"smoothed", 0.45, 0.15, 4.4, true, {}}, Case{"faded", 0.2, 0.6, 4.05, false, faded},
                          Case{"offset", 0.5, 0.5, 4.2, false, offset}, Case{"fifths", 0, 0, 5, false, {}},
                          Case{"sevenths", 0, 0, 7, false, {}}, Case{"doubled", 0, 0, 2, false, {}},
                          Case{"doubled, smoothed and faded", 0.25, 0.5, 2.3, true, faded}})
    for (double shift : {0.0, 0.13, 0.37, 0.5, 0.71, 0.9}) {  // where the edges of blocks fall between pixels
        Graphics g;
        g.drawTiles(tiles, {float(c.x + shift), float(c.y + shift), 0, float(c.scale)}, c.smooth,
                    Graphics::TILE_SCALE);
        // The tile painted whole, as one span of pixels from one paint.
        BitmapData whole(600, 500, true, 0xFF204060);
        RenderTarget w(whole);
        const double scale = float(c.scale);  // as the tile keeps them
        Matrix toTarget{scale, 0, 0, scale, float(c.x + shift), float(c.y + shift)};
        Rectangle r = toTarget.transformRect({0, 0, 85, 70});
        kit::Paint p = kit::Paint::bitmap(*sheet, {}, false, c.smooth, c.ct);
        p.source = {0, 0, 85, 70};
        p.inverse = toTarget.inverted();
        kit::Rasterizer::fillPixels(w, RenderTarget::coveredPixels(r.x, r.y, r.right(), r.bottom()), p);
        for (int time = 1; time <= 2; ++time) {
            BitmapData got(600, 500, true, 0xFF204060);
            RenderTarget t(got);
            g.render(t, {}, c.ct);
            std::string what = std::string(c.name) + " shifted " + std::to_string(shift) + ", painted " +
                               std::to_string(time) + " times";
            ASSERT_NO_FATAL_FAILURE(assertSamePixels(got, whole, what));
        }
    }
}

// Pixels put on a tile's clear texels after its ink was found show the next time it is painted.
TEST(RenderTiles, ATilesInkFollowsItsSheetsPixels) {
    auto sheet = BitmapData::create(80, 80, true, 0);
    sheet->setPixel32(10, 10, 0xFF00FF00);
    Tilesheet tiles(sheet);
    tiles.addTileRect({0, 0, 80, 80});
    Graphics g;
    g.drawTiles(tiles, {0, 0, 0, 2}, false, Graphics::TILE_SCALE);
    for (int time = 0; time < 2; ++time) {
        BitmapData out = paint(g, 160, 160);
        EXPECT_EQ(out.getPixel32(20, 20), 0xFF00FF00u);
        EXPECT_EQ(out.getPixel32(140, 140), 0u);
    }
    sheet->setPixel32(70, 70, 0xFFFF0000);
    for (int time = 0; time < 2; ++time) {
        BitmapData out = paint(g, 160, 160);
        EXPECT_EQ(out.getPixel32(140, 140), 0xFFFF0000u) << "painted " << time + 1 << " times since the change";
        EXPECT_EQ(out.getPixel32(20, 20), 0xFF00FF00u);
    }
}

TEST(RenderBitmap, MayPaintTellsClearPixelsFromTheRest) {
    BitmapData b(40, 24, true, 0);
    b.setPixel32(20, 10, 0x01000000);
    EXPECT_FALSE(b.mayPaint({0, 0, 16, 8})) << "all clear";
    EXPECT_TRUE(b.mayPaint({20, 10, 21, 11})) << "the pixel itself";
    EXPECT_FALSE(b.mayPaint({40, 0, 60, 24})) << "beyond the bitmap";
    EXPECT_FALSE(b.mayPaint({30, 10, 20, 11})) << "an empty rectangle";
    b.setPixel32(20, 10, 0);
    b.setPixel32(0, 23, 0xFF000000);
    EXPECT_FALSE(b.mayPaint({16, 8, 24, 16})) << "the summary follows a change of pixels";
    EXPECT_TRUE(b.mayPaint({0, 16, 8, 24}));
    EXPECT_TRUE(BitmapData(4, 4, false, 0).mayPaint({0, 0, 1, 1})) << "an opaque bitmap paints everywhere";
}

// Tiles of a sheet asked over and over, more of them than answers are kept, at multiples
// of their size; then again once a pixel changed.
TEST(RenderBitmap, IsOpaqueAnswersEachRectangleAsItsPixelsAreNow) {
    constexpr int TILE = 64, COLUMNS = 12, ROWS = 8;
    BitmapData b(TILE * COLUMNS, TILE * ROWS, true, 0xFF204060);
    auto tile = [](int i) {
        int x = i % COLUMNS * TILE, y = i / COLUMNS * TILE;
        return PixelRect{x, y, x + TILE, y + TILE};
    };
    for (int i = 0; i < COLUMNS * ROWS; i += 3) b.setPixel32(tile(i).x0 + 5, tile(i).y0 + 7, 0x80102030);
    auto scan = [&b](const PixelRect& r) {
        for (int y = r.y0; y < r.y1; ++y)
            for (int x = r.x0; x < r.x1; ++x)
                if (b.getPixel32(x, y) >> 24 != 255) return false;
        return true;
    };
    auto askAll = [&](const char* when) {
        for (int round = 0; round < 2; ++round)
            for (int i = 0; i < COLUMNS * ROWS; ++i)
                ASSERT_EQ(b.isOpaque(tile(i)), scan(tile(i))) << when << ", tile " << i << ", round " << round;
    };
    askAll("first");
    b.setPixel32(TILE + 1, 1, 0x00000000);  // tile 1 no longer opaque
    b.setPixel32(5, 7, 0xFF000000);         // tile 0 opaque now
    askAll("after a change");
}

TEST(RenderColour, TransformAndAlphaBlendSourceOver) {
    struct Case {
        const char* name;
        uint32_t rgb;
        double alpha;
        ColorTransform ct;
        uint32_t under, expected;
    };
    ColorTransform half;
    half.alphaMultiplier = 0.5;
    ColorTransform dim;
    dim.redMultiplier = dim.greenMultiplier = dim.blueMultiplier = 0.25;
    ColorTransform tint;
    tint.redMultiplier = 0;
    tint.blueOffset = 100;
    tint.greenMultiplier = 2;
    for (const Case& c : {Case{"opaque", 0x336699, 1, {}, 0xFF000000, 0xFF336699},
                          Case{"halfOverBlue", 0xFF0000, 0.5, {}, 0xFF0000FF, 0xFF80007F},
                          Case{"objectAlpha", 0xFF0000, 1, half, 0xFF0000FF, 0xFF80007F},
                          Case{"fillAndObjectAlpha", 0xFFFFFF, 0.5, half, 0xFF000000, 0xFF404040},
                          Case{"multipliers", 0xC8C8C8, 1, dim, 0xFF000000, 0xFF323232},
                          Case{"offsetsClamp", 0x80A0C8, 1, tint, 0xFF000000, 0xFF00FFFF},
                          Case{"overClear", 0xFF0000, 0.5, {}, 0x00000000, 0x80FF0000}}) {
        Graphics g;
        g.beginFill(c.rgb, c.alpha);
        g.drawRect(0, 0, 1, 1);
        auto tex = BitmapData::create(1, 1, true, (uint32_t(std::lround(c.alpha * 255)) << 24) | c.rgb);
        Graphics viaBitmap;
        viaBitmap.beginBitmapFill(tex);
        viaBitmap.drawRect(0, 0, 1, 1);
        for (const Graphics* shape : {&g, &viaBitmap}) {
            BitmapData out(1, 1, true, c.under);
            RenderTarget target(out);
            shape->render(target, {}, c.ct);
            EXPECT_TRUE(near(out.getPixel32(0, 0), c.expected, 2))
                << c.name << (shape == &g ? " solid " : " bitmap ") << std::hex << out.getPixel32(0, 0);
        }
    }
}

TEST(RenderTarget, ClipsNestAndRestore) {
    Graphics g;
    g.beginFill(0xFFFFFF);
    g.drawRect(0, 0, 6, 2);
    BitmapData out(6, 2, true, 0);
    RenderTarget target(out);
    target.pushClip(Rectangle{1.5, 0, 3, 1});  // centres 1.5 .. 3.5 in row 0
    target.pushClip(Rectangle{0, 0, 3, 2});     // narrowed to columns 1, 2
    g.render(target, {}, {});
    target.popClip();
    EXPECT_EQ(target.clip(), (PixelRect{1, 0, 4, 1}));
    EXPECT_EQ(picture(out), (std::vector<std::string>{".##...", "......"}));
    target.popClip();
    target.popClip();  // one pop too many leaves the whole bitmap
    EXPECT_EQ(target.clip(), (PixelRect{0, 0, 6, 2}));
}

TEST(RenderRobustness, NonFiniteCoordinatesDrawNothing) {
    auto tex = texture2x2();
    Tilesheet s(tex);
    s.addTileRect({0, 0, 2, 2});
    std::vector<std::function<void(Graphics&)>> draws{
        [](Graphics& g) { g.beginFill(0xFFFFFF); g.drawRect(kNaN, 0, 2, 2); },
        [](Graphics& g) { g.beginFill(0xFFFFFF); g.drawRect(0, 0, kInf, 2); },
        [](Graphics& g) { g.beginFill(0xFFFFFF); g.drawRect(-kInf, -kInf, kInf, kInf); },
        [](Graphics& g) { g.beginFill(0xFFFFFF); g.moveTo(0, 0); g.lineTo(4, kNaN); g.lineTo(0, 4); },
        [](Graphics& g) { g.lineStyle(1, 0xFFFFFF); g.moveTo(kNaN, 0); g.lineTo(4, 4); },
        [](Graphics& g) { g.beginFill(0xFFFFFF); g.drawCircle(kNaN, 1, 3); },
        [](Graphics& g) { g.beginFill(0xFFFFFF); g.drawTriangles({0, 0, kInf, 0, 0, 4}); },
        [&](Graphics& g) { g.drawTiles(s, {float(kNaN), 0, 0, 0, 0, float(kNaN)}); },
        [&](Graphics& g) { g.drawTiles(s, {0, 0, 0, float(kInf)}, false, Graphics::TILE_SCALE); },
        [&](Graphics& g) { g.beginBitmapFill(tex, {kNaN, 0, 0, 1, 0, 0}); g.drawRect(0, 0, 4, 4); },
    };
    for (size_t i = 0; i < draws.size(); ++i) {
        Graphics g;
        draws[i](g);
        BitmapData out = paint(g, 4, 4);
        BitmapData huge = paint(g, 4, 4, {1e300, 0, 0, 1e300, -1e300, 0});
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x)
                if (i < 9) {
                    ASSERT_EQ(out.getPixel32(x, y), 0u) << "case " << i;
                }
        (void)huge;
        EXPECT_FALSE(g.hitTest(kNaN, 1)) << "case " << i;
    }
    Graphics fine;
    fine.beginFill(0xFFFFFF);
    fine.drawRect(0, 0, 4, 4);
    BitmapData out = paint(fine, 4, 4, {kNaN, 0, 0, 1, 0, 0});
    EXPECT_EQ(out.getPixel32(1, 1), 0u) << "a non-finite world matrix draws nothing";
}

TEST(GraphicsHitTest, PaintedShapesOfAnyAlphaCount) {
    Tilesheet s = sheet3();
    Graphics g;
    g.beginFill(0x000000, 0.01);
    g.drawRect(-320, -224, 640, 448);
    EXPECT_TRUE(g.hitTest(0, 0));
    EXPECT_TRUE(g.hitTest(-320, -224));
    EXPECT_FALSE(g.hitTest(320, 0)) << "the right edge is outside";

    Graphics ring;
    ring.beginFill(0xFFFFFF);
    for (auto [x0, x1] : {std::pair{0.0, 10.0}, std::pair{3.0, 7.0}}) {
        ring.moveTo(x0, x0);
        ring.lineTo(x1, x0);
        ring.lineTo(x1, x1);
        ring.lineTo(x0, x1);
    }
    EXPECT_TRUE(ring.hitTest(1, 5));
    EXPECT_FALSE(ring.hitTest(5, 5)) << "the hole";

    Graphics tiles;
    tiles.drawTiles(s, {10, 10, 0, 1, 20, 20, 2, 1, 0, 0, 1, 0.5f}, false, Graphics::TILE_SCALE);
    EXPECT_TRUE(tiles.hitTest(10.5, 10.5));
    EXPECT_TRUE(tiles.hitTest(19.5, 19.5)) << "centred tile";
    EXPECT_FALSE(tiles.hitTest(1.5, 1.5)) << "past the half-size tile";
    EXPECT_FALSE(tiles.hitTest(12, 12));

    Graphics fill;
    fill.beginBitmapFill(texture2x2());
    fill.drawRect(0, 0, 8, 8);
    fill.endFill();
    fill.lineStyle(2, 0);
    fill.moveTo(20, 0);
    fill.lineTo(30, 0);
    EXPECT_TRUE(fill.hitTest(7.9, 7.9));
    EXPECT_TRUE(fill.hitTest(25, 0.5)) << "strokes count";
    EXPECT_EQ(fill.bounds().x, 0);
    EXPECT_EQ(fill.bounds().right(), 31);

    fill.clear();
    EXPECT_FALSE(fill.hitTest(1, 1));
    EXPECT_TRUE(fill.bounds().isEmpty());
    fill.drawRect(0, 0, 8, 8);  // no fill after clear
    EXPECT_FALSE(fill.hitTest(1, 1));
}

TEST(RenderCache, LayersMatchDirectPaintingAndNoticeChanges) {
    Tilesheet s = sheet3();
    Graphics g;
    std::vector<float> data;
    for (int i = 0; i < 40; ++i) data.insert(data.end(), {float(i % 7) * 1.5f, float(i % 5), float(i % 3)});
    g.drawTiles(s, data);
    g.beginFill(0x00FFFF, 0.5);
    g.drawRect(1.25, 0.5, 4, 3);
    ColorTransform ct;
    ct.greenMultiplier = 0.5;
    auto direct = [&](const Matrix& m) {
        GraphicsCache::setEnabled(false);
        BitmapData out = paint(g, 24, 16, m, ct);
        GraphicsCache::setEnabled(true);
        return out.getPixels(out.rect());
    };
    // The second of two identical frames comes from the layer.
    auto layered = [&](const Matrix& m) {
        paint(g, 24, 16, m, ct);
        return paint(g, 24, 16, m, ct).getPixels({0, 0, 24, 16});
    };
    Matrix m{2, 0, 0, 2, 3.5, 1.25};
    std::vector<uint32_t> expected = direct(m);
    paint(g, 24, 16, m, ct);
    for (int frame = 0; frame < 2; ++frame) EXPECT_EQ(paint(g, 24, 16, m, ct).getPixels({0, 0, 24, 16}), expected);
    EXPECT_GT(GraphicsCache::bytesInUse(), 0u) << "a layer was made";
    Matrix moved = m;
    moved.translate(-3, 2);  // whole pixels: the same layer, elsewhere, partly outside
    expected = direct(moved);
    paint(g, 24, 16, m, ct);
    EXPECT_EQ(paint(g, 24, 16, moved, ct).getPixels({0, 0, 24, 16}), expected);

    s.bitmap()->setPixel32(0, 0, 0xFFFFFF00);  // a change to the sheet shows at once
    expected = direct(moved);
    EXPECT_EQ(layered(moved), expected);
    s.bitmap()->setPixel32(1, 0, 0xFFFFFF00);
    EXPECT_EQ(paint(g, 24, 16, moved, ct).getPixels({0, 0, 24, 16}), direct(moved));
    g.drawRect(0, 0, 1, 1);  // and so does a new command
    expected = direct(moved);
    EXPECT_EQ(layered(moved), expected);
    g.drawRect(1, 0, 1, 1);
    EXPECT_EQ(paint(g, 24, 16, moved, ct).getPixels({0, 0, 24, 16}), direct(moved));
    paint(g, 24, 16, moved, ct);

    BitmapData clipped(24, 16, true, 0);
    RenderTarget target(clipped);
    target.pushClip(PixelRect{5, 3, 9, 7});
    g.render(target, moved, ct);
    EXPECT_EQ(clipped.getPixel32(4, 4), 0u) << "a layer keeps to the clip";
    EXPECT_NE(clipped.getPixel32(5, 4), 0u);
    g.clear();
    EXPECT_EQ(paint(g, 24, 16, moved, ct).getPixel32(5, 4), 0u);
}

namespace {

// A scene painted over a patterned 64 x 1100 picture, with shades held back as veils or
// painted at once.
std::vector<uint32_t> paintScene(const std::function<void(RenderTarget&)>& scene, bool holdsVeils,
                                 bool reusesRows = false) {
    constexpr int kW = 64, kH = 1100;
    BitmapData out(kW, kH, true, 0);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) out.setPixel32(x, y, 0x60000000u * ((x + y) % 3) + 0x1F0000u * (x % 7) + uint32_t(y % 251));
    {
        RenderTarget target(out);
        target.holdsVeils = holdsVeils;
        if (reusesRows) target.reuseRows();
        scene(target);
    }
    return out.getPixels(out.rect());
}

} // namespace

// A shade over the whole picture or a part of it, held back and laid with what is painted
// next, leaves every pixel as painting it at once does, whatever comes next (within the
// shade, across its edges or beside it) or nothing at all.
TEST(RenderVeil, AHeldShadePaintsAsAShadePaintedAtOnce) {
    Graphics shade, part;
    shade.beginFill(0x204060, 0.5);
    shade.drawRect(-1, -1, 70, 1200);
    part.beginFill(0x102030, 0.75);
    part.drawRect(7, 30, 41, 700);
    auto texels = BitmapData::create(4, 4, true, 0);
    for (int i = 0; i < 16; ++i) texels->setPixel32(i % 4, i / 4, (uint32_t(i * 17) << 24) | 0x80FF20u);
    auto opaque = BitmapData::create(3, 3, false, 0xFF336699);
    // Opaque for twelve columns, then translucent and clear: runs of opaque pixels, of
    // translucent ones and both in one stretch.
    auto patchy = BitmapData::create(16, 2, true, 0);
    for (int x = 0; x < 16; ++x)
        for (int y = 0; y < 2; ++y) patchy->setPixel32(x, y, x < 12 ? 0xFF20A040u : (x < 15 ? 0x80FF8000u : 0));
    auto fillWith = [](std::shared_ptr<BitmapData> b, bool smooth, const Rectangle& r) {
        Graphics g;
        g.beginBitmapFill(std::move(b), Matrix{3, 0, 0, 3, 1, 2}, true, smooth);
        g.drawRect(r.x, r.y, r.width, r.height);
        return g;
    };
    Graphics faded = fillWith(texels, false, {5, 7, 40, 1000}), smooth = fillWith(texels, true, {0, 0, 64, 1100}),
             solid = fillWith(opaque, false, {10, 20, 30, 600}), partly = fillWith(patchy, false, {0, 0, 64, 900});
    Graphics green, tinted, triangle, many, twisted;
    twisted.beginBitmapFill(texels, Matrix{2.4, 1.8, -1.8, 2.4, 5, 5});
    twisted.drawRect(2, 30, 50, 900);
    green.beginFill(0x00FF00, 1);
    green.drawRect(3, 3, 20, 20);
    tinted.beginFill(0xFF0000, 0.25);
    tinted.drawRect(8, 100, 50, 900);
    triangle.beginFill(0x0000FF, 0.75);
    triangle.moveTo(2, 2);
    triangle.lineTo(60, 500);
    triangle.lineTo(4, 1000);
    triangle.endFill();
    many.beginFill(0xFFFF00, 0.5);
    for (int i = 0; i < 40; ++i) many.drawRect(i, 25 * i, 9, 30);
    Matrix turned{0.8, 0.6, -0.6, 0.8, 30, 10};
    using Scene = std::function<void(RenderTarget&)>;
    auto over = [&](const Graphics& g, const Matrix& m = {}) { return [&g, m](RenderTarget& t) { g.render(t, m, {}); }; };
    auto shadedBy = [&](const Graphics& by, std::vector<Scene> after) {
        return [&by, after](RenderTarget& t) {
            by.render(t, {}, {});
            for (const Scene& s : after) s(t);
        };
    };
    auto shaded = [&](std::vector<Scene> after) { return shadedBy(shade, std::move(after)); };
    Graphics inside, beside;
    inside.beginFill(0xFF0000, 0.25);
    inside.drawRect(10, 40, 30, 300);
    beside.beginFill(0x00FF00, 0.5);
    beside.drawRect(50, 900, 10, 100);
    const std::pair<const char*, Scene> cases[] = {
        {"nothing after", shaded({})},
        {"a faded bitmap over part", shaded({over(faded)})},
        {"a smoothed bitmap", shaded({over(smooth)})},
        {"an opaque bitmap over part", shaded({over(solid)})},
        {"a bitmap opaque in places", shaded({over(partly)})},
        {"an opaque colour", shaded({over(green), over(faded)})},
        {"a translucent colour", shaded({over(tinted)})},
        {"a turned bitmap", shaded({over(faded, turned)})},
        {"a bitmap turned in its rectangle", shaded({over(twisted)})},
        {"a polygon", shaded({over(triangle)})},
        {"two shades", shaded({over(shade), over(faded)})},
        {"a clip", shaded({[&](RenderTarget& t) { t.pushClip(PixelRect{10, 10, 40, 900}); }, over(faded),
                           [](RenderTarget& t) { t.popClip(); }, over(tinted)})},
        {"a layer", shaded({over(many)})},
        {"a shade over part, a faded bitmap across its edges", shadedBy(part, {over(faded)})},
        {"a shade over part, a bitmap opaque in places", shadedBy(part, {over(partly)})},
        {"a shade over part, a smoothed bitmap", shadedBy(part, {over(smooth)})},
        {"a shade over part, a colour within it", shadedBy(part, {over(inside)})},
        {"a shade over part, a colour beside it", shadedBy(part, {over(beside), over(faded)})},
        {"a shade over part, a colour across its edge", shadedBy(part, {over(tinted)})},
        {"a shade over part, a polygon", shadedBy(part, {over(triangle)})},
        {"a shade over part, a layer", shadedBy(part, {over(many)})},
        {"a shade over part, another over the whole", shadedBy(part, {over(shade), over(faded)})},
        {"a shade in a clip", [&](RenderTarget& t) {
             t.pushClip(PixelRect{4, 50, 60, 1000});
             shade.render(t, {}, {});
             faded.render(t, {}, {});
         }},
    };
    for (const auto& [name, scene] : cases) {
        paintScene(scene, true);  // a layer is used from the second like frame on
        EXPECT_EQ(paintScene(scene, true), paintScene(scene, false)) << name;
    }

    // The same scenes with rows that repeat the row above left unpainted and copied from it
    // at the end: over grounds that make rows repeat (a colour, a magnified opaque bitmap
    // across the whole width, one across part of it, either within a clip) or none, every
    // pixel is as painting each row gives.
    auto stripes = BitmapData::create(3, 5, false, 0);
    for (int i = 0; i < 15; ++i) stripes->setPixel32(i % 3, i / 3, 0xFF000000u | uint32_t(i * 0x0B1D05));
    Graphics colour, magnified, across;
    colour.beginFill(0x336699, 1);
    colour.drawRect(0, 0, 64, 1100);
    magnified.beginBitmapFill(stripes, Matrix{4.3, 0, 0, 4.7, 0.2, 0.6}, true, false);
    magnified.drawRect(0, 0, 64, 1100);
    across.beginBitmapFill(stripes, Matrix{5, 0, 0, 3.5, 0, 0.25}, true, false);
    across.drawRect(9.6, 0, 30, 1100);
    auto clipped = [](const Graphics& g) {
        return [&g](RenderTarget& t) {
            t.pushClip(PixelRect{0, 95, 64, 703});
            g.render(t, {}, {});
            t.popClip();
        };
    };
    const std::pair<const char*, Scene> grounds[] = {
        {"no ground", [](RenderTarget&) {}},
        {"a colour", over(colour)},
        {"a magnified bitmap", over(magnified)},
        {"a bitmap across part", over(across)},
        {"a clipped colour", clipped(colour)},
        {"a clipped magnified bitmap", clipped(magnified)},
    };
    for (const auto& [groundName, groundScene] : grounds)
        for (const auto& [name, caseScene] : cases) {
            const Scene &ground = groundScene, &scene = caseScene;
            Scene both = [&ground, &scene](RenderTarget& t) {
                ground(t);
                scene(t);
                ground(t);  // repeating rows over what the scene left
                scene(t);
            };
            paintScene(both, true, true);
            EXPECT_EQ(paintScene(both, true, true), paintScene(both, false)) << groundName << ", " << name;
        }
}
