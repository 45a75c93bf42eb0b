#pragma once
// What a fair newcomer brings to a battle, shared by the odds programs (amber_isle_odds,
// road_odds, area_odds, amber_isle_walk): the kinds met in the places the story has
// opened, each with the weapons its groups carry there and the lowest level at which
// they offer it; the weapons of those places' unique chests; a team of the hardiest of
// those kinds, each joining at the level where the road first offers it (the first
// follower at the level a new game gives it) and grown by battles from there to the
// battle's levels; and a deity risen with them that has spent every spell point on the
// spells its spell tree offers, in the order a newcomer of its alignment takes them.
//
// Levels: every level these helpers take or print is the level the game shows the
// player, one above the level stored in the follower ("LVL 4" is stored level 3).
#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "AreaFights.h"
#include "model/Deity.h"
#include "model/Equipment.h"
#include "model/Follower.h"
#include "model/FollowerType.h"
#include "shell/Main.h"
#include "skill/Spell.h"
#include "ui/spells/SpellIcon.h"
#include "ui/spells/SpellSelect.h"
#include "world/Events.h"

namespace newcomer {

// The p-th percentile (0..100) of sorted counts.
inline int percentile(const std::vector<int>& sorted, int p) {
    return sorted.empty() ? 0 : sorted[std::min(sorted.size() - 1, sorted.size() * static_cast<size_t>(p) / 100)];
}

constexpr int CONVERT = 0;
constexpr int START_LEVEL = 5;           // stored level of a new game's deity
constexpr int FIRST_FOLLOWER_LEVEL = 3;  // stored level of a new game's first follower
constexpr int NO_MELEE = world::Events::NO_WEAPON_MELEE, NO_RANGED = world::Events::NO_WEAPON_RANGED;

inline int stored(int shown) { return shown - 1; }
inline int shown(int stored) { return stored + 1; }

// An alignment as a newcomer plays it: the three first followers the game offers, and
// the orders in which newcomers of it spend spell points (a spell listed again is
// raised again; once the list is spent, the points go round its spells). The first
// spell is the wing's plain attack, read as "hurts foes". A Neutral deity's tree holds
// the Good and Evil wings too, whose attacks are all it has: half of its newcomers take
// the Good one first, half the Evil one (seeds take the orders in turn). Each newcomer
// then raises the spell its battles cast most, as Good's raises Smite and Evil's Shadow
// Chain: once a Neutral deity knows Hellfire it casts little else, so both Neutral
// orders take it at the seventh point and raise it every other point after.
struct Plan {
    const char* name;
    int alignment;
    std::array<int, 3> starters;
    std::vector<std::vector<int>> orders;

