#include "kit/Rasterizer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "kit/BitmapData.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define KIT_AVX2 1
#endif

namespace kit {

// ---------------------------------------------------------------- paints

Paint Paint::solid(uint32_t rgb, double alpha, const ColorTransform& ct) {
    Paint p;
    double a = std::clamp(std::isfinite(alpha) ? alpha : 0.0, 0.0, 1.0);
    uint32_t argb = (pixel::clampChannel(a * 255) << 24) | (rgb & 0xFFFFFFu);
    p.colour = pixel::premultiply(pixel::transformStraight(argb, ct));
    return p;
}

Paint Paint::bitmap(const BitmapData& texture, const Matrix& textureToTarget, bool repeat, bool smooth,
                    const ColorTransform& ct) {
    return bitmap(texture, textureToTarget, repeat, smooth, ct, {0, 0, texture.width(), texture.height()});
}

Paint Paint::bitmap(const BitmapData& texture, const Matrix& textureToTarget, bool repeat, bool smooth,
                    const ColorTransform& ct, const PixelRect& source) {
    Paint p;
    p.textured = true;
    p.texture = &texture;
    p.inverse = textureToTarget.inverted();
    p.repeat = repeat;
    p.smooth = smooth;
    p.source = source.intersected({0, 0, texture.width(), texture.height()});
    p.colourOp = pixel::ColorOp::from(ct);
    p.opaque = p.colourOp.kind == pixel::ColorOp::Identity && !texture.transparent();
    return p;
}

bool Paint::isInvisible() const {
    if (!textured) return colour == 0;
    return source.isEmpty() || (colourOp.kind == pixel::ColorOp::Scale && colourOp.fa == 0);
}

// ---------------------------------------------------------------- span blending

namespace {

#if defined(__SSE2__)
// Premultiplied source over destination, four pixels at once.
inline __m128i over4(__m128i d, __m128i s) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i x00ff = _mm_set1_epi16(0x00FF);
    const __m128i x0080 = _mm_set1_epi16(0x0080);
    __m128i sl = _mm_unpacklo_epi8(s, zero), sh = _mm_unpackhi_epi8(s, zero);
    __m128i al = _mm_shufflehi_epi16(_mm_shufflelo_epi16(sl, 0xFF), 0xFF);
    __m128i ah = _mm_shufflehi_epi16(_mm_shufflelo_epi16(sh, 0xFF), 0xFF);
    __m128i dl = _mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), _mm_xor_si128(al, x00ff));
    __m128i dh = _mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), _mm_xor_si128(ah, x00ff));
    dl = _mm_add_epi16(dl, x0080);
    dh = _mm_add_epi16(dh, x0080);
    dl = _mm_srli_epi16(_mm_add_epi16(dl, _mm_srli_epi16(dl, 8)), 8);
    dh = _mm_srli_epi16(_mm_add_epi16(dh, _mm_srli_epi16(dh, 8)), 8);
    return _mm_adds_epu8(_mm_packus_epi16(dl, dh), s);
}
#endif

#if defined(KIT_AVX2)
// Byte shuffles, as 32-bit words, that spread each pixel's alpha over the four 16-bit
// channels of the pixel once widened: every channel takes byte 3 (or 7, 11, 15) of its
// 128-bit lane and a zero high byte.
constexpr int kAlpha0 = int(0x80038003u), kAlpha1 = int(0x80078007u), kAlpha2 = int(0x800B800Bu),
              kAlpha3 = int(0x800F800Fu);

// The same arithmetic as over4, eight pixels at once on processors that have AVX2; every
// step works within 128-bit lanes, so the pixels come out exactly as over4's. The inverse
// alpha is shuffled straight out of the inverted source, and x / 255 rounded, taken as
// (t + (t >> 8)) >> 8 with t = x + 128, is the high half of t * 257 (equal for every t
// below 65536).
__attribute__((target("avx2"))) inline __m256i over8(__m256i d, __m256i s) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i x0080 = _mm256_set1_epi16(0x0080);
    const __m256i x0101 = _mm256_set1_epi16(0x0101);
    const __m256i lo = _mm256_setr_epi32(kAlpha0, kAlpha0, kAlpha1, kAlpha1, kAlpha0, kAlpha0, kAlpha1, kAlpha1);
    const __m256i hi = _mm256_setr_epi32(kAlpha2, kAlpha2, kAlpha3, kAlpha3, kAlpha2, kAlpha2, kAlpha3, kAlpha3);
    __m256i inverse = _mm256_xor_si256(s, _mm256_set1_epi32(-1));
    __m256i il = _mm256_shuffle_epi8(inverse, lo), ih = _mm256_shuffle_epi8(inverse, hi);
    __m256i dl = _mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(d, zero), il), x0080);
    __m256i dh = _mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(d, zero), ih), x0080);
    dl = _mm256_mulhi_epu16(dl, x0101);
    dh = _mm256_mulhi_epu16(dh, x0101);
    return _mm256_adds_epu8(_mm256_packus_epi16(dl, dh), s);
}

// A translucent colour over the first multiple of eight pixels; answers how many it did.
__attribute__((target("avx2"))) int fillSolid8(uint32_t* dst, int n, uint32_t colour) {
    __m256i s = _mm256_set1_epi32(static_cast<int>(colour));
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst + i));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), over8(d, s));
    }
    return i;
}

// Source over destination for the first multiple of eight pixels, skipping clear runs
// and copying opaque ones; answers how many it did.
__attribute__((target("avx2"))) int blend8(uint32_t* dst, const uint32_t* src, int n) {
    const __m256i alphaMask = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
    const __m256i zero = _mm256_setzero_si256();
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
        __m256i alpha = _mm256_and_si256(s, alphaMask);
        if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(alpha, alphaMask)) == -1) {
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), s);
        } else if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(s, zero)) != -1) {
            __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst + i));
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), over8(d, s));
        }
    }
    return i;
}

// A magnified row of texels, eight pixels at a time: block k's pixels take the eight
// texels from src + base[k] in the order of its indices (pixels past a multiple of eight,
// or blocks with no base, are left to the caller); answers how many pixels it did.
__attribute__((target("avx2"))) int permuteRow(uint32_t* out, const uint32_t* src, const int* base,
                                                const int* index, int n) {
    int i = 0;
    for (int k = 0; i + 8 <= n; ++k, i += 8) {
        if (base[k] < 0) continue;
        __m256i texels = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + base[k]));
        __m256i at = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(index + i));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), _mm256_permutevar8x32_epi32(texels, at));
    }
    return i;
}

