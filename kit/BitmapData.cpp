#include "kit/BitmapData.h"

#include <algorithm>

#include "kit/PixelOps.h"
#include "kit/RenderTarget.h"

namespace kit {

BitmapData::BitmapData(int width, int height, bool transparent, uint32_t fill)
    : width_(std::max(0, width)), height_(std::max(0, height)), transparent_(transparent),
      pixels_(static_cast<size_t>(width_) * height_,
              pixel::premultiply(transparent ? fill : (fill | 0xFF000000u))) {}

std::shared_ptr<BitmapData> BitmapData::create(int width, int height, bool transparent, uint32_t fill) {
    return std::make_shared<BitmapData>(width, height, transparent, fill);
}

std::shared_ptr<BitmapData> BitmapData::loadPng(const std::string&) { throw PngError("not yet"); }
std::shared_ptr<BitmapData> BitmapData::loadPng(std::span<const uint8_t>) { throw PngError("not yet"); }
std::vector<uint8_t> BitmapData::encodePng() const { return {}; }
void BitmapData::savePng(const std::string&) const {}

uint32_t BitmapData::getPixel32(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    return pixel::unpremultiply(row(y)[x]);
}

void BitmapData::setPixel32(int x, int y, uint32_t argb) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    row(y)[x] = pixel::premultiply(transparent_ ? argb : (argb | 0xFF000000u));
    ++version_;
}

std::vector<uint32_t> BitmapData::getPixels(const Rectangle&) const { return {}; }
void BitmapData::setPixels(const Rectangle&, std::span<const uint32_t>) {}
void BitmapData::fillRect(const Rectangle&, uint32_t) {}
void BitmapData::draw(const Drawable&, const Matrix&, const ColorTransform*, bool) {}
void BitmapData::drawInto(RenderTarget&, const Matrix&, const ColorTransform&, bool) const {}
uint32_t BitmapData::premultiply(uint32_t argb) { return pixel::premultiply(argb); }
uint32_t BitmapData::unpremultiply(uint32_t p) { return pixel::unpremultiply(p); }

void drawBitmap(RenderTarget&, const BitmapData&, const Matrix&, const ColorTransform&, bool) {}

} // namespace kit
