#pragma once
// One lasting effect on a follower, such as poison: a fixed loss of hit points once
// per tick for a number of ticks.
#include <cstdint>

class Follower;

class DamageOverTime {
public:
    DamageOverTime(int32_t ct, double dmg) : ct(ct), dmg(dmg) {}

    // One tick on the follower: ct drops by one and a living follower loses dmg
    // (never below 0). True while ticks remain.
    bool next(Follower& f);
    // The hit points still to come.
    double damage() const { return ct * dmg; }
    bool equals(const DamageOverTime& o) const { return ct == o.ct && dmg == o.dmg; }
    bool operator==(const DamageOverTime& o) const { return equals(o); }

    int32_t ct;
    double dmg;
};
