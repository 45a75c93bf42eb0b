/*
 * Tiles are only appended, so an index stays good for the sheet's life, but a pointer from tile()
 * lasts only until the next addTileRect.
 */
#include "kit/Tilesheet.h"

namespace kit {

Tilesheet::Tilesheet(std::shared_ptr<BitmapData> bitmap) : bitmap_(std::move(bitmap)) {}

int Tilesheet::addTileRect(const Rectangle& rect, std::optional<Point> centre) {
    tiles_.push_back({rect, centre.value_or(Point{})});
    return static_cast<int>(tiles_.size()) - 1;
}

const Tilesheet::Tile* Tilesheet::tile(int index) const {
    if (index < 0 || index >= static_cast<int>(tiles_.size())) return nullptr;
    return &tiles_[static_cast<size_t>(index)];
}

} // namespace kit
