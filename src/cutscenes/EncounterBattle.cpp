/*
 * Builds a battle against a scripted team, starts it and deals with its outcome. build makes the
 * enemy deity and its followers, start hands the battle to the controller with a callback for its
 * end, and settle turns the result into either game over or the next step of the story.
 */
#include "cutscenes/EncounterBattle.h"

#include "battle/Battle.h"
#include "model/Deity.h"
#include "model/Follower.h"
#include "model/FollowerType.h"
#include "shell/Main.h"
#include "world/Area.h"
#include "world/Events.h"

namespace cutscenes {

namespace {

FollowerType::Ptr encounterKind(int id) {
    if (id < 0 || static_cast<size_t>(id) >= FollowerType::list.size()) return nullptr;
    return FollowerType::list[id];
}

}  // namespace

std::shared_ptr<Battle> EncounterBattle::build(const std::vector<EncounterFollower>& team, int alignment) {
    world::EnemyGroup group;
    for (const auto& member : team)
        if (auto kind = encounterKind(member.kind))
            group.team.push_back(std::make_shared<Follower>(nullptr, kind, member.level, member.melee, member.ranged));
    Deity::Ptr player = Main::player_team.empty() ? Main::player : Main::player_team.front()->owner;
    // The level depends on the group, so the group has to be filled first.
    int level = world::Area::getEnemyLevel(player ? player->level : 0, group);
    auto enemy = std::make_shared<Deity>(alignment, level + DEITY_LEAD);
    auto battle = std::make_shared<Battle>(player, enemy);
    battle->team1 = Main::player_team;
    if (!enemy->spell_lvls.empty()) enemy->spell_lvls[0] = -1;
    // Added before max_deity is cleared, so the total stays the same: 5 and 1 become 6 and 0.
    enemy->max_follower += enemy->max_deity;
    enemy->max_deity = 0;
    enemy->fullHeal();
    group.reorder(*battle);
    return battle;
}

std::shared_ptr<Battle> EncounterBattle::start(const std::vector<EncounterFollower>& team, Options options,
                                               std::function<void(Battle&)> onOver) {
    auto battle = build(team, options.alignment);
    if (!Main::instance) return battle;
    // Held weakly so that the callback does not keep its own battle alive; if the battle is gone
    // by then, onOver is not called.
    std::weak_ptr<Battle> fought = battle;
    Main::instance->startBattle(battle, options.backdrop, [fought, onOver = std::move(onOver)] {
        if (auto b = fought.lock()) onOver(*b);
    }, true);
    return battle;
}

void EncounterBattle::settle(Battle& battle, const std::shared_ptr<world::Area>& area, std::function<void()> next) {
    if (!Main::instance) return;
    // Any result other than a team 1 victory ends the game, and next is dropped.
    if (battle.result != Battle::TEAM1_VICTORY) {
        Main::showGameOver();
        return;
    }
    Main::instance->endBattle(battle, std::move(next), nullptr);
    if (area && area->events) area->events->openBox(true);
}

}  // namespace cutscenes