// The same arithmetic as over8, sixteen pixels at once on processors with AVX-512 (its
// byte and word operations): every step again works within 128-bit lanes.
__attribute__((target("avx512f,avx512bw"))) inline __m512i over16(__m512i d, __m512i s) {
    const __m512i zero = _mm512_setzero_si512();
    const __m512i x0080 = _mm512_set1_epi16(0x0080);
    const __m512i x0101 = _mm512_set1_epi16(0x0101);
    const __m512i lo = _mm512_set4_epi32(kAlpha1, kAlpha1, kAlpha0, kAlpha0);
    const __m512i hi = _mm512_set4_epi32(kAlpha3, kAlpha3, kAlpha2, kAlpha2);
    __m512i inverse = _mm512_xor_si512(s, _mm512_set1_epi32(-1));
    __m512i il = _mm512_shuffle_epi8(inverse, lo), ih = _mm512_shuffle_epi8(inverse, hi);
    __m512i dl = _mm512_add_epi16(_mm512_mullo_epi16(_mm512_unpacklo_epi8(d, zero), il), x0080);
    __m512i dh = _mm512_add_epi16(_mm512_mullo_epi16(_mm512_unpackhi_epi8(d, zero), ih), x0080);
    dl = _mm512_mulhi_epu16(dl, x0101);
    dh = _mm512_mulhi_epu16(dh, x0101);
    return _mm512_adds_epu8(_mm512_packus_epi16(dl, dh), s);
}

// fillSolid8 sixteen pixels at a time.
__attribute__((target("avx512f,avx512bw"))) int fillSolid16(uint32_t* dst, int n, uint32_t colour) {
    __m512i s = _mm512_set1_epi32(static_cast<int>(colour));
    int i = 0;
    for (; i + 16 <= n; i += 16) {
        __m512i d = _mm512_loadu_si512(dst + i);
        _mm512_storeu_si512(dst + i, over16(d, s));
    }
    return i;
}

// An opaque colour over the first multiple of sixteen pixels; answers how many it did.
__attribute__((target("avx512f"))) int fillOpaque16(uint32_t* dst, int n, uint32_t colour) {
    __m512i s = _mm512_set1_epi32(static_cast<int>(colour));
    int i = 0;
    for (; i + 16 <= n; i += 16) _mm512_storeu_si512(dst + i, s);
    return i;
}

// The colour op's per-channel factors (ColorOp::Scale) over a pixel's four 16-bit channels.
__attribute__((target("avx512f"))) inline __m512i scaleFactors(const pixel::ColorOp& op) {
    return _mm512_set1_epi64(static_cast<long long>((uint64_t(op.fa) << 48) | (uint64_t(op.fr) << 32) |
                                                    (uint64_t(op.fg) << 16) | uint64_t(op.fb)));
}

// Sixteen pixels' channels times the factors f (scaleFactors), rounded as ColorOp::apply rounds.
__attribute__((target("avx512f,avx512bw"))) inline __m512i scaled16(__m512i p, __m512i f) {
    const __m512i zero = _mm512_setzero_si512();
    const __m512i x0080 = _mm512_set1_epi16(0x80);
    __m512i lo = _mm512_srli_epi16(_mm512_add_epi16(_mm512_mullo_epi16(_mm512_unpacklo_epi8(p, zero), f), x0080), 8);
    __m512i hi = _mm512_srli_epi16(_mm512_add_epi16(_mm512_mullo_epi16(_mm512_unpackhi_epi8(p, zero), f), x0080), 8);
    return _mm512_packus_epi16(lo, hi);
}

// The colour op's per-channel scale (ColorOp::Scale) over the first multiple of sixteen
// pixels, rounded as ColorOp::apply rounds; answers how many it did.
__attribute__((target("avx512f,avx512bw"))) int scale16(const pixel::ColorOp& op, uint32_t* px, int n) {
    const __m512i f = scaleFactors(op);
    int i = 0;
    for (; i + 16 <= n; i += 16) _mm512_storeu_si512(px + i, scaled16(_mm512_loadu_si512(px + i), f));
    return i;
}

// Source over destination for the first `lanes` of sixteen pixels (the rest of s clear): the
// source copied where all of it is opaque, else laid over the destination unless clear.
// Masked loads and stores only for a part block: on some processors they cost far more.
__attribute__((target("avx512f,avx512bw"))) inline void layBlock16(uint32_t* dst, __m512i s, __mmask16 lanes) {
    const __m512i alphaMask = _mm512_set1_epi32(static_cast<int>(0xFF000000u));
    const bool whole = lanes == 0xFFFF;
    if ((_mm512_cmpeq_epi32_mask(_mm512_and_si512(s, alphaMask), alphaMask) & lanes) != lanes) {
        if ((_mm512_test_epi32_mask(s, s) & lanes) == 0) return;
        s = over16(whole ? _mm512_loadu_si512(dst) : _mm512_maskz_loadu_epi32(lanes, dst), s);
    }
    if (whole)
        _mm512_storeu_si512(dst, s);
    else
        _mm512_mask_storeu_epi32(dst, lanes, s);
}

// blend8 sixteen pixels at a time.
__attribute__((target("avx512f,avx512bw"))) int blend16(uint32_t* dst, const uint32_t* src, int n) {
    int i = 0;
    for (; i + 16 <= n; i += 16) layBlock16(dst + i, _mm512_loadu_si512(src + i), 0xFFFF);
    return i;
}

// A translucent colour laid over the destination and then the source over that, sixteen
// pixels at a time in one pass (a shade held back until the next paint); where the source
// is opaque the colour would not show and is not worked out. Answers how many it did.
__attribute__((target("avx512f,avx512bw"))) int veilBlend16(uint32_t* dst, const uint32_t* src, int n,
                                                              uint32_t veil) {
    const __m512i alphaMask = _mm512_set1_epi32(static_cast<int>(0xFF000000u));
    const __m512i colour = _mm512_set1_epi32(static_cast<int>(veil));
    int i = 0;
    for (; i + 16 <= n; i += 16) {
        __m512i s = _mm512_loadu_si512(src + i);
        if (_mm512_cmpeq_epi32_mask(_mm512_and_si512(s, alphaMask), alphaMask) == 0xFFFF) {
            _mm512_storeu_si512(dst + i, s);
            continue;
        }
        __m512i d = over16(_mm512_loadu_si512(dst + i), colour);
        if (_mm512_test_epi32_mask(s, s) != 0) d = over16(d, s);
        _mm512_storeu_si512(dst + i, d);
    }
    return i;
}

