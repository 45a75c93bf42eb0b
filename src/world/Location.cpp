/*
 * Draws the terrain of a generated area into its cells by random walks, random scattering and a
 * scan that dresses walls. placeRoads keeps its road heads in one flat list, four ints each (x, y,
 * dx, dy); mainWalk and growRoads advance and branch them, and the surviving heads and the exits
 * are reported at the end. drawFloor and drawObjects read a weight list alike: entry 0 divides the
 * number of tries, and the later entries pick the tile id counted from first. expandRandom belongs
 * before createWalls, since it carves raw wall and would eat into the wall behind finished faces.
 */
#include "world/Location.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "kit/Random.h"
#include "shell/Main.h"
#include "world/Events.h"

namespace world {

namespace {
// Placement codes of first upper tiles that keep floor patches off a cell.
constexpr int BIG_AUTO_LAST = Tile::BIG_AUTO + 11;
// Arrow cells after the shaft, relative to the start of the main road.
constexpr int ARROW_SHAFT = 8;
// With the shaft this makes a tip at column 7, three cells in column 6 and five in column 5, so
// the arrow needs seven columns to the right of its start and two rows above and below it.
constexpr int ARROW_HEAD[][2] = {{6, -1}, {6, 1}, {5, -1}, {5, 1}, {5, -2}, {5, 2}};

// Zero counts as positive, so roadStep moves a head whose dx and dy are both 0 one cell down.
int signOf(int v) { return v >= 0 ? 1 : -1; }
} // namespace

Location::Location(int floor, std::shared_ptr<world::Events> events, int width, int height)
    : Area(width, height, floor, std::move(events)) {}

// Truncates, giving 0 to n - 1. For n = 0 it still answers 0, so a caller indexing a list must
// know that the list is not empty.
int Location::randomIndex(int n) const { return static_cast<int>(kit::random() * n); }

// Skips weights[0], which the callers use as a divisor: {6, 1, 0, 2} gives {1, 1, 3}, where the
// repeated sum leaves the zero-weight entry no share.
std::vector<double> Location::cumulative(const std::vector<double>& weights) {
    std::vector<double> cdf;
    double sum = 0;
    for (size_t k = 1; k < weights.size(); ++k) cdf.push_back(sum += weights[k]);
    return cdf;
}

void Location::recordHead(int x, int y) {
    if (events) events->placeHead(*this, x, y);
}

// ---- Roads and rivers ----

void Location::roadStep(int& x, int& y, int dx, int dy) const {
    // Steps along x with chance |dx| / (|dx| + |dy|): for (3, 1) that is r < 0.75. With dx = 0 the
    // step is along y, with dy = 0 along x.
    double r = kit::random();
    if (std::abs(dx) > (std::abs(dx) + std::abs(dy)) * r)
        x += signOf(dx);
    else
        y += signOf(dy);
}

// Builds the new value from 0 and not from the old cell, but packs the arrow mark back in, so a
// road drawn later across the arrow leaves it standing.
void Location::placeRoad(int x, int y, int tile) {
    int arrow = Tile::BRIDGE + 1;
    bool keepArrow = Tile::unpackUpper(getTile(x, y), false) == arrow;
    int32_t cell = tileAt(tile).pack(0);
    if (keepArrow) cell = tileAt(arrow).pack(cell);
    setTileMask(x, y, cell);
}

// An exit is the position one step past the bound, so it is pulled back to the border cell: x = -1
// becomes 0. With a maxX short of the right border, x = maxX is already inside and stays.
void Location::handleHeadEdge(int x, int y, int tile) {
    x = std::clamp(x, 0, getTileWidth() - 1);
    y = std::clamp(y, 0, getTileHeight() - 1);
    handleHead(x, y, tile);
}

// Each cell becomes road first and is then read back to take the mark, since placeRoad starts its
// value from 0.
void Location::placeArrow(int x, int y, int tile) {
    const Tile& mark = tileAt(Tile::BRIDGE + 1);
    auto draw = [&](int cx, int cy) {
        placeRoad(cx, cy, tile);
        setTileMask(cx, cy, mark.pack(getTile(cx, cy)));
    };
    for (int i = 0; i < ARROW_SHAFT; ++i) draw(x + i, y);
    for (const auto& d : ARROW_HEAD) draw(x + d[0], y + d[1]);
}

void Location::placeRoads(int tile, int x, int y, int dx, int dy, bool mainRoad, const RoadOptions& options) {
    int maxX = options.maxX == -1 ? getTileWidth() : options.maxX;
    int tileHeight = getTileHeight();
    // Two heads share the start cell: head 0 faces backwards, head 1 forwards. mainWalk relies on
    // the forward one sitting at indices 4 to 7.
    std::vector<int> heads{x, y, -dx, -dy, x, y, dx, dy};
    std::vector<int> exits;
    placeRoad(x, y, tile);
    // The budget counts steps: 100 by 50 cells at density 0.1 give 500, and 60 branches then make
    // a branch chance of 0.12 per step. The main walk is not stopped by the budget but uses it up,
    // and growRoads gets what is left, none if it went below zero.
    int budget = static_cast<int>(std::floor(maxX * tileHeight * options.density));
    double branchChance = options.branches / budget;
    if (mainRoad && dx > 0) mainWalk(heads, tile, maxX, tileHeight, budget, branchChance);
    growRoads(heads, exits, tile, maxX, tileHeight, budget, branchChance);
    for (size_t i = 0; i + 3 < heads.size(); i += 4) handleHead(heads[i], heads[i + 1], tile);
    for (size_t i = 0; i + 1 < exits.size(); i += 2) handleHeadEdge(exits[i], exits[i + 1], tile);
    if (mainRoad && events && events->nSign > 0) placeArrow(x, y, tile);
}

// Head 1 walks alone to the right border, drifting toward the middle row; steps that would
// leave by the top, the bottom or the left are void.
void Location::mainWalk(std::vector<int>& heads, int tile, int maxX, int tileHeight, int& budget,
                        double branchChance) {
    for (;;) {
        int x = heads[4], y = heads[5], dx = heads[6], dy = heads[7];
        double r1 = kit::random();
        // Half of the steps bend the heading, and only dy changes; dx stays positive, so the walk
        // never turns back.
        if (r1 < 0.5) {
            if (std::abs(dx) > std::abs(dy)) {
                // 2 * r1 is uniform in 0..1 here, so the exponent sets the odds of turning up. On
                // the middle row e = 1 and they are even; ten rows above it e is about 2.59 and up
                // comes with chance 0.23, ten rows below about 0.83.
                double e = std::pow(1.1, tileHeight / 2 - y);
                dy += std::pow(2 * r1, e) > 0.5 ? -1 : 1;
            } else {
                // Once dy is as steep as dx it is brought back toward 0, which keeps the chance of
                // a step to the right at about half or more, so the walk gets to the border.
                dy += dy <= 0 ? 1 : -1;
            }
        }
        roadStep(x, y, dx, dy);
        // The next round reloads the head from the list, so a void step also drops its change of
        // dy.
        if (x < 0 || y < 0 || y >= tileHeight) continue;
        // Returns before storing the step: head 1 stays on its last cell inside, where growRoads
        // may still move it and placeRoads reports it if it survives.
        if (x >= maxX) return;
        placeRoad(x, y, tile);
        heads[4] = x, heads[5] = y, heads[7] = dy;
        --budget;
        if (branchChance > kit::random()) {
            bool left = kit::random() < 0.5;
            // A quarter turn to either side: heading (10, 2) gives a branch along (2, -10) or (-2,
            // 10).
            int bx = left ? dy : -dy, by = left ? -dx : dx;
            int nx = x, ny = y;
            roadStep(nx, ny, bx, by);
            if (nx >= 0 && nx < maxX && ny >= 0 && ny < tileHeight) heads.insert(heads.end(), {nx, ny, bx, by});
        }
    }
}

void Location::growRoads(std::vector<int>& heads, std::vector<int>& exits, int tile, int maxX, int tileHeight,
                         int budget, double branchChance) {
    for (int step = 0; step < budget; ++step) {
        // A random head moves at each step, so the roads grow side by side instead of one using up
        // the whole budget.
        int k = randomIndex(static_cast<int>(heads.size() / 4)) * 4;
        int x = heads[k], y = heads[k + 1], dx = heads[k + 2], dy = heads[k + 3];
        bool branching = branchChance > kit::random();
        if (branching) {
            bool left = kit::random() < 0.5;
            int ndx = left ? dy : -dy, ndy = left ? -dx : dx;
            dx = ndx, dy = ndy;
        }
        switch (randomIndex(4)) {
        case 0: ++dx; break;
        case 1: --dx; break;
        case 2: ++dy; break;
        default: --dy; break;
        }
        roadStep(x, y, dx, dy);
        if (x < 0 || x >= maxX || y < 0 || y >= tileHeight) {
            // The last head fills the slot of the one that left, which keeps the list dense; when
            // the leaving head is itself the last, the copy changes nothing.
            size_t last = heads.size() - 4;
            for (int i = 0; i < 4; ++i) heads[k + i] = heads[last + i];
            heads.resize(last);
            exits.insert(exits.end(), {x, y});
            // Needed before the next draw: with no heads randomIndex would answer 0 and heads[0]
            // would be read from an empty list.
            if (heads.empty()) return;
            continue;
        }
        placeRoad(x, y, tile);
        // On a branch the parent's entry stays as it was, so it can go on from its old cell with
        // its old heading.
        if (branching)
            heads.insert(heads.end(), {x, y, dx, dy});
        else
            heads[k] = x, heads[k + 1] = y, heads[k + 2] = dx, heads[k + 3] = dy;
    }
}

// ---- Floors ----

bool Location::_isFloor(int x, int y, const Tile& ground, bool noEvent) const {
    // drawFloor and drawRandom pass the patch tile's blocking flag as noEvent, so a blocking patch
    // does not cover a cell with an event while a passable one may.
    int32_t cell = getTile(x, y);
    if (!ground.is(cell)) return false;
    int placement = tileAt(Tile::unpackUpper(cell, false)).placement;
    if (placement >= Tile::BIG_AUTO && placement <= BIG_AUTO_LAST) return false;
    return !noEvent || Tile::unpackEvent(cell) == 0;
}

void Location::drawFloor(const Tile& ground, const std::vector<double>& weights, int first,
                         const FloorOptions& options) {
    FloorTest test = options.test ? options.test
                                  : FloorTest([this](int x, int y, const Tile& g, bool b) { return _isFloor(x, y, g, b); });
    Writer place = options.place ? options.place : Writer([this](int x, int y, const Tile& t) { placeTile(x, y, t); });
    std::vector<int> dirs;
    std::vector<double> cdf = cumulative(weights);
    double total = cdf.empty() ? 0 : cdf.back();
    int band = (options.maxX == -1 ? getTileWidth() : options.maxX) - options.minX;
    // For weights {2, 1} this is 0.038 * 1 / 2, about 95 tries on 100 by 50 cells. Without
    // variants the total is 0 and drawCDF is not reached with an empty list; weights[0] must not
    // be 0. A try that lands on unfit ground is spent, not repeated.
    int count = static_cast<int>(std::floor(band * getTileHeight() * options.density * total / weights[0]));
    for (int i = 0; i < count; ++i) {
        const Tile& tile = tileAt(first + Main::drawCDF(cdf));
        int x = static_cast<int>(std::floor(kit::random() * band + options.minX));
        int y = randomIndex(getTileHeight());
        if (!test(x, y, ground, tile.blocking)) continue;
        // Lengths spread evenly around the mean: size 10 gives 5 to 14 cells.
        int n = static_cast<int>(std::floor(options.size * (kit::random() + 0.5)));
        std::vector<int> cells;
        bool collect = static_cast<bool>(options.onPatch);
        drawRandom(x, y, n, ground, tile, dirs, test, place, collect ? &cells : nullptr, collect);
        // A collected patch is handed over only at its full length; one that ran out of room is
        // dropped, with nothing drawn yet.
        if (collect && static_cast<int>(cells.size() / 2) == n) options.onPatch(tile, cells);
    }
}

void Location::drawRandom(int x, int y, int length, const Tile& ground, const Tile& tile, std::vector<int>& dirs,
                          const FloorTest& test, const Writer& place, std::vector<int>* cells, bool collect) {
    int dx = 0, dy = 0;
    int w = getTileWidth(), h = getTileHeight();
    // Pairs go in by two push_backs: a range insert costs several calls more, and this is
    // the innermost loop of every floor patch.
    auto pushPair = [](std::vector<int>& list, int a, int b) {
        list.push_back(a);
        list.push_back(b);
    };
    for (int i = 0; i < length; ++i) {
        if (collect)
            pushPair(*cells, x, y);
        else
            place(x, y, tile);
        // Only directions across the last step are offered, all four at the start: after a step
        // right, just up and down. dirs is the caller's buffer, reused to spare allocations. While
        // collecting nothing is written, so right, down, left, up can return to a cell and list it
        // twice.
        dirs.clear();
        if (dx == 0 && x >= 1 && test(x - 1, y, ground, tile.blocking)) pushPair(dirs, -1, 0);
        if (dy == 0 && y >= 1 && test(x, y - 1, ground, tile.blocking)) pushPair(dirs, 0, -1);
        if (dx == 0 && x <= w - 2 && test(x + 1, y, ground, tile.blocking)) pushPair(dirs, 1, 0);
        if (dy == 0 && y <= h - 2 && test(x, y + 1, ground, tile.blocking)) pushPair(dirs, 0, 1);
        if (dirs.empty()) return;
        int m = randomIndex(static_cast<int>(dirs.size() / 2));
        dx = dirs[2 * m], dy = dirs[2 * m + 1];
        // The direction is drawn even for the last cell; returning earlier would change how many
        // random numbers a patch uses, and so all that is generated after it.
        if (i + 1 == length) return;
        x += dx, y += dy;
    }
}

// Answers the tile itself, its replacement when only that fits, or null, and writes nothing. Layer
// 2 tiles skip the blocking test, but a blocking tile is still refused on a path.
const Tile* Location::canPlace(const Tile& tile, int x, int y) const {
    int32_t cell = getTile(x, y);
    if (tile.layer != 2 && Tile::isBlocking(cell, *this)) return nullptr;
    bool path = isPath(cell);
    auto fits = [&](const Tile& t) { return !(t.blocking && path) && t.unpack(cell) == 0; };
    if (fits(tile)) return &tile;
    if (tile.replace && fits(*tile.replace)) return tile.replace;
    return nullptr;
}

// ---- Objects ----

const Tile* Location::canPlaceObject(const Tile& tile, int x, int y) const {
    // Same rules as canPlace, except that the cell is tested with isBlockingObject.
    int32_t cell = getTile(x, y);
    if (tile.layer != 2 && Tile::isBlockingObject(cell)) return nullptr;
    bool path = isPath(cell);
    auto fits = [&](const Tile& t) { return !(t.blocking && path) && t.unpack(cell) == 0; };
    if (fits(tile)) return &tile;
    if (tile.replace && fits(*tile.replace)) return tile.replace;
    return nullptr;
}

namespace {
struct Footprint {
    int columns, rows, maxColumns, maxRows;  // the max are the start bounds' extents
};
// The start bounds can be wider than the shape: HRECT covers two rows but must start at least
// three rows from the bottom.
Footprint footprintOf(int placement) {
    switch (placement) {
    case Tile::VERT: return {1, 2, 1, 2};
    case Tile::HORIZ: return {2, 1, 2, 1};
    case Tile::SQUARE: return {2, 2, 2, 2};
    case Tile::HRECT: return {3, 2, 3, 3};
    case Tile::VRECT: return {2, 3, 3, 3};
    case Tile::BIG_SQUARE: return {3, 3, 3, 3};
    default: return {1, 1, 1, 1};
    }
}
} // namespace

void Location::drawObjects(const std::vector<double>& weights, int first, double density) {
    std::vector<double> cdf = cumulative(weights);
    double total = cdf.empty() ? 0 : cdf.back();
    int w = getTileWidth(), h = getTileHeight();
    int count = static_cast<int>(std::floor(h * w * density * total / weights[0]));
    std::vector<const Tile*> chosen;
    for (int i = 0; i < count; ++i) {
        int p = first + Main::drawCDF(cdf);
        const Tile& tile = tileAt(p);
        int x = randomIndex(w);
        int y = randomIndex(h);
        const Tile* t0 = canPlaceObject(tile, x, y);
        if (!t0) continue;
        Footprint f = footprintOf(tile.placement);
        if (x > w - f.maxColumns || y > h - f.maxRows) continue;
        chosen.assign(1, t0);
        // The pieces have consecutive ids, row by row: for a SQUARE p and p + 1 lie above p + 2
        // and p + 3. All cells are tested before the first write, so an object that does not fit
        // leaves no part behind.
        for (int j = 1; j < f.columns * f.rows; ++j) {
            const Tile* tj = canPlaceObject(tileAt(p + j), x + j % f.columns, y + j / f.columns);
            if (!tj) break;
            chosen.push_back(tj);
        }
        if (static_cast<int>(chosen.size()) < f.columns * f.rows) continue;
        for (int j = 0; j < f.columns * f.rows; ++j) placeTile(x + j % f.columns, y + j / f.columns, *chosen[j]);
    }
}

// ---- Walls and replacements ----

void Location::expandRandom(int from, int to, int tries) {
    // Compares whole cells, so wall carrying anything else is not carved and counts as an opening
    // for its neighbours. A carved cell counts at once for later tries, which lets openings spread
    // inward from the roads.
    int32_t plain = tileAt(from).pack(0), carved = tileAt(to).pack(0);
    int w = getTileWidth(), h = getTileHeight();
    for (int i = 0; i < tries; ++i) {
        int x = randomIndex(w);
        int y = randomIndex(h);
        if (getTile(x, y) != plain) continue;
        bool border = (x > 0 && getTile(x - 1, y) != plain) || (y > 0 && getTile(x, y - 1) != plain) ||
                      (x < w - 1 && getTile(x + 1, y) != plain) || (y < h - 1 && getTile(x, y + 1) != plain);
        if (border) setTileMask(x, y, carved);
    }
}

bool Location::isWall(int32_t cell, int wall, int base, double middle) {
    int f = Tile::unpackLower(cell);
    if (f == wall) return true;
    if (f < base) return false;
    // For middle 0 the id base + 11 is left out: it is the lower half of a two-cell face, standing
    // in the floor row, and the face above it must still count as the wall's bottom row. For -1
    // just the five top and face pairs count.
    int n = middle == 0 ? 11 : middle == -1 ? 10 : 12;
    return f < base + n;
}

// True for the lowest row of a wall at least three rows tall. Rows beyond the top of the map are
// not asked for, so a shorter wall touching the top border passes too.
bool Location::isWallBottom(int x, int y, int wall, int base, double middle) const {
    if (!isWall(getTile(x, y), wall, base, middle) || isWall(getTile(x, y + 1), wall, base, middle)) return false;
    if (y >= 1 && !isWall(getTile(x, y - 1), wall, base, middle)) return false;
    return y < 2 || isWall(getTile(x, y - 2), wall, base, middle);
}

void Location::replace(const Tile& from, const Tile& to) {
    for (int y = 0; y < getTileHeight(); ++y)
        for (int x = 0; x < getTileWidth(); ++x) {
            int32_t cell = getTile(x, y);
            if (from.is(cell)) setTileMask(x, y, to.pack(cell));
        }
}

void Location::replaceRandom(const Tile& from, const Tile& to, int tries) {
    for (int i = 0; i < tries; ++i) {
        int x = randomIndex(getTileWidth());
        int y = randomIndex(getTileHeight());
        int32_t cell = getTile(x, y);
        if (from.is(cell)) setTileMask(x, y, to.pack(cell));
    }
}

// ---- Lines and discs ----

void Location::drawLines(int tile, int cx, int cy, int h, int w) {
    for (int y = cy - h; y < cy + h; ++y) placeRoad(cx + w, y, tile);
    // The rows run from cy - h to cy + h - 1, so a column has 2 * h cells. With w = 0 both columns
    // are the same one, and it is drawn once.
    if (h != 0 && w != 0)
        for (int y = cy - h; y < cy + h; ++y) placeRoad(cx - w, y, tile);
}

// Fills the disc by columns, using integers only. Radius 2 draws columns -2 to 2 with 2, 4, 4, 4
// and 2 cells; radius 0 draws nothing.
void Location::drawCircle(int tile, int cx, int cy, int r) {
    if (r < 0) return;
    int err = -r, x = r, y = 0;
    while (x >= y) {
        err += 2 * y + 1;
        drawLines(tile, cx, cy, x, y);
        if (err >= 0) {
            // The outer columns wait until x is about to shrink, when y has reached their full
            // height; at x == y the call above has already drawn them.
            if (x != y) drawLines(tile, cx, cy, y, x);
            err -= x;
            --x;
            err -= x;
        }
        ++y;
    }
}

} // namespace world

