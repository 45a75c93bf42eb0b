#pragma once
// What using each item does: the use functions of item ids 0 to 30, on one
// follower, the active team, the deity's mana, the enemy side, the map and the story.
#include <cstdint>
#include <vector>

#include "model/Item.h"

class ItemUses {
public:
    // (follower or null, item id) -> true when the item was used.
    using MapUse = bool (*)(Follower*, int32_t id);
    // The items that act on the area, the map and the story (the rope, the letter, the
    // placing items and the objects of forbidden magic) open windows and place objects,
    // so their uses live with the story they advance (cutscenes/MapItemUses.h). The game
    // sets this as its classes are initialised, before anything is loaded
    // (controller/LayerHooks.cpp); unset, those items are refused.
    static MapUse map_use;

    // The use function of every id, in id order.
    static std::vector<Item::UseFunc> table();
};