// permuteRow sixteen pixels at a time, from sixteen texels.
__attribute__((target("avx512f"))) int permuteRow16(uint32_t* out, const uint32_t* src, const int* base,
                                                     const int* index, int n) {
    int i = 0;
    for (int k = 0; i + 16 <= n; ++k, i += 16) {
        if (base[k] < 0) continue;
        __m512i texels = _mm512_loadu_si512(src + base[k]);
        __m512i at = _mm512_loadu_si512(index + i);
        // Masked with every lane set: the same permutation, with no undefined operand for
        // GCC to warn of.
        _mm512_storeu_si512(out + i, _mm512_mask_permutexvar_epi32(texels, 0xFFFF, at, texels));
    }
    return i;
}

// A magnified row of texels laid over the destination in one pass, sixteen pixels at a time
// with the last block masked: each block sampled as permuteRow16 samples it (one read per
// texel where its texels lie apart: those of `cols`), scaled by the colour op's factors where
// `scaled` (scale16's), and laid as blend16 lays it: the pixels of the three steps apart.
__attribute__((target("avx512f,avx512bw"))) void blendTexelRow16(uint32_t* dst, const uint32_t* src, const int* cols,
                                                                   const int* base, const int* index, int n,
                                                                   const pixel::ColorOp* scaled) {
    const __m512i f = scaled ? scaleFactors(*scaled) : _mm512_setzero_si512();
    for (int k = 0, i = 0; i < n; ++k, i += 16) {
        const auto lanes = static_cast<__mmask16>(n - i >= 16 ? 0xFFFFu : (1u << (n - i)) - 1);
        __m512i s;
        if (lanes == 0xFFFF && base[k] >= 0) {
            __m512i texels = _mm512_loadu_si512(src + base[k]);
            s = _mm512_mask_permutexvar_epi32(texels, 0xFFFF, _mm512_loadu_si512(index + i), texels);
        } else {
            s = _mm512_mask_i32gather_epi32(_mm512_setzero_si512(), lanes, _mm512_maskz_loadu_epi32(lanes, cols + i),
                                            src, 4);
        }
        if (scaled) s = scaled16(s, f);
        layBlock16(dst + i, s, lanes);
    }
}

// Two texel rows mixed by weight wy out of 256 (fillPixelsSmooth's vertical step) over
// their first `used` texels, at most 32, into mixed[0..32) (zero past `used`); answers
// whether any of those texels is not clear.
__attribute__((target("avx512f,avx512bw"))) bool mixRows32(uint32_t* mixed, const uint32_t* r0, const uint32_t* r1,
                                                             int used, uint32_t wy) {
    const __m512i zero = _mm512_setzero_si512();
    const __m512i w = _mm512_set1_epi16(static_cast<short>(wy));
    const __m512i g = _mm512_set1_epi16(static_cast<short>(256 - wy));
    __m512i any = zero;
    for (int at = 0; at < 32; at += 16) {
        int k = std::clamp(used - at, 0, 16);
        auto mask = static_cast<__mmask16>((1u << k) - 1);
        __m512i a = _mm512_maskz_loadu_epi32(mask, r0 + at), b = _mm512_maskz_loadu_epi32(mask, r1 + at);
        any = _mm512_or_si512(any, _mm512_or_si512(a, b));
        __m512i lo = _mm512_add_epi16(_mm512_mullo_epi16(_mm512_unpacklo_epi8(a, zero), g),
                                      _mm512_mullo_epi16(_mm512_unpacklo_epi8(b, zero), w));
        __m512i hi = _mm512_add_epi16(_mm512_mullo_epi16(_mm512_unpackhi_epi8(a, zero), g),
                                      _mm512_mullo_epi16(_mm512_unpackhi_epi8(b, zero), w));
        _mm512_storeu_si512(mixed + at, _mm512_packus_epi16(_mm512_srli_epi16(lo, 8), _mm512_srli_epi16(hi, 8)));
    }
    return _mm512_test_epi32_mask(any, any) != 0;
}

// A row of a magnified bitmap sampled bilinearly (glyphs, tiles), sixteen pixels at a time
// (the last block masked) and laid straight over the destination: pixel i mixes the texels
// at[i] and next[i] of `mixed` (a texel row already mixed with the one below it, read as its
// first 32 words) by weight w[i] out of 256, scales the channels by the colour op's factors
// (out of 256) when `scaled`, and blends the result as blend16 does; the arithmetic is
// fillPixelsSmooth's one-pixel lerp, rounding alike.
__attribute__((target("avx512f,avx512bw"))) void smoothRow16(uint32_t* dst, const uint32_t* mixed, const int* at,
                                                               const int* next, const uint32_t* w, int n,
                                                               const pixel::ColorOp* scaled) {
    const __m512i zero = _mm512_setzero_si512();
    const __m512i w256 = _mm512_set1_epi16(256);
    const __m512i x0080 = _mm512_set1_epi16(0x80);
    const __m512i f = scaled ? scaleFactors(*scaled) : zero;
    const __m512i t0 = _mm512_loadu_si512(mixed), t1 = _mm512_loadu_si512(mixed + 16);
    for (int i = 0; i < n; i += 16) {
        auto lanes = static_cast<__mmask16>(n - i >= 16 ? 0xFFFFu : (1u << (n - i)) - 1);
        // Lanes past the row read texel 0 and come out clear.
        __m512i a = _mm512_maskz_permutex2var_epi32(lanes, t0, _mm512_maskz_loadu_epi32(lanes, at + i), t1);
        __m512i b = _mm512_maskz_permutex2var_epi32(lanes, t0, _mm512_maskz_loadu_epi32(lanes, next + i), t1);
        __m512i ab = _mm512_or_si512(a, b);
        if (_mm512_test_epi32_mask(ab, ab) == 0) continue;  // clear: the pixels stay
        // Each pixel's weight in both halves of its word, then over its four channels as
        // the unpacking lays the pixels out (the first two of each 128-bit lane, the last
        // two); masked with every lane set, as in permuteRow16, for GCC's sake.
        __m512i wp = _mm512_mullo_epi32(_mm512_maskz_loadu_epi32(lanes, w + i), _mm512_set1_epi32(0x10001));
        __m512i wl = _mm512_mask_unpacklo_epi32(wp, 0xFFFF, wp, wp);
        __m512i wh = _mm512_mask_unpackhi_epi32(wp, 0xFFFF, wp, wp);
        __m512i lo = _mm512_add_epi16(_mm512_mullo_epi16(_mm512_unpacklo_epi8(a, zero), _mm512_sub_epi16(w256, wl)),
                                      _mm512_mullo_epi16(_mm512_unpacklo_epi8(b, zero), wl));
        __m512i hi = _mm512_add_epi16(_mm512_mullo_epi16(_mm512_unpackhi_epi8(a, zero), _mm512_sub_epi16(w256, wh)),
                                      _mm512_mullo_epi16(_mm512_unpackhi_epi8(b, zero), wh));
        lo = _mm512_srli_epi16(lo, 8);
        hi = _mm512_srli_epi16(hi, 8);
        if (scaled) {
            lo = _mm512_srli_epi16(_mm512_add_epi16(_mm512_mullo_epi16(lo, f), x0080), 8);
            hi = _mm512_srli_epi16(_mm512_add_epi16(_mm512_mullo_epi16(hi, f), x0080), 8);
        }
        __m512i s = _mm512_packus_epi16(lo, hi);
        layBlock16(dst + i, s, lanes);
    }
}

