/*
 * Generates a rock puzzle room and proves that it can be solved. The constructor calls generate,
 * which repeats build and solvable until a room passes or falls back to the plain one. Within
 * build, placeRocks plays the puzzle backwards and marks each cell used with PATH; those marks
 * then decide where the exit goes and which cells turn to wall. The play also leaves its list of
 * pulls and the party's last cell, which solvable uses to replay the solution on the finished
 * room.
 */
#include "world/quest/BlockPuzzle.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <utility>

#include "kit/Random.h"
#include "shell/Main.h"
#include "world/Chunk.h"
#include "world/Followers.h"
#include "world/quest/GridSearch.h"
#include "world/quest/RoadCell.h"

namespace world::quest {

namespace {
constexpr int PUZZLE_WALL_OFFSET = 5;    // AUTOTILE_ST + this: the cave rock
constexpr int PUZZLE_WATER_OFFSET = 2;   // AUTOTILE_ANIM_ST + this: the cave water
constexpr int ROOM_SPAN = BlockPuzzle::ROOM_LAST - BlockPuzzle::ROOM_FIRST + 1;
constexpr int UNMARKED_COST = 100;
constexpr int NEAR = 2, FAR_SUM = 12;
// Random walls keep the plate row east of the west plate and the two cells above the
// middle plate free: in block coordinates, row 4 from column 3 on, column 4 in rows 2 and 3.
constexpr int PLATE_ROW = 4, WEST_PLATE_COLUMN = 3, MIDDLE_COLUMN = 4;
constexpr double PLAIN_PATHS_SHARE = 0.75;
constexpr int TWO_CELL_OBJECT_BASE = 49;
constexpr int DRESSING_FLOOR_OFFSET = 8, DRESSING_WATER = 3;
constexpr int PATCH_FLOOR_OFFSET = 6;
// Gives 52 weights: 2 and 1 at the front, zeros up to index 48, then 1, 0 and 2 at indices 49 to
// 51.
const std::vector<double> OBJECT_WEIGHTS = [] {
    std::vector<double> w{2, 1};
    w.resize(49, 0);
    w.insert(w.end(), {1, 0, 2});
    return w;
}();
const std::vector<double> DRESSING_OBJECTS{1, 0, 2, 0.25, 0.25, 0, 0, 2, 0, 0.25};
const std::vector<double> DRESSING_FLOORS{1, 1, 1, 1};
const std::vector<double> PATCH_WEIGHTS{6, 4, 2};
constexpr std::pair<int, int> DIRECTIONS[] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};

// Weights 1, 0, 2, 0.25 become 1, 1, 3, 3.25; a zero weight repeats the sum before it and so adds
// no range of its own.
std::vector<double> runningSums(const std::vector<double>& weights) {
    std::vector<double> sums;
    double total = 0;
    for (double w : weights) sums.push_back(total += w);
    return sums;
}

// Switches a shared tile record's blocking flag for the span of one search.
class BlockingFor {
public:
    // The old flag is saved before it is changed, and the destructor restores that value instead
    // of plain false, so a tile that was already blocking stays so.
    explicit BlockingFor(int id) : tile(*Tile::list.at(id)), was(tile.blocking) { tile.blocking = true; }
    ~BlockingFor() { tile.blocking = was; }
    BlockingFor(const BlockingFor&) = delete;
    BlockingFor& operator=(const BlockingFor&) = delete;

private:
    Tile& tile;
    bool was;
};

// Runs while the base class arguments are evaluated, so both ids are set before any cell is drawn.
int resolveWall() {
    if (BlockPuzzle::WALL == -1) {
        BlockPuzzle::WATER = Tile::AUTOTILE_ANIM_ST + PUZZLE_WATER_OFFSET;
        BlockPuzzle::WALL = Tile::AUTOTILE_ST + PUZZLE_WALL_OFFSET;
    }
    return BlockPuzzle::WALL;
}
} // namespace

int BlockPuzzle::WALL = -1;
int BlockPuzzle::WATER = -1;

