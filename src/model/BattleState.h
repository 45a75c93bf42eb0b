#pragma once
// A battle as the skills and spells that act in it see it: the two teams and their
// deities, who has fled or been converted, the result so far and the screen that shows it.
// Battle (battle/) is the one kind there is and runs it tick by tick; the skills (skill/)
// are handed this, so they sit below the battle that calls them. A battle run headless has
// no view.
#include <cstdint>

#include "model/Deity.h"
#include "model/Follower.h"

class BattleView;

class BattleState {
public:
    // Values of `result`.
    static constexpr int32_t IN_PROGRESS = 0;
    static constexpr int32_t TEAM1_VICTORY = 1;
    static constexpr int32_t TEAM2_VICTORY = 2;
    static constexpr int32_t DRAW = 3;
    // The most followers a side fights with.
    static constexpr int32_t MAX_SIZE = 6;

    BattleState(Deity::Ptr player, Deity::Ptr enemy);
    virtual ~BattleState() = default;

    // team1 is the player's side.
    FollowerList team1;
    FollowerList team2;
    Deity::Ptr player;
    Deity::Ptr enemy;
    // Who will leave each side at the end of the tick, and who has been won over.
    FollowerList escape1;
    FollowerList escape2;
    FollowerList converted;
    int32_t result = IN_PROGRESS;
    // The ticks run so far.
    int32_t ct = 0;
    // The screen that shows the battle; none for a battle run headless.
    BattleView* view = nullptr;

    // The side facing `team` (one of team1, team2).
    virtual FollowerList& getEnemy(FollowerList& team);
    virtual FollowerList& getTeam(bool first) { return first ? team1 : team2; }
    // Ends the tick being replayed at once: the enemy deity's turn (when deityActs and it
    // can cast), the removal of the dead and the result.
    virtual void endSnapshot(bool deityActs = true) = 0;

    // Inline: the rules look followers up several times in every entry of a tick.
    static bool contains(const Follower* f, const FollowerList& list) { return getIndex(list, f) >= 0; }
    // The first position of that follower in the list, -1 when absent.
    static int getIndex(const FollowerList& list, const Follower* f) {
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i].get() == f) return static_cast<int>(i);
        return -1;
    }
};
