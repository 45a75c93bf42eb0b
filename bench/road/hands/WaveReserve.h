#pragma once
// The mana a player keeps in the deity's pool for a second wave. Late places may send
// reinforcements on the heels of a battle won, and those are met with whatever mana the
// first battle left: once a place has done so, a player paces the pool in its first
// battles, keeping a share of it for the wave that may follow while the battle goes the
// team's way, and spends it once the battle turns or in the wave itself. Elsewhere, and
// in a story fight, the whole pool is spent.
#include <set>

namespace wave_reserve {

class WaveReserve {
public:
    static constexpr double KEPT = 0.5;  // share of the deity's pool kept through a first battle

    // A place of that location sent a wave on the heels of its last battle: the battle
    // under way, over which the wave's box shows, is that wave.
    void reinforced(int place);
    // A battle begins at the place (-1: none, such as the world map); `story`: against one
    // of the story's deities, which no wave follows.
    void begins(int place, bool story);

    // The mana kept back in the battle under way from a pool of that size, the team's
    // side holding `team` of its hit points and the foes `foes` of theirs (shares of 1).
    int kept(int pool, double team, double foes) const;

private:
    std::set<int> reinforcing_;  // places that have sent a wave
    bool keeping_ = false;       // the battle under way is a first one where a wave may follow
};

} // namespace wave_reserve
