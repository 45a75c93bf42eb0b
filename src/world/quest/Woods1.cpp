/*
 * Generates a forest maze with a person to find at its far side, and runs the visit to it.
 * Generation draws clearings and water into solid forest, joins the clearings into a tree rooted
 * at the start, picks a distant one as the goal, cuts paths and only then adds scenery. The tree's
 * branch back from the goal gives the wisp its waypoints. In play, the goal is a misc trigger in
 * the map; reaching it swaps the trigger for an exit and starts the finale, and the goal marker
 * and the wisp both find their target by searching the map for these objects. The wisp must exist
 * before the quest is written.
 */
#include "world/quest/Woods1.h"

#include <algorithm>
#include <cmath>

#include "cutscenes/Scene15.h"
#include "cutscenes/Talk.h"
#include "effects/Lights.h"
#include "kit/Random.h"
#include "shell/Main.h"
#include "world/AreaRenderer.h"
#include "world/Events.h"
#include "world/TilePixels.h"
#include "world/quest/GridSearch.h"
#include "world/quest/Island.h"
#include "world/quest/WillWisp.h"

namespace world::quest {

int Woods1::PATH = -1, Woods1::WATER = -1, Woods1::WALL = -1;

const std::string Woods1::opening =
    "These woods are a maze! How am I ever going to find Aia in here? Maybe that glowing light will show me the way.";
const std::string Woods1::goalName = "Aia";

namespace {
constexpr int WOODS1_PATH_OFFSET = 2, WALL_OFFSET = 4;
constexpr int START_WALK = 100, CLEARING_WALK = 100;
constexpr int RIVERS = 2, WOODS1_RIVER_DRIFT = 10;
constexpr double WOODS1_RIVER_BRANCHES = 5, WOODS1_RIVER_DENSITY = 0.015625;
const std::vector<double> CLEARINGS{2, 1};
const std::vector<double> PONDS{8, 1};
const std::vector<double> OBJECTS{12, 1, 1, 1, 1, 1, 1, 1, 1, 10, 0, 10, 0, 1, 1, 0,
                                  0, 5, 0, 0, 5, 40, 0, 0, 0, 20, 0, 0, 0, 40};
const std::vector<double> TALL_OBJECTS{12, 1};
constexpr int TALL_OBJECT = 74;
const std::vector<double> FLOOR_VARIANTS{8, 2, 3, 1, 2};
// The plain clearing of a forest that never made one: a disc well east of the start.
constexpr int PLAIN_FROM_EAST = 24, PLAIN_RADIUS = 4;
constexpr int LIGHTS_PICTURE = 11, LIGHTS_COPIES = 2;
constexpr double WOODS1_LIGHTS_DEPTH = 0.35, LIGHTS_SPEED = 0.125;
} // namespace

int Woods1::wallTile() {
    // PATH doubles as the flag for all three tiles, so they must be set together. The constructor
    // calls this for its base class argument, so they are valid before any quest method runs.
    if (PATH == -1) {
        PATH = Tile::AUTOTILE_ST + WOODS1_PATH_OFFSET;
        WATER = Tile::AUTOTILE_ANIM_ST;
        WALL = Tile::AUTOTILE_ST + WALL_OFFSET;
    }
    return WALL;
}

Woods1::Woods1(std::shared_ptr<Events> events) : WalledQuest(wallTile(), std::move(events)) {}

void Woods1::generate() {
    for (mazes = 1;; ++mazes) {
        drawForest();
        // The check stands before clearMap, so the last permitted forest is kept even without a
        // clearing; createIslandPaths then adds a plain one.
        if (!islands.empty() || mazes == MAX_MAZES) break;
        clearMap();
    }
    createIslandPaths();
    islands.clear();
    dress();
}

// The start clearing, the counted and the decoy clearings, the rivers and the forest's water.
void Woods1::drawForest() {
    const Tile& wall = tileAt(WALL);
    const Tile& floor = tileAt(FLOOR);
    std::vector<int> dirs;
    FloorTest isFloor = [this](int x, int y, const Tile& g, bool b) { return _isFloor(x, y, g, b); };
    drawRandom(startX(), startY(), START_WALK, wall, floor, dirs, isFloor,
               [this](int x, int y, const Tile& t) { placeTile(x, y, t); }, nullptr, false);
    islands.clear();
    FloorTest surrounded = [this](int x, int y, const Tile& g, bool b) { return isSurrounded(x, y, g, b); };
    drawFloor(wall, CLEARINGS, FLOOR,
              {.test = surrounded,
               .onPatch = [this](const Tile& t, std::vector<int>& cells) { addIsland(t, cells); },
               .size = CLEARING_WALK});
    // This pass has the same weights, test and size as the one above. Only the handler differs:
    // placeIsland lays the tiles without recording an island, so these clearings look alike but
    // are never chosen as goal or aimed at by a path.
    drawFloor(wall, CLEARINGS, FLOOR,
              {.test = surrounded,
               .onPatch = [this](const Tile& t, std::vector<int>& cells) { placeIsland(t, cells); },
               .size = CLEARING_WALK});
    for (int i = 0; i < RIVERS; ++i) {
        int river = static_cast<int>(std::floor(kit::random() * getTileWidth()));
        placeRoads(WATER, river, 0, 0, WOODS1_RIVER_DRIFT, false,
                   {.branches = WOODS1_RIVER_BRANCHES, .density = WOODS1_RIVER_DENSITY});
    }
    drawFloor(wall, PONDS, WATER);
}

void Woods1::addPlainClearing() {
    int x = getTileWidth() - PLAIN_FROM_EAST, y = startY();
    drawCircle(FLOOR, x, y, PLAIN_RADIUS);
    // The disc is recorded like a grown clearing, so the goal choice and the path building need no
    // special case.
    islands.push_back(std::make_shared<Island>(x, y));
}

// Ponds in the clearings, objects and floor variants once the paths are down.
void Woods1::dress() {
    const Tile& floor = tileAt(FLOOR);
    drawFloor(floor, PONDS, WATER);
    drawObjects(OBJECTS, Tile::UPPER_ST);
    drawObjects(TALL_OBJECTS, Tile::UPPER_ST + TALL_OBJECT);
    drawFloor(floor, FLOOR_VARIANTS, Tile::AUTOTILE_ST);
}

void Woods1::placeIsland(const Tile& tile, const std::vector<int>& cells) {
    for (size_t i = 0; i + 1 < cells.size(); i += 2) placeTile(cells[i], cells[i + 1], tile);
}

void Woods1::addIsland(const Tile& tile, const std::vector<int>& cells) {
    placeIsland(tile, cells);
    double sx = 0, sy = 0;
    // The island's centre is the mean of its cells: (4, 6), (5, 6) and (6, 9) give (5, 7). An
    // empty patch is not recorded, which also avoids dividing by zero.
    for (size_t i = 0; i + 1 < cells.size(); i += 2) sx += cells[i], sy += cells[i + 1];
    double n = static_cast<double>(cells.size() / 2);
    if (n > 0) islands.push_back(std::make_shared<Island>(sx / n, sy / n));
}

bool Woods1::isSurrounded(int x, int y, const Tile& tile, bool) const {
    int W = getTileWidth(), H = getTileHeight();
    // The border test must come first: it accepts x from 2 to W - 3, so the neighbours read below
    // are always on the map and a new clearing cannot open onto its edge.
    if (x <= 1 || x >= W - 2 || y <= 1 || y >= H - 2) return false;
    if (!tile.is(getTile(x, y))) return false;
    // Requiring all eight neighbours to be the same tile keeps a new clearing from touching floor
    // or water that is already there.
    for (int dy : {0, -1, 1})
        for (int dx : {-1, 0, 1})
            if (!tile.is(getTile(x + dx, y + dy))) return false;
    return true;
}

int Woods1::isle_distance(const Island& a, const Island& b) const {
    double sx = startX(), sy = startY();
    // A negative result means that a is farther from the start, counted in steps along the axes.
    // Sorting therefore puts the farthest first and the nearest at the back: 10, 30, 20 becomes
    // 30, 20, 10. Equal distances give 1 both ways, which the sort's "< 0" test reads as a tie.
    return std::abs(a.cx - sx) + std::abs(a.cy - sy) > std::abs(b.cx - sx) + std::abs(b.cy - sy) ? -1 : 1;
}

void Woods1::createIslandPaths() {
    if (islands.empty()) addPlainClearing();  // the forest never made one: there must be a goal
    std::stable_sort(islands.begin(), islands.end(),
                     [this](const auto& a, const auto& b) { return isle_distance(*a, *b) < 0; });
    // The root owns the tree through its children, so the raw goal and parent pointers below are
    // valid only while this local lives.
    Island root(startX(), startY());
    Island* goal = nullptr;
    while (!islands.empty()) {
        // Islands are taken from the back, nearest first, so the tree grows outwards from the
        // start.
        std::shared_ptr<Island> isle = std::move(islands.back());
        islands.pop_back();
        Island* taken = isle.get();
        root.insert(std::move(isle));
        // Only the last GOAL_CANDIDATES islands taken, the farthest ones, can become the goal. The
        // first candidate is always accepted and each later one replaces it with chance
        // GOAL_SWITCH, so even a single island yields a goal.
        bool candidate = static_cast<int>(islands.size()) < GOAL_CANDIDATES;
        if (candidate && (!goal || kit::random() < GOAL_SWITCH)) goal = taken;
    }
    // Nothing is aimed past the goal: its subtree goes, and it is no road end itself.
    goal->children.clear();
    goal->closed = true;
    root.createPaths(*this, nullptr);

    // The goal is marked after the paths are cut, because the statues' places depend on which side
    // a path arrives from.
    int gx = Island::tileOf(goal->cx), gy = Island::tileOf(goal->cy);
    placeTile(gx, gy, tileAt(Tile::UPPER_ST + GOAL_MARK));
    placeMisc(gx, gy, TRIGGER);
    // A path that reaches the goal over a river's bridge reaches it all the same: a statue
    // put on the bridge would wall the goal in.
    auto reaches = [this](int x, int y) { return contains(x, y) && isPath(getTile(x, y)); };
    int ex, ey;
    // With no path to the left or right, the way must come from above or below, so statues close
    // the two sides; otherwise they close above and below. (ex, ey) is the open cell beside the
    // goal, with left preferred to right and above to below.
    if (!reaches(gx - 1, gy) && !reaches(gx + 1, gy)) {
        placeStatue(gx - 1, gy);
        placeStatue(gx + 1, gy);
        ex = gx;
        ey = reaches(gx, gy - 1) ? gy - 1 : gy + 1;
    } else {
        placeStatue(gx, gy - 1);
        placeStatue(gx, gy + 1);
        ex = reaches(gx - 1, gy) ? gx - 1 : gx + 1;
        ey = gy;
    }
    std::vector<int> waypoints{ex, ey};
    int prev = ex;
    for (const Island* a = goal->parent; a; a = a->parent) {
        int nx = Island::tileOf(a->cx), ny = Island::tileOf(a->cy);
        // Going back from the goal, an ancestor is kept only if it lies more than WAYPOINT_GAP
        // columns left of the last one kept. Those passed over do not move prev, so a later
        // ancestor can still qualify.
        if (nx <= WAYPOINT_MIN_X || nx >= prev - WAYPOINT_GAP) continue;
        waypoints.insert(waypoints.end(), {nx, ny});
        prev = nx;
    }
    // The wisp starts at the centre of the cell to the right of the start: for start column 10,
    // that is the middle of column 11.
    wisp = std::make_shared<WillWisp>(startX() * CELL + CELL + HALF_CELL, startY() * CELL + HALF_CELL, waypoints);
}

void Woods1::placeStatue(int x, int y) {
    // A statue takes up two cells: its foot stands on (x, y) and its top goes on the cell above.
    placeTile(x, y - 1, tileAt(Tile::UPPER_ST + STATUE_TOP));
    placeTile(x, y, tileAt(Tile::UPPER_ST + STATUE_FOOT));
}

bool Woods1::pathfind(int x0, int y0, int x1, int y1) {
    return GridSearch::route(*this, x0, y0, x1, y1, tileAt(PATH), tileAt(FLOOR),
                             [this](const Node::Ptr& node) { drawPath(node); });
}

void Woods1::drawPath(const Node::Ptr& node) {
    // The route is a chain of parent links walked back from the given node. Going through
    // placeRoad rather than placing tiles directly is what turns water cells into bridges.
    for (const Node* n = node.get(); n; n = n->parent.get()) placeRoad(n->x, n->y, PATH);
}

std::optional<Area::Goal> Woods1::shownGoal() const {
    // Once the finale has swapped the trigger for the exit, the search finds nothing and the goal
    // is no longer shown.
    auto at = findMisc(TRIGGER);
    if (!at) return std::nullopt;
    return Goal{at->first, at->second, goalName};
}

bool Woods1::isPath(int32_t cell) const {
    // This is stricter than the base class test, which also accepts a lower tile of 0.
    // createIslandPaths relies on it to tell which sides of the goal a path reaches.
    return Tile::unpackLower(cell) == PATH || Tile::unpackUpper(cell, false) == Tile::BRIDGE;
}

void Woods1::enter(Followers&) {
    if (state != 0) return;
    // The state moves on even when there is no player to speak, so the opening is tried on the
    // first entry only.
    state = 1;
    if (Main::player) Main::openMenuLater(cutscenes::Talk::talk(playerSpeaker(), opening, nullptr));
}

std::shared_ptr<kit::DisplayObject> Woods1::getOverlay(AreaRenderer& view) {
    if (wisp) {
        // Aia's cell, or the way out that takes its place.
        wisp->target = findMisc(TRIGGER);
        if (!wisp->target) wisp->target = findMisc(EXIT);
        view.addChild(wisp);
    }
    return std::make_shared<Lights>(LIGHTS_PICTURE, WOODS1_LIGHTS_DEPTH,
                                    Lights::Options{.speed = LIGHTS_SPEED, .copies = LIGHTS_COPIES});
}

void Woods1::handleMisc(int m, Followers& party, int x, int y) {
    Area::handleMisc(m, party, x, y);
    if (m == TRIGGER)
        enterFinale(x, y);
    else if (m == EXIT)
        exitAt(x, y);
}

// The game is saved with the trigger still in place, so a load comes back before Aia.
void Woods1::enterFinale(int x, int y) {
    Main::autosave();
    // The exit takes the trigger's cell, so the finale cannot start twice, and the party comes
    // back to that same cell.
    placeMisc(x, y, EXIT);
    ropeX = x;
    ropeY = y;
    Main::playSFX("charge");
    Main::startMosaic();
    if (Main::instance) Main::instance->setView(std::make_shared<cutscenes::Scene15>(false), false);
}

void Woods1::write(kit::ByteArray& out) const {
    // The wisp's record comes first and has no marker of its own, so read must take the two parts
    // in the same order.
    wisp->write(out);
    Quest::write(out);
}

void Woods1::read(kit::ByteArray& in, int version) {
    wisp = WillWisp::read(in);
    Quest::read(in, version);
}

} // namespace world::quest
