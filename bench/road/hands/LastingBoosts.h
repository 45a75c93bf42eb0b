#pragma once
// The inventory's lasting boosts, given as a player gives them: a Shield (defence for
// good) or a Vital Horn (maximum hit points for good) found in a chest or given in the
// story goes at once, through the inventory window, to the follower in front of the
// team, who takes the foes' blows first.
#include "InventoryItems.h"
#include "shell/Main.h"
#include "ui/items/ItemList.h"

namespace lasting_boosts {

// Each boost held given to the team's front follower; whether one was.
inline bool give() {
    using namespace inventory_items;
    if (Main::player_team.empty()) return false;
    bool given = false;
    for (int item : {SHIELD, VITAL_HORN})
        while (Main::item_list.at(static_cast<size_t>(item)) > 0 && ui::ItemList::useItem(item, Main::player_team.front().get()))
            given = true;
    return given;
}

} // namespace lasting_boosts
