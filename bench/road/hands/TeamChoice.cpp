#include "TeamChoice.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>

#include "LineOrder.h"
#include "Newcomer.h"
#include "ReachWorth.h"
#include "StoryBattle.h"
#include "TypeWorth.h"
#include "map/MapConfrontation.h"
#include "world/EventLayout.h"
#include "world/Tile.h"
#include "world/quest/Woods1.h"

namespace team_choice {

namespace {

constexpr double CLEAR_GAIN = 1.15;    // a side is changed only for one worth this much more
constexpr size_t MOST_CANDIDATES = 14;  // beyond this many, only the strongest are weighed

// The worth of a line: each follower's strength, scaled by how its attacks fare against
// the foes and theirs against it, and by whether it reaches from its place.
double worth(const FollowerList& line, const Kinds& foes) {
    double total = 0;
    for (size_t place = 0; place < line.size(); ++place) {
        const Follower& f = *line[place];
        total += story_battle::strength(f) * type_worth::dealt(f, foes) / std::sqrt(type_worth::taken(f, foes)) * reach_worth::share(f, place);
    }
    return total;
}

FollowerList choose(FollowerList candidates, size_t size, const Follower* kept, const Kinds& foes, LineUp lineUp) {
    const FollowerList given = candidates;  // the line keeps this order among equal reaches
    auto placeOf = [&](const FollowerPtr& f) { return std::find(given.begin(), given.end(), f) - given.begin(); };
    auto keptFirst = std::stable_partition(candidates.begin(), candidates.end(), [&](const FollowerPtr& f) { return f.get() == kept; });
    const size_t fixed = static_cast<size_t>(keptFirst - candidates.begin());
    if (candidates.size() > MOST_CANDIDATES)
        std::stable_sort(candidates.begin() + static_cast<long>(fixed), candidates.end(),
                         [](const FollowerPtr& a, const FollowerPtr& b) { return story_battle::strength(*a) > story_battle::strength(*b); }),
            candidates.resize(MOST_CANDIDATES);
    size = std::min(size, candidates.size());
    FollowerList best, chosen(candidates.begin(), candidates.begin() + static_cast<long>(fixed));
    double bestWorth = -1;
    std::function<void(size_t)> pick = [&](size_t from) {
        if (chosen.size() == size) {
            FollowerList line = chosen;
            std::sort(line.begin(), line.end(), [&](const FollowerPtr& a, const FollowerPtr& b) { return placeOf(a) < placeOf(b); });
            line = lineUp(std::move(line));
            if (const double w = worth(line, foes); w > bestWorth) bestWorth = w, best = std::move(line);
            return;
        }
        for (size_t i = from; i + (size - chosen.size()) <= candidates.size(); ++i) {
            chosen.push_back(candidates[i]);
            pick(i + 1);
            chosen.pop_back();
        }
    };
    pick(fixed);
    return best;
}

// The side for a story fight set through the followers window (the team and the
// reserves as chosen), of `size` at most, in the line `lineUp` gives it; `fights` tells
// who will fight for the deity, `starter` is the first follower's kind. Whether anything
// moved.
bool pickFor(size_t size, const Kinds& foes, int starter, const std::function<bool(const Follower&)>& fights, LineUp lineUp) {
    FollowerList candidates, idle;
    const Follower* kept = nullptr;
    for (const auto* list : {&Main::player_team, &Main::player_reserves})
        for (const auto& f : *list) {
            (fights(*f) ? candidates : idle).push_back(f);
            if (f->type->id == starter && fights(*f)) kept = f.get();
        }
    if (candidates.empty()) return false;
    FollowerList team = choose(candidates, size, kept, foes, lineUp);
    // The side as it stands is kept unless clearly bettered, when all of it may fight.
    const bool allFight = std::all_of(Main::player_team.begin(), Main::player_team.end(), [&](const auto& f) { return fights(*f); });
    if (allFight && worth(team, foes) < CLEAR_GAIN * worth(lineUp(Main::player_team), foes)) team = lineUp(Main::player_team);
    FollowerList reserves;
    for (const auto* list : {&Main::player_team, &Main::player_reserves})
        for (const auto& f : *list)
            if (std::find(team.begin(), team.end(), f) == team.end()) reserves.push_back(f);
    if (team == Main::player_team && reserves == Main::player_reserves) return false;
    const bool picked = reserves != Main::player_reserves;  // not only lined up again
    Main::setReserve(reserves);
    Main::setActive(team);
    if (picked && std::getenv("ROAD_TRACE")) {
        std::printf("    side picked for the story fight:");
        for (const auto& f : Main::player_team) std::printf(" %s (range %d)", f->type->name.c_str(), f->getRange());
        std::printf("\n");
    }
    return true;
}

constexpr int NEAR_DUEL = 6;         // cells from the woods' duel at which a player looks the team over
constexpr double WHOLE_SHARE = 0.9;  // of hit points and mana, what counts as coming in whole

// Whether the battle seen was a story fight: its foe is one of the story's deities.
bool storyFight(const story_hands::Seen& seen) {
    const auto& names = map::MapConfrontation::deity_names;
    return std::find(names.begin(), names.end(), seen.foe) != names.end();
}

} // namespace

FollowerList reachLine(FollowerList side) { return line_order::mostStrike(std::move(side)); }

bool nearDuel(const world::Area& area, int x, int y) {
    if (!dynamic_cast<const world::quest::Woods1*>(&area)) return false;
    const int trigger = area.layout().firstMisc() + world::quest::Woods1::TRIGGER;
    for (int ty = std::max(0, y - NEAR_DUEL); ty <= y + NEAR_DUEL; ++ty)
        for (int tx = std::max(0, x - NEAR_DUEL); tx <= x + NEAR_DUEL; ++tx)
            if (area.contains(tx, ty) && world::Tile::unpackEvent(area.getTile(tx, ty)) - 1 == trigger) return true;
    return false;
}

bool whole() {
    const Deity& deity = *Main::player;
    const int mana = deity.mp_deity + deity.mp_follower, most = deity.max_deity + deity.max_follower;
    if (mana < WHOLE_SHARE * most) return false;
    return std::all_of(Main::player_team.begin(), Main::player_team.end(),
                       [](const auto& f) { return f->hp() >= WHOLE_SHARE * f->max_hp(); });
}

void StorySide::expect(bool fight, bool healing) {
    ahead_ = fight;
    healing_ = healing;
    trained_ = 0;
    foes_.clear();
}

void StorySide::pick(size_t size) const {
    if (!ahead_ || !Main::player) return;
    using Fights = std::function<bool(const Follower&)>;
    const Fights fights = [](const Follower& f) { return f.level <= Main::player->level; };
    const Fights trained = [&](const Follower& f) { return fights(f) && newcomer::shown(f.level) >= trained_; };
    size_t standing = 0;
    for (const auto* list : {&Main::player_team, &Main::player_reserves})
        standing += static_cast<size_t>(std::count_if(list->begin(), list->end(), [&](const auto& f) { return trained(*f); }));
    pickFor(size, foes_, starter_, standing >= size ? trained : fights, healing_ ? &reachLine : &newcomer::lineUp);
}

bool StorySide::learn(const std::vector<story_hands::Seen>& seen, size_t from) {
    bool lost = false;
    for (size_t i = from; i < seen.size(); ++i) {
        if (seen[i].result == Battle::TEAM1_VICTORY || seen[i].result == Battle::IN_PROGRESS || !storyFight(seen[i])) continue;
        foes_ = seen[i].foes;
        lost = true;
    }
    return lost;
}

} // namespace team_choice
