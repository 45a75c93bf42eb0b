#include "kit/Bitmap.h"

namespace kit {

void Bitmap::renderSelf(RenderTarget& target, const Matrix& world, const ColorTransform& ct) const {
    if (bitmapData) drawBitmap(target, *bitmapData, world, ct, smoothing);
}

bool Bitmap::hitSelf(double localX, double localY) const {
    return bitmapData && bitmapData->rect().contains(localX, localY);
}

Rectangle Bitmap::selfBounds() const { return bitmapData ? bitmapData->rect() : Rectangle{}; }

} // namespace kit
