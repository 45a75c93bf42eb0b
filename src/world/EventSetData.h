#pragma once
// The compiled values of one event set, as "data/events" holds them: the enemy lists
// and bands its groups are drawn from, its reward weights, treasure records, unique
// chests and placement settings. Read once at start-up; an Events is built from it each
// time a location asks for its set. Rewards keep their catalogue and id, so equipment
// and book rewards are numbered by the catalogue lengths when a set is built.
#include <string>
#include <vector>

namespace world {

struct EventSetData {
    enum class Hook { None = 0, IceCreamMan, IceLord, CrystalCaves, WaterMaster, FarUnique };
    enum class Catalogue { Gold = 0, Item, Equipment, Book };

    struct Reward {
        Catalogue catalogue = Catalogue::Gold;
        int id = 0;
    };
    struct Treasure {
        Reward reward;
        int min = 0, max = 0, weight = 0;
    };
    struct Unique {
        Reward reward;
        int chests = 1;
    };
    struct Weight {
        int item = 0;
        double weight = 0;
    };
    // One band: `groups` groups drawn from the kinds (or row `row` of the location
    // table) plus the player-made kinds of tiers tierLo..tierHi, levels lvMin..lvMax as
    // the player counts them, sizes szMin..szMax, every member carrying melee/ranged.
    struct Band {
        int row = -1;  // -1: the kinds below
        std::vector<int> kinds;
        int tierLo = 0, tierHi = 0, lvMin = 1, lvMax = 1, szMin = 1, szMax = 1, groups = 5;
        int melee = 0, ranged = 21;
    };
    // A member of a fixed group appended after the bands; level as the player counts it.
    struct Member {
        int kind = 0, level = 1, melee = 0, ranged = 21;
    };

    std::string name;
    int terrain = 0;
    int battle_ct = 2;
    bool signs = false;
    int nEnemies = 64;
    int nItems = 32;
    bool unique_group = false;
    bool regenerate = true;
    Hook hook = Hook::None;
    std::vector<Weight> weights;
    std::vector<Treasure> treasure;
    std::vector<Unique> unique;
    std::vector<Band> bands;
    std::vector<Member> fixed;
};

} // namespace world
