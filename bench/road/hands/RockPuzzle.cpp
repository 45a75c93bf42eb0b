/*
 * Plays a rock-pushing room one small step at a time, from a plan of pushes worked out in advance.
 * Each call of step heads for the exit if it is open; otherwise it walks to the stand of the next
 * push or presses against the rock there. The plan and the place in it are kept between calls, and
 * are made anew for another room or when the plan runs out. The planning reads the room into a
 * flat board of cells and searches it breadth first, without touching the game.
 */
#include "RockPuzzle.h"

#include <array>
#include <deque>
#include <map>
#include <optional>

#include "NewcomerWalk.h"
#include "kit/Keyboard.h"
#include "world/AreaRenderer.h"
#include "world/Tile.h"

namespace rock_puzzle {

template <class Target>
bool RockPuzzle::walkInto(const world::Area& area, int px, int py, Target target) {
    return newcomer_walk::walkInto(harness_, area, px, py, target);
}

bool RockPuzzle::step(BlockPuzzle& room, world::Followers& party) {
    const int px = party.tileX(), py = party.tileY();
    if (exitOpen(room)) return walkInto(room, px, py, [&](int x, int y) { return code(room, x, y) == misc(room, BlockPuzzle::EXIT); });
    // An empty plan means either that no solution was found or that the rocks already lie as
    // solved() wants while the exit is still shut; both answer false.
    if (!room_.is(&room) || next_ >= plan_.size()) {
        room_.see(&room);
        next_ = 0;
        plan_ = solve(room, px, py);
        if (plan_.empty()) return false;
    }
    const Push& p = plan_[next_];
    if (px == p.x && py == p.y) {
        const int rx = p.x + p.dx, ry = p.y + p.dy;
        press(p.dx, p.dy);
        // Read after the press: the plan moves on only once the rock has left its cell. The fourth
        // failed press with no walk between sets next_ to the plan's end, so the next call solves
        // the room as it then stands.
        if (code(room, rx, ry) != misc(room, BlockPuzzle::ROCK)) ++next_;  // the rock moved on
        else if (++bumps_ > 3) next_ = plan_.size(), bumps_ = 0;  // it did not: think again
        return true;
    }
    bumps_ = 0;
    return walkInto(room, px, py, [&](int x, int y) { return x == p.x && y == p.y; });
}

int RockPuzzle::code(const world::Area& a, int x, int y) {
    return world::Tile::unpackEvent(a.getTile(x, y)) - 1;
}

int RockPuzzle::misc(const world::Area& a, int m) {
    return a.layout().firstMisc() + m;
}

bool RockPuzzle::exitOpen(const BlockPuzzle& room) {
    return code(room, room.ex, room.ey) == misc(room, BlockPuzzle::EXIT);
}

void RockPuzzle::press(int dx, int dy) {
    newcomer_walk::pressArrow(harness_, dx, dy);
}

std::vector<Push> RockPuzzle::solve(const BlockPuzzle& room, int px, int py) {
    Board b;
    b.w = room.getTileWidth();
    const size_t n = static_cast<size_t>(b.w) * room.getTileHeight();
    b.floor.assign(n, false);
    b.plate.assign(n, false);
    std::vector<int> rocks;
    for (int y = 0; y < room.getTileHeight(); ++y)
        for (int x = 0; x < b.w; ++x) {
            const size_t c = static_cast<size_t>(y * b.w + x);
            const bool rock = code(room, x, y) == misc(room, BlockPuzzle::ROCK);
            // A rock's own cell counts as floor, since it can be crossed once the rock is pushed
            // off it.
            b.floor[c] = rock || BlockPuzzle::canMove(x, y, room, true);
            b.plate[c] = BlockPuzzle::plate().is(room.getTile(x, y));
            if (rock) rocks.push_back(static_cast<int>(c));
        }
    return search(b, rocks, py * b.w + px);
}

std::vector<bool> RockPuzzle::reach(const Board& b, const std::vector<int>& rocks, int from) {
    std::vector<bool> seen(b.floor.size(), false);
    std::deque<int> open{from};
    seen[static_cast<size_t>(from)] = true;
    while (!open.empty()) {
        int c = open.front();
        open.pop_front();
        for (int d : {-1, 1, -b.w, b.w}) {
            int n = c + d;
            if (n < 0 || n >= static_cast<int>(b.floor.size()) || seen[static_cast<size_t>(n)] || !b.free(n, rocks)) continue;
            seen[static_cast<size_t>(n)] = true;
            open.push_back(n);
        }
    }
    return seen;
}

bool RockPuzzle::solved(const Board& b, const std::vector<int>& rocks) {
    int plates = static_cast<int>(std::count(b.plate.begin(), b.plate.end(), true));
    int covered = 0;
    for (int r : rocks) covered += b.plate[static_cast<size_t>(r)];
    // With 3 plates and 2 rocks, 2 covered plates are enough.
    return covered == std::min(plates, static_cast<int>(rocks.size()));
}

std::vector<Push> RockPuzzle::search(const Board& b, std::vector<int> rocks, int party) {
    struct Node {
        std::vector<int> rocks;
        int party;
        int parent;
        Push push;
    };
    // Two states are the same when their rocks fill the same cells and the party can walk between
    // its two places. So the rocks are sorted and the party is stood for by the lowest cell it can
    // reach.
    auto keyOf = [&](const std::vector<int>& r, int p) {
        auto seen = reach(b, r, p);
        int least = p;
        for (size_t c = 0; c < seen.size(); ++c)
            if (seen[c]) {
                least = static_cast<int>(c);
                break;
            }
        std::vector<int> k = r;
        std::sort(k.begin(), k.end());
        k.push_back(least);
        return k;
    };
    std::vector<Node> nodes{{rocks, party, -1, {}}};
    std::map<std::vector<int>, bool> visited{{keyOf(rocks, party), true}};
    // The list is both queue and history: nodes are appended while it is read, so they are reached
    // by index, as a reference would dangle when it grows. Going in order finds a plan with the
    // fewest pushes; at MOST_STATES the search gives up with an empty plan.
    for (size_t i = 0; i < nodes.size() && nodes.size() < MOST_STATES; ++i) {
        if (solved(b, nodes[i].rocks)) {
            std::vector<Push> plan;
            // Followed from the solved state back to the root, which has no push, so the pushes
            // come out last first.
            for (int k = static_cast<int>(i); nodes[static_cast<size_t>(k)].parent >= 0; k = nodes[static_cast<size_t>(k)].parent)
                plan.push_back(nodes[static_cast<size_t>(k)].push);
            std::reverse(plan.begin(), plan.end());
            return plan;
        }
        const auto seen = reach(b, nodes[i].rocks, nodes[i].party);
        for (size_t r = 0; r < nodes[i].rocks.size(); ++r) {
            const int at = nodes[i].rocks[r];
            for (auto [dx, dy] : std::array<std::array<int, 2>, 4>{{{1, 0}, {-1, 0}, {0, 1}, {0, -1}}}) {
                // On a board 10 wide, a rock at 34 pushed down has d = 10: the party stands at 24
                // (x 4, y 2), the rock goes to 44, and the party ends at 34.
                const int d = dy * b.w + dx, from = at - d, to = at + d;
                if (from < 0 || to < 0 || to >= static_cast<int>(b.floor.size())) continue;
                if (!seen[static_cast<size_t>(from)] || !b.free(to, nodes[i].rocks)) continue;
                auto moved = nodes[i].rocks;
                moved[r] = to;
                auto key = keyOf(moved, at);
                if (visited.count(key)) continue;
                visited[key] = true;
                nodes.push_back({moved, at, static_cast<int>(i), {from % b.w, from / b.w, dx, dy}});
            }
        }
    }
    return {};
}

} // namespace rock_puzzle