const bool hasAvx512 = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw");
const bool hasAvx2 = __builtin_cpu_supports("avx2");
#endif

// The colour op over a span of premultiplied pixels; the scaling kind sixteen or four at a time.
void applySpan(const pixel::ColorOp& op, uint32_t* px, int n) {
    if (op.kind == pixel::ColorOp::Identity) return;
    int i = 0;
#if defined(KIT_AVX2)
    if (op.kind == pixel::ColorOp::Scale && hasAvx512) i = scale16(op, px, n);
#endif
#if defined(__SSE2__)
    if (op.kind == pixel::ColorOp::Scale) {
        const __m128i zero = _mm_setzero_si128();
        const __m128i x0080 = _mm_set1_epi16(0x80);
        const __m128i f = _mm_set_epi16(short(op.fa), short(op.fr), short(op.fg), short(op.fb), short(op.fa),
                                        short(op.fr), short(op.fg), short(op.fb));
        for (; i + 4 <= n; i += 4) {
            __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(px + i));
            __m128i lo = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(p, zero), f), x0080), 8);
            __m128i hi = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(p, zero), f), x0080), 8);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(px + i), _mm_packus_epi16(lo, hi));
        }
    }
#endif
    for (; i < n; ++i) px[i] = op.apply(px[i]);
}

inline int wrapIndex(int i, int lo, int n) {
    int r = (i - lo) % n;
    return lo + (r < 0 ? r + n : r);
}
inline int clampIndex(int i, int lo, int hi) { return i < lo ? lo : (i >= hi ? hi - 1 : i); }

// 32.32 fixed point, bounded so stepping across a row never overflows. Texture
// coordinates are found at the target's first pixel column (and row) and stepped from
// there, so a pixel's texel never depends on the clip it is painted through.
inline int64_t toFixed(double v, double limit) {
    if (std::isnan(v)) return 0;
    v = std::clamp(v, -limit, limit);
    return static_cast<int64_t>(v * 4294967296.0);
}
constexpr double kCoordLimit = 1e8;
constexpr double kStepLimit = 1e5;

inline uint32_t lerp(uint32_t a, uint32_t b, uint32_t f) {
    uint32_t g = 256 - f;
    uint32_t rb = (((a & 0x00FF00FFu) * g + (b & 0x00FF00FFu) * f) >> 8) & 0x00FF00FFu;
    uint32_t ag = (((a >> 8) & 0x00FF00FFu) * g + ((b >> 8) & 0x00FF00FFu) * f) & 0xFF00FF00u;
    return rb | ag;
}

std::vector<uint32_t>& scratch(size_t n) {
    thread_local std::vector<uint32_t> buffer;
    if (buffer.size() < n) buffer.resize(n);
    return buffer;
}

std::vector<uint32_t>& scratchRow(size_t n) {
    thread_local std::vector<uint32_t> buffer;
    if (buffer.size() < n) buffer.resize(n);
    return buffer;
}

std::vector<int32_t>& scratchKeys(size_t n) {
    thread_local std::vector<int32_t> buffer;
    if (buffer.size() < n) buffer.resize(n);
    return buffer;
}

struct TexelMap {
    int lo, n;
    bool repeat;
    int operator()(int i) const { return repeat ? wrapIndex(i, lo, n) : clampIndex(i, lo, lo + n); }
};

// Texel rows of a magnified bitmap asked for while the rows two texel rows before them are
// painted. The running game rests between frames and wakes with its texels in no cache; a
// tile's rows are too short for the processor to see the next one coming, so each would
// otherwise wait for memory on its own. A bitmap painted at its size or smaller moves on a
// texel row every destination row, which the processor streams unasked. The destination's
// rows are not asked for: the layer beneath has brought them in, and asking for them as
// well was measured slower.
class TexelRowsAhead {
public:
    // Rows of `texture` read over columns [lo, end), the texel row stepping by `dv` (32.32
    // fixed point) from one destination row to the next.
    TexelRowsAhead(const BitmapData& texture, const TexelMap& mv, int64_t dv, int lo, int end)
        : texture_(texture), mv_(mv), dv_(dv), lo_(lo), bytes_(static_cast<size_t>(std::max(end - lo, 0)) * 4) {
        const double texelsPerRow = std::abs(static_cast<double>(dv)) / 4294967296.0;
        if (texelsPerRow > 0 && texelsPerRow < 1) rows_ = static_cast<int>(std::min(std::ceil(2 / texelsPerRow), 16.0));
    }

    // Asks for the texel row (and the `below` one under it) that destination row y + rows
    // reads, fv being row y's coordinate, where that row lies before y1.
    void ask(int y, int y1, int64_t fv, int below = 0) {
        if (rows_ == 0 || y + rows_ >= y1) return;
        const int iv = mv_(static_cast<int>((fv + dv_ * rows_) >> 32) + below);
        if (iv == asked_) return;
        asked_ = iv;
        const auto* at = reinterpret_cast<const char*>(texture_.row(iv) + lo_);
        const auto line = reinterpret_cast<uintptr_t>(at) & ~uintptr_t(63);
        for (auto* p = reinterpret_cast<const char*>(line); p < at + bytes_; p += 64) __builtin_prefetch(p, 0, 3);
    }

private:
    const BitmapData& texture_;
    const TexelMap& mv_;
    int64_t dv_;
    int lo_;
    size_t bytes_;
    int rows_ = 0;
    int asked_ = -1;
};

// How a row of texels becomes a row of n pixels in an axis-aligned nearest fill: the texel
// column of every pixel, read in place when they follow one another, and where a bitmap is
// magnified, a block of pixels at a time (eight, or sixteen with AVX-512) from as many
// texels starting at the block's first.
struct TexelColumns {
    const int* cols;
    int n;
    bool inPlace = false;
    // Per block of pixels, the first texel column of those read, or -1 where the block's
    // texels do not lie within a block's width of it in the row; and each pixel's place among them.
    int* base = nullptr;
    int* index = nullptr;
    int block = 8;
    bool permuted = false;

