#pragma once
// Before a story fight, on a quiet world map: the side's followers that strike from
// nowhere where they stand given the weapon of longer reach that lets them (ReachArms.h),
// held, from the bag or bought with at most 1/GOLD_SHARE of the gold (WeaponShop.h), as
// the followers window gives it; the side then lined up again by the reaches it has now.
#include "WeaponShop.h"
#include "frame/FrameHarness.h"
#include "model/Follower.h"

class ArmForReach {
public:
    static constexpr int GOLD_SHARE = 2;

    explicit ArmForReach(FrameHarness& harness) : shop_(harness) {}

    // The team armed, then lined up by `line`; how many followers were given a weapon.
    int arm(FollowerList (*line)(FollowerList));

private:
    WeaponShop shop_;
};
