#include "world/quest/Tomb2.h"

#include <cmath>

#include "Main.h"
#include "cutscenes/Scene1.h"
#include "cutscenes/Scene20.h"
#include "effects/Shake.h"
#include "kit/Random.h"
#include "world/Events.h"
#include "world/AreaRenderer.h"
#include "world/Cave.h"
#include "world/Followers.h"
#include "world/MiniMap.h"
#include "world/quest/DarknessFog.h"
#include "world/quest/Flash.h"
#include "world/quest/QuestBattle.h"
#include "world/quest/Tomb1.h"

namespace world::quest {

int Tomb2::WALL = -1, Tomb2::PATH = -1, Tomb2::WATER = -1;

const std::string Tomb2::starSign =
    "Only with the light of the northern and southern stars can the path to Death's Door be openend.";

namespace {
constexpr int WATER_OFFSET = 2, WALL_OFFSET = 5, PATH_OFFSET = 11;
constexpr double RIVER_BRANCHES = 5, RIVER_DENSITY = 0.015625;
constexpr int RIVER_DRIFT = 10;
constexpr int FLOOR = 1, WALL_FACE = 2;
constexpr int SEALED_TOP = 10, SEALED_BOTTOM = 11, OPEN_TOP = 70, OPEN_BOTTOM = 71;
constexpr int STEP_ABOVE = 2, BLOCK_ROWS = 4;
constexpr int SIGN_OFFSET = 97, PLATE_OFFSET = 133;
constexpr int VARIANT_OFFSET = 8, LATE_VARIANT_OFFSET = 6, BONES_OFFSET = 48, GRAVES_OFFSET = 71;
const std::vector<double> VARIANTS{8, 1, 1, 1, 1};
const std::vector<double> PUDDLES{8, 1};
const std::vector<double> RUBBLE{6, 1, 0.5};
const std::vector<double> BONES{8, 1, 1, 1, 1, 0, 0, 0, 8, 1, 0, 0, 0, 0, 0, 1};
const std::vector<double> GRAVES{8, 1, 1, 0, 0, 0.5, 0, 0.5, 0, 2, 0, 0, 0, 0.5, 0, 0, 0, 16};
const std::vector<double> LATE_VARIANTS{8, 2, 2};
constexpr int ALTAR_PICTURE = 10;
constexpr double ALTAR_RAISE = 0.375;
constexpr int SHAKE_TIME = 20, SHAKE_POWER = 10;
constexpr int FLASH_SPEED = 4;

// The river crossings block the object passes only: the flag lives in the shared tile
// table, so it is put back however the passes end.
class RiverCrossingsBlocked {
public:
    RiverCrossingsBlocked() : tile(*Tile::list.at(Tomb2::RIVER_PATH)), was(tile.blocking) { tile.blocking = true; }
    ~RiverCrossingsBlocked() { tile.blocking = was; }
    RiverCrossingsBlocked(const RiverCrossingsBlocked&) = delete;
    RiverCrossingsBlocked& operator=(const RiverCrossingsBlocked&) = delete;

private:
    Tile& tile;
    bool was;
};
} // namespace

int Tomb2::wallTile() {
    if (WALL == -1) {
        WATER = Tile::AUTOTILE_ANIM_ST + WATER_OFFSET;
        WALL = Tile::AUTOTILE_ST + WALL_OFFSET;
        PATH = Tile::AUTOTILE_ST + PATH_OFFSET;
    }
    return WALL;
}

Tomb2::Tomb2(std::shared_ptr<Events> events) : WalledQuest(wallTile(), std::move(events)) {}

std::shared_ptr<kit::DisplayObject> Tomb2::getOverlay(AreaRenderer& view) {
    return std::make_shared<DarknessFog>(view);
}

std::shared_ptr<kit::DisplayObject> Tomb2::getBackground(AreaRenderer& view) {
    if (view.minimap) view.minimap->visible = false;
    return nullptr;
}

void Tomb2::generate() {
    carve();
    // Without both side rooms an altar would be missing and the door could never open.
    while (!drewCircle(ROOM_BELOW) || !drewCircle(ROOM_ABOVE)) {
        clearMap();
        carve();
    }
}

// The doorway block above the step at (x, y): three columns of wall, four rows high.
void Tomb2::buildDoorway(int x, int y) {
    placeTile(x, y, tileAt(PATH));
    for (int row = y - 1; row >= y - BLOCK_ROWS; --row)
        for (int col : {x, x - 1, x + 1}) setTileMask(col, row, tileAt(WALL).pack(0));
}

void Tomb2::carve() {
    int sx = startX(), sy = startY();
    int river = static_cast<int>(std::floor(getTileWidth() * kit::random()));
    placeRoads(WATER, river, 0, 0, RIVER_DRIFT, false, {.branches = RIVER_BRANCHES, .density = RIVER_DENSITY});
    createPaths({.lane = FLOOR, .path = PATH, .edge = WALL});
    buildDoorway(sx, sy - STEP_ABOVE);
    Cave::placeRiver(*this);
    if (events) events->initEvents = &Tomb2::createRiver;
    createWalls(WALL, WALL_FACE, FLOOR,
                {.altChance = 0.3, .specialChance = 0.5, .variant = 0,
                 .onFace = [this](int fx, int fy) { Tomb1::placeWallEvents(*this, fx, fy); }});
    const Tile& floor = tileAt(FLOOR);
    drawFloor(floor, VARIANTS, Tile::AUTOTILE_ST + VARIANT_OFFSET);
    drawFloor(floor, PUDDLES, WATER);
    {
        RiverCrossingsBlocked blocked;
        drawObjects(RUBBLE, FLOOR);
        drawObjects(BONES, Tile::UPPER_ST + BONES_OFFSET);
        drawObjects(GRAVES, Tile::UPPER_ST + GRAVES_OFFSET);
    }
    drawFloor(floor, LATE_VARIANTS, Tile::AUTOTILE_ST + LATE_VARIANT_OFFSET);
    int doorY = sy - STEP_ABOVE - 1;
    setTileMask(sx, doorY, tileAt(OPEN_BOTTOM).pack(0));
    setTileMask(sx, doorY - 1, tileAt(OPEN_TOP).pack(0));
    placeTile(sx + 1, doorY - 1, tileAt(Tile::TORCH));
    placeMisc(sx, doorY, EXIT);
    setTileMask(endX, endY - 1, tileAt(SEALED_BOTTOM).pack(0));
    setTileMask(endX, endY - 2, tileAt(SEALED_TOP).pack(0));
    placeTile(endX - 1, endY - 1, tileAt(Tile::UPPER_ST + SIGN_OFFSET));
    placeMisc(endX - 1, endY - 1, STAR_SIGN);
    placeMisc(endX, endY, PLATE);
    placeTile(endX, endY, tileAt(Tile::UPPER_ST + PLATE_OFFSET));
    placeTile(endX + 1, endY - 2, tileAt(Tile::TORCH));
}

// The underground river turns to water once the event set fills the map, but where it
// crosses a path it stays a crossing: as water everywhere it would cut the doorway off from
// the altars and the plate.
void Tomb2::createRiver(Area& area, std::vector<int>& list) {
    const Tile& mark = Tile::at(Cave::RIVER_MARK);
    Cave::myReplace(area, mark, mark, Tile::at(area.getWater()));
    Cave::dropWater(area, list);
}

void Tomb2::addCircle(int x, int y, int kind) {
    if (kind == ROOM_BELOW || kind == ROOM_ABOVE) {
        placeMisc(x, y, kind - ROOM_BELOW);
        placeTile(x, y - 1, tileAt(Tile::TORCH_OFF));
    } else if (kind == END) {
        buildDoorway(x, y - STEP_ABOVE);
        endX = x;
        endY = y - STEP_ABOVE;
    }
}

void Tomb2::renderMisc(int m, Tile::DrawList& list, ChunkData*, int x, int y) const {
    if (m != SOUTH_ALTAR && m != NORTH_ALTAR) return;
    list.insert(list.end(), {Main::TILE_SIZE * x + 0.5, Main::TILE_SIZE * (y - ALTAR_RAISE) + 0.5,
                             static_cast<double>(miscPicture(ALTAR_PICTURE))});
}

void Tomb2::handleMisc(int m, Followers& party, int x, int y) {
    Area::handleMisc(m, party, x, y);
    switch (m) {
    case SOUTH_ALTAR:
    case NORTH_ALTAR:
        if (state & (1 << m)) return;
        state |= 1 << m;
        return handleAltar(m, party, x, y);
    case EXIT: return exit(party);
    case DEATHS_DOOR: return enterDeathsDoor(x, y);
    case STAR_SIGN:
        Main::openMenuLater(cutscenes::Scene1::createDialog(starSign, nullptr));
        return;
    case PLATE:
        if ((state & BOTH_ALTARS) == BOTH_ALTARS) {
            placeEvent(x, y, -1);
            openExit(x, y, &party);
        }
        if (Main::instance) Main::instance->getInner()->addChild(std::make_shared<Flash>(nullptr, FLASH_SPEED));
        return;
    default: return;
    }
}

void Tomb2::handleAltar(int which, Followers& party, int x, int y) {
    std::weak_ptr<Area> self = weak_from_this();
    int cx = party.tileX(), cy = party.tileY();
    int n = static_cast<int>(events->enemy_groups.size());
    QuestBattle::start(*this, *events->enemy_groups.at(n - 2 + which),
                       {.onVictory = [self] { if (auto a = self.lock()) a->events->openBox(true); },
                        .then = [self, cx, cy] {
                            auto a = self.lock();
                            if (!a || !Main::instance) return;
                            Main::instance->enterArea(a, cx, cy);
                            Main::playSFX("fire");
                        }});
    placeTile(x, y - 1, tileAt(Tile::TORCH));
}

void Tomb2::openExit(int x, int y, Followers* party) {
    setTileMask(x, y - 1, tileAt(OPEN_BOTTOM).pack(0));
    setTileMask(x, y - 2, tileAt(OPEN_TOP).pack(0));
    placeMisc(x, y - 1, DEATHS_DOOR);
    // Without a view to shake there is nothing to wait for: no pause token.
    if (!party || !party->area) return;
    Main::pause(nullptr);
    std::weak_ptr<AreaRenderer> view = party->area->sharedAs<AreaRenderer>();
    Shake::start(party->area->tiles, {.ct = SHAKE_TIME, .power = SHAKE_POWER, .onEnd = [view] {
                                          if (auto v = view.lock()) v->refreshChunks();
                                          Main::unpause(nullptr);
                                      }});
    Main::playSFX("earthquake");
}

void Tomb2::enterDeathsDoor(int x, int y) {
    Main::autosave();
    placeMisc(x, y, EXIT);
    ropeX = x;
    ropeY = y + 1;
    Main::playSFX("travel");
    Main::startMosaic();
    auto self = std::static_pointer_cast<Area>(shared_from_this());
    if (Main::instance)
        Main::instance->setView(std::make_shared<cutscenes::Scene20>(self), false);
}

} // namespace world::quest
