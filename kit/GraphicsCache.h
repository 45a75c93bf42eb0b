#pragma once
// Keeps a graphics object's rasterised commands as a layer while they, the
// bitmaps they read, the linear part and sub-pixel offset of the matrix and the
// colour transform stay the same; a move by whole pixels reuses the layer.
// A layer is made on the second identical frame, so shapes that change every
// frame never pay for one.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "kit/BitmapData.h"
#include "kit/ColorTransform.h"
#include "kit/Geometry.h"
#include "kit/RenderTarget.h"

namespace kit {

class GraphicsCache {
public:
    struct Key {
        double a = 0, b = 0, c = 0, d = 0, fx = 0, fy = 0;  // linear part, sub-pixel offset
        ColorTransform ct;
        uint64_t revision = 0;
        std::vector<std::pair<const BitmapData*, uint64_t>> sources;
        bool operator==(const Key&) const = default;
    };
    using Painter = std::function<void(RenderTarget&, const Matrix&)>;

    explicit GraphicsCache(RenderTarget::LayerSet set = RenderTarget::kScreenLayers);
    ~GraphicsCache();

    // Paints through the layer when it can (true); false leaves the painting to the caller.
    // `localBounds` are the commands' bounds in their own coordinates.
    bool render(RenderTarget& target, const Matrix& world, Key key, const Rectangle& localBounds,
                const Painter& paint);
    void reset();

    // Whether layers are made at all (on by default); the benchmark turns them off
    // to measure composition itself.
    static void setEnabled(bool on);
    static bool enabled();
    // Bytes held by all layers, and the most the layers of one set may hold together.
    static size_t bytesInUse();
    static constexpr size_t kBudget = size_t(96) << 20;

private:
    bool paintLayer(RenderTarget& target, const Matrix& world, Key key, const Rectangle& localBounds,
                    const Painter& paint);
    void blit(RenderTarget& target, int x, int y) const;

    RenderTarget::LayerSet set_;
    Key key_;
    bool seen_ = false;
    // The frame last painted (RenderTarget::frame) and whether it went through the layer:
    // a later pass of the same frame does as the first did.
    uint64_t frame_ = 0;
    bool layered_ = false;
    std::unique_ptr<BitmapData> layer_;
    PixelRect area_;  // the layer's place relative to the matrix's whole-pixel offset
};

} // namespace kit
