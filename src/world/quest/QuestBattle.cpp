#include "world/quest/QuestBattle.h"

#include "Battle.h"
#include "Deity.h"
#include "Follower.h"
#include "Main.h"
#include "kit/MainThread.h"
#include "world/Events.h"
#include "world/Area.h"

namespace world::quest {

std::shared_ptr<Battle> QuestBattle::build(world::EnemyGroup& group, int levelBonus) {
    Deity::Ptr player = Main::player_team.empty() ? Main::player : Main::player_team.front()->owner;
    int level = Area::getEnemyLevel(player ? player->level : 0, group) + levelBonus;
    auto enemy = std::make_shared<Deity>(NEUTRAL, level);
    auto battle = std::make_shared<Battle>(player, enemy);
    battle->team1 = Main::player_team;
    if (!enemy->spell_lvls.empty()) enemy->spell_lvls[0] = -1;
    enemy->max_follower += enemy->max_deity;
    enemy->max_deity = 0;
    enemy->fullHeal();
    return battle;
}

std::shared_ptr<Battle> QuestBattle::start(Area& area, world::EnemyGroup& group, Options o) {
    auto battle = build(group, o.levelBonus);
    std::weak_ptr<Battle> fought = battle;
    auto onEnd = [fought, onVictory = std::move(o.onVictory), then = std::move(o.then)] {
        auto b = fought.lock();
        if (!b || !Main::instance) return;
        if (b->result != Battle::TEAM1_VICTORY) {
            Main::showGameOver();
            return;
        }
        // The view changes between frames, never inside the closing of the results' box.
        std::function<void()> after;
        if (then) after = [then] { kit::MainThread::post(then); };
        Main::instance->endBattle(*b, after, nullptr);
        if (onVictory) onVictory();
    };
    group.reorder(*battle);
    if (Main::instance) Main::instance->startBattle(battle, area.getType(), std::move(onEnd), o.boss);
    return battle;
}

} // namespace world::quest
