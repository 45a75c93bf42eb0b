/*
 * Carries out the items that act on the map and the story. The rope, the letter and the objects of
 * forbidden magic are settled within the call, and their result says whether the item was used.
 * Planks, torches and buckets go through startPlacing, which leaves a callback with the area
 * services and returns false; once a tile is picked, the callback checks its cell and adjusts the
 * item counts itself. A pick the callback rejects costs nothing, but it ends the placement, so the
 * item must be used again.
 */
#include "MapItemUses.h"

#include <cmath>
#include <string>

#include "Deity.h"
#include "Main.h"
#include "cutscenes/Scene1.h"
#include "placeholders/PlaceholderAreaServices.h"
#include "placeholders/PlaceholderStoryServices.h"
#include "placeholders/PlaceholderWorldMap.h"

namespace {

using Area = PlaceholderAreaServices;
using Story = PlaceholderStoryServices;
using cutscenes::Scene1;

constexpr int WATER_TILE = 45, DRY_TILE = 46;

const char* const FIRST_LETTER =
    "Dear $name,\n"
    "The Office has watched your work with interest. For a \"Lesser Deity\" you have shown "
    "outstanding ability, and you are hereby named a candidate for promotion to "
    "\"Distinguished Deity\".\n"
    "To earn the title you must perform a great act, one that shows beyond doubt the full "
    "measure of your deific abilities.\n"
    "Ethereally, the O.O.A.\n"
    "(Office of the Overgod of Voviza)";

const char* const SECOND_LETTER =
    "Dear $name,\n"
    "Congratulations on your promotion to \"Distinguished Deity\"! The title allows you to "
    "seek followers on mainland Voviza from this day on.\n"
    "Ethereally, the O.O.A.";

// Gender steps the index by three and alignment is added: gender 1 with alignment 2 gives 5.
// Without a player it is 0.
int playerPortrait() {
    if (!Main::player) return 0;
    const Deity& d = *Main::player;
    return 3 * d.gender + d.alignment;
}

// Grows the list with zeros when the id lies past its end: id 22 in a list of 20 makes it 23 long.
// The id must not be negative. A later call may move the list, so finish with one reference before
// asking for another.
int32_t& itemCount(int id) {
    if (Main::item_list.size() <= static_cast<size_t>(id)) Main::item_list.resize(id + 1, 0);
    return Main::item_list[id];
}

bool freeUpper(int32_t cell, int layer) { return Area::upperTile(cell, layer) == 0; }

// A floor id outside the tile table counts as placement 0, which planks and the empty bucket
// refuse.
int floorPlacement(int32_t cell) {
    int t = Area::floorTile(cell);
    return t >= 0 && static_cast<size_t>(t) < Area::tiles.size() ? Area::tiles[t].placement : 0;
}

// The tile of the table that sits in its own layer of the cell.
int tileInItsLayer(int32_t cell, const PlaceholderTile& tile) {
    if (tile.layer == 0) return Area::floorTile(cell);
    return Area::upperTile(cell, tile.layer == 2 ? 2 : 1);
}

// Opens the placing dialogue for the item, or says why it cannot be placed here.
bool startPlacing(int id, const char* refusal, Area::Placement callback) {
    if (!Area::areaView) {
        Main::openMenuLater(Scene1::createDialog(refusal, nullptr));
        return false;
    }
    // A placement still waiting for its tile is kept, since a new one would overwrite its
    // callback.
    if (Area::onBump) return false;
    Area::createPlaceItem(id, std::move(callback));
    // False even though the dialogue opened: nothing is spent until a tile is accepted, and the
    // callback then lowers the count.
    return false;
}

bool tileKnown(int id) { return id >= 0 && static_cast<size_t>(id) < Area::tiles.size(); }

}  // namespace

bool MapItemUses::rope(Follower*, int32_t) {
    PlaceholderArea* area = Area::areaView;
    if (area && area->canUseRope()) {
        // 0.03125 is 1/32, so pixels become 32-pixel tiles: 100 gives 3.125, then tile 3. Both
        // coordinates are stored before leaveArea, so the area is not touched once it has been
        // left.
        area->ropeX = static_cast<int32_t>(std::floor(area->partyX * 0.03125));
        area->ropeY = static_cast<int32_t>(std::floor(area->partyY * 0.03125));
        Main::playSFX("travel");
        Area::leaveArea(false);
        return true;
    }
    Area::messages.push_back("Can't use ropes here!");
    return false;
}

