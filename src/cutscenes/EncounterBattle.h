#pragma once
// The boss battle an encounter scene starts after its talk: a fixed team of enemy
// followers, an enemy deity a little above the stronger of the player and the team, all
// of its mana in its followers' pool, and the boss music. What happens after the battle
// is the caller's: settle() gives the usual ending (results and a treasure chest of the
// area on a win, the game-over screen on a loss).
//
// Ownership: the battle is owned by the battle view; the end handler sees it weakly.
#include <functional>
#include <memory>
#include <vector>

class Battle;
namespace world {
class Area;
}

namespace cutscenes {

// One enemy follower of an encounter: its kind, level and weapons (the defaults of a
// new follower unless given).
struct EncounterFollower {
    int kind = 0;
    int level = 1;
    int melee = 0;
    int ranged = 21;
};

// An enemy follower of the late scenes: melee weapon 20, ranged weapon 41.
inline constexpr EncounterFollower armed(int kind, int level) { return {kind, level, 20, 41}; }

class EncounterBattle {
public:
    // The enemy deity stands this many levels above the stronger side.
    static constexpr int DEITY_LEAD = 5;

    struct Options {
        int alignment = 1;  // of the enemy deity
        int backdrop = 0;   // the battle screen's location kind
    };

    // The battle against the team, not started: the player's deity and team against a
    // new enemy deity that spends no mana of its own and casts no spell 0.
    static std::shared_ptr<Battle> build(const std::vector<EncounterFollower>& team, int alignment);
    // Builds the battle and shows it with the boss music; onOver runs once it has a result.
    static std::shared_ptr<Battle> start(const std::vector<EncounterFollower>& team, Options options,
                                         std::function<void(Battle&)> onOver);
    // The usual ending: a won battle shows its results, then runs next, and one chest of
    // the area's event set is opened (the chest's box comes with the results); a lost one
    // ends on the game-over screen and next never runs.
    static void settle(Battle& battle, const std::shared_ptr<world::Area>& area, std::function<void()> next);
};

}  // namespace cutscenes
