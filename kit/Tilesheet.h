#pragma once
// A bitmap cut into tiles: rectangles addressed by the order they were added,
// each with an optional centre point that lands on the position a tile is drawn at.
#include <memory>
#include <optional>
#include <vector>

#include "kit/BitmapData.h"
#include "kit/Geometry.h"

namespace kit {

class Tilesheet {
public:
    struct Tile {
        Rectangle rect;
        Point centre;  // (0, 0) when none was given: drawn from the top-left corner
    };

    explicit Tilesheet(std::shared_ptr<BitmapData> bitmap);

    // Adds a tile and returns its index.
    int addTileRect(const Rectangle& rect, std::optional<Point> centre = std::nullopt);

    const std::shared_ptr<BitmapData>& bitmap() const { return bitmap_; }
    int tileCount() const { return static_cast<int>(tiles_.size()); }
    // The tile of the index, or nullptr when there is none.
    const Tile* tile(int index) const;

private:
    std::shared_ptr<BitmapData> bitmap_;
    std::vector<Tile> tiles_;
};

} // namespace kit
