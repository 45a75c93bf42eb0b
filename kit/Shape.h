#pragma once
// A vector drawing without children. Not a mouse target itself: a press on it
// goes to its nearest mouse-enabled container.
#include "kit/DisplayObject.h"
#include "kit/Graphics.h"

namespace kit {

class Shape : public DisplayObject {
public:
    Shape() = default;

    Graphics& graphics() { return graphics_; }
    const Graphics& graphics() const { return graphics_; }

protected:
    void renderSelf(RenderTarget& target, const Matrix& world, const ColorTransform& ct) const override;
    bool hitSelf(double localX, double localY) const override;
    Rectangle selfBounds() const override;
    uint64_t contentSignature() const override { return graphics_.signature(); }
    Rectangle opaqueBounds() const override { return graphics_.opaqueBounds(); }
    const std::vector<Rectangle>* inkRects() const override { return graphics_.inkRects(); }

private:
    Graphics graphics_;
};

} // namespace kit
