/*
 * Goes down the line from the front and names one weapon for each follower whose reach falls short
 * of its place, where one would lengthen it. choose() drives the pass, best() gathers the
 * candidates for one follower, and Candidate::rank() settles between them. The bag and budget are
 * choose()'s own copies, run down as weapons are given out, so those nearer the front pick first.
 * Nothing is equipped or bought here: the returned Armings tell the caller what was picked.
 */
#include "ReachArms.h"

#include <algorithm>
#include <optional>
#include <tuple>

#include "ReachWorth.h"
#include "model/Equipment.h"
#include "model/SkillRecord.h"

namespace reach_arms {

namespace {

constexpr int MELEE = SkillRecord::MELEE_WEAPON, RANGED = SkillRecord::RANGED_WEAPON;

// A weapon the follower might take, weighed as a player weighs it.
struct Candidate {
    Arming arming;
    int reaching;  // places it strikes from, up to the one the follower stands in
    int price;
    double damage;

    // Compared left to right, so damage only breaks ties: a held weapon beats a harder-hitting one
    // from the bag when both reach as far.
    auto rank() const { return std::make_tuple(reaching, arming.from != From::Shop, arming.from == From::Held, damage); }
};

int kindOf(const Equipment& w) { return w.ranged ? RANGED : MELEE; }

// Catalogue rows may be empty, so an id must pass this test before weigh() dereferences its row.
bool known(int id) { return id >= 0 && static_cast<size_t>(id) < Equipment::list.size() && Equipment::list[static_cast<size_t>(id)]; }

std::optional<Candidate> best(const Follower& f, size_t place, const std::vector<int>& bag, const std::vector<Offer>& forSale,
                              int budget) {
    const int reach = f.getRange();
    std::optional<Candidate> chosen;
    auto weigh = [&](int id, From from, int heldIndex, int price) {
        const Equipment& w = *Equipment::list[static_cast<size_t>(id)];
        const int kind = kindOf(w);
        const int longer = reachWith(f, kind, w.range);
        if (longer <= reach) return;
        // Reach past the front foe earns nothing: at place 2, reaches of 3 and 5 both count as 3,
        // and ownership or damage decides.
        const Candidate c{{place, id, from, heldIndex}, std::min(longer, static_cast<int>(place) + 1), price, w.damage};
        if (!chosen || c.rank() > chosen->rank()) chosen = c;
    };
    for (int kind : {MELEE, RANGED}) {
        if (!f.canEquip(kind, nullptr)) continue;  // none of its skills strikes with such a weapon
        const auto& held = kind == MELEE ? f.melee : f.ranged;
        for (size_t i = 0; i < held.size(); ++i)
            if (held[i] && known(held[i]->id)) weigh(held[i]->id, From::Held, static_cast<int>(i), 0);
    }
    for (size_t id = 0; id < bag.size(); ++id) {
        if (bag[id] <= 0 || !known(static_cast<int>(id))) continue;
        const auto& w = Equipment::list[id];
        if (f.canEquip(kindOf(*w), w)) weigh(static_cast<int>(id), From::Bag, -1, 0);
    }
    for (const Offer& offer : forSale) {
        if (!known(offer.weapon) || offer.price > budget) continue;
        const auto& w = Equipment::list[static_cast<size_t>(offer.weapon)];
        if (f.canEquip(kindOf(*w), w)) weigh(offer.weapon, From::Shop, -1, offer.price);
    }
    return chosen;
}

} // namespace

int reachWith(const Follower& f, int kind, int range) {
    return reach_worth::longestReach(f, [](const SkillRecord&) { return true; }, kind, range);
}

std::vector<Arming> choose(const FollowerList& line, std::vector<int> bag, const std::vector<Offer>& forSale, int budget) {
    std::vector<Arming> out;
    for (size_t place = 0; place < line.size(); ++place) {
        const Follower& f = *line[place];
        if (f.getRange() > static_cast<int>(place)) continue;  // it strikes the foe in front from there
        const auto c = best(f, place, bag, forSale, budget);
        if (!c) continue;
        // Without this, a single copy in the bag could be promised to two followers.
        if (c->arming.from == From::Bag) --bag[static_cast<size_t>(c->arming.weapon)];
        if (c->arming.from == From::Shop) budget -= c->price;
        out.push_back(c->arming);
    }
    return out;
}

} // namespace reach_arms