    // `room` holds n / 8 + n ints; `width` is the texture's, which no read may pass.
    void prepare(int* room, int width) {
        inPlace = true;
        for (int i = 1; i < n && inPlace; ++i) inPlace = cols[i] == cols[0] + i;
#if defined(KIT_AVX2)
        if (inPlace || !hasAvx2 || n < 8) return;
        block = hasAvx512 && n >= 16 ? 16 : 8;
        base = room;
        index = room + n / block;
        int usable = 0;
        for (int k = 0; k < n / block; ++k) {
            const int* c = cols + k * block;
            int lo = *std::min_element(c, c + block), hi = *std::max_element(c, c + block);
            bool fits = hi - lo < block && lo + block <= width;
            base[k] = fits ? lo : -1;
            for (int j = 0; j < block; ++j) index[k * block + j] = fits ? c[j] - lo : 0;
            usable += fits;
        }
        permuted = usable * 2 >= n / block;  // a magnified row, not a shrunk or scattered one
#else
        (void)room, (void)width;
#endif
    }

    void read(const uint32_t* src, uint32_t* out) const {
        if (inPlace) {
            std::memcpy(out, src + cols[0], static_cast<size_t>(n) * 4);
            return;
        }
        int i = 0;
#if defined(KIT_AVX2)
        if (permuted) {
            i = block == 16 ? permuteRow16(out, src, base, index, n) : permuteRow(out, src, base, index, n);
            for (int k = 0; k < n / block; ++k)
                if (base[k] < 0)
                    for (int j = k * block; j < k * block + block; ++j) out[j] = src[cols[j]];
        }
#endif
        for (; i < n; ++i) out[i] = src[cols[i]];
    }

    // Whether blendOver may lay a row through the colour op.
    bool blendsInOnePass(const pixel::ColorOp& op) const {
#if defined(KIT_AVX2)
        return permuted && block == 16 && op.kind != pixel::ColorOp::General;
#else
        (void)op;
        return false;
#endif
    }

    // The row of texels src read, through the colour op, and laid over the pixels at dst.
    void blendOver(uint32_t* dst, const uint32_t* src, const pixel::ColorOp& op) const {
#if defined(KIT_AVX2)
        blendTexelRow16(dst, src, cols, base, index, n, op.kind == pixel::ColorOp::Scale ? &op : nullptr);
#else
        (void)dst, (void)src, (void)op;
#endif
    }
};

// Samples the texels under pixels [x0, x1) of row y into out, colour op applied.
void sampleSpan(const Paint& p, int y, int x0, int x1, uint32_t* out) {
    const BitmapData& t = *p.texture;
    const Matrix& m = p.inverse;
    TexelMap mu{p.source.x0, p.source.x1 - p.source.x0, p.repeat};
    TexelMap mv{p.source.y0, p.source.y1 - p.source.y0, p.repeat};
    // Stepped from the row's first pixel whatever part of the row is painted, so that a
    // pixel samples the same texel however the span is clipped.
    double cy = y + 0.5;
    double u = m.a * 0.5 + m.c * cy + m.tx, v = m.b * 0.5 + m.d * cy + m.ty;
    int n = x1 - x0;
    if (!p.smooth) {
        int64_t du = toFixed(m.a, kStepLimit), dv = toFixed(m.b, kStepLimit);
        int64_t fu = toFixed(u, kCoordLimit) + x0 * du, fv = toFixed(v, kCoordLimit) + x0 * dv;
        if (dv == 0) {
            const uint32_t* row = t.row(mv(static_cast<int>(fv >> 32)));
            for (int i = 0; i < n; ++i, fu += du) out[i] = row[mu(static_cast<int>(fu >> 32))];
        } else {
            for (int i = 0; i < n; ++i, fu += du, fv += dv)
                out[i] = t.row(mv(static_cast<int>(fv >> 32)))[mu(static_cast<int>(fu >> 32))];
        }
    } else {
        // Texel centres sit at i + 0.5: shift by half a texel and interpolate the four around.
        int64_t du = toFixed(m.a, kStepLimit), dv = toFixed(m.b, kStepLimit);
        int64_t fu = toFixed(u - 0.5, kCoordLimit) + x0 * du, fv = toFixed(v - 0.5, kCoordLimit) + x0 * dv;
        for (int i = 0; i < n; ++i, fu += du, fv += dv) {
            int iu = static_cast<int>(fu >> 32), iv = static_cast<int>(fv >> 32);
            uint32_t fx = static_cast<uint32_t>((fu >> 24) & 0xFF), fy = static_cast<uint32_t>((fv >> 24) & 0xFF);
            const uint32_t* r0 = t.row(mv(iv));
            const uint32_t* r1 = t.row(mv(iv + 1));
            int u0 = mu(iu), u1 = mu(iu + 1);
            out[i] = lerp(lerp(r0[u0], r0[u1], fx), lerp(r1[u0], r1[u1], fx), fy);
        }
    }
    applySpan(p.colourOp, out, n);
}

} // namespace

void Rasterizer::fillSolidSpan(uint32_t* dst, int n, uint32_t colour) {
    uint32_t a = colour >> 24;
    if (a == 255) {
        int i = 0;
#if defined(KIT_AVX2)
        if (hasAvx512) i = fillOpaque16(dst, n, colour);
#endif
        std::fill(dst + i, dst + n, colour);
        return;
    }
    if (colour == 0) return;
    int i = 0;
#if defined(KIT_AVX2)
    if (hasAvx512) i = fillSolid16(dst, n, colour);
    if (hasAvx2) i += fillSolid8(dst + i, n - i, colour);
#endif
#if defined(__SSE2__)
    __m128i s = _mm_set1_epi32(static_cast<int>(colour));
    for (; i + 4 <= n; i += 4) {
        __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), over4(d, s));
    }
#endif
    uint32_t inv = 255 - a;
    for (; i < n; ++i) dst[i] = colour + pixel::scale255(dst[i], inv);
}

void Rasterizer::blendSpan(uint32_t* dst, const uint32_t* src, int n) {
    int i = 0;
#if defined(KIT_AVX2)
    if (hasAvx512) i = blend16(dst, src, n);
    if (hasAvx2) i += blend8(dst + i, src + i, n - i);
#endif
#if defined(__SSE2__)
    const __m128i alphaMask = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    const __m128i zero = _mm_setzero_si128();
    for (; i + 4 <= n; i += 4) {
        __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        __m128i alpha = _mm_and_si128(s, alphaMask);
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, alphaMask)) == 0xFFFF) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), s);
        } else if (_mm_movemask_epi8(_mm_cmpeq_epi32(s, zero)) != 0xFFFF) {
            __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), over4(d, s));
        }
    }
#endif
    for (; i < n; ++i) dst[i] = pixel::over(dst[i], src[i]);
}

// ---------------------------------------------------------------- shapes

