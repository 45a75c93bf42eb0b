// The cliff tool of Location: one closed outline around a random box, drawn whole or not at all.
#include <algorithm>
#include <cmath>
#include <string>

#include "kit/Random.h"
#include "shell/Main.h"
#include "world/Location.h"

namespace world {

namespace {
// Number of straight steps that must pass at the start of a side, and after each sideways step,
// before another sideways step may be drawn. As sideways steps leave the side's own coordinate
// alone, these forced steps also make each side reach its end.
constexpr int COOL_DOWN = 2;

struct CliffSide {
    int stepX, stepY;  // the straight step
    bool sidewaysOnY;  // a sideways step changes y (top and bottom) or x (left and right)
};
// Right, down, left, up. The index is the side number that running() in walkCliff switches on, so
// both must keep the same order.
constexpr CliffSide SIDES[] = {{1, 0, true}, {0, 1, false}, {-1, 0, true}, {0, -1, false}};
} // namespace

// Takes the offsets from a cell to its previous (p) and next (n) outline points and returns which
// of twelve tiles joins them. With unit steps the rules cover each ordered pair of different
// directions once: previous (-1, 0) and next (1, 0) give 1, previous (-1, 0) and next (0, 1) give
// 2. Doubling back or a repeated point gives -1.
int Location::cliffPiece(int dxp, int dyp, int dxn, int dyn) {
    struct Rule {
        int k;
        bool (*holds)(int, int, int, int);
    };
    static const Rule rules[] = {
        {0, [](int, int yp, int xn, int) { return yp == 1 && xn == 1; }},
        {1, [](int xp, int, int xn, int) { return xn == 1 && xp == -1; }},
        {2, [](int xp, int, int, int yn) { return xp == -1 && yn == 1; }},
        {3, [](int, int yp, int, int yn) { return yp == 1 && yn == -1; }},
        {4, [](int, int yp, int, int yn) { return yn == 1 && yp == -1; }},
        {5, [](int xp, int, int, int yn) { return yn == -1 && xp == 1; }},
        {6, [](int xp, int, int xn, int) { return xp == 1 && xn == -1; }},
        {7, [](int, int yp, int xn, int) { return yp == -1 && xn == -1; }},
        {8, [](int xp, int, int, int yn) { return xp == -1 && yn == -1; }},
        {9, [](int, int yp, int xn, int) { return xn == 1 && yp == -1; }},
        {10, [](int, int yp, int xn, int) { return yp == 1 && xn == -1; }},
        {11, [](int xp, int, int, int yn) { return yn == 1 && xp == 1; }},
    };
    for (const auto& rule : rules)
        if (rule.holds(dxp, dyp, dxn, dyn)) return rule.k;
    return -1;
}

// Walks the four sides from (cx, cy); false when a cell is refused.
bool Location::walkCliff(std::vector<int>& points, int& cx, int& cy, int x0, int y0, int x2, int y2, double chance,
                         const Tile& corner, const Tile& straight, const PlaceTest& test) const {
    int w = getTileWidth(), h = getTileHeight();
    auto running = [&](int side) {
        switch (side) {
        case 0: return cx < x2;
        case 1: return cy < y2;
        case 2: return x0 < cx;
        default: return y0 < cy;
        }
    };
    for (int side = 0; side < 4; ++side) {
        const CliffSide& s = SIDES[side];
        // Reset for each side, so no sideways step directly follows a turn.
        int coolDown = COOL_DOWN;
        while (running(side)) {
            if (coolDown > 0) {
                --coolDown;
            } else {
                double r = kit::random();
                if (r < chance) {
                    // One draw decides both things: with chance 0.2, r below 0.1 steps by -1, r
                    // from 0.1 up to 0.2 steps by +1, and anything higher goes straight.
                    int d = r < chance * 0.5 ? -1 : 1;
                    int nx = cx + (s.sidewaysOnY ? 0 : d), ny = cy + (s.sidewaysOnY ? d : 0);
                    bool inRange = s.sidewaysOnY ? ny >= 0 && ny < h : nx >= 0 && nx < w;
                    // A sideways step bends the outline twice, so both the new cell and the
                    // current one, so far accepted only as a straight piece, must take a corner.
                    // If either refuses, the walk goes straight on instead of failing.
                    if (inRange && test(corner, nx, ny) && test(corner, cx, cy)) {
                        cx = nx, cy = ny;
                        points.insert(points.end(), {cx, cy});
                        coolDown = COOL_DOWN;
                        continue;
                    }
                }
            }
            cx += s.stepX, cy += s.stepY;
            if (!test(straight, cx, cy)) return false;
            points.insert(points.end(), {cx, cy});
        }
        if (!test(corner, cx, cy)) return false;
    }
    return true;
}

// Joins the end of the walk to its top side and returns the index s of the first point to draw, or
// -1 on refusal. The last point then lies on the cell of point s - 1, so the points before s can
// be dropped without leaving a gap.
int Location::closeOutline(std::vector<int>& points, int x0, int cx, int cy, const Tile& corner,
                           const Tile& straight, const PlaceTest& test) {
    auto append = [&](int x, int y) { points.insert(points.end(), {x, y}); };
    // The walk ended at or left of the start column: run right along its row to x0, where the
    // whole outline from point 1 on is kept.
    if (cx <= x0) {
        while (cx < x0) {
            ++cx;
            if (!test(straight, cx, cy)) return -1;
            append(cx, cy);
        }
        return 1;
    }
    // The walk ended right of the start, so it must meet the top side at column cx. For a top of
    // (5,10), (6,10), (7,10), (8,10) and cx = 7, i becomes 3 and zy is 10, the row of point 2;
    // points 0 to 2 are cut off.
    int n = static_cast<int>(points.size() / 2);
    int i = 1;
    while (i < n && points[2 * i] <= cx) ++i;
    if (i >= n) return 1;
    int zy = points[2 * (i - 1) + 1];
    // The top side is higher here than the end of the walk: climb column cx to it, with a corner
    // piece only on the joining cell.
    if (zy < cy) {
        while (cy > zy) {
            --cy;
            if (!test(cy == zy ? corner : straight, cx, cy)) return -1;
            append(cx, cy);
        }
        return i;
    }
    // Unwind the end of the outline down to the row the start column reached. The start
    // point itself stays: an outline that would be unwound entirely cannot be closed.
    while (points.size() > 2 && points[points.size() - 1] <= zy) points.resize(points.size() - 2);
    if (points.size() <= 2 && points[1] <= zy) return -1;
    int lx = points[points.size() - 2], ly = points[points.size() - 1];
    // The last point left is one row below zy. If it lies right of cx, the join runs left along
    // that lower row and then steps up; otherwise it steps up first and runs right along zy. Both
    // end on (cx, zy).
    if (lx > cx) {
        if (!test(corner, lx, ly)) return -1;
        while (lx > cx) {
            --lx;
            if (!test(straight, lx, ly)) return -1;
            append(lx, ly);
        }
        if (!test(corner, cx, ly)) return -1;
        append(cx, ly - 1);
    } else {
        if (!test(corner, lx, zy)) return -1;
        append(lx, zy);
        while (lx < cx) {
            ++lx;
            if (!test(straight, lx, zy)) return -1;
            append(lx, zy);
        }
    }
    // The closing point must still follow the drawing start.
    if (i >= static_cast<int>(points.size() / 2)) return -1;
    return i;
}

// Draws points s to n - 2. Each piece is chosen from the points on either side of it, so s must be
// at least 1 and the final point serves only as a neighbour.
void Location::drawOutline(const std::vector<int>& points, int s, int first, const PlaceTest& test) {
    int n = static_cast<int>(points.size() / 2);
    bool autotile = first >= Tile::AUTOTILE_ST;
    for (int j = s; j <= n - 2; ++j) {
        int x = points[2 * j], y = points[2 * j + 1];
        if (autotile) {
            placeTile(x, y, tileAt(first));
            continue;
        }
        int k = cliffPiece(points[2 * j - 2] - x, points[2 * j - 1] - y, points[2 * j + 2] - x, points[2 * j + 3] - y);
        // The placed tile is the one test returns, not necessarily the one asked for. A refused
        // piece is traced and skipped while the rest is still drawn.
        const Tile* t = k >= 0 && first + k < static_cast<int>(Tile::list.size()) ? test(tileAt(first + k), x, y)
                                                                                   : nullptr;
        if (t)
            placeTile(x, y, *t);
        else
            Main::_trace("Tile Error: drawCliff " + std::to_string(x) + ", " + std::to_string(y));
    }
}

void Location::drawCliff(int first, int w, int h, double chance, const PlaceTest& test) {
    int x0 = static_cast<int>(std::floor((getTileWidth() - w) * kit::random()));
    int y0 = static_cast<int>(std::floor((getTileHeight() - h) * kit::random()));
    const Tile& corner = tileAt(first);
    // Below AUTOTILE_ST, first begins a run of tiles indexed by cliffPiece, of which 0 is a corner
    // and 1 a straight piece. An autotile stands for both.
    const Tile& straight = first < Tile::AUTOTILE_ST ? tileAt(first + 1) : corner;
    if (!test(corner, x0, y0)) return;
    int x2 = std::min(x0 + w, getTileWidth()), y2 = std::min(y0 + h, getTileHeight());
    std::vector<int> points{x0, y0};
    int cx = x0, cy = y0;
    if (!walkCliff(points, cx, cy, x0, y0, x2, y2, chance, corner, straight, test)) return;
    int s = closeOutline(points, x0, cx, cy, corner, straight, test);
    if (s < 0) return;
    // Repeats point s at the end, so the closing piece has a next point to turn towards.
    points.insert(points.end(), {points[2 * s], points[2 * s + 1]});
    drawOutline(points, s, first, test);
}

} // namespace world
