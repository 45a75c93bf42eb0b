// Bitmaps: pixel access, PNG files, and painting one drawable into another.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "kit/BitmapData.h"
#include "kit/Graphics.h"
#include "kit/RenderTarget.h"

using kit::BitmapData;
using kit::ColorTransform;
using kit::Graphics;
using kit::Matrix;
using kit::Drawable;
using kit::PngError;
using kit::Rectangle;
using kit::RenderTarget;

// Colours go in and come out as straight ARGB words, while the checks on low alpha make sure that
// premultiplying in between loses nothing for these values.
TEST(RenderBitmap, PixelAccessSpeaksStraightArgb) {
    BitmapData opaque(3, 2, false, 0x00123456);
    EXPECT_EQ(opaque.getPixel32(2, 1), 0xFF123456u) << "an opaque bitmap keeps alpha at 255";
    opaque.setPixel32(0, 0, 0x00ABCDEF);
    EXPECT_EQ(opaque.getPixel32(0, 0), 0xFFABCDEFu);
    EXPECT_EQ(opaque.getPixel32(3, 0), 0u) << "outside reads 0";
    opaque.setPixel32(-1, 0, 0xFFFFFFFF);  // ignored
    // A negative side counts as 0 instead of failing, while a side over kMaxSide throws.
    EXPECT_EQ(BitmapData(-3, 2).width(), 0);
    EXPECT_THROW(BitmapData(BitmapData::kMaxSide + 1, 1), std::length_error);

    BitmapData b(4, 3, true, 0);
    // The rectangle is x, y, width, height, so on this 4 by 3 bitmap only columns 1 to 3 of rows 1
    // and 2 are painted.
    b.fillRect({1, 1, 10, 10}, 0x80FF0000);  // clipped to the bitmap
    EXPECT_EQ(b.getPixel32(0, 0), 0u);
    EXPECT_EQ(b.getPixel32(3, 2), 0x80FF0000u) << "half alpha with a full channel survives premultiplying";
    // The first word is the hardest to keep: at alpha 1 a full blue of 255 premultiplies to 1, and
    // must come back as 255.
    std::vector<uint32_t> words{1u << 24 | 0x0000FF, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF, 0xFF000000};
    b.setPixels({2, 0, 2, 2}, words);  // four fit, the fifth is dropped
    EXPECT_EQ(b.getPixels({2, 0, 2, 2}), (std::vector<uint32_t>{words[0], words[1], words[2], words[3]}));
    // A rectangle wholly outside yields no words at all, and one that is too large yields just the
    // bitmap's own 4 * 3 = 12.
    EXPECT_EQ(b.getPixels({-5, -5, 1, 1}).size(), 0u);
    EXPECT_EQ(b.getPixels({0, 0, 100, 100}).size(), 12u);
}

TEST(RenderBitmap, PngRoundTripsAndRejectsDamage) {
    BitmapData b(5, 3, true, 0);
    // Three different colours in opposite corners and the middle of an oblong bitmap, so that
    // swapped channels, rows or columns would show. One is translucent, to carry alpha through the
    // file.
    b.setPixel32(0, 0, 0xFFFF8000);
    b.setPixel32(4, 2, 0x80FFFFFF);
    b.setPixel32(2, 1, 0xFF000001);
    auto back = BitmapData::loadPng(b.encodePng());
    ASSERT_EQ(back->width(), 5);
    ASSERT_EQ(back->height(), 3);
    EXPECT_EQ(back->getPixels(back->rect()), b.getPixels(b.rect()));

    // The process id in the name keeps test runs going on at the same time from overwriting each
    // other's file.
    auto path = std::filesystem::temp_directory_path() / ("render_bitmap_" + std::to_string(::getpid()) + ".png");
    b.savePng(path.string());
    EXPECT_EQ(BitmapData::loadPng(path.string())->getPixels(b.rect()), b.getPixels(b.rect()));
    // Saving must not leave a temporary file beside the finished one.
    EXPECT_FALSE(std::filesystem::exists(path.string() + ".tmp"));

    std::vector<uint8_t> bytes = b.encodePng();
    // Cutting the stream in half keeps a valid beginning, so the error has to come from the
    // missing rest, whereas the three bytes below are no PNG from the start.
    bytes.resize(bytes.size() / 2);
    EXPECT_THROW(BitmapData::loadPng(bytes), PngError);
    EXPECT_THROW(BitmapData::loadPng(std::vector<uint8_t>{1, 2, 3}), PngError);
    EXPECT_THROW(BitmapData::loadPng(path.string() + ".missing"), PngError);
    EXPECT_THROW(b.savePng((path.parent_path() / "no_such_folder" / "x.png").string()), PngError);
    std::filesystem::remove(path);
}

