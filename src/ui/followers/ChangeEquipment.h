#pragma once
// Chooses which of a follower's weapons of one kind is in use: the weapon in use with
// its values, then every other weapon of that kind the follower carries, compared with
// it. A release on one closes the window and reports its index in the follower's list;
// the window changes nothing itself. With only one weapon of the kind it says so.
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "ui/ScrollList.h"

class Equipment;
class Follower;

namespace ui {

class ChangeEquipment : public ScrollList {
public:
    using OnChange = std::function<void(int index)>;
    static constexpr int WIDTH = 280, PLAIN_HEIGHT = 52, ROW = 34, LIST_EXTRA = 37;

    ChangeEquipment(std::shared_ptr<Follower> follower, std::shared_ptr<Equipment> inUse, OnChange onChange);

    static int getHeight(const Follower& follower, const Equipment& weapon, bool withCallback);
    // The row sprites of the listed weapons with the index each reports.
    const std::vector<std::pair<int, std::shared_ptr<kit::Sprite>>>& weaponRows() const { return rows; }

private:
    void choose(int index);

    std::shared_ptr<Follower> follower;
    OnChange onChange;
    std::vector<std::pair<int, std::shared_ptr<kit::Sprite>>> rows;
};

}  // namespace ui
