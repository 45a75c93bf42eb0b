// The renderer against pixman: the same frames composed by both into a
// premultiplied ARGB framebuffer. Each frame clears the buffer, draws the
// tiles (32 × 32 cells, nearest sampling) and then the translucent fills.
//   Busy:   600 tiles and 100 fills, the view at scale 2 in 640 × 448.
//   Stress: 2,000 tiles and 200 fills, same window.
//   Large:  the busy view scaled to fill 1920 × 1080 (the view's fitted scale).
// The kit and pixman columns compose every frame from scratch (graphics layers
// off); the KitLayers rows show the kit's steady state with its layers on.
// Each pair reports the same frame; the "diff" counter is the number of pixels on
// which the two frames disagree by more than one step (pixman's 16.16 transform
// rounds texel edges differently at fractional scales such as the large view's).
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <memory>
#include <vector>

#include "kit/BitmapData.h"
#include "kit/Graphics.h"
#include "kit/GraphicsCache.h"
#include "kit/RenderTarget.h"
#include "kit/Tilesheet.h"

namespace {

constexpr int kCell = 32;
constexpr int kSheetCells = 8;  // an 8 × 8 grid of cells
constexpr double kViewW = 320, kViewH = 224;

// A small deterministic generator so both renderers see the same scene.
struct Lcg {
    uint32_t s;
    double next() {
        s = s * 1664525u + 1013904223u;
        return (s >> 8) / double(1 << 24);
    }
};

// Half the cells are opaque ground textures, half are sprites: an opaque disc with a
// translucent rim on a clear background.
std::shared_ptr<kit::BitmapData> makeSheet() {
    auto bmp = kit::BitmapData::create(kCell * kSheetCells, kCell * kSheetCells, true, 0);
    for (int cell = 0; cell < kSheetCells * kSheetCells; ++cell) {
        int cx = (cell % kSheetCells) * kCell, cy = (cell / kSheetCells) * kCell;
        for (int y = 0; y < kCell; ++y)
            for (int x = 0; x < kCell; ++x) {
                uint32_t rgb = ((cell * 37 + x * 5) & 0xFF) << 16 | ((cell * 91 + y * 7) & 0xFF) << 8 | (x ^ y) * 8;
                uint32_t argb = 0xFF000000u | rgb;
                if (cell >= 32) {
                    double d = std::hypot(x - 15.5, y - 15.5);
                    argb = d < 11 ? argb : d < 14 ? (0x80000000u | rgb) : 0;
                }
                bmp->setPixel32(cx + x, cy + y, argb);
            }
    }
    return bmp;
}

struct Scene {
    std::vector<float> tiles;  // (x, y, id) in view units
    struct Fill {
        double x, y, w, h;
        uint32_t rgb;
        double alpha;
    };
    std::vector<Fill> fills;
};

Scene makeScene(int tiles, int fills) {
    Lcg r{12345};
    Scene s;
    for (int i = 0; i < tiles; ++i) {
        s.tiles.push_back(float(std::floor(r.next() * (kViewW + kCell)) - kCell));
        s.tiles.push_back(float(std::floor(r.next() * (kViewH + kCell)) - kCell));
        s.tiles.push_back(float(std::floor(r.next() * kSheetCells * kSheetCells)));
    }
    for (int i = 0; i < fills; ++i) {
        Scene::Fill f{std::floor(r.next() * 640) / 2 - 20, std::floor(r.next() * 448) / 2 - 20,
                      10 + std::floor(r.next() * 180) / 2, 10 + std::floor(r.next() * 140) / 2,
                      uint32_t(r.next() * 0xFFFFFF), 0.2 + 0.6 * r.next()};
        s.fills.push_back(f);
    }
    return s;
}

// The view's transform in a window: the largest scale in 1/32 steps that fits, centred.
kit::Matrix viewMatrix(int w, int h) {
    double scale = std::floor(std::min(w / kViewW, h / kViewH) * 32) / 32;
    return {scale, 0, 0, scale, std::floor((w - kViewW * scale) / 2), std::floor((h - kViewH * scale) / 2)};
}

struct Frame {
    int w, h;
    Scene scene;
    kit::Matrix view;
    std::shared_ptr<kit::BitmapData> sheet = makeSheet();
};

// ---------------------------------------------------------------- the kit

struct KitRenderer {
    kit::BitmapData fb;
    kit::Graphics tiles, fills;
    kit::Matrix view;
    explicit KitRenderer(const Frame& f) : fb(f.w, f.h, true, 0), view(f.view) {
        kit::Tilesheet sheet(f.sheet);
        for (int i = 0; i < kSheetCells * kSheetCells; ++i)
            sheet.addTileRect({double(i % kSheetCells * kCell), double(i / kSheetCells * kCell), kCell, kCell});
        tiles.drawTiles(sheet, f.scene.tiles);
        for (const auto& q : f.scene.fills) {
            fills.beginFill(q.rgb, q.alpha);
            fills.drawRect(q.x, q.y, q.w, q.h);
            fills.endFill();
        }
    }
    void frame() {
        std::fill(fb.data(), fb.data() + size_t(fb.width()) * fb.height(), 0xFF000000u);
        kit::RenderTarget target(fb);
        tiles.render(target, view, {});
        fills.render(target, view, {});
    }
};

// ---------------------------------------------------------------- pixman

struct PixmanRenderer {
    std::vector<uint32_t> pixels;
    pixman_image_t* dst;
    pixman_image_t* src;
    const Frame& f;
    explicit PixmanRenderer(const Frame& frame) : pixels(size_t(frame.w) * frame.h), f(frame) {
        dst = pixman_image_create_bits(PIXMAN_a8r8g8b8, f.w, f.h, pixels.data(), f.w * 4);
        src = pixman_image_create_bits(PIXMAN_a8r8g8b8, f.sheet->width(), f.sheet->height(),
                                       const_cast<uint32_t*>(f.sheet->data()), f.sheet->width() * 4);
        pixman_image_set_filter(src, PIXMAN_FILTER_NEAREST, nullptr, 0);
    }
    ~PixmanRenderer() {
        pixman_image_unref(src);
        pixman_image_unref(dst);
    }
    void frame() {
        std::fill(pixels.begin(), pixels.end(), 0xFF000000u);
        const kit::Matrix& m = f.view;
        double s = m.a;
        const auto& t = f.scene.tiles;
        for (size_t i = 0; i + 3 <= t.size(); i += 3) {
            int id = int(t[i + 2]);
            double sx = id % kSheetCells * kCell, sy = id / kSheetCells * kCell;
            double ox = m.a * t[i] + m.tx, oy = m.d * t[i + 1] + m.ty;  // the cell's top-left in the window
            kit::PixelRect px = kit::RenderTarget::coveredPixels(ox, oy, ox + kCell * s, oy + kCell * s);
            if (px.isEmpty()) continue;
            pixman_transform_t tr;
            pixman_transform_init_identity(&tr);
            tr.matrix[0][0] = pixman_double_to_fixed(1 / s);
            tr.matrix[1][1] = pixman_double_to_fixed(1 / s);
            tr.matrix[0][2] = pixman_double_to_fixed(sx - ox / s);
            tr.matrix[1][2] = pixman_double_to_fixed(sy - oy / s);
            pixman_image_set_transform(src, &tr);
            pixman_image_composite32(PIXMAN_OP_OVER, src, nullptr, dst, px.x0, px.y0, 0, 0, px.x0, px.y0,
                                     px.x1 - px.x0, px.y1 - px.y0);
        }
        for (const auto& q : f.scene.fills) {
            double x0 = m.a * q.x + m.tx, y0 = m.d * q.y + m.ty;
            kit::PixelRect px = kit::RenderTarget::coveredPixels(x0, y0, x0 + q.w * s, y0 + q.h * s);
            px = px.intersected({0, 0, f.w, f.h});
            if (px.isEmpty()) continue;
            // The same 8-bit premultiplied colour the kit paints with.
            uint32_t pm = kit::BitmapData::premultiply(uint32_t(std::lround(q.alpha * 255)) << 24 | (q.rgb & 0xFFFFFF));
            auto ch = [&](int shift) { return uint16_t(((pm >> shift) & 0xFF) * 257); };
            pixman_color_t c{ch(16), ch(8), ch(0), ch(24)};
            pixman_rectangle16_t r{int16_t(px.x0), int16_t(px.y0), uint16_t(px.x1 - px.x0), uint16_t(px.y1 - px.y0)};
            pixman_image_fill_rectangles(PIXMAN_OP_OVER, dst, &c, 1, &r);
        }
    }
};

// Pixels on which the two frames differ by more than one step in some channel.
int64_t disagreement(const KitRenderer& k, const PixmanRenderer& p) {
    int64_t n = 0;
    for (size_t i = 0; i < p.pixels.size(); ++i) {
        uint32_t a = k.fb.data()[i], b = p.pixels[i];
        for (int sh = 0; sh < 32; sh += 8)
            if (std::abs(int((a >> sh) & 0xFF) - int((b >> sh) & 0xFF)) > 1) {
                ++n;
                break;
            }
    }
    return n;
}

Frame makeFrame(int w, int h, int tiles, int fills) { return {w, h, makeScene(tiles, fills), viewMatrix(w, h)}; }

template <class R>
void runFrame(benchmark::State& state, int w, int h, int tiles, int fills, bool layers = false) {
    kit::GraphicsCache::setEnabled(layers);
    Frame f = makeFrame(w, h, tiles, fills);
    R r(f);
    for (auto _ : state) {
        r.frame();
        benchmark::ClobberMemory();
    }
    kit::GraphicsCache::setEnabled(false);
    KitRenderer k(f);
    PixmanRenderer p(f);
    k.frame();
    p.frame();
    state.counters["diff"] = double(disagreement(k, p));
    // To look at the frame: KIT_BENCH_PNG=folder saves the kit's frame of each benchmark there.
    if (const char* dir = std::getenv("KIT_BENCH_PNG"))
        k.fb.savePng(std::string(dir) + "/frame_" + std::to_string(w) + "x" + std::to_string(h) + "_" + std::to_string(tiles) + ".png");
}

void BM_Busy_Kit(benchmark::State& s) { runFrame<KitRenderer>(s, 640, 448, 600, 100); }
void BM_Busy_Pixman(benchmark::State& s) { runFrame<PixmanRenderer>(s, 640, 448, 600, 100); }
void BM_Stress_Kit(benchmark::State& s) { runFrame<KitRenderer>(s, 640, 448, 2000, 200); }
void BM_Stress_Pixman(benchmark::State& s) { runFrame<PixmanRenderer>(s, 640, 448, 2000, 200); }
void BM_Large_Kit(benchmark::State& s) { runFrame<KitRenderer>(s, 1920, 1080, 600, 100); }
void BM_Large_Pixman(benchmark::State& s) { runFrame<PixmanRenderer>(s, 1920, 1080, 600, 100); }
// A screen of smoothed high-resolution text: 22 lines of 32 glyphs from 24 × 24 cells drawn
// at half size (tile scale 0.5), as the text kit draws them, in the 1920 × 1080 view.
struct TextFrame {
    int w = 1920, h = 1080;
    kit::Matrix view = viewMatrix(1920, 1080);
    std::shared_ptr<kit::BitmapData> font = kit::BitmapData::create(24 * 94, 24, true, 0);
    std::vector<float> glyphs;  // (x, y, cell, 0.5)
    TextFrame() {
        for (int c = 0; c < 94; ++c)
            for (int y = 0; y < 24; ++y)
                for (int x = 0; x < 24; ++x) {
                    double d = std::abs(std::hypot(x - 11.5, y - 11.5) - 3 - c % 6);
                    uint32_t a = d < 1 ? 255 : d < 2 ? uint32_t(255 * (2 - d)) : 0;
                    if (a) font->setPixel32(c * 24 + x, y, a << 24 | 0xFFFFFF);
                }
        for (int line = 0; line < 22; ++line)
            for (int i = 0; i < 32; ++i)
                glyphs.insert(glyphs.end(), {i * 10 + 0.5f, line * 10 + 0.5f, float((line * 32 + i) % 94), 0.5f});
    }
};

void BM_Text_Kit(benchmark::State& state) {
    kit::GraphicsCache::setEnabled(false);
    TextFrame f;
    kit::Tilesheet sheet(f.font);
    for (int c = 0; c < 94; ++c) sheet.addTileRect({c * 24.0, 0, 24, 24});
    kit::Graphics g;
    g.drawTiles(sheet, f.glyphs, true, kit::Graphics::TILE_SCALE);
    kit::BitmapData fb(f.w, f.h, true, 0);
    kit::ColorTransform tint;
    tint.blueMultiplier = 0.5;
    for (auto _ : state) {
        std::fill(fb.data(), fb.data() + size_t(f.w) * f.h, 0xFF000000u);
        kit::RenderTarget target(fb);
        g.render(target, f.view, tint);
        benchmark::ClobberMemory();
    }
}

void BM_Text_Pixman(benchmark::State& state) {
    TextFrame f;
    std::vector<uint32_t> pixels(size_t(f.w) * f.h);
    pixman_image_t* dst = pixman_image_create_bits(PIXMAN_a8r8g8b8, f.w, f.h, pixels.data(), f.w * 4);
    pixman_image_t* src = pixman_image_create_bits(PIXMAN_a8r8g8b8, f.font->width(), f.font->height(),
                                                   f.font->data(), f.font->width() * 4);
    pixman_image_set_filter(src, PIXMAN_FILTER_BILINEAR, nullptr, 0);
    pixman_color_t tint{0xFFFF, 0xFFFF, 0x8000, 0xFFFF};
    pixman_image_t* mask = pixman_image_create_solid_fill(&tint);
    double s = f.view.a * 0.5;
    for (auto _ : state) {
        std::fill(pixels.begin(), pixels.end(), 0xFF000000u);
        for (size_t i = 0; i + 4 <= f.glyphs.size(); i += 4) {
            double ox = f.view.a * f.glyphs[i] + f.view.tx, oy = f.view.d * f.glyphs[i + 1] + f.view.ty;
            double sx = f.glyphs[i + 2] * 24;
            kit::PixelRect px = kit::RenderTarget::coveredPixels(ox, oy, ox + 24 * s, oy + 24 * s);
            pixman_transform_t tr;
            pixman_transform_init_identity(&tr);
            tr.matrix[0][0] = pixman_double_to_fixed(1 / s);
            tr.matrix[1][1] = pixman_double_to_fixed(1 / s);
            tr.matrix[0][2] = pixman_double_to_fixed(sx - ox / s);
            tr.matrix[1][2] = pixman_double_to_fixed(-oy / s);
            pixman_image_set_transform(src, &tr);
            // The tint rides in as a solid mask (pixman's nearest match to a colour multiplier).
            pixman_image_composite32(PIXMAN_OP_OVER, src, mask, dst, px.x0, px.y0, 0, 0, px.x0, px.y0,
                                     px.x1 - px.x0, px.y1 - px.y0);
        }
        benchmark::ClobberMemory();
    }
    pixman_image_unref(mask);
    pixman_image_unref(src);
    pixman_image_unref(dst);
}

// The kit's steady state for a view that does not change: graphics kept as layers.
void BM_Busy_KitLayers(benchmark::State& s) { runFrame<KitRenderer>(s, 640, 448, 600, 100, true); }
void BM_Stress_KitLayers(benchmark::State& s) { runFrame<KitRenderer>(s, 640, 448, 2000, 200, true); }
void BM_Large_KitLayers(benchmark::State& s) { runFrame<KitRenderer>(s, 1920, 1080, 600, 100, true); }

BENCHMARK(BM_Busy_Kit)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Busy_Pixman)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Stress_Kit)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Stress_Pixman)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Large_Kit)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Large_Pixman)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Text_Kit)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Text_Pixman)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Busy_KitLayers)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Stress_KitLayers)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Large_KitLayers)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
