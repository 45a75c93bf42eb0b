#include "SpellWing.h"

#include <cstddef>
#include <memory>
#include <vector>

#include "model/Deity.h"
#include "model/EType.h"
#include "model/FollowerType.h"
#include "shell/Main.h"
#include "skill/Spell.h"
#include "ui/spells/SpellSelect.h"

namespace spell_wing {

namespace {

// The kinds the bestiary holds.
std::vector<const FollowerType*> met() {
    std::vector<const FollowerType*> kinds;
    for (size_t k = 0; k < Main::known_follower.size() && k < FollowerType::list.size(); ++k)
        if (Main::known_follower[k] > 0) kinds.push_back(FollowerType::list[k].get());
    return kinds;
}

// How a spell's type fares against the kinds on average (1 for no kinds).
double fares(int spell, const std::vector<const FollowerType*>& kinds) {
    if (kinds.empty()) return 1;
    const int type = skill::Spell::list.at(static_cast<size_t>(spell)).type;
    double sum = 0;
    for (const FollowerType* kind : kinds) sum += EType::getMod(type, *kind);
    return sum / static_cast<double>(kinds.size());
}

// The plan's order whose first attack fares best against the kinds; of equal ones, one
// whose first attack the deity knows already. The plan holds at least one order, none
// of them empty.
const std::vector<int>& orderFor(const newcomer::Plan& plan, const Deity& deity, const std::vector<const FollowerType*>& kinds) {
    auto known = [&](const std::vector<int>& order) { return ui::SpellSelect::levelOf(deity, order.front()) > 0; };
    const std::vector<int>* best = &plan.orders.front();
    for (const auto& order : plan.orders) {
        const double gain = fares(order.front(), kinds) - fares(best->front(), kinds);
        if (gain > 0 || (gain == 0 && known(order) && !known(*best))) best = &order;
    }
    return *best;
}

} // namespace

bool relearn(const newcomer::Plan& plan) {
    const std::shared_ptr<Deity>& deity = Main::player;
    if (!deity || plan.orders.size() < 2) return false;
    const std::vector<int>& order = orderFor(plan, *deity, met());
    if (ui::SpellSelect::levelOf(*deity, order.front()) > 0) return false;
    deity->resetSpells();  // what the tree's "(reset)" does
    newcomer::learnSpells(deity, order);
    return true;
}

} // namespace spell_wing
