#pragma once
// The inventory of weapons: one row per weapon the player owns and no follower carries,
// cheapest first. A release on a row closes the list and opens the weapon's details, in
// which one piece is given for good to a follower of the party or the reserves.
//
// A follower carries at most eight weapons of a kind; a ninth takes the place of the
// first, which is lost (the details window's title says the gift cannot be undone).
#include <memory>
#include <vector>

#include "ui/ScrollList.h"

class Equipment;
class Follower;

namespace ui {

class EquipmentList : public ScrollList {
public:
    static constexpr int WIDTH = 280, ROW = 34, ROW_X = 4, ROW_Y = 4, EXTRA = 6;
    static constexpr int MAX_CARRIED = 8;  // weapons of one kind a follower holds
    static constexpr const char* EMPTY = "You have no equipment.";

    // equipment: the counts the list shows and equip changes (Main::equipment_list,
    // which outlives every window).
    explicit EquipmentList(std::vector<int>& equipment);

    static int SortEquipment(const Equipment& a, const Equipment& b);
    // Gives one piece of the weapon to the follower: it leaves the counts and joins the
    // follower's list of its kind, selected.
    virtual void equip(int id, const std::shared_ptr<Follower>& follower) { give(*equipment, id, *follower); }
    // The same for any counts; the details window calls it once the list has closed.
    static void give(std::vector<int>& counts, int id, Follower& follower);

private:
    void addEquipment(const Equipment& e, int count, kit::Sprite& parent, double x, double y);

    std::vector<int>* equipment;  // Main's counts, which outlive the window
};

}  // namespace ui