    const std::vector<int>& order(size_t seed) const { return orders[seed % orders.size()]; }
};

inline const std::array<Plan, 3>& plans() {
    // 10 Heal, 11 Smite, 13 Divine Blessing, 14 Holy Storm, 15 Judgement; 18 Curse,
    // 19 Shadow Chain, 20 Plague, 22 Hellfire, 23 Black Lightning, 25 Doom; 3 Paralyze,
    // 7 Mass Daze.
    static const std::array<Plan, 3> all{{
        {"Good", FollowerType::GOOD, {0, 1, 2}, {{11, 10, 11, 14, 15, 13, 11, 14, 15, 10}}},
        {"Neutral",
         FollowerType::NEUTRAL,
         {6, 7, 8},
         {{11, 19, 3, 10, 11, 19, 22, 14, 22, 22, 7, 22, 15, 22, 23},
          {19, 11, 3, 10, 19, 11, 22, 14, 22, 22, 7, 22, 23, 22, 15}}},
        {"Evil", FollowerType::EVIL, {3, 4, 5}, {{19, 18, 19, 22, 23, 20, 19, 22, 23, 25}}},
    }};
    return all;
}

// A kind met, with the stored level at which the open places first offer it (a convert
// joins at its foe's level) and the strongest weapons its members carry there at the
// levels the team has reached (converted, a follower keeps them).
struct Recruit {
    int kind;
    int first;
    int melee = NO_MELEE;
    int ranged = NO_RANGED;
};

inline int extraWeapon(const std::vector<Equipment::Ptr>& list, int none) {
    return list.size() > 1 && list.back() ? list.back()->id : none;
}

// The kinds of the bands' groups of the open places (not the quests' fixed bosses) that
// have members at or below the shown level `upTo`, and the first follower's kind. A
// band's weapons are the larger ids (weapons rise in strength with their ids), taken
// only from those members.
inline std::vector<Recruit> kindsMet(const std::vector<area_fights::Place>& places, int firstKind, int upTo) {
    std::map<int, Recruit> met{{firstKind, Recruit{firstKind, FIRST_FOLLOWER_LEVEL}}};
    for (const auto& place : places)
        for (const auto& group : place.bands())
            for (const auto& f : group->team) {
                if (shown(f->level) > upTo) continue;
                Recruit& r = met.try_emplace(f->type->id, Recruit{f->type->id, f->level}).first->second;
                if (f->type->id != firstKind) r.first = std::min(r.first, f->level);
                r.melee = std::max(r.melee, extraWeapon(f->melee, NO_MELEE));
                r.ranged = std::max(r.ranged, extraWeapon(f->ranged, NO_RANGED));
            }
    std::vector<Recruit> kinds;
    for (const auto& [id, r] : met) kinds.push_back(r);
    return kinds;
}

// The weapons in the unique chests of the open places, one of each chest.
inline std::vector<int> chestWeapons(const std::vector<area_fights::Place>& places) {
    std::vector<int> weapons;
    const int first = world::Events::equipId(0);
    for (const auto& place : places)
        for (size_t i = 0; i + 1 < place.events->unique.size(); i += 2) {
            int reward = place.events->unique[i] - first;
            if (reward >= 0 && reward < static_cast<int>(Equipment::list.size()))
                weapons.insert(weapons.end(), std::max(place.events->unique[i + 1], 1), reward);
        }
    return weapons;
}

// What a newcomer reads on a kind's page at that level: hit points times skill and defence.
inline double might(int kind, int level) {
    Follower f(Main::player, FollowerType::list.at(kind), stored(level));
    return f.max_hp() * (f.skl() + f.def());
}

// The `count` hardiest recruits at that level, `keep` first when given (the follower
// chosen at the start stays with a newcomer).
inline std::vector<Recruit> hardiest(std::vector<Recruit> met, size_t count, int level, int keep = -1) {
    std::stable_sort(met.begin(), met.end(),
                     [&](const Recruit& a, const Recruit& b) { return might(a.kind, level) > might(b.kind, level); });
    std::stable_partition(met.begin(), met.end(), [keep](const Recruit& r) { return r.kind == keep; });
    if (met.size() > count) met.resize(count);
    return met;
}

// Hands each chest weapon, strongest first, to the first follower that can wield it and
// holds a weaker one of its kind.
inline void equipChests(const FollowerList& team, std::vector<int> weapons) {
    auto damage = [](int id) { return Equipment::list.at(id)->damage; };
    std::stable_sort(weapons.begin(), weapons.end(), [&](int a, int b) { return damage(a) > damage(b); });
    for (int id : weapons) {
        const auto& w = Equipment::list.at(id);
        const int kind = w->ranged ? 2 : 1;
        for (const auto& f : team) {
            auto held = f->getEquip(kind);
            if (!f->canEquip(kind, w) || (held && held->damage >= w->damage)) continue;
            auto& list = f->getEquipment(kind);
            list.push_back(w);
            (kind == 1 ? f->sel_melee : f->sel_ranged) = static_cast<int32_t>(list.size()) - 1;
            break;
        }
    }
}

// The team in the order a player lines it up, told in battle that a follower "cannot
// attack as it is out of range": the short reaches in front, the long ones behind.
inline FollowerList lineUp(FollowerList team) {
    std::stable_sort(team.begin(), team.end(),
                     [](const FollowerPtr& a, const FollowerPtr& b) { return a->getRange() < b->getRange(); });
    return team;
}

// Spends every spell point by the plan, through the spell tree the game shows the
// deity: only the spells its tree holds, each when its parent is high enough. The plan's
// n-th entry is the n-th point, whether the points come all at once or a level at a
// time: an entry whose spell already stands at the level the plan has reached there was
// spent before, so a deity that rises level by level takes the same spells as one that
// spends them together (and not the first spells of the plan over and over).
inline void learnSpells(const std::shared_ptr<Deity>& deity, const std::vector<int>& plan) {
    ui::SpellSelect tree(deity);
    std::set<int> offered;
    for (int i = 0; i < tree.numChildren(); ++i)
        if (auto* icon = dynamic_cast<ui::_SpellSelect::SpellIcon*>(tree.getChildAt(i))) offered.insert(icon->spell.id);
    auto learnable = [&](int id) {
        const auto& s = skill::Spell::list.at(id);
        return offered.count(id) && ui::SpellSelect::levelOf(*deity, s.parent) >= s.p_level &&
               ui::SpellSelect::levelOf(*deity, id) < s.max_level;
    };
    auto spend = [&](int id) {
        if (deity->spellsAvailable() <= 0 || !learnable(id)) return false;
        ui::SpellSelect::learn(*deity, skill::Spell::list[id]);
        return true;
    };
    std::map<int, int> reached;
    for (int id : plan)
        if (ui::SpellSelect::levelOf(*deity, id) < ++reached[id]) spend(id);
    for (bool spent = true; spent && deity->spellsAvailable() > 0;) {
        spent = false;
        for (int id : plan) spent = spend(id) || spent;
    }
}

// The deity as a new game makes it, raised as battles raise it: it has gathered what its
// most experienced follower has (a won battle gives the deity a tenth of the enemies'
// worth, and each of four followers as much).
inline void raiseDeity(const Plan& plan, int32_t gathered, size_t seed) {
    Deity& deity = *Main::player;
    const Deity fresh(plan.alignment, START_LEVEL);
    deity.level = fresh.level;
    deity.exp = fresh.exp;
    deity.skl = fresh.skl;
    deity.max_deity = fresh.max_deity;
    deity.max_follower = fresh.max_follower;
    deity.mode = Deity::ATTACK;
    const int32_t exp = deity.exp + gathered;
    while (deity.levelFromExperience(exp) > deity.level) deity.gainExp(deity.experienceToNextLevel(deity.level) - deity.exp);
    deity.gainExp(exp - deity.exp);
    deity.fullHeal();
    std::fill(deity.spell_lvls.begin(), deity.spell_lvls.end(), 0);
    deity.spell_lvls[CONVERT] = 1;
    deity.hotbar1 = {CONVERT};
    deity.hotbar2.clear();
    deity.setHotbar(true);
    learnSpells(Main::player, plan.order(seed));
}

// Makes the player's team of the recruits, each joining at the level where the road
// first offers it and grown from there by battles (so it carries the small growth bonus
// of every level it gained, and none of those before) to its level: every other one at
// `low`, the rest at `high`; then the chests' weapons, the line-up by reach, and the
// deity, whose order of spells the seed picks.
inline void raiseTeam(const Plan& plan, const std::vector<Recruit>& team, int low, int high,
                      const std::vector<int>& chests, size_t seed) {
    Main::player_team.clear();
    int32_t gathered = 0;
    for (size_t k = 0; k < team.size(); ++k) {
        const int level = stored(k % 2 ? high : low);
        auto f = std::make_shared<Follower>(Main::player, FollowerType::list.at(team[k].kind),
                                            std::min(team[k].first, level), team[k].melee, team[k].ranged);
        while (f->level < level) f->gainExp(f->type->experienceToNextLevel(f->level, Main::player.get()) - f->exp);
        gathered = std::max(gathered, f->exp);
        Main::player_team.push_back(f);
    }
    equipChests(Main::player_team, chests);
    Main::player_team = lineUp(Main::player_team);
    raiseDeity(plan, gathered, seed);
}

} // namespace newcomer
