#include "BattleItems.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "GrapeStock.h"
#include "InventoryItems.h"
#include "model/Deity.h"
#include "shell/Main.h"
#include "skill/Spell.h"
#include "ui/items/ItemList.h"

namespace battle_items {

using namespace inventory_items;

namespace {

constexpr double LOW_HEALTH = 1.0 / 3;  // a follower this far down gets a cure
constexpr double HURT = 0.5;            // below this share, a follower counts towards a Pizza
constexpr size_t HURT_FOR_PIZZA = 2;
constexpr double LOW_MANA = 0.5;        // below this share of its mana, the deity breaks a Heavy Charge

bool held(int item) {
    return item < static_cast<int>(Main::item_list.size()) && Main::item_list[static_cast<size_t>(item)] > 0;
}

// The item dropped on the follower's picture (none for items that need no target);
// whether it was used.
bool use(int item, const Follower* on, Aim aim) {
    if (!held(item)) return false;
    FollowerRenderer* picture = on ? aim(on) : nullptr;
    if (on && !picture) return false;
    const int before = Main::item_list[static_cast<size_t>(item)];
    ui::ItemList::useItemBattle(~item, picture);
    return Main::item_list[static_cast<size_t>(item)] < before;
}

double share(const Follower& f) {
    return f.hp() / f.max_hp();
}

const Follower* strongestFallen(const Battle& battle) {
    const auto first = revivedFirst(battle.team1, 1);
    return first.empty() ? nullptr : first.front();
}

// The most hurt standing follower below LOW_HEALTH, or null.
const Follower* mostHurt(const Battle& battle) {
    const Follower* low = nullptr;
    for (const auto& f : battle.team1)
        if (f->hp() > 0 && share(*f) < LOW_HEALTH && (!low || share(*f) < share(*low))) low = f.get();
    return low;
}

bool feedTeam(Battle& battle, Aim aim) {
    if (!held(PIZZA)) return false;
    const auto hurt = std::count_if(battle.team1.begin(), battle.team1.end(), [](const auto& f) { return f->hp() > 0 && share(*f) < HURT; });
    return static_cast<size_t>(hurt) >= HURT_FOR_PIZZA && use(PIZZA, nullptr, aim);
}

// The cheapest spell the deity knows beside Convert, in its own pool's mana; 0 for none.
int cheapestSpell(const Deity& deity) {
    int cheapest = 0;
    for (size_t s = 1; s < deity.spell_lvls.size() && s < skill::Spell::list.size(); ++s)
        if (deity.spell_lvls[s] > 0 && (cheapest == 0 || skill::Spell::list[s].mana < cheapest)) cheapest = skill::Spell::list[s].mana;
    return cheapest;
}

// Whether the follower pays its skills from its own mana and has too little for every
// skill it uses that costs any.
bool idleCaster(const Follower& f) {
    const int cheapest = grape_stock::cheapestOwnSkill(f);
    return f.hp() > 0 && f.mp < f.max_mp && cheapest > 0 && f.mp < cheapest;
}

bool recharge(const Deity& deity, Aim aim) {
    const int mana = deity.mp_deity + deity.mp_follower, most = deity.max_deity + deity.max_follower;
    if (mana < LOW_MANA * most && use(HEAVY_CHARGE, nullptr, aim)) return true;
    const int cheapest = cheapestSpell(deity);
    return cheapest > 0 && deity.mp_deity < cheapest && use(MANA_CHARGE, nullptr, aim);
}

} // namespace

bool teamWounded(const Battle& battle) {
    const auto wounded = std::count_if(battle.team1.begin(), battle.team1.end(),
                                       [](const auto& f) { return f->hp() > 0 && f->max_hp() - f->hp() >= TEAM_WOUND; });
    return static_cast<size_t>(wounded) >= HURT_FOR_PIZZA;
}

Rescue rescue(const Battle& battle) {
    if (const Follower* fallen = held(SOULSTONE) ? strongestFallen(battle) : nullptr) return {SOULSTONE, fallen};
    const Follower* low = mostHurt(battle);
    for (int item : {APRICOT, BANANA, ELIXIR, SALVE, APPLE})  // no wait first, then the one that heals most
        if (low && held(item)) return {item, low};
    return {};
}

const Follower* outOfMana(const Battle& battle) {
    if (!held(GRAPE)) return nullptr;
    const Follower* emptiest = nullptr;
    for (const auto& f : battle.team1)
        if (idleCaster(*f) && (!emptiest || f->mp < emptiest->mp)) emptiest = f.get();
    return emptiest;
}

double strength(const Follower& f) {
    return f.max_hp() + f.skl() + f.def();
}

std::vector<const Follower*> revivedFirst(const FollowerList& team, int soulstones) {
    std::vector<const Follower*> fallen;
    for (const auto& f : team)
        if (f->hp() <= 0) fallen.push_back(f.get());
    std::stable_sort(fallen.begin(), fallen.end(), [](const Follower* a, const Follower* b) { return strength(*a) > strength(*b); });
    fallen.resize(std::min(fallen.size(), static_cast<size_t>(std::max(soulstones, 0))));
    return fallen;
}

bool useLikeAPlayer(Battle& battle, Aim aim, bool foesFree) {
    Deity& deity = *Main::player;
    if (deity.recharge > 0 || !Main::menus.empty()) return false;
    if (const Rescue r = rescue(battle); r.item >= 0 && use(r.item, r.follower, aim)) return true;
    return feedTeam(battle, aim) || (foesFree && use(ROTTEN_MEAT, nullptr, aim)) || recharge(deity, aim);
}

} // namespace battle_items
