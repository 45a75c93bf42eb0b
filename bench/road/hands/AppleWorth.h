#pragma once
// When an Apple is worth a player's while: on a follower whose bar it moves by a tenth or
// more (a third of a new follower's health, a twentieth of a late one's, whose bar it
// barely moves while the deity's turn goes by), and so worth buying before a story fight
// while the team holds such a follower, whatever the deity has learnt: a player who has a
// Heal still carries Apples for the front, for the deity's pool runs dry after a few casts
// against the first island's Evil rival, whose side hits half as hard again (a Good Sky
// Squire road's team at LVL 4 with no Apple won 2 of 40 fights there from its save, with
// the Apples half its gold buys 34).
#include "model/Follower.h"

namespace apple_worth {

constexpr double RESTORES = 3;  // what an Apple restores, in the followers window's hit points
constexpr double WORTH = 0.1;   // the least share of a follower's hit points that makes it worth a drop

// Whether an Apple moves the follower's bar enough to be dropped on it.
bool worthADrop(const Follower& f);

// Whether a deity buys Apples before a story fight for this team: one without Heal always
// (the open places eat them up, and a team that ran out has none in the fight); one with
// Heal while an Apple is worth a drop on a follower of the team.
bool stockUp(bool healLearnt, const FollowerList& team);

} // namespace apple_worth