void Rasterizer::paintSpan(RenderTarget& target, int y, int x0, int x1, const Paint& paint) {
    target.layVeil();
    if (x1 <= x0) return;
    target.prepareRows({x0, y, x1, y + 1}, nullptr, false);
    uint32_t* dst = target.pixels().row(y) + x0;
    int n = x1 - x0;
    if (!paint.textured) {
        fillSolidSpan(dst, n, paint.colour);
        return;
    }
    if (paint.source.isEmpty()) return;
    uint32_t* tmp = scratch(static_cast<size_t>(n)).data();
    sampleSpan(paint, y, x0, x1, tmp);
    blendSpan(dst, tmp, n);
}

namespace {
// fillPixelsSmooth's vertical step: texel rows r0 and r1 mixed by weight wy over their first
// `used` texels into `mixed`, `wide` where mixRows32 may do it; answers whether any
// of those texels is not clear.
bool mixTexelRows(uint32_t* mixed, const uint32_t* r0, const uint32_t* r1, int used, uint32_t wy, bool wide) {
#if defined(KIT_AVX2)
    if (wide) return mixRows32(mixed, r0, r1, used, wy);
#else
    (void)wide;
#endif
    uint32_t any = 0;
    for (int j = 0; j < used; ++j) {
        uint32_t a = r0[j], b = r1[j];
        any |= a | b;
        mixed[j] = (a | b) ? lerp(a, b, wy) : 0;
    }
    return any != 0;
}

// Bilinear sampling with axes aligned: the two texel columns and the weight of every pixel
// column are found once, then each row blends two texel rows.
void fillPixelsSmooth(RenderTarget& target, const PixelRect& r, const Paint& paint, const HeldVeil& veil) {
    const Matrix& m = paint.inverse;
    int n = r.x1 - r.x0;
    std::vector<uint32_t>& buf = scratch(static_cast<size_t>(n) * 4);
    uint32_t* tmp = buf.data();
    int* c0 = reinterpret_cast<int*>(buf.data() + n);
    int* c1 = c0 + n;
    uint32_t* wx = reinterpret_cast<uint32_t*>(c1 + n);
    TexelMap mu{paint.source.x0, paint.source.x1 - paint.source.x0, paint.repeat};
    TexelMap mv{paint.source.y0, paint.source.y1 - paint.source.y0, paint.repeat};
    int64_t du = toFixed(m.a, kStepLimit), fu = toFixed(m.a * 0.5 + m.tx - 0.5, kCoordLimit) + r.x0 * du;
    int lo = paint.source.x1, hi = paint.source.x0;
    for (int i = 0; i < n; ++i, fu += du) {
        int iu = static_cast<int>(fu >> 32);
        c0[i] = mu(iu);
        c1[i] = mu(iu + 1);
        wx[i] = static_cast<uint32_t>((fu >> 24) & 0xFF);
        lo = std::min({lo, c0[i], c1[i]});
        hi = std::max({hi, c0[i], c1[i]});
    }
    // When the bitmap is not shrunk (magnified tiles and glyphs) a span reads hardly more
    // texel columns than it has pixels: the two texel rows are blended once per row and
    // each pixel then needs a single horizontal step, its texel columns counted from the
    // first read. Up to 32 of them, the step runs sixteen pixels at a time (smoothRow16)
    // where the processor allows. The two orders of blending round differently, so the
    // choice follows the scale alone, never the span's clip: a picture painted in parts
    // (the pieces of a frame painted again) comes out as when painted whole.
    int used = hi - lo + 1;
    bool byRow = std::abs(du) <= (int64_t(1) << 32);
    if (byRow)
        for (int i = 0; i < n; ++i) c0[i] -= lo, c1[i] -= lo;
    constexpr int kWideTexels = 32;
    bool wide = false;
#if defined(KIT_AVX2)
    wide = byRow && hasAvx512 && used <= kWideTexels && paint.colourOp.kind != pixel::ColorOp::General;
#endif
    std::vector<uint32_t>& rowBuf = scratchRow(static_cast<size_t>(byRow ? std::max(used, kWideTexels) : 0));
    int64_t dv = toFixed(m.d, kStepLimit), fv = toFixed(m.d * 0.5 + m.ty - 0.5, kCoordLimit) + r.y0 * dv;
    bool identity = paint.colourOp.kind == pixel::ColorOp::Identity;
    bool keepsClear = paint.colourOp.keepsClear();
    BitmapData& out = target.pixels();
    target.prepareRows(r, nullptr, false);
    TexelRowsAhead ahead(*paint.texture, mv, dv, lo, hi + 1);
    for (int y = r.y0; y < r.y1; ++y, fv += dv) {
        ahead.ask(y, r.y1, fv, 1);
        veil.lay(out, y, r.x0, n);
        int iv = static_cast<int>(fv >> 32);
        uint32_t wy = static_cast<uint32_t>((fv >> 24) & 0xFF);
        const uint32_t* r0 = paint.texture->row(mv(iv));
        const uint32_t* r1 = paint.texture->row(mv(iv + 1));
        if (byRow) {
            uint32_t* v = rowBuf.data();
            // An empty row of the glyph is passed over.
            if (!mixTexelRows(v, r0 + lo, r1 + lo, used, wy, wide) && keepsClear) continue;
            int i = 0;
            const pixel::ColorOp& op = paint.colourOp;
#if defined(KIT_AVX2)
            if (wide) {
                smoothRow16(out.row(y) + r.x0, v, c0, c1, wx, n, op.kind == pixel::ColorOp::Scale ? &op : nullptr);
                continue;
            }
#endif
#if defined(__SSE2__)
            const __m128i zero = _mm_setzero_si128();
            const __m128i w256 = _mm_set1_epi16(256);
            const __m128i x0080 = _mm_set1_epi16(0x80);
            const bool scaled = op.kind == pixel::ColorOp::Scale;
            const __m128i factors = _mm_set_epi16(short(op.fa), short(op.fr), short(op.fg), short(op.fb),
                                                  short(op.fa), short(op.fr), short(op.fg), short(op.fb));
            for (; i + 4 <= n; i += 4) {
                __m128i a = _mm_set_epi32(int(v[c0[i + 3]]), int(v[c0[i + 2]]), int(v[c0[i + 1]]), int(v[c0[i]]));
                __m128i b = _mm_set_epi32(int(v[c1[i + 3]]), int(v[c1[i + 2]]), int(v[c1[i + 1]]), int(v[c1[i]]));
                if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_or_si128(a, b), zero)) == 0xFFFF) {
                    _mm_storeu_si128(reinterpret_cast<__m128i*>(tmp + i), zero);
                    continue;
                }
                __m128i wl = _mm_set_epi16(short(wx[i + 1]), short(wx[i + 1]), short(wx[i + 1]), short(wx[i + 1]),
                                           short(wx[i]), short(wx[i]), short(wx[i]), short(wx[i]));
                __m128i wh = _mm_set_epi16(short(wx[i + 3]), short(wx[i + 3]), short(wx[i + 3]), short(wx[i + 3]),
                                           short(wx[i + 2]), short(wx[i + 2]), short(wx[i + 2]), short(wx[i + 2]));
                __m128i lo16 = _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(a, zero), _mm_sub_epi16(w256, wl)),
                                             _mm_mullo_epi16(_mm_unpacklo_epi8(b, zero), wl));
                __m128i hi16 = _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(a, zero), _mm_sub_epi16(w256, wh)),
                                             _mm_mullo_epi16(_mm_unpackhi_epi8(b, zero), wh));
                lo16 = _mm_srli_epi16(lo16, 8);
                hi16 = _mm_srli_epi16(hi16, 8);
                if (scaled) {  // the colour transform's per-channel factors, rounded
                    lo16 = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(lo16, factors), x0080), 8);
                    hi16 = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(hi16, factors), x0080), 8);
                }
                _mm_storeu_si128(reinterpret_cast<__m128i*>(tmp + i), _mm_packus_epi16(lo16, hi16));
            }
