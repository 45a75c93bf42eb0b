#pragma once
// Anything that can paint itself into a render target through a matrix and a
// colour transform: bitmaps, and display objects with their subtrees.
#include "kit/ColorTransform.h"
#include "kit/Geometry.h"

namespace kit {

class RenderTarget;

class Drawable {
public:
    virtual ~Drawable() = default;
    // Paints into the target, `world` mapping the source's own coordinates to
    // the target's pixels; `smoothing` asks for bilinear sampling of bitmaps.
    virtual void drawInto(RenderTarget& target, const Matrix& world, const ColorTransform& ct,
                          bool smoothing) const = 0;
};

} // namespace kit
