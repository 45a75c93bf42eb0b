#pragma once
// The general display container: its own vector drawing beneath its children,
// and dragging by the pointer.
#include <memory>

#include "kit/DisplayObjectContainer.h"
#include "kit/Graphics.h"

namespace kit {

class Sprite : public DisplayObjectContainer {
public:
    Sprite() = default;

    Graphics& graphics() { return graphics_; }
    const Graphics& graphics() const { return graphics_; }

    // Follows the pointer, keeping the offset it has now, until stopDrag (one
    // object is dragged at a time). Needs the sprite to be on the stage.
    void startDrag();
    void stopDrag();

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
