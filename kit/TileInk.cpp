/*
 * Caches ink rectangles per tile for one version of a sheet, scanning a tile when it is first
 * asked for. forPaint holds that scan back until the version has outlived a frame, sparing sheets
 * that change every frame.
 */
#include "kit/TileInk.h"

#include "kit/BitmapData.h"
#include "kit/InkRects.h"

namespace kit {

const std::vector<PixelRect>& TileInk::of(const BitmapData& sheet, size_t tile, const PixelRect& source, int border) {
    if (version_ != sheet.version()) {
        version_ = sheet.version();
        tiles_.clear();
    }
    if (tiles_.size() <= tile) tiles_.resize(tile + 1);
    // Entries are found by index alone, so a tile must keep its source and border while the
    // version lasts.
    if (!tiles_[tile]) tiles_[tile] = InkRects::of(sheet, source, border);
    return *tiles_[tile];
}

const std::vector<PixelRect>* TileInk::forPaint(const BitmapData& sheet, uint64_t frame, size_t tile,
                                                const PixelRect& source, int border) {
    const bool found = version_ == sheet.version() && tile < tiles_.size() && tiles_[tile];
    // Seen by an earlier paint, not by another pass (or tile) of this frame.
    const bool still = seen_ == sheet.version() && (frame == 0 || seenIn_ != frame);
    // A version first painted in frame 5 is scanned from frame 6 on; with frame 0, the second
    // paint is enough.
    if (seen_ != sheet.version()) {
        seen_ = sheet.version();
        seenIn_ = frame;
    }
    if (!still && !found) return nullptr;
    return &of(sheet, tile, source, border);
}

} // namespace kit