#endif
            for (; i < n; ++i) {
                uint32_t a = v[c0[i]], b = v[c1[i]];
                tmp[i] = (a | b) ? lerp(a, b, wx[i]) : 0;
                if (op.kind == pixel::ColorOp::Scale) tmp[i] = op.apply(tmp[i]);
            }
            if (op.kind == pixel::ColorOp::General)
                for (int k = 0; k < n; ++k) tmp[k] = op.apply(tmp[k]);
        } else {
            for (int i = 0; i < n; ++i)
                tmp[i] = lerp(lerp(r0[c0[i]], r0[c1[i]], wx[i]), lerp(r1[c0[i]], r1[c1[i]], wx[i]), wy);
            if (!identity)
                for (int i = 0; i < n; ++i)
                    if (tmp[i] || !keepsClear) tmp[i] = paint.colourOp.apply(tmp[i]);
        }
        Rasterizer::blendSpan(out.row(y) + r.x0, tmp, n);
    }
}

// The veil laid over pixels [x0, x0 + n) of row y where it lies over them, then the
// source over them all.
void veilAndBlend(BitmapData& out, int y, int x0, const uint32_t* src, int n, const HeldVeil& veil) {
    uint32_t* dst = out.row(y) + x0;
    int a = 0, b = 0;  // the veiled pixels, from the first painted
    if (veil && y >= veil.over.y0 && y < veil.over.y1) {
        a = std::clamp(veil.over.x0 - x0, 0, n);
        b = std::clamp(veil.over.x1 - x0, a, n);
    }
    if (a == b) {
        Rasterizer::blendSpan(dst, src, n);
        return;
    }
    Rasterizer::blendSpan(dst, src, a);
    int i = a;
#if defined(KIT_AVX2)
    if (hasAvx512) i += veilBlend16(dst + a, src + a, b - a, veil.colour);
#endif
    Rasterizer::fillSolidSpan(dst + i, b - i, veil.colour);
    Rasterizer::blendSpan(dst + i, src + i, n - i);
}

// Rows [y0, y1) of an axis-aligned nearest fill, `fv` the texel row coordinate of the
// first: texels straight to the destination when nothing is to be blended (a row that
// repeats the previous one a copy of it), else each texel row is sampled once and
// blended into every destination row it covers.
void fillAlignedRows(RenderTarget& target, int x0, int n, int y0, int y1, int64_t fv, int64_t dv, const TexelMap& mv,
                     const TexelColumns& columns, const Paint& paint, const HeldVeil& veil) {
    BitmapData& out = target.pixels();
    // Rows of one texel row and alike under the veil are painted alike: those repeating
    // the row above may be left to be copied from it.
    const uint8_t* skip = nullptr;
    if (target.mayRepeatRows({x0, y0, x0 + n, y1}, paint.opaque)) {
        std::vector<int32_t>& keys = scratchKeys(static_cast<size_t>(y1 - y0));
        int64_t f = fv;
        for (int y = y0; y < y1; ++y, f += dv)
            keys[static_cast<size_t>(y - y0)] =
                mv(static_cast<int>(f >> 32)) * 2 + (veil && y >= veil.over.y0 && y < veil.over.y1);
        skip = target.prepareRows({x0, y0, x0 + n, y1}, keys.data(), paint.opaque);
    }
    int lastRow = -1;
    size_t bytes = static_cast<size_t>(n) * 4;
    TexelRowsAhead ahead(*paint.texture, mv, dv, std::min(columns.cols[0], columns.cols[n - 1]),
                         std::max(columns.cols[0], columns.cols[n - 1]) + 1);
    if (paint.opaque) {
        const uint32_t* previous = nullptr;
        for (int y = y0; y < y1; ++y, fv += dv) {
            ahead.ask(y, y1, fv);
            if (skip && skip[y]) continue;
            int iv = mv(static_cast<int>(fv >> 32));
            uint32_t* dst = out.row(y) + x0;
            if (iv == lastRow) {
                std::memcpy(dst, previous, bytes);
            } else {
                columns.read(paint.texture->row(iv), dst);
                lastRow = iv;
            }
            previous = dst;
        }
        return;
    }
    bool identity = paint.colourOp.kind == pixel::ColorOp::Identity;
    const bool onePass = columns.blendsInOnePass(paint.colourOp);
    uint32_t* tmp = scratchRow(static_cast<size_t>(n)).data();
    const uint32_t* row = tmp;
    for (int y = y0; y < y1; ++y, fv += dv) {
        ahead.ask(y, y1, fv);
        if (skip && skip[y]) continue;
        int iv = mv(static_cast<int>(fv >> 32));
        // A row beside the veil, magnified: sampled, tinted and laid in one pass.
        if (onePass && !(veil && y >= veil.over.y0 && y < veil.over.y1)) {
            columns.blendOver(out.row(y) + x0, paint.texture->row(iv), paint.colourOp);
            continue;
        }
        if (iv != lastRow) {
            const uint32_t* src = paint.texture->row(iv);
            if (columns.inPlace && identity) {
                row = src + columns.cols[0];
            } else {
                columns.read(src, tmp);
                applySpan(paint.colourOp, tmp, n);
                row = tmp;
            }
            lastRow = iv;
        }
        veilAndBlend(out, y, x0, row, n, veil);
    }
}

} // namespace

