/*
 * Decides for each paint whether a kept bitmap can be blended onto the target or the caller must
 * paint the commands itself. render() settles this on the first pass of a numbered frame and
 * repeats the answer for later passes. paintLayer() compares keys and builds the layer, and blit()
 * blends it within the target's clip. Layer bytes are added to counters that all caches of a set
 * share.
 */
#include "kit/GraphicsCache.h"

#include <cmath>

#include "kit/Rasterizer.h"

namespace kit {

namespace {
std::atomic<size_t> gBytes[RenderTarget::kLayerSets];
std::atomic<bool> gEnabled{true};
constexpr double kMaxOffset = 1e7;
} // namespace

GraphicsCache::GraphicsCache(RenderTarget::LayerSet set) : set_(set) {}

GraphicsCache::~GraphicsCache() { reset(); }

void GraphicsCache::reset() {
    // Must mirror the amount added when the layer was made, or the set's other caches would lose
    // that budget for good.
    if (layer_) gBytes[set_] -= size_t(layer_->width()) * layer_->height() * 4;
    layer_.reset();
    seen_ = false;
    frame_ = 0;
    layered_ = false;
}

void GraphicsCache::setEnabled(bool on) { gEnabled = on; }
bool GraphicsCache::enabled() { return gEnabled; }
size_t GraphicsCache::bytesInUse() {
    size_t all = 0;
    for (auto& b : gBytes) all += b;
    return all;
}

bool GraphicsCache::render(RenderTarget& target, const Matrix& world, Key key, const Rectangle& localBounds,
                           const Painter& paint) {
    // The key is not compared here: the first pass already chose. Frame 0 never matches, so such
    // calls are judged afresh.
    if (target.frame != 0 && target.frame == frame_) {
        if (!layered_ || !layer_) return false;
        double ix = std::floor(world.tx), iy = std::floor(world.ty);
        blit(target, static_cast<int>(ix) + area_.x0, static_cast<int>(iy) + area_.y0);
        return true;
    }
    bool layered = paintLayer(target, world, std::move(key), localBounds, paint);
    frame_ = target.frame;  // after the painting, which may reset the cache
    layered_ = layered;
    return layered;
}

bool GraphicsCache::paintLayer(RenderTarget& target, const Matrix& world, Key key, const Rectangle& localBounds,
                               const Painter& paint) {
    // Written as a negated "less than" so that NaN offsets fail too; the bound keeps the casts to
    // int in range.
    if (!gEnabled || !(std::abs(world.tx) < kMaxOffset && std::abs(world.ty) < kMaxOffset)) {
        reset();
        return false;
    }
    double ix = std::floor(world.tx), iy = std::floor(world.ty);
    key.a = world.a, key.b = world.b, key.c = world.c, key.d = world.d;
    // With tx = -2.25, ix is -3 and fx is 0.75; moving to -1.25 changes only ix, so the key still
    // matches.
    key.fx = world.tx - ix, key.fy = world.ty - iy;
    // Past this test an existing layer surely belongs to key_, since a mismatch drops it.
    if (!(seen_ && key == key_)) {
        reset();
        key_ = std::move(key);
        seen_ = true;
        return false;
    }
    if (!layer_) {
        Matrix base{key_.a, key_.b, key_.c, key_.d, key_.fx, key_.fy};
        Rectangle r = base.transformRect(localBounds);
        PixelRect area = RenderTarget::coveredPixels(r.x - 1, r.y - 1, r.right() + 1, r.bottom() + 1);
        size_t bytes = size_t(area.x1 - area.x0) * size_t(area.y1 - area.y0) * 4;
        // A layer much larger than the target (most of it never shows) costs more to keep
        // and blend in than painting what shows.
        size_t targetBytes = size_t(target.pixels().width()) * size_t(target.pixels().height()) * 4;
        // Refusal keeps seen_ and the key, so the next matching call tries again, perhaps with
        // more budget free.
        if (area.isEmpty() || bytes > kBudget / 4 || bytes > 2 * targetBytes || gBytes[set_] + bytes > kBudget)
            return false;
        layer_ = std::make_unique<BitmapData>(area.x1 - area.x0, area.y1 - area.y0, true, 0);
        gBytes[set_] += bytes;
        area_ = area;
        RenderTarget layerTarget(*layer_);
        // Shifts the area's corner to layer pixel (0, 0): with area.x0 = -5, a tx of 0.75 becomes
        // 5.75.
        paint(layerTarget, {base.a, base.b, base.c, base.d, base.tx - area.x0, base.ty - area.y0});
    }
    blit(target, static_cast<int>(ix) + area_.x0, static_cast<int>(iy) + area_.y0);
    return true;
}

void GraphicsCache::blit(RenderTarget& target, int x, int y) const {
    PixelRect r = PixelRect{x, y, x + layer_->width(), y + layer_->height()}.intersected(target.clip());
    HeldVeil veil = target.takeVeil(r);
    if (r.isEmpty()) return;
    BitmapData& out = target.pixels();
    target.prepareRows(r, nullptr, false);
    for (int row = r.y0; row < r.y1; ++row) {
        veil.lay(out, row, r.x0, r.x1 - r.x0);
        // Skips the layer's clipped part: at x = -4 with the clip starting at 0, reading begins at
        // column 4.
        Rasterizer::blendSpan(out.row(row) + r.x0, layer_->row(row - y) + (r.x0 - x), r.x1 - r.x0);
    }
}

} // namespace kit
