#pragma once
// Stand-in for the points of the world map (map::MapPoint::list with its
// map::MapLocation entries) and the native kinds of the event sets
// (world::Events::enemies) until the world map and the event sets are built: just the
// fields the quiz and the tundra's cave entrance read. Tests and start-up fill them.
#include <memory>
#include <string>
#include <vector>

// map::MapPoint, and map::MapLocation when location is true.
struct PlaceholderMapPoint {
    std::string name;
    int type = 0;           // 0 location, 1 quest, 2 confrontation, 3 shop, 4 lab
    bool location = false;  // whether the point is a map::MapLocation
    int terrain = 0;        // map::MapLocation::terrain
    int events = 0;         // map::MapLocation::events, the event-set id
    bool visible = false;
    bool isVisible() const { return visible; }
};

class PlaceholderMapPoints {
public:
    // map::MapPoint::list, in index order.
    static inline std::vector<std::shared_ptr<PlaceholderMapPoint>> list;
    // world::Events::enemies: by event-set id, the follower kinds native to its areas.
    static inline std::vector<std::vector<int>> enemies;
    // map::MapPoint::enter of point i (entering its location from the world map): counted.
    static inline std::vector<int> entered;
    static void enter(int i) { entered.push_back(i); }

    static void resetAll() {
        list.clear();
        enemies.clear();
        entered.clear();
    }
};
