#pragma once
// The side a player sends into a story fight, picked from the team and the reserves as the
// followers window shows them: each follower's worth (hit points, skill and defence) counts
// in full only where its place in the line lets it hit (its "Current Range" reaches past
// the followers before it), and, once a lost fight's log has shown the foe's kinds, only
// as far as its attacks' types fare against them (the type table the game shows). The
// first follower stays; followers that would not fight for the deity are left out, and so
// are those below the level the team was just trained to while enough stand at it; the
// side is changed only for one clearly worth more (CLEAR_GAIN), and only when all of it
// may fight. The line stands as a player gives it (newcomer::lineUp: short reaches in
// front, unless that leaves most of the side striking nothing), but against a side that heals, in the line that lets most of it strike
// (reachLine).
#include <cstddef>
#include <utility>
#include <vector>

#include "StoryHands.h"
#include "model/Follower.h"
#include "model/FollowerType.h"
#include "shell/Main.h"
#include "world/Area.h"

namespace team_choice {

using Kinds = std::vector<const FollowerType*>;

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
FollowerList reachLine(FollowerList side);

// The best line of `size` from the candidates, `kept` always in it (when given); of
// equal worths the first found wins, and the line keeps the candidates' order among
// equal reaches, so that a team already best is not shuffled.
using LineUp = FollowerList (*)(FollowerList);

// Whether the party stands in the woods within NEAR_DUEL cells of the mark where the
// woods' duel begins (what the map shows: the marked cell between the statues).
bool nearDuel(const world::Area& area, int x, int y);

// Whether the team and the deity stand at WHOLE_SHARE of their hit points and mana at
// least, as the followers window and the mana bar show them.
bool whole();

// The side for the story fight a step holds, kept across its tries: before the first,
// only reach counts; every lost story fight's log adds the foe's kinds.
class StorySide {
public:
    explicit StorySide(int starter) : starter_(starter) {}

    // A new step: whether a story fight lies ahead in it, and whether against a side that
    // heals (reachLine).
    void expect(bool fight, bool healing = false);
    bool ahead() const { return ahead_; }

    // The level (as the game shows it) the team was just trained to for the fight ahead:
    // the side is picked from the followers standing at it while `size` of them do, so
    // that the side which fights is the one trained, not reserves left below it.
    void trainedTo(int level) { trained_ = level; }

    // The side picked for the fight ahead, of `size` at most (nothing when none lies ahead).
    void pick(size_t size) const;

    // Learns the foe's kinds from the story fights lost among the battles seen since
    // `from`; whether one was lost.
    bool learn(const std::vector<story_hands::Seen>& seen, size_t from);
    // The foe's kinds, as a lost fight showed them.
    void know(Kinds foes) { foes_ = std::move(foes); }

private:
    int starter_;
    bool ahead_ = false;
    bool healing_ = false;
    int trained_ = 0;
    Kinds foes_;
};

} // namespace team_choice
