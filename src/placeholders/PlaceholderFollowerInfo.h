#pragma once
// Stand-in for what the shops need of the follower information window (ui::FollowerInfo)
// until the follower menus are built: its weapon row painter addEquipment, drawn as that
// window draws it, and opening the window for a follower (a PlaceholderScreen named
// "FollowerInfo").
#include <functional>
#include <memory>

namespace kit {
class MouseEvent;
class Sprite;
}
class Equipment;
class Follower;

class PlaceholderFollowerInfo {
public:
    using Handler = std::function<void(kit::MouseEvent&)>;
    // The weapon's icon (with its name inside) at (x, y) of the container, its count
    // under it and its description; a negative count marks a stunning weapon's name.
    static std::shared_ptr<kit::Sprite> addEquipment(const Equipment& weapon, kit::Sprite& container, double x,
                                                     double y, Handler onRelease = {}, int count = 0,
                                                     bool alwaysShowCount = false);
    static void open(const std::shared_ptr<Follower>& follower);
};
