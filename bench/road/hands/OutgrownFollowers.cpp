/*
 * Takes the weakest strength among team members at or below the deity's level as the mark to beat,
 * then searches team and reserves for an outgrown follower above it; equal strength is not enough.
 */
#include "OutgrownFollowers.h"

#include <algorithm>
#include <limits>

#include "model/FollowerType.h"

namespace outgrown {

namespace {
double weakestFighter(const FollowerList& team, int deityLevel, const Strength& strength) {
    // Stays infinite when nobody in the team still fights, so that only the first kind can then
    // answer true.
    double weakest = std::numeric_limits<double>::infinity();
    for (const auto& f : team)
        if (f->level <= deityLevel) weakest = std::min(weakest, strength(*f));
    return weakest;
}
}  // namespace

bool waitsForDeity(const FollowerList& team, const FollowerList& reserves, int deityLevel, int firstKind,
                   const Strength& strength) {
    const double weakest = weakestFighter(team, deityLevel, strength);
    for (const auto* list : {&team, &reserves})
        for (const auto& f : *list)
            if (f->level > deityLevel && (f->type->id == firstKind || strength(*f) > weakest)) return true;
    return false;
}

}  // namespace outgrown
