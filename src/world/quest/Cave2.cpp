/*
 * Builds the dark cave and runs its quest, which can end in two ways. Either the party touches the
 * Goddess's door and handleMisc starts her scene, or update finds the volcano quest complete and
 * closes this one with the rival's note. Both set DONE in the state and turn the Goddess's door
 * into an exit, and DONE keeps update from acting afterwards. During generation, addCircle records
 * the far doorway that generate later fills with her door.
 */
#include "world/quest/Cave2.h"


#include "cutscenes/Scene17.h"
#include "cutscenes/Talk.h"
#include "model/Item.h"
#include "shell/Main.h"
#include "world/AreaRenderer.h"
#include "world/Dressing.h"
#include "world/SectionTiles.h"
#include "world/TilePixels.h"
#include "world/quest/Darkness.h"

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

// The question numbers are indexes into the dialog above, each pair a question and its answer. The
// counter is masked to the two low bits, because REMARKED and DONE share the same state.
const QuestSeller::Goods Cave2::seller{.item = TORCH_ITEM,
                                       .price = 20,
                                       .label = "Buy Torches",
                                       .dialog = Cave2::dialog.data(),
                                       .questions = {{{1, 2}, {3, 4}, {5, 6}}},
                                       .counterMask = QUESTIONS_MASK};

namespace {
constexpr world::SectionTiles CAVE2_TILES{.waterOffset = world::SectionTiles::ROCK_WATER,
                                          .wallOffset = world::SectionTiles::ROCK_WALL};
constexpr int CAVE2_RIVERS = 2;
constexpr int CAVE2_FLOOR = 1, CAVE2_WALL_FACE = 2;
constexpr int CAVE2_OPEN_TOP = 70, CAVE2_OPEN_BOTTOM = 71;
constexpr int STEP_ABOVE = 2, CAVE2_MARKER_PICTURE = 51;
constexpr int CAVE2_SIGN_PICTURE = 9, SALESMAN_PICTURE = 16;
} // namespace

// Resolves WATER along with WALL, and runs before the base class is constructed.
int Cave2::wallTile() { return CAVE2_TILES.resolve(WATER, WALL); }

Cave2::Cave2(std::shared_ptr<Events> events) : WalledQuest(wallTile(), std::move(events)) {}

std::shared_ptr<kit::DisplayObject> Cave2::getOverlay(AreaRenderer& view) { return std::make_shared<Darkness>(view); }

std::shared_ptr<kit::DisplayObject> Cave2::getBackground(AreaRenderer& view) { return darkBackground(view); }

void Cave2::generate() {
    int sx = startX(), sy = startY();
    placeRivers(WATER, CAVE2_RIVERS);
    createPaths({.lane = CAVE2_FLOOR, .path = PATH, .edge = WALL}, {.gap = true});
    buildDoorway(sx, sy - STEP_ABOVE, WALL);
    createWalls(WALL, CAVE2_WALL_FACE, CAVE2_FLOOR, {.altChance = 0.3, .specialChance = 0.5, .variant = 0});
    world::Dressing::rockCave(WATER, PATH).apply(*this);
    // The door stands three cells above the start and the things beside it two above: for sy = 20
    // the door is at y = 17, while the torch, the salesman and the marker share row 18.
    int doorY = sy - STEP_ABOVE - 1;
    placeDoor(sx, doorY, CAVE2_OPEN_BOTTOM, CAVE2_OPEN_TOP, EXIT);
    // This needs endX and endY from addCircle's END case, so it must stay after createPaths.
    placeDoor(endX, endY - 1, CAVE2_OPEN_BOTTOM, CAVE2_OPEN_TOP, GODDESS);
    placeTile(sx + 1, doorY - 1, tileAt(Tile::TORCH));
    placeItem(sx, sy - STEP_ABOVE, TORCH_ITEM);
    placeMisc(sx + 1, sy - STEP_ABOVE, SALESMAN);
    placeMisc(sx - 1, sy - STEP_ABOVE, MARKER);
}

// The START place falls through to the default, since generate furnishes the start itself.
// Equipment is numbered after the items: with 30 items, equipment 19 is placed as 49.
void Cave2::addCircle(int x, int y, int kind) {
    int items = static_cast<int>(Item::list.size());
    switch (kind) {
    case END:
        buildDoorway(x, y - STEP_ABOVE, WALL);
        endX = x;
        endY = y - STEP_ABOVE;
        return;
    case ROOM_BELOW: placeItem(x, y, items + LOWER_ROOM_EQUIPMENT); return;
    case ROOM_ABOVE: placeItem(x, y, items + UPPER_ROOM_EQUIPMENT); return;
    default: return;
    }
}

void Cave2::renderMisc(int m, Tile::DrawList& list, ChunkData*, int x, int y) const {
    // GODDESS and EXIT get -1 and draw nothing here, as their look comes from the door tiles laid
    // by placeDoor.
    int cell = m == NOTE       ? miscPicture(CAVE2_SIGN_PICTURE)
               : m == SALESMAN ? miscPicture(SALESMAN_PICTURE)
               : m == MARKER   ? Main::getTile(Tile::UPPER_ST + CAVE2_MARKER_PICTURE)
                               : -1;
    if (cell >= 0) drawMiscPicture(list, x, y, RAISE, cell);
}

void Cave2::update() {
    if (state & DONE) return;
    if (!isCompleteAt(VOLCANO_POINT)) return;
    // REMARKED is set too, so enter will not have the player wonder how to find a Goddess who is
    // no longer there. The bits are set before the search, so if her door is not found the quest
    // still counts as done and the map stays as it is.
    state |= REMARKED | DONE;
    auto goddess = findMisc(GODDESS);
    if (!goddess) return;
    placeMisc(goddess->first, goddess->second, EXIT);
    // The note takes the cell where generate put the MARKER, left of the cell below the entrance
    // door.
    placeMisc(startX() - 1, startY() - STEP_ABOVE, NOTE);
}

void Cave2::enter(Followers&) {
    // Without a player the bit stays clear, so the remark is kept for a later entry.
    if ((state & REMARKED) || !Main::player) return;
    state |= REMARKED;
    int me = playerSpeaker();
    Main::openMenuLater(cutscenes::Talk::talk(me, remark, nullptr));
}

void Cave2::handleMisc(int m, Followers& party, int x, int y) {
    Area::handleMisc(m, party, x, y);
    switch (m) {
    case GODDESS: {
        // The autosave is called before the door and the state change, while the Goddess is still
        // to be met.
        Main::autosave();
        makeExit(x, y, EXIT);
        // With DONE set here, finishing the volcano quest later does not bring the rival's note
        // into this cave.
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
    // The method is static and needs no cave, only a running Main; without one it does nothing.
    if (!Main::instance) return;
    Main::instance->getInner()->addChild(Main::messageBox(cutscenes::Talk::substitute(rivalNote)));
}

} // namespace world::quest
