/*
 * Finds the use of a map or story item by its id and runs it. Rope, letters and the objects of
 * forbidden magic act at once on the area or the story. Planks, torches and buckets only open a
 * placing box; its callback later checks the chosen cell, changes the map or the bucket, and
 * adjusts the item counts. For that reason these placing uses return false even when the box
 * opens.
 */
#include "cutscenes/MapItemUses.h"

#include <cmath>
#include <string>

#include "cutscenes/Talk.h"
#include "effects/Shake.h"
#include "map/MapPoint.h"
#include "map/MapRenderer.h"
#include "map/PointRenderer.h"
#include "model/Deity.h"
#include "shell/Main.h"
#include "ui/DialogBox.h"
#include "world/Area.h"
#include "world/AreaRenderer.h"
#include "world/Followers.h"
#include "world/PlaceItem.h"
#include "world/Tile.h"

namespace cutscenes {

namespace {

constexpr int WATER_TILE = 45, USE_FIRE_TILE = 46;
// The quake of an object of forbidden magic: frames and largest offset of the view's jolt.
constexpr double FORBIDDEN_SHAKE_TIME = 20, FORBIDDEN_SHAKE_POWER = 10;
// The story flags the two objects of forbidden magic set, and the points they open.
constexpr int OVERWORLD_FLAG = 5, UNDERWORLD_FLAG = 6, OVERWORLD_POINT = 44, UNDERWORLD_POINT = 45;

const char* const FIRST_LETTER =
    "Dear $name,\n"
    "The Office has watched your work with interest. For a \"Lesser Deity\" you have shown "
    "outstanding ability, and you are hereby named a candidate for promotion to "
    "\"Distinguished Deity\".\n"
    "To earn the title, perform a great act that shows the full measure of your deific "
    "abilities.\n"
    // The signature ends the third page whole.
    "Ethereally, the O.O.A.\n"
    "(Office of the Overgod\n"
    "of Voviza)";

const char* const SECOND_LETTER =
    "Dear $name,\n"
    "Congratulations on your promotion to \"Distinguished Deity\"! The title allows you to "
    "seek followers on mainland Voviza from this day on.\n"
    "Ethereally, the O.O.A.";

// Three cells per gender, picked by alignment: gender 1 with alignment 2 gives cell 5. Without a
// player it is cell 0.
int playerPortraitCell() {
    if (!Main::player) return 0;
    const Deity& d = *Main::player;
    return 3 * d.gender + d.alignment;
}

// Grows the list with zeros up to id, so an item never owned reads as 0. A later call may resize
// the list and move its contents, so use the reference at once and do not keep it.
int32_t& ownedCount(int id) {
    if (Main::item_list.size() <= static_cast<size_t>(id)) Main::item_list.resize(id + 1, 0);
    return Main::item_list[id];
}

// A cell has two upper places: planks and water need the first one free, torches the second.
bool freeUpper(int32_t cell, bool second) { return world::Tile::unpackUpper(cell, second) == 0; }

bool animatedFloor(int32_t cell) {
    return world::Tile::isAnimated(world::Tile::at(world::Tile::unpackLower(cell)).placement);
}

// Opens the placing box for the item, or says why it cannot be placed here.
bool startPlacing(int id, const char* refusal, world::Followers::Placement place) {
    // Outside an area the refusal text opens instead of the box. With onBump already set, the use
    // ends without a message.
    if (!Main::isArea()) {
        Main::openMenuLater(Talk::createDialog(refusal, nullptr));
        return false;
    }
    if (world::Followers::onBump) return false;
    Main::openMenuLater(ui::PlaceItem::createItem(id, std::move(place)));
    return false;
}

// Puts the tile into the cell on the party's area and redraws the chunks on display.
void placeOnMap(world::Followers& party, int x, int y, const world::Tile& tile, bool clearEvent = false) {
    world::Area& area = *party.area->area;
    // The new tile is packed onto the cell's present value, read at this moment and not taken from
    // the callback's argument. With clearEvent the event part is then set to 0.
    int32_t cell = tile.pack(area.getTile(x, y));
    area.setTileMask(x, y, clearEvent ? world::Tile::packEvent(cell, 0) : cell);
    party.area->refreshChunks();
}

// The map and story items by id; the two objects of forbidden magic share a use.
struct MapItem {
    int32_t id;
    bool (*use)(Follower*, int32_t);
};
constexpr MapItem MAP_ITEMS[] = {
    {Main::ROPE_ITEM, MapItemUses::rope}, {19, MapItemUses::letter},   {20, MapItemUses::planks},
    {21, MapItemUses::forbidden},         {22, MapItemUses::forbidden}, {23, MapItemUses::torches},
    {24, MapItemUses::emptyBucket},       {25, MapItemUses::fullBucket},
};

}  // namespace

// The first entry with the id wins, and an id not in the table returns false. The follower is
// passed along, but no use here reads it.
bool MapItemUses::use(Follower* follower, int32_t id) {
    for (const MapItem& item : MAP_ITEMS)
        if (item.id == id) return item.use(follower, id);
    return false;
}

// Needs an area on display, a party in it and an area that allows ropes; if one of these fails,
// the announcement is shown and false returned.
bool MapItemUses::rope(Follower*, int32_t) {
    if (Main::isArea()) {
        auto& view = Main::getArea();
        world::Followers* party = view.party();
        if (party && view.area->canUseRope()) {
            // The tile is stored on the area before leaveArea, while the party can still be asked
            // for it.
            view.area->ropeX = party->tileX();
            view.area->ropeY = party->tileY();
            Main::playSFX("travel");
            Main::instance->leaveArea(false);
            return true;
        }
    }
    Main::announce("Can't use ropes here!");
    return false;
}

bool MapItemUses::letter(Follower*, int32_t) {
    // The part is read once, so one use moves the story by one letter at most. In parts other than
    // 1 and 2 nothing opens, yet the use still returns true.
    int s = map::MapPoint::getPart();
    if (s == 1) {
        map::MapPoint::addProgress(2);
        Main::openMenuLater(Talk::createDialog(FIRST_LETTER, nullptr, {.align = ui::WindowAlign::Centre}));
    } else if (s == 2) {
        map::MapPoint::addProgress(3);
        // Built before the letter because it is the letter's close step: the player's remark
        // follows once the letter is closed.
        auto after =
            Talk::nextTalk(playerPortraitCell(),
                           "One day, the O.O.A. will be MY office... and everyone will know I've done it "
                           "all on my own power!",
                           nullptr);
        Main::openMenuLater(Talk::createDialog(SECOND_LETTER, after, {.align = ui::WindowAlign::Centre}));
    }
    return true;
}

bool MapItemUses::planks(Follower*, int32_t id) {
    return startPlacing(id, "You can only place planks in locations.", [id](world::Followers* party, int x, int y,
                                                                            int32_t cell) {
        // An unsuitable cell ends the callback without a message and without taking a plank from
        // the count.
        if (!animatedFloor(cell) || !freeUpper(cell, false)) return;
        Main::playSFX("drop");
        placeOnMap(*party, x, y, *world::Tile::list.at(world::Tile::BRIDGE));
        ownedCount(id) -= 1;
    });
}

bool MapItemUses::torches(Follower*, int32_t id) {
    return startPlacing(id, "You can only place torches in locations.", [id](world::Followers* party, int x, int y,
                                                                             int32_t cell) {
        if (!freeUpper(cell, true)) return;
        Main::playSFX("drop");
        placeOnMap(*party, x, y, *world::Tile::list.at(world::Tile::TORCH));
        // The item is paid for here, after the torch is on the map, and not when the box opens.
        ownedCount(id) -= 1;
    });
}

bool MapItemUses::emptyBucket(Follower*, int32_t id) {
    return startPlacing(id, "You can only fill buckets in locations.", [id](world::Followers*, int, int,
                                                                            int32_t cell) {
        // The floor AUTOTILE_ANIM_ST + 3 is animated too but gives no water, though planks can be
        // laid on it. A cell whose first upper place is taken gives none either.
        if (!animatedFloor(cell) || world::Tile::unpackLower(cell) == world::Tile::AUTOTILE_ANIM_ST + 3 ||
            !freeUpper(cell, false))
            return;
        Main::playSFX("water");
        ownedCount(id) -= 1;
        // The full bucket is the next id: filling takes one from item 24 and adds one to item 25.
        // The map itself is not changed.
        ownedCount(id + 1) += 1;
        Main::openMenuLater(Talk::createDialog("You filled the bucket with water.", nullptr));
    });
}

bool MapItemUses::fullBucket(Follower*, int32_t id) {
    return startPlacing(id, "You can only use full buckets in locations.", [id](world::Followers* party, int x, int y,
                                                                                int32_t cell) {
        if (!world::Tile::at(USE_FIRE_TILE).is(cell)) return;
        Main::playSFX("water");
        // Besides laying the water tile this clears the cell's event, which planks and torches
        // leave alone.
        placeOnMap(*party, x, y, world::Tile::at(WATER_TILE), true);
        ownedCount(id) -= 1;
        // Hands the empty bucket back: one less of item 25, one more of item 24.
        ownedCount(id - 1) += 1;
    });
}

bool MapItemUses::forbidden(Follower*, int32_t id) {
    // Works from part 9 on. Item 21 sets flag 5 and belongs to point 44; item 22 sets flag 6 and
    // belongs to point 45. In earlier parts only the warning opens and false is returned.
    if (map::MapPoint::getPart() > 8) {
        bool first = id == 21;
        map::MapPoint::setProgressFlag(first ? OVERWORLD_FLAG : UNDERWORLD_FLAG, 1);
        // The point is drawn straight away only when the world map is on display; elsewhere just
        // the flag is set.
        if (Main::isMap())
            map::PointRenderer::addTo(Main::getMap(), map::MapPoint::at(first ? OVERWORLD_POINT : UNDERWORLD_POINT));
        if (Main::instance) Shake::start(Main::instance->inner, {.ct = FORBIDDEN_SHAKE_TIME, .power = FORBIDDEN_SHAKE_POWER});
        Main::playSFX("earthquake");
        return true;
    }
    Main::openMenuLater(Talk::talk(
        playerPortraitCell(),
        "It wouldn't be wise to use an object of forbidden magic... however, the very fact that Didevu has "
        "an object of fobidden magic in her domain is proof enough of her guilt!",
        nullptr, ui::WindowAlign::Centre));
    return false;
}

}  // namespace cutscenes
