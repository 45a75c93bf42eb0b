/*
 * Counts the tick down even for a dead follower, whose hit points stay untouched.
 */
#include "model/DamageOverTime.h"

#include "model/Follower.h"

bool DamageOverTime::next(Follower& f) {
    ct -= 1;
    if (f.hp() > 0) {
        f.set_hp(f.hp() - dmg);
        if (f.hp() < 0) f.set_hp(0);
    }
    return ct > 0;
}
