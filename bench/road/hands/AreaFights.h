#pragma once
// The area battles of the open places as the odds programs (amber_isle_odds, area_odds)
// meet them: each place's enemy groups by band, the enemy side an area builds for a
// group (a Neutral deity a level above the group's best, its mana all in its
// followers' pool, no spells), the battle shown through the real battle screen, and the
// settling of a won battle by the game's own rules (experience, levels, conversions).
#include <memory>
#include <string>
#include <vector>

#include "battle/Battle.h"
#include "shell/Main.h"
#include "world/EnemyGroup.h"
#include "world/Events.h"

namespace area_fights {

constexpr int BANDS = 4;

struct Place {
    int point;  // index of its world-map point
    std::string name;
    int terrain;
    std::shared_ptr<world::Events> events;
    std::vector<size_t> bandEnds;  // where each band's groups end; the bosses' fixed group follows

    // The groups of band b, as its set's bands made them (none past the last band).
    std::vector<world::EnemyGroup::Ptr> band(int b) const;
    // Every group of the bands (the fixed boss groups of the quests left out).
    std::vector<world::EnemyGroup::Ptr> bands() const;
};

// The explorable places the map shows now, each with a fresh event set.
std::vector<Place> openPlaces();

// Shows the battle against the group on the screen of the place's terrain.
std::shared_ptr<Battle> startBattle(world::EnemyGroup& group, int terrain);

// Settles the group as beaten by the whole team, `converted` (one of its members, or
// none) won over, as the game does after a battle: experience and levels for the deity
// and the team, the convert placed among the reserves.
void settleWin(world::EnemyGroup& group, const FollowerPtr& converted);

} // namespace area_fights
