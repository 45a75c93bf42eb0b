/*
 * Uses up the Shields held, then the Vital Horns, on the follower in front.
 */
#include "LastingBoosts.h"

#include "InventoryItems.h"
#include "shell/Main.h"
#include "ui/items/ItemList.h"

namespace lasting_boosts {

bool give() {
    using namespace inventory_items;
    if (Main::player_team.empty()) return false;
    bool given = false;
    // An item's turn ends when none is left or useItem returns false.
    for (int item : {SHIELD, VITAL_HORN})
        while (Main::item_list.at(static_cast<size_t>(item)) > 0 && ui::ItemList::useItem(item, Main::player_team.front().get()))
            given = true;
    return given;
}

} // namespace lasting_boosts
