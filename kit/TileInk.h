#pragma once
// Where each tile of a tiles command may paint: the rectangles of its texels outside
// which all is transparent black (InkRects), kept while the sheet's pixels stay as they
// were. Painting asks for them only once the pixels have held still from one frame to the
// next: finding them reads every texel, which a sheet drawn into every frame would pay
// every frame.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "kit/RenderTarget.h"

namespace kit {

class BitmapData;

class TileInk {
public:
    // The texel rectangles of tile `tile`, the texels `source` of `sheet` (wholly on it),
    // with `border` texels of slack around the ink (see InkRects::of); found now if need be.
    const std::vector<PixelRect>& of(const BitmapData& sheet, size_t tile, const PixelRect& source, int border);
    // The same for painting in frame `frame` (RenderTarget::frame, 0 for a paint of its
    // own): null unless they are known already or the sheet's pixels were seen as they
    // are by an earlier frame (or earlier paint of its own), not merely by another pass.
    const std::vector<PixelRect>* forPaint(const BitmapData& sheet, uint64_t frame, size_t tile,
                                           const PixelRect& source, int border);

private:
    uint64_t version_ = 0;  // the sheet's version the rectangles found are for
    uint64_t seen_ = 0;     // the sheet's version the last paint saw
    uint64_t seenIn_ = 0;   // the frame that first saw it
    std::vector<std::optional<std::vector<PixelRect>>> tiles_;
};

} // namespace kit
