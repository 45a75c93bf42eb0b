#pragma once
// Stand-in for the quests whose class is not built yet (world::quest::Quest::create knows
// no row for their id): such a quest point's area is a generated area of the point's own
// terrain, so its travel, save and load work as for any location.
#include <memory>

#include "map/MapLocation.h"

class PlaceholderQuest {
public:
    static std::shared_ptr<world::Area> create(int /*questId*/, std::shared_ptr<map::EventSet> events, int terrain) {
        return map::MapLocation::newArea(terrain, std::move(events));
    }
};
