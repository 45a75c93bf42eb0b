/*
 * Builds the team and deity that a simulated battle starts from. games picks the alignment and
 * first follower; kindsMet and chestWeapons gather what the open places offer, and hardiest cuts
 * the kinds down to a team. raiseTeam then writes the result into the shared Main::player_team and
 * Main::player, replacing the team before it. Followers come first there, because the deity's
 * experience is taken from theirs.
 */
#include "Newcomer.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <utility>

#include "LineOrder.h"
#include "model/Equipment.h"
#include "model/FollowerType.h"
#include "skill/Spell.h"
#include "ui/spells/SpellIcon.h"
#include "ui/spells/SpellSelect.h"

namespace newcomer {

namespace {

// A list with a single entry counts as carrying nothing extra; otherwise the last entry is taken.
int extraWeapon(const std::vector<Equipment::Ptr>& list, int none) {
    return list.size() > 1 && list.back() ? list.back()->id : none;
}

// What a newcomer reads on a kind's page at that level: hit points times skill and defence.
double might(int kind, int level) {
    Follower f(Main::player, FollowerType::list.at(kind), stored(level));
    return f.max_hp() * (f.skl() + f.def());
}

// Hands each chest weapon, strongest first, to the first follower that can wield it and
// holds a weaker one of its kind.
void equipChests(const FollowerList& team, std::vector<int> weapons) {
    auto damage = [](int id) { return Equipment::list.at(id)->damage; };
    // Strongest first means a follower who has taken a weapon refuses the later ones of that kind:
    // with damages 9 and 7, the 7 passes on to the next who can wield it.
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
            // Each weapon goes to one follower at most; one that nobody can use better is dropped.
            break;
        }
    }
}

// The deity as a new game makes it, raised as battles raise it: it has gathered what its
// most experienced follower has (a won battle gives the deity a tenth of the enemies'
// worth, and each of four followers as much).
void raiseDeity(const Plan& plan, int32_t gathered, size_t seed) {
    // The deity is reset in place, not replaced, since raiseTeam has already built the followers
    // with this pointer.
    Deity& deity = *Main::player;
    const Deity fresh(plan.alignment, START_LEVEL);
    deity.level = fresh.level;
    deity.exp = fresh.exp;
    deity.skl = fresh.skl;
    deity.max_deity = fresh.max_deity;
    deity.max_follower = fresh.max_follower;
    deity.mode = Deity::ATTACK;
    // The loop below gains just what each next level lacks, one level at a time, and the call
    // after it adds the remainder that reaches no further level.
    const int32_t exp = deity.exp + gathered;
    while (deity.levelFromExperience(exp) > deity.level) deity.gainExp(deity.experienceToNextLevel(deity.level) - deity.exp);
    deity.gainExp(exp - deity.exp);
    deity.fullHeal();
    // Spell levels must be cleared before learnSpells, which reads them to tell which entries of
    // the plan are already spent.
    std::fill(deity.spell_lvls.begin(), deity.spell_lvls.end(), 0);
    deity.spell_lvls[CONVERT] = 1;
    deity.hotbar1 = {CONVERT};
    deity.hotbar2.clear();
    deity.setHotbar(true);
    learnSpells(Main::player, plan.order(seed));
}

} // namespace

int percentile(const std::vector<int>& sorted, int p) {
    // With 20 counts, p 50 reads index 10, and p 100 would read index 20 but is held to the last,
    // 19. No counts give 0.
    return sorted.empty() ? 0 : sorted[std::min(sorted.size() - 1, sorted.size() * static_cast<size_t>(p) / 100)];
}

const std::vector<int>& Plan::order(size_t seed) const {
    // Seeds wrap round the orders: with two, even seeds take the first and odd seeds the second.
    // The list must not be empty.
    return orders[seed % orders.size()];
}

const std::array<Plan, 3>& plans() {
    // 10 Heal, 11 Smite, 13 Divine Blessing, 14 Holy Storm, 15 Judgement; 18 Curse,
    // 19 Shadow Chain, 20 Plague, 22 Hellfire, 23 Black Lightning, 25 Doom; 3 Paralyze,
    // 7 Mass Daze.
    static const std::array<Plan, 3> all{{
        {"Good", FollowerType::GOOD, {0, 1, 2}, {{10, 11, 10, 14, 15, 13, 11, 14, 15, 11}}},
        {"Neutral",
         FollowerType::NEUTRAL,
         {6, 7, 8},
         {{10, 11, 19, 3, 11, 19, 22, 14, 22, 22, 7, 22, 15, 22, 23},
          {10, 19, 11, 3, 19, 11, 22, 14, 22, 22, 7, 22, 23, 22, 15}}},
        {"Evil", FollowerType::EVIL, {3, 4, 5}, {{19, 18, 19, 22, 23, 20, 19, 22, 23, 25}}},
    }};
    // The table is static, so the Plan pointers that games hands out stay valid.
    return all;
}

namespace {

int starterIndex(const Plan& plan, const char* arg) {
    // A single digit "1" to "3" becomes index 0 to 2; other text must equal the name of one of the
    // plan's starters, or the result is -1.
    if (std::strlen(arg) == 1 && arg[0] >= '1' && arg[0] <= '3') return arg[0] - '1';
    for (size_t i = 0; i < plan.starters.size(); ++i)
        if (FollowerType::list.at(static_cast<size_t>(plan.starters[i]))->name == arg) return static_cast<int>(i);
    return -1;
}

} // namespace

