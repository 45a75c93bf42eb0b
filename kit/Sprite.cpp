/*
 * Hands drawing, hit tests and bounds straight to the sprite's own graphics, and dragging to the
 * stage, so both drag calls do nothing off the stage.
 */
#include "kit/Sprite.h"

#include "kit/Stage.h"

namespace kit {

void Sprite::startDrag() {
    if (auto* s = stage()) s->beginDrag(this);
}

void Sprite::stopDrag() {
    if (auto* s = stage()) s->endDrag(this);
}

void Sprite::renderSelf(RenderTarget& target, const Matrix& world, const ColorTransform& ct) const {
    graphics_.render(target, world, ct);
}

bool Sprite::hitSelf(double localX, double localY) const { return graphics_.hitTest(localX, localY); }

Rectangle Sprite::selfBounds() const { return graphics_.bounds(); }

} // namespace kit