BlockPuzzle::BlockPuzzle(std::shared_ptr<Events> eventSet, Callback onEnd, Callback onLeave, int ct)
    : Location(resolveWall(), nullptr, SIZE_IN_CHUNKS, SIZE_IN_CHUNKS),
      ct(ct),
      onEnd(std::move(onEnd)),
      onLeave(std::move(onLeave)) {
    // The event set must be in place before generate, which places and looks up rocks by event
    // code. As generate runs inside the constructor, its virtual calls reach this class's
    // versions, not those of a derived class.
    events = std::move(eventSet);
    generate();
}

const Tile& BlockPuzzle::plate() { return Tile::at(Tile::UPPER_ST + PLATE_OFFSET); }

// ---- The room ----

void BlockPuzzle::generate() {
    generating = true;
    for (attempts = 1; attempts <= MAX_ATTEMPTS; ++attempts) {
        if (build(Attempt::Random) && solvable()) {
            generating = false;
            return;
        }
    }
    // The result needs no test, because placeRocks accepts a plain play after its single pull. The
    // attempts counter stands at 65 here, the 64 rejected rooms plus this one.
    build(Attempt::Plain);
    generating = false;
}

void BlockPuzzle::clearToWall() {
    int32_t wall = Tile::at(WALL).pack(0);
    for (auto& chunk : chunks) chunk.clear(wall);
}

bool BlockPuzzle::build(Attempt mode) {
    mode_ = mode;
    // Wipes what a rejected attempt left behind, its rocks and PATH marks included; build may
    // return halfway and relies on this.
    clearToWall();
    const Tile& floor = Tile::at(FLOOR);
    for (int y = ROOM_FIRST; y <= ROOM_LAST; ++y)
        for (int x = ROOM_FIRST; x <= ROOM_LAST; ++x) setTile(x, y, floor);
    if (mode == Attempt::Random) placeRandomWalls();
    if (!placeRocks(PLATE_X, PLATE_Y)) return false;
    int e = exitRow();
    {
        // With the plates blocking, the walk to the exit is led around them, since rocks will
        // cover all three by the time it is needed. Events are ignored because the rocks still lie
        // where the play left them.
        BlockingFor plates(plate().id);
        pathfind(PLATE_X, PLATE_Y - 1, PLATE_X, e + 1, *this, [this](const Node::Ptr& n) { drawPath(n); }, true);
    }
    // Floor the play never used turns to wall, so only the cells marked PATH stay open.
    replace(floor, Tile::at(WALL));
    // Reopens the cells on both sides of the exit's foot. This has to follow the replacement
    // above, which would wall them up again.
    for (int x : {PLATE_X - 1, PLATE_X + 1})
        if (!shows(PATH, x, e + 1)) setTile(x, e + 1, floor);
    createWalls(WALL, WALL_TILE, FLOOR, {.altChance = 0.3, .specialChance = 0.5, .variant = 0});
    setTile(PLATE_X, e, Tile::at(EXIT_CLOSED));
    setTile(PLATE_X, e - 1, Tile::at(EXIT_CLOSED_TOP));
    ex = PLATE_X;
    ey = e;
    // Dressing may put objects or water in the way; solvable runs after build and so judges the
    // dressed room.
    dress();
    return true;
}

void BlockPuzzle::placeRandomWalls() {
    const Tile& wall = Tile::at(WALL);
    // A rejected draw is not counted, so exactly 12 walls are placed. The loop can finish because
    // 73 of the 81 cells are allowed: six are barred in the plate row and two above the middle
    // plate.
    for (int placed = 0; placed < RANDOM_WALLS;) {
        int bx = static_cast<int>(std::floor(kit::random() * ROOM_SPAN));
        int by = static_cast<int>(std::floor(kit::random() * ROOM_SPAN));
        if (by == PLATE_ROW && bx >= WEST_PLATE_COLUMN) continue;
        if (bx == MIDDLE_COLUMN && (by == 2 || by == 3)) continue;
        int x = ROOM_FIRST + bx, y = ROOM_FIRST + by;
        if (wall.is(getTile(x, y))) continue;
        setTile(x, y, wall);
        ++placed;
    }
}

