/*
 * Lists the visible map places with their enemy groups, and builds the battle for a group either
 * to be played or to be settled as a win. openPlaces records running group totals per band, which
 * band and bands turn back into slices of the event set's groups. startBattle and settleWin each
 * build a battle through the same helper, so the one settled is a new object, not the one shown.
 */
#include "AreaFights.h"

#include <algorithm>

#include "map/MapLocation.h"
#include "map/MapPoint.h"
#include "model/Deity.h"
#include "model/FollowerType.h"
#include "world/Area.h"

namespace area_fights {

namespace {

constexpr int AREA_NEUTRAL = FollowerType::NEUTRAL;

// The battle an area starts against the group, with the player's team as it stands.
std::shared_ptr<Battle> enemySide(world::EnemyGroup& group) {
    auto enemy = std::make_shared<Deity>(AREA_NEUTRAL, world::Area::getEnemyLevel(Main::player->level, group));
    auto battle = std::make_shared<Battle>(Main::player, enemy);
    battle->team1 = Main::player_team;
    // The order matters: the deity's pool is added to the followers' before it is zeroed, and the
    // heal comes once both maxima are final.
    enemy->max_follower += enemy->max_deity;
    enemy->max_deity = 0;
    enemy->fullHeal();
    group.reorder(*battle);
    return battle;
}

} // namespace

std::vector<world::EnemyGroup::Ptr> Place::band(int b) const {
    if (b < 0 || static_cast<size_t>(b) >= bandEnds.size()) return {};
    const auto& all = events->enemy_groups;
    // With ends 3, 5 and 9, band 1 covers indexes 3 and 4; both ends are clamped to the list size,
    // so a short list gives a shortened or empty band.
    const size_t first = b == 0 ? 0 : bandEnds[static_cast<size_t>(b) - 1];
    return {all.begin() + static_cast<long>(std::min(first, all.size())),
            all.begin() + static_cast<long>(std::min(bandEnds[static_cast<size_t>(b)], all.size()))};
}

std::vector<world::EnemyGroup::Ptr> Place::bands() const {
    std::vector<world::EnemyGroup::Ptr> groups;
    for (size_t b = 0; b < bandEnds.size(); ++b) {
        auto more = band(static_cast<int>(b));
        groups.insert(groups.end(), more.begin(), more.end());
    }
    return groups;
}

std::vector<Place> openPlaces() {
    std::vector<Place> places;
    for (size_t i = 0; i < map::MapPoint::list.size(); ++i) {
        auto* place = dynamic_cast<map::MapLocation*>(map::MapPoint::list[i].get());
        if (!place || !place->isVisible()) continue;
        auto events = place->makeEvents();
        if (!events || place->events < 0 || place->events >= static_cast<int>(world::Events::sets.size())) continue;
        // Group counts are summed into end positions: bands of 3, 2 and 4 groups give 3, 5 and 9.
        std::vector<size_t> ends;
        for (const auto& band : world::Events::sets[static_cast<size_t>(place->events)].bands)
            ends.push_back((ends.empty() ? 0 : ends.back()) + static_cast<size_t>(band.groups));
        places.push_back({static_cast<int>(i), place->name, place->terrain, events, ends});
    }
    return places;
}

std::shared_ptr<Battle> startBattle(world::EnemyGroup& group, int terrain) {
    auto battle = enemySide(group);
    Main::instance->startBattle(battle, terrain, [] {}, false);
    return battle;
}

void settleWin(world::EnemyGroup& group, const FollowerPtr& converted) {
    auto battle = enemySide(group);
    battle->result = Battle::TEAM1_VICTORY;
    if (converted) battle->converted.push_back(converted);
    FollowerList newKinds;
    Main::settleBattle(*battle, newKinds);
}

} // namespace area_fights
