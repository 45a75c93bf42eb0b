#pragma once
// The draw lists of one chunk being drawn: one list each for the lower tiles (floors
// and first-layer upper tiles), the second-layer upper tiles, the event pictures and the
// glow overlays, three for the frames of the animated floors, and the chunk's layer
// above the party, which receives the torch sprites. Built fresh for each drawing of a
// chunk and dropped afterwards; `above` belongs to the chunk renderer and outlives it.
#include <vector>

#include "world/Tile.h"

namespace kit {
class Sprite;
}

namespace world {

class ChunkData {
public:
    static constexpr int ANIM_FRAMES = 3;
    explicit ChunkData(kit::Sprite* above) : above(above) {}

    std::vector<Tile::DrawList> lower{1}, upper{1}, events{1}, anim{ANIM_FRAMES}, glow{1};
    kit::Sprite* above;  // the chunk renderer's layer; it outlives this container
};

} // namespace world
