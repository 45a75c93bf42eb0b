// The wide span painters against the one-pixel arithmetic: whatever vector width the
// processor offers, every pixel of a span comes out as pixel::over would make it, at
// every length around the vector widths and for clear, opaque and translucent sources;
// a magnified bitmap sampled bilinearly mixes its texels as the one-pixel lerp does.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "kit/BitmapData.h"
#include "kit/PixelOps.h"
#include "kit/Rasterizer.h"
#include "kit/RenderTarget.h"

namespace {

// A premultiplied pixel from a seed: clear, opaque or translucent by turns.
uint32_t premultiplied(uint32_t& seed) {
    seed = seed * 1664525u + 1013904223u;
    uint32_t argb = seed;
    switch ((seed >> 5) % 4) {
    case 0: return 0;
    case 1: argb |= 0xFF000000u; break;
    default: break;
    }
    return kit::pixel::premultiply(argb);
}

std::vector<uint32_t> randomSpan(int n, uint32_t seed) {
    std::vector<uint32_t> out(static_cast<size_t>(n));
    for (auto& p : out) p = premultiplied(seed);
    return out;
}

constexpr int LENGTHS[] = {1, 3, 4, 5, 7, 8, 9, 15, 16, 17, 31, 33, 64, 67};

TEST(SpanBlend, BlendMatchesOnePixelOver) {
    for (int n : LENGTHS)
        for (uint32_t seed : {1u, 77u, 4242u}) {
            auto dst = randomSpan(n, seed), src = randomSpan(n, seed * 31 + 5);
            auto want = dst;
            for (int i = 0; i < n; ++i) want[i] = kit::pixel::over(dst[i], src[i]);
            kit::Rasterizer::blendSpan(dst.data(), src.data(), n);
            EXPECT_EQ(dst, want) << "length " << n << ", seed " << seed;
        }
}

TEST(SpanBlend, SolidFillMatchesOnePixelOver) {
    for (int n : LENGTHS)
        for (uint32_t colour : {0x00000000u, 0x03000000u, 0x80402010u, 0xC0C0C0C0u, 0xFF123456u}) {
            auto dst = randomSpan(n, colour + 9);
            auto want = dst;
            for (auto& p : want) p = kit::pixel::over(p, colour);
            kit::Rasterizer::fillSolidSpan(dst.data(), n, colour);
            EXPECT_EQ(dst, want) << "length " << n << ", colour " << std::hex << colour;
        }
}

// Every channel value beneath every alpha: a rounding slip in any lane shows here,
// where a few random spans would meet it only by chance.
TEST(SpanBlend, EveryAlphaOverEveryChannelValue) {
    constexpr int kValues = 256;
    std::vector<uint32_t> under(kValues);
    for (uint32_t d = 0; d < kValues; ++d) under[d] = d * 0x01010101u;
    for (uint32_t a = 0; a < kValues; ++a) {
        uint32_t colour = a * 0x01010101u;  // premultiplied white at alpha a
        auto want = under;
        for (auto& p : want) p = kit::pixel::over(p, colour);
        auto blended = under, filled = under;
        std::vector<uint32_t> src(kValues, colour);
        kit::Rasterizer::blendSpan(blended.data(), src.data(), kValues);
        kit::Rasterizer::fillSolidSpan(filled.data(), kValues, colour);
        ASSERT_EQ(blended, want) << "blend at alpha " << a;
        ASSERT_EQ(filled, want) << "solid fill at alpha " << a;
    }
}

// A bitmap faded by a colour transform (a light pulsing, a window fading in): each texel
// scaled as ColorOp::apply scales it, then laid over the pixel beneath.
TEST(SpanBlend, FadedTexelsMatchOnePixelScaleAndOver) {
    kit::ColorTransform fades[3];
    fades[0].alphaMultiplier = 0.6;
    fades[1].alphaMultiplier = 0.25;
    fades[1].redMultiplier = 0.5;
    fades[2].alphaMultiplier = 1;
    fades[2].blueMultiplier = 0.8;
    for (int n : LENGTHS)
        for (const auto& ct : fades) {
            auto texels = randomSpan(n, static_cast<uint32_t>(n) * 3 + 1);
            kit::BitmapData texture(n, 1), target(n, 1);
            std::copy(texels.begin(), texels.end(), texture.data());
            auto under = randomSpan(n, static_cast<uint32_t>(n) + 11);
            std::copy(under.begin(), under.end(), target.data());
            auto op = kit::pixel::ColorOp::from(ct);
            ASSERT_EQ(op.kind, kit::pixel::ColorOp::Scale);
            std::vector<uint32_t> want(under);
            for (int i = 0; i < n; ++i) want[i] = kit::pixel::over(under[i], op.apply(texels[i]));
            kit::RenderTarget into(target);
            kit::Rasterizer::fillPixels(into, {0, 0, n, 1}, kit::Paint::bitmap(texture, {}, false, false, ct));
            EXPECT_EQ(std::vector<uint32_t>(target.data(), target.data() + n), want)
                << "length " << n << ", alpha " << ct.alphaMultiplier;
        }
}

// Channels of a and b mixed by f out of 256, each rounded down, as the smooth sampler mixes.
uint32_t mix(uint32_t a, uint32_t b, uint32_t f) {
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        uint32_t ca = (a >> shift) & 0xFF, cb = (b >> shift) & 0xFF;
        out |= ((ca * (256 - f) + cb * f) >> 8) << shift;
    }
    return out;
}

