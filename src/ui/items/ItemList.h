#pragma once
// The inventory of items: one row per item kind the player owns (picture, name,
// description, count), cheapest first. Outside battle a click on a row closes the list
// and opens the item's information window, where it is used; in battle a press on a row
// drags the item's icon onto a follower (an item that needs no follower is used through
// the information window after a plain click).
//
// The class also owns the item row painters every shop and item window shares, and the
// three ways an item is used: useItem outside battle, useItemBattle2 in battle, and
// useItemBattle for an icon dropped on a follower. The use operations expect at least
// one of the item to be owned and the callers check; in battle, where a hotbar slot can
// be dragged again after its last item went, the use refuses an item no longer held.
#include <cstdint>
#include <memory>
#include <vector>

#include "ui/ScrollList.h"

class Follower;
class FollowerRenderer;
class Item;

namespace ui {

class ItemList : public ScrollList {
public:
    static constexpr int WIDTH = 280, ROW = 34, ROW_X = 4, ROW_Y = 4, EXTRA = 6;
    static constexpr int NAME_X = 36, COUNT_Y = 19, COUNT_W = 29;
    static constexpr int LAST_RECHARGING_ITEM = 18;  // items up to this id cost the deity a recharge
    static constexpr const char* EMPTY = "You have no items.";

    // items: the counts the list shows, one per id (the pause menu passes Main::item_list,
    // which outlives every window).
    explicit ItemList(const std::vector<int>& items);

    // Entries above 0, or 1 when there is none (the height of one empty row).
    static int count(const std::vector<int>& items);
    static int SortItems(const Item& a, const Item& b);
    static std::shared_ptr<kit::Sprite> addIcon(const Item& item, kit::Sprite& container, double x, double y, int count,
                                                bool highlight, bool showName = true, bool showCount = false);
    // A full row: picture with the name inside it, count, description; returns the picture.
    static std::shared_ptr<kit::Sprite> addItem(const Item& item, kit::Sprite& container, double x, double y,
                                                int count = 0, bool highlight = false, bool showCount = false);
    static bool useItem(int32_t id, Follower* follower);
    static bool useItemBattle2(int32_t id, Follower* follower);
    // A dragged entry (the complement of the id) dropped on a follower of the battle;
    // false when it was not used.
    static bool useItemBattle(int32_t entry, FollowerRenderer* renderer);

private:
    void _addItem(const Item& item, int count, kit::Sprite& container, double x, double y);
    void itemConfirm(const Item& item);
    void itemConfirm2(const Item& item);
    void battlePress(const Item& item, kit::MouseEvent& e);

    const std::vector<int>* items;  // Main's counts, which outlive the window
};

}  // namespace ui
