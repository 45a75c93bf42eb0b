#pragma once
// Stand-in for the follower target rows of the item information window
// (ui::ItemInfo::showPlayerTeam, showReserveTeam, updatePlayerTeam) until the inventory
// windows are built: a framed row of the team's or the reserves' portraits with their
// bars. A click on a follower the target kind allows calls onClick with it; when that
// answers true the portrait is drawn again. With no onClick the row only shows.
#include <functional>
#include <memory>
#include <vector>

#include "kit/Sprite.h"

class Follower;

class PlaceholderItemInfo {
public:
    using OnClick = std::function<bool(const std::shared_ptr<Follower>&)>;
    static constexpr int ROW_W = 198, ROW_H = 41, STEP = 32, FIRST_X = 3;

    static std::shared_ptr<kit::Sprite> showPlayerTeam(kit::Sprite& target, double y, int targetKind, OnClick onClick);
    static std::shared_ptr<kit::Sprite> showReserveTeam(kit::Sprite& target, double y, int targetKind, OnClick onClick);
    static void updatePlayerTeam(kit::Sprite& row);
    // Whether an item or spell of that target kind may be used on the follower.
    static bool allows(int targetKind, const Follower& f);

private:
    static std::shared_ptr<kit::Sprite> showRow(kit::Sprite& target, double y,
                                                const std::vector<std::shared_ptr<Follower>>& followers,
                                                int targetKind, OnClick onClick);
};