// A texel and weight along one axis of a bilinear magnification by a power of two (so the
// coordinates are exact): the texel left of the pixel centre, the next one (edges extended)
// and the weight of the next out of 256.
struct Tap {
    int first, next;
    uint32_t weight;
};
Tap tapAt(int pixel, double scale, double offset, int texels) {
    double u = (pixel + 0.5 - offset) / scale - 0.5;
    double whole = std::floor(u);
    auto clamped = [&](double t) { return static_cast<int>(std::clamp(t, 0.0, double(texels - 1))); };
    return {clamped(whole), clamped(whole + 1), static_cast<uint32_t>((u - whole) * 256)};
}

// A magnified bitmap sampled bilinearly (glyphs, scaled tiles) is mixed down its columns
// first, then across, faded and laid over the pixels beneath: every pixel of a span, at
// widths around the vector steps, texel rows as wide as one wide step reads and wider, and
// clear rows and columns like a glyph's, comes out as that one-pixel arithmetic makes it.
TEST(SpanBlend, SmoothMagnifiedSpanMatchesOnePixelMix) {
    struct Case {
        const char* what;
        int texels;
        double scale;
        double alpha;  // of the colour transform, red halved too when below 1
        int x0, x1;    // the pixels painted across
    };
    const Case cases[] = {
        {"a glyph", 24, 2, 1, 0, 48},
        {"a faded glyph", 24, 2, 0.6, 0, 48},
        {"a glyph painted from an odd column", 24, 4, 1, 5, 96},
        {"the widest row one step mixes", 32, 2, 0.8, 0, 64},
        {"a row wider than one step mixes", 33, 2, 1, 0, 66},
        {"a short span, a step and a tail", 6, 4, 0.5, 0, 24},
        {"a span past the glyph's right edge", 12, 8, 1, 7, 100},
        {"a glyph's clear margin beside its ink", 12, 8, 1, 0, 100},
    };
    constexpr int kRows = 5, kScaleY = 4;
    for (const Case& c : cases) {
        uint32_t seed = static_cast<uint32_t>(c.texels * 7 + c.x0);
        kit::BitmapData texture(c.texels, kRows);
        for (int y = 0; y < kRows; ++y)
            for (int x = 0; x < c.texels; ++x)
                texture.row(y)[x] = (y == 2 || x < 2 || x % 5 == 3) ? 0 : premultiplied(seed);  // clear row, columns
        kit::ColorTransform ct;
        ct.alphaMultiplier = c.alpha;
        if (c.alpha < 1) ct.redMultiplier = 0.5;
        auto op = kit::pixel::ColorOp::from(ct);
        const int height = kRows * kScaleY;
        kit::BitmapData target(c.x1, height);
        auto under = randomSpan(c.x1 * height, seed + 3);
        std::copy(under.begin(), under.end(), target.data());
        const double offsetX = 0.25 * c.scale;  // a quarter texel across
        kit::RenderTarget into(target);
        kit::Rasterizer::fillPixels(into, {c.x0, 0, c.x1, height},
                                    kit::Paint::bitmap(texture, kit::Matrix{c.scale, 0, 0, kScaleY, offsetX, 0}, false,
                                                       true, ct));
        for (int y = 0; y < height; ++y) {
            Tap v = tapAt(y, kScaleY, 0, kRows);
            for (int x = 0; x < c.x1; ++x) {
                uint32_t want = under[static_cast<size_t>(y * c.x1 + x)];
                if (x >= c.x0) {
                    Tap u = tapAt(x, c.scale, offsetX, c.texels);
                    auto down = [&](int col) {
                        return mix(texture.row(v.first)[col], texture.row(v.next)[col], v.weight);
                    };
                    want = kit::pixel::over(want, op.apply(mix(down(u.first), down(u.next), u.weight)));
                }
                ASSERT_EQ(target.row(y)[x], want) << c.what << ": pixel " << x << ", " << y;
            }
        }
    }
}

} // namespace
