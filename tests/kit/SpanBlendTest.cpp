// The wide span painters against the one-pixel arithmetic: whatever vector width the
// processor offers, every pixel of a span comes out as pixel::over would make it, at
// every length around the vector widths and for clear, opaque and translucent sources.
#include <gtest/gtest.h>

#include <algorithm>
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

} // namespace
