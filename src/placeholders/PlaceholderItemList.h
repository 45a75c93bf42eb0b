#pragma once
// Stand-in for the battle uses of the item list (ui::ItemList::useItemBattle and
// useItemBattle2, ui::ItemInfo) until the inventory windows are built: a dropped item
// is used on the follower at once and one is taken from the stock; an item without a
// target opens a window that names it.
#include <cstdint>

class FollowerRenderer;

class PlaceholderItemList {
public:
    // entry: the bitwise complement of the item id; target: the follower sprite dropped on.
    static void useItemBattle(int32_t entry, FollowerRenderer* target);
    // The item information window for an item used without a target.
    static void openItemInfo(int32_t item);
};
