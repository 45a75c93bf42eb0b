#include "kit/Rasterizer.h"

#include "kit/BitmapData.h"

namespace kit {

Paint Paint::solid(uint32_t rgb, double alpha, const ColorTransform& ct) {
    Paint p;
    double a = std::clamp(std::isfinite(alpha) ? alpha : 0.0, 0.0, 1.0);
    uint32_t argb = (pixel::clampChannel(a * 255) << 24) | (rgb & 0xFFFFFFu);
    p.colour = pixel::premultiply(pixel::transformStraight(argb, ct));
    return p;
}

Paint Paint::bitmap(const BitmapData& texture, const Matrix& textureToTarget, bool repeat, bool smooth,
                    const ColorTransform& ct) {
    return bitmap(texture, textureToTarget, repeat, smooth, ct, {0, 0, texture.width(), texture.height()});
}

Paint Paint::bitmap(const BitmapData& texture, const Matrix& textureToTarget, bool repeat, bool smooth,
                    const ColorTransform& ct, const PixelRect& source) {
    Paint p;
    p.textured = true;
    p.texture = &texture;
    p.inverse = textureToTarget.inverted();
    p.repeat = repeat;
    p.smooth = smooth;
    p.source = source.intersected({0, 0, texture.width(), texture.height()});
    p.colourOp = pixel::ColorOp::from(ct);
    return p;
}

bool Paint::isInvisible() const {
    if (!textured) return colour == 0;
    return source.isEmpty();
}

void Rasterizer::fillRect(RenderTarget&, const Rectangle&, const Matrix&, const Paint&) {}
void Rasterizer::fillPixels(RenderTarget&, const PixelRect&, const Paint&) {}
void Rasterizer::fillPolygon(RenderTarget&, const std::vector<std::vector<Point>>&, const Paint&, bool) {}
void Rasterizer::paintSpan(RenderTarget&, int, int, int, const Paint&) {}
void Rasterizer::fillSolidSpan(uint32_t*, int, uint32_t) {}
void Rasterizer::blendSpan(uint32_t*, const uint32_t*, int) {}

} // namespace kit
