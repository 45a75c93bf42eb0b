#pragma once
// The side a player sends into a story fight, picked from the team and the reserves as the
// followers window shows them: each follower's worth (hit points, skill and defence) counts
// in full only where its place in the line lets it hit (its "Current Range" reaches past
// the followers before it), and, once a lost fight's log has shown the foe's kinds, only
// as far as its attacks' types fare against them (the type table the game shows). The
// first follower stays; followers that would not fight for the deity are left out; the
// side is changed only for one clearly worth more (CLEAR_GAIN). The line stands as a
// player gives it (newcomer::lineUp: short reaches in front), but against a side that
// heals, in the line that lets most of it strike (reachLine).
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

#include "Newcomer.h"
#include "StoryBattle.h"
#include "StoryHands.h"
#include "map/MapConfrontation.h"
#include "model/EType.h"
#include "model/Follower.h"
#include "model/FollowerType.h"
#include "model/SkillRecord.h"
#include "shell/Main.h"
#include "world/Area.h"
#include "world/EventLayout.h"
#include "world/Tile.h"
#include "world/quest/Woods1.h"

namespace team_choice {

// What a follower whose reach ends before its place is worth, for each place it stands
// beyond its reach: it hits nothing until as many before it fall, and it stands in line
// for the front meanwhile.
constexpr double OUT_OF_REACH = 0.75;
constexpr double CLEAR_GAIN = 1.15;    // a side is changed only for one worth this much more
constexpr size_t MOST_CANDIDATES = 14;  // beyond this many, only the strongest are weighed

using Kinds = std::vector<const FollowerType*>;

// How the follower's best attack fares against the kinds, on average (1 for no kinds
// known or no attack): the type table's factor of each enabled attacking skill.
inline double typeWorth(const Follower& f, const Kinds& foes) {
    if (foes.empty()) return 1;
    double sum = 0;
    bool attacks = false;
    for (const FollowerType* kind : foes) {
        double best = 0;
        for (size_t i = 0; i < f.skills.size() && i < 32; ++i) {
            const SkillRecord* s = SkillRecord::get(f.skills[i]);
            if (!s || s->offense <= 0 || !(static_cast<uint32_t>(f.skills_enabled) & (1u << i))) continue;
            attacks = true;
            best = std::max(best, EType::getModifier(s->type, f, *kind, s->weapon == SkillRecord::RANGED_WEAPON));
        }
        sum += best;
    }
    return attacks ? sum / static_cast<double>(foes.size()) : 1;
}

// The worth of a line: each follower's strength, scaled by its types against the foes and
// by whether it reaches from its place.
inline double worth(const FollowerList& line, const Kinds& foes) {
    double total = 0;
    for (size_t place = 0; place < line.size(); ++place) {
        const Follower& f = *line[place];
        const int beyond = static_cast<int>(place) + 1 - std::max(0, static_cast<int>(f.getRange()));
        const double reach = beyond <= 0 ? 1 : std::pow(OUT_OF_REACH, beyond);
        total += story_battle::strength(f) * typeWorth(f, foes) * reach;
    }
    return total;
}

// The line a player gives a side against foes that heal as fast as a few strikes hurt
// them (a Good deity's followers heal 1% a second, as the new game's alignment window
// tells, and the woods' Dryads heal and revive), where only the most strikes at once win:
// as the followers window shows each one's "Current Range", place by place from the
// front, the follower of shortest reach that still strikes the foe in front from there (a
// reach of 1 only from the front, 2 from the second place, ...); those that would strike
// from no place left wait at the back, short reaches first, to step up as those before
// them fall. Two of reach 1 would otherwise stand first and second, and the second,
// striking nothing, would keep the one of reach 2 behind it out of the fight as well. Of
// equal reaches the side's order stands. Elsewhere the usual line does better: a follower
// of longer reach moved forward is also within more foes' reach, and the one of short
// reach behind it no longer steps up to the front as soon as the front falls.
inline FollowerList reachLine(FollowerList side) {
    FollowerList rest = newcomer::lineUp(std::move(side)), line;
    for (;;) {
        const auto strikes = std::find_if(rest.begin(), rest.end(), [&](const FollowerPtr& f) {
            return f->getRange() > static_cast<int>(line.size());
        });
        if (strikes == rest.end()) break;
        line.push_back(*strikes);
        rest.erase(strikes);
    }
    line.insert(line.end(), rest.begin(), rest.end());
    return line;
}

// The best line of `size` from the candidates, `kept` always in it (when given); of
// equal worths the first found wins, and the line keeps the candidates' order among
// equal reaches, so that a team already best is not shuffled.
using LineUp = FollowerList (*)(FollowerList);

inline FollowerList choose(FollowerList candidates, size_t size, const Follower* kept, const Kinds& foes,
                           LineUp lineUp = &newcomer::lineUp) {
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
inline bool pickFor(size_t size, const Kinds& foes, int starter, const std::function<bool(const Follower&)>& fights,
                    LineUp lineUp = &newcomer::lineUp) {
    FollowerList candidates, idle;
    const Follower* kept = nullptr;
    for (const auto* list : {&Main::player_team, &Main::player_reserves})
        for (const auto& f : *list) {
            (fights(*f) ? candidates : idle).push_back(f);
            if (f->type->id == starter && fights(*f)) kept = f.get();
        }
    if (candidates.empty()) return false;
    FollowerList team = choose(candidates, size, kept, foes, lineUp);
    if (worth(team, foes) < CLEAR_GAIN * worth(lineUp(Main::player_team), foes)) team = lineUp(Main::player_team);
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

// Whether the party stands in the woods within NEAR_DUEL cells of the mark where the
// woods' duel begins (what the map shows: the marked cell between the statues).
inline bool nearDuel(const world::Area& area, int x, int y) {
    if (!dynamic_cast<const world::quest::Woods1*>(&area)) return false;
    const int trigger = area.layout().firstMisc() + world::quest::Woods1::TRIGGER;
    for (int ty = std::max(0, y - NEAR_DUEL); ty <= y + NEAR_DUEL; ++ty)
        for (int tx = std::max(0, x - NEAR_DUEL); tx <= x + NEAR_DUEL; ++tx)
            if (area.contains(tx, ty) && world::Tile::unpackEvent(area.getTile(tx, ty)) - 1 == trigger) return true;
    return false;
}

// Whether the team and the deity stand at WHOLE_SHARE of their hit points and mana at
// least, as the followers window and the mana bar show them.
inline bool whole() {
    const Deity& deity = *Main::player;
    const int mana = deity.mp_deity + deity.mp_follower, most = deity.max_deity + deity.max_follower;
    if (mana < WHOLE_SHARE * most) return false;
    return std::all_of(Main::player_team.begin(), Main::player_team.end(),
                       [](const auto& f) { return f->hp() >= WHOLE_SHARE * f->max_hp(); });
}

// Whether the battle seen was a story fight: its foe is one of the story's deities.
inline bool storyFight(const story_hands::Seen& seen) {
    const auto& names = map::MapConfrontation::deity_names;
    return std::find(names.begin(), names.end(), seen.foe) != names.end();
}

// The side for the story fight a step holds, kept across its tries: before the first,
// only reach counts; every lost story fight's log adds the foe's kinds.
class StorySide {
public:
    explicit StorySide(int starter) : starter_(starter) {}

    // A new step: whether a story fight lies ahead in it, and whether against a side that
    // heals (reachLine).
    void expect(bool fight, bool healing = false) {
        ahead_ = fight;
        healing_ = healing;
        foes_.clear();
    }
    bool ahead() const { return ahead_; }

    // The side picked for the fight ahead, of `size` at most (nothing when none lies ahead).
    void pick(size_t size) const {
        if (!ahead_ || !Main::player) return;
        pickFor(size, foes_, starter_, [](const Follower& f) { return f.level <= Main::player->level; },
                healing_ ? &reachLine : &newcomer::lineUp);
    }

    // Learns the foe's kinds from the story fights lost among the battles seen since
    // `from`; whether one was lost.
    bool learn(const std::vector<story_hands::Seen>& seen, size_t from) {
        bool lost = false;
        for (size_t i = from; i < seen.size(); ++i) {
            if (seen[i].result == Battle::TEAM1_VICTORY || seen[i].result == Battle::IN_PROGRESS || !storyFight(seen[i])) continue;
            foes_ = seen[i].foes;
            lost = true;
        }
        return lost;
    }

private:
    int starter_;
    bool ahead_ = false;
    bool healing_ = false;
    Kinds foes_;
};

} // namespace team_choice
