#pragma once
// A newcomer's hands with planks in a quest, headless: when an object of the quest (a
// misc object: the swamp's Hydra) lies beyond water that nothing crosses, it lays planks
// along the way that needs the fewest, one at a time, as a player does: walks to the
// bank, takes Use on the planks in the inventory and steps into the water cell, which
// the pending placement takes. Short of planks, it buys what the crossing still needs
// from the quest's seller (his "Buy Boards", the count raised on the quantity window's
// spinner and "Buy"), at least STOCK at a time, as far as the gold goes. It only acts when the quest's feet have
// nothing left to try (QuestWalk.h), so the reachable part is walked first.
#include <array>
#include <optional>
#include <vector>

#include "frame/FrameHarness.h"
#include "world/Area.h"
#include "world/Followers.h"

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
    std::vector<std::string> choices() const;

    // Whether the quantity window for planks was on top and answered this frame: the
    // count the crossing lacks, or Cancel when it lacks none.
    bool shop();

    // One step toward laying the next plank of the cheapest crossing to an object out of
    // reach, the party standing and nothing open; false when there is no such crossing,
    // or no plank to lay and none to buy.
    bool step(const world::Area& area, world::Followers& party);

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

    static int code(const world::Area& area, int x, int y);

    // Water a plank bridges: an animated floor with its first upper layer free.
    static bool takesPlank(int32_t cell);

    // The misc object that only planks reach, by the fewest planks (a 0-1 search: dry
    // cells cost nothing, water a plank), the easternmost of those as cheap; the first
    // water on its way. The costs are counted from the shore of the dry land the party
    // stands on, so the choice holds wherever the party walks on it.
    static std::optional<Crossing> cheapestCrossing(const world::Area& area, int sx, int sy);

    // One step toward (and at last into) the nearest cell the target names; false when
    // none is in reach.
    template <class Target>
    bool walkInto(const world::Area& area, int x, int y, Target target);

    void press(int dx, int dy);

    void clickOn(kit::DisplayObject& target);
};

} // namespace plank_hands
