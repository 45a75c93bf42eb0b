#pragma once
// Stand-in for the change-equipment window (ui::ChangeEquipment) until the inventory
// windows are built: the follower's weapons of the given weapon's class, one line each;
// a click closes the window, plays "click" and hands the line's index to onSelect, once.
#include <functional>
#include <memory>
#include <vector>

#include "ui/Window.h"

class Equipment;
class Follower;

class PlaceholderChangeEquipment : public ui::Window {
public:
    static constexpr int WIDTH = 200, ROW = 14;
    using OnSelect = std::function<void(int index)>;

    PlaceholderChangeEquipment(const std::shared_ptr<Follower>& follower, const std::shared_ptr<Equipment>& weapon,
                               OnSelect onSelect);
    void mouse_up(kit::MouseEvent& e) override;

private:
    OnSelect onSelect;
    int rows = 0;
};
