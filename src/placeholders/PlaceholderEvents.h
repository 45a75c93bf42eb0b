#pragma once
// Stand-in for an area's event set (world::Events) and its enemy groups
// (world::EnemyGroup) until the event sets are built: the fields and operations the
// area map uses, with no bands, no treasure tables and no placement of its own. Tests
// fill the groups and unique chests by hand. Every member names what it stands for.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kit/ByteArray.h"

class Battle;
class Follower;
namespace world {
class Area;
class Followers;
}

// world::EnemyGroup: up to six followers that fight together.
class PlaceholderEnemyGroup {
public:
    std::vector<std::shared_ptr<Follower>> team;
    // Heals the group fully, gives it to the battle's enemy deity and makes it team2.
    void reorder(Battle& battle);
    // The group's record: each follower's kind, level and hit points, after a count.
    void write(kit::ByteArray& out) const;
    void read(kit::ByteArray& in);
};

class PlaceholderEvents {
public:
    std::vector<std::shared_ptr<PlaceholderEnemyGroup>> enemy_groups;
    std::vector<int> unique;  // (reward id, count) a unique chest
    int nSign = 0;
    int battle_ct = 0;
    std::vector<int> heads;
    // world::Events::placeHead: records a road end (x, y) for the enemy groups.
    void placeHead(world::Area&, int x, int y) { heads.insert(heads.end(), {x, y}); }
    bool regenerate = false;

    int uniqueCt() const { return static_cast<int>(unique.size()) / 2; }
    // world::Events::placeEvents: places nothing yet; counts its calls.
    // world::Events::initEvents: a step of the area's own that placeEvents runs on the
    // list of reachable free tiles (x, y pairs) as soon as it exists; may be null.
    std::function<void(world::Area&, std::vector<int>&)> initEvents;
    int placements = 0;
    virtual void placeEvents(world::Area&) { ++placements; }
    virtual ~PlaceholderEvents() = default;

    void write(kit::ByteArray& out) const;
    void read(kit::ByteArray& in);

    // world::Events::addItem: count of a reward (-1 gold, then items, equipment, books)
    // to the player, and the found-item pop-up (recorded here with its sound).
    static void addItem(int reward, int count, bool sound);
    // world::Events::openBox: the random treasure of a closed chest; a fixed handful of gold.
    static constexpr int BOX_GOLD = 10;
    void openBox(bool sound = false);
    // world::Events::openChest: unique chest j gives its reward, or (past battle_ct) is a trap.
    void openChest(world::Area& area, world::Followers& party, int x, int y, int j);

    // What the pop-ups showed: (reward, count) in order.
    static inline std::vector<std::pair<int, int>> popups;
    static inline int traps = 0;
    static void resetAll() {
        popups.clear();
        traps = 0;
    }
};
