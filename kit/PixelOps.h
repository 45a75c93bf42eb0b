#pragma once
// Inline arithmetic on 32-bit ARGB words shared by the painters: channel
// scaling with rounding, premultiplication, source-over and colour transforms.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "kit/ColorTransform.h"

namespace kit::pixel {

inline uint32_t alphaOf(uint32_t c) { return c >> 24; }

// Every channel times f / 255, rounded (f in 0..255).
inline uint32_t scale255(uint32_t c, uint32_t f) {
    uint32_t rb = (c & 0x00FF00FFu) * f + 0x00800080u;
    uint32_t ag = ((c >> 8) & 0x00FF00FFu) * f + 0x00800080u;
    rb = ((rb + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
    ag = (ag + ((ag >> 8) & 0x00FF00FFu)) & 0xFF00FF00u;
    return rb | ag;
}

// Premultiplied source over premultiplied destination.
inline uint32_t over(uint32_t dst, uint32_t src) {
    uint32_t a = src >> 24;
    if (a == 255) return src;
    if (src == 0) return dst;
    return src + scale255(dst, 255 - a);
}

inline uint32_t premultiply(uint32_t argb) {
    uint32_t a = argb >> 24;
    if (a == 255) return argb;
    if (a == 0) return 0;
    return (scale255(argb | 0xFF000000u, a) & 0x00FFFFFFu) | (a << 24);
}

inline uint32_t unpremultiply(uint32_t p) {
    uint32_t a = p >> 24;
    if (a == 255 || a == 0) return a == 0 ? 0 : p;
    auto ch = [&](int shift) {
        uint32_t v = (p >> shift) & 0xFF;
        return std::min<uint32_t>(255, (v * 255 + a / 2) / a) << shift;
    };
    return (a << 24) | ch(16) | ch(8) | ch(0);
}

inline uint32_t clampChannel(double v) {
    if (!(v > 0)) return 0;
    if (v >= 255) return 255;
    return static_cast<uint32_t>(v + 0.5);
}

// A straight colour through a colour transform, straight out.
inline uint32_t transformStraight(uint32_t argb, const ColorTransform& ct) {
    uint32_t a = clampChannel(((argb >> 24) & 0xFF) * ct.alphaMultiplier + ct.alphaOffset);
    uint32_t r = clampChannel(((argb >> 16) & 0xFF) * ct.redMultiplier + ct.redOffset);
    uint32_t g = clampChannel(((argb >> 8) & 0xFF) * ct.greenMultiplier + ct.greenOffset);
    uint32_t b = clampChannel((argb & 0xFF) * ct.blueMultiplier + ct.blueOffset);
    return (a << 24) | (r << 16) | (g << 8) | b;
}

// A colour transform prepared for premultiplied texels: the identity, a plain
// per-channel scale (multipliers in 0..1, no offsets), or the general case.
struct ColorOp {
    enum Kind { Identity, Scale, General } kind = Identity;
    uint32_t fa = 256, fr = 256, fg = 256, fb = 256;  // Scale: factors out of 256
    ColorTransform ct;

    static ColorOp from(const ColorTransform& ct) {
        ColorOp op;
        op.ct = ct;
        if (ct.isIdentity()) return op;
        bool plain = ct.redOffset == 0 && ct.greenOffset == 0 && ct.blueOffset == 0 && ct.alphaOffset == 0;
        auto inUnit = [](double m) { return m >= 0 && m <= 1; };
        if (plain && inUnit(ct.alphaMultiplier) && inUnit(ct.redMultiplier) && inUnit(ct.greenMultiplier) &&
            inUnit(ct.blueMultiplier)) {
            op.kind = Scale;
            op.fa = static_cast<uint32_t>(std::lround(ct.alphaMultiplier * 256));
            op.fr = static_cast<uint32_t>(std::lround(ct.redMultiplier * ct.alphaMultiplier * 256));
            op.fg = static_cast<uint32_t>(std::lround(ct.greenMultiplier * ct.alphaMultiplier * 256));
            op.fb = static_cast<uint32_t>(std::lround(ct.blueMultiplier * ct.alphaMultiplier * 256));
            return op;
        }
        op.kind = General;
        return op;
    }

    uint32_t apply(uint32_t p) const {
        switch (kind) {
        case Identity: return p;
        case Scale:
            return (((p >> 24) * fa + 128) >> 8 << 24) | (((((p >> 16) & 0xFF) * fr + 128) >> 8) << 16) |
                   (((((p >> 8) & 0xFF) * fg + 128) >> 8) << 8) | (((p & 0xFF) * fb + 128) >> 8);
        case General: break;
        }
        return premultiply(transformStraight(unpremultiply(p), ct));
    }
    // Whether a fully transparent texel stays transparent.
    bool keepsClear() const { return kind != General || ct.alphaOffset <= 0; }
};

} // namespace kit::pixel
