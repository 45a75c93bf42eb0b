// The mana kept for a second wave: half the pool through a first battle at a place that
// has sent reinforcements while the battle goes the team's way; nothing once it turns, in
// the wave itself, in a story fight, or anywhere a wave has never come.
#include <gtest/gtest.h>

#include "WaveReserve.h"

using wave_reserve::WaveReserve;

namespace {

constexpr int VOLCANO = 54, OPEN_FIELD = 30, POOL = 49, HALF = 24;
constexpr double AHEAD = 0.7, BEHIND = 0.4;  // shares of their hit points the sides hold

TEST(WaveReserveTest, KeepsHalfThePoolOnlyWhereAWaveMayFollow) {
    WaveReserve reserve;
    reserve.begins(VOLCANO, false);
    EXPECT_EQ(reserve.kept(POOL, AHEAD, BEHIND), 0) << "no wave has come yet: the whole pool is spent";
    reserve.begins(VOLCANO, false);  // the wave, its box shown over the battle begun
    reserve.reinforced(VOLCANO);
    EXPECT_EQ(reserve.kept(POOL, AHEAD, BEHIND), 0) << "the wave itself spends what was kept";
    reserve.begins(VOLCANO, false);
    EXPECT_EQ(reserve.kept(POOL, AHEAD, BEHIND), HALF) << "a first battle where a wave has come keeps half";
    EXPECT_EQ(reserve.kept(POOL, BEHIND, AHEAD), 0) << "but spends it once the battle turns";
    reserve.reinforced(VOLCANO);
    EXPECT_EQ(reserve.kept(POOL, AHEAD, BEHIND), 0) << "until its own wave's box shows";
    reserve.begins(VOLCANO, false);
    EXPECT_EQ(reserve.kept(POOL, AHEAD, BEHIND), HALF) << "and so does the next, no wave having followed the last";
    reserve.begins(OPEN_FIELD, false);
    EXPECT_EQ(reserve.kept(POOL, AHEAD, BEHIND), 0) << "a place that never sent a wave";
    reserve.begins(VOLCANO, true);
    EXPECT_EQ(reserve.kept(POOL, AHEAD, BEHIND), 0) << "a story fight, which no wave follows";
}

} // namespace
