#pragma once
// What a player takes from the inventory in a story fight, beyond the hotbar's
// Apples: dragged from the battle's item list onto the battle, each only while the
// deity's wait is over, as the list allows. In this order:
// - a Soulstone on the team's strongest fallen follower;
// - for a follower below a third of its hit points (the most hurt), first an Apricot or
//   a Banana (which cost no wait), else the one that heals most of an Elixir, a Salve
//   and an Apple;
// - a Pizza when two standing followers or more are below half their hit points;
// - a Rotten Meat while every foe stands free to act (it stuns them all, and costs no wait);
// - a Heavy Charge (no wait) when the deity's mana is below half, or a Mana Charge
//   when the deity cannot pay the cheapest spell it knows.
// Meat stays in the bag: fed in the road's story fights, it sent the Neutral Ember Newt
// road of seed 1 another way, to a stop at Godmount's guardian. A person feeds it
// (PersonsHands.h), once the team is wounded (teamWounded), and reaches for the first two
// as these hands do (rescue).
#include <vector>

#include "battle/Battle.h"
#include "battlescreen/FollowerRenderer.h"
#include "model/Follower.h"

namespace battle_items {

using Aim = FollowerRenderer* (*)(const Follower*);

// One item used as a player uses it, when one is called for (the order above); whether
// one was. `foesFree` tells whether every foe stands free to act.
bool useLikeAPlayer(Battle& battle, Aim aim, bool foesFree);

// Health two standing followers or more have lost before a person feeds the team a Meat:
// its worth, 30 as the battle shows health (ten to a unit of a follower's hp).
constexpr double TEAM_WOUND = 3.0;

// Whether two standing followers or more of the player's side have lost TEAM_WOUND.
bool teamWounded(const Battle& battle);

// What the bag holds to keep a follower in the fight, the first two of the order above: a
// Soulstone for the strongest fallen follower, else the cure for the most hurt one below
// a third of its hit points; no item (-1) when there is nobody or nothing for them.
struct Rescue {
    int item = -1;
    const Follower* follower = nullptr;
};
Rescue rescue(const Battle& battle);

// The follower a Grape from the bag goes to: of the team's standing followers that pay
// their skills from their own mana, one that can pay none of the skills it uses (the
// battle shows it "out of mana"), the emptiest; null when none, or when the bag holds no
// Grape. A person who sees a caster stand idle with a bag of Grapes feeds it.
const Follower* outOfMana(const Battle& battle);

// The strength a player reads off the followers window: hit points, skill and defence.
double strength(const Follower& f);

// Of a team's fallen followers, those the bag's `soulstones` bring back, one a stone: the
// strongest first, as rescue takes them in the fight.
std::vector<const Follower*> revivedFirst(const FollowerList& team, int soulstones);

} // namespace battle_items
