#pragma once
// Stand-in for the dance hall that follows the third puzzle room (world::quest::Disco)
// until it is built: a plain area of the cave's rock with an open floor, entered at its
// start cell (16, 23), that the pause menu leaves for the world map.
#include <memory>

namespace world {
class Area;
class Events;
}

class PlaceholderDanceHall {
public:
    static std::shared_ptr<world::Area> create(std::shared_ptr<world::Events> events);
};
