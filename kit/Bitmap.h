#pragma once
// Shows a BitmapData with its top-left corner at the origin. Not a mouse
// target itself: a press on it goes to its nearest mouse-enabled container.
#include <memory>

#include "kit/BitmapData.h"
#include "kit/DisplayObject.h"

namespace kit {

class Bitmap : public DisplayObject {
public:
    explicit Bitmap(std::shared_ptr<BitmapData> bitmapData = nullptr, bool smoothing = false)
        : bitmapData(std::move(bitmapData)), smoothing(smoothing) {}

    std::shared_ptr<BitmapData> bitmapData;
    bool smoothing;

protected:
    void renderSelf(RenderTarget& target, const Matrix& world, const ColorTransform& ct) const override;
    bool hitSelf(double localX, double localY) const override;
    Rectangle selfBounds() const override;
    uint64_t contentSignature() const override;
    Rectangle opaqueBounds() const override;
};

} // namespace kit
