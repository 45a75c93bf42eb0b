/*
 * Passes drawing, hit tests and bounds to one Graphics, so all three follow from the same drawing.
 */
#include "kit/Shape.h"

namespace kit {

void Shape::renderSelf(RenderTarget& target, const Matrix& world, const ColorTransform& ct) const {
    graphics_.render(target, world, ct);
}

bool Shape::hitSelf(double localX, double localY) const { return graphics_.hitTest(localX, localY); }

Rectangle Shape::selfBounds() const { return graphics_.bounds(); }

} // namespace kit
