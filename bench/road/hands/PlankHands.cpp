/*
 * Gets a party over water by laying planks, one small action per call. step() keeps a plan, the
 * cheapest crossing found by a search over the area's cells, and by turns walks to the seller when
 * planks are short, walks to the bank, uses the item and presses into the water. shop() works the
 * quantity window. The two share lacking_, which step() sets and shop() clears on buying, so
 * shop() needs its turn while that window is up.
 */
#include "PlankHands.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <limits>

#include "NewcomerWalk.h"
#include "kit/Keyboard.h"
#include "shell/Main.h"
#include "ui/Button.h"
#include "ui/Spinner.h"
#include "ui/items/ItemList.h"
#include "ui/shop/ConfirmBuySell.h"
#include "world/EventLayout.h"
#include "world/Tile.h"

namespace plank_hands {

template <class Target>
bool PlankHands::walkInto(const world::Area& area, int x, int y, Target target) {
    return newcomer_walk::walkInto(harness_, area, x, y, target);
}

std::vector<std::string> PlankHands::choices() const {
    return {"Buy Boards"};
}

bool PlankHands::shop() {
    auto* window = dynamic_cast<ui::ConfirmBuySell*>(Main::peekLast());
    // Another good's window, or one off the stage, resets the count, so the next planks window
    // gets its full reading time.
    if (!window || !window->stage() || window->id != PLANKS) {
        shopFor_ = 0;
        return false;
    }
    if (++shopFor_ < READ_FRAMES) {
        harness_.steps(1);
        return true;
    }
    const int wanted = lacking_;  // never above what the gold buys, the window's own limit
    if (wanted <= 0) {
        harness_.headless->typeKey(kit::Keyboard::ESCAPE);
    } else if (window->quantity().getValue() < wanted) {
        // One press a call. shopFor_ is not reset here, so later presses skip the reading wait.
        clickOn(window->quantity().upButton());
        harness_.steps(PRESS_FRAMES);
        return true;
    } else if (auto* buy = window->confirmButton()) {
        if (std::getenv("ROAD_TRACE")) std::printf("    planks bought: %d\n", window->quantity().getValue());
        clickOn(*buy);
        lacking_ = 0;
    }
    shopFor_ = 0;
    harness_.steps(1);
    return true;
}

bool PlankHands::step(const world::Area& area, world::Followers& party) {
    const int x = party.tileX(), y = party.tileY();
    // A crossing begun is kept until its water is bridged: of two as cheap, the search
    // may name either from where the party stands.
    if (!plan_ || !takesPlank(area.getTile(plan_->waterX, plan_->waterY))) plan_ = cheapestCrossing(area, x, y);
    const auto crossing = plan_;
    if (!crossing) return false;
    if (std::getenv("ROAD_TRACE") && crossing != traced_)
        std::printf("    crossing from (%d, %d): water (%d, %d) from (%d, %d), %d planks, %d held\n", x, y, crossing->waterX,
                    crossing->waterY, crossing->bankX, crossing->bankY, crossing->planks, Main::item_list.at(PLANKS));
    traced_ = crossing;
    const int held = Main::item_list.at(PLANKS);
    // Both purse and storage limit the purchase: with 130 gold and 250 held, min(130 / 20, 255 -
    // 250) = min(6, 5) = 5.
    const int affordable = std::min(Main::gold / PLANK_PRICE, MOST_HELD - held);
    // One visit to the seller a crossing, so that a purse too light for it does not
    // keep the feet going back.
    const std::array<int, 3> asking{crossing->waterX, crossing->waterY, crossing->planks};
    if (lacking_ == 0 && held < crossing->planks && affordable > 0 && askedFor_ != asking) {
        askedFor_ = asking;
        // For a crossing of 3 with 1 held and 200 gold, STOCK raises the target to 12, so 11 are
        // wanted, and the purse cuts that to 10.
        lacking_ = std::min(std::max(crossing->planks, STOCK) - held, affordable);
    }
    if (lacking_ > 0) {
        if (walkInto(area, x, y, [&](int cx, int cy) { return code(area, cx, cy) == area.layout().firstMisc() + SELLER; }))
            return true;
        lacking_ = 0;  // no seller in reach
    }
    // Holding fewer planks than the crossing takes does not stop the work: what is held gets laid.
    if (held == 0) return false;
    if (x != crossing->bankX || y != crossing->bankY)
        return walkInto(area, x, y, [&](int cx, int cy) { return cx == crossing->bankX && cy == crossing->bankY; });
    // Using the item and stepping into the water take separate calls; onBump tells that a
    // placement is already pending, so the item is not used twice.
    if (!world::Followers::onBump) {
        ui::ItemList::useItem(PLANKS, nullptr);  // the inventory's Use: "Click to place a Planks."
        harness_.steps(1);
        return true;
    }
    if (std::getenv("ROAD_TRACE"))
        std::printf("    plank laid at (%d, %d), %d more to go, %d held\n", crossing->waterX, crossing->waterY,
                    crossing->planks - 1, held - 1);
    press(crossing->waterX - x, crossing->waterY - y);  // the bump into the water takes the placement
    return true;
}

// Event codes count from 0 here, so a cell with no event gives -1, below any misc object's code.
int PlankHands::code(const world::Area& area, int x, int y) {
    return world::Tile::unpackEvent(area.getTile(x, y)) - 1;
}

bool PlankHands::takesPlank(int32_t cell) {
    return world::Tile::isAnimated(world::Tile::at(world::Tile::unpackLower(cell)).placement) &&
           world::Tile::unpackUpper(cell, false) == 0 && world::Tile::unpackEvent(cell) == 0;
}

// Costs count planks from the party's cell: along bank, water, water, object they run 0, 1, 2, 2,
// so that crossing takes 2 planks. from holds each cell's predecessor on its cheapest way, for
// walking back.
std::optional<PlankHands::Crossing> PlankHands::cheapestCrossing(const world::Area& area, int sx, int sy) {
    const int w = area.getTileWidth(), h = area.getTileHeight();
    const auto cells = static_cast<size_t>(w) * h;
    constexpr int FAR = std::numeric_limits<int>::max();
    std::vector<int> cost(cells, FAR), from(cells, -1);
    auto index = [w](int x, int y) { return static_cast<size_t>(y) * w + x; };
    std::deque<size_t> open{index(sx, sy)};
    cost[index(sx, sy)] = 0;
    constexpr std::array<std::array<int, 2>, 4> STEPS{{{-1, 0}, {0, -1}, {1, 0}, {0, 1}}};
    const int firstMisc = area.layout().firstMisc();
    while (!open.empty()) {
        const size_t c = open.front();
        open.pop_front();
        for (auto [dx, dy] : STEPS) {
            const int x = static_cast<int>(c % w) + dx, y = static_cast<int>(c / w) + dy;
            if (!area.contains(x, y)) continue;
            const size_t n = index(x, y);
            const int32_t cell = area.getTile(x, y);
            const bool misc = code(area, x, y) >= firstMisc;  // reached, never walked through
            const int step = misc || !world::Tile::isBlocking(cell, area) ? 0 : takesPlank(cell) ? 1 : -1;
            // Only a strictly cheaper way updates a cell, which keeps zero-cost steps from
            // circling forever. Cells in the queue have a finite cost, so adding to it never
            // overflows FAR.
            if (step < 0 || cost[c] + step >= cost[n]) continue;
            cost[n] = cost[c] + step;
            from[n] = static_cast<int>(c);
            if (misc) continue;
            // Free steps go to the front and planks to the back, which keeps the queue ordered by
            // cost, as a 0-1 search needs.
            if (step == 0) open.push_front(n);
            else open.push_back(n);
        }
    }
    std::optional<size_t> goal;
    for (size_t c = 0; c < cells; ++c) {
        const int x = static_cast<int>(c % w), y = static_cast<int>(c / w);
        // Cost 0 means the object can be reached on foot, FAR that even planks do not help;
        // neither calls for a crossing.
        if (code(area, x, y) < firstMisc || cost[c] == 0 || cost[c] == FAR) continue;
        if (!goal || cost[c] < cost[*goal] || (cost[c] == cost[*goal] && x > static_cast<int>(*goal % w))) goal = c;
    }
    if (!goal) return std::nullopt;
    // Back from the goal to the first water on the way, and the dry cell before it.
    size_t water = *goal;
    // Each water cell met overwrites the last, so the one left is nearest the party. The walk
    // stops before the start cell, the one reached cell without a predecessor, so from[water] is a
    // real cell.
    for (size_t c = *goal; c != index(sx, sy); c = static_cast<size_t>(from[c]))
        if (takesPlank(area.getTile(static_cast<int>(c % w), static_cast<int>(c / w)))) water = c;
    const auto bank = static_cast<size_t>(from[water]);
    return Crossing{static_cast<int>(bank % w), static_cast<int>(bank / w), static_cast<int>(water % w),
                    static_cast<int>(water / w), cost[*goal]};
}

void PlankHands::press(int dx, int dy) {
    newcomer_walk::pressArrow(harness_, dx, dy);
}

void PlankHands::clickOn(kit::DisplayObject& target) {
    const auto at = target.localToGlobal({6, 6});
    harness_.headless->click(at.x, at.y);
}

} // namespace plank_hands
