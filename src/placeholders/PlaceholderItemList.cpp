/*
 * Uses a stocked item in battle, or opens a window with its name.
 */
#include "placeholders/PlaceholderItemList.h"

#include "FollowerRenderer.h"
#include "Item.h"
#include "Main.h"
#include "placeholders/PlaceholderScreen.h"

void PlaceholderItemList::useItemBattle(int32_t entry, FollowerRenderer* target) {
    // Entry -1 is item 0 and -4 is item 3; an entry of 0 or more gives a negative id and is
    // refused below.
    const int32_t id = ~entry;
    if (id < 0 || id >= static_cast<int32_t>(Item::list.size())) return;
    // The stock list can be shorter than the item list; a missing entry counts as none owned.
    if (id >= static_cast<int32_t>(Main::item_list.size()) || Main::item_list[id] <= 0) return;
    // One is taken only when use reports success.
    if (Item::list[id].use(target ? target->follower.get() : nullptr)) --Main::item_list[id];
}

void PlaceholderItemList::openItemInfo(int32_t item) {
    if (item < 0 || item >= static_cast<int32_t>(Item::list.size())) return;
    Main::openMenuLater(std::make_shared<PlaceholderScreen>("ItemInfo", std::vector<std::string>{Item::list[item].name}));
}
