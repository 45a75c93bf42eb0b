#pragma once
// A newcomer's hands with planks in a quest, headless: when an object of the quest (a
// misc object: the swamp's Hydra) lies beyond water that nothing crosses, it lays planks
// along the way that needs the fewest, one at a time, as a player does: walks to the
// bank, takes Use on the planks in the inventory and steps into the water cell, which
// the pending placement takes. Short of planks, it buys what the crossing still needs
// from the quest's seller (his "Buy Boards", the count raised on the quantity window's
// spinner and "Buy"), at least STOCK at a time, as far as the gold goes. It only acts when the quest's feet have
// nothing left to try (QuestWalk.h), so the reachable part is walked first.
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <limits>
#include <optional>
#include <vector>

#include "NewcomerWalk.h"
#include "frame/FrameHarness.h"
#include "kit/Keyboard.h"
#include "shell/Main.h"
#include "ui/Button.h"
#include "ui/Spinner.h"
#include "ui/items/ItemList.h"
#include "ui/shop/ConfirmBuySell.h"
#include "world/Area.h"
#include "world/EventLayout.h"
#include "world/Followers.h"
#include "world/Tile.h"

namespace plank_hands {

constexpr int PLANKS = 20;          // the board's item id
constexpr int PLANK_PRICE = 20;     // the seller's price, as his window shows it
constexpr int MOST_HELD = 255;      // a saved game keeps at most this many of a good
constexpr int SELLER = 0;           // the swamp's seller among its misc objects
constexpr int READ_FRAMES = 8;      // frames a player takes over the quantity window
constexpr int PRESS_FRAMES = 3;     // frames between two clicks on the spinner
constexpr int STOCK = 12;           // planks bought at least, so that the seller is not walked back to for each

class PlankHands {
public:
    explicit PlankHands(FrameHarness& harness) : harness_(harness) {}

    // Labels the story hands take at the seller: the boards, when the crossing needs more.
    std::vector<std::string> choices() const { return {"Buy Boards"}; }

    // Whether the quantity window for planks was on top and answered this frame: the
    // count the crossing lacks, or Cancel when it lacks none.
    bool shop() {
        auto* window = dynamic_cast<ui::ConfirmBuySell*>(Main::peekLast());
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

    // One step toward laying the next plank of the cheapest crossing to an object out of
    // reach, the party standing and nothing open; false when there is no such crossing,
    // or no plank to lay and none to buy.
    bool step(const world::Area& area, world::Followers& party) {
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
        const int affordable = std::min(Main::gold / PLANK_PRICE, MOST_HELD - held);
        // One visit to the seller a crossing, so that a purse too light for it does not
        // keep the feet going back.
        const std::array<int, 3> asking{crossing->waterX, crossing->waterY, crossing->planks};
        if (lacking_ == 0 && held < crossing->planks && affordable > 0 && askedFor_ != asking) {
            askedFor_ = asking;
            lacking_ = std::min(std::max(crossing->planks, STOCK) - held, affordable);
        }
        if (lacking_ > 0) {
            if (walkInto(area, x, y, [&](int cx, int cy) { return code(area, cx, cy) == area.layout().firstMisc() + SELLER; }))
                return true;
            lacking_ = 0;  // no seller in reach
        }
        if (held == 0) return false;
        if (x != crossing->bankX || y != crossing->bankY)
            return walkInto(area, x, y, [&](int cx, int cy) { return cx == crossing->bankX && cy == crossing->bankY; });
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

private:
    FrameHarness& harness_;
    int lacking_ = 0;   // planks the crossing lacks, for the seller's window
    int shopFor_ = 0;   // frames the quantity window has stood
    std::array<int, 3> askedFor_{-1, -1, -1};  // the crossing the seller was last visited for: its water and planks

    struct Crossing {
        int bankX, bankY;    // the last dry cell before the first water to lay
        int waterX, waterY;  // that water
        int planks;          // planks the whole crossing takes
        bool operator==(const Crossing&) const = default;
    };
    std::optional<Crossing> plan_;    // the crossing under way
    std::optional<Crossing> traced_;  // the crossing last printed

    static int code(const world::Area& area, int x, int y) { return world::Tile::unpackEvent(area.getTile(x, y)) - 1; }

    // Water a plank bridges: an animated floor with its first upper layer free.
    static bool takesPlank(int32_t cell) {
        return world::Tile::isAnimated(world::Tile::at(world::Tile::unpackLower(cell)).placement) &&
               world::Tile::unpackUpper(cell, false) == 0 && world::Tile::unpackEvent(cell) == 0;
    }

    // The misc object that only planks reach, by the fewest planks (a 0-1 search: dry
    // cells cost nothing, water a plank), the easternmost of those as cheap; the first
    // water on its way. The costs are counted from the shore of the dry land the party
    // stands on, so the choice holds wherever the party walks on it.
    static std::optional<Crossing> cheapestCrossing(const world::Area& area, int sx, int sy) {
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
                if (step < 0 || cost[c] + step >= cost[n]) continue;
                cost[n] = cost[c] + step;
                from[n] = static_cast<int>(c);
                if (misc) continue;
                if (step == 0) open.push_front(n);
                else open.push_back(n);
            }
        }
        std::optional<size_t> goal;
        for (size_t c = 0; c < cells; ++c) {
            const int x = static_cast<int>(c % w), y = static_cast<int>(c / w);
            if (code(area, x, y) < firstMisc || cost[c] == 0 || cost[c] == FAR) continue;
            if (!goal || cost[c] < cost[*goal] || (cost[c] == cost[*goal] && x > static_cast<int>(*goal % w))) goal = c;
        }
        if (!goal) return std::nullopt;
        // Back from the goal to the first water on the way, and the dry cell before it.
        size_t water = *goal;
        for (size_t c = *goal; c != index(sx, sy); c = static_cast<size_t>(from[c]))
            if (takesPlank(area.getTile(static_cast<int>(c % w), static_cast<int>(c / w)))) water = c;
        const auto bank = static_cast<size_t>(from[water]);
        return Crossing{static_cast<int>(bank % w), static_cast<int>(bank / w), static_cast<int>(water % w),
                        static_cast<int>(water / w), cost[*goal]};
    }

    // One step toward (and at last into) the nearest cell the target names; false when
    // none is in reach.
    template <class Target>
    bool walkInto(const world::Area& area, int x, int y, Target target) {
        return newcomer_walk::walkInto(harness_, area, x, y, target);
    }

    void press(int dx, int dy) {
        newcomer_walk::pressArrow(harness_, dx, dy);
    }

    void clickOn(kit::DisplayObject& target) {
        const auto at = target.localToGlobal({6, 6});
        harness_.headless->click(at.x, at.y);
    }
};

} // namespace plank_hands
