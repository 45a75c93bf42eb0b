// The guardians of the two sealed areas: a short talk over the paused area, then a
// battle against a fixed team led by a deity whose own mana goes to its followers.
#include <utility>

#include "battle/Battle.h"
#include "cutscenes/Scene13.h"
#include "map/MapPoint.h"
#include "model/Deity.h"
#include "model/Follower.h"
#include "model/FollowerType.h"
#include "shell/Main.h"
#include "world/Area.h"
#include "world/EnemyGroup.h"
#include "world/Events.h"
#include "world/Followers.h"

namespace cutscenes {

struct Scene13::Guardian {
    int bit;                 // the area regained
    std::vector<int> rows;   // of dialog2, speakers alternating from the player
    std::vector<std::pair<int, int>> team;  // (kind, level) in order
    int melee, ranged;
};

namespace {

const std::vector<std::pair<int, int>> CELESTIALS{{97, 23}, {93, 22}, {95, 22}, {96, 23}, {98, 24}, {94, 22}};
const std::vector<std::pair<int, int>> GUARDIAN_UNDEAD{{101, 23}, {99, 22}, {100, 22}, {102, 23}, {103, 24}, {69, 22}};
constexpr int GUARDIAN_NEUTRAL = 1;

std::shared_ptr<world::EnemyGroup> guardianGroup(const std::vector<std::pair<int, int>>& team, int melee, int ranged) {
    auto group = std::make_shared<world::EnemyGroup>();
    for (auto [kind, level] : team) {
        if (kind < 0 || kind >= static_cast<int>(FollowerType::list.size())) continue;
        group->team.push_back(std::make_shared<Follower>(nullptr, FollowerType::list[kind], level, melee, ranged));
    }
    return group;
}

}  // namespace

void Scene13::fightCelestial(world::Area& area, world::Followers& party, int x, int y) {
    guard(area, party, x, y, {.bit = OVERWORLD_WON, .rows = {0}, .team = CELESTIALS, .melee = 8, .ranged = 29});
}

void Scene13::fightLich(world::Area& area, world::Followers& party, int x, int y) {
    guard(area, party, x, y,
          {.bit = UNDERWORLD_WON, .rows = {1, 2, 3, 4}, .team = GUARDIAN_UNDEAD, .melee = 15, .ranged = 36});
}

void Scene13::guard(world::Area& area, world::Followers& party, int x, int y, const Guardian& guardian) {
    // The area stays paused (the party cannot walk) between the boxes too; the battle's
    // change of view empties the stack.
    Main::pause(nullptr);
    int p = playerSpeaker();
    std::vector<Line> lines;
    for (size_t i = 0; i < guardian.rows.size(); ++i)
        lines.push_back({i % 2 == 0 ? p : LICH, dialog2[guardian.rows[i]]});
    // The area and the party outlive the talk and the battle: exit reads them afterwards.
    auto keptArea = area.shared_from_this();
    auto keptParty = party.sharedAs<world::Followers>();
    Dialogue::say(lines, then([keptArea, keptParty, x, y, guardian] {
                      keptArea->placeEvent(x, y, -1);  // the guardian leaves the map
                      map::MapPoint::setProgressFlag(FLAG, state | guardian.bit);
                      fight(keptArea, keptParty, guardianGroup(guardian.team, guardian.melee, guardian.ranged));
                  }));
}

void Scene13::fight(const std::shared_ptr<world::Area>& area, const std::shared_ptr<world::Followers>& party,
                    const std::shared_ptr<world::EnemyGroup>& group) {
    if (!Main::instance || Main::player_team.empty()) return;
    Deity::Ptr player = Main::player_team.front()->owner;
    int level = world::Area::getEnemyLevel(player ? player->level : 0, *group) + GUARDIAN_BONUS;
    auto enemy = std::make_shared<Deity>(GUARDIAN_NEUTRAL, level);
    auto battle = std::make_shared<Battle>(player, enemy);
    battle->team1 = Main::player_team;
    // The guardian's deity casts nothing of its own: its whole pool goes to its followers.
    if (enemy->spell_lvls.empty()) enemy->spell_lvls.resize(1);
    enemy->spell_lvls[0] = -1;
    enemy->max_follower += enemy->max_deity;
    enemy->max_deity = 0;
    enemy->fullHeal();
    group->reorder(*battle);
    std::weak_ptr<Battle> watched = battle;
    Main::instance->startBattle(battle, area->getType(), [watched, area, party] {
        auto b = watched.lock();
        if (!b || !Main::instance) return;
        if (b->result == Battle::TEAM1_VICTORY) {
            Main::instance->endBattle(*b, [area, party] { exit(*area, *party); }, nullptr);
            if (area->events) area->events->openBox(true);
        } else {
            Main::showGameOver();
        }
    }, true);
}

void Scene13::exit(world::Area& area, world::Followers& party, bool autosave) {
    area.ropeX = static_cast<int>(party.getX()) / Main::TILE_SIZE;
    area.ropeY = static_cast<int>(party.getY()) / Main::TILE_SIZE;
    Main::playSFX("travel");
    if (Main::instance) Main::instance->leaveArea(autosave);
}

}  // namespace cutscenes
