/*
 * Draws the fields in a fixed order: corridor, cliff rings and grass band with its islands, then
 * routes, trap chests, floor dressing and a last check that the chests leave a way through. The
 * islands list links the first two stages: addIsland fills it while the band is cut, and
 * createIslandPaths uses it up. Routes are marked with the crossing tile, which later steps test
 * to keep ponds and patches off them. Guard groups are placed separately, by a hook given to the
 * event set.
 */
#include "world/quest/Field1.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "kit/Random.h"
#include "model/FollowerType.h"
#include "shell/Main.h"
#include "world/EventLayout.h"
#include "world/Events.h"
#include "world/quest/Sky1.h"

namespace world::quest {

int Field1::PATH = -1, Field1::WATER = -1;

namespace {
constexpr int FIELD1_PATH_OFFSET = 2, BAND_OFFSET = 23, FIELD1_VARIANT_OFFSET = 4, CLIFF_OFFSET = 32;
constexpr int CROSSING_OFFSET = 1;  // above Tile::BRIDGE
constexpr int FIELD1_FLOOR = 0;
// The rings: the outermost is 2 * OUTER_E wide and OUTER_E tall from row OUTER_TOP; each
// next one is RING_STEP_E smaller and starts RING_STEP_TOP rows lower.
constexpr int RINGS = 6, OUTER_E = 60, OUTER_TOP = 2, RING_STEP_E = 10, RING_STEP_TOP = 5;
// distance(): the hill's reach from its centre, in columns and rows.
constexpr double HILL_REACH_X = 60, HILL_REACH_Y = 30;
constexpr int ISLAND_WALK = 100;
constexpr double LATER_GATE_CHANCE = 0.25;  // a later one of the last islands takes over as gate
constexpr int FIRST_BIG_OBJECT = 35, LAST_BIG_OBJECT = 46;  // placements of many-cell objects
constexpr int GUARD_BANDS = 3, GUARD_BAND_SCALE = 4;
const std::vector<double> ISLANDS{2, 1};
const std::vector<double> FIELD1_PONDS{8, 1};
const std::vector<double> FIELD1_VARIANTS{8, 2};
const std::vector<double> FIELD1_OBJECTS{8, 1, 1, 0, 1, 1, 1, 1, 1, 1, 0, 1, 0, 1, 1, 0,
                                         0, 0.5, 0, 0, 0.5, 1, 0, 0, 0, 0.5, 0, 0, 0, 1};
const std::vector<double> LAST_PATCHES{8, 2, 2, 1, 2};
} // namespace

void Field1::pathTiles() {
    if (PATH != -1) return;
    PATH = Tile::AUTOTILE_ST + FIELD1_PATH_OFFSET;
    WATER = Tile::AUTOTILE_ANIM_ST;
}

const Tile& Field1::bandTile() { return Tile::at(Tile::AUTOTILE_ST + BAND_OFFSET); }
const Tile& Field1::crossingTile() { return Tile::at(Tile::BRIDGE + CROSSING_OFFSET); }

// The comma expression resolves the static tile numbers before the base class is built. The
// parameter has been moved from by the time the body runs, so the hook is set through
// this->events.
Field1::Field1(std::shared_ptr<Events> events) : WalledQuest((pathTiles(), FIELD1_FLOOR), std::move(events)) {
    if (this->events) this->events->initEvents = placeGroups;
}

// ---- The map ----

void Field1::generate() {
    // Seven islands are the least accepted, six roots and one for the gate. If every try falls
    // short, the last layout is kept and createIslandPaths copes with it.
    for (int layout = 0; layout < MAX_LAYOUTS; ++layout) {
        if (layout > 0) clearMap();
        drawLayout();
        if (islands.size() > static_cast<size_t>(ROOTS)) break;
    }
    createIslandPaths();
    islands.clear();
    const auto chests = placeTrapChests();
    dressFloor();
    keepTheWayPast(chests);
}

// The corridor goes down before the rings, because cliff parts refused on it leave the gates open.
// It ends at the captain, so the rings' east sides stay closed.
void Field1::drawLayout() {
    int sy = startY();
    const Tile& path = tileAt(PATH);
    for (int x = CORRIDOR_X; x <= CAPTAIN_X; ++x) setTileMask(x, sy, path.pack(0));
    placeMisc(CAPTAIN_X, sy, CAPTAIN);
    // Ring 0 starts at column 192 - 60 = 132 and fills rows 2 to 61; ring 5 starts at 182 and
    // fills rows 27 to 36. The west edges are the columns in GATES, so these constants must change
    // together.
    for (int k = 0; k < RINGS; ++k) {
        int e = OUTER_E - k * RING_STEP_E;
        drawCliff2(Tile::UPPER_ST + CLIFF_OFFSET, HILL_X - e, OUTER_TOP + k * RING_STEP_TOP, 2 * e, e);
    }
    int32_t band = bandTile().pack(0);
    for (int y = 0; y < getTileHeight(); ++y)
        for (int x = BAND_FIRST; x <= BAND_LAST; ++x) setTileMask(x, y, band);
    islands.clear();
    drawFloor(bandTile(), ISLANDS, FIELD1_FLOOR,
              {.minX = BAND_FIRST + 1,
               .maxX = BAND_LAST,
               .test = [this](int x, int y, const Tile& t, bool b) { return isSurrounded(x, y, t, b); },
               .onPatch = [this](const Tile& t, std::vector<int>& cells) { addIsland(t, cells); },
               .size = ISLAND_WALK});
}

// May return fewer than two cells when road heads run out, and none without an event set.
// keepTheWayPast relies on the latter, as an empty list stops it before it touches events.
std::vector<std::pair<int, int>> Field1::placeTrapChests() {
    std::vector<std::pair<int, int>> chests;
    if (!events) return chests;
    std::vector<int>& heads = events->heads;
    int count = static_cast<int>(heads.size() / 2);
    for (int k = 0; k < TRAP_CHESTS && count > 0; ++k) {
        auto [x, y] = Events::drawTile(heads, count);
        placeItem(x, y, Events::eventId(EventLayout::UNIQUE_CHEST + TRAP_CHEST));
        chests.emplace_back(x, y);
    }
    return chests;
}

// A chest stays where it stood once opened, so one that the ponds, patches and objects
// closed in on can cut the fields in two for good: on the band's last route to the hill
// it kept the captain and his book out of reach. When the chests keep the party from the
// corridor up the hill, each is put back only where it leaves the way open.
void Field1::keepTheWayPast(const std::vector<std::pair<int, int>>& chests) {
    if (chests.empty() || reachesCorridor()) return;
    // A cell stores its event plus one, with 0 for none. That is why event - 1 goes back in below
    // and -1 clears a cell. One reading serves all chests, as they share one event.
    const int event = Tile::unpackEvent(getTile(chests.front().first, chests.front().second));
    for (auto [x, y] : chests) placeEvent(x, y, -1);
    // If the way is still shut with every chest lifted, the chests are not the cause and all of
    // them return.
    const bool chestsCut = reachesCorridor();
    // Chests are tried in turn alongside those already kept. If two block the way only together,
    // the first stays and the second goes.
    for (auto [x, y] : chests) {
        placeEvent(x, y, event - 1);
        if (chestsCut && !reachesCorridor()) placeEvent(x, y, -1);
    }
}

bool Field1::reachesCorridor() {
    const std::vector<int> cells = events->createAccessibilityMap(*this);
    for (size_t i = 0; i + 1 < cells.size(); i += 2)
        if (cells[i] == CORRIDOR_X && cells[i + 1] == startY()) return true;
    return false;
}

// Ponds and variants are laid while the corridor still carries PATH, which isFloor refuses. Only
// afterwards does it become plain floor, and the last patches are drawn without that test.
void Field1::dressFloor() {
    const Tile& floor = tileAt(FIELD1_FLOOR);
    FloorOptions patches{.test = [this](int x, int y, const Tile& t, bool e) { return isFloor(x, y, t, e); }};
    drawFloor(floor, FIELD1_PONDS, WATER, patches);
    drawFloor(floor, FIELD1_VARIANTS, Tile::AUTOTILE_ST + FIELD1_VARIANT_OFFSET, patches);
    drawObjects(FIELD1_OBJECTS, Tile::UPPER_ST);
    replace(tileAt(PATH), floor);
    Sky1::removePath(*this, bandTile(), true);
    drawFloor(floor, LAST_PATCHES, Tile::AUTOTILE_ST);
}

// Demanding grass on all sides keeps at least one cell of it between islands and along the band's
// edges: at column 111 the neighbour in 112 is not grass, so the cell is refused. Columns are not
// range-checked here; the limits given to drawFloor keep them inside the map.
bool Field1::isSurrounded(int x, int y, const Tile& tile, bool) const {
    for (int dy : {0, -1, 1}) {
        if (y + dy < 0 || y + dy >= getTileHeight()) continue;
        for (int dx : {0, -1, 1})
            if (!tile.is(getTile(x + dx, y + dy))) return false;
    }
    return true;
}

// The centre is the mean of the cells, so (30, 10) and (32, 12) give (31, 11); for a crooked patch
// it can lie outside the patch. The early return avoids dividing by zero.
void Field1::addIsland(const Tile& tile, const std::vector<int>& cells) {
    size_t n = cells.size() / 2;
    if (n == 0) return;
    double sx = 0, sy = 0;
    for (size_t i = 0; i < n; ++i) {
        int x = cells[2 * i], y = cells[2 * i + 1];
        setTileMask(x, y, tile.pack(getTile(x, y)));
        sx += x;
        sy += y;
    }
    islands.push_back(std::make_shared<Island>(sx / static_cast<double>(n), sy / static_cast<double>(n)));
}

void Field1::placeCliff(int x, int y, int id) {
    // What gets written is the tile canPlace answers, not necessarily id; on null the cell keeps
    // its content and the refusal is traced.
    if (const Tile* t = canPlace(tileAt(id), x, y)) {
        setTileMask(x, y, t->pack(getTile(x, y)));
        return;
    }
    Main::_trace("Tile Error: drawCliff " + std::to_string(x) + ", " + std::to_string(y));
}

void Field1::drawCliff2(int id, int x, int y, int w, int h) {
    // The values are offsets from id, so this order must match the order of the tiles in the
    // sheet.
    enum Part { TOP_LEFT = 0, TOP, TOP_RIGHT, LEFT, RIGHT, BOTTOM_LEFT, BOTTOM, BOTTOM_RIGHT };
    int right = x + w - 1, bottom = y + h - 1;
    placeCliff(x, y, id + TOP_LEFT);
    placeCliff(right, y, id + TOP_RIGHT);
    placeCliff(x, bottom, id + BOTTOM_LEFT);
    placeCliff(right, bottom, id + BOTTOM_RIGHT);
    for (int i = x + 1; i <= right - 1; ++i) {
        placeCliff(i, y, id + TOP);
        placeCliff(i, bottom, id + BOTTOM);
    }
    for (int j = y + 1; j <= bottom - 1; ++j) {
        placeCliff(x, j, id + LEFT);
        placeCliff(right, j, id + RIGHT);
    }
}

// A crossing needs its own test because the floor can still show beneath it. Events matter only
// when noEvent is set.
bool Field1::isFloor(int x, int y, const Tile& tile, bool noEvent) const {
    int32_t cell = getTile(x, y);
    if (!tile.is(cell) || crossingTile().is(cell)) return false;
    int placement = tileAt(Tile::unpackUpper(cell, false)).placement;
    if (placement >= FIRST_BIG_OBJECT && placement <= LAST_BIG_OBJECT) return false;
    return !noEvent || Tile::unpackEvent(cell) == 0;
}

// The corridor up the hill counts only until dressFloor turns its PATH cells into floor.
bool Field1::isPath(int32_t cell) const {
    return Tile::unpackLower(cell) == PATH || crossingTile().is(cell);
}

// Falls from 1 at the hill's centre to 0 at its edge and beyond, using the larger of the two axis
// shares: column 162 in the start row is 30 / 60 away and gives 0.5.
double Field1::distance(int x, int y) const {
    double d = std::max(std::abs(x - HILL_X) / HILL_REACH_X, std::abs(y - startY()) / HILL_REACH_Y);
    return d > 1 ? 0 : 1 - d;
}

// ---- Routes ----

void Field1::createIslandPaths() {
    // Islands are taken from the back of the sorted list, so the six last in that order become the
    // roots.
    std::sort(islands.begin(), islands.end(), [](const auto& a, const auto& b) { return Island::sortX(*a, *b) < 0; });
    std::vector<std::shared_ptr<Island>> roots;
    while (roots.size() < static_cast<size_t>(ROOTS) && !islands.empty()) {
        roots.push_back(islands.back());
        islands.pop_back();
    }
    std::shared_ptr<Island> gate;
    while (!islands.empty()) {
        std::shared_ptr<Island> island = islands.back();
        islands.pop_back();
        Island* nearest = nullptr;
        double best = 1000;
        // An island joins the root closest to it in rows alone; columns play no part in the
        // choice.
        for (const auto& root : roots)
            if (double d = std::abs(root->cy - island->cy); d < best) {
                best = d;
                nearest = root.get();
            }
        if (nearest) nearest->insert(island);
        // Tested after the pop, so an island qualifies when at most eight remain. The first to
        // qualify becomes the gate, and each later one replaces it with a chance of 1 in 4.
        bool candidate = islands.size() <= static_cast<size_t>(GATE_CANDIDATES);
        if (candidate && (!gate || kit::random() < LATER_GATE_CHANCE)) gate = island;
    }
    // This must wait until all islands are inserted, as later ones may have been hung below the
    // gate, and must come before createPaths draws the routes.
    if (gate) {
        // Islands that hung below the gate are cut off: they get no route.
        gate->children.clear();
        gate->closed = true;
    }
    for (const auto& root : roots) root->createPaths(*this, nullptr);
    // With six islands or fewer there is no gate, and the route to the hill begins at the party's
    // start instead.
    int fromX = gate ? Island::tileOf(gate->cx) : startX(), fromY = gate ? Island::tileOf(gate->cy) : startY();
    pathfind(fromX, fromY, CORRIDOR_X, startY());
}

bool Field1::pathfind(int x0, int y0, int x1, int y1) {
    return doPathfind(*this, x0, y0, x1, y1, crossingTile(), tileAt(FIELD1_FLOOR),
                      [this](const Node::Ptr& node) { drawPath(node); });
}

// Walks the parent links from the route's end to its start, marking both ends. The crossing is
// packed onto the cell's present value rather than onto 0.
void Field1::drawPath(const Node::Ptr& node) {
    const Tile& crossing = crossingTile();
    for (const Node* n = node.get(); n; n = n->parent.get())
        setTileMask(n->x, n->y, crossing.pack(getTile(n->x, n->y)));
}

bool Field1::doPathfind(const Area& area, int x0, int y0, int x1, int y1, const Tile& freeTile, const Tile& cheapTile,
                        const GridSearch::Found& onFound) {
    return GridSearch::route(area, x0, y0, x1, y1, freeTile, cheapTile, onFound);
}

// ---- Events ----

void Field1::placeGroups(Area& area, std::vector<int>& cells) {
    int y = area.startY();
    for (int x : GATES) {
        // Squads grow toward the top: the gates from 132 to 182 get bands 0, 0, 1, 2, 2 and 3. The
        // last would be 3.33 before the cap and rounding. The random part varies the strength
        // within a band.
        int band = static_cast<int>(std::floor(std::min<double>(GUARD_BANDS, GUARD_BAND_SCALE * area.distance(x, y))));
        area.placeEnemyGroup(x, y, static_cast<int>(std::floor((kit::random() + band) * Events::BAND_SIZE)));
    }
    // Runs backwards so that removing a pair cannot make the loop skip one not yet tested; an
    // empty list ends it at once.
    for (size_t i = cells.size() / 2; i-- > 0;)
        if (Tile::unpackEvent(area.getTile(cells[2 * i], cells[2 * i + 1])) != 0) takePair(cells, i);
}

void Field1::renderMisc(int m, Tile::DrawList& list, ChunkData*, int x, int y) const {
    constexpr double RAISE = 0.25;
    // Other misc numbers, or a follower list too short for the captain's kind, leave the draw list
    // untouched.
    if (m != CAPTAIN || static_cast<size_t>(CAPTAIN_KIND) >= FollowerType::list.size()) return;
    list = FollowerType::list[CAPTAIN_KIND]->draw(Main::TILE_SIZE * x + 0.5, Main::TILE_SIZE * (y - RAISE) + 0.5,
                                                  std::move(list));
}

} // namespace world::quest