// The row of the exit: above every row the play used next to the middle column. The cell
// above the exit is walled as well, so a row whose upper neighbour the play used is
// passed over too (walling it would cut a route or bury a rock).
int BlockPuzzle::exitRow() const {
    // In the plain room PATH shows at (16, 15) and (16, 14), so rows 15 and 14 are passed over and
    // the exit lands on row 13, its top on row 12.
    int e = PLATE_Y - 1;
    while (shows(PATH, PLATE_X, e) || shows(PATH, PLATE_X - 1, e) || shows(PATH, PLATE_X + 1, e) ||
           shows(PATH, PLATE_X, e - 1))
        --e;
    return e;
}

void BlockPuzzle::dress() {
    drawObjects(OBJECT_WEIGHTS, Tile::UPPER_ST);
    static const std::vector<double> objectTable = runningSums(DRESSING_OBJECTS);
    static const std::vector<double> floorTable = runningSums(DRESSING_FLOORS);
    const Tile& floor = Tile::at(FLOOR);
    const Tile& path = Tile::at(PATH);
    int W = getTileWidth(), H = getTileHeight();
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            // Only cells still showing FLOOR are dressed, which leaves out the PATH cells of the
            // play.
            if (!floor.is(getTile(x, y))) continue;
            if (kit::random() < PLAIN_PATHS_SHARE) {
                placeTile(x, y, path);
                int k = Main::drawCDF(objectTable);
                const Tile& t = Tile::at(Tile::UPPER_ST + TWO_CELL_OBJECT_BASE + k);
                // An upright object takes two cells: its id goes in the row above, which the loop
                // has already passed, and the next id here.
                if (t.placement == Tile::VERT) {
                    placeTile(x, y - 1, t);
                    placeTile(x, y, Tile::at(Tile::UPPER_ST + TWO_CELL_OBJECT_BASE + 1 + k));
                } else {
                    placeTile(x, y, t);
                }
            } else {
                // The four floors are equally likely, so about one dressed cell in sixteen becomes
                // water (0.25 * 0.25).
                int k = Main::drawCDF(floorTable);
                placeTile(x, y, Tile::at(k == DRESSING_WATER ? WATER : Tile::AUTOTILE_ST + DRESSING_FLOOR_OFFSET + k));
            }
        }
    }
    // Comes last because it draws over PATH, the mark that exitRow and the wall replacement depend
    // on.
    drawFloor(path, PATCH_WEIGHTS, Tile::AUTOTILE_ST + PATCH_FLOOR_OFFSET);
}

// ---- The reverse play ----

