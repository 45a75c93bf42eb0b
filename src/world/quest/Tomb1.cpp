/*
 * Builds the ghost's maze, draws its objects and greets the player; the talks and battles run in
 * the class's other methods. generate() runs carve(), which cuts rivers and lanes first and adds
 * walls, dressing and the sealed door afterwards, while addCircle() fills the rooms with altars.
 * The ghost's cell ties the parts together: update() looks it up to place the note and open the
 * exit. Progress lives in the bits of `state`, which update() and enter() test before they act.
 */
#include "world/quest/Tomb1.h"


#include "cutscenes/Talk.h"
#include "kit/Random.h"
#include "shell/Fog.h"
#include "shell/Main.h"
#include "world/Dressing.h"
#include "world/SectionTiles.h"
#include "world/TilePixels.h"

namespace world::quest {

int Tomb1::WALL = -1, Tomb1::PATH = -1, Tomb1::WATER = -1;

namespace {
constexpr world::SectionTiles TOMB1_TILES{.waterOffset = world::SectionTiles::ROCK_WATER,
                                          .wallOffset = world::SectionTiles::ROCK_WALL,
                                          .pathOffset = world::SectionTiles::TOMB_PATH};
constexpr double TOMB1_FOG_ALPHA = 0.5;
constexpr int FOG_WIDTH = 320, FOG_HEIGHT = 224;
constexpr int TOMB1_WALL_FACE = 2;
constexpr int GHOST_ROWS_ABOVE = 2;
constexpr int PLAIN_WALL_LAST = 9;
constexpr double TORCH_CHANCE = 0.1, DECORATION_CHANCE = 0.1;
constexpr int DECORATION_OFFSET = 98, DECORATION_PICTURE = 51;
// Misc pictures and how far above its cell each stands.
constexpr int TOMB1_SIGN_PICTURE = 9, TOMB1_ALTAR_PICTURE = 10, GHOST_PICTURE = 11;
constexpr double TOMB1_ALTAR_RAISE = 0.375;
} // namespace

// Static, because the constructor needs the wall tile for its base class before the object exists.
// The same call hands resolve() the three tile numbers that start at -1.
int Tomb1::wallTile() { return TOMB1_TILES.resolve(WATER, WALL, &PATH); }

Tomb1::Tomb1(std::shared_ptr<Events> events) : WalledQuest(wallTile(), std::move(events)) {}

std::shared_ptr<kit::DisplayObject> Tomb1::getOverlay(AreaRenderer&) {
    return std::make_shared<Fog>(TOMB1_FOG_ALPHA, FOG_WIDTH, FOG_HEIGHT);
}

void Tomb1::generate() {
    // Without both side rooms an altar would be missing and the ghost could never open the way.
    carveWithBothRooms([this] { carve(); });
}

void Tomb1::carve() {
    int sx = startX(), sy = startY();
    placeRivers(WATER, 1);
    createPaths({.lane = FLOOR, .path = PATH, .edge = WALL});
    // With the start in row 10 the ghost stands in row 8 and the sealed door in row 7, the cell
    // openExit() later reaches as the ghost's row minus one.
    int ghostY = sy - GHOST_ROWS_ABOVE;
    buildDoorway(sx, ghostY, WALL);
    placeMisc(sx, ghostY, GHOST);
    placeMisc(sx - 1, ghostY, DECORATION);
    createWalls(WALL, TOMB1_WALL_FACE, FLOOR,
                {.altChance = 0.3, .specialChance = 0.5, .variant = 0,
                 .onFace = [this](int fx, int fy) { placeWallEvents(*this, fx, fy); }});
    world::Dressing::tomb(WATER).apply(*this);
    placeDoor(sx, ghostY - 1, SEALED_BOTTOM, SEALED_TOP);
}

void Tomb1::addCircle(int x, int y, int kind) {
    int misc = kind == END ? ALTAR_END : kind == ROOM_BELOW ? ALTAR_BELOW : kind == ROOM_ABOVE ? ALTAR_ABOVE : -1;
    if (misc < 0) return;
    placeMisc(x, y, misc);
    placeTile(x, y - 1, tileAt(Tile::TORCH_OFF));
    if (kind == END) placeItem(x - 2, y, LOOSE_ITEM);
}

void Tomb1::placeWallEvents(Area& area, int x, int y) {
    if (y == 0) return;
    // The decoration roll follows only if no torch was placed. A plain wall thus gets a torch in
    // 10% of cases and a decoration in 0.9 * 0.1 = 9%, any other wall a decoration in 10%.
    if (Tile::unpackLower(area.getTile(x, y - 1)) <= PLAIN_WALL_LAST && kit::random() < TORCH_CHANCE) {
        area.placeTile(x, y - 1, Tile::at(Tile::TORCH));
        return;
    }
    if (kit::random() < DECORATION_CHANCE) {
        int id = Tile::UPPER_ST + DECORATION_OFFSET + (kit::random() < 0.5 ? 0 : 1);
        area.placeTile(x, y - 1, Tile::at(id));
    }
}

void Tomb1::renderMisc(int m, Tile::DrawList& list, ChunkData*, int x, int y) const {
    auto at = [&](double raise, int cell) { drawMiscPicture(list, x, y, raise, cell); };
    switch (m) {
    case ALTAR_BELOW:
    case ALTAR_ABOVE:
    case ALTAR_END: return at(TOMB1_ALTAR_RAISE, miscPicture(TOMB1_ALTAR_PICTURE));
    case GHOST: return at(RAISE, miscPicture(GHOST_PICTURE));
    case NOTE: return at(RAISE, miscPicture(TOMB1_SIGN_PICTURE));
    case DECORATION: return at(RAISE, Main::getTile(Tile::UPPER_ST + DECORATION_PICTURE));
    default: return;
    }
}

void Tomb1::update() {
    if (state & DONE) return;
    if (!isCompleteAt(SKY_QUEST_POINT)) return;
    // Set before the ghost is looked up, so the quest counts as done even if the ghost is already
    // gone; no note is placed then.
    state |= EXIT_OPEN | DONE;
    auto ghost = findMisc(GHOST);
    if (!ghost) return;
    placeMisc(ghost->first - 1, ghost->second, NOTE);
    openExit(ghost->first, ghost->second, nullptr);
}

void Tomb1::enter(Followers&) {
    if (state & (DONE | GREETED)) return;
    state |= GREETED;
    Main::openMenuLater(cutscenes::Talk::talk(GHOST_SPEAKER, dialog[0], nullptr));
}

} // namespace world::quest