// Counts as used at every story step, though outside steps 1 and 2 nothing opens or advances.
bool MapItemUses::letter(Follower*, int32_t) {
    int s = PlaceholderWorldMap::storyStep();
    if (s == 1) {
        Story::addProgress(2);
        Main::openMenuLater(Scene1::createDialog(FIRST_LETTER, nullptr, {.align = ui::WindowAlign::Centre}));
    } else if (s == 2) {
        Story::addProgress(3);
        // Built before the letter's dialog, which takes it as its follow-up.
        auto after = Scene1::nextTalk(playerPortrait(),
                                      "One day, the O.O.A. will be MY office... and everyone will know I've done it "
                                      "all on my own power!",
                                      nullptr);
        Main::openMenuLater(Scene1::createDialog(SECOND_LETTER, after, {.align = ui::WindowAlign::Centre}));
    }
    return true;
}

bool MapItemUses::planks(Follower*, int32_t id) {
    return startPlacing(id, "You can only place planks in locations.", [id](int x, int y, int32_t cell) {
        int p = floorPlacement(cell);
        // This runs after the use has returned, so the area view is tested again. The floor needs
        // placement 3 or 4 and the first upper layer must be empty.
        if ((p != 3 && p != 4) || !freeUpper(cell, 1) || !tileKnown(Area::BRIDGE) || !Area::areaView) return;
        Main::playSFX("drop");
        // A reference into the area's own chunks, so assigning to it changes the map; the cell
        // argument is a copy.
        int32_t& stored = Area::areaView->cell(x, y);
        stored = Area::tiles[Area::BRIDGE].pack(stored);
        Area::areaView->refreshChunks();
        itemCount(id) -= 1;
    });
}

bool MapItemUses::torches(Follower*, int32_t id) {
    return startPlacing(id, "You can only place torches in locations.", [id](int x, int y, int32_t cell) {
        // Torches need the second upper layer free and ask nothing of the floor.
        if (!freeUpper(cell, 2) || !tileKnown(Area::TORCH) || !Area::areaView) return;
        Main::playSFX("drop");
        int32_t& stored = Area::areaView->cell(x, y);
        stored = Area::tiles[Area::TORCH].pack(stored);
        Area::areaView->refreshChunks();
        itemCount(id) -= 1;
    });
}

bool MapItemUses::emptyBucket(Follower*, int32_t id) {
    return startPlacing(id, "You can only fill buckets in locations.", [id](int, int, int32_t cell) {
        int p = floorPlacement(cell);
        // Floor tile AUTOTILE_ANIM_ST + 3 is refused even with placement 3 or 4.
        if (Area::floorTile(cell) == Area::AUTOTILE_ANIM_ST + 3 || (p != 3 && p != 4) || !freeUpper(cell, 1))
            return;
        Main::playSFX("water");
        itemCount(id) -= 1;
        // The full bucket has the next id, so one count moves up here and fullBucket moves it back
        // down.
        itemCount(id + 1) += 1;
        Main::openMenuLater(Scene1::createDialog("You filled the bucket with water.", nullptr));
    });
}

bool MapItemUses::fullBucket(Follower*, int32_t id) {
    return startPlacing(id, "You can only use full buckets in locations.", [id](int x, int y, int32_t cell) {
        if (!tileKnown(DRY_TILE) || !tileKnown(WATER_TILE) || !Area::areaView) return;
        if (tileInItsLayer(cell, Area::tiles[DRY_TILE]) != DRY_TILE) return;
        Main::playSFX("water");
        int32_t& stored = Area::areaView->cell(x, y);
        // pack leaves the lowest byte as it was, so it is cleared separately.
        stored = Area::tiles[WATER_TILE].pack(stored) & ~0xFF;
        Area::areaView->refreshChunks();
        itemCount(id) -= 1;
        itemCount(id - 1) += 1;
    });
}

bool MapItemUses::forbidden(Follower*, int32_t id) {
    // Up to and including step 8 the player only talks and keeps the item.
    if (PlaceholderWorldMap::storyStep() > 8) {
        // Item 21 sets flag 5 and marker 44; another id sets flag 6 and marker 45.
        bool first = id == 21;
        Story::setProgressFlag(first ? 5 : 6, 1);
        if (Story::worldMapOnScreen) Story::markers.push_back(first ? 44 : 45);
        Story::shakes.push_back({20, 10});
        Main::playSFX("earthquake");
        return true;
    }
    Main::openMenuLater(Scene1::talk(
        playerPortrait(),
        "It wouldn't be wise to use an object of forbidden magic... however, the very fact that Didevu has "
        "an object of fobidden magic in her domain is proof enough of her guilt!",
        nullptr, ui::WindowAlign::Centre));
    return false;
}