TEST(RenderBitmap, DrawPaintsSourcesThroughMatrixAndTransform) {
    auto tex = BitmapData::create(2, 1, true, 0);
    tex->setPixel32(0, 0, 0xFFFF0000);
    tex->setPixel32(1, 0, 0x800000FF);

    BitmapData snapshot(4, 2, false, 0xFFFFFFFF);  // a white opaque canvas, as snapshots start
    ColorTransform noRed;
    noRed.redMultiplier = 0;
    // Doubled in width, the two texels cover columns 0 to 1 and 2 to 3 of row 0, and row 1 stays
    // white.
    snapshot.draw(*tex, Matrix::scaling(2, 1), &noRed);
    EXPECT_EQ(snapshot.getPixel32(0, 0), 0xFF000000u) << "red taken out";
    // Alpha 0x80 is 128, so white keeps 127 of 255 in each channel: red and green end at 0x7F, and
    // blue at 128 + 127 = 255.
    EXPECT_EQ(snapshot.getPixel32(3, 0), 0xFF7F7FFFu) << "half blue over white";
    EXPECT_EQ(snapshot.getPixel32(0, 1), 0xFFFFFFFFu);

    // A graphics subtree stand-in: any Drawable paints through the same path.
    struct Square : Drawable {
        Graphics g;
        void drawInto(RenderTarget& t, const Matrix& m, const ColorTransform& ct, bool) const override {
            g.render(t, m, ct);
        }
    } square;
    square.g.beginFill(0x00FF00);
    square.g.drawRect(0, 0, 1, 1);
    // The unit square moved by (1, 1) covers exactly one pixel, so its right-hand neighbour must
    // stay white.
    snapshot.draw(square, Matrix::translation(1, 1));
    EXPECT_EQ(snapshot.getPixel32(1, 1), 0xFF00FF00u);
    EXPECT_EQ(snapshot.getPixel32(2, 1), 0xFFFFFFFFu);

    // Painting a bitmap into itself reads the pixels as they were before.
    BitmapData strip(3, 1, true, 0);
    // One pixel is set and two are clear. The first shifted draw fills column 1 and the second
    // column 2, while clear source pixels leave what lies under them.
    strip.setPixel32(0, 0, 0xFF111111);
    strip.draw(strip, Matrix::translation(1, 0));
    strip.draw(strip, Matrix::translation(1, 0));
    EXPECT_EQ(strip.getPixels(strip.rect()), (std::vector<uint32_t>{0xFF111111, 0xFF111111, 0xFF111111}));
}

TEST(RenderBitmap, DisplayBitmapDrawHonoursClipAndSmoothing) {
    // All texels share one colour, so smoothing between them cannot shift the value expected at
    // (2, 2).
    auto tex = BitmapData::create(2, 2, true, 0xFF00FF00);
    BitmapData out(4, 4, true, 0);
    RenderTarget target(out);
    // Doubled, the bitmap would cover all 16 pixels; the clip keeps the first three columns and
    // rows, so (2, 2) is the last pixel painted and (3, 3) stays clear.
    target.pushClip(Rectangle{0, 0, 3, 3});
    ColorTransform half;
    half.alphaMultiplier = 0.5;
    drawBitmap(target, *tex, Matrix::scaling(2, 2), half, true);
    // Half of 255 is 127.5, which rounds up to 0x80, and the green reads back in full because it
    // is straight, not premultiplied.
    EXPECT_EQ(out.getPixel32(2, 2), 0x8000FF00u);
    EXPECT_EQ(out.getPixel32(3, 3), 0u);
}

