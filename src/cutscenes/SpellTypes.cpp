/*
 * Deals the spell types for one enemy and works out Ell's answer to them. setType fills a pool,
 * draws from it through pickType, which removes what it takes so that no type is offered twice,
 * and then builds a button for each drawn type.
 */
#include "cutscenes/SpellTypes.h"

#include <algorithm>
#include <vector>

#include "cutscenes/MagicBattle.h"
#include "cutscenes/TypeButton.h"
#include "kit/Random.h"
#include "model/EType.h"
#include "shell/Main.h"

namespace cutscenes::_MagicBattle {

namespace {

constexpr double TIE_CHANCE = 0.5;

// One pick from the pool: the best (from -1 up) or the worst (from 1 down) by points,
// random among equals; at the second pick the best skips types that score above 2.
struct Pick {
    int type = 0;
    int points = 0;
};

Pick pickType(std::vector<int>& pool, const FollowerType& kind, bool best, bool skipFourfold) {
    // The starting mark lies at the far end of the scale, so the first type that beats it is
    // taken. On a tie a coin decides: three equal best types come out with chances 1/4, 1/4 and
    // 1/2 in pool order.
    int u = best ? -1 : 1;
    size_t chosen = 0;
    for (size_t j = 0; j < pool.size(); ++j) {
        double m = EType::getMod(pool[j], kind);
        if (skipFourfold && m > 2) continue;
        int s = MagicBattle::_logI(m);
        if (best ? s > u : s < u) {
            chosen = j;
            u = s;
        } else if (s == u && kit::random() < TIE_CHANCE) {
            chosen = j;
        }
    }
    int type = pool[chosen];
    // The last entry fills the gap, which is quick but disturbs the pool's order. The pool must
    // not be empty.
    pool[chosen] = pool.back();
    pool.pop_back();
    return {type, u};
}

}  // namespace

SpellTypes::SpellTypes(MagicBattle* trial) : battle(trial) {
    x = X;
    y = Y;
}

std::array<int, 2> SpellTypes::setType(const FollowerType& kind) {
    Main::removeAllChildren(*this);
    std::vector<int> pool, offer;
    for (int t = 0; t < CASTABLE; ++t) pool.push_back(t);
    int ellPoints = 0, ellType = 0, firstPoints = 0;
    for (int i = 0; i < OFFERED && !pool.empty(); ++i) {
        // The second pick is the weakest only when the first scored exactly 1.
        bool best = i == 0 || (i == 1 && firstPoints != 1);
        Pick p = pickType(pool, kind, best, i == 1);
        if (i == 0) firstPoints = p.points;
        // Points must exceed 0 to count, so {0, 0} means that Ell gains nothing, not that type 0
        // was cast.
        if (best && p.points > ellPoints) {
            ellPoints = p.points;
            ellType = p.type;
        }
        offer.push_back(p.type);
    }
    // Sorting hides the order of the draw, which would give away the best type.
    std::sort(offer.begin(), offer.end(), [](int a, int b) { return compareI(a, b) < 0; });
    for (size_t i = 0; i < offer.size(); ++i) {
        auto button = std::make_shared<TypeButton>(this, offer[i]);
        button->x = BUTTON * static_cast<double>(i);
        addChild(button);
    }
    return {ellPoints, ellType};
}

}  // namespace cutscenes::_MagicBattle
