/*
 * Turns a shortage of gold into a list of sales, which the caller has to carry out. Piles that may
 * go are cut down to their spare pieces, ranked by what those would bring together, and drawn on
 * in that order until the shortage is covered or the piles run out.
 */
#include "SurplusItems.h"

#include <algorithm>
#include <array>

#include "InventoryItems.h"

namespace surplus_items {

namespace {

// Besides the items the hands spend in battle (InventoryItems.h): the lasting boosts given
// to the team, the rope, and what the quests are walked with.
constexpr int ROPE = 6, ARCANUM = 15, SCROLL = 17, RUNESTONE = 18, PLANK = 20, TORCH = 23, EMPTY_BUCKET = 24,
              FULL_BUCKET = 25;
constexpr std::array KEPT_ITEMS{inventory_items::APPLE,      inventory_items::MEAT,        inventory_items::SALVE,
                                inventory_items::MANA_CHARGE, inventory_items::TONIC,      inventory_items::SOULSTONE,
                                inventory_items::ELIXIR,     inventory_items::PIZZA,       inventory_items::VITAL_HORN,
                                inventory_items::SHIELD,     inventory_items::BANANA,      inventory_items::APRICOT,
                                inventory_items::ROTTEN_MEAT, inventory_items::HEAVY_CHARGE, ROPE, ARCANUM, SCROLL,
                                RUNESTONE, PLANK, TORCH, EMPTY_BUCKET, FULL_BUCKET};

} // namespace

bool mayGo(int item) { return std::find(KEPT_ITEMS.begin(), KEPT_ITEMS.end(), item) == KEPT_ITEMS.end(); }

std::vector<Sale> plan(const std::vector<int>& counts, const std::vector<int>& prices, int shortBy) {
    struct Pile {
        int item, spare, price;
    };
    std::vector<Pile> piles;
    for (size_t i = 0; i < counts.size() && i < prices.size(); ++i) {
        const int item = static_cast<int>(i);
        // The price check also keeps the division below from dividing by zero.
        if (counts[i] > KEPT && prices[i] > 0 && mayGo(item)) piles.push_back({item, counts[i] - KEPT, prices[i]});
    }
    // Piles of equal worth stay in item order.
    std::stable_sort(piles.begin(), piles.end(),
                     [](const Pile& a, const Pile& b) { return a.spare * a.price > b.spare * b.price; });
    std::vector<Sale> sales;
    for (const auto& pile : piles) {
        if (shortBy <= 0) break;
        // Rounded up so that the last piece covers the remainder: 10 gold short at 4 apiece sells
        // 3, and the -2 left ends the loop. With only 2 spare, the 2 gold still short pass to the
        // next pile.
        const int count = std::min(pile.spare, (shortBy + pile.price - 1) / pile.price);
        sales.push_back({pile.item, count});
        shortBy -= count * pile.price;
    }
    return sales;
}

} // namespace surplus_items