bool BlockPuzzle::placeRocks(int x, int y) {
    const Tile& path = Tile::at(PATH);
    for (int dx = -1; dx <= 1; ++dx) placeTile(x + dx, y, plate());
    for (int dx = -1; dx <= 1; ++dx) placeTile(x + dx, y, path);
    placeTile(x, y - 1, path);
    for (int dx = -1; dx <= 1; ++dx) placeMisc(x + dx, y, ROCK);
    std::vector<int> rocks{x, y, x - 1, y, x + 1, y};
    std::vector<int> moves;
    pulls.clear();
    // The first pull is fixed: the middle rock moves from (16, 16) to (16, 15) and the party steps
    // back to (16, 14). The random walls leave these cells free.
    Pull next{x, y - 1, 0, -1};
    int px = x, py = y, i = 0;
    while (true) {
        placeEvent(next.sx - next.dx, next.sy - next.dy, Chunk::NO_EVENT);
        placeMisc(next.sx, next.sy, ROCK);
        px = next.sx + next.dx;
        py = next.sy + next.dy;
        placeTile(px, py, path);
        // Keeps the coordinate list in step with the map by moving the rock that lay on the cell
        // just cleared.
        for (int k = 0; k < 3; ++k) {
            if (rocks[2 * k] == next.sx - next.dx && rocks[2 * k + 1] == next.sy - next.dy) {
                rocks[2 * k] += next.dx;
                rocks[2 * k + 1] += next.dy;
                break;
            }
        }
        pulls.push_back(next);
        if (mode_ == Attempt::Plain) break;
        // The counter starts at 0 for the fixed pull, so a random play has at least 81 pulls and
        // at most 321. At the upper limit it is accepted even if the rocks are not far away.
        if (i >= MAX_PULLS) break;
        if (i >= MIN_PULLS && farAway(rocks, x, y)) break;
        ++i;
        moves.clear();
        {
            // With plain floor blocking, only moves over cells already marked PATH are found,
            // which keeps the room tight.
            BlockingFor floor(FLOOR);
            getMoves(rocks, moves, px, py);
        }
        double r = kit::random();
        // New floor is opened when nothing else is possible, or with a chance that shrinks as the
        // play goes on: 1/2 at i = 1, 1/20 at i = 10. The list is not cleared first, so moves
        // found by both searches appear twice and are twice as likely.
        if (r < 1.0 / (2 * i) || moves.empty()) {
            getMoves(rocks, moves, px, py);
            if (moves.empty()) {
                // Marks the play as stuck; the return below turns it into false.
                i = -1;
                break;
            }
        }
        // Each move takes four values, so a list of 12 holds three moves and j is 0, 1 or 2.
        int j = static_cast<int>(std::floor(static_cast<double>(moves.size() / 4) * kit::random()));
        next = {moves[4 * j], moves[4 * j + 1], moves[4 * j + 2], moves[4 * j + 3]};
        // Marks the party's walk to its next standing cell. Rocks block it here, and the high cost
        // of unmarked cells steers it along PATH.
        pathfind(px, py, next.sx, next.sy, *this, [this](const Node::Ptr& n) { drawPath(n); });
    }
    // The play ends where the solver begins, so the party's last cell is the start cell.
    _x = px;
    _y = py;
    return mode_ == Attempt::Plain || i >= MIN_PULLS;
}

// A rock can be pulled if the party can reach the cell beside it and the next cell in that
// direction is free too. For a rock on (16, 15) pulled up, these are (16, 14) and (16, 13).
void BlockPuzzle::getMoves(const std::vector<int>& rocks, std::vector<int>& moves, int px, int py) {
    for (int k = 0; k < 3; ++k) {
        int rx = rocks[2 * k], ry = rocks[2 * k + 1];
        for (auto [dx, dy] : DIRECTIONS) {
            int sx = rx + dx, sy = ry + dy;
            if (!canMove(sx, sy, *this, false)) continue;
            if (!Followers::pathfind(px, py, sx, sy, 0, *this, nullptr)) continue;
            if (!canMove(rx + 2 * dx, ry + 2 * dy, *this, false)) continue;
            moves.insert(moves.end(), {sx, sy, dx, dy});
        }
    }
}

void BlockPuzzle::drawPath(const Node::Ptr& node) {
    const Tile& path = Tile::at(PATH);
    for (const Node* n = node.get(); n; n = n->parent.get()) placeTile(n->x, n->y, path);
}

// ---- Checking a finished room ----

