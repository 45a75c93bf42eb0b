/*
 * Finds the team's follower with fewest hit points, then the fittest reserve allowed in its place,
 * and proposes at most that one swap without changing either list.
 */
#include "StandIns.h"

#include <algorithm>
#include <vector>

#include "BattleItems.h"

namespace stand_ins {

namespace {

// What a follower brings to the fight: the hit points left, or half its health for a
// fallen one a Soulstone brings back.
double hpLeft(const Follower& f, bool revived) {
    constexpr double SOULSTONE_HEALS = 0.5;
    return revived ? SOULSTONE_HEALS * f.max_hp() : f.hp();
}

bool mayStandIn(const Follower& reserve, const Follower& member, bool standing, int deityLevel) {
    // For a standing member of level 20, a reserve of level 15 may come in and one of 14 may not;
    // for a fallen one only the deity's level limits it.
    return reserve.level <= deityLevel && (!standing || reserve.level + FAR_BELOW >= member.level);
}

} // namespace

std::optional<Swap> next(const FollowerList& team, const FollowerList& reserves, int deityLevel, int soulstones) {
    const auto raised = battle_items::revivedFirst(team, soulstones);
    auto revived = [&](const Follower& f) { return std::find(raised.begin(), raised.end(), &f) != raised.end(); };
    auto left = [&](const Follower& f) { return hpLeft(f, revived(f)); };
    std::optional<size_t> worn;
    for (size_t i = 0; i < team.size(); ++i)
        if (!worn || left(*team[i]) < left(*team[*worn])) worn = i;
    // Only an empty team leaves this unset.
    if (!worn) return std::nullopt;
    const Follower& member = *team[*worn];
    const bool standing = member.hp() > 0 || revived(member);
    std::optional<size_t> fresh;
    for (size_t i = 0; i < reserves.size(); ++i)
        if (mayStandIn(*reserves[i], member, standing, deityLevel) && (!fresh || reserves[i]->hp() > reserves[*fresh]->hp())) fresh = i;
    // The reserve must have strictly more hit points, so a tie makes no swap.
    if (!fresh || reserves[*fresh]->hp() <= left(member)) return std::nullopt;
    return Swap{*fresh, *worn};
}

} // namespace stand_ins
