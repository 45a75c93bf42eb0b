#pragma once
// A player's way through a rock-pushing room, headless: it looks at the room (the floor,
// the rocks, the plates), works out the pushes that bring a rock onto every plate as a
// player thinks a room through (a search over the rocks' places, each push made from the
// cell behind the rock), then walks to each push's cell and bumps the rock, an arrow
// key a frame; once the exit opens it walks into it. A push that did not move its rock
// (the room changed under it) sends it back to thinking.
#include <algorithm>
#include <vector>

#include "frame/FrameHarness.h"
#include "harness/LastSeen.h"
#include "world/Area.h"
#include "world/Followers.h"
#include "world/quest/BlockPuzzle.h"

namespace rock_puzzle {

using world::quest::BlockPuzzle;

constexpr size_t MOST_STATES = 2000000;  // a search past this gives up

// One push: the party on (x, y) steps by (dx, dy) into the rock beside it.
struct Push {
    int x, y, dx, dy;
};

class RockPuzzle {
public:
    explicit RockPuzzle(FrameHarness& harness) : harness_(harness) {}

    // One step in the room on show, the party standing and nothing open; false when no
    // pushes solve the room as it stands.
    bool step(BlockPuzzle& room, world::Followers& party);

private:
    FrameHarness& harness_;
    LastSeen room_;  // the room planned for
    std::vector<Push> plan_;
    size_t next_ = 0;
    int bumps_ = 0;

    static int code(const world::Area& a, int x, int y);
    static int misc(const world::Area& a, int m);
    static bool exitOpen(const BlockPuzzle& room);

    template <class Target>
    bool walkInto(const world::Area& area, int px, int py, Target target);

    void press(int dx, int dy);

    // ---- Thinking it through ----

    // The room as cells: floor reachable from the party when no rock stands in the way.
    struct Board {
        int w = 0;
        std::vector<bool> floor, plate;
        bool free(int c, const std::vector<int>& rocks) const {
            return floor[static_cast<size_t>(c)] && std::find(rocks.begin(), rocks.end(), c) == rocks.end();
        }
    };

    static std::vector<Push> solve(const BlockPuzzle& room, int px, int py);

    // The cells the party reaches from `from` with the rocks in place.
    static std::vector<bool> reach(const Board& b, const std::vector<int>& rocks, int from);

    static bool solved(const Board& b, const std::vector<int>& rocks);

    // Breadth first over the rocks' places and the party's side of them.
    static std::vector<Push> search(const Board& b, std::vector<int> rocks, int party);
};

} // namespace rock_puzzle
