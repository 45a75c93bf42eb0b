#pragma once
// What a fair newcomer brings to a battle, shared by the odds programs (amber_isle_odds,
// road_odds, area_odds, amber_isle_walk): the kinds met in the places the story has
// opened, each with the weapons its groups carry there and the lowest level at which
// they offer it; the weapons of those places' unique chests; a team of the hardiest of
// those kinds, each joining at the level where the road first offers it (the first
// follower at the level a new game gives it) and grown by battles from there to the
// battle's levels; and a deity risen with them that has spent every spell point on the
// spells its spell tree offers, in the order a newcomer of its alignment takes them.
//
// Levels: every level these helpers take or print is the level the game shows the
// player, one above the level stored in the follower ("LVL 4" is stored level 3).
#include <array>
#include <memory>
#include <vector>

#include "AreaFights.h"
#include "model/Deity.h"
#include "model/Follower.h"
#include "shell/Main.h"
#include "world/Events.h"

namespace newcomer {

// The p-th percentile (0..100) of sorted counts.
int percentile(const std::vector<int>& sorted, int p);

constexpr int CONVERT = 0;
constexpr int START_LEVEL = 5;           // stored level of a new game's deity
constexpr int FIRST_FOLLOWER_LEVEL = 3;  // stored level of a new game's first follower
constexpr int NO_MELEE = world::Events::NO_WEAPON_MELEE, NO_RANGED = world::Events::NO_WEAPON_RANGED;

constexpr int stored(int shown) { return shown - 1; }
constexpr int shown(int stored) { return stored + 1; }

// An alignment as a newcomer plays it: the three first followers the game offers, and
// the orders in which newcomers of it spend spell points (a spell listed again is
// raised again; once the list is spent, the points go round its spells). Good and
// Neutral newcomers spend their first point on Heal, as every newcomer watched in a new
// game of either alignment did; the wing's plain attack, read as "hurts foes", comes
// next (an Evil newcomer, whose wing has no healing, takes Shadow Chain first). A
// Neutral deity's tree holds the Good and Evil wings too, whose attacks are all it has:
// half of its newcomers take the Good one next, half the Evil one (seeds take the
// orders in turn). Each newcomer
// then raises the spell its battles cast most, as Good's raises Smite and Evil's Shadow
// Chain: once a Neutral deity knows Hellfire it casts little else, so both Neutral
// orders take it at the seventh point and raise it every other point after.
struct Plan {
    const char* name;
    int alignment;
    std::array<int, 3> starters;
    std::vector<std::vector<int>> orders;

    const std::vector<int>& order(size_t seed) const;
};

const std::array<Plan, 3>& plans();

// One new game to play: an alignment's plan and which of its three first followers.
struct Game {
    const Plan* plan;
    int starter;
};

// The games a program's arguments name: every plan's three first followers, or only the
// plan named by `alignment` ("Good", "Neutral", "Evil"), and of it only the first follower
// `starter` names (its kind's name, or "1" to "3"). Empty when a name matches nothing.
std::vector<Game> games(const char* alignment = nullptr, const char* starter = nullptr);

// A kind met, with the stored level at which the open places first offer it (a convert
// joins at its foe's level) and the strongest weapons its members carry there at the
// levels the team has reached (converted, a follower keeps them).
struct Recruit {
    int kind;
    int first;
    int melee = NO_MELEE;
    int ranged = NO_RANGED;
};

// The kinds of the bands' groups of the open places (not the quests' fixed bosses) that
// have members at or below the shown level `upTo`, and the first follower's kind. A
// band's weapons are the larger ids (weapons rise in strength with their ids), taken
// only from those members.
std::vector<Recruit> kindsMet(const std::vector<area_fights::Place>& places, int firstKind, int upTo);

// The weapons in the unique chests of the open places, one of each chest.
std::vector<int> chestWeapons(const std::vector<area_fights::Place>& places);

// The `count` hardiest recruits at that level, `keep` first when given (the follower
// chosen at the start stays with a newcomer).
std::vector<Recruit> hardiest(std::vector<Recruit> met, size_t count, int level, int keep = -1);

// The team in the order a player lines it up (LineOrder.h: short reaches in front, of equal
// reaches the sturdiest, unless that leaves more of it striking nothing than striking).
FollowerList lineUp(FollowerList team);

// Spends every spell point by the plan, through the spell tree the game shows the
// deity: only the spells its tree holds, each when its parent is high enough. The plan's
// n-th entry is the n-th point, whether the points come all at once or a level at a
// time: an entry whose spell already stands at the level the plan has reached there was
// spent before, so a deity that rises level by level takes the same spells as one that
// spends them together (and not the first spells of the plan over and over).
void learnSpells(const std::shared_ptr<Deity>& deity, const std::vector<int>& plan);

// Makes the player's team of the recruits, each joining at the level where the road
// first offers it and grown from there by battles (so it carries the small growth bonus
// of every level it gained, and none of those before) to its level: every other one at
// `low`, the rest at `high`; then the chests' weapons, the line-up by reach, and the
// deity, whose order of spells the seed picks.
void raiseTeam(const Plan& plan, const std::vector<Recruit>& team, int low, int high, const std::vector<int>& chests,
               size_t seed);

} // namespace newcomer
