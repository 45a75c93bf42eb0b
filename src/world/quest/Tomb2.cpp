/*
 * Builds a dark two-altar maze and runs its script up to the finale. generate() carves the map,
 * and addCircle() places the altars and records the far doorway in endX and endY, which carve()
 * needs for the sealed door, sign and plate. In play handleMisc() directs each touch: altars set
 * their bits in `state` and start battles, the plate tests those bits and calls openExit(), and
 * the opened door leads to enterDeathsDoor(). Wall decoration is shared with Tomb1 through
 * placeWallEvents().
 */
#include "world/quest/Tomb2.h"


#include "cutscenes/Scene20.h"
#include "cutscenes/Talk.h"
#include "effects/Flash.h"
#include "shell/Main.h"
#include "world/AreaRenderer.h"
#include "world/Cave.h"
#include "world/Dressing.h"
#include "world/Events.h"
#include "world/Followers.h"
#include "world/SectionTiles.h"
#include "world/quest/DarknessFog.h"
#include "world/quest/Tomb1.h"

namespace world::quest {

int Tomb2::WALL = -1, Tomb2::PATH = -1, Tomb2::WATER = -1;

const std::string Tomb2::starSign =
    "Only with the light of the northern and southern stars can the path to Death's Door be openend.";

namespace {
constexpr world::SectionTiles TOMB2_TILES{.waterOffset = world::SectionTiles::ROCK_WATER,
                                          .wallOffset = world::SectionTiles::ROCK_WALL,
                                          .pathOffset = world::SectionTiles::TOMB_PATH};
constexpr int TOMB2_FLOOR = 1, WALL_FACE = 2;
constexpr int TOMB2_SEALED_TOP = 10, TOMB2_SEALED_BOTTOM = 11, TOMB2_OPEN_TOP = 70, TOMB2_OPEN_BOTTOM = 71;
constexpr int TOMB2_STEP_ABOVE = 2;
constexpr int SIGN_OFFSET = 97, TOMB2_PLATE_OFFSET = 133;
constexpr int ALTAR_PICTURE = 10;
constexpr double ALTAR_RAISE = 0.375;
constexpr int FLASH_SPEED = 4;
} // namespace

int Tomb2::wallTile() { return TOMB2_TILES.resolve(WATER, WALL, &PATH); }

// wallTile() runs before the base class is built, so it has to be static and may use only static
// members.
Tomb2::Tomb2(std::shared_ptr<Events> events) : WalledQuest(wallTile(), std::move(events)) {}

std::shared_ptr<kit::DisplayObject> Tomb2::getOverlay(AreaRenderer& view) {
    return std::make_shared<DarknessFog>(view);
}

std::shared_ptr<kit::DisplayObject> Tomb2::getBackground(AreaRenderer& view) { return darkBackground(view); }

void Tomb2::generate() {
    // Without both side rooms an altar would be missing and the door could never open.
    carveWithBothRooms([this] { carve(); });
}

void Tomb2::carve() {
    int sx = startX(), sy = startY();
    placeRivers(WATER, 1);
    createPaths({.lane = TOMB2_FLOOR, .path = PATH, .edge = WALL});
    buildDoorway(sx, sy - TOMB2_STEP_ABOVE, WALL);
    // The river turns to water once the event set fills the map; where it crosses a lane
    // a bridge carries the lane over it, as in the crystal caves.
    Cave::placeRiver(*this);
    createWalls(WALL, WALL_FACE, TOMB2_FLOOR,
                {.altChance = 0.3, .specialChance = 0.5, .variant = 0,
                 .onFace = [this](int fx, int fy) { Tomb1::placeWallEvents(*this, fx, fy); }});
    // The river crossings block the object passes only.
    world::Dressing dressing = world::Dressing::tomb(WATER);
    dressing.blockedForObjects = RIVER_PATH;
    dressing.apply(*this);
    // A start in row 10 puts the way out in row 7 and its torch in row 6. It is open from the
    // beginning, unlike the door at the far end.
    int doorY = sy - TOMB2_STEP_ABOVE - 1;
    placeDoor(sx, doorY, TOMB2_OPEN_BOTTOM, TOMB2_OPEN_TOP, EXIT);
    placeTile(sx + 1, doorY - 1, tileAt(Tile::TORCH));
    // endX and endY must already hold this map's values, so this has to follow createPaths(). An
    // END circle in row 20 gives endY 18: the plate lies in row 18, the sealed door and the sign
    // in row 17 and the torch in row 16.
    placeDoor(endX, endY - 1, TOMB2_SEALED_BOTTOM, TOMB2_SEALED_TOP);
    placeTile(endX - 1, endY - 1, tileAt(Tile::UPPER_ST + SIGN_OFFSET));
    placeMisc(endX - 1, endY - 1, STAR_SIGN);
    placeMisc(endX, endY, PLATE);
    placeTile(endX, endY, tileAt(Tile::UPPER_ST + TOMB2_PLATE_OFFSET));
    placeTile(endX + 1, endY - 2, tileAt(Tile::TORCH));
}

void Tomb2::addCircle(int x, int y, int kind) {
    if (kind == ROOM_BELOW || kind == ROOM_ABOVE) {
        // Turns the room kind into an altar number, 0 for the southern one. The northern altar
        // gets its 1 only as long as ROOM_ABOVE is one more than ROOM_BELOW.
        placeMisc(x, y, kind - ROOM_BELOW);
        placeTile(x, y - 1, tileAt(Tile::TORCH_OFF));
    } else if (kind == END) {
        buildDoorway(x, y - TOMB2_STEP_ABOVE, WALL);
        endX = x;
        endY = y - TOMB2_STEP_ABOVE;
    }
}

void Tomb2::renderMisc(int m, Tile::DrawList& list, ChunkData*, int x, int y) const {
    if (m != SOUTH_ALTAR && m != NORTH_ALTAR) return;
    drawMiscPicture(list, x, y, ALTAR_RAISE, miscPicture(ALTAR_PICTURE));
}

void Tomb2::handleMisc(int m, Followers& party, int x, int y) {
    Area::handleMisc(m, party, x, y);
    switch (m) {
    case SOUTH_ALTAR:
    case NORTH_ALTAR:
        if (state & (1 << m)) return;
        // Marked before the battle begins, so touching the altar again does nothing. The bits 1
        // and 2 add up to BOTH_ALTARS, 3.
        state |= 1 << m;
        return handleAltar(m, party, x, y);
    case EXIT: return exit(party);
    case DEATHS_DOOR: return enterDeathsDoor(x, y);
    case STAR_SIGN:
        Main::openMenuLater(cutscenes::Talk::createDialog(starSign, nullptr));
        return;
    case PLATE:
        if ((state & BOTH_ALTARS) == BOTH_ALTARS) {
            // Clearing the plate's event makes the opening happen once. Until both altars are
            // marked the event stays, and stepping here gives only the flash below.
            placeEvent(x, y, -1);
            openExit(x, y, &party);
        }
        if (Main::instance) Main::instance->getInner()->addChild(std::make_shared<Flash>(nullptr, FLASH_SPEED));
        return;
    default: return;
    }
}

void Tomb2::handleAltar(int which, Followers& party, int x, int y) {
    int n = static_cast<int>(events->enemy_groups.size());
    // The altars take the last two groups of the event set: with 14 groups, the southern one
    // fights group 12 and the northern one group 13. The set therefore needs at least two.
    fightAtAltar(party, *events->enemy_groups.at(n - 2 + which), x, y);
}

void Tomb2::openExit(int x, int y, Followers* party) {
    placeDoor(x, y - 1, TOMB2_OPEN_BOTTOM, TOMB2_OPEN_TOP, DEATHS_DOOR);
    // Without a view to shake there is nothing to wait for: no pause token.
    if (!party || !party->area) return;
    // Taken only once a quake is certain to follow, since quakeUnpausing() is what removes the
    // token. Tomb1 differs here: its ghost talk already holds the token when openExit() is called.
    Main::pause(nullptr);
    quakeUnpausing(*party);
}

void Tomb2::enterDeathsDoor(int x, int y) {
    Main::autosave();
    // The door's own cell is given EXIT after the autosave call, so a later touch there leads out
    // through exit() instead of starting the finale again.
    makeExit(x, y, EXIT);
    Main::playSFX("travel");
    Main::startMosaic();
    auto self = std::static_pointer_cast<Area>(shared_from_this());
    if (Main::instance)
        Main::instance->setView(std::make_shared<cutscenes::Scene20>(self), false);
}

} // namespace world::quest
