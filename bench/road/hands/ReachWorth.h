#pragma once
// What a side is worth to a player who reads each follower's "Current Range" in the
// followers window and has been told in battle that one "cannot attack as it is out of
// range": a follower counts in full where its place in the line lets it hit the foe in
// front (its reach passes the followers before it), and OUT_OF_REACH less for each place
// it stands beyond: it hits nothing until as many before it fall, and it stands in line
// for the front meanwhile. Only the skills that strike count for that reach: one that
// curses a foe or helps an ally from afar keeps a follower busy there, not hitting. The
// team a player trains is changed by that worth, so that those who would strike from
// the back are the ones fielded and grown.
#include <cstddef>
#include <functional>

#include "model/Follower.h"
#include "model/SkillRecord.h"

namespace reach_worth {

constexpr double OUT_OF_REACH = 0.75;

using Strength = double (*)(const Follower&);
using LineUp = FollowerList (*)(FollowerList);
using Member = std::function<bool(const FollowerPtr&)>;

// Whether the skill strikes: rated more for offense than for support (a curse or a cry
// that only lowers or moves a foe does not).
bool strikes(const SkillRecord& s);

// The follower's strongest striking skill (the highest "value") other than `except`, as
// its index among its skills; -1 when it has none.
int strongestStrike(const Follower& f, int32_t except);

// The longest reach among the follower's switched-on skills for which `counts` holds: a
// weapon skill reaches as far as the weapon in hand of its kind (or, for the kind
// `kind`, 1 melee and 2 ranged, as far as `range`: a weapon it might take), every other
// skill as its own reach says, every foe counting as 100; 0 when none counts.
int longestReach(const Follower& f, const std::function<bool(const SkillRecord&)>& counts, int32_t kind = 0,
                 int32_t range = 0);

// Whether one of the follower's switched-on skills is one for which `counts` holds.
bool anyOn(const Follower& f, const std::function<bool(const SkillRecord&)>& counts);

// How far the follower hits: the longest reach among its switched-on skills rated more
// for offense than for support, 0 when none strikes.
int strikingReach(const Follower& f);

// The share of its strength a follower brings from that place (0 for the front).
double share(const Follower& f, size_t place);

// The line's worth: each follower's strength times its share from its place.
double worth(const FollowerList& line, Strength strength);

// While some reserve for whom `fights` holds, in place of a team member for whom `stays`
// does not, makes the team lined up by `lineUp` worth more, the swap that raises it most
// is made; how many were made.
int swapForWorth(FollowerList& team, FollowerList& reserves, Strength strength, LineUp lineUp, const Member& stays,
                 const Member& fights);

} // namespace reach_worth
