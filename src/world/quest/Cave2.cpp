#include "world/quest/Cave2.h"

#include <cmath>

#include "Item.h"
#include "Main.h"
#include "cutscenes/Scene1.h"
#include "cutscenes/Scene17.h"
#include "kit/Random.h"
#include "world/quest/Darkness.h"
#include "world/AreaRenderer.h"
#include "world/MiniMap.h"

namespace world::quest {

int Cave2::WALL = -1, Cave2::WATER = -1;

const std::array<std::string, 7> Cave2::dialog{
    "Welcome, welcome! I am a very wealthy salesman, and I have torches to light your way in the dark!",
    "Where in these caves can I find the Goddess?",
    "I have not gone deep myself, it is far too dark. I would guess far to the east. Take plenty of torches!",
    "Have we met before?",
    "No, but I have a twin brother who lives in the swamp.",
    "A twin brother?!",
    "He is a Crazy Gnoll too, and he sells boards in a swamp. Boards in a swamp sell worse than torches in a "
    "dark cave!",
};

const std::string Cave2::remark =
    "This cave is so dark! How am I supposed to find the Goddess in here, let alone defeat her?";

const std::string Cave2::rivalNote =
    "$rival was here! Sorry, $name, but I have already beaten this quest, and I am qualified for the tournament.";

const QuestSeller::Goods Cave2::seller{.item = TORCH_ITEM,
                                       .price = 20,
                                       .label = "Buy Torches",
                                       .dialog = Cave2::dialog.data(),
                                       .questions = {{{1, 2}, {3, 4}, {5, 6}}},
                                       .counterMask = QUESTIONS_MASK};

namespace {
constexpr int WATER_OFFSET = 2, WALL_OFFSET = 5;
constexpr double RIVER_BRANCHES = 5, RIVER_DENSITY = 0.015625;
constexpr int RIVER_DRIFT = 10, RIVERS = 2;
constexpr int FLOOR = 1, WALL_FACE = 2;
constexpr int OPEN_TOP = 70, OPEN_BOTTOM = 71;
constexpr int STEP_ABOVE = 2, BLOCK_ROWS = 4;
constexpr int VARIANT_OFFSET = 8, LATE_VARIANT_OFFSET = 6, ROCKS_OFFSET = 48, MARKER_PICTURE = 51;
const std::vector<double> VARIANTS{8, 1, 1, 1};
const std::vector<double> POOLS{8, 1};
const std::vector<double> STONES{6, 1, 0.5};
const std::vector<double> ROCKS{6, 1, 1, 2, 2, 0.25, 0.25, 0, 0, 2, 0, 0.25, 0, 0, 0, 2};
const std::vector<double> LATE_VARIANTS{8, 4, 2};
constexpr int SIGN_PICTURE = 9, SALESMAN_PICTURE = 16;
constexpr double RAISE = 0.25;
} // namespace

int Cave2::wallTile() {
    if (WALL == -1) {
        WATER = Tile::AUTOTILE_ANIM_ST + WATER_OFFSET;
        WALL = Tile::AUTOTILE_ST + WALL_OFFSET;
    }
    return WALL;
}

Cave2::Cave2(std::shared_ptr<Events> events) : WalledQuest(wallTile(), std::move(events)) {}

std::shared_ptr<kit::DisplayObject> Cave2::getOverlay(AreaRenderer& view) { return std::make_shared<Darkness>(view); }

std::shared_ptr<kit::DisplayObject> Cave2::getBackground(AreaRenderer& view) {
    if (view.minimap) view.minimap->visible = false;
    return nullptr;
}

void Cave2::generate() {
    int sx = startX(), sy = startY(), W = getTileWidth();
    for (int r = 0; r < RIVERS; ++r) {
        int x = static_cast<int>(std::floor(kit::random() * W));
        placeRoads(WATER, x, 0, 0, RIVER_DRIFT, false, {.branches = RIVER_BRANCHES, .density = RIVER_DENSITY});
    }
    createPaths({.lane = FLOOR, .path = PATH, .edge = WALL}, {.gap = true});
    placeTile(sx, sy - STEP_ABOVE, tileAt(PATH));
    for (int y = sy - STEP_ABOVE - 1; y >= sy - STEP_ABOVE - BLOCK_ROWS; --y)
        for (int x : {sx - 1, sx, sx + 1}) setTileMask(x, y, tileAt(WALL).pack(0));
    createWalls(WALL, WALL_FACE, FLOOR, {.altChance = 0.3, .specialChance = 0.5, .variant = 0});
    const Tile& floor = tileAt(FLOOR);
    drawFloor(floor, VARIANTS, Tile::AUTOTILE_ST + VARIANT_OFFSET);
    drawFloor(floor, POOLS, WATER);
    drawObjects(STONES, Tile::UPPER_ST);
    drawObjects(ROCKS, Tile::UPPER_ST + ROCKS_OFFSET);
    replace(tileAt(PATH), floor);
    drawFloor(floor, LATE_VARIANTS, Tile::AUTOTILE_ST + LATE_VARIANT_OFFSET);
    int doorY = sy - STEP_ABOVE - 1;
    setTileMask(sx, doorY, tileAt(OPEN_BOTTOM).pack(0));
    setTileMask(sx, doorY - 1, tileAt(OPEN_TOP).pack(0));
    placeMisc(sx, doorY, EXIT);
    setTileMask(endX, endY - 1, tileAt(OPEN_BOTTOM).pack(0));
    setTileMask(endX, endY - 2, tileAt(OPEN_TOP).pack(0));
    placeMisc(endX, endY - 1, GODDESS);
    placeTile(sx + 1, doorY - 1, tileAt(Tile::TORCH));
    placeItem(sx, sy - STEP_ABOVE, TORCH_ITEM);
    placeMisc(sx + 1, sy - STEP_ABOVE, SALESMAN);
    placeMisc(sx - 1, sy - STEP_ABOVE, MARKER);
}

void Cave2::addCircle(int x, int y, int kind) {
    int items = static_cast<int>(Item::list.size());
    switch (kind) {
    case END:
        placeTile(x, y - STEP_ABOVE, tileAt(PATH));
        for (int row = y - STEP_ABOVE - 1; row >= y - STEP_ABOVE - BLOCK_ROWS; --row)
            for (int col : {x - 1, x, x + 1}) setTileMask(col, row, tileAt(WALL).pack(0));
        endX = x;
        endY = y - STEP_ABOVE;
        return;
    case ROOM_BELOW: placeItem(x, y, items + LOWER_ROOM_EQUIPMENT); return;
    case ROOM_ABOVE: placeItem(x, y, items + UPPER_ROOM_EQUIPMENT); return;
    default: return;
    }
}

void Cave2::renderMisc(int m, Tile::DrawList& list, ChunkData*, int x, int y) const {
    int cell = m == NOTE       ? miscPicture(SIGN_PICTURE)
               : m == SALESMAN ? miscPicture(SALESMAN_PICTURE)
               : m == MARKER   ? Main::getTile(Tile::UPPER_ST + MARKER_PICTURE)
                               : -1;
    if (cell < 0) return;
    list.insert(list.end(), {Main::TILE_SIZE * x + 0.5, Main::TILE_SIZE * (y - RAISE) + 0.5, double(cell)});
}

void Cave2::update() {
    if (state & DONE) return;
    if (!isCompleteAt(VOLCANO_POINT)) return;
    state |= REMARKED | DONE;
    int goddess = layout().firstMisc() + GODDESS;
    for (int x = 0; x < getTileWidth(); ++x)
        for (int y = 0; y < getTileHeight(); ++y) {
            if (Tile::unpackEvent(getTile(x, y)) - 1 != goddess) continue;
            placeMisc(x, y, EXIT);
            placeMisc(startX() - 1, startY() - STEP_ABOVE, NOTE);
            return;
        }
}

void Cave2::enter(Followers&) {
    if ((state & REMARKED) || !Main::player) return;
    state |= REMARKED;
    int me = playerSpeaker();
    Main::openMenuLater(cutscenes::Scene1::talk(me, remark, nullptr));
}

void Cave2::handleMisc(int m, Followers& party, int x, int y) {
    Area::handleMisc(m, party, x, y);
    switch (m) {
    case GODDESS: {
        Main::autosave();
        placeMisc(x, y, EXIT);
        ropeX = x;
        ropeY = y + 1;
        state |= DONE;
        cutscenes::EncounterScene::show(std::make_shared<cutscenes::Scene17>(shared_from_this()));
        return;
    }
    case EXIT: return exit(party);
    case NOTE: return showQuestComplete();
    case SALESMAN: return QuestSeller::talk(*this, seller);
    default: return;
    }
}

void Cave2::showQuestComplete() {
    if (!Main::instance) return;
    Main::instance->getInner()->addChild(Main::messageBox(cutscenes::Scene1::substitute(rivalNote)));
}

} // namespace world::quest