namespace world {

namespace {
// Offsets into the wall family: the even id is the top and the next odd one its face.
enum WallPair { LONE = 0, LEFT_END = 2, RIGHT_END = 4, INNER = 6, ALT_INNER = 8 };
// Ids 10 and 11 serve two uses, told apart by the variant: with 0 they are the halves of a
// two-cell face, otherwise a special top and a special face.
constexpr int TWO_CELL_UPPER = 10, TWO_CELL_LOWER = 11, SPECIAL_TOP = 10, SPECIAL_FACE = 11;
} // namespace

void Location::createWalls(int wall, int first, int floor, const WallOptions& o) {
    int w = getTileWidth(), h = getTileHeight();
    auto floorAt = [&](int x, int y) { return Tile::unpackLower(getTile(x, y)); };
    auto write = [&](int x, int y, int id) { placeTile(x, y, tileAt(id)); };
    // Goes upward, so a top written at y - 1 is no longer raw wall when its row comes and is
    // passed over. It starts at h - 2 because the row below is read; the bottom row gets no face.
    for (int y = h - 2; y >= 0; --y)
        for (int x = 0; x < w; ++x) {
            if (floorAt(x, y) != wall || isWall(getTile(x, y + 1), wall, first, o.variant)) continue;
            // A wall two rows thick vanishes in two rounds: its lower cell becomes floor here, and
            // then its upper cell stands over floor and fails as well.
            if ((y >= 1 && floorAt(x, y - 1) != wall) || (y >= 2 && floorAt(x, y - 2) != wall)) {
                write(x, y, floor);
                continue;
            }
            // The area's side borders count as wall going on. The left neighbour may already be
            // dressed and the right one is still raw, which is why isWall accepts both.
            bool left = x == 0 || isWallBottom(x - 1, y, wall, first, o.variant);
            bool right = x == w - 1 || isWallBottom(x + 1, y, wall, first, o.variant);
            int k = left && right ? (kit::random() < o.altChance ? ALT_INNER : INNER)
                    : left        ? RIGHT_END
                    : right       ? LEFT_END
                                  : LONE;
            if (k == INNER && o.variant == 0) {
                // The lower half takes over the cell below, so it is used only where that cell is
                // plain floor.
                if (floorAt(x, y + 1) == floor && kit::random() < o.specialChance) {
                    write(x, y, first + TWO_CELL_UPPER);
                    write(x, y + 1, first + TWO_CELL_LOWER);
                } else {
                    write(x, y, first + INNER + 1);
                }
            } else if (k == INNER) {
                write(x, y, kit::random() < o.variant ? first + SPECIAL_FACE : first + INNER + 1);
            } else {
                write(x, y, first + k + 1);
            }
            // A face in row 0 gets no top, as there is no row above it.
            if (y >= 1) {
                bool special = k == INNER && o.variant != 0 && kit::random() < o.specialChance;
                write(x, y - 1, special ? first + SPECIAL_TOP : first + k);
            }
            if (o.onFace) o.onFace(x, y);
        }
}

} // namespace world
