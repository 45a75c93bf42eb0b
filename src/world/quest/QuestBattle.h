#pragma once
// The one way the walled quests start their altar and boss battles: the quest names the
// enemy group, a level bonus and the music; the enemy deity is neutral, follows the
// player's level and the group, and gives all its mana to its followers (it casts nothing).
// A won battle shows its results, runs the quest's victory step at once and its
// continuation after the results; a lost one goes straight to the game-over screen, which
// returns to the last autosave.
//
// The battle screen owns the battle; the end handler only observes it and the quest, so
// nothing runs for a battle or a quest that is already gone.
#include <functional>
#include <memory>

class Battle;

namespace world {
class Area;
class EnemyGroup;
}

namespace world::quest {

class QuestBattle {
public:
    static constexpr int NEUTRAL = 1;
    static constexpr int BOSS_BONUS = 5;

    struct Options {
        int levelBonus = 0;
        bool boss = false;
        std::function<void()> onVictory = nullptr;  // right after the results are shown
        std::function<void()> then = nullptr;       // once the results have been read
    };
    // Builds the battle against group and hands it to the battle screen with the area's
    // look as backdrop. Answers the battle (owned by the screen).
    static std::shared_ptr<Battle> start(Area& area, world::EnemyGroup& group, Options options);
    // The enemy side alone: the battle between the player's team and the group's deity.
    static std::shared_ptr<Battle> build(world::EnemyGroup& group, int levelBonus);
};

} // namespace world::quest
