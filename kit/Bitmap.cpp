#include "kit/Bitmap.h"

namespace kit {

void Bitmap::renderSelf(RenderTarget& target, const Matrix& world, const ColorTransform& ct) const {
    if (bitmapData) drawBitmap(target, *bitmapData, world, ct, smoothing);
}

bool Bitmap::hitSelf(double localX, double localY) const {
    return bitmapData && bitmapData->rect().contains(localX, localY);
}

uint64_t Bitmap::contentSignature() const {
    // Versions are never shared by different pixels, so a new bitmap shows as a change too.
    return bitmapData ? bitmapData->version() * 2 + (smoothing ? 1 : 0) : 0;
}

Rectangle Bitmap::opaqueBounds() const {
    if (!bitmapData || !bitmapData->isOpaque({0, 0, bitmapData->width(), bitmapData->height()})) return {};
    return bitmapData->rect();
}

Rectangle Bitmap::selfBounds() const { return bitmapData ? bitmapData->rect() : Rectangle{}; }

} // namespace kit
