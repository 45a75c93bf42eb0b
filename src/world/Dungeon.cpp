/*
 * Builds a dungeon map by carving corridors and rooms out of wall, then raising wall faces,
 * scattering objects and styling the floors. The steps talk to each other through the floor layer
 * of the cells: rooms look for corridor tiles, and placeFloors leaves temporary divider tiles that
 * fixFloors must turn into stairs or floor. The order in generate therefore matters, also because
 * the steps draw from one random source.
 */
#include "world/Dungeon.h"

#include <algorithm>
#include <cmath>

#include "kit/Random.h"
#include "model/Dequeue.h"
#include "world/Events.h"

namespace world {

int Dungeon::WALL = -1;

namespace {
constexpr int DUNGEON_WALL_OFFSET = 12;
constexpr int ROOM_MIN = 5, ROOM_MAX = 20, LOOSE_ROOMS = 16, FITTED_ROOMS = 128;
constexpr double WALL_CHANCE = 0.05;
constexpr int PROBES = 2048;
constexpr int STYLES = 4;
constexpr double VARIANT_CHANCE = 0.1, STAIRS_CHANCE = 0.2;
constexpr int LAST_STYLE_TILE = 21, UNFILLED_STYLE = 20;
constexpr int PLAIN_FACE_LAST = 30;
constexpr double DUNGEON_TORCH_CHANCE = 0.1, PLAQUE_CHANCE = 0.15, DUNGEON_DECORATION_CHANCE = 0.1;
constexpr int PLAQUE_OFFSET = 97, DUNGEON_DECORATION_OFFSET = 98;
const std::vector<double> PILLARS{6, 1, 0.5};
const std::vector<double> URNS{6, 1};
const std::vector<double> RUBBLE{6, 2, 2, 2, 2, 1, 0, 1, 0, 0, 0, 2, 0, 0.5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2};
constexpr int URN_OFFSET = 55, RUBBLE_OFFSET = 71;
constexpr int DUNGEON_DIRECTIONS[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
int floorRandom(double scale) { return static_cast<int>(std::floor(kit::random() * scale)); }
} // namespace

int Dungeon::wallTile() {
    // The value -1 means not set yet. The constructor passes this result to Location, so WALL is
    // set before generate uses it.
    if (WALL == -1) WALL = Tile::AUTOTILE_ST + DUNGEON_WALL_OFFSET;
    return WALL;
}

Dungeon::Dungeon(std::shared_ptr<world::Events> events) : Location(wallTile(), std::move(events)) {}

void Dungeon::generate() {
    // The main network leaves the start and first runs straight to the east border. The second
    // begins at a random cell and has no such run.
    placeCorridors(PATH, startX(), startY(), 1, 0, true, {});
    int x = floorRandom(getTileWidth());
    int y = floorRandom(getTileHeight());
    placeCorridors(PATH, x, y, 1, 0, false, {});
    // These first 16 rooms may overlap anything. The 128 tries after them are kept only where
    // checkEmpty finds untouched wall.
    placeRooms({.room = FLOOR, .corridor = PATH, .wall = WALL, .min = ROOM_MIN, .max = ROOM_MAX, .tries = LOOSE_ROOMS});
    placeRooms({.room = FLOOR, .corridor = PATH, .wall = WALL, .min = ROOM_MIN, .max = ROOM_MAX,
                .tries = FITTED_ROOMS, .check = true});
    createWalls(WALL, WALL_TILE, FLOOR,
                {.altChance = WALL_CHANCE, .specialChance = WALL_CHANCE, .variant = WALL_CHANCE,
                 .onFace = [this](int fx, int fy) { placeWallEvents(fx, fy); }});
    drawObjects(PILLARS, Tile::UPPER_ST);
    drawObjects(URNS, Tile::UPPER_ST + URN_OFFSET);
    drawObjects(RUBBLE, Tile::UPPER_ST + RUBBLE_OFFSET);
    // The floor passes pack their tile into the existing cell value, so they can run after the
    // objects have been placed.
    placeFloors();
    fixFloors();
}

bool Dungeon::isPath(int32_t cell) const {
    return Tile::unpackLower(cell) == PATH || Tile::unpackUpper(cell, false) >= Tile::BRIDGE;
}

void Dungeon::handleHead(int x, int y, int tile) {
    if (tile == PATH) recordHead(x, y);
}

bool Dungeon::notFloor(int32_t cell) const {
    int f = Tile::unpackLower(cell);
    // The temporary divider counts as floor, so later probes measure passages straight across it.
    return f > FLOOR && f != STAIR_TMP;
}

// ---- Corridors ----

void Dungeon::placeCorridors(int tile, int x, int y, int dx, int dy, bool straight, const CorridorOptions& o) {
    int w = getTileWidth(), h = getTileHeight();
    auto inside = [&](int cx, int cy) { return cx >= 0 && cx < w && cy >= 0 && cy < h; };
    // Heads are stored as four numbers each: x, y and direction. The first looks backwards; the
    // second, at index 4 to 7, is the one the straight run moves. Ends holds x, y pairs.
    std::vector<int> heads{x, y, -dx, -dy, x, y, dx, dy}, ends;
    placeRoad(x, y, tile);
    int budget = static_cast<int>(std::floor(h * w * o.share));
    // Spread over the budget, this chance gives about o.branches turns: 10 branches in 500 steps
    // make 0.02 a step.
    double q = o.branches / budget;
    // The straight run goes east only: any other direction would never reach the border.
    while (straight && dx > 0) {
        int nx = heads[4] + heads[6], ny = heads[5] + heads[7];
        if (nx >= w) break;
        placeRoad(nx, ny, tile);
        heads[4] = nx, heads[5] = ny;
        --budget;
        if (kit::random() < q) {
            bool left = kit::random() < 0.5;
            // The branch leaves at a right angle: heading east (1, 0), left gives (0, -1) and
            // right gives (0, 1).
            int bx = left ? heads[7] : -heads[7], by = left ? -heads[6] : heads[6];
            if (inside(nx + bx, ny + by)) heads.insert(heads.end(), {nx + bx, ny + by, bx, by});
        }
    }
    for (int step = 0; step < budget; ++step) {
        // Picks a head at random and converts it to its first index: 12 numbers are 3 heads, so k
        // is 0, 4 or 8.
        int k = static_cast<int>(std::floor(kit::random() * heads.size() * 0.25)) * 4;
        int hx = heads[k], hy = heads[k + 1], hdx = heads[k + 2], hdy = heads[k + 3];
        bool turned = kit::random() < q;
        if (turned) {
            bool left = kit::random() < 0.5;
            int ndx = left ? hdy : -hdy, ndy = left ? -hdx : hdx;
            hdx = ndx, hdy = ndy;
        }
        int nx = hx + hdx, ny = hy + hdy;
        if (!inside(nx, ny)) {
            // A head leaving the map is overwritten by the last one and the list shortened, which
            // avoids shifting the rest. The recorded end lies one cell outside the map.
            size_t last = heads.size() - 4;
            for (int i = 0; i < 4; ++i) heads[k + i] = heads[last + i];
            heads.resize(last);
            ends.insert(ends.end(), {nx, ny});
            // Without heads the next pick would read from an empty list.
            if (heads.empty()) break;
            continue;
        }
        placeRoad(nx, ny, tile);
        // A turn adds a new head and leaves the old one where it was, so the corridor forks
        // instead of bending.
        if (turned)
            heads.insert(heads.end(), {nx, ny, hdx, hdy});
        else
            heads[k] = nx, heads[k + 1] = ny;
    }
    for (size_t i = 0; i + 3 < heads.size(); i += 4) handleHead(heads[i], heads[i + 1], tile);
    for (size_t i = 0; i + 1 < ends.size(); i += 2) handleHeadEdge(ends[i], ends[i + 1], tile);
    if (events && events->nSign > 0 && straight) placeArrow(x, y, tile);
}

// ---- Rooms ----

bool Dungeon::checkEmpty(int x0, int y0, int x1, int y1, int sx, int sy, int ex, int ey, int tile) const {
    // Whole cells are compared, so a wall cell with anything in another layer also counts as
    // occupied. The cut-out corner is not tested, since placeRoom leaves it alone.
    int32_t plain = tileAt(tile).pack(0);
    for (int x = x0; x < x1; ++x)
        for (int y = y0; y < y1; ++y) {
            bool corner = sx <= x && x <= ex && sy <= y && y <= ey;
            if (!corner && getTile(x, y) != plain) return false;
        }
    return true;
}

void Dungeon::placeRooms(const RoomOptions& o) {
    for (int i = 0; i < o.tries; ++i) placeRoom(o);
}

void Dungeon::placeRoom(const RoomOptions& o) {
    int W = getTileWidth(), H = getTileHeight();
    // With limits 5 and 20 the sides come out as 5 to 19. The map must be larger than the room, or
    // the range for its position would not be positive.
    int w = static_cast<int>(std::floor(kit::random() * (o.max - o.min) + o.min));
    int h = static_cast<int>(std::floor(o.min + (o.max - o.min) * kit::random()));
    int x0 = floorRandom(W - w), y0 = floorRandom(H - h);
    int x1 = x0 + w, y1 = y0 + h;
    int sx = static_cast<int>(std::floor(kit::random() * w + x0));
    int sy = static_cast<int>(std::floor(kit::random() * h + y0));
    int ex = x1, ey = y1;
    // The random point and the room corner nearest to it span a rectangle that is left out, giving
    // an L shape. With x0 = 10 and w = 10, a point at 12 leaves out columns 10 to 12, and one at
    // 17 leaves out 17 and beyond.
    if (sx < x0 + (w >> 1)) ex = sx, sx = x0;
    if (sy < y0 + (h >> 1)) ey = sy, sy = y0;
    if (o.check && !checkEmpty(x0, y0, x1, y1, sx, sy, ex, ey, o.wall)) return;
    bool connected = false;
    for (int x = x0; x < x1; ++x)
        for (int y = y0; y < y1; ++y) {
            if (sx <= x && x <= ex && sy <= y && y <= ey) continue;
            int t = floorAt(x, y);
            if (t == o.room) {
                connected = true;
                continue;
            }
            // Only wall is turned into room floor; corridor cells running through the room keep
            // their tile.
            if (t == o.wall) setTile(x, y, tileAt(o.room));
            // A corridor inside the room or directly beside one of its cells is enough, as is
            // older room floor met above. Once connected, the neighbour tests are skipped.
            if (!connected)
                connected = t == o.corridor || (x >= 1 && floorAt(x - 1, y) == o.corridor) ||
                            (y >= 1 && floorAt(x, y - 1) == o.corridor) ||
                            (x < W - 1 && floorAt(x + 1, y) == o.corridor) ||
                            (y < H - 1 && floorAt(x, y + 1) == o.corridor);
        }
    if (!connected) digFrom(x0, y0, w, h, o.corridor, o.wall);
}

void Dungeon::digFrom(int x0, int y0, int w, int h, int corridor, int wall) {
    int px, py;
    // The pick may hit the cut-out corner, which can still be wall, so it repeats. It ends because
    // placeRoom has just opened the other cells.
    do {
        px = static_cast<int>(std::floor(kit::random() * w + x0));
        py = static_cast<int>(std::floor(kit::random() * h + y0));
    } while (floorAt(px, py) == wall);
    const auto& d = DUNGEON_DIRECTIONS[floorRandom(4)];
    // Tunnels in one direction until it meets a corridor or leaves the map.
    for (px += d[0], py += d[1]; contains(px, py); px += d[0], py += d[1]) {
        if (floorAt(px, py) == corridor) return;
        setTile(px, py, tileAt(PATH));
    }
}

// ---- Floors ----

int Dungeon::passageLength(int x, int y, bool horizontal) const {
    int limit = horizontal ? getTileWidth() : getTileHeight();
    int at = horizontal ? x : y;
    auto blocked = [&](int i) { return notFloor(horizontal ? getTile(i, y) : getTile(x, i)); };
    int n = 1;
    // Looking MAX_WIDTH cells ahead is enough: if all are open, n is already MAX_WIDTH + 1, which
    // placeFloors treats as wide.
    for (int i = at + 1; i < std::min(at + MAX_WIDTH + 1, limit - 1); ++i) {
        if (blocked(i)) break;
        ++n;
    }
    for (int i = at - 1; i >= std::max(0, at - MAX_WIDTH - 1 + n); --i) {
        if (blocked(i)) break;
        ++n;
    }
    return n;
}

template <class Test>
void Dungeon::divide(int x, int y, bool horizontal, int tile, Test test) {
    int limit = horizontal ? getTileWidth() : getTileHeight();
    int at = horizontal ? x : y;
    const Tile& t = tileAt(tile);
    auto cellAt = [&](int i) { return horizontal ? std::pair{i, y} : std::pair{x, i}; };
    // Packs the tile into cells going both ways along the line, each way stopping at the first
    // cell that fails the test. The test lets placeFloors lay dividers over open floor and
    // fixFloors replace only dividers.
    for (int i = at; i < std::min(at + MAX_WIDTH + 1, limit - 1); ++i) {
        auto [cx, cy] = cellAt(i);
        if (!test(getTile(cx, cy))) break;
        setTileMask(cx, cy, t.pack(getTile(cx, cy)));
    }
    for (int i = at - 1; i >= std::max(0, at - MAX_WIDTH - 1); --i) {
        auto [cx, cy] = cellAt(i);
        if (!test(getTile(cx, cy))) break;
        setTileMask(cx, cy, t.pack(getTile(cx, cy)));
    }
}

void Dungeon::placeFloors() {
    int W = getTileWidth(), H = getTileHeight();
    std::vector<int> points;
    auto open = [this](int32_t cell) { return !notFloor(cell); };
    for (int i = 0; i < PROBES; ++i) {
        int x = floorRandom(W);
        int y = floorRandom(H);
        if (!isOpenFloor(x, y)) continue;
        int hc = passageLength(x, y, true);
        int vc = passageLength(x, y, false);
        // Long from west to east but narrow from north to south is a passage, so the divider is
        // laid across it, vertically. The cells on both sides are kept as starting points for the
        // fill.
        if (hc > MAX_WIDTH && vc <= MAX_WIDTH) {
            if (x + 1 != W) points.insert(points.end(), {x + 1, y});
            if (x != 0) points.insert(points.end(), {x - 1, y});
            divide(x, y, false, STAIR_TMP, open);
        } else if (hc <= MAX_WIDTH && vc > MAX_WIDTH) {
            if (y + 1 != H) points.insert(points.end(), {x, y + 1});
            if (y != 0) points.insert(points.end(), {x, y - 1});
            divide(x, y, true, STAIR_TMP, open);
        }
    }
    // Filling waits until all dividers stand, since they bound the sections. Each point is tested
    // again because a later divider or an earlier fill may have changed its cell.
    for (size_t i = 0; i + 1 < points.size(); i += 2)
        if (isOpenFloor(points[i], points[i + 1])) fillFloor(points[i], points[i + 1], floorRandom(STYLES));
}

void Dungeon::fillFloor(int x, int y, int style) {
    int W = getTileWidth(), H = getTileHeight();
    Dequeue<int> queue;
    queue.addLast(x);
    queue.addLast(y);
    while (!queue.isEmpty()) {
        int cx = *queue.removeFirst(), cy = *queue.removeFirst();
        // Several neighbours can queue the same cell before its turn comes. Styled cells are
        // skipped here, which relies on the style tiles being numbered 2 or higher.
        if (floorAt(cx, cy) >= 2) continue;
        // Each style owns two neighbouring tiles: style 3 uses FLOOR_ST + 6, and about one cell in
        // ten gets FLOOR_ST + 7.
        int tile = FLOOR_ST + 2 * style + (kit::random() < VARIANT_CHANCE ? 1 : 0);
        setTileMask(cx, cy, tileAt(tile).pack(getTile(cx, cy)));
        auto push = [&](int nx, int ny) {
            if (!isOpenFloor(nx, ny)) return;
            queue.addLast(nx);
            queue.addLast(ny);
        };
        if (cx > 0) push(cx - 1, cy);
        if (cy > 0) push(cx, cy - 1);
        if (cx < W - 1) push(cx + 1, cy);
        if (cy < H - 1) push(cx, cy + 1);
    }
}

void Dungeon::fixFloors() {
    int W = getTileWidth(), H = getTileHeight();
    auto divider = [](int32_t cell) { return Tile::unpackLower(cell) == STAIR_TMP; };
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            int f = floorAt(x, y);
            // Floor that no fill reached gets the unfilled style, tile 20 or now and then 21.
            if (f == PATH || f == FLOOR) {
                int tile = UNFILLED_STYLE + (kit::random() < VARIANT_CHANCE ? 1 : 0);
                setTileMask(x, y, tileAt(tile).pack(getTile(x, y)));
            } else if (f == STAIR_TMP) {
                // The scan goes row by row, so the left and upper neighbours have been handled
                // already. On the first column or row the neighbour on the other side stands in.
                int left = x == 0 ? floorAt(1, y) : floorAt(x - 1, y);
                int up = y == 0 ? floorAt(x, 1) : floorAt(x, y - 1);
                // In the top row "up" reads the row below, which may be a divider still;
                // its section floor is not known there, so it takes the unfilled style.
                if (up == STAIR_TMP) up = UNFILLED_STYLE;
                // A left neighbour above 21 is no style floor, so this is taken as the left end of
                // a horizontal divider: the run becomes stairs one time in five, else the floor
                // above. Otherwise the divider is vertical and takes the left floor. Either way
                // divide changes the connected cells too, so the scan does not decide again for
                // them.
                if (left > LAST_STYLE_TILE)
                    divide(x, y, true, kit::random() < STAIRS_CHANCE ? STAIRS : up, divider);
                else
                    divide(x, y, false, left, divider);
            }
        }
}

void Dungeon::placeWallEvents(int x, int y) {
    // Ornaments go on the cell above, which the top row does not have.
    if (y == 0) return;
    if (floorAt(x, y - 1) <= PLAIN_FACE_LAST) {
        // One roll decides both: below 0.1 a torch, from 0.1 to 0.15 a plaque, so plaques come up
        // in 5 percent of cases. Only a torch ends the method.
        double r = kit::random();
        if (r < DUNGEON_TORCH_CHANCE) {
            placeTile(x, y - 1, tileAt(Tile::TORCH));
            return;
        }
        if (r < PLAQUE_CHANCE) placeTile(x, y - 1, tileAt(Tile::UPPER_ST + PLAQUE_OFFSET));
    }
    // A separate roll, also made after a plaque or on a face that is not plain, picks one of two
    // neighbouring decoration tiles.
    if (kit::random() < DUNGEON_DECORATION_CHANCE) {
        int id = Tile::UPPER_ST + DUNGEON_DECORATION_OFFSET + (kit::random() < 0.5 ? 0 : 1);
        placeTile(x, y - 1, tileAt(id));
    }
}

} // namespace world
