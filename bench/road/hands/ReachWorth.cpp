/*
 * Scores a line of followers by strength discounted for standing out of reach, and improves a team
 * by swapping in reserves against that score. longestReach() feeds strikingReach(), which share()
 * turns into a discount and worth() sums over the line; swapForWorth() recomputes that sum for
 * each swap it tries. The reach and anyOn() look at switched-on skills alone, whereas
 * strongestStrike() ignores the switches.
 */
#include "ReachWorth.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace reach_worth {

namespace {

constexpr int EVERY_FOE_FROM = 8;  // a skill's reach from which it finds every foe
constexpr int EVERY_FOE = 100;     // that reach, as "Current Range" shows it

} // namespace

bool strikes(const SkillRecord& s) { return s.offense > s.support; }

int strongestStrike(const Follower& f, int32_t except) {
    int best = -1, bestValue = 0;
    for (size_t i = 0; i < f.skills.size(); ++i) {
        const SkillRecord* s = SkillRecord::get(f.skills[i]);
        if (!s || s->id == except || !strikes(*s)) continue;
        // The best < 0 test lets a strike valued zero or less be chosen; equal values keep the
        // earlier skill.
        if (best < 0 || s->value > bestValue) best = static_cast<int>(i), bestValue = s->value;
    }
    return best;
}

bool anyOn(const Follower& f, const std::function<bool(const SkillRecord&)>& counts) {
    for (size_t i = 0; i < f.skills.size() && i < 32; ++i) {
        if (!(static_cast<uint32_t>(f.skills_enabled) & (1u << i))) continue;
        const SkillRecord* s = SkillRecord::get(f.skills[i]);
        if (s && counts(*s)) return true;
    }
    return false;
}

int longestReach(const Follower& f, const std::function<bool(const SkillRecord&)>& counts, int32_t kind, int32_t range) {
    int best = 0;
    // The switches are bits of one 32-bit mask, so skills from index 32 on have none, and shifting
    // that far would be undefined.
    for (size_t i = 0; i < f.skills.size() && i < 32; ++i) {
        if (!(static_cast<uint32_t>(f.skills_enabled) & (1u << i))) continue;
        const SkillRecord* s = SkillRecord::get(f.skills[i]);
        if (!s || !counts(*s)) continue;
        int reach = s->range >= EVERY_FOE_FROM ? EVERY_FOE : s->range;
        if (s->weapon == SkillRecord::MELEE_WEAPON || s->weapon == SkillRecord::RANGED_WEAPON) {
            const Equipment::Ptr w = f.getEquip(s->weapon);
            reach = s->weapon == kind ? range : w ? w->range : 0;
        }
        best = std::max(best, reach);
    }
    return best;
}

int strikingReach(const Follower& f) {
    return longestReach(f, strikes);
}

double share(const Follower& f, size_t place) {
    // At place 2 a reach of 1 leaves beyond at 3 - 1 = 2, so the share is 0.75 squared, 0.5625; a
    // reach of 3 gives 1.
    const int beyond = static_cast<int>(place) + 1 - strikingReach(f);
    return beyond <= 0 ? 1 : std::pow(OUT_OF_REACH, beyond);
}

double worth(const FollowerList& line, Strength strength) {
    double total = 0;
    for (size_t place = 0; place < line.size(); ++place) total += strength(*line[place]) * share(*line[place], place);
    return total;
}

int swapForWorth(FollowerList& team, FollowerList& reserves, Strength strength, LineUp lineUp, const Member& stays,
                 const Member& fights) {
    int swaps = 0;
    for (;;) {
        double best = worth(lineUp(team), strength);
        size_t out = team.size(), in = reserves.size();
        for (size_t i = 0; i < team.size(); ++i) {
            if (stays(team[i])) continue;
            for (size_t j = 0; j < reserves.size(); ++j) {
                if (!fights(reserves[j])) continue;
                std::swap(team[i], reserves[j]);
                if (const double w = worth(lineUp(team), strength); w > best) best = w, out = i, in = j;
                std::swap(team[i], reserves[j]);
            }
        }
        // No pair beat the current worth, ties included. Each swap must raise it strictly, so
        // swaps cannot go in circles while lineUp and strength answer alike for the same team.
        if (out == team.size()) return swaps;
        std::swap(team[out], reserves[in]);
        ++swaps;
    }
}

} // namespace reach_worth