namespace {
// Pixels r (within the clip) painted, each row over the veil laid just before it where it
// lies.
void paintPixels(RenderTarget& target, const PixelRect& r, const Paint& paint, const HeldVeil& veil) {
    BitmapData& out = target.pixels();
    int n = r.x1 - r.x0;
    size_t width = static_cast<size_t>(n);
    if (!paint.textured) {
        // Alike on every row, unless a veil lies beneath only some of them.
        bool covers = paint.colour >> 24 == 255;
        bool uniform = !veil || (veil.over.y0 <= r.y0 && veil.over.y1 >= r.y1);
        const uint8_t* skip =
            uniform ? target.prepareUniformRows(r, covers) : target.prepareRows(r, nullptr, covers);
        for (int y = r.y0; y < r.y1; ++y) {
            if (skip && skip[y]) continue;
            veil.lay(out, y, r.x0, n);
            Rasterizer::fillSolidSpan(out.row(y) + r.x0, n, paint.colour);
        }
        return;
    }
    const Matrix& m = paint.inverse;
    if (m.b != 0 || m.c != 0) {
        target.prepareRows(r, nullptr, false);
        for (int y = r.y0; y < r.y1; ++y) {
            veil.lay(out, y, r.x0, n);
            Rasterizer::paintSpan(target, y, r.x0, r.x1, paint);
        }
        return;
    }
    if (paint.smooth) {
        fillPixelsSmooth(target, r, paint, veil);
        return;
    }
    // Axes stay aligned: the texel column of every pixel column is found once, and
    // a row of texels is sampled once for all the destination rows it covers.
    std::vector<uint32_t>& buf = scratch(width * 2 + width / 8);
    int* cols = reinterpret_cast<int*>(buf.data());
    TexelMap mu{paint.source.x0, paint.source.x1 - paint.source.x0, paint.repeat};
    TexelMap mv{paint.source.y0, paint.source.y1 - paint.source.y0, paint.repeat};
    {
        int64_t du = toFixed(m.a, kStepLimit), fu = toFixed(m.a * 0.5 + m.tx, kCoordLimit) + r.x0 * du;
        for (int i = 0; i < n; ++i, fu += du) cols[i] = mu(static_cast<int>(fu >> 32));
    }
    // Texel columns one after another (no scaling across the row): the texel row is read
    // in place; magnified, by blocks of eight.
    TexelColumns columns{cols, n};
    columns.prepare(cols + n, paint.texture->width());
    int64_t dv = toFixed(m.d, kStepLimit), fv = toFixed(m.d * 0.5 + m.ty, kCoordLimit) + r.y0 * dv;
    fillAlignedRows(target, r.x0, n, r.y0, r.y1, fv, dv, mv, columns, paint, veil);
}
} // namespace

void Rasterizer::fillPixels(RenderTarget& target, const PixelRect& pixels, const Paint& paint) {
    PixelRect r = pixels.intersected(target.clip());
    bool paints = !r.isEmpty() && !paint.isInvisible();
    HeldVeil veil = target.takeVeil(paints ? r : PixelRect{});
    if (!paints) return;
    // Where the paint is opaque nothing of the veil beneath would show.
    bool hides = paint.textured ? paint.opaque : (paint.colour >> 24) == 255;
    paintPixels(target, r, paint, hides ? HeldVeil{} : veil);
}

void Rasterizer::fillRect(RenderTarget& target, const Rectangle& local, const Matrix& world, const Paint& paint) {
    if (world.b == 0 && world.c == 0) {
        double x0 = world.a * local.x + world.tx, x1 = world.a * local.right() + world.tx;
        double y0 = world.d * local.y + world.ty, y1 = world.d * local.bottom() + world.ty;
        if (x1 < x0) std::swap(x0, x1);
        if (y1 < y0) std::swap(y0, y1);
        PixelRect pixels = RenderTarget::coveredPixels(x0, y0, x1, y1);
        // A translucent colour (a shade) waits to be laid with what is painted next.
        uint32_t alpha = paint.colour >> 24;
        if (target.holdsVeils && !paint.textured && alpha != 0 && alpha != 255 &&
            !pixels.intersected(target.clip()).isEmpty()) {
            target.veil(paint.colour, pixels);
            return;
        }
        fillPixels(target, pixels, paint);
        return;
    }
    std::vector<std::vector<Point>> quad{{world.apply(local.x, local.y), world.apply(local.right(), local.y),
                                          world.apply(local.right(), local.bottom()),
                                          world.apply(local.x, local.bottom())}};
    fillPolygon(target, quad, paint);
}

void Rasterizer::fillPolygon(RenderTarget& target, const std::vector<std::vector<Point>>& contours,
                             const Paint& paint, bool nonZero) {
    struct Edge {
        double x0, y0, x1, y1;
        int dir;
    };
    std::vector<Edge> edges;
    double top = INFINITY, bottom = -INFINITY;
    for (const auto& c : contours) {
        for (size_t i = 0; i < c.size(); ++i) {
            Point a = c[i], b = c[(i + 1) % c.size()];
            if (!(std::isfinite(a.x) && std::isfinite(a.y) && std::isfinite(b.x) && std::isfinite(b.y))) return;
            if (a.y == b.y) continue;
            edges.push_back(a.y < b.y ? Edge{a.x, a.y, b.x, b.y, 1} : Edge{b.x, b.y, a.x, a.y, -1});
            top = std::min(top, std::min(a.y, b.y));
            bottom = std::max(bottom, std::max(a.y, b.y));
        }
    }
    target.layVeil();
    if (edges.empty() || paint.isInvisible()) return;
    const PixelRect& clip = target.clip();
    PixelRect rows = RenderTarget::coveredPixels(0, top, 1, bottom);
    int y0 = std::max(rows.y0, clip.y0), y1 = std::min(rows.y1, clip.y1);
    std::sort(edges.begin(), edges.end(), [](const Edge& a, const Edge& b) { return a.y0 < b.y0; });
    std::vector<std::pair<double, int>> xs;
    for (int y = y0; y < y1; ++y) {
        double yc = y + 0.5;
        xs.clear();
        for (const Edge& e : edges) {
            if (e.y0 > yc) break;
            if (yc >= e.y1) continue;
            double t = (yc - e.y0) / (e.y1 - e.y0);
            xs.emplace_back(e.x0 + (e.x1 - e.x0) * t, e.dir);
        }
        std::sort(xs.begin(), xs.end());
        int winding = 0;
        for (size_t i = 0; i + 1 < xs.size(); ++i) {
            winding += nonZero ? xs[i].second : 1;
            bool inside = nonZero ? winding != 0 : (winding & 1) != 0;
            if (!inside) continue;
            PixelRect span = RenderTarget::coveredPixels(xs[i].first, 0, xs[i + 1].first, 1);
            int a = std::max(span.x0, clip.x0), b = std::min(span.x1, clip.x1);
            if (a < b) paintSpan(target, y, a, b, paint);
        }
    }
}

} // namespace kit