std::vector<Game> games(const char* alignment, const char* starter) {
    std::vector<Game> all;
    for (const auto& plan : plans()) {
        if (alignment && alignment != std::string(plan.name)) continue;
        for (int s = 0; s < 3; ++s) all.push_back({&plan, s});
    }
    if (!starter || all.empty()) return all;
    // The starter is looked up in the first plan left, which is Good when no alignment was named.
    const int s = starterIndex(*all.front().plan, starter);
    if (s < 0) return {};
    return {{all.front().plan, s}};
}

std::vector<Recruit> kindsMet(const std::vector<area_fights::Place>& places, int firstKind, int upTo) {
    std::map<int, Recruit> met{{firstKind, Recruit{firstKind, FIRST_FOLLOWER_LEVEL}}};
    for (const auto& place : places)
        for (const auto& group : place.bands())
            for (const auto& f : group->team) {
                // Members above the team's level add neither their kind nor their weapons.
                if (shown(f->level) > upTo) continue;
                // try_emplace adds a kind only at its first sight and otherwise returns the entry
                // already there, to be updated below.
                Recruit& r = met.try_emplace(f->type->id, Recruit{f->type->id, f->level}).first->second;
                // The lowest level seen wins, 6 then 4 giving 4, but the first follower's kind
                // keeps its starting level.
                if (f->type->id != firstKind) r.first = std::min(r.first, f->level);
                r.melee = std::max(r.melee, extraWeapon(f->melee, NO_MELEE));
                r.ranged = std::max(r.ranged, extraWeapon(f->ranged, NO_RANGED));
            }
    std::vector<Recruit> kinds;
    for (const auto& [id, r] : met) kinds.push_back(r);
    return kinds;
}

std::vector<int> chestWeapons(const std::vector<area_fights::Place>& places) {
    std::vector<int> weapons;
    const int first = world::Events::equipId(0);
    for (const auto& place : places)
        for (size_t i = 0; i + 1 < place.events->unique.size(); i += 2) {
            // The list is flat pairs of reward and count. Rewards outside the equipment range are
            // no weapons and are skipped; a count of 0 still gives one, and a count of 3 gives
            // three.
            int reward = place.events->unique[i] - first;
            if (reward >= 0 && reward < static_cast<int>(Equipment::list.size()))
                weapons.insert(weapons.end(), std::max(place.events->unique[i + 1], 1), reward);
        }
    return weapons;
}

std::vector<Recruit> hardiest(std::vector<Recruit> met, size_t count, int level, int keep) {
    std::stable_sort(met.begin(), met.end(),
                     [&](const Recruit& a, const Recruit& b) { return might(a.kind, level) > might(b.kind, level); });
    // Done after the sort and before the cut, so the kept kind leads and survives however weak it
    // is, while the rest stay in order of might.
    std::stable_partition(met.begin(), met.end(), [keep](const Recruit& r) { return r.kind == keep; });
    if (met.size() > count) met.resize(count);
    return met;
}

FollowerList lineUp(FollowerList team) {
    return line_order::fewIdle(std::move(team));
}

void learnSpells(const std::shared_ptr<Deity>& deity, const std::vector<int>& plan) {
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
    // Counts how often the plan has named each spell so far. For the plan 10, 11, 10 with spell 10
    // at level 1 and 11 at 0, the first entry is passed over, then 11 and the second 10 are
    // bought.
    std::map<int, int> reached;
    for (int id : plan)
        if (ui::SpellSelect::levelOf(*deity, id) < ++reached[id]) spend(id);
    // Points left over go round the plan again, until they run out or a whole round can spend
    // none.
    for (bool spent = true; spent && deity->spellsAvailable() > 0;) {
        spent = false;
        // spend stands before the "or" so that it still runs for every entry once one has
        // succeeded.
        for (int id : plan) spent = spend(id) || spent;
    }
}

void raiseTeam(const Plan& plan, const std::vector<Recruit>& team, int low, int high, const std::vector<int>& chests,
               size_t seed) {
    Main::player_team.clear();
    int32_t gathered = 0;
    for (size_t k = 0; k < team.size(); ++k) {
        // Recruits 0, 2, ... take the low level and 1, 3, ... the high one, both turned into
        // stored levels.
        const int level = stored(k % 2 ? high : low);
        // With stored level 5 wanted, a kind first met at 3 joins there and gains two levels,
        // while one first met at 8 joins at 5 and gains none.
        auto f = std::make_shared<Follower>(Main::player, FollowerType::list.at(team[k].kind),
                                            std::min(team[k].first, level), team[k].melee, team[k].ranged);
        while (f->level < level) f->gainExp(f->type->experienceToNextLevel(f->level, Main::player.get()) - f->exp);
        gathered = std::max(gathered, f->exp);
        Main::player_team.push_back(f);
    }
    // Chest weapons are offered in the recruits' order, since the line-up is made only afterwards.
    equipChests(Main::player_team, chests);
    Main::player_team = lineUp(Main::player_team);
    raiseDeity(plan, gathered, seed);
}

} // namespace newcomer
