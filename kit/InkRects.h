#pragma once
// Where a picture with clear gaps may show at all: a few rectangles of texels outside
// which every texel (and every texel within `border` of it) is transparent black, so that
// painting the picture through any colour transform without offsets leaves the pixels
// there as they were. A light's rays over a clear sky, drawn with a pulsing alpha, change
// only within them.
#include <vector>

#include "kit/RenderTarget.h"

namespace kit {

class BitmapData;

class InkRects {
public:
    // The rectangles for the texels `source` of `pixels` (within the bitmap): the texels
    // that may paint, gathered into bands of rows and runs of columns, the band height and
    // the gaps bridged chosen so that a rectangle more is worth what it spares (each costs
    // as much as 1 / kRectShare of the source's texels to paint).
    static std::vector<PixelRect> of(const BitmapData& pixels, const PixelRect& source, int border);

    // A rectangle is worth this share (1 / kRectShare) of the source's texels.
    static constexpr long kRectShare = 128;
};

} // namespace kit
