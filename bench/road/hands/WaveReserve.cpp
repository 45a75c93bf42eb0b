/*
 * Remembers which places sent a wave, and there holds back half the pool while the team's share
 * matches the foes'.
 */
#include "WaveReserve.h"

namespace wave_reserve {

void WaveReserve::reinforced(int place) {
    reinforcing_.insert(place);
    keeping_ = false;
}

void WaveReserve::begins(int place, bool story) {
    keeping_ = !story && reinforcing_.count(place) > 0;
}

int WaveReserve::kept(int pool, double team, double foes) const {
    return keeping_ && team >= foes ? static_cast<int>(pool * KEPT) : 0;
}

} // namespace wave_reserve