// A bitmap fill wider than its bitmap reads its texel row in place where the columns follow
// one another, and only there: the column past the edge wraps, or repeats the edge, as a
// fill one pixel wide paints it.
TEST(RenderBitmap, AFillPastItsBitmapsEdgeWrapsOrRepeatsTheEdge) {
    constexpr int W = 8, H = 2;
    for (bool transparent : {false, true})
        for (bool repeat : {false, true})
            for (double alpha : {1.0, 0.5}) {
                auto bitmap = BitmapData::create(W, H, transparent, 0);
                // The largest value is 7 * 30 + 1 = 211, so it fits in the blue byte, and steps of
                // 30 keep neighbouring columns distinct even at half alpha.
                for (int x = 0; x < W; ++x)
                    for (int y = 0; y < H; ++y)
                        bitmap->setPixel32(x, y, (transparent ? 0x80000000u : 0xFF000000u) | uint32_t(x * 30 + y));
                ColorTransform ct;
                ct.alphaMultiplier = alpha;
                // Only the rectangle moves with x; the fill's matrix stays the identity, so a
                // column painted alone shows the same texel as in the wide fill.
                auto paint = [&](BitmapData& into, double x, double width) {
                    Graphics g;
                    g.beginBitmapFill(bitmap, Matrix{}, repeat);
                    g.drawRect(x, 0, width, H);
                    g.endFill();
                    RenderTarget target(into);
                    g.render(target, Matrix{}, ct);
                };
                // Both are one column wider than the bitmap, so column 8 is the one past its edge.
                BitmapData whole(W + 1, H, true, 0), columns(W + 1, H, true, 0);
                paint(whole, 0, W + 1);
                for (int x = 0; x <= W; ++x) paint(columns, x, 1);
                for (int x = 0; x <= W; ++x)
                    for (int y = 0; y < H; ++y)
                        ASSERT_EQ(whole.getPixel32(x, y), columns.getPixel32(x, y))
                            << "x " << x << ", y " << y << (transparent ? ", translucent" : ", opaque")
                            << (repeat ? ", repeated" : ", edge extended") << ", alpha " << alpha;
                // Only at full alpha does the pixel equal the texel itself. Column 8 then shows
                // column 0 when repeated and column 7 when the edge is extended.
                if (alpha == 1)
                    EXPECT_EQ(whole.getPixel32(W, 0), bitmap->getPixel32(repeat ? 0 : W - 1, 0))
                        << "the column past the edge";
            }
}

