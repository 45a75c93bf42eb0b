#pragma once
// The software painter behind Graphics, bitmaps and tiles: fills whole-pixel
// rectangles and scanline polygons in destination pixels with a solid colour
// or a sampled texture, keeping the pixel contract stated in RenderTarget.h.
#include <cstdint>
#include <vector>

#include "kit/ColorTransform.h"
#include "kit/Geometry.h"
#include "kit/PixelOps.h"
#include "kit/RenderTarget.h"

namespace kit {

class BitmapData;

// Where the colour of a painted pixel comes from.
struct Paint {
    bool textured = false;
    uint32_t colour = 0;                 // solid: premultiplied, colour transform applied
    const BitmapData* texture = nullptr; // textured:
    Matrix inverse;                      //   destination pixels to texels
    bool repeat = true;                  //   wrap, or extend the edge texels
    bool smooth = false;                 //   bilinear, or nearest
    PixelRect source;                    //   the texels that may be read
    pixel::ColorOp colourOp;
    bool opaque = false;                 //   every texel that may be read is opaque, untransformed

    static Paint solid(uint32_t rgb, double alpha, const ColorTransform& ct);
    // `textureToTarget` maps texels to destination pixels; `source` defaults to the whole bitmap.
    static Paint bitmap(const BitmapData& texture, const Matrix& textureToTarget, bool repeat, bool smooth,
                        const ColorTransform& ct);
    static Paint bitmap(const BitmapData& texture, const Matrix& textureToTarget, bool repeat, bool smooth,
                        const ColorTransform& ct, const PixelRect& source);
    // Whether painting can leave every pixel as it was (nothing to do).
    bool isInvisible() const;
};

class Rasterizer {
public:
    // A local rectangle through `world`: an exact pixel box when the matrix keeps
    // axes aligned, a polygon otherwise.
    static void fillRect(RenderTarget& target, const Rectangle& local, const Matrix& world, const Paint& paint);
    // Whole pixels, clipped.
    static void fillPixels(RenderTarget& target, const PixelRect& pixels, const Paint& paint);
    // Closed contours in destination pixels, even-odd or non-zero winding.
    static void fillPolygon(RenderTarget& target, const std::vector<std::vector<Point>>& contours,
                            const Paint& paint, bool nonZero = false);
    // Paints pixels [x0, x1) of row y (already clipped).
    static void paintSpan(RenderTarget& target, int y, int x0, int x1, const Paint& paint);
    // The span operations, exposed for the tile blitter.
    static void fillSolidSpan(uint32_t* dst, int n, uint32_t colour);
    static void blendSpan(uint32_t* dst, const uint32_t* src, int n);
};

} // namespace kit
