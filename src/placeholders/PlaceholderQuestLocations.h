#pragma once
// Stand-in for the world map's quest locations (map::MapPoint::list entries read as
// map::MapLocation) until the world map is built: the area a location has built, by
// point index, for the quests that watch another quest's completion. A location keeps
// its area until a new game or a load; tests set and clear the entries by hand.
#include <map>
#include <memory>

namespace world {
class Area;
}

class PlaceholderQuestLocations {
public:
    // Point indices of the quest locations the quests read.
    static constexpr int CATACOMBS = 19, DIVARADEVO = 20, GODMOUNT = 54, SMOLDERMOUNT = 55;
    // map::MapLocation::area of point i; null until the location has been entered.
    static inline std::map<int, std::shared_ptr<world::Area>> areas;
    static std::shared_ptr<world::Area> area(int point) {
        auto it = areas.find(point);
        return it == areas.end() ? nullptr : it->second;
    }
    static void resetAll() { areas.clear(); }
};