// A bitmap fill shrunk, at its own size or magnified shows at every pixel the texel under
// the pixel's centre, wrapped or with the edge extended, across rows long enough to be read
// by blocks and to wrap many times. The scales and offsets keep every centre far from a
// texel's edge, so that the texel is beyond doubt. A bitmap wider than the row is read
// without wrapping, so that a slightly shrunk row is read by blocks too.
TEST(RenderBitmap, AScaledFillShowsTheTexelUnderEachPixelsCentre) {
    constexpr int H = 5, OUT_W = 301, OUT_H = 4;
    constexpr double TX = 0.377, TY = 0.21;
    // At scale 0.93 the last centre, 300.5, falls on texel 322: a width of 37 has wrapped 8 times
    // by then, while 401 is never reached.
    for (int W : {37, 401})
        for (bool transparent : {false, true})
            for (bool repeat : {false, true})
                for (double scale : {0.93, 1.0731, 1.61, 2.0, 2.413, 4.8217}) {
                    auto bitmap = BitmapData::create(W, H, transparent, 0);
                    // The largest value, 400 * 601 + 4 * 7 = 240428, stays below the alpha byte,
                    // and y adds at most 28, less than one step of x, so every texel has its own
                    // colour.
                    for (int x = 0; x < W; ++x)
                        for (int y = 0; y < H; ++y)
                            bitmap->setPixel32(x, y, (transparent ? 0x80000000u : 0xFF000000u) | uint32_t(x * 601 + y * 7));
                    Graphics g;
                    g.beginBitmapFill(bitmap, Matrix{scale, 0, 0, scale, TX, TY}, repeat);
                    g.drawRect(0, 0, OUT_W, OUT_H);
                    g.endFill();
                    BitmapData out(OUT_W, OUT_H, true, 0);
                    RenderTarget target(out);
                    g.render(target, Matrix{}, ColorTransform{});
                    // The expected texel is worked out independently by inverting scale and
                    // offset. For x = 300 at scale 0.93, (300.5 - 0.377) / 0.93 floors to 322,
                    // which in a width of 37 wraps to 26 or clamps to 36.
                    auto texel = [&](double centre, double offset, int size) {
                        int i = static_cast<int>(std::floor((centre - offset) / scale));
                        return repeat ? ((i % size) + size) % size : std::clamp(i, 0, size - 1);
                    };
                    // The rows' words are compared directly, which works because the fill lands on
                    // a cleared bitmap with no colour change and so must leave each texel as it
                    // is.
                    for (int y = 0; y < OUT_H; ++y)
                        for (int x = 0; x < OUT_W; ++x)
                            ASSERT_EQ(out.row(y)[x], bitmap->row(texel(y + 0.5, TY, H))[texel(x + 0.5, TX, W)])
                                << "x " << x << ", y " << y << ", scale " << scale << ", width " << W
                                << (repeat ? ", repeated" : "")
                                << (transparent ? ", translucent" : "");
                }
}

TEST(RenderBitmap, ABitmapOverForeignPixelsPaintsThemAndACopyOwnsItsOwn) {
    constexpr int W = 4, H = 3;
    // The bitmap made by over() paints straight into this vector, so the vector must outlive it
    // and must not be resized while it is in use.
    std::vector<uint32_t> memory(W * H, 0xFF102030);
    auto over = BitmapData::over(memory.data(), W, H);
    EXPECT_EQ(over->getPixel32(3, 2), 0xFF102030u) << "the memory's pixels, as they are";
    over->fillRect({1, 1, 2, 1}, 0xFFAABBCC);
    // The fill covers columns 1 and 2 of row 1, and this index is the second of them.
    EXPECT_EQ(memory[1 * W + 2], 0xFFAABBCCu) << "painting writes the memory itself";

    BitmapData copy(*over);
    copy.setPixel32(0, 0, 0xFF00FF00);
    EXPECT_EQ(memory[0], 0xFF102030u) << "a copy's painting leaves the memory alone";
    EXPECT_EQ(copy.getPixel32(2, 1), 0xFFAABBCCu) << "a copy takes the pixels as they were";
    // Starts at another size, so the assignment has to take over the dimensions as well as the
    // pixels.
    BitmapData assigned(1, 1);
    assigned = *over;
    // Changed after the assignment, at a corner the fill did not touch, so the assigned copy must
    // still show the original colour there.
    memory[W * H - 1] = 0xFF000000;
    EXPECT_EQ(assigned.getPixel32(W - 1, H - 1), 0xFF102030u) << "nor does an assigned copy follow the memory";

    // The span looks into the temporary vector from encodePng, which lives until this statement
    // ends, long enough for the load.
    auto png = BitmapData::loadPng(std::span<const uint8_t>(over->encodePng()));
    EXPECT_EQ(png->getPixels(png->rect()), over->getPixels(over->rect())) << "encoded from the memory";
}
