#pragma once
// Stand-in for the list of event-set factories (world::Events::list) and the event set
// the preserve builds (world::Events::new with its group function) until the event sets
// are built. Each factory makes a set of 20 enemy groups (four bands of five) of kinds
// drawn from the built-in ones, at levels that rise with the set's id; it places
// nothing on the map.
#include <functional>
#include <memory>
#include <vector>

#include "placeholders/PlaceholderEvents.h"

class PlaceholderEventSets {
public:
    static constexpr int COUNT = 43;
    static constexpr int BANDS = 4, GROUPS_PER_BAND = 5;
    using GroupList = std::vector<std::shared_ptr<PlaceholderEnemyGroup>>;

    // Whether set id has a factory.
    static bool has(int id) { return id >= 0 && id < COUNT; }
    // A new event set of that id, its groups drawn now; null without a factory.
    static std::shared_ptr<PlaceholderEvents> make(int id);
    // A new event set whose groups the function fills.
    static std::shared_ptr<PlaceholderEvents> withGroups(const std::function<void(GroupList&)>& fill);
    // world::Events::groups: count groups of size lo..hi of the kinds, levels lo..hi as
    // the player sees them.
    static void groups(GroupList& list, const std::vector<int>& kinds, int minLevel, int maxLevel, int minSize,
                       int maxSize, int count, int melee = 0, int ranged = 21);
};
