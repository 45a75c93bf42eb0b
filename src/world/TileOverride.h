#pragma once
// Changes a catalogue tile's blocking flag or placement for the length of one generation
// step and puts the authored values back when it goes out of scope, so that no area built
// later in the run sees a changed catalogue. Lives on the stack of the generating call.
#include <memory>

#include "world/Tile.h"

namespace world {

class TileOverride {
public:
    explicit TileOverride(int id) : tile(Tile::list.at(id)), blocking(tile->blocking), placement(tile->placement) {}
    ~TileOverride() {
        tile->blocking = blocking;
        tile->placement = placement;
    }
    TileOverride(const TileOverride&) = delete;
    TileOverride& operator=(const TileOverride&) = delete;

    TileOverride& setBlocking(bool value) {
        tile->blocking = value;
        return *this;
    }
    TileOverride& setPlacement(int value) {
        tile->placement = value;
        return *this;
    }

private:
    std::shared_ptr<Tile> tile;
    const bool blocking;
    const int placement;
};

} // namespace world