bool BlockPuzzle::solvable() const {
    int W = getTileWidth(), H = getTileHeight();
    std::vector<char> rock(static_cast<size_t>(W) * H, 0);
    auto at = [W](int x, int y) { return static_cast<size_t>(x) + static_cast<size_t>(y) * W; };
    auto open = [&](int x, int y) {
        // Events are ignored because the tiles show the rocks only where they start; the local
        // grid follows them through the replay and leaves the room unchanged.
        return contains(x, y) && !rock[at(x, y)] && !Tile::isBlocking(getTile(x, y), *this, true);
    };
    int rockCode = layout().firstMisc() + ROCK + 1;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) rock[at(x, y)] = Tile::unpackEvent(getTile(x, y)) == rockCode;
    auto reaches = [&](int x0, int y0, int x1, int y1) {
        std::vector<char> seen(rock.size(), 0);
        std::deque<std::pair<int, int>> queue{{x0, y0}};
        // Cells are marked when queued, so none enters the queue twice.
        seen[at(x0, y0)] = 1;
        while (!queue.empty()) {
            auto [x, y] = queue.front();
            queue.pop_front();
            if (x == x1 && y == y1) return true;
            for (auto [dx, dy] : DIRECTIONS) {
                int nx = x + dx, ny = y + dy;
                if (!open(nx, ny) || seen[at(nx, ny)]) continue;
                seen[at(nx, ny)] = 1;
                queue.emplace_back(nx, ny);
            }
        }
        return false;
    };
    int px = _x, py = _y;
    // Each pull is read as a push. The first one, from (16, 15) with direction (0, -1), becomes
    // the last: the party stands on (16, 14) and the rock goes back to (16, 16). The party stays
    // on its standing cell afterwards.
    for (auto it = pulls.rbegin(); it != pulls.rend(); ++it) {
        int standX = it->sx + it->dx, standY = it->sy + it->dy;
        int toX = it->sx - it->dx, toY = it->sy - it->dy;
        if (!rock[at(it->sx, it->sy)] || !reaches(px, py, standX, standY) || !open(toX, toY)) return false;
        rock[at(it->sx, it->sy)] = 0;
        rock[at(toX, toY)] = 1;
        px = standX;
        py = standY;
    }
    for (int dx = -1; dx <= 1; ++dx)
        if (!rock[at(PLATE_X + dx, PLATE_Y)]) return false;
    // The goal is the cell below the exit, because the exit itself is still drawn closed.
    return reaches(px, py, ex, ey + 1);
}

// ---- Static helpers ----

int BlockPuzzle::manhattanDistance(int x1, int y1, int x2, int y2) { return std::abs(x1 - x2) + std::abs(y1 - y2); }

// Each rock must be more than 2 steps from the middle plate and the three distances must total
// more than 12: 3, 4 and 5 fail, 3, 4 and 6 pass.
bool BlockPuzzle::farAway(const std::vector<int>& rocks, int x, int y) {
    int sum = 0;
    for (int k = 0; k < 3; ++k) {
        int d = manhattanDistance(rocks[2 * k], rocks[2 * k + 1], x, y);
        if (d <= NEAR) return false;
        sum += d;
    }
    return sum > FAR_SUM;
}

bool BlockPuzzle::canMove(int x, int y, const Area& area, bool ignoreEvents) {
    return !Tile::isBlocking(area.getTile(x, y), area, ignoreEvents);
}

bool BlockPuzzle::pathfind(int x1, int y1, int x2, int y2, const Area& area,
                           const std::function<void(const Node::Ptr&)>& onFound, bool ignoreEvents) {
    const Tile& path = Tile::at(PATH);
    auto cost = [&](int x, int y) {
        if (!canMove(x, y, area, ignoreEvents)) return GridSearch::BLOCKED;
        return path.is(area.getTile(x, y)) ? 0 : UNMARKED_COST;
    };
    // The ends are swapped on purpose: the search starts at (x2, y2), so the node found is (x1,
    // y1) and its parents lead towards the target.
    return GridSearch::search(area.getTileWidth(), area.getTileHeight(), x2, y2, x1, y1, cost, onFound);
}

// ---- Area hooks ----

bool BlockPuzzle::isPath(int32_t cell) const {
    // Once generation is over no cell counts as path, so generate has to clear the flag on both of
    // its ways out.
    if (!generating) return false;
    int floor = Tile::unpackLower(cell);
    return floor == 0 || floor == PATH || Tile::unpackUpper(cell, false) == Tile::BRIDGE;
}

void BlockPuzzle::placeRoad(int x, int y, int tile) { RoadCell::place(*this, x, y, tile, PATH, WATER); }

} // namespace world::quest
