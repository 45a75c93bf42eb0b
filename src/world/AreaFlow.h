#pragma once
// Handing the player over between the world map and an area: the area shown with the
// party standing in it, and the way back to the map. Whoever moves the party into or out
// of an area (a map location, a quest's rooms, a story scene) comes here.
#include <memory>

namespace world {

class Area;

class AreaFlow {
public:
    // Shows the area with the team standing on tile (x, y): its view, mini-map and music,
    // the tutorial's area hints, then the area's own entry actions.
    static void enter(std::shared_ptr<Area> area, int x, int y, bool transition = true);
    // Heals everyone, returns to the world map and, when asked, autosaves there.
    static void leave(bool save = true);
};

} // namespace world
