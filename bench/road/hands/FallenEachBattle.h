#pragma once
// What a newcomer remembers of each follower's last battles, to choose whom to field: a
// follower that lay fallen at the end of each of its last FALLEN_IN_A_ROW battles won
// gained no experience from any of them (the results page lists only those standing), so
// it falls behind the team for good while the team waits for it. A person who sees its name
// missing from the results battle after battle sets it aside among the reserves and
// converts another foe in its place; it comes back only to fill a team that is short, and
// is fielded again for good once it has stood at the end of a battle won.
#include <cstddef>
#include <map>

#include "model/Follower.h"

namespace newcomer_walk {

class FallenEachBattle {
public:
    static constexpr int FALLEN_IN_A_ROW = 3;

    // A battle was won: each follower that fought in it, standing or fallen at its end.
    void won(const FollowerList& fought);

    // Whether a person sets the follower aside.
    bool setAside(const FollowerPtr& f) const;

    // How many of these followers are set aside.
    size_t setAside(const FollowerList& followers) const;

private:
    std::map<FollowerPtr, int> fallen_;  // battles won in a row a follower ended fallen
};

} // namespace newcomer_walk
