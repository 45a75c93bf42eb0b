// The lane tools of the quest base: the walkable layout of a walled quest, carved into a
// map that is one solid tile, every cell written through the area's placeRoad.
#include "kit/Random.h"
#include "world/quest/Quest.h"

namespace world::quest {

namespace {
constexpr int CIRCLE_RADIUS = 5;   // start and end circles
constexpr int ROOM_RADIUS = 4;     // side rooms
constexpr int INNER_RADIUS = 2;    // the path disc inside every circle and clearing
constexpr int CLEARING_RADIUS = 6;
constexpr int ROAD_GAP = 3;        // circle roads start this far from the centre
constexpr int FIRST_COLUMN = 6;    // lanes start this far right of the start point
constexpr int HOME_ABOVE = 2;      // the main lane's top row above the start row
constexpr int DRIFT = 3;           // how far a lane wanders around its target row
constexpr int BRANCH_REACH = 16;   // a branch's first target row from the main lane
constexpr int RETURN_STRETCH = 64; // columns before the end where branches head home
constexpr int ROOM_ABOVE_OFFSET = 4, ROOM_BELOW_OFFSET = 8;
constexpr int GAP_FIRST = 100, GAP_LAST = 175;
constexpr int EROSION_TRIES = 8000;
constexpr double FORK_CHANCE = 0.9375, CLEARING_CHANCE = 0.96;
constexpr double STEP_UP = 0.25, STEP_ANY = 0.5;
} // namespace

struct Quest::Branch {
    int dir;  // -1 the upper branch, 1 the lower
    bool started = false, room = false;
    int top = -1, pathY = -1, target = -1;
};

int Quest::drawLine(int lane, int path, int x, int y, int pathY, int thickness) {
    placeRoad(x, y + 2, lane);
    if (thickness > 1) {
        placeRoad(x, y + 1, lane);
        if (thickness != 2) {
            placeRoad(x, y + 3, lane);
            if (thickness != 3) placeRoad(x, y, lane);
        }
    }
    if (y + 2 < pathY) {
        --pathY;
        placeRoad(x - 1, pathY, path);
    } else if (pathY < y + 1) {
        ++pathY;
        placeRoad(x - 1, pathY, path);
    }
    placeRoad(x, pathY, path);
    return pathY;
}

void Quest::drawCircle2(int lane, int path, int x, int y, int radius, int fromY) {
    drawCircle(lane, x, y, radius);
    drawCircle(path, x, y, INNER_RADIUS);
    if (y > fromY) {
        for (int row = fromY; row < y; ++row) placeRoad(x, row, path);
        circles_ |= 1u << ROOM_BELOW;
        addCircle(x, y, ROOM_BELOW);
    } else {
        for (int row = y; row < fromY; ++row) placeRoad(x, row, path);
        circles_ |= 1u << ROOM_ABOVE;
        addCircle(x, y, ROOM_ABOVE);
    }
}

void Quest::drawCircle3(int lane, int path, int x, int y, int radius, bool right) {
    drawCircle(lane, x, y, radius);
    drawCircle(path, x, y, INNER_RADIUS);
    if (right) {
        for (int col = x + ROAD_GAP; col <= x + radius; ++col) placeRoad(col, y, path);
        circles_ |= 1u << START;
        addCircle(x, y, START);
    } else {
        for (int col = x - radius - 1; col <= x - ROAD_GAP; ++col) placeRoad(col, y, path);
        circles_ |= 1u << END;
        addCircle(x, y, END);
    }
}

// One column of a started branch: its band, its side room once it has passed the middle
// on the far side of its target, its way home near the end, and its wander.
void Quest::growBranch(Branch& b, const LaneTiles& t, int x, int thickness, int endX, int home) {
    b.pathY = drawLine(t.lane, t.path, x, b.top, b.pathY, thickness);
    bool beyond = b.dir < 0 ? b.top < b.target : b.top > b.target;
    if (x > getTileWidth() / 2 && !b.room && beyond) {
        if (b.dir < 0)
            drawCircle2(t.lane, t.path, x, b.top - ROOM_ABOVE_OFFSET, ROOM_RADIUS, b.pathY);
        else
            drawCircle2(t.lane, t.path, x, b.top + ROOM_BELOW_OFFSET, ROOM_RADIUS, b.pathY);
        b.room = true;
    }
    if (x > endX - RETURN_STRETCH) b.target = home;
    double r = kit::random();
    if (r < STEP_UP && b.top > b.target - DRIFT)
        --b.top;
    else if (r < STEP_ANY && b.top < b.target + DRIFT)
        ++b.top;
    else if (r < STEP_ANY && b.top > b.target - DRIFT)
        --b.top;
    else if (r > CLEARING_CHANCE) {
        drawCircle(t.lane, x, b.pathY, CLEARING_RADIUS);
        drawCircle(t.path, x, b.pathY, INNER_RADIUS);
    }
}

void Quest::createPaths(const LaneTiles& t, const LaneOptions& o) {
    int sx = startX(), sy = startY();
    int endX = getTileWidth() - sx - FIRST_COLUMN;
    int home = sy - HOME_ABOVE;
    circles_ = 0;
    drawCircle3(t.lane, t.path, sx, sy, CIRCLE_RADIUS, true);
    int m = home, pm = sy;
    Branch upper{.dir = -1}, lower{.dir = 1};
    for (int x = sx + FIRST_COLUMN; x <= endX;) {
        double r = kit::random();
        Branch* fork = !upper.started ? &upper : !lower.started ? &lower : nullptr;
        if (r > FORK_CHANCE && fork) {
            *fork = {.dir = fork->dir, .started = true, .room = false, .top = m + fork->dir,
                     .pathY = pm + fork->dir, .target = m + fork->dir * BRANCH_REACH};
        }
        if (upper.started) growBranch(upper, t, x, o.thickness, endX, home);
        if (lower.started) growBranch(lower, t, x, o.thickness, endX, home);
        bool broken = o.gap && x >= GAP_FIRST && x <= GAP_LAST && upper.started && lower.started;
        if (!broken) pm = drawLine(t.lane, t.path, x, m, pm, o.thickness);
        ++x;
        if (r < STEP_UP && m > home - DRIFT)
            --m;
        else if (r < STEP_ANY && m < home + DRIFT)
            ++m;
        else if (r > CLEARING_CHANCE) {
            drawCircle(t.lane, x, pm, CLEARING_RADIUS);
            drawCircle(t.path, x, pm, INNER_RADIUS);
        }
    }
    drawCircle3(t.lane, t.path, endX + FIRST_COLUMN, pm, CIRCLE_RADIUS, false);
    erode(t);
}

// Shortens vertical runs of lane cells from an end that meets the edge tile. A run that
// reaches the map's top or bottom row has no neighbour there and is left alone at that end.
void Quest::erode(const LaneTiles& t) {
    int W = getTileWidth(), H = getTileHeight();
    int32_t edgeCell = Tile::at(t.edge).pack(0);
    for (int k = 0; k < EROSION_TRIES; ++k) {
        int x = static_cast<int>((W - 2) * kit::random());
        int y = static_cast<int>((H - 2) * kit::random());
        if (!holds(x, y, t.lane)) continue;
        int top = y;
        while (top > 0 && holds(x, top - 1, t.lane)) --top;
        if (top > 0 && holds(x, top - 1, t.edge)) {
            setTileMask(x, top, edgeCell);
            continue;
        }
        int bottom = y;
        while (bottom < H - 1 && holds(x, bottom + 1, t.lane)) ++bottom;
        if (bottom < H - 1 && holds(x, bottom + 1, t.edge)) setTileMask(x, bottom, edgeCell);
    }
}

} // namespace world::quest
