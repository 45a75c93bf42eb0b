#pragma once
// The compiled values of one confrontation fight, as "data/confrontations" holds them:
// the opposing deity (its name, alignment and level), whether the game saves first,
// the battle's background and gold, and its teams: one for a fixed opponent, or one for
// each alignment of the rival (Evil, Neutral, Good), each with the deity's mana split,
// spell levels and followers in battle order. Read once at start-up.
#include <utility>
#include <vector>

namespace map {

struct FightData {
    static constexpr int RIVAL = -1;  // the opponent of a rival fight

    // How the opposing deity's level + 10 mana points are split between its own pool
    // and its followers' pool (then filled), or left as made.
    enum class Split { AsMade = 0, AllToDeity, DeityPool, FollowerPool };
    struct Member {
        int kind = 0, level = 1;
        int melee = 0, ranged = 21;  // 0 and 21 add no weapon to those every follower carries
    };
    struct Side {
        Split split = Split::AsMade;
        int pool = 0;                             // the fixed pool of DeityPool and FollowerPool
        std::vector<std::pair<int, int>> spells;  // spell id, level
        std::vector<Member> team;
    };

    int opponent = RIVAL;  // entry of MapConfrontation::deity_names, or RIVAL
    int alignment = 0;     // of a fixed opponent
    int level = 1;
    bool autosave = true;
    int background = 0;  // the battle's, by terrain kind (Field to Sky)
    int goldMin = 0, goldMax = 0;
    std::vector<Side> sides;
};

} // namespace map
