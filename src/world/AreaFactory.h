#pragma once
// The table of area kinds: a world-map place's terrain index chooses the kind of its
// area (0 field, 1 cave, 2 dungeon, 3 beach, 4 woods, 5 bog, 6 tomb, 7 ice, 8 volcano,
// 9 sky, 10 crystal cave). The map asks it for an area without knowing the kinds.
#include <memory>

namespace world {

class Area;
class Events;

struct AreaFactory {
    static constexpr int KINDS = 11;
    static constexpr int CRYSTAL = 10;

    // A new area of the terrain kind for the place at location (see Area::location),
    // generated at once when it has an event set and left empty without one (for a
    // saved record to fill); null for a terrain outside the table.
    static std::shared_ptr<Area> make(int terrain, int location, std::shared_ptr<Events> events);
};

} // namespace world
