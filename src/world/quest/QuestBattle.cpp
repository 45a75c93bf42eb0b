/*
 * Turns an enemy group into a running battle and routes its end to either the game-over screen or
 * the quest's own steps.
 */
#include "world/quest/QuestBattle.h"

#include "battle/Battle.h"
#include "kit/MainThread.h"
#include "shell/Main.h"
#include "world/Area.h"
#include "world/Events.h"

namespace world::quest {

std::shared_ptr<Battle> QuestBattle::start(Area& area, EnemyGroup& group, Options o) {
    auto battle = area.enemySide(group, true, o.levelBonus);
    std::weak_ptr<Battle> fought = battle;
    // Both callbacks are moved out of the options here; only the plain boss flag is read from them
    // afterwards.
    auto onEnd = [fought, onVictory = std::move(o.onVictory), then = std::move(o.then)] {
        auto b = fought.lock();
        if (!b || !Main::instance) return;
        if (b->result != Battle::TEAM1_VICTORY) {
            Main::showGameOver();
            return;
        }
        // The view changes between frames, never inside the closing of the results' box.
        std::function<void()> after;
        // Without a continuation, after stays empty and endBattle gets an empty function.
        if (then) after = [then] { kit::MainThread::post(then); };
        Main::instance->endBattle(*b, after, nullptr);
        if (onVictory) onVictory();
    };
    group.reorder(*battle);
    if (Main::instance) Main::instance->startBattle(battle, area.getType(), std::move(onEnd), o.boss);
    return battle;
}

} // namespace world::quest
